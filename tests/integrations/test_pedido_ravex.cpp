// The Ravex order export for routing through the trip-monitoring console against the fake Ravex
// platform: what goes out for orders with nothing yet at Ravex (state and city on the delivery place
// or on the customer, a product once per pass, the order's total weight, dates in UTC), an order with
// every id already stored, an order without items, and a state Ravex does not know.
#include "integrations/monitoring/u_integracao_monitoramento_viagens.h"
#include "platform/db/db.h"
#include "platform/net/json.h"
#include "tests/integrations/banco_integracoes.h"
#include "tests/integrations/console_viagens.h"
#include "tests/support/fake_ravex.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <string>

using namespace orbek;
using namespace orbek::test;
using namespace orbek::monitoramento;

namespace test_pedido_ravex {

// The SQL in SetUp spells out 1621 and 9701 as literals, so a change to either constant must also
// be made in those statements and in the log queries that select resource ids 9701 to 9799.
constexpr int kEmpresaPedido = 1621;
constexpr double kApiPedido = 9701;

// Each test gets a fresh fixture object, and with it a new fake. SetUp writes the order data,
// escolhe names the orders to send, console opens the form, and the test then clicks a button and
// compares the fake's recorded requests with the ids stored in the tables.
struct PedidoRavexTest : ::testing::Test {
    FakeRavex ravex;
    net::Settings http;

    void SetUp() override {
        http = iniciaTesteIntegracao();
        auto& b = bancoIntegracoes();
        b.execute("insert into orbek_fis.empresa (codigo_empresa, razao_social) values (1621, 'Ravex 1621')");
        // The value 77 in id_empresa_ravex comes back in the order's body as "unidadeId", and
        // id_api_ravex has to match the API that ravex.configura sets up below.
        b.execute("insert into orbek_ven.parametros (codigo_empresa, utiliza_monitoramento_viagem, layout_integracao,"
                  " id_api_ravex, id_empresa_ravex, id_embarcador_ravex) values (1621, 1, 'X', 9701, 77, 88)");
        b.execute("insert into orbek_ven.romaneio (sequencial_romaneio, codigo_empresa) values (16201, 1621)");
        ravex.configura(b, kApiPedido, 9701, "frota", "S3nh@-ravex", "tok-ravex-162");
        tokenFresco("9701");
        b.execute("insert into orbek_fin.tipo_cliente (sequencial_tipo_cliente, descricao) values (16201, 'Atacado')");
        // The two cities tell the address sources apart: the delivery place lies in 16201 and both
        // customers in 16202, so a look-up for Goiânia can only have come from the delivery place.
        b.execute("insert into orbek_fin.cidade (codigo_cidade, nome, uf) values (16201, 'Goiânia', 'GO'),"
                  " (16202, 'Rio Verde', 'GO')");
        // The customers differ on purpose: the first has a number, a district and a punctuated
        // postal code, the second has nulls for number and district. Neither has any Ravex id yet,
        // so an export has to look up or send whatever it needs.
        b.execute("insert into orbek_fin.cliente (codigo_cliente, nome_cliente, razao_social, cgc, uf, codigo_cidade,"
                  " endereco, numero, bairro, cep, e_mail, sequencial_tipo_cliente) values"
                  " (16201, 'Açougue Sul', 'Açougue Sul Ltda', '11222333000181', 'GO', 16202, 'Rua 1', '10',"
                  " 'Centro', '75.900-000', 'sul@exemplo.com', 16201),"
                  " (16202, 'Açougue Norte', 'Açougue Norte Ltda', '22333444000190', 'GO', 16202, 'Rua 2', null,"
                  " null, '75901000', 'norte@exemplo.com', 16201)");
        // Only customer 16201 has an entity row, and its punctuated phone is the source of the
        // digits checked in the reference point.
        b.execute("insert into orbek_ven.entidade (id_entidade, codigo_entidade, nome, telefone) values"
                  " (16201, 16201, 'Açougue Sul', '(64) 3621-0001')");
        // Order 16201 goes to a delivery place in Goiânia; order 16202 to its customer's address.
        b.execute("insert into orbek_fin.local_entrega (id_local_entrega, codigo_cliente, endereco, numero, bairro,"
                  " cep, codigo_cidade) values (16201, 16201, 'Av. Goiás', '500', 'Setor Central', '74000-000', 16201)");
        // Both weights are 1 per unit, so an order's gross and net totals equal the sum of its
        // quantities.
        b.execute("insert into orbek_ven.produto (sequencial_produto, codigo_produto, descricao, unidade_medida,"
                  " unidade_medida_indea, peso_bruto, peso_liquido) values"
                  " (16201, 'P162A', 'Picanha', 'KG', 'KG', 1, 1), (16202, 'P162B', 'Costela', 'KG', 'KG', 1, 1)");
        // The 21:30 delivery of order 16201 is chosen so that conversion to UTC moves it to the
        // next day. Order 16202 has no delivery place, which makes the export fall back to the
        // customer's address.
        b.execute("insert into orbek_ven.pedido (sequencial_pedido, codigo_empresa, codigo_cliente, id_local_entrega,"
                  " data_entrega, data_emissao, valor, observacao) values"
                  " (16201, 1621, 16201, 16201, '2026-12-20 21:30:00', '2026-12-19 08:00:00', 1500.5, 'Entregar cedo'),"
                  " (16202, 1621, 16202, null, '2026-12-21 10:00:00', '2026-12-19 09:00:00', 300, null)");
        // Two items of the same product and one of another: 100 + 50 + 25.5 kg.
        b.execute("insert into orbek_ven.item_pedido (id_item_pedido, sequencial_pedido, sequencial_produto,"
                  " quantidade, valor_unitario) values (1620101, 16201, 16201, 100, 59.9),"
                  " (1620102, 16201, 16201, 50, 59.9), (1620103, 16201, 16202, 25.5, 32),"
                  " (1620201, 16202, 16202, 10, 32)");
    }
    // Rolling back the open transaction on the shared connection removes the rows inserted through
    // it, so the next test can insert the same keys again. The check covers a test whose
    // transaction has already ended.
    void TearDown() override {
        if (bancoIntegracoes().InTransaction()) bancoIntegracoes().Rollback();
    }

    // Puts the order numbers under key 1 of the selection table, where the export finds them; the
    // button handlers get no order numbers as arguments. Calls add to the selection, because
    // nothing here clears earlier rows.
    static void escolhe(std::initializer_list<int> pedidos) {
        for (const int p : pedidos)
            bancoIntegracoes().execute("insert into orbek.clausula_in (chave, numero) values (1, $1)",
                                       {db::Value(double(p))});
    }
    // Hands over the network settings that SetUp stored in http, so it can't be used before SetUp
    // has run.
    ui::FormRef<TF_IntegracaoMonitoramentoViagens> console() { return abreConsoleViagens(kEmpresaPedido, 16201, http); }
    static std::string valor(const std::string& sql) { return primeiroValor(sql); }
    static net::Json corpo(const FakeRavex::Pedido& p) { return net::Json::parse(p.request.body); }
    // Counts requests other than the log-in, so a result of zero means that no business call went
    // out, whether or not a token had to be fetched.
    std::size_t pedidosRoteirizacao() {
        std::size_t n = 0;
        for (const auto& p : ravex.pedidos())
            if (p.recurso != "Authenticate") ++n;
        return n;
    }
};

}  // namespace test_pedido_ravex

using namespace test_pedido_ravex;

TEST_F(PedidoRavexTest, OrdersGoOutWithWhatTheyReferToEachEntityOnce) {
    // The setting lasts until the transaction ends, so the rollback in TearDown undoes it. It
    // fixes the zone in which the stored delivery times are read, on which the UTC value checked
    // below depends.
    bancoIntegracoes().execute("set local timezone = 'America/Sao_Paulo'");
    // Replies for one resource are used up in the order they were scripted: the first state and
    // city pair answers for the delivery place of order 16201, the second for the customer of
    // order 16202. The last city reply carries only an id, which is enough.
    ravex.responde("obterEstado", ScriptedReply(200, R"({"success":true,"data":[{"id":"UF-52","sigla":"GO"}]})"));
    ravex.responde("obterCidade", ScriptedReply(200, R"({"success":true,"data":[{"id":"CI-1","nome":"Goiânia"}]})"));
    ravex.responde("obterEstado", ScriptedReply(200, R"({"success":true,"data":[{"id":"UF-52","sigla":"GO"}]})"));
    ravex.responde("obterCidade", ScriptedReply(200, R"({"success":true,"data":[{"id":"CI-2"}]})"));
    escolhe({16201, 16202});
    auto tela = console();
    tela->btnEnviaPedidosClick(nullptr);
    EXPECT_FALSE(tela->estado.vErro);
    EXPECT_TRUE(mostrouLinha(*tela, "Pedido 16201 integrado com sucesso...", CorLinha::Verde));
    EXPECT_TRUE(mostrouLinha(*tela, "Pedido 16202 integrado com sucesso...", CorLinha::Verde));

    // The delivery place has its own state: it gets the ids; the second order's customer gets its own.
    EXPECT_EQ(valor("select id_uf_ravex || '/' || id_cidade_ravex from orbek_fin.local_entrega"
                    " where id_local_entrega = 16201"), "UF-52/CI-1");
    // The ids go to the row whose address was used. Customer 16201 lives in another city than its
    // delivery place, so storing CI-1 there would be wrong; null shows here as a dash.
    EXPECT_EQ(valor("select coalesce(id_cidade_ravex, '-') from orbek_fin.cliente where codigo_cliente = 16201"), "-");
    // In SQL a null operand makes the whole concatenation null, so this comparison passes only
    // when both the state id and the city id were stored.
    EXPECT_EQ(valor("select id_uf_ravex || '/' || id_cidade_ravex from orbek_fin.cliente where codigo_cliente = 16202"),
              "UF-52/CI-2");
    const auto cidades = ravex.pedidos("obterCidade");
    // ASSERT rather than EXPECT, because the next check reads the first element and must not run
    // on an empty list.
    ASSERT_EQ(cidades.size(), 2u);
    // The path contains the id from the state reply, so the state look-up has to come before the
    // city look-up. The name is percent-encoded from its UTF-8 bytes: â is C3 A2, hence %C3%A2.
    EXPECT_EQ(cidades[0].request.target, "/estados/UF-52/cidades/Goi%C3%A2nia");

    // One reference group, two reference points, each product once although order 16201 has it twice.
    EXPECT_EQ(ravex.pedidos("enviarGrupoReferencia").size(), 1u);
    EXPECT_EQ(ravex.pedidos("enviarPontoReferencia").size(), 2u);
    // Four items over two orders use two products: 16201 twice in the first order, 16202 once in
    // each. The second order must therefore reuse the id stored while the first was being
    // exported.
    EXPECT_EQ(ravex.pedidos("enviarProdutos").size(), 2u);
    const net::Json ponto = corpo(ravex.pedidos("enviarPontoReferencia")[0]);
    // Only the digits are sent: "(64) 3621-0001" becomes "6436210001". The postal code below gets
    // the same treatment.
    EXPECT_EQ(ponto["telefone"], "6436210001");
    EXPECT_EQ(ponto["contato"], "sul@exemplo.com");
    // Street and number are joined with a comma and come from the delivery place; the customer's
    // own address would give "Rua 1, 10".
    EXPECT_EQ(ponto["endereco"], "Av. Goiás, 500");
    EXPECT_EQ(ponto["cep"], "74000000");
    EXPECT_EQ(ponto["cidadeId"], "CI-1");
    // The group's id must already be stored when the point is sent, so the group goes out first
    // and the point refers to it.
    EXPECT_EQ(ponto["grupoReferenciaId"], valor("select id_integracao_ravex from orbek_fin.tipo_cliente"
                                                " where sequencial_tipo_cliente = 16201"));

    // The order: its total weight over its products, dates as the instant in UTC, value with a point.
    const auto pedidos = ravex.pedidos("enviarPedido");
    ASSERT_EQ(pedidos.size(), 2u);
    const net::Json p = corpo(pedidos[0]);
    EXPECT_EQ(p["numero"], "16201");
    // (100 + 50 + 25.5) units at 1 kg give 175.5, sent as text with two decimals. The order value
    // further down keeps its single decimal, so the two fields are formatted differently.
    EXPECT_EQ(p["pesoBruto"], "175.50");
    EXPECT_EQ(p["pesoLiquido"], "175.50");
    // São Paulo is three hours behind UTC: 21:30 on 20 December becomes 00:30 on 21 December.
    EXPECT_EQ(p["estimativaEntrega"], "2026-12-21T00:30:00.000Z");
    EXPECT_EQ(p["valorPedido"], "1500.5");
    EXPECT_EQ(p["unidadeId"], "77");
    const std::string idPedido = valor("select id_integracao_ravex from orbek_ven.pedido where sequencial_pedido = 16201");
    // Without this check an empty id could pass unnoticed, since a path built from it would match
    // an expectation built from the same empty text.
    ASSERT_FALSE(idPedido.empty());
    const auto itens = ravex.pedidos("enviarItensPedido");
    // Items are not merged by product as the product requests are: three for order 16201 and one
    // for order 16202 make four.
    ASSERT_EQ(itens.size(), 4u);
    EXPECT_EQ(itens[0].request.target, "/pedidos/" + idPedido + "/itens");
    EXPECT_EQ(corpo(itens[0])["produtoId"],
              valor("select id_integracao_ravex from orbek_ven.produto where sequencial_produto = 16201"));
    EXPECT_EQ(valor("select count(*) from orbek_ven.item_pedido where sequencial_pedido in (16201, 16202)"
                    " and id_integracao_ravex is not null"), "4");
    // Each order contributes F, E and API joined together. A null in one of these columns would
    // make that order's text null, and string_agg skips nulls, so the list would come out shorter.
    EXPECT_EQ(valor("select string_agg(situacao_pedido || situacao_integracao || nome_arquivo, ',' order by"
                    " sequencial_pedido) from orbek_ven.pedido_integracao where sequencial_pedido in (16201, 16202)"),
              "FEAPI,FEAPI");
}

TEST_F(PedidoRavexTest, AnOrderWithEveryIdOnlyGetsItsExportRecordAndOneWithoutItemsIsMarkedAfterIt) {
    auto& b = bancoIntegracoes();
    b.execute("update orbek_fin.tipo_cliente set id_integracao_ravex = 'GR-1' where sequencial_tipo_cliente = 16201");
    // The state and city ids are set along with the point's id, because a missing one would lead
    // to a look-up and spoil the expected count of zero requests.
    b.execute("update orbek_fin.cliente set id_integracao_ravex = 'PR-1', id_uf_ravex = 'UF-52', id_cidade_ravex ="
              " 'CI-2' where codigo_cliente = 16202");
    b.execute("update orbek_ven.produto set id_integracao_ravex = 'PD-2' where sequencial_produto = 16202");
    b.execute("update orbek_ven.pedido set id_integracao_ravex = 'PE-2' where sequencial_pedido = 16202");
    b.execute("update orbek_ven.item_pedido set id_integracao_ravex = 'IT-2' where id_item_pedido = 1620201");
    escolhe({16202});
    auto tela = console();
    tela->btnEnviaPedidosClick(nullptr);
    EXPECT_EQ(pedidosRoteirizacao(), 0u);
    EXPECT_TRUE(mostrouLinha(*tela, "Cidade e Estado já parametrizados...", CorLinha::Preto));
    // The export record is written even though nothing had to be sent, so it does not depend on a
    // request having been made.
    EXPECT_EQ(valor("select situacao_integracao from orbek_ven.pedido_integracao where sequencial_pedido = 16202"), "E");

    // An order without items: the order goes out, then it is marked.
    b.execute("delete from orbek_ven.item_pedido where sequencial_pedido = 16202");
    // Only the order loses its id; customer, group and product keep theirs. The order itself is
    // then the single request left to make, which the two counts below confirm together.
    b.execute("update orbek_ven.pedido set id_integracao_ravex = null where sequencial_pedido = 16202");
    // Moving the mark away from E proves that the E found at the end was written by the second
    // click and is not left over from the first.
    b.execute("update orbek_ven.pedido_integracao set situacao_integracao = 'P' where sequencial_pedido = 16202");
    ravex.limpa();
    tela->btnEnviaPedidosClick(nullptr);
    EXPECT_EQ(ravex.pedidos("enviarPedido").size(), 1u);
    EXPECT_EQ(pedidosRoteirizacao(), 1u);
    // The count in front of the mark shows that the existing record was updated: a second row
    // would give "2E", or two groups.
    EXPECT_EQ(valor("select count(*) || situacao_integracao from orbek_ven.pedido_integracao"
                    " where sequencial_pedido = 16202 group by situacao_integracao"), "1E");
}

TEST_F(PedidoRavexTest, AStateRavexDoesNotKnowSkipsTheCityLookUpAndARefusedOrderIsNotMarked) {
    // No state found: the city is not looked up by name alone.
    ravex.responde("enviarPedido", ScriptedReply(200, R"({"success":false,"message":"pedido inválido"})"));
    // Customer 16202 has no state id and no obterEstado reply is scripted, so the fake's default
    // answer leads to the not-found line.
    escolhe({16202});
    auto tela = console();
    tela->btnEnviaPedidosClick(nullptr);
    EXPECT_TRUE(mostrouLinha(*tela, "Estado não encontrada", CorLinha::Destaque));
    EXPECT_TRUE(mostrouLinha(*tela, "Estado sem id na Ravex: a busca da cidade foi ignorada", CorLinha::Destaque));
    EXPECT_TRUE(ravex.pedidos("obterCidade").empty());
    const auto pontos = ravex.pedidos("enviarPontoReferencia");
    ASSERT_EQ(pontos.size(), 1u);
    // A failed look-up does not stop the export: the reference point still goes out, with an empty
    // city id.
    EXPECT_EQ(corpo(pontos[0])["cidadeId"], "");
    // The refused order ends the export: no items, no export record, the ids stored so far kept.
    EXPECT_TRUE(ravex.pedidos("enviarItensPedido").empty());
    EXPECT_EQ(valor("select count(*) from orbek_ven.pedido_integracao where sequencial_pedido = 16202"), "0");
    // The customer and product ids were stored before the order was refused. A later export can
    // reuse them, since entities with an id are not sent again.
    EXPECT_FALSE(valor("select id_integracao_ravex from orbek_fin.cliente where codigo_cliente = 16202").empty());
    EXPECT_FALSE(valor("select id_integracao_ravex from orbek_ven.produto where sequencial_produto = 16202").empty());
}

TEST_F(PedidoRavexTest, ARouteCancelNeedsAChosenRouteThenCancelsTheRouteAndItsOrders) {
    auto tela = console();
    tela->btnCancelaRotaClick(nullptr);
    EXPECT_TRUE(tela->estado.vErro);
    EXPECT_TRUE(mostrouLinha(*tela, "Atenção! Nenhuma rota escolhida para o cancelamento: nada foi enviado à Ravex",
                             CorLinha::Vermelho));
    EXPECT_EQ(pedidosRoteirizacao(), 0u);

    // The space and the slash test the path encoding: they must arrive as %20 and %2F, because a
    // raw slash would split the route id into two path segments.
    tela->rotasRavex().vidRetornoRoteirizador = "RT 9/1";
    tela->btnCancelaRotaClick(nullptr);
    // The first click left the error flag set, so this also shows that a new run resets it.
    EXPECT_FALSE(tela->estado.vErro);
    const auto rota = ravex.pedidos("cancelarRota"), pedidos = ravex.pedidos("cancelarPedido");
    ASSERT_EQ(rota.size(), 1u);
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(rota[0].request.target, "/rotas/RT%209%2F1/cancelar");
    EXPECT_EQ(rota[0].request.body, "{}");
    EXPECT_EQ(pedidos[0].request.target, "/rotas/RT%209%2F1/pedidos/cancelar");
    EXPECT_TRUE(mostrouLinha(*tela, "Roteirização Cancelada com sucesso...", CorLinha::Verde));

    // The orders refused: the route cancel fails too, with both lines.
    ravex.responde("cancelarPedido", ScriptedReply(200, R"({"success":false,"message":"rota em trânsito"})"));
    tela->btnCancelaRotaClick(nullptr);
    // Only the start of the red line is compared, as rfind with position 0 matches nothing but a
    // prefix. What follows the prefix is left open.
    bool linhaRota = false;
    for (const LinhaConsole& l : tela->estado.linhas)
        linhaRota = linhaRota || (l.cor == CorLinha::Vermelho &&
                                  l.texto.rfind("Atenção! Falha no Cancelamento da Roteirização - ", 0) == 0);
    EXPECT_TRUE(linhaRota);
    // Two entries for each click with a chosen route, none for the first click. In the last click
    // the route call completes before the orders are refused, which gives one "Concluído" followed
    // by one "Pendente".
    EXPECT_EQ(valor("select string_agg(coalesce(identificador, '-'), '|' order by id_integracao_log)"
                    " from orbek_mat.integracao_log where id_integracao_recurso between 9701 and 9799"),
              "Cancelamento da Roteirização Concluído INCLUSÃO|Cancelamento da Roteirização Concluído INCLUSÃO|"
              "Cancelamento da Roteirização Concluído INCLUSÃO|Cancelamento da Roteirização Pendente INCLUSÃO")
        << "route and orders cancelled, then the route cancelled and its orders refused";
}

TEST_F(PedidoRavexTest, TheReferencePointUpdateSendsTheCustomerAgainUnderItsId) {
    bancoIntegracoes().execute("update orbek_fin.cliente set id_integracao_ravex = 'PR 7/1', id_cidade_ravex = 'CI-2'"
                               " where codigo_cliente = 16202");
    auto tela = console();
    PedidoRavex& pedidos = tela->pedidosRavex();
    // The order number must be set before openQuerys, which loads the order and customer rows that
    // alterarPontoReferencia then reads.
    pedidos.vSequencialPedido = 16202;
    tela->openQuerys("EnviaPedidoRavex");
    // The reply names a different id from the one in the request, so the later check can tell that
    // the stored id is taken from the reply.
    ravex.responde("AlterarPontoReferencia", ScriptedReply(200, R"({"success":true,"id":"PR-8"})"));
    EXPECT_TRUE(pedidos.alterarPontoReferencia("AlterarPontoReferencia", kApiPedido));
    const auto enviados = ravex.pedidos("AlterarPontoReferencia");
    ASSERT_EQ(enviados.size(), 1u);
    EXPECT_EQ(enviados[0].request.target, "/pontosreferencia/PR%207%2F1");
    const net::Json c = corpo(enviados[0]);
    EXPECT_EQ(c["codigo"], "16202");
    // The name sent is the customer's razao_social; nome_cliente would give "Açougue Norte".
    EXPECT_EQ(c["nome"], "Açougue Norte Ltda");
    EXPECT_EQ(c["cidadeId"], "CI-2");
    EXPECT_TRUE(mostrouLinha(*tela, "Ponto de Referência alterado com sucesso...", CorLinha::Verde));
    EXPECT_EQ(valor("select id_integracao_ravex from orbek_fin.cliente where codigo_cliente = 16202"), "PR-8");
    // The log keeps the id under which the request was sent, not the PR-8 that came back.
    EXPECT_EQ(valor("select identificador || '#' || chave from orbek_mat.integracao_log where id_integracao_recurso"
                    " between 9701 and 9799 order by id_integracao_log desc limit 1"),
              "Update de Ponto de Referência Concluído INCLUSÃO#PR 7/1");

    // A refusal keeps the stored id; a customer without a point sends nothing.
    ravex.responde("AlterarPontoReferencia", ScriptedReply(200, R"({"success":false,"message":"ponto inativo"})"));
    // The queries are opened again so that the method works from the changed customer row. The
    // same is done below after the id is set to null.
    tela->openQuerys("EnviaPedidoRavex");
    // A refusal ends in an exception instead of a false result, so a caller has to be ready for
    // EAbortado.
    EXPECT_THROW(pedidos.alterarPontoReferencia("AlterarPontoReferencia", kApiPedido), EAbortado);
    EXPECT_TRUE(mostrouLinha(*tela, R"(Atenção! Falha na Alteração do Ponto de Referência - {"success":false,"message":"ponto inativo"})",
                             CorLinha::Vermelho));
    EXPECT_EQ(tela->estado.vIdentificador, "16201");
    EXPECT_EQ(valor("select id_integracao_ravex from orbek_fin.cliente where codigo_cliente = 16202"), "PR-8");
    bancoIntegracoes().execute("update orbek_fin.cliente set id_integracao_ravex = null where codigo_cliente = 16202");
    tela->openQuerys("EnviaPedidoRavex");
    ravex.limpa();
    EXPECT_THROW(pedidos.alterarPontoReferencia("AlterarPontoReferencia", kApiPedido), EAbortado);
    EXPECT_TRUE(mostrouLinha(*tela, "Atenção! Cliente 16202 sem ponto de referência na Ravex: nada foi alterado",
                             CorLinha::Vermelho));
    // Unlike pedidosRoteirizacao this counts log-ins too: the missing id is noticed before
    // anything at all is sent.
    EXPECT_TRUE(ravex.pedidos().empty());
}
