// Other sites of a replicated installation: the link marks of a statement, the site registry,
// two-phase commits over both sites (with their failures and crashes), the replication mode.
#include "platform/db/sitios.h"
#include "tests/platform/db/db_fixture.h"

#include <libpq-fe.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace orbek::test {
namespace {

using db::EtapaDuasFases;

// Link names come back in upper case and the mark is cut from the text, so "@Filial2" gives link
// "FILIAL2" and leaves the alias "p" in place. An @ inside a string literal, a comment or an
// operator such as @> and @@ is not a link; those statements keep their text and return an empty
// link, as does one with no mark.
TEST(LinkSitio, SeparatesTheLinkFromTheText) {
    const struct {
        const char* sql;
        const char* link;
        const char* texto;
    } casos[] = {
        {"select x from orbek_ven.pedido@MASTER where id = :id", "MASTER", "select x from orbek_ven.pedido where id = :id"},
        {"call orbek_ven.pkg_item_pedido_lote.atualiza@master(:id)", "MASTER", "call orbek_ven.pkg_item_pedido_lote.atualiza(:id)"},
        {"select * from \"Pedido\"@Filial2 p", "FILIAL2", "select * from \"Pedido\" p"},
        {"select 'a@MASTER', x from t -- y@OUTRO\n", "", "select 'a@MASTER', x from t -- y@OUTRO\n"},
        {"select a @> b, c@@d from t /* e@F */", "", "select a @> b, c@@d from t /* e@F */"},
        {"select 1 from a@MASTER join b@master on a.x = b.x", "MASTER", "select 1 from a join b on a.x = b.x"},
        {"select 1 from dual", "", "select 1 from dual"},
    };
    for (const auto& c : casos) {
        const db::SqlSitio s = db::separaLinkSitio(c.sql);
        EXPECT_EQ(s.link, c.link) << c.sql;
        EXPECT_EQ(s.texto, c.texto) << c.sql;
    }
    // One statement may repeat the same link in any case, as "a@MASTER join b@master" does above,
    // but two different links are refused. The message is compared whole, accents included, with
    // the links named in the order they appear in the statement.
    try {
        db::separaLinkSitio("insert into t@MASTER select * from u@FILIAL");
        FAIL() << "two sites in one statement";
    } catch (const db::DatabaseError& e) {
        EXPECT_STREQ(e.what(), "Um comando não pode usar dois sites (MASTER e FILIAL): cada comando roda num só site.");
    }
}

// The name is checked against the configured links first, so an unknown one fails with its own
// message rather than with the "could not connect" text that the next test expects.
TEST(Sitios, AnUnknownLinkIsRefusedAndNoConnectionIsTried) {
    EXPECT_FALSE(db::SitioConfigurado("NAOCONFIGURADO"));
    try {
        db::ConexaoSitio("NAOCONFIGURADO");
        FAIL();
    } catch (const db::DatabaseError& e) {
        EXPECT_STREQ(e.what(), "O site 'NAOCONFIGURADO' não está configurado nesta instalação.");
    }
    // A link name must look like a plain name: text with a semicolon and blanks is refused at
    // registration, whatever the connection string says.
    EXPECT_THROW(db::RegistraSitio("MASTER; drop table x", "dbname=x"), db::DatabaseError);
    // The installation's setting in the environment configures a link.
    ::setenv("ORBEK_SITE_PELOAMBIENTE", "dbname=nenhum", 1);
    // The lower-case name asked for here must match the upper-case environment variable set just
    // above. The variable is removed afterwards so that later tests in the process don't see the
    // link.
    EXPECT_TRUE(db::SitioConfigurado("peloambiente"));
    ::unsetenv("ORBEK_SITE_PELOAMBIENTE");
}

// Both ways a connection can fail are covered, because a refused login and an unreachable port
// produce different error texts. Each must name the link and give a reason without echoing the
// connection string.
TEST(Sitios, NeitherPasswordNorSettingsReachTheMessage) {
    const auto& s = dbSettings();
    // A wrong password, then a port where no server listens.
    db::RegistraSitio("RUIM", "host=" + s.host + " port=" + s.port + " dbname=postgres user=" + s.dbaUser +
                                  " password=SEGREDO_ERRADO_123 connect_timeout=5");
    db::RegistraSitio("LONGE", "host=127.0.0.1 port=9 dbname=x user=u password=OUTRO_SEGREDO_456 connect_timeout=5");
    for (const char* link : {"RUIM", "LONGE"}) {
        try {
            db::ConexaoSitio(link);
            FAIL() << link;
        } catch (const db::DatabaseError& e) {
            const std::string m = e.what();
            // rfind with start position 0 can match only at the beginning, so this checks that the
            // message starts with the fixed sentence and the link's name; the reason that follows
            // is free.
            EXPECT_EQ(m.rfind(std::string("Não foi possível conectar ao site '") + link + "': ", 0), 0u) << m;
            // Both passwords are searched for in both messages, along with the keywords of a
            // connection string, so that a message quoting any part of the settings fails even
            // when the password itself is masked.
            for (const char* segredo : {"SEGREDO_ERRADO_123", "OUTRO_SEGREDO_456", "password=", "port=", "dbname="})
                EXPECT_EQ(m.find(segredo), std::string::npos) << m;
        }
    }
    // Registered links outlive the test that made them, so these two are taken out again.
    db::RemoveSitio("RUIM");
    db::RemoveSitio("LONGE");
}

// The executable's database is the local site; a second clone of the template is the master.
class SitiosTest : public DbTest {
protected:
    // The base set-up comes first because database() is used below. The extra database is created
    // only while the stored connection string is empty, so running the suite again in the same
    // process reuses it. The link is registered on every run, and "if not exists" lets the table
    // creation repeat on both sites.
    static void SetUpTestSuite() {
        DbTest::SetUpTestSuite();
        if (masterConexao().empty()) masterConexao() = connectionStringOf(extraDatabase("master"));
        db::RegistraSitio("MASTER", masterConexao());
        for (db::Database* d : {&database(), &master()})
            d->execute("create table if not exists public.sitio_teste (id integer primary key, origem text)");
    }
    static void TearDownTestSuite() { db::FechaSitios(); }
    // A test that failed halfway may leave a transaction open on either site. It is rolled back
    // before the delete, which would otherwise fail in an aborted transaction or stay uncommitted
    // in a live one. The statement counters are reset last so that this cleaning is not counted.
    void SetUp() override {
        DbTest::SetUp();
        db::InterrompeDuasFases = nullptr;
        for (db::Database* d : {&database(), &master()}) {
            if (d->InTransaction()) d->Rollback();
            d->execute("delete from public.sitio_teste");
            d->resetStatementCount();
        }
    }
    // The hook is global and some tests give it a lambda that captures their locals by reference.
    // It is cleared before the base tear-down so that nothing can call it once those locals are
    // gone.
    void TearDown() override {
        db::InterrompeDuasFases = nullptr;
        DbTest::TearDown();
    }
    // The site is looked up on every call instead of being kept in a variable: after a test closes
    // the session, the next call opens it again, which is also when pending work is resolved.
    static db::Database& master() { return db::ConexaoSitio("MASTER"); }
    // A static inside the function keeps the string between runs of the suite and is constructed
    // on first use; SetUpTestSuite fills it through the returned reference.
    static std::string& masterConexao() {
        static std::string c;
        return c;
    }
    // The count is taken in the session passed in, so it includes rows that session has written
    // and not yet committed. To prove a commit on the master, use contaMasterDeFora instead.
    static std::string conta(db::Database& d) {
        db::Result r = d.execute("select count(*)::text from public.sitio_teste");
        return PQgetvalue(r.get(), 0, 0);
    }
    // pg_prepared_xacts lists the prepared transactions of the whole server. The filter on the
    // current database keeps the two sites apart when they share a server; without it, the sums in
    // the tests would count each transaction twice.
    static long long preparadas(db::Database& d) {
        db::Result r = d.execute("select count(*) from pg_prepared_xacts where database = current_database()");
        return std::atoll(PQgetvalue(r.get(), 0, 0));
    }
    static std::string modo(db::Database& d) {
        db::Result r = d.execute("select pkg_rpl.replication_mode()::text");
        return PQgetvalue(r.get(), 0, 0);
    }
    // A fresh session's view of the master (what is committed there).
    static std::string contaMasterDeFora() {
        db::Database fora;
        fora.connect(masterConexao());
        return conta(fora);
    }
    // Both rows use id 1, the primary key. A second call works only after the first one's rows are
    // rolled back or deleted, so a leftover row shows up as a duplicate key error.
    static void escreveNosDois() {
        database().execute("insert into public.sitio_teste values (1, 'local')");
        master().execute("insert into public.sitio_teste values (1, 'master')");
    }
};

TEST_F(SitiosTest, AStatementForTheMasterRunsThereWithItsParameterBound) {
    // The row exists on the master only, so the result of the query tells on which site it ran.
    master().execute("insert into public.sitio_teste values (7, 'só no master')");
    master().resetStatementCount();
    db::Query q;
    db::PreparaNoSitio(q, "select origem from public.sitio_teste@MASTER where id = :id");
    q.ParamByName("id").setAsFloat(7);
    q.Open();
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName("ORIGEM").asString(), "só no master");
    // The statement counter counts each site apart.
    EXPECT_GT(master().statementCount(), 0);
    EXPECT_EQ(statements(), 0);
    // The same query object is prepared again without a link and must go back to the local
    // database; a site remembered from the previous statement would find the row and give 1.
    db::PreparaNoSitio(q, "select count(*) from public.sitio_teste where id = :id");
    q.ParamByName("id").setAsFloat(7);
    q.Open();
    EXPECT_EQ(q.Fields(0).asInteger(), 0);  // the local database has no such row
    EXPECT_GT(statements(), 0);
}

TEST_F(SitiosTest, WorkOnBothSitesCommitsInTwoPhases) {
    {
        // The inner block ends the unit before the checks, so they see the state after its
        // destructor has run as well as after Confirma.
        db::TransacaoSitios t(database(), {&master()}, "sitios");
        escreveNosDois();
        t.Confirma();
    }
    EXPECT_EQ(conta(database()), "1");
    EXPECT_EQ(contaMasterDeFora(), "1");
    // Success must leave nothing behind: no prepared transaction on either site, no row in the
    // control table orbek.transacao_sitio, and no open transaction in either session.
    EXPECT_EQ(preparadas(database()) + preparadas(master()), 0);
    EXPECT_EQ(scalar("select count(*) from orbek.transacao_sitio"), "0");
    EXPECT_FALSE(database().InTransaction());
    EXPECT_FALSE(master().InTransaction());
}

// The three steps tried here all come before the local commit, which is the point of decision. The
// exception thrown by the hook leaves Confirma, and once the unit is destroyed neither site may
// hold rows or prepared work, even where a site had already been prepared.
TEST_F(SitiosTest, AFailureBeforeTheDecisionLeavesBothSitesAsTheyWere) {
    for (EtapaDuasFases e :
         {EtapaDuasFases::AntesPrepararSitios, EtapaDuasFases::DepoisPrepararSitios, EtapaDuasFases::DepoisPrepararLocal}) {
        db::InterrompeDuasFases = [e](EtapaDuasFases agora) {
            if (agora == e) throw db::DatabaseError("falha de teste");
        };
        {
            db::TransacaoSitios t(database(), {&master()}, "sitios");
            escreveNosDois();
            EXPECT_THROW(t.Confirma(), db::DatabaseError);
        }
        // The hook is cleared before the checks, and the next round installs a new one holding its
        // own step.
        db::InterrompeDuasFases = nullptr;
        EXPECT_EQ(conta(database()), "0") << static_cast<int>(e);
        EXPECT_EQ(conta(master()), "0") << static_cast<int>(e);
        EXPECT_EQ(preparadas(database()) + preparadas(master()), 0) << static_cast<int>(e);
        EXPECT_FALSE(database().InTransaction());
        EXPECT_FALSE(master().InTransaction());
    }
}

// The expected counts show the rule of recovery: until the local commit, both sites go back to 0
// rows; after it, the master's prepared work must be committed too, giving 1 on each. No case may
// end with different counts on the two sites.
TEST_F(SitiosTest, ACrashAtEachStepIsResolvedWhenTheSiteIsOpenedAgain) {
    const struct {
        EtapaDuasFases etapa;
        const char* esperado;  // rows on each site after recovery
    } casos[] = {
        {EtapaDuasFases::AntesPrepararSitios, "0"},
        {EtapaDuasFases::DepoisPrepararSitios, "0"},
        {EtapaDuasFases::DepoisPrepararLocal, "0"},
        {EtapaDuasFases::DepoisConfirmarLocal, "1"},
    };
    for (const auto& c : casos) {
        // The backend's number has to be read while the session is alive; after the simulated
        // crash it is used to wait for that backend to disappear.
        const std::string pidLocal = scalar("select pg_backend_pid()");
        // The program dies at that step: both sessions end without another word.
        db::InterrompeDuasFases = [&](EtapaDuasFases agora) {
            if (agora != c.etapa) return;
            master().Close();
            database().Close();
            throw db::DatabaseError("queda de teste");
        };
        {
            db::TransacaoSitios t(database(), {&master()}, "sitios");
            escreveNosDois();
            EXPECT_THROW(t.Confirma(), db::DatabaseError);
        }
        db::InterrompeDuasFases = nullptr;
        // The local database is connected first because the master's pending work is decided from
        // it. The wait that follows, at most 200 turns of 25 ms or 5 seconds, is needed because
        // work of a session still alive is left alone, as the next test shows.
        database().connect(connectionString());
        // The server ends the dead session's backend shortly after its client left.
        for (int i = 0; i < 200 && scalar("select count(*) from pg_stat_activity where pid = $1::int", {pidLocal}) != "0"; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        db::Database& m = master();  // opened again: its pending work is resolved now
        EXPECT_EQ(conta(database()), c.esperado) << static_cast<int>(c.etapa);
        EXPECT_EQ(conta(m), c.esperado) << static_cast<int>(c.etapa);
        EXPECT_EQ(preparadas(database()) + preparadas(m), 0) << static_cast<int>(c.etapa);
        EXPECT_EQ(scalar("select count(*) from orbek.transacao_sitio"), "0") << static_cast<int>(c.etapa);
        // Each case inserts id 1 again, so the rows that survived this one are deleted on both
        // sites.
        database().execute("delete from public.sitio_teste");
        m.execute("delete from public.sitio_teste");
    }
}

TEST_F(SitiosTest, ALiveSessionsPreparedWorkIsNotTakenForACrash) {
    // This hook only looks and does not throw, so Confirma carries on to the end. It acts at the
    // step where both sites are prepared and neither is committed, when the work looks most like
    // the remains of a crash.
    db::InterrompeDuasFases = [](EtapaDuasFases agora) {
        if (agora != EtapaDuasFases::DepoisPrepararLocal) return;
        // Another opening of the master while this session is between its prepares and commits.
        db::Database outro;
        // The second session is connected directly and not through the link, so the registered
        // master session, in the middle of its commit, is left untouched; resolution is then
        // called by hand and must settle nothing.
        outro.connect(masterConexao());
        EXPECT_EQ(db::ResolvePendentesSitio(database(), outro), 0);
    };
    db::TransacaoSitios t(database(), {&master()}, "sitios");
    escreveNosDois();
    t.Confirma();
    EXPECT_EQ(conta(database()), "1");
    EXPECT_EQ(contaMasterDeFora(), "1");
}

TEST_F(SitiosTest, ReplicationModeIsOnInsideItsScopeAndOffAfterAnErrorOnEitherSite) {
    {
        // The unit is declared before the two mode objects, so C++ destroys it after them: the
        // mode is left on the master, then locally, and only then does the unit end.
        db::TransacaoSitios t(database(), {&master()}, "sitios");
        db::ModoReplicacao local(database()), remoto(master());
        EXPECT_EQ(modo(database()), "1");
        EXPECT_EQ(modo(master()), "1");
    }
    EXPECT_EQ(modo(database()), "0");
    EXPECT_EQ(modo(master()), "0");
    for (db::Database* falha : {&database(), &master()}) {
        try {
            db::TransacaoSitios t(database(), {&master()}, "sitios");
            db::ModoReplicacao local(database()), remoto(master());
            // A null primary key is refused by the server and leaves that site's transaction in
            // error. The loop does this once on each site, since the mode must go back to 0 on
            // both whichever one failed.
            falha->execute("insert into public.sitio_teste values (null, 'sem chave')");
            FAIL();
        } catch (const db::DatabaseError&) {
        }
        EXPECT_EQ(modo(database()), "0");
        EXPECT_EQ(modo(master()), "0");
        EXPECT_FALSE(database().InTransaction());
        EXPECT_FALSE(master().InTransaction());
    }
}

TEST_F(SitiosTest, InsideTheCallersTransactionNothingIsCommittedUntilTheCallerSays) {
    // The transaction is already open when the unit starts, so it belongs to the caller: Confirma
    // then commits nothing, and the master's transaction stays open beside the local one.
    database().StartTransaction();
    {
        db::TransacaoSitios t(database(), {&master()}, "sitios");
        escreveNosDois();
        t.Confirma();
    }
    EXPECT_TRUE(database().InTransaction());
    EXPECT_TRUE(master().InTransaction());
    EXPECT_EQ(contaMasterDeFora(), "0");
    // One call on the local database undoes the work on both sites, the master's included.
    db::DesfazSitios(database());
    EXPECT_EQ(conta(database()), "0");
    EXPECT_EQ(conta(master()), "0");

    // A unit that fails inside the caller's transaction takes back only its own writes.
    database().StartTransaction();
    database().execute("insert into public.sitio_teste values (2, 'antes')");
    try {
        db::TransacaoSitios t(database(), {&master()}, "sitios");
        escreveNosDois();
        // Id 1 was just written on the master by escreveNosDois, so this duplicate key makes the
        // unit fail after it has written on both sites.
        master().execute("insert into public.sitio_teste values (1, 'repetido')");
        FAIL();
    } catch (const db::DatabaseError&) {
    }
    EXPECT_TRUE(database().InTransaction());
    // The master must be usable again inside the same outer transaction, or the second unit below
    // could not write there.
    EXPECT_FALSE(master().InFailedTransaction());
    {
        db::TransacaoSitios t(database(), {&master()}, "sitios2");
        master().execute("insert into public.sitio_teste values (3, 'master')");
        t.Confirma();
    }
    db::ConfirmaSitios(database());
    // Row 2, written before the failed unit, survives and the unit's row 1 does not. On the master
    // only row 3 from the second unit remains, hence the count of 1.
    EXPECT_EQ(scalar("select string_agg(id::text, ',' order by id) from public.sitio_teste"), "2");
    EXPECT_EQ(contaMasterDeFora(), "1");
    EXPECT_FALSE(master().InTransaction());
    EXPECT_EQ(preparadas(database()) + preparadas(master()), 0);
}

} // namespace
} // namespace orbek::test
