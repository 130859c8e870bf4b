#include "platform/db/query.h"

#include "platform/db/binding.h"
#include "platform/db/data_source.h"
#include "platform/db/dataset_impl.h"
#include "platform/db/errors.h"
#include "platform/db/sql_params.h"

#include <libpq-fe.h>

#include <algorithm>
#include <cstdlib>

namespace orbek::db {
namespace {

// Oracle gives unquoted names in capitals; the server here folds them to small letters. A name
// made only of small letters, digits and '_' came unquoted (or quoted the same way): give it in
// capitals. Anything else (capitals, blanks, accents) was a quoted alias: keep it as written.
std::string oracleName(const char* pg) {
    std::string s = pg ? pg : "";
    for (char c : s)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '$' || c == '#')) return s;
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return s;
}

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
    std::string status = PQcmdStatus(r);
    if (status.rfind("UPDATE", 0) != 0 && status.rfind("DELETE", 0) != 0 && !exactlyOne) return;
    const char* n = PQcmdTuples(r);
    long long rows = n && *n ? std::atoll(n) : 0;
    if (rows == 0 || (exactlyOne && rows != 1))
        throw DatabaseError("O registro não foi encontrado ou foi alterado por outro usuário.");
}

int nextStatementId() {
    static int id = 0;
    return ++id;
}

} // namespace

Lines& UpdateSQL::SQL(UpdateKind k) {
    switch (k) {
    case UpdateKind::Insert: return insert_;
    case UpdateKind::Delete: return delete_;
    default: return modify_;
    }
}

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
        if (!DataSource()) {  // the master's source went away
            q_.master_ = nullptr;
            return;
        }
        q_.masterMoved();
    }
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
    try {
        if (masterLink_) masterLink_->setDataSource(nullptr);
        Close();
        UnPrepare();
    } catch (...) {
    }
}

void Query::setDatabaseName(std::string alias) {
    Close();
    UnPrepare();
    db_ = nullptr;
    dbName_ = std::move(alias);
}

void Query::setDatabase(orbek::db::Database* db) {
    Close();
    UnPrepare();
    db_ = db;
    if (db) dbName_.clear();
}

orbek::db::Database* Query::database() const {
    if (db_) return db_;
    if (dbName_.empty()) throw DatabaseError((name_.empty() ? "" : name_ + ": ") + "a consulta não tem banco de dados.");
    return &databaseByAlias(dbName_);
}

void Query::sqlChanged() {
    Close();
    try {
        UnPrepare();
    } catch (...) {
    }
    ParsedSql p = parseSqlParams(sql_.Text());
    parsedText_ = std::move(p.text);
    std::vector<std::unique_ptr<Param>> params;
    for (const auto& name : p.names) {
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
    master_ = master;
    if (!masterLink_) masterLink_ = std::make_unique<MasterLink>(*this);
    masterLink_->setDataSource(master);
}

void Query::bindMasterParams() {
    orbek::db::DataSet* m = master_ ? master_->DataSet() : nullptr;
    for (auto& p : params_) {
        if (p->bound_ || !m) continue;
        if (Field* f = m->FindField(p->name())) {
            p->value_ = m->Active() ? f->value() : Value();
            p->fromMaster_ = true;
        }
    }
}

void Query::masterMoved() {
    if (!Active() || !master_ || !master_->DataSet()) return;
    orbek::db::DataSet* m = master_->DataSet();
    bool differs = false;
    for (auto& p : params_) {
        if (p->bound_) continue;
        if (Field* f = m->FindField(p->name())) {
            Value v = m->Active() ? f->value() : Value();
            if (!(v == p->value_) || v.kind() != p->value_.kind()) differs = true;
        }
    }
    if (!differs) return;
    Close();
    Open();
}

std::vector<Value> Query::paramValues() const {
    std::vector<Value> v;
    v.reserve(params_.size());
    for (const auto& p : params_) {
        if (!p->bound_ && !p->fromMaster_)
            throw DatabaseError((name_.empty() ? "" : name_ + ": ") + "Parâmetro '" + p->name() + "' sem valor.");
        v.push_back(p->value_);
    }
    return v;
}

Result Query::run(bool rows) {
    orbek::db::Database& db = *database();
    PGconn* c = db.requireConnection();
    if (blank(parsedText_)) throw DatabaseError((name_.empty() ? "" : name_ + ": ") + "a consulta não tem instrução SQL.");
    bindMasterParams();
    detail::Binding b(paramValues(), paramTypes());
    PGresult* r;
    db.countStatement();
    if (!stmtName_.empty() && prepConn_ == c && prepSession_ == db.sessionNumber())
        r = PQexecPrepared(c, stmtName_.c_str(), b.count(), b.values(), b.lengths(), b.formats(), 0);
    else
        r = PQexecParams(c, parsedText_.c_str(), b.count(), b.types(), b.values(), b.lengths(), b.formats(), 0);
    Result res(r, ResultDeleter());
    checkResult(db, r);
    if (rows && PQresultStatus(r) != PGRES_TUPLES_OK)
        throw DatabaseError((name_.empty() ? "" : name_ + ": ") + "a instrução não retorna registros.");
    return res;
}

std::vector<unsigned> Query::paramTypes() const {
    std::vector<unsigned> t(params_.size(), 0);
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
            if (msg[i] == '$' && i + 1 < msg.size() && msg[i + 1] >= '1' && msg[i + 1] <= '9') {
                size_t j = i + 1;
                while (j < msg.size() && msg[j] >= '0' && msg[j] <= '9') ++j;
                size_t n = static_cast<size_t>(std::atoi(msg.c_str() + i + 1));
                if (n >= 1 && n <= params_.size()) {
                    out += ":" + params_[n - 1]->name();
                    i = j - 1;
                    continue;
                }
            }
            out += msg[i];
        }
        if (e.sqlState() == "42P18" || e.sqlState() == "42725")
            out += " (declare o tipo do parâmetro: um cast como :X::numeric ou Param::setDataType)";
        throw DatabaseError((name_.empty() ? "" : name_ + ": ") + out, e.sqlState(), e.detail());
    }
}

void Query::openRows() {
    Result res = run(true);
    PGresult* r = res.get();
    const int nf = PQnfields(r);
    d_->cols.reserve(static_cast<size_t>(nf));
    for (int i = 0; i < nf; ++i) {
        ColInfo c;
        c.pgName = PQfname(r, i);
        c.name = oracleName(PQfname(r, i));
        c.oid = PQftype(r, i);
        c.type = fieldTypeOfOid(c.oid);
        c.size = sizeOf(c.oid, PQfmod(r, i));
        c.table = PQftable(r, i);
        d_->cols.push_back(std::move(c));
    }
    d_->res = res;
    d_->addResultRows(PQntuples(r));
}

void Query::ExecSQL() {
    if (Active()) Close();
    Result res = run(false);
    const char* n = PQcmdTuples(res.get());
    rowsAffected_ = n && *n ? std::atoll(n) : 0;
}

void Query::Prepare() {
    orbek::db::Database& db = *database();
    PGconn* c = db.requireConnection();
    if (!stmtName_.empty() && prepConn_ == c && prepSession_ == db.sessionNumber()) return;
    std::string name = "orbek_q" + std::to_string(nextStatementId());
    std::vector<Oid> types = paramTypes();
    for (size_t i = 0; i < params_.size(); ++i)
        if (params_[i]->dataType() == FieldType::Blob) types[i] = 17;
    db.countStatement();
    Result r(PQprepare(c, name.c_str(), parsedText_.c_str(), static_cast<int>(types.size()), types.data()), ResultDeleter());
    checkResult(db, r.get());
    stmtName_ = name;
    prepConn_ = c;
    prepSession_ = db.sessionNumber();
    prepDb_ = &db;
}

void Query::UnPrepare() {
    if (stmtName_.empty()) return;
    std::string name = std::move(stmtName_);
    stmtName_.clear();
    if (prepDb_ && prepDb_->handle() == prepConn_ && prepDb_->sessionNumber() == prepSession_ && prepDb_->Connected())
        prepDb_->execute("DEALLOCATE " + name);
    prepConn_ = nullptr;
    prepDb_ = nullptr;
}

// --- updates ---

void Query::checkApply(UpdateKind kind) {
    if (updateObject_) {
        if (blank(updateObject_->SQL(kind).Text()))
            throw DatabaseError((name_.empty() ? "" : name_ + ": ") + "não há instrução de " + kindText(kind) +
                                " para gravar o registro.");
        return;
    }
    std::string table = updateTable_.empty() ? firstTableOf(parsedText_) : updateTable_;
    if (table.empty())
        throw DatabaseError((name_.empty() ? "" : name_ + ": ") + "não foi possível determinar a tabela para gravar o registro.");
}

bool Query::writesToDatabase(UpdateKind kind) const {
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
        if (name.size() > 4 && sameName(std::string_view(name).substr(0, 4), "OLD_")) {
            f = FindField(std::string_view(name).substr(4));
            old = f != nullptr;
        }
        if (!f) f = FindField(name);
        if (!f || f->kind() != FieldKind::Data)
            throw DatabaseError((name_.empty() ? "" : name_ + ": ") + "o parâmetro '" + name +
                                "' da instrução de " + kindText(kind) + " não corresponde a nenhum campo.");
        size_t i = static_cast<size_t>(f->index());
        values.push_back(old ? (oldValues ? (*oldValues)[i] : Value()) : newValues[i]);
    }
    Result r = database()->execute(p.text, values);
    checkTouched(r.get(), false);
}

void Query::applyGenerated(UpdateKind kind, const std::vector<Value>& newValues, const std::vector<Value>* oldValues) {
    std::string table = updateTable_.empty() ? firstTableOf(parsedText_) : updateTable_;
    const auto& cols = d_->cols;
    const int n = d_->dataCount;
    // The row's table: that of the key fields, else of the first column read from a table.
    unsigned tableOid = 0;
    for (int f = 0; f < n && !tableOid; ++f)
        if ((fields_[static_cast<size_t>(f)]->providerFlags() & pfInKey) && cols[static_cast<size_t>(f)].table)
            tableOid = cols[static_cast<size_t>(f)].table;
    for (int f = 0; f < n && !tableOid; ++f) tableOid = cols[static_cast<size_t>(f)].table;
    auto ofTable = [&](int f) { return tableOid != 0 && cols[static_cast<size_t>(f)].table == tableOid; };
    auto flags = [&](int f) { return fields_[static_cast<size_t>(f)]->providerFlags(); };
    auto changed = [&](int f) {
        if (!oldValues) return true;
        const Value& a = newValues[static_cast<size_t>(f)];
        const Value& b = (*oldValues)[static_cast<size_t>(f)];
        return !(a == b);
    };
    auto col = [&](int f) { return quoteIdent(cols[static_cast<size_t>(f)].pgName); };

    std::vector<Value> values;
    auto param = [&](const Value& v) {
        values.push_back(v);
        return "$" + std::to_string(values.size());
    };
    auto where = [&]() {
        std::string w;
        for (int f = 0; f < n; ++f) {
            if (!ofTable(f)) continue;
            FieldType t = fields_[static_cast<size_t>(f)]->dataType();
            if (t == FieldType::Blob || t == FieldType::Memo) continue;
            ProviderFlags fl = flags(f);
            bool use = false;
            switch (updateMode_) {
            case orbek::db::UpdateMode::WhereAll: use = fl & pfInWhere; break;
            case orbek::db::UpdateMode::WhereKeyOnly: use = fl & pfInKey; break;
            case orbek::db::UpdateMode::WhereChanged: use = (fl & pfInKey) || ((fl & pfInWhere) && changed(f)); break;
            }
            if (!use) continue;
            const Value& old = oldValues ? (*oldValues)[static_cast<size_t>(f)] : newValues[static_cast<size_t>(f)];
            w += w.empty() ? " WHERE " : " AND ";
            w += old.isNullOrEmpty() ? col(f) + " IS NULL" : col(f) + " = " + param(old);
        }
        if (w.empty())
            throw DatabaseError((name_.empty() ? "" : name_ + ": ") +
                                "nenhum campo para localizar o registro na tabela " + table + ".");
        return w;
    };

    std::string sql;
    if (kind == UpdateKind::Insert) {
        std::string names, marks;
        for (int f = 0; f < n; ++f) {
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
    std::vector<Value> values = paramValues();
    std::string where;
    for (int f = 0; f < d.dataCount; ++f) {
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
    std::string text = parsedText_;
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ' || text.back() == ';')) text.pop_back();
    Result res = database()->execute("SELECT * FROM (" + text + "\n) orbek_x" + where, values);
    PGresult* r = res.get();
    if (PQntuples(r) == 0) throw DatabaseError("Registro não encontrado.");
    if (PQnfields(r) != d.dataCount) throw DatabaseError("A estrutura da consulta mudou.");
    auto vals = std::make_unique<std::vector<Value>>(static_cast<size_t>(d.dataCount));
    for (int f = 0; f < d.dataCount; ++f)
        if (!PQgetisnull(r, 0, f))
            (*vals)[static_cast<size_t>(f)] = decodeText(d.cols[static_cast<size_t>(f)].type, PQgetvalue(r, 0, f), PQgetlength(r, 0, f));
    rec.orig = std::make_unique<std::vector<Value>>(*vals);
    rec.vals = std::move(vals);
    rec.src = -1;
    rec.calc.reset();
    d.notify(DataSource::Event::RecordChanged, nullptr);
}

} // namespace orbek::db
