/*
 * Builds and runs the dialog that edits one item, product or service, of a stand-alone note. The
 * constructor creates the controls, binds them to fields of the item row and connects the
 * handlers; FormShow then reads the category, the configuration and the stored row to choose the
 * pages, the enabled edits and the starting values. The old_ and new_ members keep what the item
 * held when it was shown, and TIPO decides in many places whether the product or the service
 * column is in play. Saving goes through B_GravaClick and Grava, which add checks and error
 * navigation around the inherited behaviour of TF_DetailGrid2.
 */
#include "outgoing/u_nota_avulsa_detalhe_item.h"

#include "forms/controles_ficha.h"
#include "forms/u_pesquisa_global.h"
#include "frame/u_orbek.h"
#include "frame/u_orbek_checks.h"
#include "outgoing/campos_nota.h"
#include "outgoing/nota_avulsa_regras.h"
#include "outgoing/u_nota_avulsa.h"
#include "platform/db/errors.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace orbek {

// Set as the last step of the constructor and reset by the destructor. Being a QPointer, it also
// turns null by itself when the dialog it points to is destroyed.
QPointer<TF_Nota_Avulsa_Detalhe_Item> F_Nota_Avulsa_Detalhe_Item;

namespace {

using ui::u;

// Adds a page with an object name and a visible title and returns it. Callers ignore the result
// for pages that no later code here addresses, such as "tsOutros".
ui::TabSheet* pagina(ui::PageControl* p, const char* nome, const char* titulo) {
    return p->addPage(QString::fromLatin1(nome), u(titulo));
}

} // namespace

// The order matters: pages and their layouts come first, then the handlers that use the controls,
// then the helpers that fill the pages and connect the rest. Nothing here reads the item, so the
// dialog can be built before it has a MainTable; the lambdas test for the table when they run.
TF_Nota_Avulsa_Detalhe_Item::TF_Nota_Avulsa_Detalhe_Item(QWidget* Owner) : TF_DetailGrid2(Owner) {
    using T = TF_Nota_Avulsa_Detalhe_Item;
    setObjectName(QStringLiteral("F_Nota_Avulsa_Detalhe_Item"));
    setCaption(u("Detalhes Serviços"));
    setClientSize(820, 560);
    auto* topo = new ui::Panel(this, QStringLiteral("Panel_Item"));
    formLayout()->addWidget(topo);
    auto* g = new QGridLayout(topo);
    int linha = 0;
    // TIPO stores "P" or "S". The rest of the code tests for "S" alone, so an empty TIPO is
    // handled as a product.
    RG_Tipo = new ui::DBRadioGroup(topo, QStringLiteral("RG_Tipo"), u("Tipo"));
    RG_Tipo->setItems({u("Produto"), u("Serviço")});
    RG_Tipo->setValues({QStringLiteral("P"), QStringLiteral("S")});
    RG_Tipo->setColumns(2);
    RG_Tipo->setDataField(QStringLiteral("TIPO"));
    g->addWidget(RG_Tipo, linha++, 0, 1, 4);
    // Kept as a member and handed to neLinha in place of a fixed caption, because ligaCodigo
    // changes its text between "Produto" and "Serviço".
    Label_Codigo = new ui::Label(topo, QStringLiteral("Label_Codigo"), u("Produto"));
    // Bound to the product column to begin with; ligaCodigo moves the same edit to CODIGO_MATERIAL
    // for a service.
    DBEdit_Codigo = neEdit(topo, "DBEdit_Codigo", "CODIGO_PRODUTO", 120);
    b_produto = neLupa(topo, "b_produto");
    neLinha(g, linha, topo, "", {DBEdit_Codigo, b_produto}, Label_Codigo);
    DBMemo_Descricao = new ui::DBMemo(topo, QStringLiteral("DBMemo_Descricao"));
    DBMemo_Descricao->setDataField(QStringLiteral("DESCRICAO"));
    DBMemo_Descricao->setMaxLength(1400);
    DBMemo_Descricao->setToolTip(u("Para mudar de linha pressione as teclas <Ctrl> + <Enter>"));
    neLinha(g, linha, topo, "Descrição", {DBMemo_Descricao});
    DBEdit2 = neValor(topo, "DBEdit2", "QUANTIDADE");
    DBEdit_Unitario = neValor(topo, "DBEdit_Unitario", "VALOR_UNITARIO", "##,###,##0.00000000");
    DBEdit_Total = neValor(topo, "DBEdit_Total", "VALOR_TOTAL");
    DBEdit_Peso = neValor(topo, "DBEdit_Peso", "PESO", "##,###,##0.0000");
    neLinha(g, linha, topo, "Quantidade / Unitário / Total / Peso", {DBEdit2, DBEdit_Unitario, DBEdit_Total, DBEdit_Peso});
    DBEdit_Unidade = neEdit(topo, "DBEdit_Unidade", "CODIGO_UNIDADE_MEDIDA", 60);
    DBEdit_Unidade->setEnabled(false);
    DBText_Unidade = neTexto(topo, "DBText_Unidade", "UNIDADE_MEDIDA");
    neLinha(g, linha, topo, "Unidade", {DBEdit_Unidade, DBText_Unidade});
    DBEdit_DescontoPercentual = neValor(topo, "DBEdit_DescontoPercentual", "DESCONTO_PERCENTUAL");
    DBEdit_DescontoValor = neValor(topo, "DBEdit_DescontoValor", "DESCONTO_VALOR");
    DBEdit_Pauta = neValor(topo, "DBEdit_Pauta", "VALOR_UNITARIO_PAUTA");
    DBEdit_Despesas = neValor(topo, "DBEdit_Despesas", "DESPESAS_ACESSORIAS");
    neLinha(g, linha, topo, "Desconto % / Valor / Pauta / Despesas",
            {DBEdit_DescontoPercentual, DBEdit_DescontoValor, DBEdit_Pauta, DBEdit_Despesas});

    // Three of the five pages carry the same title "Impostos". FormShow leaves one of them
    // visible, so the user sees a single tax tab whose contents depend on the category and
    // country.
    PageControl1 = new ui::PageControl(this, QStringLiteral("PageControl1"));
    formLayout()->addWidget(PageControl1, 1);
    tsImpostos = pagina(PageControl1, "tsImpostos", "Impostos");
    TabSheetExport = pagina(PageControl1, "TabSheetExport", "Exportação");
    tsPatrimonio = pagina(PageControl1, "tsPatrimonio", "Patrimônio");
    TabSheetComplemento = pagina(PageControl1, "TabSheetComplemento", "Impostos");
    TabSheetNFSE = pagina(PageControl1, "TabSheetNFSE", "Impostos");

    auto* vi = new QVBoxLayout(tsImpostos);
    auto* cfop = new QHBoxLayout;
    DBEdit_Natureza = neEdit(tsImpostos, "DBEdit_Natureza", "CODIGO_NATUREZA_OPERACAO");
    cfop->addWidget(new ui::Label(tsImpostos, {}, u("CFOP")));
    cfop->addWidget(DBEdit_Natureza);
    cfop->addWidget(neTexto(tsImpostos, "DBText_Natureza", "DESCRICAO_NATUREZA_OPERACAO"), 1);
    vi->addLayout(cfop);
    PageControlImpostos = new ui::PageControl(tsImpostos, QStringLiteral("PageControlImpostos"));
    vi->addWidget(PageControlImpostos, 1);
    tsICMS = pagina(PageControlImpostos, "tsICMS", "ICMS");
    pagina(PageControlImpostos, "tsICMSST", "ICMS ST");
    tsIPI = pagina(PageControlImpostos, "tsIPI", "IPI");
    tsPIS = pagina(PageControlImpostos, "tsPIS", "PIS/COFINS");
    pagina(PageControlImpostos, "tsOutros", "Outros Impostos");
    tsDIFAL = pagina(PageControlImpostos, "tsDIFAL", "DIFAL");
    // A page of a caption and its edit in the first row; the value rows follow (criaValores).
    auto campoEm = [](ui::TabSheet* t, QWidget* e, const char* rotulo) {
        auto* v = new QVBoxLayout(t);
        auto* l = new QHBoxLayout;
        v->addLayout(l);
        l->addWidget(new ui::Label(t, {}, u(rotulo)));
        l->addWidget(e);
        l->addStretch();
    };
    DBEdit25 = neEdit(tsICMS, "DBEdit25", "CODIGO_SITUACAO_TRIBUTARIA", 60);
    campoEm(tsICMS, DBEdit25, "Situação Tributária");
    DBEdit18 = neEdit(tsIPI, "DBEdit18", "SITUACAO_TRIBUTARIA_IPI", 60);
    campoEm(tsIPI, DBEdit18, "Situação Tributária IPI");
    {
        auto* v = new QVBoxLayout(tsPIS);
        auto* l = new QHBoxLayout;
        v->addLayout(l);
        // One CST for both taxes on this page.
        DBEdit_Pis = neEdit(tsPIS, "DBEdit_Pis", "SITUACAO_TRIBUTARIA_PIS", 60);
        l->addWidget(new ui::Label(tsPIS, {}, u("Situação Tributária PIS/COFINS")));
        l->addWidget(DBEdit_Pis);
        l->addStretch();
    }
    auto* vp = new QVBoxLayout(tsPatrimonio);
    // Of these inner pages, tsBaixa and tsLocalizacao are shown or hidden by the category's
    // patrimony operation in FormShow.
    PageControlPatrimonio = new ui::PageControl(tsPatrimonio, QStringLiteral("PageControlPatrimonio"));
    vp->addWidget(PageControlPatrimonio);
    tsBens = pagina(PageControlPatrimonio, "tsBens", "Bens");
    tsBaixa = pagina(PageControlPatrimonio, "tsBaixa", "Baixa");
    tsLocalizacao = pagina(PageControlPatrimonio, "tsLocalizacao", "Localização");
    auto* vc = new QVBoxLayout(TabSheetComplemento);
    PageControlComplemento = new ui::PageControl(TabSheetComplemento, QStringLiteral("PageControlComplemento"));
    vc->addWidget(PageControlComplemento);
    tsICMSComplemento = pagina(PageControlComplemento, "tsICMSComplemento", "ICMS");
    tsICMSSTComplemento = pagina(PageControlComplemento, "tsICMSSTComplemento", "ICMS ST");
    tsIPIComplemento = pagina(PageControlComplemento, "tsIPIComplemento", "IPI");
    tsPISComplemento = pagina(PageControlComplemento, "tsPISComplemento", "PIS");
    tsCOFINS = pagina(PageControlComplemento, "tsCOFINS", "COFINS");
    pagina(PageControlComplemento, "tsOUTROS", "OUTROS");
    tsIVA = pagina(PageControlComplemento, "tsIVA", "IVA");
    tsDIFALComplemento = pagina(PageControlComplemento, "tsDIFALComplemento", "DIFAL");
    // Shares its field with DBEdit25 on the tax tab and edtRubro on the IVA page. Code that looks
    // for a control by field name must therefore also check which one is visible, as Grava does.
    DBEdit47 = neEdit(tsICMSComplemento, "DBEdit47", "CODIGO_SITUACAO_TRIBUTARIA", 60);
    campoEm(tsICMSComplemento, DBEdit47, "Situação Tributária");
    DBEdit_ReducaoST = neValor(tsICMSSTComplemento, "DBEdit_ReducaoST", "REDUCAO_BASE_ICMS_ST", ",0.0000");
    campoEm(tsICMSSTComplemento, DBEdit_ReducaoST, "Redução Base ICMS ST");
    DBEdit48 = neEdit(tsIPIComplemento, "DBEdit48", "SITUACAO_TRIBUTARIA_IPI", 60);
    campoEm(tsIPIComplemento, DBEdit48, "Situação Tributária IPI");
    edtRubro = neEdit(tsIVA, "edtRubro", "CODIGO_SITUACAO_TRIBUTARIA", 60);
    campoEm(tsIVA, edtRubro, "Rubro");

    // Enter alone takes no line break in the description; Ctrl+Enter does.
    DBMemo_Descricao->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers shift) {
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
        // Zeroing the key consumes it, so the memo does not handle Enter itself; the line break is
        // then inserted by hand when Ctrl is held.
        key = 0;
        if (shift & Qt::ControlModifier) DBMemo_Descricao->insertPlainText(QStringLiteral("\n"));
    };
    RG_Tipo->OnClick = ui::handler(this, &T::RG_TipoClick);
    RG_Tipo->OnExit = [this](QObject*) {
        if (MainTable && campos_nota::texto(item(), "TIPO") == "S") DBEdit_Codigo->setFocus();
    };
    // Remembers the code as it stood on entry, read from the column that matches the type shown.
    // leCalculoGravado fills old_produto in the same way when the dialog is shown.
    DBEdit_Codigo->OnEnter = [this](QObject*) {
        if (MainTable) old_produto = campos_nota::texto(item(), RG_Tipo->Value() == QStringLiteral("S") ? "CODIGO_MATERIAL"
                                                                                                     : "CODIGO_PRODUTO");
    };
    DBEdit_Unidade->OnExit = ui::handler(this, &T::DBEdit_UnidadeExit);
    b_produto->OnClick = [this](QObject*) {
        // Focus moves before the search opens, so that entering the edit from another control
        // records the present code in old_produto before a new one is written.
        DBEdit_Codigo->setFocus();
        if (!editando()) return;
        const bool servico = campos_nota::texto(item(), "TIPO") == "S";
        // Created on first use without an owner and kept in a global, so later searches reuse the
        // same window. Query, ResultField and WordSearch must therefore be set again before each
        // Open.
        if (!F_PesquisaGlobal) F_PesquisaGlobal = ui::create<TF_PesquisaGlobal>(nullptr);
        TF_PesquisaGlobal& p = *F_PesquisaGlobal;
        p.Query.Close();
        p.Query.SQL().setText(servico ? "select /*PRG# 4489*/ t.codigo_material \"Código\", t.descricao \"Descrição\""
                                        " from orbek_mat.material t where t.tipo_material = 'S'"
                                        " and upper(t.descricao) like :wordsearch"
                                      : "select /*PRG# 4489*/ descricao \"Descrição\", codigo_produto \"Código\""
                                        " from orbek_ven.produto where upper(descricao) like :wordsearch");
        // The two queries return their columns in different order, and the result column is
        // counted from 1: the code is column 1 for a service and column 2 for a product. Changing
        // a select list means changing this number too.
        p.ResultField = servico ? 1 : 2;
        p.WordSearch = true;
        const db::Value v = p.Open();
        // Nothing was chosen; the item keeps its present code and the exit handler is not run.
        if (v.isNullOrEmpty()) return;
        item()[servico ? "CODIGO_MATERIAL" : "CODIGO_PRODUTO"].setValue(v);
        // The value was written by code, not typed, so the edit's exit handler is called here to
        // make the choice take the same path as a typed code. The test covers an edit with no
        // handler set.
        if (DBEdit_Codigo->OnExit) DBEdit_Codigo->OnExit(DBEdit_Codigo);
    };
    neLigaF3(DBEdit_Codigo, b_produto);
    // Needs the pages and layouts made above, since the value rows are added to them.
    criaValores();
    ligaGatilhos();
    ligaTributacao();
    criaEstoqueExportacao();
    // Done last, so that the global does not point to a dialog whose construction failed halfway.
    F_Nota_Avulsa_Detalhe_Item = this;
}

// The comparison keeps a newer dialog's registration intact: if a second instance has taken over
// the global, destroying the first leaves it alone.
TF_Nota_Avulsa_Detalhe_Item::~TF_Nota_Avulsa_Detalhe_Item() {
    if (F_Nota_Avulsa_Detalhe_Item == this) F_Nota_Avulsa_Detalhe_Item = nullptr;
}

// True while the item row is being inserted or edited, false when no table is attached. Handlers
// that write to the item return early on false, which covers both the missing table and a row
// merely being browsed.
bool TF_Nota_Avulsa_Detalhe_Item::editando() const {
    if (!MainTable) return false;
    const db::DataSetState s = MainTable->State();
    return s == db::DataSetState::Insert || s == db::DataSetState::Edit;
}

// Switches between two layouts. With SomenteIVA the complement tab is the one left visible,
// showing just its IVA page. Without it that tab is hidden and its inner pages are set the other
// way round, all but IVA, so that FormShow can reveal the tab for a complementary note without
// touching them again.
void TF_Nota_Avulsa_Detalhe_Item::ConfiguraAbasPais(bool SomenteIVA) {
    PageControl1->setPageVisible(tsImpostos, !SomenteIVA);
    PageControl1->setPageVisible(tsPatrimonio, !SomenteIVA);
    PageControl1->setPageVisible(TabSheetNFSE, !SomenteIVA);
    PageControl1->setPageVisible(TabSheetComplemento, SomenteIVA);
    for (int i = 0; i < PageControlComplemento->count(); ++i) {
        const bool iva = PageControlComplemento->widget(i) == tsIVA;
        PageControlComplemento->setTabVisible(i, SomenteIVA ? iva : !iva);
    }
    PageControlComplemento->setDocumentMode(SomenteIVA);
    // The active page is moved as well, because the page open until now may be one of those just
    // hidden.
    if (SomenteIVA) {
        PageControl1->setActivePage(TabSheetComplemento);
        PageControlComplemento->setActivePage(tsIVA);
    }
}

// Both levels count: the inner IVA tab may be marked visible while the complement tab that holds
// it is hidden.
bool TF_Nota_Avulsa_Detalhe_Item::AbaIvaVisivel() const {
    return PageControl1->isTabVisible(PageControl1->indexOf(TabSheetComplemento)) &&
           PageControlComplemento->isTabVisible(PageControlComplemento->indexOf(tsIVA));
}

bool TF_Nota_Avulsa_Detalhe_Item::AbaImpostosVisivel() const {
    return PageControl1->isTabVisible(PageControl1->indexOf(tsImpostos));
}

// Checks the item's code and returns whether the caller may go on. The string from
// ValidaCodigoProdutoServico has three meanings: empty accepts the code, "-" refuses it without a
// message, and other text refuses it and is shown to the user.
bool TF_Nota_Avulsa_Detalhe_Item::ValidaProdutoServico(db::DataSet& Item) {
    const bool servico = campos_nota::texto(Item, "TIPO") == "S";
    // For a service the text in the edit is passed along; for a product nullopt is passed and no
    // typed text takes part.
    const std::string r = ValidaCodigoProdutoServico(
        *Item.database(), Item,
        servico ? std::optional<std::string>(DBEdit_Codigo->Text().toStdString()) : std::nullopt);
    if (r == "-") return false;
    if (r.empty()) return true;
    // A code that names nothing keeps nothing of the product or service named before.
    if (Item.State() == db::DataSetState::Insert || Item.State() == db::DataSetState::Edit)
        for (const char* c : {"SEQUENCIAL_PRODUTO", "DESCRICAO", "CODIGO_UNIDADE_MEDIDA", "UNIDADE_MEDIDA"})
            if (db::Field* f = Item.FindField(c); f && !f->isNull()) f->clear();
    ui::error(u(r));
    DBEdit_Codigo->setFocus();
    return false;
}

// Runs the inherited save and, when an item check refuses it, takes the user to the field at
// fault. Other exceptions pass through untouched.
void TF_Nota_Avulsa_Detalhe_Item::Grava() {
    try {
        TF_DetailGrid2::Grava();
    } catch (const RecusaItemNota& r) {
        // The tab of the check first (the complement tab's page when that tab is the one shown),
        // then the control of its field on the page shown.
        const bool complemento = PageControl1->isTabVisible(PageControl1->indexOf(TabSheetComplemento));
        // Maps the tab named by the refusal to a page, first on the tax tab, then on the
        // complement tab. A "COFINS" refusal opens tsPIS on the tax tab, where one CST serves both
        // taxes, but tsCOFINS on the complement tab.
        const std::pair<const char*, std::pair<ui::TabSheet*, ui::TabSheet*>> abas[] = {
            {"ICMS", {tsICMS, tsICMSComplemento}}, {"IPI", {tsIPI, tsIPIComplemento}},
            {"PIS", {tsPIS, tsPISComplemento}},    {"COFINS", {tsPIS, tsCOFINS}},
            {"IVA", {tsIVA, tsIVA}}};
        for (const auto& [nome, paginas] : abas)
            if (r.Aba == nome) {
                ui::TabSheet* p = complemento ? paginas.second : paginas.first;
                PageControl1->setActivePage(complemento ? TabSheetComplemento : tsImpostos);
                (complemento ? PageControlComplemento : PageControlImpostos)->setActivePage(p);
            }
        // Runs after the pages are switched, since several controls share a field: for
        // CODIGO_SITUACAO_TRIBUTARIA the visibility test skips the edits on pages not in front.
        // The first visible and enabled match gets the focus; with no match the focus stays where
        // it was.
        for (QWidget* w : findChildren<QWidget*>()) {
            auto* d = dynamic_cast<ui::DataAware*>(w);
            if (d && d->dataField() == u(r.Campo) && w->isVisibleTo(this) && w->isEnabled()) {
                w->setFocus();
                break;
            }
        }
        // Rethrown so that the caller still learns that the item was not saved.
        throw;
    }
}

// Points the code edit and its caption at the column for the item's TIPO. It must run again after
// each change of TIPO, otherwise a code would go to the other kind's column. Without a table it
// falls back to product.
void TF_Nota_Avulsa_Detalhe_Item::ligaCodigo() {
    const bool servico = MainTable && campos_nota::texto(item(), "TIPO") == "S";
    Label_Codigo->setText(u(servico ? "Serviço" : "Produto"));
    DBEdit_Codigo->setDataField(servico ? QStringLiteral("CODIGO_MATERIAL") : QStringLiteral("CODIGO_PRODUTO"));
}

// Prepares the dialog for the current item each time it is shown. State left by the item shown
// before is reset or read again, and the numbered steps depend on their order: the category
// settles the tabs and flags that later steps read.
void TF_Nota_Avulsa_Detalhe_Item::FormShow(QObject* Sender) {
    // 1
    const db::Value metodo = LeConfiguracao("METODO_PIS_COFINS");
    // A missing setting becomes an empty string.
    metodo_pis_cofins = metodo.isNull() ? std::string() : metodo.toString();
    v_base_cheia = vicmsDiferidoGrupoICMS = V_aliquota_ICMS = 0;
    FirstTabField = DBEdit_Codigo;
    leCalculoGravado();
    // 2
    CarregaDeducoesPisCofins();
    // 3
    TF_DetailGrid2::FormShow(Sender);
    // Default for a category that is not found; the branch below overrides it.
    v_lancar_item_valor_total = 0;
    // 4
    db::Query c;
    LeCategoriaPedido(c, db::Value(Categoria));
    v_controle_patrimonial = 0;
    operacao_controle_patrimonial.clear();
    if (!c.IsEmpty()) {
        v_nota_complementar = static_cast<int>(campos_nota::numero(c, "NOTA_COMPLEMENTO"));
        nota_servico_eletronica = campos_nota::numero(c, "NOTA_SERVICO_ELETRONICA");
        const bool porTotal = campos_nota::numero(c, "LANCAR_ITEM_VALOR_TOTAL") != 0;
        v_lancar_item_valor_total = porTotal ? 1 : 0;
        // Exactly one of the two is open to typing. With LANCAR_ITEM_VALOR_TOTAL at 1 the total is
        // typed and the unit value is locked; with 0 it is the reverse.
        DBEdit_Unitario->setEnabled(!porTotal);
        DBEdit_Total->setEnabled(porTotal);
        const db::Value pais = LeConfiguracao("CODIGO_PAIS_EMPRESA");
        // A company without a configured country takes this branch too, as does each country code
        // other than 5860.
        if (pais.isNull() || pais.toDouble() != 5860) {
            ConfiguraAbasPais(false);
            // The patrimony tab needs both a category with patrimony control and a note that is
            // not an electronic service note.
            if (campos_nota::numero(c, "CONTROLE_PATRIMONIAL") != 1 || nota_servico_eletronica != 0) {
                PageControl1->setPageVisible(tsPatrimonio, false);
            } else {
                v_controle_patrimonial = 1;
                PageControl1->setPageVisible(tsPatrimonio, true);
                PageControl1->setPageVisible(TabSheetNFSE, false);
                operacao_controle_patrimonial = campos_nota::texto(c, "OPERACAO_CONTROLE_PATRIMONIAL");
                // Operation "B" shows tsBaixa without tsLocalizacao, "T" shows both, and any other
                // value, empty included, shows tsLocalizacao without tsBaixa.
                PageControlPatrimonio->setPageVisible(tsBaixa, operacao_controle_patrimonial != "" &&
                                                                   (operacao_controle_patrimonial == "B" ||
                                                                    operacao_controle_patrimonial == "T"));
                PageControlPatrimonio->setPageVisible(tsLocalizacao, operacao_controle_patrimonial != "B");
                if (operacao_controle_patrimonial == "T") PageControlPatrimonio->setActivePage(tsBens);
            }
            // The electronic service note is tested first, so a category marked both as such and
            // as complementary gets TabSheetNFSE. The loop below then hides the two pages not
            // chosen.
            ui::TabSheet* impostos = nota_servico_eletronica != 0 ? TabSheetNFSE
                                     : v_nota_complementar == 1    ? TabSheetComplemento
                                                                   : tsImpostos;
            for (ui::TabSheet* t : {tsImpostos, TabSheetComplemento, TabSheetNFSE})
                PageControl1->setPageVisible(t, t == impostos);
            PageControl1->setActivePage(impostos);
            if (impostos == TabSheetComplemento) PageControlComplemento->setCurrentIndex(0);
        } else {
            ConfiguraAbasPais(true);
        }
        v_operacao = campos_nota::texto(c, "OPERACAO");
    }
    // 5
    ConfiguraDesoneracao();
    // 6
    ligaCodigo();
    // 7: the computed bases and values of the complement pages are shown, not typed.
    // 8
    HabilitaBaseManual();
    {
        // The lookup runs just for a product already identified; a service, a new item with
        // product number 0 or a missing table turns the single-phase fields off without a query.
        const bool produto = MainTable && campos_nota::texto(item(), "TIPO") != "S";
        const double seq = MainTable ? campos_nota::numero(item(), "SEQUENCIAL_PRODUTO") : 0;
        ExibeTributacaoMonofasica(produto && seq != 0 && ProdutoMonofasico("P", seq) == 1);
    }
    // 9
    if (MainTable) verificaSituacaoItem();
    HabilitaDesconto();
    // 10
    const bool servicoEletronico = nota_servico_eletronica == 1;
    // An electronic service note admits services alone, so the type is forced and its radio group
    // locked. The row is written only while in edit or insert, and ligaCodigo runs a second time
    // because TIPO may have changed since step 6.
    if (servicoEletronico && editando()) item()["TIPO"].setAsString("S");
    if (servicoEletronico) ligaCodigo();
    RG_Tipo->setEnabled(!servicoEletronico);
    // 11
    AbreBens();
    CarregaEntidade();
    HabilitaAbaDifal();
    ConfiguraAbaExportacao();
    if (MainTable) {
        // Starting points for later changes: the CST and CFOP as the item holds them on opening.
        situacaoTributariaICMSAnterior = campos_nota::texto(item(), "CODIGO_SITUACAO_TRIBUTARIA");
        old_cfop = campos_nota::texto(item(), "CODIGO_NATUREZA_OPERACAO");
    }
    // 12: the CSTs as the situation registers hold them (ICMS three digits, IPI, PIS and COFINS two).
    Q_ImpostosNotaComplemento.Close();
    // Without a referenced note the query stays closed from the line above. In the select, lpad
    // restores leading zeros, so an ICMS CST held as 0 comes back as "000" and an IPI one held as
    // 5 as "05", while a blank CFOP becomes null before the cast, which would fail on an empty
    // string.
    if (Nota && !(*Nota)["ID_NOTA_FISCAL_REFERENCIA"].isNull()) {
        AbreConsulta(Q_ImpostosNotaComplemento,
                     "select i.codigo_produto, nullif(trim(i.cfop::text), '')::double precision cfop,"
                     " lpad(i.cst_icms::text, 3, '0') cst_icms, i.aliquota_icms,"
                     " i.aliquota_reducao, i.modalidade_icms, i.icms_diferido, i.modalidade_icms_st, i.aliquota_icms_st,"
                     " i.aliquota_reducao_st, lpad(i.cst_ipi::text, 2, '0') cst_ipi, i.aliquota_ipi, lpad(i.cst_pis, 2, '0') cst_pis,"
                     " lpad(i.cst_cofins, 2, '0') cst_cofins, i.aliquota_pis, i.aliquota_cofins, i.iva_inciso,"
                     " i.aliq_icms_interna_uf_destino, i.percentual_icms_inter_part, i.aliq_int_reducao_dest_difal,"
                     " i.aliquota_icms_inter, i.percentual_combate_pobreza"
                     " from orbek_nfe.item_nota i where i.id_nota_fiscal = :id_nota_fiscal order by i.id_item_nota",
                     {{"id_nota_fiscal", (*Nota)["ID_NOTA_FISCAL_REFERENCIA"].value()}});
    }
    // 13
    V_PossuiResolucaoSefaz_33 = V_CodigoTipoTributacao = V_CodigoTipoReducao = V_Diferimento = 0;
    // Cleared before the stored item is read, so that nothing of the item shown before carries
    // over; what the calls below set is kept.
    V_AliquotaBeneficioFiscal = V_ReducaoBeneficioFiscal = 0;
    V_CodigoAjusteIcmsDesonerado.clear();
    V_CodigoSituacaoTributaria = MainTable ? campos_nota::texto(item(), "CODIGO_SITUACAO_TRIBUTARIA") : std::string();
    if (MainTable) {
        db::Query& i = item();
        // The stored CST's taxation, reduction and deferral, as its exit would have set them.
        db::Query st;
        AbreConsulta(st,
                     "select codigo_tipo_tributacao, codigo_tipo_reducao, diferimento from orbek_fis.situacao_tributaria"
                     " where codigo_situacao_tributaria = :cst",
                     {{"cst", db::Value(campos_nota::apara(V_CodigoSituacaoTributaria))}});
        // The register's values are read as numbers and held as whole codes.
        V_CodigoTipoTributacao = static_cast<int>(campos_nota::numero(st, "CODIGO_TIPO_TRIBUTACAO"));
        V_CodigoTipoReducao = static_cast<int>(campos_nota::numero(st, "CODIGO_TIPO_REDUCAO"));
        V_Diferimento = static_cast<int>(campos_nota::numero(st, "DIFERIMENTO"));
        const double a = campos_nota::numero(i, "ALIQUOTA_DESONERACAO"), r = campos_nota::numero(i, "REDUCAO_BASE_ICMS");
        // Kept as the stored values, apart from the row, whose fields may change during editing.
        old_aliquota_desoneracao = a;
        old_reducao_base_icms = r;
        CarregaBeneficioDesoneracao();
        V_PossuiResolucaoSefaz_33 = static_cast<int>(campos_nota::numero(i, "POSSUI_RESOLUCAO_ICMS_SEFAZ"));
        old_adRemICMSReten = campos_nota::numero(i, "ADREMICMSRETEN");
        old_adRemICMSRet = campos_nota::numero(i, "ADREMICMSRET");
    }
}

// Does nothing without a table. FormShow calls it before the inherited FormShow, so these values
// come from the row as it stood before that step.
void TF_Nota_Avulsa_Detalhe_Item::leCalculoGravado() {
    if (!MainTable) return;
    db::Query& i = item();
    // What the stored item was computed with: its discount (a percentage first, then a value) and
    // whether IPI joins its ICMS base, so that saving it again keeps its amounts; its product and
    // CFOP as their edits' entry keeps them.
    campoDesconto = campos_nota::numero(i, "DESCONTO_PERCENTUAL") > 0 ? "PERC"
                    : campos_nota::numero(i, "DESCONTO_VALOR") > 0    ? "VALOR"
                                                                      : "";
    const std::string produto = campos_nota::texto(i, "CODIGO_PRODUTO");
    // A service or an item without a product code gets 0 and the rule is not consulted. Without a
    // note the customer is passed as 0.
    V_SomaIpiBaseCalculoIcms = campos_nota::texto(i, "TIPO") != "S" && !campos_nota::apara(produto).empty()
                                   ? SomaIPIBaseICMS(produto, Categoria, Nota ? campos_nota::numero(*Nota, "CODIGO_CLIENTE") : 0)
                                   : 0;
    old_produto = campos_nota::texto(i, campos_nota::texto(i, "TIPO") == "S" ? "CODIGO_MATERIAL" : "CODIGO_PRODUTO");
    // Old and new start equal, so comparing them finds no change until one is updated.
    old_quantidade = new_quantidade = campos_nota::numero(i, "QUANTIDADE");
    old_peso = new_peso = campos_nota::numero(i, "PESO");
    old_unitario = new_unitario = campos_nota::numero(i, "VALOR_UNITARIO");
}

// Changing the type starts the item afresh: the code edit is rebound, then the codes of both kinds
// are cleared along with what was derived from them, so that no product code stays behind on a
// service or the reverse. Outside edit or insert nothing happens.
void TF_Nota_Avulsa_Detalhe_Item::RG_TipoClick(QObject*) {
    if (!editando()) return;
    db::Query& i = item();
    ligaCodigo();
    for (const char* c : {"CODIGO_PRODUTO", "CODIGO_MATERIAL", "DESCRICAO", "CODIGO_UNIDADE_MEDIDA", "UNIDADE_MEDIDA",
                          "CODIGO_SITUACAO_TRIBUTARIA", "CODIGO_NATUREZA_OPERACAO"})
        if (db::Field* f = i.FindField(c)) f->clear();
    // These fields are set to zero, not null, and are taken by name without a test, so the item
    // query must contain all four. The columns cleared above may be absent from it.
    for (const char* c : {"QUANTIDADE", "PESO", "VALOR_UNITARIO", "DESCONTO_PERCENTUAL"}) i[c].setAsFloat(0);
}

// Refreshes the unit's description from its code before recalculating the item.
void TF_Nota_Avulsa_Detalhe_Item::DBEdit_UnidadeExit(QObject*) {
    if (!editando()) return;
    db::Query& i = item();
    i["UNIDADE_MEDIDA"].setValue(BuscaCampo("Orbek_Mat.Unidade_Medida", "descricao", "codigo_unidade_medida", {},
                                            i["CODIGO_UNIDADE_MEDIDA"].value()));
    Recalcula(i);
}

// Two checks come before the inherited save, and either one returning leaves the item unsaved. The
// first applies when the ST reduction edit is enabled and the complement tab is showing: a
// reduction of 0 is then refused, while with the edit disabled the same 0 passes.
void TF_Nota_Avulsa_Detalhe_Item::B_GravaClick(QObject* Sender) {
    if (DBEdit_ReducaoST->isEnabled() && PageControl1->isTabVisible(PageControl1->indexOf(TabSheetComplemento)) &&
        campos_nota::numero(item(), "REDUCAO_BASE_ICMS_ST") <= 0) {
        ui::information(u("Os Valores do ICMS ST Devem ser Preenchidos Para a Situação Tributária ICMS Selecionada."));
        return;
    }
    // No message is given here when the exported quantity is refused; the save simply does not go
    // on.
    if (!ValidaQuantidadeExportada()) return;
    TF_DetailGrid2::B_GravaClick(Sender);
}

} // namespace orbek
