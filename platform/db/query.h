#pragma once
// A query: SQL kept as lines, ":name" parameters always bound through libpq, rows read in one
// round trip, cached updates written through an update object or statements generated from the
// fields' provider flags.
#include "platform/db/database.h"
#include "platform/db/dataset.h"
#include "platform/db/lines.h"
#include "platform/db/sql_params.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orbek::db {

class Database;
class DataSource;

// A parameter of a query or update statement. Assigning a value marks it bound; an empty text
// binds as NULL.
class Param {
public:
    explicit Param(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    FieldType dataType() const { return type_; }
    // Declaring the type sends it to the server (Float as numeric, Integer as integer, DateTime as
    // timestamp, ...). Otherwise the server types the parameter from its place in the statement.
    void setDataType(FieldType t) { type_ = t; typed_ = t != FieldType::Unknown; }
    bool typed() const { return typed_; }
    bool bound() const { return bound_; }
    void setBound(bool b) { bound_ = b; }

    const Value& value() const { return value_; }
    void setValue(const Value& v);  // data type follows the value's kind when not set
    void setAsString(const std::string& v) { type_ = FieldType::String; set(v); }
    void setAsFloat(double v) { type_ = FieldType::Float; set(v); }
    void setAsInteger(std::int64_t v) { type_ = FieldType::Integer; set(static_cast<long long>(v)); }
    void setAsDateTime(DateTime v) { type_ = FieldType::DateTime; set(v); }
    void setAsBoolean(bool v) { type_ = FieldType::Boolean; set(v); }
    void setAsBytes(Bytes v) { type_ = FieldType::Blob; set(Value(std::move(v))); }
    void clear() { set(Value()); }  // binds NULL

    bool isNull() const { return value_.isNullOrEmpty(); }
    std::string asString() const { return value_.toString(); }
    double asFloat() const { return value_.toDouble(); }
    std::int64_t asInteger() const { return value_.toInt64(); }
    DateTime asDateTime() const { return value_.toDateTime(); }
    bool asBoolean() const { return value_.toBool(); }

private:
    friend class Query;
    void set(const Value& v) { value_ = v; bound_ = true; }
    std::string name_;
    FieldType type_ = FieldType::Unknown;
    Value value_;
    bool bound_ = false;
    bool fromMaster_ = false;  // value taken from the master's field
    bool typed_ = false;
};

// The insert, modify and delete statements of a query's cached updates. In them ":NAME" is the
// row's new value of field NAME and ":OLD_NAME" its old value. A statement of only comments does
// nothing (the row lives only in memory); a missing (empty) statement refuses the update.
class UpdateSQL {
public:
    UpdateSQL() = default;
    UpdateSQL(const UpdateSQL&) = delete;
    UpdateSQL& operator=(const UpdateSQL&) = delete;
    Lines& InsertSQL() { return insert_; }
    Lines& ModifySQL() { return modify_; }
    Lines& DeleteSQL() { return delete_; }
    Lines& SQL(UpdateKind k);

private:
    Lines insert_, modify_, delete_;
};

// How generated update and delete statements find their row.
enum class UpdateMode { WhereAll, WhereChanged, WhereKeyOnly };

class Query : public DataSet {
public:
    Query();  // on the alias "Data_Base"
    explicit Query(std::string databaseName);
    explicit Query(orbek::db::Database& db);
    ~Query() override;

    // --- database ---
    const std::string& DatabaseName() const { return dbName_; }
    void setDatabaseName(std::string alias);  // closes the query
    void setDatabase(orbek::db::Database* db);  // a database object directly (no alias)
    orbek::db::Database* database() const override;  // resolves the alias; raises when unknown

    // --- SQL and parameters ---
    // Changing the SQL closes the query and parses the parameters again; values of parameters
    // whose names remain are kept.
    Lines& SQL() { return sql_; }
    const Lines& SQL() const { return sql_; }
    int ParamCount() const { return static_cast<int>(params_.size()); }
    Param& Params(int i);                      // by position (order of first use)
    Param& ParamByName(std::string_view name); // case-insensitive; raises when absent
    Param* FindParam(std::string_view name);
    // Prepares the statement on the server once; later opens send only the values.
    void Prepare();
    void UnPrepare();
    bool Prepared() const { return !stmtName_.empty(); }
    // Runs a statement that returns no rows.
    void ExecSQL();
    long long RowsAffected() const { return rowsAffected_; }

    // --- master-detail ---
    // Parameters not bound explicitly take the master's field of the same name; the query is
    // reopened when the master moves to another row.
    orbek::db::DataSource* DataSource() const { return master_; }
    void setDataSource(orbek::db::DataSource* master);

    // --- updates ---
    UpdateSQL* UpdateObject() const { return updateObject_; }
    void setUpdateObject(UpdateSQL* u) { updateObject_ = u; }
    // For generated statements (no update object): the table written and how rows are found.
    // The table defaults to the first table after FROM.
    const std::string& UpdateTableName() const { return updateTable_; }
    void setUpdateTableName(std::string t) { updateTable_ = std::move(t); }
    orbek::db::UpdateMode UpdateMode() const { return updateMode_; }
    void setUpdateMode(orbek::db::UpdateMode m) { updateMode_ = m; }
    // Reads the current row again from the database, by its key fields (pfInKey).
    void RefreshRecord();

protected:
    void openRows() override;
    void checkApply(UpdateKind kind) override;
    bool writesToDatabase(UpdateKind kind) const override;
    void applyRow(UpdateKind kind, const std::vector<Value>& newValues, const std::vector<Value>* oldValues) override;

private:
    class MasterLink;
    void sqlChanged();
    void bindMasterParams();
    std::vector<Value> paramValues() const;
    void masterMoved();
    Result run(bool rows);
    std::vector<unsigned> paramTypes() const;
    void checkResult(orbek::db::Database& db, PGresult* r) const;
    void applyGenerated(UpdateKind kind, const std::vector<Value>& newValues, const std::vector<Value>* oldValues);
    std::string rowChecked(const std::string& text, std::vector<Value>& values, std::vector<int>& returned);
    void keepWritten(PGresult* r, const std::vector<int>& returned);

    orbek::db::Database* db_ = nullptr;
    std::string dbName_;
    Lines sql_;
    std::vector<std::unique_ptr<Param>> params_;
    ParsedSql parsed_;     // the SQL's text with $n for the parameters, as far as parsedLines_
    int parsedLines_ = 0;
    std::string stmtName_;
    PGconn* prepConn_ = nullptr;
    unsigned long prepSession_ = 0;  // the database's session the statement was prepared in
    orbek::db::Database* prepDb_ = nullptr;
    long long rowsAffected_ = 0;
    orbek::db::DataSource* master_ = nullptr;
    std::unique_ptr<MasterLink> masterLink_;
    UpdateSQL* updateObject_ = nullptr;
    std::vector<std::string> tablesReadAgain_;  // tables whose columns were read again since the open
    std::string updateTable_;
    orbek::db::UpdateMode updateMode_ = orbek::db::UpdateMode::WhereAll;
};

} // namespace orbek::db
