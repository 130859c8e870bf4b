#pragma once
// The database object: one libpq connection, borrowed (the host's handle, never closed here) or
// owned (opened from a connection string). Queries find it by its alias ("Data_Base").
//
// The connection runs in autocommit, as the host's session does: each statement commits by
// itself unless StartTransaction() opened a transaction. InTransaction() reads the connection's
// real state, so a transaction the host opened on a borrowed handle counts too.
//
// A lost connection (server restarted, network down, session ended by an administrator) raises
// DatabaseError with kConexaoPerdida and SQLSTATE 08006 on the statement that finds it; it is
// then not in a transaction (what was open is gone with the session). Reconnect() opens the
// session again on the same handle.
#include "platform/db/lines.h"
#include "platform/db/value.h"

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

typedef struct pg_conn PGconn;
typedef struct pg_result PGresult;

namespace orbek::db {

class DataSet;

// The library's shared database alias.
inline constexpr const char* kDataBaseAlias = "Data_Base";

// The message of a lost connection.
inline constexpr const char* kConexaoPerdida = "A conexão com o banco de dados foi perdida!";
// A lost connection: a DatabaseError of SQLSTATE class 08.
bool isConnectionLost(const std::exception& e);

// The message of a text whose bytes are not valid UTF-8 (refused before it reaches the server, and
// the server's own refusal of one, SQLSTATE 22021): the bytes themselves are never shown.
inline constexpr const char* kTextoInvalido =
    "O texto informado contém caracteres inválidos (bytes que não formam texto UTF-8), que não podem ser "
    "gravados. Corrija-o e tente novamente.";
// True when the bytes are well-formed UTF-8 (no overlong form, no surrogate, nothing past U+10FFFF).
bool utf8Valido(std::string_view texto);
// The message of a statement refused because another session holds what it needs: a lock held
// past the session's lock time limit, a deadlock, a serialization failure. The server's own text
// goes to the error's detail.
inline constexpr const char* kRegistroEmUso = "Registro em uso por outro usuário! Tente novamente.";
// The longest a statement waits for a row or table another session holds, by default.
inline constexpr int kLimiteEsperaBloqueioMs = 10000;

// Owns a PGresult.
struct ResultDeleter {
    void operator()(PGresult* r) const;
};
using Result = std::shared_ptr<PGresult>;

class Database {
public:
    Database();
    explicit Database(std::string databaseName);  // registers the alias at once
    ~Database();                                  // closes an owned connection, detaches a borrowed one
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Alias under which queries find this object (case-insensitive); setting it registers it,
    // an empty name unregisters it.
    const std::string& DatabaseName() const { return name_; }
    void setDatabaseName(std::string name);

    // Borrows the host's connection: no login, same session, same transaction. Closes the data
    // sets of this database first. The handle is never closed by this object.
    void attach(PGconn* conn);
    // Opens and owns a connection; runs AfterConnect. Raises DatabaseError when it fails.
    void connect(const std::string& connectionString);
    // Closes every data set of this database, then closes (owned) or forgets (borrowed) the handle.
    void Close();
    bool Connected() const;
    // Opens the session again after the connection was lost: the same handle (owned or the host's
    // borrowed one, which comes back for the host as well) with the same parameters, then
    // AfterConnect. Data sets keep their rows; statements prepared on the old session are
    // prepared again when needed. Raises DatabaseError when the server cannot be reached.
    void Reconnect();
    // Grows with each session of the handle (connect, attach, Reconnect).
    unsigned long sessionNumber() const { return session_; }
    PGconn* handle() const { return conn_; }
    bool ownsConnection() const { return owned_; }

    // The longest a statement of this session waits for a row or table another session holds
    // locked (milliseconds; 0: no limit). Set on each session the object opens or borrows (the
    // server's lock_timeout) and at once when connected; a statement that waits longer is refused
    // with kRegistroEmUso and its transaction keeps nothing of it.
    int LockTimeout() const { return lockTimeoutMs_; }
    void setLockTimeout(int ms);

    // Runs after connect() logged in by itself and after Reconnect() (not after attach()).
    std::function<void(Database&)> AfterConnect;

    // "NAME=value" lines handed over by the host.
    Lines& Params() { return params_; }
    const Lines& Params() const { return params_; }

    void StartTransaction();  // refuses when a transaction is already open
    void Commit();
    void Rollback();
    bool InTransaction() const;
    // Inside a transaction in which a statement failed: every statement but a rollback is refused.
    bool InFailedTransaction() const;
    // Starts a transaction, applies the cached updates of each data set in order, commits and
    // clears their caches; on failure rolls back (caches and database as before) and re-raises.
    void ApplyUpdates(const std::vector<DataSet*>& dataSets);

    // Closes every open data set that uses this database.
    void CloseDataSets();

    // Statements sent on this connection since creation or the last reset (one per round trip).
    long long statementCount() const { return statements_; }
    void resetStatementCount() { statements_ = 0; }

    // Low-level execution with positional "$1".. placeholders, all values bound (an empty text as
    // NULL). Raises DatabaseError with the server's message and SQLSTATE on failure.
    Result execute(const std::string& sql, const std::vector<Value>& params = {});
    // execute() and the number of rows the statement touched.
    long long executeCount(const std::string& sql, const std::vector<Value>& params = {});

    // --- used by the data sets ---
    // A table's oid and its columns by number (names as the server keeps them; dropped columns
    // empty), read once per session (again when asked: a table made anew has another oid); oid 0
    // when the server knows no such table.
    struct TableColumns {
        unsigned oid = 0;
        std::vector<std::string> names;  // names[n - 1] is column n
    };
    const TableColumns& tableColumns(const std::string& table, bool readAgain = false);
    void registerDataSet(DataSet* ds);
    void unregisterDataSet(DataSet* ds);
    void countStatement() { ++statements_; }
    PGconn* requireConnection() const;  // raises when not connected
    // Raises DatabaseError for a failed result (null result or error status).
    void check(PGresult* r) const;

private:
    std::string name_;
    PGconn* conn_ = nullptr;
    bool owned_ = false;
    Lines params_;
    long long statements_ = 0;
    unsigned long session_ = 0;
    std::vector<DataSet*> dataSets_;
    int lockTimeoutMs_ = kLimiteEsperaBloqueioMs;
    std::map<std::string, TableColumns> tables_;
    unsigned long tablesSession_ = 0;
    void startSession();
};

// Alias registry (case-insensitive names).
Database* findDatabase(std::string_view alias);
// Raises DatabaseError "Banco de dados 'X' não encontrado." when the alias is unknown.
Database& databaseByAlias(std::string_view alias);

} // namespace orbek::db
