#include "platform/report/printer_choice.h"

#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

namespace orbek::report {

QString chosenPrinterName(const QString& preferred) {
    const QString name = preferred.trimmed();
    return name.isEmpty() ? QPrinterInfo::defaultPrinterName() : name;
}

void setCustomPaper(QPrinter& printer, const QString& name, double widthMm, double heightMm) {
    printer.setPageSize(QPageSize(QSizeF(widthMm, heightMm), QPageSize::Millimeter, name, QPageSize::ExactMatch));
}

} // namespace orbek::report
