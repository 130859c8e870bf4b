/*
 * Turns report items into drawings in two stages. At layout, draw() takes a LayoutContext and a
 * height, reads field values from the item's own RowSource or else the context's, and copies what
 * it needs into a Drawing whose rectangle is in millimetres. Later, paint() converts that to
 * device dots with the PaintInfo, without going back to the item or the row. Wrapped text is
 * measured on one shared reference image in both printHeight() and draw(), so the height reserved
 * fits the lines drawn. Text known only at painting, such as page numbers, travels as a function.
 */
#include "platform/report/items.h"

#include "platform/report/display_format.h"
#include "platform/report/fonts.h"
#include "platform/report/report.h"
#include "platform/report/row_source.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextDocument>
#include <QTextLayout>

#include <zint.h>

#include <cmath>

namespace orbek::report {
namespace {

// Text is measured on a high-resolution image with hinting off, so line breaks and heights
// found at layout scale to any device (screen, PDF, printer).
constexpr double kReferenceDpi = 1200.0;
// About 47.24 dots per millimetre, so a width of 100 mm is measured as about 4724 dots.
constexpr double kReferenceDpmm = kReferenceDpi / 25.4;

// One pixel is enough, as nothing is drawn on it: it only carries the resolution, 47244 dots per
// metre, to the font and layout classes.
const QImage& referenceDevice() {
    static const QImage image = [] {
        QImage i(1, 1, QImage::Format_ARGB32_Premultiplied);
        const int dpm = qRound(kReferenceDpi / 0.0254);
        i.setDotsPerMeterX(dpm);
        i.setDotsPerMeterY(dpm);
        return i;
    }();
    return image;
}

// Measuring and painting text both pass through here, so they use the same mapped family. Hinting
// would fit glyph widths to the pixel grid of each device, and a line that fits at 1200 dpi could
// then be too wide on a screen.
QFont unhinted(QFont f) {
    f = layoutFont(f);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QFont defaultFont() {
    // Kept outside the static below, so a first call made before the application object exists
    // does not use up the only attempt to load the fonts.
    loadFonts();
    // Built once: every item starts from a copy, shared until the item changes it.
    static const QFont padrao = [] {
        QFont f(QStringLiteral("Arial"));
        f.setPointSizeF(8);
        return f;
    }();
    return padrao;
}

// Distance from one baseline to the next, leading included, in millimetres: 150 reference dots
// give 150 / 47.24, about 3.18 mm.
double lineHeightMm(const QFont& font) {
    const QFontMetricsF fm(unhinted(font), &referenceDevice());
    return fm.lineSpacing() / kReferenceDpmm;
}

// Lines of `text` wrapped to `widthMm` (paragraphs split at '\n').
QStringList breakLines(const QString& text, const QFont& font, double widthMm) {
    QStringList out;
    const QFont f(unhinted(font), &referenceDevice());
    const double width = widthMm * kReferenceDpmm;
    QString normalized = text;
    // The pair has to go first. Were the lone '\r' replaced before it, "a\r\nb" would become
    // "a\n\nb" and gain a blank line.
    normalized.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normalized.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (const QString& paragraph : normalized.split(QLatin1Char('\n'))) {
        // A blank paragraph keeps its line. Empty text also arrives here as one empty paragraph,
        // so the result has at least one entry, which TextDrawing relies on to tell wrapped text
        // from a single piece.
        if (paragraph.isEmpty()) {
            out << QString();
            continue;
        }
        QTextLayout layout(paragraph, f, &referenceDevice());
        QTextOption option;
        // Breaks between words where it can; a word wider than the whole line is split inside
        // rather than running over the edge.
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // The width must be set before textLength() is read, since it decides how many
            // characters the line takes.
            line.setLineWidth(width);
            QString piece = paragraph.mid(line.textStart(), line.textLength());
            // The spaces at a break belong to the line before it. Left there, they would push
            // right-aligned and centred lines to the left.
            while (piece.endsWith(QLatin1Char(' ')))
                piece.chop(1);
            out << piece;
        }
        layout.endLayout();
    }
    return out;
}

int alignFlags(HAlign h, VAlign v) {
    int flags = h == HAlign::Left ? Qt::AlignLeft : h == HAlign::Center ? Qt::AlignHCenter : Qt::AlignRight;
    flags |= v == VAlign::Top ? Qt::AlignTop : v == VAlign::Center ? Qt::AlignVCenter : Qt::AlignBottom;
    return flags;
}

// The width and height go through info.x() and info.y() as well, so those two must scale only and
// add no offset.
QRectF deviceRect(const QRectF& mm, const PaintInfo& info) {
    return QRectF(info.x(mm.left()), info.y(mm.top()), info.x(mm.width()), info.y(mm.height()));
}

// At least half a dot wide, so thin lines do not vanish on coarse devices: 0.1 mm at 3.78 dots per
// mm would be 0.378 and becomes 0.5. Flat caps end the line exactly at its end points.
QPen mmPen(const QColor& color, double widthMm, const PaintInfo& info) {
    QPen pen(color);
    pen.setWidthF(std::max(widthMm * info.dotsPerMmX, 0.5));
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

// Each side is drawn on its own and centred on the rectangle's edge, so half the line's width
// falls outside the rectangle.
void paintFrame(QPainter& p, const PaintInfo& info, const QRectF& mm, const Frame& frame) {
    if (!frame.any())
        return;
    p.setPen(mmPen(frame.color, frame.width, info));
    const QRectF r = deviceRect(mm, info);
    if (frame.top) p.drawLine(r.topLeft(), r.topRight());
    if (frame.bottom) p.drawLine(r.bottomLeft(), r.bottomRight());
    if (frame.left) p.drawLine(r.topLeft(), r.bottomLeft());
    if (frame.right) p.drawLine(r.topRight(), r.bottomRight());
}

// The item's own source goes before the context's; the result is null when neither is set, and
// callers must test for that.
const RowSource* rowsOf(const RowSource* own, const LayoutContext& ctx) { return own ? own : ctx.rows; }

QVariant fieldValue(const RowSource* own, const QString& field, const LayoutContext& ctx) {
    const RowSource* rows = rowsOf(own, ctx);
    if (!rows)
        throw ReportError(QStringLiteral("O campo %1 não tem dados ligados ao relatório.").arg(field));
    return rows->value(field);
}

// Without a mask the row source formats the value its own way; with one, the raw value is
// formatted here by the mask.
QString fieldText(const RowSource* own, const QString& field, const QString& mask, const LayoutContext& ctx) {
    const RowSource* rows = rowsOf(own, ctx);
    if (!rows)
        throw ReportError(QStringLiteral("O campo %1 não tem dados ligados ao relatório.").arg(field));
    return mask.isEmpty() ? rows->displayText(field) : displayText(rows->value(field), mask);
}

// One number from several, for Drawing::look.
std::size_t mixLook(std::size_t seed, std::size_t v) { return seed ^ (v + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2)); }
// The + 1 keeps a valid colour whose rgba is 0 (fully transparent black) apart from no colour at
// all, which gives 0.
std::size_t lookOf(const QColor& c) { return c.isValid() ? static_cast<std::size_t>(c.rgba()) + 1 : 0; }
// Sides take the four lowest bits, the width in thousandths from bit 4 and the colour from bit 24.
// Left and right sides with width 0.2 give 5 | (200 << 4) = 3205 before the colour.
std::size_t lookOf(const Frame& f) {
    const std::size_t lados = (f.left ? 1u : 0u) | (f.top ? 2u : 0u) | (f.right ? 4u : 0u) | (f.bottom ? 8u : 0u);
    return lados | (static_cast<std::size_t>(qRound64(f.width * 1000)) << 4) | (lookOf(f.color) << 24);
}

// What a text drawing copies from its item. styleOf() fills it by position, so a field added or
// moved here has to be added or moved there too.
struct TextStyle {
    QFont font;
    QColor color, background;
    HAlign align = HAlign::Left;
    VAlign valign = VAlign::Top;
    bool autoSize = false;
    Frame frame;
};

// Holds its text in one of three forms: lines broken at layout, a function asked at painting, or a
// fixed string. Lines win over the function, and the function over the string. lineHeight is in
// millimetres and counts for painting only when there are lines.
class TextDrawing : public Drawing {
public:
    TextStyle style;
    QString fixed;
    QStringList lines;  // pre-broken lines (word wrap); empty: one piece of text
    double lineHeight = 0;
    std::function<QString(const PaintInfo&)> late;

    // The function is asked on each call, so one drawing can give a different text for each
    // PaintInfo.
    QString text(const PaintInfo& info) const override {
        if (!lines.isEmpty())
            return lines.join(QLatin1Char('\n'));
        return late ? late(info) : fixed;
    }
    // Mixes in the style and whether the text comes late, but not the words: two texts of equal
    // style add the same to the key.
    std::size_t look() const override {
        std::size_t k = Drawing::look();
        k = mixLook(k, qHash(style.font));
        k = mixLook(k, lookOf(style.color));
        k = mixLook(k, lookOf(style.background));
        // Bit 16 lies well above Qt's alignment flags used here, the highest of which is 0x80, so
        // the two cannot overlap.
        k = mixLook(k, static_cast<std::size_t>(alignFlags(style.align, style.valign)) | (style.autoSize ? 1u << 16 : 0u));
        k = mixLook(k, lookOf(style.frame));
        k = mixLook(k, static_cast<std::size_t>(qRound64(lineHeight * 1e6)));
        return mixLook(k, late ? 1 : 0);
    }
    // Offers the drawing as one plain run of text, with its rectangle still in millimetres.
    // Wrapped lines, auto-size, a background or a frame need paint() instead. The run may be
    // partly filled when the answer is false, so the caller must test the result first.
    bool textRun(const PaintInfo& info, TextRun& run) const override {
        if (!lines.isEmpty() || style.autoSize || style.background.isValid() || style.frame.any())
            return false;
        run.text = text(info);
        // Line breaks, tabs and other control characters would be laid out by drawText() rather
        // than drawn as glyphs, so text holding one is not a plain run.
        for (const QChar c : run.text)
            if (c.unicode() < 0x20 || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
                return false;
        run.font = unhinted(style.font);
        run.color = style.color;
        run.rect = rect;
        run.flags = alignFlags(style.align, style.valign);
        return true;
    }

    void paint(QPainter& p, const PaintInfo& info) const override {
        const QFont font = unhinted(style.font);
        p.setFont(font);
        const QString t = text(info);
        QRectF r = rect;
        // The box takes the text's width on the device and keeps the edge or centre it is aligned
        // to. With left 10, width 20 and a text of 30 mm, left alignment covers 10 to 40, centre 5
        // to 35 and right 0 to 30.
        if (style.autoSize && lines.isEmpty()) {
            const double w = QFontMetricsF(font, p.device()).horizontalAdvance(t) / info.dotsPerMmX;
            if (style.align == HAlign::Right)
                r.setLeft(r.right() - w);
            else if (style.align == HAlign::Center)
                r = QRectF(r.center().x() - w / 2, r.top(), w, r.height());
            else
                r.setWidth(w);
        }
        const QRectF d = deviceRect(r, info);
        if (style.background.isValid())
            p.fillRect(d, style.background);
        p.save();
        // Auto-sized text already has a box of its own width and is not clipped. The spare dot at
        // the right and bottom keeps rounding from shaving the last column or row.
        if (!style.autoSize)
            p.setClipRect(d.adjusted(0, 0, 1, 1));
        p.setPen(style.color);
        if (lines.isEmpty()) {
            p.drawText(d, alignFlags(style.align, style.valign), t);
        } else {
            // The lines are placed as one block: three lines of 10 dots in a box of 50 start 10
            // dots down when centred and 20 when at the bottom. A block taller than the box gets a
            // negative offset, and the clip cuts what sticks out.
            const double lh = info.y(lineHeight);
            double y = d.top();
            const double block = lh * lines.size();
            if (style.valign == VAlign::Center)
                y += (d.height() - block) / 2;
            else if (style.valign == VAlign::Bottom)
                y += d.height() - block;
            for (const QString& line : lines) {
                // Each line is aligned to the top of its own slot, because y already holds the
                // vertical alignment of the block.
                p.drawText(QRectF(d.left(), y, d.width(), lh), alignFlags(style.align, VAlign::Top), line);
                y += lh;
            }
        }
        // The clip has to end before the frame is drawn, or it would cut the part of the frame's
        // lines outside the box.
        p.restore();
        paintFrame(p, info, r, style.frame);
    }
};

TextStyle styleOf(const TextItem& item) {
    return TextStyle{item.font, item.color, item.background, item.align, item.valign, item.autoSize, item.frame};
}

// With toBand the item's own left is ignored and align places it across the band: 40 mm in a band
// of 190 starts at 150 on the right, 75 in the centre and 0 on the left. The height is h, not the
// item's, so a stretched item gets its full box.
QRectF placedRect(const Item& item, const LayoutContext& ctx, double h, bool toBand, HAlign align) {
    double left = item.left;
    if (toBand) {
        if (align == HAlign::Right)
            left = ctx.bandWidth - item.width;
        else if (align == HAlign::Center)
            left = (ctx.bandWidth - item.width) / 2;
        else
            left = 0;
    }
    return QRectF(ctx.originX + left, ctx.originY + item.top, item.width, h);
}

// For items without band alignment: the item's own left always counts.
QRectF plainRect(const Item& item, const LayoutContext& ctx, double h) {
    return QRectF(ctx.originX + item.left, ctx.originY + item.top, item.width, h);
}

// A single line through the middle of its rectangle: a horizontal one runs at half the height, a
// vertical one at half the width. The fields have no defaults, so whoever creates the drawing must
// set them all.
class LineDrawing : public Drawing {
public:
    Qt::Orientation orientation;
    double width;
    QColor color;
    std::size_t look() const override {
        return mixLook(mixLook(mixLook(Drawing::look(), orientation), static_cast<std::size_t>(qRound64(width * 1e6))),
                       lookOf(color));
    }
    void paint(QPainter& p, const PaintInfo& info) const override {
        p.setPen(mmPen(color, width, info));
        const QRectF d = deviceRect(rect, info);
        if (orientation == Qt::Horizontal)
            p.drawLine(QPointF(d.left(), d.center().y()), QPointF(d.right(), d.center().y()));
        else
            p.drawLine(QPointF(d.center().x(), d.top()), QPointF(d.center().x(), d.bottom()));
    }
};

class ShapeDrawing : public Drawing {
public:
    Shape::Kind kind;
    double penWidth;
    QColor penColor, brush;
    std::size_t look() const override {
        std::size_t k = mixLook(Drawing::look(), kind);
        k = mixLook(k, static_cast<std::size_t>(qRound64(penWidth * 1e6)));
        return mixLook(mixLook(k, lookOf(penColor)), lookOf(brush));
    }
    void paint(QPainter& p, const PaintInfo& info) const override {
        // Zero has to be tested here, since mmPen() would turn it into a line of half a dot
        // instead of no outline.
        if (penWidth > 0)
            p.setPen(mmPen(penColor, penWidth, info));
        else
            p.setPen(Qt::NoPen);
        p.setBrush(brush.isValid() ? QBrush(brush) : QBrush(Qt::NoBrush));
        const QRectF d = deviceRect(rect, info);
        // Rounded corners have a fixed radius of 2 mm, converted separately for each axis; any
        // kind other than these two is drawn as a plain rectangle.
        if (kind == Shape::Ellipse)
            p.drawEllipse(d);
        else if (kind == Shape::RoundRect)
            p.drawRoundedRect(d, info.x(2.0), info.y(2.0));
        else
            p.drawRect(d);
    }
};

class ImageDrawing : public Drawing {
public:
    QImage image;
    bool stretch, keepAspect, center;
    // cacheKey() stands for the image's data without comparing pixels. Copies of one QImage share
    // it, while the same bytes decoded twice give two keys and so two looks.
    std::size_t look() const override {
        return mixLook(mixLook(Drawing::look(), static_cast<std::size_t>(image.cacheKey())),
                       (stretch ? 1u : 0u) | (keepAspect ? 2u : 0u) | (center ? 4u : 0u));
    }
    void paint(QPainter& p, const PaintInfo& info) const override {
        if (image.isNull())
            return;
        const QRectF box = deviceRect(rect, info);
        QSizeF size;
        // Stretching fills the box, or the largest part of it that keeps the proportions: an image
        // of 200 x 100 in a box of 100 x 100 dots becomes 100 x 50.
        if (stretch) {
            size = box.size();
            if (keepAspect)
                size = QSizeF(image.size()).scaled(box.size(), Qt::KeepAspectRatio);
        } else {
            // Unstretched, the image has its natural size, from its own horizontal resolution or
            // 96 dpi when it has none. At 11811 dots per metre, 300 pixels are 300 / 11.811, about
            // 25.4 mm.
            const double dpmm = image.dotsPerMeterX() > 0 ? image.dotsPerMeterX() / 1000.0 : 96.0 / 25.4;
            size = QSizeF(info.x(image.width() / dpmm), info.y(image.height() / dpmm));
        }
        QPointF at = box.topLeft();
        if (center)
            at = box.center() - QPointF(size.width() / 2, size.height() / 2);
        // An unstretched image can be larger than its box; the clip crops it there.
        p.setClipRect(box);
        p.drawImage(QRectF(at, size), image);
    }
};

// The bars are kept as fractions from 0 to 1 of the area left above the caption, so the code
// follows the size of its rectangle at any resolution. With no bars and no caption nothing is
// visible.
class BarcodeDrawing : public Drawing {
public:
    std::vector<QRectF> bars;  // in fractions of the bar area
    QString caption;
    QFont font;
    QColor color;
    QString text(const PaintInfo&) const override { return caption; }
    std::size_t look() const override {
        std::size_t k = mixLook(mixLook(Drawing::look(), qHash(font)), lookOf(color));
        for (const QRectF& b : bars)
            k = mixLook(k, qHash(b.left()) ^ (qHash(b.width()) << 1));
        return k;
    }
    void paint(QPainter& p, const PaintInfo& info) const override {
        QRectF area = deviceRect(rect, info);
        // The caption's height is measured on the target device and taken from the bottom of the
        // area: 100 dots with a caption of 12 leave 88 for the bars.
        if (!caption.isEmpty()) {
            const QFont f = unhinted(font);
            const double th = QFontMetricsF(f, p.device()).height();
            p.setFont(f);
            p.setPen(color);
            p.drawText(QRectF(area.left(), area.bottom() - th, area.width(), th), Qt::AlignHCenter | Qt::AlignTop,
                       caption);
            area.setBottom(area.bottom() - th);
        }
        // An outline would widen each bar and narrow the gaps, and scanners read exactly those
        // widths, so only the fill is drawn.
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        // Every bar in one call: one figure for the device, not one per bar.
        std::vector<QRectF> placed;
        placed.reserve(bars.size());
        for (const QRectF& b : bars)
            placed.emplace_back(area.left() + b.left() * area.width(), area.top() + b.top() * area.height(),
                                b.width() * area.width(), b.height() * area.height());
        p.drawRects(placed.data(), static_cast<int>(placed.size()));
    }
};

// Lays the HTML out at reference resolution and shrinks the result onto the device, so its lines
// break where richTextHeight() measured them.
class RichTextDrawing : public Drawing {
public:
    QString html;
    QFont font;
    QString text(const PaintInfo&) const override {
        QTextDocument doc;
        doc.setHtml(html);
        return doc.toPlainText();
    }
    void paint(QPainter& p, const PaintInfo& info) const override {
        QTextDocument doc;
        // Set before the contents and width, so the layout works in reference dots. Qt asks for a
        // non-const device, but it serves here only for its metrics.
        doc.documentLayout()->setPaintDevice(const_cast<QImage*>(&referenceDevice()));
        doc.setDefaultFont(unhinted(font));
        doc.setDocumentMargin(0);
        doc.setHtml(html);
        doc.setTextWidth(rect.width() * kReferenceDpmm);
        const QRectF d = deviceRect(rect, info);
        // Moving comes before scaling because the corner is already in device dots; the other way
        // round it would be scaled too. On a 300 dpi device the scale is 300 / 1200 = 0.25.
        p.translate(d.topLeft());
        p.scale(info.dotsPerMmX / kReferenceDpmm, info.dotsPerMmY / kReferenceDpmm);
        // The rectangle also clips: content taller than the drawing is cut at its lower edge.
        doc.drawContents(&p, QRectF(0, 0, rect.width() * kReferenceDpmm, rect.height() * kReferenceDpmm));
    }
};

// Device, font, margin and width must stay the same as in RichTextDrawing::paint(), or the height
// reserved would not match the text drawn.
double richTextHeight(const QString& html, const QFont& font, double widthMm) {
    QTextDocument doc;
    doc.documentLayout()->setPaintDevice(const_cast<QImage*>(&referenceDevice()));
    doc.setDefaultFont(unhinted(font));
    doc.setDocumentMargin(0);
    doc.setHtml(html);
    doc.setTextWidth(widthMm * kReferenceDpmm);
    return doc.size().height() / kReferenceDpmm;
}

int zintSymbology(Barcode::Symbology s) {
    switch (s) {
    case Barcode::Code128: return BARCODE_CODE128;
    case Barcode::Code39: return BARCODE_CODE39;
    case Barcode::Interleaved2of5: return BARCODE_C25INTER;
    case Barcode::Ean13: return BARCODE_EANX;
    case Barcode::QrCode: return BARCODE_QRCODE;
    case Barcode::DataMatrix: return BARCODE_DATAMATRIX;
    case Barcode::Pdf417: return BARCODE_PDF417;
    }
    // Reached only by a value outside the enumeration. The switch has no default, so compilers can
    // warn when a new symbology lacks its case.
    return BARCODE_CODE128;
}

} // namespace

// --- Item ---------------------------------------------------------------------------------

Item::~Item() = default;

Item& Item::setGeometry(double l, double t, double w, double h) {
    left = l;
    top = t;
    width = w;
    height = h;
    return *this;
}

// The fixed height, whatever the data. Memo and RichText give their own answer when they may
// stretch.
double Item::printHeight(const LayoutContext&) const { return height; }

// --- Text items ---------------------------------------------------------------------------

TextItem::TextItem() : font(defaultFont()) {}

std::shared_ptr<const Drawing> TextItem::draw(const LayoutContext& ctx, double h) const {
    return drawText(ctx, h, text(ctx));
}

// Text is wrapped only when it is known now. With a late function wordWrap has no effect, since
// the lines cannot be broken before the text exists, and the drawing asks the function instead of
// using text.
std::shared_ptr<const Drawing> TextItem::drawText(const LayoutContext& ctx, double h, const QString& text,
                                                  std::function<QString(const PaintInfo&)> late) const {
    auto d = std::make_shared<TextDrawing>();
    d->rect = placedRect(*this, ctx, h, alignToBand, align);
    d->style = styleOf(*this);
    if (wordWrap && !late) {
        d->lines = breakLines(text, font, width);
        d->lineHeight = lineHeightMm(font);
        // Wrapped lines were broken for the item's width, so the box must not be resized to the
        // text.
        d->style.autoSize = false;
    } else {
        d->fixed = text;
        d->late = std::move(late);
    }
    return d;
}

QString DataField::text(const LayoutContext& ctx) const { return fieldText(source, field, displayFormat, ctx); }

Memo::Memo() { wordWrap = true; }

// A named field takes the place of the fixed lines, and its text comes formatted by the row
// source.
QString Memo::text(const LayoutContext& ctx) const {
    return field.isEmpty() ? lines : fieldText(source, field, QString(), ctx);
}

// Grows but does not shrink: at 3.2 mm a line, five lines raise a height of 10 to 16, while two
// lines (6.4) leave it at 10. It breaks the same text with the same font and width as draw(), so
// the lines fit the result.
double Memo::printHeight(const LayoutContext& ctx) const {
    if (!stretch)
        return height;
    const QStringList l = breakLines(text(ctx), font, width);
    return std::max(height, l.size() * lineHeightMm(font));
}

// Wraps whatever wordWrap says, and breaks the lines again rather than keeping them from
// printHeight(). With stretch off, lines beyond h are clipped at painting.
std::shared_ptr<const Drawing> Memo::draw(const LayoutContext& ctx, double h) const {
    auto d = std::make_shared<TextDrawing>();
    d->rect = placedRect(*this, ctx, h, alignToBand, align);
    d->style = styleOf(*this);
    d->style.autoSize = false;
    d->lines = breakLines(text(ctx), font, width);
    d->lineHeight = lineHeightMm(font);
    return d;
}

RichText::RichText() : font(defaultFont()) {}

// The field's raw value is taken as a string, without display formatting, since it holds markup; a
// null value gives empty content.
QString RichText::content(const LayoutContext& ctx) const {
    return field.isEmpty() ? html : fieldValue(source, field, ctx).toString();
}

double RichText::printHeight(const LayoutContext& ctx) const {
    if (!stretch)
        return height;
    return std::max(height, richTextHeight(content(ctx), font, width));
}

std::shared_ptr<const Drawing> RichText::draw(const LayoutContext& ctx, double h) const {
    auto d = std::make_shared<RichTextDrawing>();
    d->rect = plainRect(*this, ctx, h);
    d->html = content(ctx);
    d->font = font;
    return d;
}

// No page is being painted here, so page numbers and title come out as a new PaintInfo has them;
// only the time is filled in.
QString SystemData::text(const LayoutContext&) const {
    PaintInfo info;
    info.printedAt = QDateTime::currentDateTime();
    return textFor(info);
}

QString SystemData::textFor(const PaintInfo& info) const {
    // Markers are replaced by name, so a format may hold either or both in any order: "%2/%1" on
    // page 3 of 12 gives "12/3". QString::arg() would fill the lowest marker present, and a format
    // with only "%2" would receive the page number.
    auto pages = [&](const QString& defaultFormat, int n, int m) {
        QString f = format.isEmpty() ? defaultFormat : format;
        return f.replace(QLatin1String("%1"), QString::number(n)).replace(QLatin1String("%2"), QString::number(m));
    };
    switch (kind) {
    case PageNumber: return pages(QStringLiteral("%1"), info.pageNumber, info.pageCount);
    case PageCount: return pages(QStringLiteral("%2"), info.pageNumber, info.pageCount);
    case PageNofM: return pages(QStringLiteral("Página %1 de %2"), info.pageNumber, info.pageCount);
    case Date: return formatDateTime(info.printedAt, format.isEmpty() ? QStringLiteral("dd/mm/yyyy") : format);
    case Time: return formatDateTime(info.printedAt, format.isEmpty() ? QStringLiteral("hh:nn:ss") : format);
    case DateTime:
        return formatDateTime(info.printedAt, format.isEmpty() ? QStringLiteral("dd/mm/yyyy hh:nn:ss") : format);
    case Title: return info.title;
    }
    return {};
}

// The function captures copies of kind and format, not the item, so the drawing can still be
// painted after the item has changed or gone. The empty string is not shown, as the function goes
// before it.
std::shared_ptr<const Drawing> SystemData::draw(const LayoutContext& ctx, double h) const {
    const Kind k = kind;
    const QString f = format;
    return drawText(ctx, h, QString(), [k, f](const PaintInfo& info) {
        SystemData copy;
        copy.kind = k;
        copy.format = f;
        return copy.textFor(info);
    });
}

// With no values yet, Min and Max show nothing rather than a 0 that was never in the data; Sum and
// Average do show 0.
QString Calc::text(const LayoutContext&) const {
    if (function == Count)
        return displayText(rows_, displayFormat);
    if ((function == Min || function == Max) && values_ == 0)
        return {};
    return displayText(value(), displayFormat);
}

double Calc::value() const {
    switch (function) {
    case Sum: return sum_;
    case Count: return rows_;
    case Min: return min_;
    case Max: return max_;
    // Divides by the values that were not null, not by the rows: 10, null and 20 give 30 / 2 = 15.
    // The test avoids dividing by zero.
    case Average: return values_ ? sum_ / values_ : 0.0;
    }
    return 0.0;
}

// Zero is no real minimum or maximum: with values_ at 0, accumulate() replaces both with the first
// value it meets.
void Calc::reset() {
    sum_ = min_ = max_ = 0;
    rows_ = values_ = 0;
}

// To be called once for each row, as every call counts as a row, null field or not. Count stops
// before the field is read, so it needs none.
void Calc::accumulate(const RowSource& rows) {
    ++rows_;
    if (function == Count)
        return;
    const QVariant v = rows.value(field);
    if (v.isNull() || !v.isValid())
        return;
    const double x = v.toDouble();
    sum_ += x;
    // The first value is taken as it stands. Compared with the initial 0 instead, 5 and 8 would
    // give a minimum of 0.
    min_ = values_ ? std::min(min_, x) : x;
    max_ = values_ ? std::max(max_, x) : x;
    ++values_;
}

// --- Graphics -----------------------------------------------------------------------------

std::shared_ptr<const Drawing> Line::draw(const LayoutContext& ctx, double h) const {
    auto d = std::make_shared<LineDrawing>();
    d->rect = plainRect(*this, ctx, h);
    d->orientation = orientation;
    d->width = penWidth;
    d->color = color;
    return d;
}

std::shared_ptr<const Drawing> Shape::draw(const LayoutContext& ctx, double h) const {
    auto d = std::make_shared<ShapeDrawing>();
    d->rect = plainRect(*this, ctx, h);
    d->kind = kind;
    d->penWidth = penWidth;
    d->penColor = penColor;
    d->brush = brush;
    return d;
}

bool Image::loadFromData(const QByteArray& bytes) {
    // The old image goes first, so empty data leaves no image rather than the previous one.
    image = QImage();
    if (bytes.isEmpty())
        return false;
    return image.loadFromData(bytes);
}

std::shared_ptr<const Drawing> Image::draw(const LayoutContext& ctx, double h) const {
    auto d = std::make_shared<ImageDrawing>();
    d->rect = plainRect(*this, ctx, h);
    if (field.isEmpty()) {
        d->image = image;
    } else {
        const QVariant v = fieldValue(source, field, ctx);
        // The field's bytes are decoded on each draw. A null value, or bytes that are no image,
        // leaves the image null, and painting then draws nothing while the box keeps its place.
        if (!v.isNull())
            d->image.loadFromData(v.toByteArray());
    }
    d->stretch = stretch;
    d->keepAspect = keepAspect;
    d->center = center;
    return d;
}

std::shared_ptr<const Drawing> Barcode::draw(const LayoutContext& ctx, double h) const {
    const QString content = field.isEmpty() ? data : fieldValue(source, field, ctx).toString();
    auto d = std::make_shared<BarcodeDrawing>();
    d->rect = plainRect(*this, ctx, h);
    d->font = font;
    d->color = color;
    // Ready-made bars go before any content: they are used as given, without encoding and without
    // a caption.
    if (!bars.empty()) {
        d->bars = bars;
        return d;
    }
    // No content gives an empty drawing that still takes up its place, instead of an encoding
    // error.
    if (content.isEmpty())
        return d;
    if (showText)
        d->caption = content;
    zint_symbol* symbol = ZBarcode_Create();
    if (!symbol)
        throw ReportError(QStringLiteral("Não foi possível criar o código de barras."));
    symbol->symbology = zintSymbology(symbology);
    // zint's own readable text is turned off because BarcodeDrawing draws the caption itself; left
    // on, it would also take room in the vector's height. The input mode matches the UTF-8 bytes
    // passed below.
    symbol->show_hrt = 0;
    symbol->input_mode = UNICODE_MODE;
    const QByteArray bytes = content.toUtf8();
    const int rc = ZBarcode_Encode_and_Buffer_Vector(symbol, reinterpret_cast<const unsigned char*>(bytes.constData()),
                                                     bytes.size(), 0);
    // Codes below ZINT_ERROR are warnings, and the symbol is still used. The size test also
    // protects the divisions by width and height further down.
    if (rc >= ZINT_ERROR || !symbol->vector || symbol->vector->width <= 0 || symbol->vector->height <= 0) {
        // errtxt lies inside the symbol, so it is copied before the symbol is deleted, and the
        // symbol is deleted before the throw, which would otherwise leak it.
        const QString why = QString::fromUtf8(symbol->errtxt);
        ZBarcode_Delete(symbol);
        throw ReportError(QStringLiteral("Código de barras inválido (%1): %2").arg(content, why));
    }
    const double w = symbol->vector->width, hh = symbol->vector->height;
    // Rectangles become fractions of the whole symbol: in a vector 200 wide, a bar at 50 that is 2
    // wide becomes 0.25 and 0.01. A colour of -1 is how zint marks the plain foreground; other
    // rectangles are skipped.
    for (const zint_vector_rect* r = symbol->vector->rectangles; r; r = r->next)
        if (r->colour == -1)
            d->bars.emplace_back(r->x / w, r->y / hh, r->width / w, r->height / hh);
    ZBarcode_Delete(symbol);
    return d;
}

// A filled and framed rectangle made directly from millimetres, without an item. The fill is
// painted first so that it does not cover the inner half of the frame, and an invalid colour means
// no fill.
std::shared_ptr<const Drawing> makeBoxDrawing(const QRectF& rectMm, const QColor& fill, const Frame& frame) {
    class BoxDrawing : public Drawing {
    public:
        QColor fill;
        Frame frame;
        void paint(QPainter& p, const PaintInfo& info) const override {
            if (fill.isValid())
                p.fillRect(deviceRect(rect, info), fill);
            paintFrame(p, info, rect, frame);
        }
    };
    auto d = std::make_shared<BoxDrawing>();
    d->rect = rectMm;
    d->fill = fill;
    d->frame = frame;
    return d;
}

// Each SubReport owns a Report of its own from the start. Creating and destroying it need the full
// Report type, which is why both are defined here, where report.h is included.
SubReport::SubReport() : report_(std::make_unique<Report>()) {}
SubReport::~SubReport() = default;

} // namespace orbek::report
