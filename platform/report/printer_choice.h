#pragma once
// The printer a report goes to and its paper: the user's preferred printer or the default one,
// and paper of a custom size as a page size of that printer.
#include <QString>

class QPrinter;

namespace orbek::report {

// The user's preferred printer (trimmed) when one is set, else the default printer's name (empty
// when the workstation has none).
QString chosenPrinterName(const QString& preferred);

// Sets paper named `name` of widthMm × heightMm on the printer, as the printer's page size (no
// form is added to the print system; setting it again replaces it).
void setCustomPaper(QPrinter& printer, const QString& name, double widthMm, double heightMm);

} // namespace orbek::report
