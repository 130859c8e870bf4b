#pragma once
// On-screen viewer of a generated report: one page at a time on a grey desk, with page
// navigation and zoom. The preview screen puts its tool bar around it.
#include "platform/report/document.h"

#include <QScrollArea>

#include <memory>

class QLabel;
class QPrinter;

namespace orbek::report {

class Viewer : public QScrollArea {
    Q_OBJECT
public:
    enum class ZoomMode { PageWidth, WholePage, Percentage };

    explicit Viewer(QWidget* parent = nullptr);
    ~Viewer() override;

    void setDocument(std::shared_ptr<const Document> document);  // shows its first page
    const Document* document() const { return document_.get(); }
    int pageCount() const { return document_ ? document_->pageCount() : 0; }
    int absolutePageNo() const { return page_; }  // from 1; 0 with nothing to show

    void gotoPage(int page);  // clamped to the document's pages
    void firstPage() { gotoPage(1); }
    void priorPage() { gotoPage(page_ - 1); }
    void nextPage() { gotoPage(page_ + 1); }
    void lastPage() { gotoPage(pageCount()); }

    void setZoomMode(ZoomMode mode);
    void setZoomPercentage(int percent);  // also switches to ZoomMode::Percentage
    ZoomMode zoomMode() const { return mode_; }
    double zoomFactor() const;  // the scale in use: 1.0 is the paper's real size on screen
    int deadSpace() const { return 30; }  // pixels of desk around the page

    QString statusText() const;
    // Prints the whole document on a printer already chosen.
    void print(QPrinter& printer) const;

signals:
    void pageChanged(int page);
    void statusChanged(const QString& text);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void render();

    std::shared_ptr<const Document> document_;
    QLabel* pageLabel_ = nullptr;
    int page_ = 0;
    ZoomMode mode_ = ZoomMode::PageWidth;
    int percent_ = 100;
    double renderedZoom_ = 0;
};

} // namespace orbek::report
