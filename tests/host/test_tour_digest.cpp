// The tour's check that opening and closing windows changes no table: a digest of every plant
// table read by the tour's own login, before and after.
#include "host/host_tour_digest.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace orbek::test {
namespace {

struct Conexao {
    PGconn* c;
    Conexao()
        : c(PQconnectdb(connectionString(ambienteOu("ORBEK_BUYER_USER", "COMPRADOR"),
                                         ambienteOu("ORBEK_BUYER_PASSWORD", "comprador"))
                            .c_str())) {}
    ~Conexao() { PQfinish(c); }
    void exec(const std::string& sql) {
        PGresult* r = PQexec(c, sql.c_str());
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
        const std::string erro = ok ? "" : PQresultErrorMessage(r);
        PQclear(r);
        ASSERT_TRUE(ok) << sql << ": " << erro;
    }
};

bool contem(const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); }

TEST(TourDigestTest, NamesExactlyTheTablesWhoseRowsChanged) {
    Conexao db;
    ASSERT_EQ(PQstatus(db.c), CONNECTION_OK) << PQerrorMessage(db.c);
    // What the plant login reads is compared; a table it may not read is named apart, never read.
    const host::TableDigests demo = host::digestTables(db.c);
    EXPECT_GT(demo.tables.size(), 300u);
    EXPECT_TRUE(demo.tables.count("orbek_mat.nota_saida"));
    EXPECT_TRUE(demo.tables.count("orbek_nfe.parametros")) << "its readable columns are compared";
    EXPECT_TRUE(contem(demo.unreadable, "orbek_fin.work_cheque_sessao"));
    for (const auto& t : host::tourExcludedTables()) EXPECT_FALSE(demo.tables.count(t.name)) << t.name;
    EXPECT_TRUE(host::changedTables(demo, host::digestTables(db.c)).empty());

    // Each change inside a transaction that is rolled back, so the cases leave the demo as it was.
    const struct {
        const char* caso;
        std::vector<std::string> sql;
        std::vector<std::string> mudaram;
    } casos[] = {
        {"an amount between null and 0",
         {"update orbek_mat.nota_saida set valor_ipi = case when valor_ipi is null then 0 end"
          " where sequencial_nota_saida = 19001"},
         {"orbek_mat.nota_saida"}},
        {"a row written again with its own values",
         {"update orbek_mat.nota_saida set valor_total = valor_total where sequencial_nota_saida = 19001"},
         {}},
        {"two tables changed and an excluded one written",
         {"update orbek_mat.nota_saida set observacoes_corpo = 'x' where sequencial_nota_saida = 19001",
          "insert into orbek.log_orbek (usuario, data, form, action, observacao) values ('T', now(), 'F', 'A', 'log')",
          "delete from orbek_mat.nota_saida_divergencia where sequencial_nota_saida = 19002"},
         {"orbek_mat.nota_saida", "orbek_mat.nota_saida_divergencia"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        db.exec("begin");
        const host::TableDigests antes = host::digestTables(db.c);
        for (const auto& s : c.sql) db.exec(s);
        EXPECT_EQ(host::changedTables(antes, host::digestTables(db.c)), c.mudaram);
        db.exec("rollback");
    }
}

} // namespace
} // namespace orbek::test
