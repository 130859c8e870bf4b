// The MDF-e send and resolve against the manager played on the loopback server: the batch posted
// (read back by the strict reader), the answer lines and the consult of each key, what each answer
// leaves on a manifest, the resolve's answers and failures, the XML kept only when it is one, and
// the login stamped by the database.
#include "edoc/transmissao_mdfe.h"
#include "edoc/tx2.h"

#include "platform/db/db.h"
#include "tests/edoc/apoio_transmissao.h"
#include "tests/support/banco_compartilhado.h"
#include "tests/support/fake_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <string>
#include <vector>

using namespace orbek;
using namespace orbek::test;

namespace {

using Log = std::vector<std::pair<std::string, CorLog>>;

// Splits at each CRLF and keeps empty pieces. Because the loop runs while i is at most the size,
// "a\r\n" gives "a" and "", and an empty text gives one empty line, so a trailing break reaches
// the strict reader.
std::vector<std::string> linhasDoTexto(const std::string& texto) {
    std::vector<std::string> r;
    std::size_t i = 0;
    while (i <= texto.size()) {
        std::size_t f = texto.find("\r\n", i);
        if (f == std::string::npos) f = texto.size();
        r.push_back(texto.substr(i, f - i));
        i = f + 2;
    }
    return r;
}

// A consult answer line: protocol, key, code, reason, the manager's word and the rest empty but
// the authorisation date.
std::string linhaConsulta(const std::string& chave, const char* cstat, const char* motivo, const char* palavra,
                          const char* protocolo = "135260000000001", const char* quando = "19/12/2026 10:15:30") {
    // Four bars follow the word, leaving three empty fields, so the date is the ninth field. A bar
    // added or dropped here would shift it.
    return std::string(protocolo) + "|" + chave + "|" + cstat + "|" + motivo + "|" + palavra + "|||" + "|" + quando +
           "|1|1||||";
}

// Builds the client and the sender over the fake manager on a database shared between tests.
// Manifests are not deleted here, so the tests use ids that do not overlap.
struct TransmissaoMDFeTest : ::testing::Test {
    FakeManager manager;
    net::Settings http;
    db::Database& banco = bancoCompartilhado();
    Log log;
    std::unique_ptr<ClienteManager> cliente;
    std::unique_ptr<TransmissaoMDFe> t;
    std::mutex m;
    std::map<std::string, std::string> consultas; // by key: the consult's answer
    std::string xml = "<mdfeProc versao=\"3.00\"><MDFe/></mdfeProc>";

    void SetUp() override {
        http = preparaManagerTeste(banco, manager);
        manager.responde("/ManagerAPIWeb/mdfe/modo", "NumeroAutomatico=0");
        // Answers only the consult path; nullopt leaves other paths to the answers set with
        // responde. The maps and xml are read at request time, so a test can set them after SetUp.
        // A key with no entry gets status 200 and an empty body.
        manager.servidor().respondWith([this](const RecordedRequest& r) -> std::optional<ScriptedReply> {
            if (r.path != "/ManagerAPIWeb/mdfe/consulta") return std::nullopt;
            std::lock_guard<std::mutex> g(m);
            const auto campos = r.query.count("Campos") ? r.query.at("Campos") : std::string();
            if (campos == "xml") return ScriptedReply(200, xml, "text/plain");
            const std::string filtro = r.query.count("Filtro") ? r.query.at("Filtro") : std::string();
            // Accepts the key bare or prefixed: "chave=" has six characters, so "chave=351" is
            // looked up as "351".
            const std::string chave = filtro.rfind("chave=", 0) == 0 ? filtro.substr(6) : filtro;
            return ScriptedReply(200, consultas.count(chave) ? consultas[chave] : std::string(), "text/plain");
        });
        // The client and the sender write to the same log, so a test sees the messages of both in
        // the order they came.
        cliente = std::make_unique<ClienteManager>(http, [this](const std::string& x, CorLog c) { log.emplace_back(x, c); });
        cliente->configurarManager(1);
        t = std::make_unique<TransmissaoMDFe>(*cliente, [this](const std::string& x, CorLog c) { log.emplace_back(x, c); });
        // SetUp runs before each test on the shared database, so the city may already be there.
        // The documents made by novo refer to it as their place of unloading.
        banco.execute("insert into orbek_fin.cidade (codigo_cidade, nome, uf, codigo_municipio_ibge) values"
                      " (133101, 'Cuiabá', 'MT', '5103403') on conflict do nothing");
        banco.execute("update orbek_fis.empresa set codigo_cidade = 133101 where codigo_empresa = 1");
    }
    void TearDown() override {
        // A test that stops halfway may leave a transaction open, and the next one uses the same
        // connection.
        if (banco.InTransaction()) banco.Rollback();
    }
    // Inserts a manifest with one document and returns the selection a caller would pass. The id
    // also serves as manifest number and document id, so it can be used only once. The login
    // starts as 'OUTRO' to make the stamp left by a send visible.
    MDFeSelecionado novo(double id, const char* situacao = "D") {
        const std::string chave = chaveNFeTeste(static_cast<long long>(id), 1, "58");
        banco.execute("insert into orbek_fis.mdfe (id_mdfe, codigo_empresa, numero_mdfe, chave_acesso, chave_acesso_digito,"
                      " situacao_mdfe, situacao_fechamento, usuario_transmissao) values ($1, 1, $1, $2::text, right($2::text, 1), $3, 'F', 'OUTRO')",
                      {db::Value(id), db::Value(chave), db::Value(std::string(situacao))});
        banco.execute("insert into orbek_fis.mdfe_documento (id_mdfe_documento, id_mdfe, modelo_tipo, municipio_descarregamento_id,"
                      " chave_acesso) values ($1, $1, 3, 133101, $2)",
                      {db::Value(id), db::Value(chaveNFeTeste(static_cast<long long>(id)))});
        MDFeSelecionado s;
        s.id_mdfe = id;
        s.numero_mdfe = id;
        s.situacao = situacao;
        s.chave_acesso = chave;
        return s;
    }
    // The column text is pasted into the select, so an expression such as to_char(...) works too.
    // A null column reads back as "<null>".
    std::string coluna(double id, const char* c) {
        return valorTeste(banco.execute(std::string("select ") + c + " from orbek_fis.mdfe where id_mdfe = $1", {db::Value(id)}));
    }
    // Copies the recorded requests of one path, in the order the manager lists them.
    std::vector<RecordedRequest> pedidos(const std::string& caminho) const {
        std::vector<RecordedRequest> r;
        for (const RecordedRequest& q : manager.requisicoes())
            if (q.path == caminho) r.push_back(q);
        return r;
    }
};

} // namespace

TEST_F(TransmissaoMDFeTest, AnswerLinesWithoutAKeyLeaveTheBatchInProcessing) {
    const auto a = novo(133101), b = novo(133102);
    // Neither line of this answer holds a key, so there is nothing to consult and both manifests
    // must wait in "P".
    manager.responde("/ManagerAPIWeb/mdfe/envia", "OK|\r\nLote recebido\r\n");
    t->enviarMDFe({a, b});
    // One batch posted, read back whole.
    const auto envios = pedidos("/ManagerAPIWeb/mdfe/envia");
    // Fatal, because the next lines index the first request.
    ASSERT_EQ(envios.size(), 1u);
    const auto lote = linhasDoTexto(FakeManager::campos(envios[0].body).at("arquivo"));
    EXPECT_EQ(conferirLoteMDFe(lote), std::nullopt) << FakeManager::campos(envios[0].body).at("arquivo");
    // One idLote line per manifest: two manifests travel in a single post.
    EXPECT_EQ(std::count_if(lote.begin(), lote.end(), [](const std::string& l) { return l.rfind("idLote=", 0) == 0; }), 2);
    // No consult, nothing but processing; the login is the session's own, whatever was there.
    EXPECT_TRUE(pedidos("/ManagerAPIWeb/mdfe/consulta").empty());
    for (double id : {133101.0, 133102.0}) {
        EXPECT_EQ(coluna(id, "situacao_mdfe"), "P");
        EXPECT_EQ(coluna(id, "usuario_transmissao"), valorTeste(banco.execute("select trim(session_user)")));
        EXPECT_EQ(coluna(id, "forma_emissao"), "1");
        EXPECT_NE(coluna(id, "arquivo_tx2"), "<null>");
    }
}

TEST_F(TransmissaoMDFeTest, EachKeyOfTheAnswerIsConsultedAndItsSituationStored) {
    // The third manifest is sent but left out of the answer, to show that only the keys named
    // there are consulted.
    const auto a = novo(133111), b = novo(133112), c = novo(133113);
    // The second line is a "999" line: its key is its first token.
    manager.responde("/ManagerAPIWeb/mdfe/envia", "1|" + a.chave_acesso + "|100\r\n" + b.chave_acesso + "|999|Registrada\r\n");
    consultas[a.chave_acesso] = linhaConsulta(a.chave_acesso, "100", "Autorizado o uso do MDF-e", "AUTORIZADA");
    consultas[b.chave_acesso] = linhaConsulta(b.chave_acesso, "204", "Rejeicao: duplicidade", "REJEITADA");
    t->enviarMDFe({a, b, c});
    std::vector<std::string> filtros;
    // The XML is fetched through the same path with Campos=xml. Those requests are skipped, so the
    // list compared holds just the situation consults, in the order of the answer lines.
    for (const auto& q : pedidos("/ManagerAPIWeb/mdfe/consulta"))
        if (q.query.at("Campos") != "xml") filtros.push_back(q.query.at("Filtro"));
    EXPECT_EQ(filtros, (std::vector<std::string>{a.chave_acesso, b.chave_acesso}));
    EXPECT_EQ(coluna(133111, "situacao_mdfe"), "A");
    EXPECT_EQ(coluna(133111, "numero_protocolo"), "135260000000001");
    EXPECT_EQ(coluna(133111, "to_char(data_autorizacao, 'DD/MM/YYYY HH24:MI:SS')"), "19/12/2026 10:15:30");
    EXPECT_EQ(coluna(133111, "arquivo_mdfe"), xml);
    // A rejection after a send stays in processing (the resolve returns it to typing); the one
    // the answer did not name too.
    EXPECT_EQ(coluna(133112, "situacao_mdfe"), "P");
    EXPECT_EQ(coluna(133113, "situacao_mdfe"), "P");
    EXPECT_TRUE(pedidos("/ManagerAPIWeb/mdfe/descarta").empty());
}

TEST_F(TransmissaoMDFeTest, TheSendRefusesASelectionItCannotSend) {
    const auto p = novo(133121, "P");
    log.clear();
    // Drops what SetUp made the client request, so the empty check at the end covers the three
    // refused sends alone.
    manager.esquece();
    t->enviarMDFe({});
    t->enviarMDFe({p});
    // The form is changed without giving a reason. The manifest sent next is in "D", so its
    // refusal comes from the missing reason and not from its situation.
    t->forma = formaEmissaoMDFe(1);
    auto d = novo(133122);
    t->enviarMDFe({d});
    // Fatal, since the three messages are indexed below; one message per refused call also shows
    // that each call stops at its first objection.
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].first, kMsgSelecioneMDFe);
    EXPECT_EQ(log[1].first, kMsgEnviarMDFeDigitacao);
    EXPECT_EQ(log[2].first, kMsgInformeMotivo);
    EXPECT_TRUE(manager.requisicoes().empty());
    EXPECT_EQ(coluna(133122, "situacao_mdfe"), "D");
}

TEST_F(TransmissaoMDFeTest, TheResolveStoresWhatTheManagerAnswers) {
    struct Caso {
        const char* nome;
        const char* palavra;
        const char* cstat;
        int statusResolve;
        const char* situacao;  // the manifest's afterwards
        bool resolve;          // a resolve post
        bool descarte;         // a discard post
    };
    // A final answer from the consult settles the manifest without a resolve post, so
    // statusResolve matters only in the third row. There the post fails with 500 and the manifest
    // stays in "P".
    const Caso casos[] = {
        {"autorizado", "AUTORIZADA", "100", 200, "A", false, false},
        {"rejeitado", "REJEITADA", "539", 200, "D", false, true},
        {"em processamento, resolve sem resposta", "P", "105", 500, "P", true, false},
    };
    double id = 133130;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        manager.esquece();
        log.clear();
        // The id is raised before use, so the rows run on 133131, 133132 and 133133.
        const auto m = novo(++id, "P");
        // Starts from form 2 so that the "1" read after the discard can only have been written by
        // the resolve.
        banco.execute("update orbek_fis.mdfe set forma_emissao = 2 where id_mdfe = $1", {db::Value(id)});
        consultas[m.chave_acesso] = linhaConsulta(m.chave_acesso, c.cstat, "Retorno", c.palavra);
        manager.responde("/ManagerAPIWeb/mdfe/resolve", "", c.statusResolve);
        t->resolverMDFe({m});
        EXPECT_EQ(coluna(id, "situacao_mdfe"), c.situacao);
        EXPECT_EQ(pedidos("/ManagerAPIWeb/mdfe/resolve").size(), c.resolve ? 1u : 0u);
        const auto descartes = pedidos("/ManagerAPIWeb/mdfe/descarta");
        ASSERT_EQ(descartes.size(), c.descarte ? 1u : 0u);
        // Only a rejection found by the resolve discards the document at the manager and puts the
        // emission form back to 1; the same word after a send does neither discard nor return to
        // typing.
        if (c.descarte) {
            EXPECT_EQ(FakeManager::campos(descartes[0].body).at("chaveNota"), m.chave_acesso);
            EXPECT_EQ(coluna(id, "forma_emissao"), "1");
        }
    }
}

TEST_F(TransmissaoMDFeTest, ABatchThatCannotBeComposedIsNotSentAndReturnsToTyping) {
    const auto a = novo(133151), b = novo(133152);
    // Only the row is changed; the selection b still carries the good key. The refusal therefore
    // shows that the key is taken from the database when the batch is composed.
    banco.execute("update orbek_fis.mdfe set chave_acesso = '1' || substr(chave_acesso, 2) where id_mdfe = 133152");
    t->enviarMDFe({a, b});
    EXPECT_TRUE(pedidos("/ManagerAPIWeb/mdfe/envia").empty());
    // The first manifest is sound, yet it goes back to "D" as well: one bad key holds back the
    // whole batch.
    EXPECT_EQ(coluna(133151, "situacao_mdfe"), "D");
    EXPECT_EQ(coluna(133152, "situacao_mdfe"), "D");
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const auto& l) { return l.first == kMsgChaveMDFe; }));
}

TEST_F(TransmissaoMDFeTest, AnXmlThatIsAnExceptionAnswerIsNotStored) {
    const auto m = novo(133141, "P");
    consultas[m.chave_acesso] = linhaConsulta(m.chave_acesso, "100", "Autorizado o uso do MDF-e", "AUTORIZADA");
    // The manager sends this text with status 200, so it can be told from an XML only by its
    // content. The authorisation still stands: the situation becomes "A", the column stays null
    // and a red line is logged.
    xml = "EXCEPTION|EspdManMDFeException|Documento sem XML";
    t->resolverMDFe({m});
    EXPECT_EQ(coluna(133141, "situacao_mdfe"), "A");
    EXPECT_EQ(coluna(133141, "arquivo_mdfe"), "<null>");
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const auto& l) {
        return l.second == CorLog::Vermelho && l.first.find("O XML do MDFe não foi gravado.") != std::string::npos;
    }));
}
