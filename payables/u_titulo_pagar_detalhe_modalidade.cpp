/*
 * Builds and runs the dialog that edits how one payable title is paid: bank, payment type, payee,
 * account and value. The constructor makes a page for each bank description, and FormShow then
 * binds the data-aware controls to the title screen's instruction query, so edits go directly into
 * that row. The row's bank code, together with leiaute_pagfor, picks the one page MostraTabBanco
 * leaves visible, and the payment-type lists follow from that page. A choice in DBComboBox1 is
 * written back to the row, and the save methods check PIX data before posting. FormShow has to run
 * before the methods that use the row, because it sets MainTable.
 */
#include "payables/u_titulo_pagar_detalhe_modalidade.h"

#include "forms/rolagem_vertical.h"
#include "frame/u_orbek.h"
#include "frame/u_orbek_tela.h"
#include "payables/u_titulo_pagar.h"
#include "payables/titulo_pagar_modalidade_listas.h"
#include "payables/u_titulo_pagar_detalhe.h"
#include "platform/db/errors.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace orbek {

ui::FormRef<TF_Titulo_Pagar_Detalhe_Modalidade> F_Titulo_Pagar_Detalhe_Modalidade;

namespace {

const char* const kCaixaIndisponivelModalidade = ".:: Opção Não Disponível ::.";

// The payee columns a designated payee fixes.
const char* const kCamposFavorecidoModalidade[] = {"CODIGO_BANCO_FORNECEDOR", "CODIGO_AGENCIA_FORNECEDOR",
                                                   "DIGITO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR",
                                                   "DIGITO_CONTA_FORNECEDOR", "RAZAO_SOCIAL_FAVORECIDO",
                                                   "CNPJ_CPF_FAVORECIDO"};

// The row's account columns and the supplier's columns they default from in a new row.
const std::pair<const char*, const char*> kContaFornecedorModalidade[] = {
    {"CODIGO_BANCO_FORNECEDOR", "codigo_banco"},
    {"CONTA_CORRENTE_FORNECEDOR", "conta_corrente_fornecedor"},
    {"DIGITO_CONTA_FORNECEDOR", "digito_conta_corrente"},
    {"CODIGO_AGENCIA_FORNECEDOR", "codigo_agencia"},
    {"DIGITO_AGENCIA_FORNECEDOR", "digito_agencia"}};

// White marks a payee field that can be typed in, the grey below one that is read-only; FormShow
// resets to white first and greys the locked fields at its end.
const QColor kCorJanelaModalidade(Qt::white);
const QColor kCorBotaoModalidade(240, 240, 240);

// Accepts a null dataset and answers false for it. Insert counts as editing too, so a new row is
// not asked to enter Edit.
bool emEdicaoModalidade(const db::DataSet* q) {
    return q && (q->State() == db::DataSetState::Edit || q->State() == db::DataSetState::Insert);
}

// Stops the caller by throwing, so the checks in Grava need no return after it and the save is not
// reached.
[[noreturn]] void recusaBanrisulModalidade(const char* texto) {
    throw Refusal(texto, Refusal::Kind::Information, kCaixaIndisponivelModalidade);
}

} // namespace

// The order matters: the pages come first, because the named tab pointers and the Itaú payer panel
// are taken from them. The controls stay unbound here; they get a field name, and FormShow gives
// them their data source.
TF_Titulo_Pagar_Detalhe_Modalidade::TF_Titulo_Pagar_Detalhe_Modalidade(QWidget* Owner) : TF_DetailGrid2(Owner) {
    setObjectName(QStringLiteral("F_Titulo_Pagar_Detalhe_Modalidade"));
    setCaption(QStringLiteral("Modalidade de Pagamento"));
    setClientSize(860, 720);
    B_AtualizaCadForn = ToolBar1->addButton(QStringLiteral("B_AtualizaCadForn"), QStringLiteral("&Atualizar Fornecedor"),
                                            QStringLiteral("Atualizar dados de conta corrente no cadastro do fornecedor"));
    B_Leitor = ToolBar1->addButton(QStringLiteral("B_Leitor"), QStringLiteral("&Leitor"),
                                   ui::u("Possibilita configurar o Dispositivo Óptico (Leitor CodBar)"));

    auto* banco = new ui::Panel(this, QStringLiteral("Panel_Banco"));
    auto* lb = new QHBoxLayout(banco);
    lb->addWidget(new ui::Label(banco, {}, QStringLiteral("Banco")));
    DBEdit2 = new ui::DBEdit(banco, QStringLiteral("DBEdit2"));
    DBEdit2->setDataField(QStringLiteral("CODIGO_BANCO_MODALIDADE"));
    DBEdit2->setFixedWidth(60);
    lb->addWidget(DBEdit2);
    B_PesquisaBanco = new ui::SpeedButton(banco, QStringLiteral("B_PesquisaBanco"), QStringLiteral("..."));
    B_PesquisaBanco->setToolTip(QStringLiteral("Pesquisa Banco"));
    B_CadastroBanco = new ui::SpeedButton(banco, QStringLiteral("B_CadastroBanco"), QStringLiteral("+"));
    B_CadastroBanco->setToolTip(QStringLiteral("Cadastrar Bancos"));
    lb->addWidget(B_PesquisaBanco);
    lb->addWidget(B_CadastroBanco);
    DBText2 = new ui::DBText(banco, QStringLiteral("DBText2"));
    DBText2->setDataField(QStringLiteral("BANCO_MODALIDADE"));
    lb->addWidget(DBText2, 1);
    formLayout()->addWidget(banco);

    PageControl1 = new ui::PageControl(this, QStringLiteral("PageControl1"));
    // The banks' pages hold many fields (the tallest over 1500 px): they scroll inside the window.
    auto* rolagem = new RolagemVertical(PageControl1, this);
    formLayout()->addWidget(rolagem, 1);
    // criaPagina keeps the address of each description, so the list returned by
    // PaginasBancoModalidade() must outlive the dialog.
    for (const PaginaBancoModalidade& p : PaginasBancoModalidade()) criaPagina(p);
    // Names are matched to pages by position alone: the first description becomes TabBradesco, the
    // seventh TabItau. A page added to or moved in PaginasBancoModalidade() needs the same change
    // here, and the list may not be longer than these 13 entries.
    ui::TabSheet** nomeadas[] = {&TabBradesco, &TabHSBC,   &TabBrasil,          &TabReal,   &TabUnibanco,
                                 &TabCitibank, &TabItau,   &TabSantander,       &TabBradescoCNAB240,
                                 &TbSSicoob,   &tabSofisa, &tabBanrisul,        &tabSafra};
    for (std::size_t i = 0; i < Paginas.size(); ++i) *nomeadas[i] = Paginas[i].Pagina;
    // Needs the TabItau pointer set just above and the layout criaPagina gave the page. It is
    // appended after that layout's stretch, so it sits at the bottom of the page.
    pnlPagadorItau = new ui::Panel(TabItau, QStringLiteral("pnlPagadorItau"));
    TabItau->layout()->addWidget(pnlPagadorItau);

    // The value and the payment type of the row, whichever page shows.
    auto* comum = new ui::Panel(this, QStringLiteral("Panel_Modalidade"));
    auto* lc = new QHBoxLayout(comum);
    lblModalidade = new ui::Label(comum, QStringLiteral("lblModalidade"), QStringLiteral("Forma de Pagamento"));
    lc->addWidget(lblModalidade);
    DBComboBox1 = new ui::DBComboBox(comum, QStringLiteral("DBComboBox1"));
    DBComboBox1->setDataField(QStringLiteral("DESCRICAO_MODALIDADE"));
    lc->addWidget(DBComboBox1, 1);
    criaListasFixas(comum, lc);
    lc->addWidget(new ui::Label(comum, {}, QStringLiteral("Valor")));
    DBEdit1 = new ui::DBEdit(comum, QStringLiteral("DBEdit1"));
    DBEdit1->setDataField(QStringLiteral("VALOR"));
    DBEdit1->setFixedWidth(110);
    lc->addWidget(DBEdit1);
    // Inserting at the scroll area's index puts the panel just above the pages. The index is asked
    // for again for the remark panel because it has moved: with the pages at 2, this panel takes 2
    // and pushes them to 3, and the remark panel then takes 3, between the two.
    formLayout()->insertWidget(formLayout()->indexOf(rolagem), comum);
    pnlObservacao = new ui::Panel(this, QStringLiteral("pnlObservacao"));
    auto* lo = new QHBoxLayout(pnlObservacao);
    lo->addWidget(new ui::Label(pnlObservacao, {}, ui::u("Observação Pagamento Eletrônico:")));
    lblObservacao = new ui::Label(pnlObservacao, QStringLiteral("lblObservacao"));
    lblObservacao->setWordWrap(true);
    lo->addWidget(lblObservacao, 1);
    pnlObservacao->setVisible(false);
    formLayout()->insertWidget(formLayout()->indexOf(rolagem), pnlObservacao);

    DBComboBox1->OnChange = ui::handler(this, &TF_Titulo_Pagar_Detalhe_Modalidade::DBComboBox1Change);
    B_AtualizaCadForn->OnClick = ui::handler(this, &TF_Titulo_Pagar_Detalhe_Modalidade::B_AtualizaCadFornClick);
    B_Leitor->OnClick = ui::handler(this, &TF_Titulo_Pagar_Detalhe_Modalidade::B_LeitorClick);
    DBEdit2->OnExit = ui::handler(this, &TF_Titulo_Pagar_Detalhe_Modalidade::DBEdit2Exit);
    // F3 in the bank field goes through the button's own Click, so key and mouse share one search
    // path.
    DBEdit2->OnKeyDown = [this](QObject*, int& tecla, Qt::KeyboardModifiers) {
        if (tecla == Qt::Key_F3) B_PesquisaBanco->Click();
    };
    B_PesquisaBanco->OnClick = [this](QObject*) { PesquisaBancoModalidade(); };
    ligaBoleto();
    criaPaginasFixas();
    criaPaginasListas();
    criaEntradasPix();
    ligaCampos();
    criaLuzesLeitor();
    indexaComponentes();
    SQL_TipoDocUnb = SqlTipoDocUnb();
    SQL_FilialCitiBank = SqlFilialCitiBank();
    // The user switching the bank page (not the dialog showing the row's page).
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int) {
        // MostraTabBanco also changes the current tab while it hides and shows pages; the flag
        // drops those signals, and isVisible drops the ones raised before the window is on screen.
        if (!mostrandoPagina_ && isVisible()) ui::guarded(this, [this] { PageControl1Change(PageControl1); });
    });
}

// Builds one bank's page with the payee and account fields, bound to the same row columns on
// whichever page they are. The controls are also collected in Paginas, editsFavorecido_ and
// pessoasFavorecido_, the lists FormShow walks to unlock, lock and colour them; a payee control
// left out of them would escape the locking.
void TF_Titulo_Pagar_Detalhe_Modalidade::criaPagina(const PaginaBancoModalidade& d) {
    ui::TabSheet* pagina = PageControl1->addPage(QString::fromStdString(d.Pagina), ui::qs(d.Titulo));
    auto* g = new QGridLayout;
    auto* v = new QVBoxLayout(pagina);
    v->addLayout(g);
    const QString prefixo = QString::fromStdString(d.Pagina);
    // Puts the label in the given column and the field in the next one, so edit(3, 2, ...) uses
    // columns 2 and 3 of row 3. The object name joins the page name and the column name, which
    // keeps the same column apart on different pages.
    auto edit = [&](int linha, int coluna, const char* rotulo, const char* campo, int largura) {
        g->addWidget(new ui::Label(pagina, prefixo + QStringLiteral("_lbl") + QString::fromLatin1(campo), ui::u(rotulo)), linha, coluna);
        auto* e = new ui::DBEdit(pagina, prefixo + QStringLiteral("_") + QString::fromLatin1(campo));
        e->setDataField(QString::fromLatin1(campo));
        e->setFixedWidth(largura);
        g->addWidget(e, linha, coluna + 1);
        editsFavorecido_.push_back(e);
        return e;
    };
    // The payee panel (name) with the payee document inside (person type and CNPJ/CPF).
    const auto [nomePainel, nomeDocumento] = PaineisFavorecidoModalidade(d.Pagina);
    auto* favorecido = new ui::Panel(pagina, QString::fromStdString(nomePainel));
    auto* gf = new QGridLayout(favorecido);
    gf->setContentsMargins(0, 0, 0, 0);
    auto* documento = new ui::Panel(favorecido, QString::fromStdString(nomeDocumento));
    auto* gd = new QGridLayout(documento);
    gd->setContentsMargins(0, 0, 0, 0);
    gf->addWidget(new ui::Label(favorecido, {}, QStringLiteral("Favorecido")), 0, 0);
    auto* razao = new ui::DBEdit(favorecido, prefixo + QStringLiteral("_RAZAO_SOCIAL_FAVORECIDO"));
    razao->setDataField(QStringLiteral("RAZAO_SOCIAL_FAVORECIDO"));
    razao->setFixedWidth(300);
    gf->addWidget(razao, 0, 1);
    editsFavorecido_.push_back(razao);
    gd->addWidget(new ui::Label(documento, {}, QStringLiteral("CNPJ/CPF")), 0, 0);
    auto* cnpj = new ui::DBEdit(documento, prefixo + QStringLiteral("_CNPJ_CPF_FAVORECIDO"));
    cnpj->setDataField(QStringLiteral("CNPJ_CPF_FAVORECIDO"));
    cnpj->setFixedWidth(140);
    gd->addWidget(cnpj, 0, 1);
    editsFavorecido_.push_back(cnpj);
    auto* pessoa = new ui::DBRadioGroup(documento, prefixo + QStringLiteral("_TIPO_PESSOA_FAVORECIDO"), QStringLiteral("Tipo Pessoa"));
    pessoa->setItems({ui::u("Física"), ui::u("Jurídica")});
    // Values pair with the captions by position: the first option stores F, the second J.
    pessoa->setValues({QStringLiteral("F"), QStringLiteral("J")});
    pessoa->setDataField(QStringLiteral("TIPO_PESSOA_FAVORECIDO"));
    gd->addWidget(pessoa, 0, 2);
    gf->addWidget(documento, 1, 0, 1, 3);
    // The panel spans rows 0 and 1, which is why the account fields start at row 2.
    g->addWidget(favorecido, 0, 0, 2, 5);
    edit(2, 0, "Banco", "CODIGO_BANCO_FORNECEDOR", 60);
    auto* lupa = new ui::SpeedButton(pagina, prefixo + QStringLiteral("_BancoFornecedor"), QStringLiteral("..."));
    g->addWidget(lupa, 2, 2);
    edit(3, 0, "Agência", "CODIGO_AGENCIA_FORNECEDOR", 80);
    edit(3, 2, "Dígito", "DIGITO_AGENCIA_FORNECEDOR", 30);
    edit(4, 0, "Conta Corrente", "CONTA_CORRENTE_FORNECEDOR", 120);
    edit(4, 2, "Dígito", "DIGITO_CONTA_FORNECEDOR", 30);
    v->addStretch();
    pessoasFavorecido_.push_back(pessoa);
    // The stored description address is the page's identity: MostraTabBanco and listaModalidades
    // compare or follow this pointer, so look-ups must return entries of the same list and not
    // copies.
    Paginas.push_back({&d, pagina, lupa});
}

// Prefers the title screen that owns this dialog, so that it works on its owner's row; the global
// reference serves when the parent is missing or of another type. The result can be null, and
// callers test for it.
TF_Titulo_Pagar_Detalhe* TF_Titulo_Pagar_Detalhe_Modalidade::titulo() const {
    if (auto* t = qobject_cast<TF_Titulo_Pagar_Detalhe*>(parentWidget())) return t;
    return F_Titulo_Pagar_Detalhe;
}

// With a title screen at hand, that screen's own list decides, even if it has none; the global
// list is asked when there is no title screen. No list means normal mode.
bool TF_Titulo_Pagar_Detalhe_Modalidade::modoDevolucaoModalidade() const {
    TF_Titulo_Pagar_Detalhe* t = titulo();
    TF_Titulo_Pagar* l = t ? t->Lista() : F_Titulo_Pagar.get();
    return l && l->utiliza_devolucao == 1;
}

bool TF_Titulo_Pagar_Detalhe_Modalidade::PaginaVisivel(const ui::TabSheet* Pagina) const {
    // Qt's indexOf takes a non-const pointer, hence the cast; the page is not changed. A page that
    // is not in the control gives -1 and counts as hidden.
    const int i = PageControl1->indexOf(const_cast<ui::TabSheet*>(Pagina));
    return i >= 0 && PageControl1->isTabVisible(i);
}

// MostraTabBanco leaves at most one page visible, so the first visible one is the page of the
// row's bank. Null means that the row has no bank or that its bank has no page.
ui::TabSheet* TF_Titulo_Pagar_Detalhe_Modalidade::PaginaAtiva() const {
    for (const PaginaModalidade& p : Paginas)
        if (PaginaVisivel(p.Pagina)) return p.Pagina;
    return nullptr;
}

void TF_Titulo_Pagar_Detalhe_Modalidade::FormCreate(QObject* Sender) {
    TF_DetailGrid2::FormCreate(Sender);
    // The GPS payment codes of the Unibanco tax tab and the Citibank branches.
    SQL_TipoDocUnb = SqlTipoDocUnb();
    SQL_FilialCitiBank = SqlFilialCitiBank();
}

// Chooses the page from the row, then refreshes what depends on it. The page must be switched
// before listaModalidades runs, since that method asks PaginaAtiva which list to show. A closed
// table, a null bank code or a bank without a page hides all the pages.
void TF_Titulo_Pagar_Detalhe_Modalidade::MostraTabBanco() {
    const bool aberta = MainTable && MainTable->Active();
    const PaginaBancoModalidade* escolhida = nullptr;
    if (aberta && !(*MainTable)["CODIGO_BANCO_MODALIDADE"].isNull())
        escolhida = PaginaDoBancoModalidade((*MainTable)["CODIGO_BANCO_MODALIDADE"].asFloat(), leiaute_pagfor);
    // Tells the currentChanged handler that the coming tab changes are not the user's.
    mostrandoPagina_ = true;
    for (const PaginaModalidade& p : Paginas) PageControl1->setPageVisible(p.Pagina, p.Descricao == escolhida);
    if (escolhida) {
        for (const PaginaModalidade& p : Paginas)
            if (p.Descricao == escolhida) PageControl1->setActivePage(p.Pagina);
    }
    mostrandoPagina_ = false;
    // The remembered payment type goes before the lists are opened for the new bank, so a value
    // from the previous page does not carry over.
    V_ModalidadePagamento.clear();
    if (escolhida && escolhida->Familia == FamiliaModalidade::ListaBanco) AbreListasBanco();
    listaModalidades();
    ConfiguraTabModalidade();
}

// The payment-type list of the shown page: its fixed list, or the family's codes in DBComboBox1
// for the banks listed from the database.
void TF_Titulo_Pagar_Detalhe_Modalidade::listaModalidades() {
    // Null when the row has no fixed list; the items then come from the family's codes or from a
    // database look-up control.
    const ListaFixaModalidade* fixa = ListaFixaDaLinha();
    const ui::TabSheet* p = PaginaAtiva();
    // Several descriptions can share DBComboBox1, so it is left out here: hiding it for one list
    // would undo showing it for another. Its visibility is set once below.
    for (const ListaFixaModalidade& l : ListasFixasModalidade())
        if (ui::DBComboBox* c = ControleListaFixa(l); c && c != DBComboBox1) c->setVisible(&l == fixa && p);
    const bool listaBanco = MainTable && MainTable->Active() && !(*MainTable)["CODIGO_BANCO_MODALIDADE"].isNull() &&
                            GruposDoBancoLista((*MainTable)["CODIGO_BANCO_MODALIDADE"].asFloat());
    DBComboBox1->setVisible(!listaBanco && (!fixa || fixa->Controle == "DBComboBox1"));
    // The database-listed banks: the row's bank's own list.
    const std::pair<ui::DBLookupComboBox*, double> listas[] = {
        {DBLkC_ModalidadeSicoob, 756}, {cmbSofisaModalidade, 637}, {cmbBanrisulModalidade, 41}, {cmbSafraModalidade, 422}};
    // The listaBanco test must stay first: it is true only with an open MainTable and a non-null
    // bank, so the row is not read without them. A row of bank 637, for instance, shows
    // cmbSofisaModalidade and hides the other three.
    for (const auto& [l, banco] : listas)
        if (l) l->setVisible(listaBanco && p && (*MainTable)["CODIGO_BANCO_MODALIDADE"].asFloat() == banco);
    // Stays empty when no page is visible, which clears what the previous bank left in the box.
    QStringList itens;
    if (fixa && fixa->Controle == "DBComboBox1") {
        for (const ItemListaModalidade& i : fixa->Itens) itens << ui::qs(i.Texto);
    } else if (p && !fixa) {
        for (const PaginaModalidade& x : Paginas) {
            if (x.Pagina != p) continue;
            for (const ItemCodigoModalidade& i : ModalidadesPagamentoFamilia(x.Descricao->Familia, x.Descricao->CodigoBanco))
                itens << ui::qs(i.Texto);
        }
    }
    DBComboBox1->setItems(itens);
    // Each list shows the stored description's item (none when no item has that text).
    for (const ListaFixaModalidade& l : ListasFixasModalidade()) {
        ui::DBComboBox* c = ControleListaFixa(l);
        if (!c) continue;
        // A list with its own control has fixed texts, so it is filled the first time and left
        // alone later. DBComboBox1 is refilled on each call because its content depends on the
        // bank.
        if (c != DBComboBox1 && c->count() == 0) {
            QStringList textos;
            for (const ItemListaModalidade& i : l.Itens) textos << ui::qs(i.Texto);
            c->setItems(textos);
        }
        // DBComboBox1 holds the items of the row's list alone; an index worked out from another
        // list would select the wrong text.
        if (c == DBComboBox1 && &l != fixa) continue;
        // With no open table the index is -1, which means no selection.
        const int i = MainTable && MainTable->Active() ? ItemDaDescricaoModalidade(l, (*MainTable)["DESCRICAO_MODALIDADE"].asString()) : -1;
        c->setItemIndex(i);
    }
}

// Gives the title query that the list screen stands on, falling back to the title screen's own
// table when there is no list. The pointer is borrowed from those screens, and it is null when
// neither exists.
db::Query* TF_Titulo_Pagar_Detalhe_Modalidade::tituloDaLista() const {
    TF_Titulo_Pagar_Detalhe* t = titulo();
    TF_Titulo_Pagar* lista = t ? t->Lista() : F_Titulo_Pagar.get();
    if (lista) return &lista->Q_TituloPagar;
    return t ? t->MainTable : nullptr;
}

// Turns the chosen position back into a payment type. That works because listaModalidades filled
// the box from the same source in the same order; changing one without the other would store the
// wrong code.
void TF_Titulo_Pagar_Detalhe_Modalidade::DBComboBox1Change(QObject*) {
    const ui::TabSheet* p = PaginaAtiva();
    if (!p || !MainTable) return;
    if (const ListaFixaModalidade* fixa = ListaFixaDaLinha(); fixa && fixa->Controle == "DBComboBox1") {
        EscolheItemLista(*fixa, DBComboBox1->ItemIndex());
        return;
    }
    for (const PaginaModalidade& x : Paginas) {
        if (x.Pagina != p) continue;
        const ListaCodigosModalidade l = ModalidadesPagamentoFamilia(x.Descricao->Familia, x.Descricao->CodigoBanco);
        const int i = DBComboBox1->ItemIndex();
        // Position 2 stores the code and text of the third entry. No selection (-1) or a position
        // past the end leaves the row as it was.
        if (i >= 0 && i < static_cast<int>(l.size())) MudaModalidade(l[static_cast<std::size_t>(i)].Codigo, l[static_cast<std::size_t>(i)].Texto);
    }
}

// Writes code and description together so that they stay in step, then clears what a PIX type does
// not use. Code 45 empties the six bank and account columns and PIX_QRCODE; code 47 empties the
// same six, TIPO_CHAVE and CHAVE_PIX. For other codes the early return keeps those columns.
void TF_Titulo_Pagar_Detalhe_Modalidade::MudaModalidade(const std::string& Codigo, const std::string& Texto) {
    db::Query& q = *MainTable;
    // Fields can be assigned only in edit or insert state; a row already there is left in its
    // state, so a new row stays an insert.
    if (!emEdicaoModalidade(&q)) q.Edit();
    q["MODALIDADE_PAGAMENTO"].setAsString(Codigo);
    q["DESCRICAO_MODALIDADE"].setAsString(Texto);
    if (Codigo != "45" && Codigo != "47") return;
    for (const char* c : {"CODIGO_BANCO_FORNECEDOR", "BANCO_CREDITO", "CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR",
                          "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR"})
        q[c].clear();
    if (Codigo == "45") {
        q["PIX_QRCODE"].clear();
    } else {
        q["TIPO_CHAVE"].clear();
        q["CHAVE_PIX"].clear();
    }
}

// Prepares the dialog for the row in a fixed order: bind, unlock everything, reset typed codes,
// choose the page, fill defaults, lock. The locks come last because the earlier steps enable
// controls again.
void TF_Titulo_Pagar_Detalhe_Modalidade::FormShow(QObject* Sender) {
    TF_Titulo_Pagar_Detalhe* t = titulo();
    if (!t) throw Refusal("A modalidade de pagamento precisa da tela do título a pagar.");
    // 1: the title screen's instruction row
    MainTable = &t->Q_Titulo_Modalidade;
    FirstTabField = DBEdit2;
    // The search covers nested panels and the controls created by the helper builders. Controls
    // without a field name are skipped, as they show no column of the row.
    for (QWidget* w : findChildren<QWidget*>())
        if (auto* d = dynamic_cast<ui::DataAware*>(w); d && !d->dataField().isEmpty()) d->setDataSource(&t->DS_Titulo_Modalidade);
    db::Query& q = *MainTable;
    TF_Titulo_Pagar* lista = t->Lista();
    db::Query* tituloPagar = lista ? &lista->Q_TituloPagar : t->MainTable;
    // What an earlier showing locked is given back first: every showing starts from the row.
    HabilitaControles(PageControl1, true);
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit2, B_PesquisaBanco, B_CadastroBanco, B_Novo, B_Grava,
                                                      B_AtualizaCadForn, B_Leitor, DBEdit1, DBComboBox1})
        w->setEnabled(true);
    DBEdit2->setReadOnly(false);
    for (PaginaModalidade& p : Paginas) p.BancoFornecedor->setEnabled(true);
    for (ui::SpeedButton* b : lupasBancoAbas_) b->setEnabled(true);
    for (ui::DBEdit* e : editsFavorecido_) {
        e->setReadOnly(false);
        e->setColor(kCorJanelaModalidade);
    }
    for (ui::DBRadioGroup* r : pessoasFavorecido_) ui::setDataReadOnly(r, false);
    // 2-4
    B_Novo->setEnabled(!lista || lista->utiliza_devolucao == 0);
    // Must precede MostraTabBanco, which uses the layout to choose the page. A row being inserted
    // keeps the value the dialog already holds.
    if (q.State() == db::DataSetState::Edit) leiaute_pagfor = q["LEIAUTE_PAGFOR"].asString();
    pnlPagadorItau->setVisible(false);
    // The typed codes start empty and on "Código de Barra", but for the pages that keep them.
    Q_Grid.Close();
    // The two conditions differ for bank 756: its typed code is kept, but its layout choice goes
    // back to the first item. Banks 41, 422 and 637 keep both, and the others lose both.
    for (BoletoModalidade& b : Boletos) {
        const int banco = b.Descricao->CodigoBanco;
        if (banco != 41 && banco != 422 && banco != 637 && banco != 756) b.Codigo->setText({});
        if (banco != 41 && banco != 422 && banco != 637) b.Layout->setItemIndex(0);
        b.NomeBanco->setText({});
        b.NomeTipo->setText({});
    }
    for (TributoModalidade& tr : Tributos) {
        const int banco = tr.Descricao->CodigoBanco;
        if (banco != 41 && banco != 637) tr.Layout->setItemIndex(0);
    }
    // 5
    MostraTabBanco();
    // Follows the layout choice just reset or kept: the first item gives "B", any other gives "L".
    if (TributoModalidade* tr = TributoDaLinha()) AjustaLayoutContaTributo(tr->Layout->ItemIndex() == 0 ? "B" : "L");
    // An error in the base class's showing does not stop this method; the defaults and locks below
    // are still applied.
    try {
        TF_DetailGrid2::FormShow(Sender);
    } catch (...) {
    }
    // 7: the supplier bank's name (its exit handler)
    const std::string modalidade = q["MODALIDADE_PAGAMENTO"].asString();
    // PIX types 45 and 47 carry no payee account, so there is no bank name to look up for them,
    // nor for an empty bank code.
    if (modalidade != "45" && modalidade != "47" && !q["CODIGO_BANCO_FORNECEDOR"].isNull()) SaidaBancoFornecedor();
    // 9-10: the page set-up again (a shown Banco do Brasil row keeps its code: the list's writes
    // happen only when the user changes it)
    lblObservacao->setText(tituloPagar && tituloPagar->Active() && tituloPagar->FindField("OBSERVACAO_PAGFOR")
                               ? ui::qs((*tituloPagar)["OBSERVACAO_PAGFOR"].asString())
                               : QString());
    ConfiguraTabModalidade();
    // Despite the variable's name, this is for whichever bank's set-up has NaSaida on. The null
    // test keeps a row without a bank from being treated as one.
    if (const PaginaSetupModalidade* hsbc = PaginaSetupDoBanco(q["CODIGO_BANCO_MODALIDADE"].asFloat(), leiaute_pagfor);
        hsbc && hsbc->NaSaida && !q["CODIGO_BANCO_MODALIDADE"].isNull())
        aplicaPagina(*hsbc, false);
    // 11: a new row takes the supplier's account where it has none
    if (q.State() == db::DataSetState::Insert && tituloPagar) {
        const db::Value fornecedor = (*tituloPagar)["CODIGO_FORNECEDOR"].value();
        // Only null columns are filled, so a value already in the row wins over the supplier's. A
        // failed look-up leaves its column empty and the loop goes on with the next one.
        for (const auto& [campo, coluna] : kContaFornecedorModalidade) {
            if (!q[campo].isNull()) continue;
            try {
                q[campo].setValue(BuscaCampo("orbek_mat.fornecedor", coluna, "codigo_fornecedor", "", fornecedor));
            } catch (const std::exception&) {
            }
        }
    }
    // Showing a PIX row ("45", "47") changes nothing in it: the payee's account and the other PIX
    // type's fields are cleared when the user chooses the type (MudaModalidade).
    // 13
    const double favorecido = tituloPagar ? (*tituloPagar)["CODIGO_FAVORECIDO"].asFloat() : 0;
    // The button updates the supplier's account data, so it is off when a designated payee, whose
    // account may differ, is set.
    B_AtualizaCadForn->setEnabled(favorecido == 0);
    // 14
    ConfiguraLeitorCodBar();
    // 15: a closed incoming note: everything shown, nothing changed
    if (t->v_nota_entrada_fechado) {
        // Runs after the button states above, which would otherwise switch B_Novo and
        // B_AtualizaCadForn back on.
        HabilitaControles(PageControl1, false);
        for (QWidget* w : std::initializer_list<QWidget*>{DBEdit2, B_PesquisaBanco, B_CadastroBanco, B_Novo, B_Grava,
                                                          B_AtualizaCadForn, B_Leitor, DBEdit1, DBComboBox1})
            w->setEnabled(false);
    }
    // 16: a designated payee fixes the payee and its account
    if (favorecido > 0) {
        for (PaginaModalidade& p : Paginas) p.BancoFornecedor->setEnabled(false);
        // The DOC and DDA tabs' look-ups would write the payee's bank too.
        for (ui::SpeedButton* b : lupasBancoAbas_) b->setEnabled(false);
        // The edits are matched by field name because the collected list can hold other columns as
        // well; those stay writable. The person type is a radio group and is locked in its own
        // loop.
        for (ui::DBEdit* e : editsFavorecido_) {
            for (const char* c : kCamposFavorecidoModalidade)
                if (e->dataField() == QLatin1String(c)) e->setReadOnly(true);
        }
        for (ui::DBRadioGroup* r : pessoasFavorecido_) ui::setDataReadOnly(r, true);
    }
    // Placed after the locks so that the colour follows the final read-only state, whatever caused
    // it.
    for (ui::DBEdit* e : editsFavorecido_)
        if (ui::dataReadOnly(e)) e->setColor(kCorBotaoModalidade);
    // 17
    NovoCodBanco = q["CODIGO_BANCO_FORNECEDOR"].asFloat();
}

// Adds PIX checks for bank 41 and then saves through the base class; rows of other banks go
// directly to the base. A refusal throws before anything is saved and leaves the row as typed.
void TF_Titulo_Pagar_Detalhe_Modalidade::Grava() {
    db::Query& q = *MainTable;
    if (q["CODIGO_BANCO_MODALIDADE"].asFloat() == 41) {
        const std::string modalidade = q["MODALIDADE_PAGAMENTO"].asString();
        // Compensation code 009 goes with payment type 45: a row with 009 and any other type is
        // refused.
        if (q["CODIGO_COMPENSACAO"].asString() == "009" && modalidade != "45")
            recusaBanrisulModalidade("Atenção: Somente é permitido PIX para Forma de Lançamento = \"Transferências via PIX\"");
        if (modalidade == "45") {
            const std::string tipo = q["TIPO_CHAVE"].asString();
            if (tipo.empty())
                recusaBanrisulModalidade("Atenção: para Forma de Lançamento = \"Transferências via PIX\" é obrigatório o campo "
                                         "\"Tipo PIX\" prenchido! Por favor verifique");
            // Key type 05 needs no key, so 45 with 05 and an empty CHAVE_PIX passes. For other
            // types a key of blanks is refused too, because the text is trimmed first.
            if (tipo != "05" && QString::fromStdString(q["CHAVE_PIX"].asString()).trimmed().isEmpty())
                recusaBanrisulModalidade("Atenção: para Forma de Lançamento = \"Transferências via PIX\" é obrigatório o campo "
                                         "\"CHAVE PIX\" prenchido! Por favor verifique");
        }
    }
    TF_DetailGrid2::Grava();
}

// Checks the PIX key for type 45 whatever the bank, then saves in one of two ways: through the
// base class, or, in return mode, by applying the row here without a commit of the transaction.
void TF_Titulo_Pagar_Detalhe_Modalidade::B_GravaClick(QObject* Sender) {
    db::Query& q = *MainTable;
    const bool pix = q["MODALIDADE_PAGAMENTO"].asString() == "45";
    if (pix && !VerificaChavePix()) Abort();
    if (!modoDevolucaoModalidade()) {
        TF_DetailGrid2::B_GravaClick(Sender);
        return;
    }
    // Return mode: the goods return holds the transaction and commits it.
    try {
        // The order is fixed: pending exit handlers may still change the row, Post closes the
        // edit, ApplyUpdates sends the change, and CommitUpdates marks the cached change as done
        // once that has succeeded.
        ExecutaOnExit();
        q.Post();
        q.ApplyUpdates();
        q.CommitUpdates();
    } catch (...) {
        // When Post worked but a later step failed, the row is back in Browse; reopening it lets
        // the user correct and retry. If Post itself failed, the row is still being edited. The
        // inner catch keeps a second error from hiding the first.
        try {
            if (q.State() == db::DataSetState::Browse) q.Edit();
        } catch (...) {
        }
        // Passes on the original error and skips Close, so the dialog stays open with the row.
        throw;
    }
    Close();
}

} // namespace orbek
