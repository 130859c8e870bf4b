// The two registration-only modules: the NF-e query service (document style, action = namespace +
// operation) and the recipient-manifest service ISDM (RPC encoded), against the fake SOAP service.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "soap/modules.h"
#include "tests/support/fake_soap_service.h"

using namespace orbek;
using namespace orbek::net::soap;
using orbek::test::FakeSoapService;

namespace {

// Settings for both services of these tests. The loopback host is listed for credentials over
// plain HTTP because the query service is sent a user name and password.
ClientSettings para(const FakeSoapService& s) {
    ClientSettings c;
    c.endpoint = s.endpoint();
    c.connectTimeoutMs = 2000;
    c.totalTimeoutMs = 5000;
    c.plainHttpCredentialHosts = {"127.0.0.1"};
    return c;
}

TEST(RegistrosSoap, InvoiceCareIsDocumentStyleWithTheActionRightAfterTheNamespace) {
    const Module& m = soap::moduloInvoiceCare();
    const InterfaceDesc* i = m.interface("InvoiceCareServicesSoap");
    ASSERT_NE(i, nullptr);
    EXPECT_EQ(i->style, Style::Document);
    Namespaces ns;
    // The operation follows the namespace directly, with no interface name between them, unlike
    // the NF-e module's actions, which read "INFe/" + operation.
    EXPECT_EQ(i->action(*i->operation("ObterListagemNFe"), ns), "http://tempuri.org/ObterListagemNFe");
    EXPECT_EQ(i->action(*i->operation("ObterDadosNFe"), ns), "http://tempuri.org/ObterDadosNFe");

    FakeSoapService service;
    // The result element holds bare text, not a contract, which is why the test reads it through
    // callValue and a string.
    service.answer("http://tempuri.org/ObterListagemNFe",
                   "<ObterListagemNFeResponse xmlns=\"http://tempuri.org/\"><ObterListagemNFeResult>lista 12/2026"
                   "</ObterListagemNFeResult></ObterListagemNFeResponse>");
    ClientSettings s = para(service);
    std::vector<std::string> log;
    // Entries are kept apart, so a failure of the check at the end prints only the entry that
    // contains the password.
    s.log = [&](std::string_view, const std::string& t) { log.push_back(t); };
    Client c(m, "InvoiceCareServicesSoap", s);
    std::vector<Argument> args;
    args.push_back({"userName", "usuario"});
    args.push_back({"Password", "senha-N0ta"});
    args.push_back({"tipoNfe", std::int32_t{1}});
    args.push_back({"PeriodoMesAno", "122026"});
    Value v = c.callValue("ObterListagemNFe", args);
    EXPECT_EQ(std::get<std::string>(v.data), "lista 12/2026");
    ASSERT_EQ(service.requests().size(), 1u);
    const std::string body = service.requests()[0].body;
    EXPECT_NE(body.find("<tipoNfe>1</tipoNfe>"), std::string::npos) << body;
    EXPECT_EQ(body.find("xsi:type"), std::string::npos);  // literal, not encoded
    for (const auto& t : log) EXPECT_EQ(t.find("senha-N0ta"), std::string::npos) << t;
}

TEST(RegistrosSoap, IsdmIsRpcEncodedItsGenericOperationsAndFreeFilterAreNeverSent) {
    const Module& m = soap::moduloMDE();
    const InterfaceDesc* i = m.interface("ISDM");
    ASSERT_NE(i, nullptr);
    EXPECT_EQ(i->style, Style::Rpc);
    ASSERT_EQ(i->operations.size(), 9u);
    EXPECT_EQ(i->action(*i->operation("ConsultaNotasDestinadas"), {}), "urn:U_SDM-ISDM#ConsultaNotasDestinadas");
    FakeSoapService service;
    Client c(m, "ISDM", para(service));
    // Eight of the nine operations must be refused with a logic_error. The fake service has no
    // answer filed yet, and the request count of 0 afterwards shows that the refusal comes before
    // anything is sent.
    for (const OperationDesc* op : i->operations)
        if (op->name != "XmlArmazenado") {
            EXPECT_THROW(c.callValue(op->name, {}), std::logic_error) << op->name;
        }
    EXPECT_EQ(service.requests().size(), 0u);

    // In the RPC reply the wrapper is qualified by a prefix but "return" has no namespace, so the
    // result has to be found by its bare name.
    service.answer("urn:U_SDM-ISDM#XmlArmazenado",
                   "<NS1:XmlArmazenadoResponse xmlns:NS1=\"urn:U_SDM-ISDM\"><return>1</return></NS1:XmlArmazenadoResponse>");
    std::vector<Argument> args;
    args.push_back({"grupo", "G1"});
    args.push_back({"chave", "51261200000000000000550010000000011000000010"});
    // The reply does not say what type "1" is; it becomes a 32-bit integer because the operation
    // declares its result so.
    EXPECT_EQ(std::get<std::int32_t>(c.callValue("XmlArmazenado", args).data), 1);
    const std::string body = service.requests().at(0).body;
    // Encoded style writes the type on the parameter itself, the very mark that the document-style
    // test above checks is absent.
    EXPECT_NE(body.find("<grupo xsi:type=\"xsd:string\">G1</grupo>"), std::string::npos) << body;
}

TEST(RegistrosSoap, AnNFeStructLackingAMemberReadsEmptyOrZero) {
    const Module& m = soap::moduloMDE();
    const TypeDesc* t = m.type("NFeStruct");
    ASSERT_NE(t, nullptr);
    pugi::xml_document doc;
    // Only two members are present, one text and one integer, so that the rest of the struct has
    // to be filled in by the reader.
    ASSERT_TRUE(doc.load_string("<item xmlns:NS2=\"urn:U_SDM\"><chave>5126</chave><nnf>42</nnf></item>"));
    XmlOptions o;
    o.encoded = true;
    // The parsed document is itself a node, so its first child is the item element that the
    // contract is read from.
    auto c = readContract(doc.first_child(), *t, o);
    EXPECT_EQ(std::get<std::string>(c->get("chave").data), "5126");
    EXPECT_EQ(std::get<std::int32_t>(c->get("nnf").data), 42);
    EXPECT_TRUE(c->get("email").empty());   // read as ""
    EXPECT_TRUE(c->get("codnf").empty());   // read as 0
    EXPECT_TRUE(c->stored("email"));        // no presence marks: every member counts as stored
}

} // namespace
