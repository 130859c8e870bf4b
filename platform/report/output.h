#pragma once
// Where a generated report goes without any dialog: a PDF file or a printer chosen by name.
#include "platform/report/document.h"

#include <QString>

#include <functional>
#include <memory>

class QPainter;
class QPdfWriter;
class QPrinter;

namespace orbek::report {

// Writes every page to a PDF file (replacing it). Throws ReportError when the file cannot be
// written or the document has no pages.
void writePdf(const Document& document, const QString& path);

// The page writer of writePdf, for pages of several documents in one file: each page of each
// document added becomes one page of the file, of that document's paper.
class PdfPageWriter {
public:
    // Starts the file (replacing it). Throws ReportError when it cannot be written.
    PdfPageWriter(const QString& path, const QString& title);
    ~PdfPageWriter();
    PdfPageWriter(const PdfPageWriter&) = delete;
    PdfPageWriter& operator=(const PdfPageWriter&) = delete;

    void add(const Document& document);
    int pages() const { return pages_; }
    // Closes the file. Throws ReportError when nothing was written or the file is not complete.
    void finish();

private:
    QString path_;
    std::unique_ptr<QPdfWriter> writer_;
    std::unique_ptr<QPainter> painter_;
    int pages_ = 0;
};

// Prints pages [fromPage, toPage] (1-based; 0 and 0 for all) on a printer already set up; the
// printer's paper follows the document's. Throws ReportError when printing cannot start.
void print(const Document& document, QPrinter& printer, int fromPage = 0, int toPage = 0);

// Prints on the printer of that name (empty: the default printer), `copies` copies.
// Throws ReportError when there is no such printer.
void printTo(const Document& document, const QString& printerName, int copies = 1);

// Replaces the printers of printTo: the target gets the document, the printer's name and the
// copies instead of a real printer (tests). An empty function restores the printers.
void setPrintTarget(std::function<void(const Document& document, const QString& printerName, int copies)> target);

} // namespace orbek::report
