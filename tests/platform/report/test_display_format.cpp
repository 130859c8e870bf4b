// Number and date masks of report fields, always in pt-BR.
#include "platform/report/display_format.h"

#include <gtest/gtest.h>

using namespace orbek::report;

// Each row is formatted on its own, so a failure prints its value and mask. A mask holds up to
// three parts split by semicolons: positive, negative and zero. The negative part gets the value
// without its sign, so -5.0 under "0.00;(0.00)" gives "(5,00)" and not "(-5,00)". An empty mask
// gives the shortest general form: 0.1 + 0.2, stored as 0.30000000000000004, shows as "0,3".
TEST(DisplayFormat, NumberMasks) {
    struct Case {
        double value;
        const char* mask;
        const char* expected;
    } cases[] = {
        {1234.5, "#,##0.00", "1.234,50"},
        {-1234.5, "#,##0.00", "-1.234,50"},
        {1234567.891, "#,##0.00", "1.234.567,89"},
        {0.0, "#,##0.00", "0,00"},
        {0.5, "#.##", ",5"},
        {5.0, "0.##", "5"},
        {5.25, "0.0#", "5,25"},
        {7.0, "000", "007"},
        {123456.0, "0", "123456"},
        {1.005, "0.00", "1,01"},        // the 15-digit decimal form rounds halves up
        {2.675, "0.00", "2,68"},
        {-0.004, "0.00", "0,00"},       // no minus for a value shown as zero
        {999.995, "#,##0.00", "1.000,00"},
        {1234.5, "R$ #,##0.00", "R$ 1.234,50"},
        {12.0, "0 \"kg\"", "12 kg"},
        {-5.0, "0.00;(0.00)", "(5,00)"},
        {0.0, "0.00;(0.00);Zero", "Zero"},
        {3.0, "0.00;(0.00);Zero", "3,00"},
        {1234.5, "", "1234,5"},
        {1e20, "", "1E20"},
        {0.1 + 0.2, "", "0,3"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatFloat(c.value, QString::fromUtf8(c.mask)), QString::fromUtf8(c.expected))
            << c.value << " with " << c.mask;
}

TEST(DisplayFormat, DateMasks) {
    // Day, month, hour, minute and second are all below ten, so padded and unpadded masks give
    // different text: "dd/mm" gives 07/03 where "d/m" gives 7/3. The 12 milliseconds must come out
    // as three digits.
    const QDateTime t(QDate(2024, 3, 7), QTime(9, 5, 4, 12));
    struct Case {
        const char* mask;
        const char* expected;
    } cases[] = {
        {"dd/mm/yyyy", "07/03/2024"},
        {"d/m/yy", "7/3/24"},
        {"dd/mm/yyyy hh:nn:ss", "07/03/2024 09:05:04"},
        {"hh:mm", "09:05"},  // mm right after hh is minutes
        {"dd 'de' mmmm 'de' yyyy", "07 de março de 2024"},
        {"ddd, dd/mmm", "qui, 07/mar"},
        {"dddd", "quinta-feira"},
        {"hh:nn:ss.zzz", "09:05:04.012"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatDateTime(t, QString::fromUtf8(c.mask)), QString::fromUtf8(c.expected)) << c.mask;
}

TEST(DisplayFormat, FieldValuesWithoutMask) {
    EXPECT_EQ(displayText(QVariant(), QString()), QString());
    // A typed null counts as no value, so the mask is not applied and the text is empty instead of
    // "0,00".
    EXPECT_EQ(displayText(QVariant(QMetaType(QMetaType::Double)), QStringLiteral("#,##0.00")), QString());
    EXPECT_EQ(displayText(12.5, QString()), QStringLiteral("12,5"));
    EXPECT_EQ(displayText(42, QString()), QStringLiteral("42"));
    // An integer goes through the same numeric mask as a double.
    EXPECT_EQ(displayText(42, QStringLiteral("#,##0.00")), QStringLiteral("42,00"));
    EXPECT_EQ(displayText(QDate(2024, 1, 2), QString()), QStringLiteral("02/01/2024"));
    // A time of exactly midnight is dropped and only the date shows. The next check has a time, so
    // it is printed down to the seconds.
    EXPECT_EQ(displayText(QDateTime(QDate(2024, 1, 2), QTime(0, 0)), QString()), QStringLiteral("02/01/2024"));
    EXPECT_EQ(displayText(QDateTime(QDate(2024, 1, 2), QTime(13, 4, 5)), QString()),
              QStringLiteral("02/01/2024 13:04:05"));
    EXPECT_EQ(displayText(QStringLiteral("Ação"), QString()), QStringLiteral("Ação"));
}
