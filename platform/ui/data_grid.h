#pragma once
// The data grid: the rows of a data source's data set in a table, the grid's current row being the
// data set's current row.
//
// - Columns: field, caption, width, display format (else the field's) or a text function of the
//   value, alignment, visibility, read-only; without columns every visible field is shown.
//   Columns are objects named as the screens name them, so code and tests reach them by name.
// - Selected column (SelectedIndex), title click (OnTitleClick), row colours and cell styles
//   (OnCellStyle), custom drawing (OnDrawCell), double click.
// - Editing: typing into a cell edits the field (AutoEdit puts the data set into edit); the grid's
//   and the column's read-only switches and OnEditing (per row) can refuse it. Button cells call
//   OnButtonClick; drop-down cells offer the column's pick list.
// - Check-box columns: a click writes the checked or unchecked value and posts at once.
// - Multi-select: the rows picked with Ctrl/Shift-click or space, kept as bookmarks.
// - Footer: per-column summaries (sum, count, average, minimum, maximum) through a format such as
//   "Total:,0"; banded headers: captions spanning groups of columns.
//
// DBGrid is the plain data grid and CxGrid the richer table view; they behave alike and differ
// only as classes (the plant's code tells them apart).
#include "platform/db/data_source.h"
#include "platform/ui/controls.h"

#include <QStyledItemDelegate>
#include <QTableView>

#include <exception>
#include <functional>
#include <optional>
#include <vector>

namespace orbek::ui {

class DataGrid;
class GridModel;

class GridColumn : public QObject {
    Q_OBJECT
public:
    enum class Kind { Text, CheckBox, Button, DropDown };
    enum class Summary { None, Sum, Count, Average, Min, Max };

    GridColumn(DataGrid* grid, const QString& name, const QString& fieldName, const QString& caption, int width);

    DataGrid* grid() const;
    int index() const;
    // The field of the column in the grid's open data set (null when closed or unknown).
    db::Field* field() const;

    QString fieldName;
    QString caption;
    int width = 64;
    QString displayFormat;  // overrides the field's display format
    // The text a cell of the column shows, from the row's value (when set, instead of the display
    // format). Only the shown text changes: the cell's editor, the field and what is stored keep
    // the value as it is.
    std::function<QString(const db::Value& value)> formatText;
    Qt::Alignment alignment = {};  // {}: numbers right, the rest left
    bool readOnly = false;
    Kind kind = Kind::Text;
    QStringList pickList;  // drop-down cells
    // Check-box cells: the values written when checked and unchecked (for a boolean field, true
    // and false whatever these say). A cell is shown checked when its value equals valueChecked.
    db::Value valueChecked = db::Value("S");
    db::Value valueUnchecked = db::Value("N");
    Summary summary = Summary::None;
    QString summaryFormat;  // as a display format, e.g. "Total:,0"
    int band = -1;          // index of the band above the column, -1 for none
    NotifyEvent OnButtonClick;
    // A value typed into a cell of the column, accepted before the grid stores it: the handler may
    // change it or raise to refuse it (the cell keeps its value).
    std::function<void(GridColumn* column, db::Value& value)> OnValidate;

    bool visible() const { return visible_; }
    void setVisible(bool visible);
    // Re-reads the column's settings into the grid (after changing them).
    void changed();

private:
    friend class DataGrid;
    bool visible_ = true;
    QString reported_;  // a missing field already reported
};

// One cell as it is drawn: its row, column and values of that row.
struct GridCell {
    const DataGrid* grid = nullptr;
    int row = -1;  // 0-based among the data set's visible rows
    GridColumn* column = nullptr;
    db::Field* field = nullptr;
    db::Value value;
    bool selected = false;  // a row of the multi-selection
    bool current = false;   // the data set's current row
    // A value of the same row by field name (null when the field is unknown).
    db::Value valueOf(const QString& fieldName) const;
};

struct CellStyle {
    QColor background;  // invalid: the grid's own
    QColor text;
    bool bold = false;
};

class DataGrid : public Control<QTableView>, private db::DataLink {
    Q_OBJECT
public:
    explicit DataGrid(QWidget* parent = nullptr, const QString& name = {});
    ~DataGrid() override;

    void setDataSource(db::DataSource* source);
    db::DataSource* dataSource() const { return db::DataLink::DataSource(); }
    db::DataSet* dataSet() const { return db::DataLink::dataSet(); }

    // --- columns ---
    GridColumn* addColumn(const QString& fieldName, const QString& caption = {}, int width = 64,
                          const QString& name = {});
    int columnCount() const { return static_cast<int>(columns_.size()); }
    GridColumn* column(int index) const;
    GridColumn* columnByField(const QString& fieldName) const;
    void clearColumns();
    // The columns shown: the ones added, or one per visible field when none was added.
    const std::vector<GridColumn*>& columns() const;

    // --- bands ---
    int addBand(const QString& caption);
    QString bandCaption(int band) const;

    // --- current cell ---
    int SelectedIndex() const;
    void setSelectedIndex(int index);
    GridColumn* SelectedColumn() const { return column(SelectedIndex()); }
    db::Field* SelectedField() const;
    // Moves to the next visible column; after the last, back to the first (same row).
    void selectNextColumnWrapping();

    // --- switches ---
    bool ReadOnly() const { return readOnly_; }
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
    void setRowSelect(bool rowSelect);
    void setMultiSelect(bool multiSelect) { multiSelect_ = multiSelect; }
    bool multiSelect() const { return multiSelect_; }
    void setFooterVisible(bool visible);
    bool footerVisible() const { return footerVisible_; }

    // --- multi-selection ---
    const std::vector<db::Bookmark>& SelectedRows() const { return selected_; }
    bool isRowSelected(int row) const;
    void selectRow(int row, bool select);  // the data set's visible row
    void clearSelectedRows();

    // --- footer ---
    // The footer text of a column (its summary through its format; empty without summary).
    QString footerText(int column) const;
    std::optional<double> summaryValue(int column) const;

    // --- cells ---
    QString cellText(int row, int column) const;
    GridCell cellAt(int row, int column) const;
    // Clicks a check-box cell of the current row (as the user does).
    void toggleCheck(int column);
    int rowCount() const;

    // --- events ---
    std::function<void(GridColumn* column)> OnTitleClick;
    std::function<void(const GridCell& cell, CellStyle& style)> OnCellStyle;
    // Draws a cell; true when it drew it (the grid then draws nothing more).
    std::function<bool(QPainter* painter, const QRect& rect, const GridCell& cell)> OnDrawCell;
    // Per row and column: may the cell be edited?
    std::function<void(GridColumn* column, int row, bool& allow)> OnEditing;
    // OnColExit runs with the column being left still selected; raising (a refusal) keeps the
    // cell in that column.
    NotifyEvent OnColEnter, OnColExit, OnCellClick;

    // Whether a cell may be edited now (switches, field and OnEditing).
    bool canEdit(int row, int column) const;
    // Writes the text of an open cell editor into its field.
    void commitData() override;

protected:
    // The view's own commit of an editor stays reachable beside the data link's.
    using QTableView::commitData;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;

private:
    friend class GridModel;
    friend class GridDelegate;
    friend class GridColumn;
    class BandHeader;
    class Footer;

    // DataLink
    void activeChanged() override;
    void dataSetChanged() override;
    void dataSetScrolled(int distance) override;
    void recordChanged(db::Field* field) override;
    void editingChanged() override;
    void updateData() override;
    void layoutChanged() override;

    void rebuild();
    void syncCurrent();
    void applyColumnSettings();
    // Widths in pixels: of a column's caption, and of its caption and the text of its first rows.
    int captionWidth(const GridColumn* column) const;
    int contentWidth(int column) const;
    void pruneSelection();
    void setCell(int row, int column, const QString& text);
    db::Bookmark bookmarkAt(int row) const;

    GridModel* model_;
    std::vector<GridColumn*> columns_;          // added by the screen
    mutable std::vector<GridColumn*> defaults_; // one per field when none was added
    std::vector<QString> bands_;
    std::vector<db::Bookmark> selected_;
    Footer* footerBar_ = nullptr;
    bool readOnly_ = false, multiSelect_ = false, footerVisible_ = false;
    int syncing_ = 0;
    int lastColumn_ = -1;
    int leaving_ = -1;  // the column OnColExit is leaving
    bool committing_ = false;
    std::exception_ptr pendingError_;
};

class DBGrid : public DataGrid {
    Q_OBJECT
public:
    explicit DBGrid(QWidget* parent = nullptr, const QString& name = {}) : DataGrid(parent, name) {}
};

class CxGrid : public DataGrid {
    Q_OBJECT
public:
    explicit CxGrid(QWidget* parent = nullptr, const QString& name = {}) : DataGrid(parent, name) {}
};

// Text of a value through a display format: numbers with formatFloat, dates with formatDateTime,
// without a format the field's plain text ("12,5", "dd/mm/yyyy").
QString displayText(const db::Value& value, db::FieldType type, const QString& format);

} // namespace orbek::ui
