#pragma once
// The data set: rows with a cursor, typed fields, states browse/edit/insert, events, cached
// updates. Query (rows from SQL) and MemTable (rows only in memory) derive from it.
#include "platform/db/field.h"
#include "platform/db/value.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orbek::db {

class DataSource;
class Database;

enum class DataSetState { Inactive, Browse, Edit, Insert, CalcFields };

// Cached-update status of a row.
enum class RecordStatus { Unmodified, Modified, Inserted, Deleted };

enum class UpdateKind { Modify, Insert, Delete };

struct LocateOptions {
    bool caseInsensitive = false;
    bool partialKey = false;  // text keys match at the start
};

// A row's identity that survives inserts, deletes and filtering; invalid once the row is gone
// or the data set was reopened.
struct Bookmark {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(Bookmark, Bookmark) = default;
};

using DataSetEvent = std::function<void(DataSet&)>;

class DataSet {
public:
    DataSet();
    virtual ~DataSet();
    DataSet(const DataSet&) = delete;
    DataSet& operator=(const DataSet&) = delete;

    // Component name ("MainTable"), used in messages.
    const std::string& Name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }

    // --- opening ---
    void Open();
    void Close();  // discards a pending edit and pending cached updates
    bool Active() const { return state_ != DataSetState::Inactive; }
    void setActive(bool a) { a ? Open() : Close(); }
    DataSetState State() const { return state_; }
    // Reads the rows again; the cursor stays on the same row number.
    void Refresh();

    // --- navigation (a pending edit is posted first) ---
    void First();
    void Next();
    void Prior();
    void Last();
    int MoveBy(int distance);  // rows actually moved
    bool Eof() const { return eof_; }
    bool Bof() const { return bof_; }
    int RecordCount() const;   // visible rows (filter applied)
    bool IsEmpty() const { return RecordCount() == 0; }
    int RecNo() const;         // 1-based; 0 when empty
    void setRecNo(int recNo);
    // Moves to the first row whose fields (names separated by ';') equal the values; true when
    // found. The cursor stays when nothing matches.
    bool Locate(const std::string& keyFields, const Value& keyValue, LocateOptions options = {});
    bool Locate(const std::string& keyFields, const std::vector<Value>& keyValues, LocateOptions options = {});
    // The result field(s) of the first matching row, without moving; null when none matches.
    // Several result fields (';') give their values joined in a text by ';' .
    Value Lookup(const std::string& keyFields, const std::vector<Value>& keyValues, const std::string& resultFields);
    Bookmark GetBookmark() const;
    void GotoBookmark(Bookmark b);  // raises when the row is gone
    bool BookmarkValid(Bookmark b) const;
    // Bookmark of the row shown at a position (0-based, among the rows the filter lets through).
    Bookmark bookmarkAt(int row) const;
    // The server's own name of a field's column (FieldName() gives unquoted names in capitals).
    std::string columnName(const Field& field) const;

    // Data-aware controls stop following the data set until the matching EnableControls.
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return disableCount_ > 0; }

    // Rows for which OnFilterRecord answers false are hidden while Filtered is on.
    bool Filtered() const { return filtered_; }
    void setFiltered(bool f);
    std::function<bool(DataSet&)> OnFilterRecord;

    // --- fields ---
    int FieldCount() const { return static_cast<int>(fields_.size()); }
    Field& Fields(int i) const;
    Field& FieldByName(std::string_view name) const;  // raises "Campo 'X' não encontrado."
    Field* FindField(std::string_view name) const;
    Field& operator[](std::string_view name) const { return FieldByName(name); }
    const std::vector<std::unique_ptr<Field>>& fieldList() const { return fields_; }
    // Changes whenever the list of fields does (each opening, each field declared) and is never
    // the same for two data sets: a field found while it had one value is still there, under the
    // same name, while it keeps it.
    std::uint64_t FieldsGeneration() const { return fieldsGeneration_; }
    // Declares a field before opening. A data field keeps its properties and events across
    // reopenings (its type comes from the query). Calculated and lookup fields are added after
    // the data fields.
    Field& addField(const std::string& name, FieldType type, int size = 0);
    Field& addCalculatedField(const std::string& name, FieldType type, int size = 0);
    Field& addLookupField(const std::string& name, FieldType type, const std::string& keyFields,
                          DataSet& lookupDataSet, const std::string& lookupKeyFields,
                          const std::string& lookupResultField, int size = 0);

    // --- editing ---
    void Insert();  // new row before the current one
    void Append();  // new row at the end
    void Edit();    // on an empty data set: Insert
    void Post();    // nothing in browse
    void Cancel();
    void Delete();  // in insert: Cancel
    // Field values changed since Edit/Insert.
    bool Modified() const { return modified_; }
    // Asks data-aware controls to write what they hold into their fields.
    void UpdateRecord();
    // In edit or insert: Post when something changed, else Cancel.
    void CheckBrowseMode();
    // Appends and posts one row with the values given by field position.
    void AppendRecord(const std::vector<Value>& values);

    // --- cached updates ---
    bool CachedUpdates() const { return cached_; }
    void setCachedUpdates(bool c);
    bool UpdatesPending() const;
    // Writes the cached changes to the database in one transaction (a savepoint when one is
    // already open): all or nothing. The cache stays as it is until CommitUpdates, so a failed
    // apply leaves both the cache and the database unchanged.
    void ApplyUpdates();
    void CommitUpdates();  // clears the cache: the current values become the rows' old values
    void CancelUpdates();  // every row back as read: changes undone, inserts gone, deletes back
    void RevertRecord();   // the same for the current row
    RecordStatus UpdateStatus() const;
    // The current row's values in the database, for the check of its next write, are those Fresh's
    // current row read from the server: the same column of the same table, else the field of the
    // same name (a row a screen refreshed by hand from another query, or whose columns a move of
    // its own just wrote).
    void TakeServerRow(const DataSet& Fresh);

    // --- rows by position, without moving the cursor (grids) ---
    Value valueAt(int row, int fieldIndex);  // row 0-based among visible rows
    int currentRow() const { return cur_; }   // 0-based, -1 when empty

    // --- events ---
    DataSetEvent BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    DataSetEvent BeforeInsert, AfterInsert, BeforeEdit, AfterEdit;
    DataSetEvent BeforePost, AfterPost, BeforeCancel, AfterCancel;
    DataSetEvent BeforeDelete, AfterDelete, BeforeScroll, AfterScroll;
    DataSetEvent BeforeRefresh, AfterRefresh;
    DataSetEvent OnNewRecord, OnCalcFields;

    // --- used by fields, data sources and derived classes ---
    struct Impl;
    Impl& impl() const { return *d_; }
    void attachDataSource(DataSource* s);
    void detachDataSource(DataSource* s);
    virtual Database* database() const { return nullptr; }

protected:
    // A derived class describes the columns and rows here (Impl::cols, Impl::res and the rows);
    // called by Open and Refresh.
    virtual void openRows() = 0;
    // Refuses an update kind that cannot be written (a missing statement), before anything is sent.
    virtual void checkApply(UpdateKind) {}
    // False when writing this kind sends nothing (rows that live only in memory).
    virtual bool writesToDatabase(UpdateKind) const { return false; }
    // Writes one change: the row's values now and as they were read (nullptr for a new row).
    virtual void applyRow(UpdateKind kind, const std::vector<Value>& newValues, const std::vector<Value>* oldValues) = 0;
    // Called after close, to release derived state.
    virtual void closeRows() {}
    void checkActive() const;
    // Post and Delete without cached updates: checkApply, then applyRow when it writes anything.
    void writeThrough(UpdateKind kind, const std::vector<Value>& newValues, const std::vector<Value>* oldValues);

    friend class Field;
    friend class Query;
    friend class MemTable;

    std::unique_ptr<Impl> d_;
    std::vector<std::unique_ptr<Field>> fields_;
    std::uint64_t fieldsGeneration_;
    std::string name_;
    DataSetState state_ = DataSetState::Inactive;
    bool eof_ = true, bof_ = true;
    bool cached_ = false, modified_ = false, filtered_ = false, appending_ = false;
    int cur_ = -1;
    int disableCount_ = 0;
};

const char* stateName(DataSetState s);

// The number in a field of the current row: 0 when the set is closed or empty, lacks the field,
// or the field is null (screens read sets that may not be open yet).
double NumeroOuZero(const DataSet& ds, std::string_view campo);

} // namespace orbek::db
