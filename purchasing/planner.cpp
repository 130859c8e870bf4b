/*
 * Draws a grid of days by positions with a card for each item, and turns mouse actions into
 * selection, double-click and move events. The period source reads dataset rows into items and
 * passes them to the planner, which replaces its list as a whole. Selection runs both ways: a
 * click locates the row in the dataset, and follow selects the card of the current row without
 * firing an event. A drop only reports the target cell; the card moves when the handler changes
 * the data and the items are loaded again. Scroll bar values are pixels, and every conversion
 * between cells and points uses them.
 */
#include "purchasing/planner.h"

#include "purchasing/calendario_ordem_compra.h"
#include "platform/ui/exceptions.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace orbek {

TDBPlanner::TDBPlanner(QWidget* parent, const QString& name) : QAbstractScrollArea(parent) {
    setObjectName(name);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(false);
    viewport()->setBackgroundRole(QPalette::Base);
    setMinimumSize(300, 200);
}

// Defined here, where QTextDocument is a complete type, because destroying the cached documents
// needs its full definition.
TDBPlanner::~TDBPlanner() = default;

// The items keep their column numbers, which count from the old first day, so new items have to
// follow a change of period.
void TDBPlanner::setPeriod(const QDate& inicio, const QDate& fim) {
    inicio_ = inicio;
    fim_ = fim;
    updateScrollBars();
    viewport()->update();
}

int TDBPlanner::DayCount() const {
    // Both end days count: the 1st to the 7th gives 6 + 1 = 7 columns. An invalid or reversed
    // period gives 0, and then no cell can be hit.
    if (!inicio_.isValid() || !fim_.isValid() || fim_ < inicio_) return 0;
    return static_cast<int>(inicio_.daysTo(fim_)) + 1;
}

QDate TDBPlanner::CellToTime(int column) const {
    if (column < 0 || column >= DayCount()) return {};
    return inicio_.addDays(column);
}

void TDBPlanner::setPositions(int n) {
    positions_ = std::max(1, n);
    updateScrollBars();
    viewport()->update();
}

void TDBPlanner::setPositionHeight(int h) {
    // The lower limits here and in setDayWidth also keep the divisions by cell size in hit testing
    // and painting away from zero.
    positionHeight_ = std::max(20, h);
    updateScrollBars();
    viewport()->update();
}

void TDBPlanner::setDayWidth(int w) {
    dayWidth_ = std::max(40, w);
    updateScrollBars();
    viewport()->update();
}

void TDBPlanner::setFirstVisibleColumn(int column) {
    // The range must be up to date first, because the scroll bar cuts a value to its range. With
    // days 100 wide, column 5 asks for 500; near the end of the period the range may stop short of
    // that, and the column then appears further right.
    updateScrollBars();
    horizontalScrollBar()->setValue(std::clamp(column, 0, std::max(0, DayCount() - 1)) * dayWidth_);
}

// A column that is partly scrolled out still counts: 250 / 100 gives 2.
int TDBPlanner::FirstVisibleColumn() const { return horizontalScrollBar()->value() / dayWidth_; }

void TDBPlanner::setItems(std::vector<TPlannerItem> items) {
    db::Value chave;
    // The key is copied before the items are replaced, as the pointer leads into the old list. It
    // lets the selection survive a reload even when the item's index changes.
    if (const TPlannerItem* s = SelectedItem()) chave = s->Key;
    items_ = std::move(items);
    docs_.clear();
    // The documents are matched to items by index, so both vectors must always have the same
    // length.
    docs_.resize(items_.size());
    // A pressed index means nothing in the new list, so a reload during a drag cancels it.
    pressed_ = -1;
    dragging_ = false;
    selectKey(chave);
    viewport()->update();
}

const TPlannerItem* TDBPlanner::SelectedItem() const {
    return selected_ >= 0 && selected_ < static_cast<int>(items_.size()) ? &items_[static_cast<std::size_t>(selected_)]
                                                                         : nullptr;
}

// Selects without calling OnItemSelect, so a selection coming from the dataset does not go back to
// it. A null or unknown key clears the selection, and among equal keys the first item wins.
void TDBPlanner::selectKey(const db::Value& key) {
    int novo = -1;
    if (!key.isNullOrEmpty())
        for (std::size_t i = 0; i < items_.size(); ++i)
            if (items_[i].Key == key) {
                novo = static_cast<int>(i);
                break;
            }
    if (novo != selected_) {
        selected_ = novo;
        viewport()->update();
    }
}

QRect TDBPlanner::itemRect(int index) const {
    if (index < 0 || index >= static_cast<int>(items_.size())) return {};
    const TPlannerItem& it = items_[static_cast<std::size_t>(index)];
    // The result is in viewport coordinates: column 3 with days 100 wide and a scroll of 120
    // starts at 300 - 120 = 180. It may lie partly or wholly outside the view.
    return QRect(it.Column * dayWidth_ - horizontalScrollBar()->value(),
                 headerHeight() + it.Position * positionHeight_ - verticalScrollBar()->value(), dayWidth_,
                 positionHeight_);
}

int TDBPlanner::itemAt(const QPoint& p) const {
    // Items scrolled upwards have rectangles behind the header, so the header is ruled out before
    // they are searched.
    if (p.y() < headerHeight()) return -1;
    // Later items are drawn on top of earlier ones in the same cell.
    for (int i = static_cast<int>(items_.size()) - 1; i >= 0; --i)
        if (itemRect(i).contains(p)) return i;
    return -1;
}

// column and position are valid only when the result is true; a point past the last day or
// position has already written its numbers. With a scroll of 250 and days 100 wide, x = 10 gives
// 260 / 100 = column 2.
bool TDBPlanner::cellAt(const QPoint& p, int& column, int& position) const {
    if (p.y() < headerHeight()) return false;
    const int x = p.x() + horizontalScrollBar()->value();
    const int y = p.y() - headerHeight() + verticalScrollBar()->value();
    if (x < 0 || y < 0) return false;
    column = x / dayWidth_;
    position = y / positionHeight_;
    return column < DayCount() && position < positions_;
}

void TDBPlanner::selectItem(int index) {
    if (index < 0 || index >= static_cast<int>(items_.size())) return;
    selected_ = index;
    viewport()->update();
    // The handler gets a copy, as it may reload the items and so destroy the original. The event
    // also fires for a card that is already selected.
    const TPlannerItem item = items_[static_cast<std::size_t>(index)];
    if (OnItemSelect) ui::guarded(this, [&] { OnItemSelect(*this, item); });
}

void TDBPlanner::dblClickItem(int index) {
    if (index < 0 || index >= static_cast<int>(items_.size())) return;
    const TPlannerItem item = items_[static_cast<std::size_t>(index)];
    if (OnItemDblClick) ui::guarded(this, [&] { OnItemDblClick(*this, item); });
}

void TDBPlanner::moveItem(int index, int toColumn, int toPosition) {
    if (index < 0 || index >= static_cast<int>(items_.size())) return;
    // A drop outside the grid or, below, on the card's own cell raises no event.
    if (toColumn < 0 || toColumn >= DayCount() || toPosition < 0 || toPosition >= positions_) return;
    const TPlannerItem item = items_[static_cast<std::size_t>(index)];
    if (item.Column == toColumn && item.Position == toPosition) return;
    // The handler may change the data (and so the items) while it runs: it gets a copy.
    if (OnItemMove) ui::guarded(this, [&] { OnItemMove(*this, item, toColumn, toPosition); });
    viewport()->update();
}

// Built when a card is first painted and kept until setItems, so scrolling does not parse the HTML
// again. The index must be valid, as it is not checked here.
QTextDocument& TDBPlanner::document(int index) const {
    auto& doc = docs_[static_cast<std::size_t>(index)];
    if (!doc) {
        const TPlannerItem& it = items_[static_cast<std::size_t>(index)];
        doc = std::make_unique<QTextDocument>();
        doc->setDocumentMargin(3);
        const QColor fonte = it.FontColor.isValid() ? it.FontColor : QColor(Qt::black);
        // The style sheet has to be set before setHtml, because Qt applies it only to HTML set
        // afterwards.
        doc->setDefaultStyleSheet(QStringLiteral("body { color: %1; } p { margin: 0px; }").arg(fonte.name()));
        QFont f = font();
        // One point smaller than the widget's font but at least 6: 9 becomes 8 and 6.5 becomes 6.
        // A font sized in pixels reports -1 and also ends at 6.
        f.setPointSizeF(std::max(6.0, f.pointSizeF() - 1));
        doc->setDefaultFont(f);
        doc->setHtml(QStringLiteral("<body>") + it.Text + QStringLiteral("</body>"));
        // The 4 pixels are the 2 pixel inset that paintEvent leaves on each side of a card.
        doc->setTextWidth(dayWidth_ - 4);
    }
    return *doc;
}

void TDBPlanner::paintEvent(QPaintEvent*) {
    QPainter p(viewport());
    const int sx = horizontalScrollBar()->value();
    const int sy = verticalScrollBar()->value();
    const int w = viewport()->width();
    const int h = viewport()->height();
    const QPalette& pal = palette();

    // Cells.
    p.setPen(QColor(220, 220, 220));
    const int dias = DayCount();
    // Starts at the first column still partly visible, whose x may be negative, and stops at the
    // right edge, so a long period costs no more than a short one.
    for (int c = sx / dayWidth_; c < dias && c * dayWidth_ - sx < w; ++c) {
        const int x = c * dayWidth_ - sx;
        // Qt numbers the days from Monday as 1, so 6 and 7 are the weekend.
        if (CellToTime(c).dayOfWeek() >= 6) p.fillRect(x, headerHeight(), dayWidth_, h, QColor(248, 248, 240));
        p.drawLine(x + dayWidth_ - 1, headerHeight(), x + dayWidth_ - 1, h);
    }
    for (int r = sy / positionHeight_; r < positions_ && headerHeight() + r * positionHeight_ - sy < h; ++r) {
        const int y = headerHeight() + (r + 1) * positionHeight_ - sy - 1;
        p.drawLine(0, y, std::min(w, dias * dayWidth_ - sx), y);
    }

    // Items.
    for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
        const QRect r = itemRect(i).adjusted(2, 2, -2, -2);
        // Skipping hidden cards also avoids building their documents.
        if (!r.intersects(QRect(0, headerHeight(), w, h))) continue;
        const TPlannerItem& it = items_[static_cast<std::size_t>(i)];
        p.save();
        // The clip is set before the translate because it is in viewport coordinates. It cuts long
        // text at the card's edge and keeps cards off the header; save and restore undo both for
        // the next card.
        p.setClipRect(QRect(0, headerHeight(), w, h - headerHeight()).intersected(r));
        p.fillRect(r, it.Color.isValid() ? it.Color : QColor(Qt::white));
        p.setPen(i == selected_ ? QPen(pal.color(QPalette::Highlight), 2) : QPen(QColor(140, 140, 140)));
        p.drawRect(r.adjusted(0, 0, -1, -1));
        p.translate(r.topLeft());
        QAbstractTextDocumentLayout::PaintContext ctx;
        ctx.palette.setColor(QPalette::Text, it.FontColor.isValid() ? it.FontColor : QColor(Qt::black));
        document(i).documentLayout()->draw(&p, ctx);
        p.restore();
    }

    // The item being dragged, over its target cell.
    if (dragging_ && pressed_ >= 0) {
        int c = 0, r = 0;
        // Uses the same test as the release, so a frame is shown just where a drop would hit a
        // cell.
        if (cellAt(dragPoint_, c, r)) {
            const QRect alvo(c * dayWidth_ - sx, headerHeight() + r * positionHeight_ - sy, dayWidth_, positionHeight_);
            p.setPen(QPen(pal.color(QPalette::Highlight), 2, Qt::DashLine));
            p.drawRect(alvo.adjusted(2, 2, -3, -3));
        }
    }

    // Day headers on top.
    p.fillRect(0, 0, w, headerHeight(), pal.color(QPalette::Button));
    p.setPen(pal.color(QPalette::ButtonText));
    for (int c = sx / dayWidth_; c < dias && c * dayWidth_ - sx < w; ++c) {
        const QRect r(c * dayWidth_ - sx, 0, dayWidth_, headerHeight());
        p.drawText(r, Qt::AlignCenter, CabecalhoDia(CellToTime(c)));
        p.drawLine(r.right(), 0, r.right(), headerHeight());
    }
    p.drawLine(0, headerHeight() - 1, w, headerHeight() - 1);
}

void TDBPlanner::updateScrollBars() {
    const int largura = DayCount() * dayWidth_;
    const int altura = positions_ * positionHeight_;
    const int vw = viewport()->width();
    // The header does not scroll, so its height is taken off the visible part. Across, 31 days of
    // 100 in a view of 800 give a range up to 3100 - 800 = 2300.
    const int vh = std::max(0, viewport()->height() - headerHeight());
    horizontalScrollBar()->setRange(0, std::max(0, largura - vw));
    horizontalScrollBar()->setPageStep(vw);
    horizontalScrollBar()->setSingleStep(dayWidth_ / 4);
    verticalScrollBar()->setRange(0, std::max(0, altura - vh));
    verticalScrollBar()->setPageStep(vh);
    verticalScrollBar()->setSingleStep(positionHeight_ / 3);
}

void TDBPlanner::resizeEvent(QResizeEvent* e) {
    QAbstractScrollArea::resizeEvent(e);
    updateScrollBars();
}

// The whole view is painted again instead of shifting its pixels, since the header must stay in
// place when the cells scroll vertically.
void TDBPlanner::scrollContentsBy(int, int) { viewport()->update(); }

void TDBPlanner::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return QAbstractScrollArea::mousePressEvent(e);
    setFocus(Qt::MouseFocusReason);
    pressed_ = itemAt(e->position().toPoint());
    pressPoint_ = dragPoint_ = e->position().toPoint();
    dragging_ = false;
    // Comes last because the handler may reload the items: setItems then resets pressed_, and
    // setting it after the call would bring back a stale index.
    if (pressed_ >= 0) selectItem(pressed_);
}

void TDBPlanner::mouseMoveEvent(QMouseEvent* e) {
    if (pressed_ < 0 || !(e->buttons() & Qt::LeftButton)) return;
    dragPoint_ = e->position().toPoint();
    // Small movements during a click stay below the system's drag distance. Once passed, the drag
    // goes on even if the pointer returns to its start.
    if (!dragging_ && (dragPoint_ - pressPoint_).manhattanLength() >= QApplication::startDragDistance())
        dragging_ = true;
    if (dragging_) viewport()->update();
}

void TDBPlanner::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return QAbstractScrollArea::mouseReleaseEvent(e);
    // The drag state is copied and cleared before moveItem, whose handler may reload the items or
    // let further mouse events in.
    const int item = pressed_;
    const bool arrastou = dragging_;
    pressed_ = -1;
    dragging_ = false;
    viewport()->update();
    int c = 0, r = 0;
    if (arrastou && item >= 0 && cellAt(e->position().toPoint(), c, r)) moveItem(item, c, r);
}

// Qt sends a press and release before this event, so the card is already selected. The release
// that follows finds pressed_ at -1 and moves nothing.
void TDBPlanner::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    const int i = itemAt(e->position().toPoint());
    if (i >= 0) dblClickItem(i);
}

// ---- period source ----

db::Value PlannerRow::value(std::string_view field) const {
    // A field the dataset does not have reads as null, so an unset or unknown field name is
    // handled like an empty column.
    db::Field* f = ds_.FindField(field);
    return f ? ds_.valueAt(row_, f->index()) : db::Value();
}

TDBPeriodSource::TDBPeriodSource(TDBPlanner* planner) : planner_(planner) {
    // The handler captures this source, which must stay alive while the planner can call it.
    // Assigning another OnItemSelect to the planner ends the link to the dataset.
    planner->OnItemSelect = [this](TDBPlanner&, const TPlannerItem& item) {
        db::DataSet* ds = dataSet();
        if (ds && ds->Active() && !KeyField.empty()) ds->Locate(KeyField, item.Key);
    };
}

void TDBPeriodSource::setPeriod(const QDate& inicio, const QDate& fim) {
    inicio_ = inicio;
    fim_ = fim;
    // The planner gets the period before the reload, so the columns computed from inicio_ match
    // the grid it draws.
    if (planner_) planner_->setPeriod(inicio, fim);
    reload();
}

void TDBPeriodSource::reload() {
    if (!planner_) return;
    std::vector<TPlannerItem> items;
    db::DataSet* ds = dataSet();
    // With a closed dataset or an invalid period the list stays empty but is still handed over,
    // which removes the old cards.
    if (ds && ds->Active() && inicio_.isValid() && fim_.isValid()) {
        const int n = ds->RecordCount();
        items.reserve(static_cast<std::size_t>(n));
        for (int r = 0; r < n; ++r) {
            PlannerRow row(*ds, r);
            const db::Value inicio = row.value(StartTimeField);
            if (inicio.isNullOrEmpty()) continue;
            int y = 0, m = 0, d = 0, hh = 0, mm = 0, ss = 0, ms = 0;
            inicio.toDateTime().decode(y, m, d, hh, mm, ss, ms);
            const QDate dia(y, m, d);
            if (dia < inicio_ || dia > fim_) continue;
            TPlannerItem it;
            it.Key = row.value(KeyField);
            // The time of day is dropped: with a period from the 10th, a row on the 12th at 14:30
            // lands in column 2.
            it.Column = static_cast<int>(inicio_.daysTo(dia));
            const db::Value pos = row.value(ResourceField);
            // Rounding keeps a stored 2.9999 in position 3 where a plain cast would give 2. Rows
            // without a position go to 0, and those outside the resources are left out.
            it.Position = pos.isNullOrEmpty() ? 0 : static_cast<int>(std::lround(pos.toDouble()));
            if (it.Position < 0 || it.Position >= NumberOfResources) continue;
            it.Text = QString::fromStdString(row.asString(NotesField));
            // Runs after the standard fields are set, so the handler can override any of them; a
            // position it changes is not checked again.
            if (OnFieldsToItem) OnFieldsToItem(*this, row, it);
            items.push_back(std::move(it));
        }
    }
    planner_->setItems(std::move(items));
    // setItems has kept the previous key, so the selection is now brought to the dataset's current
    // row.
    follow();
}

void TDBPeriodSource::follow() {
    if (!planner_) return;
    db::DataSet* ds = dataSet();
    db::Value chave;
    if (ds && ds->Active() && !ds->IsEmpty() && !KeyField.empty())
        if (db::Field* f = ds->FindField(KeyField)) chave = f->value();
    // The key stays null without an open, filled dataset and a known key field, which clears the
    // selection. So does a current row that has no card in the period.
    planner_->selectKey(chave);
}

} // namespace orbek
