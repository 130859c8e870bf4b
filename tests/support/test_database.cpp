/*
 * Gives the test process its own PostgreSQL database by cloning a template, and drops it at exit.
 * databaseName() clones once, on its first call; connectionString() and extraDatabase() go through
 * it, so either one creates the database when needed. The clones' names stay in file-level
 * variables for dropDatabase(), which an exit handler also calls. Administrative statements each
 * open a short connection to the "postgres" database, because a session cannot drop the database
 * it is connected to.
 */
#include "tests/support/test_database.h"

#include <libpq-fe.h>

#include <cctype>
#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <unistd.h>
#include <vector>

namespace orbek::test {

std::string ambienteOu(const char* nome, const char* padrao) {
    const char* v = std::getenv(nome);
    // A variable that is set but empty counts as unset.
    return v && *v ? v : padrao;
}

namespace {

std::string env(const char* name, const char* fallback) { return ambienteOu(name, fallback); }

// Quotes a value for a libpq connection string: it's becomes 'it\'s'. The quotes also let an empty
// value or one with spaces through.
std::string quoteValue(const std::string& v) {
    std::string out = "'";
    for (char c : v) {
        if (c == '\'' || c == '\\') out += '\\';
        out += c;
    }
    return out + "'";
}

std::string conninfo(const std::string& db, const std::string& user, const std::string& password) {
    const auto& s = dbSettings();
    return "host=" + quoteValue(s.host) + " port=" + quoteValue(s.port) + " dbname=" + quoteValue(db) +
           " user=" + quoteValue(user) + " password=" + quoteValue(password) +
           " connect_timeout=10 application_name=orbek_test";
}

void adminExec(const std::string& sql, const std::string& db = "postgres") {
    const auto& s = dbSettings();
    PGconn* c = PQconnectdb(conninfo(db, s.dbaUser, s.dbaPassword).c_str());
    if (PQstatus(c) != CONNECTION_OK) {
        // The message is copied before PQfinish releases the memory it points to; the result's
        // message below is copied before PQclear for the same reason.
        std::string msg = PQerrorMessage(c);
        PQfinish(c);
        throw std::runtime_error("test database: cannot connect to the cluster (is it started? "
                                 "scripts/pg.sh ensure): " + msg);
    }
    PGresult* r = PQexec(c, sql.c_str());
    bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
    std::string msg = ok ? "" : PQresultErrorMessage(r);
    PQclear(r);
    PQfinish(c);
    if (!ok) throw std::runtime_error("test database: " + sql + ": " + msg);
}

// A clone of the template, set up as the installation's databases: the search path, and the logins
// (the groups) connect, nobody else, and create no temporary objects.
void criaClone(const std::string& banco) {
    // The name goes into the SQL unquoted, so it must be a plain lower-case identifier, as the
    // callers build it.
    adminExec("create database " + banco + " template " + dbSettings().templateDb);
    adminExec("alter database " + banco + " set search_path = \"$user\", public, oracle");
    adminExec("revoke connect, temporary on database " + banco + " from public");
    adminExec("grant connect on database " + banco + " to orbek_leitura");
}

std::once_flag created;
std::string name;
bool exists = false;
std::vector<std::string> extras;

// An exception leaving an exit handler would terminate the process, so a failed drop is swallowed
// here.
void dropAtExit() {
    try {
        dropDatabase();
    } catch (...) {
    }
}

} // namespace

const DbSettings& dbSettings() {
    // Read from the environment once; later changes to the variables have no effect.
    static const DbSettings s{env("ORBEK_PGHOST", "127.0.0.1"), env("ORBEK_PGPORT", "55432"),
                              env("ORBEK_DBA_USER", "orbek_dba"), env("ORBEK_DBA_PASSWORD", "orbek_dba_pw"),
                              env("ORBEK_TEMPLATE_DB", "orbek_template")};
    return s;
}

const std::string& databaseName() {
    // If the cloning throws, call_once leaves the flag unset and the next call tries again.
    std::call_once(created, [] {
        char exe[512] = {};
        ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
        std::string base = n > 0 ? std::string(exe, static_cast<size_t>(n)) : "test";
        base = base.substr(base.find_last_of('/') + 1);
        std::string clean;
        for (char c : base) clean += (std::isalnum(static_cast<unsigned char>(c)) ? static_cast<char>(std::tolower(c)) : '_');
        // An executable "Smtp-Tests" with process id 42 gives "orbek_t_smtp_tests_42". The id
        // keeps parallel runs apart, and the cut at 40 keeps the name within PostgreSQL's 63
        // bytes.
        name = "orbek_t_" + clean.substr(0, 40) + "_" + std::to_string(getpid());
        criaClone(name);
        exists = true;
        std::atexit(dropAtExit);
    });
    return name;
}

std::string connectionString() {
    const auto& s = dbSettings();
    return conninfo(databaseName(), s.dbaUser, s.dbaPassword);
}

std::string connectionString(const std::string& user, const std::string& password) {
    return conninfo(databaseName(), user, password);
}

std::string extraDatabase(const std::string& suffix) {
    std::string clean;
    for (char c : suffix) clean += (std::isalnum(static_cast<unsigned char>(c)) ? static_cast<char>(std::tolower(c)) : '_');
    // "Site-Mestre" adds "_site_mestre". Suffixes that agree in their first 12 cleaned characters
    // give the same name, and the second creation throws.
    const std::string extra = databaseName() + "_" + clean.substr(0, 12);
    criaClone(extra);
    extras.push_back(extra);
    return extra;
}

std::string connectionStringOf(const std::string& database) {
    const auto& s = dbSettings();
    return conninfo(database, s.dbaUser, s.dbaPassword);
}

// Prepared transactions a test left behind keep a database from being dropped (ROLLBACK PREPARED
// runs only outside a transaction block, one statement each).
void rollbackPrepared(const std::string& db) {
    const auto& s = dbSettings();
    PGconn* c = PQconnectdb(conninfo(db, s.dbaUser, s.dbaPassword).c_str());
    if (PQstatus(c) == CONNECTION_OK) {
        // The view covers the whole cluster, but a prepared transaction can be ended only from its
        // own database, hence the filter and the connection to db. %L quotes the identifier as a
        // literal.
        PGresult* r = PQexec(c, "select format('rollback prepared %L', gid) from pg_prepared_xacts "
                                "where database = current_database()");
        std::vector<std::string> comandos;
        if (PQresultStatus(r) == PGRES_TUPLES_OK)
            for (int i = 0; i < PQntuples(r); ++i) comandos.emplace_back(PQgetvalue(r, i, 0));
        PQclear(r);
        // Failures are ignored here; a transaction that remains makes the drop itself fail.
        for (const auto& cmd : comandos) PQclear(PQexec(c, cmd.c_str()));
    }
    PQfinish(c);
}

void dropDatabase() {
    // Each extra has its own try, so one failure does not keep the others or the main database
    // from being dropped.
    for (const auto& e : extras) {
        try {
            rollbackPrepared(e);
            adminExec("drop database if exists " + e + " with (force)");
        } catch (...) {
        }
    }
    extras.clear();
    if (!exists) return;
    // Cleared before the drop, so the exit handler does not repeat it after a direct call.
    // databaseName() keeps returning the old name and does not clone again.
    exists = false;
    rollbackPrepared(name);
    // "with (force)" ends sessions that tests left open, which would otherwise block the drop.
    adminExec("drop database if exists " + name + " with (force)");
}

} // namespace orbek::test
