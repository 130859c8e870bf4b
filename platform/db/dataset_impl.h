#pragma once
// Internal: the rows of a data set. Rows read from the database stay as the server's text in the
// result and are converted when a field is read; a row that changes gets its values held in
// memory (current and as read), which is also how rows of memory-only tables live.
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/dataset.h"

#include <libpq-fe.h>

#include <charconv>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orbek::db {

struct ColInfo {
    std::string name;    // field name
    std::string pgName;  // column name as the server gave it
    FieldType type = FieldType::String;
    unsigned oid = 0;
    int size = 0;
    unsigned table = 0;  // oid of the column's table, 0 for an expression
    int tableColumn = 0; // the column's number in that table
};

// Values as the server's text (null: SQL NULL); an empty entry is a column not known.
using ServerRow = std::vector<std::optional<Value>>;

struct Cell;

// The values of a row held in memory. A row whose values are all plain (null, a truth value, a
// whole or real number, a date, or a text of a text column that is not empty) is packed in one
// block: a kind byte per column, eight bytes per column (the value, or where its text lies), then
// the texts back to back. A block never changes once built, so copies of a row share it. Any
// other row keeps one Value per column.
class HeldRow {
public:
    HeldRow() = default;
    HeldRow(const std::vector<Value>& values, const std::vector<ColInfo>& cols);
    HeldRow(const HeldRow& o);
    HeldRow& operator=(const HeldRow& o);
    HeldRow(HeldRow&& o) noexcept : p_(o.p_) { o.p_ = 0; }
    HeldRow& operator=(HeldRow&& o) noexcept;
    ~HeldRow() {
        if (p_) release();
    }

    explicit operator bool() const { return p_ != 0; }
    Value value(std::size_t f) const;
    // The cell as Impl::cell gives it: a packed text as its characters; any other value as a
    // Value, a packed one decoded into `scratch` (valid until the next cell read).
    Cell cell(std::size_t f, Value& scratch) const;

private:
    struct Block;
    // A Block, or (lowest bit set) a std::vector<Value> of a row that is not packed: one word.
    std::uintptr_t p_ = 0;
    bool isWide() const { return p_ & 1u; }
    Block* block() const { return reinterpret_cast<Block*>(p_); }
    std::vector<Value>& wide() const { return *reinterpret_cast<std::vector<Value>*>(p_ & ~std::uintptr_t(1)); }
    void release();
};

struct Rec {
    std::uint64_t id = 0;
    int src = -1;                               // row of the result, -1 when held
    RecordStatus status = RecordStatus::Unmodified;
    HeldRow vals;                               // data values when held
    HeldRow orig;                               // values as read (none for a new row)
    std::uint64_t seq = 0;                      // order of the first cached change
    std::unique_ptr<std::vector<Value>> calc;   // calculated values, computed on demand
    // The row in the database as this data set knows it, which a write through an update object
    // requires to find unchanged: as read (kept when the row is first changed; the result holds it
    // before), and as this data set's last write left it (until CommitUpdates makes that the row
    // as read).
    std::unique_ptr<ServerRow> read;
    std::unique_ptr<ServerRow> written;
};
static_assert(sizeof(Rec) <= 72, "every row of a result costs this much, whatever it holds");

// Where a cell's value is: nowhere (null), a held Value, or the server's text. Sixteen bytes, so
// that the readers get it in registers. A reader that stops at the NUL the server's text ends with
// (a number, a flag) takes the text unmeasured: libpq is not asked its length.
struct Cell {
    static constexpr int kHeld = -1;
    static constexpr int kUnmeasured = -2;
    const void* p = nullptr;  // the held Value (len kHeld) or the text's first character
    int len = 0;              // the text's bytes, or kUnmeasured
    static Cell ofHeld(const Value* v) { return Cell{v, kHeld}; }
    static Cell ofText(const char* t, int n) { return Cell{t, n}; }
    bool null() const { return !p; }
    const Value* held() const { return len == kHeld ? static_cast<const Value*>(p) : nullptr; }
    const char* text() const { return len == kHeld ? nullptr : static_cast<const char*>(p); }
};
static_assert(sizeof(Cell) == 16, "a cell is returned in two registers");

Value decodeText(FieldType type, const char* text, int len);

// The server's text of a number ("-1234.56", "0", "1e+20", "NaN") as the nearest double, as
// std::from_chars reads it; false when it is not a number in full. A plain decimal of at most 15
// digits is read here: its digits and its power of ten are exact doubles, so their quotient is the
// nearest double to the decimal.
inline bool readServerNumber(const char* t, int len, double& v) {
    static constexpr double kPow10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    // One digit (a zero amount, a flag): the most common number of all.
    if (len == 1 && static_cast<unsigned>(*t - '0') <= 9) {
        v = static_cast<double>(*t - '0');
        return true;
    }
    const char* p = t;
    const char* end = t + len;
    // Longer than a sign, 15 digits and a point: the long way at once.
    if (len > 17) {
        const auto [q, ec] = std::from_chars(t, end, v);
        return ec == std::errc() && q == end;
    }
    const bool negative = p < end && *p == '-';
    if (negative) ++p;
    std::uint64_t m = 0;
    int n = 0, decimals = 0;
    const char* intStart = p;
    while (p < end && static_cast<unsigned>(*p - '0') <= 9) m = m * 10 + static_cast<unsigned>(*p++ - '0'), ++n;
    bool plain = p > intStart;
    if (plain && p < end && *p == '.') {
        const char* fracStart = ++p;
        while (p < end && static_cast<unsigned>(*p - '0') <= 9) m = m * 10 + static_cast<unsigned>(*p++ - '0'), ++n;
        decimals = static_cast<int>(p - fracStart);
        plain = decimals > 0;
    }
    if (plain && p == end && n <= 15) {
        const double x = static_cast<double>(m) / kPow10[decimals];
        v = negative ? -x : x;
        return true;
    }
    double r = 0;
    const auto [q, ec] = std::from_chars(t, end, r);
    if (ec != std::errc() || q != end) return false;
    v = r;
    return true;
}
// The same for a text that ends at its NUL, as every text of a result does: one digit is read at
// once, anything else measured first (cheaper than asking libpq).
inline bool readServerNumber(const char* t, double& v) {
    if (static_cast<unsigned>(t[0] - '0') <= 9 && t[1] == '\0') {
        v = static_cast<double>(t[0] - '0');
        return true;
    }
    return readServerNumber(t, static_cast<int>(std::char_traits<char>::length(t)), v);
}

// A cell of a result's row as the server gives it: its text, or null.
template <bool Measured>
[[gnu::always_inline]] inline Cell serverCell(PGresult* p, int src, int f) {
    // A cell with characters is not null: only an empty one asks whether it is.
    if constexpr (Measured) {
        const int len = PQgetlength(p, src, f);
        if (len > 0 || !PQgetisnull(p, src, f)) return Cell::ofText(PQgetvalue(p, src, f), len);
    } else {
        const char* t = PQgetvalue(p, src, f);
        if (*t != '\0' || !PQgetisnull(p, src, f)) return Cell{t, Cell::kUnmeasured};
    }
    return {};
}

// What a data field of a type reads from its cell, for the field's readers and the row reader
// alike. Each gives false where the cell is not one it reads at once (a held value of another
// kind, a text that is not a number in full): the caller then reads the field's value. Only
// cellFloat takes an unmeasured cell; the others read a text's length.
inline bool isTextType(FieldType t) { return t == FieldType::String || t == FieldType::Memo || t == FieldType::Unknown; }
inline bool isWholeType(FieldType t) { return t == FieldType::Integer || t == FieldType::LargeInt; }
inline bool cellTextView(const Cell& c, FieldType type, std::string_view& texto) {
    if (const Value* h = c.held()) {
        const auto* t = std::get_if<std::string>(&h->variant());
        if (!t) return false;
        texto = *t;
        return true;
    }
    if (c.null() || c.len == 0 || !isTextType(type)) return false;
    texto = std::string_view(c.text(), static_cast<size_t>(c.len));
    return true;
}
inline bool cellIsNull(const Cell& c, FieldType type) {
    if (const Value* h = c.held()) return h->isNullOrEmpty();
    return c.null() || (c.len == 0 && isTextType(type));
}
// Whether a field of the type stores the value as it is (coercing it would give a copy of it).
inline bool storesAsIs(FieldType t, const Value& v) {
    switch (t) {
    case FieldType::String:
    case FieldType::Memo: return v.kind() == Value::Kind::Text && !std::get<std::string>(v.variant()).empty();
    case FieldType::Integer:
    case FieldType::LargeInt: return v.kind() == Value::Kind::Int;
    case FieldType::Float: return v.kind() == Value::Kind::Float;
    case FieldType::Boolean: return v.kind() == Value::Kind::Bool;
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::DateTime: return v.kind() == Value::Kind::DateTime;
    default: return false;
    }
}
// From a measured cell or an unmeasured one.
inline bool cellFloat(const Cell& c, FieldType type, double& v) {
    if (c.null()) {
        v = 0;
        return true;
    }
    if (const Value* h = c.held()) {
        v = h->toDouble();
        return true;
    }
    if (type != FieldType::Float && !isWholeType(type)) return false;
    return c.len == Cell::kUnmeasured ? readServerNumber(c.text(), v) : readServerNumber(c.text(), c.len, v);
}
// A whole-number field's cell (the caller asks isWholeType first, so that no other field's cell is
// read for nothing): its measured server text is read at once.
inline bool cellLargeInt(const Cell& c, std::int64_t& v) {
    if (c.null()) {
        v = 0;
        return true;
    }
    const char* t = c.text();
    if (!t) return false;
    const auto [p, ec] = std::from_chars(t, t + c.len, v);
    return ec == std::errc() && p == t + c.len;
}
// A date field's cell (the caller asks the type first, as above).
inline bool cellDateTime(const Cell& c, DateTime& v) {
    if (c.null()) {
        v = {};
        return true;
    }
    const char* t = c.text();
    if (!t) return false;
    const auto d = DateTime::parse(std::string_view(t, static_cast<size_t>(c.len)));
    if (d) v = *d;
    return d.has_value();
}

// A cell of a result as the server's text (null for SQL NULL).
Value serverText(PGresult* r, int row, int col);
// Lower case of ASCII and of the Latin-1 letters written in UTF-8 (Ç, Ã, É ...).
std::string foldCase(std::string_view s);
FieldType fieldTypeOfOid(unsigned oid);

struct DataSet::Impl {
    explicit Impl(DataSet& o) : ds(o) {}
    DataSet& ds;
    Result res;
    std::vector<ColInfo> cols;
    int dataCount = 0;
    std::vector<Rec> recs;
    std::vector<int> vis;  // visible rows: indexes into recs
    std::uint64_t nextId = 1, nextSeq = 1;

    int editRec = -1;  // row being edited or inserted
    int applyingRec = -1;  // row whose change applyRow is writing
    bool pendingInsert = false;
    std::vector<Value> editBuf, editCalc;
    std::vector<Value>* calcTarget = nullptr;  // where OnCalcFields writes
    mutable Value scratch;  // a packed held value read by cell()
    mutable int warmedRow = -1;  // the server row whose cells were last read (see cell())
    int readOverride = -1;

    Database* db = nullptr;  // the database this open data set is registered with
    std::vector<DataSource*> sources;
    bool changedWhileDisabled = false;
    std::vector<std::string> declared;  // names of data fields declared with addField

    // --- reading ---
    int readRec() const {  // the row fields read now, -1 when none
        return readOverride >= 0 ? readOverride : currentRec();
    }
    // The same for a field, which knows its data set: the cursor is read from there rather than
    // through this object's reference, one load less before the row is known.
    int readRec(const DataSet& owner) const { return readOverride >= 0 ? readOverride : recAt(owner.currentRow()); }
    // Inline into each reader: every field read of a walk comes here, mostly for a server row in
    // browse state, and a call of its own cost as much as the read.
    [[gnu::always_inline]] Cell cell(int ri, int f) const { return cellOf<true>(ri, f); }
    // The same with a server text unmeasured (Cell::kUnmeasured), for a reader that stops at its NUL.
    [[gnu::always_inline]] Cell cellChars(int ri, int f) const { return cellOf<false>(ri, f); }
    template <bool Measured>
    [[gnu::always_inline]] Cell cellOf(int ri, int f) const {
        if (editRec >= 0 && ri == editRec) return Cell::ofHeld(&editBuf[static_cast<std::size_t>(f)]);
        const Rec& r = recs[static_cast<std::size_t>(ri)];
        if (r.vals) return r.vals.cell(static_cast<std::size_t>(f), scratch);
        PGresult* p = res.get();
        if (r.src < 0 || !p) return {};
        if (r.src != warmedRow) warmServerRow(p, r.src);
        return serverCell<Measured>(p, r.src, f);
    }
    void warmServerRow(PGresult* p, int src) const;
    Value dataValue(int ri, int f) const;
    Value oldValue(int ri, int f) const;
    Value fieldValue(int ri, const Field& f);
    std::vector<Value> rowValues(int ri) const;
    std::vector<Value> origValues(int ri, bool& has) const;
    bool hasCalcFields() const;
    std::vector<Value> computeCalc(int ri);
    void materialize(Rec& r) const;
    // A column of the row as read from the server (empty when not known).
    std::optional<Value> readText(int ri, int f) const;

    // --- rows ---
    void clearRows();
    void addResultRows(int n);
    void rebuildVis(int keepRec);
    int visIndexOf(int ri) const;
    int currentRec() const { return recAt(ds.cur_); }
    // The row of a visible position, -1 when there is none.
    int recAt(int row) const {
        return row < 0 || row >= static_cast<int>(vis.size()) ? -1 : vis[static_cast<std::size_t>(row)];
    }
    bool passesFilter(int ri);

    // --- whole rows appended (RowFill) ---
    // Whether each row must go through Append, setValue and Post (an event or check of a row).
    bool fillsRowByRow() const;
    // One row at the end, its values by data field position (given: those set), as Append, the
    // values set and Post leave it, without telling the controls. `values` are taken; on a
    // refusal nothing is appended.
    void appendHeld(std::vector<Value>& values, const std::vector<unsigned char>& given);
    // The same through Append, setValue and Post.
    void appendByFields(std::vector<Value>& values, const std::vector<unsigned char>& given);

    // --- notifications ---
    void notify(DataSource::Event e, Field* f = nullptr, int distance = 0);
    // Puts the cursor on a visible row, then tells the links and runs AfterScroll.
    void scrollTo(int row, bool bof, bool eof);
};

// Restores a value on scope exit.
template <class T>
struct Restore {
    T& ref;
    T old;
    explicit Restore(T& r) : ref(r), old(r) {}
    Restore(T& r, T v) : ref(r), old(r) { ref = v; }
    ~Restore() { ref = old; }
};

} // namespace orbek::db
