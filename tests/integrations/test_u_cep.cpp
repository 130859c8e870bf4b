// The postal-code lookup TF_CEP.Consulta against the fake SOAP service over HTTPS: the eight
// digits sent, the section-5 answer read, the city and postal-code rows written together (or
// none of them), and the generic provider operations that are never sent.
#include "integrations/lookups/u_cep.h"
#include "integrations/lookups/ws_cep.h"
#include "platform/db/db.h"
#include "tests/integrations/banco_integracoes.h"
#include "tests/support/fake_soap_service.h"
#include "tests/support/loopback_server.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace orbek;
using namespace orbek::test;

namespace {

constexpr const char* kAcao = "urn:U_SDM-ISDMCep#ConsultaCep";
constexpr const char* kChave = "chave-cep-7Hq2";

struct Cep {
    std::string cod_munic, cep, endereco, uf, nome_munic, bairro;
};

// A ConsultaCepResponse as the service encodes it (section 5, items by reference).
std::string resposta(const std::vector<Cep>& lista) {
    std::string itens, refs;
    int id = 1;
    for (const Cep& c : lista) {
        itens += "<item href=\"#" + std::to_string(id) + "\"/>";
        refs += "<NS2:CepStruct id=\"" + std::to_string(id) + "\" xsi:type=\"NS2:CepStruct\">"
                "<cod_munic xsi:type=\"xsd:string\">" + c.cod_munic + "</cod_munic>"
                "<cep xsi:type=\"xsd:string\">" + c.cep + "</cep>"
                "<endereco xsi:type=\"xsd:string\">" + c.endereco + "</endereco>"
                "<uf xsi:type=\"xsd:string\">" + c.uf + "</uf>"
                "<nome_munic xsi:type=\"xsd:string\">" + c.nome_munic + "</nome_munic>"
                "<bairro xsi:type=\"xsd:string\">" + c.bairro + "</bairro></NS2:CepStruct>";
        ++id;
    }
    const std::string ns = " xmlns:NS1=\"urn:U_SDM-ISDMCep\" xmlns:NS2=\"urn:ActionWebService\""
                           " xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\""
                           " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
                           " xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\"";
    // The referenced structs are siblings of the response in the body; each declares its prefixes.
    std::string corpo = "<NS1:ConsultaCepResponse" + ns + "><return xsi:type=\"SOAP-ENC:Array\" SOAP-ENC:arrayType=\"NS2:CepStruct[" +
                        std::to_string(lista.size()) + "]\">" + itens + "</return></NS1:ConsultaCepResponse>";
    std::string::size_type at = 0;
    while ((at = refs.find("<NS2:CepStruct id=", at)) != std::string::npos) {
        refs.insert(at + 14, ns);
        at += 14 + ns.size();
    }
    return corpo + refs;
}

struct CepTest : ::testing::Test {
    TestCertificateAuthority ca;
    FakeSoapService servico{ca.issue()};
    TF_CEP tela;

    void SetUp() override {
        net::Settings http = iniciaTesteIntegracao();
        http.caBundleFile = ca.caFile().string();
        http.plainHttpCredentialHosts.clear();  // the key goes over https only
        net::setDefaultSettings(http);
        ::setenv("ORBEK_CEP_ENDERECO", servico.endpoint().c_str(), 1);
        ::setenv("ORBEK_CEP_CHAVE", kChave, 1);
    }
    void TearDown() override {
        auto& b = bancoIntegracoes();
        if (b.InTransaction()) b.Rollback();
        ::unsetenv("ORBEK_CEP_ENDERECO");
        ::unsetenv("ORBEK_CEP_CHAVE");
    }
    static std::string cidades() { return primeiroValor("select count(*) from orbek_fin.cidade"); }
    static std::string ceps() { return primeiroValor("select count(*) from orbek_fin.cep"); }
};

TEST_F(CepTest, WithOrWithoutTheHyphenTheSameEightDigitsGoWithTheKeyAndTheSession) {
    servico.answer(kAcao, resposta({}));
    EXPECT_EQ(tela.Consulta("78005-970"), -1);
    EXPECT_EQ(tela.Consulta("78005970"), -1);
    const auto pedidos = servico.requests();
    ASSERT_EQ(pedidos.size(), 2u);
    for (const auto& p : pedidos) {
        EXPECT_EQ(p.header("SOAPAction"), std::string("\"") + kAcao + "\"");
        EXPECT_NE(p.body.find("<cep xsi:type=\"xsd:string\">78005970</cep>"), std::string::npos) << p.body;
        EXPECT_NE(p.body.find(std::string("<pHashAut xsi:type=\"xsd:string\">") + kChave + "</pHashAut>"),
                  std::string::npos);
        EXPECT_NE(p.body.find("<pInfo xsi:type=\"xsd:string\">"), std::string::npos);
    }
    EXPECT_TRUE(tela.Dados.CEP.empty());
}

TEST_F(CepTest, ACityOfTheSameStateAndNameTakesOnlyThePostalCodeRow) {
    const std::string c0 = cidades(), p0 = ceps();
    servico.answer(kAcao, resposta({{"5103403", "78005970", "Rua Barão de Melgaço", "MT", "Cuiabá", "Centro Norte"},
                                    {"5103403", "78005971", "Outra", "MT", "Cuiabá", "Outro"}}));
    ASSERT_EQ(tela.Consulta("78005-970"), 0);
    EXPECT_EQ(tela.Dados.CEP, "78005-970");
    EXPECT_EQ(tela.Dados.IDCidade, 5103403);
    EXPECT_EQ(tela.Dados.Endereco, "Rua Barão de Melgaço");
    EXPECT_EQ(tela.Dados.Municipio, "Cuiabá");
    EXPECT_EQ(cidades(), c0);
    EXPECT_EQ(std::stoi(ceps()), std::stoi(p0) + 1);  // the first element only
    EXPECT_EQ(primeiroValor("select logradouro || '|' || codigo_cidade || '|' || bairro from orbek_fin.cep where cep = '78005-970'"),
              "Rua Barão de Melgaço|5103403|Centro Norte");
}

TEST_F(CepTest, TheSameNameInAnotherStateIsANewCityWhoseCodigoIsItsKey) {
    const std::string c0 = cidades();
    servico.answer(kAcao, resposta({{"1302603", "69005000", "Avenida Eduardo Ribeiro", "AM", "Cuiabá", "Centro"}}));
    ASSERT_EQ(tela.Consulta("69005000"), 0);
    EXPECT_GE(tela.Dados.IDCidade, 10000000);
    EXPECT_EQ(std::stoi(cidades()), std::stoi(c0) + 1);
    EXPECT_EQ(primeiroValor("select (codigo = codigo_cidade)::text || '|' || nome || '|' || uf || '|' || codigo_municipio_ibge"
                            " from orbek_fin.cidade where uf = 'AM' and nome = 'Cuiabá'"),
              "true|Cuiabá|AM|1302603");
    EXPECT_EQ(primeiroValor("select codigo_cidade from orbek_fin.cep where cep = '69005-000'"),
              primeiroValor("select codigo_cidade from orbek_fin.cidade where uf = 'AM' and nome = 'Cuiabá'"));
}

TEST_F(CepTest, AKnownPostalCodeWritesNothingEvenWithAnotherStreet) {
    const std::string c0 = cidades(), p0 = ceps();
    servico.answer(kAcao, resposta({{"5103403", "78098000", "Rua Nova", "MT", "Cuiabá", "Novo"}}));
    ASSERT_EQ(tela.Consulta("78098-000"), 0);
    EXPECT_EQ(cidades(), c0);
    EXPECT_EQ(ceps(), p0);
    EXPECT_EQ(primeiroValor("select logradouro from orbek_fin.cep where cep = '78098-000'"), "Rodovia MT-010");
}

TEST_F(CepTest, AFaultABadIbgeCodeOrAMissingSettingAnswer9WithNothingWritten) {
    const std::string c0 = cidades(), p0 = ceps();
    servico.fault(kAcao, "SOAP-ENV:Server", "Chave inválida");
    EXPECT_EQ(tela.Consulta("78005970"), 9);
    // A new city whose IBGE code is not a number: neither the city nor the postal code is kept.
    servico.answer(kAcao, resposta({{"13026X3", "69005000", "Avenida Eduardo Ribeiro", "AM", "Manaus", "Centro"}}));
    EXPECT_EQ(tela.Consulta("69005000"), 9);
    EXPECT_EQ(cidades(), c0);
    EXPECT_EQ(ceps(), p0);
    ::unsetenv("ORBEK_CEP_CHAVE");
    const auto antes = servico.requests().size();
    EXPECT_EQ(tela.Consulta("69005000"), 9);
    EXPECT_EQ(servico.requests().size(), antes);
    // The key does not go over plain http to an outside host.
    ::setenv("ORBEK_CEP_CHAVE", kChave, 1);
    ::setenv("ORBEK_CEP_ENDERECO", "http://cep.exemplo.com.br/WS/ConsultaCepWS.dll/soap/ISDMCep", 1);
    EXPECT_EQ(tela.Consulta("69005000"), 9);
    EXPECT_EQ(cidades(), c0);
}

TEST_F(CepTest, TheGenericProviderOperationsAreRegisteredAndNeverSent) {
    const auto& m = moduloCEP();
    const auto* i = m.interface("ISDMCep");
    ASSERT_NE(i, nullptr);
    ASSERT_EQ(i->operations.size(), 9u);
    auto cliente = GetISDMCep();
    for (const char* op : {"AS_ApplyUpdates", "AS_GetRecords", "AS_DataRequest", "AS_GetProviderNames", "AS_GetParams",
                           "AS_RowRequest", "AS_Execute"}) {
        ASSERT_NE(i->operation(op), nullptr) << op;
        EXPECT_THROW(cliente->callValue(op, {}), std::logic_error) << op;
    }
    EXPECT_EQ(servico.requests().size(), 0u);
    EXPECT_EQ(i->action(*i->operation("ConsultaEndereco"), {}), "urn:U_SDM-ISDMCep#ConsultaEndereco");
    EXPECT_THROW(GetISDMCep(true), std::logic_error);
}

} // namespace
