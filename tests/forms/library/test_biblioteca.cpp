// The library frame: hand-shake with the host, the show routine and its clock check, LibExit,
// the self-login of a library used before the hand-shake.
#include "forms/biblioteca.h"
#include "frame/data_module_library.h"
#include "forms/u_erro.h"
#include "frame/u_orbek.h"
#include "platform/ui/clock.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/messages.h"
#include "tests/forms/library/frame_fixture.h"
#include "tests/support/test_database.h"

#include <QTimer>

#include <cstdlib>

namespace orbek::test {
namespace {

// The smallest form the show routine can create: it has no data of its own, so what the tests see
// comes from AbreTela and not from the screen.
class TF_Teste : public ui::Form {
public:
    explicit TF_Teste(QWidget* owner) : ui::Form(owner) { setCaption("Teste"); }
};
// The global reference a screen unit would have. AbreTela fills it, and the tests read isNull() on
// it to tell whether the form was freed.
ui::FormRef<TF_Teste> F_Teste;

std::vector<std::string> parametros() {
    return DataModule_Library->Database1.Params().lines();
}

using HandShakeTest = FrameTest;

// The number of a row gives its place: 10, 20, 30, 40 turn the written order LANGUAGE, SERVER
// NAME, DEFAULT COMPANY, USER NAME into server, user, company, language.
TEST_F(HandShakeTest, RowsAreReadInOrderDeletedAndSetTheLanguage) {
    // Written out of order; a row of another kind stays.
    conexaoAdmin().exec("insert into orbek.orbek_session (name, c_value, n_value) values ('OUTRO', 'x', 0)");
    apertoDeMao({{"LANGUAGE", "3", 40}, {"SERVER NAME", "host=h dbname=d", 10}, {"DEFAULT COMPANY", "2", 30},
                 {"USER NAME", "COMPRADOR", 20}});
    // The server line does not keep the "host=h dbname=d" of the row; it holds the address of the
    // session the host handed over.
    EXPECT_EQ(parametros(), (std::vector<std::string>{"SERVER NAME=" + EnderecoDaSessao(conexaoHost().handle()),
                                                      "USER NAME=COMPRADOR", "DEFAULT COMPANY=2", "LANGUAGE=3"}));
    EXPECT_EQ(DataModule_Library->siLangDispatcher_Main.activeLanguage(), 3);
    EXPECT_EQ(conexaoAdmin().valor("select count(*) from orbek.orbek_session where name like '*BDE*%'"), "0");
    EXPECT_EQ(conexaoAdmin().valor("select count(*) from orbek.orbek_session where name = 'OUTRO'"), "1");
    conexaoAdmin().exec("delete from orbek.orbek_session");
    // The library works in the host's session: its current company is the host's.
    EXPECT_EQ(EmpresaAtual(), db::Value(1));
    EXPECT_TRUE(DataModule_Library->Database1.Connected());
    // The library borrows the handle, so closing its database must leave the host's connection
    // open; LibExitTest checks that end of the rule.
    EXPECT_FALSE(DataModule_Library->Database1.ownsConnection());
}

// A row another login committed is not the session's; a server or login in the session's own rows
// other than the session's gives way to the session's own, so the separate connections open to
// the session's server as its login.
TEST_F(HandShakeTest, APlantedRowOrAForeignServerNeverLeadsTheSeparateConnectionsAway) {
    Conexao planta(connectionString(ambienteOu("ORBEK_READONLY_USER", "CONSULTA"),
                                    ambienteOu("ORBEK_READONLY_PASSWORD", "consulta")));
    // Number 0 sorts before the host's own rows 1 to 3. Were these rows read, they would come
    // first in the list, and the first line of a name is the one Values returns.
    planta.exec("insert into orbek.orbek_session (name, c_value, n_value) values "
                "('*BDE*SERVER NAME', 'host=127.0.0.1 port=1', 0), ('*BDE*USER NAME', 'CONSULTA', 0)");
    apertoDeMao({{"SERVER NAME", "host=10.9.9.9 port=6000 dbname=outro", 1}, {"USER NAME", "APROVADOR", 2},
                 {"PASSWORD", senhaDemo(), 3}});
    // Three lines are the host's three rows; with the planted ones there would be five.
    ASSERT_EQ(parametros().size(), 3u);
    const std::string servidor = ParametrosSessao().Values("SERVER NAME");
    const auto& s = dbSettings();
    // rfind with position 0 compares the beginning of the text only, so further settings may
    // follow the database name.
    EXPECT_EQ(servidor.rfind("host='" + s.host + "' port='" + s.port + "' dbname='" + databaseName() + "'", 0), 0u)
        << servidor;
    EXPECT_EQ(ParametrosSessao().Values("USER NAME"), usuarioDemo());

    // A separate connection still open from earlier would hide the parameters just read, so it is
    // closed and ConexaoPropria has to open one from the present list.
    FechaConexaoAuditoria();
    db::Database* propria = ConexaoPropria();
    ASSERT_NE(propria, nullptr);
    db::Result r = propria->execute("select session_user || ' ' || current_database() || ' ' || inet_server_port()");
    EXPECT_EQ(std::string(PQgetvalue(r.get(), 0, 0)), usuarioDemo() + " " + databaseName() + " " + s.port);
    FechaConexaoAuditoria();
    // The planting session still holds its row, which nobody else read or deleted.
    EXPECT_EQ(planta.valor("select count(*) from orbek.orbek_session"), "2");
    planta.exec("delete from orbek.orbek_session");
}

TEST_F(HandShakeTest, LanguageDefaultsToPortuguese) {
    // "2" and "3" are taken as they are; text that is no number and an empty value both give
    // language 1.
    const std::vector<std::pair<std::string, int>> casos = {{"3", 3}, {"2", 2}, {"abc", 1}, {"", 1}};
    for (const auto& [valor, idioma] : casos) {
        apertoDeMao({{"LANGUAGE", valor, 1}});
        EXPECT_EQ(DataModule_Library->siLangDispatcher_Main.activeLanguage(), idioma) << "LANGUAGE=" << valor;
    }
    apertoDeMao({{"USER NAME", "COMPRADOR", 1}});
    EXPECT_EQ(DataModule_Library->siLangDispatcher_Main.activeLanguage(), 1);
}

// SetUp has already done one hand-shake, which deleted its rows. The second call finds none and
// replaces the list with an empty one instead of keeping the old lines, and the language goes back
// to 1.
TEST_F(HandShakeTest, SecondCallWithoutRowsLeavesAnEmptyList) {
    EXPECT_FALSE(parametros().empty());
    SincronizaBanco(conexaoHost().handle());
    EXPECT_TRUE(parametros().empty());
    EXPECT_EQ(DataModule_Library->siLangDispatcher_Main.activeLanguage(), 1);
}

TEST_F(HandShakeTest, DuplicateNamesKeepBothLinesAndTheFirstWins) {
    // By number the row with "2" comes first, so Values and the dispatcher both take 2, although
    // "3" was written first.
    apertoDeMao({{"LANGUAGE", "3", 2}, {"LANGUAGE", "2", 1}});
    EXPECT_EQ(parametros(), (std::vector<std::string>{"LANGUAGE=2", "LANGUAGE=3"}));
    EXPECT_EQ(ParametrosSessao().Values("LANGUAGE"), "2");
    EXPECT_EQ(DataModule_Library->siLangDispatcher_Main.activeLanguage(), 2);
}

TEST_F(HandShakeTest, LibraryStatementsRunInTheHostsTransaction) {
    Conexao& h = conexaoHost();
    h.exec("begin");
    // The alias leads to the host's own connection, so the host sees this row before any commit
    // and its rollback removes it.
    db::databaseByAlias("Data_Base").execute("insert into orbek.log_orbek (usuario, form) values ('T', 'transacao')");
    EXPECT_EQ(h.valor("select count(*) from orbek.log_orbek where form = 'transacao'"), "1");
    h.exec("rollback");
    EXPECT_EQ(conexaoAdmin().valor("select count(*) from orbek.log_orbek where form = 'transacao'"), "0");
}

// The read of the session rows must fail before the old parameter list is touched: a caller that
// catches the error goes on with the list it had.
TEST_F(HandShakeTest, FailureWhileReadingRowsKeepsTheListAndTheRows) {
    const auto antes = parametros();
    Conexao& h = conexaoHost();
    h.exec("begin");
    h.exec("insert into orbek.orbek_session (name, c_value, n_value) values ('*BDE*LANGUAGE', '3', 1)");
    EXPECT_FALSE(h.tenta("select 1/0"));  // the host's transaction is now failed
    EXPECT_THROW(SincronizaBanco(h.handle()), db::DatabaseError);
    EXPECT_EQ(parametros(), antes);
    EXPECT_TRUE(DataModule_Library->Database1.Connected());
    // The host connection is shared by the tests; left in a failed transaction it would refuse the
    // statements of the next one.
    h.exec("rollback");
    EXPECT_EQ(PQstatus(h.handle()), CONNECTION_OK);
}

// The limit itself still agrees: 10800 seconds either way is accepted, 10801 is not. Five whole
// days apart shows the same time of day, so the date has to count as well.
TEST(ClockCheck, ThreeHoursApartStillAgreeOneSecondMoreDoesNot) {
    const QDateTime servidor(QDate(2026, 3, 10), QTime(12, 0, 0));
    struct Caso {
        qint64 segundos;
        bool divergente;
    };
    const Caso casos[] = {{0, false},          {3 * 3600, false},  {-3 * 3600, false},
                          {3 * 3600 + 1, true}, {-3 * 3600 - 1, true}, {5 * 86400, true}};
    for (const auto& c : casos)
        EXPECT_EQ(RelogiosDivergentes(servidor, servidor.addSecs(c.segundos)), c.divergente) << c.segundos;
}

using ShowTest = FrameTest;

// No timer closes the form here. If AbreTela showed it modally despite the two days of difference,
// the call would not return; the warning takes the place of the showing.
TEST_F(ShowTest, ModalWithClocksApartWarnsAndFreesTheForm) {
    ui::ScriptedDialogs dialogos;
    ui::ClockShift desvio(2LL * 86400 * 1000, 0);
    AbreTela(F_Teste, true);
    ASSERT_EQ(dialogos.messages().size(), 1u);
    EXPECT_EQ(dialogos.last().text, QString::fromUtf8("Data/hora do servidor é muito diferente do computador local."));
    EXPECT_EQ(dialogos.last().type, ui::MsgType::Warning);
    EXPECT_TRUE(F_Teste.isNull());
}

TEST_F(ShowTest, ModalShowsModallyThenFrees) {
    ui::ScriptedDialogs dialogos;
    bool vistoModal = false;
    // Queued before the form exists: AbreTela creates it and enters the modal loop, and only then
    // does the lambda look at F_Teste and close it. That is why it reads the global and captures
    // no pointer.
    QTimer::singleShot(0, [&] {
        ASSERT_FALSE(F_Teste.isNull());
        vistoModal = F_Teste->isVisible() && F_Teste->Modal();
        F_Teste->Close();
    });
    AbreTela(F_Teste, true);
    EXPECT_TRUE(vistoModal);
    EXPECT_TRUE(dialogos.messages().empty());
    EXPECT_TRUE(F_Teste.isNull());
}

TEST_F(ShowTest, ModelessIgnoresTheClocksAndLeavesTheFormAlive) {
    ui::ScriptedDialogs dialogos;
    ui::ClockShift desvio(-3LL * 86400 * 1000, 0);
    AbreTela(F_Teste, false);
    EXPECT_TRUE(dialogos.messages().empty());
    ASSERT_FALSE(F_Teste.isNull());
    EXPECT_TRUE(F_Teste->isVisible());
    EXPECT_FALSE(F_Teste->Modal());
    // A modeless form outlives AbreTela, so the test has to free it; otherwise the next test would
    // start with F_Teste still set.
    F_Teste->Free();
}

TEST_F(ShowTest, AFailedClockReadLeavesNoFormBehind) {
    // The host's transaction has failed: every statement of the session, the server clock's read
    // included, is refused until the host rolls back.
    Conexao& h = conexaoHost();
    h.exec("begin");
    EXPECT_FALSE(h.tenta("select 1/0"));
    std::vector<std::string> erros;
    // AbreTela lets no exception out; it hands the error to the installed handler. This one
    // collects the texts instead of opening the error dialog, which would wait for somebody to
    // close it.
    ui::ExceptionHandler anterior = ui::setExceptionHandler(
        [&](QObject*, std::exception_ptr e) { erros.push_back(ui::exceptionMessage(e).toStdString()); });
    // The modeless showing does not warn about the clocks, yet it meets the refused statement too,
    // so both ways must report one error and leave the reference null.
    for (const bool modal : {true, false}) {
        erros.clear();
        AbreTela(F_Teste, modal);
        ASSERT_EQ(erros.size(), 1u) << modal;
        EXPECT_NE(erros.front().find("aborted"), std::string::npos) << erros.front();
        EXPECT_TRUE(F_Teste.isNull()) << modal;
    }
    // The handler holds a reference to the local erros, so the former one goes back before this
    // test returns.
    ui::setExceptionHandler(std::move(anterior));
    h.exec("rollback");
}

// A plain TEST, not the fixture: the test itself loads and finishes the library, so that it can
// watch the destruction from inside.
TEST(LibExitTest, FreesErrorDialogThenDataModuleClearingGlobalsFirst) {
    CarregaBiblioteca();
    apertoDeMao(linhasPadrao());
    std::vector<std::string> ordem;
    bool erroGlobalLimpo = false;
    // Runs while the dialog is being destroyed. The global must be null by then, so that code
    // called during the destruction does not reach a half-destroyed form through it.
    F_Erro->OnDestroy = [&](QObject*) {
        erroGlobalLimpo = F_Erro.isNull();
        ordem.push_back("TF_Erro");
    };
    QObject::connect(DataModule_Library.data(), &QObject::destroyed, [&] { ordem.push_back("TDataModule_Library"); });
    FinalizaBiblioteca();
    EXPECT_EQ(ordem, (std::vector<std::string>{"TF_Erro", "TDataModule_Library"}));
    EXPECT_TRUE(erroGlobalLimpo);
    EXPECT_TRUE(DataModule_Library.isNull());
    EXPECT_EQ(db::findDatabase("Data_Base"), nullptr);
    // The host's connection is the host's: still open.
    EXPECT_EQ(PQstatus(conexaoHost().handle()), CONNECTION_OK);
    // PQstatus tells only what the client side knows; a statement shows that the server still
    // answers on this session.
    EXPECT_EQ(conexaoHost().valor("select 1"), "1");
}

// The library without a host: no hand-shake is done, so the login data come from the environment.
// The variables are set before the load and removed after LibExit, so the other tests do not find
// them.
class SelfLoginTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("ORBEK_LIB_SERVER_NAME", servidorTeste().c_str(), 1);
        setenv("ORBEK_LIB_USER_NAME", usuarioDemo().c_str(), 1);
        setenv("ORBEK_LIB_PASSWORD", senhaDemo().c_str(), 1);
        CarregaBiblioteca();
    }
    void TearDown() override {
        FinalizaBiblioteca();
        unsetenv("ORBEK_LIB_SERVER_NAME");
        unsetenv("ORBEK_LIB_USER_NAME");
        unsetenv("ORBEK_LIB_PASSWORD");
    }
};

TEST_F(SelfLoginTest, ScreenBeforeHandShakeLogsInWithTheInstallationsSettings) {
    db::Database& banco = DataModule_Library->Database1;
    // Loading does not log in. The first screen does, and the connection is then the library's
    // own, unlike the one taken over in a hand-shake.
    EXPECT_FALSE(banco.Connected());
    AbreTela(F_Teste, false);
    ASSERT_TRUE(banco.Connected());
    EXPECT_TRUE(banco.ownsConnection());
    EXPECT_EQ(UsuarioBanco(), usuarioDemo());
    EXPECT_EQ(EmpresaAtual(), db::Value(1));
    db::Query q(banco);
    q.SQL().Add("show datestyle");
    q.Open();
    EXPECT_EQ(q.Fields(0).asString(), "ISO, DMY");
    if (F_Teste) F_Teste->Free();
}

TEST_F(SelfLoginTest, DefaultCompanyOfTheParameterList) {
    db::Database& banco = DataModule_Library->Database1;
    banco.Params().setValues("DEFAULT COMPANY", "2");
    DataModule_Library->Conecta();
    EXPECT_EQ(EmpresaAtual(), db::Value(2));
    // Closed so that the second Conecta works on a new session; company 2, set in the old one,
    // cannot carry over and pass for the default.
    banco.Close();
    // Without the line (or with text that is no number) company 1.
    std::vector<std::string> linhas;
    // Drops the company line alone; the others stay because the next login needs them.
    for (const auto& l : banco.Params().lines())
        if (l.rfind("DEFAULT COMPANY=", 0) != 0) linhas.push_back(l);
    banco.Params().setLines(linhas);
    DataModule_Library->Conecta();
    EXPECT_EQ(EmpresaAtual(), db::Value(1));
    for (const auto& [texto, empresa] : std::vector<std::pair<std::string, double>>{{"", 1}, {"x", 1}, {"2", 2}}) {
        db::Lines l;
        l.Add("DEFAULT COMPANY=" + texto);
        EXPECT_EQ(EmpresaPadrao(l), empresa) << texto;
    }
}

TEST_F(SelfLoginTest, MissingSettingsAreReportedNotCrashed) {
    unsetenv("ORBEK_LIB_USER_NAME");
    // Finished and loaded again so that the library starts without the user name. TearDown then
    // finishes this second load.
    FinalizaBiblioteca();
    CarregaBiblioteca();
    ui::ScriptedDialogs dialogos;  // the library's default error box is a message box
    EXPECT_THROW(DataModule_Library->Conecta(), db::DatabaseError);
    // Conecta throws to its caller, whereas AbreTela reports the same failure in a message box and
    // returns with no form. The text names the missing variable, so the installer knows what to
    // set.
    AbreTela(F_Teste, false);
    EXPECT_TRUE(F_Teste.isNull());
    ASSERT_FALSE(dialogos.messages().empty());
    EXPECT_TRUE(dialogos.last().text.contains("ORBEK_LIB_USER_NAME"));
}

} // namespace
} // namespace orbek::test
