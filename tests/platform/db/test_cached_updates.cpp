// Cached updates: apply in one transaction (or a savepoint), commit, cancel, update objects with
// OLD_ values, comment-only and missing statements, generated statements from provider flags,
// and writing at once without cached updates.
#include "tests/platform/db/db_fixture.h"

using namespace orbek;
using namespace orbek::db;
using orbek::test::DbTest;

// Named, not anonymous: in a unity batch a fixture of internal linkage draws a warning.
namespace test_cached_updates_test {}
using namespace test_cached_updates_test;
namespace test_cached_updates_test {

// Opens a cached query over the four products, with hand-written statements in its update object.
// Tests compare two views: table() asks the database and rows() walks the data set, so a change
// that is cached but not written shows in one and not in the other.
class CachedTest : public DbTest {
protected:
    void SetUp() override {
        // The base SetUp goes first because it rolls back a transaction left open; done after
        // makeProducts, that rollback could take the new table with it.
        DbTest::SetUp();
        test::makeProducts();
        q.setName("MainTable");
        q.SQL().setText("select codigo, descricao, preco from produto order by codigo");
        q.setCachedUpdates(true);
        // The key is both written and searched for: :CODIGO is the new value and :OLD_CODIGO the
        // one last read. Changing 1 to 10 therefore still finds row 1.
        u.ModifySQL().setText("update produto set codigo = :CODIGO, descricao = :DESCRICAO, preco = :PRECO where codigo = :OLD_CODIGO");
        u.InsertSQL().setText("insert into produto (codigo, descricao, preco) values (:CODIGO, :DESCRICAO, :PRECO)");
        u.DeleteSQL().setText("delete from produto where codigo = :OLD_CODIGO");
        q.setUpdateObject(&u);
        q.Open();
    }
    static std::string table() {
        // The coalesce calls matter because joining a null makes the whole text null, and
        // string_agg would then drop the row from the result without notice.
        return scalar("select string_agg(codigo || '=' || coalesce(descricao, '-') || '/' || coalesce(preco::text, '-'), ' ' order by codigo) from produto");
    }
    std::string rows() {
        std::string out;
        // The walk moves the current row, so the position is saved and put back; tests call this
        // in the middle of their edits. The validity check covers a row that can no longer be
        // returned to.
        auto b = q.GetBookmark();
        for (q.First(); !q.Eof(); q.Next())
            out += (out.empty() ? "" : " ") + q["CODIGO"].asString() + "=" + q["DESCRICAO"].asString();
        if (q.BookmarkValid(b)) q.GotoBookmark(b);
        return out;
    }
    // Some cached work: 1 renamed (and its key changed), 3 deleted, 5 inserted.
    void someChanges() {
        q.First();
        q.Edit();
        q["CODIGO"].setValue(10);
        q["DESCRICAO"].setValue("Boi gordo especial");
        q.Post();
        q.Locate("CODIGO", 3);
        q.Delete();
        // Values follow the order of the select list: codigo, descricao, preco.
        q.AppendRecord({5, "Touro", 500});
    }
    Query q;
    UpdateSQL u;
};

// Prices have two decimals because the column is numeric(12,2), so 280 reads as 280.00. "-" stands
// for null.
const std::string kOriginal = "1=Boi gordo/310.50 2=Vaca/280.00 3=Novilho/300.10 4=Bezerro/-";

} // namespace

TEST_F(CachedTest, ApplyWritesEveryChangeWithOldValuesThenCommitClearsTheCache) {
    someChanges();
    EXPECT_TRUE(q.UpdatesPending());
    EXPECT_EQ(table(), kOriginal);  // nothing written before the apply
    q.ApplyUpdates();
    EXPECT_EQ(table(), "2=Vaca/280.00 4=Bezerro/- 5=Touro/500.00 10=Boi gordo especial/310.50");
    EXPECT_FALSE(database().InTransaction());
    EXPECT_TRUE(q.UpdatesPending());  // until CommitUpdates
    q.CommitUpdates();
    EXPECT_FALSE(q.UpdatesPending());
    // The renamed row stays first in the data set, where it was read, although its new key puts it
    // last in the table.
    EXPECT_EQ(rows(), "10=Boi gordo especial 2=Vaca 4=Bezerro 5=Touro");
    q.First();
    EXPECT_EQ(q["CODIGO"].oldValue().toInt64(), 10);  // the applied values are the old values now
    EXPECT_EQ(q.UpdateStatus(), RecordStatus::Unmodified);

    // One more change goes by the new key.
    q.Edit();
    // The update must look for key 10. Had CommitUpdates not renewed the old values, it would
    // search for 1 and find no row.
    q["PRECO"].setValue(1);
    q.Post();
    q.ApplyUpdates();
    q.CommitUpdates();
    EXPECT_EQ(scalar("select preco from produto where codigo = 10"), "1.00");
}

TEST_F(CachedTest, CancelUpdatesBringsDeletedRowsBackAndDropsTheRest) {
    q.Locate("CODIGO", 2);
    q.Edit();
    q["DESCRICAO"].setValue("Vaca velha");
    q.Post();
    // Two cached changes meet on one row. Cancelling has to undo both, bringing back "Vaca" and
    // not the edited "Vaca velha".
    q.Delete();  // a changed row, then deleted
    someChanges();
    EXPECT_EQ(rows(), "10=Boi gordo especial 4=Bezerro 5=Touro");
    q.CancelUpdates();
    EXPECT_FALSE(q.UpdatesPending());
    EXPECT_EQ(rows(), "1=Boi gordo 2=Vaca 3=Novilho 4=Bezerro");  // in place, as read
    q.Locate("CODIGO", 2);
    EXPECT_EQ(q.UpdateStatus(), RecordStatus::Unmodified);
    EXPECT_EQ(table(), kOriginal);

    // RevertRecord undoes the current row only.
    q.Edit();
    q["DESCRICAO"].setValue("X");
    q.Post();
    q.Next();
    q.Edit();
    q["DESCRICAO"].setValue("Y");
    q.Post();
    // Rows 2 and 3 both hold an edit and row 3 is current, so "X" stays and "Y" goes back to
    // "Novilho".
    q.RevertRecord();
    EXPECT_EQ(rows(), "1=Boi gordo 2=X 3=Novilho 4=Bezerro");
}

TEST_F(CachedTest, FailedApplyLeavesCacheAndDatabaseUnchanged) {
    someChanges();
    // Key 2 belongs to "Vaca". Since this row is sent last, the update, delete and insert before
    // it have already succeeded and must be taken back too.
    q.AppendRecord({2, "Duplicada", 1});  // primary key taken: the last statement fails
    database().resetStatementCount();
    try {
        q.ApplyUpdates();
        FAIL();
    } catch (const DatabaseError& e) {
        // 23505 is PostgreSQL's code for a unique violation, which shows that the failure is the
        // duplicate key and not something else.
        EXPECT_EQ(e.sqlState(), "23505");
    }
    EXPECT_EQ(table(), kOriginal);
    EXPECT_FALSE(database().InTransaction());
    EXPECT_TRUE(q.UpdatesPending());
    EXPECT_EQ(rows(), "10=Boi gordo especial 2=Vaca 4=Bezerro 5=Touro 2=Duplicada");
    q.Last();
    EXPECT_EQ(q.UpdateStatus(), RecordStatus::Inserted);
    q.First();
    EXPECT_EQ(q.UpdateStatus(), RecordStatus::Modified);
    // The old key is still 1 although the update had been sent before the failure. The second
    // attempt below needs it to find the row again.
    EXPECT_EQ(q["CODIGO"].oldValue().toInt64(), 1);

    // Fixed, the same cache applies in full.
    q.Last();
    q.Edit();
    q["CODIGO"].setValue(6);
    q.Post();
    q.ApplyUpdates();
    q.CommitUpdates();
    EXPECT_EQ(table(), "2=Vaca/280.00 4=Bezerro/- 5=Touro/500.00 6=Duplicada/1.00 10=Boi gordo especial/310.50");
}

// PostgreSQL refuses further statements in a transaction after an error until it is rolled back,
// in full or to a savepoint. That the same transaction accepts a second apply and keeps "antes"
// shows that the failed apply undid its own part and nothing more.
TEST_F(CachedTest, InsideTheCallersTransactionAFailedApplyUndoesOnlyItself) {
    database().StartTransaction();
    exec("insert into produto (codigo, descricao) values (50, 'antes')");
    q.AppendRecord({2, "Duplicada", 1});
    EXPECT_THROW(q.ApplyUpdates(), DatabaseError);
    EXPECT_TRUE(database().InTransaction());
    q.Last();
    q.Edit();
    q["CODIGO"].setValue(51);
    q.Post();
    q.ApplyUpdates();
    // The database commits before the cache is cleared. In the opposite order, a failed commit
    // would lose changes that were never stored.
    database().Commit();
    q.CommitUpdates();
    EXPECT_EQ(scalar("select string_agg(descricao, ',' order by codigo) from produto where codigo >= 50"), "antes,Duplicada");
}

TEST_F(CachedTest, DatabaseApplyUpdatesIsAllOrNothingOverSeveralDataSets) {
    Query other;
    other.SQL().setText("select codigo, descricao from produto where codigo = 4");
    other.setCachedUpdates(true);
    UpdateSQL ou;
    ou.ModifySQL().setText("update produto set descricao = :DESCRICAO where codigo = :OLD_CODIGO");
    other.setUpdateObject(&ou);
    other.Open();
    other.Edit();
    other["DESCRICAO"].setValue("Bezerro novo");
    other.Post();
    // The first data set's update is valid and goes out before this duplicate key fails, so it is
    // the one that has to be undone.
    q.AppendRecord({1, "Duplicada", 1});
    EXPECT_THROW(database().ApplyUpdates({&other, &q}), DatabaseError);
    EXPECT_EQ(table(), kOriginal);
    EXPECT_TRUE(other.UpdatesPending());
    q.CancelUpdates();
    // With its changes cancelled, q has nothing to send and does no harm in the list. Unlike the
    // data set's own ApplyUpdates, this one also clears the caches: no CommitUpdates follows.
    database().ApplyUpdates({&other, &q});
    EXPECT_FALSE(other.UpdatesPending());
    EXPECT_EQ(scalar("select descricao from produto where codigo = 4"), "Bezerro novo");
}

TEST_F(CachedTest, CommentOnlyStatementsDoNothingAndMissingOnesRefuse) {
    // A statement holding only a comment means "accept the change, write nothing". The row leaves
    // the data set while the table keeps it.
    u.DeleteSQL().setText("/* inserido para permitir excluir */");
    q.Locate("CODIGO", 1);
    q.Delete();
    database().resetStatementCount();
    q.ApplyUpdates();
    EXPECT_EQ(statements(), 0);  // nothing to send, no transaction either
    q.CommitUpdates();
    EXPECT_EQ(table(), kOriginal);

    // An empty statement is treated differently from a comment: it is an error. The edit to the
    // first row has a usable statement, yet it is not sent either, because missing statements are
    // found before the first one goes out.
    u.InsertSQL().Clear();
    q.AppendRecord({7, "Sem instrução", 1});
    q.First();
    q.Edit();
    q["DESCRICAO"].setValue("mudou");
    q.Post();
    database().resetStatementCount();
    try {
        q.ApplyUpdates();
        FAIL();
    } catch (const DatabaseError& e) {
        EXPECT_STREQ(e.what(), "MainTable: não há instrução de inclusão para gravar o registro.");
    }
    EXPECT_EQ(statements(), 0);  // refused before anything was sent
    EXPECT_EQ(table(), kOriginal);
    EXPECT_TRUE(q.UpdatesPending());
}

TEST_F(CachedTest, ModifyStatementReplaceableAtRunTimeAndRowsThatVanishedFail) {
    q.First();
    q.Edit();
    q["DESCRICAO"].setValue("ignorado");
    q.Post();
    // The no-op a screen puts in to push values into the cache without writing them.
    std::string kept = u.ModifySQL().Text();
    // It sets the column to itself but still matches row 1, so the check for vanished rows passes.
    u.ModifySQL().setText("UPDATE produto SET descricao = descricao WHERE codigo = :OLD_CODIGO");
    q.ApplyUpdates();
    q.CommitUpdates();
    u.ModifySQL().setText(kept);
    EXPECT_EQ(table(), kOriginal);
    // The cache now takes "ignorado" as the stored value, although the table still says "Boi
    // gordo".
    EXPECT_EQ(q["DESCRICAO"].oldValue().toString(), "ignorado");

    // Another user deleted the row: the update touches nothing and says so.
    q.Locate("CODIGO", 2);
    q.Edit();
    q["PRECO"].setValue(1);
    q.Post();
    // Sent past the data set, so q still holds row 2 and its update matches no row. That is
    // reported as an error instead of passing for a successful write.
    exec("delete from produto where codigo = 2");
    try {
        q.ApplyUpdates();
        FAIL();
    } catch (const DatabaseError& e) {
        EXPECT_STREQ(e.what(), "O registro não foi encontrado ou foi alterado por outro usuário.");
    }
    EXPECT_TRUE(q.UpdatesPending());

    // A parameter that names no field is refused with its name.
    q.CancelUpdates();
    u.ModifySQL().setText("update produto set descricao = :NADA where codigo = :OLD_CODIGO");
    q.First();
    q.Edit();
    q["DESCRICAO"].setValue("x");
    q.Post();
    try {
        q.ApplyUpdates();
        FAIL();
    } catch (const DatabaseError& e) {
        EXPECT_NE(std::string(e.what()).find("'NADA'"), std::string::npos);
    }
}

TEST_F(CachedTest, GeneratedStatementsFollowProviderFlags) {
    Query g;
    // The computed column belongs to no field of the table, so generated statements must leave it
    // out.
    g.SQL().setText("select p.codigo, p.descricao, p.preco, upper(p.descricao) as grande from produto p order by p.codigo");
    g.setCachedUpdates(true);
    g.Open();
    g["CODIGO"].setProviderFlags(pfInUpdate | pfInWhere | pfInKey);
    // Without pfInUpdate the price is left out of both kinds of write: row 1 keeps 310.50 in spite
    // of the 1 typed, and the inserted row 8 gets null instead of 9.
    g["PRECO"].setProviderFlags(pfInWhere);  // never written
    g.setUpdateMode(UpdateMode::WhereKeyOnly);
    g.Edit();
    g["DESCRICAO"].setValue("Gerado");
    g["PRECO"].setValue(1);
    g.Post();
    g.AppendRecord({8, "Novo gerado", 9});
    g.Locate("CODIGO", 3);
    g.Delete();
    g.ApplyUpdates();
    g.CommitUpdates();
    EXPECT_EQ(table(), "1=Gerado/310.50 2=Vaca/280.00 4=Bezerro/- 8=Novo gerado/-");

    // WhereAll finds the row by every pfInWhere field: a concurrent change is caught.
    Query h;
    h.SQL().setText("select codigo, descricao, preco from produto order by codigo");
    h.setCachedUpdates(true);
    h.Open();
    h.Edit();
    h["DESCRICAO"].setValue("De novo");
    h.Post();
    // The cached row still has 310.50 as its old price. The generated condition asks for that
    // price, finds 2 and matches nothing, so the other change is not overwritten.
    exec("update produto set preco = 2 where codigo = 1");
    EXPECT_THROW(h.ApplyUpdates(), DatabaseError);
    EXPECT_EQ(scalar("select descricao from produto where codigo = 1"), "Gerado");
    h.CancelUpdates();
    // Reading again brings in the price of 2, after which the same edit finds its row.
    h.Refresh();
    h.Edit();
    h["DESCRICAO"].setValue("De novo");
    h.Post();
    h.ApplyUpdates();
    EXPECT_EQ(scalar("select descricao from produto where codigo = 1"), "De novo");

    Query e;
    e.SQL().setText("select 1 as um");
    e.setCachedUpdates(true);
    e.Open();
    e.Edit();
    e["UM"].setValue(2);
    e.Post();
    EXPECT_THROW(e.ApplyUpdates(), DatabaseError);  // no table to write
}

TEST_F(CachedTest, WithoutCachedUpdatesPostAndDeleteWriteAtOnce) {
    // setCachedUpdates is not called, so each Post and Delete runs its statement from the shared
    // update object straight away.
    Query w;
    w.SQL().setText("select codigo, descricao, preco from produto order by codigo");
    w.setUpdateObject(&u);
    w.Open();
    w.Edit();
    w["DESCRICAO"].setValue("Direto");
    w.Post();
    EXPECT_EQ(scalar("select descricao from produto where codigo = 1"), "Direto");
    EXPECT_FALSE(w.UpdatesPending());
    w.AppendRecord({9, "Nove", 9});
    EXPECT_EQ(scalar("select descricao from produto where codigo = 9"), "Nove");
    w.Locate("CODIGO", 2);
    w.Delete();
    EXPECT_EQ(scalar("select count(*) from produto where codigo = 2"), "0");
    // A failing write leaves the row in edit with what was typed.
    w.First();
    w.Edit();
    // Key 4 is taken by "Bezerro", so the database refuses the write. The row stays in edit for
    // the user to correct, and Cancel brings back the 1 that was read.
    w["CODIGO"].setValue(4);
    EXPECT_THROW(w.Post(), DatabaseError);
    EXPECT_EQ(w.State(), DataSetState::Edit);
    EXPECT_EQ(w["CODIGO"].asInteger(), 4);
    w.Cancel();
    EXPECT_EQ(w["CODIGO"].asInteger(), 1);
}
