/*
 * Opens the tests' libpq connections and puts the library through its start and end around each
 * test. One admin and one host connection are made on first use and kept for the whole run. Before
 * each test the library is loaded, then the session lines are written and read by SincronizaBanco
 * on the host connection, in one transaction. Afterwards the library is finished and the host
 * connection is brought back to idle and company 1.
 */
#include "tests/forms/library/frame_fixture.h"

#include "forms/biblioteca.h"
#include "tests/support/test_database.h"

#include <cstdlib>

namespace orbek::test {

namespace {
// A variable set to empty counts as unset and gives the default.
std::string env(const char* nome, const char* padrao) {
    const char* v = std::getenv(nome);
    return v && *v ? v : padrao;
}
} // namespace

std::string usuarioDemo() { return env("ORBEK_BUYER_USER", "COMPRADOR"); }
std::string senhaDemo() { return env("ORBEK_BUYER_PASSWORD", "comprador"); }

std::string servidorTeste() {
    const auto& s = dbSettings();
    return "host=" + s.host + " port=" + s.port + " dbname=" + databaseName();
}

Conexao::Conexao(const std::string& conninfo) : c_(PQconnectdb(conninfo.c_str())) {
    if (PQstatus(c_) != CONNECTION_OK) throw std::runtime_error(PQerrorMessage(c_));
}

Conexao::~Conexao() { PQfinish(c_); }

// The pointers refer to the caller's strings, which outlive the call. ASSERT_TRUE leaves only this
// method, so after a failure the caller runs on.
void Conexao::exec(const std::string& sql, const std::vector<std::string>& params) {
    std::vector<const char*> v;
    for (const auto& p : params) v.push_back(p.c_str());
    PGresult* r = PQexecParams(c_, sql.c_str(), static_cast<int>(v.size()), nullptr, v.data(), nullptr, nullptr, 0);
    const auto st = PQresultStatus(r);
    // Copied before PQclear, which frees the message with the result.
    const std::string erro = PQresultErrorMessage(r);
    PQclear(r);
    ASSERT_TRUE(st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK) << sql << ": " << erro;
}

// Reports failure by its return value alone, for statements that are allowed to fail.
bool Conexao::tenta(const std::string& sql) {
    PGresult* r = PQexec(c_, sql.c_str());
    const auto st = PQresultStatus(r);
    PQclear(r);
    return st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK;
}

// Returns the first column of the first row. No row, a null and an error all give an empty string,
// but an error also fails the test.
std::string Conexao::valor(const std::string& sql, const std::vector<std::string>& params) {
    std::vector<const char*> v;
    for (const auto& p : params) v.push_back(p.c_str());
    PGresult* r = PQexecParams(c_, sql.c_str(), static_cast<int>(v.size()), nullptr, v.data(), nullptr, nullptr, 0);
    std::string out;
    if (PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) > 0) out = PQgetvalue(r, 0, 0);
    else if (PQresultStatus(r) != PGRES_TUPLES_OK) ADD_FAILURE() << sql << ": " << PQresultErrorMessage(r);
    PQclear(r);
    return out;
}

Conexao& conexaoAdmin() {
    static Conexao c(connectionString());
    return c;
}

Conexao& conexaoHost() {
    // Never deleted, so the connection stays open until the process ends.
    static Conexao* c = [] {
        auto* h = new Conexao(connectionString(usuarioDemo(), senhaDemo()));
        h->exec("call orbek.set_nls_parameters()");
        h->exec("call pkg_orbek.set_empresa(1)");
        return h;
    }();
    return *c;
}

std::vector<LinhaSessao> linhasPadrao(const std::string& idioma) {
    return {{"SERVER NAME", servidorTeste(), 1}, {"USER NAME", usuarioDemo(), 2}, {"PASSWORD", senhaDemo(), 3},
            {"DEFAULT DRIVER", "POSTGRESQL", 4},  {"LANGUAGE", idioma, 5},        {"DEFAULT COMPANY", "1", 6}};
}

// The lines are inserted on the connection handed to the library, so it can read them before the
// commit. "USER NAME" is stored as "*BDE*USER NAME" with n_value 2.
void apertoDeMao(const std::vector<LinhaSessao>& linhas) {
    Conexao& h = conexaoHost();
    h.exec("begin");
    for (const auto& l : linhas)
        h.exec("insert into orbek.orbek_session (name, c_value, n_value) values ($1, $2, $3)",
               {"*BDE*" + l.nome, l.valor, std::to_string(static_cast<long long>(l.ordem))});
    try {
        SincronizaBanco(h.handle());
    } catch (...) {
        // Ends the transaction before passing the error on; otherwise the shared connection would
        // stay inside it.
        h.exec("rollback");
        throw;
    }
    h.exec("commit");
}

void FrameTest::SetUp() {
    CarregaBiblioteca();
    apertoDeMao(linhasPadrao());
}

void FrameTest::TearDown() {
    FinalizaBiblioteca();
    // A transaction a test left open on the host's connection is undone (none open: nothing sent,
    // so the server logs no "there is no transaction in progress").
    if (PQtransactionStatus(conexaoHost().handle()) != PQTRANS_IDLE) conexaoHost().tenta("rollback");
    // Comes after the rollback, since an aborted transaction would refuse the call.
    conexaoHost().exec("call pkg_orbek.set_empresa(1)");
}

} // namespace orbek::test
