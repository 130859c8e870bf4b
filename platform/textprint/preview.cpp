/*
 * Draws composed pages as images and shows them in a modal window. Geometry and runs come from the
 * document; a run's start and width, in 1/120 inch, are scaled to pixels, so glyphs land where the
 * document placed them whatever the screen font measures. The window keeps its own document with a
 * page number and a zoom, and a change to either goes through a clamp and then one redraw that
 * refreshes the image, the label and the status text together. An observer, when set, receives the
 * window in place of the modal loop.
 */
#include "platform/textprint/preview.h"

#include "platform/report/fonts.h"

#include <QComboBox>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace orbek::textprint {
namespace {

constexpr double kPreviewMarginInches = 0.25;
constexpr double kScreenDpi = 96.0;  // the preview's 100 %

// The observer lives in a function-local static, built on the first call, so it can be set before
// anything else here has run.
std::function<void(PreviewWindow&)>& previewObserver() {
    static std::function<void(PreviewWindow&)> f;
    return f;
}

// The style hint and fixed pitch steer font matching to another typewriter face where Courier New
// is not installed. The size is kept at 1 pixel or more because Qt refuses a pixel size of zero or
// less.
QFont previewFont(double pixelSize, bool bold) {
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter, QFont::PreferMatch);
    font.setFixedPitch(true);
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixelSize))));
    font.setBold(bold);
    return report::layoutFont(font);
}

} // namespace

// Size example: 80 columns of 12 units at 96 pixels per inch give 768 pixels plus two margins of
// 24, so 816 wide; 66 lines at 6 per inch give 1056 + 48 = 1104 high. A page that the document
// does not have raises TextPrintError from runs().
QImage renderPreviewPage(const TextDocument& document, int page, double pixelsPerInch) {
    const PageGeometry& g = document.geometry();
    const double unit = pixelsPerInch / 120.0;  // pixels per 1/120 inch
    const double lineHeight = pixelsPerInch / static_cast<int>(g.lpp);
    const double margin = kPreviewMarginInches * pixelsPerInch;
    const int width = static_cast<int>(std::ceil(g.columns * cellWidth(g.pitch) * pixelsPerInch / 120.0 + 2 * margin));
    const int height = static_cast<int>(std::ceil(g.lines * pixelsPerInch / static_cast<int>(g.lpp) + 2 * margin));
    QImage image(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
    image.fill(Qt::white);

    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(Qt::black);
    // Two passes, regular then bold, so each font is set up and measured once per page and not
    // once per run.
    for (int bold = 0; bold < 2; ++bold) {
        const QFont font = previewFont(lineHeight * 0.9, bold != 0);
        const QFontMetricsF metrics(font);
        // The lower bound of 1 keeps the division for scaleX away from zero.
        const double advance = std::max(1.0, metrics.horizontalAdvance(QLatin1Char('M')));
        painter.setFont(font);
        for (int line = 1; line <= g.lines; ++line) {
            // Centres the font's ascent plus descent within the line's height; drawText takes the
            // baseline, not the top.
            const double baseline = margin + (line - 1) * lineHeight + (lineHeight + metrics.ascent() - metrics.descent()) / 2;
            for (const Run& run : document.runs(page, line)) {
                if (run.attributes.has(negrito) != (bold != 0))
                    continue;
                // At 96 pixels per inch a 12-unit character is 9.6 pixels wide; if the font
                // advances 8, the scale is 1.2, and 2.4 for a double-width one. Only the width is
                // stretched, so the height stays that of the line.
                const double scaleX = run.width * unit / advance;  // the glyph fills its printed width
                for (std::size_t i = 0; i < run.text.size(); ++i) {
                    if (run.text[i] == U' ')
                        continue;
                    painter.save();
                    // Each character is placed from its own unit position, so rounding in the
                    // font's advance cannot add up along a line. Start 120, width 12, fourth
                    // character: 156 units, 124.8 pixels after the margin.
                    painter.translate(margin + (run.start + static_cast<int>(i) * run.width) * unit, baseline);
                    painter.scale(scaleX, 1.0);
                    painter.drawText(QPointF(0, 0), QString::fromUcs4(&run.text[i], 1));
                    painter.restore();
                }
            }
        }
    }
    return image;
}

PreviewWindow::PreviewWindow(TextDocument document, QWidget* parent)
    : QDialog(parent), document_(std::move(document)) {
    setObjectName(QStringLiteral("PreviewWindow"));
    setWindowTitle(QStringLiteral("Visualização da impressão"));
    setModal(true);

    auto* tools = new QHBoxLayout;
    auto addButton = [&](const char* name, const QString& caption, auto action) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(QLatin1String(name));
        // Push buttons in a dialog are auto-default unless told otherwise, and Enter would then
        // press one of them.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, action);
        tools->addWidget(button);
        return button;
    };
    addButton("B_Primeira", QStringLiteral("Primeira"), [this] { firstPage(); });
    addButton("B_Anterior", QStringLiteral("Anterior"), [this] { priorPage(); });
    addButton("B_Proxima", QStringLiteral("Próxima"), [this] { nextPage(); });
    addButton("B_Ultima", QStringLiteral("Última"), [this] { lastPage(); });
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("L_Pagina"));
    tools->addWidget(status_);
    tools->addStretch();
    zoomBox_ = new QComboBox(this);
    zoomBox_->setObjectName(QStringLiteral("CB_Zoom"));
    for (int percent : {50, 75, 100, 150, 200})
        zoomBox_->addItem(QStringLiteral("%1%").arg(percent), percent);
    // Index 2 is the 100 entry and has to agree with the initial value of zoom_.
    zoomBox_->setCurrentIndex(2);
    // activated fires for the user's choice only, so the setCurrentIndex call inside
    // setZoomPercentage does not come back here.
    connect(zoomBox_, &QComboBox::activated, this, [this](int index) {
        setZoomPercentage(zoomBox_->itemData(index).toInt());
    });
    tools->addWidget(zoomBox_);
    addButton("B_Fechar", QStringLiteral("Fechar"), [this] { reject(); });

    scroll_ = new QScrollArea(this);
    scroll_->setAlignment(Qt::AlignCenter);
    scroll_->setBackgroundRole(QPalette::Dark);
    pageLabel_ = new QLabel;
    pageLabel_->setObjectName(QStringLiteral("L_Folha"));
    // The scroll area takes ownership of the label, which is why it was created without a parent.
    scroll_->setWidget(pageLabel_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addWidget(scroll_, 1);
    resize(900, 700);
    // Must come last: render() writes to both status_ and pageLabel_.
    render();
}

void PreviewWindow::gotoPage(int page) {
    // The navigation methods rely on this clamp: priorPage() on page 1 asks for 0, gets 1 and
    // returns without a redraw. The inner max keeps the upper bound from falling below the lower
    // one, which std::clamp requires.
    page = std::clamp(page, 1, std::max(1, pageCount()));
    if (page == page_)
        return;
    page_ = page;
    render();
}

void PreviewWindow::setZoomPercentage(int percent) {
    percent = std::clamp(percent, 25, 400);
    if (percent == zoom_)
        return;
    zoom_ = percent;
    const int index = zoomBox_->findData(percent);
    // findData gives -1 for a zoom outside the list, such as 120, and setting that index would
    // clear the box.
    if (index >= 0)
        zoomBox_->setCurrentIndex(index);
    render();
}

QString PreviewWindow::statusText() const {
    return QStringLiteral("Página %1 de %2").arg(page_).arg(pageCount());
}

void PreviewWindow::render() {
    // Zoom is applied as resolution, so text is drawn anew and not stretched: 150 % renders at 144
    // pixels per inch.
    image_ = renderPreviewPage(document_, page_, kScreenDpi * zoom_ / 100.0);
    pageLabel_->setPixmap(QPixmap::fromImage(image_));
    // The scroll area does not resize its widget by default, so the label must follow the image's
    // size itself.
    pageLabel_->resize(image_.size());
    status_->setText(statusText());
}

void setPreviewObserver(std::function<void(PreviewWindow&)> observer) { previewObserver() = std::move(observer); }

void showPreview(const TextDocument& document, QWidget* parent) {
    // Nobody could close a modal window offscreen, so exec() would block the run.
    if (!previewObserver() && QGuiApplication::platformName() == QLatin1String("offscreen")) {
        qWarning("orbek: text preview in an offscreen run, not shown");
        return;
    }
    PreviewWindow window(document, parent);
    // The window is a local that dies on return, so an observer must not keep the reference.
    if (previewObserver())
        previewObserver()(window);
    else
        window.exec();
}

} // namespace orbek::textprint
