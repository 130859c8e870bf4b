// The settlement webhook against a loopback console: the "AcertoPecuarista" envelope of a close
// ("insert") and of a reopening ("delete", also by POST), the documents it lists (typed by their
// notes, the rancher's producer notes left out, a complement with the note it complements), the
// refusals before anything is sent, and no post while the console lacks the resource.
#include "faturamento_fixture.h"

#include "settlement/u_acerto_pecuarista.h"
#include "tests/support/loopback_server.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <map>
#include <string>

using namespace orbek;
using namespace orbek::test::faturamento;
using orbek::test::LoopbackServer;

namespace {

const char* const kOk = R"({"status":"OK","message":""})";

}  // namespace

struct AcertoPecuaristaTest : WebhookFatTest {
    AcertoPecuaristaTest() : WebhookFatTest(746) {}
    void SetUp() override {
        WebhookFatTest::SetUp();
        admin().execute("update orbek_ven.entidade set cpf_cnpj = '123.456.789-09' where id_entidade = 7001");
    }

    // An electronic note with one item; returns nothing, the note id is the key given.
    static void notaEletronica(double id, double numero, const std::string& serie, const std::string& especie,
                               double valor, const std::string& produto) {
        admin().execute("insert into orbek_nfe.nota_fiscal (id_nota_fiscal, situacao, codigo_empresa, numero_documento,"
                        " serie, especie, cnpj_cpf_dest, data_emissao, valor_total)"
                        " values ($1, 'A', 7, $2, $3, $4, '123.456.789-09', timestamp '2031-03-04 10:00', $5)",
                        {id, numero, serie, especie, valor});
        admin().execute("insert into orbek_nfe.item_nota (id_item_nota, id_nota_fiscal, codigo_produto, quantidade,"
                        " valor_unitario, total_item) values ($1, $1, $2, 10, $3 / 10, $3)",
                        {id, produto, valor});
    }

    // An entry note of company 7 bound to its electronic note.
    static void notaEntrada(double seq, double numero, const std::string& serie, const std::string& natureza) {
        admin().execute("insert into orbek_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, nota_entrada,"
                        " serie, especie, id_nota_fiscal, natureza_operacao) values ($1, 7, $2, $3, 'NFE', $1, $4)"
                        " on conflict (sequencial_nota_entrada) do update set nota_entrada = $2, serie = $3,"
                        " especie = 'NFE', id_nota_fiscal = $1, natureza_operacao = $4",
                        {seq, numero, serie, natureza});
    }

    // A settlement of its own order with its entry note (number 5000 + the id's last three digits:
    // a number is given once in its series), one electronic note, and the payment lines asked for.
    static void acerto(double id, int linhasPagamento) {
        ordemFat(id, "RE", 0, false);
        acertoFat(id, id, "C", 1000, "F", "");
        admin().execute("update orbek_pec.acerto set data = timestamp '2031-03-05 00:00', valor_liquido = 900,"
                        " adiantamento_compra = 100 where id_acerto = $1",
                        {id});
        const double numero = 5000 + std::fmod(id, 1000);
        notaEletronica(id, numero, "1", "NFE", 1000, "E7461");
        notaEntrada(id, numero, "1", "1101 - Compra para industrialização");
        for (int i = 0; i < linhasPagamento; ++i)
            admin().execute("insert into orbek_pec.acerto_forma_pagamento (id_acerto_forma_pagamento, id_acerto,"
                            " codigo_forma_pagamento, sequencial_especie_titulo, data, valor, situacao_pagamento)"
                            " values ($1 * 10 + $2::int, $1, 3, 7, timestamp '2031-04-01 00:00' + ($2::int * interval"
                            " '30 days'), 450, 'C')",
                            {id, static_cast<double>(i)});
    }
};

TEST_F(AcertoPecuaristaTest, CloseAndReopenPostTheSettlementEnvelopeByPost) {
    admin().execute("insert into orbek_pec.especie_gado (id_especie_gado, descricao, codigo_material_recebimento)"
                    " values (7461, 'Boi Webhook', 90001)");
    acerto(746001, 2);
    LoopbackServer servidor;
    servidor.reply({200, kOk});
    console(servidor.url("/"));

    TAcertoPecuarista webhook;
    EXPECT_EQ(webhook.Post_AcertoPecuarista("746001", "I", "N"), "OK");
    auto pedidos = servidor.requests();
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].method, "POST");
    EXPECT_EQ(pedidos[0].path, "/webhook/acerto");
    EXPECT_EQ(pedidos[0].body,
              R"({"documento":"AcertoPecuarista","operacao":"insert","id_integracao":746001,"dados":{)"
              R"("codigo_empresa":7,"id_acerto":746001,"data":"2031-03-05 00:00:00","cnpj":"123.456.789-09",)"
              R"("id_ordem_compra":746001,"valor_total":1000,"adiantamento":100,"saldo":900,)"
              R"("forma_pagamento":[{"codigo_forma_pagamento":3,"codigo_especie_titulo":7,)"
              R"("data_vencimento":"2031-04-01 00:00:00","valor":450},{"codigo_forma_pagamento":3,)"
              R"("codigo_especie_titulo":7,"data_vencimento":"2031-05-01 00:00:00","valor":450}],)"
              R"("documentos":[{"codigo_empresa":7,"tipo":"N","documento":5001,"especie":"NFE","serie":"1",)"
              R"("cnpj":"123.456.789-09","data_emissao":"2031-03-04 10:00:00","valor":1000,)"
              R"("itens":[{"codigo_produto":90001,"quantidade":10,"valor_unitario":100,"valor_total":1000,)"
              R"("nf_origem":"","serie_origem":"","item_origem":0}]}]}})");

    // The reopening posts the same document as "delete", by POST too.
    servidor.clearRequests();
    EXPECT_EQ(webhook.Post_AcertoPecuarista("746001", "D", "N"), "OK");
    pedidos = servidor.requests();
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].method, "POST");
    EXPECT_EQ(pedidos[0].body.rfind(R"({"documento":"AcertoPecuarista","operacao":"delete","id_integracao":746001,)", 0),
              0u)
        << pedidos[0].body;
}

TEST_F(AcertoPecuaristaTest, WithoutTheResourceNothingIsReadOrSent) {
    LoopbackServer servidor;
    TAcertoPecuarista webhook;
    // No API at all, then the API without URL: even a settlement that does not exist is "OK".
    EXPECT_EQ(webhook.Post_AcertoPecuarista("746999", "I", "N"), "OK");
    console("");
    EXPECT_EQ(webhook.Post_AcertoPecuarista("746999", "I", "N"), "OK");
    EXPECT_FALSE(webhook.TDadosAcerto.Active());
    EXPECT_EQ(servidor.requestCount(), 0u);
}

TEST_F(AcertoPecuaristaTest, ASettlementThatCannotBeDescribedIsNotSent) {
    acerto(746011, 0);  // no payment line
    acerto(746012, 1);  // no electronic note behind its entry note
    admin().execute("update orbek_mat.nota_entrada set id_nota_fiscal = null where sequencial_nota_entrada = 746012");
    acerto(746013, 1);  // the console refuses it
    LoopbackServer servidor;
    servidor.replyTo("POST", "/webhook/acerto", {200, R"({"status":"ERRO","message":"Acerto recusado pelo ERP"})"});
    console(servidor.url(""));

    struct Caso {
        const char* id;
        const char* resultado;
        size_t enviados;
    };
    const Caso casos[] = {
        {"746010", "Acerto não localizado, verifique!", 0},
        {"7460x1", "Acerto não localizado, verifique!", 0},
        {"746011", "Acerto não existe forma de pagamento", 0},
        {"746012", "Não foi encontrado documento para o acerto informado", 0},
        {"746013", "Acerto recusado pelo ERP", 1},
    };
    for (const Caso& c : casos) {
        servidor.clearRequests();
        TAcertoPecuarista webhook;
        EXPECT_EQ(webhook.Post_AcertoPecuarista(c.id, "I", "N"), c.resultado) << c.id;
        EXPECT_EQ(servidor.requestCount(), c.enviados) << c.id;
    }
}

TEST_F(AcertoPecuaristaTest, DocumentsAreTypedByTheirNotesAndTheProducerNotesStayOut) {
    // A legal-entity settlement with two registered notes: one received for slaughter by others
    // ("B"), one the rancher's ("C"); a complement of the latter naming it; an exit devolution
    // ("D"); and an electronic note that repeats a producer note of the order (left out).
    acerto(746021, 1);
    admin().execute("update orbek_pec.acerto set acerto_pessoa_juridica = 1 where id_acerto = 746021");
    notaEletronica(746022, 6001, "2", "NFE", 300, "E1");
    notaEntrada(746022, 6001, "2", "1901 - Remessa para abate");
    notaEletronica(746023, 6002, "2", "NFE", 400, "E1");
    notaEntrada(746023, 6002, "2", "1101 - Compra");
    notaEletronica(746024, 6003, "2", "NFE", 50, "77");
    notaEntrada(746024, 6003, "2", "1101 - Complemento");
    admin().execute("update orbek_mat.nota_entrada set nota_complemento = 6002, serie_complemento = '2'"
                    " where sequencial_nota_entrada = 746024");
    admin().execute("insert into orbek_nfe.nota_fiscal_cce (id_nota_fiscal_cce, id_nota_fiscal, nota_referenciada,"
                    " serie_referenciada) values (746024, 746024, 6002, '2')");
    admin().execute("insert into orbek_pec.acerto_nota_fiscal (id_acerto_nota_fiscal, id_acerto, sequencial_nota_entrada,"
                    " tipo_nota) values (746022, 746021, 746022, 'J'), (746023, 746021, 746023, 'J')");
    notaEletronica(746025, 7001, "3", "NFE", 20, "77");
    admin().execute("insert into orbek_mat.nota_saida (sequencial_nota_saida, id_nota_fiscal) values (746025, 746025)");
    admin().execute("update orbek_pec.acerto set seq_nota_saida_devolucao = 746025 where id_acerto = 746021");
    notaEletronica(746026, 8001, "4", "NFP", 999, "77");
    notaEntrada(746026, 8001, "4", "1101");
    admin().execute("update orbek_mat.nota_entrada set especie = 'NFP' where sequencial_nota_entrada = 746026");
    admin().execute("insert into orbek_pec.acerto_nota_fiscal (id_acerto_nota_fiscal, id_acerto, sequencial_nota_entrada,"
                    " tipo_nota) values (746026, 746021, 746026, 'J')");
    admin().execute("insert into orbek_pec.nota_fiscal_produtor (id_nota_fiscal_produtor, id_ordem_compra_gado,"
                    " numero_nota_fiscal_produtor, serie, especie) values (746026, 746021, 8001, '4', 'NFP')");

    LoopbackServer servidor;
    servidor.reply({200, kOk});
    console(servidor.url("/"));
    TAcertoPecuarista webhook;
    ASSERT_EQ(webhook.Post_AcertoPecuarista("746021", "I", "N"), "OK");
    ASSERT_EQ(servidor.requestCount(), 1u);
    const auto corpo = nlohmann::json::parse(servidor.requests()[0].body);
    std::map<double, nlohmann::json> porNumero;
    for (const auto& d : corpo["dados"]["documentos"]) {
        EXPECT_FALSE(d.contains("id_nota_fiscal"));
        porNumero[d["documento"].get<double>()] = d;
    }
    // The settlement's own entry note is not sent once notes are registered.
    EXPECT_EQ(porNumero.size(), 4u);
    EXPECT_EQ(porNumero.count(5001), 0u);
    EXPECT_EQ(porNumero.count(8001), 0u);
    EXPECT_EQ(porNumero[6001]["tipo"], "B");
    EXPECT_EQ(porNumero[6002]["tipo"], "C");
    EXPECT_EQ(porNumero[7001]["tipo"], "D");
    const auto& complemento = porNumero[6003];
    EXPECT_EQ(complemento["tipo"], "C");
    ASSERT_EQ(complemento["itens"].size(), 1u);
    EXPECT_EQ(complemento["itens"][0]["codigo_produto"], 77);
    EXPECT_EQ(complemento["itens"][0]["nf_origem"], "6002");
    EXPECT_EQ(complemento["itens"][0]["serie_origem"], "2");
    EXPECT_EQ(complemento["itens"][0]["item_origem"], 77);
    // A note that complements nothing names no origin (empty and 0, as the converter writes nulls).
    EXPECT_EQ(porNumero[6002]["itens"][0]["nf_origem"], "");
    EXPECT_EQ(porNumero[6002]["itens"][0]["item_origem"], 0);
}
