// The cargo-insurance endorsement of CT-es against the fake SOAP service: the request in
// ISO-8859-1, the answers (endorsed, test, error, error "001"), what each stores on the CT-e's
// insurance row, its trip orders and the manifest, the pending cancellations retried, the CT-es
// never endorsed, a fault that stops the list, and the insurer's password kept out of every line.
#include "edoc/cte/averbacao_cte.h"

#include "frame/rotinas.h"
#include "platform/db/db.h"
#include "platform/net/soap.h"
#include "tests/edoc/apoio_transmissao.h"
#include "tests/support/banco_compartilhado.h"
#include "tests/support/fake_soap_service.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace orbek;
using namespace orbek::test;

namespace {

// The fake service picks its answer by this action, so answer and fault below must use the same
// text as the request. On the wire the header carries it inside double quotes.
constexpr const char* kAcaoAverbacao = "urn:ATMWebSvr#averbaCTe20";
// Stored on the insurers in SetUp and searched for by senhaNoLog. Both must use this one constant,
// or the search would look for a text that no insurer has and pass without proving anything.
constexpr const char* kSenhaSeguradora = "senha-ATM-131";

// The inner document travels as CDATA, so it reaches the caller as one text to be parsed a second
// time, not as child elements. Retorno must not contain "]]>", which would end the section early.
std::string respostaAverbacao(const std::string& Retorno) {
    return "<ns1:averbaCTe20Response xmlns:ns1=\"urn:ATMWebSvr\"><return><![CDATA[" + Retorno +
           "]]></return></ns1:averbaCTe20Response>";
}

// Tipo is the element around the answer, AVERBADO or TESTE. The time is fixed, so the default date
// is expected in the database as 19/12/2026 10:11:12.
std::string retornoAverbado(const std::string& Numero, const std::string& Protocolo, const std::string& Data = "19/12/2026",
                     const char* Tipo = "AVERBADO") {
    return std::string("<Retorno><") + Tipo + "><NUMDOC>" + Numero + "</NUMDOC><SERIEDOC>1</SERIEDOC><PROTOCOLO><DATA>" + Data +
           "</DATA><HORA>10:11:12</HORA><PROTOCOLONUMERO>" + Protocolo + "</PROTOCOLONUMERO></PROTOCOLO></" + Tipo +
           "></Retorno>";
}

// Each test works in one open transaction on the shared connection, and the object under test gets
// two callbacks: one collects its log lines with their colours, the other builds a port to the
// fake service. The log is declared before the object, so it outlives it on destruction.
struct AverbacaoCTeTest : ::testing::Test {
    FakeSoapService servico;
    db::Database& banco = bancoCompartilhado();
    std::vector<std::pair<std::string, CorLog>> log;
    std::unique_ptr<AverbacaoCTe> a;

    void SetUp() override {
        // The connection is shared, so a transaction left open by earlier code is dropped first;
        // its rows would otherwise mix with this test's.
        if (banco.InTransaction()) banco.Rollback();
        banco.StartTransaction();
        net::Settings http = net::defaultSettings();
        // The fake service speaks plain http, and the request carries the insurer's password.
        // Without this host in the list the call throws before anything is sent, as the last test
        // shows.
        http.plainHttpCredentialHosts = {"127.0.0.1"};
        const std::string endereco = servico.endpoint();
        a = std::make_unique<AverbacaoCTe>([this](const std::string& t, CorLog c) { log.emplace_back(t, c); },
                                           [endereco, http] { return ATMWebSvrPortType(endereco, http); });
        // Three insurers with one password: the first uses the service and retries for 10 days,
        // the second has retries switched off, the third has the service switched off. A test
        // chooses the behaviour by the id it passes to novo.
        banco.execute("insert into orbek_fis.seguradora (id_seguradora, nome, utiliza_web_service, codigo_atm, usuario_web_service,"
                      " senha_web_service, bo_enviar_averbacao_pendente, numero_dia_envio) values"
                      " (131701, 'Seguradora', 1, 'ATM77', 'plantauser', $1, 1, 10),"
                      " (131702, 'Sem retentativa', 1, 'ATM78', 'plantauser', $1, 0, 10),"
                      " (131703, 'Sem serviço', 0, 'ATM79', 'plantauser', $1, 1, 10)",
                      {db::Value(std::string(kSenhaSeguradora))});
    }
    // The rollback removes all the test wrote, which is why the fixed ids can be inserted again by
    // the next test.
    void TearDown() override {
        if (banco.InTransaction()) banco.Rollback();
    }
    // A CT-e (ids and numbers from 131700 on) with one insurance row of the issuer.
    CTeSelecionado novo(double id, const char* situacao = "A", double seguradora = 131701, double tipo = 0,
                        int diasEmissao = 0) {
        // The id doubles as the document number. Both XML columns are filled, so the same row
        // serves an endorsement or a cancellation, and the accented name gives the encoding test
        // something to convert. diasEmissao moves the issue date back by whole days.
        banco.execute("insert into orbek_fis.cte (id_cte, codigo_empresa, situacao, numero_documento, tipo_cte, arquivo_cte,"
                      " xml_cancelamento, data_emissao) values ($1, 1, $2, $1, $3, '<cteProc>Remetente Conceição</cteProc>',"
                      " '<procEventoCTe>cancelado</procEventoCTe>', localtimestamp(0) - make_interval(days => $4))",
                      {db::Value(id), db::Value(std::string(situacao)), db::Value(tipo), db::Value(static_cast<double>(diasEmissao))});
        // The endorsement columns are left out, so they read as "<null>" until an answer is
        // stored. Tests rely on that to tell an untouched row from a processed one.
        banco.execute("insert into orbek_fis.cte_seguro (id_cte_seguro, id_cte, id_seguradora, responsavel) values ($1, $1, $2, 4)",
                      {db::Value(id), db::Value(seguradora)});
        // The selection repeats the row's status. A test that changes the status later has to
        // change it in both the table and the selection.
        CTeSelecionado c;
        c.id_cte = id;
        c.numero_documento = id;
        c.situacao = situacao;
        return c;
    }
    // col is pasted into the select, so it may be a whole expression: a to_char gives formatted
    // text and a comparison gives "t" or "f". Pass only literals written in the test.
    std::string seguro(double id, const char* col) {
        return valorTeste(banco.execute(std::string("select ") + col + " from orbek_fis.cte_seguro where id_cte = $1", {db::Value(id)}));
    }
    // The text and the colour must match on the same line; the right text in the wrong colour does
    // not count.
    bool logTem(const std::string& parte, CorLog cor) const {
        return std::any_of(log.begin(), log.end(),
                           [&](const auto& l) { return l.second == cor && l.first.find(parte) != std::string::npos; });
    }
    bool senhaNoLog() const {
        return std::any_of(log.begin(), log.end(), [](const auto& l) { return l.first.find(kSenhaSeguradora) != std::string::npos; });
    }
};

TEST_F(AverbacaoCTeTest, TheRequestGoesInIsoLatin1WithTheOperationsAction) {
    // This CT-e is stored but not handed to averbarCTes. Having no failed cancellation, it must
    // not turn up as pending either, so two stored CT-es give exactly one request.
    novo(131710);
    servico.answer(kAcaoAverbacao, respostaAverbacao(retornoAverbado("131710", "PROT-1")));

    a->averbarCTes({novo(131711)});
    a->averbarCTes(AverbacaoCTe::selecionarCTeAverbacaoPendente());  // nothing pending
    const auto pedidos = servico.requests();
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].header("SOAPAction"), "\"urn:ATMWebSvr#averbaCTe20\"");
    EXPECT_NE(pedidos[0].header("Content-Type").find("charset=ISO-8859-1"), std::string::npos);
    const std::string& corpo = pedidos[0].body;
    // rfind limited to position 0 is a starts-with check: the declaration must be the very first
    // bytes of the body.
    EXPECT_EQ(corpo.rfind("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", 0), 0u);
    // "ç" and "ã" each one Latin-1 byte; no UTF-8 pair left.
    EXPECT_NE(corpo.find("Concei\xE7\xE3o"), std::string::npos);
    EXPECT_EQ(corpo.find("\xC3\xA7"), std::string::npos);
    // The code comes from the insurer's row, so ATM77 shows that the CT-e was matched to insurer
    // 131701.
    EXPECT_NE(corpo.find("<codatm xsi:type=\"xsd:string\">ATM77</codatm>"), std::string::npos);
    EXPECT_NE(corpo.find("urn:ATMWebSvr"), std::string::npos);
    EXPECT_FALSE(senhaNoLog());
}

TEST_F(AverbacaoCTeTest, WhatEachAnswerStores) {
    // retorno is what the service answers, cancelamento makes the CT-e a cancelled one, and the
    // remaining fields are what must be found on the insurance row and in the log.
    struct Caso {
        const char* nome;
        std::string retorno;
        bool cancelamento;
        const char* situacao;
        const char* numero;
        const char* data;
        const char* linha;
        CorLog cor;
    };
    // Code 001 arrives as an error but brings the protocol of the earlier endorsement, so it ends
    // like a success: status A, number PROT-001 and the date of that protocol.
    const std::string erro001 =
        "<Retorno><ERRO><NUMDOC>N</NUMDOC><ERRODETALHE><CODIGO>001</CODIGO><DESCCOMPLETA>Ja averbado</DESCCOMPLETA>"
        "<PROTOCOLO><DATA>18/12/2026</DATA><HORA>08:00:00</HORA><PROTOCOLONUMERO>PROT-001</PROTOCOLONUMERO></PROTOCOLO>"
        "</ERRODETALHE></ERRO></Retorno>";
    // Another code and no protocol: the status becomes P and neither number nor date is stored.
    const std::string erro =
        "<Retorno><ERRO><NUMDOC>N</NUMDOC><ERRODETALHE><CODIGO>914</CODIGO><DESCCOMPLETA>Valor acima do limite</DESCCOMPLETA>"
        "</ERRODETALHE></ERRO></Retorno>";
    // The answers carry the number "N", not the CT-e's own, so the log lines show the answer's
    // number while the row is found by the CT-e passed in. Cancellations expect a null
    // data_averbacao because these rows had no endorsement before. In the last case only the date
    // is blank; the time is still there, yet nothing is stored as date.
    const Caso casos[] = {
        {"endorsed", retornoAverbado("N", "PROT-A"), false, "A", "PROT-A", "19/12/2026 10:11:12",
         "Averbação Seguro. CTe N Averbado com Sucesso! Protocolo Averbação: PROT-A", CorLog::Verde},
        {"test", retornoAverbado("N", "PROT-T", "19/12/2026", "TESTE"), false, "A", "PROT-T", "19/12/2026 10:11:12",
         " Averbado com Sucesso! Protocolo Averbação: PROT-T", CorLog::Verde},
        {"test cancellation", retornoAverbado("N", "PROT-TC", "19/12/2026", "TESTE"), true, "C", "PROT-TC", "<null>",
         " Averbado com Sucesso! Protocolo Averbação: PROT-TC", CorLog::Verde},
        {"cancellation", retornoAverbado("N", "PROT-C"), true, "C", "PROT-C", "<null>",
         "CTe N Cancelamento Averbação com Sucesso! Protocolo Averbação: PROT-C", CorLog::Verde},
        {"error 001", erro001, false, "A", "PROT-001", "18/12/2026 08:00:00", "Protocolo Averbação: PROT-001", CorLog::Verde},
        {"error", erro, false, "P", "<null>", "<null>", ". Erro: 914 | Valor acima do limite", CorLog::Vermelho},
        // An answer without a date keeps no endorsement date.
        {"no date", retornoAverbado("N", "PROT-SD", " "), false, "A", "PROT-SD", "<null>", "PROT-SD", CorLog::Verde},
    };
    double id = 131720;
    for (const Caso& k : casos) {
        // Emptied for each case, otherwise a line from an earlier case could satisfy logTem.
        log.clear();
        servico.answer(kAcaoAverbacao, respostaAverbacao(k.retorno));
        // Each case gets a new CT-e, 131720 to 131726, so no case sees what another one stored.
        a->averbarCTes({novo(id, k.cancelamento ? "C" : "A")});
        EXPECT_EQ(seguro(id, "situacao_averbacao"), k.situacao) << k.nome;
        EXPECT_EQ(seguro(id, "numero_averbacao"), k.numero) << k.nome;
        EXPECT_EQ(seguro(id, "to_char(data_averbacao, 'DD/MM/YYYY HH24:MI:SS')"), k.data) << k.nome;
        // The raw answer is kept unchanged, in one column for endorsements and in another for
        // cancellations. A test-mode answer is stored in the same way.
        if (std::string(k.situacao) == "A") {
            EXPECT_EQ(seguro(id, "xml_retorno_averbacao"), k.retorno) << k.nome;
            EXPECT_EQ(seguro(id, "usuario_averbacao = trim(session_user)"), "t") << k.nome;
        }
        if (std::string(k.situacao) == "C") {
            EXPECT_EQ(seguro(id, "xml_retorno_cancelamento"), k.retorno) << k.nome;
        }
        EXPECT_TRUE(logTem(k.linha, k.cor)) << k.nome;
        EXPECT_FALSE(senhaNoLog()) << k.nome;
        ++id;
    }
}

TEST_F(AverbacaoCTeTest, TheTripOrdersAndTheManifestGetTheNumberOnce) {
    const CTeSelecionado c = novo(131740);
    // The CT-e leads to its trip, the trip to an order, and the order to two insurance rows, one
    // for the CT-e's insurer and one for another. Only the first may receive the number.
    banco.execute("insert into orbek_fis.cte_viagem (id_cte_viagem, id_cte) values (131740, 131740)");
    banco.execute("insert into orbek_fis.cte_viagem_pedido (id_cte_viagem, sequencial_pedido, id_cte_viagem_pedido, id_cte)"
                  " values (131740, 1, 131741, 131740)");
    banco.execute("insert into orbek_fis.cte_viagem_pedido_seguro (id_cte_viagem_pedido_seguro, id_cte_viagem_pedido, id_seguradora)"
                  " values (131742, 131741, 131701), (131743, 131741, 131702)");
    banco.execute("insert into orbek_fin.cidade (codigo_cidade, nome, uf) values (131744, 'Cuiabá', 'MT')");
    banco.execute("insert into orbek_fis.mdfe (id_mdfe, codigo_empresa, situacao_mdfe) values (131744, 1, 'A')");
    // modelo_tipo 1 with id_cte ties the manifest to the CT-e. The endorsement numbers then hang
    // from the manifest's insurance row inserted next.
    banco.execute("insert into orbek_fis.mdfe_documento (id_mdfe_documento, id_mdfe, modelo_tipo, municipio_descarregamento_id, id_cte)"
                  " values (131744, 131744, 1, 131744, 131740)");
    banco.execute("insert into orbek_fis.mdfe_seguro (id_mdfe_seguro, id_mdfe, responsavel) values (131744, 131744, 1)");
    servico.answer(kAcaoAverbacao, respostaAverbacao(retornoAverbado("131740", "PROT-M")));
    const auto averbacoes = [&] {
        return valorTeste(banco.execute(
            "select count(*) from orbek_fis.mdfe_seguro_averbacao where id_mdfe_seguro = 131744 and numero_averbacao = 'PROT-M'"));
    };

    a->averbarCTes({c});
    // Back to P, so the second call meets the CT-e as not yet endorsed. The same PROT-M comes
    // back, and the count must stay at 1 instead of growing to 2.
    banco.execute("update orbek_fis.cte_seguro set situacao_averbacao = 'P' where id_cte = 131740");
    a->averbarCTes({c});

    EXPECT_EQ(averbacoes(), "1");
    EXPECT_EQ(valorTeste(banco.execute(
                  "select numero_averbacao from orbek_fis.cte_viagem_pedido_seguro where id_cte_viagem_pedido_seguro = 131742")),
              "PROT-M");
    // Another insurer's trip-order row keeps its own.
    EXPECT_EQ(valorTeste(banco.execute(
                  "select numero_averbacao from orbek_fis.cte_viagem_pedido_seguro where id_cte_viagem_pedido_seguro = 131743")),
              "<null>");

    // The cancellation of the endorsement takes the manifest's row away.
    banco.execute("update orbek_fis.cte set situacao = 'C' where id_cte = 131740");
    // The service still gives the same AVERBADO answer. It is the CT-e's status C that turns the
    // call into a cancellation.
    CTeSelecionado cancelado = c;
    cancelado.situacao = "C";
    a->averbarCTes({cancelado});
    EXPECT_EQ(averbacoes(), "0");
    EXPECT_EQ(seguro(131740, "situacao_averbacao"), "C");
}

TEST_F(AverbacaoCTeTest, APendingCancellationIsRetriedOnlyWhileItsInsurerRetries) {
    struct Caso {
        double id;
        double seguradora;
        int dias;
        bool pendente;
    };
    // The limit is inclusive: with numero_dia_envio 10, a CT-e issued 10 days ago is still retried
    // and one of 11 days is not.
    const Caso casos[] = {
        {131750, 131701, 3, true},
        {131751, 131701, 10, true},
        {131752, 131701, 11, false},   // beyond numero_dia_envio
        {131753, 131702, 0, false},    // the insurer does not retry
    };
    for (const Caso& k : casos) {
        novo(k.id, "C", k.seguradora, 0, k.dias);
        // Endorsed once; its cancellation failed.
        banco.execute("update orbek_fis.cte_seguro set situacao_averbacao = 'P', xml_retorno_averbacao = '<Retorno/>' where id_cte = $1",
                      {db::Value(k.id)});
    }
    // A cancelled CT-e never endorsed is not pending.
    novo(131754, "C");
    // Only this test's id range is compared, since the tables may hold other pending rows. The
    // range includes 131754, so a wrongly chosen CT-e would show up. Comparing vectors also
    // requires ascending ids here.
    std::vector<double> pendentes;
    for (const CTeSelecionado& c : AverbacaoCTe::selecionarCTeAverbacaoPendente())
        if (c.id_cte >= 131750 && c.id_cte < 131760) pendentes.push_back(c.id_cte);
    std::vector<double> esperados;
    for (const Caso& k : casos)
        if (k.pendente) esperados.push_back(k.id);
    EXPECT_EQ(pendentes, esperados);

    // The step retries them and they end cancelled.
    servico.answer(kAcaoAverbacao, respostaAverbacao(retornoAverbado("X", "PROT-R")));
    // The list is empty, so whatever gets sent comes from the step's own search for pending
    // cancellations.
    a->processarAverbacaoSeguro({});
    EXPECT_EQ(seguro(131750, "situacao_averbacao"), "C");
    EXPECT_EQ(seguro(131752, "situacao_averbacao"), "P");
    EXPECT_EQ(seguro(131753, "situacao_averbacao"), "P");
}

TEST_F(AverbacaoCTeTest, CTesWithoutAQualifyingInsuranceAreNeverSent) {
    novo(131760, "A", 131701, 1);   // tipo_cte 1
    novo(131761, "A", 131703);      // insurer without the service
    // This one has no insurance row at all, unlike the two before it.
    banco.execute("insert into orbek_fis.cte (id_cte, codigo_empresa, situacao, numero_documento, tipo_cte) values (131762, 1, 'A', 1, 0)");
    CTeSelecionado a0, a1, a2;
    a0.id_cte = 131760, a1.id_cte = 131761, a2.id_cte = 131762;
    a0.situacao = a1.situacao = a2.situacao = "A";
    // The two refusals are told apart: a CT-e of tipo_cte 1 counts as having no insurer although
    // its insurance row exists, while a switched-off service has its own result.
    EXPECT_EQ(EnviaAverbacaoCTe(0, 131760, {}).tipoRetorno, TTipoRetorno::trNaoPossuiSeguradora);
    EXPECT_EQ(EnviaAverbacaoCTe(0, 131761, {}).tipoRetorno, TTipoRetorno::trNaoUtilizaWebService);
    a->averbarCTes({a0, a1, a2});
    EXPECT_TRUE(servico.requests().empty());
    // Such CT-es are passed over silently, without even a red line.
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(seguro(131760, "situacao_averbacao"), "<null>");
}

TEST_F(AverbacaoCTeTest, AFaultStopsTheListWithTheRedLineAndKeepsEarlierRows) {
    servico.answer(kAcaoAverbacao, respostaAverbacao(retornoAverbado("131770", "PROT-F1")));
    const CTeSelecionado primeiro = novo(131770);
    a->averbarCTes({primeiro});
    // From here the same action answers with a fault; what the first CT-e stored must survive it.
    servico.fault(kAcaoAverbacao, "soap:Server", "Servico indisponivel");
    const CTeSelecionado segundo = novo(131771), terceiro = novo(131772);

    // processarAverbacaoSeguro turns the failure into a red log line, where averbarCTes lets the
    // exception out. The test would end here if it were thrown.
    a->processarAverbacaoSeguro({segundo, terceiro});

    EXPECT_EQ(seguro(131770, "situacao_averbacao"), "A");
    EXPECT_EQ(seguro(131771, "situacao_averbacao"), "<null>");
    EXPECT_EQ(seguro(131772, "situacao_averbacao"), "<null>");
    EXPECT_EQ(servico.requests().size(), 2u);  // the third was never sent
    EXPECT_TRUE(logTem("Servico indisponivel", CorLog::Vermelho));
    EXPECT_FALSE(senhaNoLog());

    // An answer that is not XML is refused the same way.
    log.clear();
    // The SOAP envelope is well formed and only the inner text is cut short, so the refusal comes
    // from parsing the Retorno.
    servico.answer(kAcaoAverbacao, respostaAverbacao("<Retorno><AVERBADO>"));
    a->processarAverbacaoSeguro({terceiro});
    EXPECT_TRUE(logTem("não é um XML válido", CorLog::Vermelho));
    EXPECT_EQ(seguro(131772, "situacao_averbacao"), "<null>");
}

TEST_F(AverbacaoCTeTest, ThePasswordGoesOnlyOverHttpsOrToALoopbackHost) {
    novo(131780);
    // Without the loopback exception the password is not sent over plain http.
    AverbacaoCTe semExcecao([this](const std::string& t, CorLog c) { log.emplace_back(t, c); },
                            [this] { return ATMWebSvrPortType(servico.endpoint(), net::defaultSettings()); });
    CTeSelecionado c;
    c.id_cte = 131780;
    c.situacao = "A";
    // averbarCTes is called directly because processarAverbacaoSeguro would log the failure
    // instead of throwing it.
    EXPECT_THROW(semExcecao.averbarCTes({c}), std::runtime_error);
    EXPECT_TRUE(servico.requests().empty());
    // No address set: refused before anything is sent.
    banco.execute("insert into orbek_nfe.parametros (codigo_empresa) values (1) on conflict do nothing");
    // The address belongs to the company's parameters row. The insert before it makes sure that a
    // row exists, so the test covers an empty address and not a missing row.
    banco.execute("update orbek_nfe.parametros set url_averbacao_seguro = null where codigo_empresa = 1");
    EXPECT_THROW(GetATMWebSvrPortType(1), std::runtime_error);
}

} // namespace
