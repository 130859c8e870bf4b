// The Trafegus trip operations of the trip-monitoring console against a fake Trafegus (HTTPS with
// the test CA on the loopback server): the search-then-create family, the trip document, the
// insert, effect and cancel, and what is refused before anything is sent.
#include "integrations/monitoring/u_integracao_monitoramento_viagens.h"
#include "integrations/monitoring/u_trafegus.h"
#include "platform/db/db.h"
#include "platform/net/http_client.h"
#include "platform/net/json.h"
#include "platform/ui/messages.h"
#include "tests/integrations/banco_integracoes.h"
#include "tests/integrations/console_viagens.h"
#include "tests/support/loopback_server.h"
#include "tests/support/test_database.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <chrono>
#include <regex>
#include <string>
#include <vector>

using namespace orbek;
using namespace orbek::test;
using namespace orbek::monitoramento;

namespace test_trafegus {

// These two keys appear as literals in the SetUp inserts and in the tests' own SQL, so changing a
// constant alone would leave the console looking for a loading list that was never seeded. The
// list number is a double, yet texts and documents must show it as "16001", with no decimals.
constexpr int kEmpresaTrafegus = 1601;
constexpr double kRomaneioTrafegus = 16001;
// Seeded as the API password. Its text occurs nowhere else in the data, so finding it in a log row
// or console line can only mean that the credential was written there.
constexpr const char* kSenhaTrafegus = "S3nh4-Trafegus";

// The members stand in the order of the columns selected by logs(), which fills them by position.
// Reordering either side alone would swap texts without any compile error.
struct LinhaLogTrafegus {
    std::string recurso, identificador, chave, situacao, envio, retorno;
};

// One company of layout "T" with its API at the fake Trafegus, a loading list with vehicle,
// driver, carrier, two orders (one to a customer abroad, "EX") and their outgoing notes; all in a
// transaction rolled back afterwards.
struct TrafegusTest : ::testing::Test {
    // The authority must be declared before the server, because members are built in declaration
    // order and the server's certificate is issued by it.
    TestCertificateAuthority ca;
    LoopbackServer trafegus{ca.issue()};
    net::Settings http;

    void SetUp() override {
        // The test CA goes into the copy kept for console() and also into the process defaults,
        // since the tests that build a TrocaProvedor directly hand it no settings.
        http = net::defaultSettings();
        http.caBundleFile = ca.caFile().string();
        net::setDefaultSettings(http);
        auto& b = bancoIntegracoes();
        // A transaction left open by an earlier test is dropped first; otherwise its rows with the
        // same fixed keys could still be there and the inserts below would collide.
        if (b.InTransaction()) b.Rollback();
        b.StartTransaction();
        // An upsert, because row 1 may already exist in the test database. The value is the one
        // expected in the X-App-Trafegus header.
        b.execute("insert into orbek.config_orbek (id_config_orbek, codigo_app_trafegus) values (1, '123')"
                  " on conflict (id_config_orbek) do update set codigo_app_trafegus = '123'");
        b.execute("insert into orbek_fin.cidade (codigo_cidade, nome, uf, codigo_municipio_ibge) values"
                  " (16001, 'Campinas', 'SP', '3509502'), (16002, 'Lins', 'SP', '3527108')");
        b.execute("insert into orbek_fis.empresa (codigo_empresa, razao_social, nome_fantasia, cgc, endereco, numero,"
                  " bairro, municipio, uf, cep, codigo_cidade) values (1601, 'Frigorífico 1601', 'Frigo Sul',"
                  " '11222333000181', 'Rodovia SP 300', 'km 12', 'Distrito', 'Lins', 'SP', '16400-000', 16002)");
        b.execute("insert into orbek_ven.parametros (codigo_empresa, utiliza_monitoramento_viagem, layout_integracao,"
                  " id_api_carga_trafegus, codigo_pgr_padrao) values (1601, 1, 'T', 9601, 7)");
        // The address is known only once the loopback server is running, so it is bound as a
        // parameter instead of being written into the SQL.
        b.execute("insert into orbek_mat.integracao_api (id_integracao_api, nome, url, usuario, senha) values"
                  " (9601, 'Trafegus', $1, 'frigo', $2)",
                  {trafegus.baseUrl(), std::string(kSenhaTrafegus)});
        // Ids 9601 to 9615 are also the range that logs() filters on, so a resource added outside
        // it would be missing from the log checks. A path ending in a slash receives the key at
        // its end, such as "/veiculo/" plus "ABC1234"; in the trip paths ":id_viagem" is replaced,
        // giving "/viagem/3001/status".
        b.execute("insert into orbek_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, nome_recurso,"
                  " stored_procedure) values (9601, 9601, 'Authenticate', '/login'),"
                  " (9602, 9601, 'BuscarVeiculo', '/veiculo/'), (9603, 9601, 'EnviarVeiculo', '/veiculo'),"
                  " (9604, 9601, 'BuscarMotorista', '/motorista/'), (9605, 9601, 'EnviarMotorista', '/motorista'),"
                  " (9606, 9601, 'BuscarAjudante', '/ajudante/'), (9607, 9601, 'EnviarAjudante', '/ajudante'),"
                  " (9608, 9601, 'BuscarTransportador', '/transportador/'),"
                  " (9609, 9601, 'EnviarTransportador', '/transportador'), (9610, 9601, 'InserirViagem', '/viagem'),"
                  " (9611, 9601, 'AtualizarViagem', '/viagem/:id_viagem/status'),"
                  " (9612, 9601, 'CancelarViagem', '/viagem/:id_viagem/status'),"
                  " (9613, 9601, 'AtualizarVeiculo', '/veiculo/'), (9614, 9601, 'AtualizarMotorista', '/motorista/'),"
                  " (9615, 9601, 'AtualizarAjudante', '/ajudante/')");
        // The first customer has the company's own cgc and is the only row holding the latitude
        // expected in the trip's origin. The second has accents, a dashed CEP and a trade name
        // unlike its legal name, to exercise the text clean-up. The third has "EX" as state and no
        // city, document or coordinates.
        b.execute("insert into orbek_fin.cliente (codigo_cliente, nome_cliente, nome_fantasia, cgc, uf, endereco, numero,"
                  " bairro, cep, codigo_cidade, latitude, longitude) values"
                  " (160101, 'Frigo Sul', 'Frigo Sul', '11222333000181', 'SP', 'Rodovia', '1', 'D', '16400000', 16002,"
                  "  '-21.6785000001', '-49.7421'),"
                  " (160102, 'Açougue São João Ltda', 'AÇOUGUE SÃO JOÃO', '5566677000102', 'SP', 'RUA CONCEIÇÃO', '45',"
                  "  'Centro', '13010-100', 16001, '-22.9', '-47.06'),"
                  " (160103, 'Importadora', 'Importadora', '', 'EX', 'Street', '9', 'Port', '', null, '', '')");
        // The blank in the plate is deliberate: paths, bodies and log texts must show "ABC1234".
        // Wheel type "01" is what becomes vehicle type "3" in the create body.
        b.execute("insert into orbek_fro.equipamento (codigo_equipamento, placa, tipo_rodado) values"
                  " (16001, 'ABC 1234', '01')");
        // The CPF used as search key lives here and is reached through the employee's id_entidade.
        // The driver's log rows are expected to carry this id, 160101, as their key and not the
        // employee code 16001.
        b.execute("insert into orbek_ven.entidade (id_entidade, nome, cpf_cnpj) values"
                  " (160101, 'Motorista 160', '12345678909'), (160102, 'Ajudante 160', '98765432100')");
        b.execute("insert into orbek_rh.funcionario (codigo_funcionario, nome, id_entidade) values"
                  " (16001, 'Motorista 160', 160101), (16002, 'Ajudante 160', 160102)");
        b.execute("insert into orbek_ven.transportadora (sequencial_transportadora, razao_social, cgc) values"
                  " (16001, 'Transportes Rápidos', '44555666000199')");
        // No assistant, state or trip number is set, so a plain send has no assistant step and
        // starts from an unsent list.
        b.execute("insert into orbek_ven.romaneio (sequencial_romaneio, codigo_empresa, codigo_veiculo,"
                  " codigo_motorista, sequencial_transportadora, polyline_roteirizador) values"
                  " (16001, 1601, 16001, 16001, 16001, 'ab~cd')");
        b.execute("insert into orbek_ven.pedido (sequencial_pedido, codigo_empresa, sequencial_romaneio, codigo_cliente,"
                  " ordem_carregamento) values (1600101, 1601, 16001, 160102, 1), (1600102, 1601, 16001, 160103, 2)");
        b.execute("insert into orbek_nfe.nota_fiscal (id_nota_fiscal, numero_documento, valor_total) values"
                  " (1600101, 4321, 1500.5)");
        // Both notes count towards the cargo value, 1500.5 + 250 = 1750.50, although the second
        // customer is not a place of the trip. The second note, going from SP to EX, is also the
        // one that makes the trip type "2".
        b.execute("insert into orbek_mat.nota_saida (sequencial_nota_saida, sequencial_romaneio, sequencial_pedido,"
                  " codigo_cliente, valor_total, uf, uf_dest, id_nota_fiscal) values"
                  " (1600101, 16001, 1600101, 160102, 1500.5, 'SP', 'SP', 1600101),"
                  " (1600102, 16001, 1600102, 160103, 250, 'SP', 'EX', null)");
    }
    void TearDown() override {
        if (bancoIntegracoes().InTransaction()) bancoIntegracoes().Rollback();
    }

    // Gives the first column of the first row. No row and a NULL both come back as "", so tests
    // that must tell them apart wrap the column in coalesce and expect "0".
    std::string consulta(const std::string& sql) {
        db::Result r = bancoIntegracoes().execute(sql);
        return PQntuples(r.get()) > 0 && !PQgetisnull(r.get(), 0, 0) ? PQgetvalue(r.get(), 0, 0) : "";
    }
    // Rows come in id order, so an index into the result follows the order in which the steps were
    // logged. NULL texts are turned into empty strings by the query.
    std::vector<LinhaLogTrafegus> logs() {
        db::Result r = bancoIntegracoes().execute(
            "select r.nome_recurso, coalesce(l.identificador, ''), coalesce(l.chave, ''), coalesce(l.situacao, ''),"
            "       coalesce(l.json_envio, ''), coalesce(l.json_retorno, '')"
            "  from orbek_mat.integracao_log l"
            "  join orbek_mat.integracao_recurso r on r.id_integracao_recurso = l.id_integracao_recurso"
            " where l.id_integracao_recurso between 9601 and 9615 order by l.id_integracao_log");
        std::vector<LinhaLogTrafegus> v;
        // Each value is copied into a std::string here, which matters because the pointers from
        // PQgetvalue are valid only while the result lives.
        for (int i = 0; i < PQntuples(r.get()); ++i)
            v.push_back({PQgetvalue(r.get(), i, 0), PQgetvalue(r.get(), i, 1), PQgetvalue(r.get(), i, 2),
                         PQgetvalue(r.get(), i, 3), PQgetvalue(r.get(), i, 4), PQgetvalue(r.get(), i, 5)});
        return v;
    }
    // Opens a new console for the seeded list on each call, with the fixture's settings unless
    // others are given. The tests call Free() on each one when done with it.
    ui::FormRef<TF_IntegracaoMonitoramentoViagens> console(const net::Settings* settings = nullptr) {
        return abreConsoleViagens(kEmpresaTrafegus, kRomaneioTrafegus, settings ? *settings : http);
    }
    static bool mostrou(const TF_IntegracaoMonitoramentoViagens& c, const std::string& texto, CorLinha cor) {
        return mostrouLinha(c, texto, cor);
    }
    // Matches only at position 0 and requires text and colour on the same line. It serves for
    // messages that end in a transport error, whose wording differs between a refused certificate
    // and a time-out.
    static bool comeca(const TF_IntegracaoMonitoramentoViagens& c, const std::string& inicio, CorLinha cor) {
        for (const LinhaConsole& l : c.estado.linhas)
            if (l.texto.rfind(inicio, 0) == 0 && l.cor == cor) return true;
        return false;
    }
    // Lists requests in order of arrival, so comparing the whole vector proves both the sequence
    // of steps and that nothing extra was sent.
    std::vector<std::string> caminhos() const {
        std::vector<std::string> v;
        for (const RecordedRequest& r : trafegus.requests()) v.push_back(r.method + " " + r.path);
        return v;
    }
    // Answers of a whole send: the vehicle unknown (empty "codigo"), the driver and the carrier
    // known, the trip inserted and effected.
    void respostasDoEnvio() {
        trafegus.replyTo("GET", "/veiculo/ABC1234", {200, R"({"codigo": ""})"});
        trafegus.replyTo("POST", "/veiculo", {200, R"({"codigo_veiculo": "55"})"});
        // The driver's code comes inside a "motoristas" array here, while the other tests answer
        // with "codigo" at the top level; both shapes must be understood.
        trafegus.replyTo("GET", "/motorista/12345678909", {200, R"({"motoristas": [{"codigo": "77"}]})"});
        trafegus.replyTo("GET", "/transportador/44555666000199", {200, R"({"codigo": "9"})"});
        trafegus.replyTo("POST", "/viagem", {201, R"({"cod_viagem": "3001"})"});
        // The effect must be answered 201. With a 200 the trip would stay inserted but not
        // effected.
        trafegus.replyTo("PUT", "/viagem/3001/status", {201, "{}"});
    }
    // The loading list is read at the moment of the call, so table changes a test wants to see
    // must be made before it. The state passed should be the one the exchange object was built on,
    // as in the calls below.
    Trafegus operacoes(EstadoConsole& estado, TrocaProvedor& troca) {
        return Trafegus(troca, estado, LeRomaneioTrafegus(kEmpresaTrafegus, kRomaneioTrafegus));
    }
};

// Every value of a JSON document is a string.
void soTextosTrafegus(const net::Json& j, const std::string& onde) {
    // Objects and arrays are walked to their leaves, and a number, boolean or null at a leaf
    // fails. The check is an EXPECT, so one run reports each offending value; an empty object or
    // array passes.
    if (j.is_object() || j.is_array()) {
        for (auto it = j.begin(); it != j.end(); ++it) soTextosTrafegus(*it, onde);
        return;
    }
    EXPECT_TRUE(j.is_string()) << onde << ": " << j.dump();
}

// Keys come in iteration order. The order checks need a Json type that keeps the order of
// insertion, as the expected lists are not alphabetical.
std::vector<std::string> chavesTrafegus(const net::Json& o) {
    std::vector<std::string> v;
    for (auto it = o.begin(); it != o.end(); ++it) v.push_back(it.key());
    return v;
}

}  // namespace test_trafegus

using namespace test_trafegus;

TEST_F(TrafegusTest, TheWholeSendCreatesWhatIsMissingStoresTheCodesAndEffectsTheTrip) {
    respostasDoEnvio();
    auto tela = console();
    tela->btn_EnviaClick(nullptr);

    // The vehicle takes two requests because its search answers an empty code and a create
    // follows. Driver and carrier are found, so a search is enough for each.
    const std::vector<std::string> esperado = {"GET /veiculo/ABC1234",        "POST /veiculo",
                                               "GET /motorista/12345678909",  "GET /transportador/44555666000199",
                                               "POST /viagem",                "PUT /viagem/3001/status"};
    EXPECT_EQ(caminhos(), esperado);
    // The application code and the credentials must go with each request, searches included, and
    // not just with the ones that write.
    for (const RecordedRequest& r : trafegus.requests()) {
        EXPECT_EQ(r.header("X-App-Trafegus"), "123") << r.path;
        EXPECT_EQ(r.header("Authorization").rfind("Basic ", 0), 0u) << r.path;
    }
    const auto pedidos = trafegus.requests();
    // Bodies are compared as text, so key order and spacing count. A create wraps its object in a
    // one-element array under the entity's name; an update sends the object alone.
    EXPECT_EQ(pedidos[1].body, R"({"veiculo":[{"placa":"ABC1234","tipo_veiculo":"3"}]})");
    EXPECT_EQ(pedidos[5].body, R"( {"status_viagem": {"id_novo_status": 1}})");
    EXPECT_TRUE(mostrou(*tela, "Veículo não encontrado, iniciando inclusão do veículo", CorLinha::Preto));
    EXPECT_TRUE(mostrou(*tela, "Veículo enviado com sucesso!", CorLinha::Verde));
    EXPECT_TRUE(mostrou(*tela, "Motorista encontrado, iniciando atualização do motorista", CorLinha::Verde));
    EXPECT_TRUE(mostrou(*tela, "Transportador encontrado", CorLinha::Verde));
    EXPECT_TRUE(mostrou(*tela, "Viagem enviado com sucesso!", CorLinha::Verde));
    EXPECT_TRUE(mostrou(*tela, "Viagem Efetivada com sucesso!", CorLinha::Verde));
    EXPECT_TRUE(tela->estado.vViagemFaturada);
    EXPECT_FALSE(tela->estado.vErro);

    // The 55 comes from the answer to the create, as the search gave no code, while the driver's
    // 77 below comes straight from the search.
    EXPECT_EQ(consulta("select id_integracao_trafegus from orbek_fro.equipamento where codigo_equipamento = 16001"),
              "55");
    EXPECT_EQ(consulta("select id_motorista_trafegus from orbek_rh.funcionario where codigo_funcionario = 16001"), "77");
    // Concatenating with a NULL gives NULL, which consulta() returns as "", so this passes only
    // when both the state and the trip number were stored.
    EXPECT_EQ(consulta("select status_monitoramento || '/' || id_viagem_trafegus from orbek_ven.romaneio"
                       " where sequencial_romaneio = 16001"),
              "2/3001");
    const auto l = logs();
    // Six requests leave five rows: the vehicle search that led to a create has no row of its own.
    // The ASSERT ends the test here, before the indexes below could run past the end.
    ASSERT_EQ(l.size(), 5u);
    EXPECT_EQ(l[0].identificador, "EnviarVeiculo Placa: ABC1234 INCLUSÃO");
    EXPECT_EQ(l[1].identificador, "BuscarMotorista Romaneio: 16001 CONSULTA");
    EXPECT_EQ(l[1].chave, "160101");
    // A search has no body, so its full URL is logged as what was sent.
    EXPECT_EQ(l[1].envio, trafegus.baseUrl() + "/motorista/12345678909");
    EXPECT_EQ(l[2].identificador, "BuscarTransportador Romaneio: 16001 CONSULTA");
    EXPECT_EQ(l[3].identificador, "InserirViagem Romaneio: 16001 INCLUSÃO");
    // The logged text must equal the transmitted body exactly, not a version serialised again.
    EXPECT_EQ(l[3].envio, pedidos[4].body);
    EXPECT_EQ(l[4].identificador, "Efetivando viagem INCLUSÃO");
    EXPECT_EQ(l[4].envio, "{}");
    EXPECT_EQ(l[4].situacao, "Integração Concluida");
    for (const LinhaLogTrafegus& x : l) EXPECT_EQ(x.envio.find(kSenhaTrafegus), std::string::npos);
    for (const LinhaConsole& x : tela->estado.linhas) EXPECT_EQ(x.texto.find(kSenhaTrafegus), std::string::npos);
    tela->Free();
}

TEST_F(TrafegusTest, TheTripDocumentKeepsItsKeyOrderAndLeavesOutWhatHasNoRows) {
    // The operations are driven without a console, so the state that the screen would supply is
    // filled by hand. No authentication is made, because the document is only built and never
    // sent.
    EstadoConsole estado;
    estado.vCodigoEmpresa = kEmpresaTrafegus;
    estado.vSequencialRomaneio = kRomaneioTrafegus;
    estado.layout = "T";
    TrocaProvedor troca(estado);
    // A fixed instant with a fixed offset makes the forecasts predictable on any machine: start is
    // ten minutes later, 10:10, and end is 24 hours later, 10:00 on the 20th, both written with
    // -03:00.
    const QDateTime agora(QDate(2026, 12, 19), QTime(10, 0, 0, 0), QTimeZone(-3 * 3600));
    const std::string texto = operacoes(estado, troca).DocumentoViagem(agora);

    // Two blanks per level.
    EXPECT_EQ(texto.rfind("{\n  \"viagem\": [\n    {\n      \"viag_codigo_externo\": \"16001\",\n", 0), 0u) << texto;
    const net::Json doc = net::Json::parse(texto);
    soTextosTrafegus(doc, "documento");
    ASSERT_EQ(doc["viagem"].size(), 1u);
    const net::Json& v = doc["viagem"][0];
    EXPECT_EQ(chavesTrafegus(v), (std::vector<std::string>{"viag_codigo_externo", "viag_ttra_codigo", "viag_pgpg_codigo",
                                                   "documento_transportador", "viag_valor_carga", "veiculos",
                                                   "motoristas", "viag_previsao_inicio", "viag_previsao_fim",
                                                   "coordenadas", "origem", "locais", "destino"}));
    EXPECT_EQ(v["viag_ttra_codigo"], "2") << "a note leaves the state";
    EXPECT_EQ(v["viag_pgpg_codigo"], "7");
    EXPECT_EQ(v["documento_transportador"], "44555666000199");
    EXPECT_EQ(v["viag_valor_carga"], "1750.50");
    EXPECT_EQ(v["veiculos"], net::Json::parse(R"([{"placa": "ABC1234"}])"));
    EXPECT_EQ(v["motoristas"], net::Json::parse(R"([{"cpf_moto": "12345678909"}])"));
    EXPECT_EQ(v["viag_previsao_inicio"], "2026-12-19T10:10:00.000-03:00");
    EXPECT_EQ(v["viag_previsao_fim"], "2026-12-20T10:00:00.000-03:00");
    // UTC is written as "Z" rather than as an offset, and milliseconds are padded to three digits,
    // so 6 becomes "006".
    EXPECT_EQ(DataHoraIsoTrafegus(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5, 6), QTimeZone::utc())),
              "2026-01-02T03:04:05.006Z");
    EXPECT_EQ(v["coordenadas"], "ab~cd");
    // The origin and the delivery places share this key list. Optional "conhecimentos" is absent
    // altogether when there are no rows, not present as an empty array.
    const std::vector<std::string> chavesLocal = {"vloc_descricao", "logradouro", "complemento", "cep",
                                                  "numero", "bairro", "cida_descricao_ibge", "sigla_estado",
                                                  "pais", "refe_latitude", "refe_longitude"};
    EXPECT_EQ(chavesTrafegus(v["origem"]), chavesLocal);
    EXPECT_EQ(v["origem"]["vloc_descricao"], "Frigo Sul");
    EXPECT_EQ(v["origem"]["cep"], "16400000");
    EXPECT_EQ(v["origem"]["cida_descricao_ibge"], "Lins");
    // All ten decimals must survive, which a passage through a rounded number format would not
    // guarantee.
    EXPECT_EQ(v["origem"]["refe_latitude"], "-21.6785000001");

    // The customer abroad is neither a place nor the destination; no freight bill, no "conhecimentos".
    ASSERT_EQ(v["locais"].size(), 1u);
    const net::Json& local = v["locais"][0];
    EXPECT_EQ(chavesTrafegus(local), chavesLocal);
    // The name comes from nome_fantasia, not nome_cliente, and loses its accents. The street is
    // joined to its number by a comma, and the CEP drops its dash.
    EXPECT_EQ(local["vloc_descricao"], "ACOUGUE SAO JOAO");
    EXPECT_EQ(local["logradouro"], "RUA CONCEICAO,45");
    EXPECT_EQ(local["cep"], "13010100");
    // For a delivery place this key carries the IBGE number of the city, whereas in the origin the
    // same key carries the city name, "Lins".
    EXPECT_EQ(local["cida_descricao_ibge"], "3509502");
    EXPECT_EQ(local["refe_latitude"], "-22.9");
    // With the customer abroad left out, the single remaining place is also the last one and is
    // repeated whole as the destination.
    EXPECT_EQ(v["destino"], local);

    // An authorised freight bill of the customer's note: "conhecimentos" with its notes, in the
    // place and in the destination; a bill not authorised stays out.
    auto& b = bancoIntegracoes();
    // Both bills are tied to the same order below, so situacao is the only thing that can decide
    // which of them enters the document: "A" does, "C" does not.
    b.execute("insert into orbek_fis.cte (id_cte, situacao, numero_documento, valor_prestacao_servico_total) values"
              " (16001, 'A', 777, 320.1), (16002, 'C', 778, 10)");
    b.execute("insert into orbek_fis.cte_viagem (id_cte_viagem, id_cte) values (16001, 16001), (16002, 16002)");
    b.execute("insert into orbek_fis.cte_viagem_pedido (id_cte_viagem, sequencial_pedido) values"
              " (16001, 1600101), (16002, 1600101)");
    const net::Json com = net::Json::parse(operacoes(estado, troca).DocumentoViagem(agora));
    soTextosTrafegus(com, "com conhecimento");
    // Amounts are texts with two decimals, 320.1 giving "320.10" and 1500.5 giving "1500.50". The
    // note number 4321 comes from nota_fiscal, and vnfi_pedido is the order's own key.
    const net::Json esperado = net::Json::parse(
        R"([{"vlco_numero": "777", "vlco_valor": "320.10",
             "notas_fiscais": [{"vnfi_numero": "4321", "vnfi_pedido": "1600101", "vnfi_valor": "1500.50"}]}])");
    EXPECT_EQ(com["viagem"][0]["locais"][0]["conhecimentos"], esperado);
    EXPECT_EQ(com["viagem"][0]["destino"]["conhecimentos"], esperado);
    // The optional key is appended at the end, so the order of the fixed keys stays the same with
    // or without it.
    EXPECT_EQ(chavesTrafegus(com["viagem"][0]["destino"]).back(), "conhecimentos");
}

// Unlike a failed assistant, a driver without a code ends the send: the recorded paths stop at the
// driver create, with no carrier search and no trip.
TEST_F(TrafegusTest, ADriverCreateWithoutItsCodeStopsBeforeTheCarrier) {
    trafegus.replyTo("GET", "/veiculo/ABC1234", {200, R"({"codigo": "55"})"});
    trafegus.replyTo("GET", "/motorista/12345678909", {200, R"({"codigo": ""})"});
    // The refusal arrives with status 200, so success has to be judged by the presence of a code
    // and not by the HTTP status. The first text of the "error" array is what the red line shows
    // after "Falha! ".
    trafegus.replyTo("POST", "/motorista", {200, R"({"error": ["CPF inválido"]})"});
    auto tela = console();
    tela->btn_EnviaClick(nullptr);
    EXPECT_EQ(caminhos(), (std::vector<std::string>{"GET /veiculo/ABC1234", "GET /motorista/12345678909",
                                                     "POST /motorista"}));
    EXPECT_EQ(trafegus.requests()[2].body, R"({"motorista":[{"cpf_motorista":"12345678909","nome":"Motorista 160"}]})");
    EXPECT_TRUE(mostrou(*tela, "Falha! CPF inválido", CorLinha::Vermelho));
    EXPECT_TRUE(tela->estado.vErro);
    EXPECT_FALSE(tela->estado.vViagemFaturada);
    // Counting the pending rows proves that the failure is logged once and under the create, not a
    // second time under the search before it.
    int falhas = 0;
    for (const LinhaLogTrafegus& l : logs())
        if (l.situacao == "Integração Pendente (Falha)") {
            ++falhas;
            EXPECT_EQ(l.identificador, "EnviarMotorista Romaneio: 16001 INCLUSÃO");
        }
    EXPECT_EQ(falhas, 1);
    EXPECT_EQ(consulta("select id_motorista_trafegus from orbek_rh.funcionario where codigo_funcionario = 16001"), "");
    EXPECT_EQ(consulta("select coalesce(status_monitoramento, '0') from orbek_ven.romaneio where sequencial_romaneio = 16001"),
              "0");
    tela->Free();
}

TEST_F(TrafegusTest, OnlyA2xxInsertStoresTheTripAndOnly201EffectsOrCancelsIt) {
    // An insert answered 500 that still carries a trip code: nothing stored.
    trafegus.replyTo("GET", "/veiculo/ABC1234", {200, R"({"codigo": "55"})"});
    trafegus.replyTo("GET", "/motorista/12345678909", {200, R"({"codigo": "77"})"});
    trafegus.replyTo("GET", "/transportador/44555666000199", {200, R"({"codigo": "9"})"});
    // The body carries a plausible trip code on purpose: code that read cod_viagem without looking
    // at the status would store 3002.
    trafegus.replyTo("POST", "/viagem", {500, R"({"cod_viagem": "3002", "mensagem": ["Erro interno"]})"});
    auto tela = console();
    tela->btn_EnviaClick(nullptr);
    EXPECT_TRUE(mostrou(*tela, "Erro interno", CorLinha::Vermelho));
    EXPECT_TRUE(tela->estado.vErro);
    EXPECT_FALSE(tela->estado.vViagemFaturada);
    EXPECT_EQ(caminhos().back(), "POST /viagem") << "no effect without a trip";
    EXPECT_EQ(consulta("select coalesce(status_monitoramento, '0') || '/' || coalesce(id_viagem_trafegus, 0)"
                       " from orbek_ven.romaneio where sequencial_romaneio = 16001"),
              "0/0");
    EXPECT_EQ(logs().back().identificador, "InserirViagem Romaneio: 16001 INCLUSÃO");
    EXPECT_EQ(logs().back().situacao, "Integração Pendente (Falha)") << "status 999";
    tela->Free();

    // The effect answered 200: the state stays 1 and the row says 200.
    bancoIntegracoes().execute("update orbek_ven.romaneio set status_monitoramento = 1, id_viagem_trafegus = 3003"
                               " where sequencial_romaneio = 16001");
    // Without this the requests of the first send would still be in the record and the exact
    // comparison below would fail.
    trafegus.clearRequests();
    trafegus.replyTo("PUT", "/viagem/3003/status", {200, R"({"mensagem": "ok"})"});
    tela = console();
    tela->btnCorrigeClick(nullptr);
    EXPECT_EQ(caminhos(), (std::vector<std::string>{"PUT /viagem/3003/status"}));
    EXPECT_EQ(consulta("select status_monitoramento from orbek_ven.romaneio where sequencial_romaneio = 16001"), "1");
    EXPECT_EQ(logs().back().identificador, "Efetivando viagem INCLUSÃO");
    EXPECT_EQ(logs().back().situacao, "Integração Concluida") << "the status received, 200";
    EXPECT_EQ(logs().back().retorno, R"({"mensagem": "ok"})");
    EXPECT_TRUE(mostrou(*tela, R"({"mensagem": "ok"})", CorLinha::Vermelho));
    tela->Free();

    // A cancel answered 200: its pending row, the state unchanged; then 201 cancels.
    ui::ScriptedDialogs dialogos;
    trafegus.replyTo("PUT", "/viagem/3003/status", {200, "{}"});
    tela = console();
    dialogos.answer(ui::mrYes);
    tela->btnCancelaClick(nullptr);
    // The number sent and the state stored use different scales: an effect sends 1 and stores 2, a
    // cancel sends 2 and stores 3.
    EXPECT_EQ(trafegus.requests().back().body, R"( {"status_viagem": {"id_novo_status": 2}})");
    EXPECT_EQ(consulta("select status_monitoramento from orbek_ven.romaneio where sequencial_romaneio = 16001"), "1");
    EXPECT_EQ(logs().back().identificador, "Cancelamento viagem Pendente INCLUSÃO");
    EXPECT_EQ(logs().back().situacao, "Integração Pendente (Falha)") << "a 2xx other than 201 is pending";
    tela->Free();
    // A new answer for the same method and path takes the place of the earlier 200, so the same
    // cancel can now succeed.
    trafegus.replyTo("PUT", "/viagem/3003/status", {201, "{}"});
    tela = console();
    dialogos.answer(ui::mrYes);
    tela->btnCancelaClick(nullptr);
    EXPECT_TRUE(mostrou(*tela, "Viagem Cancelada com sucesso!", CorLinha::Verde));
    EXPECT_EQ(consulta("select status_monitoramento from orbek_ven.romaneio where sequencial_romaneio = 16001"), "3");
    EXPECT_EQ(logs().back().identificador, "Cancelamento viagem INCLUSÃO");
    tela->Free();
}

TEST_F(TrafegusTest, WhatIsMissingIsNamedAndNothingIsSent) {
    auto& b = bancoIntegracoes();
    // Each case takes one value away, names the red line expected for it, and puts the value back.
    // The restoring statement is needed because all cases share one transaction, and a value left
    // out would make the next case fail for the wrong reason.
    struct Caso {
        const char* ajuste;
        const char* desfaz;
        const char* linha;
    } casos[] = {
        {"update orbek.config_orbek set codigo_app_trafegus = null", "update orbek.config_orbek set codigo_app_trafegus = '123'",
         "Atenção, código da aplicação Trafegus (X-App-Trafegus) não informado na configuração do sistema. "
         "Verifique com o administrador."},
        {"update orbek_fro.equipamento set placa = null where codigo_equipamento = 16001",
         "update orbek_fro.equipamento set placa = 'ABC 1234' where codigo_equipamento = 16001",
         "Atenção, placa do veículo não informada no romaneio 16001: nada foi enviado ao Trafegus."},
    };
    for (const Caso& c : casos) {
        b.execute(c.ajuste);
        auto tela = console();
        tela->btn_EnviaClick(nullptr);
        EXPECT_TRUE(mostrou(*tela, c.linha, CorLinha::Vermelho)) << c.linha;
        // The count is never reset between cases, so zero here covers the earlier cases too. A log
        // row is still expected, as a refusal is recorded even though nothing left the machine.
        EXPECT_EQ(trafegus.requestCount(), 0u) << c.linha;
        EXPECT_EQ(logs().back().situacao, "Integração Pendente (Falha)") << "status 999";
        tela->Free();
        b.execute(c.desfaz);
    }

    // An empty carrier document: the carrier step stops, no trip goes out.
    trafegus.replyTo("GET", "/veiculo/ABC1234", {200, R"({"codigo": "55"})"});
    trafegus.replyTo("GET", "/motorista/12345678909", {200, R"({"codigo": "77"})"});
    // The carrier's document is checked only when its step is reached, so the vehicle and driver
    // searches have already gone out by then; what is prevented is the trip.
    b.execute("update orbek_ven.transportadora set cgc = '' where sequencial_transportadora = 16001");
    auto tela = console();
    tela->btn_EnviaClick(nullptr);
    EXPECT_TRUE(mostrou(*tela, "Atenção, documento do transportador não informado no romaneio 16001: nada foi enviado "
                               "ao Trafegus.",
                        CorLinha::Vermelho));
    EXPECT_EQ(caminhos(), (std::vector<std::string>{"GET /veiculo/ABC1234", "GET /motorista/12345678909"}));
    tela->Free();
}

TEST_F(TrafegusTest, TheAssistantIsSearchedFromTheFirstSlotOnlyAndKeysAreOneSegment) {
    auto& b = bancoIntegracoes();
    // Only the second slot: the step is skipped with a highlighted line.
    b.execute("update orbek_ven.romaneio set codigo_entregador2 = 16002 where sequencial_romaneio = 16001");
    // The blank is dropped and the slash is percent-encoded, giving "AB%2F1234". Left as it is,
    // the slash would split the plate into two path segments and address another resource.
    b.execute("update orbek_fro.equipamento set placa = 'AB/1 234' where codigo_equipamento = 16001");
    // Any GET answers a known code, so no create is needed. The failing assistant reply is there
    // to be noticed if the skipped step were to run after all.
    trafegus.respondWith([](const RecordedRequest& r) -> std::optional<ScriptedReply> {
        if (r.method == "GET") return ScriptedReply{200, R"({"codigo": "1"})"};
        if (r.path == "/viagem") return ScriptedReply{201, R"({"cod_viagem": "3004"})"};
        if (r.path == "/ajudante") return ScriptedReply{200, R"({"error": "CPF do ajudante inválido"})"};
        return ScriptedReply{201, "{}"};
    });
    auto tela = console();
    tela->btn_EnviaClick(nullptr);
    EXPECT_EQ(trafegus.requests().front().target, "/veiculo/AB%2F1234");
    for (const std::string& c : caminhos()) EXPECT_EQ(c.find("ajudante"), std::string::npos) << c;
    EXPECT_TRUE(mostrou(*tela,
                        "Ajudante informado apenas como segundo entregador do romaneio 16001; o ajudante não é enviado "
                        "ao Trafegus",
                        CorLinha::Destaque));
    EXPECT_TRUE(tela->estado.vViagemFaturada);
    tela->Free();

    // The first slot: searched by its CPF; a failed create does not stop the send.
    b.execute("update orbek_ven.romaneio set codigo_entregador = 16002, codigo_entregador2 = null,"
              " status_monitoramento = 0 where sequencial_romaneio = 16001");
    trafegus.clearRequests();
    trafegus.respondWith([](const RecordedRequest& r) -> std::optional<ScriptedReply> {
        // This test must come before the general GET branch, which would otherwise report the
        // assistant as known and leave the create untried.
        if (r.path == "/ajudante/98765432100") return ScriptedReply{200, R"({"codigo": ""})"};
        if (r.method == "GET") return ScriptedReply{200, R"({"codigo": "1"})"};
        if (r.path == "/viagem") return ScriptedReply{201, R"({"cod_viagem": "3005"})"};
        if (r.path == "/ajudante") return ScriptedReply{200, R"({"error": "CPF do ajudante inválido"})"};
        return ScriptedReply{201, "{}"};
    });
    tela = console();
    tela->btn_EnviaClick(nullptr);
    const auto c = caminhos();
    // Vehicle and driver searches take positions 0 and 1, so the assistant's search and create are
    // expected at 2 and 3.
    ASSERT_GE(c.size(), 4u);
    EXPECT_EQ(c[2], "GET /ajudante/98765432100");
    EXPECT_EQ(c[3], "POST /ajudante");
    EXPECT_EQ(trafegus.requests()[3].body, R"({"ajudante":[{"cpf_ajudante":"98765432100","nome":"Ajudante 160"}]})");
    EXPECT_TRUE(mostrou(*tela, "Falha! CPF do ajudante inválido", CorLinha::Vermelho));
    EXPECT_TRUE(tela->estado.vViagemFaturada) << "the trip went out all the same";
    EXPECT_EQ(consulta("select id_viagem_trafegus from orbek_ven.romaneio where sequencial_romaneio = 16001"), "3005");
    EXPECT_EQ(consulta("select id_motorista_trafegus from orbek_rh.funcionario where codigo_funcionario = 16002"), "");
    tela->Free();
}

TEST_F(TrafegusTest, AnUntrustedCertificateOrATimeOutFailsTheStep) {
    // A second authority that the client's CA bundle does not contain. Its server is otherwise
    // normal, so the certificate is the only reason for that failure.
    TestCertificateAuthority estranha;
    LoopbackServer outro(estranha.issue());
    LoopbackServer lento(ca.issue());
    // The reply itself is a good one, but it comes after 3000 ms against a limit of 300 ms, and
    // the certificate is from the known authority, so only the time limit can fail this server.
    lento.reply({200, R"({"codigo": "1"})", "application/json", {}, std::chrono::milliseconds(3000)});
    net::Settings curto = http;
    curto.totalTimeoutMs = 300;
    for (const LoopbackServer* servidor : {&outro, &lento}) {
        // The API row is pointed at each server in turn, and both must end the same way: a red
        // line, no stored vehicle code and a logged search.
        bancoIntegracoes().execute("update orbek_mat.integracao_api set url = $1 where id_integracao_api = 9601",
                                   {servidor->baseUrl()});
        auto tela = console(&curto);
        tela->btn_EnviaClick(nullptr);
        EXPECT_TRUE(comeca(*tela, "Atenção! Falha na Busca de Veículo - ", CorLinha::Vermelho)) << servidor->baseUrl();
        EXPECT_EQ(consulta("select id_integracao_trafegus from orbek_fro.equipamento where codigo_equipamento = 16001"),
                  "");
        EXPECT_EQ(logs().back().identificador, "BuscarVeiculo Placa: ABC1234 INCLUSÃO");
        for (const LinhaConsole& l : tela->estado.linhas) EXPECT_EQ(l.texto.find(kSenhaTrafegus), std::string::npos);
        tela->Free();
    }
    EXPECT_EQ(outro.requestCount(), 0u) << "nothing reaches a peer that is not trusted";
}

TEST_F(TrafegusTest, PlainLoginsMayStoreTheDriverCodeAlone) {
    // PostgreSQL answers for the named role without logging in as it, as "t" or "f". The refusals
    // below matter as much as the grant: an UPDATE right on the whole table would turn the check
    // on nome to "t".
    EXPECT_EQ(consulta("select has_column_privilege('orbek_user', 'orbek_rh.funcionario', 'id_motorista_trafegus',"
                       " 'UPDATE')"),
              "t");
    EXPECT_EQ(consulta("select has_column_privilege('orbek_user', 'orbek_rh.funcionario', 'nome', 'UPDATE')"), "f");
    EXPECT_EQ(consulta("select has_column_privilege('orbek_user', 'orbek.config_orbek', 'codigo_app_trafegus',"
                       " 'UPDATE')"),
              "f");
}

TEST_F(TrafegusTest, TheUpdatesSendTheBareObjectAndStoreOnlyFromA200) {
    auto& b = bancoIntegracoes();
    // With a code already stored, the driver's update is addressed by it, "/motorista/77". The
    // vehicle goes by its plate and the assistant by CPF.
    b.execute("update orbek_rh.funcionario set id_motorista_trafegus = 77 where codigo_funcionario = 16001");
    b.execute("update orbek_ven.romaneio set codigo_entregador = 16002 where sequencial_romaneio = 16001");
    // A wheel type outside 00 to 05 gives an empty vehicle type.
    b.execute("update orbek_fro.equipamento set tipo_rodado = '09' where codigo_equipamento = 16001");
    EstadoConsole estado;
    estado.vCodigoEmpresa = kEmpresaTrafegus;
    estado.vSequencialRomaneio = kRomaneioTrafegus;
    estado.layout = "T";
    TrocaProvedor troca(estado);
    // The operations are called directly here, so the authentication has to be done first by the
    // test itself; the ASSERT stops it if that fails.
    ASSERT_TRUE(troca.Autenticacao(9601, "Authenticate"));
    Trafegus t = operacoes(estado, troca);

    trafegus.replyTo("PUT", "/veiculo/ABC1234", {200, R"({"codigo": "56"})"});
    trafegus.replyTo("PUT", "/motorista/77", {200, R"({"codigo": "78"})"});
    // As with the trip insert, a failed answer carries a code, here under another key, to show
    // that it is the status that keeps 90 from being stored.
    trafegus.replyTo("PUT", "/ajudante/98765432100", {500, R"({"codigo_embarcador": "90"})"});
    EXPECT_TRUE(t.AtualizarVeiculo("AtualizarVeiculo", 9601));
    EXPECT_TRUE(t.AtualizarMotorista("AtualizarMotorista", 9601));
    // The call returns true although the answer is a 500, so the return value does not tell
    // whether the update was accepted; the stored code and the log do.
    EXPECT_TRUE(t.AtualizarAjudante("AtualizarAjudante", 9601));
    const auto pedidos = trafegus.requests();
    ASSERT_EQ(pedidos.size(), 3u);
    EXPECT_EQ(pedidos[0].body, R"({"placa":"ABC1234","tipo_veiculo":""})");
    EXPECT_EQ(pedidos[1].body, R"({"cpf_motorista":"12345678909","nome":"Motorista 160"})");
    EXPECT_EQ(pedidos[2].body, R"({"cpf_ajudante":"98765432100","nome":"Ajudante 160"})");
    for (const RecordedRequest& r : pedidos) EXPECT_EQ(r.header("X-App-Trafegus"), "123");
    EXPECT_EQ(consulta("select id_integracao_trafegus from orbek_fro.equipamento where codigo_equipamento = 16001"),
              "56");
    EXPECT_EQ(consulta("select id_motorista_trafegus from orbek_rh.funcionario where codigo_funcionario = 16001"), "78");
    EXPECT_EQ(consulta("select id_motorista_trafegus from orbek_rh.funcionario where codigo_funcionario = 16002"), "")
        << "a 500 stores nothing";
    const auto l = logs();
    ASSERT_EQ(l.size(), 2u) << "a 500 logs nothing";
    EXPECT_EQ(l[0].identificador, "ABC1234 ALTERAÇÃO");
    EXPECT_EQ(l[0].chave, "16001");
    // The number 16001 is shared by the list, the driver and the vehicle in the seed data, so this
    // text alone does not show which of them is named; the key 160101 ties the row to the driver.
    EXPECT_EQ(l[1].identificador, "16001 ALTERAÇÃO");
    EXPECT_EQ(l[1].chave, "160101");
}
