#pragma once
// Paper of a report: size, orientation and margins, all in millimetres.
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QSizeF>

namespace orbek::report {

// Millimetres of a length given in screen pixels of the layouts (96 per inch).
constexpr double kMmPerPixel = 25.4 / 96.0;
constexpr double px(double pixels) { return pixels * kMmPerPixel; }

struct PageSetup {
    QPageSize size{QPageSize::A4};
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins{10.0, 10.0, 10.0, 10.0};  // left, top, right, bottom (mm)

    static PageSetup a4(QPageLayout::Orientation o = QPageLayout::Portrait);
    static PageSetup letter(QPageLayout::Orientation o = QPageLayout::Portrait);
    // Paper of any size (continuous forms, labels), width and height as fed, in mm.
    static PageSetup custom(double widthMm, double heightMm);

    double paperWidth() const;   // mm, as oriented
    double paperHeight() const;  // mm, as oriented
    double bodyWidth() const { return paperWidth() - margins.left() - margins.right(); }
    // The paper with no margins: drawing coordinates start at the paper's corner.
    QPageLayout fullPageLayout() const;
};

} // namespace orbek::report
