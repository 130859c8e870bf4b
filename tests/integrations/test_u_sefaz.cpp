// The taxpayer-registry query TF_SEFAZ.ConsultaCNPJ against a loopback document service: the
// request (address, URL-encoded query, headers, basic authentication), the answers 0 / 1 / -1,
// several registrations decided by the customer's own registration, the one-day cache, the city
// by its IBGE code, and failures that neither leak the credentials nor spoil the session. Shown,
// the form checks the registration's postal code and offers its address.
#include "edoc/manager/parametros_edoc.h"
#include "integrations/lookups/consulta_cadastro.h"
#include "integrations/lookups/u_sefaz.h"
#include "platform/db/db.h"
#include "platform/net/http_client.h"
#include "platform/ui/messages.h"
#include "tests/integrations/banco_integracoes.h"
#include "tests/integrations/servico_cep.h"
#include "tests/support/fake_soap_service.h"
#include "tests/support/loopback_server.h"
#include "tests/support/quando_modal.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <QByteArray>
#include <QTest>

#include <cstdlib>
#include <functional>

#include <string>

using namespace orbek;
using namespace orbek::test;

namespace {

constexpr const char* kCNPJ = "98765432000110";
constexpr const char* kUsuario = "usuario.edoc";
constexpr const char* kSenha = "S3nh@-Secreta";

db::Database& banco() { return bancoIntegracoes(); }

std::string valor(const std::string& sql, const std::vector<db::Value>& v = {}) {
    db::Result r = banco().execute(sql, v);
    if (PQntuples(r.get()) == 0) return "<nada>";
    return PQgetisnull(r.get(), 0, 0) ? "<nulo>" : PQgetvalue(r.get(), 0, 0);
}

// One registration block.
std::string bloco(const std::string& ie, const std::string& cSit, const std::string& nome, bool endereco = true,
                  const std::string& xMun = "<xMun>RONDONOPOLIS</xMun>") {
    std::string b = "<infCad><IE>" + ie + "</IE><CNPJ>" + kCNPJ + "</CNPJ><UF>MT</UF><cSit>" + cSit +
                    "</cSit><xNome>" + nome + "</xNome><xFant>FANTASIA " + ie +
                    "</xFant><xRegApur>NORMAL</xRegApur><CNAE>151201</CNAE>";
    if (endereco)
        b += "<ender><xLgr>RODOVIA MT-130</xLgr><xCpl></xCpl><nro>KM 7</nro><xBairro>ZONA RURAL</xBairro><cMun>5107602"
             "</cMun>" + xMun + "<CEP>78700000</CEP></ender>";
    return b + "</infCad>";
}

std::string resposta(const std::string& cStat, const std::string& blocos) {
    return "<retConsCad><infCons><cStat>" + cStat + "</cStat><xMotivo>Consulta cadastro</xMotivo>" + blocos +
           "</infCons></retConsCad>";
}

struct SefazTest : ::testing::Test {
    LoopbackServer servidor;
    TF_SEFAZ* tela = nullptr;

    void SetUp() override {
        banco();
        if (banco().InTransaction()) banco().Rollback();
        banco().execute("delete from orbek.cache_cadastro where cnpj = $1", {kCNPJ});
        banco().execute("delete from orbek_fin.cliente where codigo_cliente >= 9000");
        banco().execute("insert into orbek_nfe.parametros (codigo_empresa) values (1) on conflict do nothing");
        // The loopback service speaks plain http: its address says so and the setting names it as a
        // host the manager's login may go to.
        net::Settings http = net::defaultSettings();
        http.plainHttpCredentialHosts = {"127.0.0.1"};
        net::setDefaultSettings(http);
        banco().execute("update orbek_nfe.parametros set edoc_host = ' http://127.0.0.1 ', edoc_porta = $1, edoc_grupo = $2,"
                        " edoc_usuario = $3, edoc_senha = $4 where codigo_empresa = 1",
                        {std::to_string(servidor.port()), "GRUPO &A=1", kUsuario, kSenha});
        tela = ui::create<TF_SEFAZ>(nullptr);
    }
    void TearDown() override {
        if (tela) tela->Free();
        if (banco().InTransaction()) banco().Rollback();
    }
    int consulta(const std::string& cnpj = kCNPJ, const std::string& uf = "MT") {
        return tela->ConsultaCNPJ(1, cnpj, uf);
    }
};

TEST_F(SefazTest, OneEnabledRegistrationPassesWithItsDataAndTheRequestIsTheManagersConscad) {
    servidor.reply({200, resposta("111", bloco("131112224", "1", "AGROPECU&Aacute;RIA RIO &amp; VERDE")),
                    "text/xml"});
    EXPECT_EQ(consulta("98.765.432/0001-10"), 0);

    const TXMLCadastro& c = tela->XMLCadastro;
    EXPECT_EQ(c.SituacaoRetorno, "111");
    EXPECT_EQ(c.SituacaoCadastro, "1");
    EXPECT_EQ(c.Nome, "AGROPECUÁRIA RIO & VERDE");
    EXPECT_EQ(c.Endereco, "RODOVIA MT-130");  // no complement: no ", "
    EXPECT_EQ(c.CEP, "78700-000");
    EXPECT_EQ(c.Cidade, "RONDONOPOLIS");
    EXPECT_EQ(tela->L_nome->text().toStdString(), "AGROPECUÁRIA RIO & VERDE");
    EXPECT_EQ(tela->R_endereco1->text().toStdString(), "RODOVIA MT-130 KM 7 ZONA RURAL RONDONOPOLIS-MT");
    EXPECT_EQ(tela->LProgresso->text().toStdString(), "Retorno: 111 - Consulta cadastro");

    ASSERT_EQ(servidor.requestCount(), 1u);
    const RecordedRequest r = servidor.requests().front();
    EXPECT_EQ(r.method, "GET");
    EXPECT_EQ(r.path, "/ManagerAPIWeb/nfe/conscad");
    // Every value arrives whole: "&" and "=" of the group were encoded, the CNPJ asked goes by digits.
    const std::map<std::string, std::string> consulta = {
        {"grupo", "GRUPO &A=1"}, {"cnpj", "11222333000181"}, {"CNPJConsCad", kCNPJ}, {"UF", "MT"}};
    EXPECT_EQ(r.query, consulta);
    EXPECT_EQ(r.header("encode"), "true");
    EXPECT_EQ(r.header("cnpj"), "11222333000181");
    EXPECT_EQ(r.header("grupo"), "GRUPO &A=1");
    const std::string credenciais = std::string(kUsuario) + ":" + kSenha;
    EXPECT_EQ(r.header("Authorization"),
              "Basic " + QByteArray::fromStdString(credenciais).toBase64().toStdString());
}

TEST_F(SefazTest, AnswersGiveZeroOneOrMinusOne) {
    struct Caso {
        const char* nome;
        ScriptedReply resposta;
        int esperado;
        const char* motivo;  // expected MotivoRetorno, or null
    };
    const Caso casos[] = {
        {"111 enabled", {200, resposta("111", bloco("1", "1", "A"))}, 0, nullptr},
        {"111 not enabled", {200, resposta("111", bloco("1", "0", "A"))}, 1, nullptr},
        {"111 without cSit", {200, resposta("111", "<infCad><IE>1</IE></infCad>")}, 1, nullptr},
        {"registry refusal", {200, resposta("259", "")}, -1, nullptr},
        {"manager error", {200, "EspdManNFeException|Certificado vencido;EXCEPTION"}, -1, "Certificado vencido"},
        {"HTTP error", {500, "erro interno"}, -1, "Erro HTTP 500"},
        {"empty answer", {200, ""}, -1, ""},
    };
    for (const Caso& c : casos) {
        banco().execute("delete from orbek.cache_cadastro where cnpj = $1", {kCNPJ});
        servidor.enqueue(c.resposta);
        EXPECT_EQ(consulta(), c.esperado) << c.nome;
        if (c.motivo) {
            EXPECT_EQ(tela->XMLCadastro.MotivoRetorno, c.motivo) << c.nome;
        }
    }
}

TEST_F(SefazTest, SeveralRegistrationsAreDecidedByTheCustomersOwnRegistration) {
    banco().execute("insert into orbek_fin.cliente (codigo_cliente, nome_cliente, cgc, inscricao_estadual) "
                    "values (9001, 'Cliente', '98.765.432/0001-10', '13.222.333-4')");
    struct Caso {
        const char* nome;
        std::string blocos;
        int esperado;
        const char* decide;  // IE of the registration that decided
    };
    const Caso casos[] = {
        {"another's disabled, another enabled", bloco("555", "0", "A") + bloco("666", "1", "B"), 0, "666"},
        {"none enabled, none the customer's: the last", bloco("555", "0", "A") + bloco("666", "0", "B"), 1, "666"},
        // The customer's own registration decides even after an enabled one: never reported enabled.
        {"customer's own disabled", bloco("666", "1", "A") + bloco("132223334", "0", "B"), 1, "132223334"},
        {"customer's own enabled", bloco("555", "0", "A") + bloco("132223334", "1", "B"), 0, "132223334"},
        {"no registration", "", -1, ""},
    };
    for (const Caso& c : casos) {
        banco().execute("delete from orbek.cache_cadastro where cnpj = $1", {kCNPJ});
        servidor.enqueue({200, resposta("112", c.blocos)});
        EXPECT_EQ(consulta(), c.esperado) << c.nome;
        EXPECT_EQ(tela->XMLCadastro.IE, c.decide) << c.nome;
        if (c.esperado >= 0) {
            EXPECT_EQ(tela->XMLCadastro.CEP, "78700-000") << c.nome;
        }
    }
    // Without a customer, the first enabled registration decides.
    banco().execute("delete from orbek_fin.cliente where codigo_cliente = 9001");
    banco().execute("delete from orbek.cache_cadastro where cnpj = $1", {kCNPJ});
    servidor.enqueue({200, resposta("112", bloco("666", "1", "A") + bloco("132223334", "0", "B"))});
    EXPECT_EQ(consulta(), 0);
    EXPECT_EQ(tela->XMLCadastro.IE, "666");
}

TEST_F(SefazTest, AnAnswerServesForOneDay) {
    servidor.reply({200, resposta("111", bloco("1", "1", "A"))});
    EXPECT_EQ(consulta(), 0);
    EXPECT_EQ(consulta(), 0);
    EXPECT_EQ(servidor.requestCount(), 1u);  // the second came from the cache
    EXPECT_EQ(valor("select count(*) from orbek.cache_cadastro where cnpj = $1 and uf = 'MT'", {kCNPJ}), "1");
    // Another state is another question.
    EXPECT_EQ(consulta(kCNPJ, "MS"), 0);
    EXPECT_EQ(servidor.requestCount(), 2u);

    // A day later it is asked again and the stored answer replaced; answers older than two days go.
    banco().execute("update orbek.cache_cadastro set data = localtimestamp(0) - interval '25 hours' where cnpj = $1",
                    {kCNPJ});
    banco().execute("insert into orbek.cache_cadastro (cnpj, uf, xml, data) values "
                    "('00000000000191', 'SP', '<cStat>111</cStat>', localtimestamp(0) - interval '3 days')");
    servidor.reply({200, resposta("111", bloco("1", "0", "A"))});
    EXPECT_EQ(consulta(), 1);
    EXPECT_EQ(servidor.requestCount(), 3u);
    EXPECT_EQ(valor("select count(*) from orbek.cache_cadastro where cnpj = $1 and uf = 'MT'", {kCNPJ}), "1");
    EXPECT_EQ(valor("select count(*) from orbek.cache_cadastro where cnpj = '00000000000191'"), "0");
}

TEST_F(SefazTest, AnswersNotWorthKeepingAreUsedButNotCached) {
    const std::string longa = resposta("111", bloco("1", "1", std::string(4000, 'X')));
    const std::string naoGuardadas[] = {longa, "EXCEPTION: falha", "<semStatus/>"};
    for (const std::string& r : naoGuardadas) {
        servidor.enqueue({200, r});
        consulta();
        EXPECT_EQ(valor("select count(*) from orbek.cache_cadastro where cnpj = $1", {kCNPJ}), "0");
    }
    EXPECT_EQ(tela->XMLCadastro.SituacaoRetorno, "");
}

TEST_F(SefazTest, CityFromItsIBGECodeInTheRegistrationsStateBound) {
    servidor.enqueue({200, resposta("111", bloco("1", "1", "A", true, "<xMun>-</xMun>"))});
    EXPECT_EQ(consulta(), 0);
    EXPECT_EQ(tela->XMLCadastro.Cidade, "Rondonópolis");
    // A state that is not a state finds no city and changes nothing.
    banco().execute("delete from orbek.cache_cadastro where cnpj = $1", {kCNPJ});
    std::string b = bloco("1", "1", "A", true, "");
    b.replace(b.find("<UF>MT</UF>"), 11, "<UF>MT' or '1'='1</UF>");
    servidor.enqueue({200, resposta("111", b)});
    EXPECT_EQ(consulta(), 0);
    EXPECT_EQ(tela->XMLCadastro.Cidade, "");
    EXPECT_EQ(valor("select count(*) from orbek_fin.cidade where nome = 'Rondonópolis'"), "1");
}

TEST_F(SefazTest, FailuresNeverShowTheCredentialsNorSpoilTheSessionsTransaction) {
    // No settings for the company.
    banco().execute("delete from orbek_nfe.parametros where codigo_empresa = 1");
    EXPECT_EQ(consulta(), -1);
    EXPECT_EQ(tela->XMLCadastro.MotivoRetorno, "Parametros NFE não configurado para a empresa");
    EXPECT_EQ(servidor.requestCount(), 0u);

    // Nothing listens: the reason names the address, never the login or the query.
    banco().execute("insert into orbek_nfe.parametros (codigo_empresa, edoc_host, edoc_porta, edoc_grupo, edoc_usuario,"
                    " edoc_senha) values (1, 'http://127.0.0.1', $1, 'G', $2, $3)",
                    {std::to_string(closedLoopbackPort()), kUsuario, kSenha});
    EXPECT_EQ(consulta(), -1);
    for (const std::string& texto : {tela->XMLCadastro.MotivoRetorno, tela->LProgresso->text().toStdString()}) {
        EXPECT_EQ(texto.find(kSenha), std::string::npos) << texto;
        EXPECT_EQ(texto.find(kUsuario), std::string::npos) << texto;
        EXPECT_EQ(texto.find(kCNPJ), std::string::npos) << texto;
    }
    EXPECT_FALSE(tela->XMLCadastro.MotivoRetorno.empty());

    // Inside the session's transaction a failing read answers -1 and the transaction goes on.
    banco().StartTransaction();
    banco().execute("alter table orbek.cache_cadastro rename to cache_cadastro_fora");
    EXPECT_EQ(consulta(), -1);
    EXPECT_EQ(valor("select 'segue'"), "segue");
    banco().Rollback();
    EXPECT_EQ(valor("select count(*) from orbek.cache_cadastro where cnpj = $1", {kCNPJ}), "0");
}

TEST_F(SefazTest, ARedirectIsNotFollowedSoTheLoginGoesNowhereElse) {
    LoopbackServer outro;
    outro.reply({200, resposta("111", bloco("1", "1", "A"))});
    servidor.reply({302, "", "text/plain", {{"Location", outro.url("/ManagerAPIWeb/nfe/conscad")}}});
    EXPECT_EQ(consulta(), -1);
    EXPECT_EQ(tela->XMLCadastro.MotivoRetorno, "Erro HTTP 302");
    EXPECT_EQ(outro.requestCount(), 0u);
}

TEST(SefazEndereco, TheServersAddressKeepsItsSchemeOrGetsHttps) {
    struct Caso {
        const char *host, *esperado;
    };
    const Caso casos[] = {
        {"edoc.local", "https://edoc.local:8080"},
        {"  edoc.local ", "https://edoc.local:8080"},
        {"https://edoc.local", "https://edoc.local:8080"},
        {"http://10.0.0.5", "http://10.0.0.5:8080"},
    };
    for (const Caso& c : casos) {
        ParametrosEDoc p;
        p.host = c.host;
        p.porta = "8080";
        EXPECT_EQ(EnderecoBaseEDoc(p), c.esperado) << c.host;
    }
}

TEST_F(SefazTest, TheManagersLoginIsNotSentOverPlainHttpToAnUnnamedHost) {
    net::Settings http = net::defaultSettings();
    http.plainHttpCredentialHosts.clear();
    net::setDefaultSettings(http);
    EXPECT_EQ(consulta(), -1);
    EXPECT_EQ(servidor.requestCount(), 0u);
    EXPECT_NE(tela->XMLCadastro.MotivoRetorno.find("https"), std::string::npos) << tela->XMLCadastro.MotivoRetorno;
    EXPECT_EQ(tela->XMLCadastro.MotivoRetorno.find(kSenha), std::string::npos);
}

TEST(SefazResposta, TagsEntitiesAndManagerErrors) {
    EXPECT_EQ(GetValueTag("cStat", "<a><cStat>111</cStat></a>"), "111");
    EXPECT_EQ(GetValueTag("cStat", "<cStat>111"), "");
    EXPECT_EQ(GetValueTag("x", "</x><x>1</x>"), "");
    EXPECT_TRUE(FindString("<xMun>", "..<xMun>.."));
    EXPECT_FALSE(FindString("<XMUN>", "..<xMun>.."));
    EXPECT_EQ(DecodificaHtml("S&Atilde;O JO&#195;O &#x26; CIA &lt;&gt; &foo; &"), "SÃO JOÃO & CIA <> &foo; &");
    // A reference to no character (a lone surrogate, past U+10FFFF, a sign or blank in its digits)
    // stays as written: the text is always UTF-8.
    for (const char* t : {"&#55296;", "&#xD800;", "&#xdfff;", "&#x110000;", "&#-65;", "&# 65;", "&#x+41;", "&#;"})
        EXPECT_EQ(DecodificaHtml(t), t) << t;
    EXPECT_EQ(DecodificaHtml("&#x10FFFF;&#55295;&#57344;"), "\U0010FFFF\uD7FF\uE000");
    EXPECT_TRUE(RespostaComErro("x EspdManNFeException y"));
    EXPECT_FALSE(RespostaComErro("x exception y"));
    EXPECT_EQ(LimpaMensagemErro("EXCEPTION|Falha; na Exception espdmannfeexception"), "Falha na  ");
    EXPECT_EQ(FormataCEP("78700000"), "78700-000");
    EXPECT_EQ(FormataCEP(""), "");
}


// The interactive query: the registry's answer through the document manager, the registration's
// postal code through the postal-code service (the fake SOAP service over HTTPS).
struct SefazInterativoTest : SefazTest {
    TestCertificateAuthority ca;
    FakeSoapService cep{ca.issue()};
    ui::ScriptedDialogs caixas;

    void SetUp() override {
        SefazTest::SetUp();
        net::Settings http = net::defaultSettings();
        http.caBundleFile = ca.caFile().string();
        net::setDefaultSettings(http);
        ::setenv("ORBEK_CEP_ENDERECO", cep.endpoint().c_str(), 1);
        ::setenv("ORBEK_CEP_CHAVE", "chave-cep-sefaz", 1);
        banco().StartTransaction();  // the cities and postal codes written are taken back
    }
    void TearDown() override {
        ::unsetenv("ORBEK_CEP_ENDERECO");
        ::unsetenv("ORBEK_CEP_CHAVE");
        SefazTest::TearDown();
    }
    // The state picked and "Prosseguir" clicked, with the form showing.
    void prossegue(const char* uf = "MT") {
        tela->cmbUF->setText(QString::fromLatin1(uf));
        tela->cxButton1->Click();
    }
    std::string progresso() const { return tela->LProgresso->text().toStdString(); }
};

constexpr const char* kAcaoCep = "urn:U_SDM-ISDMCep#ConsultaCep";

TEST_F(SefazInterativoTest, ThePostalCodeAnswerDecidesWhatIsOffered) {
    struct Caso {
        const char* nome;
        std::function<void(FakeSoapService&)> servico;
        int esperado;
        const char* progresso;
        const char* endereco2;  // null: not checked
        bool endereco2Habilitado;
    };
    const Caso casos[] = {
        {"unknown postal code", [](FakeSoapService& s) { s.answer(kAcaoCep, respostaCep({})); }, 3,
         "CEP não encontrado!", "CEP não encontrado!", false},
        {"postal code found",
         [](FakeSoapService& s) {
             s.answer(kAcaoCep, respostaCep({{"5107602", "78700000", "AV. LIONS INTERNACIONAL", "MT", "Rondonópolis",
                                              "VILA AURORA"}}));
         },
         0, "Escolha o endereço e clique em \"Confirmar\".", "AV. LIONS INTERNACIONAL VILA AURORA Rondonópolis-MT",
         true},
    };
    servidor.reply({200, resposta("111", bloco("131112224", "1", "FAZENDA BOA VISTA")), "text/xml"});
    for (const Caso& c : casos) {
        c.servico(cep);
        int altoMostrado = 0, altoResposta = 0;
        quandoModal(*tela, [&] {
            altoMostrado = tela->height();
            EXPECT_FALSE(tela->Panel1->isVisible()) << c.nome;
            EXPECT_EQ(tela->edDocumento->Text().toStdString(), kCNPJ) << c.nome;
            EXPECT_EQ(tela->LTipoDocumento->text().toStdString(), "CNPJ") << c.nome;
            prossegue();
            altoResposta = tela->height();
            EXPECT_EQ(progresso(), c.progresso) << c.nome;
            EXPECT_EQ(tela->R_endereco2->text().toStdString(), c.endereco2) << c.nome;
            EXPECT_EQ(tela->R_endereco2->isEnabled(), c.endereco2Habilitado) << c.nome;
            EXPECT_TRUE(tela->Panel1->isVisible()) << c.nome;
            EXPECT_TRUE(tela->b_confirmar->isEnabled()) << c.nome;
            tela->b_confirmar->Click();
        });
        EXPECT_EQ(tela->ConsultaNovoCNPJ(1, kCNPJ), c.esperado) << c.nome;
        EXPECT_EQ(altoMostrado, tela->v_Height - tela->Panel1->height()) << c.nome;
        EXPECT_EQ(altoResposta, tela->v_Height) << c.nome;
        // The registry's address was the one chosen: it stays as the registry gave it.
        EXPECT_EQ(tela->XMLCadastro.Endereco, "RODOVIA MT-130") << c.nome;
        EXPECT_EQ(tela->XMLCadastro.Numero, "KM 7") << c.nome;
        const auto pedidos = cep.requests();
        ASSERT_FALSE(pedidos.empty()) << c.nome;
        EXPECT_NE(pedidos.back().body.find("<cep xsi:type=\"xsd:string\">78700000</cep>"), std::string::npos) << c.nome;
    }
    EXPECT_TRUE(caixas.messages().empty());
}

TEST_F(SefazInterativoTest, ConfirmingThePostalCodeAddressTakesItsStreetDistrictCityAndStateAndEmptiesTheNumber) {
    servidor.reply({200, resposta("111", bloco("131112224", "1", "FAZENDA BOA VISTA")), "text/xml"});
    cep.answer(kAcaoCep, respostaCep({{"5107602", "78700000", "AV. LIONS INTERNACIONAL", "MT", "Rondonópolis",
                                       "VILA AURORA"}}));
    quandoModal(*tela, [&] {
        prossegue();
        tela->R_endereco2->setChecked(true);
        tela->b_confirmar->Click();
    });
    EXPECT_EQ(tela->ConsultaNovoCNPJ(1, kCNPJ), 0);
    const TXMLCadastro& c = tela->XMLCadastro;
    EXPECT_EQ(c.Endereco, "AV. LIONS INTERNACIONAL");
    EXPECT_EQ(c.Bairro, "VILA AURORA");
    EXPECT_EQ(c.Cidade, "Rondonópolis");
    EXPECT_EQ(c.UF, "MT");
    EXPECT_EQ(c.Numero, "");
    EXPECT_EQ(c.Nome, "FAZENDA BOA VISTA");
    EXPECT_EQ(tela->ModalResult(), ui::mrOk);
}

// A registration not enabled stays 1 when its postal code is found (0 would report it enabled).
TEST_F(SefazInterativoTest, ANotEnabledRegistrationStaysOneWithItsPostalCodeFound) {
    servidor.reply({200, resposta("111", bloco("131112224", "0", "FAZENDA BOA VISTA")), "text/xml"});
    cep.answer(kAcaoCep, respostaCep({{"5107602", "78700000", "AV. LIONS INTERNACIONAL", "MT", "Rondonópolis",
                                       "VILA AURORA"}}));
    quandoModal(*tela, [&] {
        prossegue();
        EXPECT_TRUE(tela->R_endereco2->isEnabled());
        tela->b_confirmar->Click();
    });
    EXPECT_EQ(tela->ConsultaNovoCNPJ(1, kCNPJ), 1);
}

// The postal-code service failing (9) or no registry answer (-1): the question to query again;
// Yes stays on the form with nothing offered, No closes it with cancel.
TEST_F(SefazInterativoTest, AFailureAsksForANewQueryYesStaysNoCancels) {
    servidor.reply({200, resposta("111", bloco("131112224", "1", "FAZENDA BOA VISTA")), "text/xml"});
    cep.fault(kAcaoCep, "SOAP-ENV:Server", "Serviço indisponível");
    caixas.answer(ui::mrYes).answer(ui::mrNo).answer(ui::mrNo);
    int resultadoNoMeio = 0;
    quandoModal(*tela, [&] {
        prossegue();
        EXPECT_EQ(progresso(), "Problema de comunicação com WebService CEP. Verifique sua conexão com a Internet e "
                               "tente consultar novamente.");
        EXPECT_TRUE(tela->isVisible());
        EXPECT_FALSE(tela->Panel1->isVisible());
        EXPECT_EQ(tela->focusWidget(), tela->cmbUF);
        resultadoNoMeio = 1;
        prossegue();  // the second answer, No, closes
    });
    EXPECT_EQ(tela->ConsultaNovoCNPJ(1, kCNPJ), 9);
    EXPECT_EQ(resultadoNoMeio, 1);
    EXPECT_EQ(tela->ModalResult(), ui::mrCancel);
    ASSERT_EQ(caixas.messages().size(), 2u);
    for (const ui::Message& m : caixas.messages()) {
        EXPECT_EQ(m.text.toStdString(), "Deseja efetuar nova consulta?");
        EXPECT_EQ(m.type, ui::MsgType::Confirmation);
        EXPECT_EQ(m.buttons, ui::mbYesNo);
    }

    // No registry answer: -1, the same question; the postal-code service is not asked.
    banco().execute("delete from orbek.cache_cadastro where cnpj = $1", {kCNPJ});
    servidor.reply({200, resposta("259", "")});
    const auto antes = cep.requests().size();
    quandoModal(*tela, [&] { prossegue(); });
    EXPECT_EQ(tela->ConsultaNovoCNPJ(1, kCNPJ), -1);
    EXPECT_EQ(cep.requests().size(), antes);
    EXPECT_EQ(caixas.messages().size(), 3u);
}

TEST_F(SefazInterativoTest, TheStateListIgnoresTypedKeys) {
    tela->cmbUF->setText(QStringLiteral("MT"));
    for (const char* tecla : {"S", "a", "1"}) QTest::keyClicks(tela->cmbUF, tecla);
    EXPECT_EQ(tela->cmbUF->Text().toStdString(), "MT");
    EXPECT_EQ(tela->cmbUF->count(), 27);
    EXPECT_EQ(tela->cmbUF->itemText(0).toStdString(), "AC");
    EXPECT_EQ(tela->cmbUF->itemText(26).toStdString(), "TO");
}

} // namespace
