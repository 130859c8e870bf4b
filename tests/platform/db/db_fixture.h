#pragma once
// One connection for the executable's database, registered as "Data_Base"; each test makes its
// own temporary tables.
#include "platform/db/db.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace orbek::test {

class DbTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!db()) {
            db() = std::make_unique<db::Database>(db::kDataBaseAlias);
            db()->connect(connectionString());
        }
    }
    void SetUp() override {
        if (database().InTransaction()) database().Rollback();
        database().resetStatementCount();
    }
    void TearDown() override {
        if (database().InTransaction()) database().Rollback();
    }
    static db::Database& database() { return *db(); }
    static void exec(const std::string& sql) { database().execute(sql); }
    // First column of the first row as text; "<null>" for NULL, "<none>" without rows.
    static std::string scalar(const std::string& sql, const std::vector<db::Value>& params = {});
    long long statements() const { return database().statementCount(); }

private:
    static std::unique_ptr<db::Database>& db() {
        static std::unique_ptr<db::Database> d;
        return d;
    }
};

// A small table of products used by most tests.
void makeProducts();

} // namespace orbek::test
