#pragma once
// An XLSX workbook written cell by cell (libxlsxwriter). The file exists once close() succeeds.
#include <QDateTime>
#include <QString>

#include <memory>
#include <stdexcept>

namespace orbek::files {

// A workbook that cannot be written: the message is meant for the user.
class FileError : public std::runtime_error {
public:
    explicit FileError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

class XlsxWorkbook {
public:
    explicit XlsxWorkbook(const QString& path);
    ~XlsxWorkbook();  // closes a workbook left open (errors are then lost: call close())
    XlsxWorkbook(const XlsxWorkbook&) = delete;
    XlsxWorkbook& operator=(const XlsxWorkbook&) = delete;

    // Adds a worksheet and answers its index (from 0). Empty name: Excel's default ("Sheet2").
    int addSheet(const QString& name = {});

    // Cells by row and column counted from 0. Texts longer than a cell holds (32767 characters)
    // are cut at that length; a date-time shows as "dd/mm/yyyy hh:mm:ss" ("dd/mm/yyyy" at
    // midnight); a number that is NaN or infinite leaves the cell blank. Throws FileError beyond
    // the sheet's limits.
    void writeText(int sheet, int row, int column, const QString& text);
    void writeNumber(int sheet, int row, int column, double value);
    void writeDateTime(int sheet, int row, int column, const QDateTime& value);
    void setColumnWidth(int sheet, int column, double characters);

    // Writes the file. Throws FileError when it cannot be written.
    void close();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace orbek::files
