/*
 * Shows one page of a document as an image on a scrollable desk. Page changes, zoom changes and
 * resizes all lead to render, which draws the page at the current zoom factor and fits the label
 * and desk to it. renderedZoom_ holds the scale of the image on display, and zero there forces a
 * new drawing.
 */
#include "platform/report/viewer.h"

#include "platform/report/output.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPixmap>
#include <QResizeEvent>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>

namespace orbek::report {

Viewer::Viewer(QWidget* parent) : QScrollArea(parent) {
    setObjectName(QStringLiteral("ppViewer1"));
    setBackgroundRole(QPalette::Dark);
    setAlignment(Qt::AlignCenter);
    pageLabel_ = new QLabel;
    pageLabel_->setBackgroundRole(QPalette::Base);
    pageLabel_->setAutoFillBackground(true);
    pageLabel_->setContentsMargins(0, 0, 0, 0);
    auto* desk = new QWidget;
    desk->setBackgroundRole(QPalette::Dark);
    auto* layout = new QVBoxLayout(desk);
    layout->setContentsMargins(deadSpace(), deadSpace(), deadSpace(), deadSpace());
    layout->addWidget(pageLabel_, 0, Qt::AlignCenter);
    // The layout has already made the label a child of the desk, and the scroll area now takes the
    // desk, so Qt's parent chain deletes both.
    setWidget(desk);
    setWidgetResizable(true);
}

Viewer::~Viewer() = default;

void Viewer::setDocument(std::shared_ptr<const Document> document) {
    document_ = std::move(document);
    // Page 0 makes gotoPage(1) count as a change; otherwise a new document would keep showing the
    // old one's first page.
    page_ = 0;
    renderedZoom_ = 0;
    gotoPage(1);
    if (pageCount() == 0) {
        pageLabel_->clear();
        emit statusChanged(statusText());
    }
}

void Viewer::gotoPage(int page) {
    if (pageCount() == 0)
        return;
    // priorPage on page 1 asks for 0, gets 1 and returns below without a signal.
    page = std::clamp(page, 1, pageCount());
    if (page == page_)
        return;
    page_ = page;
    renderedZoom_ = 0;
    render();
    emit pageChanged(page_);
    emit statusChanged(statusText());
}

void Viewer::setZoomMode(ZoomMode mode) {
    mode_ = mode;
    render();
}

void Viewer::setZoomPercentage(int percent) {
    percent_ = std::clamp(percent, 5, 800);
    mode_ = ZoomMode::Percentage;
    render();
}

double Viewer::zoomFactor() const {
    if (!document_)
        return 1.0;
    if (mode_ == ZoomMode::Percentage)
        return percent_ / 100.0;
    // Pixels per millimetre: at 96 dpi this is about 3.78, so paper 210 mm wide takes about 794
    // pixels at zoom 1.0.
    const double dpmm = logicalDpiX() / 25.4;
    const double pageW = document_->page.paperWidth() * dpmm;
    const double pageH = document_->page.paperHeight() * dpmm;
    const QSize room = viewport()->size() - QSize(2 * deadSpace(), 2 * deadSpace());
    // The scroll bar's width is set aside even while it is hidden, so the page still fits across
    // once the bar appears.
    const double byWidth = std::max(1, room.width() - verticalScrollBar()->sizeHint().width()) / pageW;
    if (mode_ == ZoomMode::PageWidth)
        return std::max(0.05, byWidth);
    // The tighter direction decides, and the floor keeps the zoom positive when the window is
    // smaller than its margins.
    return std::max(0.05, std::min(room.width() / pageW, room.height() / pageH));
}

QString Viewer::statusText() const {
    if (pageCount() == 0)
        return QStringLiteral("Nenhuma página");
    return QStringLiteral("Página %1 de %2").arg(page_).arg(pageCount());
}

void Viewer::print(QPrinter& printer) const {
    if (document_)
        report::print(*document_, printer);
}

void Viewer::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    if (mode_ != ZoomMode::Percentage)
        render();
}

void Viewer::render() {
    if (!document_ || page_ < 1)
        return;
    const double zoom = zoomFactor();
    if (std::abs(zoom - renderedZoom_) < 1e-3)
        return;
    // Set before the resizing below, which can show a scroll bar and come back here through
    // resizeEvent; an unchanged zoom then stops at the test above.
    renderedZoom_ = zoom;
    const QImage image = document_->renderPage(page_ - 1, logicalDpiX() * zoom);
    pageLabel_->setPixmap(QPixmap::fromImage(image));
    pageLabel_->setFixedSize(image.size());
    // Scroll ranges follow the new page size at once, so callers can scroll right after.
    widget()->layout()->activate();
    widget()->resize(widget()->sizeHint().expandedTo(viewport()->size()));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

} // namespace orbek::report
