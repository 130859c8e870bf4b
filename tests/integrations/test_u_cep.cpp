// The postal-code lookup TF_CEP.Consulta against the fake SOAP service over HTTPS: the eight
// digits sent, the section-5 answer read, the city and postal-code rows written together (or
// none of them), and the generic provider operations that are never sent.
#include "integrations/lookups/u_cep.h"
#include "integrations/lookups/ws_cep.h"
#include "platform/db/db.h"
#include "tests/integrations/banco_integracoes.h"
#include "tests/integrations/servico_cep.h"
#include "tests/support/fake_soap_service.h"
#include "tests/support/loopback_server.h"
#include "tests/support/quando_modal.h"

#include "platform/db/mem_table.h"
#include "platform/ui/data_grid.h"

#include <gtest/gtest.h>

#include <QSpinBox>
#include <QTest>

#include <cstdlib>
#include <string>

using namespace orbek;
using namespace orbek::test;

namespace {

// Used both as the key under which a canned answer is registered and, wrapped in double quotes, as
// the SOAPAction header expected on the wire, so the client and the fake must agree on the exact
// text.
constexpr const char* kAcao = "urn:U_SDM-ISDMCep#ConsultaCep";
constexpr const char* kChave = "chave-cep-7Hq2";
constexpr const char* kAcaoEndereco = "urn:U_SDM-ISDMCep#ConsultaEndereco";

// Member order matters: servico is built from a certificate that ca issues, so ca must be declared
// first. The form is created before SetUp sets the two environment variables; the tests rely on
// Consulta reading them at the time of the call, and one of them changes the variables halfway
// through.
struct CepTest : ::testing::Test {
    TestCertificateAuthority ca;
    FakeSoapService servico{ca.issue()};
    TF_CEP& tela = *ui::create<TF_CEP>(nullptr);

    // The client must trust the fake's certificate, hence the bundle file taken from ca. The
    // settings are installed before a test makes its first call; with the plain-http host list
    // empty, an http address is refused later on.
    void SetUp() override {
        net::Settings http = iniciaTesteIntegracao();
        http.caBundleFile = ca.caFile().string();
        http.plainHttpCredentialHosts.clear();  // the key goes over https only
        net::setDefaultSettings(http);
        ::setenv("ORBEK_CEP_ENDERECO", servico.endpoint().c_str(), 1);
        ::setenv("ORBEK_CEP_CHAVE", kChave, 1);
    }
    // googletest runs TearDown before the destructor, so the form is freed after the rollback but
    // while servico and ca still exist.
    ~CepTest() override { tela.Free(); }
    // A transaction still open is rolled back so that its rows do not reach the next test. The
    // environment belongs to the whole process, so both variables are removed too.
    void TearDown() override {
        auto& b = bancoIntegracoes();
        if (b.InTransaction()) b.Rollback();
        ::unsetenv("ORBEK_CEP_ENDERECO");
        ::unsetenv("ORBEK_CEP_CHAVE");
    }
    // The count comes back as text: the tests compare it as it is when nothing may change and go
    // through std::stoi when one more row is expected.
    static std::string cidades() { return primeiroValor("select count(*) from orbek_fin.cidade"); }
    static std::string ceps() { return primeiroValor("select count(*) from orbek_fin.cep"); }
};

TEST_F(CepTest, WithOrWithoutTheHyphenTheSameEightDigitsGoWithTheKeyAndTheSession) {
    // An answer with no address elements means "not found": Consulta returns -1 for it, distinct
    // from the 9 of a failure.
    servico.answer(kAcao, respostaCep({}));
    EXPECT_EQ(tela.Consulta("78005-970"), -1);
    EXPECT_EQ(tela.Consulta("78005970"), -1);
    const auto pedidos = servico.requests();
    ASSERT_EQ(pedidos.size(), 2u);
    for (const auto& p : pedidos) {
        EXPECT_EQ(p.header("SOAPAction"), std::string("\"") + kAcao + "\"");
        EXPECT_NE(p.body.find("<cep xsi:type=\"xsd:string\">78005970</cep>"), std::string::npos) << p.body;
        EXPECT_NE(p.body.find(std::string("<pHashAut xsi:type=\"xsd:string\">") + kChave + "</pHashAut>"),
                  std::string::npos);
        // Just the opening tag is checked, so the test says nothing about what pInfo holds.
        EXPECT_NE(p.body.find("<pInfo xsi:type=\"xsd:string\">"), std::string::npos);
    }
    EXPECT_TRUE(tela.Dados.CEP.empty());
}

TEST_F(CepTest, ACityOfTheSameStateAndNameTakesOnlyThePostalCodeRow) {
    // The counts are taken before the call and compared afterwards, so the test does not depend on
    // how many rows the database starts with. It does need a city Cuiabá in MT with key 5103403 to
    // be there already.
    const std::string c0 = cidades(), p0 = ceps();
    servico.answer(kAcao, respostaCep({{"5103403", "78005970", "Rua Barão de Melgaço", "MT", "Cuiabá", "Centro Norte"},
                                    {"5103403", "78005971", "Outra", "MT", "Cuiabá", "Outro"}}));
    ASSERT_EQ(tela.Consulta("78005-970"), 0);
    // The eight digits of the answer, 78005970, get their hyphen after the fifth digit, both in
    // Dados and in the stored row, which the query below finds by '78005-970'.
    EXPECT_EQ(tela.Dados.CEP, "78005-970");
    EXPECT_EQ(tela.Dados.IDCidade, 5103403);
    EXPECT_EQ(tela.Dados.Endereco, "Rua Barão de Melgaço");
    EXPECT_EQ(tela.Dados.Municipio, "Cuiabá");
    EXPECT_EQ(cidades(), c0);
    EXPECT_EQ(std::stoi(ceps()), std::stoi(p0) + 1);  // the first element only
    EXPECT_EQ(primeiroValor("select logradouro || '|' || codigo_cidade || '|' || bairro from orbek_fin.cep where cep = '78005-970'"),
              "Rua Barão de Melgaço|5103403|Centro Norte");
}

// A city is matched by state and name together: Cuiabá exists in MT, but the answer says AM, so a
// row is added instead of reusing 5103403.
TEST_F(CepTest, TheSameNameInAnotherStateIsANewCityWhoseCodigoIsItsKey) {
    const std::string c0 = cidades();
    servico.answer(kAcao, respostaCep({{"1302603", "69005000", "Avenida Eduardo Ribeiro", "AM", "Cuiabá", "Centro"}}));
    ASSERT_EQ(tela.Consulta("69005000"), 0);
    // An IBGE municipality code has seven digits, so it stays below 10,000,000; the bound shows
    // that the new key is not the 1302603 of the answer, which goes to codigo_municipio_ibge
    // instead.
    EXPECT_GE(tela.Dados.IDCidade, 10000000);
    EXPECT_EQ(std::stoi(cidades()), std::stoi(c0) + 1);
    EXPECT_EQ(primeiroValor("select (codigo = codigo_cidade)::text || '|' || nome || '|' || uf || '|' || codigo_municipio_ibge"
                            " from orbek_fin.cidade where uf = 'AM' and nome = 'Cuiabá'"),
              "true|Cuiabá|AM|1302603");
    // The generated key is not known in advance, so the postal-code row is compared with whatever
    // key the new city received.
    EXPECT_EQ(primeiroValor("select codigo_cidade from orbek_fin.cep where cep = '69005-000'"),
              primeiroValor("select codigo_cidade from orbek_fin.cidade where uf = 'AM' and nome = 'Cuiabá'"));
}

// Needs a row for 78098-000 with the street "Rodovia MT-010" beforehand. The service answers "Rua
// Nova", yet the call still returns 0 and the stored street stays: an existing row is not updated
// from the answer.
TEST_F(CepTest, AKnownPostalCodeWritesNothingEvenWithAnotherStreet) {
    const std::string c0 = cidades(), p0 = ceps();
    servico.answer(kAcao, respostaCep({{"5103403", "78098000", "Rua Nova", "MT", "Cuiabá", "Novo"}}));
    ASSERT_EQ(tela.Consulta("78098-000"), 0);
    EXPECT_EQ(cidades(), c0);
    EXPECT_EQ(ceps(), p0);
    EXPECT_EQ(primeiroValor("select logradouro from orbek_fin.cep where cep = '78098-000'"), "Rodovia MT-010");
}

TEST_F(CepTest, AFaultABadIbgeCodeOrAMissingSettingAnswer9WithNothingWritten) {
    const std::string c0 = cidades(), p0 = ceps();
    // A SOAP fault does not escape from Consulta as an exception; it becomes the return value 9.
    servico.fault(kAcao, "SOAP-ENV:Server", "Chave inválida");
    EXPECT_EQ(tela.Consulta("78005970"), 9);
    // A new city whose IBGE code is not a number: neither the city nor the postal code is kept.
    servico.answer(kAcao, respostaCep({{"13026X3", "69005000", "Avenida Eduardo Ribeiro", "AM", "Manaus", "Centro"}}));
    // The city is new, so two rows would be due, and the X in 13026X3 spoils the city's code.
    // Comparing both counts shows that neither row is left behind alone.
    EXPECT_EQ(tela.Consulta("69005000"), 9);
    EXPECT_EQ(cidades(), c0);
    EXPECT_EQ(ceps(), p0);
    ::unsetenv("ORBEK_CEP_CHAVE");
    // With the key unset the lookup must stop before the network: the result is 9 and the number
    // of requests stays the same.
    const auto antes = servico.requests().size();
    EXPECT_EQ(tela.Consulta("69005000"), 9);
    EXPECT_EQ(servico.requests().size(), antes);
    // The key does not go over plain http to an outside host.
    ::setenv("ORBEK_CEP_CHAVE", kChave, 1);
    ::setenv("ORBEK_CEP_ENDERECO", "http://cep.exemplo.com.br/WS/ConsultaCepWS.dll/soap/ISDMCep", 1);
    // The key was put back first, so this 9 comes from the address and not from the missing
    // setting. It depends on SetUp having emptied plainHttpCredentialHosts.
    EXPECT_EQ(tela.Consulta("69005000"), 9);
    EXPECT_EQ(cidades(), c0);
}

TEST_F(CepTest, TheGenericProviderOperationsAreRegisteredAndNeverSent) {
    const auto& m = moduloCEP();
    const auto* i = m.interface("ISDMCep");
    ASSERT_NE(i, nullptr);
    // The seven AS_ operations listed below plus the two postal-code queries make nine.
    ASSERT_EQ(i->operations.size(), 9u);
    auto cliente = GetISDMCep();
    for (const char* op : {"AS_ApplyUpdates", "AS_GetRecords", "AS_DataRequest", "AS_GetProviderNames", "AS_GetParams",
                           "AS_RowRequest", "AS_Execute"}) {
        // Registration is checked before the call, so the logic_error that follows cannot be put
        // down to an unknown name.
        ASSERT_NE(i->operation(op), nullptr) << op;
        EXPECT_THROW(cliente->callValue(op, {}), std::logic_error) << op;
    }
    EXPECT_EQ(servico.requests().size(), 0u);
    EXPECT_EQ(i->action(*i->operation("ConsultaEndereco"), {}), "urn:U_SDM-ISDMCep#ConsultaEndereco");
    EXPECT_THROW(GetISDMCep(true), std::logic_error);
}

// The address search: what is typed goes in capitals with the limit as an integer; the grid shows
// what the service returned, every postal code with its hyphen; a second search replaces the rows.
TEST_F(CepTest, TheAddressSearchSendsTheTypedAddressAndTheLimitAndListsTheAnswer) {
    // The starting limit of 30 is what the first request must carry in its limit element.
    EXPECT_EQ(tela.spnLimite->value(), 30);
    QTest::keyClicks(tela.edtUf, "mt");
    QTest::keyClicks(tela.edtMunic, "cuiaba");
    QTest::keyClicks(tela.edtEnd, "rua bar");
    // The accented letter is sent as an event carrying its text, without a key code. The field has
    // to capitalise it as well: "rua bar", "ã" and "o" must reach the service as "RUA BARÃO".
    QTest::sendKeyEvent(QTest::Click, tela.edtEnd, Qt::Key_unknown, QString::fromUtf8("ã"), Qt::NoModifier);
    QTest::keyClicks(tela.edtEnd, "o");
    QTest::keyClicks(tela.edtBairro, "centro");
    EXPECT_EQ(tela.edtMunic->Text().toStdString(), "CUIABA");
    servico.answer(kAcaoEndereco,
                   respostaCep({{"5103403", "78005970", "RUA BARÃO DE MELGAÇO", "MT", "CUIABÁ", "CENTRO NORTE"},
                                {"5103403", "78005971", "RUA BARÃO DE MELGAÇO", "MT", "CUIABÁ", "CENTRO SUL"}},
                               "ConsultaEndereco"));
    tela.B_Localiza->Click();
    const auto pedidos = servico.requests();
    ASSERT_EQ(pedidos.size(), 1u);
    const std::string& corpo = pedidos[0].body;
    EXPECT_EQ(pedidos[0].header("SOAPAction"), std::string("\"") + kAcaoEndereco + "\"");
    for (const char* parte : {"<endereco xsi:type=\"xsd:string\">RUA BARÃO</endereco>",
                              "<bairro xsi:type=\"xsd:string\">CENTRO</bairro>",
                              "<nome_munic xsi:type=\"xsd:string\">CUIABA</nome_munic>",
                              "<uf xsi:type=\"xsd:string\">MT</uf>", "<limit xsi:type=\"xsd:int\">30</limit>"})
        EXPECT_NE(corpo.find(parte), std::string::npos) << parte << "\n" << corpo;
    EXPECT_NE(corpo.find(std::string("<pHashAut xsi:type=\"xsd:string\">") + kChave + "</pHashAut>"), std::string::npos);
    // An ASSERT, because the cells of both rows are read next. Column 0 holds the postal code and
    // column 2 the district.
    ASSERT_EQ(tela.CDS->RecordCount(), 2);
    EXPECT_EQ(tela.cxGrid1DBTableView1->rowCount(), 2);
    EXPECT_EQ(tela.cxGrid1DBTableView1->cellText(0, 0).toStdString(), "78005-970");
    EXPECT_EQ(tela.cxGrid1DBTableView1->cellText(1, 0).toStdString(), "78005-971");
    EXPECT_EQ(tela.cxGrid1DBTableView1->cellText(1, 2).toStdString(), "CENTRO SUL");

    // The second search differs in its limit and in its answer, so the drop from two rows to one
    // proves that the old rows were replaced, not added to.
    tela.spnLimite->setValue(1);
    servico.answer(kAcaoEndereco, respostaCep({{"5103403", "78040000", "AV. CEL. ESCOLÁSTICO", "MT", "CUIABÁ", "BANDEIRANTES"}},
                                              "ConsultaEndereco"));
    tela.Pesquisar1->Click();  // the pop-up's "&Localizar" clicks the button
    ASSERT_EQ(servico.requests().size(), 2u);
    EXPECT_NE(servico.requests()[1].body.find("<limit xsi:type=\"xsd:int\">1</limit>"), std::string::npos);
    ASSERT_EQ(tela.CDS->RecordCount(), 1);
    EXPECT_EQ(tela.CDS->FieldByName("Cep").asString(), "78040-000");
    // A failed search reaches the caller (the application's error dialog) and keeps the rows.
    servico.fault(kAcaoEndereco, "SOAP-ENV:Server", "Serviço indisponível");
    // Unlike Consulta, which turns a fault into 9, the search lets the exception out through
    // Click. The remaining row is the one from the second search.
    EXPECT_ANY_THROW(tela.B_Localiza->Click());
    EXPECT_EQ(tela.CDS->RecordCount(), 1);
}

// Shown, the dialog answers -2 when cancelled (button or Esc) and, on OK (button, Enter or a
// double click), resolves the row chosen.
TEST_F(CepTest, PesquisaCancelledIsMinus2AndTheChosenRowIsResolved) {
    // One way of closing the dialog: fecha runs while it is shown, and esperado is what Pesquisa
    // must then return.
    struct Caso {
        const char* como;
        std::function<void(TF_CEP&)> fecha;
        int esperado;
    };
    const Caso casos[] = {
        {"Cancela", [](TF_CEP& t) { t.B_Cancela->Click(); }, -2},
        {"Esc on the grid", [](TF_CEP& t) { QTest::keyClick(t.cxGrid1DBTableView1, Qt::Key_Escape); }, -2},
        {"double click on the second row",
         [](TF_CEP& t) {
             // Record numbers start at 1, so 2 is the row with 78005971; the grid's cellText, used
             // in the test above, counts rows from 0.
             t.CDS->setRecNo(2);
             // Calls the handler directly instead of simulating the mouse, so the current record
             // set above decides which row is taken.
             t.cxGrid1DBTableView1->OnDblClick(t.cxGrid1DBTableView1);
         },
         0},
        {"Enter on the second row",
         [](TF_CEP& t) {
             t.CDS->setRecNo(2);
             QTest::keyClick(t.cxGrid1DBTableView1, Qt::Key_Return);
         },
         0},
    };
    const auto lista = respostaCep({{"5103403", "78005970", "RUA A", "MT", "Cuiabá", "CENTRO NORTE"},
                                    {"5103403", "78005971", "RUA B", "MT", "Cuiabá", "CENTRO SUL"}},
                                   "ConsultaEndereco");
    // The search and the lookup of the chosen row use different actions, so both answers can be
    // registered once for the whole loop.
    servico.answer(kAcaoEndereco, lista);
    servico.answer(kAcao, respostaCep({{"5103403", "78005971", "RUA B", "MT", "Cuiabá", "CENTRO SUL"}}));
    for (const Caso& c : casos) {
        // The fake keeps its requests from one case to the next, so positions are relative: index
        // antes is the search and antes + 1 the lookup of the chosen row.
        const auto antes = servico.requests().size();
        // Must be set up before Pesquisa, which does not return until the dialog closes; the
        // callback then drives the open form.
        quandoModal(tela, [&] {
            QTest::keyClick(tela.cxGrid1DBTableView1, Qt::Key_F3);  // the pop-up's short-cut searches
            c.fecha(tela);
        });
        EXPECT_EQ(tela.Pesquisa(), c.esperado) << c.como;
        const auto pedidos = servico.requests();
        ASSERT_GE(pedidos.size(), antes + 1) << c.como;
        EXPECT_EQ(pedidos[antes].header("SOAPAction"), std::string("\"") + kAcaoEndereco + "\"") << c.como;
        // Cancelling leaves the search as the single request: no postal code is looked up after
        // -2.
        if (c.esperado == -2) {
            EXPECT_EQ(pedidos.size(), antes + 1) << c.como;
            continue;
        }
        ASSERT_EQ(pedidos.size(), antes + 2) << c.como;
        // The grid shows 78005-971, but the lookup sends the bare digits, as a direct call to
        // Consulta does.
        EXPECT_NE(pedidos[antes + 1].body.find("<cep xsi:type=\"xsd:string\">78005971</cep>"), std::string::npos)
            << c.como;
        EXPECT_EQ(tela.Dados.CEP, "78005-971") << c.como;
        EXPECT_EQ(tela.Dados.Bairro, "CENTRO SUL") << c.como;
        EXPECT_EQ(tela.Dados.IDCidade, 5103403) << c.como;
    }
}

} // namespace
