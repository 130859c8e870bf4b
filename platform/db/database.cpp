/*
 * Owns or borrows a libpq connection and runs statements, transactions and session setup on it.
 * Parameter values pass through Binding, execute sends them, and check turns a failed result into
 * a DatabaseError with a message for the user and the SQLSTATE. A session counter rises on attach,
 * connect and reconnect, which makes cached table columns stale. Databases are also listed by
 * alias, and their registered data sets are closed before the connection goes.
 */
#include "platform/db/database.h"

#include "platform/db/binding.h"
#include "platform/db/dataset.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"

#include <libpq-fe.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace orbek::db {

namespace detail {

std::string bindText(const Value& v) {
    switch (v.kind()) {
    case Value::Kind::Bool: return std::get<bool>(v.variant()) ? "1" : "0";
    case Value::Kind::Int: return std::to_string(std::get<std::int64_t>(v.variant()));
    case Value::Kind::Float: {
        double d = std::get<double>(v.variant());
        if (std::isnan(d)) return "NaN";
        if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
        char buf[64];
        // Writes the shortest digits that read back as the same double, with a point whatever the
        // locale: 0.1 becomes "0.1".
        auto [p, ec] = std::to_chars(buf, buf + sizeof buf, d);
        (void)ec;
        return std::string(buf, p);
    }
    case Value::Kind::DateTime: return std::get<DateTime>(v.variant()).toIso();
    default: return v.toString();
    }
}

Oid oidOfType(int fieldType) {
    switch (static_cast<FieldType>(fieldType)) {
    case FieldType::String:
    case FieldType::Memo: return 25;
    case FieldType::Integer: return 23;
    case FieldType::LargeInt: return 20;
    case FieldType::Float: return 1700;
    case FieldType::Boolean: return 16;
    case FieldType::Date: return 1082;
    case FieldType::Time: return 1083;
    case FieldType::DateTime: return 1114;
    case FieldType::Blob: return 17;
    default: return 0;
    }
}

// Prepares parallel arrays in the shape PQexecParams takes. The pointers refer to this object's
// own buffers, so it has to outlive the call that uses them.
Binding::Binding(const std::vector<Value>& values, const std::vector<Oid>& types) {
    const size_t n = values.size();
    text_.resize(n);
    bytes_.resize(n);
    ptrs_.assign(n, nullptr);
    lengths_.assign(n, 0);
    formats_.assign(n, 0);
    types_.assign(n, 0);
    for (size_t i = 0; i < n; ++i) {
        const Value& v = values[i];
        if (i < types.size()) types_[i] = types[i];
        // The pointer stays null, which libpq sends as SQL NULL.
        if (v.isNullOrEmpty()) continue;
        if (v.kind() == Value::Kind::Bytes) {
            bytes_[i] = std::get<Bytes>(v.variant());
            ptrs_[i] = reinterpret_cast<const char*>(bytes_[i].data());
            // data() of an empty vector may be null, and that would turn an empty blob into NULL.
            if (bytes_[i].empty()) ptrs_[i] = "";
            lengths_[i] = static_cast<int>(bytes_[i].size());
            formats_[i] = 1;
            types_[i] = 17;  // bytea
            continue;
        }
        text_[i] = bindText(v);
        // The server takes a text up to its first NUL: refused rather than stored shortened.
        if (text_[i].find('\0') != std::string::npos)
            throw DatabaseError("O texto informado contém um caractere nulo (código 0), que não pode ser gravado. "
                                "Remova-o e tente novamente.");
        // Refused here with the same SQLSTATE the server would give, so the bad text never reaches
        // it and cannot abort an open transaction.
        if (!utf8Valido(text_[i])) throw DatabaseError(kTextoInvalido, "22021");
    }
    // Pointers are taken once the texts are final. text_ must not grow after this: short strings
    // may hold their characters inside the string object, which would move.
    for (size_t i = 0; i < n; ++i)
        if (!values[i].isNullOrEmpty() && values[i].kind() != Value::Kind::Bytes) ptrs_[i] = text_[i].c_str();
}

} // namespace detail

namespace {

struct Alias {
    std::string name;
    Database* db;
};
// Never destroyed: database objects held in statics unregister themselves at exit.
std::vector<Alias>& aliases() {
    static auto* a = new std::vector<Alias>;
    return *a;
}

void unregisterAlias(Database* db) {
    auto& a = aliases();
    a.erase(std::remove_if(a.begin(), a.end(), [db](const Alias& x) { return x.db == db; }), a.end());
}

} // namespace

void ResultDeleter::operator()(PGresult* r) const { PQclear(r); }

// Walks the text one character at a time; the lead byte fixes the length and the range of the
// second byte. C3 A7 passes as one character, while a lone E7 followed by "a" fails, because 61 is
// below 80. An empty text is valid.
bool utf8Valido(std::string_view texto) {
    const auto* p = reinterpret_cast<const unsigned char*>(texto.data());
    const std::size_t n = texto.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t len;
        unsigned char min2 = 0x80, max2 = 0xBF;  // the second byte's range
        if (c >= 0xC2 && c <= 0xDF) {
            len = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            len = 3;
            if (c == 0xE0) min2 = 0xA0;  // overlong
            if (c == 0xED) max2 = 0x9F;  // surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4;
            if (c == 0xF0) min2 = 0x90;  // overlong
            if (c == 0xF4) max2 = 0x8F;  // past U+10FFFF
        } else {
            return false;
        }
        // The length test comes first, so a character cut off at the end is rejected before bytes
        // past the text are read.
        if (i + len > n || p[i + 1] < min2 || p[i + 1] > max2) return false;
        for (std::size_t k = 2; k < len; ++k)
            if (p[i + k] < 0x80 || p[i + k] > 0xBF) return false;
        i += len;
    }
    return true;
}

// Looks for SQLSTATE class 08, which check and Reconnect set when the session is gone. The errors
// from connect and requireConnection carry no state, so they don't count as a lost connection.
bool isConnectionLost(const std::exception& e) {
    const auto* d = dynamic_cast<const DatabaseError*>(&e);
    return d && d->sqlState().rfind("08", 0) == 0;
}

Database* findDatabase(std::string_view alias) {
    for (const auto& a : aliases())
        if (sameName(a.name, alias)) return a.db;
    return nullptr;
}

Database& databaseByAlias(std::string_view alias) {
    if (Database* db = findDatabase(alias)) return *db;
    throw DatabaseError("Banco de dados '" + std::string(alias) + "' não encontrado.");
}

Database::Database() = default;

Database::Database(std::string databaseName) { setDatabaseName(std::move(databaseName)); }

Database::~Database() {
    // Closing data sets may throw, and an exception leaving a destructor would end the program.
    // The alias is removed either way.
    try {
        Close();
    } catch (...) {
    }
    unregisterAlias(this);
}

void Database::setDatabaseName(std::string name) {
    // The old alias goes first, so giving the same name again is not a clash with itself. If
    // another database holds the name, the throw comes before registration, so a constructor that
    // fails here leaves no entry behind. An empty name just unregisters.
    unregisterAlias(this);
    name_ = std::move(name);
    if (name_.empty()) return;
    if (Database* other = findDatabase(name_); other && other != this)
        throw DatabaseError("O banco de dados '" + name_ + "' já está registrado.");
    aliases().push_back({name_, this});
}

// Borrows a connection: Close will forget it without finishing it, so the caller keeps ownership.
void Database::attach(PGconn* conn) {
    Close();
    conn_ = conn;
    owned_ = false;
    ++session_;
    startSession();
}

// The session's own settings. Sent outside the statement count: it is the session's setup, not a
// statement of the caller. A borrowed session inside a failed transaction takes nothing; it keeps
// the server's limit until its next session.
void Database::startSession() {
    if (!conn_ || PQstatus(conn_) != CONNECTION_OK || InFailedTransaction()) return;
    // The value is in milliseconds, and 0 means no limit in PostgreSQL. The result is discarded,
    // so a failure to set it goes unreported.
    const std::string sql = "set lock_timeout = " + std::to_string(lockTimeoutMs_ < 0 ? 0 : lockTimeoutMs_);
    PQclear(PQexec(conn_, sql.c_str()));
}

void Database::setLockTimeout(int ms) {
    lockTimeoutMs_ = ms < 0 ? 0 : ms;
    startSession();
}

// Caches column names per table for the current session. Position is attnum - 1, and dropped
// columns leave an empty name: with column 2 of 3 dropped, names holds the first, "" and the
// third. An unknown table gives no rows, and that empty answer is cached too, so pass readAgain
// after creating or altering a table. Don't keep the reference across a re-read or a new session.
const Database::TableColumns& Database::tableColumns(const std::string& table, bool readAgain) {
    if (tablesSession_ != session_) {
        tables_.clear();
        tablesSession_ = session_;
    }
    auto it = tables_.find(table);
    if (it != tables_.end() && !readAgain) return it->second;
    if (it != tables_.end()) tables_.erase(it);
    // The catalog is read outside the statement count, as the session's setup is.
    TableColumns t;
    const char* nome = table.c_str();
    Result r(PQexecParams(requireConnection(),
                          "select a.attrelid::oid, a.attnum, a.attname from pg_catalog.pg_attribute a"
                          " where a.attrelid = to_regclass($1) and a.attnum > 0 and not a.attisdropped",
                          1, nullptr, &nome, nullptr, nullptr, 0),
             ResultDeleter());
    check(r.get());
    for (int i = 0; i < PQntuples(r.get()); ++i) {
        t.oid = static_cast<unsigned>(std::strtoul(PQgetvalue(r.get(), i, 0), nullptr, 10));
        const int n = std::atoi(PQgetvalue(r.get(), i, 1));
        if (n > static_cast<int>(t.names.size())) t.names.resize(static_cast<size_t>(n));
        t.names[static_cast<size_t>(n - 1)] = PQgetvalue(r.get(), i, 2);
    }
    return tables_.emplace(table, std::move(t)).first->second;
}

void Database::connect(const std::string& connectionString) {
    Close();
    PGconn* c = PQconnectdb(connectionString.c_str());
    if (PQstatus(c) != CONNECTION_OK) {
        // The message belongs to the connection, so it is copied before PQfinish, which is
        // required even after a failed attempt.
        std::string msg = PQerrorMessage(c);
        PQfinish(c);
        while (!msg.empty() && (msg.back() == '\n' || msg.back() == ' ')) msg.pop_back();
        throw DatabaseError("Não foi possível conectar ao banco de dados: " + msg);
    }
    conn_ = c;
    owned_ = true;
    ++session_;
    // Server notices ("table does not exist, skipping") are not for the plant's users.
    PQsetNoticeProcessor(c, [](void*, const char*) {}, nullptr);
    // Runs before AfterConnect, so statements in that handler already work under the lock limit.
    startSession();
    if (AfterConnect) AfterConnect(*this);
}

void Database::Close() {
    // Data sets close while the connection still exists, since closing them may need it.
    CloseDataSets();
    if (conn_ && owned_) PQfinish(conn_);
    conn_ = nullptr;
    owned_ = false;
}

bool Database::Connected() const { return conn_ && PQstatus(conn_) == CONNECTION_OK; }

// Resets the same PGconn, so ownership is unchanged. Data sets are not closed here, but any open
// transaction and session settings are lost; startSession and AfterConnect set the session up
// again.
void Database::Reconnect() {
    PGconn* c = requireConnection();
    PQreset(c);
    ++session_;
    if (PQstatus(c) != CONNECTION_OK) {
        std::string msg = PQerrorMessage(c);
        while (!msg.empty() && (msg.back() == '\n' || msg.back() == ' ')) msg.pop_back();
        throw DatabaseError("Não foi possível reconectar ao banco de dados: " + msg, "08001");
    }
    startSession();
    if (AfterConnect) AfterConnect(*this);
}

PGconn* Database::requireConnection() const {
    if (!conn_) throw DatabaseError("O banco de dados '" + name_ + "' não está conectado.");
    return conn_;
}

// Returns quietly on success, including an empty statement, and throws otherwise. The order
// matters: a lost connection outranks whatever the result says, then the server's message is used,
// then the connection's, then a general text. A deadlock, 40P01, reaches the user as
// kRegistroEmUso with the server's message kept as detail. A null result counts as a failure.
void Database::check(PGresult* r) const {
    ExecStatusType st = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
    if (st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK || st == PGRES_EMPTY_QUERY) return;
    std::string msg, state, detail;
    if (r) {
        if (const char* m = PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY)) msg = m;
        if (const char* s = PQresultErrorField(r, PG_DIAG_SQLSTATE)) state = s;
        if (const char* d = PQresultErrorField(r, PG_DIAG_MESSAGE_DETAIL)) detail = d;
    }
    // The session is gone: whatever the server or the client library said, the user is told so.
    if (conn_ && PQstatus(conn_) == CONNECTION_BAD) throw DatabaseError(kConexaoPerdida, "08006");
    if (msg.empty() && conn_) msg = PQerrorMessage(conn_);
    while (!msg.empty() && (msg.back() == '\n' || msg.back() == ' ')) msg.pop_back();
    if (msg.empty()) msg = "Falha na comunicação com o banco de dados.";
    // The server's text for invalid bytes quotes them: the user gets the plain refusal.
    if (state == "22021") throw DatabaseError(kTextoInvalido, state);
    // Lock time limit, deadlock, serialization failure: another session holds the rows.
    if (state == "55P03" || state == "40P01" || state == "40001")
        throw DatabaseError(kRegistroEmUso, state, detail.empty() ? msg : msg + "\n" + detail);
    throw DatabaseError(msg, state, detail);
}

Result Database::execute(const std::string& sql, const std::vector<Value>& params) {
    PGconn* c = requireConnection();
    // Binding comes before the count, so a statement refused for a bad text is not counted. No
    // types are passed, which leaves typing to the server except for blobs.
    detail::Binding b(params);
    ++statements_;
    Result r(PQexecParams(c, sql.c_str(), b.count(), b.types(), b.values(), b.lengths(), b.formats(), 0),
             ResultDeleter());
    check(r.get());
    return r;
}

long long Database::executeCount(const std::string& sql, const std::vector<Value>& params) {
    Result r = execute(sql, params);
    const char* n = PQcmdTuples(r.get());
    // Commands that report no row count give an empty string, which becomes 0.
    return n && *n ? std::atoll(n) : 0;
}

bool Database::InTransaction() const {
    if (!conn_) return false;
    // A lost connection reports "unknown": nothing is open on the server any more.
    const PGTransactionStatusType st = PQtransactionStatus(conn_);
    return st == PQTRANS_ACTIVE || st == PQTRANS_INTRANS || st == PQTRANS_INERROR;
}

bool Database::InFailedTransaction() const {
    return conn_ && PQtransactionStatus(conn_) == PQTRANS_INERROR;
}

void Database::StartTransaction() {
    if (InTransaction()) throw DatabaseError("Já existe uma transação ativa.");
    execute("BEGIN");
}

void Database::Commit() {
    PGconn* c = requireConnection();
    PGTransactionStatusType st = PQtransactionStatus(c);
    if (st == PQTRANS_IDLE) throw DatabaseError("Nenhuma transação ativa para confirmar.");
    // In a failed transaction the server would answer COMMIT by rolling back. Doing it here closes
    // the transaction, and the throw tells the caller that nothing was saved.
    if (st == PQTRANS_INERROR) {
        execute("ROLLBACK");
        throw DatabaseError("A transação foi desfeita: um comando anterior falhou.");
    }
    Result r = execute("COMMIT");
    // The server can accept COMMIT and still roll back; the command tag is what tells the two
    // apart.
    if (std::string(PQcmdStatus(r.get())) == "ROLLBACK")
        throw DatabaseError("A transação foi desfeita pelo servidor.");
}

void Database::Rollback() {
    // Makes the call harmless in cleanup code, including after a lost connection, where nothing is
    // left to undo.
    if (!InTransaction()) return;
    execute("ROLLBACK");
}

// Saves several data sets in one transaction, so either all their changes are stored or none. It
// starts its own transaction and therefore throws if one is already active.
void Database::ApplyUpdates(const std::vector<DataSet*>& dataSets) {
    StartTransaction();
    try {
        for (DataSet* ds : dataSets) ds->ApplyUpdates();
        Commit();
    } catch (...) {
        // A failure while rolling back is swallowed, so that the throw below passes on the first
        // error, the one that explains what went wrong.
        try {
            Rollback();
        } catch (...) {
        }
        throw;
    }
    // Runs after the commit has succeeded; on failure CommitUpdates is never reached.
    for (DataSet* ds : dataSets) ds->CommitUpdates();
}

void Database::CloseDataSets() {
    // Works on a copy, because closing a data set may change the registered list.
    auto copy = dataSets_;
    for (DataSet* ds : copy) ds->Close();
}

void Database::registerDataSet(DataSet* ds) {
    if (std::find(dataSets_.begin(), dataSets_.end(), ds) == dataSets_.end()) dataSets_.push_back(ds);
}

void Database::unregisterDataSet(DataSet* ds) {
    dataSets_.erase(std::remove(dataSets_.begin(), dataSets_.end(), ds), dataSets_.end());
}

} // namespace orbek::db
