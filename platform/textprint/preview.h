#pragma once
// The preview of a text-mode job: a modal window that draws the pages in a monospaced font at the
// page's pitch and line spacing (bold, double-width and condensed texts as they print), with page
// navigation and zoom.
#include "platform/textprint/text_document.h"

#include <QDialog>
#include <QImage>

#include <functional>

class QComboBox;
class QLabel;
class QScrollArea;

namespace orbek::textprint {

// One page (from 1) drawn at the given resolution (pixels per inch), paper white with a quarter
// inch of margin around the text area.
QImage renderPreviewPage(const TextDocument& document, int page, double pixelsPerInch);

class PreviewWindow : public QDialog {
public:
    explicit PreviewWindow(TextDocument document, QWidget* parent = nullptr);

    int pageCount() const { return document_.pageCount(); }
    int page() const { return page_; }
    void gotoPage(int page);  // clamped to the job's pages
    void firstPage() { gotoPage(1); }
    void priorPage() { gotoPage(page_ - 1); }
    void nextPage() { gotoPage(page_ + 1); }
    void lastPage() { gotoPage(pageCount()); }

    int zoomPercentage() const { return zoom_; }
    void setZoomPercentage(int percent);  // 25..400

    QString statusText() const;
    // The page on screen, as drawn at the current zoom.
    const QImage& pageImage() const { return image_; }

private:
    void render();

    TextDocument document_;
    int page_ = 1;
    int zoom_ = 100;
    QImage image_;
    QScrollArea* scroll_ = nullptr;
    QLabel* pageLabel_ = nullptr;
    QLabel* status_ = nullptr;
    QComboBox* zoomBox_ = nullptr;
};

// Shows the preview modally. In tests an observer gets the window instead (nothing is shown); in
// an offscreen run without an observer nothing is shown.
void showPreview(const TextDocument& document, QWidget* parent = nullptr);
// An empty function restores the modal window.
void setPreviewObserver(std::function<void(PreviewWindow&)> observer);

} // namespace orbek::textprint
