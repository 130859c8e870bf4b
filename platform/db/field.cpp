/*
 * Reads and writes single columns of a data set's current row. A reader asks the data set's Impl
 * which row is being read, takes the cell directly from the server's text where the type allows
 * it, and otherwise goes through value(), which also covers calculated and lookup fields. Without
 * a current row, value() is null and the number readers give zero. Writers convert through
 * coerce() and meet in store(), which puts the value in Impl's edit buffers, from where cell()
 * reads it back while the row is edited. Name comparison and letter folding for field names are
 * here too.
 */
#include "platform/db/field.h"

#include "platform/db/dataset.h"
#include "platform/db/dataset_impl.h"
#include "platform/db/errors.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace orbek::db {
// The byte length never changes, which sameName relies on. Bytes outside the two handled ranges
// are copied as they are.
std::string foldCase(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c >= 'A' && c <= 'Z') {
            out += static_cast<char>(c + 32);
        } else if (c == 0xC3 && i + 1 < s.size()) {
            unsigned char n = static_cast<unsigned char>(s[i + 1]);
            // The capitals lie 0x20 below their small letters in the second byte: Ç is C3 87 and
            // becomes C3 A7. C3 97 is the multiplication sign, not a letter, so it stays.
            if (n >= 0x80 && n <= 0x9E && n != 0x97) n = static_cast<unsigned char>(n + 0x20);
            out += static_cast<char>(c);
            out += static_cast<char>(n);
            ++i;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// Plain ASCII names are compared in place without building strings; the first byte of 0x80 or more
// on either side sends both whole names to foldCase.
bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    bool ascii = true;
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x >= 0x80 || y >= 0x80) {
            ascii = false;
            break;
        }
        if (x != y && (x | 0x20) != (y | 0x20)) return false;
        // Setting bit 0x20 also makes pairs such as '@' and '`' or '[' and '{' look equal, so a
        // difference in that bit counts as case only for letters.
        if (x != y && !((x | 0x20) >= 'a' && (x | 0x20) <= 'z')) return false;
    }
    if (ascii) return true;
    return foldCase(a) == foldCase(b);
}

const char* fieldTypeName(FieldType t) {
    switch (t) {
    case FieldType::Unknown: return "Unknown";
    case FieldType::String: return "String";
    case FieldType::Memo: return "Memo";
    case FieldType::Integer: return "Integer";
    case FieldType::LargeInt: return "LargeInt";
    case FieldType::Float: return "Float";
    case FieldType::Boolean: return "Boolean";
    case FieldType::Date: return "Date";
    case FieldType::Time: return "Time";
    case FieldType::DateTime: return "DateTime";
    case FieldType::Blob: return "Blob";
    }
    return "Unknown";
}

// The field holds a reference to the data set that owns it and looks up the row at each access, so
// it follows the cursor.
Field::Field(DataSet& owner, std::string name, FieldType type, FieldKind kind, int size)
    : owner_(owner), name_(std::move(name)), type_(type), kind_(kind), size_(size) {}

Value Field::value() const {
    auto& d = owner_.impl();
    int ri = d.readRec(owner_);
    if (ri < 0) return {};
    if (kind_ == FieldKind::Data) return d.dataValue(ri, index_);
    return d.fieldValue(ri, *this);
}

// Calculated and lookup fields have no value as read, so they give null here.
Value Field::oldValue() const {
    auto& d = owner_.impl();
    int ri = d.readRec(owner_);
    if (kind_ != FieldKind::Data || ri < 0) return {};
    return d.oldValue(ri, index_);
}

// An empty text counts as null, whether it is held or comes from the server.
bool Field::isNull() const {
    auto& d = owner_.impl();
    int ri = d.readRec(owner_);
    if (ri < 0) return true;
    if (kind_ != FieldKind::Data) return d.fieldValue(ri, *this).isNullOrEmpty();
    return cellIsNull(d.cell(ri, index_), type_);
}

std::string Field::asString() const {
    auto& d = owner_.impl();
    int ri = d.readRec(owner_);
    if (ri < 0) return {};
    if (kind_ == FieldKind::Data) {
        const Cell c = d.cell(ri, index_);
        if (c.null()) return {};
        // The server's text of these types is already the answer, so no Value is built. Held
        // values have no text() and continue below, as do the types whose shown form differs from
        // the server's.
        if (const char* t = c.text(); t && (isTextType(type_) || isWholeType(type_)))
            return std::string(t, static_cast<size_t>(c.len));
    }
    Value v = value();
    if (v.isNull()) return {};
    if (type_ == FieldType::Boolean) return v.toBool() ? "True" : "False";
    if (type_ == FieldType::Time) {
        std::string s = DateTime(v.toDateTime().time()).toIso();
        // Skips the eleven characters of the date and its separator, leaving the time of day.
        return s.substr(11);
    }
    return std::move(v).toString();
}

// The view points into the row's own storage rather than a copy, so use it before the row changes
// or the data set closes. False means no direct text, including an empty server text; the caller
// must then read the value another way.
bool Field::textView(std::string_view& texto) const {
    if (kind_ != FieldKind::Data) return false;
    auto& d = owner_.impl();
    int ri = d.readRec(owner_);
    if (ri < 0) return false;
    return cellTextView(d.cell(ri, index_), type_, texto);
}

double Field::asFloat() const {
    auto& d = owner_.impl();
    int ri = d.readRec(owner_);
    if (ri < 0) return 0;
    // The number reader finds the end of the text by its NUL, so the cell is taken unmeasured. v
    // is set only when cellFloat answers true.
    if (double v; kind_ == FieldKind::Data && cellFloat(d.cellChars(ri, index_), type_, v)) return v;
    return value().toDouble();
}

std::int64_t Field::asLargeInt() const {
    auto& d = owner_.impl();
    int ri = d.readRec(owner_);
    if (ri < 0) return 0;
    // The type is tested before the cell is fetched. A held number makes cellLargeInt answer false
    // and is read through value().
    if (std::int64_t v; kind_ == FieldKind::Data && isWholeType(type_) && cellLargeInt(d.cell(ri, index_), v)) return v;
    return value().toInt64();
}

int Field::asInteger() const { return static_cast<int>(asLargeInt()); }

DateTime Field::asDateTime() const {
    auto& d = owner_.impl();
    int ri = d.readRec(owner_);
    if (ri < 0) return {};
    // Date and Time fields skip this shortcut and are converted by value().
    if (DateTime v; kind_ == FieldKind::Data && type_ == FieldType::DateTime && cellDateTime(d.cell(ri, index_), v))
        return v;
    return value().toDateTime();
}

bool Field::asBoolean() const {
    auto& d = owner_.impl();
    int ri = d.readRec(owner_);
    if (ri < 0) return false;
    if (kind_ == FieldKind::Data && type_ == FieldType::Boolean) {
        const Cell c = d.cellChars(ri, index_);
        if (c.null()) return false;
        // The first character decides. An unmeasured cell has a negative len, so an empty text
        // passes the length test but fails on its NUL.
        if (const char* t = c.text()) return c.len != 0 && (t[0] == 't' || t[0] == 'T' || t[0] == '1');
    }
    return value().toBool();
}

Bytes Field::asBytes() const { return value().toBytes(); }

// Gives the value in the form the field stores, with empty input turned into null for all types
// but Blob. A number field refuses a date instead of storing it as a number.
Value Field::coerce(const Value& v) const {
    if (v.isNull()) return {};
    switch (type_) {
    case FieldType::String:
    case FieldType::Memo:
        if (v.kind() == Value::Kind::Text) return v.isNullOrEmpty() ? Value() : v;
        // The same words asString gives for a Boolean field.
        if (v.kind() == Value::Kind::Bool) return Value(v.toBool() ? "True" : "False");
        return Value(v.toString());
    case FieldType::Integer:
    case FieldType::LargeInt:
        if (v.isNullOrEmpty()) return {};
        if (v.kind() == Value::Kind::DateTime) throw DatabaseError("O campo '" + name_ + "' não aceita uma data.");
        return Value(static_cast<long long>(v.toInt64()));
    case FieldType::Float:
        if (v.isNullOrEmpty()) return {};
        if (v.kind() == Value::Kind::DateTime) throw DatabaseError("O campo '" + name_ + "' não aceita uma data.");
        return Value(v.toDouble());
    case FieldType::Boolean:
        if (v.isNullOrEmpty()) return {};
        return Value(v.toBool());
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::DateTime:
        if (v.isNullOrEmpty()) return {};
        return Value(v.toDateTime());
    case FieldType::Blob:
        return Value(v.toBytes());
    case FieldType::Unknown:
        return v.isNullOrEmpty() ? Value() : v;
    }
    return v;
}

bool Field::takesAsIs(const Value& v) const { return storesAsIs(type_, v); }

void Field::setValue(const Value& v) { store(coerce(v)); }

void Field::setValue(Value&& v) {
    // A value already of the stored kind is moved in, saving the copy coerce would make. Null is
    // not such a value and takes the other branch.
    if (takesAsIs(v))
        store(std::move(v));
    else
        store(coerce(v));
}

void Field::store(Value c) {
    auto& d = owner_.impl();
    DataSetState st = owner_.State();
    // While OnCalcFields runs, a calculated value goes straight to the target row's buffer, with
    // no validation, change event or modified mark. A data field gets past this test and is
    // refused below.
    if (kind_ != FieldKind::Data && st == DataSetState::CalcFields) {
        if (d.calcTarget) (*d.calcTarget)[static_cast<size_t>(index_)] = std::move(c);
        return;
    }
    if (st != DataSetState::Edit && st != DataSetState::Insert)
        throw DatabaseError(owner_.name_.empty() ? "O conjunto de dados não está em modo de edição ou inserção."
                                                  : owner_.name_ + ": o conjunto de dados não está em modo de edição ou inserção.");
    // The new value waits in pending_ during OnValidate. If the handler throws, the edit buffer
    // still has the previous value and the field is not marked modified.
    pending_ = std::move(c);
    if (OnValidate) {
        try {
            OnValidate(*this);
        } catch (...) {
            pending_ = Value();
            throw;
        }
    }
    // Data and calculated fields are numbered separately, so index_ is only meaningful with the
    // buffer of its kind.
    if (kind_ == FieldKind::Data)
        d.editBuf[static_cast<size_t>(index_)] = std::move(pending_);
    else
        d.editCalc[static_cast<size_t>(index_)] = std::move(pending_);
    pending_ = Value();
    modified_ = true;
    owner_.modified_ = true;
    // Recomputed before OnChange, so its handler sees calculated values that match the new data.
    // The result replaces the whole buffer.
    if (kind_ == FieldKind::Data && d.hasCalcFields()) d.editCalc = d.computeCalc(d.editRec);
    // The value is already stored here, so an exception from the handler does not take it back.
    if (OnChange) OnChange(*this);
    d.notify(DataSource::Event::RecordChanged, this);
}

void Field::setAsString(const std::string& v) {
    if (v.empty()) return setValue(Value());
    switch (type_) {
    case FieldType::Float:
    case FieldType::Integer:
    case FieldType::LargeInt: {
        // A typed "inf" or "nan" reads as a number but is no amount or code anyone means.
        auto f = parseFloat(v);
        if (!f || !std::isfinite(*f)) throw DatabaseError("'" + v + "' não é um valor válido para o campo '" + name_ + "'.");
        if (type_ == FieldType::Float) return setValue(*f);
        // Refuses fractions such as 2.5, while 3.0 is stored as 3. The range test must precede the
        // cast, because converting a double that does not fit is undefined.
        if (std::floor(*f) != *f || !cabeEmInt64(*f))
            throw DatabaseError("'" + v + "' não é um valor inteiro válido.");
        return setValue(static_cast<long long>(*f));
    }
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::DateTime: {
        auto dt = DateTime::parse(v);
        if (!dt) throw DatabaseError("'" + v + "' não é uma data válida.");
        return setValue(*dt);
    }
    // The text goes on to coerce, which converts it for the remaining types.
    default: return setValue(Value(v));
    }
}

// These setters leave the conversion to the field's type: setAsBoolean(true) on a String field
// stores "True".
void Field::setAsFloat(double v) { setValue(v); }
void Field::setAsLargeInt(std::int64_t v) { setValue(static_cast<long long>(v)); }
void Field::setAsDateTime(DateTime v) { setValue(v); }
void Field::setAsBoolean(bool v) { setValue(v); }
void Field::setAsBytes(const Bytes& v) { setValue(Value(v)); }
void Field::clear() { setValue(Value()); }

} // namespace orbek::db

namespace orbek::db {

namespace {
// Sets one of the field's show properties and, on an open data set, tells its controls.
void mudaComoMostra(Field& f, DataSet& ds, std::string& atual, std::string v) {
    // Setting the same text again sends no event to the controls.
    if (atual == v) return;
    atual = std::move(v);
    // Not while a row is edited: its controls hold what is being typed.
    if (ds.Active() && ds.State() == DataSetState::Browse) ds.impl().notify(DataSource::Event::FieldShown, &f);
}
} // namespace

// The property is stored in any state; only the notice to the controls depends on the data set
// being in browse.
void Field::setDisplayFormat(std::string v) { mudaComoMostra(*this, owner_, displayFormat_, std::move(v)); }
void Field::setEditFormat(std::string v) { mudaComoMostra(*this, owner_, editFormat_, std::move(v)); }
void Field::setEditMask(std::string v) { mudaComoMostra(*this, owner_, editMask_, std::move(v)); }

} // namespace orbek::db
