// The purchase-order webhook fired by the approval: the envelope and its key order against a
// loopback console, the undone approval posted as "delete" by POST, the approval rolled back when
// the post fails or takes longer than the post's time limit, and no post while the console does
// not configure the resource.
#include "estados_fixture.h"

#include "platform/ui/messages.h"
#include "purchasing/ordem_compra_estados.h"
#include "purchasing/u_ordem_compra_webhook.h"
#include "tests/support/loopback_server.h"

#include <chrono>

using namespace orbek;
using namespace orbek::test::estados;
using orbek::test::LoopbackServer;
using orbek::test::ScriptedReply;

namespace {

const char* const kOk = R"({"status":"OK","message":""})";

// The console's API and resource pointing at the loopback server.
void configuraConsole(const std::string& url, const std::string& nomeApi = "MarvolenWebhooks") {
    admin().execute("insert into orbek_mat.integracao_api (id_integracao_api, nome, url, usuario, senha)"
                    " values (1, $1, $2, 'integrador', 'segredo')",
                    {nomeApi, url});
    admin().execute("insert into orbek_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, nome_recurso,"
                    " stored_procedure) values (10, 1, 'OrdemCompraAnimais', 'webhook/ordemcompra')");
}

// An approvable order with two payment terms, two items and two monitoring requests.
void ordemCompleta(double id) {
    insereOrdem(id, "FE", "rastreado = null");
    formaPagamento(id * 10 + 1, id, 40, "2031-06-10");
    formaPagamento(id * 10 + 2, id, 60, "2031-07-10");
    admin().execute("insert into orbek_pec.item_ordem_compra_gado (id_item_ordem_compra_gado, id_ordem_compra_gado,"
                    " id_especie_gado, id_raca, quantidade, peso_medio, valor_arroba) values"
                    " ($1, $2, 1, 4, 20, 18.5, 310.25), ($3, $2, 2, null, 10, 12.345, 290)",
                    {id * 10 + 1, id, id * 10 + 2});
    admin().execute("insert into orbek_pec.ordem_compra_monitoramento (id_ordem_compra_monitoramento,"
                    " id_ordem_compra_gado, id_propriedade_rural, data_solicitacao, id_monitoramento) values"
                    " ($1, $2, 8501, timestamp '2031-05-01 08:00', 111), ($3, $2, 8502, timestamp '2031-05-03 09:00', 222)",
                    {id * 10 + 1, id, id * 10 + 2});
}

// Approves (or undoes) after a yes; the exception text when it raised.
std::string aprova(Ordem& o, bool& aprovou) {
    Perguntas perguntas{true};
    AcoesEstadoOrdemCompra acoes = perguntas.acoes();
    acoes.ConexaoAprovacao = &conexaoAprovador();
    try {
        aprovou = AprovarOrdemCompra(o.M, acoes);
        return {};
    } catch (const std::exception& e) {
        aprovou = false;
        return e.what();
    }
}

}  // namespace

TEST_F(EstadosTest, ApprovalPostsTheOrderEnvelopeInItsKeyOrderAndUndoingPostsDelete) {
    LoopbackServer console;
    console.reply({200, kOk});
    configuraConsole(console.url("/"));
    ordemCompleta(8601);
    Ordem o(8601);
    bool aprovou = false;
    EXPECT_EQ(aprova(o, aprovou), "");
    EXPECT_TRUE(aprovou);
    EXPECT_EQ(situacaoGravada(8601), "AP");
    EXPECT_EQ(texto("select usuario_aprovacao from orbek_pec.ordem_compra_gado where id_ordem_compra_gado = 8601"),
              aprovador());
    EXPECT_FALSE(sessao().InTransaction());

    auto pedidos = console.requests();
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].method, "POST");
    EXPECT_EQ(pedidos[0].path, "/webhook/ordemcompra");
    // Header keys in their order; the monitoring number of the latest request; a null traceability
    // flag as 0; the items' total rounded to cents; an item without breed as 0.
    EXPECT_EQ(pedidos[0].body,
              R"({"documento":"OrdemCompraAnimais","operacao":"insert","id_integracao":8601,"dados":{)"
              R"("codigo_empresa":8,"documento":"8601","cnpj":"12.345.678/0001-95","id_propriedade_rural":8501,)"
              R"("data_emissao":"2031-05-02 00:00:00","data_embarque":"2031-05-09 00:00:00",)"
              R"("data_abate":"2031-05-10 00:00:00","tipo_abate":"P","rastreado":0,"id_procedencia":2,)"
              R"("peso_morto":1,"pesar_balancao":0,"funrural_livre":1,"id_monitoramento":222,)"
              R"("forma_pagamento":[{"codigo_forma_pagamento":3,"codigo_especie_titulo":7,)"
              R"("data_pagamento":"2031-06-10 00:00:00","porcentagem":40},{"codigo_forma_pagamento":3,)"
              R"("codigo_especie_titulo":7,"data_pagamento":"2031-07-10 00:00:00","porcentagem":60}],)"
              R"("itens":[{"id_raca":4,"codigo_produto":90001,"quantidade":20,"media_peso":18.5,)"
              R"("valor_unitario":310.25,"valor_total":114792.5},{"id_raca":0,"codigo_produto":90002,)"
              R"("quantidade":10,"media_peso":12.345,"valor_unitario":290,"valor_total":35800.5}]}})");
    EXPECT_EQ(texto("select identificador from orbek_mat.integracao_log order by id_integracao_log desc"),
              "INCLUSÃO");

    // Undoing the approval posts the same document as "delete", by POST.
    console.clearRequests();
    EXPECT_EQ(aprova(o, aprovou), "");
    EXPECT_TRUE(aprovou);
    EXPECT_EQ(situacaoGravada(8601), "FE");
    pedidos = console.requests();
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].method, "POST");
    EXPECT_NE(pedidos[0].body.find(R"("operacao":"delete","id_integracao":8601,"dados":{)"), std::string::npos);
    EXPECT_EQ(texto("select identificador from orbek_mat.integracao_log order by id_integracao_log desc"),
              "EXCLUSÃO");
}

TEST_F(EstadosTest, AFailedPostRollsTheApprovalBackAndTheRowShowsTheStoredSituation) {
    LoopbackServer console;
    console.reply({200, R"({"status":"ERRO","message":"Pedido recusado pelo ERP"})"});
    configuraConsole(console.url(""));
    ordemCompleta(8602);
    Ordem o(8602);
    bool aprovou = true;
    EXPECT_EQ(aprova(o, aprovou), "Erro ao comunicar com o WebHooks \rPedido recusado pelo ERP");
    EXPECT_FALSE(aprovou);
    EXPECT_EQ(situacaoGravada(8602), "FE");
    EXPECT_EQ(texto("select coalesce(usuario_aprovacao, '-') from orbek_pec.ordem_compra_gado"
                    " where id_ordem_compra_gado = 8602"),
              "-");
    EXPECT_EQ(o.M.FieldByName("Situação").asString(), "FE");
    EXPECT_FALSE(o.M.UpdatesPending());
    EXPECT_FALSE(sessao().InTransaction());
    // The exchange stays logged although the approval was rolled back.
    EXPECT_NE(texto("select count(*) from orbek_mat.integracao_log"), "0");

    // The undoing of an approval is rolled back the same way.
    admin().execute("update orbek_pec.ordem_compra_gado set situacao = 'AP' where id_ordem_compra_gado = 8602");
    Ordem aprovada(8602);
    EXPECT_NE(aprova(aprovada, aprovou), "");
    EXPECT_EQ(situacaoGravada(8602), "AP");
    EXPECT_EQ(aprovada.M.FieldByName("Situação").asString(), "AP");
}

TEST_F(EstadosTest, TheApprovalWaitsForTheConsoleNoLongerThanThePostsTimeLimit) {
    LoopbackServer console;
    console.reply(ScriptedReply(200, kOk, "application/json", {}, std::chrono::milliseconds(5000)));
    configuraConsole(console.url("/"));
    ordemCompleta(8603);
    Ordem o(8603);
    const net::Settings antes = net::defaultSettings();
    net::Settings curto = antes;
    curto.totalTimeoutMs = 400;
    net::setDefaultSettings(curto);
    bool aprovou = true;
    const auto inicio = std::chrono::steady_clock::now();
    const std::string erro = aprova(o, aprovou);
    const auto duracao = std::chrono::steady_clock::now() - inicio;
    net::setDefaultSettings(antes);
    console.stop();
    EXPECT_EQ(erro.rfind("Erro ao comunicar com o WebHooks \r", 0), 0u) << erro;
    EXPECT_FALSE(aprovou);
    EXPECT_LT(duracao, std::chrono::milliseconds(4000));
    EXPECT_EQ(situacaoGravada(8603), "FE");
    EXPECT_FALSE(sessao().InTransaction());
}

TEST_F(EstadosTest, WithoutTheResourceConfiguredApprovalNeverTouchesTheNetwork) {
    LoopbackServer console;
    // An API whose name only contains the webhook API's, without URL: not configured.
    admin().execute("insert into orbek_mat.integracao_api (id_integracao_api, nome, url) values (1, 'MarvolenWebhooks', null)");
    admin().execute("insert into orbek_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, nome_recurso,"
                    " stored_procedure) values (10, 1, 'OrdemCompraAnimais', 'webhook/ordemcompra')");
    insereOrdem(8604, "FE");
    Ordem o(8604);
    bool aprovou = false;
    EXPECT_EQ(aprova(o, aprovou), "");
    EXPECT_TRUE(aprovou);
    EXPECT_EQ(situacaoGravada(8604), "AP");
    EXPECT_EQ(console.requestCount(), 0u);
}

TEST_F(EstadosTest, AnOrderWithoutTermsOrItemsPostsNoSuchMembers) {
    LoopbackServer console;
    console.reply({200, kOk});
    configuraConsole(console.url("/"));
    insereOrdem(8605, "AP");
    TOrdemCompraAnimais webhook;
    EXPECT_EQ(webhook.Post_OrdemCompraAnimais("8605", "D", "N"), "OK");
    ASSERT_EQ(console.requestCount(), 1u);
    const std::string corpo = console.requests()[0].body;
    EXPECT_EQ(corpo.find("forma_pagamento"), std::string::npos);
    EXPECT_EQ(corpo.find("itens"), std::string::npos);
    EXPECT_NE(corpo.find(R"("id_monitoramento":0})"), std::string::npos) << corpo;
    // An order that does not exist, or a key that is not a number (read as 0).
    EXPECT_EQ(webhook.Post_OrdemCompraAnimais("8699", "I", "N"), "Ordem de Compra Animais não foi encontrada, Verifique.");
    EXPECT_EQ(webhook.Post_OrdemCompraAnimais("86x5", "I", "N"), "Ordem de Compra Animais não foi encontrada, Verifique.");
}
