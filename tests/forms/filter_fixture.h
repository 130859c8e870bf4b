#pragma once
// The filter tests' database: the shared connection "Data_Base" on this executable's database and
// a small temporary table of people with text, quoted accented, number and date columns.
#include "platform/db/db.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <memory>
#include <string>

namespace orbek::test {

class FilterDb : public ::testing::Test {
public:
    static constexpr const char* kPessoas =
        "select codigo, nome, \"Descrição do Item\", peso, nascimento from pessoa";

protected:
    static void SetUpTestSuite() {
        if (!db()) {
            db() = std::make_unique<db::Database>(db::kDataBaseAlias);
            db()->connect(connectionString());
        }
    }
    void SetUp() override {
        if (database().InTransaction()) database().Rollback();
        exec("drop table if exists pg_temp.pessoa");
        exec("create temp table pessoa (codigo integer primary key, nome varchar(40), \"Descrição do Item\" "
             "varchar(40), peso numeric(10,2), nascimento timestamp(0))");
        exec("insert into pessoa values (1, 'Ana', 'Boi', 350, '2020-03-10'), (2, 'Bento', 'Vaca', 420, '2021-06-15'),"
             " (3, 'Carla', 'Garrote', 380.5, '2022-01-20'), (4, 'Bruno', 'D''Ávila', null, '2019-11-05')");
    }
    void TearDown() override {
        if (database().InTransaction()) database().Rollback();
    }
    static db::Database& database() { return *db(); }
    static void exec(const std::string& sql) { database().execute(sql); }
    // First column of the first row as text.
    static std::string scalar(const std::string& sql) {
        db::Result r = database().execute(sql);
        if (PQntuples(r.get()) == 0) return "<none>";
        if (PQgetisnull(r.get(), 0, 0)) return "<null>";
        return PQgetvalue(r.get(), 0, 0);
    }

private:
    static std::unique_ptr<db::Database>& db() {
        static std::unique_ptr<db::Database> d;
        return d;
    }
};

} // namespace orbek::test
