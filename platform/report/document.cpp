/*
 * Paints the finished pages of a report and reads their texts. paintInfo gathers the page
 * numbering and the resolution that drawings need; paintPage, renderPage and pageTexts all depend
 * on it. Drawings work in millimetres, so the same page fits any device once the dots per
 * millimetre are known.
 */
#include "platform/report/document.h"

#include <QPaintDevice>
#include <QPainter>

#include <typeinfo>

namespace orbek::report {

PaintInfo Document::paintInfo(int index, double dpmmX, double dpmmY) const {
    PaintInfo info;
    info.dotsPerMmX = dpmmX;
    info.dotsPerMmY = dpmmY;
    const Page& p = pages.at(static_cast<size_t>(index));
    info.pageNumber = p.number;
    info.pageCount = p.count;
    info.absolutePage = index + 1;
    info.absoluteCount = pageCount();
    info.printedAt = printedAt;
    info.title = title;
    return info;
}

void Document::paintPage(int index, QPainter& painter) const {
    const QPaintDevice* device = painter.device();
    const PaintInfo info = paintInfo(index, device->logicalDpiX() / 25.4, device->logicalDpiY() / 25.4);
    for (const auto& d : pages.at(static_cast<size_t>(index)).drawings) {
        // Each drawing may change pen, font or clipping without affecting the next one.
        painter.save();
        d->paint(painter, info);
        painter.restore();
    }
}

// Names only the concrete class; a class whose drawings differ in font, colour or picture has to
// override it.
std::size_t Drawing::look() const { return typeid(*this).hash_code(); }

QImage Document::renderPage(int index, double dotsPerInch) const {
    const double dpmm = dotsPerInch / 25.4;
    QImage image(qMax(1, qRound(page.paperWidth() * dpmm)), qMax(1, qRound(page.paperHeight() * dpmm)),
                 QImage::Format_ARGB32_Premultiplied);
    // paintPage reads the scale back from the image, so this must be set before painting. 96 dots
    // per inch gives 3780 per metre.
    const int dotsPerMeter = qRound(dotsPerInch / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    paintPage(index, painter);
    return image;
}

QStringList Document::pageTexts(int index) const {
    const PaintInfo info = paintInfo(index, 1.0, 1.0);
    QStringList out;
    for (const auto& d : pages.at(static_cast<size_t>(index)).drawings) {
        const QString t = d->text(info);
        if (!t.isEmpty())
            out << t;
    }
    return out;
}

} // namespace orbek::report
