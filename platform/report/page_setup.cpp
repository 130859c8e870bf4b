#include "platform/report/page_setup.h"

namespace orbek::report {

PageSetup PageSetup::a4(QPageLayout::Orientation o) {
    PageSetup p;
    p.orientation = o;
    return p;
}

PageSetup PageSetup::letter(QPageLayout::Orientation o) {
    PageSetup p;
    p.size = QPageSize(QPageSize::Letter);
    p.orientation = o;
    return p;
}

PageSetup PageSetup::custom(double widthMm, double heightMm) {
    PageSetup p;
    p.size = QPageSize(QSizeF(widthMm, heightMm), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    p.orientation = QPageLayout::Portrait;
    return p;
}

double PageSetup::paperWidth() const {
    const QSizeF s = size.size(QPageSize::Millimeter);
    return orientation == QPageLayout::Portrait ? s.width() : s.height();
}

double PageSetup::paperHeight() const {
    const QSizeF s = size.size(QPageSize::Millimeter);
    return orientation == QPageLayout::Portrait ? s.height() : s.width();
}

QPageLayout PageSetup::fullPageLayout() const {
    return QPageLayout(size, orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

} // namespace orbek::report
