#pragma once
// Printing after the user picks the printer (the print dialog, page range allowed). Tests replace
// the dialog with a chooser that sets up a printer (for instance a PDF file) without showing it.
#include "platform/report/document.h"

#include <functional>

class QPrinter;
class QWidget;

namespace orbek::report {

// Shows the print dialog for the document; prints the chosen pages when confirmed. False when
// the user cancelled (nothing printed; also in an offscreen run without a chooser). Errors while
// printing raise ReportError.
bool printWithDialog(const Document& document, QWidget* parent = nullptr);

// Replaces the dialog: the chooser gets the printer and the document's page count and answers
// whether to print. An empty function restores the dialog.
void setPrinterChooser(std::function<bool(QPrinter& printer, int pageCount)> chooser);

} // namespace orbek::report
