// The cheque printing screen and its dialogs on the test database, as the demo finance login: the
// account choice and the proposed first number, the print list and its buttons, the print run's
// numbering, the add, modify and copy-number dialogs, the record dialog's base, and the print list
// kept per database session.
#include "banking/printing/u_impressao_cheque_adiciona_berdoma.h"
#include "banking/printing/u_impressao_cheque_berdoma.h"
#include "banking/printing/u_impressao_cheque_berdoma_numero.h"
#include "banking/printing/u_impressao_cheque_modifica_berdoma.h"
#include "forms/c_detail_grid.h"
#include "forms/u_pesquisa_global.h"
#include "platform/db/db.h"
#include "platform/db/errors.h"
#include "platform/textprint/text_printer.h"
#include "frame/rotinas.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"
#include "tests/forms/texto_previa.h"
#include "tests/platform/ui/ui_fixture.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <libpq-fe.h>

#include <QPointer>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <memory>
#include <string>
#include <vector>

namespace orbek::test {

namespace {

// Login and password come from these two functions only, so sessaoCheque and conexaoCheque(true)
// connect with the same credentials. The two-session test depends on that.
std::string loginCheque() { return ambienteOu("ORBEK_FINANCE_USER", "FINANCEIRO"); }
std::string senhaCheque() { return ambienteOu("ORBEK_FINANCE_PASSWORD", "financeiro"); }

// The session of the screen: "Data_Base" as the finance login, shared with the cheque report tests
// (whichever runs first opens it).
db::Database& sessaoCheque() {
    // The static runs the lambda once per process. A connection already registered under the alias
    // is returned as it stands and not connected again; otherwise a new one is created and
    // connected. The pointer is raw and nothing here deletes it, so the session outlives the
    // individual tests.
    static db::Database* d = [] {
        if (db::Database* existente = db::findDatabase(db::kDataBaseAlias)) return existente;
        auto* b = new db::Database(db::kDataBaseAlias);
        b->connect(connectionString(loginCheque(), senhaCheque()));
        return b;
    }();
    return *d;
}

// Another connection: the administrator (set-up) or a second session of the same login.
std::unique_ptr<db::Database> conexaoCheque(bool mesmoLogin) {
    // No alias is passed, unlike in sessaoCheque, and each call opens a further connection that
    // belongs to the caller.
    auto d = std::make_unique<db::Database>();
    d->connect(mesmoLogin ? connectionString(loginCheque(), senhaCheque()) : connectionString());
    return d;
}

// One administrator connection serves the set-up and the checks of the whole run. Being a separate
// connection, it sees only what the screen's session has committed, so a check made here also
// proves that the change reached the database.
db::Database& adminCheque() {
    static std::unique_ptr<db::Database> d = conexaoCheque(false);
    return *d;
}

// First column of the first row as text ("<nada>" without a row, "<nulo>" for null).
std::string umCheque(db::Database& d, const std::string& sql) {
    // The checks go from row to null to value: row 0 may only be asked about when there is one,
    // and PQgetvalue returns an empty string for a null, which could not be told from empty text
    // without the second check.
    db::Result r = d.execute(sql, {});
    if (PQntuples(r.get()) == 0) return "<nada>";
    if (PQgetisnull(r.get(), 0, 0)) return "<nulo>";
    return PQgetvalue(r.get(), 0, 0);
}

// The rows of a query, one text per row with the columns joined by "|".
std::vector<std::string> linhasCheque(db::Database& d, const std::string& sql) {
    db::Result r = d.execute(sql, {});
    std::vector<std::string> out;
    for (int i = 0; i < PQntuples(r.get()); ++i) {
        std::string l;
        // The separator goes before each column except the first, so three columns 10, Abel
        // Ferreira and 0 give "10|Abel Ferreira|0". A null column shows as empty text here,
        // without the "<nulo>" mark of umCheque.
        for (int c = 0; c < PQnfields(r.get()); ++c) l += (c ? "|" : "") + std::string(PQgetvalue(r.get(), i, c));
        out.push_back(l);
    }
    return out;
}

// The session's print list as the screen's grid shows it (the account's waiting rows).
std::vector<std::string> gradeCheque(TF_Impressao_Cheque_Berdoma* t) {
    std::vector<std::string> out;
    // Reads the cells of the grid and not the data set, so a comparison covers the displayed order
    // and the first two columns (number and payee) as the user sees them.
    for (int i = 0; i < t->DBGrid1->rowCount(); ++i)
        out.push_back(t->DBGrid1->cellText(i, 0).toStdString() + "|" + t->DBGrid1->cellText(i, 1).toStdString());
    return out;
}

// The waiting demo cheques of account 8971 in payee order: movements 8972, 8971 and 8973. Tests
// that number cheques rely on this order, not on the order of the ids.
const std::vector<std::string> kEsperaSicredi = {"-|Agropecuária Rio Verde", "-|Fazenda Boa Esperança Ltda",
                                                  "-|José Carlos Pereira"};

} // namespace

// Fixture that gives each test a clean set of movements and at most one screen. Tests open the
// screen themselves with abre, because several must insert movements or change the bank's form
// before the work list is filled.
class ChequeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The session is opened before a test can create the screen. Cleaning here as well as in
        // TearDown removes rows left by a run that was broken off, which would otherwise show up
        // in the lists and totals.
        sessaoCheque();
        limpa();
    }
    void TearDown() override {
        // A test may free the screen itself, as the two-session test does. The QPointer turns null
        // when the form is destroyed, so it is not freed a second time. The screen goes before its
        // movements are deleted.
        if (tela) tela->Free();
        limpa();
    }
    static void limpa() {
        // Ids 789000 to 789999 are reserved for movements inserted by tests. Demo movements such
        // as 8971 lie outside the range and survive, so a test that changes one of those has to
        // restore it itself.
        adminCheque().execute("delete from orbek_fin.movimento_bancario where id_movimento_bancario between 789000 and 789999", {});
    }

    // A waiting ("-") or printed cheque of the test, dated days ago.
    static void cheque(int id, int conta, const std::string& documento, const std::string& nominal, double valor,
                       int diasAtras = 0) {
        // The cast makes the third parameter an integer, so PostgreSQL subtracts whole days from
        // current_date: 3 gives the date three days ago. The remaining columns are fixed to a
        // cheque of company 1 without a receipt.
        adminCheque().execute("insert into orbek_fin.movimento_bancario (id_movimento_bancario, sequencial_conta_corrente, "
                              "data, codigo_especie_movimento, documento, nominal, valor, imprime_recibo, codigo_empresa) "
                              "values ($1, $2, current_date - $3::integer, 'CHE', $4, $5, $6, 0, 1)",
                              {id, conta, diasAtras, documento, nominal, valor});
    }

    void abre() {
        // The global pointer is set before the form is shown, so it already names this form while
        // the form is being activated.
        tela = ui::create<TF_Impressao_Cheque_Berdoma>(nullptr);
        F_Impressao_Cheque_Berdoma = tela;
        showActive(tela);
    }
    // The bank (and, when given, agency and account) typed and left as the user does.
    void conta(int banco, const char* agencia = nullptr, int numero = 0) {
        // Setting a value does not stand for leaving the field, so the exit handler is called by
        // hand after each one. The order bank, agency, account matters because each is looked up
        // within the one before. A null agency or a number of 0 leaves that field untouched, and a
        // refusal thrown by one handler skips the fields after it.
        tela->RedivaSpinEdit1->setValue(banco);
        tela->RedivaSpinEdit1Exit(nullptr);
        if (agencia) {
            tela->Edit1->setText(QString::fromUtf8(agencia));
            tela->Edit1Exit(nullptr);
        }
        if (numero) {
            tela->RedivaSpinEdit2->setValue(numero);
            tela->RedivaSpinEdit2Exit(nullptr);
        }
    }
    std::vector<bool> botoes() const {
        std::vector<bool> out;
        // The eight buttons that are switched together. Tests compare the result with a vector of
        // eight equal values, so a button added here needs that count changed as well.
        for (ui::SpeedButton* b : {tela->B_Print, tela->SpeedButton1, tela->b_modifica, tela->b_exclui, tela->SpeedButton2,
                                   tela->b_verso, tela->b_relacao, tela->B_selecionar})
            out.push_back(b->isEnabled());
        return out;
    }

    QPointer<TF_Impressao_Cheque_Berdoma> tela;
};

TEST_F(ChequeTest, AccountChoiceFillsTheFieldsAndProposesTheNextChequeNumber) {
    ui::ScriptedDialogs script;
    abre();
    // A bank without a default account: its name, agency and account left empty, range reset.
    tela->RedivaSpinEdit3->setValue(50);
    // A range other than the defaults is set first; otherwise the reset to 0 and 999999 checked
    // below would pass without any reset having happened.
    tela->RedivaSpinEdit4->setValue(60);
    conta(237);
    EXPECT_EQ(tela->Edit2->Text(), QStringLiteral("Banco Bradesco S.A."));
    EXPECT_TRUE(tela->Edit1->Text().isEmpty());
    // An empty number field has no value at all, which is a different state from holding 0.
    EXPECT_FALSE(tela->RedivaSpinEdit2->Value().has_value());
    EXPECT_EQ(tela->RedivaSpinEdit3->asFloat(), 0);
    EXPECT_EQ(tela->RedivaSpinEdit4->asFloat(), 999999);
    // Zero means that no account is chosen.
    EXPECT_EQ(tela->seq_conta, 0);

    // Its account whose cheques all wait ("-"): Inicial 1.
    conta(237, "1234", 45678);
    EXPECT_EQ(tela->Edit3->Text(), ui::u("Cuiabá Centro"));
    EXPECT_EQ(tela->Edit4->Text(), QStringLiteral("Bradesco Pagamentos"));
    EXPECT_EQ(tela->seq_conta, 7101);
    EXPECT_EQ(tela->RedivaSpinEdit3->asFloat(), 1);

    // The bank's default account: agency and account filled and left; 998, 999, 1000 give 1001
    // (compared as text "999" would win and 1000 come again). A document that is not a number
    // cannot clash with one and is passed over.
    cheque(789001, 8971, "A77", "Documento sem número", 10, 3);
    conta(748);
    EXPECT_EQ(tela->Edit1->Text(), QStringLiteral("0812"));
    EXPECT_EQ(tela->Edit3->Text(), ui::u("Sicredi Cuiabá"));
    EXPECT_EQ(tela->RedivaSpinEdit2->asFloat(), 31234);
    EXPECT_EQ(tela->Edit4->Text(), QStringLiteral("Sicredi Cheques"));
    EXPECT_EQ(tela->seq_conta, 8971);
    EXPECT_EQ(tela->RedivaSpinEdit3->asFloat(), 1001);
    EXPECT_EQ(tela->RedivaSpinEdit4->asFloat(), 999999);
    // Inicial typed by the user is kept when the account is left again.
    tela->RedivaSpinEdit3->setValue(20);
    // Leaving the account proposes a number when Inicial stands at the 0 left by the bank's exit,
    // as with 1 and 1001 above. Here it holds 20, so the proposal of 1001 must not replace it.
    tela->RedivaSpinEdit2Exit(nullptr);
    EXPECT_EQ(tela->RedivaSpinEdit3->asFloat(), 20);
    EXPECT_TRUE(script.messages().empty());
}

TEST_F(ChequeTest, CodesNotFoundAreRefusedWithTheirMessages) {
    ui::ScriptedDialogs script;
    abre();
    const struct {
        int banco;
        const char* agencia;
        int numero;
        const char* mensagem;
    } casos[] = {// An agency of another bank is not the bank's.
                 {748, "1234", 0, "Agência Inexistente !"},
                 {999, nullptr, 0, "Banco Inexistente !"},
                 {237, "9999", 0, "Agência Inexistente !"},
                 {237, "1234", 11111, "Conta Inexistente !"}};
    // One screen serves the four cases, so each also has to work after the refusal before it. The
    // first case passes through bank 748, whose default account sets seq_conta to 8971 before the
    // agency is refused.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem);
        std::string recusa;
        try {
            conta(c.banco, c.agencia, c.numero);
        } catch (const Refusal& r) {
            // If nothing is refused the text stays empty and the comparison fails with the
            // expected message. Only Refusal is caught; another exception type ends the test as a
            // failure.
            recusa = r.what();
        }
        EXPECT_EQ(recusa, c.mensagem);
    }
    // The last case finds bank and agency and fails on the account. Zero shows that neither this
    // half-made choice nor the account 8971 from the first case remains.
    EXPECT_EQ(tela->seq_conta, 0);
}

TEST_F(ChequeTest, BankLookupSearchesNamesWithLikeAndRunsTheBankExit) {
    ui::ScriptedDialogs script;
    abre();
    // Starts at -1 so that a look-up window that never appeared is not mistaken for a search that
    // found 0 rows.
    int achados = -1;
    // The steps are queued before the click because the handler opens the look-up as a modal
    // window and returns only when it is closed. They then run inside that wait.
    later([&] {
        TF_PesquisaGlobal* p = F_PesquisaGlobal;
        if (!p || !p->isVisible()) return;
        p->Word_Search->setText(QStringLiteral("sicredi"));
        p->B_PesquisaClick(nullptr);
        achados = p->Query.RecordCount();
        p->B_OK->Click();
    });
    tela->b_contaClick(nullptr);
    EXPECT_EQ(achados, 1);
    EXPECT_EQ(tela->RedivaSpinEdit1->asFloat(), 748);
    // Account 8971 is the bank's default, filled in by the bank's exit. Finding it here proves
    // that the look-up ran that handler and did more than copy the code into the field.
    EXPECT_EQ(tela->seq_conta, 8971);

    // The agency look-up of bank 237 finds a part of a name.
    later([&] {
        TF_PesquisaGlobal* p = F_PesquisaGlobal;
        if (!p || !p->isVisible()) return;
        p->Word_Search->setText(QStringLiteral("centro"));
        p->B_PesquisaClick(nullptr);
        achados = p->Query.RecordCount();
        p->B_OK->Click();
    });
    conta(237);
    tela->SpeedButton3Click(nullptr);
    EXPECT_EQ(achados, 1);
    EXPECT_EQ(tela->Edit1->Text(), QStringLiteral("1234"));
    EXPECT_EQ(tela->seq_agencia, 701);
}

TEST_F(ChequeTest, ListTotalAndTheButtonRule) {
    ui::ScriptedDialogs script;
    abre();
    // Before the list is opened there is no cheque to act on, so the eight buttons are off.
    EXPECT_EQ(botoes(), std::vector<bool>(8, false));
    conta(237, "1234", 45678);
    tela->b_executaClick(nullptr);
    EXPECT_EQ(gradeCheque(tela), (std::vector<std::string>{"-|Comercial Pantanal", "-|Maria Aparecida Souza"}));
    EXPECT_EQ(tela->DBEdit1->Text(), QStringLiteral("2.790,75"));
    EXPECT_EQ(botoes(), std::vector<bool>(8, true));

    // No keeps the row; Yes removes it; the last row gone switches the eight buttons off.
    script.answer(ui::mrNo).answer(ui::mrYes).answer(ui::mrYes);
    // The scripted answers are used up in order, one for each question: this click gets No, the
    // next two get Yes.
    tela->b_excluiClick(nullptr);
    EXPECT_EQ(gradeCheque(tela).size(), 2u);
    tela->b_excluiClick(nullptr);
    // The total follows the list at once: 2.790,75 less the removed cheque of 640,00 leaves
    // 2.150,75.
    EXPECT_EQ(tela->DBEdit1->Text(), QStringLiteral("2.150,75"));
    tela->b_excluiClick(nullptr);
    EXPECT_TRUE(gradeCheque(tela).empty());
    EXPECT_EQ(botoes(), std::vector<bool>(8, false));
    // Three clicks, three questions: the refused removal asks as well.
    EXPECT_EQ(script.texts(), QStringList(3, QStringLiteral("Deseja excluir o registro ?")));
    // The bank movements stay waiting.
    EXPECT_EQ(umCheque(adminCheque(), "select string_agg(documento, ',') from orbek_fin.movimento_bancario "
                                      "where id_movimento_bancario in (8977, 8978)"),
              "-,-");
}

// Four cheques wait and the range 10 to 12 has room for three, so the test covers both the rows
// that get a number and the one left over. It then brings one of the numbered rows back.
TEST_F(ChequeTest, PrintRunNumbersTheFirstChequesInTheListsOrder) {
    ui::ScriptedDialogs script;
    abre();
    conta(748);
    tela->b_executaClick(nullptr);
    ASSERT_EQ(gradeCheque(tela), kEsperaSicredi);
    // A cheque added after the opening goes to the end of the stored list but sorts first.
    cheque(789002, 8971, "-", "Abel Ferreira", 50, 0);
    // The deleter releases the dialog through Free when the test body ends, also after a failed
    // ASSERT, and so before TearDown frees the screen it was created on.
    auto adiciona = std::unique_ptr<TF_Impressao_Cheque_Adiciona_Berdoma, void (*)(TF_Impressao_Cheque_Adiciona_Berdoma*)>(
        ui::create<TF_Impressao_Cheque_Adiciona_Berdoma>(tela), [](TF_Impressao_Cheque_Adiciona_Berdoma* d) { d->Free(); });
    adiciona->b_executaClick(nullptr);
    // Only movement 789002 is offered; the account's other waiting cheques are in the screen's
    // list already.
    ASSERT_EQ(adiciona->Q_Nao_Impresso.RecordCount(), 1);
    // Despite its name, this handler takes the dialog's current record into the screen's list,
    // which is why the count drops from 1 to 0.
    adiciona->B_SairClick(nullptr);
    EXPECT_EQ(adiciona->Q_Nao_Impresso.RecordCount(), 0);

    // No print of any kind: the four questions, in order, and the numbering all the same.
    tela->RedivaSpinEdit3->setValue(10);
    tela->RedivaSpinEdit4->setValue(12);
    script.answer(ui::mrNo).answer(ui::mrNo).answer(ui::mrNo).answer(ui::mrNo);
    tela->B_PrintClick(nullptr);
    EXPECT_EQ(script.texts(), (QStringList{ui::u("Deseja imprimir o(s) cheque(s) ?"),
                                           ui::u("Deseja imprimir o(s) verso(s) do(s) cheque(s) ?"),
                                           ui::u("Deseja imprimir a(s) cópia(s) de cheque(s) ?"),
                                           ui::u("Deseja imprimir a relação de cheques emitidos ?")}));
    // Numbers are handed out in payee order: Abel 10, Agropecuária 11, Fazenda 12. Those rows get
    // IMPRIME 0, which takes them out of the grid. The fourth row lies past the final number, so
    // it keeps "-" and IMPRIME 1 and stays in the list.
    EXPECT_EQ(linhasCheque(sessaoCheque(), "select documento, nominal, imprime from work_cheque "
                                           "where sequencial_conta_corrente = 8971 order by nominal"),
              (std::vector<std::string>{"10|Abel Ferreira|0", "11|Agropecuária Rio Verde|0",
                                        "12|Fazenda Boa Esperança Ltda|0", "-|José Carlos Pereira|1"}));
    EXPECT_EQ(gradeCheque(tela), (std::vector<std::string>{"-|José Carlos Pereira"}));
    // The values the print routines of the run work with: three cheques (10, 11, 12), the first
    // number, and the movement ids in the order of the list. Abel's 789002 comes first although it
    // is the highest id.
    EXPECT_EQ(tela->contador, 3);
    EXPECT_EQ(tela->inicial_cheque, 10);
    EXPECT_EQ(tela->clausula_in_movimento, QStringLiteral("789002,8972,8971"));
    EXPECT_EQ(tela->DBEdit1->Text(), QStringLiteral("1.999,90"));
    EXPECT_EQ(botoes(), std::vector<bool>(8, true));
    // Nothing was printed, so the movements still wait.
    EXPECT_EQ(umCheque(adminCheque(), "select count(*) from orbek_fin.movimento_bancario where documento = '-' "
                                      "and id_movimento_bancario in (789002, 8971, 8972)"),
              "3");

    // A cheque of this run (IMPRIME 0) added again comes back to the list, not as a second row.
    adiciona->b_executaClick(nullptr);
    // The dialog adds its current record, so the row must be located first. Movement 8972 is
    // offered again because its work row now has IMPRIME 0.
    ASSERT_TRUE(adiciona->Q_Nao_Impresso.Locate("SEQUENCIAL_MOVIMENTO_BANCARIO", db::Value(8972.0)));
    adiciona->B_SairClick(nullptr);
    // The text joins the row count and the highest IMPRIME. "1/1" means the existing row was
    // switched back on; a second row would give "2/1".
    EXPECT_EQ(umCheque(sessaoCheque(), "select count(*) || '/' || max(imprime) from work_cheque "
                                       "where sequencial_movimento_bancario = 8972"),
              "1/1");
    tela->b_executaClick(nullptr);
    // The returning cheque keeps the number 11 it got in the run and stands after the waiting one,
    // although its payee sorts first by name.
    EXPECT_EQ(gradeCheque(tela), (std::vector<std::string>{"-|José Carlos Pereira", "11|Agropecuária Rio Verde"}));
}

TEST_F(ChequeTest, RangeErrorsNumberNothing) {
    // The case 5 to 0 breaks both rules, zero and initial above final, and expects the message
    // about zero, so the zero check has to come first.
    const struct {
        int inicial, final;
        const char* mensagem;
    } casos[] = {{0, 5, "Número inicial e/ou final não pode ser ZERO !"},
                 {5, 0, "Número inicial e/ou final não pode ser ZERO !"},
                 {12, 10, "Número inicial não pode ser maior que o final !"}};
    abre();
    conta(748);
    tela->b_executaClick(nullptr);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem);
        // A new script for each case keeps the messages apart, so the list must hold exactly one
        // text. No question may follow the error.
        ui::ScriptedDialogs script;
        tela->RedivaSpinEdit3->setValue(c.inicial);
        tela->RedivaSpinEdit4->setValue(c.final);
        tela->B_PrintClick(nullptr);
        EXPECT_EQ(script.texts(), QStringList{ui::u(c.mensagem)});
        // The list is compared whole after each error: a number given before the range was checked
        // would change it.
        EXPECT_EQ(gradeCheque(tela), kEsperaSicredi);
    }
}

TEST_F(ChequeTest, ListOfTheRunShowsItsChequesAndTheReceiptNeedsASelection) {
    ui::ScriptedDialogs script;
    abre();
    conta(748);
    tela->b_executaClick(nullptr);
    // Yes to the list only: it previews the run's cheque, which then leaves the list.
    script.onMessage = [](const ui::Message& m) {
        // Messages that are not questions get no button. Questions are told apart by their text
        // and not by their position, so only the one about the list is answered with yes.
        if (m.type != ui::MsgType::Confirmation) return int(ui::mrNone);
        return m.text.startsWith(ui::u("Deseja imprimir a relação")) ? int(ui::mrYes) : int(ui::mrNo);
    };
    tela->RedivaSpinEdit3->setValue(10);
    tela->RedivaSpinEdit4->setValue(10);
    // The click runs inside the helper, which returns the text of the preview it opens. The range
    // 10 to 10 takes just the first cheque by payee, Agropecuária with 8.320,45; José must not
    // appear.
    const QString previa = textoDaPrevia([&] { tela->B_PrintClick(nullptr); });
    EXPECT_EQ(script.texts().size(), 4);
    EXPECT_TRUE(previa.contains(ui::u("Agropecuária Rio Verde"))) << previa.toStdString();
    EXPECT_TRUE(previa.contains(QStringLiteral("8.320,45"))) << previa.toStdString();
    EXPECT_FALSE(previa.contains(ui::u("José Carlos Pereira"))) << previa.toStdString();
    EXPECT_EQ(gradeCheque(tela).size(), 2u);

    // The receipt needs selected cheques.
    script.clear();
    // The handler is removed so that the warning below goes through the script's normal handling.
    script.onMessage = nullptr;
    // The warning is shown first and the action is then broken off with SilentAbort, which is why
    // both the exception and the message text are checked.
    EXPECT_THROW(tela->SpeedButton2Click(nullptr), SilentAbort);
    EXPECT_EQ(script.texts(), QStringList{ui::u("ATENÇÃO: É necessário selecionar os cheques pra emitir o recibo !")});
}

TEST_F(ChequeTest, AddDialogChecksThePeriodAndListsPrintedChequesOfWholeDays) {
    abre();
    conta(748);
    tela->b_executaClick(nullptr);
    auto* d = ui::create<TF_Impressao_Cheque_Adiciona_Berdoma>(tela.data());
    // Frees the dialog however the test body ends, including a failed ASSERT, and before TearDown
    // frees the screen it was created on.
    struct Libera {
        TF_Impressao_Cheque_Adiciona_Berdoma* d;
        ~Libera() { d->Free(); }
    } libera{d};
    EXPECT_EQ(d->RedivaRadioGroup1->ItemIndex(), 0);
    EXPECT_FALSE(d->RedivaDateTimeEdit1->isEnabled());
    d->RedivaRadioGroup1->setItemIndex(1);
    // The selection is set by code, so the test calls the click handler itself; that handler
    // enables the period fields.
    d->RedivaRadioGroup1Click(nullptr);
    EXPECT_TRUE(d->RedivaDateTimeEdit2->isEnabled());

    // The demo cheques 998 and 999 are dated fifteen days back.
    const QDate dia = QDate::currentDate().addDays(-15);
    const struct {
        QDate inicial, final;
        const char* mensagem;
    } erros[] = {{QDate(), dia, "Período inicial e/ou final não pode ficar em branco !"},
                 {dia, QDate(), "Período inicial e/ou final não pode ficar em branco !"},
                 {dia, dia.addDays(-1), "Período inicial não pode ser maior que o final !"}};
    for (const auto& e : erros) {
        ui::ScriptedDialogs script;
        // An invalid QDate in the table stands for a blank field, which has to be made with
        // clearDate.
        e.inicial.isValid() ? d->RedivaDateTimeEdit1->setDate(e.inicial) : d->RedivaDateTimeEdit1->clearDate();
        e.final.isValid() ? d->RedivaDateTimeEdit2->setDate(e.final) : d->RedivaDateTimeEdit2->clearDate();
        d->b_executaClick(nullptr);
        EXPECT_EQ(script.texts(), QStringList{ui::u(e.mensagem)});
        // The query must still be closed, which proves that the period was checked before anything
        // was read.
        EXPECT_FALSE(d->Q_Impresso.Active());
    }

    // One day: the cheques of that day, whatever their time.
    adminCheque().execute("update orbek_fin.movimento_bancario set data = date_trunc('day', data) + interval '17 hours' where id_movimento_bancario = 8975", {});
    // Both limits are the same day, while movement 8975 has just been moved to 17:00 of it. A
    // plain comparison with the final date at midnight would leave that cheque out, so finding
    // both 998 and 999 shows that the final day counts up to its end.
    d->RedivaDateTimeEdit1->setDate(dia);
    d->RedivaDateTimeEdit2->setDate(dia);
    d->b_executaClick(nullptr);
    std::vector<std::string> listados;
    for (int i = 0; i < d->DBGrid1->rowCount(); ++i) listados.push_back(d->DBGrid1->cellText(i, 0).toStdString());
    EXPECT_EQ(listados, (std::vector<std::string>{"998", "999"}));

    // Added: it joins the screen's list with its number and leaves the dialog's; a stale list
    // offering it again is refused.
    {
        ui::ScriptedDialogs script;
        // Adds the current record, cheque 998, so one of the two rows remains in the dialog. The
        // script is confined to this block so that the refusal further down is collected
        // separately.
        d->B_SairClick(nullptr);
        EXPECT_EQ(d->Q_Impresso.RecordCount(), 1);
        EXPECT_TRUE(script.messages().empty());
    }
    // The list is opened again to read the new work row. The cheque was printed before, so it
    // comes in with its number 998 and not with "-".
    tela->b_executaClick(nullptr);
    EXPECT_EQ(gradeCheque(tela).back(), "998|Transportadora Cuiabana");
    // The dialog's list read while the cheque was out of the screen's list, then it came back.
    sessaoCheque().execute("update work_cheque set imprime = 0 where sequencial_movimento_bancario = 8974", {});
    d->b_executaClick(nullptr);
    // The dialog's rows were read while IMPRIME was 0 and are not read again. The add therefore
    // has to look at the work table at that moment; relying on its own list would let the same
    // movement in twice.
    sessaoCheque().execute("update work_cheque set imprime = 1 where sequencial_movimento_bancario = 8974", {});
    ASSERT_TRUE(d->Q_Impresso.Locate("SEQUENCIAL_MOVIMENTO_BANCARIO", db::Value(8974.0)));
    ui::ScriptedDialogs script;
    d->B_SairClick(nullptr);
    EXPECT_EQ(script.texts(), QStringList{ui::u("Este registro já existe !")});
    EXPECT_EQ(umCheque(sessaoCheque(), "select count(*) from work_cheque where sequencial_movimento_bancario = 8974"), "1");
}

TEST_F(ChequeTest, ModifyDialogChangesOnlyThePayeeAndCancelKeepsIt) {
    ui::ScriptedDialogs script;
    abre();
    conta(748);
    tela->b_executaClick(nullptr);
    TF_Impressao_Cheque_Modifica_Berdoma* m = tela->F_Modifica;
    // The dialog belongs to the screen and is not created per click: the same object is opened
    // three times below, so nothing typed in one opening may carry over to the next.
    ASSERT_NE(m, nullptr);
    EXPECT_FALSE(m->DBEdit1->isEnabled());
    EXPECT_FALSE(m->DBEdit3->isEnabled());
    const std::string antes = tela->TB_Work_Cheque["NOMINAL"].asString();
    // Cancel, and the window's close button: the payee stays.
    const std::vector<std::function<void()>> saidas = {[m] { m->B_Cancela->Click(); }, [m] { m->close(); }};
    for (const auto& sai : saidas) {
        later([m, sai] {
            QTest::keyClicks(m->DBEdit2, QStringLiteral(" Outro"));
            sai();
        });
        // Returns only after the queued steps have typed the text and closed the dialog.
        tela->b_modificaClick(nullptr);
        // Browse shows that the edit was cancelled on the data set; a row left in edit could still
        // be posted by a later move in the grid.
        EXPECT_EQ(tela->TB_Work_Cheque.State(), db::DataSetState::Browse);
        EXPECT_EQ(tela->TB_Work_Cheque["NOMINAL"].asString(), antes);
    }
    EXPECT_EQ(umCheque(sessaoCheque(), "select count(*) from work_cheque where nominal = '" + antes + "'"), "1");
    // OK writes the new payee to the work row.
    later([m] {
        // With the old text selected, the typing replaces the payee; without it the new text would
        // be mixed with the old one.
        m->DBEdit2->selectAll();
        QTest::keyClicks(m->DBEdit2, QStringLiteral("Pagador Novo"));
        m->B_OK->Click();
    });
    tela->b_modificaClick(nullptr);
    EXPECT_EQ(umCheque(sessaoCheque(), "select count(*) from work_cheque where nominal = 'Pagador Novo'"), "1");
    EXPECT_TRUE(script.messages().empty());
}

TEST_F(ChequeTest, CopyNumberDialogCancelAndWindowButtonHandTheNumberOver) {
    abre();
    const struct {
        const char* como;
        int resultado;
        double inicialCopia;
    } casos[] = {{"ok", ui::mrOk, 0}, {"cancela", ui::mrCancel, 7}, {"janela", ui::mrCancel, 7}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.como);
        // The screen is shared by the three cases, so the 7 from an earlier one has to be cleared.
        tela->inicial_copia = 0;
        auto* d = ui::create<TF_Impressao_Cheque_Berdoma_Numero>(tela.data());
        // A std::string copy makes the comparisons in the lambda compare the text and not the
        // pointers.
        const std::string como = c.como;
        later([d, como] {
            d->RedivaSpinEdit1->setFocus();
            QTest::keyClicks(d->RedivaSpinEdit1, QStringLiteral("7"));
            if (como == "ok") d->B_OK->Click();
            else if (como == "cancela") d->B_Cancela->Click();
            else d->close();
        });
        EXPECT_EQ(d->ShowModal(), c.resultado);
        EXPECT_EQ(d->Numero(), 7);
        EXPECT_EQ(tela->inicial_copia, c.inicialCopia);
        d->Free();
    }
}

TEST_F(ChequeTest, TwoSessionsOfOneLoginKeepTheirOwnLists) {
    abre();
    const std::string nossos = umCheque(sessaoCheque(), "select count(*) from work_cheque");
    // Opening the screen fills the list for the accounts together, before one is chosen: three
    // waiting cheques of Sicredi and two of Bradesco.
    EXPECT_EQ(nossos, "5");
    // A second session of the same login opens its own list and clears it again.
    auto outra = conexaoCheque(true);
    // The name work_cheque gives each session its own rows, so the second session finds none
    // although the login is the same.
    EXPECT_EQ(umCheque(*outra, "select count(*) from work_cheque"), "0");
    outra->execute("insert into work_cheque (documento, valor, imprime, sequencial_movimento_bancario, "
                   "sequencial_conta_corrente) values ('-', 1, 1, 8971, 8971)",
                   {});
    // A delete without a condition is the hardest case: it has to remove the row just inserted and
    // none of the five belonging to the screen's session.
    outra->execute("delete from work_cheque", {});
    EXPECT_EQ(umCheque(sessaoCheque(), "select count(*) from work_cheque"), nossos);
    // Nor may a login reach another session's rows underneath the view.
    bool recusado = false;
    try {
        // The table under the view holds the rows of the different sessions, so the login must be
        // refused direct access to it; otherwise the separation could be bypassed.
        outra->execute("delete from orbek_fin.work_cheque_sessao", {});
    } catch (const db::DatabaseError&) {
        recusado = true;
    }
    EXPECT_TRUE(recusado);
    // Closing the screen empties only this session's list.
    tela->Free();
    // The database session stays open after the screen is gone, so the rows must have been removed
    // by closing the screen and not by a disconnect.
    EXPECT_EQ(umCheque(sessaoCheque(), "select count(*) from work_cheque"), "0");
}

TEST_F(ChequeTest, DetailGridWithoutDataSetClosesItselfAndInsertModeDropsTheNextRecord) {
    {
        ui::ScriptedDialogs script;
        auto* d = ui::create<TF_Detail_Grid>(nullptr);
        // With no data set attached the form does not wait for the user: it shows the error and
        // returns mrCancel.
        EXPECT_EQ(d->ShowModal(), ui::mrCancel);
        EXPECT_EQ(script.texts(), QStringList{ui::u("Procedimento inválido de ativação do formulário.")});
        d->Free();
    }
    abre();
    conta(748);
    tela->b_executaClick(nullptr);
    // A reference to the screen's own data set, so what the generic form posts lands in this
    // session's print list.
    db::Query& t = tela->TB_Work_Cheque;
    auto* d = ui::create<TF_Detail_Grid>(nullptr);
    // A control is added so that the consult mode further down has something to disable. The form
    // owns it and it goes with d.
    auto* e = new ui::Edit(d, QStringLiteral("Edit1"));
    d->formLayout()->addWidget(e);
    // Insert: OK posts the record and starts the next one; closing drops that unposted one.
    later([d, &t] {
        // These steps run while NovoRegistro waits in its modal window. The data set is already in
        // insert state then, so the fields can be filled directly.
        t["DOCUMENTO"].setAsString("-");
        t["NOMINAL"].setAsString("Inserido");
        t["VALOR"].setAsFloat(1);
        t["IMPRIME"].setAsFloat(1);
        t["SEQUENCIAL_MOVIMENTO_BANCARIO"].setAsFloat(789100);
        t["SEQUENCIAL_CONTA_CORRENTE"].setAsFloat(8971);
        d->B_OK->Click();
        // Still Insert after OK: the filled record has been posted and an empty one begun.
        EXPECT_EQ(t.State(), db::DataSetState::Insert);
        d->close();
    });
    d->NovoRegistro(t);
    EXPECT_EQ(t.State(), db::DataSetState::Browse);
    // Three demo cheques and the inserted one make 4. Had closing posted the unfinished record
    // with this account, the count would be 5.
    EXPECT_EQ(umCheque(sessaoCheque(), "select count(*) || '/' || min(nominal) from work_cheque "
                                       "where sequencial_conta_corrente = 8971"),
              "4/Agropecuária Rio Verde");
    EXPECT_EQ(umCheque(sessaoCheque(), "select nominal from work_cheque where sequencial_movimento_bancario = 789100"),
              "Inserido");
    // Consult: the controls are switched off, OK closes, nothing is put into edit.
    later([d] { d->B_OK->Click(); });
    d->ConsultaRegistro(t);
    EXPECT_FALSE(e->isEnabled());
    EXPECT_TRUE(d->B_OK->isEnabled());
    EXPECT_EQ(t.State(), db::DataSetState::Browse);
    d->Free();
}

namespace {

// A print queue that records what it is sent, and a set-up dialog that keeps the composed job and
// answers as told.
class FilaCheque : public textprint::Spooler {
public:
    // Each job sent is kept as one entry, so the size is the number of jobs and not of pages.
    std::vector<std::string> entradas;
    int codigoSaida = 0;
    std::vector<std::string> queues() override { return {"Cheques"}; }
    std::string defaultQueue() override { return "Cheques"; }
    // The input is a view that need not outlive the call, so it is copied into a string. A
    // codigoSaida other than 0 is returned together with an error text, but the job is recorded in
    // that case too.
    textprint::SpoolOutcome run(const std::vector<std::string>&, std::string_view input) override {
        entradas.emplace_back(input);
        return {true, codigoSaida, codigoSaida ? "falha da fila" : ""};
    }
};

// Catches what the screen prints, for as long as the object lives. The hooks are global and the
// chooser holds a pointer to this object, so keep only one at a time and do not copy or move it.
struct ImpressoraTeste {
    std::shared_ptr<FilaCheque> fila = std::make_shared<FilaCheque>();
    std::optional<textprint::TextDocument> job;
    textprint::SetupAnswer resposta = textprint::SetupAnswer::Imprimir;
    explicit ImpressoraTeste(TF_Impressao_Cheque_Berdoma* tela) {
        textprint::setSpooler(fila);
        textprint::setSetupChooser([this, tela](textprint::SetupChoice& c) {
            // By the time the set-up is asked for, the job has been composed. Its document is
            // copied here because the screen closes its printer afterwards, whether the answer is
            // to print or to cancel.
            job = tela->RDprint1.document();
            c.queue = "Cheques";
            return resposta;
        });
    }
    ~ImpressoraTeste() {
        // Both hooks must be taken back: the chooser refers to this object and to the screen, and
        // neither lives on into the next test.
        textprint::setSpooler(nullptr);
        textprint::setSetupChooser({});
    }
    // Characters [coluna, coluna + n) of a line (columns from 1).
    std::string texto(int pagina, int linha, int coluna, std::size_t n) const {
        // The line is held as code points, so an accented letter counts as one column. Column 40
        // with n = 10 reads from index 39. A column past the end gives an empty text, since substr
        // would throw for a start beyond the line. Assert that job is set before calling this.
        const std::u32string l = job->plainLine(pagina, linha);
        const std::size_t i = static_cast<std::size_t>(coluna - 1);
        return i >= l.size() ? std::string() : textprint::toUtf8(l.substr(i, n));
    }
};

// Sicredi's form as three cheques of 60 columns a row, for one test; the demo form and the
// waiting demo cheques come back after it.
struct FormularioTresCheques {
    FormularioTresCheques() {
        // Slot n starts at column 60 * (n - 1), so a field at column 40 prints at 40, 100 and 160.
        // The changes are made through the administrator and must be in place before the screen
        // reads the bank.
        adminCheque().execute("update orbek_fin.banco set largura = 60, quantidade_cheques = 3, impressao_oitavos = 1, "
                              "coluna_valor = 40, coluna_extenso1 = 5, coluna_extenso2 = 2, coluna_nominal = 3, "
                              "coluna_data = 20, coluna_ano = 55 where codigo_banco = 748", {});
    }
    ~FormularioTresCheques() {
        // The demo values are written out here and not saved beforehand, so they must be kept
        // equal to the demo data. As a destructor this also runs when an ASSERT ends the test
        // early.
        adminCheque().execute("update orbek_fin.banco set largura = 80, quantidade_cheques = 1, impressao_oitavos = 0, "
                              "coluna_valor = 60, coluna_extenso1 = 12, coluna_extenso2 = 3, coluna_nominal = 8, "
                              "coluna_data = 38, coluna_ano = 72 where codigo_banco = 748", {});
        adminCheque().execute("update orbek_fin.parametros set imprimir_valor_extenso = 0 where codigo_empresa = 1", {});
        // A printed run writes numbers into the demo movements, and later tests expect them
        // waiting with their payees. The VALUES list pairs each id with its payee, so one
        // statement restores the three.
        adminCheque().execute("update orbek_fin.movimento_bancario set documento = '-', nominal = x.nominal "
                              "from (values (8971, 'Fazenda Boa Esperança Ltda'), (8972, 'Agropecuária Rio Verde'), "
                              "(8973, 'José Carlos Pereira')) x(id, nominal) where id_movimento_bancario = x.id",
                              {});
        // The local object is destroyed before TearDown runs, so these titles are deleted before
        // the movements that paid them.
        adminCheque().execute("delete from orbek_fin.titulo_pagar where sequencial_titulo_pagar between 789000 and 789999", {});
    }
};

// Sorted by payee like the print list, so consecutive numbers in the result prove that they were
// given in list order.
const char* const kMovimentosSicredi =
    "select documento || '|' || nominal from orbek_fin.movimento_bancario "
    "where id_movimento_bancario in (8971, 8972, 8973, 789010) order by nominal";

} // namespace

TEST_F(ChequeTest, FrontsSideBySideAndTheRunsNumbersWrittenBackInListOrder) {
    ui::ScriptedDialogs script;
    FormularioTresCheques formulario;
    // Switched on for this test alone; the destructor of formulario switches it off again.
    adminCheque().execute("update orbek_fin.parametros set imprimir_valor_extenso = 1 where codigo_empresa = 1", {});
    cheque(789010, 8971, "-", "Zacarias Lima", 100);
    abre();
    ImpressoraTeste impressora(tela);
    conta(748);
    tela->b_executaClick(nullptr);
    // Called directly, which skips the questions of B_PrintClick. The numbers come from the two
    // range fields: 1001 to 1004 for four cheques.
    tela->RedivaSpinEdit3->setValue(1001);
    tela->RedivaSpinEdit4->setValue(1004);
    tela->Imprime_Cheque(nullptr);

    ASSERT_TRUE(impressora.job);
    const textprint::TextDocument& job = *impressora.job;
    // Three cheques of 60 columns side by side make 180.
    EXPECT_EQ(job.geometry().columns, 180);
    EXPECT_EQ(job.geometry().lpp, textprint::LinesPerInch::Oito);
    ASSERT_EQ(job.pageCount(), 2);  // the fourth cheque on a new page
    // The value column is 40, so the three slots of the first row show their amounts at 40, 100
    // and 160. The fourth cheque starts again at column 40 on page 2.
    EXPECT_EQ(impressora.texto(1, 2, 40, 10), "(8.320,45)");
    EXPECT_EQ(impressora.texto(1, 2, 100, 11), "(12.500,00)");
    EXPECT_EQ(impressora.texto(1, 2, 160, 10), "(1.999,90)");
    EXPECT_EQ(impressora.texto(2, 2, 40, 8), "(100,00)");
    // Column 65 is the first column of the words, 5, in the second slot (60 + 5). The bracket
    // after the value opens the amount in words.
    EXPECT_EQ(impressora.texto(1, 5, 65, 12), "(12.500,00)(");  // the company prints the value too
    // The payee is filled with asterisks up to 55 characters: 22 letters and spaces with 33
    // asterisks here, 13 with 42 on the next line.
    EXPECT_EQ(impressora.texto(1, 9, 3, 55), "Agropecuária Rio Verde" + std::string(33, '*'));
    EXPECT_EQ(impressora.texto(2, 9, 3, 55), "Zacarias Lima" + std::string(42, '*'));
    const std::string dia = umCheque(adminCheque(), "select to_char(data, 'DD') from orbek_fin.movimento_bancario "
                                                    "where id_movimento_bancario = 789010");
    const int mes = std::stoi(umCheque(adminCheque(), "select extract(month from current_date)::int"));
    const std::string data = "Cuiabá, " + dia + "    " + NomeMesExtenso(mes);
    // The length is counted in code points, because the accented letter in Cuiabá takes two bytes
    // in UTF-8 and a byte count would read one column too many.
    EXPECT_EQ(impressora.texto(2, 11, 20, textprint::toCodePoints(data).size()), data);
    EXPECT_EQ(impressora.texto(2, 11, 55, 4), umCheque(adminCheque(), "select extract(year from current_date)::int"));

    // The two pages go out as one job.
    EXPECT_EQ(impressora.fila->entradas.size(), 1u);
    // Here the fronts were really sent, so the numbers reach the bank movements themselves. In the
    // run with no printing they stay in the work list.
    EXPECT_EQ(linhasCheque(adminCheque(), kMovimentosSicredi),
              (std::vector<std::string>{"1001|Agropecuária Rio Verde", "1002|Fazenda Boa Esperança Ltda",
                                        "1003|José Carlos Pereira", "1004|Zacarias Lima"}));
    EXPECT_TRUE(script.messages().empty());
}

TEST_F(ChequeTest, FrontsNotPrintedNumberNoMovement) {
    FormularioTresCheques formulario;
    abre();
    conta(748);
    tela->b_executaClick(nullptr);
    tela->RedivaSpinEdit3->setValue(1001);
    tela->RedivaSpinEdit4->setValue(1003);
    const struct {
        const char* caso;
        textprint::SetupAnswer resposta;
        int codigoSaida;
    } casos[] = {{"set-up cancelled", textprint::SetupAnswer::Cancelar, 0},
                 {"the queue fails after the job was composed", textprint::SetupAnswer::Imprimir, 1}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Created inside the loop so that each case starts with its own queue and no job, and
        // removes its hooks at the end.
        ImpressoraTeste impressora(tela);
        impressora.resposta = c.resposta;
        impressora.fila->codigoSaida = c.codigoSaida;
        // Cancelling is a normal return, while a failing queue is reported with an exception. The
        // checks after this line are the same for both.
        if (c.codigoSaida) EXPECT_THROW(tela->Imprime_Cheque(nullptr), textprint::TextPrintError);
        else tela->Imprime_Cheque(nullptr);
        EXPECT_TRUE(impressora.job);  // composed, with every update run
        // The numbers are written while the job is being composed, so both endings have to roll
        // them back; otherwise cheques that never came out would count as printed.
        EXPECT_EQ(umCheque(adminCheque(), "select string_agg(documento, ',') from orbek_fin.movimento_bancario "
                                          "where id_movimento_bancario in (8971, 8972, 8973)"),
                  "-,-,-");
        // An open transaction or an open printer would carry over into the next attempt on the
        // same screen.
        EXPECT_FALSE(sessaoCheque().InTransaction());
        EXPECT_FALSE(tela->RDprint1.isOpen());
    }
}

TEST_F(ChequeTest, BacksListTheTitlesAndChequesWithoutTitlesKeepTheirSlotsFree) {
    FormularioTresCheques formulario;
    cheque(789010, 8971, "-", "Zacarias Lima", 100);
    abre();
    conta(748);
    tela->b_executaClick(nullptr);
    {
        // No cheque pays a title: a job without lines.
        ImpressoraTeste impressora(tela);
        // The block ends before the second ImpressoraTeste is created. Were the first still alive,
        // its destructor would later take away the hooks of the second.
        tela->Impressao_Verso(nullptr);
        ASSERT_TRUE(impressora.job);
        EXPECT_EQ(impressora.job->pageCount(), 1);
        for (int l = 1; l <= impressora.job->geometry().lines; ++l) EXPECT_TRUE(impressora.job->plainLine(1, l).empty()) << l;
    }
    // The second title has a number given by the bank, BB-9, and that is printed in place of its
    // own 77. The first has "-" there, so its own NF-55 is used. Kinds 5 and 7 print as DUP and
    // NF.
    adminCheque().execute("insert into orbek_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, "
                          "numero_titulo, numero_titulo_banco, sequencial_especie_titulo, valor) values "
                          "(789101, 1, 3003, 'NF-55', '-', 5, 60), (789102, 1, 3003, '77', 'BB-9', 7, 40)",
                          {});
    // The two payments, 60 and 40, add up to the 100 of the cheque and tie both titles to movement
    // 789010.
    adminCheque().execute("insert into orbek_fin.pagamento_titulo (sequencial_pagamento_titulo, sequencial_titulo_pagar, data, "
                          "valor_baixado, valor_liquido, id_movimento_bancario) values "
                          "(789101, 789101, current_date, 60, 60, 789010), (789102, 789102, current_date, 40, 40, 789010)",
                          {});
    ImpressoraTeste impressora(tela);
    tela->Impressao_Verso(nullptr);
    ASSERT_TRUE(impressora.job);
    // The fourth cheque of the list is the only one with titles: the first slot of the first row.
    EXPECT_EQ(impressora.texto(1, 5, 5, 60), "Este cheque destina-se ao pagamento de:  DUP-NF-55, NF-BB-9");
    EXPECT_TRUE(impressora.job->plainLine(1, 6).empty());
}

TEST_F(ChequeTest, CopiesNumberedFromTheGivenNumberAndSentWithoutACommandLine) {
    ui::ScriptedDialogs script;
    FormularioTresCheques formulario;
    cheque(789010, 8971, "-", "Zacarias Lima", 100);
    adminCheque().execute("insert into orbek_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, "
                          "numero_titulo, sequencial_especie_titulo, valor) values (789101, 1, 3003, 'NF-55', 5, 60)",
                          {});
    adminCheque().execute("insert into orbek_fin.pagamento_titulo (sequencial_pagamento_titulo, sequencial_titulo_pagar, data, "
                          "valor_baixado, valor_liquido, id_movimento_bancario) values (789101, 789101, current_date, 60, 60, 789010)",
                          {});
    // The file is written to the working directory under a fixed name, so a leftover would make
    // the check after the cancelled dialog fail.
    std::filesystem::remove("Cheque.txt");
    abre();
    conta(748);
    tela->b_executaClick(nullptr);
    ImpressoraTeste impressora(tela);

    // Cancelled: no file.
    later([] { F_Impressao_Cheque_Berdoma_Numero->B_Cancela->Click(); });
    tela->SpeedButton1Click(nullptr);
    EXPECT_FALSE(std::filesystem::exists("Cheque.txt"));

    later([] {
        F_Impressao_Cheque_Berdoma_Numero->RedivaSpinEdit1->setValue(5);
        F_Impressao_Cheque_Berdoma_Numero->B_OK->Click();
    });
    tela->SpeedButton1Click(nullptr);
    // After OK the screen's handler takes over the number, which the dialog does not do itself.
    EXPECT_EQ(tela->inicial_copia, 5);
    std::ifstream in("Cheque.txt", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The queue must have received exactly the bytes of the file, once. The cancelled attempt
    // before it sent nothing.
    ASSERT_EQ(impressora.fila->entradas, std::vector<std::string>{bytes});
    std::vector<std::string> linhas;
    // Cuts at each CR LF pair and goes on two bytes further. Text after the last pair would be
    // dropped, so the line count also requires lines to be properly ended.
    for (std::size_t i = 0, j; (j = bytes.find("\r\n", i)) != std::string::npos; i = j + 2)
        linhas.push_back(bytes.substr(i, j - i));
    ASSERT_EQ(linhas.size(), 4u * 34u);
    // Each copy takes 34 lines, so copy k starts at index 34 * (k - 1). Numbering from 5, the
    // fourth copy is 5 + 3 = 8.
    EXPECT_EQ(linhas[0], std::string(46, ' ') + "Copia: 5/1");
    EXPECT_EQ(linhas[34 * 3], std::string(46, ' ') + "Copia: 8/1");
    EXPECT_EQ(linhas[1], std::string(12, ' ') + "Banco Cooperativo Sicredi S.A.");
    // A cheque paying no title: its payee, no supplier's title, the movement's value.
    EXPECT_EQ(linhas[10], std::string(29, ' ') + "Agropecu\xE1ria Rio Verde");
    EXPECT_EQ(linhas[12], "       -  -         " + std::string(38, ' ') + "     8.320,45");
    // The cheque paying a title lists it with the supplier.
    EXPECT_EQ(linhas[34 * 3 + 12], "     DUP NF-55      Agropecu\xE1ria Rio Verde Ltda" + std::string(13, ' ') + "        60,00");
    // Payees and amounts: readable by the owner only.
    struct stat info {};
    // lstat describes the name itself and does not follow a link. The mask keeps the permission
    // bits and drops the file type.
    ASSERT_EQ(::lstat("Cheque.txt", &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    std::filesystem::remove("Cheque.txt");

    // A link planted at the name is refused and nothing is written through it or sent.
    const std::string vitima = "Cheque_vitima_" + std::to_string(::getpid()) + ".txt";
    // The temporary stream is destroyed at the end of the statement, so the text is on disk before
    // the link is made. The process id in the name keeps parallel runs apart.
    std::ofstream(vitima, std::ios::binary) << "intacto";
    std::filesystem::create_symlink(vitima, "Cheque.txt");
    later([] { F_Impressao_Cheque_Berdoma_Numero->B_OK->Click(); });
    std::string recusa;
    try {
        tela->SpeedButton1Click(nullptr);
    } catch (const Refusal& r) {
        recusa = r.what();
    }
    // The message has to name the file, since that is what the user needs to resolve the problem.
    EXPECT_NE(recusa.find("Cheque.txt"), std::string::npos) << recusa;
    // The link must be left in place, neither followed nor replaced by a new file.
    EXPECT_TRUE(std::filesystem::is_symlink("Cheque.txt"));
    std::ifstream lida(vitima, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(lida)), std::istreambuf_iterator<char>()), "intacto");
    // Still the one job from the successful copy, so the refusal came before sending.
    EXPECT_EQ(impressora.fila->entradas.size(), 1u);
    // No partly written file may be left under a name starting with "Cheque.txt.". Searching with
    // rfind from position 0 matches only at the start of the name, so npos means that the prefix
    // is absent.
    for (const auto& e : std::filesystem::directory_iterator("."))
        EXPECT_EQ(e.path().filename().string().rfind("Cheque.txt.", 0), std::string::npos) << e.path();
    // Removing the link does not touch its target, so the target has to be deleted separately.
    std::filesystem::remove("Cheque.txt");
    std::filesystem::remove(vitima);
}

} // namespace orbek::test
