// The manager screen against the fake manager and the test's database: the certificate banner by
// the server's date, the purchase-order page and its selection by note id, the mode change's
// answer, the one routine that gives a note its electronic note, and "Certificados" through the
// registered dialog.
#include "edoc/screens/u_edoc.h"
#include "edoc/screens/u_edoc_dialogos.h"
#include "edoc/screens/u_edoc_ordem_compra.h"
#include "platform/db/db.h"
#include "platform/ui/form.h"
#include "platform/ui/messages.h"
#include "tests/edoc/apoio_transmissao.h"
#include "tests/support/banco_compartilhado.h"
#include "tests/support/fake_manager.h"
#include "tests/platform/files/xlsx_probe.h"
#include "platform/files/file_dialogs.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace orbek;
using namespace orbek::test;

namespace {

// The purchase order that the settlement inserted by SetUp belongs to. The settlement's own id
// happens to be the same number but is written out in the SQL, so changing this constant does not
// move it.
constexpr double kOrdem = 119001;

// libpq returns an empty string for a null value, so null is tested first and reported under a
// text of its own. The result is copied out, so it outlives a temporary db::Result.
std::string texto(const db::Result& r, int linha = 0, int coluna = 0) {
    return PQgetisnull(r.get(), linha, coluna) ? std::string("<null>") : std::string(PQgetvalue(r.get(), linha, coluna));
}

// Once the manager screen shows, Olha reads it and the screen is closed (the entry under test
// shows it modally).
void aoMostrarTela(std::function<void(TF_eDoc&)> Olha) {
    // The entry under test blocks in its modal loop, so the watcher is armed before the call and
    // does its work from a timer that this loop serves. It looks again every 20 ms until the
    // screen is there.
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [Olha, timer] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* t = qobject_cast<TF_eDoc*>(w); t && w->isVisible() && w->objectName() == QLatin1String("F_eDoc")) {
                // Leaving without stopping the timer means the next tick tries again.
                if (t->modalStarting()) return;  // its show still runs: a close now would be lost
                Olha(*t);
                // The timer stops before Close so that no later tick visits the screen again. It
                // is released with deleteLater because this code is running inside its own timeout
                // handler, which a direct delete would destroy.
                timer->stop();
                timer->deleteLater();
                t->Close();
                return;
            }
    });
    timer->start(20);
}

} // namespace

// Each test works in one transaction on the shared database, opened in SetUp and rolled back in
// TearDown, so fixed ids can be inserted without clashing with those of another test. The fake
// manager and the HTTP settings belong to the fixture object, and googletest builds a new one for
// each test.
struct TelaEDocTest : ::testing::Test {
    FakeManager manager;
    net::Settings http;
    db::Database& banco = bancoCompartilhado();

    void SetUp() override {
        http = net::defaultSettings();
        // Lists the loopback address among the hosts that may receive credentials over plain HTTP.
        // The screens get these settings through tela().
        http.plainHttpCredentialHosts = {"127.0.0.1"};
        // The connection is shared, so a transaction still open on it is dropped before this test
        // starts its own.
        if (banco.InTransaction()) banco.Rollback();
        banco.StartTransaction();
        // Makes sure company 1 has a parameter row; without one the update below would change
        // nothing and raise no error.
        banco.execute("insert into orbek_nfe.parametros (codigo_empresa) values (1) on conflict do nothing");
        // The notice days are set to null on purpose. The banner test still expects a warning at
        // 49 days and none at 50, which shows the screen falling back to 50.
        banco.execute("update orbek_nfe.parametros set edoc_host = $1, edoc_porta = $2, edoc_grupo = 'BOAVISTA',"
                      " edoc_usuario = 'orbek', edoc_senha = 'segredo-119', edoc_delimitador = '|',"
                      " qtd_dias_notificacao = null, edoc_motivos_contingencia = 'Sefaz fora; Sem rede'"
                      " where codigo_empresa = 1",
                      {manager.host(), manager.porta()});
        // By default the certificate has 200 days left, so a screen opens without a banner. The
        // mode change uses the same path, so tests of either replace this answer.
        manager.responde("/ManagerAPIWeb/nfe/modo", dataMaisDias(200));
        // The settlement starts closed (encerrado = 1), which lets the purchase-order page list
        // its notes whatever their situation.
        banco.execute("insert into orbek_pec.acerto (id_acerto, id_ordem_compra_gado, encerrado) values (119001, $1, 1)",
                      {db::Value(kOrdem)});
    }
    // TearDown also runs after a failed ASSERT, so a test that stops halfway leaves no rows
    // behind.
    void TearDown() override {
        if (banco.InTransaction()) banco.Rollback();
    }
    // The date comes from the server and not from this machine's clock, since the screen counts
    // the days by the server's date. PostgreSQL keeps current_date fixed within a transaction, so
    // repeated calls in one test agree. A negative count gives a past date.
    std::string dataMaisDias(int dias) {
        return texto(banco.execute("select to_char(current_date + $1::integer, 'DD/MM/YYYY') || ' 08:30:00'",
                                   {db::Value(static_cast<double>(dias))}));
    }
    // One settlement note of the order with its entry note and electronic note.
    void nota(double id, double numero, const char* situacao, const char* serie = "1") {
        banco.execute("insert into orbek_nfe.nota_fiscal (id_nota_fiscal, situacao, numero_documento, codigo_empresa,"
                      " tipo_documento, valor_total, serie) values ($1, $2, $3, 1, 'E', 100, $4)",
                      {db::Value(id), db::Value(std::string(situacao)), db::Value(numero), db::Value(std::string(serie))});
        banco.execute("insert into orbek_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, id_nota_fiscal, nota_entrada)"
                      " values ($1, 1, $1, $2)",
                      {db::Value(id), db::Value(numero)});
        banco.execute("insert into orbek_pec.acerto_nota_fiscal (id_acerto_nota_fiscal, id_acerto, sequencial_nota_entrada, tipo_nota)"
                      " values ($1, 119001, $1, 'F')",
                      {db::Value(id)});
    }
    // Builds the screen without showing it; the tests call its prepare methods and press its
    // buttons directly, then release it with Free().
    ui::FormRef<TF_eDoc> tela() { return ui::FormRef<TF_eDoc>(ui::create<TF_eDoc>(nullptr, http)); }
    // Walks the dataset of marked notes to its end and sorts the ids, so the comparisons in the
    // tests do not depend on the order of the grid.
    std::vector<double> selecionados(TF_eDoc& t) {
        std::vector<double> r;
        db::Query& q = t.selecionarNFe();
        for (q.First(); !q.Eof(); q.Next()) r.push_back(q.FieldByName("ID_NOTA_FISCAL").asFloat());
        std::sort(r.begin(), r.end());
        return r;
    }
};

TEST_F(TelaEDocTest, TheCertificateBannerByTheDaysTheServerCounts) {
    nota(119101, 777, "A");
    struct Caso {
        int dias;
        const char* banner;
    };
    // These counts sit at the edges of the default notice of 50: none at 50, the first warning at
    // 49, then the texts for the last day and for a date already past.
    const Caso casos[] = {{50, ""},
                          {49, "Faltam 49 Dia(s) para vencer o Certificado Digital!"},
                          {0, "O Certificado Digital Vence Hoje!"},
                          {-2, "O Certificado Digital expirou!"}};
    for (const Caso& c : casos) {
        // The certificate is asked for while the page is prepared, so the answer must be in place
        // before each new screen.
        manager.responde("/ManagerAPIWeb/nfe/modo", dataMaisDias(c.dias));
        ui::ScriptedDialogs dialogos;
        auto t = tela();
        ASSERT_TRUE(t->prepararOrdemCompra(kOrdem)) << dialogos.texts().join("|").toStdString();
        EXPECT_EQ(t->lblInfoCertificado->text().toStdString(), c.banner) << c.dias;
        EXPECT_TRUE(dialogos.texts().isEmpty()) << dialogos.texts().join("|").toStdString();
        t->Free();
    }
    // This is the request of the last pass. The group must be the one SetUp stored in the
    // parameters; of the CNPJ, the test asks just that it is filled.
    const auto pedido = manager.requisicoes().back();
    EXPECT_EQ(pedido.path, "/ManagerAPIWeb/nfe/modo");
    EXPECT_EQ(pedido.query.count("GETVENCIMENTOCERTIFICADO"), 1u);
    EXPECT_EQ(pedido.query.at("Grupo"), "BOAVISTA");
    EXPECT_FALSE(pedido.query.at("CNPJ").empty());
}

// A certificate that cannot be read must not keep the user from the notes, so both preparations
// return true. They differ in where the trouble shows: an empty answer puts a text on the label,
// an exception leaves the label blank and raises one dialog.
TEST_F(TelaEDocTest, AnEmptyOrExceptionCertificateAnswerStillOpensTheScreen) {
    nota(119111, 777, "A");
    manager.responde("/ManagerAPIWeb/nfe/modo", "");
    {
        // The inner block ends this dialog recorder before the next one is created.
        ui::ScriptedDialogs dialogos;
        auto t = tela();
        ASSERT_TRUE(t->prepararOrdemCompra(kOrdem));
        EXPECT_EQ(t->lblInfoCertificado->text(), QString::fromUtf8("Data de Validade do Certificado não encontrada!"));
        t->Free();
    }
    manager.responde("/ManagerAPIWeb/nfe/modo", "EXCEPTION|EspdManNFeException|Certificado não cadastrado");
    ui::ScriptedDialogs dialogos;
    auto t = tela();
    ASSERT_TRUE(t->prepararOrdemCompra(kOrdem));
    EXPECT_TRUE(t->lblInfoCertificado->text().isEmpty());
    ASSERT_EQ(dialogos.texts().size(), 1);
    EXPECT_TRUE(dialogos.texts()[0].startsWith(QString::fromUtf8(
        "Não foi possível localizar o certificado digital. Favor verifique o cadastro no Manager eDoc!\n")));
    // The dialog reports a failed request that was made with the stored login, so its text is
    // checked for the password.
    EXPECT_FALSE(dialogos.texts()[0].contains(QStringLiteral("segredo-119")));
    t->Free();
}

TEST_F(TelaEDocTest, AnOrderWithoutNotesWarnsAndContactsNoManager) {
    ui::ScriptedDialogs dialogos;
    // Clears the recorded requests, so the empty list checked below speaks for this preparation
    // alone.
    manager.esquece();
    auto t = tela();
    EXPECT_FALSE(t->prepararOrdemCompra(kOrdem));
    EXPECT_EQ(dialogos.texts(), QStringList{QString::fromUtf8("Nenhum documento eletrônico (Próprio) a ser gerenciado")});
    EXPECT_TRUE(manager.requisicoes().empty());
    t->Free();
    // The settlement's entry point: the warning, no modal screen left behind.
    dialogos.clear();
    // That this call returns is part of the test: a modal screen would hold it here, as no watcher
    // has been started to close one.
    GerenciarOrdemCompraEDoc(nullptr, kOrdem);
    EXPECT_EQ(dialogos.texts(), QStringList{QString::fromUtf8("Nenhum documento eletrônico (Próprio) a ser gerenciado")});
}

// The list depends on the settlement as well as on the notes, so the same three notes are read
// twice, first with the settlement open and then with it closed.
TEST_F(TelaEDocTest, ThePurchaseOrderPageListsTheNotesAndMarksThoseToSend) {
    nota(119121, 10, "D");
    nota(119122, 11, "A");
    banco.execute("update orbek_pec.acerto set encerrado = 0 where id_acerto = 119001");
    nota(119123, 12, "P");  // an open settlement lists only its authorized, cancelled or denied notes
    ui::ScriptedDialogs dialogos;
    auto t = tela();
    ASSERT_TRUE(t->prepararOrdemCompra(kOrdem));
    // Of "D", "A" and "P" just the authorized note remains while the settlement is open.
    EXPECT_EQ(t->Q_OrdemCompra.RecordCount(), 1);
    EXPECT_EQ(t->Q_OrdemCompra.FieldByName("ID_NOTA_FISCAL").asFloat(), 119122);
    t->Free();
    // The rows are read when the page is prepared, so the closed settlement is tried on a new
    // screen.
    banco.execute("update orbek_pec.acerto set encerrado = 1 where id_acerto = 119001");
    auto t2 = tela();
    ASSERT_TRUE(t2->prepararOrdemCompra(kOrdem));
    EXPECT_EQ(t2->Q_OrdemCompra.RecordCount(), 3);
    EXPECT_EQ(selecionados(*t2), (std::vector<double>{119121, 119123}));  // "D" and "P" come marked
    // SetUp stored "Sefaz fora; Sem rede", which splits into two entries.
    EXPECT_EQ(t2->ComboBoxMotivoContingencia->count(), 2);
    t2->Free();
}

// Two notes share the number 777 and differ in series. A lookup by number would find one of them
// twice and leave the other unmarked, so the expected sets name both ids.
TEST_F(TelaEDocTest, SelectAllClearAndInvertLocateRowsByNoteIdNotByNumber) {
    nota(119131, 777, "A");
    nota(119132, 777, "A", "2");  // the same number, in another series
    nota(119133, 778, "D");
    ui::ScriptedDialogs dialogos;
    auto t = tela();
    ASSERT_TRUE(t->prepararOrdemCompra(kOrdem));
    t->btnSelecionarTodos->Click();
    EXPECT_EQ(selecionados(*t), (std::vector<double>{119131, 119132, 119133}));
    t->btnDesmarcarTodos->Click();
    EXPECT_TRUE(selecionados(*t).empty());
    t->btnInverterSelecao->Click();  // the list is reopened first: the "D" note comes marked, the others not
    // Without the reopening, the cleared list would invert to all three notes. Reopened, 119133 is
    // marked as a "D" note and the inversion clears it, which leaves the two authorized ones.
    EXPECT_EQ(selecionados(*t), (std::vector<double>{119131, 119132}));
    // The selection carries the city and name of each note's company (the certificate layouts).
    db::Query& q = t->selecionarNFe();
    // The invert step left two notes selected, so this loop has rows to check.
    for (q.First(); !q.Eof(); q.Next()) {
        EXPECT_EQ(q.FieldByName("CIDADE").asString(), "Cuiabá - MT");
        EXPECT_EQ(q.FieldByName("NOME_EMPRESA").asString(), "Frigorífico Boa Vista Ltda");
    }
    t->Free();
}

TEST_F(TelaEDocTest, TheModeChangeSucceedsOnlyOnAnAnswerThatIsNoException) {
    nota(119141, 777, "A");
    ui::ScriptedDialogs dialogos;
    auto t = tela();
    ASSERT_TRUE(t->prepararOrdemCompra(kOrdem));
    // Drops whatever the preparation showed, so the counts below belong to the mode change.
    dialogos.clear();
    // The answer applies to one request; afterwards the path returns to the one set in SetUp.
    manager.respondeUmaVez("EXCEPTION|EspdManNFeException|Modo inválido");
    t->AlterarModoNFeParametros("FS-DA");
    ASSERT_EQ(dialogos.texts().size(), 1);
    // The word EXCEPTION is dropped, and the two parts after it are joined by a blank under the
    // heading.
    EXPECT_EQ(dialogos.texts()[0], QString::fromUtf8("Problemas ao alterar Modo!\nEspdManNFeException Modo inválido"));
    // The box says "FS-DA", but the manager receives the word without the hyphen, as
    // modoManagerNFe gives it.
    EXPECT_EQ(manager.requisicoes().back().query.at("Modo"), "FSDA");
    dialogos.clear();
    manager.respondeUmaVez("OK");
    t->AlterarModoNFeParametros("Normal");
    EXPECT_EQ(dialogos.texts(), QStringList{QString::fromUtf8("Modo de Emissão alterado com sucesso para Normal")});
    // After the accepted change to Normal, the selected emission form must be code 1.
    EXPECT_EQ(t->formaEmissaoSelecionada().codigo, 1);
    t->Free();
}

TEST_F(TelaEDocTest, TheLogNeverShowsThePasswordOrTheCookie) {
    nota(119151, 777, "A");
    // The manager echoes the password in its answer, so the test also catches a leak through what
    // was received, not just through what was sent.
    manager.responde("/ManagerAPIWeb/nfe/modo", "ecoando senha=segredo-119 " + dataMaisDias(200));
    ui::ScriptedDialogs dialogos;
    auto t = tela();
    ASSERT_TRUE(t->prepararOrdemCompra(kOrdem));
    t->exibirLog("passo", CorLog::Verde);
    const QString log = t->RichProgresso->toPlainText();
    // Proves that the log is being written; with an empty log the two checks after it would pass
    // without meaning anything.
    EXPECT_TRUE(log.contains(QStringLiteral("passo")));
    EXPECT_FALSE(log.contains(QStringLiteral("segredo-119"))) << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("ManagerAPIWeb=cnpj"))) << log.toStdString();
    for (const QString& d : dialogos.texts()) EXPECT_FALSE(d.contains(QStringLiteral("segredo-119")));
    t->Free();
}

// ---- The electronic note of a note ----

TEST_F(TelaEDocTest, GeneratingTheElectronicNoteTwiceKeepsOneRowWithItsIdNumberAndKey) {
    banco.execute("insert into orbek_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, nota_entrada, serie, valor_total)"
                  " values (119201, 1, 4321, '1', 250)");
    // The first call creates the electronic note and returns its id, which the rest of the test
    // holds on to.
    const std::string id = texto(banco.execute("select pkg_nota_fiscal.gerar_nfe(119201, 'FE', 0)"));
    // The access key must be stored before the second call, because it is what freezes the number.
    // The id was read as text, hence the cast.
    banco.execute("update orbek_nfe.nota_fiscal set chave_acesso = '35261212345678000195550010000043211123456789',"
                  " situacao = 'A' where id_nota_fiscal = $1::double precision",
                  {db::Value(std::string(id))});
    // Number and value both change here, to show which of them the second call carries over: the
    // value becomes 300, the number stays 4321.
    banco.execute("update orbek_mat.nota_entrada set nota_entrada = 9999, valor_total = 300 where sequencial_nota_entrada = 119201");
    EXPECT_EQ(texto(banco.execute("select pkg_nota_fiscal.gerar_nfe(119201, 'FE', 1)")), id);
    // The aggregates return one row even if no note or several exist. With the count checked as 1,
    // each max is simply the value of that one note.
    const db::Result r = banco.execute(
        "select count(*), max(id_nota_fiscal)::text, max(numero_documento)::text, max(chave_acesso), max(situacao),"
        " max(valor_total)::text, max(origem) from orbek_nfe.nota_fiscal where sequencial_nota = 119201");
    EXPECT_EQ(texto(r, 0, 0), "1");
    EXPECT_EQ(texto(r, 0, 1), id);
    EXPECT_EQ(texto(r, 0, 2), "4321");  // the key was given: the number stays
    EXPECT_EQ(texto(r, 0, 3), "35261212345678000195550010000043211123456789");
    EXPECT_EQ(texto(r, 0, 4), "A");
    EXPECT_EQ(texto(r, 0, 5), "300");
    EXPECT_EQ(texto(r, 0, 6), "FE");
    // The link must hold in the other direction too: the entry note names the id of its electronic
    // note.
    EXPECT_EQ(texto(banco.execute("select id_nota_fiscal::text from orbek_mat.nota_entrada where sequencial_nota_entrada = 119201")), id);
}

TEST_F(TelaEDocTest, ASettlementEntryNoteGetsItsElectronicNoteThroughTheOneRoutine) {
    banco.execute("insert into orbek_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa) values ($1, 1)"
                  " on conflict do nothing",
                  {db::Value(kOrdem)});
    // The row starts without an entry note. The routine has to create that one, its electronic
    // note and the links between them.
    banco.execute("insert into orbek_pec.acerto_nota_fiscal (id_acerto_nota_fiscal, id_acerto, tipo_nota, numero_nota, serie, valor)"
                  " values (119301, 119001, 'F', 5555, '2', 80)");
    banco.execute("call pkg_acerto.gera_acerto_nota_fiscal(119001, 119301)");
    banco.execute("call pkg_acerto.gera_acerto_nota_fiscal(119001, 119301)");  // rewritten: the same note
    // The join follows the links from both ends: the entry note names the electronic note, and the
    // electronic note names the entry note. A count of 1 therefore shows that the chain is
    // complete and that the second call added no further linked row.
    const db::Result r = banco.execute(
        "select count(*), max(nf.origem), max(nf.numero_documento)::text, max(nf.situacao), max(nf.tipo_documento)"
        "  from orbek_pec.acerto_nota_fiscal anf"
        "  join orbek_mat.nota_entrada ne on ne.sequencial_nota_entrada = anf.sequencial_nota_entrada"
        "  join orbek_nfe.nota_fiscal nf on nf.id_nota_fiscal = ne.id_nota_fiscal and nf.sequencial_nota = ne.sequencial_nota_entrada"
        " where anf.id_acerto_nota_fiscal = 119301");
    EXPECT_EQ(texto(r, 0, 0), "1");
    EXPECT_EQ(texto(r, 0, 1), "FE");
    EXPECT_EQ(texto(r, 0, 2), "5555");
    EXPECT_EQ(texto(r, 0, 3), "D");
    EXPECT_EQ(texto(r, 0, 4), "E");
}

TEST_F(TelaEDocTest, TheTerminalModeIsSentByItsTypeAndAnUnknownTypeIsRefused) {
    nota(119161, 777, "A");
    ui::ScriptedDialogs dialogos;
    auto t = tela();
    ASSERT_TRUE(t->prepararOrdemCompra(kOrdem));
    dialogos.clear();
    // The preparation has already contacted the manager, so its requests are forgotten before the
    // exact count below.
    manager.esquece();
    manager.responde("/ManagerAPIWeb/nfce/modo", "OK");
    t->SetarModoManagerNFCe("9");
    ASSERT_EQ(manager.requisicoes().size(), 1u);
    // Type "9" travels as "10", the translation modoManagerNFCe makes. The parameter here is
    // "modo" in lower case, while the NFe mode change sends "Modo".
    EXPECT_EQ(manager.requisicoes()[0].query.at("modo"), "10");
    EXPECT_TRUE(dialogos.texts().isEmpty());
    // "7" has no translation, so the call must end in a dialog before any request is made.
    t->SetarModoManagerNFCe("7");
    EXPECT_EQ(manager.requisicoes().size(), 1u);  // nothing sent, never an empty mode
    ASSERT_EQ(dialogos.texts().size(), 1);
    EXPECT_TRUE(dialogos.texts()[0].startsWith(QString::fromUtf8("Problemas ao alterar Modo!\n")));
    t->Free();
}

TEST_F(TelaEDocTest, SelectingAllOnALoadingListOfFiftyOneNotesAndAnsweringYesMarksTheFirstFiftyGridRows) {
    // Fifty-one notes are one more than the limit in the question. Ids run from 119400 to 119450
    // and numbers from 1000 to 1050 in step, so the last id is also the highest number.
    for (int i = 0; i < 51; ++i) {
        const double id = 119400 + i;
        banco.execute("insert into orbek_nfe.nota_fiscal (id_nota_fiscal, situacao, numero_documento, codigo_empresa,"
                      " tipo_documento, valor_total) values ($1, 'A', $2, 1, 'S', 10)",
                      {db::Value(id), db::Value(static_cast<double>(1000 + i))});
        banco.execute("insert into orbek_mat.nota_saida (sequencial_nota_saida, id_nota_fiscal, sequencial_romaneio)"
                      " values ($1, $1, 119001)",
                      {db::Value(id)});
    }
    // The loading page takes the numbers of its loading lists from the rows under key 14. Old rows
    // are removed first so that no other list mixes in.
    banco.execute("delete from orbek.clausula_in where chave = 14");
    banco.execute("insert into orbek.clausula_in (chave, numero) values (14, 119001)");
    ui::ScriptedDialogs dialogos;
    auto t = tela();
    ASSERT_TRUE(t->prepararRomaneio());
    ASSERT_EQ(t->Q_Romaneio.RecordCount(), 51);
    dialogos.clear();
    // The answer is queued before the click, because the question is asked while Click is still
    // running.
    dialogos.answer(ui::mrYes);
    t->btnSelecionarTodos->Click();
    EXPECT_EQ(dialogos.texts(), QStringList{QString::fromUtf8("Deseja selecionar apenas as 50 primeiras NFe´s ?")});
    const std::vector<double> marcadas = selecionados(*t);
    ASSERT_EQ(marcadas.size(), 50u);
    // Ids 119400 to 119449 make 50 notes, so 119450 is the one left out.
    EXPECT_EQ(marcadas.front(), 119400);
    EXPECT_EQ(marcadas.back(), 119449);  // the 51st grid row (highest number) stays out
    // Answering no does not cancel the selection; it declines the limit, and all 51 notes are
    // marked.
    dialogos.answer(ui::mrNo);
    t->btnSelecionarTodos->Click();
    EXPECT_EQ(selecionados(*t).size(), 51u);
    t->Free();
}

TEST_F(TelaEDocTest, TheSettlementsEntryShowsTheScreenOnTheOrdersNotesAndReleasesIt) {
    nota(119171, 777, "D");
    ui::ScriptedDialogs dialogos;
    bool mostrada = false;
    // The watcher must be set before the entry is called, since that call does not return until
    // the screen has been closed. The page and row count are read inside it, while the screen
    // still exists.
    aoMostrarTela([&mostrada](TF_eDoc& t) {
        mostrada = t.PageControl1->activePage() == t.TabSheetOrdemCompra && t.Q_OrdemCompra.RecordCount() == 1;
    });
    GerenciarOrdemCompraEDoc(nullptr, kOrdem);
    EXPECT_TRUE(mostrada);
    // Hidden windows are among the top-level widgets too, so this shows that the screen was
    // destroyed and not just closed.
    for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_NE(w->objectName(), QLatin1String("F_eDoc"));
}

TEST_F(TelaEDocTest, APlannedBillingDateIsRefusedAndTheOpenOneOfTheNotesDatePasses) {
    // The 18th is entered as "P", which does not count as open, and the 19th as "A".
    banco.execute("insert into orbek_fis.controle_data_faturamento (codigo_empresa, data_faturamento, situacao)"
                  " values (1, date '2026-12-18', 'P'), (1, date '2026-12-19', 'A')");
    ui::ScriptedDialogs dialogos;
    auto t = tela();
    // The note's date matches the billing date here, so the refusal comes from the situation
    // alone. The user sees one dialog, and the SilentAbort then stops the caller.
    EXPECT_THROW(t->ValidarDataFaturamento(db::Value("2026-12-18"), db::Value("2026-12-18"), 1), SilentAbort);
    EXPECT_EQ(dialogos.texts(),
              QStringList{QString::fromUtf8("Operação não permitida! A Data de Faturamento escolhida não foi aberta! ")});
    dialogos.clear();
    // One value carries a time of day and the other does not. They must still count as the same
    // date, so the comparison goes by day.
    EXPECT_NO_THROW(t->ValidarDataFaturamento(db::Value("2026-12-19"), db::Value("2026-12-19 15:30:00"), 1));
    EXPECT_TRUE(dialogos.texts().isEmpty());
    t->Free();
}

TEST_F(TelaEDocTest, OneNoteOnTheNFePageOnlyWhenTheManagerMayShowIt) {
    // The two notes differ in emitente: 0 for the one the manager may show, 1 for the one that is
    // refused.
    banco.execute("insert into orbek_nfe.nota_fiscal (id_nota_fiscal, situacao, numero_documento, codigo_empresa, tipo_documento,"
                  " emitente, chave_acesso) values (119501, 'C', 321, 1, 'S', 0, '35261212345678000195550010000003211123456789'),"
                  " (119502, 'A', 322, 1, 'E', 1, null)");
    ui::ScriptedDialogs dialogos;
    auto t = tela();
    ASSERT_TRUE(t->prepararNFe(119501)) << dialogos.texts().join("|").toStdString();
    EXPECT_EQ(t->PageControl1->activePage(), t->TabSheetNFe);
    // The screen itself was not shown, so isVisible() would be false for each of its controls.
    // isHidden() gives the control's own state.
    EXPECT_FALSE(t->GroupCancelamento->isHidden());  // a cancelled note shows its cancellation
    EXPECT_EQ(t->lblNFeChave->text(), QStringLiteral("35261212345678000195550010000003211123456789"));
    EXPECT_EQ(t->Q_NFe.FieldByName("TIPO").asString(), "Saída");
    // On this page the single note comes selected although it is cancelled, unlike the
    // purchase-order list, where "D" and "P" come marked.
    EXPECT_EQ(selecionados(*t), std::vector<double>{119501});
    t->Free();
    dialogos.clear();
    auto t2 = tela();  // a note of another issuer is not visible to the manager
    EXPECT_FALSE(t2->prepararNFe(119502));
    EXPECT_EQ(dialogos.texts(), QStringList{QString::fromUtf8("Nenhum documento eletrônico (Próprio) a ser gerenciado")});
    t2->Free();
}

// ---- Service status and the printer preference ----

TEST_F(TelaEDocTest, TheStatusAnswersAreReadAndAnExpiredCertificateShowsThePanelInstead) {
    nota(119181, 777, "A");
    ui::ScriptedDialogs dialogos;
    auto t = tela();
    ASSERT_TRUE(t->prepararOrdemCompra(kOrdem));
    // Collects the progress lines. Each query adds to it, so it is cleared before the next one is
    // made.
    std::vector<std::string> fita;
    manager.responde("/ManagerAPIWeb/nfce/status",
                     "AMBIENTE=Homologacao|MODOATUAL=FS NORMAL=x SCAN=1234Em operacao; NORMAL=5678Ativo|[Estatística]");
    const TStatusNFCe nfce = t->ConsultarStatusNFCe(fita);
    EXPECT_EQ(nfce.Modo, 1);
    EXPECT_EQ(nfce.SitSefaz, "Ativo");
    ASSERT_EQ(fita.size(), 2u);
    EXPECT_EQ(fita[0], "Consultando Status do Serviço...");
    // The raw answer follows the heading line, indented by three blanks.
    EXPECT_EQ(fita[1].rfind("   AMBIENTE=Homologacao", 0), 0u);

    fita.clear();
    manager.responde("/ManagerAPIWeb/nfe/status",
                     "AMBIENTE=Producao\r\nMODOATUAL=EPEC\r\nSCAN=1234567890123Fora;\r\nNORMAL=abcdefghijklmOperando\r\n[Estatística]");
    const TStatusNFCe nfe = t->ConsultarStatusNFe(fita);
    EXPECT_EQ(nfe.Modo, 4);
    EXPECT_EQ(nfe.SitScan, "Fora");
    EXPECT_EQ(nfe.SitSefaz, "Operando");
    EXPECT_TRUE(t->pnlStatusComunicacaoManager->isHidden());

    manager.responde("/ManagerAPIWeb/nfe/status", "Erro: Certificado vencido em 01/12/2026 23:59:59 - renove-o junto a AC");
    // An expired certificate is not raised as an exception. The panel is shown, and the returned
    // status keeps its empty environment and the mode 0, which a caller must not read as normal
    // operation.
    const TStatusNFCe vencido = t->ConsultarStatusNFe(fita);
    EXPECT_EQ(vencido.Ambiente, "");
    EXPECT_EQ(vencido.Modo, 0);
    EXPECT_FALSE(t->pnlStatusComunicacaoManager->isHidden());
    EXPECT_TRUE(t->MemoMensagemFalhaComunicacao->toPlainText().contains(QStringLiteral("Certificado vencido em 01/12/2026")));

    manager.responde("/ManagerAPIWeb/nfe/status", "EXCEPTION|EspdManNFeException|Servico parado");
    // An answer that starts with EXCEPTION does raise, in both ways of asking for the NFe status.
    EXPECT_THROW(t->ConsultarStatusNFe(fita), std::runtime_error);
    EXPECT_THROW(t->ConsultarStatusNFeParametros(), std::exception);
    manager.responde("/ManagerAPIWeb/nfce/modo", "EXCEPTION|x|fora");
    // The check for an active manager turns a refused answer into false, so its callers need not
    // catch anything for that case.
    EXPECT_FALSE(t->verificarManagerAtivoNFCe());
    manager.responde("/ManagerAPIWeb/nfce/modo", "ModoOperacao=NORMAL");
    EXPECT_TRUE(t->verificarManagerAtivoNFCe());
    EXPECT_EQ(t->ConsultaFormaEmissaoNFCE(), "ModoOperacao=NORMAL");
    EXPECT_EQ(manager.requisicoes().back().query.at("GetConfig"), "1");

    ui::ComboBox combo;
    combo.addItem(QStringLiteral("antigo"));
    t->CarregarMotivosContingenciaNFCe(&combo);
    // The reasons are added after the entries already in the box, and nothing is left selected, so
    // the user has to choose one.
    EXPECT_EQ(combo.items(), (QStringList{QStringLiteral("antigo"), QStringLiteral("Sefaz fora"), QStringLiteral("Sem rede")}));
    EXPECT_EQ(combo.ItemIndex(), -1);
    t->Free();
}

TEST_F(TelaEDocTest, ThePrinterPreferenceIsReadAtShowAndStoredAtCloseForTheUsersEntity) {
    nota(119191, 777, "A");
    // The printer list is uneven on purpose: blanks around a name and an empty piece between two
    // semicolons must not reach the box.
    banco.execute("update orbek_nfe.parametros set impressoras_edoc = 'Impressora Padrão eDoc; HP Sala ;;Zebra'"
                  " where codigo_empresa = 1");
    // The preference belongs to an entity, not to a login. This row ties the database user of the
    // session to entity 119191, under which the preference is stored next.
    banco.execute("insert into orbek_rh.funcionario (codigo_funcionario, nome, username, id_entidade)"
                  " values (119191, 'Usuário do teste', upper(session_user), 119191)");
    banco.execute("insert into orbek.usuario_preferencias (id_entidade, utiliza_impressao_edoc, impressora)"
                  " values (119191, 1, 'Zebra')");
    ui::ScriptedDialogs dialogos;
    auto t = tela();
    ASSERT_TRUE(t->prepararOrdemCompra(kOrdem));
    // The screen is not shown in this test, so the loading that goes with the show is called by
    // hand, as is the saving that goes with the close.
    t->carregarPreferenciasImpressao();
    EXPECT_TRUE(t->CheckUtilizaImpressaoEdoc->Checked());
    EXPECT_EQ(t->ComboBoxImpressoras->items(),
              (QStringList{QString::fromUtf8("Impressora Padrão eDoc"), QStringLiteral("HP Sala"), QStringLiteral("Zebra")}));
    EXPECT_EQ(t->ImpressoraEdocSelecionada(), "Zebra");  // the stored printer, counted among the listed entries
    t->ComboBoxImpressoras->setItemIndex(0);
    // The first entry stands for the manager's own printer and is returned as an empty name, not
    // as its caption.
    EXPECT_EQ(t->ImpressoraEdocSelecionada(), "");  // the manager's default printer
    t->ComboBoxImpressoras->setItemIndex(1);
    t->salvarPreferenciasImpressao();
    // The window count runs over the rows of this entity, so the 1 at the end shows that saving
    // updated the row and did not add another.
    EXPECT_EQ(texto(banco.execute("select utiliza_impressao_edoc || ':' || impressora || ':' || count(*) over ()"
                                  " from orbek.usuario_preferencias where id_entidade = 119191")),
              "1:HP Sala:1");
    t->CheckUtilizaImpressaoEdoc->click();  // unticked: no printer, whatever the list shows
    EXPECT_FALSE(t->CheckUtilizaImpressaoEdoc->Checked());
    EXPECT_TRUE(t->ComboBoxImpressoras->isHidden());
    EXPECT_EQ(t->ImpressoraEdocSelecionada(), "");
    t->salvarPreferenciasImpressao();
    // In SQL a null would turn the whole joined text into null. The coalesce makes the cleared
    // printer visible as "-".
    EXPECT_EQ(texto(banco.execute("select utiliza_impressao_edoc || ':' || coalesce(impressora, '-')"
                                  " from orbek.usuario_preferencias where id_entidade = 119191")),
              "0:-");
    t->Free();

    // A user without a row gets one when the screen closes.
    banco.execute("delete from orbek.usuario_preferencias where id_entidade = 119191");
    auto t2 = tela();
    ASSERT_TRUE(t2->prepararOrdemCompra(kOrdem));
    t2->carregarPreferenciasImpressao();
    EXPECT_FALSE(t2->CheckUtilizaImpressaoEdoc->Checked());
    t2->CheckUtilizaImpressaoEdoc->click();
    // Ticking the box with no stored printer selects the first entry, so the box does not stay
    // without a choice.
    EXPECT_EQ(t2->ComboBoxImpressoras->ItemIndex(), 0);
    t2->salvarPreferenciasImpressao();
    // What is stored is the caption of the default entry, even though the selection function
    // returns an empty name for it. The last part checks that the new row was given a key above
    // zero.
    EXPECT_EQ(texto(banco.execute("select count(*) || ':' || max(utiliza_impressao_edoc) || ':' || max(impressora)"
                                  " || ':' || (max(id_usuario_preferencias) > 0)"
                                  " from orbek.usuario_preferencias where id_entidade = 119191")),
              QString::fromUtf8("1:1:Impressora Padrão eDoc:true").toStdString());
    t2->Free();
}

// The installation "RODAVAV" (always "1") is the rule's table test; here the units decide.
TEST_F(TelaEDocTest, ThePrintOptionFollowsTheUnitsOfTheSelectedNotesItems) {
    // The note is authorized, so it does not come marked in the list.
    nota(119211, 778, "A");
    banco.execute("insert into orbek_nfe.item_nota (id_item_nota, id_nota_fiscal, unidade, unidade_tributada)"
                  " values (119211, 119211, 'KG', 'KG')");
    // The note whose items are compared is named under key 1 of clausula_in, a different key from
    // the 14 of the loading lists.
    banco.execute("delete from orbek.clausula_in where chave = 1");
    banco.execute("insert into orbek.clausula_in (chave, numero) values (1, 119211)");
    ui::ScriptedDialogs dialogos;
    auto t = tela();
    ASSERT_TRUE(t->prepararOrdemCompra(kOrdem));
    manager.responde("/ManagerAPIWeb/nfe/modo", "OK");
    manager.esquece();
    t->configurarUnidadeTributadaImpressao();
    ASSERT_EQ(manager.requisicoes().size(), 1u);
    // Unit and taxable unit are both "KG", so the option is sent as 0. Once the taxable unit
    // becomes "CX" the two differ and 1 is sent.
    EXPECT_EQ(manager.requisicoes()[0].query.at("ImprimirUnidadeTributada"), "0");
    banco.execute("update orbek_nfe.item_nota set unidade_tributada = 'CX' where id_item_nota = 119211");
    t->configurarUnidadeTributadaImpressao();
    EXPECT_EQ(manager.requisicoes().back().query.at("ImprimirUnidadeTributada"), "1");
    manager.responde("/ManagerAPIWeb/nfe/modo", "EXCEPTION|EspdManNFeException|recusado");
    // A refusal by the manager reaches the caller as an exception, so the option cannot be taken
    // as set when it was not.
    EXPECT_THROW(t->configurarUnidadeTributadaImpressao(), std::exception);
    t->Free();
}

TEST_F(TelaEDocTest, TheLoadingListsBillingDateCheckTakesOnlyItsNormalEmissionNotes) {
    banco.execute("insert into orbek_fis.controle_data_faturamento (codigo_empresa, data_faturamento, situacao)"
                  " values (1, date '2026-12-19', 'A') on conflict do nothing");
    // The note of the 18th has emission form 5 and the note of the 19th has form 1. With the
    // billing date on the 19th, just the first could fail the check, and its form keeps it out.
    banco.execute("insert into orbek_nfe.nota_fiscal (id_nota_fiscal, situacao, numero_documento, codigo_empresa, tipo_documento,"
                  " forma_emissao, data_saida_entrada) values"
                  " (119221, 'D', 9221, 1, 'S', 5, timestamp '2026-12-18 10:00:00'),"
                  " (119222, 'D', 9222, 1, 'S', 1, timestamp '2026-12-19 10:00:00')");
    banco.execute("insert into orbek_mat.nota_saida (sequencial_nota_saida, id_nota_fiscal, sequencial_romaneio)"
                  " values (119221, 119221, 119002), (119222, 119222, 119002)");
    banco.execute("delete from orbek.clausula_in where chave = 14");
    banco.execute("insert into orbek.clausula_in (chave, numero) values (14, 119002)");
    ui::ScriptedDialogs dialogos;
    auto t = tela();
    ASSERT_TRUE(t->prepararRomaneio());
    // The check reads the billing date, the company and the parameter from fields of the screen,
    // so they are set by hand here.
    t->vDataFaturamento = db::Value("2026-12-19");
    t->vCodigoEmpresa = 1;
    t->ValidarDataFaturamentoRomaneio();  // the parameter is off: nothing checked
    t->vParametroDataFaturamento = 1;
    dialogos.clear();
    EXPECT_NO_THROW(t->ValidarDataFaturamentoRomaneio());  // the FS-DA note of another day is not checked
    EXPECT_TRUE(dialogos.texts().isEmpty());
    banco.execute("update orbek_nfe.nota_fiscal set forma_emissao = 1 where id_nota_fiscal = 119221");
    // The list still holds the form it read earlier. Without closing and reopening it, the change
    // made in the database would not reach the check.
    t->Q_Romaneio.Close();
    t->Q_Romaneio.Open();
    // With form 1 the note of the 18th now counts, and its day differs from the open billing date
    // of the 19th.
    EXPECT_THROW(t->ValidarDataFaturamentoRomaneio(), SilentAbort);
    ASSERT_EQ(dialogos.texts().size(), 1);
    EXPECT_TRUE(dialogos.texts()[0].startsWith(
        QString::fromUtf8("Operação não permitida! A nota selecionada não pertence a mesma data de faturamento")));
    t->Free();
}

TEST_F(TelaEDocTest, ThePaymentsEnvironmentLetterFromTheLabelOrTheNFCeStatus) {
    nota(119231, 779, "A");
    ui::ScriptedDialogs dialogos;
    auto t = tela();
    ASSERT_TRUE(t->prepararOrdemCompra(kOrdem));
    // The label is read without regard to case and comes first. The NFCe status is used once the
    // label is empty.
    t->lblAmbiente->setText(QString::fromUtf8("homologação"));
    EXPECT_EQ(t->letraAmbiente(), "H");
    t->lblAmbiente->setText({});
    manager.responde("/ManagerAPIWeb/nfce/status", "AMBIENTE=Homologacao|MODOATUAL=Normal NORMAL=x");
    EXPECT_EQ(t->letraAmbiente(), "H");
    manager.responde("/ManagerAPIWeb/nfce/status", "EXCEPTION|x|fora do ar");
    // When the status cannot be read the letter is "P", so a manager that is out of reach is
    // treated as production, not as a test environment.
    EXPECT_EQ(t->letraAmbiente(), "P");
    t->Free();
}

TEST_F(TelaEDocTest, AConsumerDocumentsAnswerIsReadWithTheContingencyRules) {
    nota(119241, 780, "A");
    ui::ScriptedDialogs dialogos;
    auto t = tela();
    ASSERT_TRUE(t->prepararOrdemCompra(kOrdem));
    try {
        t->interpretarEnvioNFCe("", "EXCEPTION|EspdManNFeException|Lote recusado", "FS-DA", false, 119241);
        // Reached just when the call returned without throwing; without it, a missing exception
        // would go unnoticed.
        ADD_FAILURE();
    } catch (const ErroManager& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Atenção! O Manager eDoc encontrou problemas com esta NFCe! Verifique! \r", 0), 0u);
    }
    // Only a document the manager holds in course counts as issued in contingency: a rejection or
    // an authorisation keeps its own situation, whatever the form.
    const std::string chave = chaveNFeTeste(780, 1, "65");
    struct Caso {
        std::string resposta;
        const char* forma;
        const char* situacao;
        const char* codigo;
    };
    // The third field between bars is the code and the fifth the situation, so REJEITADA gives "D"
    // and AUTORIZADA gives "A" even under FSDA. RECEBIDA is still in course and becomes "P".
    // REGISTRADA under "FS-DA" keeps its word, because that form takes over the code 999 and not a
    // situation.
    const Caso casos[] = {
        {"|" + chave + "|539|Rejeição: CNPJ do destinatário inválido|REJEITADA|0||||780|1|", "FSDA", "D", "539"},
        {"135260000000001|" + chave + "|100|Autorizado o uso|AUTORIZADA|0|||19/12/2026 10:00:00|780|1|", "FSDA", "A", "100"},
        {"|" + chave + "|999|Registrada|REGISTRADA|0||||780|1|", "FS-DA", "REGISTRADA", "999"},
        {"|" + chave + "|105|Lote em processamento|RECEBIDA|0||||780|1|", "FSDA", "P", "105"},
    };
    for (const Caso& c : casos) {
        const TRetornoManager r = t->interpretarEnvioNFCe(chave, c.resposta, c.forma, false, 119241);
        EXPECT_EQ(r.situacao, c.situacao) << c.resposta;
        EXPECT_EQ(r.codigoRetorno, c.codigo) << c.resposta;
        // Both sides are truth values: the emission form must be empty for exactly the rejected
        // and the authorized row, and filled for the other two.
        EXPECT_EQ(r.descricaoFormaEmissao.empty(), std::string(c.situacao) == "D" || std::string(c.situacao) == "A") << c.resposta;
    }
    t->Free();
}

TEST_F(TelaEDocTest, TheLoadingListShowsItsNotesCollectionBankCarrierAndWeight) {
    // Two kinds of collection are needed because the first note gets one from its own row and
    // another from its receivable title.
    banco.execute("insert into orbek_fin.especie_cobranca (id_especie_cobranca, descricao, tipo) values"
                  " (119251, 'CARTEIRA', 'CA'), (119252, 'BOLETO BANCARIO', 'BO')");
    banco.execute("insert into orbek_fin.banco (codigo_banco, nome_banco) values (119251, 'Banco do Teste') on conflict do nothing");
    banco.execute("insert into orbek_ven.transportadora (sequencial_transportadora, razao_social) values (119251, 'Transportes Rápidos')");
    banco.execute("insert into orbek_nfe.nota_fiscal (id_nota_fiscal, situacao, numero_documento, codigo_empresa, tipo_documento,"
                  " valor_total) values (119251, 'D', 9251, 1, 'S', 10), (119252, 'D', 9252, 1, 'S', 20)");
    // The second note has no collection kind, carrier or weight, to show that the list keeps a
    // note whose related rows are missing.
    banco.execute("insert into orbek_mat.nota_saida (sequencial_nota_saida, id_nota_fiscal, sequencial_romaneio, id_especie_cobranca,"
                  " sequencial_transportadora, peso_bruto) values (119251, 119251, 119003, 119251, 119251, 1234.5),"
                  " (119252, 119252, 119003, null, null, null)");
    banco.execute("insert into orbek_fin.titulo_receber (sequencial_titulo_receber, id_especie_cobranca, codigo_banco, valor)"
                  " values (119251, 119252, 119251, 10)");
    banco.execute("insert into orbek_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_nota_saida)"
                  " values (119251, 119251)");
    banco.execute("delete from orbek.clausula_in where chave = 14");
    banco.execute("insert into orbek.clausula_in (chave, numero) values (14, 119003)");
    ui::ScriptedDialogs dialogos;
    auto t = tela();
    ASSERT_TRUE(t->prepararRomaneio());
    ASSERT_EQ(t->Q_Romaneio.RecordCount(), 2);
    EXPECT_EQ(t->v_sequencial_romaneio_selecionado, 119003);
    t->Q_Romaneio.First();
    // The note itself names CARTEIRA and its title BOLETO BANCARIO; the title's kind is the one
    // shown.
    EXPECT_EQ(t->Q_Romaneio.FieldByName("ESPECIE_COBRANCA").asString(), "BOLETO BANCARIO");
    EXPECT_EQ(t->Q_Romaneio.FieldByName("BANCO").asString(), "Banco do Teste");
    EXPECT_EQ(t->Q_Romaneio.FieldByName("TRANSPORTADORA").asString(), "Transportes Rápidos");
    EXPECT_EQ(t->Q_Romaneio.FieldByName("DUPLICATA").asString(), "S");
    EXPECT_EQ(t->Q_Romaneio.FieldByName("PESO_BRUTO").displayFormat(), "#,0.000");
    EXPECT_EQ(t->Q_Romaneio.FieldByName("PESO_BRUTO").asFloat(), 1234.5);
    t->Q_Romaneio.Next();
    EXPECT_TRUE(t->Q_Romaneio.FieldByName("BANCO").isNull());
    // DUPLICATA tells whether the note has a receivable title: "S" for the first, "N" for this
    // one, whose bank is therefore null.
    EXPECT_EQ(t->Q_Romaneio.FieldByName("DUPLICATA").asString(), "N");

    // "Excel": the loading list's grid into a workbook, its cells read back.
    QTemporaryDir dir;
    const QString planilha = dir.filePath(QStringLiteral("romaneio.xlsx"));
    // The replaced chooser hands back a path in the temporary folder, so no file dialog opens. It
    // refers to a local variable and is cleared again right after the export.
    files::setSaveFileChooser([&](const files::SaveFileRequest&) { return planilha; });
    dialogos.clear();
    t->btnExcelRomaneio->click();
    files::setSaveFileChooser({});
    EXPECT_EQ(dialogos.texts(), QStringList{QStringLiteral("Exportação do grid concluída.")});
    const auto celulas = test::xlsxCells(planilha);
    EXPECT_EQ(celulas.value("E1").value, QString::fromUtf8("Número"));
    EXPECT_EQ(celulas.value("H1").value, QString::fromUtf8("Valor"));
    EXPECT_EQ(celulas.value("J1").value, QString::fromUtf8("ID"));
    // The test does not rely on the order of the exported rows. It reads the first id and works
    // out from it which number and value belong beside it.
    const QString primeira = celulas.value("J2").value;
    ASSERT_TRUE(primeira == QStringLiteral("119251") || primeira == QStringLiteral("119252")) << primeira.toStdString();
    const bool ordem = primeira == QStringLiteral("119251");
    EXPECT_EQ(celulas.value("E2").value, ordem ? QStringLiteral("9251") : QStringLiteral("9252"));
    EXPECT_DOUBLE_EQ(celulas.value("H2").value.toDouble(), ordem ? 10.0 : 20.0);
    EXPECT_EQ(celulas.value("J3").value, ordem ? QStringLiteral("119252") : QStringLiteral("119251"));
    // One heading row and two notes end at row 3, so a cell in row 4 would mean an extra line.
    EXPECT_FALSE(celulas.contains("A4"));
    t->Free();
}

TEST_F(TelaEDocTest, TheLoadingListsEntryShowsItsNotesReleasesTheScreenAndEmptiesItsKey) {
    banco.execute("insert into orbek_nfe.nota_fiscal (id_nota_fiscal, situacao, numero_documento, codigo_empresa, tipo_documento,"
                  " valor_total) values (119261, 'D', 9261, 1, 'S', 10)");
    banco.execute("insert into orbek_mat.nota_saida (sequencial_nota_saida, id_nota_fiscal, sequencial_romaneio)"
                  " values (119261, 119261, 119004)");
    ui::ScriptedDialogs dialogos;
    // Starting at -1 keeps apart a screen that was not seen, or opened on another page, from one
    // that showed an empty list.
    int linhas = -1;
    aoMostrarTela([&linhas](TF_eDoc& t) {
        if (t.PageControl1->activePage() == t.TabSheetRomaneio) linhas = t.Q_Romaneio.RecordCount();
    });
    // No rows are placed under key 14 here: the entry takes the number of the loading list, fills
    // the key itself and, as checked below, empties it again.
    GerenciarRomaneioEDoc(nullptr, 119004);
    EXPECT_EQ(linhas, 1);
    for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_NE(w->objectName(), QLatin1String("F_eDoc"));
    EXPECT_EQ(texto(banco.execute("select count(*) from orbek.clausula_in where chave = 14")), "0");
}

// The loading list's observation button: a note in typing with a cancelled one opens the editor
// (read-only for the cancelled one); a typing note with an authorized one is refused.
TEST_F(TelaEDocTest, TheLoadingListsObservationsOpenForTypingWithACancelledNoteOnly) {
    // The three notes go into one loading list. Each id is also used as the note's number and as
    // the key of its outgoing note.
    const struct {
        double id;
        const char* situacao;
    } notas[] = {{132901, "D"}, {132902, "C"}, {132903, "A"}};
    for (const auto& n : notas) {
        banco.execute("insert into orbek_nfe.nota_fiscal (id_nota_fiscal, situacao, numero_documento, codigo_empresa,"
                      " tipo_documento, valor_total) values ($1, $2, $1, 1, 'S', 10)",
                      {db::Value(n.id), db::Value(std::string(n.situacao))});
        banco.execute("insert into orbek_mat.nota_saida (sequencial_nota_saida, id_nota_fiscal, sequencial_romaneio, observacoes_corpo)"
                      " values ($1, $1, 132900, 'Entregar pela manhã')",
                      {db::Value(n.id)});
    }
    banco.execute("delete from orbek.clausula_in where chave = 14");
    banco.execute("insert into orbek.clausula_in (chave, numero) values (14, 132900)");
    ui::ScriptedDialogs dialogos;
    auto t = tela();
    ASSERT_TRUE(t->prepararRomaneio());
    // Writes the mark of each row, 0 included, because the "D" note may come marked and would
    // otherwise slip into a pair it does not belong to.
    const auto marcar = [&](std::vector<double> ids) {
        for (t->Q_Romaneio.First(); !t->Q_Romaneio.Eof(); t->Q_Romaneio.Next()) {
            const bool sel = std::find(ids.begin(), ids.end(), t->Q_Romaneio.FieldByName("ID_NOTA_FISCAL").asFloat()) != ids.end();
            t->Q_Romaneio.Edit();
            t->Q_Romaneio.FieldByName("SEL").setAsFloat(sel ? 1 : 0);
            t->Q_Romaneio.Post();
        }
    };
    QString aberto, texto;
    // Click stays inside the editor's modal loop, so the editor is read and closed from a timer.
    // The function calls itself again every 5 ms until the active modal window is the editor.
    std::function<void()> vigia = [&] {
        QTimer::singleShot(5, [&] {
            if (auto* f = qobject_cast<TF_eDocObservacao*>(QApplication::activeModalWidget())) {
                // The class name and the text are copied while the editor is open, as it may be
                // gone once Click returns.
                aberto = f->metaObject()->className();
                texto = f->MemoObservacoes->Text();
                f->setModalResult(ui::mrCancel);
            } else {
                vigia();
            }
        });
    };
    dialogos.clear();
    marcar({132901, 132902});
    // Armed for the first click alone; the second is refused before an editor opens and would
    // leave the watcher running.
    vigia();
    t->btnObservacoesRomaneio->Click();
    EXPECT_EQ(aberto, "orbek::TF_eDocObservacao");
    EXPECT_EQ(texto, QString::fromUtf8("Entregar pela manhã"));
    EXPECT_TRUE(dialogos.messages().empty());

    // Just the companion note changes, from cancelled to authorized, so the refusal is due to that
    // one.
    marcar({132901, 132903});
    t->btnObservacoesRomaneio->Click();
    EXPECT_EQ(dialogos.texts(), QStringList{QString::fromUtf8("Somente é permitido alterar observações de notas fiscais em digitaçao!")});
    t->Free();
}

TEST_F(TelaEDocTest, CertificatesOpenTheRegisteredDialogOncePerSelectedDocument) {
    nota(119281, 30, "D");
    nota(119282, 31, "A");
    nota(119283, 32, "P");
    ui::ScriptedDialogs dialogos;
    auto t = tela();
    ASSERT_TRUE(t->prepararOrdemCompra(kOrdem));
    // Nothing registered: the refusal, no dialog.
    RegistraCertificadosEDoc(nullptr);
    t->BtnCertificados->Click();
    EXPECT_EQ(dialogos.texts(), QStringList{QString::fromUtf8("A impressão de certificados ainda não está disponível nesta versão.")});
    std::vector<std::pair<double, double>> abertos;
    // Stands in for the real dialog and records the note id and company it is given at each call.
    RegistraCertificadosEDoc([&](double Id, double Empresa) { abertos.emplace_back(Id, Empresa); });
    t->BtnCertificados->Click();
    // The registered function holds a reference to the local list, so it is removed as soon as the
    // click is done.
    RegistraCertificadosEDoc(nullptr);
    std::sort(abertos.begin(), abertos.end());
    // The "D" and "P" notes come marked when the page is prepared and give one call each. The
    // authorized 119282 is not marked and must be absent.
    EXPECT_EQ(abertos, (std::vector<std::pair<double, double>>{{119281, 1}, {119283, 1}}));
    t->Free();
}
