#pragma once
// Reads back a PDF with poppler's command-line tools: page count, paper size and page texts.
#include <QString>
#include <QStringList>

namespace orbek::test {

struct PdfInfo {
    int pages = 0;
    QString pageSize;  // as pdfinfo prints it, e.g. "595.276 x 841.89 pts (A4)"
    QString title;
};

PdfInfo pdfInfo(const QString& path);
// Text of one page (1-based), in reading layout.
QString pdfPageText(const QString& path, int page);
// Text of every page, one entry per page.
QStringList pdfPages(const QString& path);
// The fonts the PDF uses, as pdffonts names them without the subset prefix ("LiberationSans").
QStringList pdfFonts(const QString& path);

} // namespace orbek::test
