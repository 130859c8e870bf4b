// Advances of the order on the detail screen (tab "Adiantamentos"): the list and totals, the record
// controls through the advance dialog, the checks before posting, the register question after it,
// the payable title of an advance and its receipt; and the payee bank accounts (tab "Contas
// Bancárias") through their dialog.
#include "purchasing/u_ordem_compra_detalhe.h"

#include "forms/u_preview.h"
#include "frame/check_documento.h"
#include "frame/rotinas.h"
#include "frame/u_orbek.h"
#include "payables/u_titulo_pagar.h"
#include "payables/u_titulo_pagar_detalhe.h"
#include "platform/db/errors.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"
#include "purchasing/ordem_compra_adiantamento_regras.h"
#include "purchasing/u_ordem_compra.h"
#include "purchasing/u_ordem_compra_adiantamento.h"
#include "purchasing/u_ordem_compra_conta_favorecido.h"
#include "purchasing/u_r_adiantamento_recibo.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace orbek {

namespace {

using ui::u;

// A caller writes no return after this call and counts on Abort() not coming back.
// geraTituloAdiantamento depends on that to stop before it creates a title.
void recusaAbaAdiantamento(const std::string& mensagem) {
    ui::warning(u(mensagem));
    Abort();
}

// Sets a field of the title being created when the payables screen's query has it.
void poeTituloAdiantamento(db::DataSet& t, const char* campo, const db::Value& valor) {
    // A field the query lacks is skipped without a message, so a misspelt name here only shows up
    // as an empty value in the new title.
    if (db::Field* f = t.FindField(campo)) f->setValue(valor);
}

using LiberaTituloPagar = ListaTituloPagarComando;

} // namespace

// Meant to run once per screen: the SQL lines are added without clearing what is there, and the
// controls are created anew, so a second run would double both. Queries come first, then the two
// tabs and their handlers.
void TF_OrdemCompraDetalhe::InicializaAdiantamento() {
    using T = TF_OrdemCompraDetalhe;
    // ---- Queries ----
    Q_Adiantamento.setName("Q_Adiantamento");
    for (const std::string& l : SqlAdiantamento()) Q_Adiantamento.SQL().Add(l);
    // With cached updates a posted or deleted row stays in memory until ApplyUpdates sends it,
    // using the statements held by UpdAdiantamento.
    Q_Adiantamento.setCachedUpdates(true);
    PreparaUpdateAdiantamento(UpdAdiantamento);
    Q_Adiantamento.setUpdateObject(&UpdAdiantamento);
    DS_Adiantamento.setDataSet(&Q_Adiantamento);
    // The totals come from a query of their own, not from the rows in the grid, so they change
    // only when Ativa_Adiantamento reopens it.
    Q_Total_Adiantamento.setName("Q_Total_Adiantamento");
    for (const std::string& l : SqlTotalAdiantamento()) Q_Total_Adiantamento.SQL().Add(l);
    DS_Total_Adiantamento.setDataSet(&Q_Total_Adiantamento);
    Q_AcertoContasBancarias.setName("Q_AcertoContasBancarias");
    for (const std::string& l : SqlAcertoContasBancarias()) Q_AcertoContasBancarias.SQL().Add(l);
    Q_AcertoContasBancarias.setCachedUpdates(true);
    PreparaUpdateAcertoContasBancarias(UpdAcertoContasBancarias);
    Q_AcertoContasBancarias.setUpdateObject(&UpdAcertoContasBancarias);
    DS_AcertoContasBancarias.setDataSet(&Q_AcertoContasBancarias);
    Q_Empresa.setName("Q_Empresa");
    // The aliases are the names SpeedButton8Click reads for the receipt. "Filial" holds street and
    // number, "Endereço" holds city and postal code: 'Rua A' with '10' gives 'Rua A, 10'. The
    // coalesce calls matter because in SQL one null part would make the whole joined text null.
    Q_Empresa.SQL().Add("select codigo_empresa, razao_social, uf,");
    Q_Empresa.SQL().Add("       trim(coalesce(endereco, '') || ', ' || coalesce(numero, '')) as \"Filial\",");
    Q_Empresa.SQL().Add("       trim(coalesce(municipio, '') || ' - ' || coalesce(cep, '')) as \"Endereço\",");
    Q_Empresa.SQL().Add("       municipio as cidade, telefone as fax, cgc, inscricao_estadual, id_pais");
    Q_Empresa.SQL().Add("  from orbek_fis.empresa where codigo_empresa = :CODIGO_EMPRESA::double precision");

    // ---- "Adiantamentos" ----
    auto* aba = new QHBoxLayout(TabSheet5);
    aba->setContentsMargins(4, 4, 4, 4);
    auto* esquerda = new QVBoxLayout;
    DBGrid15 = new ui::DBGrid(TabSheet5, QStringLiteral("DBGrid15"));
    DBGrid15->setDataSource(&DS_Adiantamento);
    // Nothing is typed into the grid. Changes go through the advance dialog, so that its controls
    // are there when the record is posted.
    DBGrid15->setReadOnly(true);
    DBGrid15->setRowSelect(true);
    DBGrid15->addColumn(QStringLiteral("Data Pagamento"), QStringLiteral("Data"), 80);
    DBGrid15->addColumn(QStringLiteral("Tipo"), QStringLiteral("Tipo"), 90);
    DBGrid15->addColumn(QStringLiteral("Favorecido"), QStringLiteral("Favorecido"), 200);
    DBGrid15->addColumn(QStringLiteral("Banco"), QStringLiteral("Banco"), 50);
    DBGrid15->addColumn(u("Agência"), u("Agência"), 60);
    DBGrid15->addColumn(QStringLiteral("Conta Corrente"), QStringLiteral("Conta Corrente"), 90);
    DBGrid15->addColumn(QStringLiteral("Valor"), QStringLiteral("Valor"), 100)->displayFormat =
        QStringLiteral("##,###,##0.00");
    DBGrid15->addColumn(QStringLiteral("Deduzir"), QStringLiteral("Deduzir"), 50);
    DBGrid15->addColumn(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), QStringLiteral("Chave"), 70);
    // Colours by field name, not by column position, so reordering the columns does not move the
    // highlight. Cells without a field keep the default style.
    DBGrid15->OnCellStyle = [](const ui::GridCell& cell, ui::CellStyle& style) {
        if (!cell.field) return;
        if (cell.field->name() == "Valor") {
            style.bold = true;
            style.background = QColor(0xFF, 0xFF, 0xE1);
        } else if (cell.field->name() == "SEQUENCIAL_TITULO_PAGAR") {
            style.background = QColor(0xE1, 0xF0, 0xFF);
        }
    };
    // The dialog is created on the last line of this method, so the pointer is tested at the time
    // of the click and not captured here.
    DBGrid15->OnTitleClick = [this](ui::GridColumn* c) {
        if (F_OrdemCompraAdiantamento) F_OrdemCompraAdiantamento->CliqueTitulo(c);
    };
    PopupMenu3 = new ui::PopupMenu(DBGrid15, QStringLiteral("PopupMenu3"));
    Adiciona2 = PopupMenu3->addItem(QStringLiteral("Adiciona2"), u("&Adiciona"), QKeySequence(Qt::Key_Insert));
    Modifica2 = PopupMenu3->addItem(QStringLiteral("Modifica2"), u("&Modifica"), QKeySequence(Qt::Key_Return));
    Exclui2 = PopupMenu3->addItem(QStringLiteral("Exclui2"), u("&Exclui"), QKeySequence(Qt::CTRL | Qt::Key_Delete));
    DBGrid15->setPopupMenu(PopupMenu3);
    esquerda->addWidget(DBGrid15, 1);
    auto* totais = new QHBoxLayout;
    DBTextTotalAdiantado = new ui::DBText(TabSheet5, QStringLiteral("DBTextTotalAdiantado"));
    DBTextTotalAdiantado->setDataSource(&DS_Total_Adiantamento);
    DBTextTotalAdiantado->setDataField(QStringLiteral("Valor Total"));
    DBTextTotalDeduzir = new ui::DBText(TabSheet5, QStringLiteral("DBTextTotalDeduzir"));
    DBTextTotalDeduzir->setDataSource(&DS_Total_Adiantamento);
    DBTextTotalDeduzir->setDataField(QStringLiteral("TOTAL SIM"));
    totais->addWidget(new ui::Label(TabSheet5, {}, u("Total do Valor Adiantado:")));
    totais->addWidget(DBTextTotalAdiantado);
    totais->addSpacing(20);
    totais->addWidget(new ui::Label(TabSheet5, {}, u("Total a Deduzir do Acerto Final:")));
    totais->addWidget(DBTextTotalDeduzir);
    totais->addStretch(1);
    esquerda->addLayout(totais);
    aba->addLayout(esquerda, 1);
    auto* botoes = new QVBoxLayout;
    // Each call appends its button to the column, so the order of the calls below is the order on
    // screen.
    auto botao = [&](const char* nome, const char* legenda, const char* dica) {
        auto* b = new ui::SpeedButton(TabSheet5, QString::fromLatin1(nome), u(legenda), u(dica));
        botoes->addWidget(b);
        return b;
    };
    SpeedButton18 = botao("SpeedButton18", "Inclui", "Inclui Adiantamento na Ordem de Compra");
    SpeedButton19 = botao("SpeedButton19", "Altera", "Altera Adiantamento da Ordem de Compra");
    SpeedButton20 = botao("SpeedButton20", "Exclui", "Exclui Adiantamento da Ordem de Compra");
    SpeedButton7 = botao("SpeedButton7", "Título", "Gera Título");
    SpeedButton8 = botao("SpeedButton8", "Recibo", "Imprimir Recibo");
    botoes->addStretch(1);
    aba->addLayout(botoes);
    // The three buttons, the three menu items and the grid's double click share one handler, which
    // tells them apart by Sender. The double click arrives with none of the named senders and so
    // ends in the change branch.
    for (ui::SpeedButton* b : {SpeedButton18, SpeedButton19, SpeedButton20})
        b->OnClick = ui::handler(this, &T::SpeedButton18Click);
    for (ui::MenuItem* m : {Adiciona2, Modifica2, Exclui2}) m->OnClick = ui::handler(this, &T::SpeedButton18Click);
    DBGrid15->OnDblClick = ui::handler(this, &T::SpeedButton18Click);
    SpeedButton7->OnClick = ui::handler(this, &T::SpeedButton7Click);
    SpeedButton8->OnClick = ui::handler(this, &T::SpeedButton8Click);
    // These run in step with the dataset: AfterInsert fills a new row, BeforePost completes and
    // checks it, AfterPost looks up the bank account, and BeforeDelete can stop a deletion.
    Q_Adiantamento.AfterInsert = [this](db::DataSet& ds) { Q_AdiantamentoAfterInsert(ds); };
    Q_Adiantamento.BeforePost = [this](db::DataSet& ds) { Q_AdiantamentoBeforePost(ds); };
    Q_Adiantamento.AfterPost = [this](db::DataSet& ds) { Q_AdiantamentoAfterPost(ds); };
    Q_Adiantamento.BeforeDelete = [this](db::DataSet& ds) { Q_AdiantamentoBeforeDelete(ds); };
    // The hint of SpeedButton7 depends on the current row, so it is worked out again on each move
    // in the list.
    Q_Adiantamento.AfterScroll = [this](db::DataSet&) { atualizaDicaTitulo(); };

    // ---- "Contas Bancárias" ----
    auto* contas = new QHBoxLayout(tabContaBancaria);
    contas->setContentsMargins(4, 4, 4, 4);
    cxGrid3 = new ui::CxGrid(tabContaBancaria, QStringLiteral("cxGrid3"));
    cxGrid3->setDataSource(&DS_AcertoContasBancarias);
    cxGrid3->setReadOnly(true);
    cxGrid3->addColumn(QStringLiteral("codigo_banco"), QStringLiteral("Banco"), 50);
    cxGrid3->addColumn(QStringLiteral("descricao"), u("Descrição"), 180);
    cxGrid3->addColumn(QStringLiteral("agencia"), u("Agência"), 60);
    cxGrid3->addColumn(QStringLiteral("digito_agencia"), QStringLiteral("DV"), 30);
    cxGrid3->addColumn(QStringLiteral("conta"), QStringLiteral("Conta"), 90);
    cxGrid3->addColumn(QStringLiteral("descricao_tipo_conta"), QStringLiteral("Tipo"), 70);
    MostraCPFCNPJ(*cxGrid3->addColumn(QStringLiteral("cnpj_cpf_favorecido"), QStringLiteral("CNPJ/CPF"), 120));
    cxGrid3->addColumn(QStringLiteral("favorecido"), QStringLiteral("Favorecido"), 200);
    contas->addWidget(cxGrid3, 1);
    auto* botoesContas = new QVBoxLayout;
    btn_NovoContaBancaria = new ui::SpeedButton(tabContaBancaria, QStringLiteral("btn_NovoContaBancaria"), u("Inclui"),
                                                u("Inclui Conta Bancária na Ordem de Compra"));
    btn_ExcluiContaBancaria = new ui::SpeedButton(tabContaBancaria, QStringLiteral("btn_ExcluiContaBancaria"),
                                                  u("Exclui"), u("Exclui Conta Bancária da Ordem de Compra"));
    botoesContas->addWidget(btn_NovoContaBancaria);
    botoesContas->addWidget(btn_ExcluiContaBancaria);
    botoesContas->addStretch(1);
    contas->addLayout(botoesContas);
    btn_NovoContaBancaria->OnClick = ui::handler(this, &T::btn_NovoContaBancariaClick);
    btn_ExcluiContaBancaria->OnClick = ui::handler(this, &T::btn_ExcluiContaBancariaClick);

    // The advance dialog lives as long as the screen.
    F_OrdemCompraAdiantamento = ui::create<TF_OrdemCompraAdiantamento>(this);
}

// ---- Advances ----

void TF_OrdemCompraDetalhe::Ativa_Adiantamento() {
    // Without an open order there is no key to search by, so lists and buttons stay as they are.
    if (!MainTable || !MainTable->Active()) return;
    const double ordem = valor("Número Ordem Compra");
    // Each query is closed before its parameter changes and then opened again, which makes it read
    // the database afresh. That is why the handlers call this method after any change.
    Q_Adiantamento.Close();
    Q_Adiantamento.ParamByName("ID_ORDEM_COMPRA_GADO").setAsFloat(ordem);
    Q_Adiantamento.Open();
    // The formats are set again after every Open, on the fields of the query just opened.
    Q_Adiantamento["Valor"].setDisplayFormat("##,###,##0.00");
    Q_Total_Adiantamento.Close();
    Q_Total_Adiantamento.ParamByName("ID_ORDEM_COMPRA_GADO").setAsFloat(ordem);
    Q_Total_Adiantamento.Open();
    Q_Total_Adiantamento["Valor Total"].setDisplayFormat("##,###,##0.00");
    Q_Total_Adiantamento["TOTAL SIM"].setDisplayFormat("##,###,##0.00");
    // The approval parameter and the order's status together decide whether advances may be added,
    // changed or deleted. The state of SpeedButton18 is also what SpeedButton18Click tests, so it
    // governs the menu items and the double click too.
    const bool registro = RegistroAdiantamentoPermitido(parametro("APROVACAO_ORDEM_COMPRA"), textoCampo("Situação"));
    for (ui::SpeedButton* b : {SpeedButton18, SpeedButton19, SpeedButton20}) b->setEnabled(registro);
    // Title and receipt need only a row to work on, so they can stay enabled when the three record
    // buttons are not.
    const bool temAdiantamento = !Q_Adiantamento.IsEmpty();
    SpeedButton7->setEnabled(temAdiantamento);
    SpeedButton8->setEnabled(temAdiantamento);
    atualizaDicaTitulo();
}

// Uses the same test as SpeedButton7Click, a null or filled title key, so the hint announces what
// the click will do. The two must be changed together. The query's state is tested first, so the
// field is read only from an open query with rows.
void TF_OrdemCompraDetalhe::atualizaDicaTitulo() {
    if (!SpeedButton7) return;
    const bool temTitulo = Q_Adiantamento.Active() && !Q_Adiantamento.IsEmpty() &&
                           !Q_Adiantamento["SEQUENCIAL_TITULO_PAGAR"].isNull();
    SpeedButton7->setHint(temTitulo ? u("Modifica Título") : u("Gera Título"));
}

void TF_OrdemCompraDetalhe::SpeedButton18Click(QObject* Sender) {
    // The destructor reloads list, totals and buttons on every way out: early return, normal end
    // or exception. It swallows its own errors because an exception leaving a destructor would end
    // the program.
    struct Reativa {
        TF_OrdemCompraDetalhe* t;
        ~Reativa() {
            try {
                t->Ativa_Adiantamento();
            } catch (...) {
            }
        }
    } reativa{this};
    if (TF_OrdemCompra* l = Lista())
        if (!l->VerificaSituacao(false)) return;
    // Menu items and the double click are not disabled by Ativa_Adiantamento, so the permission
    // has to be tested again here through the button.
    if (!SpeedButton18->isEnabled()) return;
    // A new order is saved before it receives an advance, because the advance carries the order's
    // number as its key to it. The order then goes back to Edit so the user can go on, and the
    // lists are reopened for the number just saved.
    if (MainTable && MainTable->State() == db::DataSetState::Insert) {
        Grava();
        MainTable->Edit();
        Ativa_Adiantamento();
    }
    if (!Q_Adiantamento.Active()) Ativa_Adiantamento();
    TF_OrdemCompraAdiantamento& d = *F_OrdemCompraAdiantamento;
    // Sender picks the action: include, delete, or change for everything else. Delete and change
    // are skipped when the list is empty.
    if (Sender == SpeedButton18 || Sender == Adiciona2) {
        d.NovoRegistro(Q_Adiantamento);
    } else if (Sender == SpeedButton20 || Sender == Exclui2) {
        if (!Q_Adiantamento.IsEmpty()) d.ExcluiRegistro(Q_Adiantamento, true, 0);
    } else if (!Q_Adiantamento.IsEmpty()) {
        d.AlteraRegistro(Q_Adiantamento);
    }
}

// Starting values of a new advance. The key is drawn from the sequence at once, so the row is
// identified before it is posted.
void TF_OrdemCompraDetalhe::Q_AdiantamentoAfterInsert(db::DataSet& A) {
    A["ID_ADIANTAMENTO_COMPRA_GADO"].setAsFloat(ProximaSequencia("orbek_pec.sq_adiantamento_compra_gado"));
    A["ID_ORDEM_COMPRA_GADO"].setAsFloat(valor("Número Ordem Compra"));
    // Takes the workstation's date, without a time. The title made from the advance uses the
    // server's clock for its issue date instead.
    A["Data Pagamento"].setAsDateTime(db::DateTime::fromDate(QDate::currentDate().year(), QDate::currentDate().month(),
                                                             QDate::currentDate().day()));
    A["DEDUZ_ACERTO_FINAL"].setAsFloat(1);
    // Code and name are both set, since a row that was just inserted has not passed through the
    // query's SQL and would otherwise show no company name.
    A["CODIGO_EMPRESA_LOCAL"].setAsFloat(valor("Empresa"));
    A["RAZAO_SOCIAL_EMPRESA"].setValue(
        BuscaCampo("orbek_fis.empresa", "RAZAO_SOCIAL", "CODIGO_EMPRESA", {}, db::Value(valor("Empresa"))));
    // The payee starts as the order's rancher, with the document number from the entity register.
    // These are only starting values.
    A["Favorecido"].setAsString(textoCampo("Pecuarista"));
    A["CNPJ_CPF_FAVORECIDO"].setValue(
        BuscaCampo("orbek_ven.entidade", "CPF_CNPJ", "CODIGO_ENTIDADE", {}, db::Value(valor("Código Pecuarista"))));
    A["TIPO_CONTA"].setAsFloat(1);
    A["TIPO_PESSOA_FAVORECIDO"].setAsString("J");
}

void TF_OrdemCompraDetalhe::Q_AdiantamentoBeforePost(db::DataSet& A) {
    // Both results of an earlier post are cleared first. If the check below refuses the record, no
    // old account or answer is left for the save to act on.
    contaAdiantamentoEncontrada.reset();
    registraContaAdiantamento = false;
    TF_OrdemCompraAdiantamento* d = F_OrdemCompraAdiantamento;
    // The dialog's choices are copied into the record here, before the check, so that
    // VerificaAdiantamento sees them. The title kind is copied only while its lookup query is
    // open; otherwise the record keeps the value it has.
    if (d && d->Q_Especie_Titulo.Active())
        A["SEQUENCIAL_ESPECIE_TITULO"].setValue(d->DBLookupComboBox1->KeyValue());
    // The check box is stored as text: checked gives "1", unchecked gives "0".
    if (d) A["Deduzir"].setAsString(d->DBCheckBox1->Checked() ? "1" : "0");
    ContextoAdiantamento c;
    c.IdOrdemCompra = valor("Número Ordem Compra");
    c.Empresa = valor("Empresa");
    c.PlanoContasUnificado = d ? d->plano_contas_unificado : 0;
    // Runs last, on the completed record. A refusal has to leave as an exception, since that is
    // what keeps the post from happening.
    VerificaAdiantamento(A, c);
}

// Only prepares the account step: it sets the two members that BeforePost cleared and writes
// nothing to the register itself. Agency and account number are trimmed, so stray blanks do not
// make a known account look new.
void TF_OrdemCompraDetalhe::Q_AdiantamentoAfterPost(db::DataSet& A) {
    // The account in the rancher's register: found, its key is kept (its document is updated with
    // the save); not found, the user says whether the save registers it.
    const auto achada = ContaRegistrada(valor("ID_ENTIDADE_PROPRIETARIO"), A["Banco"].asFloat(),
                                        AparaTexto(A["Agência"].asString()),
                                        AparaTexto(A["Conta Corrente"].asString()));
    contaAdiantamentoEncontrada = achada;
    // The && stops at a found account, so the question appears only when the search came back
    // empty.
    registraContaAdiantamento =
        !achada && ui::confirm(u("Deseja incluir no cadastro de contas correntes?"), ui::mbYesNo) == ui::mrYes;
}

// Hands the advance's title key to the check. An exception raised there stops the deletion while
// the row is still in the list.
void TF_OrdemCompraDetalhe::Q_AdiantamentoBeforeDelete(db::DataSet& A) {
    VerificaExclusaoAdiantamento(A["SEQUENCIAL_TITULO_PAGAR"].value());
}

void TF_OrdemCompraDetalhe::SpeedButton7Click(QObject*) {
    if (TF_OrdemCompra* l = Lista())
        if (!l->VerificaSituacao(false)) return;
    if (!Q_Adiantamento.Active() || Q_Adiantamento.IsEmpty()) return;
    // The title key decides: null means the advance has no title yet and one is created, otherwise
    // the existing title is opened.
    if (Q_Adiantamento["SEQUENCIAL_TITULO_PAGAR"].isNull()) geraTituloAdiantamento();
    else modificaTituloAdiantamento();
}

void TF_OrdemCompraDetalhe::geraTituloAdiantamento() {
    // A result of 0 is treated as no supplier: the title's supplier code is then not set and its
    // supplier name is an empty text.
    const double fornecedor = FornecedorPecuarista(valor("ID_ENTIDADE_PROPRIETARIO"));
    const db::Value especie = Q_Adiantamento["SEQUENCIAL_ESPECIE_TITULO"].value();
    // Tested before the payables screen is created, so a refusal leaves nothing behind.
    if (!EspeciePermitidaUsuario(UsuarioBanco(), especie))
        recusaAbaAdiantamento("Espécie de Título não permitida para o usuário! Por favor, verifique!");
    // Kept in a variable so that the link made after the modal screen goes to this advance,
    // without relying on the current row at that time.
    const double idAdiantamento = Q_Adiantamento["ID_ADIANTAMENTO_COMPRA_GADO"].asFloat();
    auto* pagar = ui::create<TF_Titulo_Pagar>(this);
    LiberaTituloPagar libera{pagar};
    AbreTitulosComando(*pagar, db::Value(1.0), false);
    db::Query& t = pagar->Q_TituloPagar;
    pagar->titulo = true;
    t.Insert();
    // The key the title will have: read now, as the row is gone once the title is abandoned.
    const db::Value chave = t["SEQUENCIAL_TITULO_PAGAR"].value();
    const db::Value razao = fornecedor != 0 ? BuscaCampo("orbek_mat.fornecedor", "RAZAO_SOCIAL", "CODIGO_FORNECEDOR", {},
                                                         db::Value(fornecedor))
                                            : db::Value(std::string());
    poeTituloAdiantamento(t, "CODIGO_EMPRESA", valor("Empresa"));
    poeTituloAdiantamento(t, "CODIGO_EMPRESA_LOCAL", Q_Adiantamento["CODIGO_EMPRESA_LOCAL"].value());
    if (fornecedor != 0) poeTituloAdiantamento(t, "CODIGO_FORNECEDOR", fornecedor);
    poeTituloAdiantamento(t, "DATA_EMISSAO", db::Value(DataHoraServidor()));
    // Original due date and due date both start as the advance's payment date.
    poeTituloAdiantamento(t, "DATA_VENCIMENTO_ORIGINAL", Q_Adiantamento["Data Pagamento"].value());
    poeTituloAdiantamento(t, "DATA_VENCIMENTO", Q_Adiantamento["Data Pagamento"].value());
    poeTituloAdiantamento(t, "CODIGO_INDICE", 1.0);
    poeTituloAdiantamento(t, "ORIGEM", "A");
    poeTituloAdiantamento(t, "VALOR", Q_Adiantamento["Valor"].value());
    // The title carries the order's number as its own, which lets it be traced back to the order.
    poeTituloAdiantamento(t, "NUMERO_TITULO", db::formatFloat(valor("Número Ordem Compra")));
    poeTituloAdiantamento(t, "NUMERO_TITULO_BANCO", ".");
    poeTituloAdiantamento(t, "CODIGO_EMPENHO", Q_Adiantamento["CODIGO_EMPENHO"].value());
    poeTituloAdiantamento(t, "SEQUENCIAL_ESPECIE_TITULO", especie);
    // With no order list or no parameters the value stays 0. A parameter of 1 gives
    // COMPRA_GADO_APROVADA 0; any other value, including that 0, gives 1.
    double aprovacao = 0;
    if (TF_OrdemCompra* l = Lista())
        if (l->Q_Parametros.Active() && !l->Q_Parametros.IsEmpty())
            aprovacao = l->Q_Parametros["APROVACAO_ORDEM_COMPRA"].asFloat();
    poeTituloAdiantamento(t, "COMPRA_GADO_APROVADA", aprovacao != 1 ? 1.0 : 0.0);
    // The descriptions are looked up and set beside their codes, because the title is a fresh row
    // with nothing joined to it yet.
    poeTituloAdiantamento(t, "DESCRICAO_ESPECIE_TITULO",
                          BuscaCampo("orbek_fin.especie_titulo", "DESCRICAO", "SEQUENCIAL_ESPECIE_TITULO", {}, especie));
    poeTituloAdiantamento(t, "CODIGO_ESPECIE",
                          BuscaCampo("orbek_fin.especie_titulo", "CODIGO_ESPECIE", "SEQUENCIAL_ESPECIE_TITULO", {}, especie));
    poeTituloAdiantamento(t, "RAZAO_SOCIAL_FORNECEDOR", razao);
    // The title screen completes and stores the title; the advance is linked only to a stored one.
    if (TF_Titulo_Pagar_Detalhe* d = F_Titulo_Pagar_Detalhe) {
        d->AtivaOuDesativa = true;
        // The fields that tie the title to the advance are locked, and New is disabled so the
        // screen stays on this one title, the one whose key was read above.
        ui::setDataReadOnly(d->RG_Origem, true);
        d->RG_Origem->setEnabled(false);
        d->B_Novo->setEnabled(false);
        d->Novo1->setEnabled(false);
        d->DBEdit7->setReadOnly(true);  // the advance's value; the origin "A" locks the supplier
        d->ShowModal();
    }
    if (chave.isNull()) return;
    // The database is asked whether the title exists, rather than trusting how the screen was
    // closed.
    db::Query existe;
    existe.SQL().Add("select 1 from orbek_fin.titulo_pagar where sequencial_titulo_pagar = :T::double precision");
    existe.ParamByName("T").setValue(chave);
    existe.Open();
    if (existe.IsEmpty()) return;  // left without saving: the advance stays without title
    // Linked by the two keys saved earlier. The reload that follows brings the title key into the
    // list, so the next click opens the title instead of creating another.
    VinculaTituloAdiantamento(idAdiantamento, chave.toDouble());
    Ativa_Adiantamento();
}

void TF_OrdemCompraDetalhe::modificaTituloAdiantamento() {
    auto* pagar = ui::create<TF_Titulo_Pagar>(this);
    LiberaTituloPagar libera{pagar};
    AbreTitulosComando(*pagar, Q_Adiantamento["SEQUENCIAL_TITULO_PAGAR"].value(), true);
    db::Query& t = pagar->Q_TituloPagar;
    // The title is searched by the advance's key, and an empty result is reported to the user as
    // lacking the right to change it.
    if (t.IsEmpty()) {
        ui::information(u("Usuário não possui direitos para alterar este vencimento !"));
        return;
    }
    // The detail screen is prepared before the Click below, which starts the change: New is hidden
    // and the origin cannot be edited.
    if (TF_Titulo_Pagar_Detalhe* d = F_Titulo_Pagar_Detalhe) {
        d->B_Novo->setVisible(false);
        d->B_Novo->setText(QString());
        d->Novo1->setVisible(false);
        d->Novo1->setEnabled(false);
        ui::setDataReadOnly(d->RG_Origem, true);
    }
    pagar->B_Altera->Click();
}

void TF_OrdemCompraDetalhe::SpeedButton8Click(QObject*) {
    if (!Q_Adiantamento.Active() || Q_Adiantamento.IsEmpty()) return;
    // The company is that of the order, not the advance's CODIGO_EMPRESA_LOCAL, and is read again
    // for each receipt.
    Q_Empresa.Close();
    Q_Empresa.ParamByName("CODIGO_EMPRESA").setAsFloat(valor("Empresa"));
    Q_Empresa.Open();
    // If the company is not found, its receipt texts are left empty and the receipt is still
    // printed.
    auto texto = [](const db::DataSet& q, const char* c) {
        return q.IsEmpty() ? QString() : QString::fromStdString(q[c].asString());
    };
    DadosReciboAdiantamento r;
    r.Empresa = texto(Q_Empresa, "RAZAO_SOCIAL");
    r.Filial = texto(Q_Empresa, "Filial");
    r.InscricaoEstadual = texto(Q_Empresa, "INSCRICAO_ESTADUAL");
    r.FoneFax = texto(Q_Empresa, "FAX");
    r.Cnpj = texto(Q_Empresa, "CGC");
    r.Endereco = texto(Q_Empresa, "Endereço");
    r.Cidade = texto(Q_Empresa, "CIDADE");
    // The logo is optional: when there is none, or reading it fails, the receipt goes out without
    // it.
    try {
        if (std::unique_ptr<QImage> logo = LogotipoEmpresa()) r.Logotipo = *logo;
    } catch (...) {
    }
    // Only the amount comes from the selected advance. The person and property data below come
    // from the order, so the receipt names the rancher even when the advance has another payee.
    r.Valor = Q_Adiantamento["Valor"].asFloat();
    r.Pecuarista = u(textoCampo("Pecuarista"));
    r.RgInscricao = u(textoCampo("RG_INSCRICAO"));
    r.Uf = u(textoCampo("UF"));
    r.Emissao = u(textoCampo("Emissão"));
    r.Propriedade = u(textoCampo("Propriedade Rural"));
    r.CidadePecuarista = u(textoCampo("Cidade"));
    r.CpfCnpj = u(textoCampo("CPF_CNPJ"));
    TF_RAdiantamentoRecibo recibo(r);
    MostraPreview(this, recibo.QuickRep1.generate());
}

// ---- Payee bank accounts ----

bool TF_OrdemCompraDetalhe::ValidaContaFavorecido(const std::string& Agencia, const std::string& Conta, double Banco,
                                                  double Entidade) {
    // The orbek:: prefix is required. Without it the name would resolve to this same method, which
    // would call itself without end.
    return orbek::ValidaContaFavorecido(Agencia, Conta, Banco, Entidade);
}

// Rereads the accounts of the open order. Reopening is also how the list drops a row that was
// appended but never stored.
void TF_OrdemCompraDetalhe::AbreContasBancarias() {
    if (!MainTable || !MainTable->Active()) return;
    Q_AcertoContasBancarias.Close();
    Q_AcertoContasBancarias.ParamByName("ID_ORDEM_COMPRA_GADO").setAsFloat(valor("Número Ordem Compra"));
    Q_AcertoContasBancarias.Open();
}

void TF_OrdemCompraDetalhe::HabilitaContasBancarias() {
    btn_NovoContaBancaria->setEnabled(true);
    btn_ExcluiContaBancaria->setEnabled(true);
}

void TF_OrdemCompraDetalhe::btn_NovoContaBancariaClick(QObject*) {
    if (!btn_NovoContaBancaria->isEnabled()) return;
    // Reopens the list however the method ends. Errors are swallowed because a destructor must not
    // throw.
    struct Reabre {
        TF_OrdemCompraDetalhe* t;
        ~Reabre() {
            try {
                t->AbreContasBancarias();
            } catch (...) {
            }
        }
    } reabre{this};
    if (!Q_AcertoContasBancarias.Active()) AbreContasBancarias();
    db::Query& q = Q_AcertoContasBancarias;
    // A row already being edited or inserted is handed to the dialog as it stands, so no second
    // row is appended and no second key is drawn.
    if (q.State() != db::DataSetState::Edit && q.State() != db::DataSetState::Insert) {
        q.Append();
        q["id_acerto_conta_bancaria"].setAsFloat(ProximaSequencia("orbek_pec.sq_acerto_conta_bancaria"));
        q["id_ordem_compra_gado"].setAsFloat(valor("Número Ordem Compra"));
        // The same starting payee, account type and person type that Q_AdiantamentoAfterInsert
        // gives a new advance; keep the two in line.
        q["favorecido"].setAsString(textoCampo("Pecuarista"));
        q["cnpj_cpf_favorecido"].setValue(
            BuscaCampo("orbek_ven.entidade", "CPF_CNPJ", "CODIGO_ENTIDADE", {}, db::Value(valor("Código Pecuarista"))));
        q["tipo_conta"].setAsFloat(1);
        q["tipo_pessoa_favorecido"].setAsString("J");
    }
    auto* dialogo = ui::create<TF_OrdemCompraContaFavorecido>(this);
    // Frees the dialog even if ShowModal throws. Declared after reabre, it is destroyed first, so
    // the dialog is gone before the query is closed and reopened.
    struct Libera {
        TF_OrdemCompraContaFavorecido* d;
        ~Libera() { d->Free(); }
    } libera{dialogo};
    dialogo->ShowModal();
}

void TF_OrdemCompraDetalhe::btn_ExcluiContaBancariaClick(QObject*) {
    if (!Q_AcertoContasBancarias.Active() || Q_AcertoContasBancarias.IsEmpty()) return;
    if (ui::confirm(u("Deseja reamlmente excluir a conta bancária do favorecido selecionada?"), ui::mbYesNo) != ui::mrYes)
        return;
    db::Database& banco = *Q_AcertoContasBancarias.database();
    // A transaction is started only if none is running. Inside someone else's transaction, commit
    // and rollback are left to the code that opened it.
    const bool propria = !banco.InTransaction();
    if (propria) banco.StartTransaction();
    try {
        Q_AcertoContasBancarias.Delete();
        // The deletion so far exists only in the cache; this sends it to the database, within the
        // transaction.
        Q_AcertoContasBancarias.ApplyUpdates();
        if (propria) banco.Commit();
    } catch (...) {
        // InTransaction is asked again because a failed Commit may already have ended the
        // transaction.
        if (propria && banco.InTransaction()) banco.Rollback();
        // Brings the deleted row back into the list, so the screen matches the database again, and
        // then the error goes on to the caller.
        Q_AcertoContasBancarias.CancelUpdates();
        throw;
    }
    // Empties the cache of pending changes only after the commit succeeded. Done earlier, a failed
    // commit would leave CancelUpdates nothing to restore.
    Q_AcertoContasBancarias.CommitUpdates();
}

} // namespace orbek
