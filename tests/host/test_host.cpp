// The host's path through the libraries, as the plant's host takes it: login (never as the
// superuser), dlopen, the hand-shake inside one transaction, screen exports modal and modeless,
// LibExit; and the host program's scripted tour.
#include "host/host_libraries.h"
#include "host/host_session.h"
#include "host/host_settings.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <cstdlib>

namespace orbek::test {
namespace {

std::string env(const char* nome, const char* padrao) {
    const char* v = std::getenv(nome);
    return v && *v ? v : padrao;
}

host::HostSettings configuracao() {
    host::HostSettings s;
    s.host = dbSettings().host;
    s.port = dbSettings().port;
    s.dbname = databaseName();
    s.user = env("ORBEK_BUYER_USER", "COMPRADOR");
    s.password = env("ORBEK_BUYER_PASSWORD", "comprador");
    s.libsDir = ORBEK_LIBS_DIR;
    return s;
}

// First column of the first row, read by the administrator (another session).
std::string valorAdmin(const std::string& sql) {
    PGconn* c = PQconnectdb(connectionString().c_str());
    PGresult* r = PQexec(c, sql.c_str());
    std::string v = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) ? PQgetvalue(r, 0, 0) : "?";
    PQclear(r);
    PQfinish(c);
    return v;
}

QWidget* janela(const QString& titulo) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == titulo) return w;
    return nullptr;
}

TEST(HostSettingsTest, NeverTheSuperuser) {
    setenv("ORBEK_DBA_USER", dbSettings().dbaUser.c_str(), 1);
    EXPECT_THROW(host::readSettings({"orbek-host", "--user", QString::fromStdString(dbSettings().dbaUser)}, "/x"),
                 std::runtime_error);
    // Even under another name a superuser login is refused once connected.
    host::HostSettings s = configuracao();
    s.user = dbSettings().dbaUser;
    s.password = dbSettings().dbaPassword;
    EXPECT_THROW(host::HostSession sessao(s), std::runtime_error);
    const auto lida = host::readSettings({"orbek-host", "--tour", "--language", "3", "--company", "2"}, "/opt/x/host");
    EXPECT_TRUE(lida.tour);
    EXPECT_EQ(lida.language, 3);
    EXPECT_EQ(lida.company, 2);
    EXPECT_EQ(lida.screensDir, "/opt/x/host/../screens");
    EXPECT_THROW(host::readSettings({"orbek-host", "--language", "x"}, "/x"), std::runtime_error);
}

TEST(HostSettingsTest, TheTlsSettingsReachTheHostsConnectionAndTheServerName) {
    setenv("ORBEK_PGSSLMODE", "verify-full", 1);
    setenv("ORBEK_PGSSLROOTCERT", "/etc/orbek/ca servidor.pem", 1);
    const auto lida = host::readSettings({"orbek-host"}, "/x");
    unsetenv("ORBEK_PGSSLMODE");
    unsetenv("ORBEK_PGSSLROOTCERT");
    EXPECT_EQ(host::serverName(lida).substr(host::serverName(lida).find(" sslmode=")),
              " sslmode='verify-full' sslrootcert='/etc/orbek/ca servidor.pem'");
    EXPECT_EQ(host::serverName(host::readSettings({"orbek-host"}, "/x")).find("ssl"), std::string::npos);

    // The loopback cluster speaks no TLS: a mode that demands it is refused, one that does not works.
    host::HostSettings s = configuracao();
    s.sslmode = "require";
    EXPECT_THROW(host::HostSession exige(s), std::runtime_error);
    s.sslmode = "disable";
    EXPECT_NO_THROW(host::HostSession semTls(s));
}

TEST(HostPathTest, LoadHandShakeScreensAndExit) {
    host::HostSession sessao(configuracao());
    auto libs = host::loadLibraries(ORBEK_LIBS_DIR);
    ASSERT_EQ(libs.size(), 3u);
    for (auto& lib : libs) {
        ASSERT_NE(lib.handle, nullptr) << lib.error;
        ASSERT_TRUE(lib.error.empty()) << lib.error;
        bool senhaVisivelFora = true, senhaVisivelDentro = false;
        sessao.handShake([&](PGconn* conn) {
            // The rows exist in the host's transaction only.
            PGresult* r = PQexec(conn, "select count(*) from orbek.orbek_session where name = '*BDE*PASSWORD'");
            senhaVisivelDentro = std::string(PQgetvalue(r, 0, 0)) == "1";
            PQclear(r);
            senhaVisivelFora = valorAdmin("select count(*) from orbek.orbek_session") != "0";
            lib.dbSync(nullptr, conn, nullptr);
        });
        lib.synchronised = true;
        EXPECT_TRUE(senhaVisivelDentro) << lib.name;
        EXPECT_FALSE(senhaVisivelFora) << lib.name;
        EXPECT_EQ(valorAdmin("select count(*) from orbek.orbek_session"), "0") << lib.name;
    }
    host::HostLibrary& brevok = libs[0];
    ASSERT_EQ(brevok.name, "Brevok");
    auto tela = [&](const std::string& nome) {
        for (const auto& s : brevok.screens)
            if (s.name == nome) return s.fn;
        ADD_FAILURE() << nome << " not exported";
        return static_cast<host::ScreenExportFn>(nullptr);
    };
    ASSERT_EQ(brevok.screens.size(), 3u);

    // Modeless: the screen stays open after the export returns.
    tela("Ex_F_Faturamento")(nullptr, false);
    QWidget* faturamento = janela(QString::fromUtf8("Faturamento de Entrada"));
    ASSERT_NE(faturamento, nullptr);
    EXPECT_FALSE(faturamento->isModal());
    faturamento->close();

    // Modal: the export returns once the screen is closed.
    bool modal = false;
    QTimer::singleShot(0, [&] {
        QWidget* w = QApplication::activeModalWidget();
        modal = w && w->windowTitle() == QString::fromUtf8("Faturamento de Entrada");
        if (w) w->close();
    });
    tela("Ex_F_Faturamento")(nullptr, true);
    EXPECT_TRUE(modal);
    EXPECT_EQ(janela(QString::fromUtf8("Faturamento de Entrada")), nullptr);

    // The purchase-order list opens modelessly with its calendar.
    tela("Ex_F_OrdemCompra")(nullptr, false);
    QWidget* ordens = janela(QString::fromUtf8("Ordens de Compra de Matéria Prima"));
    ASSERT_NE(ordens, nullptr);
    EXPECT_FALSE(ordens->isModal());
    ordens->close();

    // The daily purchase authority opens modally and is gone once closed (its showing processes
    // pending events, so the closer waits for the modal loop).
    bool alcadaModal = false;
    QTimer fechaAlcada;
    fechaAlcada.setInterval(20);
    QObject::connect(&fechaAlcada, &QTimer::timeout, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w) return;
        alcadaModal = w->windowTitle() == QString::fromUtf8("Alçada Compra Diária");
        fechaAlcada.stop();
        w->close();
    });
    fechaAlcada.start();
    tela("Ex_F_AlcadaCompraDiaria")(nullptr, true);
    fechaAlcada.stop();
    EXPECT_TRUE(alcadaModal);
    EXPECT_EQ(janela(QString::fromUtf8("Alçada Compra Diária")), nullptr);

    for (auto& lib : libs) lib.libExit();
    // The host's connection is still the host's.
    EXPECT_EQ(PQstatus(sessao.handle()), CONNECTION_OK);
    PGresult* r = PQexec(sessao.handle(), "select pkg_orbek.get_empresa()");
    EXPECT_EQ(PQresultStatus(r), PGRES_TUPLES_OK);
    PQclear(r);
}

TEST(HostProgramTest, TourRunsHeadlessAndWritesScreenshots) {
    QTemporaryDir telas;
    QProcess host;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert("QT_QPA_PLATFORM", "offscreen");
    ambiente.insert("ORBEK_PGHOST", QString::fromStdString(dbSettings().host));
    ambiente.insert("ORBEK_PGPORT", QString::fromStdString(dbSettings().port));
    ambiente.insert("ORBEK_BUYER_PASSWORD", QString::fromStdString(env("ORBEK_BUYER_PASSWORD", "comprador")));
    host.setProcessEnvironment(ambiente);
    host.start(ORBEK_HOST_EXE, {"--dbname", QString::fromStdString(databaseName()), "--screens", telas.path(),
                                "--libs", ORBEK_LIBS_DIR});
    ASSERT_TRUE(host.waitForFinished(120000));
    const QString saida = QString::fromUtf8(host.readAllStandardError());
    EXPECT_EQ(host.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(host.exitCode(), 0) << saida.toStdString();
    const QStringList arquivos = QDir(telas.path()).entryList({"*.png"});
    EXPECT_TRUE(arquivos.contains("02_Brevok_Ex_F_OrdemCompra.png")) << arquivos.join(",").toStdString();
    EXPECT_TRUE(arquivos.contains("03_Brevok_Ex_F_Faturamento.png")) << arquivos.join(",").toStdString();
    // The session parameters are never printed.
    EXPECT_FALSE(saida.contains(QString::fromStdString(env("ORBEK_BUYER_PASSWORD", "comprador"))));
    EXPECT_FALSE(saida.contains("SERVER NAME"));
}

} // namespace
} // namespace orbek::test
