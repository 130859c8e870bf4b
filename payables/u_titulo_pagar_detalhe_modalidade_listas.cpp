// The four bank pages whose payment types come from the database (Banrisul 41, Safra 422, Sofisa
// 637, Sicoob 756): their lists, inner tab sets, page routines and the defaults of a new row; and
// the PIX key entries of the Bradesco CNAB 240, Itaú, Sofisa and Banrisul pages.
#include "payables/u_titulo_pagar_detalhe_modalidade.h"

#include "frame/u_orbek.h"
#include "frame/u_orbek_tela.h"
#include "payables/titulo_pagar_modalidade_listas.h"
#include "payables/titulo_pagar_modalidade_pix.h"
#include "payables/u_titulo_pagar.h"
#include "payables/u_titulo_pagar_detalhe.h"
#include "platform/db/errors.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QTextCursor>
#include <QVBoxLayout>

#include <initializer_list>

namespace orbek {

namespace {

// The clearing groups of the defaults.
const char* const kCamposBoletoListas[] = {"CODIGO_BARRA_BOLETO", "LINHA_DIGITAVEL_BLOCO1", "LINHA_DIGITAVEL_BLOCO2",
                                           "LINHA_DIGITAVEL_BLOCO3", "LINHA_DIGITAVEL_BLOCO4", "DATA_VENCIMENTO_BOLETO",
                                           "DATA_PAGAMENTO_BOLETO"};
// The tax columns of the row. The defaults empty them when the new type is an account or title
// payment. The tax types keep them, apart from the INSS subset below, which is dropped for codes
// other than "16".
const char* const kCamposTributoListas[] = {"ID_FGTS", "NUMERO_LACRE_CONECT_SOCIAL", "DIGITO_LACRE_CONECT_SOCIAL",
                                            "CODIGO_RECEITA_TRIBUTO", "NUMERO_REFERENCIA_TRIBUTO", "TIPO_CONTRIBUINTE",
                                            "ID_CONTRIBUINTE", "NOME_CONTRIBUINTE", "EXERCICIO", "VALOR_OUTRAS_ENTIDADES",
                                            "CODIGO_PARAMETRO_PAG_INSS", "DESCRICAO_PARAMETRO_PAG_INSS",
                                            "ID_PARAMETRO_PAGAMENTO_INSS"};
// The transfer columns, emptied for title and tax types. FINALIDADE_DOC is left out on purpose of
// use: those branches write "3" into it for Banrisul, Sofisa and Sicoob, while Safra clears it by
// itself.
const char* const kCamposTransferenciaListas[] = {"CODIGO_COMPENSACAO", "COMP_TIPO_SERVICO", "FINALIDADE_TED",
                                                  "INDICATIVO_FORMA_PAGAMENTO"};
// The payee's bank account. It is emptied where a PIX key can stand in for the account: in the PIX
// group of the shared Sofisa and Sicoob routine, and for Banrisul "45" unless the key type is
// "05".
const char* const kCamposBancoFornecedorListas[] = {"CODIGO_BANCO_FORNECEDOR", "BANCO_CREDITO", "CODIGO_AGENCIA_FORNECEDOR",
                                                    "DIGITO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR",
                                                    "DIGITO_CONTA_FORNECEDOR"};
// The fields that abaTributo shows for code "16" alone. They are cleared for the other tax codes,
// because a value left in a hidden field would be saved with the row without the user seeing it.
const char* const kCamposInssListas[] = {"NUMERO_REFERENCIA_TRIBUTO", "CODIGO_PARAMETRO_PAG_INSS", "ID_PARAMETRO_PAGAMENTO_INSS",
                                         "DESCRICAO_PARAMETRO_PAG_INSS"};

// Meant for component and column names, which are plain ASCII. Captions with accents go through
// ui::u instead, since a UTF-8 literal read as Latin-1 would show two characters for one accented
// letter.
QString q(const char* t) { return QString::fromLatin1(t); }

// Returns the vertical layout of a widget and creates it on first use. The cast is not checked, so
// the widget must have either no layout at all or a QVBoxLayout.
QVBoxLayout* colunaListas(QWidget* w) {
    if (!w->layout()) new QVBoxLayout(w);
    return static_cast<QVBoxLayout*>(w->layout());
}

// Adds a widget (or a row of widgets) before the trailing stretch of a column.
void acrescentaListas(QWidget* pai, std::initializer_list<QWidget*> ws) {
    QVBoxLayout* v = colunaListas(pai);
    // The insert position is the index of the trailing spacer if there is one, else the end. A tab
    // holding one box and its stretch has a count of 2, and item 1 is a spacer, so the next widget
    // goes in at 1, below the box and above the stretch. A fresh panel has a count of 0 and takes
    // the widget at 0.
    const int fim = v->count() > 0 && v->itemAt(v->count() - 1)->spacerItem() ? v->count() - 1 : v->count();
    // A single widget goes straight into the column and can use its full width. Two or more share
    // a row that ends in a stretch, which keeps them packed to the left.
    if (ws.size() == 1) {
        v->insertWidget(fim, *ws.begin());
        return;
    }
    auto* h = new QHBoxLayout;
    for (QWidget* w : ws) h->addWidget(w);
    h->addStretch();
    // The row layout was made without a parent. Inserting it here hands it to the column, which
    // then owns it and gives its widgets the right parent.
    v->insertLayout(fim, h);
}

ui::DBRadioGroup* escolhaListas(QWidget* pai, const char* nome, const char* legenda, const char* campo,
                                const ListaCodigosModalidade& itens) {
    auto* r = new ui::DBRadioGroup(pai, q(nome), ui::u(legenda));
    ItensEscolhaModalidade(r, itens);
    r->setDataField(q(campo));
    // One column per item, held between 1 and 3: one item gives 1 column, two give 2, five give 3,
    // and an empty list still gives 1. The casts bring both arguments of min and max to the same
    // type.
    r->setColumns(std::max<qsizetype>(1, std::min<qsizetype>(3, static_cast<qsizetype>(itens.size()))));
    return r;
}

ui::DBEdit* editListas(QWidget* pai, const char* nome, const char* campo, int largura) {
    auto* e = new ui::DBEdit(pai, q(nome));
    e->setDataField(q(campo));
    e->setFixedWidth(largura);
    return e;
}

// Builds a list box that looks up in one table and stores in another: chave and texto are columns
// of the list query behind ds, campo is the column of the payment row. The row receives the key,
// and the user sees the text.
ui::DBLookupComboBox* listaListas(QWidget* pai, const char* nome, const char* campo, db::DataSource* ds, const char* chave,
                                  const char* texto) {
    auto* c = new ui::DBLookupComboBox(pai, q(nome));
    c->setListSource(ds);
    c->setKeyField(q(chave));
    c->setListField(q(texto));
    c->setDataField(q(campo));
    return c;
}

// Guards the direct field assignments in the event handlers, which can also fire while the row is
// only being browsed.
bool emEdicaoListas(const db::DataSet& d) {
    return d.State() == db::DataSetState::Edit || d.State() == db::DataSetState::Insert;
}

// Goes through QString to trim white space at both ends, so a column holding nothing but blanks
// counts as empty in PaginaListaBanco::vazio.
std::string aparaListas(const std::string& s) { return QString::fromStdString(s).trimmed().toStdString(); }

} // namespace

// ---- Building ----

void TF_Titulo_Pagar_Detalhe_Modalidade::criaPaginasListas() {
    // Only the SQL text is set here. The lists have no rows until AbreListasBanco fills
    // :codigo_banco and opens them. A further list has to use the same parameter name and be added
    // to the loop in that method too.
    const std::tuple<db::Query*, db::DataSource*, const char*> consultas[] = {
        {&Q_ModalidadePagFor, &DS_ModalidadePagFor,
         "SELECT /*PRG #6018 */ modalidade_pagamento, descricao_modalidade, codigo_banco, tipo, eviar_observacao "
         "FROM orbek_fin.v_descricao_modalidade_pagto WHERE codigo_banco = :codigo_banco ORDER BY descricao_modalidade"},
        {&Q_FinalidadeDocPagto, &DS_FinalidadeDocPagto,
         "SELECT /*PRG #6018 */ finalidade_doc, descricao_finalidade_doc, codigo_banco FROM orbek_fin.v_finalidade_doc_pagto "
         "WHERE codigo_banco = :codigo_banco ORDER BY finalidade_doc"},
        {&Q_CompTipoServicoPagto, &DS_CompTipoServicoPagto,
         "SELECT /*PRG #6018 */ comp_tipo_servico, descricao_comp_tipo_servico, codigo_banco "
         "FROM orbek_fin.v_comp_tipo_servico_pagto WHERE codigo_banco = :codigo_banco ORDER BY comp_tipo_servico"},
        {&Q_FinalidadeTedPagto, &DS_FinalidadeTedPagto,
         "SELECT /*PRG #6018 */ finalidade_ted, descricao_finalidade_ted, codigo_banco FROM orbek_fin.v_finalidade_ted_pagto "
         "WHERE codigo_banco = :codigo_banco ORDER BY finalidade_ted"}};
    // Add appends to the query text, so this method must run once per form; a second run would
    // join two SELECT statements in each query.
    for (const auto& [consulta, fonte, sql] : consultas) {
        consulta->SQL().Add(sql);
        fonte->setDataSet(consulta);
    }

    // The payment-type lists sit beside the other pages' lists.
    auto* comum = findChild<ui::Panel*>(QStringLiteral("Panel_Modalidade"));
    // Without the shared panel, or with a panel that has another kind of layout, lc is null. The
    // lists are still created, so the member pointers are set in either case, but they are not
    // placed in a layout.
    auto* lc = comum ? qobject_cast<QHBoxLayout*>(comum->layout()) : nullptr;
    const std::pair<ui::DBLookupComboBox**, const char*> listas[] = {{&DBLkC_ModalidadeSicoob, "DBLkC_ModalidadeSicoob"},
                                                                    {&cmbSofisaModalidade, "cmbSofisaModalidade"},
                                                                    {&cmbBanrisulModalidade, "cmbBanrisulModalidade"},
                                                                    {&cmbSafraModalidade, "cmbSafraModalidade"}};
    for (const auto& [membro, nome] : listas) {
        // The four lists edit the same column and read the same query, which is filtered by bank.
        // They differ in name and member pointer, and they start hidden.
        ui::DBLookupComboBox* c =
            listaListas(comum ? static_cast<QWidget*>(comum) : this, nome, "MODALIDADE_PAGAMENTO", &DS_ModalidadePagFor,
                        "modalidade_pagamento", "descricao_modalidade");
        c->setVisible(false);
        // Each list goes in directly after DBComboBox1 and pushes the earlier ones to the right,
        // so the final order is the reverse of the table: Safra, Banrisul, Sofisa, Sicoob. The
        // stretch of 1 lets the visible list take the free width.
        if (lc) lc->insertWidget(lc->indexOf(DBComboBox1) + 1, c, 1);
        // The handler captures the pointer c by value, because the loop variable is gone by the
        // time the user changes the list.
        c->OnChange = [this, c](QObject*) { ListaBancoMudou(c); };
        *membro = c;
    }

    // Each page: the inner tab set after the payee panel; the account rows of the payee block go to
    // the account tab under the page's own names, the boleto box to the title tab and the
    // collection-barcode box to the barcode tab.
    struct Conta {
        // One bank page to rearrange. Pagina is both the object name of the page and the prefix
        // under which its widgets are found before they are renamed.
        const char* Pagina;
        const char* Abas;
        // The position in this list decides what goes where: 0 receives the account rows, 1 the
        // boleto box and 2 the collection-barcode box. An entry therefore needs at least two tabs,
        // in this order; later tabs are filled by name further down.
        std::vector<std::pair<const char*, const char*>> Tabs;  // name, caption (account, title, barcode, tax, PIX)
        // The names the widgets carry from now on, in the same order as colunas below. The page
        // routines look the fields up by these names, so a change here must be repeated there.
        const char* Nomes[5];                                    // bank, agency, agency digit, account, account digit
        const char* Lupa;
    };
    const Conta contas[] = {
        {"tabBanrisul",
         "pgcBanrisulTipoDocumentos",
         {{"tabBanrisulContaCorrente", "Crédito em Conta / DOC / TED / PIX"},
          {"tabBanrisulTT", "Liquidação de Títulos"},
          {"tabBanrisulContasTributosComCodigoBarras", "Contas e Tributos com Código de Barras"},
          {"tabBanrisulTributo", "Tributos"}},
         {"edtBanrisulBancoFornecedor", "edtBanrisulAgenciaFornecedor", "edtBanrisulDigitoAgenciaFornecedor",
          "edtBanrisulContaCorrenteFornecedor", "edtBanrisulDigitoContaCorrenteFornecedor"},
         "btnBanrisulBancoFornecedor"},
        {"tabSafra",
         "pgcSafraTipoDocumentos",
         {{"tabSafraContaCorrente", "DOC / TED / Crédito em Conta"}, {"tabSafraTitulo", "Liquidação de cobrança"}},
         {"edtSafraBancoFornecedor", "edtSafraAgenciaFornecedor", "edtSafraDigitoAgenciaFornecedor",
          "edtSafraContaCorrenteFornecedor", "edtSafraDigitoContaCorrenteFornecedor"},
         "btnSafraBancoFornecedor"},
        {"tabSofisa",
         "pgcSofisaTipoDocumentos",
         {{"tabSofisaContaCorrente", "Crédito em Conta / DOC / TED"},
          {"tabSofisaTT", "Liquidação de Títulos"},
          {"tabSofisaContasTributosComCodigoBarras", "Contas e Tributos com Código de Barras"},
          {"tabSofisaTributo", "Tributos"},
          {"tabSofisaPIX", "PIX"}},
         {"edtSofisaBancoFornecedor", "edtSofisaAgenciaFornecedor", "edtSofisaDigitoAgenciaFornecedor",
          "edtSofisaContaCorrenteFornecedor", "edtSofisaDigitoContaCorrenteFornecedor"},
         "btnSofisaBancoFornecedor"},
        {"TbSSicoob",
         "PgCSicoob",
         {{"TbSCreditoCCSicoob", "Crédito em Conta / DOC / TED"},
          {"TbSDupBancariaSicoob", "Liquidação de Títulos"},
          {"TbSContasTributosComCodigoBarrasSicoob", "Contas e Tributos com Código de Barras"},
          {"TbSTributoSicoob", "Tributos"}},
         {"DBEdit156", "DBEditAgenciaSicoob", "DBEditDigitoAgenciaSicoob", "DBEditContaSicoob", "DBEditDigitoContaSicoob"},
         "SpeedButton29"},
    };
    // Runs parallel to Conta::Nomes. Joined with the page name it gives the old object names: for
    // tabSafra and index 1, "tabSafra_CODIGO_AGENCIA_FORNECEDOR" for the edit and
    // "tabSafra_lblCODIGO_AGENCIA_FORNECEDOR" for its label.
    const char* const colunas[] = {"CODIGO_BANCO_FORNECEDOR", "CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR",
                                   "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR"};
    for (const Conta& c : contas) {
        auto* pagina = findChild<ui::TabSheet*>(q(c.Pagina));
        if (!pagina) continue;
        // The page must already be built, with a vertical layout whose first item is the grid of
        // the payee block. The account fields are taken out of that grid below, and the tab set
        // goes in right after it.
        auto* v = static_cast<QVBoxLayout*>(pagina->layout());
        auto* g = qobject_cast<QGridLayout*>(v->itemAt(0)->layout());
        auto* abas = new ui::PageControl(pagina, q(c.Abas));
        // Index 1 puts the tab set directly below the payee grid, and the stretch factor of 1
        // gives it the remaining height of the page.
        v->insertWidget(1, abas, 1);
        std::vector<ui::TabSheet*> tabs;
        for (const auto& [nome, legenda] : c.Tabs) {
            ui::TabSheet* t = abas->addPage(q(nome), ui::u(legenda));
            auto* tv = new QVBoxLayout(t);
            // This stretch keeps the contents at the top of the tab. acrescentaListas looks for it
            // and inserts above it, so it has to be there before the first widget is added.
            tv->addStretch();
            tabs.push_back(t);
        }
        // The account rows.
        auto* conta = new QWidget(tabs[0]);
        conta->setObjectName(QString::fromLatin1(c.Abas) + QStringLiteral("_Conta"));
        auto* gc = new QGridLayout(conta);
        gc->setContentsMargins(0, 0, 0, 0);
        const QString prefixo = q(c.Pagina);
        for (int i = 0; i < 5; ++i) {
            auto* rotulo = pagina->findChild<QWidget*>(prefixo + QStringLiteral("_lbl") + q(colunas[i]));
            auto* e = pagina->findChild<ui::DBEdit*>(prefixo + QStringLiteral("_") + q(colunas[i]));
            // A missing label or edit skips the pair and leaves whatever exists in its place on
            // the page.
            if (!rotulo || !e) continue;
            g->removeWidget(rotulo);
            g->removeWidget(e);
            // The rename follows the lookup by the old name. Since indexaComponentes records names
            // as they are when it runs, it has to be called after this method for the new names to
            // be found.
            e->setObjectName(q(c.Nomes[i]));
            // Places the five fields on three rows, with the label in coluna and the edit one to
            // its right. The bank (0) goes to row 0, the agency and its digit (1, 2) to row 1, the
            // account and its digit (3, 4) to row 2. For i = 2 this gives row 1, with the label in
            // column 2 and the edit in column 3.
            const int linha = i == 0 ? 0 : (i < 3 ? 1 : 2);
            const int coluna = i == 0 || i == 1 || i == 3 ? 0 : 2;
            gc->addWidget(rotulo, linha, coluna);
            gc->addWidget(e, linha, coluna + 1);
        }
        if (auto* lupa = pagina->findChild<ui::SpeedButton*>(prefixo + QStringLiteral("_BancoFornecedor"))) {
            g->removeWidget(lupa);
            lupa->setObjectName(q(c.Lupa));
            // Row 0 holds just the bank label and edit in columns 0 and 1, so column 2 is free for
            // the search button.
            gc->addWidget(lupa, 0, 2);
        }
        // Column 4 holds no widget. It takes the spare width, so the fields stay together on the
        // left.
        gc->setColumnStretch(4, 1);
        acrescentaListas(tabs[0], {conta});
        // The boleto and collection-barcode boxes.
        if (auto* boleto = pagina->findChild<QGroupBox*>(prefixo + QStringLiteral("_Boleto"))) {
            v->removeWidget(boleto);
            acrescentaListas(tabs[1], {boleto});
        }
        // Safra has two inner tabs and no barcode tab, so index 2 must not be read for it.
        if (tabs.size() > 2)
            if (auto* tributo = pagina->findChild<QGroupBox*>(prefixo + QStringLiteral("_Tributo"))) {
                v->removeWidget(tributo);
                acrescentaListas(tabs[2], {tributo});
            }
    }

    // Finds tabs made in the loop above. If a bank's page was not found there, its tabs do not
    // exist and this returns null, which is why each block below tests the result first.
    auto aba = [this](const char* nome) { return findChild<ui::TabSheet*>(q(nome)); };
    // The purpose, service complement and TED purpose of a bank's account tab.
    auto listasConta = [&](const char* tab, const char* prefixo) {
        // The tab is not tested here; callers do it before the call. The prefix forms the object
        // names: "Banrisul" gives cmbBanrisulFinalidadeDoc, cmbBanrisulTipoServico and
        // cmbBanrisulFinalidadeTed. The temporary strings behind c_str() live until the end of
        // each statement, and q copies them before that.
        ui::TabSheet* t = aba(tab);
        const std::string p = prefixo;
        auto rotulo = [t](const char* texto) { return new ui::Label(t, {}, ui::u(texto)); };
        acrescentaListas(t, {rotulo("Finalidade DOC"),
                             listaListas(t, ("cmb" + p + "FinalidadeDoc").c_str(), "FINALIDADE_DOC", &DS_FinalidadeDocPagto,
                                         "finalidade_doc", "descricao_finalidade_doc")});
        acrescentaListas(t, {rotulo("Complemento Tipo Serviço"),
                             listaListas(t, ("cmb" + p + "TipoServico").c_str(), "COMP_TIPO_SERVICO", &DS_CompTipoServicoPagto,
                                         "comp_tipo_servico", "descricao_comp_tipo_servico")});
        acrescentaListas(t, {rotulo("Finalidade TED"),
                             listaListas(t, ("cmb" + p + "FinalidadeTed").c_str(), "FINALIDADE_TED", &DS_FinalidadeTedPagto,
                                         "finalidade_ted", "descricao_finalidade_ted")});
    };
    // Channel codes shared by Sofisa and Sicoob. Banrisul adds "009" for PIX, and Safra stores
    // "01", "02" and "03" in the same column, so a value of CODIGO_COMPENSACAO can only be read
    // together with the bank.
    const ListaCodigosModalidade docTed = {{"700", "DOC"}, {"018", "TED"}};

    // ---- Banrisul ----
    if (ui::TabSheet* t = aba("tabBanrisulContaCorrente")) {
        acrescentaListas(t, {escolhaListas(t, "rgpBanrisulCamaraCompensacao", "Câmara de Compensação", "CODIGO_COMPENSACAO",
                                           {{"700", "DOC"}, {"018", "TED"}, {"009", "PIX"}})});
        // The PIX controls sit in a panel of their own inside the account tab, so the page routine
        // can enable or disable the whole group for type "45". Sofisa has a separate PIX tab
        // instead.
        auto* pix = new ui::Panel(t, QStringLiteral("pnlBanrisulPix"));
        acrescentaListas(pix, {escolhaListas(pix, "ckb_Banrisul_tipo_chave_pix", "Tipo PIX", "TIPO_CHAVE", TiposChavePixModalidade(true))});
        auto* chave = new ui::DBMemo(pix, QStringLiteral("edt_Banrisul_chave_pix"));
        chave->setDataField(QStringLiteral("CHAVE_PIX"));
        chave->setFixedHeight(40);
        acrescentaListas(pix, {new ui::Label(pix, {}, QStringLiteral("Chave PIX")), chave});
        acrescentaListas(pix, {escolhaListas(pix, "ckb_Banrisul_tipo_conta_pix", "Tipo de Conta", "TIPO_CONTA",
                                             TiposContaModalidade("ItauConta"))});
        acrescentaListas(t, {pix});
        listasConta("tabBanrisulContaCorrente", "Banrisul");
    }
    // ---- Safra ----
    if (ui::TabSheet* t = aba("tabSafraContaCorrente")) {
        // The choice is wrapped in a panel because ConfiguraPaginaSafra hides the panel as a whole
        // for the type "CHQ", which has no clearing channel.
        auto* painel = new ui::Panel(t, QStringLiteral("pnlSafraCamaraCompensacao"));
        acrescentaListas(painel, {escolhaListas(painel, "rgpSafraCamaraCompensacao", "Câmara de Compensação", "CODIGO_COMPENSACAO",
                                                {{"01", "DOC"}, {"02", "TED"}, {"03", "CC"}})});
        acrescentaListas(t, {painel});
        acrescentaListas(t, {escolhaListas(t, "rgSafraTipoDocumento", "Tipo de Documento", "TIPO_DOCUMENTO",
                                           TiposDocumentoModalidade("Safra"))});
        acrescentaListas(t, {escolhaListas(t, "rgSafraCodigoOcorrencia", "Código de Ocorrência", "INDICATIVO_FORMA_PAGAMENTO",
                                           {{"01", "Inclusão"}})});
        auto* cadastro = new ui::SpeedButton(t, QStringLiteral("btnCadastraBancoSafra"), QStringLiteral("+"));
        cadastro->setToolTip(QStringLiteral("Cadastrar Bancos"));
        acrescentaListas(t, {cadastro});
    }
    if (ui::TabSheet* t = aba("tabSafraTitulo")) {
        // The title tab edits the same two columns as the account tab. The controls need names of
        // their own, ending in TT, because components are looked up by object name across the
        // whole form.
        acrescentaListas(t, {escolhaListas(t, "rgSafraTipoDocumentoTT", "Tipo de Documento", "TIPO_DOCUMENTO",
                                           TiposDocumentoModalidade("Safra"))});
        acrescentaListas(t, {escolhaListas(t, "rgSafraCodigoOcorrenciaTT", "Código de Ocorrência", "INDICATIVO_FORMA_PAGAMENTO",
                                           {{"01", "Inclusão"}})});
    }
    // ---- Sofisa ----
    if (ui::TabSheet* t = aba("tabSofisaContaCorrente")) {
        acrescentaListas(t, {escolhaListas(t, "rgpSofisaCamaraCompensacao", "Câmara de Compensação", "CODIGO_COMPENSACAO", docTed)});
        listasConta("tabSofisaContaCorrente", "Sofisa");
    }
    if (ui::TabSheet* t = aba("tabSofisaPIX")) {
        acrescentaListas(t, {escolhaListas(t, "ckb_Sofisa_tipo_chave_pix", "Tipo da Chave", "TIPO_CHAVE", TiposChavePixModalidade(false))});
        auto* chave = new ui::DBMemo(t, QStringLiteral("edt_Sofisa_chave_pix"));
        chave->setDataField(QStringLiteral("CHAVE_PIX"));
        chave->setFixedHeight(40);
        acrescentaListas(t, {new ui::Label(t, {}, QStringLiteral("Chave PIX")), chave});
        // The QR code and the key exclude each other: ConfiguraPaginaSofisa enables this box for
        // type "47", and the key type and key for "45".
        auto* qr = new ui::DBMemo(t, QStringLiteral("edt_sofisa_pix_qrcode"));
        qr->setDataField(QStringLiteral("PIX_QRCODE"));
        qr->setFixedHeight(48);
        acrescentaListas(t, {new ui::Label(t, {}, QStringLiteral("QR-Code")), qr});
        acrescentaListas(t, {escolhaListas(t, "cxDBRadioGroup34", "Tipo de Conta", "TIPO_CONTA", TiposContaModalidade("ItauConta"))});
        // On this tab FINALIDADE_DOC holds the kind of PIX payment, while on the account tab the
        // same column holds the DOC purpose. ConfiguraPaginaSofisa writes "01" into it for PIX
        // types.
        acrescentaListas(t, {escolhaListas(t, "ckb_sofisa_tipo_do_pagamento", "Tipo do Pagamento", "FINALIDADE_DOC",
                                           FinalidadesDocModalidade("Bradesco240Conta"))});
    }
    // ---- Sicoob ----
    if (ui::TabSheet* t = aba("TbSCreditoCCSicoob")) {
        acrescentaListas(t, {escolhaListas(t, "cxDBRadioGroup28", "Câmara de Compensação", "CODIGO_COMPENSACAO", docTed)});
        listasConta("TbSCreditoCCSicoob", "Sicoob");
    }

    // ---- Tax tabs: reference, INSS payment code, exercise and the contributor ----
    struct Tributo {
        // Names of the widgets of one tax tab. The page routines pass the same names to
        // abaTributo, which shows, hides and relabels these widgets, so both places have to agree.
        const char* Tab;
        const char *RotuloRef, *Ref, *RotuloInss, *Inss, *BotaoInss, *DescricaoInss, *RotuloExercicio, *Exercicio;
    };
    const Tributo tributos[] = {
        {"tabBanrisulTributo", "lblBanrisulTributoNumeroReferencia", "edtBanrisulTributoNumeroReferencia",
         "lblBanrisulTributoCodPagamento", "edtBanrisulTributoCodPagamento", "btnBanrisulTributoCodPagamento",
         "ettBanrisulTributoCodPagamento", "LblExercicioBanrisul", "edtExercicioBanrisul"},
        {"tabSofisaTributo", "lblSofisaTributoNumeroReferencia", "edtSofisaTributoNumeroReferencia", "lblSofisaTributoCodPagamento",
         "edtSofisaTributoCodPagamento", "btnSofisaTributoCodPagamento", "ettSofisaTributoCodPagamento", "LblExercicioSofisa",
         "edtExercicioSofisa"},
        {"TbSTributoSicoob", "Label310", "DBEdit189", "Label320", "Edt_CodigoPagamentoSicoob", "SpBCodigoPagamentoSicoob",
         "DBText25", "LblExercicioSicoob", "DBEditExercicioSicoob"},
    };
    for (const Tributo& tr : tributos) {
        ui::TabSheet* t = aba(tr.Tab);
        if (!t) continue;
        acrescentaListas(t, {new ui::Label(t, q(tr.RotuloRef), ui::u("Nº Referência (Tributo)")),
                             editListas(t, tr.Ref, "NUMERO_REFERENCIA_TRIBUTO", 160)});
        auto* descricao = new ui::DBText(t, q(tr.DescricaoInss));
        descricao->setDataField(QStringLiteral("DESCRICAO_PARAMETRO_PAG_INSS"));
        acrescentaListas(t, {new ui::Label(t, q(tr.RotuloInss), ui::u("Código Pagamento")),
                             editListas(t, tr.Inss, "CODIGO_PARAMETRO_PAG_INSS", 80),
                             new ui::SpeedButton(t, q(tr.BotaoInss), QStringLiteral("..."), ui::u("Pesquisa Código Pagamento")),
                             descricao});
        // The caption and format below are just the starting state. abaTributo switches caption
        // and maximum length between MMAAAA and DDMMAAAA when the payment type is known.
        auto* exercicio = editListas(t, tr.Exercicio, "EXERCICIO", 90);
        acrescentaListas(t, {new ui::Label(t, q(tr.RotuloExercicio), ui::u("Exercício (MMAAAA)")), exercicio});
        // The remaining fields have no special handling by name in the page routines, so their
        // names are simply tab plus column, such as tabSofisaTributo_ID_CONTRIBUINTE. That keeps
        // them unique across the three tabs.
        const std::string base = tr.Tab;
        acrescentaListas(t, {new ui::Label(t, {}, ui::u("Código Receita")),
                             editListas(t, (base + "_CODIGO_RECEITA_TRIBUTO").c_str(), "CODIGO_RECEITA_TRIBUTO", 80),
                             new ui::Label(t, {}, ui::u("Valor Outras Entidades")),
                             editListas(t, (base + "_VALOR_OUTRAS_ENTIDADES").c_str(), "VALOR_OUTRAS_ENTIDADES", 100)});
        acrescentaListas(t, {escolhaListas(t, (base + "_TIPO_CONTRIBUINTE").c_str(), "Tipo Contribuinte", "TIPO_CONTRIBUINTE",
                                           TiposContribuinteModalidade(true)),
                             editListas(t, (base + "_ID_CONTRIBUINTE").c_str(), "ID_CONTRIBUINTE", 140),
                             editListas(t, (base + "_NOME_CONTRIBUINTE").c_str(), "NOME_CONTRIBUINTE", 220)});
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::indexaComponentes() {
    // The index is a snapshot: widgets created or renamed later are missing from it until this
    // runs again. Clearing first also removes pointers to widgets that no longer exist. Widgets
    // without a name, such as the plain labels above, are skipped, and names should be unique
    // within the form.
    componentes_.clear();
    for (QWidget* w : findChildren<QWidget*>())
        if (!w->objectName().isEmpty()) componentes_.emplace(w->objectName().toStdString(), w);
}

// ---- Lists ----

void TF_Titulo_Pagar_Detalhe_Modalidade::AbreListasBanco() {
    // With no active row the bank is 0. The queries are opened all the same, but with a filter of
    // 0 in place of a real bank code.
    const double banco = MainTable && MainTable->Active() ? (*MainTable)["CODIGO_BANCO_MODALIDADE"].asFloat() : 0;
    // The parameter takes effect when the query is opened, so each list is closed, given the bank
    // and opened again. This has to be repeated whenever the bank of the row changes, or the lists
    // would go on offering the codes of the previous bank.
    for (db::Query* c : {&Q_ModalidadePagFor, &Q_FinalidadeDocPagto, &Q_CompTipoServicoPagto, &Q_FinalidadeTedPagto}) {
        c->Close();
        c->ParamByName("codigo_banco").setAsFloat(banco);
        c->Open();
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ListaBancoMudou(ui::DBLookupComboBox* Lista) {
    if (!MainTable || !MainTable->Active()) return;
    db::Query& m = *MainTable;
    // The description is stored next to the code, so it has to follow each change of the list. It
    // is written before the page is set up again, and only while the row can be written to.
    if (emEdicaoListas(m)) m["DESCRICAO_MODALIDADE"].setAsString(Lista->Text().toStdString());
    configuraPagina(true);
}

// ---- Page routines ----

bool TF_Titulo_Pagar_Detalhe_Modalidade::escritaPermitida() const {
    // A new row may be filled in at any time. An existing row may be written to only after a
    // choice by the user, so that merely showing it in edit state does not replace its stored
    // values. In any other state nothing is written.
    return MainTable && (MainTable->State() == db::DataSetState::Insert ||
                         (escolhaUsuario_ && MainTable->State() == db::DataSetState::Edit));
}

// Sets up the page first and the defaults second. The order matters: the page routine may clear or
// write the clearing channel, and the defaults then have the last word on a new row. Outside
// insert the defaults routines return at once. For other banks nothing happens.
void TF_Titulo_Pagar_Detalhe_Modalidade::configuraPaginaLista(double Banco) {
    if (Banco == 41) {
        ConfiguraPaginaBanrisul();
        PadroesModalidadeBanrisul();
    } else if (Banco == 422) {
        ConfiguraPaginaSafra();
        PadroesModalidadeSafra();
    } else if (Banco == 637) {
        ConfiguraPaginaSofisa();
        PadroesModalidadeSofisa();
    } else if (Banco == 756) {
        ConfiguraPaginaSicoob();
        PadroesModalidadeSicoob();
    }
}

namespace {

// What the page routines of the four banks share.
struct PaginaListaBanco {
    // A short-lived helper that holds references to the form and its row, built anew in each
    // routine. A component or column that is not found is skipped without an error. abas may be
    // null, as in the defaults routines, which use only the field and enabling helpers.
    TF_Titulo_Pagar_Detalhe_Modalidade& d;
    ui::PageControl* abas;
    db::Query& m;

    QWidget* c(const char* nome) const { return d.Componente(nome); }
    void mostra(const char* nome, bool v) const {
        if (QWidget* w = c(nome)) w->setVisible(v);
    }
    void habilita(const char* nome, bool v) const {
        if (QWidget* w = c(nome)) w->setEnabled(v);
    }
    // The inner tab set hidden with every tab, the payee panel shown.
    void inicio(const char* painel) const {
        // Without a tab set the method ends here, so the payee panel is not touched either.
        if (!abas) return;
        abas->setVisible(false);
        for (int i = 0; i < abas->count(); ++i)
            if (auto* t = qobject_cast<ui::TabSheet*>(abas->widget(i))) abas->setPageVisible(t, false);
        mostra(painel, true);
    }
    void mostraAba(const char* nome) const {
        auto* t = qobject_cast<ui::TabSheet*>(c(nome));
        if (!abas || !t) return;
        // Expects inicio to have hidden all tabs before. This shows one tab and makes it the
        // active one, but does not hide a tab that is already showing.
        abas->setVisible(true);
        abas->setPageVisible(t, true);
        abas->setActivePage(t);
    }
    void escreve(const char* campo, const std::string& v) const {
        // Assigns only when the text differs, which spares the row an assignment that changes
        // nothing. The state of the row is not tested here: the caller must make sure it is in
        // edit or insert.
        if (db::Field* f = m.FindField(campo); f && f->asString() != v) f->setAsString(v);
    }
    void limpa(const char* campo) const {
        // A column that is already null is left alone. As with escreve, the caller answers for the
        // state of the row.
        if (db::Field* f = m.FindField(campo); f && !f->isNull()) f->clear();
    }
    template <std::size_t N>
    void limpa(const char* const (&campos)[N]) const {
        for (const char* x : campos) limpa(x);
    }
    bool vazio(const char* campo) const {
        db::Field* f = m.FindField(campo);
        // A missing column counts as empty. That is harmless for the usual pattern of testing
        // vazio and then calling escreve, because escreve skips a missing column too.
        return !f || aparaListas(f->asString()).empty();
    }
    // Editable fields with the window colour, or read-only with the menu colour.
    void editaveis(std::initializer_list<const char*> nomes, bool v) const {
        for (const char* n : nomes) HabilitaComponente(c(n), v);
    }
    // The tax tab: reference and INSS code only for "16", the exercise by the code.
    void abaTributo(const char* tab, const char* painel, const char* rotRef, const char* ref, const char* rotInss, const char* inss,
                    const char* botao, const char* descricao, const char* rotEx, const char* ex, const std::string& codigo) const {
        mostraAba(tab);
        const bool dezesseis = codigo == "16";
        // Worked through for the three codes: "16" shows these six widgets and takes an
        // 8-character exercise, "18" hides them but also takes 8 characters, and "17" hides them
        // and takes 6.
        for (const char* n : {rotRef, ref, rotInss, inss, botao, descricao}) mostra(n, dezesseis);
        // Undoes what inicio did for the payee panel. The tax tab has its own contributor type, id
        // and name, so the payee block is not shown beside them.
        mostra(painel, false);
        const bool oito = codigo == "16" || codigo == "18";
        if (auto* r = qobject_cast<QLabel*>(c(rotEx))) r->setText(ui::u(oito ? "Exercício (DDMMAAAA)" : "Exercício (MMAAAA)"));
        if (auto* e = qobject_cast<ui::DBEdit*>(c(ex))) e->setMaxLength(oito ? 8 : 6);
    }
};

} // namespace

void TF_Titulo_Pagar_Detalhe_Modalidade::ConfiguraPaginaBanrisul() {
    if (!MainTable || !MainTable->Active()) return;
    db::Query& m = *MainTable;
    PaginaListaBanco p{*this, qobject_cast<ui::PageControl*>(Componente("pgcBanrisulTipoDocumentos")), m};
    // The codes that belong to each tab come from a shared table of groups. The result is used
    // directly, so the table must have an entry for this bank.
    const GruposListaBanco& g = *GruposDoBancoLista(41);
    const std::string codigo = m["MODALIDADE_PAGAMENTO"].asString();
    const bool escreve = escritaPermitida();
    p.inicio("PnlBanrisulFavorecido");
    if (m.State() == db::DataSetState::Insert) {
        p.limpa("CODIGO_COMPENSACAO");
        p.limpa("TIPO_CHAVE");
    }
    if (EmGrupoListaBanco(g.Conta, codigo)) {
        p.mostraAba("tabBanrisulContaCorrente");
        p.habilita("rgpBanrisulCamaraCompensacao", true);
        // The PIX controls start out disabled for every account type and are enabled again further
        // down for "45". Without this, a change from "45" to another type would leave them open.
        for (const char* n : {"pnlBanrisulPix", "ckb_Banrisul_tipo_chave_pix", "ckb_Banrisul_tipo_conta_pix"}) p.habilita(n, false);
        p.editaveis({"edt_Banrisul_chave_pix"}, false);
        p.editaveis({"edtBanrisulBancoFornecedor", "edtBanrisulAgenciaFornecedor", "edtBanrisulDigitoAgenciaFornecedor",
                     "edtBanrisulContaCorrenteFornecedor", "edtBanrisulDigitoContaCorrenteFornecedor"},
                    true);
        p.habilita("btnBanrisulBancoFornecedor", true);
        // Runs the routine for leaving the bank field, as if the user had just left it. It needs a
        // bank code above 0 and permission to write. The loop finds the page entry that belongs to
        // bank 41.
        if (escreve && m["CODIGO_BANCO_FORNECEDOR"].asFloat() > 0)
            for (PaginaModalidade& x : Paginas)
                if (x.Descricao->CodigoBanco == 41) SaidaBancoConta(x);
        // The channel is open to the user only where the type does not decide it. "03" gives "700"
        // (DOC), "41" gives "018" (TED) and "45" gives "009" (PIX), and for these the choice is
        // locked. For "01" it stays enabled and nothing is written here.
        p.habilita("rgpBanrisulCamaraCompensacao", !EmGrupoListaBanco("03, 05, 41, 43, 45", codigo));
        if (EmGrupoListaBanco("01, 03, 05, 41, 43", codigo)) {
            if (escreve && EmGrupoListaBanco("03, 05", codigo)) p.escreve("CODIGO_COMPENSACAO", "700");
            if (escreve && EmGrupoListaBanco("41, 43", codigo)) p.escreve("CODIGO_COMPENSACAO", "018");
        } else if (EmGrupoListaBanco("45", codigo)) {
            for (const char* n : {"pnlBanrisulPix", "ckb_Banrisul_tipo_chave_pix", "ckb_Banrisul_tipo_conta_pix"}) p.habilita(n, true);
            p.editaveis({"edt_Banrisul_chave_pix"}, true);
            if (escreve) p.escreve("CODIGO_COMPENSACAO", "009");
        }
        // Must come last in this branch. It reads whether the key type group is enabled, which was
        // decided just above, and may lock the bank fields that were made editable at the start.
        ckb_Banrisul_tipo_chave_pixClick();
    } else if (EmGrupoListaBanco(g.Titulo, codigo)) {
        p.mostraAba("tabBanrisulTT");
        MontaGridCampoBoleto();
        // The bank routine of the barcode box runs only if the box already has a bank code and the
        // row may be written to. BoletoDaLinha can return null, so b is tested first.
        if (BoletoModalidade* b = BoletoDaLinha(); b && escreve && !b->BancoFornecedor->Text().trimmed().isEmpty()) SaidaBancoBoleto(*b);
    } else if (codigo == g.Barra) {
        p.mostraAba("tabBanrisulContasTributosComCodigoBarras");
        auto* r = qobject_cast<ui::RadioGroup*>(Componente("RdGTipoLayoutTributosBanrisul"));
        // Index 1 of the layout choice selects "L". Index 0, no selection or a missing radio group
        // all lead to "B".
        AjustaLayoutContaTributo(r && r->ItemIndex() == 1 ? "L" : "B");
    } else if (EmGrupoListaBanco(g.Tributo, codigo)) {
        p.abaTributo("tabBanrisulTributo", "PnlBanrisulFavorecido", "lblBanrisulTributoNumeroReferencia",
                     "edtBanrisulTributoNumeroReferencia", "lblBanrisulTributoCodPagamento", "edtBanrisulTributoCodPagamento",
                     "btnBanrisulTributoCodPagamento", "ettBanrisulTributoCodPagamento", "LblExercicioBanrisul",
                     "edtExercicioBanrisul", codigo);
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ConfiguraPaginaSafra() {
    if (!MainTable || !MainTable->Active()) return;
    db::Query& m = *MainTable;
    auto* abas = qobject_cast<ui::PageControl*>(Componente("pgcSafraTipoDocumentos"));
    PaginaListaBanco p{*this, abas, m};
    const GruposListaBanco& g = *GruposDoBancoLista(422);
    const std::string codigo = m["MODALIDADE_PAGAMENTO"].asString();
    const bool escreve = escritaPermitida();
    p.inicio("PnlSafraFavorecido");
    if (m.State() == db::DataSetState::Insert) {
        p.limpa("CODIGO_COMPENSACAO");
        p.limpa("TIPO_CHAVE");
    }
    if (EmGrupoListaBanco(g.Conta, codigo)) {
        p.mostraAba("tabSafraContaCorrente");
        // An administrative cheque uses the account tab as well, but with another caption and
        // without the clearing channel. The caption is set on each pass, so it changes back when
        // the user moves on to another type.
        const bool cheque = codigo == "CHQ";
        p.mostra("pnlSafraCamaraCompensacao", !cheque);
        auto* t = qobject_cast<ui::TabSheet*>(Componente("tabSafraContaCorrente"));
        if (abas && t) abas->setTabText(abas->indexOf(t), ui::u(cheque ? "Cheque Administrativo" : "DOC / TED / Crédito em Conta"));
        if (!cheque) {
            // The channel follows from the type: "DOC" gives "01", "TED" gives "02", and any other
            // account type except the cheque gives "03". As there is nothing left to choose, the
            // group is then disabled.
            if (escreve) p.escreve("CODIGO_COMPENSACAO", codigo == "DOC" ? "01" : codigo == "TED" ? "02" : "03");
            p.habilita("rgpSafraCamaraCompensacao", false);
        }
        p.editaveis({"edtSafraBancoFornecedor", "edtSafraAgenciaFornecedor", "edtSafraDigitoAgenciaFornecedor",
                     "edtSafraContaCorrenteFornecedor", "edtSafraDigitoContaCorrenteFornecedor"},
                    true);
        p.habilita("btnSafraBancoFornecedor", true);
        if (escreve && m["CODIGO_BANCO_FORNECEDOR"].asFloat() > 0)
            for (PaginaModalidade& x : Paginas)
                if (x.Descricao->CodigoBanco == 422) SaidaBancoConta(x);
        if (escreve) {
            // On the account tab both values are written whatever the row holds. The title tab
            // below fills them only if blank, so during an edit a value chosen earlier is kept
            // there.
            p.escreve("TIPO_DOCUMENTO", "OUT");
            p.escreve("INDICATIVO_FORMA_PAGAMENTO", "01");
        }
    } else if (EmGrupoListaBanco(g.Titulo, codigo)) {
        p.mostraAba("tabSafraTitulo");
        auto* t = qobject_cast<ui::TabSheet*>(Componente("tabSafraTitulo"));
        if (abas && t) abas->setTabText(abas->indexOf(t), ui::u("Liquidação de cobrança"));
        MontaGridCampoBoleto();
        if (BoletoModalidade* b = BoletoDaLinha(); b && escreve && !b->BancoFornecedor->Text().trimmed().isEmpty()) SaidaBancoBoleto(*b);
        if (escreve) {
            if (p.vazio("TIPO_DOCUMENTO")) p.escreve("TIPO_DOCUMENTO", "OUT");
            if (p.vazio("INDICATIVO_FORMA_PAGAMENTO")) p.escreve("INDICATIVO_FORMA_PAGAMENTO", "01");
        }
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ConfiguraPaginaSofisa() {
    if (!MainTable || !MainTable->Active()) return;
    db::Query& m = *MainTable;
    PaginaListaBanco p{*this, qobject_cast<ui::PageControl*>(Componente("pgcSofisaTipoDocumentos")), m};
    const GruposListaBanco& g = *GruposDoBancoLista(637);
    const std::string codigo = m["MODALIDADE_PAGAMENTO"].asString();
    const bool escreve = escritaPermitida();
    // The clearing channel is written here only in edit; on insert the defaults write it.
    const bool emEdicao = escolhaUsuario_ && m.State() == db::DataSetState::Edit;
    p.inicio("pnlSofisaFavorecido");
    if (EmGrupoListaBanco(g.Conta, codigo)) {
        p.mostraAba("tabSofisaContaCorrente");
        p.habilita("rgpSofisaCamaraCompensacao", true);
        if (escreve && m["CODIGO_BANCO_FORNECEDOR"].asFloat() > 0)
            for (PaginaModalidade& x : Paginas)
                if (x.Descricao->CodigoBanco == 637) SaidaBancoConta(x);
        // These types fix the channel: "03" means DOC ("700"), the other three mean TED ("018").
        // The group is locked for them in every state, but the value is written here only during
        // an edit by the user.
        if (EmGrupoListaBanco("03, 41, 43, 44", codigo)) {
            p.habilita("rgpSofisaCamaraCompensacao", false);
            if (emEdicao) p.escreve("CODIGO_COMPENSACAO", codigo == "03" ? "700" : "018");
        } else if (emEdicao) {
            // For the remaining account types the channel is the user's choice. The old value is
            // removed, as it may come from a type that had it fixed.
            p.limpa("CODIGO_COMPENSACAO");
        }
    } else if (EmGrupoListaBanco(g.Titulo, codigo)) {
        p.mostraAba("tabSofisaTT");
        MontaGridCampoBoleto();
        if (BoletoModalidade* b = BoletoDaLinha(); b && escreve && !b->BancoFornecedor->Text().trimmed().isEmpty()) SaidaBancoBoleto(*b);
    } else if (codigo == g.Barra) {
        p.mostraAba("tabSofisaContasTributosComCodigoBarras");
        auto* r = qobject_cast<ui::RadioGroup*>(Componente("RdGTipoLayoutTributosSofisa"));
        AjustaLayoutContaTributo(r && r->ItemIndex() == 1 ? "L" : "B");
    } else if (EmGrupoListaBanco(g.Tributo, codigo)) {
        p.abaTributo("tabSofisaTributo", "pnlSofisaFavorecido", "lblSofisaTributoNumeroReferencia", "edtSofisaTributoNumeroReferencia",
                     "lblSofisaTributoCodPagamento", "edtSofisaTributoCodPagamento", "btnSofisaTributoCodPagamento",
                     "ettSofisaTributoCodPagamento", "LblExercicioSofisa", "edtExercicioSofisa", codigo);
    } else if (EmGrupoListaBanco(g.Pix, codigo)) {
        p.mostraAba("tabSofisaPIX");
        // Type "45" pays by key and "47" by QR code, so just the matching inputs are enabled. For
        // any other code of the PIX group all three stay disabled.
        p.habilita("ckb_Sofisa_tipo_chave_pix", codigo == "45");
        p.habilita("edt_Sofisa_chave_pix", codigo == "45");
        p.habilita("edt_sofisa_pix_qrcode", codigo == "47");
        if (escreve) p.escreve("FINALIDADE_DOC", "01");
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ConfiguraPaginaSicoob() {
    if (!MainTable || !MainTable->Active()) return;
    db::Query& m = *MainTable;
    PaginaListaBanco p{*this, qobject_cast<ui::PageControl*>(Componente("PgCSicoob")), m};
    const GruposListaBanco& g = *GruposDoBancoLista(756);
    const std::string codigo = m["MODALIDADE_PAGAMENTO"].asString();
    const bool escreve = escritaPermitida();
    const bool emEdicao = escolhaUsuario_ && m.State() == db::DataSetState::Edit;
    p.inicio("PnlFavorecidoCPF_CNPJSicoob");
    if (EmGrupoListaBanco(g.Conta, codigo)) {
        p.mostraAba("TbSCreditoCCSicoob");
        p.habilita("cxDBRadioGroup28", true);
        // Sicoob has its own routine for leaving the bank field, so there is no search through
        // Paginas as on the other three pages. The condition is the same: permission to write and
        // a bank code above 0.
        if (escreve && m["CODIGO_BANCO_FORNECEDOR"].asFloat() > 0) SaidaBancoSicoob();
        // The same rule as for Sofisa but without "44", which is not one of the fixed types here.
        if (EmGrupoListaBanco("03, 41, 43", codigo)) {
            p.habilita("cxDBRadioGroup28", false);
            if (emEdicao) p.escreve("CODIGO_COMPENSACAO", codigo == "03" ? "700" : "018");
        } else if (emEdicao) {
            p.limpa("CODIGO_COMPENSACAO");
        }
    } else if (EmGrupoListaBanco(g.Titulo, codigo)) {
        p.mostraAba("TbSDupBancariaSicoob");
        MontaGridCampoBoleto();
        if (BoletoModalidade* b = BoletoDaLinha(); b && escreve && !b->BancoFornecedor->Text().trimmed().isEmpty()) SaidaBancoBoleto(*b);
    } else if (codigo == g.Barra) {
        p.mostraAba("TbSContasTributosComCodigoBarrasSicoob");
        auto* r = qobject_cast<ui::RadioGroup*>(Componente("RdGTipoLayoutTributosSicoob"));
        AjustaLayoutContaTributo(r && r->ItemIndex() == 1 ? "L" : "B");
    } else if (EmGrupoListaBanco(g.Tributo, codigo)) {
        p.abaTributo("TbSTributoSicoob", "PnlFavorecidoCPF_CNPJSicoob", "Label310", "DBEdit189", "Label320",
                     "Edt_CodigoPagamentoSicoob", "SpBCodigoPagamentoSicoob", "DBText25", "LblExercicioSicoob",
                     "DBEditExercicioSicoob", codigo);
    }
}

// ---- Defaults of a new row ----

namespace {

// The barcode reset of a title tab: type, entry box, labels and the field grid.
void reiniciaCodBar(TF_Titulo_Pagar_Detalhe_Modalidade& d, const PaginaListaBanco& p) {
    // The column is cleared and the grid closed even when the row has no barcode box; only the
    // texts of the box depend on it.
    p.limpa("ID_TIPO_CODBAR");
    if (auto* b = d.BoletoDaLinha()) {
        b->Codigo->setText({});
        b->NomeBanco->setText({});
        b->NomeTipo->setText({});
    }
    d.Q_Grid.Close();
}

void esvaziaCodigoBoleto(TF_Titulo_Pagar_Detalhe_Modalidade& d) {
    // Empties the typed code alone. The bank and type labels stay, unlike in reiniciaCodBar.
    if (auto* b = d.BoletoDaLinha()) b->Codigo->setText({});
}

// The common start of the four banks' defaults.
void inicioPadroes(const PaginaListaBanco& p) {
    p.escreve("TIPO_PESSOA_FAVORECIDO", "F");
    // The 2 lasts only where the tax columns are not cleared afterwards. Account and title types
    // empty TIPO_CONTRIBUINTE again through kCamposTributoListas, while tax types keep it.
    if (db::Field* f = p.m.FindField("TIPO_CONTRIBUINTE"); f && f->asFloat() != 2) f->setAsFloat(2);
    // A bank code of 0 stands for no bank and is turned into null. The null test comes first so
    // that a column that is already null is not handled as a stored 0.
    if (!p.m["CODIGO_BANCO_FORNECEDOR"].isNull() && p.m["CODIGO_BANCO_FORNECEDOR"].asFloat() == 0) p.limpa("CODIGO_BANCO_FORNECEDOR");
}

// Sofisa and Sicoob share their steps.
void padroesSofisaSicoob(TF_Titulo_Pagar_Detalhe_Modalidade& d, const PaginaListaBanco& p, const GruposListaBanco& g,
                         const char* grupoCompensacao, const char* semReset, const char* fixa) {
    // The three strings are where the two banks differ: grupoCompensacao names the channel
    // control, semReset lists the earlier types after which the barcode data is kept, and fixa
    // lists the types that decide the channel themselves.
    db::Query& m = p.m;
    const std::string codigo = m["MODALIDADE_PAGAMENTO"].asString();
    if (EmGrupoListaBanco(g.Conta, codigo)) {
        p.habilita(grupoCompensacao, true);
        p.limpa(kCamposBoletoListas);
        p.limpa(kCamposTributoListas);
        p.limpa("INDICATIVO_FORMA_PAGAMENTO");
        p.limpa("VALOR_DOCUMENTO");
        esvaziaCodigoBoleto(d);
        // V_ModalidadePagamento still holds the type chosen before this one, which is why it is
        // updated only at the end of the branch. A change from "16" to "03" resets the barcode
        // data, one from "03" to "41" does not, and neither does the first choice on a new row,
        // when it is empty.
        if (!d.V_ModalidadePagamento.empty() && !EmGrupoListaBanco(semReset, d.V_ModalidadePagamento)) reiniciaCodBar(d, p);
        d.Q_Grid.Close();
        // These three are written over whatever the row holds, whereas PadroesModalidadeBanrisul
        // writes the same values only into blank columns.
        p.escreve("FINALIDADE_TED", "5");
        p.escreve("FINALIDADE_DOC", "20");
        p.escreve("COMP_TIPO_SERVICO", "01");
        if (p.vazio("INDICATIVO_FORMA_PAGAMENTO")) p.escreve("INDICATIVO_FORMA_PAGAMENTO", "01");
        // With "03" the group is locked and "700" stored; the other fixed types store "018". A
        // type outside the list, such as "01", leaves the column null and the choice to the user.
        if (EmGrupoListaBanco(fixa, codigo)) {
            p.habilita(grupoCompensacao, false);
            p.escreve("CODIGO_COMPENSACAO", codigo == "03" ? "700" : "018");
        } else {
            p.limpa("CODIGO_COMPENSACAO");
        }
        d.V_ModalidadePagamento = codigo;
    } else if (EmGrupoListaBanco(g.Titulo, codigo)) {
        p.limpa(kCamposTransferenciaListas);
        p.limpa(kCamposTributoListas);
        p.limpa(kCamposBoletoListas);
        p.escreve("FINALIDADE_DOC", "3");
        d.V_ModalidadePagamento = codigo;
    } else if (EmGrupoListaBanco(g.Tributo, codigo)) {
        p.limpa(kCamposTransferenciaListas);
        p.limpa(kCamposBoletoListas);
        p.limpa("VALOR_DOCUMENTO");
        reiniciaCodBar(d, p);
        // Code "16" is the one that shows the INSS fields, so for the others their values go. The
        // rest of the tax columns stay, because the same tab edits them for every tax code.
        if (codigo != "16") p.limpa(kCamposInssListas);
        p.escreve("FINALIDADE_DOC", "3");
        d.V_ModalidadePagamento = codigo;
    } else if (EmGrupoListaBanco(g.Pix, codigo)) {
        // A PIX payment starts from an empty form: the account goes, and so do the key, the QR
        // code and the digits and dates of a boleto entered under an earlier type.
        p.limpa(kCamposBancoFornecedorListas);
        for (const char* c : {"TIPO_CHAVE", "CHAVE_PIX", "PIX_QRCODE", "LINHA_DIGITAVEL_BLOCO1", "LINHA_DIGITAVEL_BLOCO2",
                              "LINHA_DIGITAVEL_BLOCO3", "LINHA_DIGITAVEL_BLOCO4", "DATA_VENCIMENTO_BOLETO", "DATA_PAGAMENTO_BOLETO"})
            p.limpa(c);
    }
}

} // namespace

void TF_Titulo_Pagar_Detalhe_Modalidade::PadroesModalidadeBanrisul() {
    // Defaults are for new rows. An existing row in edit keeps its values here, even after a
    // change of type; what changes then is left to the page routine.
    if (!MainTable || MainTable->State() != db::DataSetState::Insert) return;
    db::Query& m = *MainTable;
    // No tab set is passed because the page is already laid out; only the field and enabling
    // helpers are used from here on.
    PaginaListaBanco p{*this, nullptr, m};
    const std::string codigo = m["MODALIDADE_PAGAMENTO"].asString();
    inicioPadroes(p);
    if (EmGrupoListaBanco("01, 03, 10, 41, 43, 45", codigo)) {
        p.habilita("rgpBanrisulCamaraCompensacao", true);
        p.limpa(kCamposBoletoListas);
        p.limpa(kCamposTributoListas);
        p.limpa("INDICATIVO_FORMA_PAGAMENTO");
        p.limpa("VALOR_DOCUMENTO");
        esvaziaCodigoBoleto(*this);
        if (!V_ModalidadePagamento.empty() && !EmGrupoListaBanco("01, 10, 03, 41, 43, 45", V_ModalidadePagamento)) reiniciaCodBar(*this, p);
        Q_Grid.Close();
        // Each value is filled in only if blank, so a purpose or service code that the user picked
        // survives a change between account types.
        if (p.vazio("FINALIDADE_TED")) p.escreve("FINALIDADE_TED", "5");
        if (p.vazio("FINALIDADE_DOC")) p.escreve("FINALIDADE_DOC", "20");
        if (p.vazio("COMP_TIPO_SERVICO")) p.escreve("COMP_TIPO_SERVICO", "01");
        if (p.vazio("INDICATIVO_FORMA_PAGAMENTO")) p.escreve("INDICATIVO_FORMA_PAGAMENTO", "01");
        if (EmGrupoListaBanco("03, 41, 43, 10", codigo)) {
            p.habilita("rgpBanrisulCamaraCompensacao", false);
            p.escreve("CODIGO_COMPENSACAO", codigo == "03" ? "700" : "018");
        } else {
            p.limpa("CODIGO_COMPENSACAO");
        }
        V_ModalidadePagamento = codigo;
        if (codigo == "45") {
            // Has to come after the general part above: "45" is not among the fixed types there,
            // so the channel has just been cleared, and writing "009" any earlier would be undone.
            p.escreve("CODIGO_COMPENSACAO", "009");
            // Bank data ("05") keeps the account and the key the user gave; any key type (or none)
            // takes the supplier's key in place of the account.
            const std::string tipo = m["TIPO_CHAVE"].asString();
            if (tipo != "05") {
                p.limpa(kCamposBancoFornecedorListas);
                p.limpa("TIPO_CHAVE");
                p.limpa("CHAVE_PIX");
            }
            for (const char* c : {"PIX_QRCODE", "LINHA_DIGITAVEL_BLOCO1", "LINHA_DIGITAVEL_BLOCO2", "LINHA_DIGITAVEL_BLOCO3",
                                  "LINHA_DIGITAVEL_BLOCO4", "DATA_VENCIMENTO_BOLETO", "DATA_PAGAMENTO_BOLETO"})
                p.limpa(c);
            // Runs after the clearing, which would otherwise wipe the key that this step brings
            // in. The click routine follows because it reads the key type now in the row to decide
            // whether the bank fields are locked.
            acaoItem(AcaoModalidade::PixDoFornecedor, 0);
            ckb_Banrisul_tipo_chave_pixClick();
        }
    } else if (EmGrupoListaBanco("20, 30, 31", codigo)) {
        p.limpa(kCamposTransferenciaListas);
        p.limpa(kCamposTributoListas);
        p.limpa(kCamposBoletoListas);
        p.escreve("FINALIDADE_DOC", "3");
        V_ModalidadePagamento = codigo;
    } else if (EmGrupoListaBanco("16, 17, 18", codigo)) {
        p.limpa(kCamposTransferenciaListas);
        p.limpa(kCamposBoletoListas);
        p.limpa("VALOR_DOCUMENTO");
        reiniciaCodBar(*this, p);
        // As with the other banks, the INSS data is kept for "16" alone, the only code whose tab
        // shows it.
        if (codigo != "16") p.limpa(kCamposInssListas);
        p.escreve("FINALIDADE_DOC", "3");
        V_ModalidadePagamento = codigo;
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::PadroesModalidadeSafra() {
    if (!MainTable || MainTable->State() != db::DataSetState::Insert) return;
    db::Query& m = *MainTable;
    PaginaListaBanco p{*this, nullptr, m};
    const GruposListaBanco& g = *GruposDoBancoLista(422);
    const std::string codigo = m["MODALIDADE_PAGAMENTO"].asString();
    inicioPadroes(p);
    // Written before the type is looked at, so every Safra row starts with these two values, and
    // the branches below must not clear them.
    p.escreve("INDICATIVO_FORMA_PAGAMENTO", "01");
    p.escreve("TIPO_DOCUMENTO", "OUT");
    if (EmGrupoListaBanco(g.Conta, codigo)) {
        // CODIGO_COMPENSACAO is deliberately not in what this branch clears: ConfiguraPaginaSafra,
        // which runs just before, has already written the channel that follows from the type.
        p.limpa(kCamposBoletoListas);
        p.limpa(kCamposTributoListas);
        p.limpa("VALOR_DOCUMENTO");
        esvaziaCodigoBoleto(*this);
        p.limpa("FINALIDADE_DOC");
        Q_Grid.Close();
        V_ModalidadePagamento = codigo;
    } else if (EmGrupoListaBanco(g.Titulo, codigo)) {
        // Three of the four transfer columns are listed singly. kCamposTransferenciaListas also
        // holds INDICATIVO_FORMA_PAGAMENTO, and clearing it would remove the "01" written above.
        for (const char* c : {"CODIGO_COMPENSACAO", "COMP_TIPO_SERVICO", "FINALIDADE_TED"}) p.limpa(c);
        p.limpa(kCamposTributoListas);
        p.limpa(kCamposBoletoListas);
        p.limpa("FINALIDADE_DOC");
        p.limpa("ID_TIPO_CODBAR");
        if (auto* b = BoletoDaLinha()) {
            b->NomeBanco->setText({});
            b->NomeTipo->setText({});
        }
        V_ModalidadePagamento = codigo;
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::PadroesModalidadeSofisa() {
    if (!MainTable || MainTable->State() != db::DataSetState::Insert) return;
    PaginaListaBanco p{*this, nullptr, *MainTable};
    inicioPadroes(p);
    // "05" is in the first list but not in the second: coming from it keeps the barcode data, yet
    // its channel is left for the user to choose. "44" is in both lists for Sofisa and in neither
    // for Sicoob.
    padroesSofisaSicoob(*this, p, *GruposDoBancoLista(637), "rgpSofisaCamaraCompensacao", "01, 03, 05, 41, 43, 44",
                        "03, 41, 43, 44");
}

void TF_Titulo_Pagar_Detalhe_Modalidade::PadroesModalidadeSicoob() {
    if (!MainTable || MainTable->State() != db::DataSetState::Insert) return;
    PaginaListaBanco p{*this, nullptr, *MainTable};
    inicioPadroes(p);
    padroesSofisaSicoob(*this, p, *GruposDoBancoLista(756), "cxDBRadioGroup28", "01, 03, 05, 41, 43", "03, 41, 43");
}

// ---- PIX key entry ----

void TF_Titulo_Pagar_Detalhe_Modalidade::criaEntradasPix() {
    // Pairs each key type group with its key box. The flag says whether a change of type empties
    // the key; this applies to memoChave alone, and the other three boxes keep the text until it
    // is checked on exit.
    const std::tuple<const char*, const char*, bool> entradas[] = {{"cxDBRG_tipo_chave_pix", "DBM_chave_pix", false},
                                                                   {"cxTipoChave", "memoChave", true},
                                                                   {"ckb_Sofisa_tipo_chave_pix", "edt_Sofisa_chave_pix", false},
                                                                   {"ckb_Banrisul_tipo_chave_pix", "edt_Banrisul_chave_pix", false}};
    for (const auto& [tipo, chave, esvazia] : entradas) {
        auto* t = findChild<ui::DBRadioGroup*>(q(tipo));
        auto* c = findChild<ui::DBMemo*>(q(chave));
        // A pair is registered only when both controls exist, so the handlers below can use the
        // two pointers without testing them.
        if (t && c) EntradasPix.push_back({t, c, esvazia});
    }
    for (EntradaPix& e : EntradasPix) {
        // The handlers keep a pointer to the entry. That is why this is a second loop: adding
        // further entries could move the ones already stored, so EntradasPix must not grow after
        // this point.
        EntradaPix* pe = &e;
        e.Tipo->OnChange = [this, pe](QObject*) { TipoChavePixMudou(*pe); };
        e.Chave->OnKeyPress = [this, pe](QObject*, QChar& k) { TeclaChavePix(*pe, k); };
        e.Chave->OnExit = [this, pe](QObject*) { SaidaChavePix(*pe); };
        // Starts with the length for no key type. TipoChavePixMudou sets the proper limit as soon
        // as a type is chosen.
        e.Chave->setMaxLength(TamanhoChavePix({}));
    }
    if (auto* b = findChild<ui::DBRadioGroup*>(QStringLiteral("ckb_Banrisul_tipo_chave_pix")))
        b->OnClick = [this](QObject*) { ckb_Banrisul_tipo_chave_pixClick(); };
}

namespace {

// The key type of the row (every entry edits the same column), else the entry's own choice.
std::string tipoChaveListas(const db::Query* m, const ui::DBRadioGroup* tipo) {
    if (m && m->Active()) return (*m)["TIPO_CHAVE"].asString();
    return tipo->Value().toStdString();
}

} // namespace

void TF_Titulo_Pagar_Detalhe_Modalidade::TipoChavePixMudou(EntradaPix& E) {
    const std::string tipo = tipoChaveListas(MainTable, E.Tipo);
    E.Chave->setMaxLength(TamanhoChavePix(tipo));
    // The length limit is adjusted for every page, but only an entry with the flag loses its key.
    // There both the box and the column are emptied, so that a key of the old type cannot be saved
    // under the new one.
    if (!E.EsvaziaAoMudar) return;
    E.Chave->setText({});
    if (MainTable && emEdicaoListas(*MainTable)) (*MainTable)["CHAVE_PIX"].clear();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::TeclaChavePix(EntradaPix& E, QChar& Tecla) {
    const std::string tipo = tipoChaveListas(MainTable, E.Tipo);
    if (Tecla.isNull()) return;
    if (!AceitaTeclaChavePix(tipo, Tecla.unicode())) {
        // A null character tells the caller to drop the key press. The method returns at once, so
        // a refused key does not cause the prefix to be added either.
        Tecla = QChar();
        return;
    }
    const std::string texto = E.Chave->Text().toStdString();
    const std::string prefixado = PrefixoTelefonePix(tipo, texto);
    if (prefixado != texto) {
        E.Chave->setText(QString::fromStdString(prefixado));
        // Setting the text puts the cursor back at the start. It is moved to the end so that the
        // character being typed lands after the prefix and not in front of it.
        E.Chave->moveCursor(QTextCursor::End);
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::SaidaChavePix(EntradaPix& E) {
    if (!MainTable || !MainTable->Active()) return;
    db::Query& m = *MainTable;
    std::string tipo = tipoChaveListas(MainTable, E.Tipo);
    // A type the page's choice does not offer counts as none.
    if (!E.Tipo->values().contains(QString::fromStdString(tipo))) tipo.clear();
    const std::string chave = E.Chave->Text().toStdString();
    try {
        ChecaChavePix(tipo, chave);
    } catch (const Refusal& r) {
        ui::showRefusal(r);
        // Abort leaves the handler right after the message, so a refused key is neither
        // reformatted nor written to the row by the lines below.
        Abort();
    }
    const std::string gravada = FormaGravadaChavePix(tipo, chave);
    // If the stored form equals what was typed, the box and the row are left as they are.
    // Otherwise the box shows the stored form, and the row receives it only if it can be written
    // to.
    if (gravada == chave) return;
    E.Chave->setText(QString::fromStdString(gravada));
    if (emEdicaoListas(m) && !m["CHAVE_PIX"].readOnly()) m["CHAVE_PIX"].setAsString(gravada);
}

bool TF_Titulo_Pagar_Detalhe_Modalidade::VerificaChavePix() {
    // With no active row there is nothing to check, which counts as success.
    if (!MainTable || !MainTable->Active()) return true;
    db::Query& m = *MainTable;
    std::string tipo = m["TIPO_CHAVE"].asString();
    // The Bradesco CNAB 240 choice offers "01" to "04": bank data counts as no type.
    if (tipo == "05") tipo.clear();
    const std::string chave = m["CHAVE_PIX"].asString();
    try {
        ChecaChavePix(tipo, chave);
    } catch (const Refusal& r) {
        ui::showRefusal(r);
        // Unlike SaidaChavePix, this reads the row and not the input box, and it reports a refusal
        // by its result instead of aborting. The caller has to stop its own work on false.
        return false;
    }
    const std::string gravada = FormaGravadaChavePix(tipo, chave);
    // A null key stays null, even if the stored form of an empty key were different. If the row is
    // only being browsed it is put into edit first, and it is left in that state: posting is up to
    // the caller.
    if (gravada != chave && !m["CHAVE_PIX"].isNull()) {
        if (!emEdicaoListas(m)) m.Edit();
        m["CHAVE_PIX"].setAsString(gravada);
    }
    return true;
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ckb_Banrisul_tipo_chave_pixClick() {
    auto* grupo = qobject_cast<ui::DBRadioGroup*>(Componente("ckb_Banrisul_tipo_chave_pix"));
    if (!grupo) return;
    const std::string tipo = MainTable && MainTable->Active() ? (*MainTable)["TIPO_CHAVE"].asString() : std::string();
    // A key type other than "05" replaces the account, so the bank fields are locked. With the
    // group enabled, "01" locks them, while "05" or no type leaves them open. A disabled group
    // never locks them, whatever TIPO_CHAVE holds, because the payment type is then not PIX.
    const bool bloqueia = grupo->isEnabled() && !tipo.empty() && tipo != "05";
    for (const char* n : {"edtBanrisulBancoFornecedor", "edtBanrisulAgenciaFornecedor", "edtBanrisulDigitoAgenciaFornecedor",
                          "edtBanrisulContaCorrenteFornecedor", "edtBanrisulDigitoContaCorrenteFornecedor"})
        HabilitaComponente(Componente(n), !bloqueia);
    if (QWidget* b = Componente("btnBanrisulBancoFornecedor")) b->setEnabled(!bloqueia);
}

} // namespace orbek
