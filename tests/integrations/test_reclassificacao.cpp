// The stock-reclassification webhook against a loopback console (HTTP and HTTPS): the envelope of a
// loading list of several orders, the operation word with an always-POST request, the pairs of
// equal products left out, the four sources each answering only for its own type, and the
// electronic-document manager's hand-off through the registered post.
#include "edoc/manager/servicos_gerenciador.h"
#include "integrations/webhooks/webhooks_api_reclassificacao.h"
#include "platform/db/db.h"
#include "platform/net/http_client.h"
#include "tests/integrations/banco_integracoes.h"
#include "tests/support/loopback_server.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <string>

using namespace orbek;
using namespace orbek::test;
using webhooks::TReclassificacao;

namespace test_reclassificacao {

// The body of an accepting console. Post_Reclassificacao then returns "OK", whereas a body with
// another status and a message is treated as a refusal.
const char* const kOk = R"({"status":"OK","message":""})";

// Loading list 163100: order 1631001 (8, 2 March) with two boxes of C163B into its account product
// C163A, order 1631002 (9, 1 March) with a box of C163C and one of C163A itself. Loading list 163200:
// an order whose only box is of its account product. Note 163401: a received child C163D (material
// 16303) of a parent whose material 16302 is on the note. Table 163501 (cutting, order of C163OP):
// an item C163B with two input lots and an item of the order's own product; two deboning weighings
// of the parent C163E whose component C163D the table moved out by reclassification.
// The rows are committed (the console connection is a separate one) and taken out at the end.
struct ReclassificacaoTest : ::testing::Test {
    // Runs both before and after each test. Rows that refer to others are deleted ahead of them
    // where it matters to the chain, such as weighings before their input lots and products before
    // their materials. A row added in SetUp needs an id inside these ranges or its own statement
    // here, or it stays in the database.
    static void limpa() {
        auto& b = bancoIntegracoes();
        for (const char* sql :
             {"delete from orbek_mat.integracao_log where id_integracao_recurso between 9631 and 9639",
              "delete from orbek_mat.integracao_recurso where id_integracao_api = 9631",
              "delete from orbek_mat.integracao_api where id_integracao_api = 9631",
              "delete from orbek_pec.pesagem_desossa where id_pesagem_desossa between 163501 and 163509",
              "delete from orbek_pcp.lote_entrada where id_lote_entrada between 163501 and 163509",
              "delete from orbek_pcp.item_ordem_producao where id_item_ordem_producao between 163501 and 163509",
              "delete from orbek_pcp.tabela_pcp where id_tabela_pcp = 163501",
              "delete from orbek_pcp.ordem_producao where id_ordem_producao = 163501",
              "delete from orbek_ven.item_recepcao_produto where id_item_recepcao_produto between 163401 and 163409",
              "delete from orbek_ven.recepcao_produto where id_recepcao_produto = 163401",
              "delete from orbek_mat.item_entrada where sequencial_item_entrada = 163401",
              "delete from orbek_mat.nota_entrada where sequencial_nota_entrada = 163401",
              "delete from orbek_ven.item_pedido_lote where id_item_pedido_lote between 1631001 and 1631009",
              "delete from orbek_ven.item_pedido where id_item_pedido between 1631001 and 1631009",
              "delete from orbek_ven.pedido where sequencial_pedido between 1631001 and 1631009",
              "delete from orbek_ven.conta_corrente_produto where id_conta_corrente_produto between 16321 and 16329",
              "delete from orbek_ven.tipo_movimento_estoque where id_tipo_movimento_estoque between 16301 and 16302",
              "delete from orbek_ven.composicao where sequencial_produto = 16316",
              "delete from orbek_ven.produto where sequencial_produto between 16311 and 16319",
              "delete from orbek_mat.material where codigo_material between 16301 and 16303",
              "delete from orbek_fis.tipo_item_efd where id_tipo_item_efd = 16301"})
            b.execute(sql);
    }

    void SetUp() override {
        iniciaTesteConexaoPropria();
        auto& b = bancoIntegracoes();
        // Cleans first because the rows are committed: a run that was cut short never reached
        // TearDown, and its leftovers would collide with the inserts below.
        limpa();
        b.execute("insert into orbek_fis.tipo_item_efd (id_tipo_item_efd, codigo, descricao) values (16301, '00', 'Mercadoria')");
        b.execute("insert into orbek_mat.material (codigo_material, descricao, id_tipo_item_efd) values"
                  " (16301, 'Carne', 16301), (16302, 'Traseiro', null), (16303, 'Alcatra', null)");
        // C163D is the only product with a warehouse of its own, 9. The input lots of its parent
        // have none, so the 9 expected in the EP envelope comes from here.
        b.execute("insert into orbek_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_material,"
                  " apuracao_quantidade_expedida, romaneio_composicao, codigo_almoxarifado) values"
                  " (16311, 'C163A', 'Conta', 16301, 0, 0, null), (16312, 'C163B', 'Caixa B', 16303, 0, 0, null),"
                  " (16313, 'C163C', 'Caixa C', 16303, 0, 0, null), (16315, 'C163D', 'Alcatra', 16303, 1, 0, 9),"
                  " (16316, 'C163E', 'Traseiro', 16302, 0, 0, null), (16317, 'C163OP', 'Produzido', 16303, 0, 0, null)");
        // Makes C163D a component of C163E. This links the weighed parent to the component that
        // the table moved out.
        b.execute("insert into orbek_ven.composicao (sequencial_produto, sequencial_produto_filho, quantidade)"
                  " values (16316, 16315, 2)");
        // The two movement types differ in classification: R for reclassification, V for a sale.
        // The table has one movement of each, and only the R one may show up in the EP envelope.
        b.execute("insert into orbek_ven.tipo_movimento_estoque (id_tipo_movimento_estoque, descricao, classificacao,"
                  " operacao) values (16301, 'Reclassificação saída', 'R', 'S'), (16302, 'Venda', 'V', 'S')");
        // Row 16321 carries no movement data; it only gives the order items their account product
        // C163A. Row 16322 is the reclassification of C163D with 2 pieces and 150 kg, and 16323 is
        // the sale of C163B that must stay out.
        b.execute("insert into orbek_ven.conta_corrente_produto (id_conta_corrente_produto, sequencial_produto,"
                  " id_tipo_movimento_estoque, id_tabela_pcp, quantidade, peso) values"
                  " (16321, 16311, null, null, null, null), (16322, 16315, 16301, 163501, 2, 150),"
                  " (16323, 16312, 16302, 163501, 1, 10)");
        // Loading lists.
        b.execute("insert into orbek_ven.pedido (sequencial_pedido, codigo_empresa, data_emissao, sequencial_romaneio)"
                  " values (1631001, 8, timestamp '2031-03-02 10:00', 163100),"
                  " (1631002, 9, timestamp '2031-03-01 09:30', 163100), (1631003, 8, timestamp '2031-03-03', 163200)");
        // All three items point to the same account row, so C163A is the destination product for
        // both loading lists.
        b.execute("insert into orbek_ven.item_pedido (id_item_pedido, sequencial_pedido, id_conta_corrente_produto)"
                  " values (1631001, 1631001, 16321), (1631002, 1631002, 16321), (1631003, 1631003, 16321)");
        // Boxes are grouped by product: the two of C163B give quantity 2 and weight 20.5 + 19.5 =
        // 40, the one of C163C gives 1 and 30. The box of C163A equals its destination and is
        // dropped, and list 163200 has nothing but such a box.
        b.execute("insert into orbek_ven.item_pedido_lote (id_item_pedido_lote, sequencial_pedido, id_item_pedido,"
                  " sequencial_produto, peso, codigo_almoxarifado) values"
                  " (1631001, 1631001, 1631001, 16312, 20.5, 5), (1631002, 1631001, 1631001, 16312, 19.5, 5),"
                  " (1631003, 1631002, 1631002, 16313, 30, 6), (1631004, 1631002, 1631002, 16311, 25, 6),"
                  " (1631005, 1631003, 1631003, 16311, 18, 5)");
        // Received note.
        b.execute("insert into orbek_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor,"
                  " nota_entrada, serie, data_entrada) values (163401, 8, 16341, 5501, '1', timestamp '2031-04-05')");
        // The NF envelope takes its quantity, 4, from this entry item; the received items below
        // add up to only 3.
        b.execute("insert into orbek_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada, codigo_material,"
                  " quantidade) values (163401, 163401, 16302, 4)");
        // No id links the reception to the note: they share company, supplier, number and series.
        // The series here has a trailing space and the note's has none, so the match has to ignore
        // that space.
        b.execute("insert into orbek_ven.recepcao_produto (id_recepcao_produto, codigo_empresa, codigo_fornecedor,"
                  " nota_entrada, serie) values (163401, 8, 16341, 5501, '1 ')");
        // The second item has quantity 0 but its weight still counts, giving 100 + 50 = 150.
        b.execute("insert into orbek_ven.item_recepcao_produto (id_item_recepcao_produto, id_recepcao_produto,"
                  " sequencial_produto, peso, quantidade, codigo_almoxarifado) values"
                  " (163401, 163401, 16315, 100, 3, 7), (163402, 163401, 16315, 50, 0, 7)");
        // Production table.
        b.execute("insert into orbek_pcp.ordem_producao (id_ordem_producao, codigo_empresa, sequencial_produto)"
                  " values (163501, 8, 16317)");
        // The creation date and the company of the table become "data" and "codigo_empresa" in
        // both the OP and the EP envelope.
        b.execute("insert into orbek_pcp.tabela_pcp (id_tabela_pcp, id_ordem_producao, operacao, data_criacao,"
                  " codigo_empresa) values (163501, 163501, 'C', timestamp '2031-05-06 07:00', 8)");
        // Item 163502 is of the product the order itself makes. Origin and destination would be
        // equal, so the item and its lot 163503 do not appear in the OP envelope.
        b.execute("insert into orbek_pcp.item_ordem_producao (id_item_ordem_producao, id_ordem_producao,"
                  " sequencial_produto) values (163501, 163501, 16312), (163502, 163501, 16317)");
        // The two lots of item 163501 give quantity 2 and weight 12.5 + 7.5 = 20, with warehouse
        // 4. Lots 163504 and 163505 belong to no item; they hold the parent C163E and are reached
        // only through the weighings.
        b.execute("insert into orbek_pcp.lote_entrada (id_lote_entrada, id_item_ordem_producao, sequencial_produto,"
                  " peso, codigo_almoxarifado) values (163501, 163501, 16311, 12.5, 4), (163502, 163501, 16311, 7.5, 4),"
                  " (163503, 163502, 16311, 3, 4), (163504, null, 16316, 80, null), (163505, null, 16316, 70, null)");
        // Ties the two C163E lots to the production order; 80 + 70 gives the same 150 kg as the
        // reclassification movement.
        b.execute("insert into orbek_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, id_lote_entrada, peso)"
                  " values (163501, 163501, 163504, 80), (163502, 163501, 163505, 70)");
    }
    // The registered post outlives the fixture object, so it is emptied here; otherwise a later
    // test would begin with the hand-off already connected.
    void TearDown() override {
        RegistraPostReclassificacao({});
        limpa();
    }

    // The console's API "MarvolenWebhooks" with the resource at the given URL.
    static void console(const std::string& url, const char* recurso = "Reclassificacao") {
        // The resource's stored_procedure column holds the path that is appended to the API's URL,
        // so the request arrives at "/webhook/reclassificacao". A test may pass another resource
        // name to leave the reclassification resource unregistered.
        auto& b = bancoIntegracoes();
        b.execute("insert into orbek_mat.integracao_api (id_integracao_api, nome, url, usuario, senha)"
                  " values (9631, 'MarvolenWebhooks', $1, 'integrador', 'segredo')",
                  {url});
        b.execute("insert into orbek_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, nome_recurso,"
                  " stored_procedure) values (9631, 9631, $1, 'webhook/reclassificacao')",
                  {std::string(recurso)});
    }

    // Uses a new object for each call, so nothing carries over between posts. The result is a
    // text: "OK", or the reason why the document was refused.
    static std::string post(const std::string& id, const std::string& operacao, const std::string& tipo) {
        TReclassificacao w;
        return w.Post_Reclassificacao(id, operacao, tipo, "N");
    }

    // Builds one entry exactly as it must appear in the body. The comparison is by text, so key
    // order and number format count: a weight of 40 must be written "40". Product codes are
    // quoted, warehouse, quantity and weight are not, and the same warehouse serves as origin and
    // destination.
    static std::string item(const char* origem, const char* almox, const char* destino, const char* quantidade,
                            const char* peso) {
        return std::string(R"({"codigo_produto_origem":")") + origem + R"(","codigo_almoxarifado_origem":)" + almox +
               R"(,"id_endereco_origem":" ","codigo_produto_destino":")" + destino +
               R"(","codigo_almoxarifado_destino":)" + almox + R"(,"id_endereco_destino":" ","quantidade":)" +
               quantidade + R"(,"peso":)" + peso + "}";
    }
};

}  // namespace test_reclassificacao

using namespace test_reclassificacao;

TEST_F(ReclassificacaoTest, ALoadingListOfSeveralOrdersIsOneEnvelopeWithTheFirstOrdersDataAndAllItems) {
    LoopbackServer alvo;
    alvo.reply({200, kOk});
    console(alvo.baseUrl());
    EXPECT_EQ(post("163100", "I", "FAT"), "OK");
    const auto pedidos = alvo.requests();
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].method, "POST");
    EXPECT_EQ(pedidos[0].path, "/webhook/reclassificacao");
    // The earlier order (1 March, company 9) gives "dados"; the box of the account's own product
    // is not a pair.
    EXPECT_EQ(pedidos[0].body,
              R"({"documento":"Reclassificacao","operacao":"insert","id_integracao":163100,"dados":{)"
              R"("codigo_empresa":9,"data":"2031-03-01 09:30:00","documento":"ROM163100","itens":[)" +
                  item("C163B", "5", "C163A", "2", "40") + "," + item("C163C", "6", "C163A", "1", "30") + "]}}");
    // The log entry carries the Portuguese word for the operation, while the body carries the
    // English one.
    EXPECT_EQ(primeiroValor("select identificador from orbek_mat.integracao_log where id_integracao_recurso = 9631"),
              "INCLUSÃO");
}

TEST_F(ReclassificacaoTest, TheOperationLetterNamesTheOperationAndTheRequestIsAlwaysAPost) {
    LoopbackServer alvo;
    alvo.reply({200, kOk});
    // The trailing slash checks that a base URL ending in one still leads to a request that
    // reaches the server.
    console(alvo.baseUrl() + "/");
    const struct {
        const char* letra;
        const char* operacao;
        const char* log;
    } casos[] = {{"I", "insert", "INCLUSÃO"}, {"U", "update", "ALTERAÇÃO"}, {"D", "delete", "EXCLUSÃO"}};
    for (const auto& c : casos) {
        // Without clearing, requests from the previous letters would add up and the count of one
        // would fail on the second pass.
        alvo.clearRequests();
        EXPECT_EQ(post("163100", c.letra, "FAT"), "OK") << c.letra;
        const auto pedidos = alvo.requests();
        ASSERT_EQ(pedidos.size(), 1u) << c.letra;
        EXPECT_EQ(pedidos[0].method, "POST") << c.letra;
        // The closing quote is part of the search text, so a longer word that merely starts with
        // the expected one does not match.
        EXPECT_NE(pedidos[0].body.find(std::string(R"("operacao":")") + c.operacao + "\""), std::string::npos)
            << c.letra;
        // Each pass adds a log row, so the newest is put first and its text is the value read.
        EXPECT_EQ(primeiroValor("select identificador from orbek_mat.integracao_log where id_integracao_recurso = 9631"
                                " order by id_integracao_log desc"),
                  c.log);
    }
}

TEST_F(ReclassificacaoTest, EachSourceAnswersOnlyForItsOwnType) {
    LoopbackServer alvo;
    alvo.reply({200, kOk});
    console(alvo.baseUrl());
    // The first three cases each find their document in their own source. The others use ids that
    // exist under a different type, an unknown type, or an id that is no number. In the OP case
    // the origin is the order's product C163OP, not the C163A of the input lots; in the NF case
    // both sides are material codes, 16302 into 16303.
    const struct {
        const char* id;
        const char* tipo;
        std::string dados;  // empty: nothing is sent
    } casos[] = {
        {"163501", "OP",
         R"("dados":{"codigo_empresa":8,"data":"2031-05-06 07:00:00","documento":"OP163501","itens":[)" +
             ReclassificacaoTest::item("C163OP", "4", "C163B", "2", "20") + "]}"},
        {"163501", "EP",
         R"("dados":{"codigo_empresa":8,"data":"2031-05-06 07:00:00","documento":"EP163501","itens":[)" +
             ReclassificacaoTest::item("16303", "9", "C163OP", "2", "150") + "]}"},
        {"163401", "NF",
         R"("dados":{"codigo_empresa":8,"data":"2031-04-05 00:00:00","documento":"NE163401","itens":[)" +
             ReclassificacaoTest::item("16302", "7", "16303", "4", "150") + "]}"},
        {"163501", "FAT", ""},
        {"163100", "OP", ""},
        {"163401", "EP", ""},
        {"163501", "XX", ""},
        {"não é número", "FAT", ""},
    };
    for (const auto& c : casos) {
        alvo.clearRequests();
        // Finding no document is not an error: the answer is "OK" here too, so only the request
        // count tells a sent document from one that was skipped.
        EXPECT_EQ(post(c.id, "I", c.tipo), "OK") << c.tipo << " " << c.id;
        const auto pedidos = alvo.requests();
        if (c.dados.empty()) {
            EXPECT_TRUE(pedidos.empty()) << c.tipo << " " << c.id;
            continue;
        }
        ASSERT_EQ(pedidos.size(), 1u) << c.tipo;
        // The search text starts at "dados" and runs to the end of the item list, so an extra
        // item, such as the equal pair of the production table, would break the match.
        EXPECT_NE(pedidos[0].body.find(c.dados), std::string::npos) << c.tipo << ": " << pedidos[0].body;
    }
}

TEST_F(ReclassificacaoTest, ADocumentWhosePairsAllHaveEqualProductsIsRefusedWithoutARequest) {
    LoopbackServer alvo;
    alvo.reply({200, kOk});
    console(alvo.baseUrl());
    // The order exists but no pair is left after the equal ones are dropped. That gives a refusal
    // text, unlike an id for which nothing is found at all, which gives "OK".
    EXPECT_EQ(post("163200", "I", "FAT"), "Não foi encontrado o item para a Reclassificacao informada: 163200");
    EXPECT_EQ(alvo.requestCount(), 0u);
}

TEST_F(ReclassificacaoTest, WithoutTheResourceNothingIsSent) {
    LoopbackServer alvo;
    alvo.reply({200, kOk});
    // The API row is there but its only resource has another name, so the webhook counts as
    // switched off: no request and no error.
    console(alvo.baseUrl(), "OrdemCompraAnimais");
    EXPECT_EQ(post("163100", "I", "FAT"), "OK");
    EXPECT_EQ(alvo.requestCount(), 0u);
}

TEST_F(ReclassificacaoTest, TheManagersHandOffPostsOverHttpsAndRaisesTheConsolesRefusal) {
    // The server's certificate is signed by an authority made for this test, so a client accepts
    // it only once that authority is in its CA bundle.
    TestCertificateAuthority ca;
    LoopbackServer alvo(ca.issue());
    net::Settings http = net::defaultSettings();
    http.caBundleFile = ca.caFile().string();
    // enviarWebhookReclassificacao takes only an id and a letter, so the CA file can reach it only
    // through the process-wide defaults. They must be set before the first HTTPS post.
    net::setDefaultSettings(http);
    console(alvo.baseUrl());

    // Not registered: the stand-in refusal.
    RegistraPostReclassificacao({});
    // A try block instead of EXPECT_THROW, because the text of the exception is compared.
    // ADD_FAILURE records a missing exception, which would otherwise let the test pass.
    try {
        enviarWebhookReclassificacao("163100", "D");
        ADD_FAILURE() << "expected a refusal";
    } catch (const std::exception& e) {
        EXPECT_EQ(std::string(e.what()), std::string("Erro ao comunicar com o WebHooks \r") + kMsgWebhookIndisponivel);
    }
    // With no post registered the refusal comes before any network traffic.
    EXPECT_EQ(alvo.requestCount(), 0u);

    // From here on the hand-off reaches the real webhook code, and the same call that has just
    // failed goes through.
    webhooks::RegistraWebhookReclassificacao();
    alvo.reply({200, kOk});
    EXPECT_NO_THROW(enviarWebhookReclassificacao("163100", "D"));
    auto pedidos = alvo.requests();
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].method, "POST");
    // The hand-off is given no document type, yet the body holds the loading list's data: company
    // 9 comes from its earliest order. The letter D arrives as "delete".
    EXPECT_NE(pedidos[0].body.find(R"("operacao":"delete","id_integracao":163100,"dados":{"codigo_empresa":9,)"),
              std::string::npos);

    alvo.clearRequests();
    // The HTTP status is still 200, so the refusal has to be read from the "status" field of the
    // body.
    alvo.reply({200, R"({"status":"ERRO","message":"Estoque fechado no ERP"})"});
    try {
        enviarWebhookReclassificacao("163100", "D");
        ADD_FAILURE() << "expected the console's refusal";
    } catch (const std::exception& e) {
        // The console's message follows the fixed prefix and a carriage return, in the same place
        // as the text for an unregistered post, so callers see one format for both failures.
        EXPECT_EQ(std::string(e.what()), "Erro ao comunicar com o WebHooks \rEstoque fechado no ERP");
    }
    // One request in total: a refusal by the console is not tried again.
    EXPECT_EQ(alvo.requestCount(), 1u);
}
