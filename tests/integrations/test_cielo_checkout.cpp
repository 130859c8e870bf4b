// The card checkout against a loopback card service: the link's body and what its answer writes,
// the capture's path and amount, the refusals before any request, the token refresh, the expired
// link payment, the status texts, and an operation whose resource is not configured.
#include "integrations/checkout/cielo_api_checkout.h"
#include "platform/db/db.h"
#include "platform/net/http_client.h"
#include "platform/net/json.h"
#include "tests/integrations/banco_integracoes.h"
#include "tests/support/loopback_server.h"
#include "tests/support/test_database.h"

#include <QDateTime>

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <string>
#include <vector>

using namespace orbek;
using namespace orbek::test;
using checkout::TCieloCheckout;

namespace test_cielo_checkout {

// Kept as text because the checkout's operations take the order's number as a string.
constexpr const char* kPedidoCartao = "1630001";
// Stored on the API with a validity still ahead, so the tests that leave the validity alone expect
// to see it as the bearer token without a token request.
constexpr const char* kTokenCartao = "tok-cartao-163";
constexpr const char* kSenhaCartao = "S3nh@Cielo";

// One row of the order's card history, as text. The members follow the column order of the select
// in historico(), which fills them by position.
struct HistoricoCartao {
    std::string operacao, valor, status, link, bandeira;
};

// API 9501 of the card service at a loopback server, species 16301 paying by it (10 % surcharge)
// and order 1630001 with two items. The rows are committed (the checkout writes on a connection of
// its own, logged in as a plant user) and taken out again at the end.
struct CieloCheckoutTest : ::testing::Test {
    LoopbackServer servico;

    // Removes what the tests commit. It runs before each test as well as after, so rows left by a
    // run that was cut short do not collide with the fixed ids. Rows that refer to an order, such
    // as items, titles and history, go before the order, and log and resources before their API.
    // History rows take their ids from a sequence, so they are found by the order's number.
    static void limpa() {
        auto& b = bancoIntegracoes();
        for (const char* sql :
             {"delete from orbek.notificacao where tabela = 'ORBEK_VEN.PEDIDO' and chave like '16300%'",
              "delete from orbek_ven.historico_transacao_cartao where sequencial_pedido between 1630001 and 1630009",
              "delete from orbek_fin.relacionamento_titulo_receber where sequencial_pedido between 1630001 and 1630009",
              "delete from orbek_fin.titulo_receber where sequencial_titulo_receber between 1630001 and 1630009",
              "delete from orbek_ven.item_pedido where sequencial_pedido between 1630001 and 1630009",
              "delete from orbek_ven.pedido where sequencial_pedido between 1630001 and 1630009",
              "delete from orbek_ven.produto where sequencial_produto in (16301, 16302)",
              "delete from orbek_fin.especie_cobranca where id_especie_cobranca in (16301, 16302)",
              "delete from orbek.auto_texto where id_auto_texto = 16301",
              "delete from orbek.processo_notificacao where id_processo_notificacao = 16301",
              "delete from orbek_ven.entidade where id_entidade = 16301",
              "delete from orbek_mat.integracao_log where id_integracao_recurso between 9501 and 9599",
              "delete from orbek_mat.integracao_recurso where id_integracao_api = 9501",
              "delete from orbek_mat.integracao_api where id_integracao_api = 9501"})
            b.execute(sql);
    }

    // Clearing comes after iniciaTesteConexaoPropria has ended any open transaction; from there on
    // each statement commits by itself and is visible to the checkout's own connection.
    void SetUp() override {
        iniciaTesteConexaoPropria();
        auto& b = bancoIntegracoes();
        limpa();
        // One hour ahead, in the day-first text form in which the column keeps the validity, so
        // that no test renews the token unless it changes this value.
        const std::string validade =
            QDateTime::currentDateTime().addSecs(3600).toString("dd/MM/yyyy HH:mm:ss").toStdString();
        b.execute("insert into orbek_mat.integracao_api (id_integracao_api, nome, url, usuario, senha, token,"
                  " validade_token) values (9501, 'Checkout Cielo', $1, 'loja', $2, $3, $4)",
                  {servico.baseUrl(), std::string(kSenhaCartao), std::string(kTokenCartao), validade});
        // Three operations share the service "links" and three share "orders"; the rest of the
        // path is what tells them apart. ExcluirLinkPagamento has no row here, and the test of
        // operations without a resource depends on that.
        b.execute("insert into orbek_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, nome_recurso,"
                  " stored_procedure) values (9501, 9501, 'Token', 'oauth/token'),"
                  " (9502, 9501, 'CriarLinkPagamento', 'links'), (9503, 9501, 'ConsultarLinkPagamento', 'links'),"
                  " (9504, 9501, 'ConsultarPagamentoIDLink', 'links'), (9505, 9501, 'CapturarTransacao', 'orders'),"
                  " (9506, 9501, 'CancelarTransacao', 'orders'),"
                  " (9507, 9501, 'ConsultarPagamentoCheckoutOrderNumber', 'orders')");
        b.execute("insert into orbek.processo_notificacao (id_processo_notificacao, descricao, remetente_default)"
                  " values (16301, 'Link de pagamento', 'vendas@boavista.test')");
        // The words in angle brackets are placeholders: the test that creates a link expects the
        // message with the link's address in place of the second one.
        b.execute("insert into orbek.auto_texto (id_auto_texto, id_processo_notificacao, assunto, mensagem) values"
                  " (16301, 16301, 'Pedido <NUMERO_PEDIDO>', 'Pague pelo link <LINK_PAGAMENTO>')");
        // This entity is the customer of both orders, and its e-mail is the recipient expected on
        // the notification.
        b.execute("insert into orbek_ven.entidade (id_entidade, codigo_entidade, nome, e_mail) values"
                  " (16301, 16301, 'Cliente Cartão', 'cliente@cartao.test')");
        // Only the first species is tied to the card API, with a surcharge of 10 per cent and the
        // text of the notification. The second has no API and serves the refusal of an order that
        // is not paid by card.
        b.execute("insert into orbek_fin.especie_cobranca (id_especie_cobranca, descricao, tipo_integracao_api,"
                  " id_integracao_api, prec_acresc_pre_autorizado, id_auto_texto_integracao) values"
                  " (16301, 'Cartão Cielo', 1, 9501, 10, 16301), (16302, 'Boleto', 0, null, null, null)");
        // The first product is sold by unit but weighed in KG, so its quantity has to be
        // converted: with the mean stock weight of 1.5, 4 units make 6 kg. The second is already
        // sold by KG and needs no weights.
        b.execute("insert into orbek_ven.produto (sequencial_produto, codigo_produto, descricao, unidade_medida,"
                  " unidade_peso, peso_liquido, peso_medio_estoque) values"
                  " (16301, 'P1', 'Picanha Bovina Maturada Especial', 'UN', 'KG', 1.2, 1.5),"
                  " (16302, 'P2', 'Costela', 'KG', null, null, null)");
        // The first order is paid through the card species, the second through the one without an
        // API. Both start in situation 'D', which lets a test see the change to 'E'.
        b.execute("insert into orbek_ven.pedido (sequencial_pedido, codigo_cliente, numero_pedido,"
                  " id_especie_cobranca, data_entrega, situacao) values"
                  " (1630001, 16301, 5501, 16301, localtimestamp(0) + interval '2 days', 'D'),"
                  " (1630002, 16301, 5502, 16302, null, 'D')");
        // The two items reach their amounts by different ways. The first is not weighed: 4 units
        // at 1.5 kg give 6 kg, and at 50 each 300.00. The second has a weighed quantity of 10.5,
        // used in place of the 10 ordered, and at 20 each gives 210.00. Together they make 510.00.
        b.execute("insert into orbek_ven.item_pedido (id_item_pedido, sequencial_pedido, sequencial_produto, quantidade,"
                  " valor_unitario, expedido, quantidade_pesada, embalagem) values"
                  " (1630001, 1630001, 16301, 4, 50, 0, null, null), (1630002, 1630001, 16302, 10, 20, 1, 10.5, 'L')");
    }
    void TearDown() override { limpa(); }

    // The first value of the first row, or a marker text when there is no row or the value is
    // null, so that a stored empty text can be told apart from a missing one.
    std::string consulta(const std::string& sql) {
        db::Result r = bancoIntegracoes().execute(sql);
        return PQntuples(r.get()) > 0 && !PQgetisnull(r.get(), 0, 0) ? PQgetvalue(r.get(), 0, 0) : "<null>";
    }
    // Column and order are joined into the statement as they stand, so the column may be any SQL
    // expression over the order's row.
    std::string colunaPedido(const char* coluna, const char* pedido = kPedidoCartao) {
        return consulta(std::string("select ") + coluna + " from orbek_ven.pedido where sequencial_pedido = " + pedido);
    }
    // The order's history, oldest first, so back() is the row written last. The status is reduced
    // to a whole number before it becomes text, while the amount keeps its two decimals, as in
    // "561.00".
    std::vector<HistoricoCartao> historico(const char* pedido = kPedidoCartao) {
        db::Result r = bancoIntegracoes().execute(
            std::string("select operacao, coalesce(valor::text, ''), status::bigint::text, coalesce(link_preautorizacao, ''),"
                        " coalesce(bandeira, '') from orbek_ven.historico_transacao_cartao where sequencial_pedido = ") +
            pedido + " order by id_historico_transacao_cartao");
        std::vector<HistoricoCartao> v;
        for (int i = 0; i < PQntuples(r.get()); ++i)
            v.push_back({PQgetvalue(r.get(), i, 0), PQgetvalue(r.get(), i, 1), PQgetvalue(r.get(), i, 2),
                         PQgetvalue(r.get(), i, 3), PQgetvalue(r.get(), i, 4)});
        return v;
    }
    // An earlier link of the order: its id, order number and the amount sent.
    void linkEmitido(const char* cartao = "P", const char* valor = "1500.00") {
        auto& b = bancoIntegracoes();
        // Puts the order in the state that follows a link's creation, without a request: the
        // operations find the link's id and order number here, and the card situation is the
        // caller's choice.
        b.execute("update orbek_ven.pedido set id_link = 'lnk-1', order_number_link = 'ORD-9', cartao_situacao = $1"
                  " where sequencial_pedido = 1630001",
                  {std::string(cartao)});
        // The authorisation row holds the amount sent to the card service, against which a capture
        // is measured. Its validity ended a day ago, which the expired-payment test needs.
        b.execute("insert into orbek_ven.historico_transacao_cartao (id_historico_transacao_cartao, sequencial_pedido,"
                  " operacao, data, vigencia_autorizacao, valor, status) values"
                  " (nextval('orbek_ven.sq_historico_transacao_cartao'), 1630001, 'A', localtimestamp(0),"
                  "  localtimestamp(0) - interval '1 day', $1::numeric, 1)",
                  {std::string(valor)});
    }
};

}  // namespace test_cielo_checkout

using namespace test_cielo_checkout;

// Follows a link from the order's items to the body sent, and from the answer to the order, its
// history and the customer's notification.
TEST_F(CieloCheckoutTest, CreatingALinkSendsItsBodyAndRecordsTheLink) {
    servico.replyTo("POST", "/links",
                    {201, R"({"id": "lnk-77", "shortUrl": "https://cielo.test/l/77", "price": 56100,
                             "expirationDate": "2026-12-31T23:00:00"})"});
    TCieloCheckout checkout;
    std::string retorno;
    ASSERT_EQ(checkout.CriarLinkPagamento(kPedidoCartao, retorno), "OK");
    ASSERT_EQ(servico.requestCount(), 1u);
    const RecordedRequest r = servico.requests().front();
    EXPECT_EQ(r.header("Authorization"), std::string("Bearer ") + kTokenCartao);
    // Product names are fitted to 20 characters: the first is cut to "Picanha Bovina Matur" and
    // "Costela" is padded with blanks. The price is 510.00 plus 10 per cent, 561.00, written
    // without separator as 56100. The weight is 6 + 10.5 = 16.5 kg, written as 16500.
    const std::string esperado =
        R"x({"Type":"Asset","name":"Pedido (5501)","description":"Picanha Bovina Matur - 6,000(KG) - R$ 300,00|)x"
        R"x(Costela              - 10,500(KG) - R$ 210,00|","showDescription":"true","price":"56100",)x"
        R"x("weight":"16500","shipping":{"type":"Free"},"SoftDescriptor":"Pedido5501"})x";
    // The body is compared as text, not as parsed JSON, so the order of the keys and the numbers
    // written as strings are fixed too.
    EXPECT_EQ(r.body, esperado)
        << "510,00 with the species' 10 %; 6 kg of units and 10,5 kg weighed";
    EXPECT_EQ(colunaPedido("id_link"), "lnk-77");
    EXPECT_EQ(colunaPedido("url_link"), "https://cielo.test/l/77");
    EXPECT_EQ(colunaPedido("situacao"), "E");
    EXPECT_EQ(colunaPedido("cartao_situacao"), "P");
    const auto h = historico();
    ASSERT_EQ(h.size(), 1u);
    EXPECT_EQ(h[0].operacao, "A");
    // The history keeps the amount with the surcharge, the same one the body carried, and not the
    // 510.00 of the items.
    EXPECT_EQ(h[0].valor, "561.00");
    EXPECT_EQ(h[0].status, "1");
    EXPECT_EQ(h[0].link, "https://cielo.test/l/77");
    // Both halves are checked at once: the template with the link filled in, and the address taken
    // from the customer.
    EXPECT_EQ(consulta("select mensagem || ' / ' || destinatario from orbek.notificacao where chave = '1630001'"),
              "Pague pelo link https://cielo.test/l/77 / cliente@cartao.test");
}

// Each refusal has its own message and must come before the network. The cases go from an order
// that does not exist to one that lacks only the link, then to states that need a link already
// issued.
TEST_F(CieloCheckoutTest, RefusalsComeBeforeAnyRequest) {
    TCieloCheckout checkout;
    // A value the operations must leave alone: it is compared at the end to show that no refusal
    // wrote to the answer parameter.
    std::string retorno = "antes";
    struct Caso {
        const char* pedido;
        // A pointer to the operation, so that one table can hold cases of different methods with
        // the same signature.
        std::string (TCieloCheckout::*operacao)(const std::string&, std::string&);
        const char* mensagem;
    } casos[] = {
        {"1630009", &TCieloCheckout::ConsultarLinkPagamento, "Pedido não foi encontrado, Verifique."},
        {"abc", &TCieloCheckout::ConsultarLinkPagamento, "Pedido não foi encontrado, Verifique."},
        {"1630002", &TCieloCheckout::ConsultarLinkPagamento,
         "Espécie de Cobrança não configurada para Checkout Cielo, Verifique."},
        {kPedidoCartao, &TCieloCheckout::ConsultarLinkPagamento, "ID Link Checkout Cielo não localizado, Verifique."},
        {kPedidoCartao, &TCieloCheckout::ConsultarPagamentoCheckoutOrderNumber,
         "Order Number Link não gerado para o pedido, Verifique."},
    };
    // An order number that is not numeric, like "abc", is answered in the same way as an unknown
    // order, with no exception.
    for (const Caso& c : casos) EXPECT_EQ((checkout.*c.operacao)(c.pedido, retorno), c.mensagem) << c.pedido;

    // The link exists but its card situation is already cancelled, so what is refused is a second
    // cancellation.
    linkEmitido("C");
    EXPECT_EQ(checkout.CancelarTransacao(kPedidoCartao, retorno),
              "A Transação já está cancelado no sistema Cielo, Verifique.");
    // Titles of 1.600,00 against 1.500,00 sent: the capture is refused.
    auto& b = bancoIntegracoes();
    // Back to pending, so that the capture is judged by its amounts and not by the cancelled
    // situation.
    b.execute("update orbek_ven.pedido set cartao_situacao = 'P' where sequencial_pedido = 1630001");
    b.execute("insert into orbek_fin.titulo_receber (sequencial_titulo_receber, valor) values (1630001, 1600)");
    // The title counts for the order only through this relation row.
    b.execute("insert into orbek_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_nota_saida,"
              " sequencial_pedido) values (1630001, 1630001, 1630001)");
    EXPECT_EQ(checkout.CapturarTransacao(kPedidoCartao, retorno),
              "O Valor Total da Nota Fiscal é maior que o Valor enviado para Pagamento Cartão de Crédito, Verifique.");
    EXPECT_EQ(retorno, "antes");
    EXPECT_EQ(servico.requestCount(), 0u);
}

// Three captures of the same order: without titles, with titles below the amount authorised, and
// one the service denies.
TEST_F(CieloCheckoutTest, CaptureGoesToTheWholeOrThePartialAmount) {
    TCieloCheckout checkout;
    std::string retorno;
    linkEmitido("P", "1500.00");
    servico.reply({200, R"({"status": 2})"});
    // The order has no titles yet, so the whole 1500.00 is captured and the path carries no
    // amount.
    ASSERT_EQ(checkout.CapturarTransacao(kPedidoCartao, retorno), "OK");
    EXPECT_EQ(servico.requests().back().target, "/orders/ORD-9/capture");
    EXPECT_EQ(servico.requests().back().method, "PUT");
    EXPECT_EQ(colunaPedido("cartao_situacao"), "A");
    // The capture adds a history row of its own, marked 'V', after the authorisation's 'A'.
    EXPECT_EQ(historico().back().operacao, "V");
    EXPECT_EQ(historico().back().valor, "1500.00");
    EXPECT_EQ(historico().back().status, "2");

    // Titles of 1.200,00: the amount goes in the path, and the history row takes it.
    auto& b = bancoIntegracoes();
    // 1200.00 is below the 1500.00 authorised, so the capture is partial: the amount is sent
    // without its separator, 120000.
    b.execute("insert into orbek_fin.titulo_receber (sequencial_titulo_receber, valor) values (1630001, 1200)");
    b.execute("insert into orbek_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_nota_saida,"
              " sequencial_pedido) values (1630001, 1630001, 1630001)");
    // A further authorisation row of 1500, so that the latest history row is again an
    // authorisation and not the capture made above.
    b.execute("insert into orbek_ven.historico_transacao_cartao (id_historico_transacao_cartao, sequencial_pedido,"
              " operacao, valor, status) values (nextval('orbek_ven.sq_historico_transacao_cartao'), 1630001, 'A',"
              " 1500, 1)");
    ASSERT_EQ(checkout.CapturarTransacao(kPedidoCartao, retorno), "OK");
    EXPECT_EQ(servico.requests().back().target, "/orders/ORD-9/capture?amount=120000");
    EXPECT_EQ(historico().back().valor, "1200.00");

    // Denied: the reason, and nothing written.
    const std::size_t linhas = historico().size();
    // The capture before left the order as 'A'; it is set back to 'P' so that an unwanted write by
    // the denied one would show.
    b.execute("update orbek_ven.pedido set cartao_situacao = 'P' where sequencial_pedido = 1630001");
    // The HTTP status is 200 here too: the denial lies only in the status of the body, so a
    // capture cannot be judged by the HTTP answer alone.
    servico.reply({200, R"({"status": 3})"});
    EXPECT_EQ(checkout.CapturarTransacao(kPedidoCartao, retorno),
              "Erro ao capturar a transação: Transação não autorizada");
    EXPECT_EQ(historico().size(), linhas);
    EXPECT_EQ(colunaPedido("cartao_situacao"), "P");
}

// The first half renews a token whose validity is null, the second meets a refused renewal. In
// both the token request has to come before the query.
TEST_F(CieloCheckoutTest, AnExpiredTokenIsRenewedFirstAndAFailedRenewalSendsNothing) {
    auto& b = bancoIntegracoes();
    linkEmitido();
    // A token without a validity counts as expired, although its text is still stored.
    b.execute("update orbek_mat.integracao_api set validade_token = null where id_integracao_api = 9501");
    servico.replyTo("POST", "/oauth/token", {200, R"({"access_token": "tok-novo", "token_type": "bearer",
                                                      "expires_in": 1200})"});
    servico.replyTo("GET", "/links/lnk-1", {200, R"({"id": "lnk-1", "shortUrl": "https://cielo.test/l/1",
                                                    "price": 150000})"});
    TCieloCheckout checkout;
    std::string retorno;
    // Taken before the call, as the start from which the new validity is measured.
    const QDateTime antes = QDateTime::currentDateTime();
    ASSERT_EQ(checkout.ConsultarLinkPagamento(kPedidoCartao, retorno), "OK");
    ASSERT_EQ(servico.requestCount(), 2u);
    // The token request authenticates with the API's user and password; the query after it already
    // carries the new token, which is also stored for later calls.
    EXPECT_EQ(servico.requests()[0].header("Authorization").rfind("Basic ", 0), 0u);
    EXPECT_EQ(servico.requests()[1].header("Authorization"), "Bearer tok-novo");
    EXPECT_EQ(consulta("select token from orbek_mat.integracao_api where id_integracao_api = 9501"), "tok-novo");
    const QDateTime validade = QDateTime::fromString(
        QString::fromStdString(
            consulta("select validade_token from orbek_mat.integracao_api where id_integracao_api = 9501")),
        "dd/MM/yyyy HH:mm:ss");
    // The answer grants 1200 seconds. The validity is stored in whole seconds, so a little may be
    // lost at the lower end; the upper end leaves room for a slow call.
    EXPECT_GE(antes.secsTo(validade), 1198);
    EXPECT_LE(antes.secsTo(validade), 1210);
    EXPECT_EQ(consulta("select count(*) from orbek_mat.integracao_log where id_integracao_recurso = 9501"), "0")
        << "the token request is not logged";

    // A date in the past, the other form of an expired token. The renewal is now refused, so the
    // query must not go out with the old one.
    b.execute("update orbek_mat.integracao_api set validade_token = '01/01/2020 00:00:00' where id_integracao_api = 9501");
    servico.clearRequests();
    servico.replyTo("POST", "/oauth/token", {401, R"({"error": "invalid_client"})"});
    EXPECT_EQ(checkout.ConsultarLinkPagamento(kPedidoCartao, retorno), "Falha ao gerar novo token.");
    EXPECT_EQ(servico.requestCount(), 1u) << "only the token request";
}

// Goes through the expired payment first and then a paid one on the same order, so the second
// answer also has to bring the order back from its cancelled situation.
TEST_F(CieloCheckoutTest, AnEmpty404ForALinkNoLongerValidIsAnExpiredPayment) {
    linkEmitido();  // its validity ended yesterday
    servico.replyTo("GET", "/links/lnk-1/payments", {404, ""});
    TCieloCheckout checkout;
    std::string retorno;
    ASSERT_EQ(checkout.ConsultarPagamentoIDLink(kPedidoCartao, retorno), "OK");
    // The order and its card payment are both cancelled, and the history gets a row 'C', although
    // the service answered 404 and the operation returned "OK".
    EXPECT_EQ(colunaPedido("situacao"), "C");
    EXPECT_EQ(colunaPedido("cartao_situacao"), "C");
    EXPECT_EQ(historico().back().operacao, "C");
    EXPECT_EQ(historico().back().status, "4");
    EXPECT_EQ(consulta("select pkg_rpl.replication_mode()"), "0");

    // A paid link: the order number comes with it.
    servico.replyTo("GET", "/links/lnk-1/payments",
                    {200, R"({"orders": [{"orderNumber": "ORD-55", "payment": {"status": "Paid", "price": 56100,
                              "createdDate": "2026-12-18T10:00:00Z"}}]})"});
    ASSERT_EQ(checkout.ConsultarPagamentoIDLink(kPedidoCartao, retorno), "OK");
    // Replaces the "ORD-9" that linkEmitido had stored. This is the number a later capture puts in
    // its path.
    EXPECT_EQ(colunaPedido("order_number_link"), "ORD-55");
    EXPECT_EQ(colunaPedido("cartao_situacao"), "A");
    EXPECT_EQ(historico().back().operacao, "P");
    // The price comes without a separator, 56100, and is stored divided by one hundred.
    EXPECT_EQ(historico().back().valor, "561.00");
}

// The first operation lacks its resource from SetUp on; for the other two the rows are deleted
// here. Each message names both the resource and the API, and order, history and server stay
// untouched.
TEST_F(CieloCheckoutTest, WithoutItsResourceAnOperationFailsNamingItAndWritesNothing) {
    linkEmitido();
    TCieloCheckout checkout;
    std::string retorno;
    const std::size_t linhas = historico().size();
    // The link stays while it may still be paid; the query records no answer it never had.
    EXPECT_EQ(checkout.ExcluirLinkPagamento(kPedidoCartao, retorno),
              "O recurso ExcluirLinkPagamento não está configurado na API de integração 9501, Verifique.");
    EXPECT_EQ(colunaPedido("id_link"), "lnk-1");
    EXPECT_EQ(colunaPedido("cartao_situacao"), "P");
    // Takes away ConsultarLinkPagamento (9503) and CapturarTransacao (9505), which were configured
    // until now.
    bancoIntegracoes().execute("delete from orbek_mat.integracao_recurso where id_integracao_recurso in (9503, 9505)");
    EXPECT_EQ(checkout.ConsultarLinkPagamento(kPedidoCartao, retorno),
              "O recurso ConsultarLinkPagamento não está configurado na API de integração 9501, Verifique.");
    EXPECT_EQ(checkout.CapturarTransacao(kPedidoCartao, retorno),
              "O recurso CapturarTransacao não está configurado na API de integração 9501, Verifique.");
    EXPECT_EQ(historico().size(), linhas);
    EXPECT_EQ(servico.requestCount(), 0u);
}

// The card service accepts the operation but the database then refuses the history row. Since the
// exchange cannot be undone, the message has to say that it was accepted, and the log has to keep
// it as needing attention.
TEST_F(CieloCheckoutTest, ACaptureOrVoidAcceptedButNotRecordedSaysSoAndStaysPendingInTheLog) {
    auto& b = bancoIntegracoes();
    // Has to run before the trigger exists, because it inserts a history row for this same order.
    linkEmitido("P", "1500.00");
    // The card history refuses the order's rows from now on.
    b.execute("create function orbek_ven.teste_163_recusa_historico() returns trigger language plpgsql as"
              " $$ begin raise exception 'historico indisponivel'; end $$");
    // Limited to this order, so other rows of the table are still accepted while the trigger is in
    // place.
    b.execute("create trigger teste_163_recusa_historico before insert on orbek_ven.historico_transacao_cartao"
              " for each row when (new.sequencial_pedido = 1630001) execute function orbek_ven.teste_163_recusa_historico()");
    TCieloCheckout checkout;
    std::string retorno;
    servico.reply({200, R"({"status": 2})"});
    // Both results are only stored for now. With no check that could leave the test early, the
    // trigger and its function are certain to be dropped before anything is compared.
    const std::string captura = checkout.CapturarTransacao(kPedidoCartao, retorno);
    const std::string cancelamento = checkout.CancelarTransacao(kPedidoCartao, retorno);
    // The trigger goes first: the database does not drop a function that a trigger still uses.
    b.execute("drop trigger teste_163_recusa_historico on orbek_ven.historico_transacao_cartao");
    b.execute("drop function orbek_ven.teste_163_recusa_historico()");

    EXPECT_EQ(captura.rfind("A captura foi aceita pelo serviço de cartão, mas não foi registrado no pedido: ", 0), 0u)
        << captura;
    // The database's own reason is part of the message, after the fixed beginning.
    EXPECT_NE(captura.find("historico indisponivel"), std::string::npos) << captura;
    EXPECT_EQ(cancelamento.rfind("O cancelamento foi aceito pelo serviço de cartão, mas não foi registrado no pedido: ", 0),
              0u)
        << cancelamento;
    EXPECT_EQ(servico.requestCount(), 2u);
    // The order keeps its pending situation: the failed history row leaves no half-written change
    // behind.
    EXPECT_EQ(colunaPedido("cartao_situacao"), "P");
    // Each exchange is logged as done, then once more as needing attention with the reason.
    for (const char* recurso : {"9505", "9506"}) {
        // Only the newest row of the resource is read, the one added after the failure; 1 marks it
        // as still to be resolved.
        EXPECT_EQ(consulta(std::string("select resolve_integracao::int::text || ' ' || situacao from orbek_mat.integracao_log"
                                       " where id_integracao_recurso = ") + recurso +
                           " order by id_integracao_log desc limit 1"),
                  "1 Integração Pendente (Falha)")
            << recurso;
        // This row also keeps the service's answer exactly as received, so the log shows what was
        // accepted.
        EXPECT_EQ(consulta(std::string("select json_retorno from orbek_mat.integracao_log where id_integracao_recurso = ") +
                           recurso + " order by id_integracao_log desc limit 1"),
                  R"({"status": 2})");
    }
    EXPECT_NE(consulta("select mensagem_retorno from orbek_mat.integracao_log where id_integracao_recurso = 9505"
                       " order by id_integracao_log desc limit 1")
                  .find("A captura foi aceita"),
              std::string::npos);
}

// Covers the two static conversions, which need neither the server nor the order.
TEST_F(CieloCheckoutTest, StatusTextsAndAmountTexts) {
    struct Caso {
        const char* texto;
        int codigo;
    } casos[] = {{"paid", 2},           {"Chargeback", 8},     {"PENDENTE", 1}, {"NÃO FINALIZADO", 6},
                 {"not finished", 6},   {"voided", 5},         {"Autorizado", 7}, {"refunded", 0},
                 {"", 0}};
    // The texts are recognised in Portuguese and in English and without regard to letter case,
    // accented letters included. An unknown or empty text gives 0.
    for (const Caso& c : casos) EXPECT_EQ(TCieloCheckout::RetornaStatusTransacao(c.texto), c.codigo) << c.texto;
    // The amount is written with the given number of decimals and the separator is dropped: 1234.5
    // becomes 1234.50 and then 123450.
    EXPECT_EQ(TCieloCheckout::SemSeparadores(1234.5, 2), "123450");
    EXPECT_EQ(TCieloCheckout::SemSeparadores(12.5, 3), "12500");
    // The zero before the separator stays, so zero with two decimals is "000" and not "0";
    // likewise 0.30 gives "030" below.
    EXPECT_EQ(TCieloCheckout::SemSeparadores(0, 2), "000");
    EXPECT_EQ(TCieloCheckout::SemSeparadores(0.1 + 0.2, 2), "030");
    // Scaled as the amount prints, never below it by a binary fraction.
    EXPECT_EQ(TCieloCheckout::SemSeparadores(2.675, 2), "268");
    // 1.005 is held in binary slightly below its decimal value, so plain rounding of the stored
    // number would give 100. The expected 101 follows the amount as it prints.
    EXPECT_EQ(TCieloCheckout::SemSeparadores(1.005, 2), "101");
    // The sign is kept in front and the digits are those of the positive amount.
    EXPECT_EQ(TCieloCheckout::SemSeparadores(-19.99, 2), "-1999");
}
