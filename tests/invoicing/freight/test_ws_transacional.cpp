// The freight-payment service's types against the fake SOAP service on the loopback server: the
// request as "arg0" with its fields, members written only when set, the answer's fields read back.
#include "invoicing/freight/ws_transacional.h"
#include "tests/support/fake_soap_service.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

namespace orbek::test {
namespace {

// Checks how the payment service is registered, what a call sends and how its answer is read, with
// one real call to a fake SOAP service on the loopback. GetWSTransacional() makes the client,
// RequestTO() builds its argument and CamposResponseTO() turns the answer into key and value
// pairs. The captured request body is then parsed to check its structure. The namespace below is
// shared by the client and the prepared answer.
constexpr const char* kNsPamcard = "urn:teste:pagamento-frete";

// Short limits, 2 seconds to connect and 5 in all, make a hanging call fail the test soon.
net::Settings transporteTeste() {
    net::Settings s;
    s.connectTimeoutMs = 2000;
    s.totalTimeoutMs = 5000;
    s.plainHttpCredentialHosts = {"127.0.0.1"};
    return s;
}

TEST(WSTransacionalTest, RegisteredOnceDocumentStyleWithAnEmptyAction) {
    // Only the difference between two calls is checked, as an earlier call in the same process
    // would already have raised the count.
    const int antes = RegistraWSTransacional();
    EXPECT_EQ(RegistraWSTransacional(), antes + 1);
    const net::soap::Module& m = moduloWSTransacional();
    const net::soap::InterfaceDesc* i = m.interface("WSTransacional");
    ASSERT_NE(i, nullptr);
    EXPECT_EQ(i->style, net::soap::Style::Document);
    EXPECT_EQ(i->action(*i->operation("execute"), net::soap::Namespaces{}), "");
    // An empty endpoint is refused when the client is made, before any call.
    EXPECT_THROW(GetWSTransacional("", kNsPamcard), std::invalid_argument);
}

TEST(WSTransacionalTest, ARequestOfTwoFieldsAndItsAnswer) {
    FakeSoapService servico;
    // The second field has a key and no value element; it must come back as a pair with an empty
    // value, not be dropped.
    servico.answer("", std::string("<ns2:executeResponse xmlns:ns2=\"") + kNsPamcard + "\"><ns2:return>"
                   "<ns2:fields><ns2:key>mensagem.codigo</ns2:key><ns2:value>0</ns2:value></ns2:fields>"
                   "<ns2:fields><ns2:key>viagem.id</ns2:key></ns2:fields>"
                   "</ns2:return></ns2:executeResponse>");
    auto cliente = GetWSTransacional(servico.endpoint(), kNsPamcard, transporteTeste());
    std::vector<net::soap::Argument> args;
    args.push_back({"arg0", RequestTO("FindCard", {{"viagem.contratante.documento.numero", "11111157000111"},
                                                   {"viagem.cartao.numero", ""}})});
    const net::soap::Value v = cliente->callValue("execute", args);
    EXPECT_EQ(CamposResponseTO(v), (std::vector<std::pair<std::string, std::string>>{
                                       {"mensagem.codigo", "0"}, {"viagem.id", ""}}));

    ASSERT_EQ(servico.requests().size(), 1u);
    pugi::xml_document d;
    ASSERT_TRUE(d.load_string(servico.requests()[0].body.c_str()));
    // Strips the namespace prefix, so the checks do not depend on which one the writer picks:
    // "ns2:execute" becomes "execute", and a name without a colon stays whole.
    const auto local = [](pugi::xml_node n) {
        const std::string s = n.name();
        const auto c = s.find(':');
        return c == std::string::npos ? s : s.substr(c + 1);
    };
    const auto filhos = [&](pugi::xml_node n, const std::string& nome) {
        std::vector<pugi::xml_node> r;
        for (pugi::xml_node c : n.children())
            if (c.type() == pugi::node_element && local(c) == nome) r.push_back(c);
        return r;
    };
    pugi::xml_node corpo;
    // Goes down by first children only, from the envelope to its body. Body is found only if no
    // other element, such as a header, stands before it.
    for (pugi::xml_node n = d.first_child(); n; n = n.first_child())
        if (local(n) == "Body") corpo = n;
    ASSERT_TRUE(corpo);
    const pugi::xml_node execute = corpo.first_child();
    EXPECT_EQ(local(execute), "execute");
    const auto arg0 = filhos(execute, "arg0");
    ASSERT_EQ(arg0.size(), 1u);
    EXPECT_EQ(filhos(arg0[0], "context").at(0).text().as_string(), std::string("FindCard"));
    // Two levels share one name: a single outer "fields" holds one inner "fields" for each pair,
    // hence 1 and then 2.
    const auto lista = filhos(arg0[0], "fields");
    ASSERT_EQ(lista.size(), 1u);
    const auto campos = filhos(lista[0], "fields");
    ASSERT_EQ(campos.size(), 2u);
    EXPECT_EQ(std::string(filhos(campos[0], "key").at(0).text().as_string()), "viagem.contratante.documento.numero");
    EXPECT_EQ(filhos(campos[1], "value").size(), 1u) << "an empty value that was set is written";
    // Searches the whole body, which works because none of the test's own values contains these
    // letters.
    EXPECT_EQ(servico.requests()[0].body.find("nil"), std::string::npos);

    // Unset properties stay out of the XML.
    auto so = std::make_unique<net::soap::Contract>(*moduloWSTransacional().type("requestTO"));
    so->set("context", std::string("Ping"));
    std::vector<net::soap::Argument> a2;
    a2.push_back({"arg0", std::move(so)});
    const std::string texto = cliente->requestText("execute", a2, false);
    EXPECT_EQ(texto.find("fields"), std::string::npos) << texto;
    EXPECT_NE(texto.find("Ping"), std::string::npos);
}

} // namespace
} // namespace orbek::test
