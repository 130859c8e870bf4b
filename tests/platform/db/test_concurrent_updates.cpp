// Two sessions on one row: a save through an update object is refused when another session changed
// the row since it was read (its own earlier saves and a failed save never count as such), and a
// save that waits for a row another session holds locked is refused at the session's limit.
#include "tests/platform/db/db_fixture.h"

#include <libpq-fe.h>

#include <functional>
#include <memory>

using namespace orbek;
using namespace orbek::db;
using orbek::test::DbTest;

namespace test_concurrent_updates_test {

constexpr const char* kAlteradoPorOutro = "O registro não foi encontrado ou foi alterado por outro usuário.";

// The table lives in the executable's database (not a session's temporary table), so that two
// sessions see it.
class ConcurrentTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        exec("drop table if exists public.registro_concorrente");
        exec("create table public.registro_concorrente (id integer primary key, descricao varchar(40), quantidade numeric,"
             " peso double precision, situacao char(4), obs text, alterado timestamp(6), ativo boolean, dados json,"
             " criado timestamp(6) default clock_timestamp())");
        exec("insert into public.registro_concorrente (id, descricao, quantidade, peso, situacao, obs, alterado, ativo, dados)"
             " values (1, 'Ordem 1', 30, 0.1, 'A', 'Observação antiga', '2026-03-01 10:00:00.123456', true, '{\"a\": 1}'),"
             "        (2, '', 1::numeric / 3, 1e-300, '  ', '', null, null, null)");
        outra = std::make_unique<Database>();
        outra->connect(test::connectionString());
    }
    void TearDown() override {
        outra.reset();
        DbTest::TearDown();
    }
    // The screen's query and update object on a session: every column written from the client's copy,
    // the row found by its key alone.
    struct Tela {
        explicit Tela(Database& banco, bool cached = true) : q(banco) {
            q.SQL().setText("select id, descricao, quantidade, peso, situacao, obs, alterado, ativo, dados, criado"
                            " from public.registro_concorrente order by id");
            q.setCachedUpdates(cached);
            u.ModifySQL().setText(
                "update public.registro_concorrente set descricao = :DESCRICAO, quantidade = :QUANTIDADE, peso = :PESO,"
                " situacao = :SITUACAO, obs = :OBS, alterado = :ALTERADO, ativo = :ATIVO, dados = :DADOS::json"
                " where id = :OLD_ID");
            u.InsertSQL().setText("insert into public.registro_concorrente (id, descricao, quantidade) values (:ID, :DESCRICAO, :QUANTIDADE)");
            u.DeleteSQL().setText("delete from public.registro_concorrente where id = :OLD_ID");
            q.setUpdateObject(&u);
            q.Open();
        }
        void altera(int id, const char* campo, const Value& v) {
            ASSERT_TRUE(q.Locate("ID", id));
            q.Edit();
            q[campo].setValue(v);
            q.Post();
        }
        void grava() {
            q.ApplyUpdates();
            q.CommitUpdates();
        }
        Query q;
        UpdateSQL u;
    };
    static std::string linha(int id) {
        return scalar("select coalesce(descricao, '') || '|' || quantidade || '|' || coalesce(obs, '-')"
                      " from public.registro_concorrente"
                      " where id = $1",
                      {id});
    }
    static std::string refusal(const std::function<void()>& f) {
        try {
            f();
        } catch (const DatabaseError& e) {
            return e.what();
        }
        return "accepted";
    }
    std::unique_ptr<Database> outra;
};

} // namespace test_concurrent_updates_test
using namespace test_concurrent_updates_test;

TEST_F(ConcurrentTest, TheSecondOfTwoSavesOfOneRowIsRefusedAndTheFirstChangeStays) {
    // Cached and written at once, modify and delete: B read the row before A saved.
    for (bool cached : {true, false})
        for (bool apaga : {false, true}) {
            SetUp();
            Tela a(database(), cached), b(*outra, cached);
            a.altera(1, "OBS", Value("Observação nova"));
            if (cached) a.grava();
            EXPECT_EQ(linha(1), "Ordem 1|30|Observação nova");
            std::string r = refusal([&] {
                if (apaga) {
                    ASSERT_TRUE(b.q.Locate("ID", 1));
                    b.q.Delete();
                } else {
                    b.altera(1, "QUANTIDADE", Value(31.0));
                }
                if (cached) b.grava();
            });
            EXPECT_EQ(r, kAlteradoPorOutro) << cached << apaga;
            EXPECT_EQ(linha(1), "Ordem 1|30|Observação nova") << cached << apaga;
            if (cached) {
                EXPECT_TRUE(b.q.UpdatesPending());
            }

            // After reading the row again the same change goes through, on top of A's.
            if (cached) b.q.CancelUpdates();
            b.q.Close();
            b.q.Open();
            b.altera(1, "QUANTIDADE", Value(31.0));
            if (cached) b.grava();
            EXPECT_EQ(linha(1), "Ordem 1|31|Observação nova") << cached << apaga;
        }
}

TEST_F(ConcurrentTest, ASessionsOwnSavesAndFailedSavesAreNeverTakenForAnotherUsersChange) {
    // The values the server holds differ from the client's copy after a write: an expression in the
    // statement, a column the insert left to its default (microseconds), numbers of many digits.
    Tela a(database());
    a.u.ModifySQL().setText("update public.registro_concorrente set descricao = upper(:DESCRICAO), quantidade = :QUANTIDADE,"
                            " criado = criado + interval '1 microsecond' where id = :OLD_ID");
    for (int vez = 0; vez < 3; ++vez) {
        a.altera(1, "DESCRICAO", Value("ordem " + std::to_string(vez)));
        a.altera(2, "QUANTIDADE", Value(2.0 + vez));
        EXPECT_EQ(refusal([&] { a.grava(); }), "accepted") << vez;
    }
    EXPECT_EQ(linha(1), "ORDEM 2|30|Observação antiga");
    // A row the session inserted, changed and deleted without reading it again.
    a.q.AppendRecord({7, "Nova", 5});
    a.grava();
    a.altera(7, "DESCRICAO", Value("Nova alterada"));
    a.grava();
    ASSERT_TRUE(a.q.Locate("ID", 7));
    a.q.Delete();
    EXPECT_EQ(refusal([&] { a.grava(); }), "accepted");
    EXPECT_EQ(scalar("select count(*) from public.registro_concorrente where id = 7"), "0");

    // A save of two data sets that failed (the second one's key is taken) leaves nothing, and the
    // same save again, put right, is no conflict.
    Tela a2(database()), b(database());
    a2.altera(1, "OBS", Value("primeira tentativa"));
    b.q.AppendRecord({1, "Chave repetida", 1});
    EXPECT_ANY_THROW(database().ApplyUpdates({&a2.q, &b.q}));
    EXPECT_EQ(linha(1), "ORDEM 2|30|Observação antiga");
    b.q.CancelUpdates();
    EXPECT_EQ(refusal([&] { database().ApplyUpdates({&a2.q, &b.q}); }), "accepted");
    EXPECT_EQ(linha(1), "ORDEM 2|30|primeira tentativa");

    // Written at once, twice over.
    Tela c(database(), false);
    c.altera(2, "OBS", Value("um"));
    c.altera(2, "OBS", Value("dois"));
    EXPECT_EQ(linha(2), "|4|dois");
}

TEST_F(ConcurrentTest, EveryKindOfColumnReadBackUnchangedLetsTheSaveThrough) {
    // Row 2 holds an empty text, blanks in a char(n), a third with many digits, a tiny double and
    // nulls; row 1 a timestamp with microseconds, a json, a boolean. Each column in turn is the
    // only one changed: the others must compare equal to what was read.
    struct Case {
        int id;
        const char* campo;
        Value valor;
    } cases[] = {
        {1, "DESCRICAO", Value("Ordem 1 revista")}, {1, "QUANTIDADE", Value(31.0)}, {1, "OBS", Value("outra")},
        {1, "ATIVO", Value(false)},                 {2, "DESCRICAO", Value("agora com texto")},
        {2, "PESO", Value(2.5)},                    {2, "SITUACAO", Value("B")},
        {2, "ALTERADO", Value(DateTime::fromParts(2026, 4, 1, 8, 0, 0))},
    };
    for (const Case& c : cases) {
        Tela a(database());
        a.altera(c.id, c.campo, c.valor);
        EXPECT_EQ(refusal([&] { a.grava(); }), "accepted") << c.campo;
        // ... and a save of a copy read before that column changed again is refused.
        Tela b(database());
        exec("update public.registro_concorrente set " + std::string(c.campo) + " = null where id = " + std::to_string(c.id));
        b.altera(c.id, "OBS", Value("b"));
        EXPECT_EQ(refusal([&] { b.grava(); }), kAlteradoPorOutro) << c.campo;
    }
}

TEST_F(ConcurrentTest, ASaveBlockedByAnotherSessionsOpenTransactionIsRefusedAtTheLimit) {
    EXPECT_EQ(database().LockTimeout(), kLimiteEsperaBloqueioMs);
    EXPECT_EQ(scalar("show lock_timeout"), "10s");
    database().setLockTimeout(300);
    struct Volta {
        Database& b;
        ~Volta() { b.setLockTimeout(kLimiteEsperaBloqueioMs); }
    } volta{database()};

    outra->StartTransaction();
    outra->execute("update public.registro_concorrente set peso = 9 where id = 1");
    for (bool cached : {true, false}) {
        Tela a(database(), cached);
        a.altera(2, "OBS", Value("linha livre"));
        if (cached) a.grava();
        const std::string r = refusal([&] {
            a.altera(1, "OBS", Value("bloqueada"));
            a.altera(2, "OBS", Value("junto"));
            if (cached) a.grava();
        });
        EXPECT_EQ(r, kRegistroEmUso) << cached;
        EXPECT_FALSE(database().InTransaction());
        if (cached) {
            EXPECT_TRUE(a.q.UpdatesPending());
        }
    }
    // A session's own transaction stops at the same limit and keeps nothing.
    Tela a(database());
    database().StartTransaction();
    database().execute("update public.registro_concorrente set obs = 'parte' where id = 2");
    try {
        database().execute("update public.registro_concorrente set obs = 'resto' where id = 1");
        FAIL();
    } catch (const DatabaseError& e) {
        EXPECT_STREQ(e.what(), kRegistroEmUso);
        EXPECT_EQ(e.sqlState(), "55P03");
        EXPECT_NE(e.detail().find("lock timeout"), std::string::npos) << e.detail();
    }
    database().Rollback();
    outra->Rollback();
    EXPECT_EQ(linha(1), "Ordem 1|30|Observação antiga");
    EXPECT_EQ(linha(2), "|0.3333333333333333|linha livre");
}

TEST_F(ConcurrentTest, AUnionWhoseColumnsTheServerCannotTraceChecksTheRowsVersion) {
    struct Uniao {
        explicit Uniao(Database& banco) : q(banco) {
            q.SQL().setText("select * from (select id, descricao, obs, xmin::text as xmin from public.registro_concorrente"
                            " where id = 1 union all select id, descricao, obs, xmin::text from public.registro_concorrente"
                            " where id = 2) x order by id");
            q.setCachedUpdates(true);
            u.ModifySQL().setText("update public.registro_concorrente set descricao = :DESCRICAO, obs = :OBS where id = :OLD_ID");
            q.setUpdateObject(&u);
            q.Open();
        }
        void grava(int id, const char* campo, const char* valor) {
            ASSERT_TRUE(q.Locate("ID", id));
            q.Edit();
            q[campo].setAsString(valor);
            q.Post();
            q.ApplyUpdates();
            q.CommitUpdates();
        }
        Query q;
        UpdateSQL u;
    };
    Uniao a(database()), b(*outra);
    // A's own saves, one after the other, are never another user's.
    a.grava(1, "OBS", "primeira");
    a.grava(1, "OBS", "segunda");
    EXPECT_EQ(refusal([&] { b.grava(1, "DESCRICAO", "de B"); }), kAlteradoPorOutro);
    EXPECT_EQ(linha(1), "Ordem 1|30|segunda");
    // Another row of the same read is untouched by A: B's save of it goes through.
    b.q.CancelUpdates();
    EXPECT_EQ(refusal([&] { b.grava(2, "DESCRICAO", "de B"); }), "accepted");
}
