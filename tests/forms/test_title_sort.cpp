// Title sort through the SQL section markers, on text and on a consultation screen's query.
#include "forms/c_consult_form5.h"
#include "forms/title_sort.h"
#include "platform/db/db.h"
#include "platform/ui/screen.h"
#include "tests/platform/ui/ui_fixture.h"
#include "tests/support/test_database.h"

using namespace orbek;

// Named, not anonymous: in a unity batch a fixture of internal linkage draws a warning.
namespace test_title_sort_test {}
using namespace test_title_sort_test;
namespace test_title_sort_test {
// Follows a click on a grid title down to the lines of the SQL text. sortByMarkers wraps the
// original statement once, then keeps a marker line for the filter and replaces the order section
// at the end; the first tests check this on bare line lists. The later ones send the click through
// a consultation form to a query on a temporary table and read the rows back in their new order,
// including the case where the statement no longer opens.
std::vector<std::string> lines(const db::Lines& l) {
    return l.lines();
}
}  // namespace

TEST(TitleSort, MarkersAreAddedOnceAndASecondClickReplacesOnlyTheOrderLines) {
    // A screen's own statement becomes the wrapped base once; the clicks change the order only.
    db::Lines sql;
    // The statement's own ORDER BY must end up inside the wrapping; a second one appended straight
    // after it would be a syntax error.
    sql.setText("select codigo, nome\nfrom gado\nwhere peso > 0\norder by nome");
    sortByMarkers(sql, "\"codigo\"", WhereMarkerRule::WhenMissingFromText);
    const std::vector<std::string> base = {kInicioEnvolvido, "select codigo, nome", "from gado", "where peso > 0",
                                           "order by nome", kFimEnvolvido};
    // Builds the expected text from an unchanged base, so each comparison also proves that the
    // wrapped part was not touched.
    auto com = [&](std::vector<std::string> fim) {
        std::vector<std::string> v = base;
        v.insert(v.end(), fim.begin(), fim.end());
        return v;
    };
    EXPECT_EQ(lines(sql), com({kClausulaWhere, kClausulaOrderBy, "ORDER BY \"codigo\""}));
    // The WHERE marker is already in the text, so it is not added again.
    sortByMarkers(sql, "\"nome\"", WhereMarkerRule::WhenMissingFromText);
    EXPECT_EQ(lines(sql), com({kClausulaWhere, kClausulaOrderBy, "ORDER BY \"nome\""}));
    // The consult and record forms add the WHERE marker only when no ORDER BY marker line was cut.
    sortByMarkers(sql, "\"codigo\"", WhereMarkerRule::WhenNoOrderByLine, " DESC");
    EXPECT_EQ(lines(sql), com({kClausulaWhere, kClausulaOrderBy, "ORDER BY \"codigo\" DESC"}));
    // A statement already wrapped (its filter removed) is not wrapped again.
    db::Lines envolvida;
    envolvida.setLines({kInicioEnvolvido, "select 1 x", kFimEnvolvido});
    sortByMarkers(envolvida, "\"x\"", WhereMarkerRule::WhenMissingFromText);
    // Three given lines, the WHERE marker, the ORDER BY marker and the sort line make 6. Wrapping
    // again would give 8.
    EXPECT_EQ(envolvida.Count(), 6);
}

TEST(TitleSort, WhereMarkerRulesDifferWhenAFilterIsThereButNoOrder) {
    for (auto rule : {WhereMarkerRule::WhenMissingFromText, WhereMarkerRule::WhenNoOrderByLine}) {
        db::Lines sql;
        sql.setLines({"select * from gado", kClausulaWhere, "where peso > 100"});
        sortByMarkers(sql, "\"peso\"", rule);
        const int wheres = static_cast<int>(std::count(sql.begin(), sql.end(), std::string(kClausulaWhere)));
        // The text has a WHERE marker but no ORDER BY marker. The first rule finds the marker and
        // leaves it at one; the second looks only for a cut order line, finds none and adds
        // another.
        EXPECT_EQ(wheres, rule == WhereMarkerRule::WhenMissingFromText ? 1 : 2);
        EXPECT_EQ(sql[sql.Count() - 1], "ORDER BY \"peso\"");
    }
}

TEST(TitleSort, AnOrderMarkerOnTheFirstLineIsNotCut) {
    db::Lines sql;
    sql.setLines({"select 1 x /* Clausula ORDER BY */", "from dual"});
    sortByMarkers(sql, "\"x\"", WhereMarkerRule::WhenNoOrderByLine);
    // The two lines stay whole and count as unmarked: 2 for the text, 2 for the wrapping, 2
    // markers and the sort line make 7.
    EXPECT_EQ(sql.Count(), 7);
    EXPECT_EQ(sql[1], "select 1 x /* Clausula ORDER BY */");
    EXPECT_EQ(sql[2], "from dual");
}

namespace test_title_sort_test {}
using namespace test_title_sort_test;
namespace test_title_sort_test {
// Holds one connection for the whole suite, because a temporary table lives only in the session
// that created it. The three rows have different orders by name and by weight, so the two sorts
// cannot be confused.
struct ConsultQuery : ::testing::Test {
    static void SetUpTestSuite() {
        if (!database) {
            database = new db::Database(db::kDataBaseAlias);
            database->connect(test::connectionString());
        }
        // The connection is kept if the suite is set up again, and the table with it, so it is
        // dropped first. The pg_temp prefix limits the drop to the session's own table.
        database->execute("drop table if exists pg_temp.ts_gado");
        database->execute("create temp table ts_gado (codigo integer, nome varchar(20), \"Peso Vivo\" numeric)");
        database->execute("insert into ts_gado values (1, 'Vaca', 380), (2, 'Boi', 450), (3, 'Novilho', 300)");
    }
    static db::Database* database;
};
db::Database* ConsultQuery::database = nullptr;

std::vector<std::string> names(db::Query& q) {
    std::vector<std::string> out;
    for (q.First(); !q.Eof(); q.Next()) out.push_back(q.FieldByName("NOME").asString());
    return out;
}
}  // namespace

TEST_F(ConsultQuery, TitleClickSortsTheGridsQuery) {
    auto* form = ui::create<TF_Consult_Form5>(nullptr);
    db::Query q;
    q.SQL().setText("select codigo, nome, \"Peso Vivo\" from ts_gado");
    q.Open();
    db::DataSource source(&q);
    auto* grid = new ui::DBGrid(form, "DBGrid1");
    grid->setDataSource(&source);
    grid->OnTitleClick = [form](ui::GridColumn* c) { form->CliqueTitulo(c); };
    ui::GridColumn* nome = grid->addColumn("NOME", "Nome");
    ui::GridColumn* peso = grid->addColumn("Peso Vivo", "Peso");
    form->CliqueTitulo(nome);
    EXPECT_EQ(names(q), (std::vector<std::string>{"Boi", "Novilho", "Vaca"}));
    form->CliqueTitulo(peso);  // a quoted alias with a blank sorts too
    // By weight: 300, 380, 450.
    EXPECT_EQ(names(q), (std::vector<std::string>{"Novilho", "Vaca", "Boi"}));
    EXPECT_EQ(q.SQL()[q.SQL().Count() - 1], "ORDER BY \"Peso Vivo\"");
    EXPECT_EQ(q.SQL().Count(), 6);  // wrapped statement, WHERE marker from the first click, ORDER BY marker and line
    form->Free();
}

TEST_F(ConsultQuery, AStatementThatFailsToOpenRaisesAndClearsTheHourglass) {
    auto* form = ui::create<TF_Consult_Form5>(nullptr);
    db::Query q;
    q.SQL().setText("select codigo, nome from ts_gado");
    q.Open();
    db::DataSource source(&q);
    auto* grid = new ui::DBGrid(form, "DBGrid1");
    grid->setDataSource(&source);
    ui::GridColumn* nome = grid->addColumn("NOME", "Nome");
    // Renamed behind the open query, so the sorted statement fails when it is opened again.
    database->execute("alter table pg_temp.ts_gado rename column nome to nome_antigo");
    EXPECT_THROW(form->CliqueTitulo(nome), db::DatabaseError);
    // Put back at once, since the table is shared by the suite.
    database->execute("alter table pg_temp.ts_gado rename column nome_antigo to nome");
    EXPECT_EQ(ui::screenCursor(), Qt::ArrowCursor);
    // After the failure the query is left closed, with the new sort line already in its text.
    EXPECT_FALSE(q.Active());
    EXPECT_EQ(q.SQL()[q.SQL().Count() - 1], "ORDER BY \"nome\"");
    form->Free();
}
