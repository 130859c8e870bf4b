#pragma once
// The planner of the purchase-order calendar: days of a period side by side (the day's name and
// date on top), each day with a column of positions one under the other, and items in the cells
// showing rich text. Items are selected by a click, opened by a double click and moved to another
// day or position by dragging; the planner itself never changes data: it reports the move and
// shows what its period source reads again.
//
// TDBPeriodSource feeds the planner from a data source: one item per row whose start date lies in
// the period, at the row's resource position, with the row's notes as text; the current row and the
// selected item follow each other.
#include "platform/db/data_source.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QDate>
#include <QPoint>
#include <QPointer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QTextDocument;

namespace orbek {

struct TPlannerItem {
    db::Value Key;       // key of the item's row
    int Column = 0;      // day of the period (0 = the first day)
    int Position = 0;    // position within the day
    QString Text;        // rich text (HTML)
    QColor FontColor;    // invalid: the default (black)
    QColor Color;        // background; invalid: the default (white)
};

class TDBPlanner : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TDBPlanner(QWidget* parent = nullptr, const QString& name = {});
    ~TDBPlanner() override;

    // The period shown, one column per day.
    void setPeriod(const QDate& inicio, const QDate& fim);
    QDate PeriodStart() const { return inicio_; }
    QDate PeriodEnd() const { return fim_; }
    int DayCount() const;
    // The start of a column's cell (its day); invalid outside the period.
    QDate CellToTime(int column) const;

    int Positions() const { return positions_; }
    void setPositions(int n);
    int PositionHeight() const { return positionHeight_; }
    void setPositionHeight(int h);
    int DayWidth() const { return dayWidth_; }
    void setDayWidth(int w);

    // Scrolls so that the column is the first one visible.
    void setFirstVisibleColumn(int column);
    int FirstVisibleColumn() const;

    void setItems(std::vector<TPlannerItem> items);
    const std::vector<TPlannerItem>& Items() const { return items_; }
    // Index of the selected item (-1: none).
    int SelectedIndex() const { return selected_; }
    const TPlannerItem* SelectedItem() const;
    // Selects the item with that key (none when absent) without reporting it.
    void selectKey(const db::Value& key);

    // Index of the item drawn at a point of the viewport (-1: none); cell of a point (false outside).
    int itemAt(const QPoint& viewportPoint) const;
    bool cellAt(const QPoint& viewportPoint, int& column, int& position) const;
    // The rectangle of an item's cell in viewport coordinates.
    QRect itemRect(int index) const;

    // The user selected an item / double-clicked it / dropped it on another cell. The move is only
    // reported: whoever handles it changes the data, and the planner shows what it reads again.
    std::function<void(TDBPlanner&, const TPlannerItem&)> OnItemSelect;
    std::function<void(TDBPlanner&, const TPlannerItem&)> OnItemDblClick;
    std::function<void(TDBPlanner&, const TPlannerItem&, int toColumn, int toPosition)> OnItemMove;

    // What a drag ending on a cell does (also used by the mouse handling); exceptions of the
    // handler are routed to the application's handler.
    void moveItem(int index, int toColumn, int toPosition);
    void selectItem(int index);
    void dblClickItem(int index);

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    int headerHeight() const { return 40; }
    void updateScrollBars();
    QTextDocument& document(int index) const;

    QDate inicio_, fim_;
    int positions_ = 100;
    int positionHeight_ = 90;
    int dayWidth_ = 170;
    std::vector<TPlannerItem> items_;
    mutable std::vector<std::unique_ptr<QTextDocument>> docs_;
    int selected_ = -1;
    // Drag state.
    int pressed_ = -1;
    QPoint pressPoint_, dragPoint_;
    bool dragging_ = false;
};

// A row of the period source's data set, read without moving it.
class PlannerRow {
public:
    PlannerRow(db::DataSet& ds, int row) : ds_(ds), row_(row) {}
    db::Value value(std::string_view field) const;
    std::string asString(std::string_view field) const { return value(field).toString(); }

private:
    db::DataSet& ds_;
    int row_;
};

class TDBPeriodSource : public db::DataLink {
public:
    explicit TDBPeriodSource(TDBPlanner* planner);

    std::string StartTimeField, EndTimeField, KeyField, ResourceField, NotesField;
    int NumberOfResources = 100;

    void setPeriod(const QDate& inicio, const QDate& fim);
    QDate StartDate() const { return inicio_; }
    QDate EndDate() const { return fim_; }

    // Sets the item's colours (and anything else) from its row.
    std::function<void(TDBPeriodSource&, const PlannerRow&, TPlannerItem&)> OnFieldsToItem;

    // Reads every item again from the rows.
    void reload();

private:
    void activeChanged() override { reload(); }
    void dataSetChanged() override { reload(); }
    void recordChanged(db::Field*) override { reload(); }
    void dataSetScrolled(int) override { follow(); }
    void follow();

    QPointer<TDBPlanner> planner_;
    QDate inicio_, fim_;
};

} // namespace orbek
