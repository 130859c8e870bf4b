// States browse/edit/insert, their events, field setting and validation, the silent abort,
// calculated and lookup fields, memory tables.
#include "tests/platform/db/db_fixture.h"

#include <optional>

using namespace orbek;
using namespace orbek::db;
using orbek::test::DbTest;

// Named, not anonymous: in a unity batch a fixture of internal linkage draws a warning.
namespace test_editing_test {}
using namespace test_editing_test;
namespace test_editing_test {

class EditingTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        test::makeProducts();
        q.SQL().setText("select codigo, descricao, preco, cadastro from produto order by codigo");
        q.setCachedUpdates(true);
        u.ModifySQL().setText("update produto set descricao = :DESCRICAO, preco = :PRECO where codigo = :OLD_CODIGO");
        u.InsertSQL().setText("insert into produto (codigo, descricao, preco) values (:CODIGO, :DESCRICAO, :PRECO)");
        u.DeleteSQL().setText("delete from produto where codigo = :OLD_CODIGO");
        q.setUpdateObject(&u);
    }
    // Records every event by name.
    void record(std::vector<std::string>& log) {
        auto ev = [&log](const char* name) { return [&log, name](DataSet&) { log.push_back(name); }; };
        q.BeforeInsert = ev("BeforeInsert");
        q.AfterInsert = ev("AfterInsert");
        q.OnNewRecord = ev("OnNewRecord");
        q.BeforeEdit = ev("BeforeEdit");
        q.AfterEdit = ev("AfterEdit");
        q.BeforePost = ev("BeforePost");
        q.AfterPost = ev("AfterPost");
        q.BeforeCancel = ev("BeforeCancel");
        q.AfterCancel = ev("AfterCancel");
        q.BeforeDelete = ev("BeforeDelete");
        q.AfterDelete = ev("AfterDelete");
        q.BeforeScroll = ev("BeforeScroll");
        q.AfterScroll = ev("AfterScroll");
        q.BeforeOpen = ev("BeforeOpen");
        q.AfterOpen = ev("AfterOpen");
        q.BeforeClose = ev("BeforeClose");
        q.AfterClose = ev("AfterClose");
    }
    Query q;
    UpdateSQL u;
};

using Log = std::vector<std::string>;

} // namespace

TEST_F(EditingTest, EventsInTheirOrder) {
    Log log;
    record(log);
    q.Open();
    EXPECT_EQ(log, (Log{"BeforeOpen", "AfterOpen", "AfterScroll"}));
    log.clear();
    q.Edit();
    q["DESCRICAO"].setValue("Boi magro");
    q.Post();
    EXPECT_EQ(log, (Log{"BeforeEdit", "AfterEdit", "BeforePost", "AfterPost"}));
    log.clear();
    q.Append();
    EXPECT_EQ(q.State(), DataSetState::Insert);
    q["CODIGO"].setValue(9);
    q.Cancel();
    EXPECT_EQ(log, (Log{"BeforeInsert", "BeforeScroll", "OnNewRecord", "AfterInsert", "AfterScroll", "BeforeCancel", "AfterCancel"}));
    log.clear();
    q.Next();
    q.Delete();
    EXPECT_EQ(log, (Log{"BeforeScroll", "AfterScroll", "BeforeDelete", "BeforeScroll", "AfterDelete", "AfterScroll"}));
    log.clear();
    q.Close();
    EXPECT_EQ(log, (Log{"BeforeClose", "AfterClose"}));
}

TEST_F(EditingTest, InsertEditCancelAndPostKeepTheRowsRight) {
    q.Open();
    q.Next();  // on 2
    q.Insert();  // before the current row
    EXPECT_EQ(q.RecNo(), 2);
    EXPECT_EQ(q.RecordCount(), 5);
    EXPECT_TRUE(q["CODIGO"].isNull());
    EXPECT_EQ(q.UpdateStatus(), RecordStatus::Inserted);
    EXPECT_FALSE(q.UpdatesPending());  // not posted yet
    q["CODIGO"].setValue(7);
    q["DESCRICAO"].setAsString("Garrote");
    q["PRECO"].setAsString("123,45");
    q.Post();
    EXPECT_EQ(q.State(), DataSetState::Browse);
    EXPECT_EQ(q.RecNo(), 2);
    EXPECT_EQ(q["PRECO"].asFloat(), 123.45);
    EXPECT_TRUE(q.UpdatesPending());

    // Cancel of an edit restores the values; of an insert removes the row.
    q.First();
    q.Edit();
    q["DESCRICAO"].setValue("outro");
    EXPECT_TRUE(q.Modified());
    EXPECT_EQ(q["DESCRICAO"].oldValue().toString(), "Boi gordo");
    q.Cancel();
    EXPECT_EQ(q["DESCRICAO"].asString(), "Boi gordo");
    q.Append();
    q.Cancel();
    EXPECT_EQ(q.RecordCount(), 5);

    // Moving posts a pending edit; an untouched insert is dropped.
    q.First();
    q.Edit();
    q["DESCRICAO"].setValue("Boi pesado");
    q.Next();
    EXPECT_EQ(q.State(), DataSetState::Browse);
    q.Prior();
    EXPECT_EQ(q["DESCRICAO"].asString(), "Boi pesado");
    EXPECT_EQ(q.UpdateStatus(), RecordStatus::Modified);
    q.Insert();
    q.Next();
    EXPECT_EQ(q.RecordCount(), 5);

    // Setting a field outside edit is refused; Edit on an empty data set inserts.
    EXPECT_THROW(q["DESCRICAO"].setValue("x"), DatabaseError);
    Query e;
    e.SQL().setText("select codigo, descricao from produto where 1 = 0");
    e.setCachedUpdates(true);
    e.Open();
    e.Edit();
    EXPECT_EQ(e.State(), DataSetState::Insert);
}

TEST_F(EditingTest, SilentAbortInBeforePostLeavesStateAndData) {
    q.Open();
    int posts = 0;
    q.BeforePost = [&](DataSet& ds) {
        if (ds["PRECO"].asFloat() <= 0) orbek::Abort();
    };
    q.AfterPost = [&](DataSet&) { ++posts; };
    q.Edit();
    q["DESCRICAO"].setValue("Sem preço");
    q["PRECO"].setValue(0);
    EXPECT_THROW(q.Post(), SilentAbort);
    EXPECT_EQ(q.State(), DataSetState::Edit);
    EXPECT_EQ(q["DESCRICAO"].asString(), "Sem preço");
    EXPECT_EQ(q["PRECO"].asFloat(), 0);
    EXPECT_EQ(q["PRECO"].oldValue().toDouble(), 310.5);
    EXPECT_FALSE(q.UpdatesPending());
    EXPECT_EQ(posts, 0);
    // Leaving by moving also refuses, and stays.
    EXPECT_THROW(q.Next(), SilentAbort);
    EXPECT_EQ(q.RecNo(), 1);
    q["PRECO"].setValue(99);
    q.Post();
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(q.UpdateStatus(), RecordStatus::Modified);

    // An abort in BeforeInsert, BeforeEdit or BeforeDelete changes nothing either.
    q.BeforeInsert = [](DataSet&) { orbek::Abort(); };
    q.BeforeEdit = [](DataSet&) { orbek::Abort(); };
    q.BeforeDelete = [](DataSet&) { orbek::Abort(); };
    EXPECT_THROW(q.Append(), SilentAbort);
    EXPECT_THROW(q.Edit(), SilentAbort);
    EXPECT_THROW(q.Delete(), SilentAbort);
    EXPECT_EQ(q.State(), DataSetState::Browse);
    EXPECT_EQ(q.RecordCount(), 4);
}

TEST_F(EditingTest, FieldValidateChangeRequiredAndNewRecord) {
    Field& preco = q.addField("PRECO", FieldType::Float);
    preco.setRequired(true);
    preco.setDisplayLabel("Preço");
    Log log;
    preco.OnValidate = [&](Field& f) {
        log.push_back("validate " + f.newValue().toString());
        if (f.newValue().toDouble() < 0) throw DatabaseError("Preço negativo");
    };
    preco.OnChange = [&](Field& f) { log.push_back("change " + f.asString()); };
    q.OnNewRecord = [](DataSet& ds) {
        ds["CADASTRO"].setValue(DateTime::fromDate(2026, 1, 1));
        ds["DESCRICAO"].setValue("Novo");
    };
    q.Open();
    EXPECT_EQ(&q["PRECO"], &preco);  // the declared field is the query's field
    q.Edit();
    EXPECT_THROW(preco.setValue(-1), DatabaseError);
    EXPECT_EQ(preco.asFloat(), 310.5);  // refused value not stored
    preco.setAsString("12,5");
    EXPECT_EQ(log, (Log{"validate -1", "validate 12,5", "change 12,5"}));
    EXPECT_TRUE(preco.isModified());
    EXPECT_FALSE(q["DESCRICAO"].isModified());
    EXPECT_THROW(q["CADASTRO"].setAsString("31/02/2026"), DatabaseError);
    EXPECT_THROW(preco.setAsString("doze"), DatabaseError);
    // Typed texts the number reader takes but no one means as an amount or a code.
    for (const char* t : {"inf", "-Infinity", "nan", "1e999"}) EXPECT_THROW(preco.setAsString(t), DatabaseError) << t;
    for (const char* t : {"1e19", "-1e30", "inf"}) EXPECT_THROW(q["CODIGO"].setAsString(t), DatabaseError) << t;
    EXPECT_EQ(preco.asFloat(), 12.5);
    q.Post();

    q.Append();
    EXPECT_EQ(q["DESCRICAO"].asString(), "Novo");
    EXPECT_EQ(q["CADASTRO"].asDateTime(), DateTime::fromDate(2026, 1, 1));
    EXPECT_FALSE(q.Modified());  // defaults of a new row are no change by the user
    q["CODIGO"].setValue(8);
    try {
        q.Post();
        FAIL();
    } catch (const DatabaseError& e) {
        EXPECT_STREQ(e.what(), "O campo 'Preço' deve ter um valor.");
    }
    EXPECT_EQ(q.State(), DataSetState::Insert);
    q["DESCRICAO"].setAsString("");  // empty text stores null
    EXPECT_TRUE(q["DESCRICAO"].isNull());
    q.Cancel();

    // Declared fields survive reopening; a declared field the query lacks is an error.
    q.Close();
    q.Open();
    EXPECT_EQ(q["PRECO"].displayLabel(), "Preço");
    q.Close();
    q.addField("NAO_EXISTE", FieldType::String);
    EXPECT_THROW(q.Open(), DatabaseError);
    EXPECT_FALSE(q.Active());
}

TEST_F(EditingTest, CalculatedAndLookupFields) {
    Query tipos;
    tipos.SQL().setText("select 1 as codigo, 'Macho' as nome union all select 2, 'Fêmea'");
    tipos.Open();
    Field& total = q.addCalculatedField("TOTAL", FieldType::Float);
    Field& sexo = q.addLookupField("SEXO", FieldType::String, "CODIGO", tipos, "CODIGO", "NOME");
    int calcs = 0;
    q.OnCalcFields = [&](DataSet& ds) {
        ++calcs;
        ds["TOTAL"].setAsFloat(ds["PRECO"].asFloat() * 2);
    };
    q.Open();
    EXPECT_EQ(q.FieldCount(), 6);
    EXPECT_EQ(total.kind(), FieldKind::Calculated);
    EXPECT_EQ(total.asFloat(), 621);
    EXPECT_EQ(sexo.asString(), "Macho");
    EXPECT_EQ(q.valueAt(1, total.index()).toDouble(), 560);
    EXPECT_EQ(q.valueAt(1, sexo.index()).toString(), "Fêmea");
    EXPECT_TRUE(q.valueAt(2, sexo.index()).isNull());
    q.Edit();
    q["PRECO"].setValue(1);
    EXPECT_EQ(total.asFloat(), 2);  // recalculated on change
    q.Post();
    EXPECT_EQ(total.asFloat(), 2);
    EXPECT_THROW(q["PRECO"].setValue(5), DatabaseError);
    EXPECT_GT(calcs, 0);
}

TEST_F(EditingTest, MemoryTablesAndWhereOneEqualsZeroQueries) {
    // The saved filter criteria of a list: no row from the database, rows live in the cache.
    Query crit;
    crit.SQL().setText("select rpad(' ', 2) conector, rpad(' ', 30) campo, rpad(' ', 15) operador, "
                       "rpad(' ', 40) valor1, rpad(' ', 40) valor2 from dual where 1 = 0");
    crit.setCachedUpdates(true);
    UpdateSQL none;
    none.ModifySQL().setText("/* inserido para permitir alterar */");
    none.InsertSQL().setText("/* inserido para permitir inserir */");
    none.DeleteSQL().setText("/* inserido para permitir excluir */");
    crit.setUpdateObject(&none);
    crit.Open();
    database().resetStatementCount();
    crit.AppendRecord({"E", "CODIGO", "=", "1", ""});
    crit.AppendRecord({"OU", "DESCRICAO", "LIKE", "Boi%", ""});
    crit.First();
    crit.Edit();
    crit["VALOR1"].setValue("2");
    crit.Post();
    crit.Last();
    crit.Delete();
    crit.ApplyUpdates();
    crit.CommitUpdates();
    EXPECT_EQ(statements(), 0);
    EXPECT_EQ(crit.RecordCount(), 1);
    EXPECT_EQ(crit["CAMPO"].asString(), "CODIGO");
    EXPECT_EQ(crit["VALOR1"].asString(), "2");
    EXPECT_FALSE(crit.UpdatesPending());

    MemTable cds;
    cds.addField("Cep", FieldType::String, 8);
    cds.addField("Endereco", FieldType::String, 100);
    cds.addField("Numero", FieldType::Integer);
    cds.CreateDataSet();
    cds.AppendRecord({"01001000", "Praça da Sé", 1});
    cds.AppendRecord({"20040002", "Rua do Ouvidor", "50"});
    EXPECT_EQ(cds.RecordCount(), 2);
    EXPECT_TRUE(cds.Locate("cep", "20040002"));
    EXPECT_EQ(cds["NUMERO"].asInteger(), 50);
    EXPECT_EQ(cds["Numero"].dataType(), FieldType::Integer);
    cds.Edit();
    cds["Endereco"].setValue("Rua da Quitanda");
    cds.Post();
    cds.setCachedUpdates(true);
    cds.Delete();
    cds.CancelUpdates();
    EXPECT_EQ(cds.RecordCount(), 2);
    cds.EmptyDataSet();
    EXPECT_TRUE(cds.IsEmpty());
    EXPECT_TRUE(cds.Active());
    EXPECT_THROW(cds.AppendRecord({"x", "y", "z"}), DatabaseError);  // not a number
    EXPECT_EQ(cds.State(), DataSetState::Browse);
    EXPECT_TRUE(cds.IsEmpty());
}

// A text read without a copy is the text value() reads: the server's characters, the value being
// edited, the row as cached; anything but a text is left to value().
TEST_F(EditingTest, ATextViewIsTheTextTheRowHoldsAndNothingElse) {
    q.Open();
    auto vista = [&](const char* campo) -> std::optional<std::string> {
        std::string_view t;
        if (!q[campo].textView(t)) return std::nullopt;
        return std::string(t);
    };
    EXPECT_EQ(vista("DESCRICAO"), "Boi gordo");
    EXPECT_EQ(vista("CODIGO"), std::nullopt);
    EXPECT_EQ(vista("PRECO"), std::nullopt);
    EXPECT_EQ(vista("CADASTRO"), std::nullopt);
    q.Edit();
    q["DESCRICAO"].setValue("Boi magro");
    EXPECT_EQ(vista("DESCRICAO"), "Boi magro");
    q.Post();
    EXPECT_EQ(vista("DESCRICAO"), "Boi magro");
    q.Next();
    EXPECT_EQ(vista("DESCRICAO"), "Vaca");
    q.Edit();
    q["DESCRICAO"].clear();
    EXPECT_EQ(vista("DESCRICAO"), std::nullopt);
    EXPECT_TRUE(q["DESCRICAO"].value().isNull());
    q.Cancel();
    EXPECT_EQ(vista("DESCRICAO"), "Vaca");
}

namespace test_editing_test {

// Every way a field reads the current row, written out: the value's kind and text, and each typed
// read (or "erro" when it refuses).
std::string leituras(const Field& f) {
    auto tenta = [](auto ler) -> std::string {
        try {
            return ler();
        } catch (const DatabaseError&) {
            return "erro";
        }
    };
    const Value v = f.value();
    std::string_view vista;
    const bool temVista = f.textView(vista);
    std::string out = std::to_string(static_cast<int>(v.kind())) + "|" + tenta([&] { return v.toString(); });
    out += "|nulo=" + std::to_string(f.isNull()) + "|vista=" + (temVista ? "[" + std::string(vista) + "]" : "-");
    out += "|s=" + tenta([&] { return f.asString(); });
    out += "|f=" + tenta([&] { return generalNumber(f.asFloat(), 17); });
    out += "|i=" + tenta([&] { return std::to_string(f.asLargeInt()); });
    out += "|b=" + tenta([&] { return std::to_string(f.asBoolean()); });
    out += "|d=" + tenta([&] { return generalNumber(f.asDateTime().serial(), 17); });
    out += "|x=" + std::to_string(f.asBytes().size());
    return out;
}

// The reads a row reader gives, written as the same reads of the field itself are (reader null).
std::string leiturasDoLeitor(const Field& f, const RowReader* r) {
    auto tenta = [](auto ler) -> std::string {
        try {
            return ler();
        } catch (const DatabaseError&) {
            return "erro";
        }
    };
    const Value v = r ? r->value(f) : f.value();
    std::string_view vista;
    const bool temVista = r ? r->textView(f, vista) : f.textView(vista);
    std::string out = std::to_string(static_cast<int>(v.kind())) + "|" + tenta([&] { return v.toString(); });
    out += "|nulo=" + std::to_string(r ? r->isNull(f) : f.isNull());
    out += "|vista=" + (temVista ? "[" + std::string(vista) + "]" : "-");
    out += "|f=" + tenta([&] { return generalNumber(r ? r->asFloat(f) : f.asFloat(), 17); });
    out += "|i=" + tenta([&] { return std::to_string(r ? r->asLargeInt(f) : f.asLargeInt()); });
    out += "|d=" + tenta([&] { return generalNumber((r ? r->asDateTime(f) : f.asDateTime()).serial(), 17); });
    return out;
}

// Whether a reader of `leitor`'s row reads every field of `ds` as the fields do.
void leitorLeComoOsCampos(const DataSet& leitor, const DataSet& ds, const std::string& quando) {
    const RowReader r(leitor);
    for (int i = 0; i < ds.FieldCount(); ++i)
        EXPECT_EQ(leiturasDoLeitor(ds.Fields(i), &r), leiturasDoLeitor(ds.Fields(i), nullptr))
            << quando << ", " << ds.Fields(i).name();
}

std::vector<std::string> leiturasDaLinha(const DataSet& ds) {
    std::vector<std::string> out;
    for (int i = 0; i < ds.FieldCount(); ++i) out.push_back(ds.Fields(i).name() + ": " + leituras(ds.Fields(i)));
    return out;
}

} // namespace test_editing_test

// A row kept in memory reads, field by field and in every typed way, exactly as it read while it
// was being written (the edit buffer), after a post, an edit, a cached change undone and a commit.
TEST_F(EditingTest, AHeldRowReadsBackEveryValueAsItWasWritten) {
    MemTable m;
    m.addField("T", FieldType::String, 300);
    m.addField("M", FieldType::Memo);
    m.addField("I", FieldType::Integer);
    m.addField("L", FieldType::LargeInt);
    m.addField("F", FieldType::Float);
    m.addField("B", FieldType::Boolean);
    m.addField("D", FieldType::DateTime);
    m.addField("H", FieldType::Time);
    m.addField("X", FieldType::Blob);
    m.addField("U", FieldType::Unknown);
    m.CreateDataSet();
    const std::string longo(300, 'z');
    const std::vector<std::vector<Value>> linhas = {
        {},  // every value null
        {"Boi gordo", "linha 1\nlinha 2", 42, 9007199254740993LL, 12.5, true, DateTime::fromParts(2026, 3, 16, 10, 30, 0),
         DateTime::fromParts(1899, 12, 30, 23, 59, 58), Bytes{0, 1, 255}, "texto livre"},
        {"Ação à vista", longo, -1, 0, -0.001, false, DateTime(0), DateTime(0.5), Bytes{}, 3.25},
        {"123", "4,5", "7", "-8", "9,75", "True", "16/03/2026", "", Bytes{42}, true},
    };
    std::vector<std::vector<std::string>> escritas;
    for (const auto& valores : linhas) {
        m.Append();
        for (size_t i = 0; i < valores.size(); ++i) m.Fields(static_cast<int>(i)).setValue(valores[i]);
        escritas.push_back(leiturasDaLinha(m));
        m.Post();
        EXPECT_EQ(leiturasDaLinha(m), escritas.back()) << "linha " << escritas.size();
    }
    auto confere = [&](const char* quando) {
        int n = 0;
        for (m.First(); !m.Eof(); m.Next(), ++n) {
            EXPECT_EQ(leiturasDaLinha(m), escritas[static_cast<size_t>(n)]) << quando << ", linha " << n + 1;
            if (!m.CachedUpdates()) {  // posted without the cache, a row's old values are its values
                for (int i = 0; i < m.FieldCount(); ++i)
                    EXPECT_EQ(m.Fields(i).oldValue().variant(), m.Fields(i).value().variant()) << quando << ", " << m.Fields(i).name();
            }
        }
        EXPECT_EQ(n, static_cast<int>(linhas.size())) << quando;
    };
    confere("gravadas");

    // Cached changes to the second row, undone two ways; its old values are what it held.
    m.setCachedUpdates(true);
    m.First();
    m.Next();
    m.Edit();
    EXPECT_EQ(leiturasDaLinha(m), escritas[1]);
    m["T"].setValue("Vaca");
    m["F"].setValue(1.0);
    m["X"].clear();
    m.Post();
    EXPECT_EQ(m["T"].asString(), "Vaca");
    EXPECT_EQ(m["T"].oldValue().toString(), "Boi gordo");
    EXPECT_EQ(m["F"].oldValue().toDouble(), 12.5);
    EXPECT_EQ(m["X"].oldValue().toBytes(), (Bytes{0, 1, 255}));
    m.RevertRecord();
    confere("desfeita a linha");
    m.First();
    m.Next();
    m.Edit();
    m["T"].setValue("Vaca");
    m.Post();
    m.CancelUpdates();
    confere("desfeito o cache");

    // Committed, the changed row is the row as read.
    m.First();
    m.Edit();
    m["I"].setValue(7);
    m.Post();
    m.ApplyUpdates();
    m.CommitUpdates();
    m.First();
    EXPECT_EQ(m["I"].asInteger(), 7);
    EXPECT_EQ(m["I"].oldValue().toInt64(), 7);
    EXPECT_EQ(m["T"].oldValue().kind(), Value::Kind::Null);
    EXPECT_FALSE(m.UpdatesPending());
}

// A changed row of the server that holds a value its column's type does not read (a date column's
// "infinity") keeps it as it was read, next to the numbers and the null.
// A row read from the server reads, field by field and in every typed way, as the same row reads
// once it is held: while it is edited, and after a cached post. Nulls and an empty text included.
// A row reader reads each state as the fields do.
TEST_F(EditingTest, AServerRowReadsAsTheSameRowHeld) {
    Query s;
    s.SQL().setText(
        "select * from (values "
        "('Boi gordo'::text, ''::text, 42, 9007199254740993::bigint, 12.50::numeric(14,2), -0.001::float8, true,"
        " date '2026-03-16', timestamp '2026-03-16 10:30:00', time '23:59:58', '\\x0001ff'::bytea, '7'::varchar(5)),"
        "(null, '', null, null, null, null, false, null, null, null, null, ''),"
        "('Ação à vista', ' ', -1, 0, 0, 1e20, null, date '1899-12-30', timestamp '1900-01-01 00:00:00', time '00:00:00',"
        " ''::bytea, null)"
        ") v(t, e, i, l, n, f, b, d, ts, h, x, c)");
    s.setCachedUpdates(true);
    s.setUpdateObject(&u);
    s.Open();
    // The other data set's reader reads this one's fields through them.
    Query outra;
    outra.SQL().setText("select 1 um");
    outra.Open();
    int n = 0;
    for (s.First(); !s.Eof(); s.Next(), ++n) {
        const auto lidas = leiturasDaLinha(s);
        const std::string linha = "linha " + std::to_string(n + 1);
        leitorLeComoOsCampos(s, s, "do servidor, " + linha);
        leitorLeComoOsCampos(outra, s, "por outro conjunto, " + linha);
        s.Edit();
        EXPECT_EQ(leiturasDaLinha(s), lidas) << "editada, " << linha;
        leitorLeComoOsCampos(s, s, "editada, " + linha);
        s.Post();
        EXPECT_EQ(leiturasDaLinha(s), lidas) << "gravada no cache, " << linha;
        leitorLeComoOsCampos(s, s, "gravada no cache, " + linha);
    }
    EXPECT_EQ(n, 3);
}

TEST_F(EditingTest, AChangedServerRowKeepsValuesItsTypesDoNotRead) {
    Query s;
    s.SQL().setText("select 'infinity'::timestamp d, 'x'::text t, 2.5::numeric n, null::int i");
    s.setCachedUpdates(true);
    s.setUpdateObject(&u);
    s.Open();
    s.Edit();
    s["T"].setValue("y");
    s.Post();
    EXPECT_EQ(s["D"].value().kind(), Value::Kind::Text);
    EXPECT_EQ(s["D"].asString(), "infinity");
    EXPECT_EQ(s["D"].oldValue().toString(), "infinity");
    EXPECT_EQ(s["T"].asString(), "y");
    EXPECT_EQ(s["T"].oldValue().toString(), "x");
    EXPECT_EQ(s["N"].asFloat(), 2.5);
    EXPECT_EQ(s["N"].value().kind(), Value::Kind::Float);
    EXPECT_TRUE(s["I"].isNull());
    EXPECT_EQ(s["I"].oldValue().kind(), Value::Kind::Null);
}
