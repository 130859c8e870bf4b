#pragma once
// A column of a data set: typed access to the current row's value, its old value, display
// properties, provider flags and its change/validate events.
#include "platform/db/value.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace orbek::db {

class DataSet;

// The column's type as screens test it. Database types map as: varchar/char/name -> String,
// text -> Memo, smallint/integer -> Integer, bigint -> LargeInt, numeric/real/double -> Float
// (numbers read as double), boolean -> Boolean, date/timestamp/timestamptz -> DateTime (dates
// carry a time), time -> Time, bytea -> Blob, anything else -> String.
enum class FieldType { Unknown, String, Memo, Integer, LargeInt, Float, Boolean, Date, Time, DateTime, Blob };

// Data: a column of the rows; Calculated: filled by OnCalcFields; Lookup: read from another data
// set by key.
enum class FieldKind { Data, Calculated, Lookup };

// Which fields take part in generated insert/update/delete statements.
enum ProviderFlag : unsigned { pfInUpdate = 1, pfInWhere = 2, pfInKey = 4, pfHidden = 8 };
using ProviderFlags = unsigned;

const char* fieldTypeName(FieldType t);  // "String", "Float", ...

class Field {
public:
    Field(DataSet& owner, std::string name, FieldType type, FieldKind kind, int size);
    Field(const Field&) = delete;
    Field& operator=(const Field&) = delete;

    // Name as the query gives it: unquoted names in capitals (CODIGO), quoted aliases as written
    // ("Descrição do Item"). Lookups by name ignore case (accented letters included).
    const std::string& FieldName() const { return name_; }
    const std::string& name() const { return name_; }
    FieldType dataType() const { return type_; }
    FieldKind kind() const { return kind_; }
    int index() const { return index_; }
    int size() const { return size_; }  // characters of a text column, 0 when not limited
    DataSet& dataSet() const { return owner_; }

    // --- value of the current row ---
    bool isNull() const;
    Value value() const;
    // The value the row had when it was read from the database (before any cached change).
    Value oldValue() const;
    // Text as the plant sees it: numbers with a decimal comma ("12,5"), dates "dd/mm/yyyy" (with
    // " hh:nn:ss" when not midnight), booleans "True"/"False"; "" for null.
    std::string asString() const;
    // The current row's text without a copy: true with `texto` set when the value is a text (held,
    // or the server's characters of a text column); false for anything else (null, a number, a date,
    // a calculated or looked-up field), which value() reads. The view lasts while the row and the
    // data set stay as they are.
    bool textView(std::string_view& texto) const;
    double asFloat() const;        // 0 for null
    std::int64_t asLargeInt() const;
    int asInteger() const;
    DateTime asDateTime() const;  // DateTime(0) for null
    bool asBoolean() const;
    Bytes asBytes() const;         // blob content

    // --- setting (the data set must be in edit or insert; calculated fields in OnCalcFields) ---
    // Each setter converts to the field's type, runs OnValidate (which may raise to refuse the
    // value: the field keeps its old value), stores, then runs OnChange.
    // An empty text stores NULL in text fields, as the database does.
    void setValue(const Value& v);
    // The same, taking the value over when it already is of the field's kind (a text for a text
    // field, a number for a number field): no copy of it is made.
    void setValue(Value&& v);
    void setAsString(const std::string& v);  // numbers accept a decimal comma or point
    void setAsFloat(double v);
    void setAsLargeInt(std::int64_t v);
    void setAsInteger(int v) { setAsLargeInt(v); }
    void setAsDateTime(DateTime v);
    void setAsBoolean(bool v);
    void setAsBytes(const Bytes& v);
    void clear();  // NULL
    // The value being validated (inside OnValidate): what the setter is about to store.
    const Value& newValue() const { return pending_; }
    // Set since the row went into edit or insert.
    bool isModified() const { return modified_; }

    // --- properties ---
    const std::string& displayLabel() const { return label_.empty() ? name_ : label_; }
    void setDisplayLabel(std::string v) { label_ = std::move(v); }
    const std::string& displayFormat() const { return displayFormat_; }
    // A change of how the field shows (display or edit format, edit mask) is told to the controls
    // showing it, as the field's own change is: a format set after the opening (AfterOpen) shows
    // at once, not from the next row on.
    void setDisplayFormat(std::string v);
    const std::string& editFormat() const { return editFormat_; }
    void setEditFormat(std::string v);
    const std::string& editMask() const { return editMask_; }
    void setEditMask(std::string v);
    int displayWidth() const { return displayWidth_; }
    void setDisplayWidth(int v) { displayWidth_ = v; }
    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool v) { readOnly_ = v; }
    bool required() const { return required_; }  // checked by Post
    void setRequired(bool v) { required_ = v; }
    bool visible() const { return visible_; }
    void setVisible(bool v) { visible_ = v; }
    ProviderFlags providerFlags() const { return flags_; }
    void setProviderFlags(ProviderFlags f) { flags_ = f; }
    const std::string& origin() const { return origin_; }
    void setOrigin(std::string v) { origin_ = std::move(v); }

    // Lookup fields: the value is lookupDataSet.Lookup(lookupKeyFields, <this row's keyFields>,
    // lookupResultField). Names separated by ';'.
    std::string keyFields, lookupKeyFields, lookupResultField;
    DataSet* lookupDataSet = nullptr;

    // --- events ---
    std::function<void(Field&)> OnChange;
    std::function<void(Field&)> OnValidate;

    // --- used by the data set ---
    void setIndex(int i) { index_ = i; }
    void setModified(bool m) { modified_ = m; }
    void resetType(FieldType t, int size) { type_ = t; size_ = size; }
    // Converts v to this field's type (raises DatabaseError when it cannot).
    Value coerce(const Value& v) const;
    // Whether the field stores v as it is (coerce would give a copy of it).
    bool takesAsIs(const Value& v) const;
    void store(Value c);

private:
    DataSet& owner_;
    std::string name_;
    FieldType type_;
    FieldKind kind_;
    int size_;
    int index_ = -1;
    std::string label_, displayFormat_, editFormat_, editMask_, origin_;
    int displayWidth_ = 0;
    bool readOnly_ = false, required_ = false, visible_ = true, modified_ = false;
    ProviderFlags flags_ = pfInUpdate | pfInWhere;
    Value pending_;
};

// Case-insensitive comparison of names (ASCII and the accented letters of Latin-1 in UTF-8).
bool sameName(std::string_view a, std::string_view b);

} // namespace orbek::db
