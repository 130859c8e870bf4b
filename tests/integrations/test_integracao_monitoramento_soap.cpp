// The trip at the Ravex SOAP trip-monitoring service (layout "R") against the fake SOAP service:
// the settings check and its texts, the XML copies (no password, every member, the copy's own
// forms), the cancel and its row write (accepted, refused, a fault, an identifier that is no
// number, an untrusted certificate and a time-out).
#include "integrations/monitoring/u_integracao_monitoramento.h"
#include "integrations/monitoring/ws_integracao_ravex.h"
#include "platform/net/http_client.h"
#include "tests/integrations/banco_integracoes.h"
#include "tests/support/fake_soap_service.h"
#include "tests/support/loopback_server.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

using namespace orbek;
using namespace orbek::test;
using namespace orbek::monitoramento;
using namespace orbek::monitoramento::soap_viagem;
namespace soap = orbek::net::soap;

namespace test_integracao_monitoramento_soap {

constexpr const char* kSenhaSoap = "S3nh@-viagem";

struct MonitoramentoSoapTest : ::testing::Test {
    TestCertificateAuthority ca;
    FakeSoapService servico{ca.issue()};
    net::Settings http;
    std::string ns;

    void SetUp() override {
        http = iniciaTesteIntegracao();
        http.caBundleFile = ca.caFile().string();
        http.plainHttpCredentialHosts.clear();  // the password goes over https only
        ns = NamespaceSiviraFull(servico.endpoint());
        auto& b = bancoIntegracoes();
        b.execute("insert into orbek_fis.empresa (codigo_empresa, razao_social) values (1625, 'Sivira 1625')");
        b.execute("insert into orbek_ven.parametros (codigo_empresa, utiliza_monitoramento_viagem, layout_integracao,"
                  " web_service_url, web_service_usuario, codigo_cancelamento) values (1625, 1, 'R', $1, 'frota', '20')",
                  {servico.endpoint()});
        b.execute("insert into orbek_ven.parametros_web_service (codigo_empresa, web_service_senha) values (1625, $1)",
                  {std::string(kSenhaSoap)});
        b.execute("insert into orbek_ven.romaneio (sequencial_romaneio, codigo_empresa, status_monitoramento,"
                  " protocolo_envio_moni) values (16251, 1625, 'A', 77)");
    }
    void TearDown() override {
        if (bancoIntegracoes().InTransaction()) bancoIntegracoes().Rollback();
    }
    static std::string linha() {
        return primeiroValor("select status_monitoramento || '|' || coalesce(to_char(data_cancelamento_moni, 'YYYY'), '-')"
                             " || '|' || coalesce(usuario_cancelamento_moni, '-') from orbek_ven.romaneio"
                             " where sequencial_romaneio = 16251");
    }
    void respondeCancelamento(const std::string& corpo) {
        servico.answer(ns + "/CancelarViagem", "<CancelarViagemResponse xmlns=\"" + ns + "\"><CancelarViagemResult>" +
                                                   corpo + "</CancelarViagemResult></CancelarViagemResponse>");
    }
    struct Saida {
        std::string xml, mensagem;
        int codigo = 99;
    };
    Saida cancela(const std::string& identificador = "16251", const net::Settings* outro = nullptr) {
        Saida s;
        CancelaViagemMonitoramento(77, identificador, "", 1625, s.xml, s.codigo, true, s.mensagem, outro ? *outro : http);
        return s;
    }
};

}  // namespace test_integracao_monitoramento_soap

using namespace test_integracao_monitoramento_soap;

TEST_F(MonitoramentoSoapTest, AnAcceptedCancelMarksTheListAndARefusedOneLeavesItAsItWas) {
    respondeCancelamento("<Id>77</Id><Mensagem>Viagem cancelada</Mensagem>");
    const Saida s = cancela();
    EXPECT_EQ(s.codigo, 77);
    EXPECT_EQ(s.mensagem, "77 - Viagem cancelada");
    EXPECT_EQ(linha().substr(0, 2), "C|");
    EXPECT_EQ(linha().find("|-"), std::string::npos) << linha();
    const auto pedidos = servico.requests();
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].header("SOAPAction"), "\"" + ns + "/CancelarViagem\"");
    for (const char* parte : {"<IdViagem>77</IdViagem>", "<Identificador>16251</Identificador>", "<Anomalia>20</Anomalia>",
                              "<Login>frota</Login>", "<Cnpj></Cnpj>"})
        EXPECT_NE(pedidos[0].body.find(parte), std::string::npos) << parte << "\n" << pedidos[0].body;
    // The answer's copy: the operation's response, in the configured address, holding the answer's members.
    EXPECT_NE(s.xml.find("<CancelarViagemResponse xmlns=\"" + servico.endpoint() + "\">"), std::string::npos) << s.xml;
    EXPECT_NE(s.xml.find("<CancelarViagemResponse>\n"), std::string::npos) << s.xml;
    EXPECT_NE(s.xml.find("<Id>77</Id>"), std::string::npos);
    EXPECT_NE(s.xml.find("<Identificador />"), std::string::npos) << "a member the answer lacks: an empty element";
    EXPECT_EQ(s.xml.find(kSenhaSoap), std::string::npos);

    // Refused (Id 0): the message says why, the row stays as it was.
    bancoIntegracoes().execute("update orbek_ven.romaneio set status_monitoramento = 'A', data_cancelamento_moni = null,"
                               " usuario_cancelamento_moni = null where sequencial_romaneio = 16251");
    respondeCancelamento("<Id>0</Id><Mensagem>Viagem em trânsito</Mensagem>");
    const Saida r = cancela();
    EXPECT_EQ(r.codigo, 0);
    EXPECT_EQ(r.mensagem, "0 - Viagem em trânsito");
    EXPECT_EQ(linha(), "A|-|-");
}

TEST_F(MonitoramentoSoapTest, TheSettingsCheckSendsNothingAndSaysWhatIsMissing) {
    struct Caso {
        const char* ajuste;
        const char* mensagem;
    } casos[] = {
        {"update orbek_ven.parametros set utiliza_monitoramento_viagem = 0 where codigo_empresa = 1625", ""},
        {"update orbek_ven.parametros set layout_integracao = 'X' where codigo_empresa = 1625", ""},
        {"update orbek_ven.parametros set web_service_url = ' ' where codigo_empresa = 1625",
         "URL do webservice não está parametrizado!"},
        {"update orbek_ven.parametros set web_service_usuario = null where codigo_empresa = 1625",
         "O Usuário do webservice não está parametrizado!"},
        {"delete from orbek_ven.parametros_web_service where codigo_empresa = 1625",
         "A Senha do webservice não está parametrizado!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ajuste);
        bancoIntegracoes().execute("savepoint caso");
        bancoIntegracoes().execute(c.ajuste);
        const Saida s = cancela();
        EXPECT_EQ(s.codigo, -1);
        EXPECT_EQ(s.mensagem, c.mensagem);
        EXPECT_TRUE(s.xml.empty());
        bancoIntegracoes().execute("rollback to savepoint caso");
    }
    EXPECT_TRUE(servico.requests().empty());
    EXPECT_EQ(linha(), "A|-|-");
}

TEST_F(MonitoramentoSoapTest, AFaultAnUnreadableIdentifierAnUntrustedPeerOrATimeOutEndInTheFailureText) {
    servico.fault(ns + "/CancelarViagem", "soap:Server", "Viagem inexistente");
    Saida s = cancela();
    EXPECT_EQ(s.codigo, -1);
    EXPECT_EQ(s.mensagem.rfind("Falha no envio do XML. Erro: ", 0), 0u) << s.mensagem;
    EXPECT_NE(s.mensagem.find("Viagem inexistente"), std::string::npos) << s.mensagem;

    const std::size_t antes = servico.requests().size();
    s = cancela("16251A");
    EXPECT_EQ(s.mensagem, "Falha no envio do XML. Erro: identificador do romaneio inválido \"16251A\"");
    EXPECT_EQ(servico.requests().size(), antes) << "nothing is cancelled that could not be recorded";

    net::Settings estranho = http;
    TestCertificateAuthority outra;
    estranho.caBundleFile = outra.caFile().string();
    s = cancela("16251", &estranho);
    EXPECT_EQ(s.mensagem.rfind("Falha no envio do XML. Erro: ", 0), 0u) << s.mensagem;

    servico.answerRaw(ns + "/CancelarViagem", ScriptedReply(200, FakeSoapService::envelope("<x/>"), "text/xml", {},
                                                            std::chrono::milliseconds(3000)));
    net::Settings curto = http;
    curto.totalTimeoutMs = 300;
    s = cancela("16251", &curto);
    EXPECT_EQ(s.mensagem.rfind("Falha no envio do XML. Erro: ", 0), 0u) << s.mensagem;
    for (const std::string& m : {s.mensagem}) EXPECT_EQ(m.find(kSenhaSoap), std::string::npos);
    EXPECT_EQ(linha(), "A|-|-");
}

TEST_F(MonitoramentoSoapTest, TheRequestCopyHoldsEveryMemberInItsOwnFormsAndNoPassword) {
    soap::Contract viagem(*moduloRavex().type("Viagem"));
    viagem.set("Identificador", "16251");
    viagem.set("EstimativaInicio", soap::DateTime{"2026-12-19T08:30:00.000Z"});
    viagem.set("Valor", soap::Decimal{"150.24"});
    viagem.set("PossuiOrdemEspecial", false);
    soap::Array entregas;
    auto entrega = std::make_unique<soap::Contract>(*moduloRavex().type("Entrega"));
    entrega->set("Sequencia", static_cast<std::int32_t>(1));
    entrega->set("NotasFiscais", soap::Array{});
    entregas.push_back(soap::Value(std::move(entrega)));
    viagem.set("Entregas", std::move(entregas));
    std::string xml;
    GeraXMLEnvelope(viagem, "frota", {}, TServico::ImportarViagem, false, "http://ravex.example/sivirafull/Service.asmx", xml);
    for (const char* parte :
         {"<?xml version=\"1.0\" encoding=\"utf-8\"?>", "<ImportarViagem xmlns=\"http://ravex.example/sivirafull/Service.asmx\">",
          "<Login>frota</Login>", "<Senha />", "<Viagem>", "<Identificador>16251</Identificador>",
          "<EstimativaInicio>2026-12-19 08:30:00</EstimativaInicio>", "<EstimativaFim />", "<Valor>150.24</Valor>",
          "<Cubagem />", "<Produto />", "<PossuiOrdemEspecial>False</PossuiOrdemEspecial>", "<Entregas>",
          "<Entrega>", "<Sequencia>1</Sequencia>", "<NotasFiscais />"})
        EXPECT_NE(xml.find(parte), std::string::npos) << parte << "\n" << xml;
}
