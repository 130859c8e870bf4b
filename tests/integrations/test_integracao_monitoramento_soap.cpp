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
#include <pugixml.hpp>

#include <chrono>
#include <string>

using namespace orbek;
using namespace orbek::test;
using namespace orbek::monitoramento;
using namespace orbek::monitoramento::soap_viagem;
namespace soap = orbek::net::soap;

namespace test_integracao_monitoramento_soap {

// Kept as one constant so the tests can look for the very same text in places where it must not
// turn up, such as the XML copies and the failure messages.
constexpr const char* kSenhaSoap = "S3nh@-viagem";

// The fixture's rows use fixed keys (company 1625, loading list 16251), so a test that needs other
// data changes those rows instead of adding a second company.
struct MonitoramentoSoapTest : ::testing::Test {
    TestCertificateAuthority ca;
    // Must stay below ca: members are built in declaration order, and this initializer calls
    // ca.issue().
    FakeSoapService servico{ca.issue()};
    net::Settings http;
    // Filled in SetUp, because it is derived from the endpoint of the running fake service. The
    // answers and the expected SOAPAction headers are both built from it.
    std::string ns;

    void SetUp() override {
        // This assigns the whole settings object, so the CA file and the host list below have to
        // be set after it or they would be lost.
        http = iniciaTesteIntegracao();
        // Trusts the authority that issued the fake service's certificate. The certificate test
        // swaps in another authority's file to make the same call fail.
        http.caBundleFile = ca.caFile().string();
        http.plainHttpCredentialHosts.clear();  // the password goes over https only
        ns = NamespaceSiviraFull(servico.endpoint());
        auto& b = bancoIntegracoes();
        b.execute("insert into orbek_fis.empresa (codigo_empresa, razao_social) values (1625, 'Sivira 1625')");
        // The endpoint is bound as $1, so the URL read from the settings leads to the fake
        // service. The user 'frota' and the code '20' come back in the request as Login and
        // Anomalia.
        b.execute("insert into orbek_ven.parametros (codigo_empresa, utiliza_monitoramento_viagem, layout_integracao,"
                  " web_service_url, web_service_usuario, codigo_cancelamento) values (1625, 1, 'R', $1, 'frota', '20')",
                  {servico.endpoint()});
        b.execute("insert into orbek_ven.parametros_web_service (codigo_empresa, web_service_senha) values (1625, $1)",
                  {std::string(kSenhaSoap)});
        // Status 'A' with protocol 77 is the state a cancel starts from; cancela() passes the same
        // 77 as the trip's id.
        b.execute("insert into orbek_ven.romaneio (sequencial_romaneio, codigo_empresa, status_monitoramento,"
                  " protocolo_envio_moni) values (16251, 1625, 'A', 77)");
    }
    // Undoes the rows of SetUp and of the test, so the next test can insert the same keys again.
    // The check covers a test that ends with no transaction open.
    void TearDown() override {
        if (bancoIntegracoes().InTransaction()) bancoIntegracoes().Rollback();
    }
    // Reads the row as status|year of cancel|user of cancel. The coalesce calls matter because in
    // SQL a null operand makes the whole concatenation null. An untouched row gives "A|-|-".
    static std::string linha() {
        return primeiroValor("select status_monitoramento || '|' || coalesce(to_char(data_cancelamento_moni, 'YYYY'), '-')"
                             " || '|' || coalesce(usuario_cancelamento_moni, '-') from orbek_ven.romaneio"
                             " where sequencial_romaneio = 16251");
    }
    // Wraps the given members in the response and result elements and registers them under the
    // operation's action. corpo is inserted as XML, not escaped, so it must be well formed.
    void respondeCancelamento(const std::string& corpo) {
        servico.answer(ns + "/CancelarViagem", "<CancelarViagemResponse xmlns=\"" + ns + "\"><CancelarViagemResult>" +
                                                   corpo + "</CancelarViagemResult></CancelarViagemResponse>");
    }
    struct Saida {
        std::string xml, mensagem;
        // 99 is none of the codes the tests expect (77, 0 or -1), so a call that never writes the
        // code shows up as a failure.
        int codigo = 99;
    };
    // The identifier is text because one test passes a value that is no number. Without outro the
    // call uses the fixture's settings; a test passes its own copy to break one thing and leave
    // http as it was.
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
    // The full value cannot be compared, since it holds the current year and the database user.
    // The status is checked here, and the next line checks that neither of the other two parts
    // fell back to '-'.
    EXPECT_EQ(linha().substr(0, 2), "C|");
    EXPECT_EQ(linha().find("|-"), std::string::npos) << linha();
    const auto pedidos = servico.requests();
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].header("SOAPAction"), "\"" + ns + "/CancelarViagem\"");
    // These parts show where the request's values come from: the id and identifier from the call,
    // Anomalia and Login from the settings row. Cnpj has no value but still goes as an element.
    for (const char* parte : {"<IdViagem>77</IdViagem>", "<Identificador>16251</Identificador>", "<Anomalia>20</Anomalia>",
                              "<Login>frota</Login>", "<Cnpj></Cnpj>"})
        EXPECT_NE(pedidos[0].body.find(parte), std::string::npos) << parte << "\n" << pedidos[0].body;
    // The answer's copy: the operation's response, in the configured address, holding the answer's members.
    EXPECT_NE(s.xml.find("<CancelarViagemResponse xmlns=\"" + servico.endpoint() + "\">"), std::string::npos) << s.xml;
    // This opening tag carries no xmlns, so it is a second element of the same name beside the one
    // matched above.
    EXPECT_NE(s.xml.find("<CancelarViagemResponse>\n"), std::string::npos) << s.xml;
    EXPECT_NE(s.xml.find("<Id>77</Id>"), std::string::npos);
    EXPECT_NE(s.xml.find("<Identificador />"), std::string::npos) << "a member the answer lacks: an empty element";
    EXPECT_EQ(s.xml.find(kSenhaSoap), std::string::npos);

    // Refused (Id 0): the message says why, the row stays as it was.
    bancoIntegracoes().execute("update orbek_ven.romaneio set status_monitoramento = 'A', data_cancelamento_moni = null,"
                               " usuario_cancelamento_moni = null where sequencial_romaneio = 16251");
    // Registering the same action again replaces the earlier answer, so the next cancel is
    // refused.
    respondeCancelamento("<Id>0</Id><Mensagem>Viagem em trânsito</Mensagem>");
    const Saida r = cancela();
    // A refusal gives the service's own 0, unlike the -1 of a call that failed or was never sent.
    EXPECT_EQ(r.codigo, 0);
    EXPECT_EQ(r.mensagem, "0 - Viagem em trânsito");
    // The row was put back to 'A' with null date and user before this call, so this exact match
    // shows that the refusal wrote none of the three columns.
    EXPECT_EQ(linha(), "A|-|-");
}

// Each case breaks one setting of an otherwise complete company. Monitoring switched off and a
// layout other than 'R' end silently with an empty message, while a missing URL, user or password
// is named. A URL holding just a blank counts as missing.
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
        // The savepoint lets one case be undone without losing the rows of SetUp. Without it the
        // first case would leave monitoring switched off, and the later cases would get its empty
        // message instead of their own.
        bancoIntegracoes().execute("savepoint caso");
        bancoIntegracoes().execute(c.ajuste);
        const Saida s = cancela();
        // The code is -1 for the silent cases too, so a caller can tell them from a missing
        // setting by the message alone.
        EXPECT_EQ(s.codigo, -1);
        EXPECT_EQ(s.mensagem, c.mensagem);
        EXPECT_TRUE(s.xml.empty());
        bancoIntegracoes().execute("rollback to savepoint caso");
    }
    // Checked once after the loop: the fake service keeps its requests across calls, so an empty
    // list covers the five cases together.
    EXPECT_TRUE(servico.requests().empty());
    EXPECT_EQ(linha(), "A|-|-");
}

TEST_F(MonitoramentoSoapTest, AFaultAnUnreadableIdentifierAnUntrustedPeerOrATimeOutEndInTheFailureText) {
    servico.fault(ns + "/CancelarViagem", "soap:Server", "Viagem inexistente");
    Saida s = cancela();
    EXPECT_EQ(s.codigo, -1);
    // rfind with start position 0 can match at the very beginning and nowhere else, so a result of
    // 0 means the text starts with this prefix.
    EXPECT_EQ(s.mensagem.rfind("Falha no envio do XML. Erro: ", 0), 0u) << s.mensagem;
    EXPECT_NE(s.mensagem.find("Viagem inexistente"), std::string::npos) << s.mensagem;

    // The faulted call above did reach the service, so the check compares with the count so far
    // and not with zero.
    const std::size_t antes = servico.requests().size();
    // "16251A" starts with a valid list number. It has to be refused as a whole, not read as
    // 16251, and before the request goes out.
    s = cancela("16251A");
    EXPECT_EQ(s.mensagem, "Falha no envio do XML. Erro: identificador do romaneio inválido \"16251A\"");
    EXPECT_EQ(servico.requests().size(), antes) << "nothing is cancelled that could not be recorded";

    net::Settings estranho = http;
    // A second authority that did not issue the service's certificate. Trusting its file alone
    // makes the peer unverifiable although the service itself is unchanged.
    TestCertificateAuthority outra;
    estranho.caBundleFile = outra.caFile().string();
    s = cancela("16251", &estranho);
    EXPECT_EQ(s.mensagem.rfind("Falha no envio do XML. Erro: ", 0), 0u) << s.mensagem;

    // The reply is held for 3000 ms while the client allows 300 ms in total, so the call ends by
    // time-out long before the answer could arrive.
    servico.answerRaw(ns + "/CancelarViagem", ScriptedReply(200, FakeSoapService::envelope("<x/>"), "text/xml", {},
                                                            std::chrono::milliseconds(3000)));
    net::Settings curto = http;
    curto.totalTimeoutMs = 300;
    s = cancela("16251", &curto);
    EXPECT_EQ(s.mensagem.rfind("Falha no envio do XML. Erro: ", 0), 0u) << s.mensagem;
    for (const std::string& m : {s.mensagem}) EXPECT_EQ(m.find(kSenhaSoap), std::string::npos);
    // One check after the four failures: had any of them marked the list as cancelled, the status,
    // year or user would differ here.
    EXPECT_EQ(linha(), "A|-|-");
}

// Builds a trip by hand and turns it into the copy directly, so neither the fake service nor the
// database rows play a part in the result.
TEST_F(MonitoramentoSoapTest, TheRequestCopyHoldsEveryMemberInItsOwnFormsAndNoPassword) {
    soap::Contract viagem(*moduloRavex().type("Viagem"));
    viagem.set("Identificador", "16251");
    // The copy drops the T, the milliseconds and the Z but does not shift the hour: 08:30:00.000Z
    // becomes 08:30:00.
    viagem.set("EstimativaInicio", soap::DateTime{"2026-12-19T08:30:00.000Z"});
    // The decimal is given as text, so 150.24 reaches the copy digit for digit, with no rounding
    // through a binary number.
    viagem.set("Valor", soap::Decimal{"150.24"});
    viagem.set("PossuiOrdemEspecial", false);
    soap::Array entregas;
    auto entrega = std::make_unique<soap::Contract>(*moduloRavex().type("Entrega"));
    entrega->set("Sequencia", static_cast<std::int32_t>(1));
    // An array that is set but empty must come out as the empty element <NotasFiscais />, not be
    // left out.
    entrega->set("NotasFiscais", soap::Array{});
    // The delivery is owned by a unique_ptr and is moved into the value, so entrega must not be
    // used after this line.
    entregas.push_back(soap::Value(std::move(entrega)));
    viagem.set("Entregas", std::move(entregas));
    std::string xml;
    GeraXMLEnvelope(viagem, "frota", {}, TServico::ImportarViagem, false, "http://ravex.example/sivirafull/Service.asmx", xml);
    // EstimativaFim, Cubagem and Produto are never set above, yet they are expected as empty
    // elements: the copy follows the members of the type, not just those that hold a value.
    for (const char* parte :
         {"<?xml version=\"1.0\" encoding=\"utf-8\"?>", "<ImportarViagem xmlns=\"http://ravex.example/sivirafull/Service.asmx\">",
          "<Login>frota</Login>", "<Senha />", "<Viagem>", "<Identificador>16251</Identificador>",
          "<EstimativaInicio>2026-12-19 08:30:00</EstimativaInicio>", "<EstimativaFim />", "<Valor>150.24</Valor>",
          "<Cubagem />", "<Produto />", "<PossuiOrdemEspecial>False</PossuiOrdemEspecial>", "<Entregas>",
          "<Entrega>", "<Sequencia>1</Sequencia>", "<NotasFiscais />"})
        EXPECT_NE(xml.find(parte), std::string::npos) << parte << "\n" << xml;
}

namespace test_integracao_monitoramento_soap {

// A loading list 16251 with two orders for one delivery place and one of a customer without a
// place, their invoiced notes (a note without lines among them) and a cancelled note.
struct EnvioViagemSoapTest : MonitoramentoSoapTest {
    void SetUp() override {
        // Has to run first, since the updates below change the company, settings and loading list
        // rows that the base inserts.
        MonitoramentoSoapTest::SetUp();
        auto& b = bancoIntegracoes();
        // The CEP links the company to city 16251 through the cep table, and that city's IBGE code
        // 5103403 is what the trip carries as CodigoOrigem.
        b.execute("update orbek_fis.empresa set cgc = '11222333000181', cep = '78000000' where codigo_empresa = 1625");
        b.execute("update orbek_ven.parametros set tipo_monitoramento = 'DIS', temperatura_minima = -2,"
                  " temperatura_maxima = 4 where codigo_empresa = 1625");
        b.execute("insert into orbek_fin.cidade (codigo_cidade, codigo, nome, uf, codigo_municipio_ibge) values"
                  " (16251, 16251, 'Cuiabá', 'MT', '5103403')");
        b.execute("insert into orbek_fin.cep (cep, codigo_cidade) values ('78000000', 16251)");
        b.execute("insert into orbek_fin.regiao_venda (sequencial_regiao_venda, descricao) values (16251, 'Norte')");
        // Puts the list back to pending with no protocol, so a send that is accepted has something
        // to change and a refused one can be seen to change nothing.
        b.execute("update orbek_ven.romaneio set status_monitoramento = 'P', protocolo_envio_moni = null,"
                  " sequencial_regiao_venda = 16251, placa_veiculo = 'ABC1D23' where sequencial_romaneio = 16251");
        // The coordinates are awkward on purpose: a decimal comma for the first customer, and a
        // null and a text that is no number for the second.
        b.execute("insert into orbek_fin.cliente (codigo_cliente, nome_cliente, razao_social, cgc, endereco, numero,"
                  " bairro, codigo_cidade, latitude, longitude) values"
                  " (16251, 'Açougue Sul', 'Açougue Sul Ltda', '22333444000190', 'Rua 1', '10', 'Centro', 16251, '-15,60', '-56.1'),"
                  " (16252, 'Açougue Norte', 'Açougue Norte Ltda', '33444555000100', 'Rua 2', '20', 'Porto', 16251, null, 'x')");
        // The place has its own address and coordinates, different from those of its customer, so
        // the test can tell which of the two was sent.
        b.execute("insert into orbek_fin.local_entrega (id_local_entrega, codigo_cliente, endereco, numero, bairro,"
                  " codigo_cidade, latitude, longitude, codigo_local) values"
                  " (16251, 16251, 'Av. CPA', '500', 'Bosque', 16251, '-15.58', '-56.08', 'LE-1')");
        b.execute("insert into orbek_fin.representante (codigo_representante, razao_social, fone, e_mail) values"
                  " (16251, 'Vendedor Um', '6530001', 'um@exemplo.com')");
        // Orders 16251 and 16252 share a delivery place and must merge into one delivery. Order
        // 16253 has no place, date or representative, so its delivery falls back on the customer.
        b.execute("insert into orbek_ven.pedido (sequencial_pedido, codigo_empresa, codigo_cliente, id_local_entrega,"
                  " sequencial_romaneio, ordem_carregamento, data_entrega, codigo_representante) values"
                  " (16251, 1625, 16251, 16251, 16251, 1, '2026-12-20 08:00:00', 16251),"
                  " (16252, 1625, 16251, 16251, 16251, 2, '2026-12-20 21:30:00', 16251),"
                  " (16253, 1625, 16252, null, 16251, 3, null, null)");
        // The amounts are chosen to be added up: 100.24 + 50 = 150.24 for the shared place, and
        // with 30.1 more 180.34 for the trip. The cancelled note's 999 would stand out in any
        // total.
        b.execute("insert into orbek_mat.nota_saida (sequencial_nota_saida, codigo_empresa, nota_saida, serie, situacao,"
                  " sequencial_pedido, valor_total, peso_bruto, peso_liquido, data_saida, observacoes_corpo) values"
                  " (16251, 1625, 9001, '1', 'I', 16251, 100.24, 10.5, 10, '2026-12-19 10:00:00', 'Frágil'),"
                  " (16252, 1625, 9002, '1', 'I', 16252, 50, 5, 4.5, '2026-12-19 10:00:00', null),"
                  " (16253, 1625, 9003, 'U', 'I', 16253, 30.1, 3, 3, '2026-12-19 11:00:00', null),"
                  " (16254, 1625, 9004, '1', 'C', 16253, 999, 1, 1, '2026-12-19 11:00:00', null)");
        b.execute("insert into orbek_ven.produto (sequencial_produto, codigo_produto, descricao, unidade_medida) values"
                  " (16251, 'P1625', 'Picanha', 'KG')");
        // Note 16251 gets two lines and note 16253 one. Note 16252 gets none, which shows whether
        // the lines of the note before it leak into it.
        b.execute("insert into orbek_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, sequencial_produto,"
                  " quantidade, valor_unitario, peso) values (1625101, 16251, 16251, 2, 50.12, 10),"
                  " (1625102, 16251, 16251, 1, 0, 0.5), (1625301, 16253, 16251, 1, 30.1, 3)");
    }
    void respondeEnvio(const std::string& corpo) {
        servico.answer(ns + "/ImportarViagem", "<ImportarViagemResponse xmlns=\"" + ns + "\"><ImportarViagemResult>" +
                                                   corpo + "</ImportarViagemResult></ImportarViagemResponse>");
    }
    struct Envio {
        std::string envio, retorno, mensagem;
        int codigo = 99;
    };
    Envio envia() {
        Envio e;
        EnviaViagemMonitoramento(e.envio, e.retorno, e.codigo, 1625, 16251, true, e.mensagem, http);
        return e;
    }
    // pugixml returns an empty string for a path that matches nothing, so comparing with ""
    // accepts a missing element as well as an empty one. A path starting with // searches from the
    // document's root, whatever node is passed.
    static std::string texto(const pugi::xml_node& n, const char* xpath) {
        return n.select_node(xpath).node().text().get();
    }
};

}  // namespace test_integracao_monitoramento_soap

TEST_F(EnvioViagemSoapTest, TheTripGoesWithADeliveryPerPlaceOrCustomerAndTheirNotesAndTheListIsAccepted) {
    // "set local" lasts until the end of the transaction, so the zone does not reach other tests.
    // The dates in the rows carry no zone and are read in this one.
    bancoIntegracoes().execute("set local timezone = 'America/Cuiaba'");
    respondeEnvio("<Id>501</Id><Mensagem>Viagem importada</Mensagem>");
    const Envio e = envia();
    EXPECT_EQ(e.codigo, 501);
    EXPECT_EQ(e.mensagem, "501 - Viagem importada");
    // One value checks five columns at once; a boolean joined to text reads "true". The XML sits
    // between $$ marks so that its quotes need no escaping, and it must equal the returned copy
    // exactly.
    EXPECT_EQ(primeiroValor("select status_monitoramento || '|' || cast(protocolo_envio_moni as int) || '|' ||"
                            " (data_envio_monitoramento is not null) || '|' || (usuario_envio_monitoramento = upper(current_user))"
                            " || '|' || (xml_envio_monitoramento = $$" + e.envio + "$$) from orbek_ven.romaneio"
                            " where sequencial_romaneio = 16251"),
              "A|501|true|true|true");

    pugi::xml_document copia;
    ASSERT_TRUE(copia.load_string(e.envio.c_str()));
    // The node is a handle into copia, which therefore has to outlive it.
    const pugi::xml_node viagem = copia.select_node("//ImportarViagem/Viagem").node();
    ASSERT_TRUE(viagem);
    EXPECT_EQ(texto(copia, "//ImportarViagem/Senha"), "");
    EXPECT_EQ(e.envio.find(kSenhaSoap), std::string::npos);
    EXPECT_EQ(texto(viagem, "Identificador"), "16251");
    EXPECT_EQ(texto(viagem, "CNPJUnidade"), "11222333000181");
    EXPECT_EQ(texto(viagem, "CodigoOrigem"), "5103403");
    EXPECT_EQ(texto(viagem, "Destino"), "Norte");
    EXPECT_EQ(texto(viagem, "TemperaturaMinima"), "-2");
    EXPECT_EQ(texto(viagem, "Placa"), "ABC1D23");
    // The totals keep their cents; dates are the real instants (Cuiabá is 4 hours behind UTC).
    EXPECT_EQ(texto(viagem, "Valor"), "180.34");
    // This is the 21:30 of order 16252 plus four hours, which crosses midnight into the 21st; the
    // 08:00 of order 16251 would have given 12:00 on the 20th.
    EXPECT_EQ(texto(viagem, "EstimativaInicio"), "2026-12-21 01:30:00");
    const auto entregas = viagem.select_nodes("Entregas/Entrega");
    // Three orders make two deliveries.
    ASSERT_EQ(entregas.size(), 2u);
    const pugi::xml_node local = entregas[0].node(), cliente = entregas[1].node();
    EXPECT_EQ(texto(local, "Codigo"), "LE-1");
    EXPECT_EQ(texto(local, "Endereco"), "Av. CPA 500");
    EXPECT_EQ(texto(local, "Latitude"), "-15.58");
    EXPECT_EQ(texto(local, "Valor"), "150.24");
    // The weights of the two notes at this place: 10.5 + 5.
    EXPECT_EQ(texto(local, "Peso"), "15.5");
    EXPECT_EQ(local.select_nodes("NotasFiscais/NotaFiscal").size(), 2u);
    // With no delivery place to supply a code, the customer's cgc is used.
    EXPECT_EQ(texto(cliente, "Codigo"), "33444555000100");
    // A null latitude is sent as 0, whereas the unreadable longitude 'x' on the next line is left
    // empty.
    EXPECT_EQ(texto(cliente, "Latitude"), "0");
    EXPECT_EQ(texto(cliente, "Longitude"), "") << "a coordinate that is no number is not sent as one";
    const auto notas = local.select_nodes("NotasFiscais/NotaFiscal");
    const pugi::xml_node primeira = notas[0].node(), segunda = notas[1].node();
    EXPECT_EQ(texto(primeira, "Numero"), "9001");
    // The space at the end is part of the expected text.
    EXPECT_EQ(texto(primeira, "Observacoes"), "Frágil ");
    EXPECT_EQ(texto(primeira, "NomeVendedor"), "Vendedor Um");
    EXPECT_EQ(primeira.select_nodes("Itens/Item").size(), 2u);
    // XPath counts from 1, so Item[2] is the second line and its Sequencia is 2.
    EXPECT_EQ(texto(primeira, "Itens/Item[2]/Sequencia"), "2");
    EXPECT_EQ(texto(primeira, "Itens/Item[1]/ValorUnitario"), "50.12");
    EXPECT_TRUE(segunda.select_nodes("Itens/Item").empty()) << "a note without lines takes none of the one before";
    EXPECT_EQ(texto(cliente, "NotasFiscais/NotaFiscal/Serie"), "") << "a series that is no number";
    EXPECT_EQ(texto(cliente, "NotasFiscais/NotaFiscal/NomeVendedor"), "") << "an order without representative keeps its note";

    // The wire: the password, an empty item list, a nil decimal.
    const auto pedidos = servico.requests();
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].header("SOAPAction"), "\"" + ns + "/ImportarViagem\"");
    // The real request must hold the password that the copy leaves out; the two are checked
    // separately for that reason.
    EXPECT_NE(pedidos[0].body.find(std::string("<Senha>") + kSenhaSoap + "</Senha>"), std::string::npos);
    EXPECT_EQ(pedidos[0].body.find("9004"), std::string::npos) << "a cancelled note is not sent";
}

TEST_F(EnvioViagemSoapTest, ARefusedTripStaysPendingAndAFaultOrAMissingTripSaysWhy) {
    respondeEnvio("<Id>0</Id><Mensagem>Placa não cadastrada</Mensagem>");
    Envio e = envia();
    EXPECT_EQ(e.codigo, 0);
    EXPECT_EQ(e.mensagem, "0 - Placa não cadastrada");
    // The answer's XML is kept even for a refusal, while the protocol, send date and send user
    // stay null and the status stays 'P'.
    EXPECT_EQ(primeiroValor("select status_monitoramento || '|' || coalesce(cast(protocolo_envio_moni as text), '-') || '|'"
                            " || coalesce(to_char(data_envio_monitoramento, 'YYYY'), '-') || '|' ||"
                            " coalesce(usuario_envio_monitoramento, '-') || '|' || (xml_retorno_monitoramento like '%<Id>0</Id>%')"
                            " from orbek_ven.romaneio where sequencial_romaneio = 16251"),
              "P|-|-|-|true");

    servico.fault(ns + "/ImportarViagem", "soap:Server", "Viagem duplicada");
    e = envia();
    EXPECT_EQ(e.codigo, -1);
    EXPECT_EQ(e.mensagem.rfind("Falha no envio do XML. Erro: ", 0), 0u) << e.mensagem;
    EXPECT_NE(e.mensagem.find("Viagem duplicada"), std::string::npos) << e.mensagem;

    // No trip row (the list has no sales region): nothing is sent, and the message says why.
    bancoIntegracoes().execute("update orbek_ven.romaneio set sequencial_regiao_venda = null where sequencial_romaneio = 16251");
    const std::size_t antes = servico.requests().size();
    e = envia();
    EXPECT_EQ(e.codigo, -1);
    EXPECT_EQ(e.mensagem, "Romaneio 16251 sem os dados da viagem (empresa e seu CEP, região de venda ou parâmetros de venda):"
                          " nada foi enviado");
    EXPECT_TRUE(e.envio.empty());
    EXPECT_EQ(servico.requests().size(), antes);

    // Monitoring off: nothing at all.
    bancoIntegracoes().execute("update orbek_ven.parametros set utiliza_monitoramento_viagem = 0 where codigo_empresa = 1625");
    // The list still has no sales region from the step before. The empty message shows that the
    // switch is looked at before the trip's data, or the text about missing data would appear
    // again.
    e = envia();
    EXPECT_EQ(e.codigo, -1);
    EXPECT_EQ(e.mensagem, "");
    EXPECT_EQ(servico.requests().size(), antes);
}

// Lists 16252 and 16253 both name 16251 as their master, but just the first has transbordo_carga =
// 1. Its note 9006 goes; 9007 of the other list does not.
TEST_F(EnvioViagemSoapTest, ATransshipmentListSendsTheNotesOfTheListsWhoseMasterItIs) {
    auto& b = bancoIntegracoes();
    b.execute("insert into orbek_ven.romaneio (sequencial_romaneio, codigo_empresa, sequencial_romaneio_mestre,"
              " transbordo_carga) values (16252, 1625, 16251, 1), (16253, 1625, 16251, 0)");
    b.execute("insert into orbek_ven.pedido (sequencial_pedido, codigo_empresa, codigo_cliente, sequencial_romaneio,"
              " ordem_carregamento) values (16256, 1625, 16252, 16252, 4), (16257, 1625, 16252, 16253, 5)");
    b.execute("insert into orbek_mat.nota_saida (sequencial_nota_saida, codigo_empresa, nota_saida, situacao,"
              " sequencial_pedido, valor_total, data_saida) values (16256, 1625, 9006, 'I', 16256, 10, '2026-12-19 12:00:00'),"
              " (16257, 1625, 9007, 'I', 16257, 10, '2026-12-19 12:00:00')");
    // The list has transshipment lists of its own: its own notes stay out.
    b.execute("update orbek_ven.romaneio set possui_romaneio_transbordo = 1 where sequencial_romaneio = 16251");
    // The answer has no Mensagem, so the text ends after the dash: "502 - ".
    respondeEnvio("<Id>502</Id>");
    const Envio e = envia();
    EXPECT_EQ(e.codigo, 502);
    EXPECT_EQ(e.mensagem, "502 - ");
    pugi::xml_document copia;
    ASSERT_TRUE(copia.load_string(e.envio.c_str()));
    // Joining the numbers lets one comparison check which notes were sent, how many and in what
    // order. "9006," leaves no room for 9001 to 9003 or 9007.
    std::string numeros;
    for (const auto& n : copia.select_nodes("//NotaFiscal/Numero")) numeros += std::string(n.node().text().get()) + ",";
    EXPECT_EQ(numeros, "9006,");
}

// Stands outside the fixture because it needs a service without a certificate, so it sets up its
// own company 1626 and has to roll back itself.
TEST(MonitoramentoSoapHttp, OverPlainHttpThePasswordGoesOnlyToANamedTestHost) {
    FakeSoapService simples;  // plain HTTP on the loopback host
    const std::string ns = NamespaceSiviraFull(simples.endpoint());
    net::Settings http = iniciaTesteIntegracao();
    auto& b = bancoIntegracoes();
    b.execute("insert into orbek_fis.empresa (codigo_empresa, razao_social) values (1626, 'Sivira 1626')");
    b.execute("insert into orbek_ven.parametros (codigo_empresa, utiliza_monitoramento_viagem, layout_integracao,"
              " web_service_url, web_service_usuario, codigo_cancelamento) values (1626, 1, 'R', $1, 'frota', '20')",
              {simples.endpoint()});
    b.execute("insert into orbek_ven.parametros_web_service (codigo_empresa, web_service_senha) values (1626, 'x-senha')");
    b.execute("insert into orbek_ven.romaneio (sequencial_romaneio, codigo_empresa, status_monitoramento) values"
              " (16261, 1626, 'A')");
    simples.answer(ns + "/CancelarViagem", "<CancelarViagemResponse xmlns=\"" + ns +
                                               "\"><CancelarViagemResult><Id>5</Id></CancelarViagemResult></CancelarViagemResponse>");
    std::string xml, mensagem;
    int codigo = 0;
    // With no host named, the call has to fail before anything is sent; the empty request list
    // below proves that it did.
    http.plainHttpCredentialHosts.clear();
    CancelaViagemMonitoramento(5, "16261", "", 1626, xml, codigo, true, mensagem, http);
    EXPECT_EQ(mensagem.rfind("Falha no envio do XML. Erro: ", 0), 0u) << mensagem;
    EXPECT_TRUE(simples.requests().empty()) << "the password never goes over plain http to another host";

    // Names the loopback host in both forms, so the endpoint matches however it is written. The
    // same call now goes through and marks the list.
    http.plainHttpCredentialHosts = {"localhost", "127.0.0.1"};
    CancelaViagemMonitoramento(5, "16261", "", 1626, xml, codigo, true, mensagem, http);
    EXPECT_EQ(mensagem, "5 - ");
    EXPECT_EQ(primeiroValor("select status_monitoramento from orbek_ven.romaneio where sequencial_romaneio = 16261"), "C");
    // No TearDown runs for this test, so the rows of company 1626 are undone here.
    bancoIntegracoes().Rollback();
}

TEST(MonitoramentoSoapDireitos, APlainLoginReadsTheServicePasswordOnlyThroughItsFunction) {
    // pergunta is a bare SQL expression that gets "select " put before it. A boolean selected by
    // itself comes back as "t" or "f", unlike one joined to text.
    struct Caso {
        const char* pergunta;
        const char* esperado;
    } casos[] = {
        {"has_table_privilege('COMPRADOR', 'orbek_ven.parametros_web_service', 'SELECT')", "f"},
        {"has_table_privilege('COMPRADOR', 'orbek_ven.parametros_web_service', 'UPDATE')", "f"},
        {"has_table_privilege('ADMINISTRADOR', 'orbek_ven.parametros_web_service', 'UPDATE')", "t"},
        {"has_function_privilege('COMPRADOR', 'orbek_ven.senha_web_service(double precision)', 'EXECUTE')", "t"},
        {"has_column_privilege('COMPRADOR', 'orbek_ven.romaneio', 'status_monitoramento', 'UPDATE')", "t"},
    };
    // The returned settings are dropped, since this test makes no HTTP call and just asks the
    // database about rights.
    iniciaTesteIntegracao();
    for (const Caso& c : casos) EXPECT_EQ(primeiroValor(std::string("select ") + c.pergunta), c.esperado) << c.pergunta;
    bancoIntegracoes().Rollback();
}
