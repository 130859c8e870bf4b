#include <gtest/gtest.h>

#include "frame/u_json_dataset.h"
#include "platform/db/database.h"
#include "platform/db/mem_table.h"
#include "platform/db/query.h"
#include "tests/support/locale_guard.h"
#include "tests/support/test_database.h"

using namespace orbek;

// Named, not anonymous: in a unity batch a fixture of internal linkage draws a warning.
namespace net_json_dataset_test {}
using namespace net_json_dataset_test;
namespace net_json_dataset_test {

class JsonDataSet : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        database = new db::Database("JSON_TESTS");
        database->connect(test::connectionString());
    }
    static void TearDownTestSuite() {
        delete database;
        database = nullptr;
    }
    static db::Database* database;

    std::unique_ptr<db::Query> query(const std::string& sql) {
        auto q = std::make_unique<db::Query>(*database);
        q->SQL().setText(sql);
        q->Open();
        return q;
    }
};
db::Database* JsonDataSet::database = nullptr;

}  // namespace

TEST_F(JsonDataSet, RowFollowsTheTypeRulesInFieldOrder) {
    auto q = query(
        "select 'Fazenda São João'::varchar as \"nome\", null::varchar as \"apelido\",\n"
        "       'obs'::text as \"observacao\", null::text as \"memo_nulo\",\n"
        "       42::integer as \"cabecas\", 9000000000::bigint as \"grande\", null::integer as \"int_nulo\",\n"
        "       1234.5::double precision as \"valor\", (0.1::float8 + 0.2::float8) as \"soma\",\n"
        "       5::double precision as \"inteiro_real\", null::numeric as \"numero_nulo\",\n"
        "       2.5::numeric as \"peso\", true as \"ativo\",\n"
        "       timestamp '2024-03-05 00:00:00' as \"data_abate\", timestamp '2024-03-05 14:07:09' as \"data_hora\",\n"
        "       null::timestamp as \"data_nula\", date '2024-12-31' as \"dia\", time '08:09:10' as \"hora\",\n"
        "       '\\x00ff10'::bytea as \"arquivo\", null::bytea as \"arquivo_nulo\",\n"
        "       7 as CODIGO_MAIUSCULO");
    auto json = DataSetParaJSONObject(q.get());
    ASSERT_TRUE(json);
    EXPECT_EQ(json->dump(),
              R"({"nome":"Fazenda São João","apelido":"","observacao":"obs","memo_nulo":"",)"
              R"("cabecas":42,"grande":9000000000,"int_nulo":0,"valor":1234.5,"soma":0.3,"inteiro_real":5,)"
              R"("numero_nulo":0,"peso":2.5,"ativo":true,"data_abate":"2024-03-05 00:00:00",)"
              R"("data_hora":"2024-03-05 14:07:09","data_nula":null,"dia":"2024-12-31 00:00:00","hora":"08:09:10",)"
              R"("arquivo":[0,255,16],"arquivo_nulo":[],"codigo_maiusculo":7})");
}

// The message a plant workstation sends (printf with a decimal comma) is the one the C locale
// gives, and it reads back to the same numbers.
TEST_F(JsonDataSet, MessageUnderThePlantLocaleIsTheOneWrittenUnderC) {
    const auto mensagem = [this] {
        auto q = query("select 1234.5::double precision as \"valor\", 0.125::numeric as \"peso\", "
                       "(0.1::float8 + 0.2::float8) as \"soma\", -7.25e-3::float8 as \"taxa\", 3::float8 as \"inteiro\"");
        net::Json documento = net::Json::object();
        AdicionaPar(documento, "item", DataSetParaJSONObject(q.get()));
        return documento.dump();
    };
    std::string emC;
    {
        test::LocaleGuard c("C");
        emC = mensagem();
    }
    test::LocaleGuard planta(test::kLocalePlanta);
    ASSERT_TRUE(planta.ok());
    const std::string emPlanta = mensagem();
    EXPECT_EQ(emPlanta, emC);
    EXPECT_EQ(emPlanta, R"({"item":{"valor":1234.5,"peso":0.125,"soma":0.3,"taxa":-0.00725,"inteiro":3}})");
    const net::Json lido = net::Json::parse(emPlanta);
    EXPECT_EQ(lido["item"]["valor"].get<double>(), 1234.5);
    EXPECT_EQ(lido["item"]["taxa"].get<double>(), -0.00725);
}

TEST_F(JsonDataSet, EmptyDataSetGivesNoMemberAtAll) {
    auto q = query("select 1 as \"x\" where 1 = 0");
    EXPECT_FALSE(DataSetParaJSONObject(q.get()));
    EXPECT_FALSE(DataSetParaJSONArray(q.get()));

    net::Json document = net::Json::object();
    document["cabecalho"] = 1;
    AdicionaPar(document, "itens", DataSetParaJSONArray(q.get()));
    AdicionaPar(document, "item", DataSetParaJSONObject(q.get()));
    EXPECT_EQ(document.dump(), R"({"cabecalho":1})");

    auto full = query("select 1 as \"x\"");
    AdicionaPar(document, "itens", DataSetParaJSONArray(full.get()));
    EXPECT_EQ(document.dump(), R"({"cabecalho":1,"itens":[{"x":1}]})");
}

TEST_F(JsonDataSet, ArrayHoldsEveryRowAndLeavesTheCursorWhereItWas) {
    auto q = query("select g as \"n\", 'r' || g as \"t\" from generate_series(1, 4) g order by g");
    q->First();
    q->Next();
    q->Next();  // third row
    auto json = DataSetParaJSONArray(q.get());
    ASSERT_TRUE(json);
    EXPECT_EQ(json->dump(), R"([{"n":1,"t":"r1"},{"n":2,"t":"r2"},{"n":3,"t":"r3"},{"n":4,"t":"r4"}])");
    EXPECT_EQ(q->RecNo(), 3);
    EXPECT_EQ(q->FieldByName("n").asInteger(), 3);
    EXPECT_FALSE(q->Eof());
}

TEST_F(JsonDataSet, BooleanFromAnIntegerOriginIsANumber) {
    db::MemTable t;
    t.addField("FLAG", db::FieldType::Boolean).setOrigin("  integer ");
    t.addField("OUTRO", db::FieldType::Boolean).setOrigin("Boolean");
    t.addField("NULO", db::FieldType::Boolean).setOrigin("Integer");
    t.CreateDataSet();
    t.AppendRecord({true, false, nullptr});
    EXPECT_EQ(DataSetParaJSONObject(&t)->dump(), R"({"flag":1,"outro":false,"nulo":0})");
}

TEST_F(JsonDataSet, RefusalsNameTheProblem) {
    try {
        DataSetParaJSONObject(nullptr);
        FAIL();
    } catch (const EConversorJSON& e) {
        EXPECT_STREQ(e.what(), "DataSet Uninformed.");
    }
    EXPECT_THROW(DataSetParaJSONArray(nullptr), EConversorJSON);

    db::MemTable t;
    t.addField("Valor", db::FieldType::Integer);
    t.addField("Estranho", db::FieldType::Unknown);
    t.CreateDataSet();
    t.AppendRecord({1, nullptr});
    t.AppendRecord({2, nullptr});
    t.First();
    t.Next();
    try {
        DataSetParaJSONArray(&t);
        FAIL();
    } catch (const EConversorJSON& e) {
        EXPECT_STREQ(e.what(), "Cannot find type for field \"estranho\"");
    }
    EXPECT_EQ(t.RecNo(), 2) << "the cursor is restored after a failed conversion";
}
