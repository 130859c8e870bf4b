// Whole rows appended at once (RowFill): each row as Append, its values set and Post leave it,
// whatever the data set asks of a row; a refused row is not kept; the controls are told once.
#include "platform/db/row_fill.h"
#include "tests/platform/db/db_fixture.h"

#include <functional>
#include <string>
#include <vector>

using namespace orbek;
using namespace orbek::db;
using orbek::test::DbTest;

// Named, not anonymous: in a unity batch a fixture of internal linkage draws a warning.
namespace test_row_fill_test {}
using namespace test_row_fill_test;
namespace test_row_fill_test {

class RowFillTest : public DbTest {};

// The rows: by field position (CODIGO, DESCRICAO, PRECO, CADASTRO, ATIVO); an unset value is
// left as the new row has it.
struct Valor {
    int campo;
    Value v;
};
const std::vector<std::vector<Valor>>& linhasFill() {
    static const std::vector<std::vector<Valor>> linhas = {
        {{0, 10}, {1, "Boi gordo"}, {2, 310.5}, {3, DateTime::fromParts(2026, 3, 16, 10, 30, 0)}, {4, true}},
        {{0, 11LL}, {1, ""}, {2, 7}, {4, "1"}},                         // converted: a number, null, a whole number, a flag
        {{0, "12"}, {1, "Uma descrição bem mais longa que o campo"}, {2, "12,5"}},  // texts into numbers; cut by BeforePost
        {{0, 13}, {1, Value()}, {3, "2026-03-17"}},                    // a null set, a date from its text
        {},                                                            // nothing set
    };
    return linhas;
}

// Every value of every row, with its kind, the row's update status, and where the cursor is.
std::vector<std::string> retrato(DataSet& ds) {
    std::vector<std::string> r;
    r.push_back("rows " + std::to_string(ds.RecordCount()) + " at " + std::to_string(ds.RecNo()) + " " +
                stateName(ds.State()) + (ds.Eof() ? " eof" : "") + (ds.Bof() ? " bof" : ""));
    for (int i = 0; i < ds.RecordCount(); ++i) {
        std::string linha;
        for (int f = 0; f < ds.FieldCount(); ++f) {
            const Value v = ds.valueAt(i, f);
            linha += std::to_string(static_cast<int>(v.kind())) + ":" + (v.isNull() ? "<null>" : v.toString()) + "|";
        }
        r.push_back(linha);
    }
    const int at = ds.RecNo();
    for (ds.First(); !ds.Eof(); ds.Next()) r.push_back("status " + std::to_string(static_cast<int>(ds.UpdateStatus())));
    if (at > 0) ds.setRecNo(at);
    return r;
}

} // namespace test_row_fill_test

// Filled at once or row by row through Append, setValue and Post, the rows, their values, their
// status and the cursor are the same, whatever the data set asks of each row (events, checks,
// calculated fields, a filter, rows only in memory, rows written through to the database).
TEST_F(RowFillTest, EachRowAsAppendSetValueAndPostLeaveIt) {
    struct Caso {
        const char* rotulo;
        std::function<void(DataSet&, std::vector<std::string>&)> prepara;
        bool memoria = false;
        bool cache = true;
    };
    const std::vector<Caso> casos = {
        {"no events", [](DataSet&, std::vector<std::string>&) {}},
        {"BeforePost cuts a text and reads a calculated field",
         [](DataSet& ds, std::vector<std::string>& log) {
             ds.BeforePost = [&log](DataSet& d) {
                 std::string_view t;
                 if (d.FieldByName("DESCRICAO").textView(t) && t.size() > 12)
                     d.FieldByName("DESCRICAO").setAsString(std::string(t.substr(0, 12)));
                 log.push_back("BeforePost " + d.FieldByName("DOBRO").asString() + " " +
                               std::string(stateName(d.State())) + (d.FieldByName("PRECO").isModified() ? " m" : ""));
             };
         }},
        {"OnNewRecord gives defaults",
         [](DataSet& ds, std::vector<std::string>& log) {
             ds.OnNewRecord = [&log](DataSet& d) {
                 d.FieldByName("PRECO").setAsFloat(1);
                 log.push_back("OnNewRecord");
             };
             ds.AfterPost = [&log](DataSet& d) { log.push_back("AfterPost " + d.FieldByName("CODIGO").asString()); };
         }},
        {"a field's OnChange", [](DataSet& ds, std::vector<std::string>& log) {
             ds.FieldByName("DESCRICAO").OnChange = [&log](Field& f) { log.push_back("OnChange " + f.asString()); };
         }},
        {"a filter", [](DataSet& ds, std::vector<std::string>&) {
             ds.OnFilterRecord = [](DataSet& d) { return d.FieldByName("CODIGO").asInteger() != 11; };
             ds.setFiltered(true);
         }},
        {"rows only in memory", [](DataSet&, std::vector<std::string>&) {}, true},
        {"rows written through to the database", [](DataSet&, std::vector<std::string>&) {}, false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.rotulo);
        std::vector<std::string> retratos[2], logs[2];
        std::vector<std::string> gravados[2];
        for (int modo = 0; modo < 2; ++modo) {
            exec("drop table if exists pg_temp.fill");
            exec("create temp table fill (codigo integer, descricao varchar(60), preco numeric(12,2), "
                 "cadastro timestamp(0), ativo boolean)");
            Query q;
            UpdateSQL u;
            MemTable m;
            DataSet* ds = &q;
            if (c.memoria) {
                m.addField("CODIGO", FieldType::Integer);
                m.addField("DESCRICAO", FieldType::String, 60);
                m.addField("PRECO", FieldType::Float);
                m.addField("CADASTRO", FieldType::DateTime);
                m.addField("ATIVO", FieldType::Boolean);
                ds = &m;
            } else {
                q.SQL().setText("select codigo, descricao, preco, cadastro, ativo from fill");
                q.setCachedUpdates(c.cache);
                u.InsertSQL().setText("insert into fill values (:CODIGO, :DESCRICAO, :PRECO, :CADASTRO, :ATIVO)");
                q.setUpdateObject(&u);
            }
            ds->addCalculatedField("DOBRO", FieldType::Float);
            ds->OnCalcFields = [](DataSet& d) { d.FieldByName("DOBRO").setAsFloat(2 * d.FieldByName("PRECO").asFloat()); };
            c.memoria ? m.CreateDataSet() : q.Open();
            c.prepara(*ds, logs[modo]);
            if (modo == 0) {
                RowFill fill(*ds, linhasFill().size());
                for (const auto& linha : linhasFill()) {
                    for (const Valor& v : linha) fill.set(v.campo, v.v);
                    fill.post();
                }
                fill.finish();
            } else {
                for (const auto& linha : linhasFill()) {
                    ds->Append();
                    for (const Valor& v : linha) ds->Fields(v.campo).setValue(v.v);
                    ds->Post();
                }
            }
            retratos[modo] = retrato(*ds);
            if (!c.memoria && c.cache) {
                q.ApplyUpdates();
                q.CommitUpdates();
            }
            if (!c.memoria)
                for (int k = 1; k <= 5; ++k)
                    gravados[modo].push_back(scalar("select codigo || '/' || coalesce(descricao, '-') || '/' || "
                                                    "coalesce(preco::text, '-') from fill order by codigo nulls last "
                                                    "offset " + std::to_string(k - 1) + " limit 1"));
        }
        EXPECT_EQ(retratos[0], retratos[1]);
        EXPECT_EQ(logs[0], logs[1]);
        EXPECT_EQ(gravados[0], gravados[1]);
        EXPECT_EQ(retratos[0].size(), 1u + (c.rotulo == std::string("a filter") ? 4u : 5u) * 2u);
    }
}

// A row refused (a value its field cannot take, BeforePost raising) is not kept and the error is
// raised; the rows before it stay, and the next row starts empty.
TEST_F(RowFillTest, ARefusedRowIsNotKept) {
    MemTable m;
    m.addField("CODIGO", FieldType::Integer);
    m.addField("NOME", FieldType::String, 20);
    m.CreateDataSet();
    m.BeforePost = [](DataSet& d) {
        if (d.FieldByName("NOME").asString() == "recusa") throw DatabaseError("nome recusado");
    };
    RowFill fill(m);
    fill.set(0, 1);
    fill.set(1, "um");
    fill.post();
    fill.set(1, "dois");
    EXPECT_THROW(fill.set(0, DateTime::fromDate(2026, 3, 16)), DatabaseError);
    fill.set(0, 3);
    fill.set(1, "recusa");
    EXPECT_THROW(fill.post(), DatabaseError);
    fill.set(0, 4);
    fill.post();
    EXPECT_THROW(fill.set(2, 1), DatabaseError);
    fill.finish();
    EXPECT_THROW(fill.post(), DatabaseError);
    ASSERT_EQ(m.RecordCount(), 2);
    EXPECT_EQ(m.State(), DataSetState::Browse);
    EXPECT_EQ(m.RecNo(), 2);
    m.First();
    EXPECT_EQ(m["NOME"].asString(), "um");
    m.Next();
    EXPECT_EQ(m["CODIGO"].asInteger(), 4);
    EXPECT_TRUE(m["NOME"].isNull());
}

// While the controls follow the data set, a fill tells them once that the rows changed, not once
// per row; a row that needs its events tells them as Post does.
TEST_F(RowFillTest, TheControlsAreToldOnce) {
    struct Contador : DataLink {
        int mudancas = 0;
        void dataSetChanged() override { ++mudancas; }
    };
    for (const bool porLinha : {false, true}) {
        SCOPED_TRACE(porLinha ? "row by row" : "at once");
        MemTable m;
        m.addField("CODIGO", FieldType::Integer);
        m.CreateDataSet();
        if (porLinha) m.AfterPost = [](DataSet&) {};
        DataSource s(&m);
        Contador c;
        c.setDataSource(&s);
        {
            RowFill fill(m, 100);
            for (int k = 1; k <= 100; ++k) {
                fill.set(0, k);
                fill.post();
            }
        }
        EXPECT_EQ(m.RecordCount(), 100);
        EXPECT_EQ(c.mudancas, porLinha ? 200 : 1);
        c.setDataSource(nullptr);
    }
}
