// The boleto web service client against a fake service on the loopback server: registration with
// its reports, the PDF of registered titles stored, the print batch, the credential rules.
#include "bo_fixture.h"

#include "boleto/bo_boleto_web.h"
#include "frame/u_orbek_arquivos.h"
#include "platform/db/db.h"
#include "platform/db/errors.h"
#include "platform/ui/messages.h"
#include "tests/support/fake_boleto_web.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <filesystem>
#include <fstream>

using namespace orbek;
using namespace orbek::test;

namespace {

// Drives the boleto client over real HTTP to a fake service on the loopback and checks both ends:
// what the fake received, and what reached the database, the log or the dialogs. A test scripts
// the fake's answers first, then passes in-memory title rows to the registration, PDF or print
// function. The Servico is rebuilt for each test, so scripted answers do not carry over. The four
// database titles are shared by the whole suite, so an id or a stored boleto written by one test
// is still there for the next. The last test calls the answer parsers directly, with neither
// server nor database.
const char* const kTokenWeb = "0123456789abcdef0123456789abcdef";

db::Database& conexaoWeb()
{
    // The connection opens on first use and is reused by later calls. The pointer is not deleted,
    // so no database destructor runs while the process is shutting down. If connect throws, the
    // static stays uninitialized and the next call tries again.
    static db::Database* d = [] {
        auto* b = new db::Database();
        b->connect(connectionString());
        return b;
    }();
    return *d;
}

// Gives the first column of the first row as text. No row and a NULL both come back as "<nulo>",
// so a query that must tell them apart has to do so in its SQL.
std::string valorWeb(const std::string& sql)
{
    db::Result r = conexaoWeb().execute(sql, {});
    // The row count is tested first, so no cell of an empty result is asked for. The NULL test is
    // needed because PQgetvalue gives an empty string for NULL.
    if (PQntuples(r.get()) == 0 || PQgetisnull(r.get(), 0, 0))
        return "<nulo>";
    return PQgetvalue(r.get(), 0, 0);
}

// Titles 126201-126204 of client 12501 (demo) on account 126201 ("PM"), our-numbers 9001-9004.
void criaFixtureWeb()
{
    db::Database& d = conexaoWeb();
    // The account goes in before the titles that name it. Its tipo_remessa, PM, is the text the
    // registration test later expects on the titles.
    d.execute("insert into orbek_fin.conta_corrente (sequencial_conta_corrente, codigo_banco, numero_conta, digito,"
              " codigo_empresa, nome, tipo_remessa) values (126201, 341, '55555', '5', 1, 'Conta do serviço', 'PM')");
    // One row for each g from 1 to 4. With g = 2 the title is 126202, number W2, our-number 9002,
    // value 200, which is the amount the PDF test finds in valor_boleto.
    d.execute("insert into orbek_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local,"
              " codigo_cliente, numero_titulo, numero_titulo_banco, codigo_banco, sequencial_conta_corrente,"
              " data_emissao, data_vencimento, valor, situacao_aprovacao)"
              " select 126200 + g, 1, 1, 12501, 'W' || g, (9000 + g)::text, 341, 126201, date '2026-12-15',"
              " date '2027-01-20', 100 * g, 'A' from generate_series(1, 4) g");
}

// Clears by the fixed ids, so it serves both as cleanup and as preparation; deleting nothing is a
// normal outcome.
void apagaFixtureWeb()
{
    db::Database& d = conexaoWeb();
    // Stored boletos go first, then the titles they point to, then the account the titles point
    // to, so no row is left naming one already deleted.
    d.execute("delete from orbek_fin.titulo_receber_boleto where sequencial_titulo_receber between 126201 and 126204");
    d.execute("delete from orbek_fin.titulo_receber where sequencial_titulo_receber between 126201 and 126204");
    d.execute("delete from orbek_fin.conta_corrente where sequencial_conta_corrente = 126201");
}

LinhaBoleto tituloWeb(int n, const std::string& nome = "Casa de Carnes")
{
    // The row is built in memory and should agree with the database fixture: n = 4 gives 126204,
    // "9004" and 400. It has no ID_INTEGRACAO_PLUGBOLETO, which is how the tests present a title
    // not yet registered.
    return {{"SEQUENCIAL_TITULO_RECEBER", db::Value(126200.0 + n)},
            {"NUMERO_TITULO_BANCO", db::Value(std::to_string(9000 + n))},
            {"SEQ_CONTA_CORRENTE_DEFAULT", db::Value(126201.0)},
            {"NOME_CLIENTE", db::Value(nome)},
            {"VALOR", db::Value(100.0 * n)},
            {"DESCONTO_ABATIMENTO", db::Value(0.0)},
            {"VALOR_MULTA", db::Value(0.0)},
            {"DIAS_PROTESTO", db::Value(0.0)}};
}

LinhaBoleto registrado(int n, const std::string& id)
{
    // Adds the integration id to the in-memory row alone, so the PDF and print tests need no
    // registration beforehand.
    LinhaBoleto l = tituloWeb(n);
    l["ID_INTEGRACAO_PLUGBOLETO"] = db::Value(id);
    return l;
}

// Members are destroyed in reverse order, so the client goes before the server it talks to. The
// server must also exist before the settings, which take its address.
struct Servico {
    FakeBoletoWeb fake;
    AjustesBoletoWeb ajustes;
    std::unique_ptr<ServicoBoletoWebHttp> http;
    Servico()
    {
        // The values are positional and follow the declaration order of AjustesBoletoWeb. The CNPJ
        // and the token are the ones later looked for in the cnpj-sh and token-sh headers.
        ajustes = {fake.server.baseUrl(), fake.server.baseUrl() + "/", "11222333000181", kTokenWeb, 5000, 10};
        net::Settings s;
        // The fake speaks plain http, and credentials go over plain http just to hosts named here.
        // Without this entry the requests would be refused, as the test with an outside host
        // shows.
        s.plainHttpCredentialHosts = {"127.0.0.1"};
        http = std::make_unique<ServicoBoletoWebHttp>(ajustes, "33444555000166", s);
    }
};

using Linhas = std::vector<std::pair<std::string, CorLinhaBoletoWeb>>;

} // namespace

struct BoletoWebTest : ::testing::Test {
    static void SetUpTestSuite()
    {
        // Rows left by an interrupted run would still hold the same ids, so they are removed
        // before the insert.
        apagaFixtureWeb();
        criaFixtureWeb();
    }
    static void TearDownTestSuite() { apagaFixtureWeb(); }
};

TEST_F(BoletoWebTest, ARefusedTitleIsReportedAndTheOthersKeepTheirIds)
{
    Servico s;
    // Just the middle title is refused, which shows that a refusal does not stop the title after
    // it.
    s.fake.destino("9002", FakeBoletoWeb::Destino::Http403);
    Linhas log;
    IncluirBoletosWeb(*s.http, {tituloWeb(1), tituloWeb(2), tituloWeb(3)}, nullptr,
                      [&](const std::string& t, CorLinhaBoletoWeb c) { log.emplace_back(t, c); }, conexaoWeb());
    // NULLs are turned into '-' because string_agg skips a NULL and the title would vanish from
    // the text. Title 9002 must show "-/-": neither the id nor the remittance type is written on a
    // refusal.
    EXPECT_EQ(valorWeb("select string_agg(coalesce(id_integracao_plugboleto, '-') || '/' || coalesce(tipo_remessa, '-'), ' '"
                       " order by sequencial_titulo_receber) from orbek_fin.titulo_receber"
                       " where sequencial_titulo_receber between 126201 and 126203"),
              "id-9001/PM -/- id-9003/PM");
    // The refusal comes first although 9001 precedes 9002 in the input: the red lines are logged
    // before the green ones. The trailing blanks in the red lines are part of the text.
    const Linhas esperado = {
        {"Boleto com título nosso número 9002 não foi incluído. ", CorLinhaBoletoWeb::Vermelho},
        {"Número do Banco, Conta e/ou Dígito Verificador Inválidos. ", CorLinhaBoletoWeb::Vermelho},
        {"Boleto com título nosso número 9001 foi incluído.", CorLinhaBoletoWeb::Verde},
        {"Boleto com título nosso número 9003 foi incluído.", CorLinhaBoletoWeb::Verde}};
    EXPECT_EQ(log, esperado);
    // Every request carries the service's headers, the body as UTF-8 JSON.
    for (const RecordedRequest& r : s.fake.server.requests()) {
        EXPECT_EQ(r.header("Content-Type"), "application/json");
        EXPECT_EQ(r.header("cnpj-sh"), "11222333000181");
        EXPECT_EQ(r.header("token-sh"), kTokenWeb);
        EXPECT_EQ(r.header("cnpj-cedente"), "33444555000166");
    }
}

// With no log function the same refusals reach the user as dialogs. The expected texts include
// their leading blanks, and a 400 answer opens two boxes, the raw body first.
TEST_F(BoletoWebTest, WithoutALogEachRefusalIsOneBox)
{
    struct Caso {
        FakeBoletoWeb::Destino destino;
        std::vector<QString> caixas;
    } casos[] = {
        {FakeBoletoWeb::Destino::Http403,
         {" Boleto 9004 não Gerado, Número do Banco, Conta e/ou Dígito Verificador Inválidos. "}},
        {FakeBoletoWeb::Destino::Http400,
         {R"({"_mensagem":"Campos obrigatórios ausentes"})",
          " Boleto 9004 não Gerado, Verifique os campos Cedente Conta Número, Cedente Código Banco e/ou Cedente "
          "Convenio Número. Campos Obrigatórios."}},
        {FakeBoletoWeb::Destino::Recusado, {"Boleto 9004 não Gerado. Ocorreu um erro:\"SacadoCPFCNPJ\":\"inválido\""}},
        {FakeBoletoWeb::Destino::Http500,
         {" Boleto 9004 não Gerado, o serviço de boletos respondeu com o código 500."}},
        {FakeBoletoWeb::Destino::SemResultado, {" Boleto 9004 não Gerado: o serviço não informou sucesso nem falha."}},
    };
    for (const Caso& c : casos) {
        // The first expected box labels the case, so a case needs at least one.
        SCOPED_TRACE(c.caixas.front().toStdString());
        // A new service for each case keeps the destination set for 9004 from leaking into the
        // next one.
        Servico s;
        s.fake.destino("9004", c.destino);
        ui::ScriptedDialogs caixas;
        IncluirBoletosWeb(*s.http, {tituloWeb(4)}, nullptr, nullptr, conexaoWeb());
        EXPECT_EQ(caixas.texts(), QStringList(c.caixas.begin(), c.caixas.end()));
        // Whatever form the refusal takes, the title must stay without an id, so it can still be
        // told from a registered one.
        EXPECT_EQ(valorWeb("select id_integracao_plugboleto from orbek_fin.titulo_receber where sequencial_titulo_receber = 126204"),
                  "<nulo>");
    }
    // An answer that is not JSON ends the operation.
    Servico s;
    s.fake.destino("9004", FakeBoletoWeb::Destino::Ilegivel);
    EXPECT_EQ(mensagemDe([&] { IncluirBoletosWeb(*s.http, {tituloWeb(4)}, nullptr, nullptr, conexaoWeb()); }),
              "A resposta do serviço de boletos não pôde ser lida.");
}

TEST_F(BoletoWebTest, TextsArriveIntactAndTheTokenStaysACredential)
{
    Servico s;
    // Quotes and a backslash must be escaped in JSON, and the accented letters take two bytes in
    // UTF-8. A mistake in either step would change the name received.
    const std::string nome = "Açougue \"Boi\" Gordo \\ São João";
    IncluirBoletosWeb(*s.http, {tituloWeb(4, nome)}, [](const LinhaBoleto&) { return "Pagar até o vencimento."; },
                      nullptr, conexaoWeb());
    const auto r = s.fake.registrados();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0]["SacadoNome"], nome);
    // The message text loses its accent ("até" becomes "ate") while the payer's name above keeps
    // its own: the two fields are treated differently.
    EXPECT_EQ(r[0]["TituloMensagem01"], "Pagar ate o vencimento.");
    // The registration gave title 126204 an id. It is taken back because another test expects none
    // there, whatever order the tests run in.
    conexaoWeb().execute("update orbek_fin.titulo_receber set id_integracao_plugboleto = null where sequencial_titulo_receber = 126204");

    // Plain http to an outside host: nothing is sent, and the message does not show the token.
    AjustesBoletoWeb fora = s.ajustes;
    fora.UrlRegistro = "http://boletos.example.com";
    // Default settings name no host for credentials over plain http, so Registra must throw before
    // the token leaves.
    ServicoBoletoWebHttp http(fora, "33444555000166", net::Settings{});
    const std::string m = mensagemDe([&] { http.Registra("[]"); });
    EXPECT_FALSE(m.empty());
    EXPECT_EQ(m.find(kTokenWeb), std::string::npos);
    // Missing settings are refused before anything is sent.
    fora.TokenSoftwareHouse.clear();
    EXPECT_EQ(mensagemDe([&] { ServicoBoletoWebHttp semToken(fora, "33444555000166"); }),
              "O CNPJ e o token da software house do serviço de boletos não estão configurados.");
}

TEST_F(BoletoWebTest, ThePdfOfRegisteredTitlesIsPolledAndStored)
{
    Servico s;
    s.fake.situacao("id-9001", "SALVO");
    s.fake.situacao("id-9002", "SALVO");
    s.fake.situacao("id-9003", "REJEITADO");
    // The first requests for the PDF are answered as not ready, so the client has to ask again to
    // get it.
    s.fake.esperasAntesDoPdf(2);
    // Title 126201 already has a stored boleto: from the manager it is passed over.
    conexaoWeb().execute("insert into orbek_fin.titulo_receber_boleto (sequencial_titulo_receber, nome_arquivo, boleto_impresso)"
                         " values (126201, 'antigo.pdf', 'x')");
    // Four outcomes in one call: already stored, ready, rejected by the service, and never
    // registered. Only the second may add a row.
    const std::vector<LinhaBoleto> titulos = {registrado(1, "id-9001"), registrado(2, "id-9002"), registrado(3, "id-9003"),
                                              tituloWeb(4)};
    GerarPdfBoletoWeb(*s.http, titulos, "GESTAO_VENDAS", "E-DOC", "", conexaoWeb(), s.ajustes);
    const std::string hoje = QDate::currentDate().toString("dd-MM-yyyy").toStdString();
    EXPECT_EQ(valorWeb("select count(*) from orbek_fin.titulo_receber_boleto where sequencial_titulo_receber = 126201"), "1");
    // The stored bytes are compared inside the database and come back as "true". The expected PDF
    // is built for id-9002 alone, so the rejected and skipped titles must not be in it.
    EXPECT_EQ(valorWeb("select nome_arquivo || '|' || origem || '|' || valor_boleto || '|' || (boleto_impresso = convert_to('" +
                       FakeBoletoWeb::pdf({"id-9002"}) + "', 'UTF8'))::text"
                       " from orbek_fin.titulo_receber_boleto where sequencial_titulo_receber = 126202"),
              "pb_" + hoje + "_id-9002.pdf|A|200|true");
    EXPECT_EQ(valorWeb("select count(*) from orbek_fin.titulo_receber_boleto where sequencial_titulo_receber in (126203, 126204)"),
              "0");

    // From the receivable screens a further row is stored even when one exists.
    GerarPdfBoletoWeb(*s.http, {registrado(2, "id-9002")}, "FINANCEIRO", "TITULOS_RECEBER", "Segunda via", conexaoWeb(),
                      s.ajustes);
    // The first row has origin A and no justification, giving "A/"; the second gives "M/Segunda
    // via". Joined by a blank they read "A/ M/Segunda via".
    EXPECT_EQ(valorWeb("select string_agg(origem || '/' || coalesce(justificativa, ''), ' ' order by id_titulo_receber_boleto)"
                       " from orbek_fin.titulo_receber_boleto where sequencial_titulo_receber = 126202"),
              "A/ M/Segunda via");
}

TEST_F(BoletoWebTest, ATitleInFailureStopsWithTheTwoDialogs)
{
    Servico s;
    // The third argument is the service's own message, which has to appear as the second dialog.
    s.fake.situacao("id-9003", "SALVO", "Sacado sem endereço");
    s.fake.situacao("id-9004", "SALVO");
    s.fake.falhaNaImpressao("id-9003");
    ui::ScriptedDialogs caixas;
    // The dialogs have already told the user, so the operation ends with SilentAbort and not with
    // an error carrying a message.
    EXPECT_THROW(GerarPdfBoletoWeb(*s.http, {registrado(3, "id-9003"), registrado(4, "id-9004")}, "FINANCEIRO",
                                   "TITULOS_RECEBER", "", conexaoWeb(), s.ajustes),
                 SilentAbort);
    EXPECT_EQ(caixas.texts(), (QStringList{"Atenção! Boleto em situação de Falha, por favor, verifique os dados do título.",
                                           "Sacado sem endereço"}));
    // Title 9004 was in order, yet it is not stored either: one failure stops the whole request.
    EXPECT_EQ(valorWeb("select count(*) from orbek_fin.titulo_receber_boleto where sequencial_titulo_receber in (126203, 126204)"),
              "0");
}

TEST_F(BoletoWebTest, ThePrintBatchGoesToThePrivateFolder)
{
    Servico s;
    Linhas log;
    const LogBoletoWeb l = [&](const std::string& t, CorLinhaBoletoWeb c) { log.emplace_back(t, c); };
    std::vector<std::pair<std::string, bool>> saidas;
    // Stands in for the step that opens or prints the file. It records the path and the flag and
    // reports success.
    const auto saida = [&](const std::string& c, bool v) {
        saidas.emplace_back(c, v);
        return true;
    };
    // A title without an integration id leaves nothing to request: the path comes back empty, one
    // red line is logged and the output step is not called.
    EXPECT_EQ(ImprimirLoteBoletosWeb(*s.http, {tituloWeb(1)}, "Open", l, s.ajustes, saida), "");
    EXPECT_EQ(log, (Linhas{{"Não foi possível solicitar os Boletos", CorLinhaBoletoWeb::Vermelho}}));
    EXPECT_TRUE(saidas.empty());

    s.fake.situacao("id-9001", "SALVO");
    s.fake.situacao("id-9002", "FALHA");
    s.fake.situacao("id-9003", "SALVO");
    // Title 9002 is in FALHA and is left out, while the others still make a batch. The PDF test
    // above stops instead when printing fails.
    const std::string c = ImprimirLoteBoletosWeb(
        *s.http, {registrado(1, "id-9001"), registrado(2, "id-9002"), registrado(3, "id-9003")}, "Open", l, s.ajustes, saida);
    EXPECT_EQ(std::filesystem::path(c).parent_path().string(), PastaTemporariaPrivada());
    EXPECT_EQ(std::filesystem::path(c).filename().string(), "MARVOLENPlugBoleto.pdf");
    std::ifstream f(c, std::ios::binary);
    // The empty braces are the end iterator, so the whole file is read and must equal the PDF of
    // the two remaining ids.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(f), {}), FakeBoletoWeb::pdf({"id-9001", "id-9003"}));
    EXPECT_EQ(saidas, (std::vector<std::pair<std::string, bool>>{{c, true}}));
    std::filesystem::remove(c);
}

TEST(BoletoWebRespostas, AnAnswerThatCannotBeReadIsRefused)
{
    const std::string ilegivel = "A resposta do serviço de boletos não pôde ser lida.";
    // Neither empty text nor HTML is JSON. The other two report success without a usable id, which
    // must be refused, since the title would otherwise count as registered with nothing to find it
    // by.
    for (const char* corpo : {"", "<html>", R"({"_dados":{"_sucesso":[{}]}})", R"({"_dados":{"_sucesso":[{"idintegracao":""}]}})"}) {
        SCOPED_TRACE(corpo);
        EXPECT_EQ(mensagemDe([&] { LeRespostaRegistro(corpo); }), ilegivel);
    }
    for (const char* corpo : {"{}", R"({"_dados":{}})", "[1"}) {
        SCOPED_TRACE(corpo);
        EXPECT_EQ(mensagemDe([&] { LeRespostaConsulta(corpo); }), ilegivel);
    }
    // A missing protocol and an empty one are refused alike, as is text that is not JSON.
    for (const char* corpo : {R"({"_dados":{}})", R"({"_dados":{"protocolo":""}})", "nada"}) {
        SCOPED_TRACE(corpo);
        EXPECT_EQ(mensagemDe([&] { LeProtocolo(corpo); }), ilegivel);
    }
    // Numbers are read as their text.
    EXPECT_EQ(LeRespostaRegistro(R"({"_dados":{"_sucesso":[{"idintegracao":77}]}})").idIntegracao, "77");
    EXPECT_EQ(LeProtocolo(R"({"_dados":{"protocolo":123}})"), "123");
    // An empty success list is passed over and the failure is read. The errors come back as the
    // inside of their JSON object, without the outer braces, the form the refusal dialog shows.
    EXPECT_EQ(LeRespostaRegistro(R"({"_dados":{"_sucesso":[],"_falha":[{"_erro":{"erros":{"a":"b"}}}]}})").erros,
              R"("a":"b")");
}
