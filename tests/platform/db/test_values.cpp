// Dates with time, numbers with the decimal comma, and value comparison as the database does it.
#include "platform/db/field.h"
#include "platform/db/errors.h"
#include "platform/db/value.h"
#include "platform/db/array_literal.h"
#include "platform/db/dataset_impl.h"
#include "tests/support/locale_guard.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

using namespace orbek::db;

// A moment is a count of days from 30/12/1899, which is 0, with the time as a fraction of a day:
// 18:00 is 18/24 = 0.75 and 03:00 is 0.125, so 03:01 must come out greater. Adding 1 moves one day
// on, across the end of a month too.
TEST(DateTimeValue, SerialDaysWithTimeAsFraction) {
    EXPECT_EQ(DateTime::fromDate(1899, 12, 30).serial(), 0);
    EXPECT_EQ(DateTime::fromDate(2026, 1, 31).serial(), 46053);
    DateTime t = DateTime::fromParts(2026, 1, 31, 18, 0, 0);
    EXPECT_DOUBLE_EQ(t.time(), 0.75);
    EXPECT_EQ(t.date(), DateTime::fromDate(2026, 1, 31));
    EXPECT_EQ(t.toIso(), "2026-01-31 18:00:00");
    EXPECT_EQ(t.toString(), "31/01/2026 18:00:00");
    EXPECT_EQ(t.date().toString(), "31/01/2026");
    EXPECT_EQ((t + 1).toString(), "01/02/2026 18:00:00");
    EXPECT_GT(DateTime::fromParts(2026, 1, 31, 3, 1, 0) - DateTime::fromDate(2026, 1, 31), 0.125);
    EXPECT_EQ(DateTime::fromParts(2024, 2, 29, 23, 59, 59, 999).toIso(), "2024-02-29 23:59:59.999");
    EXPECT_EQ(DateTime::fromDate(1850, 3, 1).toIso(), "1850-03-01 00:00:00");
}

// A moment's day is the one its calendar date names: before 1899 and after, at midnight, and a
// moment that rounds to the next midnight.
TEST(DateTimeValue, TheDayIsTheCalendarDateOfTheMoment) {
    for (double day = -800000; day <= 3000000; day += 997)
        for (const double frac : {0.0, 0.25, 0.5, 0.999, 0.9999999999, 0.99999999999999})
            for (const double dia : {day, -day}) {
                // The fractions closest to 1 lie less than a millisecond before midnight:
                // 0.9999999999 of a day is about 9 microseconds short. decode then names the next
                // day at 00:00, and date() has to move to that day with it instead of just cutting
                // off the fraction.
                const DateTime t(dia + frac);
                int y, m, d, h, mi, sec, ms;
                t.decode(y, m, d, h, mi, sec, ms);
                ASSERT_EQ(t.date(), DateTime::fromDate(y, m, d)) << t.serial();
                ASSERT_EQ(t.date().toIso().substr(0, 10), t.toIso().substr(0, 10)) << t.serial();
            }
}

// A time zone suffix is dropped and not applied: "10:30:00-03" stays 10:30. A bad part refuses the
// whole text, so "31/01/2026 25:00" does not fall back to the date alone, and 29/02/2025 fails
// because 2025 is not a leap year.
TEST(DateTimeValue, ParsesTheServerAndThePlantFormats) {
    struct Case {
        const char* text;
        const char* iso;  // nullptr: not a date
    } cases[] = {
        {"2026-01-31", "2026-01-31 00:00:00"},
        {"2026-01-31 10:30:00", "2026-01-31 10:30:00"},
        {"2026-01-31T10:30", "2026-01-31 10:30:00"},
        {"2026-01-31 10:30:00.250", "2026-01-31 10:30:00.250"},
        {"2026-01-31 10:30:00-03", "2026-01-31 10:30:00"},
        {"31/01/2026", "2026-01-31 00:00:00"},
        {" 31/01/2026 08:05:09 ", "2026-01-31 08:05:09"},
        {"29/02/2025", nullptr},
        {"2026-13-01", nullptr},
        {"31/01/2026 25:00", nullptr},
        {"abc", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        auto d = DateTime::parse(c.text);
        if (!c.iso) {
            EXPECT_FALSE(d) << c.text;
            continue;
        }
        ASSERT_TRUE(d) << c.text;
        EXPECT_EQ(d->toIso(), c.iso) << c.text;
    }
}

// The server's two forms are read at their fixed places; they must read exactly as the general
// way reads them (a leading blank sends a text the general way).
TEST(DateTimeValue, ServerFormsReadAsTheGeneralWayReadsThem) {
    // Both readings must agree on refusal as well as on value, so invalid texts are as useful here
    // as valid ones.
    auto same = [](const std::string& s) {
        const auto fast = DateTime::parse(s), general = DateTime::parse(" " + s);
        ASSERT_EQ(fast.has_value(), general.has_value()) << s;
        if (fast) {
            EXPECT_EQ(fast->serial(), general->serial()) << s;
        }
    };
    char buf[32];
    // The ranges run past both ends, months 0 to 13 and days 0 to 32, so impossible dates go
    // through both ways. 1900 and 2100 are not leap years while 2000 is, which exercises the
    // century rule on 29 February.
    for (int y : {0, 1, 1899, 1900, 2000, 2023, 2024, 2026, 2100, 9999})
        for (int m = 0; m <= 13; ++m)
            for (int d = 0; d <= 32; ++d) {
                std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", y, m, d);
                same(buf);
            }
    for (int h : {0, 9, 23, 24, 99})
        for (int mi : {0, 30, 59, 60})
            for (int sec : {0, 1, 59, 60}) {
                std::snprintf(buf, sizeof buf, "2024-02-29 %02d:%02d:%02d", h, mi, sec);
                same(buf);
            }
    // These come close to the fixed forms: a letter where a digit belongs, another separator, a
    // sign in the year or an extra character at the end. The short way must not accept what the
    // general way would refuse or read otherwise.
    for (const char* s : {"2026-01-3a", "2026/01/31", "2026-01-31T10:30:00", "2026-01-31 10:30:0a", "2026-01-31 10-30-00",
                          "-026-01-31", "2026-01-31 10:30:00Z", "20260131 10:30:00", "2026-1-31 10:30:00 "})
        same(s);
}

// A number's server text reads as std::from_chars reads it, to the bit, on the short way (plain
// decimals of up to 15 digits) and on the long way (more digits, exponents, words); measured, or
// read up to the NUL that ends it.
TEST(NumberText, ServerNumbersReadToTheBitAsFromChars) {
    auto same = [](const std::string& s) {
        double std = 0;
        const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), std);
        // from_chars stops quietly at the first character it can't use, so "12a" succeeds with 12.
        // Requiring that it reached the end turns this into a refusal, which is the rule expected
        // of readServerNumber.
        const bool stdOk = ec == std::errc() && p == s.data() + s.size();
        for (const bool measured : {true, false}) {
            // The starting value is one that no text in the list yields, so a call that reports
            // success without storing a result is noticed.
            double fast = 12345;
            const bool ok = measured ? readServerNumber(s.data(), static_cast<int>(s.size()), fast)
                                     : readServerNumber(s.c_str(), fast);
            ASSERT_EQ(ok, stdOk) << s << (measured ? "" : " (to its NUL)");
            if (ok) {
                // -0 and 0 compare equal, so the sign is checked apart. NaN is unequal even to
                // itself, so its value is not compared.
                EXPECT_EQ(std::signbit(fast), std::signbit(std)) << s;
                if (!std::isnan(std)) {
                    EXPECT_EQ(fast, std) << s;
                }
            }
        }
    };
    for (const char* s : {"0", "-0", "0.00", "-0.00", "1", "10.23", "0.1", "0.3", "2.675", "1234.5", "-1234.56",
                          "999999999999999", "9999999999999999", "0.000000000000001", "123456789012345.6",
                          "0.142857142857143", "14285.714285714286", "1e+20", "1.5e-7", "NaN", "Infinity",
                          "-Infinity", "", "-", ".5", "5.", "1.2.3", "12a", " 12", "+12", "00012.50", "7a", "7.", "-7",
                          "12345678901234567890", "1234567890123456.5"})
        same(s);
    // The generator starts from a fixed value, so each run tries the same texts and a failure can
    // be repeated.
    std::uint64_t x = 0x9E3779B97F4A7C15ull;
    auto next = [&x] { return x ^= x << 13, x ^= x >> 7, x ^= x << 17; };
    for (int i = 0; i < 200000; ++i) {
        // Lengths of 1 to 18 digits fall on both sides of the 15-digit limit between the short and
        // the long way. Anything from none to all of the digits may be decimals.
        const int digits = 1 + static_cast<int>(next() % 18), decimals = static_cast<int>(next() % (digits + 1));
        std::string s = next() % 4 == 0 ? "-" : "";
        for (int k = 0; k < digits; ++k) {
            // The point goes in before the first decimal: with 5 digits and 2 decimals it precedes
            // the digit at k = 3, as in 123.45. When all digits are decimals, a 0 is put before
            // the point, as in 0.123.
            if (k == digits - decimals && decimals > 0) s += k == 0 ? "0." : ".";
            s += static_cast<char>('0' + next() % 10);
        }
        same(s);
    }
}

TEST(NumberText, DecimalCommaOutAndEitherSeparatorIn) {
    EXPECT_EQ(formatFloat(12.5), "12,5");
    // The sum is really 0.30000000000000004; the output is rounded to fewer digits so that such
    // residues don't show.
    EXPECT_EQ(formatFloat(0.1 + 0.2), "0,3");
    EXPECT_EQ(formatFloat(-1234567.891), "-1234567,891");
    EXPECT_EQ(formatFloat(1e20), "1E20");
    EXPECT_EQ(formatFloat(0), "0");
    EXPECT_EQ(parseFloat("12,5"), 12.5);
    EXPECT_EQ(parseFloat(" 12.5 "), 12.5);
    EXPECT_EQ(parseFloat("-3"), -3);
    // Either separator is taken as the decimal one, but thousands separators are not supported, so
    // a text holding both is refused.
    EXPECT_FALSE(parseFloat("1.234,5"));
    EXPECT_FALSE(parseFloat("12a"));
    EXPECT_FALSE(parseFloat(""));
}

// Text for machines under the plant's locale (decimal comma in printf and strtod) is the text the
// C locale gives.
TEST(MachineNumberText, UnderThePlantLocaleAsUnderC) {
    const double inf = std::numeric_limits<double>::infinity();
    const double valores[] = {0, -0.0, 1234.5, 0.125, 2.675, -1e-7, 1e21, 123456789.987654321, 0.1 + 0.2, 5e-324, inf, -inf};
    const char* const formatos[] = {"%.0f", "%.2f", "%.3f", "%.15g", "%.17g", "%.15G"};
    const char* const textos[] = {"1234.56", "  12.5kg", "-0.5", "+7", "1e5", "1e", "Infinity", "12,5", "abc", "", "0x10"};
    std::vector<std::string> escritos;
    std::vector<double> lidos;
    std::vector<char*> fins;
    {
        // The expected texts and values are produced first, while the C locale is in force; the
        // guard's scope ends before the plant's locale is set.
        orbek::test::LocaleGuard c("C");
        for (double v : valores)
            for (const char* f : formatos) {
                char b[400];
                std::snprintf(b, sizeof b, f, v);
                escritos.emplace_back(b);
            }
        for (const char* t : textos) {
            char* fim = nullptr;
            lidos.push_back(std::strtod(t, &fim));
            // The end pointers point into the string literals of textos, which live for the whole
            // program, so they can still be compared after this block.
            fins.push_back(fim);
        }
    }
    orbek::test::LocaleGuard planta(orbek::test::kLocalePlanta);
    ASSERT_TRUE(planta.ok()) << "locale " << orbek::test::kLocalePlanta << " not generated (scripts/install-deps.sh)";
    char b[32];
    std::snprintf(b, sizeof b, "%.2f", 1234.5);
    ASSERT_STREQ(b, "1234,50");  // the locale is really in force
    std::size_t i = 0;
    for (double v : valores) {
        // These six calls must stay in the order of formatos, because i walks through escritos one
        // entry per call; swapping two would compare a number with another format's text.
        EXPECT_EQ(fixedNumber(v, 0), escritos[i++]) << v;
        EXPECT_EQ(fixedNumber(v, 2), escritos[i++]) << v;
        EXPECT_EQ(fixedNumber(v, 3), escritos[i++]) << v;
        EXPECT_EQ(generalNumber(v, 15), escritos[i++]) << v;
        EXPECT_EQ(generalNumber(v, 17), escritos[i++]) << v;
        EXPECT_EQ(generalNumber(v, 15, true), escritos[i++]) << v;
    }
    for (std::size_t k = 0; k < std::size(textos); ++k) {
        // The starting 99 shows whether the count is written even when nothing is read: for "abc"
        // and "" it must become 0.
        std::size_t usados = 99;
        const std::optional<double> n = leadingNumber(textos[k], &usados);
        // strtod leaves its end pointer at the start of the text when it finds no number. For
        // "12,5" it reads 12 and uses 2 characters, and for "1e" it reads 1 and uses 1, since an
        // exponent without digits is not part of the number.
        EXPECT_EQ(n.has_value(), fins[k] != textos[k]) << textos[k];
        EXPECT_EQ(n.value_or(0), lidos[k]) << textos[k];
        EXPECT_EQ(usados, static_cast<std::size_t>(fins[k] - textos[k])) << textos[k];
        // toNumber reads as std::stod under C, or refuses as it does.
        if (n) EXPECT_EQ(toNumber(textos[k]), lidos[k]) << textos[k];
        else EXPECT_THROW(toNumber(textos[k]), std::invalid_argument) << textos[k];
    }
    EXPECT_EQ(formatFloat(1234.5), "1234,5");
    // Doubles are written with up to 17 significant digits, enough to read back the same value,
    // which is why 0.1 appears in its long form. An empty Value becomes NULL in the array.
    EXPECT_EQ(LiteralArray(std::vector<double>{1234.5, 0.1, -2}), "{1234.5,0.10000000000000001,-2}");
    EXPECT_EQ(LiteralArray(std::vector<Value>{Value(2.5), Value(), Value(3)}), "{2.5,NULL,3}");
}

TEST(MachineNumberText, ReadNumberTakesTheWholeTextOrNothing) {
    const struct {
        const char* texto;
        std::optional<double> valor;
    } casos[] = {
        {"12.5", 12.5}, {" -3 ", -3}, {"+7", 7}, {"1e5", 1e5}, {"Infinity", std::numeric_limits<double>::infinity()},
        {"12,5", std::nullopt}, {"1.5x", std::nullopt}, {"+-1", std::nullopt}, {"", std::nullopt}, {"  ", std::nullopt},
        {"1 2", std::nullopt},
    };
    // The plant's locale is set on purpose: there strtod would take "12,5" as a number, while
    // readNumber must still accept only the point.
    orbek::test::LocaleGuard planta(orbek::test::kLocalePlanta);
    ASSERT_TRUE(planta.ok());
    for (const auto& c : casos)
        EXPECT_EQ(readNumber(c.texto), c.valor) << c.texto;
}

// Text is compared by the type of the other side: "12,5" equals 12.5 as a number and "31/01/2026"
// equals the date. Text that can't be converted is just unequal and raises no error, unlike the
// explicit conversions at the end, which throw. Between two texts, case counts.
TEST(ValueCompare, AsTheDatabaseCompares) {
    EXPECT_TRUE(Value(1) == Value(1.0));
    EXPECT_TRUE(Value("") == Value());  // an empty text is null
    EXPECT_FALSE(Value(0) == Value());
    EXPECT_TRUE(Value("12,5") == Value(12.5));
    EXPECT_FALSE(Value("abc") == Value(1));
    EXPECT_FALSE(Value("A") == Value("a"));
    EXPECT_TRUE(Value(DateTime::fromDate(2026, 1, 31)) == Value("31/01/2026"));
    EXPECT_EQ(Value(true).toString(), "True");
    EXPECT_EQ(Value(2.5).toInt64(), 2);  // rounds half to even, as the original did
    EXPECT_EQ(Value(3.5).toInt64(), 4);
    // This is -2^63, the lowest 64-bit integer, and it is exact as a double. The positive 2^63
    // tried below is one more than the highest and must be refused.
    EXPECT_EQ(Value(-9223372036854775808.0).toInt64(), std::numeric_limits<std::int64_t>::min());
    // A real with no whole 64-bit value is refused, not cast into whatever the machine gives.
    for (const Value& v : {Value(1e20), Value(-1e19), Value(9223372036854775808.0), Value(std::nan("")),
                           Value(std::numeric_limits<double>::infinity()), Value("1e20")})
        EXPECT_THROW(v.toInt64(), DatabaseError) << v.toString();
    EXPECT_THROW(Value("x").toDouble(), DatabaseError);
    EXPECT_THROW(Value("x").toDateTime(), DatabaseError);
}

// Case is ignored for accented letters too, so "ç" matches "Ç", but a letter with an accent never
// matches the one without it.
TEST(FieldNames, CompareIgnoringCaseAndAccentCase) {
    EXPECT_TRUE(sameName("codigo_empresa", "CODIGO_EMPRESA"));
    EXPECT_TRUE(sameName("Descrição do Item", "DESCRIÇÃO DO ITEM"));
    EXPECT_FALSE(sameName("Descricao", "Descrição"));
    EXPECT_FALSE(sameName("A_B", "A B"));
    // In ASCII these two characters differ by the same single bit as "A" and "a", so folding case
    // by that bit alone would make them equal.
    EXPECT_FALSE(sameName("[", "{"));  // only letters fold
}
