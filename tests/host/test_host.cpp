// The host's path through the libraries, as the plant's host takes it: login (never as the
// superuser), dlopen, the hand-shake inside one transaction, screen exports modal and modeless,
// LibExit; and the host program's scripted tour.
#include "host/host_libraries.h"
#include "host/host_session.h"
#include "host/host_settings.h"
#include "host/host_tour.h"
#include "host/host_window.h"
#include "frame/check_documento.h"
#include "platform/db/mem_table.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/form.h"
#include "tests/host/host_test_settings.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QAbstractItemView>
#include <QInputDialog>
#include <QTabWidget>
#include <QRegularExpression>
#include <QProcess>
#include <QTemporaryDir>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdlib>
#include <functional>

namespace orbek::test {
namespace {

host::HostSettings configuracao() { return configuracaoHostTeste(); }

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

TEST(HostSettingsTest, DefaultsFromTheSettingsFileUnderTheEnvironment) {
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath("settings.env");
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(": \"${ORBEK_TESTE_HOST_PORTA:=5999}\"\n"
            "# comentário\n"
            ": \"${ORBEK_TESTE_HOST_SENHA:=segredo}\"  # com comentário\n"
            "export ORBEK_TESTE_HOST_PORTA\n");
    f.close();
    const host::SettingsSource fonte(arquivo.toStdString());
    EXPECT_EQ(fonte.file(), arquivo.toStdString());
    unsetenv("ORBEK_TESTE_HOST_PORTA");
    EXPECT_EQ(fonte.value("ORBEK_TESTE_HOST_PORTA"), "5999");
    EXPECT_EQ(fonte.value("ORBEK_TESTE_HOST_SENHA"), "segredo");
    EXPECT_EQ(fonte.value("ORBEK_TESTE_HOST_NADA", "padrão"), "padrão");
    setenv("ORBEK_TESTE_HOST_PORTA", "6001", 1);
    EXPECT_EQ(fonte.value("ORBEK_TESTE_HOST_PORTA"), "6001");  // the environment wins
    unsetenv("ORBEK_TESTE_HOST_PORTA");
    EXPECT_EQ(host::SettingsSource(pasta.filePath("nenhum.env").toStdString()).file(), "");

    // The checkout's own settings file is found from the built executable, and a login whose
    // password no setting holds is refused naming the setting.
    const std::string proprio = host::findSettingsFile(QFileInfo(ORBEK_HOST_EXE).absolutePath().toStdString());
    ASSERT_FALSE(proprio.empty());
    EXPECT_TRUE(QString::fromStdString(proprio).endsWith("scripts/settings.env"));
    const char* antiga = std::getenv("ORBEK_FINANCE_PASSWORD");
    const std::string guardada = antiga ? antiga : "";
    unsetenv("ORBEK_FINANCE_PASSWORD");
    host::HostSettings s = host::readSettings({"orbek-host", "--user", "FINANCEIRO"}, "/x", host::SettingsSource());
    EXPECT_TRUE(s.password.empty());
    EXPECT_EQ(s.passwordSetting, "ORBEK_FINANCE_PASSWORD");
    try {
        host::HostSession sessao(s);
        ADD_FAILURE() << "a login without a password connected";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("ORBEK_FINANCE_PASSWORD"), std::string::npos) << e.what();
    }
    s = host::readSettings({"orbek-host", "--user", "FINANCEIRO"}, "/x", host::SettingsSource(proprio));
    EXPECT_EQ(s.password, "financeiro");
    if (antiga) setenv("ORBEK_FINANCE_PASSWORD", guardada.c_str(), 1);
}

TEST(HostLibrariesTest, EveryScreenExportIsFoundWithItsCaption) {
    std::vector<std::string> todas;
    for (const std::string& nome : host::libraryNames()) {
        const auto exportadas = host::screenExportNames(std::string(ORBEK_LIBS_DIR) + "/lib" + nome + ".so");
        for (const std::string& e : exportadas) {
            // A new screen export is named in the host's menus with its screen's caption.
            EXPECT_FALSE(host::screenCaption(e).empty()) << e << " of " << nome << " has no caption in the host";
            todas.push_back(e);
        }
    }
    EXPECT_EQ(todas, (std::vector<std::string>{"Ex_F_AlcadaCompraDiaria", "Ex_F_Faturamento", "Ex_F_ManifestoCarga", "Ex_F_Nota_Avulsa", "Ex_F_OrdemCompra", "Ex_F_Titulo_Pagar", "Ex_F_Titulo_Receber_Novo",
                                               "Ex_F_RSaldoDisponivelVencimento", "ex_conversao_titulos", "ex_impressao_cheque_berdoma"}));
    EXPECT_EQ(host::menuTitle({"Ex_F_OrdemCompra", host::screenCaption("Ex_F_OrdemCompra"), nullptr}),
              "Ex_F_OrdemCompra  —  Ordens de Compra de Matéria Prima");
    EXPECT_EQ(host::menuTitle({"Ex_F_Novo", "", nullptr}), "Ex_F_Novo");
    EXPECT_TRUE(host::screenExportNames("/nao/existe.so").empty());
    EXPECT_TRUE(host::screenExportNames(ORBEK_HOST_EXE).empty());  // no Ex_ function in the host itself
}

TEST(HostSettingsTest, TheTlsSettingsReachTheHostsConnectionAndTheServerName) {
    setenv("ORBEK_PGSSLMODE", "verify-full", 1);
    setenv("ORBEK_PGSSLROOTCERT", "/etc/orbek/ca servidor.pem", 1);
    const auto lida = host::readSettings({"orbek-host"}, "/x", host::SettingsSource());
    unsetenv("ORBEK_PGSSLMODE");
    unsetenv("ORBEK_PGSSLROOTCERT");
    EXPECT_EQ(host::serverName(lida).substr(host::serverName(lida).find(" sslmode=")),
              " sslmode='verify-full' sslrootcert='/etc/orbek/ca servidor.pem'");
    EXPECT_EQ(host::serverName(host::readSettings({"orbek-host"}, "/x", host::SettingsSource())).find("ssl"),
              std::string::npos);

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
    ASSERT_EQ(brevok.screens.size(), 7u);

    // The cargo-manifest list opens modelessly on the connection's company.
    tela("Ex_F_ManifestoCarga")(nullptr, false);
    QWidget* manifestos = janela(QString::fromUtf8("Emissão de Manifesto Carga "));
    ASSERT_NE(manifestos, nullptr);
    EXPECT_FALSE(manifestos->isModal());
    manifestos->close();

    // The freight-bill list, the host's own entry (not a screen export of the menus' list).
    using TelaFn = void (*)(void*, bool);
    auto fretes = reinterpret_cast<TelaFn>(dlsym(brevok.handle, "ex_fretes_ctrc"));
    ASSERT_NE(fretes, nullptr);
    fretes(nullptr, false);
    QWidget* listaFretes = janela(QString::fromUtf8("Conhecimento de Transportes Rodoviário de Cargas"));
    ASSERT_NE(listaFretes, nullptr);
    EXPECT_FALSE(listaFretes->isModal());
    listaFretes->close();

    // The stand-alone note list opens modelessly on the session's company.
    tela("Ex_F_Nota_Avulsa")(nullptr, false);
    QWidget* avulsas = janela(QString::fromUtf8("Nota Fiscal de Saída Manual"));
    ASSERT_NE(avulsas, nullptr);
    EXPECT_FALSE(avulsas->isModal());
    avulsas->close();

    // The receivable-title list opens modelessly with its titles.
    tela("Ex_F_Titulo_Receber_Novo")(nullptr, false);
    QWidget* receber = janela(QString::fromUtf8("Títulos a Receber"));
    ASSERT_NE(receber, nullptr);
    EXPECT_FALSE(receber->isModal());
    receber->close();

    // So does the payable-title list.
    tela("Ex_F_Titulo_Pagar")(nullptr, false);
    QWidget* pagar = janela(QString::fromUtf8("Título a Pagar"));
    ASSERT_NE(pagar, nullptr);
    EXPECT_FALSE(pagar->isModal());
    pagar->close();

    // Modeless: the screen stays open after the export returns.
    tela("Ex_F_Faturamento")(nullptr, false);
    QWidget* faturamento = janela(QString::fromUtf8("Faturamento de Entrada"));
    ASSERT_NE(faturamento, nullptr);
    EXPECT_FALSE(faturamento->isModal());
    faturamento->close();

    // Modal: the export returns once the screen is closed (its showing processes pending events,
    // so the closer waits for the modal loop).
    bool modal = false;
    QTimer fechaFaturamento;
    fechaFaturamento.setInterval(20);
    QObject::connect(&fechaFaturamento, &QTimer::timeout, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w) return;
        modal = w->windowTitle() == QString::fromUtf8("Faturamento de Entrada");
        fechaFaturamento.stop();
        w->close();
    });
    fechaFaturamento.start();
    tela("Ex_F_Faturamento")(nullptr, true);
    fechaFaturamento.stop();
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

TEST(HostProgramTest, HelpNeedsNoDisplayNorDatabase) {
    QProcess host;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) ambiente.remove(v);
    ambiente.insert("ORBEK_PGPORT", "1");
    host.setProcessEnvironment(ambiente);
    host.start(ORBEK_HOST_EXE, {"--help"});
    ASSERT_TRUE(host.waitForFinished(30000));
    EXPECT_EQ(host.exitCode(), 0);
    const QString texto = QString::fromUtf8(host.readAllStandardOutput());
    EXPECT_TRUE(texto.startsWith("Uso: orbek-host")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("--tour"));
    host.start(ORBEK_HOST_EXE, {"--nada"});
    ASSERT_TRUE(host.waitForFinished(30000));
    EXPECT_EQ(host.exitCode(), 2);
    EXPECT_TRUE(QString::fromUtf8(host.readAllStandardError()).contains("--help"));
}

TEST(HostProgramTest, TourRunsHeadlessAndWritesScreenshots) {
    QTemporaryDir telas;
    QProcess host;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    // No display and no password in the environment: the host goes off screen by itself and takes
    // the login's password from its settings file.
    for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "ORBEK_BUYER_PASSWORD", "ORBEK_HOST_PASSWORD"})
        ambiente.remove(v);
    QFile configuracoes(telas.filePath("settings.env"));
    ASSERT_TRUE(configuracoes.open(QIODevice::WriteOnly));
    configuracoes.write(": \"${ORBEK_BUYER_PASSWORD:=" + QByteArray::fromStdString(ambienteOu("ORBEK_BUYER_PASSWORD", "comprador")) +
                        "}\"\n");
    configuracoes.close();
    ambiente.insert("ORBEK_SETTINGS_FILE", configuracoes.fileName());
    ambiente.insert("ORBEK_PGHOST", QString::fromStdString(dbSettings().host));
    ambiente.insert("ORBEK_PGPORT", QString::fromStdString(dbSettings().port));
    host.setProcessEnvironment(ambiente);
    host.start(ORBEK_HOST_EXE, {"--dbname", QString::fromStdString(databaseName()), "--screens", telas.path(),
                                "--libs", ORBEK_LIBS_DIR});
    ASSERT_TRUE(host.waitForFinished(120000));
    const QString saida = QString::fromUtf8(host.readAllStandardError());
    EXPECT_EQ(host.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(host.exitCode(), 0) << saida.toStdString();
    // One screenshot of every screen each library exports.
    const QStringList arquivos = QDir(telas.path()).entryList({"*.png"});
    for (const std::string& nome : host::libraryNames()) {
        for (const std::string& e : host::screenExportNames(std::string(ORBEK_LIBS_DIR) + "/lib" + nome + ".so")) {
            const QString sufixo = QString::fromStdString("_" + nome + "_" + e + ".png");
            EXPECT_EQ(arquivos.filter(QRegularExpression("^[0-9]+" + QRegularExpression::escape(sufixo) + "$")).size(), 1)
                << sufixo.toStdString() << " in " << arquivos.join(",").toStdString();
        }
    }
    // Every window of the tour (the lists, the records and filters they open) fits the plant's
    // 1600x1000 screen without texts written over each other.
    // The tour types nothing: no record it opens asks whether to save on closing, and no table of
    // the plant holds other rows afterwards.
    for (const QString& linha : saida.split('\n')) {
        EXPECT_FALSE(linha.contains("leiaute:")) << linha.toStdString();
        EXPECT_FALSE(linha.contains("gravar:")) << linha.toStdString();
        EXPECT_FALSE(linha.contains("tabela:")) << linha.toStdString();
        EXPECT_FALSE(linha.contains("documento:")) << linha.toStdString();
    }
    // The session parameters are never printed.
    EXPECT_FALSE(saida.contains(QString::fromStdString(ambienteOu("ORBEK_BUYER_PASSWORD", "comprador"))));
    EXPECT_FALSE(saida.contains("SERVER NAME"));
}

// Runs the event loop with acao queued in it: the loop's exit code, 7 for a host that did not leave
// within 8 s.
int rodaLaco(QObject* contexto, const std::function<void()>& acao) {
    QTimer guarda;
    guarda.setSingleShot(true);
    QObject::connect(&guarda, &QTimer::timeout, [] { QCoreApplication::exit(7); });
    guarda.start(8000);
    QTimer::singleShot(0, contexto, acao);
    const int rc = QApplication::exec();
    guarda.stop();
    return rc;
}

// "Sessão -> Sair" with a screen still open: the screen closes through its own close and the host
// leaves its event loop. A screen that refuses to close keeps the host and its window (before,
// the host left anyway).
TEST(HostWindowTest, SairClosesTheOpenScreensAndLeaves) {
    host::HostSettings settings = configuracao();
    host::HostSession sessao(settings);
    std::vector<host::HostLibrary> nenhuma;
    host::HostWindow window(settings, sessao, nenhuma);
    window.show();
    auto* tela = new ui::Form();
    tela->setCaption(QStringLiteral("Tela aberta"));
    tela->show();
    QApplication::processEvents();
    EXPECT_EQ(rodaLaco(&window, [&] { window.close(); }), 0);
    EXPECT_EQ(janela(QStringLiteral("Tela aberta")), nullptr);
    EXPECT_FALSE(window.isVisible());

    // A screen that refuses to close keeps the host and its window.
    window.show();
    auto* teimosa = new ui::Form();
    teimosa->setCaption(QStringLiteral("Tela que fica"));
    teimosa->OnCloseQuery = [](QObject*, bool& pode) { pode = false; };
    teimosa->show();
    QApplication::processEvents();
    bool ficou = false, telaFicou = false;
    EXPECT_EQ(rodaLaco(&window,
                       [&] {
                           window.close();
                           ficou = window.isVisible();
                           telaFicou = janela(QStringLiteral("Tela que fica")) != nullptr;
                           teimosa->OnCloseQuery = nullptr;
                           window.close();
                       }),
              0);
    EXPECT_TRUE(ficou);
    EXPECT_TRUE(telaFicou);
    EXPECT_FALSE(window.isVisible());
}

// The same with the libraries' own screens open, as the plant leaves the host: before, the
// host's quit was refused by the screens' windows and it went on running after "Sair".
TEST(HostWindowTest, SairWithTheLibrariesScreensOpenLeavesTheHost) {
    host::HostSettings settings = configuracao();
    host::HostSession sessao(settings);
    auto libs = host::loadLibraries(ORBEK_LIBS_DIR);
    host::HostWindow window(settings, sessao, libs);
    window.show();
    ASSERT_TRUE(window.handShakeAll());
    for (auto& lib : libs)
        for (const auto& tela : lib.screens) {
            window.callScreen(lib, tela, false);
            QApplication::processEvents();
        }
    window.openPaymentScreen();
    window.openReturnScreen();
    QApplication::processEvents();
    EXPECT_EQ(rodaLaco(&window, [&] { window.close(); }), 0);
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->isVisible()) << w->windowTitle().toStdString() << " still open";
}

// The host's "Gerenciador e-Doc" on a CT-e: the manager opens on its CT-e page with the CT-e in its
// grid, in the host's window and session (the demo's manager address answers nowhere: its boxes are
// closed as a user would), and the trip page for the CT-e's trip.
TEST(HostWindowTest, TheDocumentManagerOpensOnTheCTePageAndOnTheTripPage) {
    host::HostSettings settings = configuracao();
    host::HostSession sessao(settings);
    auto libs = host::loadLibraries(ORBEK_LIBS_DIR);
    host::HostWindow window(settings, sessao, libs);
    window.show();
    ASSERT_TRUE(window.handShakeAll());
    host::HostLibrary& brevok = libs[0];
    ASSERT_EQ(brevok.name, "Brevok");
    struct Caso {
        QString tipo;
        double id;
        const char* pagina;
        const char* grade;
    };
    const Caso casos[] = {{QString::fromUtf8("Conhecimento de transporte (CT-e)"), 60001, "TabSheetCTe", "cxGridDBTCTeAvulso"},
                          {QString::fromUtf8("Viagem"), 60001, "TabSheetViagem", "cxGridDBTViagem"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo.toStdString());
        QString pagina;
        int linhas = -1, vistas = 0;
        QTimer passo;
        passo.setInterval(20);
        QObject::connect(&passo, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* pergunta = qobject_cast<QInputDialog*>(modal)) {
                if (pergunta->inputMode() == QInputDialog::TextInput) pergunta->setTextValue(c.tipo);
                else pergunta->setDoubleValue(c.id);
                pergunta->accept();
                return;
            }
            if (!modal) return;
            if (modal->objectName() != QLatin1String("F_eDoc")) {  // a message box of the unreachable manager
                modal->close();
                return;
            }
            if (++vistas < 5) return;  // its show may still be running: a close now would be lost
            auto* paginas = modal->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
            auto* grade = modal->findChild<QAbstractItemView*>(QString::fromLatin1(c.grade));
            if (paginas && paginas->currentWidget()) pagina = paginas->currentWidget()->objectName();
            if (grade && grade->model()) linhas = grade->model()->rowCount();
            passo.stop();
            modal->close();
        });
        passo.start();
        window.openGerenciadorEDoc(brevok);
        passo.stop();
        EXPECT_EQ(pagina.toStdString(), c.pagina);
        EXPECT_EQ(linhas, 1);
    }
    for (auto& lib : libs) lib.libExit();
}

// The plant's screen size: a window larger than it, or controls written over each other, are
// reported; a window that fits is not.
TEST(HostWindowTest, LayoutFaultsFindWhatDoesNotFit) {
    QWidget cabe;
    auto* linhas = new QVBoxLayout(&cabe);
    linhas->addWidget(new QLabel(QStringLiteral("Primeiro")));
    linhas->addWidget(new QLabel(QStringLiteral("Segundo")));
    cabe.show();
    QApplication::processEvents();
    EXPECT_TRUE(host::layoutFaults(&cabe).isEmpty()) << host::layoutFaults(&cabe).join("\n").toStdString();

    QWidget grande;
    grande.resize(800, 1200);
    auto* a = new QLabel(QStringLiteral("Um texto"), &grande);
    auto* b = new QLabel(QStringLiteral("Outro texto"), &grande);
    a->setGeometry(10, 10, 120, 20);
    b->setGeometry(60, 12, 120, 20);
    grande.show();
    QApplication::processEvents();
    const QString faltas = host::layoutFaults(&grande).join("\n");
    EXPECT_TRUE(faltas.contains("maior que a tela")) << faltas.toStdString();
    EXPECT_TRUE(faltas.contains("sobre")) << faltas.toStdString();
}

// A grid column titled as a CPF/CNPJ that shows bare digits is reported; given the shared formatter
// it shows the document formatted and the row keeps the digits.
TEST(HostWindowTest, UnformattedDocumentsInGridsAreFound) {
    QWidget janela;
    janela.setWindowTitle(QStringLiteral("Retorno"));
    auto* linhas = new QVBoxLayout(&janela);
    db::MemTable tabela;
    tabela.addField("NOME", db::FieldType::String, 40);
    tabela.addField("CGC", db::FieldType::String, 20);
    tabela.CreateDataSet();
    tabela.AppendRecord({"Frigorífico", "11444777000161"});
    tabela.AppendRecord({"Pecuarista", "52998224725"});
    tabela.First();
    db::DataSource fonte;
    fonte.setDataSet(&tabela);
    auto* grade = new ui::DBGrid(&janela, QStringLiteral("DBGrid1"));
    grade->setDataSource(&fonte);
    grade->addColumn("NOME", QStringLiteral("Nome"), 120);
    ui::GridColumn* documento = grade->addColumn("CGC", QStringLiteral("CNPJ/CPF"), 120);
    linhas->addWidget(grade);
    janela.show();
    QApplication::processEvents();
    const QStringList antes = host::unformattedDocuments(&janela);
    ASSERT_EQ(antes.size(), 1) << antes.join("\n").toStdString();
    EXPECT_TRUE(antes.front().contains("DBGrid1")) << antes.front().toStdString();
    MostraCPFCNPJ(*documento);
    EXPECT_TRUE(host::unformattedDocuments(&janela).isEmpty());
    EXPECT_EQ(grade->cellText(0, 1), "11.444.777/0001-61");
    EXPECT_EQ(grade->cellText(1, 1), "529.982.247-25");
    EXPECT_EQ(tabela.FieldByName("CGC").asString(), "11444777000161");
}

} // namespace
} // namespace orbek::test
