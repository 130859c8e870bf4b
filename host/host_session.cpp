/*
 * Opens and owns one libpq connection, prepares it for the configured company, and lends it to
 * each library inside a transaction. The constructor either leaves a usable connection or throws,
 * so the other methods use conn_ without testing it. Statements go through exec, which turns a
 * server error into an exception; the few direct PQexec calls are those that need the result or
 * must not throw.
 */
#include "host/host_session.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace orbek::host {

namespace {

// Prefers the result's message and falls back to the connection's when there is no result or its
// text is empty. libpq ends its messages with a line break, which is trimmed so the text can sit
// inside a sentence.
std::string serverMessage(PGconn* conn, PGresult* res) {
    std::string m = res ? PQresultErrorMessage(res) : "";
    if (m.empty()) m = PQerrorMessage(conn);
    while (!m.empty() && (m.back() == '\n' || m.back() == ' ')) m.pop_back();
    return m;
}

// A connection as the settings' login with the given password (not checked here).
PGconn* connectAs(const HostSettings& settings, const std::string& password) {
    // Keys and values are parallel arrays matched by position. They hold bare pointers into the
    // settings and the password, which both outlive the call.
    std::vector<const char*> keys = {"host", "port", "dbname", "user", "password", "application_name"};
    std::vector<const char*> values = {settings.host.c_str(), settings.port.c_str(), settings.dbname.c_str(),
                                       settings.user.c_str(), password.c_str(), "orbek-host"};
    if (!settings.sslmode.empty()) {
        keys.push_back("sslmode");
        values.push_back(settings.sslmode.c_str());
    }
    if (!settings.sslrootcert.empty()) {
        keys.push_back("sslrootcert");
        values.push_back(settings.sslrootcert.c_str());
    }
    // libpq finds the end of the arrays by a null key, so this comes after the optional TLS pairs.
    keys.push_back(nullptr);
    values.push_back(nullptr);
    return PQconnectdbParams(keys.data(), values.data(), 0);
}

} // namespace

HostSession::HostSession(const HostSettings& settings) : settings_(settings) {
    if (settings.password.empty())
        throw std::runtime_error("A senha do usuário " + settings.user + " não está configurada: falta a configuração " +
                                 settings.passwordSetting + " (scripts/settings.env ou variável de ambiente).");
    conn_ = connectAs(settings, settings.password);
    // A failed attempt still returns an object that must be freed. The message belongs to it, so
    // it is copied before PQfinish.
    if (PQstatus(conn_) != CONNECTION_OK) {
        const std::string m = PQerrorMessage(conn_);
        PQfinish(conn_);
        conn_ = nullptr;
        throw std::runtime_error("Não foi possível conectar ao banco de dados como " + settings.user + ": " + m);
    }
    PGresult* r = PQexec(conn_, "select rolsuper from pg_roles where rolname = session_user");
    // Anything but exactly one row saying "f" counts as a superuser, so a failed query or an
    // absent role also refuses the login.
    const bool super = PQresultStatus(r) != PGRES_TUPLES_OK || PQntuples(r) != 1 ||
                       std::string(PQgetvalue(r, 0, 0)) != "f";
    PQclear(r);
    if (super) {
        PQfinish(conn_);
        conn_ = nullptr;
        throw std::runtime_error("O host não entra como superusuário do banco de dados.");
    }
    // What the ORBEK host does after its own login: language settings and the current company.
    exec("call orbek.set_nls_parameters()");
    const std::string company = std::to_string(settings.company);
    const char* v[] = {company.c_str()};
    exec("call pkg_orbek.set_empresa($1::double precision)", 1, v);
}

bool HostSession::passwordMatches(const std::string& password) const {
    // libpq treats an empty password as not given and may look for one elsewhere, so an empty text
    // is answered without connecting.
    if (password.empty()) return false;
    PGconn* c = connectAs(settings_, password);
    const bool ok = PQstatus(c) == CONNECTION_OK;
    PQfinish(c);
    return ok;
}

HostSession::~HostSession() {
    if (conn_) PQfinish(conn_);
}

void HostSession::exec(const char* sql) { exec(sql, 0, nullptr); }

// Values travel as text and the server works out their types, hence the casts in the SQL. Rows are
// accepted but discarded. The error text is copied before the result is cleared.
void HostSession::exec(const char* sql, int n, const char* const* values) {
    PGresult* r = PQexecParams(conn_, sql, n, nullptr, values, nullptr, nullptr, 0);
    const auto st = PQresultStatus(r);
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) {
        const std::string m = serverMessage(conn_, r);
        PQclear(r);
        throw std::runtime_error(m);
    }
    PQclear(r);
}

void HostSession::handShake(const std::function<void(PGconn*)>& dbSync) {
    const std::string language = std::to_string(settings_.language);
    const std::string company = std::to_string(settings_.company);
    const std::string server = serverName(settings_);
    // The rows point to the locals above and to settings_, so these must live until the loop ends.
    // A null pointer stands for the driver name.
    const std::pair<const char*, const std::string*> rows[] = {
        {"*BDE*SERVER NAME", &server},        {"*BDE*USER NAME", &settings_.user},
        {"*BDE*PASSWORD", &settings_.password}, {"*BDE*DEFAULT DRIVER", nullptr},
        {"*BDE*LANGUAGE", &language},          {"*BDE*DEFAULT COMPANY", &company}};
    const std::string driver = "POSTGRESQL";
    // Outside the try: if this fails, there is no transaction to roll back.
    exec("begin");
    try {
        int order = 0;
        for (const auto& [name, value] : rows) {
            const std::string n = std::to_string(++order);
            const char* v[] = {name, value ? value->c_str() : driver.c_str(), n.c_str()};
            exec("insert into orbek.orbek_session (name, c_value, n_value) values ($1, $2, $3::double precision)",
                 3, v);
        }
        // The library can see the uncommitted rows because it is given this same connection.
        dbSync(conn_);
        exec("commit");
    } catch (...) {
        // Uses PQexec directly because exec could throw here and replace the error being passed
        // on.
        PGresult* r = PQexec(conn_, "rollback");
        PQclear(r);
        throw;
    }
}

} // namespace orbek::host
