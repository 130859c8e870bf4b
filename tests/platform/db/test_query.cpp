// The database object and reading through a query: parameters, types, names, navigation and the
// number of statements sent.
#include "tests/platform/db/db_fixture.h"

#include <functional>
#include <libpq-fe.h>
#include <unistd.h>

using namespace orbek;
using namespace orbek::db;
using orbek::test::DbTest;

// Named, not anonymous: in a unity batch a fixture of internal linkage draws a warning.
namespace test_query_test {}
using namespace test_query_test;
namespace test_query_test {

// Every test here starts with the rows of makeProducts in place and the statement counter at zero.
// The expectations lean on four products, codes 1 to 4: the first costs 310.5, the second 280, and
// the fourth has a null price. Changing those rows breaks several tests at once.
class QueryTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        test::makeProducts();
        database().resetStatementCount();
    }
};

} // namespace

TEST_F(QueryTest, BorrowedConnectionIsNeverClosedAndAliasesIgnoreCase) {
    PGconn* host = PQconnectdb(test::connectionString().c_str());
    ASSERT_EQ(PQstatus(host), CONNECTION_OK);
    {
        // The inner block ends the life of lib before the checks that follow it, so they also
        // cover its destructor. The query is declared after lib and is therefore destroyed first.
        Database lib("Host_Base");
        lib.attach(host);
        EXPECT_EQ(findDatabase("host_base"), &lib);
        Query q("HOST_BASE");
        q.SQL().Add("select 1 as um");
        q.Open();
        EXPECT_EQ(q.FieldByName("UM").asInteger(), 1);
        lib.Close();  // closes its queries, not the host's connection
        EXPECT_FALSE(q.Active());
        EXPECT_EQ(PQstatus(host), CONNECTION_OK);
        lib.attach(host);
        EXPECT_TRUE(lib.Connected());
    }
    // A destroyed database leaves the alias lookup. findDatabase answers an unknown alias with
    // null, while databaseByAlias throws with the alias in its message.
    EXPECT_EQ(findDatabase("Host_Base"), nullptr);
    EXPECT_EQ(PQstatus(host), CONNECTION_OK);
    // PQstatus only reports what the client last knew of the connection, so a real statement is
    // sent to prove the session still answers.
    PGresult* r = PQexec(host, "select 1");
    EXPECT_EQ(PQresultStatus(r), PGRES_TUPLES_OK);
    PQclear(r);
    PQfinish(host);

    EXPECT_EQ(&databaseByAlias("data_base"), &database());
    try {
        databaseByAlias("Outro");
        FAIL();
    } catch (const DatabaseError& e) {
        EXPECT_STREQ(e.what(), "Banco de dados 'Outro' não encontrado.");
    }
}

TEST_F(QueryTest, AutocommitUnlessATransactionIsStarted) {
    Query q;
    q.SQL().setText("insert into produto (codigo, descricao) values (:C, :D)");
    q.ParamByName("C").setValue(10);
    q.ParamByName("D").setValue("Touro");
    q.ExecSQL();
    EXPECT_EQ(q.RowsAffected(), 1);
    // With no transaction started, the insert is final once ExecSQL returns. Row 10 therefore
    // survives the Rollback further down, while row 11, inserted after StartTransaction, does not.
    EXPECT_FALSE(database().InTransaction());

    database().StartTransaction();
    EXPECT_TRUE(database().InTransaction());
    EXPECT_THROW(database().StartTransaction(), DatabaseError);
    // Only C is given a new value; D still holds "Touro" from the first run, since parameters keep
    // their values between executions.
    q.ParamByName("C").setValue(11);
    q.ExecSQL();
    database().Rollback();
    EXPECT_EQ(scalar("select string_agg(codigo::text, ',' order by codigo) from produto where codigo >= 10"), "10");

    // A failed statement spoils the transaction: Commit says so instead of reporting success.
    database().StartTransaction();
    q.ParamByName("C").setValue(12);
    q.ExecSQL();
    // The second insert of code 12 is refused, and PostgreSQL then marks the whole transaction as
    // failed. A COMMIT sent in that state is carried out as a rollback without a server error, so
    // Commit has to notice it and throw. The first insert of 12, which had succeeded, is lost as
    // well.
    q.ParamByName("C").setValue(12);
    EXPECT_THROW(q.ExecSQL(), DatabaseError);
    try {
        database().Commit();
        FAIL();
    } catch (const DatabaseError& e) {
        EXPECT_NE(std::string(e.what()).find("desfeita"), std::string::npos);
    }
    EXPECT_FALSE(database().InTransaction());
    EXPECT_EQ(scalar("select count(*) from produto where codigo = 12"), "0");
}

TEST_F(QueryTest, ParametersByNameAndPositionAlwaysBound) {
    Query q;
    q.SQL().Add("select codigo, descricao from produto");
    q.SQL().Add("where descricao = :DESC or codigo = :cod or codigo = :COD + 100 -- :ignored");
    q.SQL().Add("order by codigo");
    // Names match without regard to case, so :cod and :COD are one parameter, listed under the
    // spelling met first. The name inside the SQL comment is not counted, which leaves DESC and
    // cod.
    ASSERT_EQ(q.ParamCount(), 2);
    EXPECT_EQ(q.Params(0).name(), "DESC");
    EXPECT_EQ(q.Params(1).name(), "cod");
    // Pasted into the text, this value would make the condition true for all four products. Bound,
    // it matches no description, and with COD at 3 the other conditions look for codes 3 and 103,
    // so just row 3 comes back.
    q.ParamByName("desc").setValue("x' or '1'='1");  // a value, never SQL
    q.Params(1).setValue(3);
    q.Open();
    EXPECT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName("CODIGO").asInteger(), 3);

    EXPECT_THROW(q.ParamByName("NOPE"), DatabaseError);
    // Changing the SQL closes the query and keeps the values of the names that remain.
    q.SQL().setStrings(1, "where codigo = :COD or codigo = :OUTRO");
    // The replaced line drops DESC, keeps COD with its value 3 and brings in OUTRO, which has
    // never been given a value.
    EXPECT_FALSE(q.Active());
    ASSERT_EQ(q.ParamCount(), 2);
    EXPECT_EQ(q.ParamByName("COD").asInteger(), 3);
    try {
        q.Open();  // OUTRO has no value
        FAIL();
    } catch (const DatabaseError& e) {
        EXPECT_EQ(std::string(e.what()), "Parâmetro 'OUTRO' sem valor.");
    }
    // A cleared parameter counts as set, to null, unlike one never assigned, which stops Open.
    // Comparing codigo with null is never true, so row 3, found through COD, is the only match.
    q.ParamByName("OUTRO").clear();  // NULL
    q.Open();
    EXPECT_EQ(q.RecordCount(), 1);
}

// A statement written line by line reads as the same text written at once: a literal or comment
// spanning lines keeps its ":name" text, lines added after it are still parsed, and a line changed
// or removed in the middle drops the parameters that went with it.
TEST_F(QueryTest, AStatementWrittenLineByLineReadsAsTheWholeText) {
    Query q;
    // The double colon is a PostgreSQL cast, so ":A::int" gives the parameter A and none called
    // int. The lines are joined with a line break, which shows up inside the TEXTO value because
    // the literal spans two of them.
    q.SQL().Add("select :A::int as a, 'x :NO");
    q.SQL().Add("y' as texto, /* :NO");
    q.SQL().Add("*/ :B::int as b,");
    q.SQL().Add("       :C::int as c");
    ASSERT_EQ(q.ParamCount(), 3);
    EXPECT_EQ(q.Params(2).name(), "C");
    q.ParamByName("A").setValue(1);
    q.ParamByName("B").setValue(2);
    q.ParamByName("C").setValue(3);
    q.Open();
    EXPECT_EQ(q.FieldByName("TEXTO").asString(), "x :NO\ny");
    EXPECT_EQ(q.FieldByName("B").asInteger() + q.FieldByName("C").asInteger(), 5);
    // Indexes count from zero, so this replaces the third line and removes B. C then moves from
    // parameter position 2 to position 1: code that holds positions across an SQL change would
    // read the wrong parameter.
    q.SQL().setStrings(2, "*/ 0 as b,");
    ASSERT_EQ(q.ParamCount(), 2);
    EXPECT_EQ(q.Params(1).name(), "C");
    // The line before this one ends in a comma, so the statement is only valid again once the next
    // Add supplies a last column.
    q.SQL().Delete(3);
    q.SQL().Add("       :D::int as d");
    EXPECT_EQ(q.FindParam("C"), nullptr);
    q.ParamByName("D").setValue(4);
    q.Open();
    EXPECT_EQ(q.FieldByName("D").asInteger(), 4);
    EXPECT_EQ(q.FieldByName("A").asInteger(), 1);  // kept through the changes
}

TEST_F(QueryTest, EmptyTextBindsAsNull) {
    Query q;
    q.SQL().setText("insert into produto (codigo, descricao, obs) values (:C, :D, :O)");
    q.ParamByName("C").setValue(20);
    q.ParamByName("D").setAsString("");
    q.ParamByName("O").setValue(Value(""));
    q.ExecSQL();
    EXPECT_EQ(scalar("select count(*) from produto where codigo = 20 and descricao is null and obs is null"), "1");
    // The parameter itself becomes null when given empty text, not just the value that reaches the
    // table. Code that reads it back cannot tell empty from null.
    EXPECT_TRUE(q.ParamByName("D").isNull());

    Query s;
    s.SQL().setText("select count(*) as n from produto where descricao = :D");
    s.ParamByName("D").setValue("");
    s.Open();
    EXPECT_EQ(s.FieldByName("N").asInteger(), 0);  // = NULL matches nothing, as in Oracle
}

TEST_F(QueryTest, UndeterminedParameterTypeIsReportedByName) {
    Query q;
    // Nothing in ":VALOR is null" tells PostgreSQL which type to expect, and assigning the number
    // 5 does not settle it. The server answers with SQLSTATE 42P18, and the message must name the
    // parameter as it is written in the SQL.
    q.SQL().setText("select 1 as um from dual where :VALOR is null");
    q.ParamByName("VALOR").setValue(5);
    try {
        q.Open();
        FAIL();
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.sqlState(), "42P18");
        EXPECT_NE(std::string(e.what()).find(":VALOR"), std::string::npos) << e.what();
    }
    // Declaring the type sends it.
    q.ParamByName("VALOR").setDataType(FieldType::Float);
    // Clearing removes the value but keeps the declared type, so the server accepts the statement.
    // The condition is then true and the single row of dual comes back.
    q.ParamByName("VALOR").clear();
    q.Open();
    EXPECT_EQ(q.RecordCount(), 1);
    q.Close();
    q.SQL().setText("select nvl(:V, 0) as v, to_char(:D, 'dd/mm/yyyy hh24:mi') as d from dual");
    q.ParamByName("V").setDataType(FieldType::Float);
    q.ParamByName("V").setValue(2.5);
    q.ParamByName("D").setDataType(FieldType::DateTime);
    q.ParamByName("D").setValue(DateTime::fromParts(2026, 1, 31, 10, 30, 0));
    q.Open();
    EXPECT_EQ(q.FieldByName("V").asFloat(), 2.5);
    EXPECT_EQ(q.FieldByName("D").asString(), "31/01/2026 10:30");
}

TEST_F(QueryTest, FieldTypesAndValuesAsTheScreensReadThem) {
    Query q;
    q.SQL().setText("select p.*, 1::bigint as grande, date '2026-03-01' as dia, time '08:15:00' as hora from produto p order by codigo");
    q.Open();
    // The table lists the columns in select order: eight from p.* and then the three constants. A
    // column added to produto shifts the constants and needs an entry here, along with the two
    // counts of 11 below.
    struct Expect {
        const char* name;
        FieldType type;
    } types[] = {{"CODIGO", FieldType::Integer},  {"DESCRICAO", FieldType::String}, {"PRECO", FieldType::Float},
                 {"PESO", FieldType::Float},      {"CADASTRO", FieldType::DateTime}, {"ATIVO", FieldType::Boolean},
                 {"OBS", FieldType::Memo},        {"FOTO", FieldType::Blob},        {"GRANDE", FieldType::LargeInt},
                 {"DIA", FieldType::DateTime},    {"HORA", FieldType::Time}};
    // This is an ASSERT so that a wrong count ends the test before the loop asks for a field
    // position that does not exist.
    ASSERT_EQ(q.FieldCount(), 11);
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(q.Fields(i).FieldName(), types[i].name);
        EXPECT_EQ(q.Fields(i).dataType(), types[i].type) << types[i].name;
        EXPECT_EQ(q.Fields(i).index(), i);
    }
    EXPECT_EQ(q.FieldByName("DESCRICAO").size(), 40);

    // numbers read as double, dates with their time, texts and null
    EXPECT_EQ(q["preco"].asFloat(), 310.5);
    EXPECT_EQ(q["PRECO"].value().kind(), Value::Kind::Float);
    EXPECT_EQ(q["PRECO"].asString(), "310,5");
    // The stored weight is 540.25; reading it as an integer drops the fraction.
    EXPECT_EQ(q["PESO"].asInteger(), 540);
    EXPECT_EQ(q["CADASTRO"].asDateTime(), DateTime::fromParts(2026, 1, 31, 10, 30, 0));
    EXPECT_EQ(q["CADASTRO"].asString(), "31/01/2026 10:30:00");
    // DIA has the same field type as CADASTRO, yet its text leaves the time out. The field type
    // alone does not decide how a date is written.
    EXPECT_EQ(q["DIA"].asString(), "01/03/2026");
    EXPECT_EQ(q["HORA"].asString(), "08:15:00");
    EXPECT_TRUE(q["ATIVO"].asBoolean());
    EXPECT_EQ(q["ATIVO"].asString(), "True");
    EXPECT_EQ(q["OBS"].asString(), "primeiro");
    EXPECT_TRUE(q["FOTO"].isNull());
    EXPECT_EQ(q["CODIGO"].asString(), "1");
    q.Last();
    EXPECT_TRUE(q["PRECO"].isNull());
    // A null number reads as 0 and as empty text, so isNull is the only one of these calls that
    // tells a missing price from a price of zero.
    EXPECT_EQ(q["PRECO"].asFloat(), 0);
    EXPECT_EQ(q["PRECO"].asString(), "");
    EXPECT_EQ(q["CADASTRO"].asString(), "24/12/2025 23:59:59");
}

TEST_F(QueryTest, FieldNamesAsTheQueryNamesThem) {
    Query q;
    q.SQL().setText("select codigo as Cod_Produto, descricao as \"Descrição do Item\", preco \"Preço R$\", "
                    "peso \"peso\" from produto where codigo = 1");
    q.Open();
    // PostgreSQL folds an unquoted alias to lower case, and the field shows it in upper case.
    // Quoted aliases with capitals, spaces or accents keep their exact spelling.
    EXPECT_EQ(q.Fields(0).FieldName(), "COD_PRODUTO");
    EXPECT_EQ(q.Fields(1).FieldName(), "Descrição do Item");
    EXPECT_EQ(q.Fields(2).FieldName(), "Preço R$");
    EXPECT_EQ(q.FieldByName("cod_produto").asInteger(), 1);
    // Lookup ignores case for accented letters too, but does not ignore the accents themselves:
    // "Descricao do Item" is not found. FindField returns null for a missing name where
    // FieldByName throws.
    EXPECT_EQ(q.FieldByName("DESCRIÇÃO DO ITEM").asString(), "Boi gordo");
    EXPECT_EQ(q.FieldByName("preço r$").asFloat(), 310.5);
    EXPECT_EQ(q.FieldByName("PESO").asFloat(), 540.25);
    EXPECT_EQ(q.FindField("Descricao do Item"), nullptr);
    q.setName("Q_Produto");
    try {
        q.FieldByName("CODIGO");
        FAIL();
    } catch (const DatabaseError& e) {
        EXPECT_STREQ(e.what(), "Q_Produto: Campo 'CODIGO' não encontrado.");
    }
}

TEST_F(QueryTest, NavigationAndLocate) {
    Query q;
    q.SQL().setText("select codigo, descricao, preco from produto order by codigo");
    EXPECT_EQ(q.RecordCount(), 0);
    EXPECT_THROW(q.Next(), DatabaseError);  // closed
    q.Open();
    EXPECT_TRUE(q.Bof());
    EXPECT_FALSE(q.Eof());
    std::vector<int> seen;
    while (!q.Eof()) {
        seen.push_back(q["CODIGO"].asInteger());
        q.Next();
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4}));
    // The Next that reaches Eof leaves the cursor on the last row instead of beyond it. That is
    // why Prior then lands on row 3, not on row 4.
    EXPECT_EQ(q.RecNo(), 4);
    q.Prior();
    EXPECT_EQ(q.RecNo(), 3);
    q.First();
    q.Prior();
    EXPECT_TRUE(q.Bof());
    EXPECT_EQ(q.RecNo(), 1);
    // MoveBy returns the rows really moved: from row 1 of 4 a request for 10 can only advance 3,
    // and running out of rows sets Eof.
    EXPECT_EQ(q.MoveBy(10), 3);
    EXPECT_TRUE(q.Eof());
    q.setRecNo(2);
    EXPECT_EQ(q["CODIGO"].asInteger(), 2);
    EXPECT_FALSE(q.IsEmpty());

    EXPECT_TRUE(q.Locate("DESCRICAO", "novilho", {.caseInsensitive = true}));
    EXPECT_EQ(q.RecNo(), 3);
    EXPECT_FALSE(q.Locate("DESCRICAO", "novilho"));
    EXPECT_EQ(q.RecNo(), 3);  // not found: the cursor stays
    EXPECT_TRUE(q.Locate("DESCRICAO", "Bez", {.partialKey = true}));
    EXPECT_EQ(q.RecNo(), 4);
    // Several key fields are separated by semicolons and the values follow in the same order, so
    // this looks for code 2 with price 280.
    EXPECT_TRUE(q.Locate("CODIGO;PRECO", std::vector<Value>{2, 280}));
    EXPECT_EQ(q.RecNo(), 2);
    EXPECT_TRUE(q.Locate("PRECO", Value()));  // null key finds the null
    EXPECT_EQ(q.RecNo(), 4);
    EXPECT_TRUE(q.Locate("CODIGO", "3"));  // text key against a number
    EXPECT_EQ(q.Lookup("CODIGO", {1}, "DESCRICAO").toString(), "Boi gordo");
    EXPECT_EQ(q.Lookup("CODIGO", {1}, "DESCRICAO;PRECO").toString(), "Boi gordo;310,5");
    EXPECT_TRUE(q.Lookup("CODIGO", {99}, "DESCRICAO").isNull());
    EXPECT_EQ(q.RecNo(), 3);  // Lookup does not move

    Bookmark b = q.GetBookmark();
    q.First();
    q.GotoBookmark(b);
    EXPECT_EQ(q["CODIGO"].asInteger(), 3);
    // Row positions in valueAt start at 0, while RecNo starts at 1; position 0 is the row with
    // RecNo 1.
    EXPECT_EQ(q.valueAt(0, 1).toString(), "Boi gordo");  // grids read without moving
    EXPECT_EQ(q.RecNo(), 3);

    // The price 280 is below the limit and the null price reads as 0, so rows 2 and 4 drop out and
    // codes 1 and 3 stay.
    q.OnFilterRecord = [](DataSet& ds) { return ds["PRECO"].asFloat() >= 300; };
    q.setFiltered(true);
    EXPECT_EQ(q.RecordCount(), 2);
    q.Last();
    EXPECT_EQ(q["CODIGO"].asInteger(), 3);
    q.setFiltered(false);
    EXPECT_EQ(q.RecordCount(), 4);

    Query empty;
    empty.SQL().setText("select * from produto where 1 = 0");
    empty.Open();
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_TRUE(empty.Eof());
    EXPECT_TRUE(empty.Bof());
    // On an empty result Bof and Eof are both true and RecNo is 0. Fields can still be read there
    // and give null or empty text instead of throwing.
    EXPECT_EQ(empty.RecNo(), 0);
    EXPECT_TRUE(empty["CODIGO"].isNull());
    EXPECT_EQ(empty["DESCRICAO"].asString(), "");
}

TEST_F(QueryTest, OpeningAndWalkingIsOneStatementAndPrepareIsReused) {
    exec("insert into produto (codigo, descricao) select g, 'item ' || g from generate_series(100, 1099) g");
    // The session may hold statements other cases prepared and keep: only this query's count.
    const std::string preparadasAntes = scalar("select count(*) from pg_prepared_statements");
    database().resetStatementCount();
    Query q;
    q.SQL().setText("select * from produto where codigo >= :DE order by codigo");
    q.ParamByName("DE").setValue(0);
    q.Open();
    double sum = 0;
    for (q.First(); !q.Eof(); q.Next()) sum += q["CODIGO"].asFloat() + q["DESCRICAO"].asString().size();
    // The 1000 generated rows plus the four products give 1004.
    EXPECT_EQ(q.RecordCount(), 1004);
    EXPECT_EQ(statements(), 1);

    q.Close();
    q.Prepare();
    for (int de : {100, 500, 1000}) {
        q.Close();
        q.ParamByName("DE").setValue(de);
        q.Open();
        EXPECT_EQ(q["CODIGO"].asInteger(), de);
    }
    EXPECT_EQ(statements(), 1 + 1 + 3);  // first open, prepare, three reopenings
    // Even an empty line counts as a change. The count of prepared statements returning to its
    // earlier value shows that the statement is released on the server too, not just forgotten by
    // the query.
    q.SQL().Add("");  // an SQL change drops the prepared statement
    EXPECT_FALSE(q.Prepared());
    EXPECT_EQ(scalar("select count(*) from pg_prepared_statements"), preparadasAntes);

    q.Open();  // DE is still 1000
    q.Last();
    // With DE at 1000 the rows are codes 1000 to 1099. Refresh keeps the cursor on row 100 instead
    // of going back to the first.
    q.Refresh();
    EXPECT_EQ(q.RecordCount(), 100);
    EXPECT_EQ(q.RecNo(), 100);
}

TEST_F(QueryTest, ATextHoldingANulCharacterIsRefusedNotStoredShortened) {
    Query q;
    q.SQL().setText("insert into produto (codigo, descricao) values (:C, :D)");
    q.ParamByName("C").setValue(21);
    // The length is passed because a plain literal would end at the zero character: 5 letters, the
    // zero and 6 letters make 12. Without it the test would store "antes" and prove nothing.
    q.ParamByName("D").setAsString(std::string("antes\0depois", 12));
    try {
        q.ExecSQL();
        FAIL() << "stored";
    } catch (const DatabaseError& e) {
        EXPECT_NE(std::string(e.what()).find("caractere nulo"), std::string::npos) << e.what();
    }
    EXPECT_EQ(scalar("select count(*) from produto where codigo = 21"), "0");
    EXPECT_THROW(database().execute("select $1::text", {Value(std::string("a\0b", 3))}), DatabaseError);
    EXPECT_EQ(scalar("select $1::text", {Value(std::string("sem nulo"))}), "sem nulo");
}

// Bytes that are not UTF-8, bound or written into the statement, are refused in Portuguese; the
// message never shows them, nor the server's English.
TEST_F(QueryTest, ATextThatIsNotUtf8IsRefusedInPortugueseWithoutItsBytes) {
    for (const std::string& invalido : {std::string("Jo\xE3o"), std::string("\xC0\xAF"), std::string("a\xED\xA0\x80"),
                                       std::string("\xF4\x90\x80\x80"), std::string("fim\xC3")}) {
        SCOPED_TRACE(invalido);
        Query q;
        q.SQL().setText("insert into produto (codigo, descricao) values (:C, :D)");
        q.ParamByName("C").setValue(22);
        q.ParamByName("D").setAsString(invalido);
        // The same bytes go in by two routes, as a bound parameter and inside the statement text,
        // and both must end in the same message and SQLSTATE. ADD_FAILURE is used so that one
        // accepted text does not stop the remaining cases.
        for (const std::function<void()>& grava :
             std::vector<std::function<void()>>{[&] { q.ExecSQL(); },
                                                [&] { database().execute("insert into produto (codigo, descricao) values (22, '" + invalido + "')"); }}) {
            try {
                grava();
                ADD_FAILURE() << "stored";
            } catch (const DatabaseError& e) {
                EXPECT_EQ(std::string(e.what()), kTextoInvalido);
                EXPECT_EQ(e.sqlState(), "22021");
            }
        }
    }
    EXPECT_EQ(scalar("select count(*) from produto where codigo = 22"), "0");
    for (const std::string& valido : {std::string("João"), std::string("€ 𝄞"), std::string()})
        EXPECT_TRUE(utf8Valido(valido)) << valido;
}

TEST_F(QueryTest, ALostConnectionIsReportedInPortugueseAndIsOpenedAgain) {
    // This test needs a connection of its own: the fixture's connection ends this one from outside
    // and must itself stay usable.
    Database perdida;
    int sessoes = 0;
    // The handler runs for each new session, so settings made here come back after Reconnect. The
    // counter and the datestyle check below depend on that.
    perdida.AfterConnect = [&](Database& d) {
        ++sessoes;
        d.execute("set datestyle = 'ISO, DMY'");
    };
    perdida.connect(test::connectionString());
    Query q(perdida);
    q.SQL().setText("select :X::int + 1 as n");
    q.Prepare();
    q.ParamByName("X").setValue(1);
    q.Open();
    EXPECT_EQ(q["N"].asInteger(), 2);
    perdida.StartTransaction();

    // An administrator ends the session.
    const std::string pid = std::to_string(PQbackendPID(perdida.handle()));
    exec("select pg_terminate_backend(" + pid + ")");
    // pg_terminate_backend only signals the session, which may live a little longer. The loop
    // waits up to 250 times 20 ms, about 5 seconds, so that the next statement does not reach a
    // session still alive.
    for (int i = 0; i < 250 && scalar("select count(*) from pg_stat_activity where pid = " + pid) != "0"; ++i)
        usleep(20'000);

    try {
        perdida.execute("select 1");
        FAIL() << "no error";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(std::string(e.what()), kConexaoPerdida);
        EXPECT_EQ(e.sqlState(), "08006");
        EXPECT_TRUE(isConnectionLost(e));
    }
    EXPECT_FALSE(perdida.Connected());
    EXPECT_FALSE(perdida.InTransaction());  // what was open went with the session
    // Rollback must stay quiet after a loss, since error handling often calls it when the
    // transaction has already gone.
    EXPECT_NO_THROW(perdida.Rollback());
    try {
        perdida.StartTransaction();
        FAIL() << "a transaction on a lost connection";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(std::string(e.what()), kConexaoPerdida);  // not "a transaction is already open"
    }

    perdida.Reconnect();
    EXPECT_TRUE(perdida.Connected());
    EXPECT_EQ(sessoes, 2);
    Result r = perdida.execute("show datestyle");
    EXPECT_EQ(std::string(PQgetvalue(r.get(), 0, 0)), "ISO, DMY");
    // The query was prepared before the loss and is reopened without another call to Prepare; 5 +
    // 1 gives 6.
    q.Close();
    q.ParamByName("X").setValue(5);
    q.Open();  // the statement prepared on the lost session is not asked for
    EXPECT_EQ(q["N"].asInteger(), 6);
    perdida.StartTransaction();
    perdida.Commit();
}

TEST_F(QueryTest, BlobsTravelAsBytes) {
    // Zero bytes at both ends, 0xFF and a backslash would be cut or altered if the value were
    // handled as text.
    Bytes data = {0, 1, 2, 0xFF, 'a', '\\', 0};
    Query q;
    q.SQL().setText("update produto set foto = :F where codigo = 1");
    q.ParamByName("F").setAsBytes(data);
    q.ExecSQL();
    Query r;
    r.SQL().setText("select foto from produto where codigo = 1");
    r.Open();
    EXPECT_EQ(r["FOTO"].asBytes(), data);
}

TEST_F(QueryTest, RefreshRecordReadsTheCurrentRowAgainByItsKey) {
    Query q;
    q.SQL().setText("select codigo, descricao from produto where codigo <= :ATE order by codigo");
    q.ParamByName("ATE").setValue(3);
    q.Open();
    q.Locate("CODIGO", 2);
    EXPECT_THROW(q.RefreshRecord(), DatabaseError);  // no key field
    // RefreshRecord finds the row through the fields flagged pfInKey, and a query has none until
    // the code sets them, hence the exception just before.
    q["CODIGO"].setProviderFlags(pfInKey | pfInWhere | pfInUpdate);
    exec("update produto set descricao = 'Vaca magra' where codigo = 2");
    q.RefreshRecord();
    EXPECT_EQ(q["DESCRICAO"].asString(), "Vaca magra");
    // The old value is refreshed together with the current one, so the row read again does not
    // look like an edit.
    EXPECT_EQ(q["DESCRICAO"].oldValue().toString(), "Vaca magra");
    EXPECT_EQ(q.RecNo(), 2);
    exec("delete from produto where codigo = 2");
    EXPECT_THROW(q.RefreshRecord(), DatabaseError);
    // When the row no longer exists, RefreshRecord throws and leaves the values already loaded
    // untouched.
    EXPECT_EQ(q["DESCRICAO"].asString(), "Vaca magra");
}
