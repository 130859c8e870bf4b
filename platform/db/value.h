#pragma once
// Values that travel between the database, fields and parameters.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace orbek::db {

// A date with time of day, as the plant's database keeps dates: days since 1899-12-30 with the
// time as the fraction (so "date + 1" is tomorrow and "b - a > 0.125" is three hours).
class DateTime {
public:
    constexpr DateTime() = default;
    constexpr explicit DateTime(double serial) : serial_(serial) {}

    static DateTime fromDate(int year, int month, int day);
    static DateTime fromParts(int year, int month, int day, int hour, int minute, int second, int msec = 0);
    // The workstation's local date and time.
    static DateTime now();
    // Accepts "yyyy-mm-dd[ hh:mm[:ss[.fff]]]" (also with 'T') and "dd/mm/yyyy[ hh:mm[:ss]]";
    // anything after the seconds (a time zone) is ignored. Empty optional when not a date.
    static std::optional<DateTime> parse(std::string_view text);

    constexpr double serial() const { return serial_; }
    DateTime date() const;   // midnight of the same day
    double time() const;     // fraction of the day
    void decode(int& year, int& month, int& day, int& hour, int& minute, int& second, int& msec) const;
    int year() const;
    int month() const;
    int day() const;

    // "yyyy-mm-dd hh:mm:ss" (".zzz" added when there are milliseconds): the form bound to SQL.
    std::string toIso() const;
    // "dd/mm/yyyy", plus " hh:nn:ss" when the time is not midnight (the plant's short format).
    std::string toString() const;

    friend constexpr bool operator==(DateTime a, DateTime b) { return a.serial_ == b.serial_; }
    friend constexpr auto operator<=>(DateTime a, DateTime b) { return a.serial_ <=> b.serial_; }
    friend constexpr DateTime operator+(DateTime a, double days) { return DateTime(a.serial_ + days); }
    friend constexpr DateTime operator-(DateTime a, double days) { return DateTime(a.serial_ - days); }
    friend constexpr double operator-(DateTime a, DateTime b) { return a.serial_ - b.serial_; }

private:
    double serial_ = 0;
};

// Raw bytes of a blob.
using Bytes = std::vector<std::uint8_t>;

// A nullable value of one of the kinds a field or parameter holds.
class Value {
public:
    enum class Kind { Null, Bool, Int, Float, Text, DateTime, Bytes };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool v) : v_(v) {}
    Value(int v) : v_(static_cast<std::int64_t>(v)) {}
    Value(long v) : v_(static_cast<std::int64_t>(v)) {}
    Value(long long v) : v_(static_cast<std::int64_t>(v)) {}
    Value(unsigned v) : v_(static_cast<std::int64_t>(v)) {}
    Value(double v) : v_(v) {}
    Value(const char* v) : v_(std::string(v ? v : "")) {}
    Value(std::string v) : v_(std::move(v)) {}
    Value(std::string_view v) : v_(std::string(v)) {}
    Value(DateTime v) : v_(v) {}
    Value(Bytes v) : v_(std::move(v)) {}

    Kind kind() const { return static_cast<Kind>(v_.index()); }
    bool isNull() const { return v_.index() == 0; }
    // An empty text counts as null where the database would store it (binding, comparisons).
    bool isNullOrEmpty() const;

    // Conversions; a null gives "", 0, false, DateTime(0) or no bytes. A text that is not a number
    // or a date raises DatabaseError. toString() writes numbers with the plant's decimal comma
    // ("12,5") and dates with DateTime::toString().
    std::string toString() const&;
    // The same, taking a text's characters out of a value that is going away.
    std::string toString() &&;
    double toDouble() const;
    std::int64_t toInt64() const;
    bool toBool() const;
    DateTime toDateTime() const;
    Bytes toBytes() const;

    // Equality as the database compares: numbers by value (1 == 1.0), null only equals null,
    // an empty text equals null.
    friend bool operator==(const Value& a, const Value& b);

    const auto& variant() const { return v_; }

private:
    std::variant<std::monostate, bool, std::int64_t, double, std::string, DateTime, Bytes> v_;
};

// Number formatting and parsing shared by fields and parameters.
// "12,5" style (decimal comma, up to 15 significant digits, no thousands separator).
std::string formatFloat(double v);
// Accepts a decimal comma or point; surrounding blanks ignored. Empty optional when not a number.
std::optional<double> parseFloat(std::string_view text);
// Whether a whole 64-bit value holds the whole number w (false for NaN and the infinities): only
// then may it be cast.
inline bool cabeEmInt64(double w) { return w >= -9223372036854775808.0 && w < 9223372036854775808.0; }

// Numbers in text that machines read (files, SQL, JSON, CSV, XML, bank and fiscal records): a
// decimal point, no grouping, whatever locale the process runs under (the C library's own
// conversions follow the workstation's locale, a decimal comma under pt_BR).
// "%.*f": fixedNumber(1234.5, 2) == "1234.50".
std::string fixedNumber(double v, int decimals);
// "%.*g" ("%.*G" with `upper`): generalNumber(0.1, 17) == "0.10000000000000001".
std::string generalNumber(double v, int significant, bool upper = false);
// The whole text as a number ("12.5", "-3", "1e5", "inf"; blanks around and a leading '+'
// allowed, no comma). Empty optional when it is not one.
std::optional<double> readNumber(std::string_view text);
// While it lives, the C library's number conversions on this thread use the C locale: for an outside
// library that converts its numbers through the C library itself (libxlsxwriter writes its cells
// so). The thread's previous locale comes back at the end.
class CNumbersScope {
public:
    CNumbersScope();
    ~CNumbersScope();
    CNumbersScope(const CNumbersScope&) = delete;
    CNumbersScope& operator=(const CNumbersScope&) = delete;

private:
    void* anterior_;
};

// The number at the start of the text (after blanks), the rest ignored; empty optional when the
// text does not start with one (`leadingNumber(t).value_or(0)` reads such a text as 0).
// With `consumed`, the count of characters the number took (0 when none).
std::optional<double> leadingNumber(std::string_view text, std::size_t* consumed = nullptr);
// The number at the start of the text (blanks before it), read with a decimal point whatever the
// locale; std::invalid_argument when the text does not start with a number.
double toNumber(std::string_view text, std::size_t* consumed = nullptr);

} // namespace orbek::db
