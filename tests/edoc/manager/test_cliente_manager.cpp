// The document-manager client against the fake manager: the set-up's checks and the Cookie line,
// the request forms, what a failed set-up leaves, the transport rule for the login, and that the
// password never reaches the log or an error text.
#include "edoc/manager/cliente_manager.h"
#include "platform/db/db.h"
#include "platform/net/http_client.h"
#include "tests/support/banco_compartilhado.h"
#include "tests/support/fake_manager.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <string>
#include <vector>

using namespace orbek;
using namespace orbek::test;

namespace {

// Written to edoc_senha by SetUp and searched for in log lines and error texts. It holds no
// semicolon, ampersand, equals sign or line break, which set-up refuses, so configurarManager
// accepts it.
constexpr const char* kSenha = "S3nh@-Manager";

} // namespace

// The company's settings point at the fake manager (inside the test's transaction).
struct ClienteManagerTest : ::testing::Test {
    // GoogleTest builds a new fixture object for every test, so requests recorded by one test
    // never count in another.
    FakeManager manager;
    // Filled by the callback that cliente() hands out, so the lines of every client made in one
    // test collect here in order.
    std::vector<std::pair<std::string, CorLog>> log;
    // Must be filled in SetUp before cliente() is called, because each client is built from it.
    net::Settings http;

    void SetUp() override {
        bancoCompartilhado();
        http = net::defaultSettings();
        http.plainHttpCredentialHosts = {"127.0.0.1"};
        // The connection is shared between tests; a transaction left open earlier would otherwise
        // carry its changes into this one.
        if (bancoCompartilhado().InTransaction()) bancoCompartilhado().Rollback();
        bancoCompartilhado().StartTransaction();
        // The update below changes nothing if the row is missing, and raises no error either, so
        // the row is created first; an existing one is left as it is.
        bancoCompartilhado().execute("insert into orbek_nfe.parametros (codigo_empresa) values (1) on conflict do nothing");
        bancoCompartilhado().execute("update orbek_nfe.parametros set edoc_host = $1, edoc_porta = $2, edoc_grupo = 'BOAVISTA',"
                        " edoc_usuario = 'orbek', edoc_senha = $3, edoc_delimitador = '|' where codigo_empresa = 1",
                        {manager.host(), manager.porta(), kSenha});
    }
    // Nothing is ever committed, so the settings row returns to its earlier state. The check
    // covers a test that has already ended its transaction.
    void TearDown() override {
        if (bancoCompartilhado().InTransaction()) bancoCompartilhado().Rollback();
    }
    // The callback captures this fixture, so a client must not outlive the test that made it.
    ClienteManager cliente() {
        return ClienteManager(http, [this](const std::string& t, CorLog c) { log.emplace_back(t, c); });
    }
    // Takes the expected tax id from the database instead of fixing it here. The conversion to
    // std::string copies the text before the result that owns it is freed. Company 1 must exist,
    // since row 0 is read without a check.
    std::string cnpjEmpresa() {
        db::Result r = bancoCompartilhado().execute("select orbek.so_numero(cgc) from orbek_fis.empresa where codigo_empresa = 1");
        return PQgetvalue(r.get(), 0, 0);
    }
};

TEST_F(ClienteManagerTest, TheCookieLineCarriesTheCompanysLoginAndEveryRequestItsHeaders) {
    ClienteManager c = cliente();
    c.configurarManager(1);
    EXPECT_EQ(c.ServerURL(), "http://127.0.0.1:" + manager.porta());
    EXPECT_EQ(c.delimitador(), "|");
    manager.responde("/ManagerAPIWeb/nfe/status", "AMBIENTE=Homologacao MODOATUAL=Normal SCAN=....x NORMAL=....y");
    EXPECT_EQ(c.validarStatus(c.get("/ManagerAPIWeb/nfe/status")), "Normal");
    // The configured delimiter and the database's description of the situation.
    const TRetornoManager r = c.lerRetornoManager(
        "135|35261212345678000195550010000123451123456788|100|Autorizado o uso|AUTORIZADA|S|||x||1|1|", 4);
    // The answer's fifth field is AUTORIZADA in capitals, while the code becomes "A" and the
    // description "Autorizada", so neither is just the field copied over.
    EXPECT_EQ(r.situacao, "A");
    EXPECT_EQ(r.descricaoSituacao, "Autorizada");

    // A tax id given by the caller (a CT-e's emitter) goes as sent.
    c.configurarManager(1, std::string("11222333000181"));
    c.get("/ManagerAPIWeb/nfe/consulta", {{"limite", "1"}, {"Filtro", "chave=3526"}});
    // The one-document query takes the key's digits only, so a key cannot add query fields.
    c.get(caminho_nfe::consultaChave("3526&Filtro=lote=1"));

    const auto req = manager.requisicoes();
    // Three gets were made; set-up, validarStatus and lerRetornoManager add no request. This is an
    // ASSERT because the indexes below would run past the end of a shorter list.
    ASSERT_EQ(req.size(), 3u);
    EXPECT_EQ(req[0].method, "GET");
    // The whole line is compared, so field order, the closing semicolon and the password sent
    // unencoded are all fixed here.
    EXPECT_EQ(req[0].header("Cookie"),
              "ManagerAPIWeb=cnpj=" + cnpjEmpresa() + "&grupo=BOAVISTA&usuario=orbek&senha=" + kSenha + ";");
    EXPECT_EQ(req[0].header("Accept"), "*/*");
    EXPECT_EQ(req[0].header("Content-Language"), "pt-br");
    EXPECT_FALSE(req[0].hasHeader("Authorization"));
    // The second configurarManager on the same client replaced the company's own tax id in the
    // cookie.
    EXPECT_EQ(FakeManager::cookie(req[1]).at("cnpj"), "11222333000181");
    EXPECT_EQ(req[1].path, "/ManagerAPIWeb/nfe/consulta");
    // The value has an equals sign of its own and must still arrive as one field, not be cut at
    // the sign.
    EXPECT_EQ(req[1].query.at("Filtro"), "chave=3526");
    // If the ampersand in the key went through unescaped, the query would gain an extra field.
    EXPECT_EQ(req[2].query.size(), 3u);
    // Of "3526&Filtro=lote=1" the digits 3526 and 1 remain, which join to 35261.
    EXPECT_TRUE(req[2].query.at("Filtro").ends_with("35261")) << req[2].query.at("Filtro");
    EXPECT_EQ(req[2].query.at("Campos"),
              "nprotenvio,chave,cstat,motivo,situacao,envemail,email,dtCancelamento,dtAutorizacao,numero,serie,nprotcanc");
}

TEST_F(ClienteManagerTest, SetUpChecksInOrderAndAFailedSetUpSendsNothingAnywhere) {
    struct Caso {
        std::string sql, mensagem;
    };
    // Two cases clear a pair of settings to prove the order: with host and port both null the host
    // is reported, and with port and group both null the port is.
    const Caso casos[] = {
        {"delete from orbek_nfe.parametros where codigo_empresa = 1", "Atenção! Host não configurado!"},
        {"update orbek_nfe.parametros set edoc_host = null, edoc_porta = null where codigo_empresa = 1",
         "Atenção! Host não configurado!"},
        {"update orbek_nfe.parametros set edoc_porta = null, edoc_grupo = null where codigo_empresa = 1",
         "Atenção! Porta não configurada!"},
        {"update orbek_nfe.parametros set edoc_grupo = null where codigo_empresa = 1", "Atenção! Grupo não configurado!"},
        {"update orbek_nfe.parametros set edoc_usuario = null where codigo_empresa = 1", "Atenção! Usuario não configurado!"},
        {"update orbek_nfe.parametros set edoc_senha = null where codigo_empresa = 1", "Atenção! Senha não configurada!"},
        {"update orbek_nfe.parametros set edoc_delimitador = null where codigo_empresa = 1",
         "Atenção! Delimitador não configurado!"},
    };
    for (const Caso& caso : casos) {
        ClienteManager c = cliente();
        c.configurarManager(1);  // a working set-up first: its address must not be used afterwards
        // Taken after the working set-up, so rolling back to it restores even the deleted row for
        // the next case.
        bancoCompartilhado().execute("savepoint caso");
        bancoCompartilhado().execute(caso.sql);
        const std::string esperado = std::string(kMsgErroConfiguracaoManager) + "\n" + caso.mensagem;
        try {
            c.configurarManager(1);
            ADD_FAILURE() << "set-up passed: " << caso.sql;
        } catch (const ErroManager& e) {
            EXPECT_EQ(e.what(), esperado);
        }
        EXPECT_FALSE(c.configurado());
        EXPECT_EQ(c.ServerURL(), "");
        // A request after a failed set-up must repeat that set-up's own message, not a general
        // one, and must not fall back to the address that worked before.
        try {
            c.post("/ManagerAPIWeb/nfe/envia", {{"arquivo", "x"}});
            ADD_FAILURE() << "request went out after: " << caso.sql;
        } catch (const ErroManager& e) {
            EXPECT_EQ(e.what(), esperado);
        }
        bancoCompartilhado().execute("rollback to savepoint caso");
    }
    // A company whose password the session may not read (not the session's company): the
    // database's refusal inside the box, and the caller's transaction goes on.
    ClienteManager outra = cliente();
    try {
        outra.configurarManager(2);
        ADD_FAILURE() << "read another company's password";
    } catch (const ErroManager& e) {
        // rfind with position 0 matches only at the start of the text, so the heading has to come
        // first.
        EXPECT_EQ(std::string(e.what()).rfind(std::string(kMsgErroConfiguracaoManager) + "\n", 0), 0u) << e.what();
        EXPECT_NE(std::string(e.what()).find("sem permissão"), std::string::npos) << e.what();
    }
    // PostgreSQL rejects every statement in a transaction after an error until a rollback, so this
    // select passes only if the client has undone the failed read.
    EXPECT_NO_THROW(bancoCompartilhado().execute("select 1 from orbek_nfe.parametros"));
    // Also covers the successful set-ups in the loop: configurarManager on its own sends nothing.
    EXPECT_EQ(manager.requisicoes().size(), 0u);
    ClienteManager nunca = cliente();
    EXPECT_THROW(nunca.get("/ManagerAPIWeb/nfe/status"), ErroManager);
}

TEST_F(ClienteManagerTest, ALoginThatWouldForgeTheCookieIsRefusedAtSetUpWithoutShowingIt) {
    struct Caso {
        std::string coluna, valor;
        // Empty means the company's own tax id is used. The last case stores a harmless user and
        // puts the bad text in this argument instead.
        std::optional<std::string> cnpj;
    };
    const Caso casos[] = {
        {"edoc_senha", "abc;senha=outra", std::nullopt}, {"edoc_senha", "a&b", std::nullopt},
        {"edoc_senha", "x=y", std::nullopt},             {"edoc_senha", "linha\r\nCookie2", std::nullopt},
        {"edoc_usuario", "orbek&grupo=OUTRO", std::nullopt}, {"edoc_grupo", "BOA;VISTA", std::nullopt},
        {"edoc_grupo", "BOA\nVISTA", std::nullopt},      {"edoc_usuario", "orbek", std::string("123&grupo=X")},
    };
    for (const Caso& caso : casos) {
        bancoCompartilhado().execute("savepoint caso");
        // A column name cannot be a bound parameter, so it is joined into the text; the value is
        // bound, so its line breaks and separators reach the row unchanged.
        bancoCompartilhado().execute("update orbek_nfe.parametros set " + caso.coluna + " = $1 where codigo_empresa = 1", {caso.valor});
        ClienteManager c = cliente();
        try {
            c.configurarManager(1, caso.cnpj);
            ADD_FAILURE() << "accepted " << caso.coluna << " " << caso.valor;
        } catch (const ErroManager& e) {
            const std::string texto = e.what();
            EXPECT_NE(texto.find("contém caractere não permitido"), std::string::npos) << texto;
            // Only the password must stay out of the message; the other settings are not checked
            // for that.
            if (caso.coluna == "edoc_senha") {
                EXPECT_EQ(texto.find(caso.valor), std::string::npos) << texto;
            }
        }
        EXPECT_FALSE(c.configurado());
        bancoCompartilhado().execute("rollback to savepoint caso");
    }
    EXPECT_EQ(manager.requisicoes().size(), 0u);
}

TEST_F(ClienteManagerTest, FormValuesArriveWholeWhateverTheyHold) {
    ClienteManager c = cliente();
    c.configurarManager(1);
    manager.responde("/ManagerAPIWeb/nfe/cancela", "OK");
    // Holds the form's own separators, a plus and a percent sign that decoding would alter if sent
    // raw, a line break and non-ASCII letters.
    const std::string justificativa = "a&b=c; erro de digitação\r\n100% + taxa";
    EXPECT_EQ(c.post("/ManagerAPIWeb/nfe/cancela",
                     {{"ChaveNota", "35261212345678000195550010000123451123456788"},
                      {"Justificativa", justificativa},
                      {"CNPJ", "12345678000195"},
                      {"Grupo", "BOAVISTA"}}),
              "OK");
    const auto req = manager.requisicoes();
    ASSERT_EQ(req.size(), 1u);
    EXPECT_EQ(req[0].method, "POST");
    EXPECT_EQ(req[0].header("Content-Type"), "application/x-www-form-urlencoded");
    // Counted on the raw body: four fields went in, and an unescaped ampersand in the
    // justification would make a fifth.
    EXPECT_EQ(FakeManager::contagem(req[0].body), 4u);
    const auto campos = FakeManager::campos(req[0].body);
    EXPECT_EQ(campos.at("Justificativa"), justificativa);
    EXPECT_EQ(campos.at("Grupo"), "BOAVISTA");
}

TEST_F(ClienteManagerTest, TheLoginGoesOnlyOverHttpsOrToALoopbackManagerAndOnlyToIt) {
    // Plain http to a host that is not a loopback or test host: nothing is sent.
    bancoCompartilhado().execute("update orbek_nfe.parametros set edoc_host = 'http://edoc.boavista.com.br' where codigo_empresa = 1");
    ClienteManager c = cliente();
    // Set-up accepts the plain http address; the refusal comes only when a request is about to
    // carry the login.
    c.configurarManager(1);
    try {
        c.get("/ManagerAPIWeb/nfe/status");
        ADD_FAILURE() << "sent over plain http";
    } catch (const ErroManager& e) {
        EXPECT_NE(std::string(e.what()).find("não usa conexão segura"), std::string::npos) << e.what();
    }
    // A host without a scheme is reached over https.
    bancoCompartilhado().execute("update orbek_nfe.parametros set edoc_host = 'edoc.boavista.com.br' where codigo_empresa = 1");
    c.configurarManager(1);
    // Only the scheme is added; the configured port is kept.
    EXPECT_EQ(c.ServerURL(), "https://edoc.boavista.com.br:" + manager.porta());

    // Paths outside the manager's API are refused before anything is sent.
    bancoCompartilhado().execute("update orbek_nfe.parametros set edoc_host = $1 where codigo_empresa = 1", {manager.host()});
    // The client keeps the address from its last set-up, so each change to the row needs another
    // call before it counts.
    c.configurarManager(1);
    for (const std::string caminho : {"@outro.host/ManagerAPIWeb/nfe/status", "/outra/api", "/ManagerAPIWeb/nfe/x y",
                                      "/ManagerAPIWeb/nfe/x\r\nHost: outro"})
        EXPECT_THROW(c.get(caminho), ErroManager) << caminho;
    EXPECT_EQ(manager.requisicoes().size(), 0u);
}

TEST_F(ClienteManagerTest, NoLogLineNorErrorTextHoldsThePasswordOrTheCookie) {
    ClienteManager c = cliente();
    c.configurarManager(1);
    std::vector<std::string> erros;
    const std::string cookie = "senha=" + std::string(kSenha);
    // An answer that echoes the cookie, with an error status and as an exception answer.
    manager.responde("/ManagerAPIWeb/nfe/envia", "x|EspdManNFeException|Cookie invalido: " + cookie, 500);
    // Sent without an error status, so post returns the text and it is validaException that raises
    // the error.
    manager.responde("/ManagerAPIWeb/nfe/resolve", std::string("x|EspdManNFeException|senha ") + kSenha + " recusada");
    manager.responde("/ManagerAPIWeb/nfe/status", "AMBIENTE=Homologacao MODOATUAL=Normal SCAN=....x NORMAL=....y");
    try {
        c.post("/ManagerAPIWeb/nfe/envia", {{"arquivo", "NumLote=1"}});
    } catch (const ErroManager& e) {
        erros.emplace_back(e.what());
    }
    try {
        c.validaException(c.post("/ManagerAPIWeb/nfe/resolve", {{"chaveNota", "1"}}));
    } catch (const ErroManager& e) {
        erros.emplace_back(e.what());
    }
    c.validarStatus(c.get("/ManagerAPIWeb/nfe/status"));
    // Makes no request: the password is placed straight in the text to be checked, so the log is
    // tested against an answer that repeats it.
    c.validarModo(std::string("ok|modo alterado, senha ") + kSenha);
    // With the server stopped the next get fails to connect, which gives the third kind of error.
    manager.servidor().stop();
    try {
        c.get("/ManagerAPIWeb/nfe/status");
    } catch (const ErroManager& e) {
        erros.emplace_back(e.what());
    }
    // Each try block adds at most one text, so three proves that all of them threw; the blocks
    // themselves do not report a missing exception.
    ASSERT_EQ(erros.size(), 3u);
    EXPECT_NE(erros[0].find("HTTP 500"), std::string::npos) << erros[0];
    EXPECT_NE(erros[1].find("EspdManNFeException"), std::string::npos) << erros[1];
    // Without a minimum, an empty log would pass the search below without testing anything.
    ASSERT_GE(log.size(), 6u);
    for (const auto& [linha, cor] : log) EXPECT_EQ(linha.find(kSenha), std::string::npos) << linha;
    for (const std::string& e : erros) EXPECT_EQ(e.find(kSenha), std::string::npos) << e;
}
