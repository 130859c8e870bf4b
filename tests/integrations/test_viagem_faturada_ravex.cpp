// The Ravex invoiced trip through the trip-monitoring console against the fake Ravex platform: the
// bodies (text columns as strings with a decimal point, the CT-e keys only with a CT-e, dates in
// UTC), each invoice under its own delivery and each item under its own invoice, a resumed run,
// refusals and their pending log rows, the cancellation, a loading list that is no invoiced trip,
// the vehicle registration and transport failures.
#include "integrations/monitoring/u_integracao_monitoramento_viagens.h"
#include "platform/db/db.h"
#include "platform/net/http_client.h"
#include "platform/net/json.h"
#include "platform/ui/messages.h"
#include "tests/integrations/banco_integracoes.h"
#include "tests/integrations/console_viagens.h"
#include "tests/support/fake_ravex.h"
#include "tests/support/loopback_server.h"

#include <QDateTime>

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

using namespace orbek;
using namespace orbek::test;
using namespace orbek::monitoramento;

namespace test_viagem_ravex {

// These numbers name rows that SetUp inserts, yet the SQL texts repeat them as literals. Changing
// one here means changing the inserts, the where clauses in ids() and the token call too, or the
// tests look at rows that are not there.
constexpr int kEmpresa = 1611;
constexpr double kApi = 9601;
constexpr double kRomaneio = 16101;
constexpr const char* kTokenRavex = "tok-ravex-161";

// Seeds one loading list with two orders, two invoices and three items, and points the console at
// a fake Ravex that hands out RX-1, RX-2 and so on for accepted sends without a scripted answer. A
// test changes a row or scripts an answer, opens the console and clicks a button. It then compares
// the console's lines, the requests the fake recorded, the ids stored in the tables and the log
// rows. The expected RX numbers follow from the order of sends, so an extra or missing send shifts
// those after it.
struct ViagemRavexTest : ::testing::Test {
    FakeRavex ravex;
    net::Settings http;

    void SetUp() override {
        // These settings are the default of console(). A test that needs other limits copies them
        // and changes the copy, as the time-out test does.
        http = iniciaTesteIntegracao();
        auto& b = bancoIntegracoes();
        b.execute("insert into orbek_fis.empresa (codigo_empresa, razao_social) values (1611, 'Ravex 1611')");
        // 77 and 88 come back in the trip body as unidadeId and embarcadorId, so they differ on
        // purpose-built values: a swap of the two columns shows up. The API id 9601 links this
        // company to the platform configured below.
        b.execute("insert into orbek_ven.parametros (codigo_empresa, utiliza_monitoramento_viagem, layout_integracao,"
                  " id_api_ravex, id_empresa_ravex, id_embarcador_ravex) values (1611, 1, 'X', 9601, 77, 88)");
        // The API id is given in two forms here and once more as text in tokenFresco(). They have
        // to stay equal to id_api_ravex above.
        ravex.configura(b, kApi, 9601, "frota", "S3nh@-ravex", kTokenRavex);
        tokenFresco();
        b.execute("insert into orbek_fro.proprietario (codigo_proprietario, descricao, cnpj_cpf, id_integracao_ravex)"
                  " values (16101, 'Transportes 161', '11222333000181', 'TR-9')");
        b.execute("insert into orbek_fro.tipo_frota (codigo_tipo, descricao, capacidade_m3, capacidade_kg) values"
                  " (16101, 'Truck baú', 40, 14000)");
        // The vehicle starts with a Ravex id and an owner that has one too, which is what a trip
        // body needs for veiculoId and transportadoraId. The registration test sets both to null
        // first.
        b.execute("insert into orbek_fro.equipamento (codigo_equipamento, placa, tipo_rodado, codigo_tipo,"
                  " codigo_proprietario, numero_frota, tara_kg, id_integracao_ravex) values"
                  " (16101, 'RAV1X61', '01', 16101, 16101, 'F-61', 6500.5, 'VE-3')");
        // The departure date is fixed, but the trip's estimated start is not taken from it: the
        // first test expects the current instant there.
        b.execute("insert into orbek_ven.romaneio (sequencial_romaneio, codigo_empresa, codigo_veiculo, data_saida,"
                  " km_final) values (16101, 1611, 16101, '2026-12-19 08:00:00', 420)");
        b.execute("insert into orbek_fin.tipo_cliente (sequencial_tipo_cliente, descricao) values (16101, 'Varejo')");
        b.execute("insert into orbek_fin.cidade (codigo_cidade, nome, uf) values (16101, 'Goiânia', 'GO'),"
                  " (16102, 'Anápolis', 'GO')");
        // PR-1 and PR-2 are the reference points of the two customers. They tell the deliveries
        // apart in the bodies and also form the last part of the address when a delivery is looked
        // up.
        b.execute("insert into orbek_fin.cliente (codigo_cliente, nome_cliente, uf, codigo_cidade, bairro, latitude,"
                  " longitude, sequencial_tipo_cliente, id_integracao_ravex) values"
                  " (16101, 'Açougue Um', 'GO', 16101, 'Centro', '-16.68', '-49.25', 16101, 'PR-1'),"
                  " (16102, 'Açougue Dois', 'GO', 16102, 'Jundiaí', '-16.32', '-48.95', 16101, 'PR-2')");
        // Loaded last, delivered first: 1610101 (loading order 2) comes before 1610102.
        b.execute("insert into orbek_ven.pedido (sequencial_pedido, codigo_empresa, sequencial_romaneio,"
                  " codigo_cliente, ordem_carregamento) values (1610101, 1611, 16101, 16101, 2),"
                  " (1610102, 1611, 16101, 16102, 1)");
        b.execute("insert into orbek_nfe.nota_fiscal (id_nota_fiscal, situacao, numero_documento, serie) values"
                  " (16101, 'A', 501, '1'), (16102, 'A', 502, '1')");
        // This row joins an invoice to its order, and through the order to a delivery: 501 belongs
        // to order 1610101 and 502 to 1610102. The gross weights add up to the trip's total,
        // 1234.5 + 300 = 1534.5.
        b.execute("insert into orbek_mat.nota_saida (sequencial_nota_saida, id_nota_fiscal, sequencial_pedido,"
                  " peso_bruto, peso_liquido, valor_total, quantidade_volumes) values"
                  " (16101, 16101, 1610101, 1234.5, 1200.25, 15000.1, 12),"
                  " (16102, 16102, 1610102, 300, 290, 2800, 3)");
        // The first product has no unit weight because it is sold by the kilogram; the second
        // weighs 2.5 per box. Together they cover both ways an item's gross weight is worked out.
        b.execute("insert into orbek_ven.produto (sequencial_produto, codigo_produto, descricao, unidade_medida,"
                  " peso_bruto, id_integracao_ravex) values (16101, 'P161A', 'Alcatra', 'KG', null, 'PD-1'),"
                  " (16102, 'P161B', 'Caixa de linguiça', 'CX', 2.5, 'PD-2')");
        // Item numbers and order numbers overlap without being related. Item 1610102 belongs to
        // invoice 501, while order 1610102 carries invoice 502, so check the table before reading
        // a number in a failure message.
        b.execute("insert into orbek_nfe.item_nota (id_item_nota, id_nota_fiscal, codigo_produto, quantidade,"
                  " valor_unitario) values (1610101, 16101, 'P161A', 1234.5, 39.9),"
                  " (1610102, 16101, 'P161B', 4, 55), (1610201, 16102, 'P161A', 300, 41.5)");
        // The second invoice travels with an authorised CT-e issued at 21:30 local time.
        b.execute("insert into orbek_fis.cte (id_cte, numero_documento, data_emissao, valor_total_carga, situacao)"
                  " values (16101, 900, '2026-12-18 21:30:00', 350.75, 'A')");
        b.execute("insert into orbek_fis.cte_viagem (id_cte_viagem, id_cte) values (16101, 16101)");
        // The CT-e hangs on order 1610102 alone, which leaves the first invoice as the case
        // without one.
        b.execute("insert into orbek_fis.cte_viagem_pedido (id_cte_viagem, sequencial_pedido) values (16101, 1610102)");
    }
    // Undoes the seeded rows along with what the console wrote, since the next SetUp inserts the
    // same keys again. The check is there because a test may end with no transaction open.
    void TearDown() override {
        if (bancoIntegracoes().InTransaction()) bancoIntegracoes().Rollback();
    }

    void tokenFresco() { orbek::test::tokenFresco("9601"); }
    // A column that is still null is expected to read as an empty string; the tests use that to
    // tell a row that was not integrated.
    std::string consulta(const std::string& sql) { return primeiroValor(sql); }
    // Every Ravex id of the trip, in a fixed order: trip, deliveries, invoices, items.
    std::vector<std::string> ids() {
        // The positions matter to the callers: 0 is the trip, 1 and 2 the deliveries, 3 and 4 the
        // invoices, 5 to 7 the items. This is not the sending order, in which the items of the
        // first invoice go out before the second invoice.
        std::vector<std::string> v;
        v.push_back(consulta("select id_viagem_monitoramento from orbek_ven.romaneio where sequencial_romaneio = 16101"));
        for (const char* p : {"1610101", "1610102"})
            v.push_back(consulta(std::string("select id_entrega_monitoramento from orbek_ven.pedido"
                                             " where sequencial_pedido = ") + p));
        for (const char* n : {"16101", "16102"})
            v.push_back(consulta(std::string("select id_integracao_monitoramento from orbek_nfe.nota_fiscal"
                                             " where id_nota_fiscal = ") + n));
        for (const char* i : {"1610101", "1610102", "1610201"})
            v.push_back(consulta(std::string("select id_integracao_monitoramento from orbek_nfe.item_nota"
                                             " where id_item_nota = ") + i));
        return v;
    }
    std::vector<std::string> identificacoesLog() {
        // Sorting by the log's own id makes back() the latest row, which the refusal tests rely
        // on. The range keeps rows of resources outside this test's API out of the list, and
        // coalesce turns a null identifier into an empty text.
        db::Result r = bancoIntegracoes().execute(
            "select coalesce(l.identificador, '') from orbek_mat.integracao_log l"
            " where l.id_integracao_recurso between 9601 and 9699 order by l.id_integracao_log");
        std::vector<std::string> v;
        for (int i = 0; i < PQntuples(r.get()); ++i) v.push_back(PQgetvalue(r.get(), i, 0));
        return v;
    }
    ui::FormRef<TF_IntegracaoMonitoramentoViagens> console(const net::Settings* settings = nullptr) {
        // Without an argument the fixture's settings apply. The tests call Free() on the form
        // themselves when they are done with it.
        return abreConsoleViagens(kEmpresa, kRomaneio, settings ? *settings : http);
    }
    static bool mostrou(const TF_IntegracaoMonitoramentoViagens& c, const std::string& texto, CorLinha cor) {
        return mostrouLinha(c, texto, cor);
    }
    static bool comecaEmVermelho(const TF_IntegracaoMonitoramentoViagens& c, const std::string& inicio) {
        for (const LinhaConsole& l : c.estado.linhas)
            if (l.cor == CorLinha::Vermelho && l.texto.rfind(inicio, 0) == 0) return true;
        return false;
    }
    static net::Json corpo(const FakeRavex::Pedido& p) { return net::Json::parse(p.request.body); }
    static std::vector<std::string> alvos(const std::vector<FakeRavex::Pedido>& v) {
        // Keeps the order in which the requests arrived, so one comparison of the result checks
        // the addresses, their number and their sequence.
        std::vector<std::string> a;
        for (const auto& p : v) a.push_back(p.request.target);
        return a;
    }
};

}  // namespace test_viagem_ravex

using namespace test_viagem_ravex;

TEST_F(ViagemRavexTest, AWholeTripGoesOutWithEachInvoiceUnderItsOwnDeliveryAndEachItemUnderItsInvoice) {
    // The plant's clock runs three hours behind UTC.
    bancoIntegracoes().execute("set local timezone = 'America/Sao_Paulo'");
    auto tela = console();
    tela->btn_EnviaClick(nullptr);
    EXPECT_FALSE(tela->estado.vErro);
    EXPECT_TRUE(mostrou(*tela, "Viagem Faturada não encontrada", CorLinha::Destaque));
    EXPECT_TRUE(mostrou(*tela, "Notas Fiscal Concluída", CorLinha::Verde));

    // Trip RX-1, deliveries RX-2 (order 1610101) and RX-3, invoice RX-4 with items RX-5 and RX-6,
    // invoice RX-7 with item RX-8.
    EXPECT_EQ(ids(), (std::vector<std::string>{"RX-1", "RX-2", "RX-3", "RX-4", "RX-7", "RX-5", "RX-6", "RX-8"}));

    const auto viagem = ravex.pedidos("enviarViagemFaturada");
    // ASSERT rather than EXPECT, because the next lines index into the list and must not run on an
    // empty one.
    ASSERT_EQ(viagem.size(), 1u);
    const net::Json v = corpo(viagem[0]);
    EXPECT_EQ(v["identificador"], "16101");
    // Sum over both invoices, written as text with a decimal point.
    EXPECT_EQ(v["pesoBrutoTotal"], "1534.5");
    EXPECT_EQ(v["transportadoraId"], "TR-9");
    EXPECT_EQ(v["veiculoId"], "VE-3");
    EXPECT_EQ(v["embarcadorId"], "88");
    EXPECT_EQ(v["unidadeId"], "77");
    EXPECT_EQ(v["possuiOrdemEspecial"], false);
    EXPECT_EQ(v["computarIndicador"], true);
    // The server's instant in UTC, with milliseconds and "Z".
    const QDateTime inicio = QDateTime::fromString(QString::fromStdString(v["estimativaInicio"].get<std::string>()),
                                                   Qt::ISODateWithMs);
    ASSERT_TRUE(inicio.isValid()) << v["estimativaInicio"];
    EXPECT_EQ(inicio.timeSpec(), Qt::UTC);
    // The instant is the time of the run, so it can only be compared with a tolerance; two minutes
    // leave room for a slow machine. A value in local time labelled as UTC would be about three
    // hours off and fail.
    EXPECT_LT(std::llabs(inicio.secsTo(QDateTime::currentDateTimeUtc())), 120);
    EXPECT_EQ(viagem[0].request.header("Authorization"), std::string("Bearer ") + kTokenRavex);

    const auto entregas = ravex.pedidos("enviarEntregas");
    ASSERT_EQ(entregas.size(), 2u);
    EXPECT_EQ(entregas[0].request.target, "/viagensfaturadas/RX-1/entregas");
    const net::Json e = corpo(entregas[0]);
    EXPECT_EQ(e["sequencia"], "1") << "a text column stays a JSON string";
    EXPECT_EQ(e["pesoBruto"], "1234.5");
    // City and state come from the customer's city row and are joined with a slash.
    EXPECT_EQ(e["cidade"], "Goiânia/GO");
    EXPECT_EQ(e["pontoReferenciaId"], "PR-1");
    // Not every value is text: the volume is a JSON number, and an appointment that does not exist
    // is sent as null instead of being left out.
    EXPECT_EQ(e["cubagem"], 0);
    EXPECT_TRUE(e["agendamentoDataHora"].is_null());
    EXPECT_EQ(corpo(entregas[1])["pontoReferenciaId"], "PR-2");

    const auto notas = ravex.pedidos("enviarNotasFiscais");
    ASSERT_EQ(notas.size(), 2u) << "each invoice is sent once";
    EXPECT_EQ(alvos(notas), (std::vector<std::string>{"/viagensfaturadas/RX-1/entregas/RX-2/notasfiscais",
                                                      "/viagensfaturadas/RX-1/entregas/RX-3/notasfiscais"}));
    const net::Json n1 = corpo(notas[0]);
    EXPECT_EQ(n1["numero"], "501");
    EXPECT_EQ(n1["pesoBruto"], "1234.5");
    // The order number sent to Ravex is the id Ravex gave the delivery, not the local order
    // number. RX-2 therefore ties invoice 501 to order 1610101, and RX-3 below ties 502 to
    // 1610102.
    EXPECT_EQ(n1["numeroPedido"], "RX-2");
    EXPECT_EQ(n1["ordemEspecial"], false);
    EXPECT_EQ(n1["gerenteId"], 0);
    // The presence of the key is what counts here; a key holding null or an empty text would fail
    // as well.
    EXPECT_FALSE(n1.contains("numeroCte")) << "no CT-e, no CT-e keys";
    EXPECT_FALSE(n1.contains("dataEmissaoCte"));
    EXPECT_FALSE(n1.contains("valorCte"));
    const net::Json n2 = corpo(notas[1]);
    EXPECT_EQ(n2["numeroPedido"], "RX-3");
    EXPECT_EQ(n2["numeroCte"], "900");
    EXPECT_EQ(n2["dataEmissaoCte"], "2026-12-19T00:30:00.000Z") << "21:30 in Brazil is 00:30 UTC";
    EXPECT_EQ(n2["valorCte"], "350.75");

    const auto itens = ravex.pedidos("enviarItensNotasFiscais");
    // The address of an item holds three ids obtained earlier in the same run: trip, delivery and
    // invoice. Two items go to RX-4 and one to RX-7, which shows that the invoice id is renewed as
    // the loop moves on.
    EXPECT_EQ(alvos(itens), (std::vector<std::string>{"/viagensfaturadas/RX-1/entregas/RX-2/notasfiscais/RX-4/itens",
                                                      "/viagensfaturadas/RX-1/entregas/RX-2/notasfiscais/RX-4/itens",
                                                      "/viagensfaturadas/RX-1/entregas/RX-3/notasfiscais/RX-7/itens"}));
    const net::Json i2 = corpo(itens[1]);
    EXPECT_EQ(i2["referenciaItem"], "P161B");
    EXPECT_EQ(i2["pesoBruto"], "10") << "4 boxes of 2.5 kg";
    EXPECT_EQ(i2["sequencia"], "2");
    EXPECT_EQ(corpo(itens[0])["pesoBruto"], "1234.5") << "a quantity in KG is its weight";

    // The token belongs in the Authorization header, checked above, and in no request body.
    for (const auto& p : ravex.pedidos()) EXPECT_EQ(p.request.body.find(kTokenRavex), std::string::npos);
    EXPECT_EQ(primeiroValor("select count(*) from orbek_mat.integracao_log where json_envio like '%tok-ravex%'"
                            " or json_retorno like '%tok-ravex%'"),
              "0")
        << "the token is in no log row";
    // Eight sends take place (one trip, two deliveries, two invoices, three items), so at least
    // eight rows are due. The lookups may add more, hence no exact count.
    EXPECT_GT(identificacoesLog().size(), 7u);
    for (const std::string& id : identificacoesLog()) EXPECT_EQ(id.find("Pendente"), std::string::npos) << id;
    tela->Free();
}

// Gives ids to the trip, both deliveries, the first invoice and its first item. What remains is
// item 1610102, invoice 502 and item 1610201, and they go out in that order as RX-1, RX-2 and
// RX-3. An invoice that already has an id must not hide an item that lacks one.
TEST_F(ViagemRavexTest, AnIntegratedInvoiceIsSkippedWithItsItemsLookedAtAndTheNextIsSent) {
    auto& b = bancoIntegracoes();
    b.execute("update orbek_ven.romaneio set id_viagem_monitoramento = 'V-1' where sequencial_romaneio = 16101");
    // Deriving the id from the order number gives E-1610101 and E-1610102, so a wrong delivery in
    // an address is seen at once.
    b.execute("update orbek_ven.pedido set id_entrega_monitoramento = 'E-' || sequencial_pedido"
              " where sequencial_romaneio = 16101");
    b.execute("update orbek_nfe.nota_fiscal set id_integracao_monitoramento = 'N-1' where id_nota_fiscal = 16101");
    b.execute("update orbek_nfe.item_nota set id_integracao_monitoramento = 'I-1' where id_item_nota = 1610101");
    // The lookup has to find the trip here; the fake's default answer makes the console report
    // that it was not found.
    ravex.responde("localizarViagemFaturadaIdentificador", {200, R"({"success":true,"data":"V-1"})"});
    auto tela = console();
    tela->btn_EnviaClick(nullptr);
    EXPECT_TRUE(mostrou(*tela, "Viagem Faturada encontrada", CorLinha::Verde));
    EXPECT_TRUE(mostrou(*tela, "Viagem já está integrado com Ravex", CorLinha::Destaque));
    EXPECT_TRUE(mostrou(*tela, "Entrega do pedido: 1610101 já está integrado com Ravex", CorLinha::Destaque));
    EXPECT_TRUE(mostrou(*tela, "Nota Fiscal Documento: 501 Série: 1 já está integrado com Ravex", CorLinha::Destaque));
    EXPECT_TRUE(mostrou(*tela, "Item Nota Fiscal: 1610101 já está integrado com Ravex", CorLinha::Destaque));
    EXPECT_TRUE(ravex.pedidos("enviarViagemFaturada").empty());
    EXPECT_TRUE(ravex.pedidos("enviarEntregas").empty());
    EXPECT_EQ(alvos(ravex.pedidos("enviarNotasFiscais")),
              (std::vector<std::string>{"/viagensfaturadas/V-1/entregas/E-1610102/notasfiscais"}));
    // The first address combines stored ids, N-1 included; the second mixes a stored delivery with
    // the invoice id RX-2 received moments before.
    EXPECT_EQ(alvos(ravex.pedidos("enviarItensNotasFiscais")),
              (std::vector<std::string>{"/viagensfaturadas/V-1/entregas/E-1610101/notasfiscais/N-1/itens",
                                        "/viagensfaturadas/V-1/entregas/E-1610102/notasfiscais/RX-2/itens"}));
    EXPECT_EQ(ids(), (std::vector<std::string>{"V-1", "E-1610101", "E-1610102", "N-1", "RX-2", "I-1", "RX-1", "RX-3"}));
    tela->Free();
}

TEST_F(ViagemRavexTest, ARefusedDeliveryStopsTheRunBeforeAnyInvoiceAndLeavesAPendingRow) {
    // The HTTP status is 200 and the refusal stands in the body alone, so success has to be read
    // from the body, not from the status.
    ravex.responde("enviarEntregas", {200, R"({"success":false,"message":"Ponto de referência inválido"})"});
    auto tela = console();
    tela->btn_EnviaClick(nullptr);
    EXPECT_TRUE(tela->estado.vErro);
    EXPECT_TRUE(mostrou(*tela, R"({"success":false,"message":"Ponto de referência inválido"})", CorLinha::Vermelho));
    EXPECT_EQ(ravex.pedidos("enviarEntregas").size(), 1u) << "the later deliveries wait for the next run";
    EXPECT_TRUE(ravex.pedidos("enviarNotasFiscais").empty());
    // Index 1 is the delivery of order 1610101, the one refused: a refusal must not leave an id
    // behind, or the next run would skip the row.
    EXPECT_EQ(ids()[1], "");
    const auto log = identificacoesLog();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "Envio de Entrega Pendente INCLUSÃO");
    tela->Free();
}

TEST_F(ViagemRavexTest, ARunStoppedHalfWayResumesAndSkipsEveryRowWithAnId) {
    // The second item of the first invoice fails: its loop ends, the run goes on.
    ravex.responde("enviarItensNotasFiscais", {200, R"({"success":true,"data":"IT-1"})"});
    ravex.responde("enviarItensNotasFiscais", {500, R"({"success":false,"message":"indisponível"})"});
    // The second invoice is refused: the run ends in red.
    ravex.responde("enviarNotasFiscais", {200, R"({"success":true,"data":"NF-1"})"});
    ravex.responde("enviarNotasFiscais", {200, R"({"success":false,"message":"Nota duplicada"})"});
    {
        auto tela = console();
        tela->btn_EnviaClick(nullptr);
        EXPECT_TRUE(mostrou(*tela, R"({"success":false,"message":"indisponível"})", CorLinha::Vermelho));
        EXPECT_TRUE(comecaEmVermelho(*tela, "Atenção! Falha no Envio de Notas Fiscais - "));
        EXPECT_FALSE(mostrou(*tela, "Notas Fiscal Concluída", CorLinha::Verde));
        tela->Free();
    }
    // Accepted rows keep their ids although the run failed later. The empty places are invoice
    // 502, item 1610102, which got the failure, and item 1610201, whose invoice was refused before
    // its turn came.
    EXPECT_EQ(ids(), (std::vector<std::string>{"RX-1", "RX-2", "RX-3", "NF-1", "", "IT-1", "", ""}));
    const auto log = identificacoesLog();
    EXPECT_NE(std::find(log.begin(), log.end(), "Envio de Notas Fiscais Pendente INCLUSÃO"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "Envio Itens da Nota Fiscal Pendente INCLUSÃO"), log.end());

    // Forgets the requests recorded so far, so the lists below describe the second run alone. The
    // id counter goes on: the next id is RX-4, not RX-1.
    ravex.limpa();
    ravex.responde("localizarViagemFaturadaIdentificador", {200, R"({"success":true,"data":"RX-1"})"});
    auto tela = console();
    tela->btn_EnviaClick(nullptr);
    EXPECT_TRUE(mostrou(*tela, "Notas Fiscal Concluída", CorLinha::Verde));
    EXPECT_TRUE(ravex.pedidos("enviarViagemFaturada").empty());
    EXPECT_TRUE(ravex.pedidos("enviarEntregas").empty());
    EXPECT_EQ(alvos(ravex.pedidos("enviarNotasFiscais")),
              (std::vector<std::string>{"/viagensfaturadas/RX-1/entregas/RX-3/notasfiscais"}));
    EXPECT_EQ(alvos(ravex.pedidos("enviarItensNotasFiscais")),
              (std::vector<std::string>{"/viagensfaturadas/RX-1/entregas/RX-2/notasfiscais/NF-1/itens",
                                        "/viagensfaturadas/RX-1/entregas/RX-3/notasfiscais/RX-5/itens"}));
    // The second run picks up the gaps in sending order: item 1610102 gets RX-4, invoice 502 gets
    // RX-5 and its item RX-6. The five ids from the first run are unchanged.
    EXPECT_EQ(ids(), (std::vector<std::string>{"RX-1", "RX-2", "RX-3", "NF-1", "RX-5", "IT-1", "RX-4", "RX-6"}));
    tela->Free();
}

TEST_F(ViagemRavexTest, ACancelClearsEveryIdAndARefusedOneKeepsThem) {
    // Cancelling asks for confirmation, so an answer is queued before each click on the cancel
    // button. Sending asks nothing.
    ui::ScriptedDialogs dialogos;
    {
        auto tela = console();
        tela->btn_EnviaClick(nullptr);
        tela->Free();
    }
    // Taken as a snapshot after a full send. The check that no id is empty matters, since
    // otherwise the later comparison with empty texts could pass without anything having been
    // cleared.
    const auto enviados = ids();
    for (const std::string& id : enviados) EXPECT_FALSE(id.empty());

    const std::string recusa = R"({"success":false,"message":"Viagem em andamento"})";
    ravex.responde("cancelarViagemFaturada", {200, recusa});
    // Queued twice because two cancels follow: one through the button and one straight through the
    // service object, whose return value the button does not expose.
    ravex.responde("cancelarViagemFaturada", {200, recusa});
    {
        auto tela = console();
        dialogos.answer(ui::mrYes);
        tela->btnCancelaClick(nullptr);
        EXPECT_TRUE(comecaEmVermelho(*tela, "Atenção! Falha no Cancelamento da Viagem Faturada - " + recusa));
        EXPECT_FALSE(mostrou(*tela, "Viagem Faturada cancelada com sucesso", CorLinha::Verde));
        EXPECT_FALSE(tela->ravex().cancelarViagemFaturada(kApi, "cancelarViagemFaturada"))
            << "a refused cancel is a failure";
        tela->Free();
    }
    EXPECT_EQ(ids(), enviados) << "a refused cancel keeps every stored id";
    EXPECT_EQ(identificacoesLog().back(), "Cancelamento Viagem Faturada Pendente INCLUSÃO");

    // Removes the refused requests from the record, so that the count of one below belongs to the
    // accepted cancel.
    ravex.limpa();
    {
        auto tela = console();
        dialogos.answer(ui::mrYes);
        tela->btnCancelaClick(nullptr);
        EXPECT_TRUE(mostrou(*tela, "Viagem Faturada cancelada com sucesso", CorLinha::Verde));
        tela->Free();
    }
    const auto cancel = ravex.pedidos("cancelarViagemFaturada");
    ASSERT_EQ(cancel.size(), 1u);
    // The trip's id is used from the snapshot, as the table no longer holds it after an accepted
    // cancel.
    EXPECT_EQ(cancel[0].request.target, "/viagensfaturadas/" + enviados[0] + "/cancelar");
    EXPECT_EQ(cancel[0].request.method, "PUT");
    EXPECT_EQ(corpo(cancel[0]), net::Json::parse(R"({"motivoId":20020})"));
    for (const std::string& id : ids()) EXPECT_EQ(id, "");
}

TEST_F(ViagemRavexTest, ALoadingListThatIsNoInvoicedTripSendsNothing) {
    auto& b = bancoIntegracoes();
    // Each pair holds the statement that spoils the loading list and the one that restores it: a
    // returned invoice, a transshipment and the situation c. Restoring matters because the cases
    // share one transaction; a leftover would make the next case fail for the wrong reason.
    const char* casos[][2] = {
        {"insert into orbek_mat.nota_devolucao (sequencial_nota_devolucao, sequencial_nota_saida) values (16101, 16102)",
         "delete from orbek_mat.nota_devolucao where sequencial_nota_devolucao = 16101"},
        {"update orbek_ven.romaneio set transbordo_carga = 1 where sequencial_romaneio = 16101",
         "update orbek_ven.romaneio set transbordo_carga = null where sequencial_romaneio = 16101"},
        {"update orbek_ven.romaneio set situacao = 'c' where sequencial_romaneio = 16101",
         "update orbek_ven.romaneio set situacao = null where sequencial_romaneio = 16101"},
    };
    for (const auto& caso : casos) {
        b.execute(caso[0]);
        auto tela = console();
        tela->btn_EnviaClick(nullptr);
        EXPECT_TRUE(tela->estado.vErro) << caso[0];
        EXPECT_TRUE(comecaEmVermelho(*tela, "Atenção, romaneio 16101 não é uma viagem faturada")) << caso[0];
        // Asked without an operation name, the fake lists everything it received. The list stays
        // empty through the three rounds, so not even a lookup goes out before the check on the
        // loading list.
        EXPECT_TRUE(ravex.pedidos().empty()) << caso[0];
        tela->Free();
        b.execute(caso[1]);
    }
}

// Uses ids with a space, a slash, a question mark and a hash, which become %20, %2F, %3F and %23.
// Sent raw, the slash would split the id into two path segments, the question mark would start a
// query and the hash would cut the address off.
TEST_F(ViagemRavexTest, IdsPutIntoAddressesArePercentEncoded) {
    auto& b = bancoIntegracoes();
    b.execute("update orbek_ven.romaneio set id_viagem_monitoramento = 'V 1/2?x' where sequencial_romaneio = 16101");
    b.execute("update orbek_fin.cliente set id_integracao_ravex = 'P#1' where codigo_cliente = 16101");
    auto tela = console();
    tela->btn_EnviaClick(nullptr);
    const auto localiza = ravex.pedidos("localizarEntrega");
    ASSERT_FALSE(localiza.empty());
    EXPECT_EQ(localiza[0].request.target, "/viagensfaturadas/V%201%2F2%3Fx/entregas/P%231");
    EXPECT_EQ(ravex.pedidos("enviarEntregas").at(0).request.target, "/viagensfaturadas/V%201%2F2%3Fx/entregas");
    tela->Free();
}

// Covers the two outcomes of the carrier lookup. When the carrier is not found, the vehicle type
// is sent first as RX-1 and the vehicle follows as RX-2, with the type's id in its body. When it
// is found, its id is stored and the click ends without a vehicle.
TEST_F(ViagemRavexTest, EnviaCargaRegistersTheVehicleTypeLooksForTheCarrierAndSendsTheVehicle) {
    auto& b = bancoIntegracoes();
    // The ids seeded for vehicle and owner have to go, or there would be nothing to register. The
    // vehicle type was seeded without one.
    b.execute("update orbek_fro.equipamento set id_integracao_ravex = null where codigo_equipamento = 16101");
    b.execute("update orbek_fro.proprietario set id_integracao_ravex = null where codigo_proprietario = 16101");
    auto tela = console();
    tela->estado.vCodigoVeiculoCarga = 16101;
    tela->btnEnviaCargaClick(nullptr);
    EXPECT_TRUE(mostrou(*tela, "Tipo Veículo enviado com sucesso...", CorLinha::Verde));
    EXPECT_TRUE(mostrou(*tela, "Transportadora não localizada", CorLinha::Destaque));
    EXPECT_TRUE(mostrou(*tela, "Veículo enviado com sucesso...", CorLinha::Verde));
    EXPECT_EQ(consulta("select id_integracao_ravex from orbek_fro.tipo_frota where codigo_tipo = 16101"), "RX-1");
    EXPECT_EQ(consulta("select id_integracao_ravex from orbek_fro.equipamento where codigo_equipamento = 16101"),
              "RX-2");
    EXPECT_EQ(ravex.pedidos("localizarTransportadora").at(0).request.target,
              "/transportadoras/documento/11222333000181");
    const net::Json tipo = corpo(ravex.pedidos("enviarTipoVeiculo").at(0));
    EXPECT_EQ(tipo["nome"], "Transportes 161");
    EXPECT_EQ(tipo["tara"], "6500.5");
    EXPECT_EQ(tipo["ehCavalo"], false);
    const net::Json veiculo = corpo(ravex.pedidos("enviarVeiculo").at(0));
    // Proves the order of the two sends: the vehicle's body needs the id that the answer to the
    // type returned.
    EXPECT_EQ(veiculo["tipoVeiculoId"], "RX-1");
    EXPECT_EQ(veiculo["placa"], "RAV1X61");
    EXPECT_EQ(veiculo["eixos"], "3");
    EXPECT_EQ(veiculo["tara"], "6500.5");
    tela->Free();

    // A carrier found at Ravex keeps its id; the vehicle is not sent then.
    ravex.limpa();
    ravex.responde("localizarTransportadora", {200, R"({"success":true,"id":"TR-77"})"});
    // Clearing the vehicle's id again makes the check below meaningful: the vehicle stays unsent
    // because the carrier was found, not because it is registered already. The type keeps RX-1
    // from the first click, so it is not sent again.
    b.execute("update orbek_fro.equipamento set id_integracao_ravex = null where codigo_equipamento = 16101");
    auto outra = console();
    outra->estado.vCodigoVeiculoCarga = 16101;
    outra->btnEnviaCargaClick(nullptr);
    EXPECT_EQ(consulta("select id_integracao_ravex from orbek_fro.proprietario where codigo_proprietario = 16101"),
              "TR-77");
    EXPECT_TRUE(ravex.pedidos("enviarTipoVeiculo").empty());
    EXPECT_TRUE(ravex.pedidos("enviarVeiculo").empty());
    outra->Free();
}

// Runs the same send against two servers that fail in different ways, one at the certificate and
// one by answering too late, and expects the same result from both: a red line, a pending log row
// and no trip sent.
TEST_F(ViagemRavexTest, AnUntrustedCertificateOrATimeOutEndsTheRunInRed) {
    TestCertificateAuthority confiavel, estranha;
    // The certificate comes from one authority while the client is given the other one's file
    // below, so the TLS handshake cannot succeed.
    FakeRavex tls(estranha.issue());
    FakeRavex lento;
    lento.sempre("localizarViagemFaturadaIdentificador",
                 {200, R"({"success":false})", "application/json", {}, std::chrono::milliseconds(3000)});
    net::Settings curto = http;
    curto.totalTimeoutMs = 300;
    curto.caBundleFile = confiavel.caFile().string();
    for (FakeRavex* servidor : {&tls, &lento}) {
        // The console takes the platform's address from this row, so the update is what directs a
        // run to the server under test. It has to come before the form sends anything.
        bancoIntegracoes().execute("update orbek_mat.integracao_api set url = $1 where id_integracao_api = 9601",
                                   {servidor->baseUrl()});
        auto tela = console(&curto);
        tela->btn_EnviaClick(nullptr);
        EXPECT_TRUE(tela->estado.vErro);
        EXPECT_TRUE(comecaEmVermelho(*tela, "Atenção! Falha no Localiza Viagem Faturada - ")) << servidor->baseUrl();
        for (const LinhaConsole& l : tela->estado.linhas) EXPECT_EQ(l.texto.find(kTokenRavex), std::string::npos);
        EXPECT_TRUE(servidor->pedidos("enviarViagemFaturada").empty());
        EXPECT_EQ(identificacoesLog().back(), "Localiza Viagem Faturada Pendente INCLUSÃO");
        tela->Free();
    }
    EXPECT_TRUE(tls.pedidos().empty()) << "nothing reaches a peer that is not trusted";
    EXPECT_EQ(ids()[0], "");
}

TEST_F(ViagemRavexTest, PlainLoginsWriteTheRavexIdsButNotTheApiAddress) {
    // One row per column: the table, the column and whether the plain role is expected to update
    // it. The url is the one false entry, as it decides which server receives the bearer token.
    struct Coluna {
        const char* tabela;
        const char* coluna;
        bool escreve;
    } colunas[] = {
        {"orbek_ven.romaneio", "id_viagem_monitoramento", true},
        {"orbek_ven.pedido", "id_entrega_monitoramento", true},
        {"orbek_nfe.nota_fiscal", "id_integracao_monitoramento", true},
        {"orbek_nfe.item_nota", "id_integracao_monitoramento", true},
        {"orbek_fro.tipo_frota", "id_integracao_ravex", true},
        {"orbek_fro.proprietario", "id_integracao_ravex", true},
        {"orbek_fro.equipamento", "id_integracao_ravex", true},
        {"orbek_mat.integracao_api", "url", false},
    };
    for (const Coluna& c : colunas)
        EXPECT_EQ(primeiroValor(std::string("select has_column_privilege('orbek_user', '") + c.tabela + "', '" +
                                c.coluna + "', 'UPDATE')"),
                  c.escreve ? "t" : "f")
            << c.tabela << "." << c.coluna;
}
