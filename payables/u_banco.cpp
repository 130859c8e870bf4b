/*
 * Keeps the register of banks, with each bank's default account and the layout rows of its
 * electronic payment. The list form holds the bank query, and the detail form binds its fields to
 * that same row, so edits and posts act on the list's table. The layout rows hang on the bank
 * code, so the detail form stores a pending bank before it opens the row, cheque or boleto
 * dialogs. The row dialog in turn edits the detail form's layout query and has it reloaded when it
 * closes. A search form shared by the look-ups returns one column of the picked row, and the copy
 * dialog carries layout rows from one bank to another.
 */
#include "payables/u_banco.h"

#include "forms/u_pesquisa_global.h"
#include "frame/u_orbek.h"
#include "payables/banco_regras.h"
#include "payables/u_banco_cheque.h"
#include "platform/db/errors.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QVBoxLayout>

#include <libpq-fe.h>

namespace orbek {

// The detail reference shares its name with a member of TF_Banco, so inside that class the global
// has to be written orbek::F_BancoDetalhe.
ui::FormRef<TF_Banco> F_Banco;
ui::FormRef<TF_BancoDetalhe> F_BancoDetalhe;

namespace {

// A null table counts as not being edited, so callers can pass their MainTable pointer unchecked.
bool emEdicaoCadBanco(const db::DataSet* q) {
    return q && (q->State() == db::DataSetState::Edit || q->State() == db::DataSetState::Insert);
}

// Fills columns 0 and 1 of the grid row and leaves the further columns to the caller, for a
// look-up button or a name. The edit gets a field name but no data source: the FormShow of the
// owning form finds the controls by that field name and binds them.
ui::DBEdit* editCadBanco(QWidget* pai, QGridLayout* g, int linha, const char* rotulo, const char* nome, const char* campo,
                         int largura) {
    g->addWidget(new ui::Label(pai, {}, ui::u(rotulo)), linha, 0);
    auto* e = new ui::DBEdit(pai, QString::fromLatin1(nome));
    e->setDataField(QString::fromLatin1(campo));
    e->setFixedWidth(largura);
    g->addWidget(e, linha, 1);
    return e;
}

// Columns of orbek_fin.banco the register stores ("a, b" or ":A, :B").
std::string colunasCadBanco(bool parametros) {
    // Both forms of the list come from this one vector, so names and parameters keep the same
    // order and pair up by position: "codigo_banco, nome_banco, ..." against ":CODIGO_BANCO,
    // :NOME_BANCO, ...". A column added here is written by insert and update alike, and it must
    // also be in the list's select to have a field. Selected columns left out of it, such as taxa
    // or cidade, are never written by these statements.
    std::vector<std::string> c = {"CODIGO_BANCO", "NOME_BANCO", "HOME_PAGE", "SEQUENCIAL_CONTA_CORRENTE",
                                  "PROCEDURE_IMPRIME_BOLETO"};
    for (const std::string& x : ColunasLayoutCheque()) c.push_back(x);
    std::string out;
    for (const std::string& x : c) {
        if (!out.empty()) out += ", ";
        out += parametros ? ":" + x : QString::fromStdString(x).toLower().toStdString();
    }
    return out;
}

} // namespace

// Creates the search form on first use, without an owner, and reuses it afterwards, so the SQL,
// result column and word search of the previous caller must all be replaced here. Resultado counts
// columns from 1: with "nome, numero_conta" a 2 returns the account number. PalavraChave goes with
// statements that contain :WordSearch. The caller binds its own parameters on the returned form
// and then calls Open.
TF_PesquisaGlobal& PesquisaGlobalBanco(const std::string& Sql, int Resultado, bool PalavraChave) {
    if (!F_PesquisaGlobal) F_PesquisaGlobal = ui::create<TF_PesquisaGlobal>(nullptr);
    F_PesquisaGlobal->Query.Close();
    F_PesquisaGlobal->Query.SQL().setText(Sql);
    F_PesquisaGlobal->ResultField = Resultado;
    F_PesquisaGlobal->WordSearch = PalavraChave;
    return *F_PesquisaGlobal;
}

// ---- List ----

TF_Banco::TF_Banco(QWidget* Owner) : TF_EntryGrid5(Owner) {
    setObjectName(QStringLiteral("F_Banco"));
    setCaption(QStringLiteral("Banco"));
    resize(640, 480);
    // The join sits in a subselect, so the outer level can name the account columns without a
    // table alias.
    MainTable.SQL().Add("select * from (");
    MainTable.SQL().Add("select b.codigo_banco, b.nome_banco, b.home_page, b.sequencial_conta_corrente,");
    MainTable.SQL().Add("       b.procedure_imprime_boleto, b.taxa, b.endereco, b.cidade, b.cep, b.sequencial_conta_garantida,");
    MainTable.SQL().Add("       b.incide_fluxo, b.sequencial_conta_cobranca,");
    std::string cheque;
    // The cheque columns come from the same function as the stored columns, so each cheque
    // parameter of the insert and update has its field in this select.
    for (const std::string& c : ColunasLayoutCheque()) cheque += "b." + QString::fromStdString(c).toLower().toStdString() + ", ";
    MainTable.SQL().Add("       " + cheque);
    MainTable.SQL().Add("       cc.numero_conta, cc.nome as nome_conta_corrente");
    MainTable.SQL().Add("  from orbek_fin.banco b");
    // A left join keeps the banks without a default account in the list; their account number and
    // name are null.
    MainTable.SQL().Add("  left join orbek_fin.conta_corrente cc on cc.sequencial_conta_corrente = b.sequencial_conta_corrente");
    MainTable.SQL().Add(") x order by codigo_banco");
    UPD_MainTable.InsertSQL().Add("insert into orbek_fin.banco (" + colunasCadBanco(false) + ")");
    UPD_MainTable.InsertSQL().Add("values (" + colunasCadBanco(true) + ")");
    // The row form of SET assigns by position, which is why both lists must come from
    // colunasCadBanco.
    UPD_MainTable.ModifySQL().Add("update orbek_fin.banco set (" + colunasCadBanco(false) + ") =");
    UPD_MainTable.ModifySQL().Add("       (" + colunasCadBanco(true) + ")");
    // The bank code is itself among the updated columns, so the row has to be found by the value
    // it had before the edit.
    UPD_MainTable.ModifySQL().Add(" where codigo_banco = :OLD_CODIGO_BANCO");
    UPD_MainTable.DeleteSQL().Add("delete from orbek_fin.banco where codigo_banco = :OLD_CODIGO_BANCO");

    DBGrid1 = new ui::DBGrid(this, QStringLiteral("DBGrid1"));
    DBGrid1->setReadOnly(true);
    DBGrid1->setRowSelect(true);
    DBGrid1->setDataSource(&DS_MainTable);
    DBGrid1->addColumn(QStringLiteral("CODIGO_BANCO"), QStringLiteral("Código"), 70);
    DBGrid1->addColumn(QStringLiteral("NOME_BANCO"), QStringLiteral("Nome"), 269);
    DBGrid1->addColumn(QStringLiteral("HOME_PAGE"), QStringLiteral("Home Page"), 240);
    formLayout()->addWidget(DBGrid1, 1);
    Grid = DBGrid1;
    B_Filtro->setVisible(false);
    Filtro1->setVisible(false);

    B_Novo->OnClick = ui::handler(this, &TF_Banco::B_NovoClick);
    // Goes through the button instead of calling the handler, so a double click does nothing while
    // changing is disabled.
    DBGrid1->OnDblClick = [this](QObject*) {
        if (B_Altera->isEnabled()) B_Altera->Click();
    };
    DBGrid1->OnTitleClick = [this](ui::GridColumn* c) { CliqueTitulo(c); };
    MainTable.BeforePost = [this](db::DataSet& ds) { MainTableBeforePost(ds); };
}

// The hook captures this form. Clearing it first keeps a post during the rest of the destruction
// from calling into a form that is already partly gone.
TF_Banco::~TF_Banco() { MainTable.BeforePost = nullptr; }

// Creates the detail form once per list and reuses it for each record. Lista must be set before
// the detail form is shown, because its FormShow takes the data source from there. The member and
// the global then refer to the same form.
void TF_Banco::FormCreate(QObject* Sender) {
    TF_EntryGrid5::FormCreate(Sender);
    F_BancoDetalhe = ui::create<TF_BancoDetalhe>(this);
    F_BancoDetalhe->Lista = this;
    orbek::F_BancoDetalhe = F_BancoDetalhe;
}

// Frees the detail form and clears both references to it. The global is cleared even when the
// member was already null, so it cannot outlive this list.
void TF_Banco::FormDestroy(QObject* Sender) {
    TF_EntryGrid5::FormDestroy(Sender);
    if (F_BancoDetalhe) {
        F_BancoDetalhe->Free();
        F_BancoDetalhe = nullptr;
    }
    orbek::F_BancoDetalhe = nullptr;
}

void TF_Banco::FormShow(QObject* Sender) {
    TF_EntryGrid5::FormShow(Sender);
}

void TF_Banco::B_LocalizaClick(QObject* Sender) {
    TF_EntryGrid5::B_LocalizaClick(Sender);
    // Closing and opening runs the select again, so the list is read afresh from the database.
    MainTable.Close();
    MainTable.Open();
}

void TF_Banco::B_NovoClick(QObject*) { this->F_BancoDetalhe->NovoRegistro(MainTable); }

// An empty list has no current row to edit, so the detail form is not opened for it.
void TF_Banco::B_AlteraClick(QObject* Sender) {
    TF_EntryGrid5::B_AlteraClick(Sender);
    if (MainTable.IsEmpty()) return;
    this->F_BancoDetalhe->AlteraRegistro(MainTable);
}

void TF_Banco::B_ExcluiClick(QObject* Sender) {
    TF_EntryGrid5::B_ExcluiClick(Sender);
    if (MainTable.IsEmpty()) return;
    this->F_BancoDetalhe->ExcluiRegistro(MainTable, true, ui::mrNone);
}

// NUMERO_CONTA is a column of the joined account table and is not stored with the bank. What the
// user typed there is therefore turned into the account's key just before the post, from the bank
// code and the number together. This runs on each post of the list's table, including the one made
// by the boleto routine dialog.
void TF_Banco::MainTableBeforePost(db::DataSet& DataSet) {
    if (const auto conta = ContaCorrentePadraoBanco(*MainTable.database(), DataSet["CODIGO_BANCO"].asFloat(),
                                                    DataSet["NUMERO_CONTA"].asString()))
        DataSet["SEQUENCIAL_CONTA_CORRENTE"].setAsFloat(*conta);
    // Limited to inserts, so posting an existing bank does not touch its cheque layout here.
    if (DataSet.State() == db::DataSetState::Insert) PreencheLayoutChequeVazio(DataSet);
}

// ---- Bank record ----

TF_BancoDetalhe::TF_BancoDetalhe(QWidget* Owner) : TF_DetailGrid5(Owner) {
    setObjectName(QStringLiteral("F_BancoDetalhe"));
    setCaption(QStringLiteral("Banco Detalhe"));
    resize(700, 500);
    Q_Config_Boleto.setName("Q_Config_Boleto");
    // Rows are read from the view v_config_boleto but written to the table config_boleto, so the
    // three statements of the update object below are what carries changes to the database.
    Q_Config_Boleto.SQL().Add("select sequencial_config_boleto, ordem, codigo_banco, nome_campo, posicao, tamanho,");
    Q_Config_Boleto.SQL().Add("       descricao, tipo");
    Q_Config_Boleto.SQL().Add("  from orbek_fin.v_config_boleto where codigo_banco = :codigo_banco order by tipo, ordem");
    Q_Config_Boleto.setCachedUpdates(true);
    Q_Config_Boleto.setUpdateObject(&UPD_Config_Boleto);
    // The field name is stored in upper case, the same form in which the look-up of the row dialog
    // offers it.
    UPD_Config_Boleto.InsertSQL().Add(
        "insert into orbek_fin.config_boleto (sequencial_config_boleto, ordem, codigo_banco, nome_campo, posicao, tamanho,"
        " descricao, tipo) values (:SEQUENCIAL_CONFIG_BOLETO, :ORDEM, :CODIGO_BANCO, upper(:NOME_CAMPO), :POSICAO,"
        " :TAMANHO, :DESCRICAO, :TIPO)");
    // The bank code is not among the assigned columns: a change to a layout row leaves it with its
    // bank.
    UPD_Config_Boleto.ModifySQL().Add(
        "update orbek_fin.config_boleto set ordem = :ORDEM, nome_campo = upper(:NOME_CAMPO), posicao = :POSICAO,"
        " tamanho = :TAMANHO, descricao = :DESCRICAO, tipo = :TIPO where sequencial_config_boleto = :OLD_SEQUENCIAL_CONFIG_BOLETO");
    UPD_Config_Boleto.DeleteSQL().Add(
        "delete from orbek_fin.config_boleto where sequencial_config_boleto = :OLD_SEQUENCIAL_CONFIG_BOLETO");
    DS_Config_Boleto.setDataSet(&Q_Config_Boleto);
    // Gives a new layout row its key, type, bank and order as soon as the insert starts, before
    // the user types anything.
    Q_Config_Boleto.OnNewRecord = [this](db::DataSet& ds) {
        db::Database& d = *Q_Config_Boleto.database();
        // The key is drawn when the row is created, not when it is saved. Sequence values are not
        // given back, so a cancelled insert leaves a gap in the numbers.
        db::Result r = d.execute("select nextval('orbek_fin.sq_config_boleto')");
        ds["SEQUENCIAL_CONFIG_BOLETO"].setAsString(PQgetvalue(r.get(), 0, 0));
        // 0 is the value of "Código Barra" in the row dialog's type group, so a new row starts
        // with that choice.
        ds["TIPO"].setAsFloat(0);
        // The query filters by bank code, so a row saved without it would be missing from the grid
        // after the next reload.
        ds["CODIGO_BANCO"].setValue((*MainTable)["CODIGO_BANCO"].value());
        ds["ORDEM"].setAsFloat(ProximaOrdemConfigBoleto(d));
    };

    auto* cab = new ui::Panel(this, QStringLiteral("Panel_Banco"));
    auto* g = new QGridLayout(cab);
    DBEdit1 = editCadBanco(cab, g, 0, "Banco", "DBEdit1", "CODIGO_BANCO", 80);
    DBEdit2 = editCadBanco(cab, g, 1, "Nome", "DBEdit2", "NOME_BANCO", 300);
    DBEdit2->setEditMask(QStringLiteral(">cccccccccccccccccccccccccccccccccccccccc;0; "));
    DBEdit3 = editCadBanco(cab, g, 2, "Página Web", "DBEdit3", "HOME_PAGE", 300);
    edtNumeroConta = editCadBanco(cab, g, 3, "Conta Corrente Default", "edtNumeroConta", "NUMERO_CONTA", 120);
    B_Conta = new ui::SpeedButton(cab, QStringLiteral("B_Conta"), QStringLiteral("..."));
    g->addWidget(B_Conta, 3, 2);
    // Shows a column of the bank row. ContaExit writes the account's name there, so the label
    // follows the typed number before the record is saved.
    lblNomeConta = new ui::DBText(cab, QStringLiteral("lblNomeConta"));
    lblNomeConta->setDataField(QStringLiteral("NOME_CONTA_CORRENTE"));
    lblNomeConta->setStyleSheet(QStringLiteral("font-weight: bold; color: navy;"));
    g->addWidget(lblNomeConta, 3, 3);
    formLayout()->addWidget(cab);

    PageControl1 = new ui::PageControl(this, QStringLiteral("PageControl1"));
    TabPagamento = PageControl1->addPage(QStringLiteral("TabPagamento"), ui::u("Pagamento Eletrônico"));
    TabModelos = PageControl1->addPage(QStringLiteral("TabModelos"), QStringLiteral("Modelos"));
    auto* lp = new QHBoxLayout(TabPagamento);
    GradeConfig = new ui::DBGrid(TabPagamento, QStringLiteral("GradeConfig"));
    // Rows are not typed into the grid; they are added and changed in the layout row dialog.
    GradeConfig->setReadOnly(true);
    GradeConfig->setRowSelect(true);
    GradeConfig->setDataSource(&DS_Config_Boleto);
    GradeConfig->addColumn(QStringLiteral("ORDEM"), QStringLiteral("Ordem"), 50);
    GradeConfig->addColumn(QStringLiteral("DESCRICAO"), ui::u("Descrição"), 180);
    GradeConfig->addColumn(QStringLiteral("NOME_CAMPO"), QStringLiteral("Campo"), 150);
    GradeConfig->addColumn(QStringLiteral("POSICAO"), ui::u("Posição"), 60);
    GradeConfig->addColumn(QStringLiteral("TAMANHO"), QStringLiteral("Tamanho"), 60);
    GradeConfig->addColumn(QStringLiteral("TIPO"), QStringLiteral("Tipo"), 40);
    lp->addWidget(GradeConfig, 1);
    auto* lados = new QVBoxLayout;
    B_Adiciona = new ui::SpeedButton(TabPagamento, QStringLiteral("B_Adiciona"), QStringLiteral("Adiciona"));
    B_Modifica = new ui::SpeedButton(TabPagamento, QStringLiteral("B_Modifica"), QStringLiteral("Modifica"));
    B_ExcluiConfig = new ui::SpeedButton(TabPagamento, QStringLiteral("B_ExcluiConfig"), QStringLiteral("Exclui"));
    B_Copia = new ui::SpeedButton(TabPagamento, QStringLiteral("B_Copia"), ui::u("Cópia"));
    for (QWidget* w : {static_cast<QWidget*>(B_Adiciona), static_cast<QWidget*>(B_Modifica),
                       static_cast<QWidget*>(B_ExcluiConfig), static_cast<QWidget*>(B_Copia)})
        lados->addWidget(w);
    lados->addStretch();
    lp->addLayout(lados);
    GradeConfig->setPopupMenu(PopupMenu2);
    auto* lm = new QHBoxLayout(TabModelos);
    B_Cheque = new ui::SpeedButton(TabModelos, QStringLiteral("B_Cheque"), QStringLiteral("C&heque"));
    B_Boleto = new ui::SpeedButton(TabModelos, QStringLiteral("B_Boleto"), QStringLiteral("&Boleto"));
    lm->addWidget(B_Cheque);
    lm->addWidget(B_Boleto);
    lm->addStretch();
    formLayout()->addWidget(PageControl1, 1);
    FirstTabField = DBEdit1;

    // Buttons, menu entries and the grid's double click share the same handlers, so whichever way
    // the user takes, the bank is stored before a layout row is touched.
    B_Adiciona->OnClick = ui::handler(this, &TF_BancoDetalhe::AdicionaClick);
    B_Modifica->OnClick = ui::handler(this, &TF_BancoDetalhe::ModificaClick);
    B_ExcluiConfig->OnClick = ui::handler(this, &TF_BancoDetalhe::ExcluiConfigClick);
    Adiciona1->OnClick = ui::handler(this, &TF_BancoDetalhe::AdicionaClick);
    Modifica1->OnClick = ui::handler(this, &TF_BancoDetalhe::ModificaClick);
    Exclui1->OnClick = ui::handler(this, &TF_BancoDetalhe::ExcluiConfigClick);
    GradeConfig->OnDblClick = ui::handler(this, &TF_BancoDetalhe::ModificaClick);
    B_Copia->OnClick = ui::handler(this, &TF_BancoDetalhe::CopiaClick);
    B_Cheque->OnClick = ui::handler(this, &TF_BancoDetalhe::ChequeClick);
    B_Boleto->OnClick = ui::handler(this, &TF_BancoDetalhe::BoletoClick);
    B_Conta->OnClick = ui::handler(this, &TF_BancoDetalhe::ContaClick);
    edtNumeroConta->OnExit = ui::handler(this, &TF_BancoDetalhe::ContaExit);
    edtNumeroConta->OnKeyDown = [this](QObject*, int& tecla, Qt::KeyboardModifiers) {
        if (tecla == Qt::Key_F3) B_Conta->Click();
    };
}

// The hook captures this form and reads its MainTable, so it is removed before the members are
// destroyed.
TF_BancoDetalhe::~TF_BancoDetalhe() { Q_Config_Boleto.OnNewRecord = nullptr; }

// The layout row dialog is created once and kept. It reaches the layout query through Detalhe,
// which has to be set before its first show.
void TF_BancoDetalhe::FormCreate(QObject* Sender) {
    TF_DetailGrid5::FormCreate(Sender);
    F_BancoConfigBoleto = ui::create<TF_BancoConfigBoleto>(this);
    F_BancoConfigBoleto->Detalhe = this;
}

// Binding waits until the form is shown because Lista is assigned after construction. Each
// data-aware control with a field name gets the list's source. The layout grid is passed over,
// since it must stay on the layout query.
void TF_BancoDetalhe::FormShow(QObject* Sender) {
    if (Lista)
        for (QWidget* w : findChildren<QWidget*>())
            if (auto* d = dynamic_cast<ui::DataAware*>(w); d && w != GradeConfig && !d->dataField().isEmpty())
                d->setDataSource(&Lista->DS_MainTable);
    TF_DetailGrid5::FormShow(Sender);
    AbreConfig();
    PageControl1->setActivePage(TabPagamento);
}

// A new parameter value takes effect when the query runs again, hence close, bind, open. For a new
// bank whose code is still null the comparison matches nothing, and the grid is empty.
void TF_BancoDetalhe::AbreConfig() {
    Q_Config_Boleto.Close();
    Q_Config_Boleto.ParamByName("codigo_banco").setValue(MainTable ? (*MainTable)["CODIGO_BANCO"].value() : db::Value());
    Q_Config_Boleto.Open();
}

// Stores a bank that is still being edited, so layout rows are not attached to a code the database
// does not hold. With a new bank 999 in insert state, Grava stores it, Edit puts the row back into
// editing so the user can carry on, and AbreConfig reloads the layout rows for 999. When the bank
// is not being edited there is nothing to store, and the layout query stays as it is. An exception
// from Grava also stops the calling handler, so its dialog does not open.
void TF_BancoDetalhe::GravaBancoAntes() {
    if (!emEdicaoCadBanco(MainTable)) return;
    ExecutaOnExit();
    Grava();
    MainTable->Edit();
    AbreConfig();
}

void TF_BancoDetalhe::AdicionaClick(QObject*) {
    GravaBancoAntes();
    F_BancoConfigBoleto->NovoRegistro(Q_Config_Boleto);
}

void TF_BancoDetalhe::ModificaClick(QObject*) {
    GravaBancoAntes();
    // Tested after GravaBancoAntes, because that call may have reloaded the query.
    if (Q_Config_Boleto.IsEmpty()) return;
    F_BancoConfigBoleto->AlteraRegistro(Q_Config_Boleto);
}

void TF_BancoDetalhe::ExcluiConfigClick(QObject*) {
    GravaBancoAntes();
    if (Q_Config_Boleto.IsEmpty()) return;
    F_BancoConfigBoleto->ExcluiRegistro(Q_Config_Boleto, true, ui::mrNone);
}

// Shows a register dialog modally and frees it afterwards, also when it raises.
template <class Dialogo>
static void MostraLiberaDialogoBanco(Dialogo* c) {
    // The dialogs are created anew for each click with the detail form as owner, so without the
    // free on both paths they would pile up until that form goes. The exception still reaches the
    // caller.
    try {
        c->ShowModal();
    } catch (...) {
        c->Free();
        throw;
    }
    c->Free();
}

void TF_BancoDetalhe::CopiaClick(QObject*) {
    auto* c = ui::create<TF_BancoCopiaConfigBoleto>(this);
    // Origem has to be set before the dialog is shown: it is the code the rows are counted and
    // copied from, while the two labels are for display.
    c->Origem = (*MainTable)["CODIGO_BANCO"].asFloat();
    c->lblCodigoOrigem->setText(QString::fromStdString((*MainTable)["CODIGO_BANCO"].asString()));
    c->lblNomeOrigem->setText(QString::fromStdString((*MainTable)["NOME_BANCO"].asString()));
    MostraLiberaDialogoBanco(c);
}

void TF_BancoDetalhe::ChequeClick(QObject*) {
    GravaBancoAntes();
    auto* c = ui::create<TF_BancoDetalheCheque>(this);
    MostraLiberaDialogoBanco(c);
}

void TF_BancoDetalhe::BoletoClick(QObject*) {
    // The dialog works on the list's table, so the bank is stored first and, if it was being
    // edited, is back in edit state when the dialog opens.
    GravaBancoAntes();
    auto* c = ui::create<TF_BancoNomeProcedureBoleto>(this);
    MostraLiberaDialogoBanco(c);
}

// Offers the accounts of this bank, which are reached through their branch, and takes the second
// column, the account number. The bank parameter is bound as a floating number, which the cast in
// the statement matches. It must be set before Open runs the search.
void TF_BancoDetalhe::ContaClick(QObject*) {
    if (edtNumeroConta->isEnabled()) edtNumeroConta->setFocus();
    TF_PesquisaGlobal& p = PesquisaGlobalBanco(
        "select /*PRG #6018 */ c.nome as \"Conta Corrente\", c.numero_conta as \"Número Conta\""
        "  from orbek_fin.conta_corrente c join orbek_fin.agencia a on a.sequencial_agencia = c.sequencial_agencia"
        " where a.codigo_banco = :banco::double precision and upper(c.nome) like :WordSearch order by c.nome",
        2, true);
    p.Query.ParamByName("banco").setAsFloat((*MainTable)["CODIGO_BANCO"].asFloat());
    const db::Value v = p.Open();
    // Without a choice the row is left alone and is not put into edit state.
    if (v.isNullOrEmpty()) return;
    if (!emEdicaoCadBanco(MainTable)) MainTable->Edit();
    (*MainTable)["NUMERO_CONTA"].setValue(v);
    // Setting the field from code does not leave the control, so the exit is run by hand to bring
    // the account's name up to date.
    ContaExit(edtNumeroConta);
}

// Finds the account's name by bank and number, since a number alone could belong to another bank.
// If several accounts share the number, the one with the lowest key gives the name; if none
// matches, the name becomes empty. It writes to the row, so it does nothing outside insert and
// edit.
void TF_BancoDetalhe::ContaExit(QObject*) {
    if (!emEdicaoCadBanco(MainTable)) return;
    db::Result r = MainTable->database()->execute(
        "select c.nome from orbek_fin.conta_corrente c join orbek_fin.agencia a on a.sequencial_agencia = c.sequencial_agencia"
        " where a.codigo_banco = $1 and c.numero_conta = $2 order by c.sequencial_conta_corrente limit 1",
        {db::Value((*MainTable)["CODIGO_BANCO"].asFloat()), (*MainTable)["NUMERO_CONTA"].value()});
    (*MainTable)["NOME_CONTA_CORRENTE"].setAsString(PQntuples(r.get()) ? PQgetvalue(r.get(), 0, 0) : "");
}

// ---- Layout row ----

TF_BancoConfigBoleto::TF_BancoConfigBoleto(QWidget* Owner) : TF_DetailGrid5(Owner) {
    setObjectName(QStringLiteral("F_BancoConfigBoleto"));
    setCaption(ui::u("Detalhes Pagamento Eletrônico"));
    auto* p = new ui::Panel(this, QStringLiteral("Panel_Config"));
    auto* g = new QGridLayout(p);
    edtOrdem = editCadBanco(p, g, 0, "Ordem", "edtOrdem", "ORDEM", 60);
    edtCampo = editCadBanco(p, g, 1, "Campo", "edtCampo", "NOME_CAMPO", 200);
    B_Campo = new ui::SpeedButton(p, QStringLiteral("B_Campo"), QStringLiteral("..."));
    g->addWidget(B_Campo, 1, 2);
    edtDescricao = editCadBanco(p, g, 2, "Descrição", "edtDescricao", "DESCRICAO", 250);
    edtDescricao->setEditMask(QStringLiteral(">cccccccccccccccccccccccccccccccccccccccccccccccccccc;0; "));
    edtPosicao = editCadBanco(p, g, 3, "Posição", "edtPosicao", "POSICAO", 60);
    edtTamanho = editCadBanco(p, g, 4, "Tamanho", "edtTamanho", "TAMANHO", 60);
    rgTipo = new ui::DBRadioGroup(p, QStringLiteral("rgTipo"), QStringLiteral(" Tipo "));
    rgTipo->setItems({ui::u("Código Barra"), ui::u("Linha Digitável")});
    // These are the values stored in TIPO, in the order of the captions above: 0 for the bar code,
    // 1 for the typed line.
    rgTipo->setValues({QStringLiteral("0"), QStringLiteral("1")});
    rgTipo->setDataField(QStringLiteral("TIPO"));
    g->addWidget(rgTipo, 5, 0, 1, 3);
    formLayout()->addWidget(p, 1);
    FirstTabField = edtOrdem;
    B_Campo->OnClick = ui::handler(this, &TF_BancoConfigBoleto::CampoClick);
    edtCampo->OnExit = ui::handler(this, &TF_BancoConfigBoleto::CampoExit);
    edtCampo->OnKeyDown = [this](QObject*, int& tecla, Qt::KeyboardModifiers) {
        if (tecla == Qt::Key_F3) B_Campo->Click();
    };
}

// Binds the fields at show time, as the detail form does, but to the layout query, because Detalhe
// is set after construction.
void TF_BancoConfigBoleto::FormShow(QObject* Sender) {
    if (Detalhe)
        for (QWidget* w : findChildren<QWidget*>())
            if (auto* d = dynamic_cast<ui::DataAware*>(w); d && !d->dataField().isEmpty())
                d->setDataSource(&Detalhe->DS_Config_Boleto);
    TF_DetailGrid5::FormShow(Sender);
}

// Reloads the layout rows once the dialog really closes, so the grid shows them as stored and
// ordered by type and order. With the action None the dialog stays open, and a reload would pull
// its current row away.
void TF_BancoConfigBoleto::FormClose(QObject* Sender, ui::CloseAction& Action) {
    TF_DetailGrid5::FormClose(Sender, Action);
    if (Detalhe && Action != ui::CloseAction::None) Detalhe->AbreConfig();
}

// Offers the columns of titulo_pagar_modalidade as field names, read from the database catalogue
// in table order. The statement has no :WordSearch, so the word search is switched off.
void TF_BancoConfigBoleto::CampoClick(QObject*) {
    if (edtCampo->isEnabled()) edtCampo->setFocus();
    const db::Value v = PesquisaGlobalBanco("select upper(column_name) as \"Nome do Campo\" from information_schema.columns"
                                         " where table_schema = 'orbek_fin' and table_name = 'titulo_pagar_modalidade'"
                                         " order by ordinal_position",
                                         1, false)
                            .Open();
    if (v.isNullOrEmpty()) return;
    if (!emEdicaoCadBanco(MainTable)) MainTable->Edit();
    (*MainTable)["NOME_CAMPO"].setValue(v);
}

// Checks a typed name, which need not come from the look-up. Without a table there is no database
// to ask, and the test for it comes first so that the pointer is not followed.
void TF_BancoConfigBoleto::CampoExit(QObject*) {
    if (!MainTable || NomeCampoConfigBoletoValido(*MainTable->database(), edtCampo->Text().toStdString())) return;
    throw Refusal("Nome de Campo Inválido!");
}

// ---- Boleto print routine ----

TF_BancoNomeProcedureBoleto::TF_BancoNomeProcedureBoleto(QWidget* Owner) : ui::Form(Owner) {
    setObjectName(QStringLiteral("F_BancoNomeProcedureBoleto"));
    setCaption(ui::u("Impressão de Boletos"));
    formLayout()->addWidget(new ui::Label(this, {}, ui::u("Nome do procedimento que imprimirá os Boletos")));
    edtProcedure = new ui::DBEdit(this, QStringLiteral("edtProcedure"));
    edtProcedure->setDataField(QStringLiteral("PROCEDURE_IMPRIME_BOLETO"));
    // Bound here in the constructor to the global list form, unlike the register dialogs, which
    // bind on show. Without a list form the edit has no data source.
    if (F_Banco) edtProcedure->setDataSource(&F_Banco->DS_MainTable);
    formLayout()->addWidget(edtProcedure);
    auto* l = new QHBoxLayout;
    B_Ok = new ui::Button(this, QStringLiteral("B_Ok"), QStringLiteral("&Ok"));
    B_Cancela = new ui::Button(this, QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"));
    B_Cancela->ModalResult = ui::mrCancel;
    l->addWidget(B_Ok);
    l->addWidget(B_Cancela);
    formLayout()->addLayout(l);
    B_Ok->OnClick = ui::handler(this, &TF_BancoNomeProcedureBoleto::OkClick);
}

void TF_BancoNomeProcedureBoleto::OkClick(QObject*) {
    // Moves the text still held by the control into the field; otherwise the post below could miss
    // what was typed last.
    edtProcedure->commitData();
    if (F_Banco && emEdicaoCadBanco(&F_Banco->MainTable)) {
        // The post ends the editing, so Edit follows at once: the detail form underneath goes on
        // with the same row as before. The post also runs the list's MainTableBeforePost.
        F_Banco->MainTable.Post();
        F_Banco->MainTable.Edit();
    }
    setModalResult(ui::mrOk);
}

// ---- Layout copy ----

TF_BancoCopiaConfigBoleto::TF_BancoCopiaConfigBoleto(QWidget* Owner) : ui::Form(Owner) {
    setObjectName(QStringLiteral("F_BancoCopiaConfigBoleto"));
    setCaption(ui::u("Copiar Configuração do Boleto de um Banco para Outro"));
    auto* g = new QGridLayout;
    const QString negrito = QStringLiteral("font-weight: bold; color: navy;");
    g->addWidget(new ui::Label(this, {}, QStringLiteral("Banco Origem")), 0, 0);
    lblCodigoOrigem = new ui::Label(this, QStringLiteral("lblCodigoOrigem"));
    lblNomeOrigem = new ui::Label(this, QStringLiteral("lblNomeOrigem"));
    lblCodigoOrigem->setStyleSheet(negrito);
    lblNomeOrigem->setStyleSheet(negrito);
    g->addWidget(lblCodigoOrigem, 0, 1);
    g->addWidget(lblNomeOrigem, 0, 2);
    g->addWidget(new ui::Label(this, {}, QStringLiteral("Tipo Origem")), 1, 0);
    chkCodigoBarras = new ui::CheckBox(this, QStringLiteral("chkCodigoBarras"), ui::u("Código de Barras"));
    chkLinhaDigitavel = new ui::CheckBox(this, QStringLiteral("chkLinhaDigitavel"), ui::u("Linha Digitável"));
    g->addWidget(chkCodigoBarras, 1, 1);
    g->addWidget(chkLinhaDigitavel, 1, 2);
    g->addWidget(new ui::Label(this, {}, QStringLiteral("Banco Destino")), 2, 0);
    edtDestino = new ui::Edit(this, QStringLiteral("edtDestino"));
    edtDestino->setValidator(new QIntValidator(0, 999999, edtDestino));
    g->addWidget(edtDestino, 2, 1);
    B_Destino = new ui::SpeedButton(this, QStringLiteral("B_Destino"), QStringLiteral("..."));
    g->addWidget(B_Destino, 2, 2);
    lblNomeDestino = new ui::Label(this, QStringLiteral("lblNomeDestino"));
    g->addWidget(lblNomeDestino, 2, 3);
    formLayout()->addLayout(g);
    auto* l = new QHBoxLayout;
    B_Ok = new ui::Button(this, QStringLiteral("B_Ok"), QStringLiteral("&Ok"));
    B_Cancela = new ui::Button(this, QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"));
    B_Cancela->ModalResult = ui::mrCancel;
    l->addWidget(B_Ok);
    l->addWidget(B_Cancela);
    formLayout()->addLayout(l);
    // Both types start selected, so pressing Ok without touching the boxes asks for the whole
    // layout.
    chkCodigoBarras->setChecked(true);
    chkLinhaDigitavel->setChecked(true);
    OnShow = ui::handler(this, &TF_BancoCopiaConfigBoleto::FormShow);
    B_Ok->OnClick = ui::handler(this, &TF_BancoCopiaConfigBoleto::OkClick);
    B_Destino->OnClick = ui::handler(this, &TF_BancoCopiaConfigBoleto::DestinoClick);
    edtDestino->OnExit = ui::handler(this, &TF_BancoCopiaConfigBoleto::DestinoExit);
    edtDestino->OnKeyDown = [this](QObject*, int& tecla, Qt::KeyboardModifiers) {
        if (tecla == Qt::Key_F3) B_Destino->Click();
    };
}

void TF_BancoCopiaConfigBoleto::FormShow(QObject*) { chkCodigoBarras->setFocus(); }

// Picks the target bank by name and takes the second column, its code. The number is made whole
// before it becomes text, so 33.0 appears as "33", with no decimals or exponent. The exit is then
// called by hand to show the name.
void TF_BancoCopiaConfigBoleto::DestinoClick(QObject*) {
    edtDestino->setFocus();
    const db::Value v = PesquisaGlobalBanco("select /*PRG #6018 */ nome_banco as \"Nome\", codigo_banco as \"CÓDIGO\""
                                         "  from orbek_fin.banco where upper(nome_banco) like :WordSearch order by nome_banco",
                                         2, true)
                            .Open();
    if (v.isNullOrEmpty()) return;
    edtDestino->setText(QString::number(static_cast<qlonglong>(v.toDouble())));
    DestinoExit(edtDestino);
}

// Empty text converts to 0, and for 0 the name is cleared without asking the database.
void TF_BancoCopiaConfigBoleto::DestinoExit(QObject*) {
    const double destino = edtDestino->Text().toDouble();
    lblNomeDestino->setText(destino != 0 ? QString::fromStdString(
                                               BuscaCampo("orbek_fin.banco", "nome_banco", "codigo_banco", "", db::Value(destino))
                                                   .toString())
                                         : QString());
}

// Copies the chosen layout types after up to three questions. Example: both boxes are ticked and
// the source has bar code rows but none for the typed line. The first type passes silently and the
// second asks. On yes it is dropped, and the target is then checked and written for the bar code
// alone.
void TF_BancoCopiaConfigBoleto::OkClick(QObject*) {
    const double destino = edtDestino->Text().toDouble();
    // Tested before anything is read or written. Bank codes are whole numbers, so comparing them
    // as doubles is exact.
    if (destino == Origem) {
        edtDestino->setFocus();
        throw Refusal("Não é permitido fazer a copia para o mesmo banco!");
    }
    // This dialog has no table of its own, so it takes the database from a default query.
    db::Database& d = *db::Query().database();
    TiposConfigBoleto tipos{chkCodigoBarras->Checked(), chkLinhaDigitavel->Checked()};
    // Each entry pairs the flag of one type with its question, so a single loop handles both
    // types.
    const std::pair<bool TiposConfigBoleto::*, const char*> origem[] = {
        {&TiposConfigBoleto::CodigoBarra, "O Banco Origem não possui configurações para Código de Barras! Deseja continuar mesmo assim?"},
        {&TiposConfigBoleto::LinhaDigitavel, "O Banco Origem não possui configurações para Linha Digitável! Deseja continuar mesmo assim?"}};
    for (const auto& [tipo, pergunta] : origem) {
        if (!(tipos.*tipo)) continue;
        // Counted one type at a time: a count over both would hide that one is empty when the
        // other has rows.
        TiposConfigBoleto so{false, false};
        so.*tipo = true;
        if (ContaConfigBoleto(d, Origem, so) > 0) continue;
        // Any answer but yes ends the whole copy, not just this type. Nothing has been written by
        // then.
        if (ui::confirm(ui::u(pergunta)) != ui::mrYes) return;
        // The type is dropped from the copy and its box is cleared too, so a second press of Ok
        // does not ask about it again.
        tipos.*tipo = false;
        (tipo == &TiposConfigBoleto::CodigoBarra ? chkCodigoBarras : chkLinhaDigitavel)->setChecked(false);
    }
    // Nothing left to copy: stop without changes.
    if (!tipos.algum()) return;
    // Looks at the types still selected: target rows of a type dropped above do not bring up the
    // question. It comes before the copy, so a refusal leaves the target's rows as they were.
    if (ContaConfigBoleto(d, destino, tipos) > 0 &&
        ui::confirm(ui::u("O Banco Destino já possui configurações! Deseja regravá-las?")) != ui::mrYes)
        return;
    CopiaConfigBoleto(d, Origem, destino, tipos);
    ui::information(QStringLiteral("Copia Efetuada!"));
}

} // namespace orbek
