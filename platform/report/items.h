#pragma once
// The printable elements of a band. Geometry is in millimetres relative to the band; a band
// event may change any property before the band prints, and the change stays until changed again.
#include "platform/report/document.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

namespace orbek::report {

class RowSource;
class Report;
class Group;
class SubReport;
class Calc;

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

// Lines drawn on the sides of an item or band.
struct Frame {
    bool left = false, top = false, right = false, bottom = false;
    double width = 0.2;  // mm
    QColor color = Qt::black;
    bool any() const { return left || top || right || bottom; }
    static Frame all() { return Frame{true, true, true, true}; }
};

// What an item sees when its band is laid out.
struct LayoutContext {
    const RowSource* rows = nullptr;  // rows of the report being printed (its current row)
    double bandWidth = 0.0;           // mm
    double originX = 0.0, originY = 0.0;  // band's top-left corner on the paper, mm
};

class Item {
public:
    Item() = default;
    virtual ~Item();
    Item(const Item&) = delete;
    Item& operator=(const Item&) = delete;

    QString name;
    double left = 0, top = 0, width = 0, height = 0;  // mm, relative to the band
    bool visible = true;
    int tag = 0;  // free for the layout's own use
    // Prints the same on every page of its layout (a caption, a frame, a logo): its drawings are
    // marked fixed, and a writer may store them once per file.
    bool fixed = false;

    Item& setGeometry(double l, double t, double w, double h);
    double right() const { return left + width; }
    double bottom() const { return top + height; }

    // Height the item takes with the current row: its own height, or more for a stretching item.
    virtual double printHeight(const LayoutContext& ctx) const;
    // The item as a sub-report or a running figure, or null: what the engine asks of every item
    // of every band, cheaper than a cast.
    virtual SubReport* asSubReport() { return nullptr; }
    virtual Calc* asCalc() { return nullptr; }
    // The element as placed on the page, `h` being the height granted by printHeight.
    virtual std::shared_ptr<const Drawing> draw(const LayoutContext& ctx, double h) const = 0;
};

// Common look of text items.
class TextItem : public Item {
public:
    TextItem();
    QFont font;
    QColor color = Qt::black;
    QColor background;  // invalid: transparent
    HAlign align = HAlign::Left;
    VAlign valign = VAlign::Top;
    bool wordWrap = false;
    bool autoSize = false;     // width follows the text (keeping the aligned edge)
    bool alignToBand = false;  // left, centre or right of the band by `align`
    Frame frame;

    // The text as the item would print it now.
    virtual QString text(const LayoutContext& ctx) const = 0;
    std::shared_ptr<const Drawing> draw(const LayoutContext& ctx, double h) const override;

protected:
    std::shared_ptr<const Drawing> drawText(const LayoutContext& ctx, double h, const QString& text,
                                            std::function<QString(const PaintInfo&)> late = {}) const;
};

class Label : public TextItem {
public:
    QString caption;
    QString text(const LayoutContext&) const override { return caption; }
};

// A field of the report's rows (or of `source` when set), through its display format.
class DataField : public TextItem {
public:
    QString field;
    QString displayFormat;
    const RowSource* source = nullptr;
    QString text(const LayoutContext& ctx) const override;
};

// Multi-line text, word-wrapped; from `lines` or from a field. With `stretch` the item (and its
// band) grows to show every line.
class Memo : public TextItem {
public:
    Memo();
    QString lines;  // lines separated by '\n'
    QString field;  // when set, the text comes from this field
    const RowSource* source = nullptr;
    bool stretch = false;
    QString text(const LayoutContext& ctx) const override;
    double printHeight(const LayoutContext& ctx) const override;
    std::shared_ptr<const Drawing> draw(const LayoutContext& ctx, double h) const override;
};

// Formatted text (HTML subset of QTextDocument); from `html` or from a field.
class RichText : public Item {
public:
    RichText();
    QString html;
    QString field;
    const RowSource* source = nullptr;
    QFont font;  // default font of the text
    bool stretch = false;
    QString content(const LayoutContext& ctx) const;
    double printHeight(const LayoutContext& ctx) const override;
    std::shared_ptr<const Drawing> draw(const LayoutContext& ctx, double h) const override;
};

// Page numbers, dates and the title, filled when the page is painted.
class SystemData : public TextItem {
public:
    enum Kind { PageNumber, PageCount, PageNofM, Date, Time, DateTime, Title };
    Kind kind = PageNumber;
    // For page kinds, %1 is the page number and %2 the page count ("Página %1 de %2"); for date
    // kinds a date mask ("dd/mm/yyyy hh:nn"). Empty: "%1", "%1 / %2", or the usual date forms.
    QString format;
    QString text(const LayoutContext&) const override;  // the text for page 1 of 1
    std::shared_ptr<const Drawing> draw(const LayoutContext& ctx, double h) const override;
    QString textFor(const PaintInfo& info) const;
};

// A running figure of a field over the rows: sum, count, minimum, maximum or average, reset at
// each new instance of `resetGroup` (or once per report run when null). NULL values are skipped
// (count counts rows).
class Calc : public TextItem {
public:
    Calc* asCalc() override { return this; }
    enum Function { Sum, Count, Min, Max, Average };
    Function function = Sum;
    QString field;
    QString displayFormat;
    const Group* resetGroup = nullptr;
    QString text(const LayoutContext&) const override;
    double value() const;
    void reset();
    void accumulate(const RowSource& rows);

private:
    double sum_ = 0, min_ = 0, max_ = 0;
    int rows_ = 0, values_ = 0;
};

class Line : public Item {
public:
    Qt::Orientation orientation = Qt::Horizontal;  // drawn through the middle of the item
    double penWidth = 0.2;                         // mm
    QColor color = Qt::black;
    std::shared_ptr<const Drawing> draw(const LayoutContext& ctx, double h) const override;
};

class Shape : public Item {
public:
    enum Kind { Rectangle, RoundRect, Ellipse };
    Kind kind = Rectangle;
    double penWidth = 0.2;  // mm; 0 draws no outline
    QColor penColor = Qt::black;
    QColor brush;  // invalid: not filled
    std::shared_ptr<const Drawing> draw(const LayoutContext& ctx, double h) const override;
};

// A picture: fixed (a logo read from bytes) or from a field holding image bytes.
class Image : public Item {
public:
    QImage image;
    QString field;
    const RowSource* source = nullptr;
    bool stretch = true;      // fill the item's rectangle
    bool keepAspect = false;  // with stretch: keep the picture's proportions
    bool center = false;
    // Reads a picture from its bytes (PNG, JPEG, BMP, GIF...); an unreadable or empty picture
    // leaves the item empty and answers false.
    bool loadFromData(const QByteArray& bytes);
    std::shared_ptr<const Drawing> draw(const LayoutContext& ctx, double h) const override;
};

// A barcode drawn from its encoded bars, from `data` or from a field. Data the symbology cannot
// encode stops the report with a ReportError.
class Barcode : public Item {
public:
    enum Symbology { Code128, Code39, Interleaved2of5, Ean13, QrCode, DataMatrix, Pdf417 };
    Symbology symbology = Code128;
    QString data;
    QString field;
    const RowSource* source = nullptr;
    bool showText = false;  // the data printed under the bars
    QFont font;
    QColor color = Qt::black;
    // Bars already encoded by the caller, in fractions of the item's rectangle: when there are
    // any, they are drawn as they are and `data` is not encoded.
    std::vector<QRectF> bars;
    std::shared_ptr<const Drawing> draw(const LayoutContext& ctx, double h) const override;
};

// A report printed inside a band, fed by its own rows. Its title, column header, groups, detail
// and summary flow from the item's position, across pages when needed, with the main report's
// page header and footer; its own page header and footer are not used. Its `beforePrint` runs
// each time it prints, so it can load the rows belonging to the main report's current row.
class SubReport : public Item {
public:
    SubReport* asSubReport() override { return this; }
    SubReport();
    ~SubReport() override;
    Report& report() { return *report_; }
    const Report& report() const { return *report_; }
    std::shared_ptr<const Drawing> draw(const LayoutContext&, double) const override { return {}; }

private:
    std::unique_ptr<Report> report_;
};

// A rectangle filled and/or framed (band backgrounds and borders), in mm on the paper.
std::shared_ptr<const Drawing> makeBoxDrawing(const QRectF& rectMm, const QColor& fill, const Frame& frame);

} // namespace orbek::report
