/*
 * Settles titles with cheques through two dialogs: a list of titles and cheques, and a form for
 * one cheque. Both work on the datasets of the open settlement screen, so they share its current
 * rows and hold no copy of the data. Showing the list opens one unit of work; adding, changing and
 * deleting rows then happen inside it. OK compares the two totals, writes the receipts and their
 * cheque links for a new settlement and ends the unit; Cancela or any other way out undoes it and
 * clears the screen's sets. The unit must be ended before those sets are cleared or reopened.
 */
#include "receivables/u_recebimento_titulo_cheque.h"

#include "forms/u_pesquisa_global.h"
#include "frame/leitor_serial.h"
#include "frame/u_orbek.h"
#include "frame/u_orbek_tela.h"
#include "platform/db/errors.h"
#include "platform/ui/clock.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"
#include "receivables/recebimento_cheque_regras.h"
#include "receivables/recebimento_unidade.h"
#include "receivables/u_recebimento_titulo.h"
#include "receivables/u_recebimento_titulo_banco.h"
#include "receivables/u_recebimento_titulo_banco_detalhe.h"

#include <QApplication>
#include <QGridLayout>
#include <QTimer>

#include <cmath>
#include <stdexcept>
#include <utility>

namespace orbek {

ui::FormRef<TF_Recebimento_Titulo_Cheque> F_Recebimento_Titulo_Cheque;
// Filled by the list's FormCreate. The cheque form finds the list through the reference above and
// tests it for null first, so it can also be shown without a list.
ui::FormRef<TF_Recebimento_Titulo_Cheque_Detalhe> F_Recebimento_Titulo_Cheque_Detalhe;

namespace {

using ui::u;

// Adds one column over the whole set in whole centavos, so rounding noise cannot build up between
// rows. A closed set counts as 0. For 19.99 and 0.02 the loop adds 1999 and 2 and returns 2001 /
// 100 = 20.01.
double somaCampo(db::Query& q, const char* Campo) {
    if (!q.Active()) return 0;
    // The walk leaves the cursor at the end of the set, and the edit and delete buttons act on the
    // current row. Without the bookmark, recomputing a total would change which row they hit.
    const db::Bookmark atual = q.GetBookmark();
    long long centavos = 0;
    // Rounding matters: 19.99 * 100 can land just below 1999 in binary floating point, and cutting
    // it off would lose a centavo.
    for (q.First(); !q.Eof(); q.Next()) centavos += std::llround(q[Campo].asFloat() * 100);
    if (q.BookmarkValid(atual)) q.GotoBookmark(atual);
    return static_cast<double>(centavos) / 100.0;
}

QString totalTexto(double v) {
    return ui::displayText(db::Value(v), db::FieldType::Float, QStringLiteral(",0.00"));
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The cheque list

TF_Recebimento_Titulo_Cheque::TF_Recebimento_Titulo_Cheque(QWidget* Owner) : TFilter(Owner) {
    setObjectName(QStringLiteral("F_Recebimento_Titulo_Cheque"));
    setCaption(u("Detalhes Recebimento"));
    setBorderIcons(false, false, false);
    QWidget* corpo = nullptr;
    auto* g = CorpoRecebimento(*this, corpo);
    auto rotulo = [&](const char* nome, const char* texto) { return new ui::Label(corpo, QString::fromLatin1(nome), u(texto)); };
    auto botao = [&](const char* nome, const char* texto) { return new ui::SpeedButton(corpo, QString::fromLatin1(nome), u(texto)); };
    // The grids take their data source at construction, so the settlement screen has to exist
    // before this dialog is created; otherwise they get a null source.
    DBGrid1 = GradeRecebimento(corpo, "DBGrid1", F_Recebimento_Titulo ? &F_Recebimento_Titulo->DS_Recebimento_Titulo : nullptr);
    ColunasTitulosRecebimento(DBGrid1);
    b_modifica_titulo = botao("b_modifica_titulo", "Modifica");
    b_exclui_titulo = botao("b_exclui_titulo", "Exclui");
    Label_Total_Receber = rotulo("Label_Total_Receber", "0,00");
    Edit1 = new ui::Edit(corpo, QStringLiteral("Edit1"));
    b_conta = botao("b_conta", "...");
    Label_Conta = rotulo("Label_Conta", "");
    Label_Banco = rotulo("Label_Banco", "");
    Label_Nome_Banco = rotulo("Label_Nome_Banco", "");
    Label_Agencia = rotulo("Label_Agencia", "");
    Label_Nome_Agencia = rotulo("Label_Nome_Agencia", "");
    DBGrid2 = GradeRecebimento(corpo, "DBGrid2", F_Recebimento_Titulo ? &F_Recebimento_Titulo->DS_Cheque_Pre : nullptr);
    for (const auto& [campo, titulo] : std::initializer_list<std::pair<const char*, const char*>>{
             {"CODIGO_BANCO", "Banco"}, {"CODIGO_AGENCIA", "Agência"}, {"NUMERO_CONTA", "Conta"},
             {"NUMERO_CHEQUE", "Cheque"}, {"VENCIMENTO", "Vencimento"}, {"VALOR", "Valor"}})
        DBGrid2->addColumn(QString::fromLatin1(campo), u(titulo), 90);
    b_adiciona = botao("b_adiciona", "Adiciona");
    b_modifica = botao("b_modifica", "Modifica");
    b_exclui = botao("b_exclui", "Exclui");
    Label_Total_Cheque = rotulo("Label_Total_Cheque", "0,00");

    g->addWidget(rotulo("Label_Titulos", "Títulos"), 0, 0);
    g->addWidget(DBGrid1, 1, 0, 1, 6);
    g->addWidget(b_modifica_titulo, 2, 0);
    g->addWidget(b_exclui_titulo, 2, 1);
    g->addWidget(rotulo("Label_Receber", "Total a Receber"), 2, 4);
    g->addWidget(Label_Total_Receber, 2, 5);
    g->addWidget(rotulo("Label_Conta_Corrente", "Conta Corrente"), 3, 0);
    g->addWidget(Edit1, 3, 1);
    g->addWidget(b_conta, 3, 2);
    g->addWidget(Label_Conta, 3, 3, 1, 3);
    g->addWidget(Label_Banco, 4, 1);
    g->addWidget(Label_Nome_Banco, 4, 2, 1, 2);
    g->addWidget(Label_Agencia, 4, 4);
    g->addWidget(Label_Nome_Agencia, 4, 5);
    g->addWidget(rotulo("Label_Cheques", "Cheques"), 5, 0);
    g->addWidget(DBGrid2, 6, 0, 1, 6);
    g->addWidget(b_adiciona, 7, 0);
    g->addWidget(b_modifica, 7, 1);
    g->addWidget(b_exclui, 7, 2);
    g->addWidget(rotulo("Label_Cheque", "Total Cheques"), 7, 4);
    g->addWidget(Label_Total_Cheque, 7, 5);

    OnCreate = ui::handler(this, &TF_Recebimento_Titulo_Cheque::FormCreate);
    OnDestroy = ui::handler(this, &TF_Recebimento_Titulo_Cheque::FormDestroy);
    OnShow = ui::handler(this, &TF_Recebimento_Titulo_Cheque::FormShow);
    OnClose = [this](QObject* s, ui::CloseAction& a) { FormClose(s, a); };
    // Leaving the field reports a bad account, while FormShow makes the same check silently.
    Edit1->OnExit = [this](QObject*) { ContaSaida(true); };
    b_conta->OnClick = ui::handler(this, &TF_Recebimento_Titulo_Cheque::b_contaClick);
    b_adiciona->OnClick = ui::handler(this, &TF_Recebimento_Titulo_Cheque::b_adicionaClick);
    b_modifica->OnClick = ui::handler(this, &TF_Recebimento_Titulo_Cheque::b_modificaClick);
    b_exclui->OnClick = ui::handler(this, &TF_Recebimento_Titulo_Cheque::b_excluiClick);
    b_modifica_titulo->OnClick = ui::handler(this, &TF_Recebimento_Titulo_Cheque::b_modifica_tituloClick);
    b_exclui_titulo->OnClick = ui::handler(this, &TF_Recebimento_Titulo_Cheque::b_exclui_tituloClick);
    DBGrid1->OnDblClick = ui::handler(this, &TF_Recebimento_Titulo_Cheque::b_modifica_tituloClick);
    DBGrid2->OnDblClick = ui::handler(this, &TF_Recebimento_Titulo_Cheque::b_modificaClick);
    // F3 obeys the button's state, so it does nothing while habilitaConta keeps the account
    // locked.
    Edit1->OnKeyDown = [this](QObject*, int& k, Qt::KeyboardModifiers) {
        if (k == Qt::Key_F3 && b_conta->isEnabled()) b_conta->Click();
    };
    // Insert and Ctrl+Delete test their buttons because FormShow disables them outside a new
    // settlement. Return has no such test, since changing a cheque is allowed in both modes.
    DBGrid2->OnKeyDown = [this](QObject*, int& k, Qt::KeyboardModifiers m) {
        if (k == Qt::Key_Insert && b_adiciona->isEnabled()) b_adiciona->Click();
        if (k == Qt::Key_Return) b_modifica->Click();
        if (k == Qt::Key_Delete && (m & Qt::ControlModifier) && b_exclui->isEnabled()) b_exclui->Click();
    };
    DBGrid1->OnKeyDown = [this](QObject*, int& k, Qt::KeyboardModifiers m) {
        if (k == Qt::Key_Return) b_modifica_titulo->Click();
        if (k == Qt::Key_Delete && (m & Qt::ControlModifier) && b_exclui_titulo->isEnabled()) b_exclui_titulo->Click();
    };
    // Left only through OK or Cancela.
    OnKeyDown = [](QObject*, int& k, Qt::KeyboardModifiers) {
        if (k == Qt::Key_F4) k = 0;
    };
}

TF_Recebimento_Titulo_Cheque::~TF_Recebimento_Titulo_Cheque() {
    // A unit still open when the dialog goes is a cancelled settlement.
    try {
        // Errors are swallowed because an exception leaving a destructor ends the program.
        if (UnidadeAberta()) fechaUnidade(false);
    } catch (...) {
    }
}

// Creates both detail dialogs once for the life of the list and publishes them through the global
// references.
void TF_Recebimento_Titulo_Cheque::FormCreate(QObject*) {
    cheque_ = ui::create<TF_Recebimento_Titulo_Cheque_Detalhe>(this);
    F_Recebimento_Titulo_Cheque_Detalhe = cheque_;
    recebimento_ = ui::create<TF_Recebimento_Titulo_Banco_Detalhe>(this);
    F_Recebimento_Titulo_Banco_Detalhe = recebimento_;
    // Keeps a saved receipt row inside this dialog's unit. With the flag false the detail dialog
    // would commit on its own, and Cancela could no longer take the change back.
    recebimento_->DentroDeUnidade = true;
}

// Clears the pointers after freeing, so a repeated call finds nothing to free.
void TF_Recebimento_Titulo_Cheque::FormDestroy(QObject*) {
    if (cheque_) cheque_->Free();
    if (recebimento_) recebimento_->Free();
    cheque_ = nullptr;
    recebimento_ = nullptr;
}

// Runs in FormShow and again before each change, so it has to accept a unit that is already open.
// The unit belongs to the database of the cheque query.
void TF_Recebimento_Titulo_Cheque::abreUnidade() {
    unidade_.Abre(*TelaRecebimentoAberta().Q_Cheque_Pre.database());
}

// True keeps the work of the unit, false undoes it. The datasets in memory are not touched here;
// Cancelar_Operacao brings them into line after an undo.
void TF_Recebimento_Titulo_Cheque::fechaUnidade(bool Grava) {
    unidade_.Fecha(Grava);
}

// Field and button change together, which also switches the F3 shortcut, since that handler looks
// at the button.
void TF_Recebimento_Titulo_Cheque::habilitaConta(bool Pode) {
    PintaEditavelRecebimento(Edit1, Pode);
    b_conta->setEnabled(Pode);
}

// Prepares the list for one settlement: button rights, the unit, both totals, then the account. An
// operacao_cheque of "N" means a new settlement; with other values rows can be changed but not
// added or removed.
void TF_Recebimento_Titulo_Cheque::FormShow(QObject*) {
    const bool novo = operacao_cheque == "N";
    for (QWidget* w : std::initializer_list<QWidget*>{b_adiciona, b_exclui, b_exclui_titulo}) w->setEnabled(novo);
    // Opened on showing rather than on the first change, so whatever the detail dialogs post
    // afterwards can be undone as one piece.
    abreUnidade();
    Total_Receber();
    Valor_Total_Cheque();
    const ContaTipoBaixaRecebimento tipo = LeContaTipoBaixaRecebimento();
    Edit1->setText(tipo.NumeroConta);
    // An account that does not pass stays writable, so the user picks one.
    const bool valida = ContaSaida(false);
    // A valid account is locked when the settlement type does not let it be changed (valida true,
    // AlteraConta false gives false). An account that fails the check gives true whatever
    // AlteraConta says.
    habilitaConta(!valida || tipo.AlteraConta);
}

// Checks the typed account and shows its bank and branch. On failure the five labels are emptied,
// so details of the previous account never stand beside a bad number. Mostra controls just the
// message; the focus goes back to the field in both cases.
bool TF_Recebimento_Titulo_Cheque::ContaSaida(bool Mostra) {
    db::Query q;
    if (!LeContaRecebimento(q, Edit1->text())) {
        for (ui::Label* l : {Label_Conta, Label_Banco, Label_Nome_Banco, Label_Agencia, Label_Nome_Agencia}) l->clear();
        if (Mostra) ui::error(u("Número de Conta Corrente Inválido !"));
        // FormShow calls this before habilitaConta, so the field may still be disabled from an
        // earlier showing and could not take the focus.
        if (Edit1->isVisible() && Edit1->isEnabled()) setActiveControl(Edit1);
        return false;
    }
    Label_Conta->setText(u(q["NOME"].asString()));
    Label_Banco->setText(u(q["CODIGO_BANCO"].asString()));
    Label_Nome_Banco->setText(u(q["NOME_BANCO"].asString()));
    Label_Agencia->setText(u(q["CODIGO_AGENCIA"].asString()));
    Label_Nome_Agencia->setText(u(q["NOME_AGENCIA"].asString()));
    return true;
}

// Choosing an account by search is not an exit from the field, so the check that fills the labels
// is called by hand.
void TF_Recebimento_Titulo_Cheque::b_contaClick(QObject*) {
    if (PesquisaContaRecebimento(*this, Edit1, true)) ContaSaida(true);
}

double TF_Recebimento_Titulo_Cheque::Valor_Total_Cheque() {
    const double total = somaCampo(TelaRecebimentoAberta().Q_Cheque_Pre, "VALOR");
    Label_Total_Cheque->setText(totalTexto(total));
    return total;
}

// Sums the net amounts, not the gross ones, because the net total is what the cheques must match
// in B_OKClick.
double TF_Recebimento_Titulo_Cheque::Total_Receber() {
    const double total = somaCampo(TelaRecebimentoAberta().Q_Recebimento_Titulo, "VALOR_LIQUIDO");
    Label_Total_Receber->setText(totalTexto(total));
    return total;
}

// Decides whether another cheque may be added. Two titles with no cheque allow it, two titles with
// one cheque do not, and one title with three cheques still does. Deleting a title or a cheque can
// lift the block, so both deletions call this again.
void TF_Recebimento_Titulo_Cheque::regraAdiciona() {
    TF_Recebimento_Titulo& tela = TelaRecebimentoAberta();
    const int titulos = tela.Q_Recebimento_Titulo.Active() ? tela.Q_Recebimento_Titulo.RecordCount() : 0;
    const int cheques = tela.Q_Cheque_Pre.Active() ? tela.Q_Cheque_Pre.RecordCount() : 0;
    b_adiciona->setEnabled(operacao_cheque == "N" && !(titulos >= 2 && cheques >= 1));
}

void TF_Recebimento_Titulo_Cheque::b_adicionaClick(QObject*) {
    if (!b_adiciona->isEnabled()) return;
    abreUnidade();
    // Set before the cheque form opens, because its FormShow reads this value to decide whether to
    // fill in the defaults of a new cheque.
    operacao = "N";
    db::Query& cheques = TelaRecebimentoAberta().Q_Cheque_Pre;
    // Just the first cheque is offered the full amount to receive. For a later one that proposal
    // would exceed what is left, so its value is typed by the user.
    cheque_->mostra_valor = !cheques.Active() || cheques.IsEmpty();
    cheque_->NovoRegistro(cheques);
    // Counted again after the form returns, as the number of cheques may have changed while it was
    // open.
    regraAdiciona();
    Valor_Total_Cheque();
}

void TF_Recebimento_Titulo_Cheque::b_modificaClick(QObject*) {
    db::Query& cheques = TelaRecebimentoAberta().Q_Cheque_Pre;
    if (!cheques.Active() || cheques.IsEmpty()) return;
    abreUnidade();
    // Marks a change of an existing cheque, so the form does not replace its customer and value
    // with the defaults of a new one.
    operacao = "A";
    cheque_->B_Novo->setEnabled(operacao_cheque == "N");
    cheque_->AlteraRegistro(cheques);
    Valor_Total_Cheque();
}

// Tests the button as well as the set, since outside a new settlement cheques may not be removed.
// The question to the user is asked in ExcluiCheque.
void TF_Recebimento_Titulo_Cheque::b_excluiClick(QObject*) {
    db::Query& cheques = TelaRecebimentoAberta().Q_Cheque_Pre;
    if (!b_exclui->isEnabled() || !cheques.Active() || cheques.IsEmpty()) return;
    abreUnidade();
    cheque_->ExcluiCheque(cheques);
    // With two titles, deleting their single cheque makes adding one possible again.
    regraAdiciona();
    Valor_Total_Cheque();
}

// Changing a title is allowed in both modes. The total is read again because the detail dialog can
// alter the net amount.
void TF_Recebimento_Titulo_Cheque::b_modifica_tituloClick(QObject*) {
    db::Query& w = TelaRecebimentoAberta().Q_Recebimento_Titulo;
    if (!w.Active() || w.IsEmpty()) return;
    abreUnidade();
    recebimento_->AlteraRegistro(w);
    Total_Receber();
}

void TF_Recebimento_Titulo_Cheque::b_exclui_tituloClick(QObject*) {
    db::Query& w = TelaRecebimentoAberta().Q_Recebimento_Titulo;
    if (!b_exclui_titulo->isEnabled() || !w.Active() || w.IsEmpty()) return;
    // Asked before the unit is touched, so a refusal changes nothing.
    if (ui::confirm(u("Deseja excluir registro?"), ui::mbYesNo) != ui::mrYes) return;
    abreUnidade();
    // Under the apply's own savepoint, inside the settlement's unit.
    ExcluiAplicandoRecebimento(w);
    Total_Receber();
    // Going from two titles to one lifts the limit of a single cheque.
    regraAdiciona();
}

// Writes one receipt for each title row and one link for each pair of receipt and cheque. One
// title paid by three cheques gives one receipt and three links; two titles paid by one cheque
// give two receipts and two links. It must run inside the open unit, so a failure halfway takes
// the earlier inserts back, and it leaves both cursors at the end.
void TF_Recebimento_Titulo_Cheque::gravaRecibos() {
    TF_Recebimento_Titulo& tela = TelaRecebimentoAberta();
    db::Query& w = tela.Q_Recebimento_Titulo;
    db::Query& cheques = tela.Q_Cheque_Pre;
    db::Query recibo;
    recibo.SQL().Add("insert into orbek_fin.recebimento_titulo_cheque (id_recebimento_titulo_cheque, sequencial_titulo_receber,");
    recibo.SQL().Add("  codigo_tipo_baixa, valor_bruto, valor_liquido, acrescimo1, acrescimo2, desconto1, desconto2, data,");
    recibo.SQL().Add("  conta_acrescimo1, conta_acrescimo2, conta_desconto1, conta_desconto2)");
    // The trunc drops the time of day, so the receipt carries a plain date.
    recibo.SQL().Add("values (:ID, :TITULO, :TIPO, :BRUTO, :LIQUIDO, :A1, :A2, :D1, :D2, trunc(cast(:DATA as timestamp)),");
    recibo.SQL().Add("  :CA1, :CA2, :CD1, :CD2)");
    db::Query liga;
    liga.SQL().Add("insert into orbek_fin.link_recebimento_cheque (id_link_recebimento_cheque, id_recebimento_titulo_cheque,");
    liga.SQL().Add("  sequencial_cheque_pre)");
    liga.SQL().Add("values (nextval('orbek_fin.sq_link_recebimento_cheque'), :RECIBO, :CHEQUE)");
    for (w.First(); !w.Eof(); w.Next()) {
        // The number is fetched before the insert because the link rows below need it as well. The
        // links draw their own numbers in the SQL.
        const double id = ProximaSequencia("orbek_fin.sq_recebimento_titulo_cheque");
        recibo.ParamByName("ID").setAsFloat(id);
        recibo.ParamByName("TITULO").setAsFloat(w["SEQUENCIAL_TITULO_RECEBER"].asFloat());
        recibo.ParamByName("TIPO").setAsFloat(w["CODIGO_TIPO_BAIXA"].asFloat());
        const std::pair<const char*, const char*> valores[] = {{"BRUTO", "VALOR_BRUTO"}, {"LIQUIDO", "VALOR_LIQUIDO"},
                                                               {"A1", "ACRESCIMO1"},     {"A2", "ACRESCIMO2"},
                                                               {"D1", "DESCONTO1"},      {"D2", "DESCONTO2"}};
        for (const auto& [p, c] : valores) recibo.ParamByName(p).setAsFloat(w[c].asFloat());
        const std::pair<const char*, const char*> contas[] = {
            {"CA1", "CONTA_ACRESCIMO1"}, {"CA2", "CONTA_ACRESCIMO2"}, {"CD1", "CONTA_DESCONTO1"}, {"CD2", "CONTA_DESCONTO2"}};
        // Accounts are passed as plain values, not through asFloat like the amounts, so a row
        // without an account stores null rather than a number.
        for (const auto& [p, c] : contas) recibo.ParamByName(p).setValue(w[c].value());
        recibo.ParamByName("DATA").setAsDateTime(w["DATA"].asDateTime());
        recibo.ExecSQL();
        // The cheque set has to be rewound for each title; otherwise the second title would start
        // at the end and get no links.
        for (cheques.First(); !cheques.Eof(); cheques.Next()) {
            liga.ParamByName("RECIBO").setAsFloat(id);
            liga.ParamByName("CHEQUE").setAsFloat(cheques["SEQUENCIAL_CHEQUE_PRE"].asFloat());
            liga.ExecSQL();
        }
    }
}

// Ends the settlement when the net amounts and the cheques agree. Titles of 100.00 and 50.00 need
// cheques of 150.00 in total; 149.99 is refused. A refusal returns with the unit still open and
// the dialog on screen, so the user can correct the rows.
void TF_Recebimento_Titulo_Cheque::B_OKClick(QObject*) {
    TF_Recebimento_Titulo& tela = TelaRecebimentoAberta();
    // Both sums are taken from the rows again instead of from the labels, which hold formatted
    // text.
    if (!TotaisIguaisCentavos(somaCampo(tela.Q_Recebimento_Titulo, "VALOR_LIQUIDO"), somaCampo(tela.Q_Cheque_Pre, "VALOR"))) {
        ui::warning(u("Valores do(s) Recebimento(s) e do(s) Cheque(s) não podem ser diferentes !\nProcessamento Cancelado."));
        return;
    }
    abreUnidade();
    // Nothing of the settlement stays on an error: its cheques and receipts go back together.
    ConcluiUnidadeRecebimento(
        *this, [this](bool Grava) { fechaUnidade(Grava); },
        [&] {
            // A new settlement gets its receipts from the explicit inserts, so changes still
            // cached on the title rows are dropped first. In the other mode there is nothing to
            // insert: the detail dialogs have already posted their changes inside the unit.
            if (operacao_cheque == "N") {
                tela.Q_Recebimento_Titulo.CancelUpdates();
                gravaRecibos();
            }
        },
        [this] { Cancelar_Operacao(); });
    tela.Q_Cheque_Pre.CancelUpdates();
    tela.b_executa->Click();
    setModalResult(ui::mrOk);
    // The unit has ended by now, so FormClose finds none open and does not cancel the finished
    // settlement.
    Close();
}

// Clears what the settlement screen still holds in memory after an undo; it does not undo anything
// in the database. Call it after fechaUnidade(false): reopening the cheque set while the unit is
// open would read the cheques that are about to disappear.
void TF_Recebimento_Titulo_Cheque::Cancelar_Operacao() {
    if (!F_Recebimento_Titulo) return;
    TF_Recebimento_Titulo& tela = *F_Recebimento_Titulo;
    tela.Q_Recebimento_Titulo.CancelUpdates();
    tela.Q_Recebimento_Titulo.Close();
    // The cheques went back with the unit; the set is emptied to match.
    tela.Q_Cheque_Pre.CancelUpdates();
    if (tela.Q_Cheque_Pre.Active()) {
        tela.Q_Cheque_Pre.Close();
        tela.Q_Cheque_Pre.Open();
    }
}

// The modal result is set before closing so the caller sees a cancellation. If Close runs
// FormClose while the unit is open, the undo already happens there and the two calls after it
// repeat that work.
void TF_Recebimento_Titulo_Cheque::B_CancelaClick(QObject*) {
    setModalResult(ui::mrCancel);
    Close();
    fechaUnidade(false);
    Cancelar_Operacao();
}

// Covers a close that did not pass through OK or Cancela. An open unit is the sign that the
// settlement was not finished; with none open the sets are left alone.
void TF_Recebimento_Titulo_Cheque::FormClose(QObject*, ui::CloseAction&) {
    if (!UnidadeAberta()) return;
    fechaUnidade(false);
    Cancelar_Operacao();
}

// ---------------------------------------------------------------------------------------------
// The cheque dialog

TF_Recebimento_Titulo_Cheque_Detalhe::TF_Recebimento_Titulo_Cheque_Detalhe(QWidget* Owner) : TF_DetailGrid2(Owner) {
    setObjectName(QStringLiteral("F_Recebimento_Titulo_Cheque_Detalhe"));
    setCaption(u("Detalhe Recebimento Cheque"));
    // The data-aware fields edit the current row of the set that the list shows in DBGrid2, so
    // what is typed goes straight to that row.
    db::DataSource* ds = F_Recebimento_Titulo ? &F_Recebimento_Titulo->DS_Cheque_Pre : nullptr;
    QWidget* corpo = nullptr;
    auto* g = CorpoRecebimento(*this, corpo);
    auto edicao = [&](const char* nome, const char* campo) { return EdicaoRecebimento(corpo, nome, ds, campo); };
    auto data = [&](const char* nome, const char* campo) { return DataRecebimento(corpo, nome, ds, campo); };
    auto rotulo = [&](const char* nome, const char* t) { return new ui::Label(corpo, QString::fromLatin1(nome), u(t)); };
    auto botao = [&](const char* nome, const char* t) { return new ui::SpeedButton(corpo, QString::fromLatin1(nome), u(t)); };
    DBEdit_CodigoBarra = edicao("DBEdit_CodigoBarra", "CODIGO_BARRA");
    b_codigo_barra = botao("b_codigo_barra", "Código Barra");
    b_leitor = botao("b_leitor", "Configurar");
    Lamp_Leitor = rotulo("Lamp_Leitor", "●");
    Lamp_Leitor->setToolTip(u("Leitor Desativado"));
    DBEdit_Banco = edicao("DBEdit_Banco", "CODIGO_BANCO");
    b_banco = botao("b_banco", "...");
    Label_Banco = rotulo("Label_Banco", "");
    DBEdit_Agencia = edicao("DBEdit_Agencia", "CODIGO_AGENCIA");
    DBEdit_Conta = edicao("DBEdit_Conta", "NUMERO_CONTA");
    DBEdit_Cheque = edicao("DBEdit_Cheque", "NUMERO_CHEQUE");
    DBDate_Vencimento_Original = data("DBDate_Vencimento_Original", "VENCIMENTO_ORIGINAL");
    DBDate_Vencimento = data("DBDate_Vencimento", "VENCIMENTO");
    DBEdit_Valor = edicao("DBEdit_Valor", "VALOR");
    DBEdit_Portador = edicao("DBEdit_Portador", "PORTADOR");
    DBEdit_Especie = edicao("DBEdit_Especie", "CODIGO_ESPECIE");
    b_especie = botao("b_especie", "...");
    DBText_Especie = new ui::DBText(corpo, QStringLiteral("DBText_Especie"));
    DBText_Especie->setDataSource(ds);
    DBText_Especie->setDataField(QStringLiteral("DESCRICAO_ESPECIE"));
    Label_Cliente = rotulo("Label_Cliente", "");
    Label_Empenho_Titulo = rotulo("Label_Empenho_Titulo", "Empenho");
    Label_Empenho = rotulo("Label_Empenho", "");
    // Holds the current layout row. The l++ on the last widget of a row moves to the next one, so
    // a widget added after it lands one row lower.
    int l = 0;
    g->addWidget(rotulo("Label_CodigoBarra", "Código de Barras"), l, 0);
    g->addWidget(DBEdit_CodigoBarra, l, 1, 1, 3);
    g->addWidget(b_codigo_barra, l, 4);
    g->addWidget(b_leitor, l, 5);
    g->addWidget(Lamp_Leitor, l++, 6);
    g->addWidget(rotulo("Label_BancoCodigo", "Banco"), l, 0);
    g->addWidget(DBEdit_Banco, l, 1);
    g->addWidget(b_banco, l, 2);
    g->addWidget(Label_Banco, l++, 3, 1, 3);
    g->addWidget(rotulo("Label_Agencia", "Agência"), l, 0);
    g->addWidget(DBEdit_Agencia, l, 1);
    g->addWidget(rotulo("Label_Conta", "Conta"), l, 2);
    g->addWidget(DBEdit_Conta, l, 3);
    g->addWidget(rotulo("Label_Cheque", "Cheque"), l, 4);
    g->addWidget(DBEdit_Cheque, l++, 5);
    g->addWidget(rotulo("Label_Vencimento_Original", "Vencimento Original"), l, 0);
    g->addWidget(DBDate_Vencimento_Original, l, 1);
    g->addWidget(rotulo("Label_Vencimento", "Vencimento"), l, 2);
    g->addWidget(DBDate_Vencimento, l, 3);
    g->addWidget(rotulo("Label_Valor", "Valor"), l, 4);
    g->addWidget(DBEdit_Valor, l++, 5);
    g->addWidget(rotulo("Label_Portador", "Portador"), l, 0);
    g->addWidget(DBEdit_Portador, l++, 1, 1, 5);
    g->addWidget(rotulo("Label_Especie", "Espécie"), l, 0);
    g->addWidget(DBEdit_Especie, l, 1);
    g->addWidget(b_especie, l, 2);
    g->addWidget(DBText_Especie, l++, 3, 1, 3);
    g->addWidget(rotulo("Label_ClienteTitulo", "Cliente"), l, 0);
    g->addWidget(Label_Cliente, l++, 1, 1, 5);
    g->addWidget(Label_Empenho_Titulo, l, 0);
    g->addWidget(Label_Empenho, l++, 1, 1, 5);
    FirstTabField = DBEdit_Banco;

    DBEdit_CodigoBarra->OnExit = [this](QObject*) { CodigoBarraSaida(); };
    DBDate_Vencimento_Original->OnExit = [this](QObject*) { VencimentoOriginalSaida(); };
    DBDate_Vencimento->OnExit = [this](QObject*) { VencimentoSaida(); };
    DBEdit_Banco->OnExit = [this](QObject*) { BancoSaida(); };
    // Refreshes the description when the code is left. In browse state the row cannot be written,
    // and the code has not been edited, so nothing is done.
    DBEdit_Especie->OnExit = [this](QObject*) {
        if (!MainTable || MainTable->State() == db::DataSetState::Browse) return;
        (*MainTable)["DESCRICAO_ESPECIE"].setValue(
            BuscaCampo("orbek_fin.especie_titulo", "descricao", "codigo_especie", "", (*MainTable)["CODIGO_ESPECIE"].value()));
    };
    b_leitor->OnClick = ui::handler(this, &TF_Recebimento_Titulo_Cheque_Detalhe::b_leitorClick);
    b_codigo_barra->OnClick = ui::handler(this, &TF_Recebimento_Titulo_Cheque_Detalhe::b_codigo_barraClick);
    b_banco->OnClick = ui::handler(this, &TF_Recebimento_Titulo_Cheque_Detalhe::b_bancoClick);
    b_especie->OnClick = ui::handler(this, &TF_Recebimento_Titulo_Cheque_Detalhe::b_especieClick);
    DBEdit_Banco->OnKeyDown = ui::AtalhoF3(b_banco);
    DBEdit_Especie->OnKeyDown = ui::AtalhoF3(b_especie);
}

TF_Recebimento_Titulo_Cheque_Detalhe::~TF_Recebimento_Titulo_Cheque_Detalhe() {
    // An open port would go on delivering packets to a handler that belongs to this dialog.
    if (leitor_) leitor_->Fecha();
}

void TF_Recebimento_Titulo_Cheque_Detalhe::pinta(QWidget* w, bool Editavel) {
    PintaEditavelRecebimento(w, Editavel);
}

// Prepares the form for the current cheque in order: defaults of a new row, looked-up names, the
// rule on the number of cheques, then the reader. The rule can reject the new row, in which case
// the reader is not set up.
void TF_Recebimento_Titulo_Cheque_Detalhe::FormShow(QObject* Sender) {
    setActiveControl(DBEdit_Banco);
    TF_DetailGrid2::FormShow(Sender);
    TF_Recebimento_Titulo& tela = TelaRecebimentoAberta();
    db::Query& w = tela.Q_Recebimento_Titulo;
    const bool unificado = ConfiguracaoRecebimento("plano_contas_unificado") != 0;
    Label_Empenho_Titulo->setText(u(unificado ? "Conta Contábil" : "Empenho"));
    TF_Recebimento_Titulo_Cheque* lista = F_Recebimento_Titulo_Cheque;
    const bool inserindo = MainTable && MainTable->State() == db::DataSetState::Insert;
    // Defaults apply just to a row being inserted from the list in "N" mode. Customer and empenho
    // come from the title under the cursor, also when several titles are settled together.
    if (lista && lista->operacao == "N" && inserindo && w.Active() && !w.IsEmpty()) {
        db::DataSet& c = *MainTable;
        c["CODIGO_CLIENTE"].setValue(w["CODIGO_CLIENTE"].value());
        c["CODIGO_EMPENHO"].setValue(w["CODIGO_EMPENHO"].value());
        c["NUMERO_COBRANCA"].setAsFloat(0);
        // Proposes the sum over the titles, not the current one: net amounts of 100.00 and 50.00
        // give a cheque of 150.00.
        if (mostra_valor) c["VALOR"].setAsFloat(somaCampo(w, "VALOR_LIQUIDO"));
    }
    // The row holds codes, so the names are looked up on each showing. A code with no match clears
    // its label instead of leaving the previous name.
    if (MainTable) {
        const db::Value empenho =
            BuscaCampo("orbek_ger.empenho", "descricao", "codigo_empenho", "", (*MainTable)["CODIGO_EMPENHO"].value());
        Label_Empenho->setText(empenho.isNull() ? QString() : u(empenho.toString()));
        const db::Value cliente =
            BuscaCampo("orbek_fin.cliente", "nome_cliente", "codigo_cliente", "", (*MainTable)["CODIGO_CLIENTE"].value());
        Label_Cliente->setText(cliente.isNull() ? QString() : u(cliente.toString()));
    }

    // Several titles are paid by exactly one cheque; one title by any number.
    const int titulos = w.Active() ? w.RecordCount() : 0;
    // With two titles and one cheque already inserted, a new row is thrown away and the form
    // closes, while an existing cheque can still be edited but B_Novo is disabled. One title, or
    // no cheque yet, takes this first branch.
    if (titulos < 2 || tela.v_total_cheques_inserido < 1) {
        if (lista) lista->b_adiciona->setEnabled(lista->operacao_cheque == "N");
        B_Novo->setEnabled(!lista || lista->operacao_cheque == "N");
    } else if (inserindo) {
        // Removes the row just appended, together with the defaults filled in above, so no empty
        // cheque stays in the list.
        MainTable->Cancel();
        if (lista) lista->b_adiciona->setEnabled(false);
        // Setting the result is put off to the next turn of the event loop, after this show
        // handler has returned. Passing this as context drops the call if the dialog is destroyed
        // first.
        QTimer::singleShot(0, this, [this] { setModalResult(ui::mrCancel); });
        return;
    } else {
        B_Novo->setEnabled(false);
    }

    // The reader.
    utiliza_leitor_cheque = ConfiguracaoRecebimento("utiliza_leitor_cheque");
    const bool leitor = utiliza_leitor_cheque == 1;
    b_leitor->setVisible(leitor);
    Lamp_Leitor->setVisible(leitor);
    // With a reader the four identifying fields are locked, since AplicaLeitura fills them from
    // the code. Without one they are typed and the barcode field is locked instead.
    for (QWidget* e : std::initializer_list<QWidget*>{DBEdit_Banco, DBEdit_Agencia, DBEdit_Conta, DBEdit_Cheque}) pinta(e, !leitor);
    b_banco->setEnabled(!leitor);
    if (!leitor) {
        pinta(DBEdit_CodigoBarra, false);
        b_codigo_barra->setEnabled(false);
    } else {
        try {
            ConfiguraLeitor();
            // Type "L" leaves the barcode field open at once, as the code arrives there like typed
            // text. For other types the field stays locked until b_codigo_barra opens it.
            const bool teclado = Tipo_Leitor == "L";
            pinta(DBEdit_CodigoBarra, teclado);
            b_codigo_barra->setEnabled(!teclado);
        } catch (...) {
            // If the reader's parameters cannot be read, the barcode field is opened for typing.
            // The bank, branch, account and cheque fields are locked at this point, so this is the
            // way left to enter them.
            pinta(DBEdit_CodigoBarra, true);
            b_codigo_barra->setEnabled(false);
        }
    }
    if (DBEdit_CodigoBarra->isVisible() && DBEdit_CodigoBarra->isEnabled()) setActiveControl(DBEdit_CodigoBarra);
}

// Reads the reader's parameter row and opens the serial port when the type is "S". Without a row
// the type is empty, which FormShow treats like a reader that does not type. A port failure is
// shown as a message and not passed on, so the form still opens.
void TF_Recebimento_Titulo_Cheque_Detalhe::ConfiguraLeitor() {
    db::Query q;
    AbreParametroLeitor(q);
    Tipo_Leitor = q.IsEmpty() ? std::string() : q["TIPO_LEITOR"].asString();
    if (q.IsEmpty() || Tipo_Leitor != "S") return;
    try {
        // The port object is made once and reused, so its two handlers are attached a single time.
        if (!leitor_) {
            leitor_ = serial::Fabrica()(this);
            leitor_->OnPacket = [this](const QByteArray& p) { ComDataPacket1Packet(p); };
            leitor_->OnAbertura = [this](bool aberto) {
                Lamp_Leitor->setToolTip(u(aberto ? "Leitor Ativado" : "Leitor Desativado"));
            };
        }
        // An open port is closed first, so the new settings are in place before it opens again.
        if (leitor_->Aberto()) leitor_->Fecha();
        leitor_->Configura(ConfiguracaoLeitorCheque(q));
        leitor_->Abre();
    } catch (const std::exception&) {
        ui::error(u(kMensagemLeitorCodBar));
    }
}

void TF_Recebimento_Titulo_Cheque_Detalhe::b_leitorClick(QObject*) {
    // The port's own set-up is the parameter row; the button re-reads it and reopens the port.
    try {
        // Closed here because ConfiguraLeitor returns early when the type is no longer "S" and
        // would then leave the old port open.
        if (leitor_ && leitor_->Aberto()) leitor_->Fecha();
        ConfiguraLeitor();
    } catch (...) {
    }
}

void TF_Recebimento_Titulo_Cheque_Detalhe::ComDataPacket1Packet(const QByteArray& Pacote) {
    // Packets are dropped unless this form is the active window, so a cheque passed through the
    // reader while another window or a message is in front does not alter the row.
    if (!isVisible() || QApplication::activeWindow() != this) return;
    AplicaLeitura(Pacote.toStdString());
}

// Splits a cheque code into its parts and writes them to the current row. A failure at any step
// becomes a message and a false result, never an exception, so it can be called from the port's
// handler and from a field exit.
bool TF_Recebimento_Titulo_Cheque_Detalhe::AplicaLeitura(const std::string& Texto) {
    try {
        if (!MainTable) throw std::runtime_error("sem registro");
        db::DataSet& c = *MainTable;
        // A row being browsed must be put in edit before it is written; one already in insert or
        // edit is left as it is.
        if (c.State() == db::DataSetState::Browse) c.Edit();
        // The whole text is parsed before the first field is written, so a code that cannot be
        // parsed leaves the old values in place.
        const LeituraCheque l = LeCheque(Texto);
        c["CODIGO_BANCO"].setAsString(l.Banco);
        // Setting the field by code is not an exit from it, so the bank name is refreshed by hand.
        BancoSaida();
        c["CODIGO_AGENCIA"].setAsString(l.Agencia);
        c["NUMERO_CHEQUE"].setAsString(l.Cheque);
        c["NUMERO_CONTA"].setAsString(l.Conta);
        c["CODIGO_BARRA"].setAsString(l.Codigo);
        // Moves on to the due date, which the reading does not supply.
        if (DBDate_Vencimento_Original->isVisible() && DBDate_Vencimento_Original->isEnabled())
            setActiveControl(DBDate_Vencimento_Original);
        return true;
    } catch (...) {
        ui::error(u("Erro na leitura do cheque!"));
        return false;
    }
}

bool TF_Recebimento_Titulo_Cheque_Detalhe::CodigoBarraSaida() {
    // Applying the code moves the focus on, which leaves this field again: one pass is enough.
    if (!MainTable || saindoCodigo_) return true;
    saindoCodigo_ = true;
    // Resets the flag on each way out, including an exception; if it stayed set, later exits from
    // the field would be ignored.
    struct Fim {
        bool& b;
        ~Fim() { b = false; }
    } fim{saindoCodigo_};
    if (utiliza_leitor_cheque == 1 && !DBEdit_CodigoBarra->isReadOnly())
        AplicaLeitura((*MainTable)["CODIGO_BARRA"].asString());
    // The length is checked after the reading, on the code AplicaLeitura stored, and just for a
    // new cheque. An empty code passes, so a cheque can be entered without one.
    if (MainTable->State() == db::DataSetState::Insert) {
        const QString codigo = u((*MainTable)["CODIGO_BARRA"].asString());
        if (!codigo.isEmpty() && codigo.size() != kTamanhoCodigoBarraCheque) {
            ui::error(u("Quantidade de caracteres inválida para o código de barras !"));
            setActiveControl(DBEdit_CodigoBarra);
            return false;
        }
    }
    // The button is enabled when the field is normally locked, so the field is locked again after
    // use. For a typing reader the button is disabled and the field stays open for the next code.
    if (b_codigo_barra->isEnabled()) pinta(DBEdit_CodigoBarra, false);
    return true;
}

// Opens the barcode field for typing; CodigoBarraSaida locks it again when the field is left with
// a code it accepts.
void TF_Recebimento_Titulo_Cheque_Detalhe::b_codigo_barraClick(QObject*) {
    pinta(DBEdit_CodigoBarra, true);
    setActiveControl(DBEdit_CodigoBarra);
}

namespace {
// Today by the workstation's clock, at midnight. A due date of today equals this value and passes
// a "less than" test; compared with the current time, say 14:30, it would be refused.
db::DateTime hojeCheque() {
    const QDate d = ui::workstationNow().date();
    return db::DateTime::fromDate(d.year(), d.month(), d.day());
}
} // namespace

// Applies to new cheques, so an existing one whose date has since passed can still be edited. An
// empty date is accepted without copying.
bool TF_Recebimento_Titulo_Cheque_Detalhe::VencimentoOriginalSaida() {
    if (!MainTable || MainTable->State() != db::DataSetState::Insert) return true;
    db::DataSet& c = *MainTable;
    if (c["VENCIMENTO_ORIGINAL"].isNull()) return true;
    if (c["VENCIMENTO_ORIGINAL"].asDateTime() < hojeCheque()) {
        ui::error(u("Data de vencimento não pode ser menor que a data atual!"));
        setActiveControl(DBDate_Vencimento_Original);
        return false;
    }
    // Runs on each accepted exit, so a different VENCIMENTO typed earlier is replaced by the
    // original date.
    c["VENCIMENTO"].setValue(c["VENCIMENTO_ORIGINAL"].value());
    return true;
}

// Unlike the check on the original date, this one also runs for existing cheques. It reports and
// returns the focus but leaves the entered date in the row.
void TF_Recebimento_Titulo_Cheque_Detalhe::VencimentoSaida() {
    if (!MainTable || (*MainTable)["VENCIMENTO"].isNull()) return;
    if ((*MainTable)["VENCIMENTO"].asDateTime() < hojeCheque()) {
        ui::error(u("Data de vencimento não pode ser menor que a data atual!"));
        setActiveControl(DBDate_Vencimento);
    }
}

// Reads the code from the row, not from the edit, so it serves both a typed bank and one set by
// the reader or the search.
void TF_Recebimento_Titulo_Cheque_Detalhe::BancoSaida() {
    if (!MainTable) return;
    const db::Value nome = BuscaCampo("orbek_fin.banco", "nome_banco", "codigo_banco", "", (*MainTable)["CODIGO_BANCO"].value());
    Label_Banco->setText(nome.isNull() ? QString() : u(nome.toString()));
}

// Uses the shared search form, created on first need and kept for other callers, so the query and
// both options are set anew before each opening.
void TF_Recebimento_Titulo_Cheque_Detalhe::b_bancoClick(QObject*) {
    if (!F_PesquisaGlobal) F_PesquisaGlobal = ui::create<TF_PesquisaGlobal>(nullptr);
    TF_PesquisaGlobal& p = *F_PesquisaGlobal;
    p.Query.Close();
    p.Query.SQL().setText("select b.nome_banco as \"Banco\", b.codigo_banco as \"Código\" from orbek_fin.banco b"
                          " where upper(b.nome_banco) like :WordSearch");
    // Picks the second column of the select, the bank code, as the result; the first is the name
    // shown to the user. Changing the column order means changing this number.
    p.ResultField = 2;
    p.WordSearch = true;
    const db::Value v = p.Open();
    // A null result, such as a search left without a choice, keeps the current bank.
    if (v.isNull() || !MainTable) return;
    if (MainTable->State() == db::DataSetState::Browse) MainTable->Edit();
    (*MainTable)["CODIGO_BANCO"].setValue(v);
    BancoSaida();
    setActiveControl(DBEdit_Banco);
}

void TF_Recebimento_Titulo_Cheque_Detalhe::b_especieClick(QObject*) {
    if (!F_PesquisaGlobal) F_PesquisaGlobal = ui::create<TF_PesquisaGlobal>(nullptr);
    TF_PesquisaGlobal& p = *F_PesquisaGlobal;
    p.Query.Close();
    p.Query.SQL().setText("select e.descricao as \"Descrição\", e.codigo_especie as \"Código\" from orbek_fin.especie_titulo e"
                          " order by e.descricao");
    p.ResultField = 2;
    // This query has no :WordSearch parameter and lists the whole table, so the word filter left
    // on by the bank search has to be switched off.
    p.WordSearch = false;
    const db::Value v = p.Open();
    if (v.isNull() || !MainTable) return;
    if (MainTable->State() == db::DataSetState::Browse) MainTable->Edit();
    (*MainTable)["CODIGO_ESPECIE"].setValue(v);
    // Calls the exit handler directly to load the description. The row is in insert or edit by
    // now, so the handler's browse test lets it through.
    DBEdit_Especie->OnExit(DBEdit_Especie);
}

// Saves the cheque inside the settlement's unit instead of a transaction of its own, so it becomes
// permanent when B_OKClick ends that unit and disappears on Cancela.
void TF_Recebimento_Titulo_Cheque_Detalhe::Grava() {
    GravaNaUnidadeRecebimento(*this, "O cheque só pode ser gravado durante a liquidação.");
}

void TF_Recebimento_Titulo_Cheque_Detalhe::B_GravaClick(QObject* Sender) {
    TF_DetailGrid2::B_GravaClick(Sender);
    // This label is not bound to the row, so it has to be cleared by hand; FormShow fills it
    // again.
    Label_Cliente->clear();
}

void TF_Recebimento_Titulo_Cheque_Detalhe::B_NovoClick(QObject* Sender) {
    TF_DetailGrid2::B_NovoClick(Sender);
    Label_Cliente->clear();
    // The form may have been opened to change a cheque, with the list's operacao at "A"; from here
    // on the row is a new one.
    if (F_Recebimento_Titulo_Cheque) F_Recebimento_Titulo_Cheque->operacao = "N";
}

// Deletes the current cheque without showing the form. MainTable is set here because the list can
// call this before the form has been opened on any row. The delete is applied at once, inside the
// unit the caller has opened, so Cancela still brings the cheque back.
void TF_Recebimento_Titulo_Cheque_Detalhe::ExcluiCheque(db::Query& Cheques) {
    if (ui::confirm(u("Deseja excluir registro?"), ui::mbYesNo) != ui::mrYes) return;
    MainTable = &Cheques;
    ExcluiAplicandoRecebimento(Cheques);
}

} // namespace orbek
