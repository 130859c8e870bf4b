#pragma once
// The host side of the frame tests: a connection as the demo buyer (the handle the host hands
// over), an administrator connection to look at the database from outside the session, and the
// hand-shake as the host performs it.
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <string>
#include <vector>

namespace orbek::test {

// The demo buyer login and its password (settings, as scripts/settings.env gives them).
std::string usuarioDemo();
std::string senhaDemo();
// libpq connection string of this executable's database without user and password.
std::string servidorTeste();

// One libpq connection; statements with $n parameters.
class Conexao {
public:
    explicit Conexao(const std::string& conninfo);
    ~Conexao();
    Conexao(const Conexao&) = delete;
    Conexao& operator=(const Conexao&) = delete;
    PGconn* handle() const { return c_; }
    // Runs a statement; fails the test with the server's message when it fails.
    void exec(const std::string& sql, const std::vector<std::string>& params = {});
    // Runs a statement; false when the server refused it.
    bool tenta(const std::string& sql);
    // First column of the first row ("" for null or no row).
    std::string valor(const std::string& sql, const std::vector<std::string>& params = {});

private:
    PGconn* c_;
};

Conexao& conexaoAdmin();
// The host's connection: the demo buyer, session prepared as the host does.
Conexao& conexaoHost();

struct LinhaSessao {
    std::string nome;   // without "*BDE*"
    std::string valor;
    double ordem;
};
// The rows the host stand-in writes (server, user, password, driver, language, company).
std::vector<LinhaSessao> linhasPadrao(const std::string& idioma = "1");
// As the host: begin, session rows, DBSync, commit.
void apertoDeMao(const std::vector<LinhaSessao>& linhas);

// Each test starts with the library loaded and synchronised with the host's session, and ends
// with LibExit.
class FrameTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

} // namespace orbek::test
