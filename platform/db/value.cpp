/*
 * Converts dates, numbers, text and blobs into one another for the database layer. A date is a
 * serial count of days, built from the calendar by daysFromCivil and taken apart by decode, which
 * rounds to the millisecond. Value's conversions rest on DateTime::parse, parseFloat and
 * formatFloat, and text they cannot read ends in notA, which raises DatabaseError. formatFloat
 * writes a decimal comma for people, while fixedNumber, generalNumber and readNumber keep to the
 * point under every locale. Equality chooses its comparison from the kinds of both sides.
 */
#include "platform/db/value.h"

#include "platform/db/errors.h"

#include <cctype>
#include <stdexcept>
#include <charconv>
#include <cmath>
#include <algorithm>
#include <clocale>
#include <cstdio>
#include <ctime>
#include <utility>
#include <locale.h>
#include <stdlib.h>

namespace orbek::db {
namespace {

// Days from 1970-01-01 of a civil date (proleptic Gregorian).
long long daysFromCivil(long long y, unsigned m, unsigned d) {
    // January and February count as the last months of the year before, so a leap day falls at the
    // very end of the counting year: 2024-02-29 belongs to 2023.
    y -= m <= 2;
    // Eras are 400 years, or 146097 days. The shift by 399 makes the division round down for
    // negative years, which keeps yoe within 0 to 399.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of the year counted from 1 March as 0; (153 * n + 2) / 5 gives the days before month n.
    // For 1 January n is 10, giving 306.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is the day number of 1970-01-01 counted from 0000-03-01. That date has era 4 and doe
    // 135080, and 584388 + 135080 - 719468 is 0.
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

// The inverse of daysFromCivil, over the same eras and years starting in March.
void civilFromDays(long long z, int& y, int& m, int& d) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // The leap days are taken out before dividing by 365. On the last day of an era, 146096 - 100
    // + 4 - 1 is 145999, which gives year 399 and not 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long yy = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // mp runs from 0 for March to 11 for February, so 10 and 11 are January and February, and the
    // next line moves those two into the following calendar year.
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}

constexpr long long kUnixToSerial = 25569;  // 1970-01-01 as a serial

bool validDate(int y, int m, int d) {
    if (m < 1 || m > 12 || d < 1) return false;
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int max = days[m - 1];
    // Century years are leap only when divisible by 400: 2000 has a 29 February, 1900 does not.
    if (m == 2 && ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0)) max = 29;
    return d <= max;
}

// Reads exactly n digits at p.
bool digits(std::string_view s, size_t& p, size_t minN, size_t maxN, int& out) {
    // Takes between minN and maxN digits and leaves p after the last one taken, even on failure. A
    // digit beyond maxN stays for the caller's next check: "123" with a maximum of 2 gives 12 and
    // leaves the "3". The callers ask for 9 digits at most, which fits an int.
    size_t start = p;
    out = 0;
    while (p < s.size() && p - start < maxN && s[p] >= '0' && s[p] <= '9') out = out * 10 + (s[p++] - '0');
    return p - start >= minN;
}

// Two decimal digits at c, as a number.
inline bool twoDigits(const char* c, int& out) {
    // The subtraction is unsigned, so a character below '0' wraps to a huge number and the single
    // test against 9 refuses both sides of the digit range. out is written even when the result is
    // false.
    const unsigned a = static_cast<unsigned char>(c[0]) - unsigned{'0'}, b = static_cast<unsigned char>(c[1]) - unsigned{'0'};
    out = static_cast<int>(a * 10 + b);
    return a <= 9 && b <= 9;
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r' || s.front() == '\n')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n')) s.remove_suffix(1);
    return s;
}

// Being noreturn, it can end a branch of a conversion that has no value to return.
[[noreturn]] void notA(const std::string& text, const char* what) {
    throw DatabaseError("'" + text + "' não é " + what + " válido.");
}

// A real number rounded half to even to a whole one. One with no whole 64-bit value (NaN, an
// infinity, beyond about 9.2e18) is refused, with the value's text: a cast would be undefined.
std::int64_t roundedWhole(double d, const Value& shown) {
    const double r = std::nearbyint(d);
    // The test is made on the rounded number, the one that is cast. Its upper bound is exclusive
    // because 2^63 is itself a double but one more than the largest 64-bit integer.
    if (cabeEmInt64(r)) return static_cast<std::int64_t>(r);
    notA(shown.toString(), "um valor inteiro");
}

} // namespace

// Does not check its arguments: parse calls validDate first, and other callers must pass a real
// date too.
DateTime DateTime::fromDate(int year, int month, int day) {
    return DateTime(static_cast<double>(daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kUnixToSerial));
}

DateTime DateTime::fromParts(int year, int month, int day, int hour, int minute, int second, int msec) {
    // The time is always added forwards, also to days before the serial's zero: 06:00 is 0.25, so
    // 1899-12-29 06:00 is -1 + 0.25 = -0.75.
    double t = (hour * 3600000.0 + minute * 60000.0 + second * 1000.0 + msec) / 86400000.0;
    return DateTime(fromDate(year, month, day).serial_ + t);
}

DateTime DateTime::now() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    std::tm tm{};
    localtime_r(&ts.tv_sec, &tm);
    // tm counts years from 1900 and months from 0, hence the two corrections.
    return fromParts(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
                     static_cast<int>(ts.tv_nsec / 1000000));
}

std::optional<DateTime> DateTime::parse(std::string_view text) {
    // The server's own forms, "yyyy-mm-dd" and "yyyy-mm-dd hh:mm:ss", read at their fixed places;
    // anything else (blanks, other separators, fractions, zones, short fields) takes the general way
    // below, which reads these two the same.
    if (text.size() == 10 || text.size() == 19) {
        const char* c = text.data();
        int y1, y2, m, d, hh = 0, mi = 0, ss = 0;
        // The length is tested before any place after the tenth character is read, so a bare date
        // is never read past its end. A failed match falls through to the general way instead of
        // refusing the text.
        if (twoDigits(c, y1) && twoDigits(c + 2, y2) && c[4] == '-' && twoDigits(c + 5, m) && c[7] == '-' &&
            twoDigits(c + 8, d) &&
            (text.size() == 10 || (c[10] == ' ' && twoDigits(c + 11, hh) && c[13] == ':' && twoDigits(c + 14, mi) &&
                                   c[16] == ':' && twoDigits(c + 17, ss)))) {
            const int y = y1 * 100 + y2;
            if (!validDate(y, m, d) || hh > 23 || mi > 59 || ss > 59) return std::nullopt;
            return fromParts(y, m, d, hh, mi, ss, 0);
        }
    }
    std::string_view s = trim(text);
    size_t p = 0;
    int y = 0, m = 0, d = 0;
    int a = 0;
    // The first number may be a year or a day; how many digits it had (p) and the separator after
    // it decide which. A number with nothing after it is no date.
    if (!digits(s, p, 1, 4, a) || p >= s.size()) return std::nullopt;
    if (s[p] == '-' && p == 4) {  // yyyy-mm-dd
        y = a;
        ++p;
        if (!digits(s, p, 1, 2, m) || p >= s.size() || s[p++] != '-' || !digits(s, p, 1, 2, d)) return std::nullopt;
    } else if (s[p] == '/' && p <= 2) {  // dd/mm/yyyy
        d = a;
        ++p;
        if (!digits(s, p, 1, 2, m) || p >= s.size() || s[p++] != '/' || !digits(s, p, 2, 4, y)) return std::nullopt;
        // Two-digit years fall between 1950 and 2049: "49" becomes 2049 and "50" becomes 1950.
        if (y < 100) y += y < 50 ? 2000 : 1900;
    } else {
        return std::nullopt;
    }
    if (!validDate(y, m, d)) return std::nullopt;
    int hh = 0, mi = 0, ss = 0, ms = 0;
    if (p < s.size()) {
        if (s[p] != ' ' && s[p] != 'T') return std::nullopt;
        while (p < s.size() && (s[p] == ' ' || s[p] == 'T')) ++p;
        // Once a blank or 'T' follows the date, hours and minutes are required; seconds and their
        // fraction stay optional.
        if (!digits(s, p, 1, 2, hh) || p >= s.size() || s[p++] != ':' || !digits(s, p, 2, 2, mi)) return std::nullopt;
        if (p < s.size() && s[p] == ':') {
            ++p;
            if (!digits(s, p, 2, 2, ss)) return std::nullopt;
            if (p < s.size() && (s[p] == '.' || s[p] == ',')) {
                ++p;
                size_t start = p;
                int frac = 0;
                // The result is not tested, so a separator with no digits after it counts as zero.
                // Nine digits is the most an int surely holds; the loop below skips further ones.
                digits(s, p, 1, 9, frac);
                size_t n = p - start;
                double f = frac;
                for (size_t i = 0; i < n; ++i) f /= 10;
                // The fraction is scaled by its count of digits, so ".5" is 500 ms and ".05" is
                // 50. ".9996" rounds to 1000 ms, which fromParts simply adds, carrying it into the
                // next second.
                ms = static_cast<int>(std::lround(f * 1000));
                while (p < s.size() && s[p] >= '0' && s[p] <= '9') ++p;
            }
        }
        if (hh > 23 || mi > 59 || ss > 59) return std::nullopt;
        // A time zone (+03, -03:00, Z) may follow; the value is already in the session's zone.
        if (p < s.size() && s[p] != '+' && s[p] != '-' && s[p] != 'Z' && s[p] != ' ') return std::nullopt;
    }
    return fromParts(y, m, d, hh, mi, ss, ms);
}

void DateTime::decode(int& year, int& month, int& day, int& hour, int& minute, int& second, int& msec) const {
    // floor, not a cast, so that a negative serial keeps a time that runs forwards: -0.75 is day
    // -1 with a fraction of 0.25, 06:00.
    double days = std::floor(serial_);
    long long ms = std::llround((serial_ - days) * 86400000.0);
    long long di = static_cast<long long>(days);
    // Rounding can reach a full day when the time is under half a millisecond from midnight; it
    // then becomes 00:00 of the next day instead of hour 24.
    if (ms >= 86400000) {
        ++di;
        ms -= 86400000;
    }
    civilFromDays(di - kUnixToSerial, year, month, day);
    hour = static_cast<int>(ms / 3600000);
    minute = static_cast<int>(ms / 60000 % 60);
    second = static_cast<int>(ms / 1000 % 60);
    msec = static_cast<int>(ms % 1000);
}

DateTime DateTime::date() const {
    // The day decode finds, without going through the calendar and back: the whole days, one more
    // when the time rounds to a full day.
    const double days = std::floor(serial_);
    long long di = static_cast<long long>(days);
    if (std::llround((serial_ - days) * 86400000.0) >= 86400000) ++di;
    return DateTime(static_cast<double>(di));
}

double DateTime::time() const { return serial_ - date().serial_; }

int DateTime::year() const {
    int y, m, d, h, mi, s, ms;
    decode(y, m, d, h, mi, s, ms);
    return y;
}
int DateTime::month() const {
    int y, m, d, h, mi, s, ms;
    decode(y, m, d, h, mi, s, ms);
    return m;
}
int DateTime::day() const {
    int y, m, d, h, mi, s, ms;
    decode(y, m, d, h, mi, s, ms);
    return d;
}

std::string DateTime::toIso() const {
    int y, m, d, h, mi, s, ms;
    decode(y, m, d, h, mi, s, ms);
    char buf[48];
    if (ms)
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%03d", y, m, d, h, mi, s, ms);
    else
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", y, m, d, h, mi, s);
    return buf;
}

std::string DateTime::toString() const {
    int y, m, d, h, mi, s, ms;
    decode(y, m, d, h, mi, s, ms);
    char buf[48];
    // Milliseconds alone are enough to show the time, though they are not written: half a second
    // past midnight ends in " 00:00:00". Reading this text back therefore loses them, unlike
    // toIso.
    if (h || mi || s || ms)
        std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", d, m, y, h, mi, s);
    else
        std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", d, m, y);
    return buf;
}

std::string formatFloat(double v) {
    if (std::isnan(v)) return "NAN";
    if (std::isinf(v)) return v > 0 ? "INF" : "-INF";
    // Negative zero also equals 0, so "-0" is never written.
    if (v == 0) return "0";
    // Fifteen digits hide the noise of binary fractions: 0.1 + 0.2 comes out as "0,3".
    const std::string text = generalNumber(v, 15);
    const char* buf = text.c_str();
    std::string out;
    for (const char* p = buf; *p; ++p) {
        if (*p == '.') {
            out += ',';
        } else if (*p == 'e') {  // 1e+20 -> 1E20, 1e-05 -> 1E-5
            out += 'E';
            ++p;
            if (*p == '-') out += '-';
            if (*p == '+' || *p == '-') ++p;
            while (*p == '0' && p[1]) ++p;
            out += p;
            break;
        } else {
            out += *p;
        }
    }
    return out;
}

std::optional<double> parseFloat(std::string_view text) {
    std::string_view s = trim(text);
    if (s.empty()) return std::nullopt;
    bool comma = s.find(',') != std::string_view::npos, point = s.find('.') != std::string_view::npos;
    // Grouping is not accepted, so "1.234,5" is refused, while "1,234" is read as 1.234. Repeated
    // commas fail later, because from_chars stops at the second point.
    if (comma && point) return std::nullopt;
    // A decimal comma is read as a point; without one the text is read where it is.
    std::string t;
    if (comma) {
        t.assign(s);
        for (char& c : t)
            if (c == ',') c = '.';
        // The view now looks into t, which is why t is declared outside this block: it must
        // outlive the from_chars call.
        s = t;
    }
    const char* b = s.data();
    const char* e = s.data() + s.size();
    // from_chars takes a minus sign but not a plus.
    if (*b == '+') ++b;
    double v = 0;
    auto [ptr, ec] = std::from_chars(b, e, v);
    // Text left over after the number and a value out of a double's range ("1e999") are both
    // refused.
    if (ec != std::errc() || ptr != e) return std::nullopt;
    return v;
}

std::string fixedNumber(double v, int decimals) {
    decimals = std::max(decimals, 0);
    // The largest double has 309 digits before the point, so 330 plus the decimals leaves room for
    // the sign and the point as well, and to_chars cannot run out of space.
    std::string out(330 + static_cast<std::size_t>(decimals), '\0');
    const auto r = std::to_chars(out.data(), out.data() + out.size(), v, std::chars_format::fixed, decimals);
    out.resize(static_cast<std::size_t>(r.ptr - out.data()));
    return out;
}

std::string generalNumber(double v, int significant, bool upper) {
    char buf[64];
    // The clamp to 40 digits keeps the text, with sign, point and exponent, within the 64
    // characters of buf. A request for 0 digits gives 1, as printf does.
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, std::clamp(significant, 1, 40));
    std::string out(buf, r.ec == std::errc() ? r.ptr : buf);
    if (upper)
        for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

std::optional<double> readNumber(std::string_view text) {
    std::string_view s = trim(text);
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        // With the plus removed, "+-5" would otherwise pass as -5.
        if (!s.empty() && s.front() == '-') return std::nullopt;
    }
    if (s.empty()) return std::nullopt;
    double v = 0;
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
    return v;
}

std::optional<double> leadingNumber(std::string_view text, std::size_t* consumed) {
    // Created once, on the first call, and kept for the life of the process, so that no call pays
    // for a new locale.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    // strtod_l needs text ending in a null character, which a string_view does not promise.
    const std::string t(text);
    char* fim = nullptr;
    const double v = strtod_l(t.c_str(), &fim, c);
    // Counted from the start of the text, so leading blanks are included: "  12kg" gives 4.
    // Without a number strtod_l leaves fim at the start, and the count is 0.
    if (consumed) *consumed = static_cast<std::size_t>(fim - t.c_str());
    if (fim == t.c_str()) return std::nullopt;
    return v;
}

double toNumber(std::string_view text, std::size_t* consumed) {
    const std::optional<double> v = leadingNumber(text, consumed);
    if (!v) throw std::invalid_argument("toNumber: \"" + std::string(text) + "\" is not a number");
    return *v;
}

CNumbersScope::CNumbersScope() {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    // uselocale changes the calling thread alone and returns what it had before. The scope must
    // therefore end on the thread that opened it, and nested scopes must end in reverse order.
    anterior_ = uselocale(c);
}

CNumbersScope::~CNumbersScope() { uselocale(static_cast<locale_t>(anterior_)); }

bool Value::isNullOrEmpty() const {
    if (isNull()) return true;
    // Only a text of length zero counts: blanks alone do not, nor does a blob with no bytes.
    if (auto* s = std::get_if<std::string>(&v_)) return s->empty();
    return false;
}

std::string Value::toString() && {
    if (kind() == Kind::Text) return std::move(std::get<std::string>(v_));
    return std::as_const(*this).toString();
}

std::string Value::toString() const& {
    switch (kind()) {
    case Kind::Null: return {};
    case Kind::Bool: return std::get<bool>(v_) ? "True" : "False";
    case Kind::Int: return std::to_string(std::get<std::int64_t>(v_));
    case Kind::Float: return formatFloat(std::get<double>(v_));
    case Kind::Text: return std::get<std::string>(v_);
    case Kind::DateTime: return std::get<DateTime>(v_).toString();
    case Kind::Bytes: {
        const auto& b = std::get<Bytes>(v_);
        // The bytes become characters unchanged, with no decoding; toBytes does the reverse for a
        // text.
        return std::string(b.begin(), b.end());
    }
    }
    return {};
}

double Value::toDouble() const {
    switch (kind()) {
    case Kind::Null: return 0;
    case Kind::Bool: return std::get<bool>(v_) ? 1 : 0;
    case Kind::Int: return static_cast<double>(std::get<std::int64_t>(v_));
    case Kind::Float: return std::get<double>(v_);
    case Kind::Text: {
        const auto& s = std::get<std::string>(v_);
        // Blank text reads as 0, like a null; only text with something unreadable in it raises.
        if (trim(s).empty()) return 0;
        if (auto v = parseFloat(s)) return *v;
        notA(s, "um valor de ponto flutuante");
    }
    case Kind::DateTime: return std::get<DateTime>(v_).serial();
    case Kind::Bytes: throw DatabaseError("Um blob não pode ser lido como número.");
    }
    return 0;
}

std::int64_t Value::toInt64() const {
    switch (kind()) {
    // Returned directly, because a double holds whole numbers exactly only up to 2^53:
    // 9007199254740993 would lose its last digit.
    case Kind::Int: return std::get<std::int64_t>(v_);
    case Kind::Text: {
        const auto& s = std::get<std::string>(v_);
        std::string_view t = trim(s);
        if (t.empty()) return 0;
        std::int64_t v = 0;
        const char* b = t.data();
        if (*b == '+') ++b;
        // Read as an integer first, to keep every digit of a long number. What does not fit that
        // form goes through parseFloat and is rounded: "1e3" gives 1000 and "12,5" gives 12.
        auto [ptr, ec] = std::from_chars(b, t.data() + t.size(), v);
        if (ec == std::errc() && ptr == t.data() + t.size()) return v;
        if (auto f = parseFloat(t)) return roundedWhole(*f, *this);
        notA(s, "um valor inteiro");
    }
    default: return roundedWhole(toDouble(), *this);
    }
}

bool Value::toBool() const {
    switch (kind()) {
    case Kind::Null: return false;
    case Kind::Bool: return std::get<bool>(v_);
    case Kind::Text: {
        std::string s(trim(std::get<std::string>(v_)));
        for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (s == "true" || s == "t" || s == "1" || s == "s" || s == "y" || s == "yes" || s == "sim") return true;
        if (s.empty() || s == "false" || s == "f" || s == "0" || s == "n" || s == "no" || s == "nao" || s == "não") return false;
        // Text is held to the two lists, so "2" raises, while the number 2 is true by the test
        // against zero below.
        notA(std::get<std::string>(v_), "um valor lógico");
    }
    default: return toDouble() != 0;
    }
}

DateTime Value::toDateTime() const {
    switch (kind()) {
    case Kind::Null: return DateTime();
    case Kind::DateTime: return std::get<DateTime>(v_);
    case Kind::Text: {
        const auto& s = std::get<std::string>(v_);
        if (trim(s).empty()) return DateTime();
        if (auto d = DateTime::parse(s)) return *d;
        notA(s, "uma data");
    }
    case Kind::Bytes: throw DatabaseError("Um blob não pode ser lido como data.");
    // Numbers are taken as serials: 1.5 is noon on 1899-12-31.
    default: return DateTime(toDouble());
    }
}

Bytes Value::toBytes() const {
    switch (kind()) {
    case Kind::Null: return {};
    case Kind::Bytes: return std::get<Bytes>(v_);
    default: {
        std::string s = toString();
        return Bytes(s.begin(), s.end());
    }
    }
}

bool operator==(const Value& a, const Value& b) {
    using K = Value::Kind;
    bool an = a.isNullOrEmpty(), bn = b.isNullOrEmpty();
    // Settles null and empty text before the kinds are compared, so a null never equals 0 or
    // false, though it converts to both.
    if (an || bn) return an && bn;
    K ka = a.kind(), kb = b.kind();
    auto numeric = [](K k) { return k == K::Int || k == K::Float || k == K::Bool; };
    if (ka == K::Text && kb == K::Text) return std::get<std::string>(a.v_) == std::get<std::string>(b.v_);
    // A blob on either side makes it a comparison of bytes, with the other value turned into its
    // text first.
    if (ka == K::Bytes || kb == K::Bytes) return a.toBytes() == b.toBytes();
    // Compared as integers, since two large values that differ can become the same double.
    if (ka == K::Int && kb == K::Int) return std::get<std::int64_t>(a.v_) == std::get<std::int64_t>(b.v_);
    // Comes before the numeric case, so a date against a number compares serials.
    if (ka == K::DateTime || kb == K::DateTime) {
        const Value& other = ka == K::DateTime ? b : a;
        // Text that is no date makes the values unequal; without this test toDateTime would raise
        // in the middle of a comparison.
        if (other.kind() == K::Text && !DateTime::parse(std::get<std::string>(other.v_))) return false;
        return a.toDateTime() == b.toDateTime();
    }
    if (numeric(ka) || numeric(kb)) {
        const Value& other = numeric(ka) ? b : a;
        if (other.kind() == K::Text && !parseFloat(std::get<std::string>(other.v_))) return false;
        return a.toDouble() == b.toDouble();
    }
    return a.toString() == b.toString();
}

} // namespace orbek::db
