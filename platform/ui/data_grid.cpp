/*
 * Shows the open data set as a table and writes the user's edits back into it. The view asks a
 * model for values and a delegate for editors and styles; both go back to the grid, which reads
 * the data set directly and keeps no copy of the rows. Notifications from the data link either
 * rebuild everything or only move the current cell, and the counter syncing_ keeps such moves from
 * being taken for the user's own. In the other direction a cell's text passes from editor to
 * delegate, model and setCell(), and from there into the field. Marked rows are held as bookmarks,
 * apart from Qt's own selection.
 */
#include "platform/ui/data_grid.h"

#include "platform/report/display_format.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/text.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace orbek::ui {
namespace {

bool isNumeric(db::FieldType t) {
    return t == db::FieldType::Float || t == db::FieldType::Integer || t == db::FieldType::LargeInt;
}

QDateTime toQt(db::DateTime d) {
    int y, mo, da, h, mi, s, ms;
    d.decode(y, mo, da, h, mi, s, ms);
    return QDateTime(QDate(y, mo, da), QTime(h, mi, s, ms));
}


// The value of a field in a visible row; the row being edited reads through its field.
db::Value valueIn(db::DataSet* ds, int row, db::Field* field) {
    // A closed binding, a missing field or a negative row gives a null value, so callers need no
    // checks of their own before asking.
    if (!ds || !field || row < 0) return {};
    const auto state = ds->State();
    if (row == ds->currentRow() && (state == db::DataSetState::Edit || state == db::DataSetState::Insert))
        return field->value();
    // Rows other than the one being edited are read by position, without moving the data set. That
    // lets painting, measuring and the footer run through all rows while the user stays on the
    // current one.
    return ds->valueAt(row, field->index());
}

} // namespace

// The order of the tests matters: null comes first and shows as empty, then the kind of the value
// decides, and the field's type only helps where the kind alone does not say number.
QString displayText(const db::Value& value, db::FieldType type, const QString& format) {
    if (value.isNull()) return {};
    if (value.kind() == db::Value::Kind::Bytes) return QStringLiteral("(BLOB)");
    if (value.kind() == db::Value::Kind::DateTime) {
        if (format.isEmpty()) return qs(value.toDateTime().toString());
        return report::formatDateTime(toQt(value.toDateTime()), format);
    }
    if (value.kind() == db::Value::Kind::Float || value.kind() == db::Value::Kind::Int || isNumeric(type)) {
        // Text in a numeric field is shown as it stands when there is no format; with a format it
        // is converted to a number first.
        if (value.kind() == db::Value::Kind::Text && format.isEmpty()) return qs(value.toString());
        if (format.isEmpty()) return value.kind() == db::Value::Kind::Int ? QString::number(value.toInt64())
                                                                        : report::floatToText(value.toDouble());
        return report::formatFloat(value.toDouble(), format);
    }
    if (value.kind() == db::Value::Kind::Bool) return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    return qs(value.toString());
}

// ---------------------------------------------------------------------------------------------
// Model

class GridModel : public QAbstractTableModel {
public:
    explicit GridModel(DataGrid* g) : QAbstractTableModel(g), grid(g) {}

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : rows; }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(grid->columns().size());
    }

    // The delegate asks for every role through here, and a column without a field answers nothing
    // for all of them, so its cells stay blank.
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid()) return {};
        GridColumn* col = grid->column(index.column());
        db::Field* field = col ? col->field() : nullptr;
        if (!field) return {};
        switch (role) {
        case Qt::DisplayRole:
            // A check box column shows no text; its state comes from Qt::CheckStateRole alone.
            if (col->kind == GridColumn::Kind::CheckBox) return {};
            return grid->cellText(index.row(), index.column());
        case Qt::EditRole: return qs(valueIn(grid->dataSet(), index.row(), field).toString());
        case Qt::CheckStateRole: {
            if (col->kind != GridColumn::Kind::CheckBox) return {};
            db::Value v = valueIn(grid->dataSet(), index.row(), field);
            // Outside boolean fields only a value equal to valueChecked counts as checked. Null
            // and any third value show as unchecked.
            bool on = field->dataType() == db::FieldType::Boolean ? v.toBool() : (!v.isNull() && v == col->valueChecked);
            return on ? Qt::Checked : Qt::Unchecked;
        }
        case Qt::TextAlignmentRole:
            if (col->alignment) return QVariant::fromValue(col->alignment | Qt::AlignVCenter);
            return QVariant::fromValue((isNumeric(field->dataType()) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        default: return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (o != Qt::Horizontal || role != Qt::DisplayRole) return {};
        GridColumn* col = grid->column(section);
        return col ? col->caption : QVariant();
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        GridColumn* col = grid->column(index.column());
        // Check box cells never get an editor; keyPressEvent() and mousePressEvent() toggle them
        // instead. For other columns this runs canEdit(), and with it the OnEditing handler, each
        // time the view asks for the flags.
        if (col && col->kind != GridColumn::Kind::CheckBox && grid->canEdit(index.row(), index.column()))
            f |= Qt::ItemIsEditable;
        return f;
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (role != Qt::EditRole || !index.isValid()) return false;
        try {
            grid->setCell(index.row(), index.column(), value.toString());
            return true;
        } catch (...) {
            // During DataGrid::commitData() the error is only stored, and raised again once Qt's
            // commit code has returned, so the caller learns of it. When the user simply leaves
            // the editor nobody is waiting for it, and it is reported here.
            if (grid->committing_) grid->pendingError_ = std::current_exception();
            else handleException(grid, std::current_exception());
            return false;
        }
    }

    // The row count is a snapshot that changes only here, between the begin and end calls Qt
    // requires. The grid compares it with the data set's own count to find out when a rebuild is
    // due.
    void reset(int rowCount) {
        beginResetModel();
        rows = rowCount;
        endResetModel();
    }
    void rowChanged(int row) {
        if (row >= 0 && row < rows) emit dataChanged(index(row, 0), index(row, std::max(0, columnCount() - 1)));
    }

    DataGrid* grid;
    int rows = 0;
};

// ---------------------------------------------------------------------------------------------
// Delegate: editors of the cell kinds, cell styles and custom drawing.

class GridDelegate : public QStyledItemDelegate {
public:
    explicit GridDelegate(DataGrid* g) : QStyledItemDelegate(g), grid(g) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        GridColumn* col = grid->column(index.column());
        if (col && col->kind == GridColumn::Kind::DropDown) {
            auto* combo = new QComboBox(parent);
            // The list only suggests values: the user may also type one that is not in it, and
            // setModelData() takes whatever text stands in the combo.
            combo->setEditable(true);
            combo->addItems(col->pickList);
            return combo;
        }
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            db::Field* field = col ? col->field() : nullptr;
            // Limits typing to the size of a string field; a size of 0 or less sets no limit.
            if (field && field->size() > 0 && (field->dataType() == db::FieldType::String)) line->setMaxLength(field->size());
            if (col && col->kind == GridColumn::Kind::Button) {
                QAction* button = line->addAction(QIcon(), QLineEdit::TrailingPosition);
                button->setText(QStringLiteral("…"));
                button->setObjectName(QStringLiteral("ellipsis"));
                // The column may be deleted while the editor is still open, so the button holds a
                // guarded pointer and does nothing once the column is gone.
                QPointer<GridColumn> c = col;
                connect(button, &QAction::triggered, grid, [c] {
                    if (c && c->OnButtonClick) guarded(c, [&] { c->OnButtonClick(c); });
                });
            }
        }
        return editor;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            // Sets the edit text rather than choosing an entry, so a stored value missing from the
            // pick list is still shown and survives an edit that leaves it alone.
            combo->setEditText(index.data(Qt::EditRole).toString());
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            model->setData(index, combo->currentText(), Qt::EditRole);
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        if (grid->OnDrawCell) {
            GridCell cell = grid->cellAt(index.row(), index.column());
            bool drawn = false;
            // A handler that raises leaves drawn false, so the cell falls back to the normal
            // drawing below.
            paintGuard([&] { drawn = grid->OnDrawCell(painter, option.rect, cell); });
            if (drawn) return;
        }
        QStyledItemDelegate::paint(painter, option, index);
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        const int row = index.row();
        db::DataSet* ds = grid->dataSet();
        // Qt's own selection is switched off in the constructor, so the highlight is decided here:
        // marked rows, and the whole current row when selecting by rows.
        const bool current = ds && row == ds->currentRow();
        if (grid->isRowSelected(row) || (current && grid->selectionBehavior() == QAbstractItemView::SelectRows))
            option->state |= QStyle::State_Selected;
        if (grid->OnCellStyle) {
            GridCell cell = grid->cellAt(row, index.column());
            CellStyle style;
            paintGuard([&] { grid->OnCellStyle(cell, style); });
            if (style.background.isValid()) option->backgroundBrush = style.background;
            // The colour is set for both palette roles, so a styled cell keeps it when its row is
            // highlighted.
            if (style.text.isValid()) {
                option->palette.setColor(QPalette::Text, style.text);
                option->palette.setColor(QPalette::HighlightedText, style.text);
            }
            if (style.bold) option->font.setBold(true);
        }
    }

private:
    // An error in a drawing handler is reported once; drawing goes on without it.
    template <class F>
    void paintGuard(F&& f) const {
        try {
            f();
        } catch (...) {
            if (!reported) {
                reported = true;
                auto e = std::current_exception();
                // Queued, so the report runs after painting has finished instead of in the middle
                // of it.
                QMetaObject::invokeMethod(grid, [g = QPointer<DataGrid>(grid), e] { handleException(g, e); },
                                          Qt::QueuedConnection);
            }
        }
    }

    DataGrid* grid;
    mutable bool reported = false;
};

// ---------------------------------------------------------------------------------------------
// Band captions and footer. The bands are painted by the column header itself, whose height grows
// by one caption row, so the table lays the rows out below them; the footer lies over the bottom
// of the rows, and the scroll range is extended so the last rows can come out from under it.

class DataGrid::BandHeader : public QHeaderView {
public:
    explicit BandHeader(DataGrid* g) : QHeaderView(Qt::Horizontal, g), grid(g) { setObjectName(QStringLiteral("bands")); }

    // Calls the base class's sizeHint() by name, because the override below adds this very height
    // and would otherwise call itself without end. With a plain header of 22 pixels and at least
    // one band, the header becomes 44 high.
    int bandHeight() const { return grid->bands_.empty() ? 0 : QHeaderView::sizeHint().height(); }

    QSize sizeHint() const override {
        QSize s = QHeaderView::sizeHint();
        s.setHeight(s.height() + bandHeight());
        return s;
    }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override {
        // Each title is squeezed into the lower part of its section, which leaves the top
        // bandHeight() pixels free for the captions.
        QHeaderView::paintSection(painter, rect.adjusted(0, bandHeight(), 0, 0), logicalIndex);
    }

    void paintEvent(QPaintEvent* e) override {
        QHeaderView::paintEvent(e);
        const int bh = bandHeight();
        if (!bh) return;
        QPainter p(viewport());
        p.fillRect(QRect(0, 0, viewport()->width(), bh), palette().button());
        for (int b = 0; b < static_cast<int>(grid->bands_.size()); ++b) {
            // Finds the span from the leftmost to the rightmost visible column of the band.
            // Columns at 0 to 80 and 80 to 140 give one box from 0 to 140. A band with no visible
            // column keeps left above right and is skipped.
            int left = INT_MAX, right = INT_MIN;
            for (int c = 0; c < count(); ++c) {
                GridColumn* col = grid->column(c);
                if (!col || col->band != b || isSectionHidden(c)) continue;
                left = std::min(left, sectionViewportPosition(c));
                right = std::max(right, sectionViewportPosition(c) + sectionSize(c));
            }
            if (left >= right) continue;
            QRect r(left, 0, right - left, bh);
            p.setPen(palette().color(QPalette::Mid));
            p.drawRect(r.adjusted(0, 0, -1, -1));
            p.setPen(palette().color(QPalette::ButtonText));
            p.drawText(r, Qt::AlignCenter, grid->bands_[b]);
        }
    }

    // A click on a band caption is not a click on a column title.
    void mousePressEvent(QMouseEvent* e) override {
        // The press is dropped before the base class sees it, so a click on a band neither raises
        // sectionClicked nor starts resizing a column.
        if (e->position().y() < bandHeight()) return;
        QHeaderView::mousePressEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->position().y() < bandHeight()) return;
        QHeaderView::mouseReleaseEvent(e);
    }

private:
    DataGrid* grid;
};

class DataGrid::Footer : public QWidget {
public:
    explicit Footer(DataGrid* g) : QWidget(g), grid(g) {
        setObjectName(QStringLiteral("footer"));
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), palette().button());
        QHeaderView* h = grid->horizontalHeader();
        // Positions and widths come from the header, so the footer cells stay under their columns
        // when these are resized or scrolled. Each paint works out the summaries again over all
        // rows, so there is no stored total to keep up to date.
        for (int c = 0; c < grid->model_->columnCount(); ++c) {
            if (h->isSectionHidden(c)) continue;
            QRect r(h->sectionViewportPosition(c), 0, h->sectionSize(c), height());
            p.setPen(palette().color(QPalette::Mid));
            p.drawRect(r.adjusted(0, 0, -1, -1));
            p.setPen(palette().color(QPalette::ButtonText));
            p.drawText(r.adjusted(3, 0, -3, 0), Qt::AlignRight | Qt::AlignVCenter, grid->footerText(c));
        }
    }

private:
    DataGrid* grid;
};

// ---------------------------------------------------------------------------------------------
// GridColumn

GridColumn::GridColumn(DataGrid* grid, const QString& name, const QString& field, const QString& cap, int w)
    : QObject(grid), fieldName(field), caption(cap), width(w) {
    setObjectName(name);
}

// The constructor makes the grid the parent and the cast relies on it, so a column must not be
// given another parent.
DataGrid* GridColumn::grid() const {
    return static_cast<DataGrid*>(parent());
}

int GridColumn::index() const {
    const auto& cols = grid()->columns();
    auto it = std::find(cols.begin(), cols.end(), this);
    // A default column answers -1 as soon as the grid has columns of its own, because columns()
    // then returns only those.
    return it == cols.end() ? -1 : static_cast<int>(it - cols.begin());
}

// Looked up by name on every call and not kept, so no pointer is left over when the data set is
// closed or opened with other fields.
db::Field* GridColumn::field() const {
    db::DataSet* ds = grid()->dataSet();
    if (!ds || !ds->Active() || fieldName.isEmpty()) return nullptr;
    return ds->FindField(fieldName.toStdString());
}

void GridColumn::setVisible(bool visible) {
    visible_ = visible;
    changed();
}

// Applies widths and visibility and repaints, without resetting the model, so the current cell and
// the marked rows stay as they are.
void GridColumn::changed() {
    grid()->applyColumnSettings();
    grid()->viewport()->update();
}

// Lets a style or drawing handler look at another field of the same row. An unknown field or a
// closed data set gives null.
db::Value GridCell::valueOf(const QString& fieldName) const {
    db::DataSet* ds = grid ? grid->dataSet() : nullptr;
    db::Field* f = ds && ds->Active() ? ds->FindField(fieldName.toStdString()) : nullptr;
    return valueIn(ds, row, f);
}

// ---------------------------------------------------------------------------------------------
// DataGrid

DataGrid::DataGrid(QWidget* parent, const QString& name) : Control(parent) {
    setObjectName(name);
    model_ = new GridModel(this);
    setHorizontalHeader(new BandHeader(this));
    setModel(model_);
    setItemDelegate(new GridDelegate(this));
    // The marked rows live in selected_ and the delegate draws them, so Qt must not keep a second
    // selection beside them.
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setFixedWidth(12);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    footerBar_ = new Footer(this);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        GridColumn* col = column(section);
        if (col && OnTitleClick) guarded(this, [&] { OnTitleClick(col); });
    });
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] {
        // A band caption spans several sections, so resizing one of them calls for repainting the
        // whole header, and the footer cells move with it.
        horizontalHeader()->viewport()->update();
        footerBar_->update();
    });
}

// Unlinks while the model, header and footer still exist: setDataSource() calls rebuild(), which
// uses all three.
DataGrid::~DataGrid() {
    setDataSource(nullptr);
}

void DataGrid::setDataSource(db::DataSource* source) {
    db::DataLink::setDataSource(source);
    rebuild();
}

// The first column added hides the default ones, since columns() prefers the grid's own. An empty
// caption falls back to the field name.
GridColumn* DataGrid::addColumn(const QString& fieldName, const QString& caption, int width, const QString& name) {
    auto* col = new GridColumn(this, name, fieldName, caption.isEmpty() ? fieldName : caption, width);
    columns_.push_back(col);
    rebuild();
    return col;
}

GridColumn* DataGrid::column(int index) const {
    const auto& cols = columns();
    return index >= 0 && index < static_cast<int>(cols.size()) ? cols[index] : nullptr;
}

GridColumn* DataGrid::columnByField(const QString& fieldName) const {
    for (GridColumn* c : columns())
        if (db::sameName(c->fieldName.toStdString(), fieldName.toStdString())) return c;
    return nullptr;
}

void DataGrid::clearColumns() {
    for (GridColumn* c : columns_) delete c;
    columns_.clear();
    rebuild();
}

const std::vector<GridColumn*>& DataGrid::columns() const {
    if (!columns_.empty()) return columns_;
    return defaults_;
}

// The returned index is what a column's band is compared with when captions are painted: the first
// band is 0. The geometry is updated because the first band makes the header taller.
int DataGrid::addBand(const QString& caption) {
    bands_.push_back(caption);
    updateGeometries();
    return static_cast<int>(bands_.size()) - 1;
}

QString DataGrid::bandCaption(int band) const {
    return band >= 0 && band < static_cast<int>(bands_.size()) ? bands_[band] : QString();
}

int DataGrid::rowCount() const {
    db::DataSet* ds = dataSet();
    return ds && ds->Active() ? ds->RecordCount() : 0;
}

void DataGrid::rebuild() {
    // Default columns follow the fields of the open data set; a column of a field it does not
    // have is reported.
    if (db::DataSet* ds = dataSet(); ds && ds->Active()) {
        for (GridColumn* c : columns_) {
            if (c->fieldName.isEmpty() || c->reported_ == c->fieldName || ds->FindField(c->fieldName.toStdString()))
                continue;
            // Remembers the name and not just the fact, so repeated rebuilds stay quiet while a
            // column later bound to another missing field is reported again.
            c->reported_ = c->fieldName;
            reportMissingField(c, c->fieldName, ds);
        }
    }
    if (columns_.empty()) {
        for (GridColumn* c : defaults_) delete c;
        defaults_.clear();
        db::DataSet* ds = dataSet();
        if (ds && ds->Active()) {
            for (int i = 0; i < ds->FieldCount(); ++i) {
                db::Field& f = ds->Fields(i);
                if (!f.visible()) continue;
                // Without a display width of its own a column is as wide as what it shows.
                int width = f.displayWidth() > 0 ? f.displayWidth() * fontMetrics().averageCharWidth() + 8 : -1;
                // A width of -1 marks a column to be measured further down, once the model has its
                // rows. Otherwise a display width of 10 characters averaging 7 pixels gives 10 * 7
                // + 8 = 78.
                defaults_.push_back(new GridColumn(this, QString(), qs(f.FieldName()), qs(f.displayLabel()), width));
            }
        }
    }
    // While syncing_ is above zero, currentChanged() takes a move of the current cell as the
    // grid's own: no column handler runs and the data set is not moved.
    ++syncing_;
    model_->reset(rowCount());
    --syncing_;
    // Has to follow the reset, because contentWidth() reads the model's row count and would
    // otherwise measure the old number of rows.
    for (int i = 0; i < static_cast<int>(defaults_.size()); ++i)
        if (defaults_[i]->width < 0) defaults_[i]->width = contentWidth(i);
    applyColumnSettings();
    pruneSelection();
    syncCurrent();
    horizontalHeader()->viewport()->update();
    footerBar_->update();
}

int DataGrid::captionWidth(const GridColumn* column) const {
    // The caption's text, the header's margins and room for the sort arrow.
    return horizontalHeader()->fontMetrics().horizontalAdvance(column->caption) + 24;
}

// Measures the caption and at most the first 500 rows, and stops as soon as 480 pixels are
// reached. A caption needing 84 pixels and a longest text of 100 give 112. A caption wider than
// 480 still gets its room in applyColumnSettings().
int DataGrid::contentWidth(int column) const {
    constexpr int kRowsMeasured = 500, kMaximum = 480;
    GridColumn* col = this->column(column);
    if (!col) return 0;
    int width = captionWidth(col);
    const QFontMetrics metrics = fontMetrics();
    const int rows = std::min(model_->rowCount(), kRowsMeasured);
    for (int r = 0; r < rows && width < kMaximum; ++r)
        width = std::max(width, metrics.horizontalAdvance(cellText(r, column)) + 12);
    return std::min(width, kMaximum);
}

void DataGrid::applyColumnSettings() {
    const auto& cols = columns();
    for (int i = 0; i < static_cast<int>(cols.size()); ++i) {
        setColumnHidden(i, !cols[i]->visible());
        // Never narrower than its caption.
        setColumnWidth(i, std::max(cols[i]->width, captionWidth(cols[i])));
    }
}

void DataGrid::syncCurrent() {
    db::DataSet* ds = dataSet();
    ++syncing_;
    if (!ds || !ds->Active() || ds->currentRow() < 0 || model_->rowCount() == 0) {
        // lastColumn_ is left untouched here, so the user returns to the same column when rows
        // appear again.
        setCurrentIndex(QModelIndex());
    } else {
        int col = lastColumn_;
        // Falls back to the first visible column when the remembered one is gone or hidden. With
        // lastColumn_ 5, three columns and the first hidden, the cell goes to column 1. If all are
        // hidden, col ends at the column count and no cell is made current.
        if (col < 0 || col >= model_->columnCount() || isColumnHidden(col)) {
            col = 0;
            while (col < model_->columnCount() && isColumnHidden(col)) ++col;
        }
        if (col < model_->columnCount()) {
            // The data set may already have more rows than the model knows of, so the row is held
            // within the model's range.
            const int row = std::min(ds->currentRow(), model_->rowCount() - 1);
            setCurrentIndex(model_->index(row, col));
            scrollTo(currentIndex());
        }
    }
    --syncing_;
}

void DataGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    if (syncing_ > 0) {
        if (current.isValid()) lastColumn_ = current.column();
        return;
    }
    // Column handlers run before the data set is moved, so a refusal in OnColExit also cancels a
    // change of row made in the same step.
    if (current.isValid() && current.column() != previous.column()) {
        if (previous.isValid() && OnColExit) {
            // The handler sees the column being left as the selected one; a refusal keeps the
            // cell there.
            leaving_ = previous.column();
            const bool saiu = guarded(this, [&] { OnColExit(this); });
            leaving_ = -1;
            if (!saiu) {
                // Going back must not count as another move by the user, which would run the exit
                // handler again.
                ++syncing_;
                setCurrentIndex(previous);
                --syncing_;
                lastColumn_ = previous.column();
                return;
            }
        }
        lastColumn_ = current.column();
        if (OnColEnter) guarded(this, [&] { OnColEnter(this); });
    }
    db::DataSet* ds = dataSet();
    // Rows count from 0 and record numbers from 1, so row 4 is record 5. If the move fails, for
    // instance because the pending edit cannot be posted, syncCurrent() brings the cell back to
    // the row the data set stayed on.
    if (!ds || !ds->Active() || !current.isValid() || current.row() == ds->currentRow()) return;
    // The user moved to another row: the data set follows (posting a pending edit first).
    if (!guarded(this, [&] { ds->setRecNo(current.row() + 1); })) syncCurrent();
}

int DataGrid::SelectedIndex() const {
    // While OnColExit runs the view has already moved on, so the column being left is answered
    // from leaving_.
    if (leaving_ >= 0) return leaving_;
    QModelIndex i = currentIndex();
    return i.isValid() ? i.column() : (lastColumn_ >= 0 ? lastColumn_ : 0);
}

void DataGrid::setSelectedIndex(int index) {
    if (index < 0 || index >= model_->columnCount()) return;
    // Without a current cell the choice is only remembered, and syncCurrent() uses it when rows
    // arrive. With one, the move goes through currentChanged() and runs the column handlers as a
    // user's move does.
    lastColumn_ = index;
    QModelIndex cur = currentIndex();
    if (cur.isValid()) setCurrentIndex(model_->index(cur.row(), index));
}

db::Field* DataGrid::SelectedField() const {
    GridColumn* c = SelectedColumn();
    return c ? c->field() : nullptr;
}

void DataGrid::selectNextColumnWrapping() {
    const int n = model_->columnCount();
    if (n == 0) return;
    int next = SelectedIndex();
    // Takes at most n steps, so it ends even if no column is visible. With four columns and column
    // 1 hidden, it goes from 0 to 2 and from 3 to 0.
    for (int step = 0; step < n; ++step) {
        next = (next + 1) % n;
        if (!isColumnHidden(next)) break;
    }
    setSelectedIndex(next);
}

void DataGrid::setRowSelect(bool rowSelect) {
    setSelectionBehavior(rowSelect ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    viewport()->update();
}

void DataGrid::setFooterVisible(bool visible) {
    // Hiding the footer again does not bring back scrolling by rows.
    footerVisible_ = visible;
    // By rows, the table aligns the last row with the bottom edge at the end of the scroll range,
    // under the footer; by pixels the range decides.
    if (visible) setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    updateGeometries();
}

// --- multi-selection ---

db::Bookmark DataGrid::bookmarkAt(int row) const {
    db::DataSet* ds = dataSet();
    return ds ? ds->bookmarkAt(row) : db::Bookmark{};
}

bool DataGrid::isRowSelected(int row) const {
    // Answers before fetching a bookmark, because painting asks this for every cell and mostly
    // nothing is marked. Bookmarks name the record and not its position, so marks stay with their
    // rows when the order changes.
    if (selected_.empty()) return false;
    db::Bookmark b = bookmarkAt(row);
    return b && std::find(selected_.begin(), selected_.end(), b) != selected_.end();
}

void DataGrid::selectRow(int row, bool select) {
    db::Bookmark b = bookmarkAt(row);
    if (!b) return;
    auto it = std::find(selected_.begin(), selected_.end(), b);
    if (select && it == selected_.end()) selected_.push_back(b);
    if (!select && it != selected_.end()) selected_.erase(it);
    viewport()->update();
}

void DataGrid::clearSelectedRows() {
    selected_.clear();
    viewport()->update();
}

// Runs on every rebuild, so marks of deleted rows do not linger; closing the data set drops them
// all.
void DataGrid::pruneSelection() {
    db::DataSet* ds = dataSet();
    if (!ds || !ds->Active()) {
        selected_.clear();
        return;
    }
    std::erase_if(selected_, [ds](db::Bookmark b) { return !ds->BookmarkValid(b); });
}

// --- cells ---

QString DataGrid::cellText(int row, int column) const {
    GridColumn* col = this->column(column);
    db::Field* field = col ? col->field() : nullptr;
    if (!field) return {};
    // The column's own function comes first and receives the raw value; after it comes the
    // column's format, then the field's.
    if (col->formatText) return col->formatText(valueIn(dataSet(), row, field));
    const QString format = col->displayFormat.isEmpty() ? qs(field->displayFormat()) : col->displayFormat;
    return displayText(valueIn(dataSet(), row, field), field->dataType(), format);
}

GridCell DataGrid::cellAt(int row, int column) const {
    GridCell cell;
    cell.grid = this;
    cell.row = row;
    cell.column = this->column(column);
    cell.field = cell.column ? cell.column->field() : nullptr;
    cell.value = valueIn(dataSet(), row, cell.field);
    cell.selected = isRowSelected(row);
    cell.current = dataSet() && row == dataSet()->currentRow();
    return cell;
}

bool DataGrid::canEdit(int row, int column) const {
    db::DataSet* ds = dataSet();
    GridColumn* col = this->column(column);
    db::Field* field = col ? col->field() : nullptr;
    if (readOnly_ || !col || col->readOnly || !field || field->readOnly() || !ds) return false;
    if (field->kind() == db::FieldKind::Calculated) return false;
    const auto state = ds->State();
    if (state == db::DataSetState::Browse && !(dataSource() && dataSource()->AutoEdit())) return false;
    bool allow = true;
    // Asked last, so the handler can only narrow what the earlier rules allow, never open a
    // read-only or calculated field. Errors it raises are not caught here.
    if (OnEditing) OnEditing(col, row, allow);
    return allow;
}

void DataGrid::setCell(int row, int column, const QString& text) {
    db::DataSet* ds = dataSet();
    GridColumn* col = this->column(column);
    db::Field* field = col ? col->field() : nullptr;
    if (!ds || !field) return;
    // The move comes first because it may post a pending edit of another row; only then is the
    // right row put into edit.
    if (row != ds->currentRow()) ds->setRecNo(row + 1);
    if (ds->State() == db::DataSetState::Browse) ds->Edit();
    if (col->OnValidate) {
        // The text is brought to the field's type before OnValidate sees it, so the handler and
        // the comparison below work with typed values. Null is compared separately, so a change
        // between null and a value is not missed.
        db::Value value = field->coerce(db::Value(text.toStdString()));
        col->OnValidate(col, value);
        if (field->value() == value && field->isNull() == value.isNull()) return;
        field->setValue(value);
        return;
    }
    // Text left as it was is not written, so the field sees no change. A null field is written in
    // any case.
    if (qs(field->value().toString()) == text && !field->isNull()) return;
    field->setAsString(text.toStdString());
}

void DataGrid::toggleCheck(int column) {
    db::DataSet* ds = dataSet();
    GridColumn* col = this->column(column);
    db::Field* field = col ? col->field() : nullptr;
    if (!ds || !field || col->kind != GridColumn::Kind::CheckBox || ds->currentRow() < 0) return;
    if (!canEdit(ds->currentRow(), column)) return;
    if (ds->State() == db::DataSetState::Browse) ds->Edit();
    if (field->dataType() == db::FieldType::Boolean) {
        field->setAsBoolean(!field->asBoolean());
    } else {
        // Null and any value other than valueChecked count as off, so the first toggle of such a
        // cell writes valueChecked.
        const bool on = !field->isNull() && field->value() == col->valueChecked;
        field->setValue(on ? col->valueUnchecked : col->valueChecked);
    }
    ds->Post();  // at once
}

void DataGrid::commitData() {
    // Called through updateData() when the data link wants pending input written; without an open
    // editor there is nothing to do.
    if (state() != QAbstractItemView::EditingState) return;
    QWidget* editor = QApplication::focusWidget();
    if (!editor || !viewport()->isAncestorOf(editor)) {
        editor = nullptr;
        for (QWidget* w : viewport()->findChildren<QWidget*>())
            if (w->isVisible()) editor = w;
    }
    // The focus may sit in a part of the editor, such as the line edit inside a combo box. Qt
    // knows the editor by its outermost widget, so the loop climbs to the direct child of the
    // viewport.
    if (!editor) return;
    while (editor->parentWidget() != viewport()) editor = editor->parentWidget();
    // With this flag set, GridModel::setData() stores an error in pendingError_ instead of
    // reporting it. It is raised again below once the base call has returned, and the editor then
    // stays open with the user's text because closeEditor() is not reached.
    committing_ = true;
    pendingError_ = nullptr;
    QAbstractItemView::commitData(editor);
    committing_ = false;
    if (pendingError_) {
        auto e = pendingError_;
        pendingError_ = nullptr;
        std::rethrow_exception(e);
    }
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

// --- footer ---

std::optional<double> DataGrid::summaryValue(int column) const {
    GridColumn* col = this->column(column);
    db::Field* field = col ? col->field() : nullptr;
    if (!field || col->summary == GridColumn::Summary::None) return std::nullopt;
    db::DataSet* ds = dataSet();
    const int n = rowCount();
    double sum = 0, mn = 0, mx = 0;
    int count = 0;
    for (int r = 0; r < n; ++r) {
        db::Value v = valueIn(ds, r, field);
        // Nulls count for nothing: 10, null and 20 give a count of 2, a sum of 30 and an average
        // of 15. Without any value the sum and count are 0, while average, minimum and maximum are
        // empty.
        if (v.isNull()) continue;
        // Counting does not need the number, so text fields can be counted without converting
        // their values.
        double d = col->summary == GridColumn::Summary::Count ? 0.0 : v.toDouble();
        if (count == 0) mn = mx = d;
        mn = std::min(mn, d);
        mx = std::max(mx, d);
        sum += d;
        ++count;
    }
    switch (col->summary) {
    case GridColumn::Summary::Sum: return sum;
    case GridColumn::Summary::Count: return count;
    case GridColumn::Summary::Average: return count ? std::optional<double>(sum / count) : std::nullopt;
    case GridColumn::Summary::Min: return count ? std::optional<double>(mn) : std::nullopt;
    case GridColumn::Summary::Max: return count ? std::optional<double>(mx) : std::nullopt;
    case GridColumn::Summary::None: break;
    }
    return std::nullopt;
}

QString DataGrid::footerText(int column) const {
    GridColumn* col = this->column(column);
    if (!col) return {};
    std::optional<double> v = summaryValue(column);
    if (!v) return {};
    return col->summaryFormat.isEmpty() ? report::floatToText(*v) : report::formatFloat(*v, col->summaryFormat);
}

// --- data link ---

void DataGrid::activeChanged() {
    rebuild();
}

void DataGrid::dataSetChanged() {
    rebuild();
}

void DataGrid::layoutChanged() {
    rebuild();
}

void DataGrid::dataSetScrolled(int) {
    // Moving between rows normally needs only a new current cell. A differing row count means the
    // model's snapshot is out of date, and the cell could not be placed correctly without a
    // rebuild.
    if (model_->rowCount() != rowCount()) {
        rebuild();
        return;
    }
    syncCurrent();
    // The highlight covers the whole row, while moving the current cell repaints only the cells
    // involved.
    if (selectionBehavior() == QAbstractItemView::SelectRows) viewport()->update();
}

void DataGrid::recordChanged(db::Field*) {
    db::DataSet* ds = dataSet();
    if (model_->rowCount() != rowCount()) {
        rebuild();
        return;
    }
    if (ds) model_->rowChanged(ds->currentRow());
    footerBar_->update();
}

void DataGrid::editingChanged() {
    // Entering or leaving edit changes where valueIn() reads the current row from, so its cells
    // and the footer are drawn again.
    recordChanged(nullptr);
}

void DataGrid::updateData() {
    commitData();
}

// --- events ---

void DataGrid::keyPressEvent(QKeyEvent* e) {
    if (runKeyEvents(e)) return;
    GridColumn* col = SelectedColumn();
    // While an editor is open the space belongs to the text. Otherwise a check box column takes it
    // before multi-selection does, so marking rows by keyboard works from the other columns.
    if (e->key() == Qt::Key_Space && state() != EditingState) {
        if (col && col->kind == GridColumn::Kind::CheckBox) {
            guarded(this, [&] { toggleCheck(SelectedIndex()); });
            return;
        }
        if (multiSelect_ && dataSet()) {
            const int row = dataSet()->currentRow();
            selectRow(row, !isRowSelected(row));
            return;
        }
    }
    QTableView::keyPressEvent(e);
}

void DataGrid::mousePressEvent(QMouseEvent* e) {
    const QModelIndex index = indexAt(e->position().toPoint());
    // Noted before the base class handles the press, which moves the current row; the Shift range
    // needs the row the user came from.
    const int previousRow = dataSet() ? dataSet()->currentRow() : -1;
    QTableView::mousePressEvent(e);
    if (!index.isValid() || e->button() != Qt::LeftButton) return;
    if (multiSelect_) {
        if (e->modifiers() & Qt::ControlModifier) {
            selectRow(index.row(), !isRowSelected(index.row()));
        } else if ((e->modifiers() & Qt::ShiftModifier) && previousRow >= 0) {
            // Works in both directions and includes both ends: coming from row 7 and clicking row
            // 4 marks 4 to 7. Rows marked earlier stay marked.
            for (int r = std::min(previousRow, index.row()); r <= std::max(previousRow, index.row()); ++r)
                selectRow(r, true);
        } else {
            clearSelectedRows();
        }
    }
    GridColumn* col = column(index.column());
    // toggleCheck() works on the data set's current row, so it runs only if the data set really
    // followed the click. If the move was refused, another row's box would change.
    if (col && col->kind == GridColumn::Kind::CheckBox && dataSet() && dataSet()->currentRow() == index.row())
        guarded(this, [&] { toggleCheck(index.column()); });
    if (OnCellClick) guarded(this, [&] { OnCellClick(this); });
}

void DataGrid::updateGeometries() {
    // The base class sets its own scroll range, so it has to run before the range is replaced
    // below.
    QTableView::updateGeometries();
    if (!footerBar_) return;  // not made yet (constructor)
    const int footerHeight = footerVisible_ ? fontMetrics().height() + 8 : 0;
    footerBar_->setVisible(footerHeight > 0);
    if (!footerHeight) return;
    const QRect vg = viewport()->geometry();
    // QRect's bottom is the last row of pixels inside it, hence the + 1: a viewport from 20 to 319
    // with a footer of 24 puts the footer at 296 to 319.
    footerBar_->setGeometry(vg.left(), vg.bottom() - footerHeight + 1, vg.width(), footerHeight);
    footerBar_->raise();
    // The list scrolls by pixels while the footer shows (see setFooterVisible), so the last row can
    // come out from under it.
    int total = 0;
    for (int r = 0; r < model_->rowCount(); ++r) total += rowHeight(r);
    // The covered strip is added to the range: 20 rows of 20 pixels in a viewport of 300 with a
    // footer of 24 give 400 - 276 = 124, where the plain range would end at 100 and leave the last
    // row hidden.
    verticalScrollBar()->setRange(0, std::max(0, total - (viewport()->height() - footerHeight)));
}

void DataGrid::scrollContentsBy(int dx, int dy) {
    QTableView::scrollContentsBy(dx, dy);
    // Only sideways scrolling moves the columns; the footer and the band captions have to follow
    // them, while scrolling up or down leaves both in place.
    if (dx) {
        horizontalHeader()->viewport()->update();
        footerBar_->update();
    }
}

} // namespace orbek::ui
