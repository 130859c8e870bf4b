// The item form's stock, asset and export side: the warehouse the material leaves from, the fixed
// assets the item writes off or moves with the write-off type, cost object, place and responsible,
// and the export tab with its two link lists and their dialogs. The rules and statements are in
// item_nota_avulsa_exportacao.h.
#include "outgoing/u_nota_avulsa_detalhe_item.h"

#include "forms/controles_ficha.h"
#include "forms/u_pesquisa_global5.h"
#include "frame/u_orbek.h"
#include "outgoing/campos_nota.h"
#include "outgoing/item_nota_avulsa_exportacao.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace orbek {

namespace {

using ui::u;

// Used twice in the warehouse code: the lookup button shows it as a plain warning, while the
// edit's exit throws it as a Refusal.
const char* const kSemProduto = "É Necessário Informar o Produtos!";

// A code edit with its lookup button and the description beside it on a page's grid.
ui::DBEdit* campoPesquisa(QGridLayout* g, int& linha, QWidget* Pai, const char* Rotulo, const char* Nome,
                          const char* Campo, const char* NomeBotao, ui::SpeedButton*& Botao, const char* Descricao) {
    // Botao is an out parameter, so a member such as SpeedButton1 is filled here and can take its
    // OnClick once the call has returned. linha is shared by reference between successive calls on
    // the same grid.
    ui::DBEdit* e = neEdit(Pai, Nome, Campo, 100);
    Botao = neLupa(Pai, NomeBotao);
    // With a Descricao the row also gets a text named after the key field, so ID_LOCAL_BEM gives
    // DBText_ID_LOCAL_BEM bound to DESC_LOCAL. A null Descricao leaves the row with the edit and
    // the button.
    if (Descricao)
        neLinha(g, linha, Pai, Rotulo, {e, Botao, neTexto(Pai, (std::string("DBText_") + Campo).c_str(), Descricao)});
    else
        neLinha(g, linha, Pai, Rotulo, {e, Botao});
    neLigaF3(e, Botao);
    return e;
}

// One function serves both link lists: the incoming list shows QUANTIDADE and the outgoing one
// QUANTIDADE_LOTE, and FindField lets a name that a list lacks be passed over. It runs from
// AfterOpen, so the format is set again after every reopening.
void formataExportacao(db::DataSet& d) {
    for (const char* c : {"QUANTIDADE_EXPORTADA", "QUANTIDADE", "QUANTIDADE_LOTE"})
        if (db::Field* f = d.FindField(c)) f->setDisplayFormat("###,###0.000");
}

} // namespace

// Builds the controls, queries and dialogs of this side of the form and wires their handlers.
// Panel_Item with its grid layout, the asset pages and TabSheetExport must already exist, since
// they are used without a test. The methods below rely on the pointers filled here, so it has to
// run before any of them.
void TF_Nota_Avulsa_Detalhe_Item::criaEstoqueExportacao() {
    using T = TF_Nota_Avulsa_Detalhe_Item;
    // Warehouse, in the header under the values.
    auto* topo = findChild<ui::Panel*>(QStringLiteral("Panel_Item"));
    auto* g = qobject_cast<QGridLayout*>(topo->layout());
    // Rows count from 0, so rowCount is the index just below the existing ones: with rows 0 to 3
    // in use the warehouse goes to row 4.
    int linha = g->rowCount();
    DBEdit_Almoxarifado = neEdit(topo, "DBEdit_Almoxarifado", "CODIGO_ALMOXARIFADO", 80);
    btnAlmoxarifadoEstoque = neLupa(topo, "btnAlmoxarifadoEstoque");
    DBText_Almoxarifado = neTexto(topo, "DBText_Almoxarifado", "DESCRICAO_ALMOXARIFADO");
    neLinha(g, linha, topo, "Almoxarifado", {DBEdit_Almoxarifado, btnAlmoxarifadoEstoque, DBText_Almoxarifado});
    neLigaF3(DBEdit_Almoxarifado, btnAlmoxarifadoEstoque);
    btnAlmoxarifadoEstoque->OnClick = ui::handler(this, &T::btnAlmoxarifadoEstoqueClick);
    DBEdit_Almoxarifado->OnExit = ui::handler(this, &T::DBEdit_AlmoxarifadoExit);

    // Fixed assets: the list of the item's assets, the write-off and the location.
    Q_Bens.setName("Q_Bens");
    Q_Bens.SQL().setText(SqlBensItem());
    PreparaUpdBensItem(Upd_Bens);
    // The queries, update objects and data sources are members because the grid and the handlers
    // go on using them after this method has returned.
    Q_Bens.setCachedUpdates(true);
    Q_Bens.setUpdateObject(&Upd_Bens);
    DS_Bens.setDataSet(&Q_Bens);
    DBGrid_Bens = neLista(tsBens, "DBGrid_Bens", &DS_Bens, {{"CODIGO_BEM", "Código"}, {"DESCRICAO", "Descrição"}},
                          {{&btnIncluiBem, {"btnIncluiBem", "+"}}, {&btnExcluiBem, {"btnExcluiBem", "-"}}});
    btnIncluiBem->setToolTip(u("Inclui Adiantamento"));
    btnExcluiBem->setToolTip(u("Exclui Adiantamento"));
    btnIncluiBem->OnClick = ui::handler(this, &T::btnIncluiBemClick);
    btnExcluiBem->OnClick = ui::handler(this, &T::btnExcluiBemClick);
    {
        auto* gb = new QGridLayout(tsBaixa);
        int l = 0;
        DBEdit_TipoBaixa = campoPesquisa(gb, l, tsBaixa, "Tipo Baixa", "DBEdit_TipoBaixa", "ID_TIPO_BAIXA_BEM", "SpeedButton1",
                                         SpeedButton1, "DESC_TIPO_BAIXA");
        neLinha(gb, l, tsBaixa, "Observação", {neEdit(tsBaixa, "DBEdit_ObservacaoBaixa", "OBSERVACAO_BAIXA_BEM", 400)});
        // The row after the last field takes the spare height, which keeps the fields together at
        // the top of the page.
        gb->setRowStretch(l, 1);
    }
    {
        auto* gl = new QGridLayout(tsLocalizacao);
        int l = 0;
        DBEdit_ObjetoCusto = campoPesquisa(gl, l, tsLocalizacao, "Objeto Custo", "DBEdit_ObjetoCusto",
                                           "CODIGO_OBJETO_CUSTO_BEM", "SpeedButton5", SpeedButton5, "DESC_OBJETO_CUSTO");
        DBEdit_Local = campoPesquisa(gl, l, tsLocalizacao, "Local", "DBEdit_Local", "ID_LOCAL_BEM", "SpeedButton3",
                                     SpeedButton3, "DESC_LOCAL");
        DBEdit_Responsavel = neEdit(tsLocalizacao, "DBEdit_Responsavel", "RESPONSAVEL_BEM", 300);
        SpeedButton6 = neLupa(tsLocalizacao, "SpeedButton6");
        neLinha(gl, l, tsLocalizacao, "Responsável", {DBEdit_Responsavel, SpeedButton6});
        neLigaF3(DBEdit_Responsavel, SpeedButton6);
        neLinha(gl, l, tsLocalizacao, "Observação",
                {neEdit(tsLocalizacao, "DBEdit_ObservacaoLocal", "OBSERVACAO_LOCAL_BEM", 400)});
        gl->setRowStretch(l, 1);
    }
    // A local string, so the click handlers below capture it by value; a reference would dangle
    // once this method returns.
    const std::string tag = "/*PRG# 4489*/ ";
    // operacao_controle_patrimonial is tested at the click, not when the form is built, so the
    // list follows its current value. With "T" the search offers the types whose CLASSIFICACAO is
    // 'T', the same restriction that DBEdit_TipoBaixaExit puts on a typed code.
    SpeedButton1->OnClick = [this, tag](QObject*) {
        pesquisaItem(DBEdit_TipoBaixa, "ID_TIPO_BAIXA_BEM",
                     "select " + tag + "t.descricao \"Descrição\", t.id_tipo_baixa_bem \"Código\" from orbek_fis.tipo_baixa_bem t" +
                         (operacao_controle_patrimonial == "T" ? " WHERE T.CLASSIFICACAO = 'T' " : "") + " order by t.descricao",
                     2, false, false);
    };
    // Limited to active cost objects, as in DBEdit_ObjetoCustoExit, so the search and the typed
    // code accept the same set.
    SpeedButton5->OnClick = [this, tag](QObject*) {
        pesquisaItem(DBEdit_ObjetoCusto, "CODIGO_OBJETO_CUSTO_BEM",
                     "select " + tag + "o.descricao \"Objeto Custo\", o.codigo_objeto_custo \"Código\""
                     " from orbek_ger.objeto_custo o where o.ativo = 1 order by o.descricao",
                     2, false, false);
    };
    // The places of the row's cost object or of none: the object is a bound parameter.
    SpeedButton3->OnClick = [this, tag](QObject*) {
        // The cost object is read from the row at the click. While it is null the equality matches
        // nothing in SQL, and the search lists just the places that belong to no cost object.
        pesquisaItem(DBEdit_Local, "ID_LOCAL_BEM",
                     "select " + tag + "l.descricao \"Local\", l.id_local \"Código\" from orbek_fis.local l"
                     " where l.codigo_objeto_custo is null or l.codigo_objeto_custo = :CODIGO_OBJETO_CUSTO::double precision"
                     " order by l.descricao",
                     2, false, false, {{"CODIGO_OBJETO_CUSTO", item()["CODIGO_OBJETO_CUSTO_BEM"].value()}});
    };
    // The chosen name is stored as the responsible (the edit has no exit of its own).
    SpeedButton6->OnClick = [this, tag](QObject*) {
        pesquisaItem(DBEdit_Responsavel, "RESPONSAVEL_BEM",
                     "select " + tag + "f.codigo_funcionario \"Código\", f.nome \"Nome\" from orbek_rh.funcionario f"
                     " order by f.nome",
                     2, false, false);
    };
    DBEdit_TipoBaixa->OnExit = ui::handler(this, &T::DBEdit_TipoBaixaExit);
    DBEdit_ObjetoCusto->OnExit = ui::handler(this, &T::DBEdit_ObjetoCustoExit);
    DBEdit_Local->OnExit = ui::handler(this, &T::DBEdit_LocalExit);

    // Export tab: the drawback number, then the two link pages.
    auto* ve = new QVBoxLayout(TabSheetExport);
    {
        auto* l = new QHBoxLayout;
        DBEdit_Drawnback = neEdit(TabSheetExport, "DBEdit_Drawnback", "NUMERO_DRAWNBACK", 160);
        l->addWidget(new ui::Label(TabSheetExport, {}, u("Drawback")));
        l->addWidget(DBEdit_Drawnback);
        l->addStretch();
        ve->addLayout(l);
    }
    // The inner page control holds the two link pages. ConfiguraAbaExportacao decides which of
    // them show, and its own hidden state is later read by ValidaQuantidadeExportada.
    PageControlExportacao = new ui::PageControl(TabSheetExport, QStringLiteral("PageControlExportacao"));
    ve->addWidget(PageControlExportacao, 1);
    tsNotaEntradaExportacao = PageControlExportacao->addPage(QStringLiteral("tsNotaEntradaExportacao"),
                                                             u("Nota Entrada Referênciada(Exportação Indireta)"));
    tsNotaSaidaExportacao = PageControlExportacao->addPage(QStringLiteral("tsNotaSaidaExportacao"),
                                                           u("Nota Saída Referênciada (Remessa Formação Lote)"));
    Q_ItemExportacao.setName("Q_ItemExportacao");
    Q_ItemExportacao.SQL().setText(SqlItemExportacao());
    Q_ItemExportacaoSaida.setName("Q_ItemExportacaoSaida");
    Q_ItemExportacaoSaida.SQL().setText(SqlItemExportacaoSaida());
    // The flag tells the two kinds of link apart, false for the incoming note and true for the
    // outgoing one. The same meaning runs through saida in the handlers below and Saida in
    // ComandoExportacao.
    PreparaUpdItemExportacao(Upd_ItemExportacao, false);
    PreparaUpdItemExportacao(Upd_ItemExportacaoSaida, true);
    DS_ItemExportacao.setDataSet(&Q_ItemExportacao);
    ds_ItemExportacaoSaida.setDataSet(&Q_ItemExportacaoSaida);
    DBGrid_Exportacao = neLista(tsNotaEntradaExportacao, "DBGrid_Exportacao", &DS_ItemExportacao,
                                {{"ESPECIE", "Espécie"}, {"SERIE", "Série"}, {"NOTA_ENTRADA", "Documento"},
                                 {"FORNECEDOR", "Fornecedor"}, {"DATA_EMISSAO", "Emissão"}, {"QUANTIDADE", "Qtd. Compra"},
                                 {"QUANTIDADE_EXPORTADA", "Qtd. Exportada"}, {"NUMERO_RE", "Nro. RE"}},
                                {{&btnIncluiExportacao, {"btnIncluiExportacao", "Incluir"}},
                                 {&btnAlteraExportacao, {"btnAlteraExportacao", "Alterar"}},
                                 {&btnExcluiExportacao, {"btnExcluiExportacao", "Excluir"}}});
    DBGrid_ExportacaoSaida = neLista(tsNotaSaidaExportacao, "DBGrid_ExportacaoSaida", &ds_ItemExportacaoSaida,
                                     {{"ESPECIE", "Espécie"}, {"SERIE", "Série"}, {"NOTA_SAIDA", "Documento"},
                                      {"CLIENTE", "Cliente"}, {"DATA_EMISSAO", "Emissão"}, {"QUANTIDADE_LOTE", "Qtde Lote"},
                                      {"QUANTIDADE_EXPORTADA", "Qtde Exportada"}, {"NUMERO_RE", "Nro. RE"}},
                                     {{&btnIncluiExportacaoSaida, {"btnIncluiExportacaoSaida", "Incluir"}},
                                      {&btnAlteraExportacaoSaida, {"btnAlteraExportacaoSaida", "Alterar"}},
                                      {&btnExcluiExportacaoSaida, {"btnExcluiExportacaoSaida", "Excluir"}}});
    // Both lists define a QUANTIDADE_EXPORTADA column, which this loop needs because the column
    // found is used without a test. The footer shows its total: rows of 10 and 2.5 add up to 12.5.
    for (ui::DBGrid* grade : {DBGrid_Exportacao, DBGrid_ExportacaoSaida}) {
        ui::GridColumn* c = grade->columnByField(QStringLiteral("QUANTIDADE_EXPORTADA"));
        c->summary = ui::GridColumn::Summary::Sum;
        c->summaryFormat = QStringLiteral(" ,0.000;- ,0.000");
        grade->setFooterVisible(true);
    }
    btnIncluiExportacao->setToolTip(u("Inclui Nota Referenciada"));
    btnAlteraExportacao->setToolTip(u("Altera Nota Relacionada de exportação"));
    btnExcluiExportacao->setToolTip(u("Exclui Nota Relacionada de Exportação"));
    btnIncluiExportacaoSaida->setToolTip(u("Inclui Nota Referenciada de Remessa"));
    btnAlteraExportacaoSaida->setToolTip(u("Altera Nota Relacionada de Remessa"));
    btnExcluiExportacaoSaida->setToolTip(u("Exclui Nota Relacionada de Remessa"));
    // Pairs every button with its list (true for the outgoing one) and its command: 0 includes, 1
    // alters, 2 deletes. The numbers must agree with the switch in ComandoExportacao.
    const std::pair<ui::SpeedButton*, std::pair<bool, int>> comandos[] = {
        {btnIncluiExportacao, {false, 0}},      {btnAlteraExportacao, {false, 1}},      {btnExcluiExportacao, {false, 2}},
        {btnIncluiExportacaoSaida, {true, 0}}, {btnAlteraExportacaoSaida, {true, 1}}, {btnExcluiExportacaoSaida, {true, 2}}};
    // The values are copied into new names in the capture, since the handler outlives the loop and
    // a C++17 lambda cannot portably capture a structured binding by its own name.
    for (const auto& [botao, c] : comandos)
        botao->OnClick = [this, saida = c.first, comando = c.second](QObject*) { ComandoExportacao(saida, comando); };
    // A double click is the same command as the Alterar button, so the item is stored first here
    // too.
    DBGrid_ExportacaoSaida->OnDblClick = [this](QObject*) { ComandoExportacao(true, 1); };
    // The list of the page that became active read again.
    QObject::connect(PageControlExportacao, &QTabWidget::currentChanged, this, [this](int) {
        ui::guarded(this, [this] {
            // Showing or hiding pages can change the current page as well. isVisible is false
            // while the form or the export tab is not on screen, so such changes start no query,
            // and ConfiguraAbaExportacao opens the lists itself.
            if (!MainTable || !PageControlExportacao->isVisible()) return;
            db::Query& q =
                PageControlExportacao->activePage() == tsNotaSaidaExportacao ? Q_ItemExportacaoSaida : Q_ItemExportacao;
            // Closed before the new key is set, because an open query would go on showing the rows
            // of the previous parameter.
            q.Close();
            q.ParamByName("item").setValue(item()["SEQUENCIAL_ITEM_NOTA_SERVICO"].value());
            q.Open();
        });
    });

    // Link rows: their defaults, their checks before post (the failing edit of the dialog focused).
    for (db::Query* q : {&Q_ItemExportacao, &Q_ItemExportacaoSaida}) {
        // Worked out per query and copied into BeforePost, so one loop body can serve both lists
        // with the right check and update object.
        const bool saida = q == &Q_ItemExportacaoSaida;
        q->setCachedUpdates(true);
        q->setUpdateObject(saida ? &Upd_ItemExportacaoSaida : &Upd_ItemExportacao);
        q->AfterOpen = [](db::DataSet& d) { formataExportacao(d); };
        // The item is looked up when the row is inserted, not when the handler is installed, so
        // the defaults come from the item current at that moment.
        q->AfterInsert = [this](db::DataSet& d) {
            DefaultsItemExportacao(d, *item().database(), item()["SEQUENCIAL_ITEM_NOTA_SERVICO"].value(),
                                   campos_nota::texto(item(), "CODIGO_PRODUTO"));
        };
        // Runs the link check just before the row is posted. A refusal is caught here merely to
        // move the focus and then goes on to the caller, so the row is not posted.
        q->BeforePost = [this, saida](db::DataSet& d) {
            try {
                ChecaLinkExportacao(d, *item().database(), saida);
            } catch (const RecusaExportacaoItem& r) {
                // The incoming-note dialog shows the field that failed.
                if (!saida && DialogoExportacao) {
                    QWidget* w = r.Campo == "NUMERO_RE" ? static_cast<QWidget*>(DialogoExportacao->DBEditRE)
                                 : r.Campo == "QUANTIDADE_EXPORTADA" ? static_cast<QWidget*>(DialogoExportacao->DBEditqtd)
                                                                     : nullptr;
                    // The focus moves just to an edit that can take it. A refusal about another
                    // field leaves w null and the focus where it was.
                    if (w && w->isVisible() && w->isEnabled()) w->setFocus();
                }
                // Rethrown as it came: swallowing it here would let the post go on with a row that
                // the check had refused.
                throw;
            }
        };
    }
    // The dialogs are created once and reused by ComandoExportacao. Liga has to follow the
    // creation, because it binds the controls that the constructor makes.
    DialogoExportacao = ui::create<TF_Nota_Avulsa_Detalhe_item_exportacao>(this);
    DialogoExportacao->Liga(&DS_ItemExportacao);
    // Both functions ask the item at the time of the call, so the dialog follows the form to
    // another item. Without a table they give an empty code and an empty value instead of touching
    // item().
    DialogoExportacao->ProdutoItem = [this] { return MainTable ? campos_nota::texto(item(), "CODIGO_PRODUTO") : std::string(); };
    DialogoExportacao->Item = [this] { return MainTable ? item()["SEQUENCIAL_ITEM_NOTA_SERVICO"].value() : db::Value(); };
    DialogoExportacaoRemessa = ui::create<TF_NotaAvulsaDetalheItemExportacaoRemessa>(this);
    DialogoExportacaoRemessa->Liga(&ds_ItemExportacaoSaida);
    // The global pointers are set to the dialogs of the item form built last; this form itself
    // works through its own members.
    F_Nota_Avulsa_Detalhe_item_exportacao = DialogoExportacao;
    F_NotaAvulsaDetalheItemExportacaoRemessa = DialogoExportacaoRemessa;
}

// ---- Warehouse ----

void TF_Nota_Avulsa_Detalhe_Item::btnAlmoxarifadoEstoqueClick(QObject*) {
    // The lookup needs a row in edit and a material, because the search takes the company and the
    // material as parameters. A chosen code goes through DBEdit_AlmoxarifadoExit, so it gets the
    // same check and description as a typed one.
    if (!editando()) return;
    if (campos_nota::vazio(item(), "CODIGO_MATERIAL")) {
        ui::warning(u(kSemProduto));
        DBEdit_Codigo->setFocus();
        return;
    }
    if (!F_PesquisaGlobal5) F_PesquisaGlobal5 = ui::create<TF_PesquisaGlobal5>(nullptr);
    const db::Value v = F_PesquisaGlobal5->Open(SqlPesquisaAlmoxarifado(), 1, 2, 2, pgWordSearch, "Descrição",
                                                {{"empresa", db::Value(notaNumero("CODIGO_EMPRESA"))},
                                                 {"material", item()["CODIGO_MATERIAL"].value()}});
    // A search closed without a choice leaves the present warehouse and its description alone.
    if (v.isNullOrEmpty()) return;
    item()["CODIGO_ALMOXARIFADO"].setValue(v);
    DBEdit_Almoxarifado->setFocus();
    // Writing the field by code does not leave the edit, so the exit is run by hand to fill in the
    // description at once.
    DBEdit_AlmoxarifadoExit(DBEdit_Almoxarifado);
}

// Turns the typed code into a description through NomeAlmoxarifado, which is given the company and
// the material too. The code and its description are kept in step: a name found fills the
// description, and a failed lookup clears both.
void TF_Nota_Avulsa_Detalhe_Item::DBEdit_AlmoxarifadoExit(QObject*) {
    if (!editando()) return;
    db::Query& i = item();
    // A code that reads as 0 counts as no warehouse. It passes without a material and without a
    // message, but an old description must not stay behind.
    if (campos_nota::numero(i, "CODIGO_ALMOXARIFADO") == 0) {
        if (db::Field* f = i.FindField("DESCRICAO_ALMOXARIFADO")) f->clear();
        return;
    }
    // The refusal keeps the focus in the warehouse edit.
    if (campos_nota::vazio(i, "CODIGO_MATERIAL")) throw Refusal(kSemProduto, Refusal::Kind::Warning);
    const db::Value nome = NomeAlmoxarifado(*i.database(), notaNumero("CODIGO_EMPRESA"), i["CODIGO_ALMOXARIFADO"].value(),
                                            i["CODIGO_MATERIAL"].value());
    if (!nome.isNull()) {
        i["DESCRICAO_ALMOXARIFADO"].setValue(nome);
        return;
    }
    ui::warning(u("Almoxarifado não localizado ou inativo!\rVerifique se o código foi digitado corretamente."),
                u(" Atenção "));
    // The focus goes back so that another code can be typed. After the lookup button the edit may
    // already hold it, hence the test.
    if (!DBEdit_Almoxarifado->hasFocus()) DBEdit_Almoxarifado->setFocus();
    i["CODIGO_ALMOXARIFADO"].clear();
    if (db::Field* f = i.FindField("DESCRICAO_ALMOXARIFADO")) f->clear();
}

// ---- Fixed assets ----

bool TF_Nota_Avulsa_Detalhe_Item::gravaItemAntesLista() {
    // Outside an edit there is nothing to store, and the answer tells just whether a table is
    // bound. The callers may use item() after true and must stop after false.
    if (!editando()) return MainTable != nullptr;
    db::Query& i = item();
    // Copied before Grava, since the listing done by the storing can move the current row, and the
    // key is what finds the item again.
    const db::Value chave = i["SEQUENCIAL_ITEM_NOTA_SERVICO"].value();
    Grava();
    // The record form lists its items again after an item is stored: back to this one.
    if (!i.Locate("SEQUENCIAL_ITEM_NOTA_SERVICO", chave)) return false;
    // Storing ends the edit, so it is opened again and the user can go on changing the item after
    // the list command.
    i.Edit();
    return true;
}

// Reads the asset list again for the current item. Without a table the list stays closed, which
// QuantidadeBens reports as 0.
void TF_Nota_Avulsa_Detalhe_Item::AbreBens() {
    Q_Bens.Close();
    if (!MainTable) return;
    // The parameter takes the key of the item, although in the list's rows the field of the same
    // name is what btnExcluiBemClick passes to delete an asset.
    Q_Bens.ParamByName("ID_ITEM_NOTA_SERVICO_BEM").setValue(item()["SEQUENCIAL_ITEM_NOTA_SERVICO"].value());
    Q_Bens.Open();
}

// Counts the rows of the list as last read; the include button asks the database through
// QuantidadeBensItem instead.
int TF_Nota_Avulsa_Detalhe_Item::QuantidadeBens() const {
    return Q_Bens.Active() ? Q_Bens.RecordCount() : 0;
}

// Stores the item first, so that the asset is linked to a stored item and compared with its stored
// quantity. The asset is written straight to the database rather than through Q_Bens, which is why
// the list has to be read again at the end.
void TF_Nota_Avulsa_Detalhe_Item::btnIncluiBemClick(QObject*) {
    if (!gravaItemAntesLista()) return;
    db::Query& i = item();
    db::Database& banco = *i.database();
    const db::Value chave = i["SEQUENCIAL_ITEM_NOTA_SERVICO"].value();
    const double quantidade = campos_nota::numero(i, "QUANTIDADE");
    auto recusaQuantidade = [this] {
        ui::warning(u("A quantidade de bens não pode ser maior que a quantidade total de itens!"));
        if (DBEdit2->isVisibleTo(this) && DBEdit2->isEnabled()) DBEdit2->setFocus();
    };
    // Tested before the search opens, so nobody picks an asset in vain. With quantity 3 and 2
    // assets the search opens; with 3 assets, or with quantity 0 and none, it is refused.
    if (QuantidadeBensItem(banco, chave) >= quantidade) {
        recusaQuantidade();
        return;
    }
    if (!F_PesquisaGlobal5) F_PesquisaGlobal5 = ui::create<TF_PesquisaGlobal5>(nullptr);
    const db::Value bem = F_PesquisaGlobal5->Open(SqlPesquisaBens(), 3, 1, 2, pgWordSearch, {}, {{"item", chave}});
    if (bem.isNullOrEmpty()) return;
    try {
        IncluiBemItem(banco, chave, quantidade, bem);
    } catch (const RecusaExportacaoItem& r) {
        // IncluiBemItem receives the quantity too and can still refuse on it after the search.
        // That refusal gets the same message and focus as the early test, and one about another
        // field goes up to the caller.
        if (r.Campo != "QUANTIDADE") throw;
        recusaQuantidade();
        return;
    }
    AbreBens();
}

// Deletes the current asset after a confirmation, directly by its key, and reads the list again.
// An unopened or empty list ends the command without a question.
void TF_Nota_Avulsa_Detalhe_Item::btnExcluiBemClick(QObject*) {
    if (!Q_Bens.Active() || Q_Bens.IsEmpty()) return;
    if (ui::confirm(u("Deseja excluir registro?"), ui::mbYesNo) != ui::mrYes) return;
    ExcluiBemItem(*Q_Bens.database(), Q_Bens["ID_ITEM_NOTA_SERVICO_BEM"].value());
    AbreBens();
}

// Fills the description for the typed type, with the same restriction for "T" as the search. The
// description field is optional in the item's query, hence FindField.
void TF_Nota_Avulsa_Detalhe_Item::DBEdit_TipoBaixaExit(QObject*) {
    if (!editando()) return;
    db::Query& i = item();
    const db::Value id = i["ID_TIPO_BAIXA_BEM"].value();
    const db::Value d = operacao_controle_patrimonial == "T"
                            ? BuscaCampo("ORBEK_FIS.TIPO_BAIXA_BEM", "Descricao", "ID_TIPO_BAIXA_BEM", "CLASSIFICACAO = 'T'", id)
                            : BuscaCampo("ORBEK_FIS.TIPO_BAIXA_BEM", "Descricao", "ID_TIPO_BAIXA_BEM", {}, id);
    if (db::Field* f = i.FindField("DESC_TIPO_BAIXA")) f->setValue(d);
}

void TF_Nota_Avulsa_Detalhe_Item::DBEdit_ObjetoCustoExit(QObject*) {
    if (!editando()) return;
    db::Query& i = item();
    // The condition ATIVO = 1 goes with the lookup, so an inactive cost object is not described,
    // just as the search does not offer it.
    if (db::Field* f = i.FindField("DESC_OBJETO_CUSTO"))
        f->setValue(BuscaCampo("ORBEK_GER.OBJETO_CUSTO", "DESCRICAO", "CODIGO_OBJETO_CUSTO", "ATIVO = 1",
                               i["CODIGO_OBJETO_CUSTO_BEM"].value()));
}

void TF_Nota_Avulsa_Detalhe_Item::DBEdit_LocalExit(QObject*) {
    if (!editando()) return;
    db::Query& i = item();
    if (db::Field* f = i.FindField("DESC_LOCAL"))
        f->setValue(BuscaCampo("ORBEK_FIS.LOCAL", "DESCRICAO", "ID_LOCAL", {}, i["ID_LOCAL_BEM"].value()));
}

// ---- Export links ----

void TF_Nota_Avulsa_Detalhe_Item::ConfiguraAbaExportacao() {
    // Both lists are closed before any decision, so an early return leaves no rows of an earlier
    // item or category open behind a hidden tab.
    Q_ItemExportacao.Close();
    Q_ItemExportacaoSaida.Close();
    const db::Value usa = LeConfiguracao("UTILIZA_EXPORTACAO");
    if (!usa.isNull() && usa.toDouble() != 0) {
        PageControl1->setPageVisible(TabSheetExport, false);
        return;
    }
    db::Query c;
    AbreConsulta(c,
                 "select /*PRG# 4489*/ venda_exportacao_indireta, venda_exportacao_lote, sub_operacao"
                 " from orbek_ven.categoria_pedido where sequencial_categoria_pedido = :categoria::double precision",
                 {{"categoria", db::Value(Categoria)}});
    if (campos_nota::texto(c, "SUB_OPERACAO") != "EXP") {
        PageControl1->setPageVisible(TabSheetExport, false);
        return;
    }
    PageControl1->setPageVisible(TabSheetExport, true);
    const bool indireta = campos_nota::numero(c, "VENDA_EXPORTACAO_INDIRETA") == 1;
    const bool lote = campos_nota::numero(c, "VENDA_EXPORTACAO_LOTE") == 1;
    // An "EXP" category with neither flag keeps the tab for its drawback number alone. The hidden
    // page control then also makes ValidaQuantidadeExportada accept the item without a check.
    PageControlExportacao->setVisible(indireta || lote);
    if (!indireta && !lote) return;
    // Both pages are hidden first and shown again by their own flag. With
    // VENDA_EXPORTACAO_INDIRETA at 1 and VENDA_EXPORTACAO_LOTE at 0, just the incoming page comes
    // back and its list opens.
    PageControlExportacao->setPageVisible(tsNotaEntradaExportacao, false);
    PageControlExportacao->setPageVisible(tsNotaSaidaExportacao, false);
    const db::Value chave = MainTable ? item()["SEQUENCIAL_ITEM_NOTA_SERVICO"].value() : db::Value();
    if (indireta) {
        PageControlExportacao->setPageVisible(tsNotaEntradaExportacao, true);
        Q_ItemExportacao.ParamByName("item").setValue(chave);
        Q_ItemExportacao.Open();
    }
    if (lote) {
        PageControlExportacao->setPageVisible(tsNotaSaidaExportacao, true);
        Q_ItemExportacaoSaida.ParamByName("item").setValue(chave);
        Q_ItemExportacaoSaida.Open();
    }
}

// Gives true when the item may be left. There is nothing to check without a table, with the export
// tab hidden or with the link pages hidden. isHidden, unlike isVisible, stays false while another
// tab lies in front, so the check still runs from there.
bool TF_Nota_Avulsa_Detalhe_Item::ValidaQuantidadeExportada() {
    if (!MainTable || !PageControl1->isTabVisible(PageControl1->indexOf(TabSheetExport)) || PageControlExportacao->isHidden())
        return true;
    // The orbek:: prefix is needed: inside the class the plain name finds this method, which takes
    // no arguments. An empty text means that the quantities were accepted.
    const std::string recusa = orbek::ValidaQuantidadeExportada(*item().database(), item());
    if (recusa.empty()) return true;
    ui::error(u(recusa));
    return false;
}

// Runs one link command for either list: the item is stored first, its key is kept, the list is
// opened if need be and the matching dialog takes over. The list is read again whatever way the
// command ends.
void TF_Nota_Avulsa_Detalhe_Item::ComandoExportacao(bool Saida, int Comando) {
    if (!gravaItemAntesLista()) return;
    db::Query& q = Saida ? Q_ItemExportacaoSaida : Q_ItemExportacao;
    const db::Value chave = item()["SEQUENCIAL_ITEM_NOTA_SERVICO"].value();
    if (!q.Active()) {
        q.ParamByName("item").setValue(chave);
        q.Open();
    }
    TF_DetailGrid5& dialogo = Saida ? static_cast<TF_DetailGrid5&>(*DialogoExportacaoRemessa)
                                    : static_cast<TF_DetailGrid5&>(*DialogoExportacao);
    // Rereads the list from its destructor, so it happens after a normal end, a cancelled dialog
    // or an exception alike. The key is held by value, and the list no longer depends on the
    // item's current row.
    struct Reabre {
        db::Query& q;
        db::Value chave;
        ~Reabre() {
            // Nothing may leave a destructor: an exception thrown while another one is passing
            // through would end the program.
            try {
                q.Close();
                q.ParamByName("item").setValue(chave);
                q.Open();
            } catch (...) {
            }
        }
    } reabre{q, chave};
    switch (Comando) {
    case 0: dialogo.NovoRegistro(q); break;
    case 1:
        // Altering and deleting need a current row, so on an empty list they open no dialog.
        if (!q.IsEmpty()) dialogo.AlteraRegistro(q);
        break;
    default:
        if (!q.IsEmpty()) dialogo.ExcluiRegistro(q, true, ui::mrNone);
        break;
    }
}

// A refused quantity stops the move to a new item, so the present one stays on screen to be
// corrected.
void TF_Nota_Avulsa_Detalhe_Item::B_NovoClick(QObject* Sender) {
    if (!ValidaQuantidadeExportada()) return;
    TF_DetailGrid2::B_NovoClick(Sender);
}

void TF_Nota_Avulsa_Detalhe_Item::FormClose(QObject* Sender, ui::CloseAction& Action) {
    if (!ValidaQuantidadeExportada()) {
        // None keeps the form open, and returning here skips the base class's own closing work.
        Action = ui::CloseAction::None;
        return;
    }
    TF_DetailGrid2::FormClose(Sender, Action);
}

} // namespace orbek
