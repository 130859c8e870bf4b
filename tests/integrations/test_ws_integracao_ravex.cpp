// The Ravex trip-monitoring service's descriptors through the SOAP engine against the fake SOAP
// service: what the module registers, how a trip is written (optional texts, nil decimals, the
// password), the action of a call, an answer lacking members, and the operations no one calls.
#include "integrations/monitoring/ws_integracao_ravex.h"
#include "platform/net/http_client.h"
#include "tests/support/fake_soap_service.h"
#include "tests/support/loopback_server.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace orbek;
using namespace orbek::test;
using namespace orbek::monitoramento;
namespace soap = orbek::net::soap;

namespace test_ws_integracao_ravex {

// Builds a trip with nothing but its two dates set. The other members stay unset, which is what
// lets the tests see how the engine writes a member nobody touched. The caller owns the result.
std::unique_ptr<soap::Contract> viagemMinima() {
    auto v = std::make_unique<soap::Contract>(*moduloRavex().type("Viagem"));
    v->set("EstimativaInicio", soap::DateTime{"2026-12-19T08:00:00"});
    v->set("EstimativaFim", soap::DateTime{"2026-12-20T08:00:00"});
    return v;
}

// Takes the trip over, so the pointer passed in is empty afterwards and a second call needs a new
// trip. The password is a recognisable text that the tests search for in the logged copy and in
// the real request.
std::vector<soap::Argument> argumentosViagem(std::unique_ptr<soap::Contract> viagem) {
    std::vector<soap::Argument> a;
    a.push_back({"Login", "frota"});
    a.push_back({"Senha", "S3nh@-sivira"});
    a.push_back({"Viagem", soap::Value(std::move(viagem))});
    return a;
}

}  // namespace test_ws_integracao_ravex

using namespace test_ws_integracao_ravex;

TEST(WsIntegracaoRavex, TheModuleRegistersTheServicesClassesAndArrays) {
    const soap::Summary s = moduloRavex().summary();
    EXPECT_EQ(s.interfaces, 4);
    // Four addends for the four interfaces, 52 operations in all. Keeping them apart shows which
    // interface changed when the total no longer fits.
    EXPECT_EQ(s.operations, 27 + 11 + 11 + 3);
    EXPECT_EQ(s.classes, 31);
    EXPECT_EQ(s.elementClasses, 4);
    EXPECT_EQ(s.arrays, 16);
    EXPECT_EQ(s.arrayItemNames, 6);
    // The element class reads as its holder; the numbered arrays are registered under their XML name.
    EXPECT_EQ(moduloRavex().type("Retorno"), moduloRavex().type("Retorno2"));
    EXPECT_EQ(moduloRavex().array("ArrayOfAnomalia2")->xmlName, "ArrayOfAnomalia");
    const soap::TypeDesc& nota = *moduloRavex().type("NotaFiscal");
    EXPECT_EQ(nota.members[nota.memberIndex("Itens")].type.array->itemName, "Item");
    const soap::TypeDesc& prog = *moduloRavex().type("programacao");
    EXPECT_EQ(prog.members[prog.memberIndex("destinatarios")].itemName, "DestinatarioProgramacao");

    // Only the trip send and cancel are callable.
    std::set<std::string> chamaveis;
    for (const char* i : {"SiviraFullWebServiceSoap", "SiviraFullWebServiceHttpGet", "SiviraFullWebServiceHttpPost",
                          "VisiLog_Rotas_PRO_WSSoap"})
        for (const soap::OperationDesc* op : moduloRavex().interface(i)->operations)
            if (!op->refused) chamaveis.insert(std::string(i) + "." + op->name);
    EXPECT_EQ(chamaveis, (std::set<std::string>{"SiviraFullWebServiceSoap.CancelarViagem",
                                                "SiviraFullWebServiceSoap.ImportarViagem"}));
    // No server is needed at this address: the operation is refused with a logic_error on the
    // client's side. The same holds for the two factory calls below, where a true first argument
    // and an empty address are turned down with different exception types.
    const auto cliente = GetSiviraFullWebServiceSoap(false, "https://127.0.0.1:1/sivirafull/Service.asmx");
    std::vector<soap::Argument> login;
    login.push_back({"Login", "frota"});
    login.push_back({"Senha", "x"});
    EXPECT_THROW(cliente->call("Autenticar", login), std::logic_error);
    EXPECT_THROW(GetSiviraFullWebServiceSoap(true, "https://127.0.0.1:1/sivirafull/Service.asmx"), std::logic_error);
    EXPECT_THROW(GetSiviraFullWebServiceSoap(false, ""), std::invalid_argument);
    // The namespace keeps host and path but always starts with http, and it drops the user, the
    // port and the query. It is an identifier, so it has to stay the same whatever way the
    // endpoint is reached.
    EXPECT_EQ(NamespaceSiviraFull("https://usuario@ravex.example.com:8443/sivirafull/Service.asmx?x=1"),
              "http://ravex.example.com/sivirafull/Service.asmx");
}

TEST(WsIntegracaoRavex, ATripIsWrittenWithItsMarksAndAnAnswerLackingMembersReadsEmpty) {
    TestCertificateAuthority ca;
    FakeSoapService servico(ca.issue());
    net::Settings http = net::defaultSettings();
    http.caBundleFile = ca.caFile().string();
    // Leaves no host on the list of exceptions for credentials over plain http, so the call
    // further down has to manage with https and the test authority set above.
    http.plainHttpCredentialHosts.clear();
    const auto cliente = GetSiviraFullWebServiceSoap(false, servico.endpoint(), http);
    const std::string ns = NamespaceSiviraFull(servico.endpoint());
    ASSERT_EQ(ns, "http://localhost/sivirafull/Service.asmx");

    auto viagem = viagemMinima();
    viagem->set("Identificador", "");  // set empty: present and empty
    viagem->set("Valor", soap::Decimal{"150.24"});
    // Produces the text meant for the log and sends nothing; the count of one request further down
    // confirms it. The trip is moved in and must not be used after this line.
    const std::string registro = cliente->requestText("ImportarViagem", argumentosViagem(std::move(viagem)), true);
    EXPECT_NE(registro.find("<Identificador></Identificador>"), std::string::npos) << registro;
    // The search text leaves the tag open, so it also catches an empty element or one with
    // attributes.
    EXPECT_EQ(registro.find("<Produto"), std::string::npos) << "an optional text never set is left out";
    EXPECT_EQ(registro.find("<Entregas"), std::string::npos);
    EXPECT_NE(registro.find("<Cubagem xsi:nil=\"true\""), std::string::npos) << "a nil decimal never set";
    EXPECT_NE(registro.find("<Valor>150.24</Valor>"), std::string::npos);
    EXPECT_EQ(registro.find("S3nh@-sivira"), std::string::npos) << "the logged copy holds no password";

    // The answer is filed under the namespace and the operation name, the same text the call sends
    // as its action. It holds Identificador but neither Id nor Mensagem.
    servico.answer(ns + "/ImportarViagem",
                   "<ImportarViagemResponse xmlns=\"" + ns +
                       "\"><ImportarViagemResult><Identificador>16231</Identificador></ImportarViagemResult>"
                       "</ImportarViagemResponse>");
    const auto resposta = cliente->call("ImportarViagem", argumentosViagem(viagemMinima()));
    EXPECT_TRUE(resposta->get("Id").empty()) << "an absent Id: the caller reads 0";
    // Asks whether the member was present in the answer at all, which an empty value alone would
    // not tell.
    EXPECT_FALSE(resposta->stored("Mensagem"));
    EXPECT_EQ(std::get<std::string>(resposta->get("Identificador").data), "16231");
    const auto pedidos = servico.requests();
    ASSERT_EQ(pedidos.size(), 1u);
    // The quotation marks are part of the header's value in SOAP 1.1, so they are compared too.
    EXPECT_EQ(pedidos[0].header("SOAPAction"), "\"" + ns + "/ImportarViagem\"");
    EXPECT_NE(pedidos[0].body.find("S3nh@-sivira"), std::string::npos) << "the call itself carries it, over https";
}
