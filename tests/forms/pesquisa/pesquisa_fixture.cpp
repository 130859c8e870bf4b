#include "tests/forms/pesquisa/pesquisa_fixture.h"

#include "forms/biblioteca.h"
#include "frame/data_module_library.h"
#include "tests/support/test_database.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdlib>
#include <stdexcept>

namespace orbek::test {

namespace {

std::string env(const char* nome, const char* padrao) {
    const char* v = std::getenv(nome);
    return v && *v ? v : padrao;
}

void executa(PGconn* c, const char* sql) {
    PGresult* r = PQexec(c, sql);
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
    const std::string erro = PQresultErrorMessage(r);
    PQclear(r);
    if (!ok) throw std::runtime_error(erro);
}

class Ambiente : public ::testing::Environment {
public:
    void SetUp() override { carregaComSessao(); }
    void TearDown() override {
        FinalizaBiblioteca();
        PQfinish(sessaoHost());
    }
};

const auto* const ambiente = ::testing::AddGlobalTestEnvironment(new Ambiente);

} // namespace

PGconn* sessaoHost() {
    static PGconn* c = [] {
        // The banks' table lives in this executable's own database (logins create no temporary
        // tables), written by the administrator and read by the buyer's session.
        PGconn* a = PQconnectdb(connectionString().c_str());
        if (PQstatus(a) != CONNECTION_OK) throw std::runtime_error(PQerrorMessage(a));
        executa(a, "drop table if exists public.pesquisa_banco");
        executa(a, "create table public.pesquisa_banco (codigo integer, nome varchar(60), valor double precision, "
                   "cadastro timestamp(0), ativo integer)");
        executa(a, "insert into public.pesquisa_banco values "
                   "(1, 'Banco do Brasil', 12.5, '2026-01-31', 1), (33, 'Santander', 100, '2025-12-24', 1),"
                   "(104, 'Caixa Econômica', 7.25, null, 0), (237, 'Bradesco', 50, '2026-02-01', 1),"
                   "(341, 'Itaú Unibanco', 80, '2026-03-10', 0), (399, 'O''Brien Bank', 1, null, 1)");
        executa(a, "grant select on public.pesquisa_banco to orbek_leitura");
        PQfinish(a);
        PGconn* h = PQconnectdb(connectionString(env("ORBEK_BUYER_USER", "COMPRADOR"),
                                                 env("ORBEK_BUYER_PASSWORD", "comprador")).c_str());
        if (PQstatus(h) != CONNECTION_OK) throw std::runtime_error(PQerrorMessage(h));
        return h;
    }();
    return c;
}

void carregaComSessao() {
    CarregaBiblioteca();
    DataModule_Library->Database1.attach(sessaoHost());
}

void enquantoAberto(std::function<void()> acao) {
    QTimer::singleShot(0, qApp, std::move(acao));
}

std::vector<int> codigos(db::DataSet& dados) {
    std::vector<int> v;
    if (!dados.Active() || dados.IsEmpty()) return v;
    const db::Bookmark onde = dados.GetBookmark();
    for (dados.First(); !dados.Eof(); dados.Next()) v.push_back(static_cast<int>(dados.FieldByName("CODIGO").asInteger()));
    dados.GotoBookmark(onde);
    return v;
}

} // namespace orbek::test
