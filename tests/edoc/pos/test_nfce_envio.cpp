// The send of a point-of-sale coupon against the fake manager's NFC-e paths, on a second session
// registered as the host's connection: what the tape shows, what reaches the manager, what the
// coupon keeps, and what the call answers.
#include "edoc/nfe/inutilizacao_edoc.h"
#include "edoc/pos/nfce_envio.h"
#include "edoc/screens/u_edoc.h"
#include "frame/u_orbek_arquivos.h"
#include "platform/db/db.h"
#include "platform/ui/form.h"
#include "tests/edoc/pos/apoio_nfce.h"
#include "tests/support/fake_manager.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace orbek;

namespace {

// The last digit is the modulo 11 check digit of the 43 before it, with weights 2 to 9 repeating
// from the right: the sum is 305, the remainder 8, and 11 - 8 gives 3. In the contingency key the
// emission type goes from 1 to 9, which adds 16: 321 leaves 2, so its digit is 9. A key edited by
// hand needs its digit worked out again.
const std::string kChaveEnvio = "51201211222333000181650010000001231000001233";
const std::string kChaveContingencia = "51201211222333000181650010000001239000001239";  // type 9 in the key

} // namespace

// The coupon's groups as the statements would give them (the fixture keeps one).
struct FonteEnvioNFCe : FonteCamposNFCe {
    // A test changes these fields before the send to steer what is composed. Prefix, model and key
    // belong together: the NF-e test changes all three.
    std::string tipo = "NFCE";  // "NFE" for an NF-e of the coupon
    std::string modelo = "65";
    std::string chave = kChaveEnvio;
    std::string meio = "01";
    std::string ambienteVisto;  // the environment text the composition was given
    // Keeps the environment it was called with. A value left untouched therefore shows that the
    // composition was not reached, which the failed status case relies on.
    std::vector<std::string> cabecalho(const TNFCe&, const ContextoTX2NFCe& Contexto) override {
        ambienteVisto = Contexto.ambiente;
        return {"ID_A03=" + tipo + chave, "MOD_B06=" + modelo};
    }
    std::vector<std::string> totais(const TNFCe&, const ContextoTX2NFCe&) override { return {"VNF_W16=10.00"}; }
    std::vector<std::vector<std::string>> itens(const TNFCe&, const ContextoTX2NFCe&) override {
        return {{"NITEM_H02=1"}};
    }
    // The means is given twice from the same field, as the value of the payment and as the line
    // written to the text, so the two cannot differ.
    std::vector<PagamentoNFCe> pagamentos(const TNFCe&, const ContextoTX2NFCe&, const std::string&) override {
        return {{meio, {"tPag_YA02=" + meio}}};
    }
    std::vector<std::string> intermediador(const TNFCe&, const std::string&) override { return {}; }
    std::vector<std::string> troco(const TNFCe&) override { return {}; }
    std::string email(const TNFCe&) override { return {}; }
    // The context built by the fixture stands at 19 December 2026, more than five months before
    // this date, so a rule that starts on it is not yet in force during the sends.
    std::optional<db::DateTime> vigenciaIntermediador(const TNFCe&, const std::string&) override {
        return db::DateTime::fromDate(2027, 6, 1);
    }
};

// One line as the tape callback received it. The colour carries meaning in the checks: red for
// refusals and failures, green for an issued coupon, black for notices and progress.
struct LinhaFitaTeste {
    std::string texto;
    CorLog cor;
    bool negrito;
};

namespace {

// The return code stays 100 whatever the situation, so the word and the text are what tell one
// answer from another. The empty places keep the 13 positions: the date is the ninth field, and
// the last two are empty.
std::string linhaConsulta(const std::string& situacao, const std::string& texto, const std::string& chave = kChaveEnvio) {
    return "135300000001|" + chave + "|100|" + texto + "|" + situacao + "|N|||19/12/2026 10:00:00|123|1||";
}

} // namespace

// The tests drive an NFCePontoVenda over real requests to the fake manager, while the coupons live
// in the host's session. The tape callback appends to fita, so one test sees the lines of all its
// calls until it clears them.
struct NFCeEnvioTest : ::testing::Test {
    test::HostPDVTeste host;
    test::FakeManager manager;
    std::vector<LinhaFitaTeste> fita;
    FonteEnvioNFCe fonte;
    std::unique_ptr<NFCePontoVenda> pdv;

    // The order matters: the host's connection must be open before the rows are written through
    // it, and the company and terminal rows must exist before the terminal parameters are set from
    // their codes.
    void SetUp() override {
        ASSERT_TRUE(host.abre());
        db::Database& b = ConexaoPontoVenda();
        test::criaEmpresaPDVTeste(b, 13531, "11.222.333/0001-81", manager.host(), manager.porta(), "senha-envio", "1");
        b.execute("insert into orbek_pdv.pdv (sequencial_pdv, codigo_empresa, ativo) values (135311, 13531, 1)");
        b.execute("insert into orbek_pdv.cupom (id_cupom, codigo_empresa, sequencial_pdv, situacao, data_emissao,"
                  " tipo_emissao_nfce) values (135301, 13531, 135311, 'D', localtimestamp(0), 1),"
                  " (135302, 13531, 135311, 'P', localtimestamp(0), 1)");
        net::Settings http = net::defaultSettings();
        // The fake manager answers on the loopback address over plain HTTP, and the requests carry
        // a login. This entry allows the credentials to go to that host.
        http.plainHttpCredentialHosts = {"127.0.0.1"};
        pdv = std::make_unique<NFCePontoVenda>(http);
        pdv->setarParametrosEDocNFCe(13531, TTipoConexao::tcDBE, 135311, TOrigemEnvio_Log::oePDV);
        // The default answers are those of a send that goes well. The query answer is left to each
        // test, because it is what decides the coupon's outcome.
        manager.responde("/ManagerAPIWeb/nfce/modo", "NumeroAutomatico=0");
        manager.responde("/ManagerAPIWeb/nfce/envia", "OK");
        manager.responde("/ManagerAPIWeb/nfce/descarta", "OK");
    }
    void TearDown() override { host.fecha(); }
    bool envia(double id, FormaEmissaoNFCe forma = {}, const std::string& ambiente = "Homologação",
               TTipoEnvioNFCe tipoEnvio = TTipoEnvioNFCe::teNFCE) {
        // Versions and current date are fixed so that the composition and its date rules do not
        // depend on the day of the run. The fixture's source takes the place of the database
        // statements.
        ContextoTX2NFCe ctx;
        ctx.ambiente = ambiente;
        ctx.versao_xml = ctx.versao_xml_nfce = "4.00";
        ctx.agora = db::DateTime::fromDate(2026, 12, 19);
        return EnviarNFCe(*pdv, id, [this](const std::string& t, CorLog c, bool n) { fita.push_back({t, c, n}); },
                          forma, tipoEnvio, fonte, ctx);
    }
    // Reads in the host's session, because the coupon changes stay uncommitted there and another
    // session would not see them.
    std::string situacao(double id) {
        db::Result r = ConexaoPontoVenda().execute("select situacao from orbek_pdv.cupom where id_cupom = $1", {db::Value(id)});
        return PQgetvalue(r.get(), 0, 0);
    }
    // Counts sends by the start of the path, so mode, query and discard requests are left out. An
    // NF-e send uses another path and leaves this at 0.
    int envios() {
        int n = 0;
        for (const auto& q : manager.requisicoes())
            if (q.path.rfind("/ManagerAPIWeb/nfce/envia", 0) == 0) ++n;
        return n;
    }
    std::string fitaTexto() const {
        std::string t;
        for (const auto& l : fita) t += l.texto + "\n";
        return t;
    }
    // The whole text must match, including the three leading spaces some lines carry, and so must
    // the colour. Bold is not compared.
    bool naFita(const std::string& t, CorLog c) {
        for (const auto& l : fita)
            if (l.texto == t && l.cor == c) return true;
        return false;
    }
};

TEST_F(NFCeEnvioTest, AnAuthorisedCouponIsGreenStoredAndTrue) {
    manager.responde("/ManagerAPIWeb/nfce/consulta", linhaConsulta("AUTORIZADA", "Autorizado o uso da NFC-e"));
    ASSERT_TRUE(envia(135301)) << fitaTexto();
    EXPECT_EQ(situacao(135301), "A");
    EXPECT_TRUE(naFita("   Autorizado o uso da NFCe", CorLog::Verde));
    EXPECT_EQ(envios(), 1);
    // The text sent holds the batch, the coupon's groups and no mode override.
    const auto pedidos = manager.requisicoes();
    // The send is picked by its path, since the requests for mode and query are in the same list.
    const auto envio = *std::find_if(pedidos.begin(), pedidos.end(), [](const auto& q) {
        return q.path == "/ManagerAPIWeb/nfce/envia";
    });
    const auto campos = test::FakeManager::campos(envio.body);
    ASSERT_EQ(campos.count("arquivo"), 1u) << envio.body;
    const std::string arquivo = campos.at("arquivo");
    // The batch header has to open the text, with CR LF between its lines. The batch number
    // differs between sends, so the comparison stops before it.
    EXPECT_EQ(arquivo.rfind("Formato=tx2\r\nNumLote=", 0), 0u) << arquivo;
    EXPECT_NE(arquivo.find("ID_A03=NFCE" + kChaveEnvio), std::string::npos);
    EXPECT_EQ(arquivo.find("ignorarmodo"), std::string::npos);
    // The password went only in the Cookie line, never on the tape.
    for (const auto& l : fita) EXPECT_EQ(l.texto.find("senha-envio"), std::string::npos) << l.texto;
    // The other half of the password check: it did travel with the request, so its absence from
    // the tape is not due to a send without login.
    const auto login = test::FakeManager::cookie(envio);
    ASSERT_EQ(login.count("senha"), 1u) << envio.header("Cookie");
    EXPECT_EQ(login.at("senha"), "senha-envio");
    // The host may have work of its own around the send, so its transaction must still be open
    // after the call.
    EXPECT_TRUE(ConexaoPontoVenda().InTransaction());
}

TEST_F(NFCeEnvioTest, OnlyATypingCouponWithAContingencyReasonIsSent) {
    EXPECT_FALSE(envia(135302));
    EXPECT_TRUE(naFita(kMsgSomenteDigitacaoNFCe, CorLog::Vermelho));
    // Two blanks count as no reason. This coupon is in typing, so the missing reason is the one
    // cause of the refusal.
    FormaEmissaoNFCe semMotivo{9, "OFFLINE", "  "};
    EXPECT_FALSE(envia(135301, semMotivo));
    EXPECT_TRUE(naFita(kMsgMotivoContingenciaNFCe, CorLog::Vermelho));
    EXPECT_EQ(envios(), 0);
    EXPECT_EQ(situacao(135301), "D");
    EXPECT_EQ(situacao(135302), "P");
}

TEST_F(NFCeEnvioTest, OnTheSimulatedManagerARejectedCouponIsDiscardedAndItsNextSendAuthorised) {
    test::ManagerNFeSimulado simulado(manager, "nfce");
    test::ManagerNFeSimulado::Documento rejeitado;
    rejeitado.situacao = "REJEITADA";
    rejeitado.cstat = "225";
    rejeitado.motivo = "Rejeicao: Falha no Schema XML do lote de NFe";
    test::ManagerNFeSimulado::Documento autorizado;
    autorizado.motivo = "Autorizado o uso da NFC-e";
    // The simulator hands out the listed documents in order for this key, the rejected one on the
    // first send and the authorised one on the next.
    simulado.define(kChaveEnvio, {rejeitado, autorizado});

    EXPECT_FALSE(envia(135301)) << fitaTexto();
    EXPECT_EQ(situacao(135301), "D");
    // The rejected document is discarded at the manager and the coupon returns to D. Both are
    // needed here: the next send uses the same key and starts from typing.
    EXPECT_EQ(simulado.descartadas(), std::vector<std::string>{kChaveEnvio});
    EXPECT_TRUE(naFita("   Rejeicao: Falha no Schema XML do lote de NFe", CorLog::Vermelho)) << fitaTexto();

    // The tape adds up over calls; clearing it keeps the lines of the rejected send out of the
    // checks on the second.
    fita.clear();
    EXPECT_TRUE(envia(135301)) << fitaTexto();
    EXPECT_EQ(situacao(135301), "A");
    EXPECT_TRUE(naFita("   Autorizado o uso da NFCe", CorLog::Verde)) << fitaTexto();
    db::Result r = ConexaoPontoVenda().execute("select numero_protocolo from orbek_pdv.cupom where id_cupom = 135301");
    EXPECT_STREQ(PQgetvalue(r.get(), 0, 0), "135260000000001");
    // Still one: the authorised send added no discard to that of the rejection.
    EXPECT_EQ(simulado.descartadas().size(), 1u);
}

TEST_F(NFCeEnvioTest, TheSituationCheckFollowsTheActionAndTheContingencyReason) {
    // Action E is accepted from D and R from P. A contingency code also needs a reason: code 9
    // with a blank one is refused even from D, and passes with "Sem internet". Another action, the
    // empty one included, is refused with a text of its own.
    struct Caso {
        const char* situacao;
        const char* acao;
        FormaEmissaoNFCe forma;
        bool aceito;
        // Null marks an accepted case, in which the tape must stay empty. A refusal writes exactly
        // one line, in red.
        const char* aviso;
    } casos[] = {
        {"D", "E", {1, "Normal", ""}, true, nullptr},
        {"P", "E", {1, "Normal", ""}, false, kMsgSomenteDigitacaoNFCe},
        {"A", "E", {1, "Normal", ""}, false, kMsgSomenteDigitacaoNFCe},
        {"P", "R", {1, "Normal", ""}, true, nullptr},
        {"D", "R", {1, "Normal", ""}, false, kMsgSomenteProcessamentoNFCe},
        {"A", "R", {1, "Normal", ""}, false, kMsgSomenteProcessamentoNFCe},
        {"D", "E", {9, "OFFLINE", "  "}, false, kMsgMotivoContingenciaNFCe},
        {"P", "R", {9, "OFFLINE", ""}, false, kMsgMotivoContingenciaNFCe},
        {"D", "E", {9, "OFFLINE", "Sem internet"}, true, nullptr},
        {"P", "R", {5, "FSDA", "Sem internet"}, true, nullptr},
        {"D", "X", {1, "Normal", ""}, false, kMsgAcaoEnvioNFCe},
        {"D", "", {1, "Normal", ""}, false, kMsgAcaoEnvioNFCe},
    };
    for (const Caso& c : casos) {
        fita.clear();
        const bool aceito = ValidarSituacaoEnvioNFCe(
            c.situacao, c.acao, c.forma, [this](const std::string& t, CorLog cor, bool n) { fita.push_back({t, cor, n}); });
        EXPECT_EQ(aceito, c.aceito) << c.situacao << " " << c.acao << " " << c.forma.codigo;
        if (c.aviso) {
            ASSERT_EQ(fita.size(), 1u) << c.situacao << " " << c.acao;
            EXPECT_EQ(fita[0].texto, c.aviso);
            EXPECT_EQ(fita[0].cor, CorLog::Vermelho);
        } else {
            EXPECT_TRUE(fita.empty()) << fitaTexto();
        }
    }
    // The check works from its arguments alone, so the manager has received nothing after the
    // whole table.
    EXPECT_TRUE(manager.requisicoes().empty());
}

TEST_F(NFCeEnvioTest, WithoutAnEnvironmentFromTheCallerTheManagersStatusGivesIt) {
    manager.responde("/ManagerAPIWeb/nfce/consulta", linhaConsulta("AUTORIZADA", "Autorizado o uso da NFC-e"));
    // Counts the status requests since the last esquece. That call drops the recorded requests but
    // keeps the answers: the authorising query set above still serves the second send.
    auto statusPedidos = [this] {
        return manager.requisicoes("/ManagerAPIWeb/nfce/status").size();
    };
    // The caller's text is used as it is, without asking the manager.
    ASSERT_TRUE(envia(135301, {}, "Produção")) << fitaTexto();
    EXPECT_EQ(fonte.ambienteVisto, "Produção");
    EXPECT_EQ(statusPedidos(), 0u);

    // None given: the status answer's environment.
    ConexaoPontoVenda().execute("update orbek_pdv.cupom set situacao = 'D' where id_cupom = 135301");
    manager.esquece();
    manager.responde("/ManagerAPIWeb/nfce/status", "AMBIENTE=Homologacao MODOATUAL=Normal SCAN=....Ativo NORMAL=....Ativo");
    ASSERT_TRUE(envia(135301, {}, "  ")) << fitaTexto();
    // This is the AMBIENTE= part of the status answer, without the mode and service words that
    // follow it. The two blanks from the caller counted as no environment.
    EXPECT_EQ(fonte.ambienteVisto, "Homologacao");
    EXPECT_EQ(statusPedidos(), 1u);

    // An exception answer from the status: nothing composed or sent, the coupon stays in typing.
    ConexaoPontoVenda().execute("update orbek_pdv.cupom set situacao = 'D' where id_cupom = 135301");
    manager.esquece();
    fita.clear();
    // A marker the composition would overwrite. Finding it again after the call shows that the
    // send stopped before composing.
    fonte.ambienteVisto = "nenhum";
    manager.responde("/ManagerAPIWeb/nfce/status", "EXCEPTION|EspdManNFCeException|Servico indisponivel");
    EXPECT_FALSE(envia(135301, {}, ""));
    EXPECT_EQ(fonte.ambienteVisto, "nenhum");
    EXPECT_EQ(envios(), 0);
    EXPECT_EQ(situacao(135301), "D");
    EXPECT_NE(fitaTexto().find("Servico indisponivel"), std::string::npos) << fitaTexto();
}

TEST_F(NFCeEnvioTest, InContingencyOnlyACouponTheManagerHoldsCountsAsIssued) {
    // In contingency the result tells whether the coupon counts as issued, not whether it is
    // authorised. Code 9 with REGISTRADA gives true and leaves the coupon in D; with ENVIADA it
    // gives true and leaves P. The same REGISTRADA in normal emission gives false, as do a
    // rejection and an exception answer to the send.
    struct Caso {
        const char* nome;
        FormaEmissaoNFCe forma;
        std::string consulta;
        std::string respostaEnvio;
        bool resultado;
        const char* cupom;
    };
    const Caso casos[] = {
        {"off-line registered", {9, "OFFLINE", "Sefaz fora"}, linhaConsulta("REGISTRADA", "Registrada no manager"), "OK",
         true, "D"},
        {"off-line in processing", {9, "Contingencia Offline", "Sefaz fora"}, linhaConsulta("ENVIADA", "Enviada"), "OK",
         true, "P"},
        {"rejected", {9, "Contingencia Offline", "Sefaz fora"}, linhaConsulta("REJEITADA", "Rejeição: CNPJ inválido"),
         "OK", false, "D"},
        {"exception answer", {9, "Contingencia Offline", "Sefaz fora"}, linhaConsulta("REGISTRADA", "Registrada"),
         "EXCEPTION|EspdManNFCeException|Falha no envio", false, "D"},
        {"normal emission left in flight", {1, "Normal", ""}, linhaConsulta("REGISTRADA", "Registrada"), "OK", false,
         "D"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A case may leave the coupon in P, from which a send is refused, so the next one has to
        // start from typing again.
        ConexaoPontoVenda().execute("update orbek_pdv.cupom set situacao = 'D' where id_cupom = 135301");
        fita.clear();
        manager.responde("/ManagerAPIWeb/nfce/consulta", c.consulta);
        manager.responde("/ManagerAPIWeb/nfce/envia", c.respostaEnvio);
        EXPECT_EQ(envia(135301, c.forma), c.resultado) << fitaTexto();
        EXPECT_EQ(situacao(135301), c.cupom);
    }
    // The registered off-line coupon: green and sent to print.
    ConexaoPontoVenda().execute("update orbek_pdv.cupom set situacao = 'D' where id_cupom = 135301");
    fita.clear();
    manager.responde("/ManagerAPIWeb/nfce/consulta", linhaConsulta("REGISTRADA", "Registrada no manager"));
    manager.responde("/ManagerAPIWeb/nfce/envia", "OK");
    // The request list is not cleared in this test, so the search for print requests below also
    // covers the sends of the table.
    ASSERT_TRUE(envia(135301, {9, "OFFLINE", "Sefaz fora"}));
    EXPECT_TRUE(naFita("   Registrada no managerNFCe emitida em Contingência OFFLINE", CorLog::Verde));
    // The terminal prints through the manager ("Impressora=" line): nothing else is asked for.
    for (const auto& q : manager.requisicoes()) EXPECT_EQ(q.path.find("imprime"), std::string::npos);
}

TEST_F(NFCeEnvioTest, AKeyOfAContingencyTypeSentInNormalEmissionIgnoresTheMode) {
    // The key is set in two places, the coupon's row and the composed groups, and both must be the
    // same. Its type digit is 9 while the call uses the default emission, and that difference is
    // what brings the ignorarmodo line into the text.
    ConexaoPontoVenda().execute("update orbek_pdv.cupom set chave_acesso = $1 where id_cupom = 135301",
                                {db::Value(kChaveContingencia)});
    fonte.chave = kChaveContingencia;
    manager.responde("/ManagerAPIWeb/nfce/consulta", linhaConsulta("AUTORIZADA", "Autorizado", kChaveContingencia));
    EXPECT_TRUE(envia(135301)) << fitaTexto();
    // Ends up with the text of the last send. If nothing was sent it stays empty and the search
    // below fails.
    std::string arquivo;
    for (const auto& q : manager.requisicoes())
        if (q.path.rfind("/ManagerAPIWeb/nfce/envia", 0) == 0) arquivo = test::FakeManager::campos(q.body).at("arquivo");
    EXPECT_NE(arquivo.find("SALVAR\r\nignorarmodo=true"), std::string::npos) << arquivo;
}

TEST_F(NFCeEnvioTest, AnNFeOfACouponGoesOnTheNFePathsWithItsOwnTextsAndClearsTheProgressBox) {
    const std::string chaveNFe = "51201211222333000181550010000001239000001236";  // model 55, type 9 in the key
    ConexaoPontoVenda().execute("update orbek_pdv.cupom set chave_acesso = $1 where id_cupom = 135301",
                                {db::Value(chaveNFe)});
    fonte.tipo = "NFE";
    fonte.modelo = "55";
    fonte.chave = chaveNFe;
    int limpezas = 0;
    // Counts the calls that clear the progress box. The count goes to 1 with the authorised send
    // and to 2 with the failed one, so a failure has to clear the box as well.
    pdv->limparProgresso = [&] { ++limpezas; };
    // The NF-e is served on paths of its own, so the answers given in SetUp for the NFC-e do not
    // reach it and each must be set again.
    manager.responde("/ManagerAPIWeb/nfe/modo", "NumeroAutomatico=0");
    manager.responde("/ManagerAPIWeb/nfe/envia", "OK");
    manager.responde("/ManagerAPIWeb/nfe/descarta", "OK");
    manager.responde("/ManagerAPIWeb/nfe/consulta", linhaConsulta("AUTORIZADA", "Autorizado o uso da NF-e", chaveNFe));
    ASSERT_TRUE(envia(135301, {}, "Homologação", TTipoEnvioNFCe::TeNFE)) << fitaTexto();
    EXPECT_EQ(limpezas, 1);
    EXPECT_EQ(situacao(135301), "A");
    for (const char* t : {"Início do Envio da NFe a SEFAZ", "Término do Envio da NFe a SEFAZ"})
        EXPECT_TRUE(naFita(t, CorLog::Preto)) << t << "\n" << fitaTexto();
    EXPECT_TRUE(naFita("   Autorizado o uso da NFe", CorLog::Verde)) << fitaTexto();
    EXPECT_EQ(envios(), 0);  // nothing on the NFC-e paths
    // Asked by path, the list holds the sends alone, so its size is the number of NF-e sends, here
    // exactly one.
    const auto pedidos = manager.requisicoes("/ManagerAPIWeb/nfe/envia");
    ASSERT_EQ(pedidos.size(), 1u);
    const std::string arquivo = test::FakeManager::campos(pedidos[0].body).at("arquivo");
    EXPECT_NE(arquivo.find("ID_A03=NFE" + chaveNFe), std::string::npos) << arquivo;
    // A contingency type in the stored key overrides no mode for an NF-e.
    EXPECT_EQ(arquivo.find("ignorarmodo"), std::string::npos) << arquivo;

    // An exception named in the query's description fails the NF-e even when the send answer is
    // plain.
    ConexaoPontoVenda().execute("update orbek_pdv.cupom set situacao = 'D' where id_cupom = 135301");
    fita.clear();
    // The send path still answers OK, so the failure can come from nothing but the exception name
    // inside the text of the query.
    manager.responde("/ManagerAPIWeb/nfe/consulta",
                     linhaConsulta("REJEITADA", "EspdManNFeException Falha no schema", chaveNFe));
    EXPECT_FALSE(envia(135301, {}, "Homologação", TTipoEnvioNFCe::TeNFE));
    EXPECT_EQ(limpezas, 2);
    EXPECT_EQ(situacao(135301), "D");
    // The full wording of the line is left open: a red line that carries the manager's text is
    // enough.
    bool vermelha = false;
    for (const auto& l : fita)
        if (l.cor == CorLog::Vermelho && l.texto.find("Falha no schema") != std::string::npos) vermelha = true;
    EXPECT_TRUE(vermelha) << fitaTexto();
}

TEST_F(NFCeEnvioTest, NothingIsSentForAPaymentMeansBeforeItsDateOrAKeyWhoseDigitFails) {
    // The fixture's date is 1 June 2027 and the context stands at 19 December 2026, so means 17 is
    // refused. The start of the message is compared and its remainder left open.
    fonte.meio = "17";
    EXPECT_FALSE(envia(135301));
    bool vermelha = false;
    for (const auto& l : fita)
        vermelha |= l.cor == CorLog::Vermelho && l.texto.rfind("Atenção! Os Códigos de Meio de Pagamento", 0) == 0;
    EXPECT_TRUE(vermelha);
    // Back to means 01, so that the key is the one cause of the second refusal. The right check
    // digit is 3 and a 9 takes its place, while the first 43 digits stay the same.
    fonte.meio = "01";
    fonte.chave = kChaveEnvio.substr(0, 43) + "9";
    EXPECT_FALSE(envia(135301));
    EXPECT_EQ(envios(), 0);
    EXPECT_EQ(situacao(135301), "D");
}

TEST_F(NFCeEnvioTest, TheStandByExceptionIsKeptAndTheCouponGoesBackToTypingAfterARejection) {
    // Two answers meet here: a stand-by exception to the send and a duplicity in the query. The
    // flag on pdv must outlast the call so that a caller can read it, and the query's text decides
    // the coupon, which ends in P and not in the D of a plain rejection.
    manager.responde("/ManagerAPIWeb/nfce/consulta", linhaConsulta("REJEITADA", "Rejeição: Duplicidade de NF-e"));
    manager.responde("/ManagerAPIWeb/nfce/envia", "EXCEPTION|EspdManNFCeStandByException|Manager em espera");
    EXPECT_FALSE(envia(135301));
    EXPECT_TRUE(pdv->exceptionStandBy);
    // A duplicity keeps the coupon in processing at the manager's word.
    EXPECT_EQ(situacao(135301), "P");
}

TEST_F(NFCeEnvioTest, AResolveDiscardsOnlyAfterAnExceptionAnswerAndNeverWithoutAnAnswer) {
    // The general exception answer is the one case that brings a discard, and the coupon goes to
    // D. Handle not found also ends in D but discards nothing. With status 500 the manager has
    // given no usable answer, so the coupon stays in P and the document is left alone. A
    // successful resolve follows the query: Lote em processamento gives P, RECEBIDA gives D.
    struct Caso {
        const char* nome;
        std::string consulta;
        std::string resolve;
        int status;
        bool descarta;
        const char* cupom;
    };
    const Caso casos[] = {
        {"batch in processing", linhaConsulta("", "Lote em processamento"), "OK", 200, false, "P"},
        {"still received at the manager", linhaConsulta("RECEBIDA", "Recebida"), "OK", 200, false, "D"},
        {"handle not found", linhaConsulta("", "Lote em processamento"),
         "EXCEPTION|EspdManNFCeHandleNotFoundException|Handle não encontrado", 200, false, "D"},
        {"other exception answer", linhaConsulta("", "Lote em processamento"),
         "EXCEPTION|EspdManNFCeException|Falha ao resolver", 200, true, "D"},
        {"manager error status", linhaConsulta("", "Lote em processamento"), "erro interno", 500, false, "P"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The resolve starts from processing, and several cases leave D, so the situation is set
        // again each time.
        ConexaoPontoVenda().execute("update orbek_pdv.cupom set situacao = 'P' where id_cupom = 135302");
        manager.esquece();
        fita.clear();
        manager.responde("/ManagerAPIWeb/nfce/consulta", c.consulta);
        manager.responde("/ManagerAPIWeb/nfce/resolve", c.resolve, c.status);
        ResolverNFCe(*pdv, 135302, kChaveEnvio,
                     [this](const std::string& t, CorLog cor, bool n) { fita.push_back({t, cor, n}); },
                     TTipoEnvioNFCe::teNFCE);
        int descartes = 0;
        // The comparison adds 0 or 1, so the sum is the number of discards on exactly this path.
        for (const auto& q : manager.requisicoes()) descartes += q.path == "/ManagerAPIWeb/nfce/descarta";
        EXPECT_EQ(descartes, c.descarta ? 1 : 0) << fitaTexto();
        EXPECT_EQ(situacao(135302), c.cupom) << fitaTexto();
    }
    // A coupon the manager has authorised is not resolved.
    manager.esquece();
    fita.clear();
    manager.responde("/ManagerAPIWeb/nfce/consulta", linhaConsulta("AUTORIZADA", "Autorizado"));
    // The query is asked first and says authorised, so the call writes a notice and returns an
    // empty text without reaching the resolve path.
    EXPECT_EQ(ResolverNFCe(*pdv, 135302, kChaveEnvio,
                           [this](const std::string& t, CorLog cor, bool n) { fita.push_back({t, cor, n}); },
                           TTipoEnvioNFCe::teNFCE),
              "");
    EXPECT_TRUE(naFita("Somente os Cupons com a situação em: Processamento, Registrado, Enviado ou Recebido podem ser "
                       "resolvidos!",
                       CorLog::Preto));
    for (const auto& q : manager.requisicoes()) EXPECT_NE(q.path, "/ManagerAPIWeb/nfce/resolve");
}

TEST_F(NFCeEnvioTest, AResendFollowsTheManagersView) {
    // The key is not among the arguments, so each coupon used below has one stored in its row
    // first. CAIXA1 is the user a cancellation is recorded under.
    auto reenvia = [this](double id) {
        return ReenviarNFCe(*pdv, id, [this](const std::string& t, CorLog c, bool n) { fita.push_back({t, c, n}); },
                            FormaEmissaoNFCe{}, "CAIXA1", TTipoEnvioNFCe::teNFCE, 0, fonte, ContextoTX2NFCe{});
    };
    ConexaoPontoVenda().execute("update orbek_pdv.cupom set chave_acesso = $1, situacao = 'A' where id_cupom = 135301",
                                {db::Value(kChaveEnvio)});
    // Cancelled at the manager, authorised here: cancelled here, false.
    manager.responde("/ManagerAPIWeb/nfce/consulta",
                     "135300000001|" + kChaveEnvio + "|101|Cancelamento homologado|CANCELADA|N|||19/12/2026 10:00:00|123|1||");
    EXPECT_FALSE(reenvia(135301));
    // The difference is settled by the manager's answer: the local A becomes C, with a fixed
    // reason, the user given to the call, and P as the off-line situation.
    db::Result r = ConexaoPontoVenda().execute(
        "select situacao, cancelamento_motivo, cancelamento_user, situacao_ws_offline from orbek_pdv.cupom where id_cupom = 135301");
    EXPECT_EQ(std::string(PQgetvalue(r.get(), 0, 0)), "C");
    EXPECT_EQ(std::string(PQgetvalue(r.get(), 0, 1)), "Cancelamento da NFCe");
    EXPECT_EQ(std::string(PQgetvalue(r.get(), 0, 2)), "CAIXA1");
    EXPECT_EQ(std::string(PQgetvalue(r.get(), 0, 3)), "P");
    EXPECT_TRUE(naFita("O Cupom está CANCELADO na SEFAZ e no sistema não. Será feita a atualização da situação no sistema.",
                       CorLog::Preto));
    // Unknown at the manager and ignored here: "B", nothing sent.
    // (a key of its own: a key is given once)
    ConexaoPontoVenda().execute("update orbek_pdv.cupom set situacao = 'I', situacao_cupom_ignorado = 'N',"
                                " chave_acesso = '51201211222333000181650010000001241000001230' where id_cupom = 135302");
    // An empty answer plays a manager that does not know the key. There are no fields to read, so
    // the situation of the coupon here decides what follows.
    manager.responde("/ManagerAPIWeb/nfce/consulta", "");
    EXPECT_FALSE(reenvia(135302));
    EXPECT_EQ(situacao(135302), "B");
    EXPECT_TRUE(naFita("Documento Não encontrado. Cupom foi ANULADA", CorLog::Preto));
    EXPECT_EQ(envios(), 0);
}

TEST_F(NFCeEnvioTest, ASecondCopyIsPrintedByTheManagerOnTheTerminalsPrinter) {
    ConexaoPontoVenda().execute("update orbek_pdv.pdv set forma_impressao = 'E', nfce_impressora = 'CAIXA 1'"
                                " where sequencial_pdv = 135311");
    // SetUp loaded the terminal parameters before this update, so they have to be read again for
    // the new print form and printer to take effect.
    pdv->setarParametrosEDocNFCe(13531, TTipoConexao::tcDBE, 135311, TOrigemEnvio_Log::oePDV);
    manager.responde("/ManagerAPIWeb/nfce/imprime", "Impresso");
    EXPECT_EQ(ImprimirNFe_NFCeManagerEdoc(*pdv, 135301, kChaveEnvio, TTipoEnvioNFCe::teNFCE, "R"), "Impresso");
    EXPECT_EQ(ImprimirNFe_NFCeManagerEdoc(*pdv, 135301, kChaveEnvio, TTipoEnvioNFCe::teNFCE, "I"), "");
    EXPECT_EQ(ImprimirNFe_NFCeManagerEdoc(*pdv, 135301, "  ", TTipoEnvioNFCe::teNFCE, "R"), "");
    const auto pedidos = manager.requisicoes();
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].query.at("ChaveNota"), kChaveEnvio);
    EXPECT_EQ(pedidos[0].query.at("Impressora"), "CAIXA 1");
    EXPECT_EQ(pedidos[0].query.at("TextoLivre"), "SEGUNDA VIA");
}

TEST_F(NFCeEnvioTest, TheCouponLogFollowsTheSenderAndTheTape) {
    // The column name is joined into the statement because a query parameter cannot stand for a
    // column. The names passed are literals of this test. A null log reads as a marker, so it
    // cannot be taken for an empty one.
    auto log = [this](const char* coluna) {
        db::Result r = ConexaoPontoVenda().execute(std::string("select coalesce(") + coluna +
                                                   ", '<null>') from orbek_pdv.cupom where id_cupom = 135301");
        return std::string(PQgetvalue(r.get(), 0, 0));
    };
    const FitaNFCe fitaTeste = [this](const std::string& t, CorLog c, bool n) { fita.push_back({t, c, n}); };
    // The terminal: the tape's text to the coupon, the occurrence on the tape.
    RegistrarLogNFCe(*pdv, "Enviando", fitaTeste, std::string("linha 1\r\n"), 135301);
    EXPECT_EQ(log("log_operacao_venda"), "linha 1\r\n");
    EXPECT_TRUE(naFita("   Enviando", CorLog::Preto));
    // Without a tape: the occurrence to the send log.
    RegistrarLogNFCe(*pdv, "Thread", {}, std::nullopt, 135301);
    EXPECT_EQ(log("log_operacao_envio"), "Thread");
    // The manager screen writes only on "Gravar", appending; a coupon id 0 writes nothing.
    pdv->setarParametrosEDocNFCe(13531, TTipoConexao::tcDBE, 135311, TOrigemEnvio_Log::oeGerenciadoreDOC);
    fita.clear();
    // With this origin Outro goes to the tape and leaves the stored log alone, while Gravar stores
    // its text and adds no tape line. That is why one line remains on the tape.
    RegistrarLogNFCe(*pdv, "Outro", fitaTeste, std::string("nada"), 135301);
    EXPECT_EQ(log("log_operacao_venda"), "linha 1\r\n");
    // The texts are joined as they are: the line break between linha 1 and linha 2 comes from the
    // first write and is not added by this one.
    RegistrarLogNFCe(*pdv, "Gravar", fitaTeste, std::string("linha 2"), 135301);
    EXPECT_EQ(log("log_operacao_venda"), "linha 1\r\nlinha 2");
    EXPECT_EQ(fita.size(), 1u);  // "Outro" only
    RegistrarLogNFCe(*pdv, "Gravar", fitaTeste, std::string("x"), 0);
    EXPECT_TRUE(ConexaoPontoVenda().InTransaction());
}

TEST_F(NFCeEnvioTest, ACancelIsKeptOnlyWhenTheManagerHoldsItCancelledAndNeverAfterTheCashClosing) {
    const FitaNFCe fitaTeste = [this](const std::string& t, CorLog c, bool n) { fita.push_back({t, c, n}); };
    // The creation is put one hour back so that a cash closing at the current time clearly falls
    // after it.
    ConexaoPontoVenda().execute("update orbek_pdv.cupom set situacao = 'A', chave_acesso = $1,"
                                " criacao_data = localtimestamp(0) - interval '1 hour' where id_cupom = 135301",
                                {db::Value(kChaveEnvio)});
    // In SQL a null joined to a text makes the whole text null. The dash in place of a missing
    // protocol keeps the situation readable, as in A/-.
    auto estado = [this] {
        db::Result r = ConexaoPontoVenda().execute(
            "select situacao || '/' || coalesce(cancelamento_protocolo, '-') from orbek_pdv.cupom where id_cupom = 135301");
        return std::string(PQgetvalue(r.get(), 0, 0));
    };
    auto cancelamentos = [this] {
        int n = 0;
        for (const auto& q : manager.requisicoes()) n += q.path == "/ManagerAPIWeb/nfce/cancela";
        return n;
    };
    // A cash closing after the coupon was created: refused, nothing asked, still "A".
    ConexaoPontoVenda().execute("insert into orbek_pdv.fechamento_caixa values (135391, 135311, localtimestamp(0))");
    CancelarNFCe(*pdv, 135301, kChaveEnvio, "Cliente desistiu da compra", fitaTeste, "CAIXA1", TTipoEnvioNFCe::teNFCE);
    EXPECT_TRUE(naFita("   Fechamento de caixa já realizado.", CorLog::Vermelho)) << fitaTexto();
    EXPECT_EQ(estado(), "A/-");
    EXPECT_EQ(cancelamentos(), 0);
    // The closing has to go, or the cancels that follow would be refused before the manager is
    // asked.
    ConexaoPontoVenda().execute("delete from orbek_pdv.fechamento_caixa where id_fechamento_caixa = 135391");

    // The manager does not confirm: the coupon stays authorised.
    manager.responde("/ManagerAPIWeb/nfce/cancela", "|999|Rejeição: prazo de cancelamento superior");
    manager.responde("/ManagerAPIWeb/nfce/consulta", linhaConsulta("AUTORIZADA", "Autorizado"));
    CancelarNFCe(*pdv, 135301, kChaveEnvio, "Cliente desistiu da compra", fitaTeste, "CAIXA1", TTipoEnvioNFCe::teNFCE);
    EXPECT_EQ(estado(), "A/-");
    EXPECT_TRUE(naFita("   Rejeição: prazo de cancelamento superior", CorLog::Vermelho));

    // Confirmed: cancelled with its protocol, inside the host's still open transaction.
    manager.responde("/ManagerAPIWeb/nfce/cancela", "135399000000001|135|Evento registrado");
    manager.responde("/ManagerAPIWeb/nfce/consulta",
                     "135300000001|" + kChaveEnvio + "|135|Cancelamento homologado|CANCELADA|N|||19/12/2026 10:00:00|123|1|135399000000001|");
    CancelarNFCe(*pdv, 135301, kChaveEnvio, "Cliente desistiu da compra", fitaTeste, "CAIXA1", TTipoEnvioNFCe::teNFCE);
    EXPECT_EQ(estado(), "C/135399000000001");
    EXPECT_TRUE(naFita("   Evento Registrado e Vinculado a NFCe!", CorLog::Verde));
    EXPECT_TRUE(ConexaoPontoVenda().InTransaction());
    const auto pedidos = manager.requisicoes();
    // Looks at the request the manager refused and at the one it confirmed. The CNPJ goes with
    // digits alone, although the company was created with it punctuated.
    for (const auto& q : pedidos)
        if (q.path == "/ManagerAPIWeb/nfce/cancela") {
            const auto campos = test::FakeManager::campos(q.body);
            EXPECT_EQ(campos.at("ChaveNota"), kChaveEnvio);
            EXPECT_EQ(campos.at("CNPJ"), "11222333000181");
            EXPECT_EQ(campos.at("Grupo"), "PDV");
        }
    // A coupon no longer authorised: the warning, nothing asked.
    manager.esquece();
    // The coupon is in C by now, so the local situation ends the call. The list was cleared just
    // before, so a single cancel request would show.
    CancelarNFCe(*pdv, 135301, kChaveEnvio, "Cliente desistiu da compra", fitaTeste, "CAIXA1", TTipoEnvioNFCe::teNFCE);
    EXPECT_EQ(cancelamentos(), 0);
}

TEST_F(NFCeEnvioTest, TheAuthorisedXmlIsUnwrappedIntoThePrivateFolderAndTheEmailGoesToTheAddresses) {
    // The CDATA wrapper is taken off, and with it a trailing delimiter made of two backslashes and
    // a word. A text without a wrapper comes back unchanged.
    const std::pair<const char*, const char*> casos[] = {
        {"<![CDATA[<nfeProc/>]]>", "<nfeProc/>"},
        {"<![CDATA[<nfeProc/>\\\\linedelimiter]]>", "<nfeProc/>"},
        {"<nfeProc/>", "<nfeProc/>"},
    };
    for (auto [de, para] : casos) EXPECT_EQ(RemoverCDATA(de), para) << de;

    const FitaNFCe fitaTeste = [this](const std::string& t, CorLog c, bool n) { fita.push_back({t, c, n}); };
    manager.responde("/ManagerAPIWeb/nfce/consulta", "<![CDATA[<nfeProc versao=\"4.00\"/>]]>");
    std::string pergunta;
    // The callback keeps the question and answers no. The file is written all the same, since the
    // path returned is read back below.
    const std::string caminho = RecuperarXMLNFCe(*pdv, kChaveEnvio, fitaTeste, 135301, TTipoEnvioNFCe::teNFCE,
                                                 [&](const std::string& p) { pergunta = p; return false; });
    ASSERT_FALSE(caminho.empty());
    EXPECT_EQ(caminho.rfind(PastaTemporariaPrivada(), 0), 0u) << caminho;
    std::ifstream arquivo(caminho);
    // The file must hold the XML alone, without the wrapper the manager put around it.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(arquivo), {}), "<nfeProc versao=\"4.00\"/>");
    EXPECT_EQ(pergunta, "Deseja visualizar o arquivo XML referente ao cupom nº 135301?");
    // A blank key gives an empty path and a notice on the tape, so a caller has to test the path
    // before using it.
    EXPECT_EQ(RecuperarXMLNFCe(*pdv, " ", fitaTeste, 135301, TTipoEnvioNFCe::teNFCE), "");
    EXPECT_TRUE(naFita("Não existe chave gerada para recuperar o xml.", CorLog::Preto));

    manager.esquece();
    // With no address the call ends before a request is made. The list was cleared above, so it
    // must still be empty here.
    EnviarEmailNFCe(*pdv, 135301, "", kChaveEnvio, fitaTeste, TTipoEnvioNFCe::teNFCE);
    EXPECT_TRUE(manager.requisicoes().empty());
    manager.responde("/ManagerAPIWeb/nfce/email", "E-mail enviado");
    // The addresses go together in one request, with the semicolon kept between them, and not as
    // one request for each.
    EnviarEmailNFCe(*pdv, 135301, "a@b.com;c@d.com", kChaveEnvio, fitaTeste, TTipoEnvioNFCe::teNFCE);
    ASSERT_EQ(manager.requisicoes().size(), 1u);
    const auto campos = test::FakeManager::campos(manager.requisicoes()[0].body);
    EXPECT_EQ(campos.at("EmailDestinatario"), "a@b.com;c@d.com");
    EXPECT_EQ(campos.at("ChaveNota"), kChaveEnvio);
    EXPECT_TRUE(naFita("   E-mail enviado para: a@b.com;c@d.com", CorLog::Preto));
}

TEST_F(NFCeEnvioTest, AVoidIsAcceptedOnlyWithCode102AndTheRequestCarriesTheRangeAndTheCompany) {
    const std::string motivo = "Numeração saltada pelo PDV";
    struct Caso {
        const char* resposta;
        // The expected text is the third field of the answer. It is the same whether the first
        // field is empty or names an exception, as in the case with code 999.
        const char* erro;  // with MostrarExcecao; none: accepted
    };
    const std::vector<Caso> casos{
        {"151260000012345|102|Inutilizacao de numero homologado", nullptr},
        {"|241|Rejeição: Um número da faixa já foi utilizado", "Rejeição: Um número da faixa já foi utilizado"},
        {"|563|REJEICAO: Duplicidade de pedido de inutilização", "REJEICAO: Duplicidade de pedido de inutilização"},
        {"EspdManNFCeException|999|Série não configurada", "Série não configurada"},
        {"|206|NFC-e já está inutilizada", "NFC-e já está inutilizada"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.resposta);
        manager.responde("/ManagerAPIWeb/nfce/inutiliza", c.resposta);
        if (c.erro) {
            try {
                // With the flag true a refused void arrives as an ErroManager that carries the
                // manager's text. Reaching the next line means a refusal was taken for an
                // acceptance.
                InutilizarNFCe(*pdv, "1", "10", "12", motivo, true, TTipoEnvioNFCe::teNFCE);
                ADD_FAILURE() << "accepted";
            } catch (const ErroManager& e) {
                EXPECT_EQ(std::string(e.what()), c.erro);
            }
        }
        // Without MostrarExcecao the answer is only read.
        const TRetornoManager r = InutilizarNFCe(*pdv, "1", "10", "12", motivo, false, TTipoEnvioNFCe::teNFCE);
        EXPECT_EQ(r.retorno_completo, c.resposta);
        if (!c.erro) {
            EXPECT_EQ(r.protocolo, "151260000012345");
            EXPECT_EQ(r.codigoRetorno, "102");
            EXPECT_EQ(r.descricaoRetorno, "Inutilizacao de numero homologado");
            // The accepted answer must pass with the flag on as well, so code 102 raises nothing
            // in either form of the call.
            EXPECT_NO_THROW(InutilizarNFCe(*pdv, "1", "10", "12", motivo, true, TTipoEnvioNFCe::teNFCE));
        }
    }
    const auto pedidos = manager.requisicoes();
    ASSERT_FALSE(pedidos.empty());
    const auto campos = test::FakeManager::campos(pedidos.back().body);
    // The year is taken from the database, in two digits, so the test does not depend on the year
    // of the run and follows the same clock as the session.
    db::Result ano = ConexaoPontoVenda().execute("select to_char(localtimestamp, 'YY')");
    EXPECT_EQ(campos.at("Ano"), std::string(PQgetvalue(ano.get(), 0, 0)));
    EXPECT_EQ(campos.at("Serie"), "1");
    EXPECT_EQ(campos.at("NFIni"), "10");
    EXPECT_EQ(campos.at("NFFin"), "12");
    EXPECT_EQ(campos.at("CNPJ"), "11222333000181");
    EXPECT_EQ(campos.at("Justificativa"), motivo);
    for (const auto& q : pedidos) EXPECT_EQ(q.body.find("senha-envio"), std::string::npos);

    // A bad entry goes nowhere.
    const std::size_t enviados = manager.requisicoes().size();
    // Each entry is wrong in one way: a range from 12 down to 10, a reason that is too short, a
    // series that is no number, and an empty first number. The exception type differs from
    // ErroManager, so a caller can tell a bad entry from an answer of the manager.
    for (auto [serie, ini, fim, m] : std::vector<std::array<std::string, 4>>{
             {"1", "12", "10", motivo}, {"1", "10", "12", "curto"}, {"A", "10", "12", motivo}, {"1", "", "12", motivo}}) {
        SCOPED_TRACE(serie + " " + ini + "-" + fim + " " + m);
        EXPECT_THROW(InutilizarNFCe(*pdv, serie, ini, fim, m, true, TTipoEnvioNFCe::teNFCE), AvisoInutilizacao);
    }
    EXPECT_EQ(manager.requisicoes().size(), enviados);
}

TEST_F(NFCeEnvioTest, TheSecondCopyAndThePreviewGoThroughTheTerminalsPrintForm) {
    ConexaoPontoVenda().execute("update orbek_pdv.pdv set forma_impressao = 'E', nfce_impressora = 'CAIXA 1'"
                                " where sequencial_pdv = 135311");
    pdv->setarParametrosEDocNFCe(13531, TTipoConexao::tcDBE, 135311, TOrigemEnvio_Log::oePDV);
    manager.responde("/ManagerAPIWeb/nfce/imprime", "Impresso");
    const FitaNFCe fitaTeste = [this](const std::string& t, CorLog c, bool n) { fita.push_back({t, c, n}); };
    ImprimirNFCe(*pdv, kChaveEnvio, fitaTeste);
    // This is a copy of the requests so far, which is why it has to be taken again after the
    // preview.
    auto pedidos = manager.requisicoes();
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].path, "/ManagerAPIWeb/nfce/imprime");
    EXPECT_EQ(pedidos[0].query.at("TextoLivre"), "SEGUNDA VIA");
    // The preview asks the PDF; an answer that is no PDF address is refused and nothing is opened.
    manager.responde("/ManagerAPIWeb/nfe/imprime", "EspdManNFeException,Documento não encontrado");
    // The preview goes on the nfe path with the key under chavenota in lower case, although this
    // key is of model 65. The second copy uses the nfce path. The answer set above names an
    // exception and no PDF, so the call must throw.
    EXPECT_ANY_THROW(PreviewNFCe(*pdv, kChaveEnvio, fitaTeste));
    pedidos = manager.requisicoes();
    ASSERT_EQ(pedidos.size(), 2u);
    EXPECT_EQ(pedidos[1].path, "/ManagerAPIWeb/nfe/imprime");
    EXPECT_EQ(pedidos[1].query.at("chavenota"), kChaveEnvio);
    EXPECT_TRUE(naFita("  Gerando PDF...", CorLog::Preto));
}

TEST_F(NFCeEnvioTest, TheScreenForwardsTheCallsOnItsOwnTerminalStateAndComposesFromTheDatabase) {
    net::Settings http = net::defaultSettings();
    http.plainHttpCredentialHosts = {"127.0.0.1"};
    ui::FormRef<TF_eDoc> tela(ui::create<TF_eDoc>(nullptr, http));
    ASSERT_TRUE(tela);
    // The screen goes however the test ends: the other suites look for no manager screen left.
    struct Libera {
        ui::FormRef<TF_eDoc>& t;
        ~Libera() {
            if (t) t->Free();
        }
    } libera{tela};
    // The screen holds a terminal state of its own, so the parameters given to pdv in SetUp do not
    // reach it and have to be set here too.
    tela->setarParametrosEDocNFCe(13531, TTipoConexao::tcDBE, 135311, TOrigemEnvio_Log::oePDV);
    const FitaNFCe naFitaTela = [this](const std::string& t, CorLog c, bool n) { fita.push_back({t, c, n}); };

    // The query reaches the manager through the screen's terminal settings.
    manager.responde("/ManagerAPIWeb/nfce/consulta", linhaConsulta("AUTORIZADA", "Autorizado o uso da NFC-e"));
    const TRetornoManager r = tela->ConsultarNFCe(135301, kChaveEnvio, naFitaTela, TTipoEnvioNFCe::teNFCE);
    EXPECT_EQ(r.situacao, "A");
    EXPECT_TRUE(naFita("   Autorizado o uso da NFCe", CorLog::Preto)) << fitaTexto();
    EXPECT_EQ(situacao(135301), "D");  // a query writes nothing

    // The void goes with the terminal's company.
    manager.responde("/ManagerAPIWeb/nfce/inutiliza", "135260000000077|102|Inutilizacao de numero homologado");
    const TRetornoManager v =
        tela->InutilizarNFCe("1", "5", "6", "Numeracao pulada pelo sistema", true, TTipoEnvioNFCe::teNFCE);
    EXPECT_EQ(v.codigoRetorno, "102");
    // Asked by path, so the query made before it is left out and the size shows that one void
    // reached the manager.
    const auto inutiliza = manager.requisicoes("/ManagerAPIWeb/nfce/inutiliza");
    ASSERT_EQ(inutiliza.size(), 1u);
    EXPECT_EQ(test::FakeManager::campos(inutiliza[0].body).at("CNPJ"), "11222333000181");

    // The send composes from the database: with the environment label empty the status is asked,
    // and a coupon without key is refused before it is marked or sent.
    manager.responde("/ManagerAPIWeb/nfce/status", "AMBIENTE=Homologacao MODOATUAL=Normal SCAN=....Ativo NORMAL=....Ativo");
    fita.clear();
    // Neither a source nor a context is passed, unlike in the fixture's send, so the screen
    // supplies both. The emission is the default one, so no contingency reason is asked for.
    EXPECT_FALSE(tela->EnviarNFCe(135301, naFitaTela, {}, TTipoEnvioNFCe::teNFCE));
    EXPECT_EQ(manager.requisicoes("/ManagerAPIWeb/nfce/status").size(), 1u);
    EXPECT_EQ(envios(), 0);
    EXPECT_EQ(situacao(135301), "D");
    // The wording of the refusal is left open. One red line is enough to show that the operator is
    // told why nothing was sent.
    EXPECT_TRUE(std::any_of(fita.begin(), fita.end(), [](const LinhaFitaTeste& l) { return l.cor == CorLog::Vermelho; }))
        << fitaTexto();
}
