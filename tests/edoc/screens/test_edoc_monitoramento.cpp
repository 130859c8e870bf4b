// The manager's hand-offs of its loading lists: which lists go to trip monitoring, are cancelled
// there or go to the trip console, what each answer logs, the refusal of a service not there
// (red, nothing sent), traceability failures in red, and the lists read from the database
// (a transshipment list under its master, notes still in "G" counted).
#include "edoc/screens/u_edoc_monitoramento.h"
#include "edoc/screens/u_edoc.h"
#include "platform/db/db.h"
#include "platform/ui/messages.h"
#include "tests/edoc/apoio_transmissao.h"
#include "tests/support/banco_compartilhado.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using namespace orbek;
using namespace orbek::test;

namespace {

using Linhas = std::vector<std::pair<std::string, CorLog>>;

} // namespace

// Checks the hand-offs without a database. A test registers lambdas as the monitoring services,
// passes hand-made lists to one of the walks and then reads two records: `chamados`, the list
// numbers that reached a service, and `linhas`, each logged text with its colour. A list that is
// passed over shows up as a number absent from `chamados`.
struct MonitoramentoTest : ::testing::Test {
    Linhas linhas;
    LogManager log = [this](const std::string& t, CorLog c) { linhas.emplace_back(t, c); };
    std::vector<double> chamados;

    // The registration outlasts the test body, and the registered lambdas hold `this` or
    // references to a test's locals. Putting an empty set in their place keeps a later test from
    // calling into a fixture that is gone.
    void TearDown() override { RegistraMonitoramentoEDoc({}); }

    // Builds a list of company 1 whose protocol is ten times its number, so 781011 carries 7810110
    // and an assertion can tell which of the two values a service received.
    static RomaneioMonitoramento romaneio(double seq, int flag, int pendentes, const char* status, int aprovadas = 0) {
        RomaneioMonitoramento r;
        r.sequencialRomaneio = seq;
        r.codigoEmpresa = 1;
        r.utilizaMonitoramento = flag;
        r.notasPendentes = pendentes;
        r.notasAprovadas = aprovadas;
        r.status = status;
        r.protocolo = seq * 10;
        return r;
    }
    // Text and colour must both match exactly, but the line may stand anywhere in the log. Order
    // and repeats are therefore not checked here.
    bool temLinha(const std::string& texto, CorLog cor) const {
        for (const auto& [t, c] : linhas)
            if (t == texto && c == cor) return true;
        return false;
    }
};

// Three lists each fail one condition: 781001 has no monitoring flag, 781002 has one pending note
// and 781003 has status "A" instead of "P". The other three pass the filter and differ only in how
// the service answers.
TEST_F(MonitoramentoTest, OnlyListsOfMonitoringCarriersWithNoNoteLeftInTypingAndPendingAreSent) {
    ServicosMonitoramentoEDoc s;
    s.enviaViagem = [this](double, double seq) -> RespostaMonitoramento {
        chamados.push_back(seq);
        // Failure reaches the walk in two ways: a negative code with a text, logged as "Erro: "
        // plus that text, and an exception, logged with the list's number. Both must become red
        // lines instead of leaving the walk.
        if (seq == 781005) return {-1, "recusada"};
        if (seq == 781006) throw std::runtime_error("sem rede");
        return {77, "77 - OK"};
    };
    RegistraMonitoramentoEDoc(std::move(s));
    enviarXMLViagemMonitoramento({romaneio(781001, 0, 0, "P"), romaneio(781002, 1, 1, "P"), romaneio(781003, 1, 0, "A"),
                                  romaneio(781004, 1, 0, "P"), romaneio(781005, 1, 0, "P"), romaneio(781006, 1, 0, "P")},
                                 log);
    // 781006 comes after the refused 781005, so a refusal does not end the walk.
    EXPECT_EQ(chamados, (std::vector<double>{781004, 781005, 781006}));
    EXPECT_TRUE(temLinha("Iniciando o envio do XML da Viagem... Romaneio: 781004", CorLog::Preto));
    EXPECT_TRUE(temLinha("Envio do XML Concluído!", CorLog::Verde));
    EXPECT_TRUE(temLinha("77 - OK", CorLog::Verde));
    EXPECT_TRUE(temLinha("Erro: recusada", CorLog::Vermelho));
    EXPECT_TRUE(temLinha("Falha ao enviar o XML da Viagem Monitoramento do Romaneio: 781006. Erro: sem rede", CorLog::Vermelho));
    // The filter comes before the opening line: a list that is passed over leaves no "Iniciando"
    // entry.
    EXPECT_FALSE(temLinha("Iniciando o envio do XML da Viagem... Romaneio: 781002", CorLog::Preto));
}

// Statuses "A" and "M" can be cancelled, "P" and "C" cannot. 781012 is held back by its one
// approved note, 781016 by its missing flag and 781017 by a note still pending, so the approved
// count is not the sole condition.
TEST_F(MonitoramentoTest, ATripIsCancelledOnlyWhenNoApprovedNoteIsLeft) {
    std::vector<std::pair<double, std::string>> cancelados;
    ServicosMonitoramentoEDoc s;
    s.cancelaViagem = [&](double protocolo, const std::string& id, double) -> RespostaMonitoramento {
        cancelados.emplace_back(protocolo, id);
        return {1, "1 - Cancelada"};
    };
    RegistraMonitoramentoEDoc(std::move(s));
    cancelarIntegracaoViagem({romaneio(781011, 1, 0, "A"), romaneio(781012, 1, 0, "A", 1), romaneio(781013, 1, 0, "M"),
                              romaneio(781014, 1, 0, "P"), romaneio(781015, 1, 0, "C"), romaneio(781016, 0, 0, "A"),
                              romaneio(781017, 1, 1, "A")},
                             log);
    // The protocol arrives as a number, while the list number arrives as text without decimals:
    // "781011".
    EXPECT_EQ(cancelados, (std::vector<std::pair<double, std::string>>{{7810110, "781011"}, {7810130, "781013"}}));
    EXPECT_TRUE(temLinha("Iniciando o cancelamento da Integração da Viagem...", CorLog::Preto));
    EXPECT_TRUE(temLinha("Integração Viagem Cancelada! 1 - Cancelada", CorLog::Verde));

    // A protocol the service cannot hold as its trip id is refused in red, never cut.
    cancelados.clear();
    // 3e9 is above the largest signed 32-bit integer (2147483647), 12.5 has a fraction and 0 is
    // not positive. The list is otherwise fit for cancelling, so the protocol alone causes the
    // refusal.
    for (const double protocolo : {3e9, 12.5, 0.0}) {
        RomaneioMonitoramento r = romaneio(781018, 1, 0, "A");
        r.protocolo = protocolo;
        cancelarIntegracaoViagem({r}, log);
    }
    EXPECT_TRUE(cancelados.empty());
    // The message writes 3e9 out in full, without exponent or decimals. The loop's other two
    // values are covered by `cancelados` staying empty.
    EXPECT_TRUE(temLinha("Erro: O protocolo de monitoramento \"3000000000\" do romaneio 781018 não é um número de viagem válido.",
                         CorLog::Vermelho));
}

// Of the six lists only 781022 ("0") and 781023 ("P") go through: "2" and "3" are other statuses,
// 781024 has a pending note and 781025 has no flag.
TEST_F(MonitoramentoTest, TheTripConsoleTakesPendingAndZeroStatusListsAndPassesOverTheOthers) {
    ServicosMonitoramentoEDoc s;
    s.integraViagem = [this](QWidget*, double, double seq) -> RespostaMonitoramento {
        chamados.push_back(seq);
        // Code 0 counts as a failure here, and its text is logged in red after "Erro: ".
        return seq == 781023 ? RespostaMonitoramento{0, "placa sem cadastro"} : RespostaMonitoramento{1, "viagem 9"};
    };
    RegistraMonitoramentoEDoc(std::move(s));
    integrarViagemMonitoramento({romaneio(781021, 1, 0, "2"), romaneio(781022, 1, 0, "0"), romaneio(781023, 1, 0, "P"),
                                 romaneio(781024, 1, 1, "0"), romaneio(781025, 0, 0, "P"), romaneio(781026, 1, 0, "3")},
                                nullptr, log);
    EXPECT_EQ(chamados, (std::vector<double>{781022, 781023}));
    ASSERT_FALSE(linhas.empty());
    EXPECT_EQ(linhas.front(), (std::pair<std::string, CorLog>{"Iniciando Integração Trafegus", CorLog::Preto}));
    EXPECT_TRUE(temLinha("Envio da Integração da Viagem Concluída!", CorLog::Verde));
    EXPECT_TRUE(temLinha("viagem 9", CorLog::Verde));
    EXPECT_TRUE(temLinha("Erro: placa sem cadastro", CorLog::Vermelho));

    // No list: not even the heading. A status that is no number ends the walk.
    linhas.clear();
    integrarViagemMonitoramento({}, nullptr, log);
    EXPECT_TRUE(linhas.empty());
    // "P" is accepted although it is no number; "X" is neither "P" nor numeric, and the exception
    // reaches the caller instead of becoming a log line.
    EXPECT_THROW(integrarViagemMonitoramento({romaneio(781027, 1, 0, "X")}, nullptr, log), std::runtime_error);
}

TEST_F(MonitoramentoTest, AServiceNotThereAnswersItsRefusalInRedAndTraceabilityFailuresAreNotSwallowed) {
    RegistraMonitoramentoEDoc({});
    const struct {
        // The walks have different signatures, so each is wrapped in a lambda of one common shape.
        // Only a lambda without captures converts to a plain function pointer, which is why the
        // log is passed as a parameter.
        void (*walk)(const RomaneioMonitoramento&, const LogManager&);
        const char* erro;
    } casos[] = {
        {[](const RomaneioMonitoramento& r, const LogManager& l) { enviarXMLViagemMonitoramento({r}, l); },
         "Erro: O envio de viagens ao monitoramento ainda não está disponível nesta versão."},
        {[](const RomaneioMonitoramento& r, const LogManager& l) {
             // The shared list has status "P", which the cancel walk passes over without calling
             // the service. The copy gets "A" so that the walk reaches the refusal.
             RomaneioMonitoramento c = r;
             c.status = "A";
             cancelarIntegracaoViagem({c}, l);
         },
         "Erro: O cancelamento de viagens no monitoramento ainda não está disponível nesta versão."},
        {[](const RomaneioMonitoramento& r, const LogManager& l) { integrarViagemMonitoramento({r}, nullptr, l); },
         "Erro: A integração de viagens ainda não está disponível nesta versão."},
        {[](const RomaneioMonitoramento& r, const LogManager& l) { enviarXMLSafeTrace({r}, l); },
         "Erro: A exportação de rastreabilidade ainda não está disponível nesta versão."},
    };
    for (const auto& c : casos) {
        // Cleared for each case, so that the check for a missing green line looks at this walk
        // alone.
        linhas.clear();
        c.walk(romaneio(781031, 1, 0, "P"), log);
        EXPECT_TRUE(temLinha(c.erro, CorLog::Vermelho)) << c.erro;
        EXPECT_FALSE(temLinha("Envio do XML Concluído!", CorLog::Verde)) << c.erro;
    }

    ServicosMonitoramentoEDoc s;
    s.enviaSafeTrace = [this](double, double seq) -> RespostaMonitoramento {
        chamados.push_back(seq);
        // The first of two lists fails, so the second one's lines prove that the walk goes on
        // after an exception.
        if (seq == 781032) throw std::runtime_error("Falha no envio do XML. Erro: recusado");
        return {1, {}};
    };
    RegistraMonitoramentoEDoc(std::move(s));
    linhas.clear();
    // Flag 0 and an empty status would stop a list in the other walks; this one sends both lists
    // regardless.
    enviarXMLSafeTrace({romaneio(781032, 0, 0, ""), romaneio(781033, 0, 0, "")}, log);
    EXPECT_EQ(chamados, (std::vector<double>{781032, 781033}));
    EXPECT_TRUE(temLinha("Erro: Falha no envio do XML. Erro: recusado", CorLog::Vermelho));
    EXPECT_TRUE(temLinha("Iniciando o envio do XML da Safe Trace... Romaneio: 781033", CorLog::Preto));
    EXPECT_TRUE(temLinha("Envio do XML Concluído!", CorLog::Verde));
}

// Runs each test inside a transaction on the shared connection and rolls it back at the end, so
// the rows inserted here are not left for other tests.
struct MonitoramentoBancoTest : ::testing::Test {
    db::Database& banco = bancoCompartilhado();
    void SetUp() override {
        // A transaction still open from earlier use of the connection is dropped first, so the
        // test starts from its own.
        if (banco.InTransaction()) banco.Rollback();
        banco.StartTransaction();
    }
    void TearDown() override {
        if (banco.InTransaction()) banco.Rollback();
    }
    // One id serves as both the outgoing note's key and its fiscal note id. A null `situacao` is
    // stored as SQL null, not as an empty text.
    void nota(double id, double romaneio, const char* situacao) {
        banco.execute("insert into orbek_mat.nota_saida (sequencial_nota_saida, id_nota_fiscal, sequencial_romaneio, situacao)"
                      " values ($1, $1, $2, $3)",
                      {db::Value(id), db::Value(romaneio), situacao ? db::Value(std::string(situacao)) : db::Value()});
    }
};

TEST_F(MonitoramentoBancoTest, TheListsOfTheNotesWithTheirCarrierFlagCountsAndAMasterForATransshipment) {
    banco.execute("insert into orbek_ven.transportadora (sequencial_transportadora, utiliza_sistema_monitoramento) values (781040, 1)");
    banco.execute("insert into orbek_ven.romaneio (sequencial_romaneio, codigo_empresa, sequencial_transportadora,"
                  " status_monitoramento, protocolo_envio_moni) values (781041, 1, 781040, 'A', 5501), (781042, 1, null, null, null)");
    banco.execute("insert into orbek_ven.romaneio (sequencial_romaneio, codigo_empresa, transbordo_carga, sequencial_romaneio_mestre)"
                  " values (781043, 1, 1, 781041)");
    nota(781051, 781041, "I");
    nota(781052, 781041, "G");
    nota(781053, 781042, nullptr);
    nota(781054, 781043, "I");  // the transshipment list's note: under the master list
    // 781052 is left out of the request on purpose: it must still be counted as pending, because
    // the counts cover the notes of the list and not just the ones asked for.
    const std::vector<RomaneioMonitoramento> r = romaneiosEnvioXMLMonitoramento({781051, 781053, 781054});
    // Three notes give two lists, since 781054 leads through 781043 to the master 781041, which
    // 781051 has already brought in.
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].sequencialRomaneio, 781041);
    EXPECT_EQ(r[0].utilizaMonitoramento, 1);
    EXPECT_EQ(r[0].notasPendentes, 1);
    // Only 781051 counts: the note of the transshipment list is also in "I" but does not raise its
    // master's total to 2.
    EXPECT_EQ(r[0].notasAprovadas, 1);
    EXPECT_EQ(r[0].status, "A");
    EXPECT_EQ(r[0].protocolo, 5501);
    EXPECT_EQ(r[1].sequencialRomaneio, 781042);
    EXPECT_EQ(r[1].utilizaMonitoramento, 0);  // no carrier
    EXPECT_EQ(r[1].notasPendentes, 1);        // a note without situation counts as typing
    // The status column is null in the database and is read as "P", the status the send walk
    // takes.
    EXPECT_EQ(r[1].status, "P");
    EXPECT_TRUE(romaneiosEnvioXMLMonitoramento({}).empty());
}

namespace {
constexpr double kRomaneioMonitoramento = 781060;
} // namespace

// Prepares one list with a monitoring carrier and a single note in "I", so that nothing pending
// holds it back when the screen's button is clicked.
struct MonitoramentoTelaTest : ::testing::Test {
    FakeManager manager;
    net::Settings http;
    db::Database& banco = bancoCompartilhado();
    void SetUp() override {
        http = preparaTelaManagerTeste(banco, manager);
        // Rows already under this key would bring other lists along, so they are removed before
        // the test's own is inserted.
        banco.execute("delete from orbek.clausula_in where chave = 14");
        banco.execute("insert into orbek.clausula_in (chave, numero) values (14, $1)", {db::Value(kRomaneioMonitoramento)});
        banco.execute("insert into orbek_ven.transportadora (sequencial_transportadora, utiliza_sistema_monitoramento) values (781060, 1)");
        banco.execute("insert into orbek_ven.romaneio (sequencial_romaneio, codigo_empresa, sequencial_transportadora)"
                      " values ($1, 1, 781060)",
                      {db::Value(kRomaneioMonitoramento)});
        banco.execute("insert into orbek_nfe.nota_fiscal (id_nota_fiscal, situacao, numero_documento, codigo_empresa,"
                      " tipo_documento, valor_total, forma_emissao) values (781061, 'A', 781061, 1, 'S', 10, 1)");
        banco.execute("insert into orbek_mat.nota_saida (sequencial_nota_saida, id_nota_fiscal, sequencial_romaneio,"
                      " codigo_empresa, situacao) values (781061, 781061, $1, 1, 'I')",
                      {db::Value(kRomaneioMonitoramento)});
    }
    void TearDown() override {
        RegistraMonitoramentoEDoc({});
        if (banco.InTransaction()) banco.Rollback();
    }
};

// "Monitoramento" asks first; No sends nothing, Yes sends the marked notes' list, and a service not
// there is written red in the screen's log.
TEST_F(MonitoramentoTelaTest, TheButtonConfirmsAndSendsTheMarkedNotesList) {
    std::vector<double> enviados;
    ServicosMonitoramentoEDoc s;
    s.enviaViagem = [&](double, double seq) -> RespostaMonitoramento {
        enviados.push_back(seq);
        return {5, "5 - Importada"};
    };
    RegistraMonitoramentoEDoc(std::move(s));
    auto t = ui::FormRef<TF_eDoc>(ui::create<TF_eDoc>(nullptr, http));
    ASSERT_TRUE(t->prepararRomaneio());
    // Marks each row through the dataset itself: `Edit` must come before the field is set, and
    // `Post` stores the change before moving on.
    for (t->Q_Romaneio.First(); !t->Q_Romaneio.Eof(); t->Q_Romaneio.Next()) {
        t->Q_Romaneio.Edit();
        t->Q_Romaneio.FieldByName("SEL").setAsFloat(1);
        t->Q_Romaneio.Post();
    }
    // Set by hand so that the clicks do not depend on the state in which the screen left the
    // button.
    t->BtnMonitoramento->setEnabled(true);
    {
        ui::ScriptedDialogs dialogos;
        // The answer has to be queued before the click, because the question is asked and answered
        // within `Click`.
        dialogos.answer(ui::mrNo);
        t->BtnMonitoramento->Click();
        ASSERT_EQ(dialogos.texts().size(), 1);
        EXPECT_EQ(dialogos.texts().front(), QString::fromUtf8("Confirma o envio do XML Viagem para Monitoramento?"));
        EXPECT_TRUE(enviados.empty());
    }
    {
        ui::ScriptedDialogs dialogos;
        dialogos.answer(ui::mrYes);
        t->BtnMonitoramento->Click();
        // `enviados` was still empty after the "No", so this single entry comes from the "Yes"
        // alone.
        EXPECT_EQ(enviados, std::vector<double>{kRomaneioMonitoramento});
        EXPECT_NE(t->RichProgresso->toPlainText().indexOf(QStringLiteral("5 - Importada")), -1);
    }
    // The services are replaced while the screen stays open; the next click must meet the refusal,
    // so the screen cannot rely on services taken when it was created.
    RegistraMonitoramentoEDoc({});
    {
        ui::ScriptedDialogs dialogos;
        dialogos.answer(ui::mrYes);
        t->BtnMonitoramento->Click();
        EXPECT_NE(t->RichProgresso->toPlainText().indexOf(QString::fromUtf8(
                      "Erro: O envio de viagens ao monitoramento ainda não está disponível nesta versão.")),
                  -1);
    }
    t->Free();
}
