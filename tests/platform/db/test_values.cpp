// Dates with time, numbers with the decimal comma, and value comparison as the database does it.
#include "platform/db/field.h"
#include "platform/db/errors.h"
#include "platform/db/value.h"
#include "platform/db/array_literal.h"
#include "tests/support/locale_guard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

using namespace orbek::db;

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

TEST(NumberText, DecimalCommaOutAndEitherSeparatorIn) {
    EXPECT_EQ(formatFloat(12.5), "12,5");
    EXPECT_EQ(formatFloat(0.1 + 0.2), "0,3");
    EXPECT_EQ(formatFloat(-1234567.891), "-1234567,891");
    EXPECT_EQ(formatFloat(1e20), "1E20");
    EXPECT_EQ(formatFloat(0), "0");
    EXPECT_EQ(parseFloat("12,5"), 12.5);
    EXPECT_EQ(parseFloat(" 12.5 "), 12.5);
    EXPECT_EQ(parseFloat("-3"), -3);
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
        EXPECT_EQ(fixedNumber(v, 0), escritos[i++]) << v;
        EXPECT_EQ(fixedNumber(v, 2), escritos[i++]) << v;
        EXPECT_EQ(fixedNumber(v, 3), escritos[i++]) << v;
        EXPECT_EQ(generalNumber(v, 15), escritos[i++]) << v;
        EXPECT_EQ(generalNumber(v, 17), escritos[i++]) << v;
        EXPECT_EQ(generalNumber(v, 15, true), escritos[i++]) << v;
    }
    for (std::size_t k = 0; k < std::size(textos); ++k) {
        std::size_t usados = 99;
        const std::optional<double> n = leadingNumber(textos[k], &usados);
        EXPECT_EQ(n.has_value(), fins[k] != textos[k]) << textos[k];
        EXPECT_EQ(n.value_or(0), lidos[k]) << textos[k];
        EXPECT_EQ(usados, static_cast<std::size_t>(fins[k] - textos[k])) << textos[k];
        // toNumber reads as std::stod under C, or refuses as it does.
        if (n) EXPECT_EQ(toNumber(textos[k]), lidos[k]) << textos[k];
        else EXPECT_THROW(toNumber(textos[k]), std::invalid_argument) << textos[k];
    }
    EXPECT_EQ(formatFloat(1234.5), "1234,5");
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
    orbek::test::LocaleGuard planta(orbek::test::kLocalePlanta);
    ASSERT_TRUE(planta.ok());
    for (const auto& c : casos)
        EXPECT_EQ(readNumber(c.texto), c.valor) << c.texto;
}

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
    EXPECT_THROW(Value("x").toDouble(), DatabaseError);
    EXPECT_THROW(Value("x").toDateTime(), DatabaseError);
}

TEST(FieldNames, CompareIgnoringCaseAndAccentCase) {
    EXPECT_TRUE(sameName("codigo_empresa", "CODIGO_EMPRESA"));
    EXPECT_TRUE(sameName("Descrição do Item", "DESCRIÇÃO DO ITEM"));
    EXPECT_FALSE(sameName("Descricao", "Descrição"));
    EXPECT_FALSE(sameName("A_B", "A B"));
    EXPECT_FALSE(sameName("[", "{"));  // only letters fold
}
