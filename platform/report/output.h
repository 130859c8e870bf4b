#pragma once
// Where a generated report goes without any dialog: a PDF file or a printer chosen by name.
#include "platform/report/document.h"

#include <QString>

class QPrinter;

namespace orbek::report {

// Writes every page to a PDF file (replacing it). Throws ReportError when the file cannot be
// written or the document has no pages.
void writePdf(const Document& document, const QString& path);

// Prints pages [fromPage, toPage] (1-based; 0 and 0 for all) on a printer already set up; the
// printer's paper follows the document's. Throws ReportError when printing cannot start.
void print(const Document& document, QPrinter& printer, int fromPage = 0, int toPage = 0);

// Prints on the printer of that name (empty: the default printer), `copies` copies.
// Throws ReportError when there is no such printer.
void printTo(const Document& document, const QString& printerName, int copies = 1);

} // namespace orbek::report
