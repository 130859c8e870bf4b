#include "platform/report/print_dialog.h"

#include "platform/report/output.h"

#include <QGuiApplication>
#include <QPrintDialog>
#include <QPrinter>

namespace orbek::report {
namespace {

std::function<bool(QPrinter&, int)>& chooser() {
    static std::function<bool(QPrinter&, int)> f;
    return f;
}

} // namespace

void setPrinterChooser(std::function<bool(QPrinter&, int)> f) { chooser() = std::move(f); }

bool printWithDialog(const Document& document, QWidget* parent) {
    if (document.pageCount() == 0)
        return false;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(document.title);
    printer.setFromTo(1, document.pageCount());
    bool confirmed;
    if (chooser()) {
        confirmed = chooser()(printer, document.pageCount());
    } else if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        qWarning("orbek: print dialog in an offscreen run, cancelled");
        confirmed = false;
    } else {
        QPrintDialog dialog(&printer, parent);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
        dialog.setMinMax(1, document.pageCount());
        confirmed = dialog.exec() == QDialog::Accepted;
    }
    if (!confirmed)
        return false;
    int from = 0, to = 0;
    if (printer.printRange() == QPrinter::PageRange) {
        from = printer.fromPage();
        to = printer.toPage();
    }
    print(document, printer, from, to);
    return true;
}

} // namespace orbek::report
