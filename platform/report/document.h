#pragma once
// A generated report: every page laid out, ready to paint on any device (preview image, PDF,
// printer). Page numbers and counts are known because all pages exist before any is painted.
#include "platform/report/page_setup.h"

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QString>

#include <cstddef>
#include <memory>
#include <vector>

class QPainter;

namespace orbek::report {

// What a drawing needs to know of the page it is painted on.
struct PaintInfo {
    double dotsPerMmX = 1.0, dotsPerMmY = 1.0;  // device resolution
    int pageNumber = 1, pageCount = 1;          // within the page-numbering run
    int absolutePage = 1, absoluteCount = 1;    // within the document
    QDateTime printedAt;
    QString title;
    double x(double mm) const { return mm * dotsPerMmX; }
    double y(double mm) const { return mm * dotsPerMmY; }
};

// One line of text in one font and colour, clipped to its box: what a writer that sets text
// itself needs to draw a drawing without painting it (Drawing::textRun).
struct TextRun {
    QFont font;     // the font as painted
    QColor color;
    QRectF rect;    // mm
    int flags = 0;  // Qt alignment flags within rect
    QString text;   // no line break, no control character
};

// One placed element of a page, in millimetres from the paper's top-left corner.
class Drawing {
public:
    virtual ~Drawing() = default;
    QRectF rect;  // where it is placed, mm
    virtual void paint(QPainter& painter, const PaintInfo& info) const = 0;
    // Text the drawing shows (empty for graphics); lets tools search a document.
    virtual QString text(const PaintInfo&) const { return {}; }
    // What the drawing shows beyond its place and its text (its kind, font, colours, picture or
    // bars) as one number: with rect and text it tells two drawings apart without painting them.
    virtual std::size_t look() const;
    // True, with run filled, when the drawing is that one line of text and nothing else (no frame,
    // no background, no wrapping): painting it is drawing run.text in run.rect by run.flags.
    virtual bool textRun(const PaintInfo&, TextRun&) const { return false; }
    // Drawn from an item that prints the same on every page of its layout (a caption, a frame, a
    // logo): a writer may store such drawings once and reference them from each page.
    bool fixed = false;
};

struct Page {
    std::vector<std::shared_ptr<const Drawing>> drawings;
    int run = 0;     // page-numbering run (a group that restarts page numbers starts a new run)
    int number = 1;  // page number within the run
    int count = 1;   // pages of the run
};

class Document {
public:
    PageSetup page;
    QString title;
    QDateTime printedAt;
    std::vector<Page> pages;

    int pageCount() const { return static_cast<int>(pages.size()); }
    // Paints page `index` (from 0) with the painter's origin at the paper's corner, at the
    // resolution of the painter's device.
    void paintPage(int index, QPainter& painter) const;
    // The page as an image of the given resolution, paper white.
    QImage renderPage(int index, double dotsPerInch) const;
    // The texts of a page's drawings, in the order they were placed.
    QStringList pageTexts(int index) const;
    // What the drawings of page `index` are painted with at this resolution (dots per mm).
    PaintInfo paintInfo(int index, double dpmmX, double dpmmY) const;
};

} // namespace orbek::report
