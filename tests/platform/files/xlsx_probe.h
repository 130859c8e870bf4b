#pragma once
// Reads back an XLSX file (unzip + its XML): sheet names and cell contents by reference ("B2").
#include <QMap>
#include <QString>
#include <QStringList>

namespace orbek::test {

struct XlsxCell {
    QString type;   // "s" shared text, "inlineStr", "n" number (also dates, by style)
    QString value;  // the text, or the number as written
    int style = 0;  // index of the cell's format
};

QStringList xlsxSheetNames(const QString& path);
// Cells of the sheet with that position (from 1).
QMap<QString, XlsxCell> xlsxCells(const QString& path, int sheet = 1);

} // namespace orbek::test
