/*
 * Runs the print dialog, or the chooser function set in its place, on a printer that each
 * PrintDialog creates when first needed and then keeps.
 */
#include "platform/ui/print_dialog.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>

namespace orbek::ui {
namespace {
// One chooser shared by all PrintDialog objects; an empty function selects the real dialog.
std::function<bool(QPrinter&)>& chooser() {
    static std::function<bool(QPrinter&)> c;
    return c;
}
} // namespace

PrintDialog::PrintDialog(QObject* owner, const QString& name) : QObject(owner) {
    setObjectName(name);
}

// Defined here because deleting the printer through unique_ptr needs the complete QPrinter type.
PrintDialog::~PrintDialog() = default;

QPrinter& PrintDialog::printer() {
    if (!printer_) printer_ = std::make_unique<QPrinter>();
    return *printer_;
}

bool PrintDialog::Execute() {
    // Tested before the platform, so a chooser also answers in an offscreen run.
    if (chooser()) return chooser()(printer());
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        qWarning("orbek: print dialog in an offscreen run, cancelled");
        return false;
    }
    QPrintDialog dialog(&printer(), QApplication::activeWindow());
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, PrintRange);
    return dialog.exec() == QDialog::Accepted;
}

void PrintDialog::setChooser(std::function<bool(QPrinter&)> c) {
    chooser() = std::move(c);
}

} // namespace orbek::ui
