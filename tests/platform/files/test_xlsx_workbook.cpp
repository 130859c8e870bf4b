// XLSX workbooks read back from the written file.
#include "platform/files/xlsx_workbook.h"
#include "tests/platform/files/xlsx_probe.h"
#include "tests/support/locale_guard.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace orbek::files;

TEST(XlsxWorkbook, CellsAndSheetsReadBack) {
    // Under the plant's locale, whose printf (libxlsxwriter's) writes a decimal comma.
    orbek::test::LocaleGuard planta(orbek::test::kLocalePlanta);
    ASSERT_TRUE(planta.ok());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("dados.xlsx"));
    XlsxWorkbook wb(path);
    const int sheet = wb.addSheet(QStringLiteral("Relatório"));
    wb.addSheet();
    wb.writeText(sheet, 0, 0, QStringLiteral("Razão Social"));
    wb.writeText(sheet, 0, 1, QStringLiteral("Valor"));
    wb.writeText(sheet, 1, 0, QStringLiteral("Frigorífico Ação & Cia <1>"));
    wb.writeNumber(sheet, 1, 1, 1234.5);
    wb.writeDateTime(sheet, 1, 2, QDateTime(QDate(2024, 3, 1), QTime(0, 0)));
    wb.writeDateTime(sheet, 1, 3, QDateTime(QDate(2024, 3, 1), QTime(12, 0)));
    wb.writeText(sheet, 2, 0, QString(40000, QLatin1Char('x')));
    wb.setColumnWidth(sheet, 0, 30);
    wb.close();

    EXPECT_EQ(orbek::test::xlsxSheetNames(path), (QStringList{"Relatório", "Sheet2"}));
    const auto cells = orbek::test::xlsxCells(path);
    EXPECT_EQ(cells.value("A1").value, QStringLiteral("Razão Social"));
    EXPECT_EQ(cells.value("A2").value, QStringLiteral("Frigorífico Ação & Cia <1>"));
    EXPECT_EQ(cells.value("B2").type, QStringLiteral("n"));
    EXPECT_EQ(cells.value("B2").value, QStringLiteral("1234.5"));
    EXPECT_DOUBLE_EQ(cells.value("C2").value.toDouble(), 45352.0);  // Excel's serial of 01/03/2024
    EXPECT_DOUBLE_EQ(cells.value("D2").value.toDouble(), 45352.5);
    EXPECT_NE(cells.value("C2").style, 0);
    EXPECT_NE(cells.value("C2").style, cells.value("D2").style);  // date alone vs date and time
    EXPECT_EQ(cells.value("A3").value.size(), 32767);             // what one cell can hold
    EXPECT_TRUE(orbek::test::xlsxCells(path, 2).isEmpty());
}

TEST(XlsxWorkbook, ErrorsAreReportedNotSwallowed) {
    QTemporaryDir dir;
    XlsxWorkbook wb(dir.filePath(QStringLiteral("a.xlsx")));
    EXPECT_THROW(wb.addSheet(QStringLiteral("bad[name]")), FileError);
    const int s = wb.addSheet(QStringLiteral("Dados"));
    EXPECT_THROW(wb.writeNumber(s, 1048576, 0, 1.0), FileError);  // one past Excel's last row
    EXPECT_THROW(wb.writeNumber(s + 1, 0, 0, 1.0), FileError);
    wb.close();

    XlsxWorkbook nowhere(QStringLiteral("/nonexistent-dir/b.xlsx"));
    nowhere.addSheet();
    EXPECT_THROW(nowhere.close(), FileError);
}
