// The Ravex route import ("Processa Retorno") through the trip-monitoring console against the fake
// Ravex platform: the window asked for, routes turned into loading lists with their orders, a
// window read twice, a rejected order, a route whose orders time out, a plate with no vehicle and
// answers the import cannot read; then the reference point's update.
#include "integrations/monitoring/u_integracao_monitoramento_viagens.h"
#include "platform/db/db.h"
#include "platform/net/json.h"
#include "tests/integrations/banco_integracoes.h"
#include "tests/integrations/console_viagens.h"
#include "tests/support/fake_ravex.h"
#include "tests/support/loopback_server.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

using namespace orbek;
using namespace orbek::test;
using namespace orbek::monitoramento;

namespace test_rota_ravex {

// The SQL strings in this file write 1623 as a literal, so this constant cannot change alone: the
// console would open for a company with no parameters, orders or loading lists.
constexpr int kEmpresaRota = 1623;
// A pointer far in the past: the window's end comes before the time of the run.
constexpr const char* kPonteiroAntigo = "18/12/2020 06:00:00";

// Each test owns a fake platform and a set of database rows written inside an open transaction.
// The tests drive the import through the console's button handler, then read the result back from
// three places: the console's lines, the requests the fake recorded, and the tables.
struct RotaRavexTest : ::testing::Test {
    FakeRavex ravex;
    // These are the base HTTP settings, filled in by SetUp. A test that needs a shorter time limit
    // or its own certificate authority changes a copy and gives it to console(), so this one keeps
    // its values.
    net::Settings http;

    // The order matters. The transaction must be open before the first "set local", and ponteiro()
    // is a plain update, which changes nothing unless the resource row is already there, so it
    // runs after configura().
    void SetUp() override {
        http = iniciaTesteIntegracao();
        auto& b = bancoIntegracoes();
        // The pointer is text without a zone, so the session's zone decides which instant it
        // means. "set local" lasts until the transaction ends, so the zone does not leak into
        // other tests.
        b.execute("set local timezone = 'America/Sao_Paulo'");
        // The second company exists to own order 16236, which the import for 1623 has to refuse.
        b.execute("insert into orbek_fis.empresa (codigo_empresa, razao_social) values (1623, 'Ravex 1623'),"
                  " (1624, 'Outra 1624')");
        b.execute("insert into orbek_ven.parametros (codigo_empresa, utiliza_monitoramento_viagem, layout_integracao,"
                  " id_api_ravex, id_empresa_ravex, frete_padrao) values (1623, 1, 'X', 9801, 77, '1')");
        // This loading list is the one the console is opened on. It has no route id, so
        // romaneiosImportados() leaves it out, but plain counts include it: a run that imported
        // nothing still counts 1 list for the company.
        b.execute("insert into orbek_ven.romaneio (sequencial_romaneio, codigo_empresa) values (16231, 1623)");
        ravex.configura(b, 9801, 9801, "frota", "S3nh@-rota", "tok-rota-162");
        tokenFresco("9801");
        ponteiro(kPonteiroAntigo);
        // The three vehicles cover plate matching: one stored without a dash, one stored with a
        // dash, and one inactive that must count as not registered even when its plate matches.
        b.execute("insert into orbek_fro.equipamento (codigo_equipamento, placa, ativo_inativo) values"
                  " (16231, 'ABC1D23', 'A'), (16232, 'XYZ-9876', 'A'), (16233, 'QQQ1111', 'I')");
        // Orders 16231 to 16235 of the company; 16236 of another one; 16237 cancelled.
        b.execute("insert into orbek_ven.pedido (sequencial_pedido, codigo_empresa, situacao) values"
                  " (16231, 1623, 'A'), (16232, 1623, 'A'), (16233, 1623, 'A'), (16234, 1623, 'A'),"
                  " (16235, 1623, 'A'), (16236, 1624, 'A'), (16237, 1623, 'C')");
    }
    // The rollback takes back the rows of SetUp and those of the import, which is what lets each
    // test insert the same ids again. It is asked for only while a transaction is open, since a
    // test may have ended early.
    void TearDown() override {
        if (bancoIntegracoes().InTransaction()) bancoIntegracoes().Rollback();
    }

    // Sets where the next window starts. The text goes in as a parameter and unchecked, so a test
    // can also store an unreadable one. It touches API 9801 alone; the HTTPS test works on 9811
    // and runs its own update.
    static void ponteiro(const std::string& valor) {
        bancoIntegracoes().execute("update orbek_mat.integracao_recurso set ponteiro_integracao = $1"
                                   " where id_integracao_api = 9801 and nome_recurso = 'obterRotas'",
                                   {valor});
    }
    static std::string valor(const std::string& sql) { return primeiroValor(sql); }
    static std::string ponteiroAtual() {
        return valor("select ponteiro_integracao from orbek_mat.integracao_recurso where id_integracao_api = 9801"
                     " and nome_recurso = 'obterRotas'");
    }
    // The loading lists the import made: "<route id>:<vehicle>:<km>:<orders>" in route order.
    static std::string romaneiosImportados() {
        // The inner query joins through the list's own return row, so an order shows up only when
        // it is both attached to the list and recorded in that return. Sorting by load order and
        // then by order number keeps the text stable when two orders share a load order. A list
        // without orders shows "-", and lists with no route id are left out.
        return valor("select string_agg(r.id_integracao_ravex || ':' || r.codigo_veiculo || ':' || r.km_final || ':' ||"
                     " coalesce((select string_agg(cast(p.sequencial_pedido as bigint) || '@' ||"
                     " cast(rp.ordem_carregamento as bigint), ',' order by rp.ordem_carregamento, p.sequencial_pedido)"
                     " from orbek_ven.pedido p join orbek_ven.retorno_roteirizador_pedido rp"
                     " on rp.sequencial_pedido = p.sequencial_pedido and rp.id_retorno_roteirizador ="
                     " r.id_retorno_roteirizador where p.sequencial_romaneio = r.sequencial_romaneio), '-'),"
                     " ' | ' order by r.id_integracao_ravex) from orbek_ven.romaneio r where r.codigo_empresa = 1623"
                     " and r.id_integracao_ravex is not null");
    }
    // The import's log rows, in order.
    static std::string logRotas() {
        // Sorting by the log id gives the order of writing. A null key becomes empty text, because
        // in SQL joining a null would make the whole row null and string_agg would then drop it.
        return valor("select string_agg(identificador || '#' || coalesce(chave, ''), ' | ' order by id_integracao_log)"
                     " from orbek_mat.integracao_log where id_integracao_recurso between 9801 and 9899");
    }
    // The distance is pasted in without quotes, so it arrives as a JSON number. The case where it
    // comes as text is written out by hand in the last test.
    static std::string rota(const std::string& id, const std::string& placa, const std::string& distancia) {
        return R"({"id":")" + id + R"(","veiculo":{"id":"V-)" + id + R"(","Placa":")" + placa +
               R"("},"distanciaAjustadaemMetros":)" + distancia + "}";
    }
    // Scripts one answer for the next request for routes. An empty list gives "data":[], a valid
    // day without routes, which is a different case from an answer whose list cannot be read.
    void rotas(const std::vector<std::string>& lista) {
        std::string dados;
        for (const std::string& r : lista) dados += (dados.empty() ? "" : ",") + r;
        ravex.responde("obterRotas", ScriptedReply(200, R"({"success":true,"data":[)" + dados + "]}"));
    }
    // The orders of a route: (number, load order or "null").
    void itens(const std::vector<std::pair<std::string, std::string>>& pedidos) {
        // The order number is quoted but the load order is pasted raw, so "1" becomes a number and
        // "null" a real JSON null. The std::string around the separator is needed because two
        // character literals cannot be joined with +.
        std::string dados;
        for (const auto& [numero, ordem] : pedidos)
            dados += std::string(dados.empty() ? "" : ",") + R"({"id":"IT-)" + numero + R"(","pedido":{"numero":")" +
                     numero + R"(","ordemCarregamento":)" + ordem + "}}";
        ravex.responde("obterItensRota", ScriptedReply(200, R"({"success":true,"data":[)" + dados + "]}"));
    }
    // Matches the beginning of a red line: rfind with position 0 can only find the text at the
    // very start. It serves lines whose ending carries details of the failure that a test should
    // not pin down.
    static bool vermelhaComeca(const TF_IntegracaoMonitoramentoViagens& c, const std::string& inicio) {
        for (const LinhaConsole& l : c.estado.linhas)
            if (l.cor == CorLinha::Vermelho && l.texto.rfind(inicio, 0) == 0) return true;
        return false;
    }
    // Opens the console on list 16231. Without an argument it uses the fixture's settings; a test
    // passes the address of its own changed copy to run the same import under other network
    // conditions.
    ui::FormRef<TF_IntegracaoMonitoramentoViagens> console(const net::Settings* outro = nullptr) {
        return abreConsoleViagens(kEmpresaRota, 16231, outro ? *outro : http);
    }
};

}  // namespace test_rota_ravex

using namespace test_rota_ravex;

// Covers a day with no routes twice: once with a window wholly in the past, then with one that
// would end in the future.
TEST_F(RotaRavexTest, AnEmptyDayWritesOnlyTheClosingRowAndMovesThePointerToTheWindowsEnd) {
    rotas({});
    auto tela = console();
    tela->btnProcessaRetornoClick(nullptr);
    EXPECT_FALSE(tela->estado.vErro);
    EXPECT_TRUE(mostrouLinha(*tela, "Nenhuma Roteirização Disponível...", CorLinha::Destaque));
    // One click asks for one window of 24 hours, even though the pointer is years old. The size is
    // asserted as fatal because the next check reads the first element.
    const auto pedidos = ravex.pedidos("obterRotas");
    ASSERT_EQ(pedidos.size(), 1u);
    // 06:00 in Brazil is 09:00 UTC: the real instants of the window.
    EXPECT_EQ(pedidos[0].request.target, "/rotas?pDataInicial=2020-12-18T09:00:00.000Z&pDataFinal=2020-12-19T09:00:00.000Z");
    // The closing row belongs to no route, so the id in its text is empty, which leaves two blanks
    // in a row, and nothing follows the "#".
    EXPECT_EQ(logRotas(), "Roteirização id:  concluída... INCLUSÃO#");
    EXPECT_EQ(ponteiroAtual(), "19/12/2020 06:00:00");
    EXPECT_EQ(valor("select count(*) from orbek_ven.retorno_roteirizador where codigo_empresa = 1623"), "0");

    // A window that reaches past the time of the run: the pointer stops at that time, so the routes
    // planned later are in the next window.
    const std::string umaHoraAtras = valor("select to_char(localtimestamp(0) - interval '1 hour', 'DD/MM/YYYY HH24:MI:SS')");
    // With the pointer one hour back, a full 24-hour window would end about 23 hours from now, so
    // this run has to cut it short.
    ponteiro(umaHoraAtras);
    // The second click needs its own scripted answer. It is empty too, so the pointer is the one
    // thing that can change.
    rotas({});
    tela->btnProcessaRetornoClick(nullptr);
    const std::string depois = ponteiroAtual();
    // The new pointer must lie after the old one and not after the present. clock_timestamp() is
    // used because now() stands still at the start of the transaction, and the import ran later
    // than that. When the condition fails the case yields null, so the comparison with "ok" fails
    // and the pointer is printed.
    EXPECT_EQ(valor("select case when to_timestamp('" + depois + "', 'DD/MM/YYYY HH24:MI:SS') > to_timestamp('" +
                    umaHoraAtras + "', 'DD/MM/YYYY HH24:MI:SS') and to_timestamp('" + depois +
                    "', 'DD/MM/YYYY HH24:MI:SS') <= clock_timestamp() then 'ok' end"),
              "ok")
        << depois;
}

// Runs the full import over HTTPS, then repeats the same window to show that a route already
// imported adds nothing.
TEST_F(RotaRavexTest, TwoRoutesMakeTwoLoadingListsWithTheirOrdersOverHttpsAndAWindowReadTwiceMakesNoMore) {
    TestCertificateAuthority ca;
    FakeRavex seguro(ca.issue());
    seguro.configura(bancoIntegracoes(), 9811, 9861, "frota", "S3nh@-rota", "tok-rota-162");
    // The company is moved to API 9811, the HTTPS fake. The fixture's plain fake stays configured
    // under 9801 but takes no part in this test.
    bancoIntegracoes().execute("update orbek_ven.parametros set id_api_ravex = 9811 where codigo_empresa = 1623");
    tokenFresco("9811");
    bancoIntegracoes().execute("update orbek_mat.integracao_recurso set ponteiro_integracao = $1"
                               " where id_integracao_api = 9811 and nome_recurso = 'obterRotas'",
                               {std::string(kPonteiroAntigo)});
    // The fake's certificate comes from an authority created for this test, so the client can
    // verify it only when that authority's file is given as the CA bundle.
    net::Settings tls = http;
    tls.caBundleFile = ca.caFile().string();
    // The answers are in a lambda because the second pass has to script exactly the same ones
    // again.
    auto responde = [&] {
        // The first plate comes with a dash and a blank; the second matches a stored plate with a dash.
        seguro.responde("obterRotas",
                        ScriptedReply(200, R"({"success":true,"data":[)" + rota("RT-1", "ABC-1D 23", "152300") + "," +
                                               rota("RT-2", "XYZ9876", "8000.5") + "]}"));
        // The two answers for orders are served in the order they are scripted: three orders for
        // RT-1, then one for RT-2. Order numbers come both as text and as a number, and the load
        // orders 2, 1, null are not sorted. The null follows 16231, which has 1, so 16233 also
        // ends with 1 and is listed before 16232.
        seguro.responde("obterItensRota", ScriptedReply(200, R"({"success":true,"data":[)"
                                                             R"({"id":"I1","pedido":{"numero":"16232","ordemCarregamento":2}},)"
                                                             R"({"id":"I2","pedido":{"numero":16231,"ordemCarregamento":1}},)"
                                                             R"({"id":"I3","pedido":{"numero":"16233","ordemCarregamento":null}}]})"));
        seguro.responde("obterItensRota",
                        ScriptedReply(200, R"({"success":true,"data":[{"pedido":{"numero":"16234","ordemCarregamento":1}}]})"));
    };
    responde();
    auto tela = console(&tls);
    tela->btnProcessaRetornoClick(nullptr);
    EXPECT_FALSE(tela->estado.vErro);
    EXPECT_TRUE(mostrouLinha(*tela, "Roteirização id: RT-1 concluída...", CorLinha::Verde));
    EXPECT_TRUE(mostrouLinha(*tela, "Roteirização id: RT-2 concluída...", CorLinha::Verde));
    // A null load order takes the one of the order before it.
    EXPECT_EQ(romaneiosImportados(), "RT-1:16231:152.3:16231@1,16233@1,16232@2 | RT-2:16232:8.0005:16234@1");
    // Two routes must give two requests for orders, and the first must carry the first route's id
    // in its path.
    const auto itens = seguro.pedidos("obterItensRota");
    ASSERT_EQ(itens.size(), 2u);
    EXPECT_EQ(itens[0].request.target, "/rotas/RT-1/itens");
    // The columns are joined without separators, so a failure has to be read in the order of the
    // select. If one of them were null the whole row would be null and string_agg would skip it,
    // leaving one entry where two are expected.
    EXPECT_EQ(valor("select string_agg(r.tipo_transporte || r.liberado || r.local_expedicao || r.frete ||"
                    " r.codigo_modalidade_frete || r.expedido || (r.usuario_visto = upper(current_user)) ||"
                    " (rr.situacao || rr.nome_arquivo), ',')"
                    " from orbek_ven.romaneio r join orbek_ven.retorno_roteirizador rr on rr.id_retorno_roteirizador ="
                    " r.id_retorno_roteirizador where r.codigo_empresa = 1623"),
              "PR1LE10trueFRetorno Integração RAVEX,PR1LE10trueFRetorno Integração RAVEX");
    EXPECT_EQ(valor("select count(*) from orbek_ven.pedido where sequencial_pedido between 16231 and 16234"
                    " and data_inclusao_romaneio is not null and usuario_inclusao_romaneio is not null"),
              "4");
    // The return keeps the plate as the platform sent it, dash and blank included. Leaving those
    // out matters for finding the vehicle, not for what is stored.
    EXPECT_EQ(valor("select string_agg(distinct placa, ',') from orbek_ven.retorno_roteirizador_pedido"
                    " where codigo_empresa = 1623"),
              "ABC-1D 23,XYZ9876");
    EXPECT_EQ(valor("select ponteiro_integracao from orbek_mat.integracao_recurso where id_integracao_api = 9811"
                    " and nome_recurso = 'obterRotas'"),
              "19/12/2020 06:00:00");
    // The token configured above begins with "tok-", so no line shown to the user may contain that
    // text.
    for (const LinhaConsole& l : tela->estado.linhas) EXPECT_EQ(l.texto.find("tok-"), std::string::npos) << l.texto;

    // The same window again: each route is already on a loading list and is skipped.
    bancoIntegracoes().execute("update orbek_mat.integracao_recurso set ponteiro_integracao = $1"
                               " where id_integracao_api = 9811 and nome_recurso = 'obterRotas'",
                               {std::string(kPonteiroAntigo)});
    // Besides the scripted answers this clears the recorded requests. Otherwise the two requests
    // for orders from the first pass would still be there and the check for none below would fail.
    seguro.limpa();
    responde();
    tela->btnProcessaRetornoClick(nullptr);
    EXPECT_FALSE(tela->estado.vErro);
    // The loading list's number is given by the import, so the expected message reads it from the
    // table.
    EXPECT_TRUE(mostrouLinha(*tela, "Rota RT-1 já importada no romaneio " +
                                        valor("select cast(sequencial_romaneio as bigint) from orbek_ven.romaneio"
                                              " where id_integracao_ravex = 'RT-1'") +
                                        ": nada foi gravado",
                             CorLinha::Destaque));
    // The repeated route is recognised before its orders are asked for, so this pass sends no such
    // request.
    EXPECT_TRUE(seguro.pedidos("obterItensRota").empty());
    EXPECT_EQ(valor("select count(*) from orbek_ven.romaneio where codigo_empresa = 1623 and id_integracao_ravex"
                    " is not null"),
              "2");
    EXPECT_EQ(valor("select count(*) from orbek_ven.retorno_roteirizador where codigo_empresa = 1623"), "2");
}

TEST_F(RotaRavexTest, ARejectedOrderIsLoggedPendingAndSkippedAndTheRouteIsKept) {
    // Attaching order 16232 to list 16231 beforehand is what makes the import reject it as already
    // linked.
    bancoIntegracoes().execute("update orbek_ven.pedido set sequencial_romaneio = 16231 where sequencial_pedido = 16232");
    // RT-8 is a valid route on an active vehicle. It is there to show that the import does not
    // reach it once RT-7 has had rejected orders.
    rotas({rota("RT-7", "ABC1D23", "1000"), rota("RT-8", "XYZ9876", "1000")});
    // Three orders to reject stand between two good ones: 16232 already linked, 16236 of another
    // company, 16237 cancelled. That 16233 is still taken shows that a rejection does not end the
    // loop over the orders.
    itens({{"16231", "1"}, {"16232", "2"}, {"16236", "3"}, {"16237", "4"}, {"16233", "5"}});
    auto tela = console();
    tela->btnProcessaRetornoClick(nullptr);
    // Rejected orders show as red lines and pending log rows, but they do not set the console's
    // error flag.
    EXPECT_FALSE(tela->estado.vErro);
    for (const char* linha : {"Pedido já está vinculado a um romaneio", "Pedido não é da empresa corrente", "Pedido cancelado"})
        EXPECT_TRUE(mostrouLinha(*tela, linha, CorLinha::Vermelho)) << linha;
    // The route keeps the orders it took; the import stops after it and asks for the window again.
    EXPECT_EQ(romaneiosImportados(), "RT-7:16231:1:16231@1,16233@5");
    // The rejected order stays on the list it had before.
    EXPECT_EQ(valor("select cast(sequencial_romaneio as bigint) from orbek_ven.pedido where sequencial_pedido = 16232"),
              "16231");
    EXPECT_TRUE(ravex.pedidos("obterItensRota").size() == 1u);
    // There is one log row for each order, in the order received. No closing row follows, since
    // the import stopped after this route.
    EXPECT_EQ(logRotas(),
              "Atualização de Ítens Rotas Concluído INCLUSÃO#16231 | Atualização de Ítens Rotas Pendente INCLUSÃO#16232 | "
              "Atualização de Ítens Rotas Pendente INCLUSÃO#16236 | Atualização de Ítens Rotas Pendente INCLUSÃO#16237 | "
              "Atualização de Ítens Rotas Concluído INCLUSÃO#16233");
    // The pointer does not move, so the next run asks for the same window, where a route that
    // already has a loading list is skipped.
    EXPECT_EQ(ponteiroAtual(), kPonteiroAntigo);
}

TEST_F(RotaRavexTest, ATimeOutOnARoutesOrdersUndoesThatRouteOnlyAndLeavesTheCallersTransactionOpen) {
    // This order stands for work the caller did in the same transaction before starting the
    // import.
    bancoIntegracoes().execute("insert into orbek_ven.pedido (sequencial_pedido, codigo_empresa) values (16239, 1623)");
    rotas({rota("RT-1", "ABC1D23", "1000"), rota("RT-2", "XYZ9876", "2000")});
    itens({{"16231", "1"}});
    // The second route's orders arrive after 3000 ms while the client gives up at 300 ms in total.
    // The first answer comes at once, so RT-1 is complete before the failure.
    ravex.responde("obterItensRota",
                   ScriptedReply(200, R"({"success":true,"data":[]})", "application/json", {}, std::chrono::milliseconds(3000)));
    net::Settings curto = http;
    curto.totalTimeoutMs = 300;
    auto tela = console(&curto);
    tela->btnProcessaRetornoClick(nullptr);
    // Two lines are expected: one for the orders, ending in the details of the network failure,
    // and a fixed one for the import as a whole.
    EXPECT_TRUE(vermelhaComeca(*tela, "Atenção! Falha na Atualização de Ítens Rotas - "));
    EXPECT_TRUE(mostrouLinha(*tela, "Atenção! Falha na Atualização de Rotas", CorLinha::Vermelho));
    EXPECT_EQ(romaneiosImportados(), "RT-1:16231:1:16231@1");
    // One return row remains, that of RT-1. Nothing of RT-2 may stay behind, neither its return
    // nor its loading list.
    EXPECT_EQ(valor("select count(*) from orbek_ven.retorno_roteirizador where codigo_empresa = 1623"), "1");
    EXPECT_EQ(ponteiroAtual(), kPonteiroAntigo);
    EXPECT_EQ(valor("select identificador from orbek_mat.integracao_log where id_integracao_recurso between 9801 and"
                    " 9899 order by id_integracao_log desc limit 1"),
              "Atualização de Rotas Pendente INCLUSÃO");
    // The work of the caller's transaction is still there, in it.
    EXPECT_TRUE(bancoIntegracoes().InTransaction());
    // Undoing RT-2 by rolling back the whole transaction would have lost this row, so finding it
    // shows that the undo was limited to the route.
    EXPECT_EQ(valor("select count(*) from orbek_ven.pedido where sequencial_pedido = 16239"), "1");
}

TEST_F(RotaRavexTest, APlateWithNoActiveVehicleLeavesItsInconsistencyAndNoLoadingList) {
    // The first plate is unknown, the second matches the inactive vehicle once its dash is
    // ignored, and the third is empty. All three must end the same way.
    for (const char* placa : {"ZZZ0000", "QQQ-1111", ""}) {
        SCOPED_TRACE(placa);
        // The three rounds share one transaction and the query below reads a single row, so the
        // inconsistency of the round before has to go first.
        bancoIntegracoes().execute("delete from orbek_ven.retorno_roteirizador_inconsis where codigo_empresa = 1623");
        rotas({rota("RT-9", placa, "1000")});
        auto tela = console();
        tela->btnProcessaRetornoClick(nullptr);
        EXPECT_TRUE(mostrouLinha(*tela, "Atenção! Veículo não cadastrado, verifique no console de integração",
                                 CorLinha::Vermelho));
        EXPECT_TRUE(mostrouLinha(*tela, "Atenção! Falha na Atualização de Rotas", CorLinha::Vermelho));
        // The inconsistency carries the list number the import had in hand, although no such list
        // is stored. That number is cast to an integer so that its text has no decimals. Order 0
        // means the problem concerns the route and not one of its orders.
        EXPECT_EQ(valor("select descricao_inconsistencia || '|' || coalesce(placa, '') || '|' || cast(sequencial_pedido as int) ||"
                        " '|' || (sequencial_romaneio = " +
                        std::to_string(static_cast<long long>(tela->rotasRavex().vSequencialRomaneio)) +
                        ") from orbek_ven.retorno_roteirizador_inconsis where codigo_empresa = 1623"),
                  std::string("Veículo não cadastrado.|") + placa + "|0|true");
        EXPECT_EQ(valor("select count(*) from orbek_ven.romaneio where codigo_empresa = 1623"), "1");
        EXPECT_TRUE(ravex.pedidos("obterItensRota").empty());
        EXPECT_EQ(ponteiroAtual(), kPonteiroAntigo);
        tela->Free();
    }
}

TEST_F(RotaRavexTest, AnAnswerOrPointerTheImportCannotReadWritesNothing) {
    // Pairs an answer with the line it must cause. The first three have the expected outer shape
    // or fail on their content, and the import names the reason. The last two, a refusal by the
    // platform and an array in place of the object, have an empty text and are checked through the
    // general failure line alone.
    struct Caso {
        const char* resposta;
        const char* linha;  // the import's own reason, before its failure line (empty: the request's line)
    } casos[] = {
        {R"({"success":true,"data":[{"id":"RT-1","veiculo":{"Placa":"ABC1D23"},"distanciaAjustadaemMetros":"1.000"}]})",
         "Atenção! Distância da rota RT-1 não é um número: \"1.000\""},
        {R"({"success":true,"data":[{"veiculo":{"Placa":"ABC1D23"},"distanciaAjustadaemMetros":10}]})",
         "Atenção! Rota sem id na resposta da Ravex: {\"veiculo\":{\"Placa\":\"ABC1D23\"},\"distanciaAjustadaemMetros\":10}"},
        {R"({"success":true,"data":{"id":"RT-1"}})", "Atenção! Resposta sem a lista de rotas: {\"success\":true,\"data\":{\"id\":\"RT-1\"}}"},
        {R"({"success":false,"message":"janela inválida"})", ""},
        {R"([{"success":true}])", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.resposta);
        ravex.responde("obterRotas", ScriptedReply(200, c.resposta));
        auto tela = console();
        tela->btnProcessaRetornoClick(nullptr);
        if (*c.linha) {
            EXPECT_TRUE(mostrouLinha(*tela, c.linha, CorLinha::Vermelho));
        }
        // Compared by its beginning, because in some of these cases the failure line goes on with
        // further details.
        EXPECT_TRUE(vermelhaComeca(*tela, "Atenção! Falha na Atualização de Rotas"));
        EXPECT_EQ(valor("select count(*) from orbek_ven.romaneio where codigo_empresa = 1623"), "1");
        EXPECT_EQ(valor("select count(*) from orbek_ven.retorno_roteirizador_inconsis where codigo_empresa = 1623"), "0");
        EXPECT_EQ(ponteiroAtual(), kPonteiroAntigo);
        tela->Free();
    }

    // No readable start of the window: nothing is asked.
    for (const char* p : {"", "ontem", "31/02/2026 10:00:00"}) {
        SCOPED_TRACE(p);
        // The last of the three texts has the right shape but names a day that does not exist, so
        // checking the pattern alone would not be enough to refuse it.
        ponteiro(p);
        // Clears the requests recorded by the five answers above, so that an empty record below
        // proves this click sent nothing.
        ravex.limpa();
        auto tela = console();
        tela->btnProcessaRetornoClick(nullptr);
        EXPECT_TRUE(tela->estado.vErro);
        EXPECT_TRUE(mostrouLinha(*tela,
                                 "Atenção! Data inicial do recurso obterRotas ausente ou inválida no Console de Integração"
                                 " (dd/mm/aaaa hh:mm:ss): nada foi pedido à Ravex",
                                 CorLinha::Vermelho));
        EXPECT_TRUE(ravex.pedidos("obterRotas").empty());
        EXPECT_TRUE(bancoIntegracoes().InTransaction());
        // In PostgreSQL a failed statement makes the rest of the transaction unusable. That this
        // query still answers shows the import refused the pointer without leaving such an error
        // behind.
        EXPECT_EQ(valor("select count(*) from orbek_ven.pedido where sequencial_pedido = 16231"), "1");
        tela->Free();
    }
}
