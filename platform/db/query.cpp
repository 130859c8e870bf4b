/*
 * Runs an SQL text with named parameters through libpq and writes changed rows back. A change of
 * the SQL lines closes the query, drops its prepared statement and parses the text into parsed_
 * and params_, whose order is that of $1, $2 and so on. Opening goes through openRows() to run(),
 * which fills parameters from the master's row, binds them and executes. A row is saved by
 * applyRow(): an update object's statement gets row checks from rowChecked(), and keepWritten()
 * stores what the server returned; without an update object, applyGenerated() builds the
 * statement.
 */
#include "platform/db/query.h"

#include "platform/db/binding.h"
#include "platform/db/data_source.h"
#include "platform/db/dataset_impl.h"
#include "platform/db/errors.h"
#include "platform/db/sql_params.h"

#include <libpq-fe.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <map>
#include <mutex>

namespace orbek::db {
namespace {

// Oracle gives unquoted names in capitals; the server here folds them to small letters. A name
// made only of small letters, digits and '_' came unquoted (or quoted the same way): give it in
// capitals. Anything else (capitals, blanks, accents) was a quoted alias: keep it as written.
std::string oracleName(const char* pg) {
    // A null name gives "". "item_1" becomes "ITEM_1", while "Item" is returned unchanged at its
    // first letter.
    std::string s = pg ? pg : "";
    for (char c : s)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '$' || c == '#')) return s;
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return s;
}

// Gives a name in the form a statement needs. Capitals, blanks and accents need the quotes,
// because the server folds unquoted names to small letters; a quote inside is doubled, so a"b
// becomes "a""b".
std::string quoteIdent(const std::string& name) {
    bool plain = !name.empty() && !(name[0] >= '0' && name[0] <= '9');
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) plain = false;
    if (plain) return name;
    std::string out = "\"";
    for (char c : name) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

int sizeOf(unsigned oid, int fmod) {
    // The server's modifier counts 4 more than the declared length: varchar(30) arrives as 34 and
    // gives 30. With no limit it is -1, which falls through to 0.
    if ((oid == 1043 || oid == 1042) && fmod > 4) return fmod - 4;  // varchar(n), char(n)
    return 0;
}

const char* kindText(UpdateKind k) {
    switch (k) {
    case UpdateKind::Insert: return "inclusão";
    case UpdateKind::Modify: return "alteração";
    case UpdateKind::Delete: return "exclusão";
    }
    return "";
}

bool blank(const std::string& s) { return s.find_first_not_of(" \t\r\n") == std::string::npos; }

// An UPDATE or DELETE that touched no row: the row is gone or someone changed it.
void checkTouched(PGresult* r, bool exactlyOne) {
    // The command tag, such as "UPDATE 3", tells what ran. Without exactlyOne, other tags (an
    // INSERT, the SELECT of a procedure call) pass unchecked and an UPDATE may touch several rows;
    // with it, anything but one row is refused.
    std::string status = PQcmdStatus(r);
    if (status.rfind("UPDATE", 0) != 0 && status.rfind("DELETE", 0) != 0 && !exactlyOne) return;
    const char* n = PQcmdTuples(r);
    long long rows = n && *n ? std::atoll(n) : 0;
    if (rows == 0 || (exactlyOne && rows != 1))
        throw DatabaseError("O registro não foi encontrado ou foi alterado por outro usuário.");
}

int nextStatementId() {
    // One counter serves both name prefixes and all threads, so a name is not given twice in the
    // process.
    static std::atomic<int> id{0};
    return ++id;
}

// An update object sends the same statement for every row of a save: it is prepared once per
// session (outside the statement count, as the session's other setup) and then only executed.
// Outside a transaction, a statement the server no longer knows (the session's statements were
// discarded) or whose table changed is prepared again once.
Result executeUpdate(Database& db, const std::string& sql, const std::vector<Value>& params) {
    static std::mutex guard;
    // For each session, the statement text leads to its prepared name. The map is shared by all
    // threads, hence the lock around its use.
    static std::map<std::pair<PGconn*, int>, std::map<std::string, std::string>> prepared;
    PGconn* c = db.requireConnection();
    const std::pair<PGconn*, int> session{c, PQbackendPID(c)};  // a new session has a server process of its own
    detail::Binding b(params);
    for (int attempt = 0;; ++attempt) {
        std::string name;
        {
            std::lock_guard<std::mutex> lock(guard);
            auto& bySql = prepared[session];
            // Once a session holds 100 texts, a new one runs unprepared through db.execute(),
            // while those already in the map go on using their names.
            if (auto it = bySql.find(sql); it != bySql.end()) name = it->second;
            else if (bySql.size() >= 100) return db.execute(sql, params);
        }
        if (name.empty()) {
            name = "orbek_u" + std::to_string(nextStatementId());
            // No parameter types are given, so the server infers them from the statement. The name
            // enters the map only after check() has passed, so a failed prepare leaves nothing
            // behind to execute.
            Result p(PQprepare(c, name.c_str(), sql.c_str(), b.count(), nullptr), ResultDeleter());
            db.check(p.get());
            std::lock_guard<std::mutex> lock(guard);
            prepared[session][sql] = name;
        }
        db.countStatement();
        Result r(PQexecPrepared(c, name.c_str(), b.count(), b.values(), b.lengths(), b.formats(), 0), ResultDeleter());
        const char* state = r ? PQresultErrorField(r.get(), PG_DIAG_SQLSTATE) : nullptr;
        // 26000 is an unknown statement name; 0A000 is what a cached plan gives when its result
        // type changed. Forgetting the name makes the second pass prepare under a new one, since
        // the old name may still exist on the server. In a failed transaction the server would
        // refuse the retry as well, so the error is raised at once.
        const bool stale = state && (std::string(state) == "26000" || std::string(state) == "0A000");
        if (stale && attempt == 0 && !db.InFailedTransaction()) {
            std::lock_guard<std::mutex> lock(guard);
            prepared[session].erase(sql);
            continue;
        }
        db.check(r.get());
        return r;
    }
}

} // namespace

Lines& UpdateSQL::SQL(UpdateKind k) {
    switch (k) {
    case UpdateKind::Insert: return insert_;
    case UpdateKind::Delete: return delete_;
    default: return modify_;
    }
}

// The first value that is not null fixes a type still Unknown, and later values do not change it:
// 5 followed by a text leaves Integer. A null leaves the type open for the next value.
void Param::setValue(const Value& v) {
    if (type_ == FieldType::Unknown) {
        switch (v.kind()) {
        case Value::Kind::Bool: type_ = FieldType::Boolean; break;
        case Value::Kind::Int: type_ = FieldType::Integer; break;
        case Value::Kind::Float: type_ = FieldType::Float; break;
        case Value::Kind::Text: type_ = FieldType::String; break;
        case Value::Kind::DateTime: type_ = FieldType::DateTime; break;
        case Value::Kind::Bytes: type_ = FieldType::Blob; break;
        case Value::Kind::Null: break;
        }
    }
    set(v);
}

// Follows the master's data source for master-detail.
class Query::MasterLink : public DataLink {
public:
    explicit MasterLink(Query& q) : q_(q) {}
    void activeChanged() override {
        // master_ must be cleared here, or later calls would follow a pointer to a source that is
        // gone.
        if (!DataSource()) {  // the master's source went away
            q_.master_ = nullptr;
            return;
        }
        q_.masterMoved();
    }
    // These events, edits of a master field included, all lead to masterMoved(), which compares
    // the parameter values first. An event that leaves them equal costs no query.
    void dataSetChanged() override { q_.masterMoved(); }
    void dataSetScrolled(int) override { q_.masterMoved(); }
    void recordChanged(Field*) override { q_.masterMoved(); }

private:
    Query& q_;
};

Query::Query() : Query(std::string(kDataBaseAlias)) {}

Query::Query(std::string databaseName) : dbName_(std::move(databaseName)), sql_([this] { sqlChanged(); }) {}

Query::Query(orbek::db::Database& db) : db_(&db), sql_([this] { sqlChanged(); }) {}

Query::~Query() {
    // The link is detached first, so that no master event reaches a query being torn down. Errors
    // from closing or from the server are swallowed, because a destructor must not throw.
    try {
        if (masterLink_) masterLink_->setDataSource(nullptr);
        Close();
        UnPrepare();
    } catch (...) {
    }
}

void Query::setDatabaseName(std::string alias) {
    // The prepared statement belongs to the old database's session, so it is released before the
    // switch. db_ is cleared because a direct pointer wins over the alias in database().
    Close();
    UnPrepare();
    db_ = nullptr;
    dbName_ = std::move(alias);
}

void Query::setDatabase(orbek::db::Database* db) {
    Close();
    UnPrepare();
    db_ = db;
    // With null the alias stays, and database() goes back to it.
    if (db) dbName_.clear();
}

orbek::db::Database* Query::database() const {
    if (db_) return db_;
    if (dbName_.empty()) throw DatabaseError((name_.empty() ? "" : name_ + ": ") + "a consulta não tem banco de dados.");
    return &databaseByAlias(dbName_);
}

void Query::sqlChanged() {
    Close();
    // Releasing the statement may need the server, and its failure must not keep the new text from
    // being parsed. UnPrepare() forgets the name before it sends anything, so the old statement
    // cannot run for the new text.
    try {
        UnPrepare();
    } catch (...) {
    }
    // Lines added at the end of a text that closed all it opened are parsed alone: a statement
    // written line by line costs its length once, not once per line.
    const int count = sql_.Count();
    if (sql_.firstChanged() >= parsedLines_ && !parsed_.open && count >= parsedLines_) {
        for (int i = parsedLines_; i < count; ++i) {
            std::string line = sql_[i];
            line += '\n';
            appendSqlParams(parsed_, line);
        }
        parsedLines_ = count;
        // Existing parameters stay where they are with their values; only the names new to the
        // text get a Param.
        for (size_t k = params_.size(); k < parsed_.names.size(); ++k) params_.push_back(std::make_unique<Param>(parsed_.names[k]));
        return;
    }
    parsed_ = parseSqlParams(sql_.Text());
    parsedLines_ = count;
    std::vector<std::unique_ptr<Param>> params;
    for (const auto& name : parsed_.names) {
        // A name still in the text keeps its Param object, so its value, its type and references
        // to it survive. Entries already moved out are null, hence the test of x. A Param whose
        // name left the text is destroyed, and references to it end there.
        auto it = std::find_if(params_.begin(), params_.end(), [&](const auto& x) { return x && sameName(x->name(), name); });
        if (it != params_.end())
            params.push_back(std::move(*it));
        else
            params.push_back(std::make_unique<Param>(name));
    }
    params_ = std::move(params);
}

Param& Query::Params(int i) {
    if (i < 0 || i >= ParamCount()) throw DatabaseError("Índice de parâmetro fora dos limites (" + std::to_string(i) + ").");
    return *params_[static_cast<size_t>(i)];
}

Param* Query::FindParam(std::string_view name) {
    for (auto& p : params_)
        if (sameName(p->name(), name)) return p.get();
    return nullptr;
}

Param& Query::ParamByName(std::string_view name) {
    if (Param* p = FindParam(name)) return *p;
    throw DatabaseError((name_.empty() ? "" : name_ + ": ") + "Parâmetro '" + std::string(name) + "' não encontrado.");
}

void Query::setDataSource(orbek::db::DataSource* master) {
    if (master == master_) return;
    // Set before the link is attached, because the link's events run masterMoved(), which reads
    // master_.
    master_ = master;
    if (!masterLink_) masterLink_ = std::make_unique<MasterLink>(*this);
    masterLink_->setDataSource(master);
}

void Query::bindMasterParams() {
    orbek::db::DataSet* m = master_ ? master_->DataSet() : nullptr;
    for (auto& p : params_) {
        // A value bound by the program wins over the master's. Otherwise a master field of the
        // same name gives it: with CODIGO at 7 in the master, :CODIGO becomes 7, and null when the
        // master is closed. fromMaster_ is not reset here, so without a master the last value it
        // gave still counts as set.
        if (p->bound_ || !m) continue;
        if (Field* f = m->FindField(p->name())) {
            p->value_ = m->Active() ? f->value() : Value();
            p->fromMaster_ = true;
        }
    }
}

void Query::masterMoved() {
    // Only an open query follows its master; a closed one takes the values when it is next opened.
    if (!Active() || !master_ || !master_->DataSet()) return;
    orbek::db::DataSet* m = master_->DataSet();
    bool differs = false;
    for (auto& p : params_) {
        if (p->bound_) continue;
        if (Field* f = m->FindField(p->name())) {
            Value v = m->Active() ? f->value() : Value();
            // The kinds are compared too, so a change of kind counts even where the values compare
            // equal.
            if (!(v == p->value_) || v.kind() != p->value_.kind()) differs = true;
        }
    }
    if (!differs) return;
    // The new values are not stored here: Open() leads to run(), which binds them from the master
    // again.
    Close();
    Open();
}

std::vector<Value> Query::paramValues() const {
    std::vector<Value> v;
    v.reserve(params_.size());
    for (const auto& p : params_) {
        // A parameter that nobody set raises, instead of going to the server as NULL. The value at
        // index 0 is sent as $1, so the order of params_ must be kept.
        if (!p->bound_ && !p->fromMaster_)
            throw DatabaseError((name_.empty() ? "" : name_ + ": ") + "Parâmetro '" + p->name() + "' sem valor.");
        v.push_back(p->value_);
    }
    return v;
}

Result Query::run(bool rows) {
    orbek::db::Database& db = *database();
    PGconn* c = db.requireConnection();
    if (blank(parsed_.text)) throw DatabaseError((name_.empty() ? "" : name_ + ": ") + "a consulta não tem instrução SQL.");
    // Has to come before paramValues(), which refuses parameters that neither the program nor the
    // master has set.
    bindMasterParams();
    detail::Binding b(paramValues(), paramTypes());
    PGresult* r;
    db.countStatement();
    // The prepared name is known only to the session that prepared it. After a reconnection the
    // session number differs, and the text is sent instead. In both calls the last argument, 0,
    // asks for results as text.
    if (!stmtName_.empty() && prepConn_ == c && prepSession_ == db.sessionNumber())
        r = PQexecPrepared(c, stmtName_.c_str(), b.count(), b.values(), b.lengths(), b.formats(), 0);
    else
        r = PQexecParams(c, parsed_.text.c_str(), b.count(), b.types(), b.values(), b.lengths(), b.formats(), 0);
    // Owned before the check, so that the result is freed when checkResult() throws.
    Result res(r, ResultDeleter());
    checkResult(db, r);
    // By now the statement has already run; this refuses only to open it as a data set.
    if (rows && PQresultStatus(r) != PGRES_TUPLES_OK)
        throw DatabaseError((name_.empty() ? "" : name_ + ": ") + "a instrução não retorna registros.");
    return res;
}

std::vector<unsigned> Query::paramTypes() const {
    std::vector<unsigned> t(params_.size(), 0);
    // 0 lets the server infer the type; only a parameter marked typed_ declares its own.
    for (size_t i = 0; i < params_.size(); ++i)
        if (params_[i]->typed_) t[i] = detail::oidOfType(static_cast<int>(params_[i]->dataType()));
    return t;
}

// The server names parameters $1, $2...: give their names back in its message.
void Query::checkResult(orbek::db::Database& db, PGresult* r) const {
    try {
        db.check(r);
    } catch (const DatabaseError& e) {
        std::string msg = e.what();
        std::string out;
        for (size_t i = 0; i < msg.size(); ++i) {
            // With parameters CODIGO and NOME, "$2" becomes ":NOME". All the digits are read, so
            // "$12" is not taken for "$1", and a number above the parameter count stays as
            // written.
            if (msg[i] == '$' && i + 1 < msg.size() && msg[i + 1] >= '1' && msg[i + 1] <= '9') {
                size_t j = i + 1;
                while (j < msg.size() && msg[j] >= '0' && msg[j] <= '9') ++j;
                size_t n = static_cast<size_t>(std::atoi(msg.c_str() + i + 1));
                if (n >= 1 && n <= params_.size()) {
                    out += ":" + params_[n - 1]->name();
                    // The loop's ++i then lands on the first character after the digits.
                    i = j - 1;
                    continue;
                }
            }
            out += msg[i];
        }
        // 42P18 is a parameter whose type the server cannot determine, 42725 an ambiguous function
        // call; declaring the type can settle both. The state and detail are passed on, so callers
        // can still test them.
        if (e.sqlState() == "42P18" || e.sqlState() == "42725")
            out += " (declare o tipo do parâmetro: um cast como :X::numeric ou Param::setDataType)";
        throw DatabaseError((name_.empty() ? "" : name_ + ": ") + out, e.sqlState(), e.detail());
    }
}

void Query::openRows() {
    // Each opening allows rowChecked() to read each table's columns again once.
    tablesReadAgain_.clear();
    Result res = run(true);
    PGresult* r = res.get();
    const int nf = PQnfields(r);
    d_->cols.reserve(static_cast<size_t>(nf));
    for (int i = 0; i < nf; ++i) {
        ColInfo c;
        // pgName keeps the server's spelling, which the statements built later need; name is the
        // one shown to the program. The table and column number are 0 for an expression, and that
        // keeps it out of the generated statements and row checks.
        c.pgName = PQfname(r, i);
        c.name = oracleName(PQfname(r, i));
        c.oid = PQftype(r, i);
        c.type = fieldTypeOfOid(c.oid);
        c.size = sizeOf(c.oid, PQfmod(r, i));
        c.table = PQftable(r, i);
        c.tableColumn = PQftablecol(r, i);
        d_->cols.push_back(std::move(c));
    }
    // Shared with d_, so the result outlives this method.
    d_->res = res;
    d_->addResultRows(PQntuples(r));
}

void Query::ExecSQL() {
    if (Active()) Close();
    Result res = run(false);
    // The count is empty for commands that have none, such as CREATE TABLE, and rowsAffected_ is
    // then 0.
    const char* n = PQcmdTuples(res.get());
    rowsAffected_ = n && *n ? std::atoll(n) : 0;
}

void Query::Prepare() {
    orbek::db::Database& db = *database();
    PGconn* c = db.requireConnection();
    // Already prepared on this very session, so there is nothing to do. After a reconnection the
    // test fails and a new statement is prepared.
    if (!stmtName_.empty() && prepConn_ == c && prepSession_ == db.sessionNumber()) return;
    std::string name = "orbek_q" + std::to_string(nextStatementId());
    std::vector<Oid> types = paramTypes();
    // A blob parameter is declared as bytea even when it is not marked typed_.
    for (size_t i = 0; i < params_.size(); ++i)
        if (params_[i]->dataType() == FieldType::Blob) types[i] = 17;
    db.countStatement();
    Result r(PQprepare(c, name.c_str(), parsed_.text.c_str(), static_cast<int>(types.size()), types.data()), ResultDeleter());
    checkResult(db, r.get());
    // Remembered only once the server accepted the statement; until then run() sends the text.
    stmtName_ = name;
    prepConn_ = c;
    prepSession_ = db.sessionNumber();
    prepDb_ = &db;
}

void Query::UnPrepare() {
    if (stmtName_.empty()) return;
    // The name is forgotten before the server is asked, so the query counts as unprepared even if
    // DEALLOCATE fails.
    std::string name = std::move(stmtName_);
    stmtName_.clear();
    // DEALLOCATE goes only to the session that holds the statement; in any other case the
    // statement ended with its session.
    if (prepDb_ && prepDb_->handle() == prepConn_ && prepDb_->sessionNumber() == prepSession_ && prepDb_->Connected())
        prepDb_->execute("DEALLOCATE " + name);
    prepConn_ = nullptr;
    prepDb_ = nullptr;
}

// --- updates ---

void Query::checkApply(UpdateKind kind) {
    // Raises when a row's change has nothing to be saved with: a blank statement in the update
    // object or, without one, no table to be found in the query.
    if (updateObject_) {
        if (blank(updateObject_->SQL(kind).Text()))
            throw DatabaseError((name_.empty() ? "" : name_ + ": ") + "não há instrução de " + kindText(kind) +
                                " para gravar o registro.");
        return;
    }
    std::string table = updateTable_.empty() ? firstTableOf(parsed_.text) : updateTable_;
    if (table.empty())
        throw DatabaseError((name_.empty() ? "" : name_ + ": ") + "não foi possível determinar a tabela para gravar o registro.");
}

bool Query::writesToDatabase(UpdateKind kind) const {
    // A statement holding only a comment is not blank, so checkApply() accepts it, but it counts
    // here as no write.
    if (updateObject_) return !isCommentOnly(updateObject_->SQL(kind).Text());
    return true;
}

void Query::applyRow(UpdateKind kind, const std::vector<Value>& newValues, const std::vector<Value>* oldValues) {
    if (!updateObject_) return applyGenerated(kind, newValues, oldValues);
    ParsedSql p = parseSqlParams(updateObject_->SQL(kind).Text());
    std::vector<Value> values;
    for (const auto& name : p.names) {
        Field* f = nullptr;
        bool old = false;
        // :OLD_CODIGO takes the old value of CODIGO. If there is no field CODIGO, the whole name
        // is tried as a field and gives its new value.
        if (name.size() > 4 && sameName(std::string_view(name).substr(0, 4), "OLD_")) {
            f = FindField(std::string_view(name).substr(4));
            old = f != nullptr;
        }
        if (!f) f = FindField(name);
        if (!f || f->kind() != FieldKind::Data)
            throw DatabaseError((name_.empty() ? "" : name_ + ": ") + "o parâmetro '" + name +
                                "' da instrução de " + kindText(kind) + " não corresponde a nenhum campo.");
        size_t i = static_cast<size_t>(f->index());
        // An old value asked for where there is no old row, as in an insert, is sent as NULL.
        values.push_back(old ? (oldValues ? (*oldValues)[i] : Value()) : newValues[i]);
    }
    std::vector<int> returned;
    // May append to values and fill returned, so the text, the values and the list of returned
    // fields belong together from here on.
    const std::string text = rowChecked(p.text, values, returned);
    Result r = executeUpdate(*database(), text, values);
    checkTouched(r.get(), false);
    // Runs only after checkTouched(), so a refused save leaves the remembered row as it was.
    keepWritten(r.get(), returned);
}

namespace {

// Types compared by their own equality; the others as text.
bool comparedAsIs(unsigned oid) {
    switch (oid) {
    case 16: case 20: case 21: case 23: case 26: case 700: case 701: case 790: case 1082: case 1083: case 1114:
    case 1184: case 1186: case 1266: case 1700: case 2950: case 3802: return true;
    default: return false;
    }
}

// The check that a column still holds what the data set knows of it. An empty text is bound as
// NULL, so texts compare with NULL as ''; a char(n) is compared without its trailing blanks.
std::string sameAs(const std::string& column, unsigned oid, const std::string& param) {
    // "=" between two nulls is not true, which would make an unchanged null look like a change;
    // coalesce and "is not distinct from" both let null match null. Types outside the list are
    // compared as text, since some, such as json, have no equality of their own.
    switch (oid) {
    case 18: case 19: case 25: case 1043: return "coalesce(" + column + "::text, '') = coalesce(" + param + "::text, '')";
    case 1042: return "coalesce(" + column + "::text, '') = coalesce(rtrim(" + param + "::text), '')";
    default:
        if (comparedAsIs(oid)) return column + " is not distinct from " + param;
        return column + "::text is not distinct from " + param + "::text";
    }
}

} // namespace

// A modify or delete statement of the update object also requires the row's columns it writes
// (every column of the table, for a delete) to hold what this data set read of them, or what its
// own last write left there: a row another session changed meanwhile is then not found, and the
// save is refused instead of undoing the other change. A modify or insert statement returns the
// table's columns as written, which the next check takes. A field XMIN stands for the row's
// version in both. Statements of another shape (procedure calls, a WITH, a RETURNING of their own)
// and tables the query does not read go unchanged.
std::string Query::rowChecked(const std::string& text, std::vector<Value>& values, std::vector<int>& returned) {
    auto& d = *d_;
    const int ri = d.applyingRec;
    // Without a row being saved there is nothing to compare with, so the statement goes as it is.
    if (ri < 0 || ri >= static_cast<int>(d.recs.size())) return text;
    const RowStatement st = analyseRowStatement(text);
    if (st.kind == RowStatement::Kind::Other) return text;
    // The table as this session knows it; read again when the query's rows come from a table of
    // another oid (the table was made anew since).
    const Database::TableColumns* known = &database()->tableColumns(st.table);
    const bool sameOid = std::any_of(d.cols.begin(), d.cols.end(), [&](const ColInfo& c) { return c.table == known->oid; });
    // A table the query does not read never matches by oid. The list stops it from being read
    // again for every row saved.
    if (!sameOid && std::find(tablesReadAgain_.begin(), tablesReadAgain_.end(), st.table) == tablesReadAgain_.end()) {
        tablesReadAgain_.push_back(st.table);
        known = &database()->tableColumns(st.table, true);
    }
    const Database::TableColumns& table = *known;
    if (table.oid == 0) return text;
    // The data fields that read a column of the table (the first of each column); blobs are left out.
    struct Item {
        int field;
        std::string expr;  // the column in the statement
        unsigned oid;      // how it compares
        bool compared;
    };
    std::vector<Item> items;
    std::vector<std::string> names;
    for (int f = 0; f < d.dataCount; ++f) {
        const ColInfo& c = d.cols[static_cast<size_t>(f)];
        // Column numbers start at 1, so column 3 is names[2]. Expressions have 0 and system
        // columns a negative number, and neither is checked.
        if (c.table != table.oid || c.tableColumn <= 0 || c.tableColumn > static_cast<int>(table.names.size()) || c.oid == 17)
            continue;
        const std::string& name = table.names[static_cast<size_t>(c.tableColumn - 1)];
        if (name.empty() || std::find(names.begin(), names.end(), name) != names.end()) continue;
        names.push_back(name);
        const bool set = std::find(st.setColumns.begin(), st.setColumns.end(), name) != st.setColumns.end();
        // An update compares only the columns it sets, so another session's change to a different
        // column does not refuse the save. All the items are still returned by the statement.
        items.push_back({f, st.qualifier + "." + quoteIdent(name), c.oid, st.kind == RowStatement::Kind::Delete || set});
    }
    // A field XMIN is the row's version (the table's xmin, as text): a query whose columns the
    // server cannot trace to the table (a union, say) reads it to have its rows checked.
    for (int f = 0; f < d.dataCount; ++f)
        if (sameName(fields_[static_cast<size_t>(f)]->name(), "XMIN")) {
            // The server gives a row a new xmin with each update, so this one comparison notices a
            // change to any column. It is made for every update and delete that has a WHERE.
            items.push_back({f, st.qualifier + ".xmin::text", 25, true});
            break;
        }
    if (items.empty()) return text;

    std::string out;
    if (st.kind != RowStatement::Kind::Insert && st.whereBegin > 0) {
        const Rec& rec = d.recs[static_cast<size_t>(ri)];
        std::string versions;
        // Builds one accepted state of the row as a parenthesised list of comparisons; a value
        // that is not known is left out. The parameters continue the statement's own: with 3
        // values already there, the next comparison uses $4.
        auto version = [&](auto valueOf) {
            std::string all;
            for (const Item& it : items) {
                if (!it.compared) continue;
                const std::optional<Value> v = valueOf(it.field);
                if (!v) continue;
                values.push_back(*v);
                all += (all.empty() ? "" : " and ") + sameAs(it.expr, it.oid, "$" + std::to_string(values.size()));
            }
            if (!all.empty()) versions += (versions.empty() ? "(" : " or (") + all + ")";
        };
        // Two states are accepted, joined by "or": the row as read and the row as this data set
        // last wrote it. Without the second, saving the same row twice would fail on the data
        // set's own first change.
        if (rec.read || rec.src >= 0) version([&](int f) { return d.readText(ri, f); });
        if (rec.written) version([&](int f) { return (*rec.written)[static_cast<size_t>(f)]; });
        // The old condition goes in parentheses, so that "a = $1 or b = $2" cannot slip past the
        // added check. The line break ends a trailing "--" comment, which would otherwise swallow
        // the closing parenthesis.
        if (!versions.empty())
            out = text.substr(0, st.whereBegin) + " (" + text.substr(st.whereBegin, st.end - st.whereBegin) + "\n) and (" +
                  versions + ")";
    }
    if (out.empty()) out = text.substr(0, st.end);
    // A deleted row leaves nothing to remember for a later check, so a delete returns no columns.
    if (st.kind != RowStatement::Kind::Delete) {
        out += "\n returning ";
        for (size_t i = 0; i < items.size(); ++i) {
            out += (i ? ", " : "") + items[i].expr;
            // Field number i of this list is column i of the result; keepWritten() relies on that
            // order.
            returned.push_back(items[i].field);
        }
    }
    return out;
}

void Query::keepWritten(PGresult* r, const std::vector<int>& returned) {
    auto& d = *d_;
    const int ri = d.applyingRec;
    // With no row or several in the result, it is not clear what this row now holds, so nothing is
    // stored.
    if (returned.empty() || ri < 0 || ri >= static_cast<int>(d.recs.size()) || PQntuples(r) != 1) return;
    Rec& rec = d.recs[static_cast<size_t>(ri)];
    // Starts from the earlier write, so columns not returned this time keep what is known of them.
    // The new row replaces the old only when it is complete.
    auto written = rec.written ? std::make_unique<ServerRow>(*rec.written) : std::make_unique<ServerRow>(static_cast<size_t>(d.dataCount));
    for (size_t i = 0; i < returned.size(); ++i) (*written)[static_cast<size_t>(returned[i])] = serverText(r, 0, static_cast<int>(i));
    rec.written = std::move(written);
}

void Query::applyGenerated(UpdateKind kind, const std::vector<Value>& newValues, const std::vector<Value>* oldValues) {
    std::string table = updateTable_.empty() ? firstTableOf(parsed_.text) : updateTable_;
    const auto& cols = d_->cols;
    const int n = d_->dataCount;
    // The row's table: that of the key fields, else of the first column read from a table.
    unsigned tableOid = 0;
    for (int f = 0; f < n && !tableOid; ++f)
        if ((fields_[static_cast<size_t>(f)]->providerFlags() & pfInKey) && cols[static_cast<size_t>(f)].table)
            tableOid = cols[static_cast<size_t>(f)].table;
    for (int f = 0; f < n && !tableOid; ++f) tableOid = cols[static_cast<size_t>(f)].table;
    // In a join only the columns of this one table are written or searched by; expressions and
    // columns of other tables stay out.
    auto ofTable = [&](int f) { return tableOid != 0 && cols[static_cast<size_t>(f)].table == tableOid; };
    auto flags = [&](int f) { return fields_[static_cast<size_t>(f)]->providerFlags(); };
    auto changed = [&](int f) {
        // Without old values each column counts as changed.
        if (!oldValues) return true;
        const Value& a = newValues[static_cast<size_t>(f)];
        const Value& b = (*oldValues)[static_cast<size_t>(f)];
        return !(a == b);
    };
    auto col = [&](int f) { return quoteIdent(cols[static_cast<size_t>(f)].pgName); };

    std::vector<Value> values;
    // Stores the value and returns its mark, so number and position cannot drift apart: if SET
    // used $1 and $2, the first key value gets $3.
    auto param = [&](const Value& v) {
        values.push_back(v);
        return "$" + std::to_string(values.size());
    };
    auto where = [&]() {
        std::string w;
        for (int f = 0; f < n; ++f) {
            if (!ofTable(f)) continue;
            FieldType t = fields_[static_cast<size_t>(f)]->dataType();
            // Long texts and blobs never locate the row, whatever their flags say.
            if (t == FieldType::Blob || t == FieldType::Memo) continue;
            ProviderFlags fl = flags(f);
            bool use = false;
            switch (updateMode_) {
            case orbek::db::UpdateMode::WhereAll: use = fl & pfInWhere; break;
            case orbek::db::UpdateMode::WhereKeyOnly: use = fl & pfInKey; break;
            // The key always takes part, and another column only if it was changed. A row whose
            // PRECO alone changed is found by its key and its old PRECO.
            case orbek::db::UpdateMode::WhereChanged: use = (fl & pfInKey) || ((fl & pfInWhere) && changed(f)); break;
            }
            if (!use) continue;
            const Value& old = oldValues ? (*oldValues)[static_cast<size_t>(f)] : newValues[static_cast<size_t>(f)];
            w += w.empty() ? " WHERE " : " AND ";
            // "= NULL" matches no row, so a null needs IS NULL. An empty text is treated the same
            // way, as it is stored as NULL. With CODIGO 7 and NOME null the text is "codigo = $1
            // AND nome IS NULL".
            w += old.isNullOrEmpty() ? col(f) + " IS NULL" : col(f) + " = " + param(old);
        }
        // Without a condition the statement would reach every row of the table, so the save is
        // refused.
        if (w.empty())
            throw DatabaseError((name_.empty() ? "" : name_ + ": ") +
                                "nenhum campo para localizar o registro na tabela " + table + ".");
        return w;
    };

    std::string sql;
    if (kind == UpdateKind::Insert) {
        std::string names, marks;
        for (int f = 0; f < n; ++f) {
            // Null columns are left out of the insert, so the table's own defaults apply to them.
            if (!ofTable(f) || !(flags(f) & pfInUpdate) || newValues[static_cast<size_t>(f)].isNullOrEmpty()) continue;
            names += (names.empty() ? "" : ", ") + col(f);
            marks += (marks.empty() ? "" : ", ") + param(newValues[static_cast<size_t>(f)]);
        }
        sql = names.empty() ? "INSERT INTO " + table + " DEFAULT VALUES"
                            : "INSERT INTO " + table + " (" + names + ") VALUES (" + marks + ")";
    } else if (kind == UpdateKind::Modify) {
        std::string set;
        for (int f = 0; f < n; ++f) {
            if (!ofTable(f) || !(flags(f) & pfInUpdate) || !changed(f)) continue;
            set += (set.empty() ? "" : ", ") + col(f) + " = " + param(newValues[static_cast<size_t>(f)]);
        }
        if (set.empty()) return;  // nothing of this table changed
        sql = "UPDATE " + table + " SET " + set + where();
    } else {
        sql = "DELETE FROM " + table + where();
    }
    Result r = database()->execute(sql, values);
    // An update or delete must touch exactly one row; an insert is not counted.
    checkTouched(r.get(), kind != UpdateKind::Insert);
}

void Query::RefreshRecord() {
    checkActive();
    if (state_ == DataSetState::Edit || state_ == DataSetState::Insert)
        throw DatabaseError("Grave ou cancele a alteração antes de reler o registro.");
    auto& d = *d_;
    int ri = d.currentRec();
    if (ri < 0) return;
    Rec& rec = d.recs[static_cast<size_t>(ri)];
    if (rec.status != RecordStatus::Unmodified) throw DatabaseError("O registro tem alterações pendentes.");
    bindMasterParams();
    // The query's own parameters come first and the key values follow: with 2 parameters the first
    // key is $3.
    std::vector<Value> values = paramValues();
    std::string where;
    for (int f = 0; f < d.dataCount; ++f) {
        // Only fields flagged pfInKey locate the row; when none is, the call raises below.
        if (!(fields_[static_cast<size_t>(f)]->providerFlags() & pfInKey)) continue;
        Value v = d.dataValue(ri, f);
        where += where.empty() ? " WHERE " : " AND ";
        std::string c = "orbek_x." + quoteIdent(d.cols[static_cast<size_t>(f)].pgName);
        if (v.isNullOrEmpty()) {
            where += c + " IS NULL";
        } else {
            values.push_back(v);
            where += c + " = $" + std::to_string(values.size());
        }
    }
    if (where.empty()) throw DatabaseError((name_.empty() ? "" : name_ + ": ") + "sem campos-chave para reler o registro.");
    // The query becomes a subquery, where a final ";" would be a syntax error. The line break
    // added after the text keeps a trailing "--" comment from hiding the closing parenthesis.
    std::string text = parsed_.text;
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ' || text.back() == ';')) text.pop_back();
    Result res = database()->execute("SELECT * FROM (" + text + "\n) orbek_x" + where, values);
    PGresult* r = res.get();
    if (PQntuples(r) == 0) throw DatabaseError("Registro não encontrado.");
    // Values are matched to fields by position, so another number of columns cannot be taken in.
    if (PQnfields(r) != d.dataCount) throw DatabaseError("A estrutura da consulta mudou.");
    // Starts as nulls, and columns that are null on the server stay so.
    std::vector<Value> vals(static_cast<size_t>(d.dataCount));
    for (int f = 0; f < d.dataCount; ++f)
        if (!PQgetisnull(r, 0, f))
            vals[static_cast<size_t>(f)] = decodeText(d.cols[static_cast<size_t>(f)].type, PQgetvalue(r, 0, f), PQgetlength(r, 0, f));
    rec.vals = HeldRow(vals, d.cols);
    // The values just read are also the original ones, so the row counts as unchanged.
    rec.orig = rec.vals;
    // The row no longer comes from the opening's result. rec.read takes over as the state that the
    // next save checks against.
    rec.src = -1;
    rec.read = std::make_unique<ServerRow>(static_cast<size_t>(d.dataCount));
    for (int f = 0; f < d.dataCount; ++f) (*rec.read)[static_cast<size_t>(f)] = serverText(r, 0, f);
    // An earlier write must not stay an accepted state once the row has been read again.
    rec.written.reset();
    rec.calc.reset();
    d.notify(DataSource::Event::RecordChanged, nullptr);
}

} // namespace orbek::db
