// Data sources and their followers: notifications to controls, disabled controls, the control's
// pending text written before a post, and master-detail.
#include "tests/platform/db/db_fixture.h"

using namespace orbek;
using namespace orbek::db;
using orbek::test::DbTest;

// Named, not anonymous: in a unity batch a fixture of internal linkage draws a warning.
namespace test_links_test {}
using namespace test_links_test;
namespace test_links_test {

// A control bound to a field that logs what it is told.
class Probe : public DataLink {
public:
    std::vector<std::string> log;
    std::string pendingText;  // what the user typed and the control has not written yet
    std::string field;
    void activeChanged() override { log.push_back("active"); }
    void dataSetChanged() override { log.push_back("changed"); }
    void dataSetScrolled(int d) override { log.push_back("scrolled " + std::to_string(d)); }
    void recordChanged(Field* f) override { log.push_back("record " + (f ? f->name() : std::string("*"))); }
    void editingChanged() override { log.push_back("editing"); }
    void updateData() override {
        log.push_back("update");
        if (!pendingText.empty()) dataSet()->FieldByName(field).setAsString(pendingText);
        pendingText.clear();
    }
};

class LinksTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        test::makeProducts();
        exec("drop table if exists pg_temp.lote");
        exec("create temp table lote (id integer primary key, codigo integer, peso numeric)");
        exec("insert into lote values (1, 1, 10), (2, 1, 20), (3, 2, 30), (4, 4, 40)");
        database().resetStatementCount();
    }
};

} // namespace

TEST_F(LinksTest, ControlsFollowTheDataSetAndWriteBeforeAPost) {
    Query q;
    q.SQL().setText("select codigo, descricao from produto order by codigo");
    q.setCachedUpdates(true);
    DataSource ds(&q);
    Probe p;
    p.field = "DESCRICAO";
    p.setDataSource(&ds);
    std::vector<std::string> states;
    ds.OnStateChange = [&](DataSource& s) { states.push_back(stateName(s.State())); };
    p.log.clear();
    q.Open();
    EXPECT_EQ(p.log, (std::vector<std::string>{"active", "changed"}));
    EXPECT_TRUE(p.active());
    p.log.clear();
    q.Next();
    ds.Edit();  // AutoEdit puts it into edit
    EXPECT_EQ(q.State(), DataSetState::Edit);
    q["DESCRICAO"].setValue("Vaca");
    p.pendingText = "Vaca leiteira";
    q.Post();
    EXPECT_EQ(q["DESCRICAO"].asString(), "Vaca leiteira");  // written by the control before the post
    EXPECT_EQ(p.log, (std::vector<std::string>{"scrolled 1", "editing", "record DESCRICAO", "update", "record DESCRICAO",
                                               "editing", "changed"}));
    EXPECT_EQ(states, (std::vector<std::string>{"Browse", "Edit", "Browse"}));

    p.log.clear();
    q.DisableControls();
    q.DisableControls();
    for (q.First(); !q.Eof(); q.Next()) {
    }
    q.EnableControls();
    EXPECT_TRUE(p.log.empty());
    q.EnableControls();
    EXPECT_EQ(p.log, (std::vector<std::string>{"changed"}));

    ds.setAutoEdit(false);
    ds.Edit();
    EXPECT_EQ(q.State(), DataSetState::Browse);
    ds.setEnabled(false);
    p.log.clear();
    q.First();
    EXPECT_TRUE(p.log.empty());
    EXPECT_EQ(ds.State(), DataSetState::Inactive);
}

TEST_F(LinksTest, DetailFollowsTheMaster) {
    Query master;
    master.SQL().setText("select codigo, descricao from produto order by codigo");
    DataSource ms(&master);
    Query detail;
    detail.SQL().setText("select id, peso from lote where codigo = :CODIGO order by id");
    detail.setDataSource(&ms);
    master.Open();
    detail.Open();
    EXPECT_EQ(detail.RecordCount(), 2);
    database().resetStatementCount();
    std::vector<int> counts;
    for (master.First(); !master.Eof(); master.Next()) counts.push_back(detail.RecordCount());
    EXPECT_EQ(counts, (std::vector<int>{2, 1, 0, 1}));
    EXPECT_EQ(statements(), 3);  // one per row the master moves to

    // Staying on the same master row does not reopen the detail.
    database().resetStatementCount();
    master.Last();
    master.Refresh();
    EXPECT_EQ(statements(), 1);

    // A parameter bound by the code keeps its value.
    detail.ParamByName("CODIGO").setValue(2);
    detail.Close();
    detail.Open();
    master.First();
    EXPECT_EQ(detail.RecordCount(), 1);
    EXPECT_EQ(detail["PESO"].asFloat(), 30);

    // While the master's controls are disabled the detail waits, then catches up.
    Query d2;
    d2.SQL().setText("select id from lote where codigo = :CODIGO");
    d2.setDataSource(&ms);
    d2.Open();
    database().resetStatementCount();
    master.DisableControls();
    for (master.First(); !master.Eof(); master.Next()) {
    }
    EXPECT_EQ(statements(), 0);
    master.EnableControls();
    EXPECT_EQ(statements(), 1);
    EXPECT_EQ(d2.RecordCount(), 1);  // master is on row 4
}
