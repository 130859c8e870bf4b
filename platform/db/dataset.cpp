/*
 * Loads rows through openRows(), shows them through Field objects and a cursor, and turns edits
 * into writes or cached changes. A row in recs holds either an index into the server's result,
 * decoded on reading, or packed values of its own. vis lists the recs indexes that can be seen,
 * and cur_ is a position in vis, not in recs. An edit lives in editBuf until Post(), which writes
 * it at once or marks the row for ApplyUpdates(), with CommitUpdates() or CancelUpdates() to
 * follow. Adding or removing rows shifts recs indexes, so vis and editRec must be corrected after
 * it.
 */
#include "platform/db/dataset.h"

#include "platform/db/data_source.h"
#include "platform/db/dataset_impl.h"
#include "platform/db/errors.h"
#include "platform/db/row_fill.h"

#include <libpq-fe.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstring>
#include <new>

namespace orbek::db {

using Event = DataSource::Event;

// ---------------------------------------------------------------------------------------------
// Conversion of the server's text

FieldType fieldTypeOfOid(unsigned oid) {
    // The result decides how decodeText() reads a column's cells. An oid not listed becomes
    // String, so its cells stay the characters the server sent. FieldType::Date is not produced
    // here, though decodeText() accepts it and treats it as DateTime.
    switch (oid) {
    case 16: return FieldType::Boolean;
    case 17: return FieldType::Blob;
    case 20: return FieldType::LargeInt;
    case 21:
    case 23:
    case 26: return FieldType::Integer;
    case 25: return FieldType::Memo;
    case 700:
    case 701:
    case 1700:
    case 790: return FieldType::Float;
    case 1082:
    case 1114:
    case 1184: return FieldType::DateTime;
    case 1083:
    case 1266: return FieldType::Time;
    default: return FieldType::String;
    }
}

namespace {

int hexVal(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads both text forms of a binary value. In the hex form "\x4a" the pair after the prefix gives
// 4 * 16 + 10 = 74, one byte for two digits.
Bytes decodeBytea(const char* t, int len) {
    Bytes out;
    if (len >= 2 && t[0] == '\\' && t[1] == 'x') {
        out.reserve(static_cast<size_t>(len - 2) / 2);
        for (int i = 2; i + 1 < len; i += 2) out.push_back(static_cast<std::uint8_t>(hexVal(t[i]) * 16 + hexVal(t[i + 1])));
        return out;
    }
    // escape format
    for (int i = 0; i < len; ++i) {
        // The doubled backslash has to be tested before the octal form, since both start with the
        // same character; otherwise its second backslash would be taken for a digit.
        if (t[i] == '\\' && i + 1 < len && t[i + 1] == '\\') {
            out.push_back('\\');
            ++i;
        } else if (t[i] == '\\' && i + 3 < len) {
            // Three octal digits make one byte: "\101" gives 1 * 64 + 0 * 8 + 1 = 65. The loop's
            // own step passes the backslash, so only the three digits are added here.
            out.push_back(static_cast<std::uint8_t>((t[i + 1] - '0') * 64 + (t[i + 2] - '0') * 8 + (t[i + 3] - '0')));
            i += 3;
        } else {
            out.push_back(static_cast<std::uint8_t>(t[i]));
        }
    }
    return out;
}

} // namespace

// Turns one non-null cell into a Value of the column's type. Callers test for SQL null first,
// because the text and length alone do not tell a null from an empty text. A number or date that
// cannot be read as such mostly comes back as its text instead of raising.
Value decodeText(FieldType type, const char* t, int len) {
    switch (type) {
    case FieldType::String:
    case FieldType::Memo:
    case FieldType::Unknown:
        // An empty text reads as null, so for text columns a caller of decodeText() cannot tell
        // the two apart. serverText() is the one that goes by the server's own null flag.
        if (len == 0) return {};
        return Value(std::string(t, static_cast<size_t>(len)));
    case FieldType::Integer:
    case FieldType::LargeInt: {
        long long v = 0;
        auto [p, ec] = std::from_chars(t, t + len, v);
        // The whole text must be consumed: "12" is taken here, while "12.5" stops at the point and
        // goes on to the general conversion through Value.
        if (ec == std::errc() && p == t + len) return Value(v);
        return Value(static_cast<long long>(Value(std::string(t, static_cast<size_t>(len))).toInt64()));
    }
    case FieldType::Float: {
        double v = 0;
        // The reader for the server's number format is tried first, then the general parser. What
        // neither accepts keeps its text, and packable() later makes a row with such a value take
        // the wide form.
        if (readServerNumber(t, len, v)) return Value(v);
        if (auto f = parseFloat(std::string_view(t, static_cast<size_t>(len)))) return Value(*f);
        return Value(std::string(t, static_cast<size_t>(len)));
    }
    case FieldType::Boolean: return Value(len > 0 && (t[0] == 't' || t[0] == 'T' || t[0] == '1'));
    case FieldType::Date:
    case FieldType::DateTime: {
        if (auto d = DateTime::parse(std::string_view(t, static_cast<size_t>(len)))) return Value(*d);
        return Value(std::string(t, static_cast<size_t>(len)));  // infinity and the like
    }
    case FieldType::Time: {
        // DateTime::parse() is given a full date and time, so a fixed day is put in front of the
        // time. If that fails, the value returned is the original text without the added day.
        std::string s = "1899-12-30 " + std::string(t, static_cast<size_t>(len));
        if (auto d = DateTime::parse(s)) return Value(*d);
        return Value(std::string(t, static_cast<size_t>(len)));
    }
    case FieldType::Blob: return Value(decodeBytea(t, len));
    }
    return {};
}

// ---------------------------------------------------------------------------------------------
// Held rows

// The block: this header, a kind byte per column, eight bytes per column from the next multiple of
// eight (a number, a date's serial, a truth value, or a text's place and length in the block), then
// the texts.
struct HeldRow::Block {
    // Number of HeldRow objects that share the block; the last one released frees it. It is a
    // plain integer, so rows sharing a block must not be copied or released from two threads at
    // once.
    std::uint32_t refs;
    std::uint32_t count;

    // Offset of the first eight-byte slot, rounded up to a multiple of eight. With the eight-byte
    // header and 3 columns, (8 + 3 + 7) & ~7 = 16: the kinds are at 8 to 10, the slots at 16, 24
    // and 32, and the texts start at 40.
    static std::size_t slotsAt(std::size_t n) { return (sizeof(Block) + n + 7) & ~std::size_t(7); }
    unsigned char* bytes() { return reinterpret_cast<unsigned char*>(this); }
    const unsigned char* bytes() const { return reinterpret_cast<const unsigned char*>(this); }
    Value::Kind kind(std::size_t f) const { return static_cast<Value::Kind>(bytes()[sizeof(Block) + f]); }
    const unsigned char* slot(std::size_t f) const { return bytes() + slotsAt(count) + 8 * f; }
};

namespace {

// Tells whether a value can live in a block and read back unchanged. The block stores no more than
// a kind and eight bytes, and a text cell is later read by the column's type, so text in a column
// that is not text (an "infinity" in a date column) needs the wide form. So do an empty text and
// binary data.
bool packable(const Value& v, FieldType t) {
    switch (v.kind()) {
    case Value::Kind::Null:
    case Value::Kind::Bool:
    case Value::Kind::Int:
    case Value::Kind::Float:
    case Value::Kind::DateTime: return true;
    case Value::Kind::Text:
        // Read back as the column's characters, as a text cell of the server's row is.
        return !std::get<std::string>(v.variant()).empty() && isTextType(t);
    case Value::Kind::Bytes: return false;
    }
    return false;
}

// Copies through memcpy because a slot is raw bytes: reading it through a cast pointer would break
// the language's aliasing rules, and the type read must be the one putSlot() stored for that kind.
template <class T>
T slotAs(const unsigned char* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <class T>
void putSlot(unsigned char* p, T v) {
    std::memcpy(p, &v, sizeof v);
}

} // namespace

// Chooses between two forms. When the values all pack, they go into one allocated block; otherwise
// a whole vector of Value is copied. The lowest bit of p_ tells them apart: 1 marks the vector,
// which works because both allocations are aligned and leave that bit zero.
HeldRow::HeldRow(const std::vector<Value>& values, const std::vector<ColInfo>& cols) {
    const std::size_t n = values.size();
    bool pack = n <= cols.size();
    std::size_t texts = 0;
    for (std::size_t f = 0; pack && f < n; ++f) {
        pack = packable(values[f], cols[f].type);
        if (pack && values[f].kind() == Value::Kind::Text) texts += std::get<std::string>(values[f].variant()).size();
    }
    // For the values 7 and "abc", n is 2, so the slots start at (8 + 2 + 7) & ~7 = 16, the texts
    // at 16 + 16 = 32, and the total is 35 bytes.
    const std::size_t at = Block::slotsAt(n), total = at + 8 * n + texts;
    // Text offsets and lengths are stored in 32 bits, so a larger row takes the wide form. So does
    // a row with more values than columns, which has no type to check the extra values against.
    if (!pack || total > 0xFFFFFFFFu) {
        p_ = reinterpret_cast<std::uintptr_t>(new std::vector<Value>(values)) | 1u;
        return;
    }
    // The block starts with one reference, this object's. The memory comes from the global
    // operator new with a size larger than Block, so release() must give it back with the matching
    // operator delete and not with a plain delete expression.
    Block* blk = new (::operator new(total)) Block{1, static_cast<std::uint32_t>(n)};
    p_ = reinterpret_cast<std::uintptr_t>(blk);
    unsigned char* b = blk->bytes();
    std::size_t text = at + 8 * n;
    for (std::size_t f = 0; f < n; ++f) {
        const Value& v = values[f];
        b[sizeof(Block) + f] = static_cast<unsigned char>(v.kind());
        unsigned char* p = b + at + 8 * f;
        // Clears the slot first, so a null, or the seven bytes a truth value leaves unused, has a
        // defined content.
        std::memset(p, 0, 8);
        switch (v.kind()) {
        case Value::Kind::Bool: p[0] = std::get<bool>(v.variant()) ? 1 : 0; break;
        case Value::Kind::Int: putSlot(p, std::get<std::int64_t>(v.variant())); break;
        case Value::Kind::Float: putSlot(p, std::get<double>(v.variant())); break;
        case Value::Kind::DateTime: putSlot(p, std::get<DateTime>(v.variant()).serial()); break;
        case Value::Kind::Text: {
            const std::string& t = std::get<std::string>(v.variant());
            // A text's slot holds its offset from the start of the block in the first four bytes
            // and its length in the other four. No terminating zero is stored, so readers must use
            // the length.
            putSlot(p, static_cast<std::uint32_t>(text));
            putSlot(p + 4, static_cast<std::uint32_t>(t.size()));
            std::memcpy(b + text, t.data(), t.size());
            text += t.size();
            break;
        }
        default: break;
        }
    }
}

// A packed row is shared by raising the count, while a wide one is copied value by value. Sharing
// relies on a block not being changed once built: the constructor is the one place here that
// writes values into it.
HeldRow::HeldRow(const HeldRow& o) {
    if (!o.p_) return;
    if (o.isWide()) {
        p_ = reinterpret_cast<std::uintptr_t>(new std::vector<Value>(o.wide())) | 1u;
    } else {
        ++o.block()->refs;
        p_ = o.p_;
    }
}

HeldRow& HeldRow::operator=(const HeldRow& o) {
    // Builds the copy first and then moves it in. If copying a wide row runs out of memory, this
    // row still has its old values.
    if (this != &o) *this = HeldRow(o);
    return *this;
}

HeldRow& HeldRow::operator=(HeldRow&& o) noexcept {
    if (this != &o) {
        release();
        p_ = o.p_;
        // Ownership passes with the pointer. Emptying the source keeps its destructor from
        // releasing the same block a second time.
        o.p_ = 0;
    }
    return *this;
}

// Gives up this object's share: a vector is deleted, a block is freed when its count reaches zero.
// p_ is cleared at the end, so releasing an empty row does nothing.
void HeldRow::release() {
    if (!p_) return;
    if (isWide())
        delete &wide();
    else if (--block()->refs == 0)
        ::operator delete(block());
    p_ = 0;
}

// Builds a new Value from the slot, so the result does not depend on the row staying alive. An
// empty HeldRow gives null for whatever column is asked. f is not checked against the column
// count.
Value HeldRow::value(std::size_t f) const {
    if (!p_) return {};
    if (isWide()) return wide()[f];
    const Block* blk = block();
    const unsigned char* p = blk->slot(f);
    switch (blk->kind(f)) {
    case Value::Kind::Bool: return Value(p[0] != 0);
    case Value::Kind::Int: return Value(static_cast<long long>(slotAs<std::int64_t>(p)));
    case Value::Kind::Float: return Value(slotAs<double>(p));
    case Value::Kind::DateTime: return Value(DateTime(slotAs<double>(p)));
    case Value::Kind::Text:
        return Value(std::string(reinterpret_cast<const char*>(blk->bytes() + slotAs<std::uint32_t>(p)), slotAs<std::uint32_t>(p + 4)));
    default: return {};
    }
}

// Like value(), but avoids copying text: the Cell points into the block or the vector, so it holds
// good only while this row does. For numbers, dates and truth values it points to scratch, which
// the caller must keep and not reuse while reading the Cell.
Cell HeldRow::cell(std::size_t f, Value& scratch) const {
    if (!p_) return {};
    if (isWide()) return Cell::ofHeld(&wide()[f]);
    const Block* blk = block();
    switch (blk->kind(f)) {
    case Value::Kind::Null: return {};  // reads as a held null does
    case Value::Kind::Text: {
        const unsigned char* p = blk->slot(f);
        return Cell::ofText(reinterpret_cast<const char*>(blk->bytes() + slotAs<std::uint32_t>(p)),
                            static_cast<int>(slotAs<std::uint32_t>(p + 4)));
    }
    default:
        scratch = value(f);
        return Cell::ofHeld(&scratch);
    }
}

// ---------------------------------------------------------------------------------------------
// Impl

namespace {

void fire(const DataSetEvent& e, DataSet& ds) {
    if (e) e(ds);
}

} // namespace

// A walk through the rows reads each server row once, column after column: when a new row is
// first read, the row a little further on is asked of the memory, so that it is near when the walk
// gets there. libpq lays a row's cell array and then its texts side by side, so the span from before
// its first text to the end of its last is the row; a span that does not look like one (a null at
// either end, a row in pieces) falls back to each cell's text. The span asked for reaches one cell
// array past the row's last text, where the next row's cells mostly begin, so that finding the next
// row's span does not wait on the memory itself. Only a hint: nothing is read there.
void DataSet::Impl::warmServerRow(PGresult* p, int src) const {
    // Marked before the early returns, so a row for which nothing is requested still counts as
    // handled.
    warmedRow = src;
    constexpr int kAhead = 4, kMinColumns = 16;
    constexpr std::uintptr_t kLine = 64, kMaxRow = 8192;
    // A row of a few columns is a cache line or two, already near behind the row before.
    if (static_cast<int>(cols.size()) < kMinColumns) return;
    // Reading row 10 asks for row 14. For the last four rows of the result there is nothing
    // further on, and the function ends here.
    const int ahead = src + kAhead;
    if (ahead >= PQntuples(p)) return;
    const int n = PQnfields(p);
    if (n < kMinColumns) return;
    const auto lo = reinterpret_cast<std::uintptr_t>(PQgetvalue(p, ahead, 0));
    const auto hi = reinterpret_cast<std::uintptr_t>(PQgetvalue(p, ahead, n - 1)) +
                    static_cast<std::uintptr_t>(PQgetlength(p, ahead, n - 1));
    const std::uintptr_t cells = static_cast<std::uintptr_t>(n) * 2 * sizeof(char*);  // length and pointer, padded
    // Tests that the first text lies before the last one's end, that the span is at most 8192
    // bytes and that subtracting the cell array cannot wrap below zero.
    if (hi > lo && hi - lo <= kMaxRow && lo > cells) {
        // Starts at the cache line holding the beginning of the cell array. With 20 columns and
        // eight-byte pointers, cells is 320; for lo = 4100, 3780 is rounded down to 3776, and the
        // requests go on in steps of 64.
        for (std::uintptr_t a = (lo - cells) & ~(kLine - 1); a <= hi + cells; a += kLine)
            __builtin_prefetch(reinterpret_cast<const void*>(a));
        return;
    }
    for (int f = 0; f < n; ++f) __builtin_prefetch(PQgetvalue(p, ahead, f));
}

Value DataSet::Impl::dataValue(int ri, int f) const {
    // The shortcut skips the row being edited: its vals, if it has them, are the values before the
    // edit, while the current ones are in editBuf. That row is read through cell().
    if (ri != editRec)
        if (const Rec& r = recs[static_cast<size_t>(ri)]; r.vals) return r.vals.value(static_cast<size_t>(f));
    const Cell c = cell(ri, f);
    if (c.null()) return {};
    if (const Value* h = c.held()) return *h;
    return decodeText(cols[static_cast<size_t>(f)].type, c.text(), c.len);
}

// The value before unposted and cached changes. It comes from orig when there is one, else from
// the server's result. A row with vals but no orig was inserted here and has no earlier value, so
// it gives null, as does a row outside the result.
Value DataSet::Impl::oldValue(int ri, int f) const {
    const Rec& r = recs[static_cast<size_t>(ri)];
    if (r.orig) return r.orig.value(static_cast<size_t>(f));
    if (r.vals || r.src < 0 || !res || PQgetisnull(res.get(), r.src, f)) return {};
    return decodeText(cols[static_cast<size_t>(f)].type, PQgetvalue(res.get(), r.src, f), PQgetlength(res.get(), r.src, f));
}

std::vector<Value> DataSet::Impl::rowValues(int ri) const {
    std::vector<Value> v(static_cast<size_t>(dataCount));
    for (int f = 0; f < dataCount; ++f) v[static_cast<size_t>(f)] = dataValue(ri, f);
    return v;
}

// Sets has to false for a row with no earlier state, such as one inserted under cached updates.
// The vector then still has dataCount entries, all null, so callers must go by has and not by the
// contents.
std::vector<Value> DataSet::Impl::origValues(int ri, bool& has) const {
    const Rec& r = recs[static_cast<size_t>(ri)];
    has = r.orig || (!r.vals && r.src >= 0);
    std::vector<Value> v(static_cast<size_t>(dataCount));
    if (has)
        for (int f = 0; f < dataCount; ++f) v[static_cast<size_t>(f)] = oldValue(ri, f);
    return v;
}

// Detaches a row from the server's result: it decodes the cells into vals, shares them as orig and
// keeps the raw texts in read. Post() calls it before replacing vals, since otherwise the original
// values would be lost. A row that already has vals is left as it is.
void DataSet::Impl::materialize(Rec& r) const {
    if (r.vals) return;
    std::vector<Value> v(static_cast<size_t>(dataCount));
    if (r.src >= 0 && res)
        for (int f = 0; f < dataCount; ++f)
            if (!PQgetisnull(res.get(), r.src, f))
                v[static_cast<size_t>(f)] = decodeText(cols[static_cast<size_t>(f)].type, PQgetvalue(res.get(), r.src, f),
                                                       PQgetlength(res.get(), r.src, f));
    r.vals = HeldRow(v, cols);
    if (r.src >= 0) {
        r.orig = r.vals;
        if (!r.read && res) {
            r.read = std::make_unique<ServerRow>(static_cast<size_t>(dataCount));
            for (int f = 0; f < dataCount; ++f) (*r.read)[static_cast<size_t>(f)] = serverText(res.get(), r.src, f);
        }
    }
    // Cleared last, because the steps above still read the result at this index. From here on
    // oldValue() relies on orig and readText() on read.
    r.src = -1;
}

// The row's text as last read from the server, with three outcomes: no value at all when it is not
// known, a null Value for SQL null, and the text otherwise. The remembered texts win over the
// result.
std::optional<Value> DataSet::Impl::readText(int ri, int f) const {
    const Rec& r = recs[static_cast<size_t>(ri)];
    if (r.read) return (*r.read)[static_cast<size_t>(f)];
    if (r.src < 0 || !res) return std::nullopt;
    return serverText(res.get(), r.src, f);
}

// Keeps the characters undecoded, and decides null by the result's flag and not by the length.
Value serverText(PGresult* r, int row, int col) {
    if (PQgetisnull(r, row, col)) return {};
    return Value(std::string(PQgetvalue(r, row, col), static_cast<size_t>(PQgetlength(r, row, col))));
}

// Data fields fill the first dataCount positions, so the search starts after them. Lookup fields
// may be found there too and do not count.
bool DataSet::Impl::hasCalcFields() const {
    return static_cast<int>(ds.fields_.size()) > dataCount &&
           std::any_of(ds.fields_.begin() + dataCount, ds.fields_.end(),
                       [](const auto& f) { return f->kind() == FieldKind::Calculated; });
}

// Runs OnCalcFields for one row and returns what it set, in a vector indexed by field position and
// as long as the whole field list. While the handler runs, readOverride makes fields read row ri,
// whatever the cursor is on, and calcTarget is the buffer for its results. Without a handler or
// calculated fields the values are null.
std::vector<Value> DataSet::Impl::computeCalc(int ri) {
    std::vector<Value> buf(ds.fields_.size());
    if (!ds.OnCalcFields || !hasCalcFields()) return buf;
    Restore<int> ro(readOverride, ri);
    Restore<DataSetState> st(ds.state_, DataSetState::CalcFields);
    Restore<std::vector<Value>*> tgt(calcTarget, &buf);
    ds.OnCalcFields(ds);
    return buf;
}

Value DataSet::Impl::fieldValue(int ri, const Field& f) {
    if (f.kind() == FieldKind::Data) return dataValue(ri, f.index());
    if (f.kind() == FieldKind::Lookup) {
        if (!f.lookupDataSet) return {};
        // Collects the key values from row ri itself, so a lookup on a row other than the current
        // one uses that row's keys. For "a;b" the loop takes "a" at 0 and "b" at 2, then start
        // becomes 4 and ends it. Empty names are skipped.
        std::vector<Value> keys;
        Restore<int> ro(readOverride, ri);
        size_t start = 0;
        const std::string& kf = f.keyFields;
        while (start <= kf.size()) {
            size_t end = kf.find(';', start);
            if (end == std::string::npos) end = kf.size();
            std::string name = kf.substr(start, end - start);
            if (!name.empty()) keys.push_back(ds.FieldByName(name).value());
            start = end + 1;
        }
        return f.lookupDataSet->Lookup(f.lookupKeyFields, keys, f.lookupResultField);
    }
    size_t idx = static_cast<size_t>(f.index());
    // Must come before the cached values below: a handler that reads a calculated field gets what
    // it has set so far. Going on to computeCalc() would call the handler again from inside
    // itself.
    if (calcTarget) return (*calcTarget)[idx];  // inside OnCalcFields
    if (editRec >= 0 && ri == editRec)
        return idx < editCalc.size() ? editCalc[idx] : Value();
    Rec& r = recs[static_cast<size_t>(ri)];
    // Computed on the first read and kept with the row. Whatever changes the row's values has to
    // reset calc, as Post() and CancelUpdates() do, or the old results would go on being shown.
    if (!r.calc) r.calc = std::make_unique<std::vector<Value>>(computeCalc(ri));
    return idx < r.calc->size() ? (*r.calc)[idx] : Value();
}

// Drops the rows, the result they point into and the edit in progress together, since src and
// editRec mean nothing without them. nextId is not reset, so a bookmark taken before does not
// match a row loaded later.
void DataSet::Impl::clearRows() {
    recs.clear();
    vis.clear();
    res.reset();
    editRec = -1;
    pendingInsert = false;
    editBuf.clear();
    editCalc.clear();
}

// Adds n rows that point into the result without decoding a cell. src counts from 0 in the result
// even when recs already had rows, so the position in recs and src may differ.
void DataSet::Impl::addResultRows(int n) {
    const std::size_t first = recs.size();
    recs.resize(first + static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        Rec& r = recs[first + static_cast<size_t>(i)];
        r.id = nextId++;
        r.src = i;
    }
}

bool DataSet::Impl::passesFilter(int ri) {
    if (!ds.filtered_ || !ds.OnFilterRecord) return true;
    // A new row passes whatever the filter says, so it does not disappear while it is still being
    // filled in. Post() clears pendingInsert, and the filter then applies to it.
    if (pendingInsert && ri == editRec) return true;
    Restore<int> ro(readOverride, ri);
    return ds.OnFilterRecord(ds);
}

// Builds the visible list again from statuses and filter, then places the cursor. If keepRec is
// visible the cursor goes to it; otherwise it keeps its position, limited to the new size: cur_ 4
// with three rows left becomes 2. An empty list gives -1. Neither events nor bof_ and eof_ are
// dealt with here.
void DataSet::Impl::rebuildVis(int keepRec) {
    vis.clear();
    vis.reserve(recs.size());
    const bool filtering = ds.filtered_ && ds.OnFilterRecord;
    for (int i = 0; i < static_cast<int>(recs.size()); ++i)
        if (recs[static_cast<size_t>(i)].status != RecordStatus::Deleted && (!filtering || passesFilter(i)))
            vis.push_back(i);
    if (keepRec >= 0) {
        int v = visIndexOf(keepRec);
        if (v >= 0) {
            ds.cur_ = v;
            return;
        }
    }
    if (vis.empty())
        ds.cur_ = -1;
    else
        ds.cur_ = std::clamp(ds.cur_, 0, static_cast<int>(vis.size()) - 1);
}

// Position in vis of a recs index, or -1 when the row is hidden. With vis holding 0, 2 and 5,
// index 2 gives 1 and index 3 gives -1. A list out of order would break the binary search.
int DataSet::Impl::visIndexOf(int ri) const {
    // Visible rows are in ascending order of ri.
    auto it = std::lower_bound(vis.begin(), vis.end(), ri);
    return it != vis.end() && *it == ri ? static_cast<int>(it - vis.begin()) : -1;
}

void DataSet::Impl::notify(Event e, Field* f, int distance) {
    // UpdateData passes even while controls are disabled: it asks them to hand their typed text to
    // the fields, and holding it back would make Post() miss that text. Other events are replaced
    // by a flag that EnableControls() reads.
    if (e != Event::UpdateData && ds.disableCount_ > 0) {
        changedWhileDisabled = true;
        return;
    }
    if (sources.empty()) return;
    // Works on a copy, as a source may attach or detach itself while handling the event, which
    // would change the list under the loop.
    auto copy = sources;
    for (DataSource* s : copy) s->notify(e, f, distance);
}

// ---------------------------------------------------------------------------------------------
// DataSet

const char* stateName(DataSetState s) {
    switch (s) {
    case DataSetState::Inactive: return "Inactive";
    case DataSetState::Browse: return "Browse";
    case DataSetState::Edit: return "Edit";
    case DataSetState::Insert: return "Insert";
    case DataSetState::CalcFields: return "CalcFields";
    }
    return "";
}

namespace {

// Generations of field lists, unique in the process.
std::uint64_t novaGeracaoCampos() {
    static std::atomic<std::uint64_t> proxima{1};
    return proxima++;
}

} // namespace

DataSet::DataSet() : d_(std::make_unique<Impl>(*this)), fieldsGeneration_(novaGeracaoCampos()) {}

DataSet::~DataSet() {
    // Copied for the same reason as in notify(): setting a source's data set to null may lead back
    // to detachDataSource(), which erases from the list being walked.
    auto sources = d_->sources;
    for (DataSource* s : sources) s->setDataSet(nullptr);
}

void DataSet::checkActive() const {
    if (!Active())
        throw DatabaseError(name_.empty() ? "Operação não permitida em um conjunto de dados fechado."
                                          : name_ + ": operação não permitida em um conjunto de dados fechado.");
}

// Loads the rows, matches the fields to the columns, and sets the state to Browse once both have
// worked. If a step in between raises, the rows are dropped and the data set stays closed. On a
// data set already open it does nothing, not even fire events.
void DataSet::Open() {
    if (Active()) return;
    fire(BeforeOpen, *this);
    d_->clearRows();
    d_->cols.clear();
    try {
        openRows();
        // Each name given to addField() must be among the columns. The test runs before the field
        // list is touched, so a missing column leaves the fields as they were.
        for (const std::string& name : d_->declared) {
            bool found = std::any_of(d_->cols.begin(), d_->cols.end(), [&](const ColInfo& c) { return sameName(c.name, name); });
            if (!found) throw DatabaseError((name_.empty() ? "" : name_ + ": ") + "Campo '" + name + "' não encontrado.");
        }
        // Data fields follow the columns; declared fields keep their objects, calculated and
        // lookup fields come after.
        fieldsGeneration_ = novaGeracaoCampos();
        std::vector<std::unique_ptr<Field>> old = std::move(fields_);
        fields_.clear();
        bool layoutChanged = old.size() != d_->cols.size();
        for (const ColInfo& c : d_->cols) {
            auto it = std::find_if(old.begin(), old.end(), [&](const auto& f) {
                // The test for null is needed because a field already taken has been moved out of
                // old. With two columns of one name, the first takes the existing field and the
                // second gets a new one.
                return f && f->kind() == FieldKind::Data && sameName(f->name(), c.name);
            });
            if (it != old.end()) {
                (*it)->resetType(c.type, c.size);
                fields_.push_back(std::move(*it));
            } else {
                fields_.push_back(std::make_unique<Field>(*this, c.name, c.type, FieldKind::Data, c.size));
                layoutChanged = true;
            }
        }
        for (auto& f : old)
            if (f && f->kind() != FieldKind::Data) fields_.push_back(std::move(f));
        for (size_t i = 0; i < fields_.size(); ++i) fields_[i]->setIndex(static_cast<int>(i));
        // Set before rebuildVis(), since a filter may run there and read fields, which depend on
        // the data fields matching the columns by index.
        d_->dataCount = static_cast<int>(d_->cols.size());
        d_->rebuildVis(-1);
        if (layoutChanged) d_->notify(Event::LayoutChanged);
    } catch (...) {
        d_->clearRows();
        closeRows();
        throw;
    }
    state_ = DataSetState::Browse;
    modified_ = false;
    cur_ = d_->vis.empty() ? -1 : 0;
    bof_ = true;
    eof_ = d_->vis.empty();
    if (Database* db = database()) {
        // Lets the database close this data set along with its connection. The same pointer is
        // kept in the Impl, so Close() unregisters from the database used here even if database()
        // gives another one by then.
        db->registerDataSet(this);
        d_->db = db;
    }
    d_->notify(Event::ActiveChanged);
    d_->notify(Event::StateChanged);
    d_->notify(Event::DataSetChanged);
    fire(AfterOpen, *this);
    fire(AfterScroll, *this);
}

// BeforeClose runs while the rows can still be read, AfterClose when they are gone. There is no
// Post() here: a row still being edited and cached changes not applied are dropped with the rest.
// The Field objects stay, so references to them outlive the closing.
void DataSet::Close() {
    if (!Active()) return;
    fire(BeforeClose, *this);
    state_ = DataSetState::Inactive;
    d_->clearRows();
    closeRows();
    cur_ = -1;
    eof_ = bof_ = true;
    modified_ = false;
    for (auto& f : fields_) f->setModified(false);
    if (d_->db) d_->db->unregisterDataSet(this);
    d_->db = nullptr;
    d_->notify(Event::ActiveChanged);
    d_->notify(Event::StateChanged);
    d_->notify(Event::DataSetChanged);
    fire(AfterClose, *this);
}

// Reads the rows again with the data set open. A pending edit is posted or cancelled first, and
// cached changes refuse the call, as the new rows would overwrite them. The cursor goes back to
// the same position, not the same record: the rows get new ids, so earlier bookmarks no longer
// match.
void DataSet::Refresh() {
    checkActive();
    CheckBrowseMode();
    if (UpdatesPending()) throw DatabaseError("Não é possível reler os dados: há alterações pendentes.");
    fire(BeforeRefresh, *this);
    int keep = cur_;
    // The old columns are kept aside to be compared after the reading, as openRows() describes its
    // columns in cols again.
    std::vector<ColInfo> before = std::move(d_->cols);
    d_->cols.clear();
    d_->clearRows();
    try {
        openRows();
    } catch (...) {
        // Keep the data set consistent: open with no rows.
        d_->clearRows();
        d_->rebuildVis(-1);
        cur_ = -1;
        eof_ = bof_ = true;
        d_->notify(Event::DataSetChanged);
        throw;
    }
    bool sameColumns = d_->cols.size() == before.size() &&
                       std::equal(before.begin(), before.end(), d_->cols.begin(), [](const ColInfo& a, const ColInfo& b) {
                           return a.name == b.name && a.type == b.type;
                       });
    if (!sameColumns) {
        // The columns changed: reopen from scratch.
        state_ = DataSetState::Inactive;
        d_->clearRows();
        Open();
        return;
    }
    d_->rebuildVis(-1);
    cur_ = d_->vis.empty() ? -1 : std::clamp(keep, 0, static_cast<int>(d_->vis.size()) - 1);
    eof_ = bof_ = d_->vis.empty();
    d_->notify(Event::DataSetChanged);
    fire(AfterRefresh, *this);
}

// --- navigation ---

void DataSet::Impl::scrollTo(int row, bool bof, bool eof) {
    int old = ds.cur_;
    ds.cur_ = row;
    ds.bof_ = bof;
    ds.eof_ = eof;
    notify(Event::Scrolled, nullptr, row - old);
    fire(ds.AfterScroll, ds);
}

void DataSet::First() {
    checkActive();
    CheckBrowseMode();
    fire(BeforeScroll, *this);
    d_->scrollTo(d_->vis.empty() ? -1 : 0, true, d_->vis.empty());
}

void DataSet::Last() {
    checkActive();
    CheckBrowseMode();
    fire(BeforeScroll, *this);
    // With no visible rows, size - 1 is -1, which is just the value cur_ needs for no current row.
    d_->scrollTo(static_cast<int>(d_->vis.size()) - 1, d_->vis.empty(), true);
}

void DataSet::Next() { MoveBy(1); }
void DataSet::Prior() { MoveBy(-1); }

// Moves by up to distance rows and returns how many were really passed. With 5 rows and cur_ 3,
// MoveBy(4) aims at 7, stops at 4, sets eof_ and returns 1. Next() on the last row stays there and
// sets eof_, which is what ends a loop that runs until eof.
int DataSet::MoveBy(int distance) {
    checkActive();
    CheckBrowseMode();
    if (distance == 0) return 0;
    fire(BeforeScroll, *this);
    if ((distance > 0 && eof_) || (distance < 0 && bof_)) return 0;
    const int n = static_cast<int>(d_->vis.size());
    int old = cur_;
    eof_ = bof_ = false;
    if (n == 0) {
        eof_ = bof_ = true;
        cur_ = -1;
    } else {
        // Added in 64 bits, so a very large distance cannot overflow before it is limited to the
        // rows.
        long long target = static_cast<long long>(cur_) + distance;
        if (target >= n) {
            target = n - 1;
            eof_ = true;
        } else if (target < 0) {
            target = 0;
            bof_ = true;
        }
        cur_ = static_cast<int>(target);
    }
    d_->notify(Event::Scrolled, nullptr, cur_ - old);
    fire(AfterScroll, *this);
    return cur_ - old;
}

int DataSet::RecordCount() const { return Active() ? static_cast<int>(d_->vis.size()) : 0; }

int DataSet::RecNo() const { return Active() && cur_ >= 0 ? cur_ + 1 : 0; }

// Takes a number from 1 and limits it to the rows there are: with 5 rows, 9 goes to index 4 and 0
// to index 0. Asking for the current row fires no event.
void DataSet::setRecNo(int recNo) {
    checkActive();
    CheckBrowseMode();
    if (d_->vis.empty()) return;
    int target = std::clamp(recNo, 1, static_cast<int>(d_->vis.size())) - 1;
    if (target == cur_) return;
    fire(BeforeScroll, *this);
    d_->scrollTo(target, false, false);
}

namespace {

// Splits at semicolons, trims spaces and skips empty names: " a ;;b" gives "a" and "b". Callers
// compare the resulting count with the number of values.
std::vector<std::string> splitNames(const std::string& names) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= names.size()) {
        size_t end = names.find(';', start);
        if (end == std::string::npos) end = names.size();
        std::string n = names.substr(start, end - start);
        while (!n.empty() && n.front() == ' ') n.erase(n.begin());
        while (!n.empty() && n.back() == ' ') n.pop_back();
        if (!n.empty()) out.push_back(n);
        start = end + 1;
    }
    return out;
}

// Compares one field with one key. An empty or null key matches just an empty or null value, even
// with partialKey. Text fields are compared as text, as are two text values in another field; the
// rest are compared as values.
bool matches(const Field& f, const Value& v, const Value& key, LocateOptions o) {
    if (key.isNullOrEmpty()) return v.isNullOrEmpty();
    if (v.isNullOrEmpty()) return false;
    bool text = f.dataType() == FieldType::String || f.dataType() == FieldType::Memo ||
                (key.kind() == Value::Kind::Text && v.kind() == Value::Kind::Text);
    if (text) {
        std::string a = v.toString(), b = key.toString();
        if (o.caseInsensitive) {
            a = foldCase(a);
            b = foldCase(b);
        }
        // A partial key is compared with the start of the value: "Sil" finds "Silva", while a
        // value shorter than the key does not match.
        return o.partialKey ? a.compare(0, b.size(), b) == 0 : a == b;
    }
    return v == key;
}

} // namespace

// Returns a position in vis, or -1. Rows are read through readOverride, so the cursor stays and no
// event is fired. keys must have at least as many entries as fields, which the callers check. An
// empty field list matches the first row.
int findRow(DataSet& ds, const std::vector<Field*>& fields, const std::vector<Value>& keys, LocateOptions o) {
    auto& d = ds.impl();
    for (size_t i = 0; i < d.vis.size(); ++i) {
        Restore<int> ro(d.readOverride, d.vis[i]);
        bool all = true;
        for (size_t k = 0; k < fields.size() && all; ++k) all = matches(*fields[k], fields[k]->value(), keys[k], o);
        if (all) return static_cast<int>(i);
    }
    return -1;
}

bool DataSet::Locate(const std::string& keyFields, const Value& keyValue, LocateOptions options) {
    return Locate(keyFields, std::vector<Value>{keyValue}, options);
}

bool DataSet::Locate(const std::string& keyFields, const std::vector<Value>& keyValues, LocateOptions options) {
    checkActive();
    // Posts or cancels a pending edit before searching, so this happens even if nothing is found.
    // A failed search leaves the cursor alone and fires no scroll event.
    CheckBrowseMode();
    std::vector<Field*> fields;
    for (const auto& n : splitNames(keyFields)) fields.push_back(&FieldByName(n));
    if (fields.size() != keyValues.size())
        throw DatabaseError("Locate: " + std::to_string(fields.size()) + " campos e " + std::to_string(keyValues.size()) + " valores.");
    int row = findRow(*this, fields, keyValues, options);
    if (row < 0) return false;
    fire(BeforeScroll, *this);
    d_->scrollTo(row, false, false);
    return true;
}

// Unlike Locate(), it moves no cursor and leaves a pending edit open, which lets a lookup field
// call it while its value is being read. A closed data set or a missing key gives null. One result
// field keeps its type; several are joined as text with ";".
Value DataSet::Lookup(const std::string& keyFields, const std::vector<Value>& keyValues, const std::string& resultFields) {
    if (!Active()) return {};
    std::vector<Field*> fields;
    for (const auto& n : splitNames(keyFields)) fields.push_back(&FieldByName(n));
    if (fields.size() != keyValues.size())
        throw DatabaseError("Lookup: " + std::to_string(fields.size()) + " campos e " + std::to_string(keyValues.size()) + " valores.");
    int row = findRow(*this, fields, keyValues, {});
    if (row < 0) return {};
    Restore<int> ro(d_->readOverride, d_->vis[static_cast<size_t>(row)]);
    auto names = splitNames(resultFields);
    if (names.size() == 1) return FieldByName(names[0]).value();
    std::string joined;
    for (size_t i = 0; i < names.size(); ++i) joined += (i ? ";" : "") + FieldByName(names[i]).asString();
    return Value(joined);
}

// Holds the row's id and not its position, so it still finds the row after others were inserted,
// deleted or filtered.
Bookmark DataSet::GetBookmark() const {
    int ri = d_->currentRec();
    return ri < 0 ? Bookmark{} : Bookmark{d_->recs[static_cast<size_t>(ri)].id};
}

Bookmark DataSet::bookmarkAt(int row) const {
    if (!Active() || row < 0 || row >= static_cast<int>(d_->vis.size())) return {};
    return Bookmark{d_->recs[static_cast<size_t>(d_->vis[static_cast<size_t>(row)])].id};
}

// After Open() a data field has the same index as its column, which gives the name the server
// uses. Other fields, and data fields without columns, give their own name.
std::string DataSet::columnName(const Field& field) const {
    const int i = field.index();
    if (field.kind() == FieldKind::Data && i >= 0 && i < static_cast<int>(d_->cols.size()))
        return d_->cols[static_cast<size_t>(i)].pgName;
    return field.FieldName();
}

bool DataSet::BookmarkValid(Bookmark b) const {
    if (!b || !Active()) return false;
    for (int ri : d_->vis)
        if (d_->recs[static_cast<size_t>(ri)].id == b.id) return true;
    return false;
}

void DataSet::GotoBookmark(Bookmark b) {
    checkActive();
    CheckBrowseMode();
    for (size_t i = 0; i < d_->vis.size(); ++i) {
        if (d_->recs[static_cast<size_t>(d_->vis[i])].id != b.id) continue;
        fire(BeforeScroll, *this);
        d_->scrollTo(static_cast<int>(i), false, false);
        return;
    }
    // Reached for a row that is hidden by the filter or deleted as well as for an unknown id,
    // since the search covers visible rows. The pending edit has been posted or cancelled by then.
    throw DatabaseError("Registro não encontrado.");
}

void DataSet::DisableControls() { ++disableCount_; }

// Calls nest: the sources hear again when the last DisableControls() is matched. However many
// events were held back, they get one StateChanged and one DataSetChanged. A call too many is
// ignored.
void DataSet::EnableControls() {
    if (disableCount_ == 0) return;
    if (--disableCount_ == 0 && d_->changedWhileDisabled) {
        d_->changedWhileDisabled = false;
        d_->notify(Event::StateChanged);
        d_->notify(Event::DataSetChanged);
    }
}

// On a closed data set just the flag is stored, and Open() applies it. On an open one the visible
// rows are built again and the cursor goes to the first, without scroll events.
void DataSet::setFiltered(bool f) {
    if (filtered_ == f) return;
    filtered_ = f;
    if (!Active()) return;
    CheckBrowseMode();
    d_->rebuildVis(-1);
    cur_ = d_->vis.empty() ? -1 : 0;
    bof_ = true;
    eof_ = d_->vis.empty();
    d_->notify(Event::DataSetChanged);
}

// --- fields ---

Field& DataSet::Fields(int i) const {
    if (i < 0 || i >= FieldCount())
        throw DatabaseError("Índice de campo fora dos limites (" + std::to_string(i) + ").");
    return *fields_[static_cast<size_t>(i)];
}

Field* DataSet::FindField(std::string_view name) const {
    for (const auto& f : fields_)
        if (sameName(f->name(), name)) return f.get();
    return nullptr;
}

// For figures where a missing value counts as nothing: a closed or empty data set and an unknown
// field give 0, where FieldByName() would raise.
double NumeroOuZero(const DataSet& ds, std::string_view campo) {
    if (!ds.Active() || ds.IsEmpty()) return 0;
    const Field* f = ds.FindField(campo);
    return f ? f->asFloat() : 0;
}

Field& DataSet::FieldByName(std::string_view name) const {
    if (Field* f = FindField(name)) return *f;
    throw DatabaseError((name_.empty() ? "" : name_ + ": ") + "Campo '" + std::string(name) + "' não encontrado.");
}

// Declares a data field before opening. The name is remembered so that Open() can demand a column
// for it, and an existing Field object is kept by Open(), so handlers set on it stay in place.
Field& DataSet::addField(const std::string& name, FieldType type, int size) {
    if (Active()) throw DatabaseError("Campos só podem ser declarados com o conjunto de dados fechado.");
    if (FindField(name)) throw DatabaseError("O campo '" + name + "' já existe.");
    // Data fields go before the calculated ones.
    auto pos = std::find_if(fields_.begin(), fields_.end(), [](const auto& f) { return f->kind() != FieldKind::Data; });
    fieldsGeneration_ = novaGeracaoCampos();
    auto it = fields_.insert(pos, std::make_unique<Field>(*this, name, type, FieldKind::Data, size));
    d_->declared.push_back(name);
    // Inserting before the calculated fields moves those up by one, so the positions are numbered
    // again.
    for (size_t i = 0; i < fields_.size(); ++i) fields_[i]->setIndex(static_cast<int>(i));
    return **it;
}

Field& DataSet::addCalculatedField(const std::string& name, FieldType type, int size) {
    if (Active()) throw DatabaseError("Campos só podem ser declarados com o conjunto de dados fechado.");
    if (FindField(name)) throw DatabaseError("O campo '" + name + "' já existe.");
    fieldsGeneration_ = novaGeracaoCampos();
    fields_.push_back(std::make_unique<Field>(*this, name, type, FieldKind::Calculated, size));
    fields_.back()->setIndex(static_cast<int>(fields_.size()) - 1);
    return *fields_.back();
}

Field& DataSet::addLookupField(const std::string& name, FieldType type, const std::string& keyFields, DataSet& lookupDataSet,
                               const std::string& lookupKeyFields, const std::string& lookupResultField, int size) {
    if (Active()) throw DatabaseError("Campos só podem ser declarados com o conjunto de dados fechado.");
    if (FindField(name)) throw DatabaseError("O campo '" + name + "' já existe.");
    fieldsGeneration_ = novaGeracaoCampos();
    fields_.push_back(std::make_unique<Field>(*this, name, type, FieldKind::Lookup, size));
    Field& f = *fields_.back();
    f.setIndex(static_cast<int>(fields_.size()) - 1);
    f.keyFields = keyFields;
    // Keeps a pointer without owning the data set: it must live as long as this field may be read.
    // The key and result names are not looked up until then, so a wrong name shows on the first
    // reading.
    f.lookupDataSet = &lookupDataSet;
    f.lookupKeyFields = lookupKeyFields;
    f.lookupResultField = lookupResultField;
    f.setReadOnly(true);
    return f;
}

// --- editing ---

namespace {

void resetModified(std::vector<std::unique_ptr<Field>>& fields) {
    for (auto& f : fields) f->setModified(false);
}

} // namespace

// Opens an empty row in insert state, before the current row or at the end. The row enters recs at
// once, but its values stay in editBuf until Post(). Cancel() or a failing OnNewRecord takes it
// out again.
void DataSet::Insert() {
    checkActive();
    CheckBrowseMode();
    fire(BeforeInsert, *this);
    fire(BeforeScroll, *this);
    auto& d = *d_;
    int oldCur = cur_;
    // Before the current row (Insert) or at the end (Append, empty data set).
    int pos = appending_ || d.vis.empty() || cur_ < 0 ? static_cast<int>(d.recs.size()) : d.vis[static_cast<size_t>(cur_)];
    Rec r;
    r.id = d.nextId++;
    // Its values live in the edit buffer until Post packs them: nothing is held for it before.
    r.status = RecordStatus::Inserted;
    // Rows from pos on move up by one, so their indexes in vis are no longer right. With vis 0, 1,
    // 2 and cur_ 1, the new row becomes index 1 and the former current row index 2.
    d.recs.insert(d.recs.begin() + pos, std::move(r));
    d.editRec = pos;
    d.pendingInsert = true;
    d.editBuf.assign(static_cast<size_t>(d.dataCount), Value());
    d.editCalc.assign(fields_.size(), Value());
    // A row added at the end of an unfiltered data set only joins the visible rows: rebuilding
    // them for every appended row would make filling a data set quadratic.
    if (!(filtered_ && OnFilterRecord) && pos == static_cast<int>(d.recs.size()) - 1 && (d.vis.empty() || d.vis.back() < pos)) {
        d.vis.push_back(pos);
        cur_ = static_cast<int>(d.vis.size()) - 1;
    } else {
        d.rebuildVis(pos);
    }
    state_ = DataSetState::Insert;
    eof_ = bof_ = false;
    modified_ = false;
    resetModified(fields_);
    try {
        fire(OnNewRecord, *this);
    } catch (...) {
        // Undoes the insertion. The edit marks are cleared before rebuildVis(), which might
        // otherwise take another row at the same index for the one being inserted.
        d.recs.erase(d.recs.begin() + pos);
        d.editRec = -1;
        d.pendingInsert = false;
        state_ = DataSetState::Browse;
        cur_ = oldCur;
        d.rebuildVis(-1);
        modified_ = false;
        resetModified(fields_);
        throw;
    }
    // Defaults set by OnNewRecord do not count as a change by the user, so CheckBrowseMode() drops
    // a new row that was left untouched. Calculated values follow, as they may depend on those
    // defaults.
    modified_ = false;
    resetModified(fields_);
    if (d.hasCalcFields()) d.editCalc = d.computeCalc(pos);
    d.notify(Event::StateChanged);
    d.notify(Event::DataSetChanged);
    fire(AfterInsert, *this);
    fire(AfterScroll, *this);
}

// The flag makes Insert() choose the end. It is cleared on failure too, as the next plain Insert()
// would otherwise also go to the end.
void DataSet::Append() {
    appending_ = true;
    try {
        Insert();
    } catch (...) {
        appending_ = false;
        throw;
    }
    appending_ = false;
}

// Starts editing the current row; with no visible rows it inserts one instead. The stored row is
// not touched until Post(), so Cancel() just has to drop the buffer.
void DataSet::Edit() {
    checkActive();
    if (state_ == DataSetState::Edit || state_ == DataSetState::Insert) return;
    if (d_->vis.empty()) {
        Insert();
        return;
    }
    fire(BeforeEdit, *this);
    auto& d = *d_;
    int ri = d.currentRec();
    // The values are taken before editRec is set, because from then on dataValue() reads this row
    // by way of the edit buffer being filled.
    d.editBuf = d.rowValues(ri);
    d.editRec = ri;
    d.pendingInsert = false;
    d.editCalc.assign(fields_.size(), Value());
    if (d.hasCalcFields()) d.editCalc = d.computeCalc(ri);
    state_ = DataSetState::Edit;
    modified_ = false;
    resetModified(fields_);
    d.notify(Event::StateChanged);
    fire(AfterEdit, *this);
}

void DataSet::UpdateRecord() {
    if (state_ != DataSetState::Edit && state_ != DataSetState::Insert) return;
    d_->notify(Event::UpdateData);
}

// Ends an edit before the cursor moves or the rows change: a modified row is posted, an untouched
// one cancelled. A failing Post() raises, and the caller's move does not take place.
void DataSet::CheckBrowseMode() {
    checkActive();
    if (state_ != DataSetState::Edit && state_ != DataSetState::Insert) return;
    // Text still in a control reaches the fields here and may set modified_, so it has to come
    // before the test.
    UpdateRecord();
    if (modified_)
        Post();
    else
        Cancel();
}

// Checks, writes, then changes the row in memory, in that order. If a required field is empty or
// the write fails, the exception leaves the data set in edit state with the buffer intact, so the
// values can be corrected and posted again.
void DataSet::Post() {
    checkActive();
    if (state_ != DataSetState::Edit && state_ != DataSetState::Insert) return;
    UpdateRecord();
    fire(BeforePost, *this);
    auto& d = *d_;
    for (int f = 0; f < d.dataCount; ++f) {
        const Field& fld = *fields_[static_cast<size_t>(f)];
        if (fld.required() && d.editBuf[static_cast<size_t>(f)].isNullOrEmpty())
            throw DatabaseError("O campo '" + fld.displayLabel() + "' deve ter um valor.");
    }
    const bool inserting = state_ == DataSetState::Insert;
    Rec& r = d.recs[static_cast<size_t>(d.editRec)];
    if (!cached_ && (inserting || modified_)) {
        bool has = false;
        // The old values are the row as it was read. They are passed as null for an insertion and
        // for a row that has none.
        std::vector<Value> old = inserting ? std::vector<Value>() : d.origValues(d.editRec, has);
        Restore<int> applying(d.applyingRec, d.editRec);
        writeThrough(inserting ? UpdateKind::Insert : UpdateKind::Modify, d.editBuf, inserting || !has ? nullptr : &old);
    }
    if (inserting) {
        r.vals = HeldRow(d.editBuf, d.cols);
        if (cached_) {
            r.status = RecordStatus::Inserted;
            r.seq = d.nextSeq++;
        } else {
            r.status = RecordStatus::Unmodified;
            // The row just written becomes its own original, which the next change is compared
            // with. Both share one block when the row is packed.
            r.orig = r.vals;
        }
    } else if (modified_) {
        // Has to run before vals is replaced: it saves the server's values in orig and the raw
        // texts in read.
        d.materialize(r);
        r.vals = HeldRow(d.editBuf, d.cols);
        if (cached_) {
            // The first change alone sets status and sequence. An inserted row edited again stays
            // Inserted and is sent as one insertion; a modified one keeps its place in the order.
            if (r.status == RecordStatus::Unmodified) {
                r.status = RecordStatus::Modified;
                r.seq = d.nextSeq++;
            }
        } else {
            r.orig = r.vals;
        }
    }
    r.calc.reset();
    int ri = d.editRec;
    d.editRec = -1;
    d.pendingInsert = false;
    state_ = DataSetState::Browse;
    modified_ = false;
    resetModified(fields_);
    // Posting hides no row of an unfiltered data set: the visible rows stay as they are.
    const int postedVis = filtered_ && OnFilterRecord ? -1 : d.visIndexOf(ri);
    if (postedVis >= 0)
        cur_ = postedVis;
    else
        d.rebuildVis(ri);
    d.notify(Event::StateChanged);
    d.notify(Event::DataSetChanged);
    fire(AfterPost, *this);
}

// Drops the edit. After an insertion the row is removed and the cursor keeps its position, where
// the row that was current before now is. After an edit the cursor stays on the same row.
void DataSet::Cancel() {
    checkActive();
    if (state_ != DataSetState::Edit && state_ != DataSetState::Insert) return;
    fire(BeforeCancel, *this);
    auto& d = *d_;
    int keep = -1;
    if (state_ == DataSetState::Insert) {
        d.recs.erase(d.recs.begin() + d.editRec);
    } else {
        keep = d.editRec;
    }
    // Cleared before rebuildVis(), so that a filter judges the stored values and not the abandoned
    // ones.
    d.editRec = -1;
    d.pendingInsert = false;
    d.editBuf.clear();
    state_ = DataSetState::Browse;
    modified_ = false;
    resetModified(fields_);
    d.rebuildVis(keep);
    eof_ = bof_ = d.vis.empty();
    d.notify(Event::StateChanged);
    d.notify(Event::DataSetChanged);
    fire(AfterCancel, *this);
}

// In insert state it just cancels the new row. Otherwise the server is asked first without cached
// updates, and a refusal leaves the row in place. With cached updates the row is marked and
// hidden.
void DataSet::Delete() {
    checkActive();
    if (state_ == DataSetState::Insert) {
        Cancel();
        return;
    }
    auto& d = *d_;
    if (d.vis.empty()) throw DatabaseError("Não é possível excluir: o conjunto de dados está vazio.");
    fire(BeforeDelete, *this);
    fire(BeforeScroll, *this);
    int ri = d.currentRec();
    if (!cached_) {
        bool has = false;
        std::vector<Value> old = d.origValues(ri, has);
        std::vector<Value> now = d.rowValues(ri);
        Restore<int> applying(d.applyingRec, ri);
        writeThrough(UpdateKind::Delete, now, has ? &old : nullptr);
    }
    // A pending edit of the row is dropped.
    d.editRec = -1;
    d.editBuf.clear();
    state_ = DataSetState::Browse;
    modified_ = false;
    resetModified(fields_);
    Rec& r = d.recs[static_cast<size_t>(ri)];
    // A cached insertion has not reached the server, so it can disappear with nothing to send.
    // Other rows stay in recs as Deleted, for ApplyUpdates() to send and CancelUpdates() to bring
    // back.
    if (!cached_ || r.status == RecordStatus::Inserted) {
        d.recs.erase(d.recs.begin() + ri);
    } else {
        if (r.status == RecordStatus::Unmodified) r.seq = d.nextSeq++;
        r.status = RecordStatus::Deleted;
    }
    d.rebuildVis(-1);
    eof_ = bof_ = d.vis.empty();
    // Tells the end of the rows apart from a row that moved up. Of 5 rows deleted directly,
    // removing index 4 leaves the cursor on 3 with eof_ set; removing index 3 puts the former last
    // row there, and eof_ stays false.
    if (!d.vis.empty() && cur_ == static_cast<int>(d.vis.size()) - 1 && ri > d.vis.back()) eof_ = true;
    d.notify(Event::StateChanged);
    d.notify(Event::DataSetChanged);
    fire(AfterDelete, *this);
    fire(AfterScroll, *this);
}

// Values go to the fields by position, and surplus ones are ignored. If a value or the Post()
// fails, the half-filled row is cancelled before the exception goes on.
void DataSet::AppendRecord(const std::vector<Value>& values) {
    Append();
    try {
        for (size_t i = 0; i < values.size() && i < fields_.size(); ++i) fields_[i]->setValue(values[i]);
        Post();
    } catch (...) {
        if (state_ == DataSetState::Insert) Cancel();
        throw;
    }
}

// The check comes first and may refuse by raising; a data set that lives in memory passes it
// without sending anything.
void DataSet::writeThrough(UpdateKind kind, const std::vector<Value>& newValues, const std::vector<Value>* oldValues) {
    checkApply(kind);
    if (writesToDatabase(kind)) applyRow(kind, newValues, oldValues);
}

// --- cached updates ---

void DataSet::setCachedUpdates(bool c) {
    if (c == cached_) return;
    // Refused while changes wait, because without cached updates later edits are written at once
    // and the older ones would be left behind.
    if (!c && UpdatesPending()) throw DatabaseError("Há atualizações pendentes: aplique-as ou cancele-as antes.");
    cached_ = c;
}

// A new row not yet posted does not count, nor does an edit in progress, whose status changes at
// Post().
bool DataSet::UpdatesPending() const {
    if (!Active()) return false;
    for (size_t i = 0; i < d_->recs.size(); ++i) {
        const Rec& r = d_->recs[i];
        if (r.status == RecordStatus::Unmodified) continue;
        if (d_->pendingInsert && static_cast<int>(i) == d_->editRec) continue;
        return true;
    }
    return false;
}

// Sends the cached changes as one unit. The cached statuses are not cleared here: CommitUpdates()
// does that once the transaction has succeeded, so a failure leaves the cache ready for another
// try.
void DataSet::ApplyUpdates() {
    checkActive();
    CheckBrowseMode();
    auto& d = *d_;
    std::vector<int> order;
    for (int i = 0; i < static_cast<int>(d.recs.size()); ++i)
        if (d.recs[static_cast<size_t>(i)].status != RecordStatus::Unmodified) order.push_back(i);
    if (order.empty()) return;
    // Changes go in the order they were first made, not in row order. A row inserted early in the
    // list but posted later, say with seq 7, is sent after one with seq 4.
    std::sort(order.begin(), order.end(), [&](int a, int b) { return d.recs[static_cast<size_t>(a)].seq < d.recs[static_cast<size_t>(b)].seq; });
    auto kindOf = [&](int ri) {
        switch (d.recs[static_cast<size_t>(ri)].status) {
        case RecordStatus::Inserted: return UpdateKind::Insert;
        case RecordStatus::Deleted: return UpdateKind::Delete;
        default: return UpdateKind::Modify;
        }
    };
    // Refuse before anything is sent; rows that only live in memory need no database at all.
    bool any = false;
    for (int ri : order) {
        checkApply(kindOf(ri));
        any = any || writesToDatabase(kindOf(ri));
    }
    if (!any) return;
    Database* db = database();
    if (!db) return;
    static const std::string savepoint = "orbek_apply_updates";
    // With no transaction open it starts and commits its own. Inside the caller's it sets a
    // savepoint instead, so a failure undoes these rows alone and the caller's earlier work
    // remains.
    const bool own = !db->InTransaction();
    if (own)
        db->StartTransaction();
    else
        db->execute("SAVEPOINT " + savepoint);
    try {
        for (int ri : order) {
            UpdateKind k = kindOf(ri);
            if (!writesToDatabase(k)) continue;
            bool has = false;
            std::vector<Value> old = d.origValues(ri, has);
            Restore<int> applying(d.applyingRec, ri);
            applyRow(k, d.rowValues(ri), has ? &old : nullptr);
        }
    } catch (...) {
        try {
            if (own) {
                db->Rollback();
            } else {
                db->execute("ROLLBACK TO SAVEPOINT " + savepoint);
                // Rolling back to a savepoint keeps it defined, so it is released as well. An
                // error during this clean-up is swallowed, so that the caller gets the one that
                // made the update fail.
                db->execute("RELEASE SAVEPOINT " + savepoint);
            }
        } catch (...) {
        }
        throw;
    }
    if (own)
        db->Commit();
    else
        db->execute("RELEASE SAVEPOINT " + savepoint);
}

// Makes the cached state the new original state: deleted rows go, the others become Unmodified.
// Nothing is sent, so it belongs after a successful ApplyUpdates().
void DataSet::CommitUpdates() {
    if (!Active()) return;
    auto& d = *d_;
    int keep = d.currentRec();
    std::uint64_t keepId = keep >= 0 ? d.recs[static_cast<size_t>(keep)].id : 0;
    std::vector<Rec> kept;
    kept.reserve(d.recs.size());
    for (size_t i = 0; i < d.recs.size(); ++i) {
        Rec& r = d.recs[i];
        // A new row not yet posted is carried over as it is, since it was not among the changes
        // applied.
        if (d.pendingInsert && static_cast<int>(i) == d.editRec) {
            kept.push_back(std::move(r));
            continue;
        }
        if (r.status == RecordStatus::Deleted) continue;
        if (r.written) {
            // What this data set wrote is now the row as read.
            if (!r.read) {
                auto read = std::make_unique<ServerRow>(r.written->size());
                for (size_t f = 0; f < read->size(); ++f) (*read)[f] = d.readText(static_cast<int>(i), static_cast<int>(f));
                r.read = std::move(read);
            }
            // Just the columns that were written replace the remembered texts; the others keep
            // what was read before.
            for (size_t f = 0; f < r.written->size(); ++f)
                if ((*r.written)[f]) (*r.read)[f] = (*r.written)[f];
            r.written.reset();
        }
        if (r.status != RecordStatus::Unmodified) {
            d.materialize(r);
            r.orig = r.vals;
            r.status = RecordStatus::Unmodified;
            r.seq = 0;
        }
        kept.push_back(std::move(r));
    }
    if (d.editRec >= 0) {
        // Dropping deleted rows shifts the indexes, so the edited row is found again by its id.
        // The current row is found the same way below.
        std::uint64_t editId = d.recs[static_cast<size_t>(d.editRec)].id;
        d.recs = std::move(kept);
        for (size_t i = 0; i < d.recs.size(); ++i)
            if (d.recs[i].id == editId) d.editRec = static_cast<int>(i);
    } else {
        d.recs = std::move(kept);
    }
    int ri = -1;
    for (size_t i = 0; i < d.recs.size(); ++i)
        if (d.recs[i].id == keepId) ri = static_cast<int>(i);
    d.rebuildVis(ri);
}

// Puts the rows back as they were read: insertions vanish, deleted rows return, modified ones take
// orig again. A row deleted without other changes may have no vals, and goes on reading the
// server's result. The cursor stays on its row if that still exists.
void DataSet::CancelUpdates() {
    if (!Active()) return;
    if (state_ == DataSetState::Edit || state_ == DataSetState::Insert) Cancel();
    auto& d = *d_;
    int keep = d.currentRec();
    std::uint64_t keepId = keep >= 0 ? d.recs[static_cast<size_t>(keep)].id : 0;
    std::vector<Rec> kept;
    kept.reserve(d.recs.size());
    for (Rec& r : d.recs) {
        if (r.status == RecordStatus::Inserted) continue;
        if (r.status != RecordStatus::Unmodified && r.vals && r.orig) r.vals = r.orig;
        r.status = RecordStatus::Unmodified;
        r.seq = 0;
        r.calc.reset();
        kept.push_back(std::move(r));
    }
    d.recs = std::move(kept);
    int ri = -1;
    for (size_t i = 0; i < d.recs.size(); ++i)
        if (d.recs[i].id == keepId) ri = static_cast<int>(i);
    d.rebuildVis(ri);
    eof_ = bof_ = d.vis.empty();
    d.notify(Event::DataSetChanged);
}

// Undoes the cached change of the current row alone. Deleted rows are hidden and cannot be
// current, so bringing them back takes CancelUpdates().
void DataSet::RevertRecord() {
    checkActive();
    if (state_ == DataSetState::Edit || state_ == DataSetState::Insert) Cancel();
    auto& d = *d_;
    int ri = d.currentRec();
    if (ri < 0) return;
    Rec& r = d.recs[static_cast<size_t>(ri)];
    if (r.status == RecordStatus::Inserted) {
        d.recs.erase(d.recs.begin() + ri);
        d.rebuildVis(-1);
    } else if (r.status == RecordStatus::Modified) {
        if (r.vals && r.orig) r.vals = r.orig;
        r.status = RecordStatus::Unmodified;
        r.seq = 0;
        r.calc.reset();
    }
    eof_ = bof_ = d.vis.empty();
    d.notify(Event::DataSetChanged);
}

// Replaces what this row remembers as the server's texts with the current row of Fresh, leaving
// its values, original values and status alone. Nothing happens unless both data sets have a
// current row.
void DataSet::TakeServerRow(const DataSet& Fresh) {
    auto& d = *d_;
    const int ri = Active() ? d.currentRec() : -1;
    const int fri = Fresh.Active() ? Fresh.d_->currentRec() : -1;
    if (ri < 0 || fri < 0) return;
    Rec& r = d.recs[static_cast<size_t>(ri)];
    // The same column of the same table, else a data field of the same name.
    const auto& theirs = Fresh.d_->cols;
    // Gives the column index in Fresh, or -1. Table and column number win, so a renamed column is
    // still found. The name is tried after that, and counts when at least one side knows no table,
    // so equal names from two different tables are not mixed up.
    auto match = [&](int f) {
        const ColInfo& c = d.cols[static_cast<size_t>(f)];
        for (int g = 0; g < Fresh.d_->dataCount; ++g)
            if (c.table != 0 && theirs[static_cast<size_t>(g)].table == c.table && theirs[static_cast<size_t>(g)].tableColumn == c.tableColumn)
                return g;
        const Field* other = Fresh.FindField(fields_[static_cast<size_t>(f)]->name());
        return other && other->kind() == FieldKind::Data && other->index() < Fresh.d_->dataCount &&
                       (c.table == 0 || theirs[static_cast<size_t>(other->index())].table == 0)
                   ? other->index()
                   : -1;
    };
    // Built apart from r.read, because a column without a match may still take its text from the
    // old one through readText(). A text this data set wrote itself goes before that.
    auto read = std::make_unique<ServerRow>(static_cast<size_t>(d.dataCount));
    for (int f = 0; f < d.dataCount; ++f) {
        const int g = match(f);
        const bool own = r.written && (*r.written)[static_cast<size_t>(f)];
        (*read)[static_cast<size_t>(f)] =
            g >= 0 ? Fresh.d_->readText(fri, g) : own ? (*r.written)[static_cast<size_t>(f)] : d.readText(ri, f);
    }
    r.read = std::move(read);
    r.written.reset();
}

// Reports the status a caller should see for the current row, and Unmodified when there is none.
RecordStatus DataSet::UpdateStatus() const {
    int ri = Active() ? d_->currentRec() : -1;
    if (ri < 0) return RecordStatus::Unmodified;
    if (d_->pendingInsert && ri == d_->editRec) return RecordStatus::Inserted;
    return d_->recs[static_cast<size_t>(ri)].status;
}

// --- whole rows appended ---

bool DataSet::Impl::fillsRowByRow() const {
    if (ds.OnNewRecord || ds.BeforeInsert || ds.AfterInsert || ds.BeforeScroll || ds.AfterScroll || ds.AfterPost ||
        (ds.filtered_ && ds.OnFilterRecord) || (!ds.cached_ && ds.writesToDatabase(UpdateKind::Insert)))
        return true;
    for (int f = 0; f < dataCount; ++f) {
        const Field& fld = *ds.fields_[static_cast<size_t>(f)];
        if (fld.OnValidate || fld.OnChange || fld.required()) return true;
    }
    return false;
}

void DataSet::Impl::appendByFields(std::vector<Value>& values, const std::vector<unsigned char>& given) {
    ds.Append();
    try {
        // Fields not given are not set, so the defaults from OnNewRecord survive. The values are
        // moved out, and RowFill clears them afterwards.
        for (size_t f = 0; f < values.size(); ++f)
            if (given[f]) ds.fields_[f]->setValue(std::move(values[f]));
        ds.Post();
    } catch (...) {
        if (ds.state_ == DataSetState::Insert) ds.Cancel();
        throw;
    }
}

// Adds a finished row at the end without the steps of Insert() and Post(). It relies on
// fillsRowByRow() having said no: with no filter, the new index can simply be added to vis. The
// sources are not told; RowFill::finish() does that once.
void DataSet::Impl::appendHeld(std::vector<Value>& values, const std::vector<unsigned char>& given) {
    ds.checkActive();
    if (ds.state_ != DataSetState::Browse) ds.CheckBrowseMode();
    const int pos = static_cast<int>(recs.size());
    const int oldCur = ds.cur_;
    {
        Rec& r = recs.emplace_back();
        r.id = nextId++;
        r.status = RecordStatus::Inserted;
    }
    vis.push_back(pos);
    ds.cur_ = static_cast<int>(vis.size()) - 1;
    try {
        if (ds.BeforePost) {
            // The row as Post shows it to BeforePost: in insert state, its values in the edit buffer.
            editRec = pos;
            pendingInsert = true;
            // Swapping lends the values to the edit buffer without a copy. After the handler they
            // are swapped back, so what it changed through the fields is stored with the row.
            editBuf.swap(values);
            // Calculated values of the row being edited, when there are any (none read as null).
            if (hasCalcFields())
                editCalc = computeCalc(pos);
            else
                editCalc.clear();
            ds.state_ = DataSetState::Insert;
            ds.eof_ = ds.bof_ = false;
            ds.modified_ = false;
            for (size_t f = 0; f < given.size(); ++f)
                if (given[f]) {
                    ds.fields_[f]->setModified(true);
                    ds.modified_ = true;
                }
            fire(ds.BeforePost, ds);
            editBuf.swap(values);
            editRec = -1;
            pendingInsert = false;
            ds.state_ = DataSetState::Browse;
            ds.modified_ = false;
            resetModified(ds.fields_);
        }
        if (!ds.cached_) ds.checkApply(UpdateKind::Insert);
    } catch (...) {
        // True when the handler or the calculation raised in the middle, with the values still in
        // the edit buffer. A refusal by checkApply() comes later, when they have been swapped back
        // already.
        if (editRec == pos) {
            editBuf.swap(values);
            editRec = -1;
            pendingInsert = false;
        }
        editBuf.clear();
        // The row was added last, so removing the last entry from both lists restores them without
        // rebuilding vis.
        recs.pop_back();
        vis.pop_back();
        ds.cur_ = oldCur;
        ds.state_ = DataSetState::Browse;
        ds.modified_ = false;
        resetModified(ds.fields_);
        throw;
    }
    // Taken again by index, as the handlers may have made recs grow and move.
    Rec& r = recs[static_cast<size_t>(pos)];
    r.vals = HeldRow(values, cols);
    if (ds.cached_) {
        r.seq = nextSeq++;
    } else {
        r.status = RecordStatus::Unmodified;
        r.orig = r.vals;
    }
    ds.eof_ = ds.bof_ = false;
}

// Prepares to append many rows. The way of adding them is chosen once, here, so handlers or a
// filter set later do not change it. rows is an estimate used to reserve memory; more or fewer may
// follow.
RowFill::RowFill(DataSet& ds, std::size_t rows) : ds_(ds) {
    ds.CheckBrowseMode();  // refuses a closed data set
    auto& d = ds.impl();
    eachRow_ = d.fillsRowByRow();
    row_.resize(static_cast<size_t>(d.dataCount));
    given_.assign(row_.size(), 0);
    for (int f = 0; f < d.dataCount; ++f) types_.push_back(ds.Fields(f).dataType());
    if (rows > 0 && !eachRow_) {
        d.recs.reserve(d.recs.size() + rows);
        d.vis.reserve(d.vis.size() + rows);
    }
}

RowFill::~RowFill() {
    try {
        finish();
    } catch (...) {
        // A control that fails to show the rows does not undo them.
    }
}

void RowFill::clearRow() {
    for (Value& x : row_) x = Value();
    std::fill(given_.begin(), given_.end(), 0);
}

// Puts a value into the row being prepared, by data field position. On the fast way it is
// converted at once, since appendHeld() does not go through Field::setValue().
void RowFill::set(int field, Value&& v) {
    const size_t i = static_cast<size_t>(field);
    if (field < 0 || i >= row_.size()) throw DatabaseError("Não há campo de dados na posição " + std::to_string(field) + ".");
    given_[i] = 1;
    // Row by row the field converts the value when the row is posted.
    if (eachRow_ || storesAsIs(types_[i], v)) {
        row_[i] = std::move(v);
        return;
    }
    try {
        row_[i] = ds_.Fields(field).coerce(v);
    } catch (...) {
        clearRow();  // the row is refused whole: the next one starts empty
        throw;
    }
}

// Adds the prepared row and empties it on success and on failure, so values of one row do not
// reach the next. After finish() it raises.
void RowFill::post() {
    if (done_) throw DatabaseError("O preenchimento de linhas já terminou.");
    try {
        if (eachRow_)
            ds_.impl().appendByFields(row_, given_);
        else
            ds_.impl().appendHeld(row_, given_);
    } catch (...) {
        clearRow();
        throw;
    }
    clearRow();
    appended_ = true;
}

void RowFill::finish() {
    if (done_) return;
    // Set before the notification, so if that raises, the destructor does not send it again. Rows
    // added one by one were already announced by Post().
    done_ = true;
    if (appended_ && !eachRow_) ds_.impl().notify(Event::DataSetChanged);
}

// --- rows by position ---

Value DataSet::valueAt(int row, int fieldIndex) {
    if (!Active() || row < 0 || row >= static_cast<int>(d_->vis.size())) return {};
    Field& f = Fields(fieldIndex);
    Restore<int> ro(d_->readOverride, d_->vis[static_cast<size_t>(row)]);
    return f.value();
}

// --- data sources ---

void DataSet::attachDataSource(DataSource* s) {
    // A source already in the list is not added again, so it does not get the same event twice.
    if (std::find(d_->sources.begin(), d_->sources.end(), s) == d_->sources.end()) d_->sources.push_back(s);
}

void DataSet::detachDataSource(DataSource* s) {
    d_->sources.erase(std::remove(d_->sources.begin(), d_->sources.end(), s), d_->sources.end());
}

} // namespace orbek::db
