#pragma once
// Banded reports: a report is a set of bands printed over its rows. Layouts are code: build the
// bands and items, set the rows, then generate() lays out every page (so "page N of M" is known)
// and the Document goes to the preview, a PDF file or a printer (output.h).
#include "platform/report/document.h"
#include "platform/report/items.h"
#include "platform/report/page_setup.h"
#include "platform/report/report_error.h"
#include "platform/report/row_source.h"

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace orbek::report {

enum class BandKind { Title, PageHeader, ColumnHeader, GroupHeader, Detail, GroupFooter, Summary, PageFooter };

class Band {
public:
    explicit Band(BandKind kind) : kind_(kind) {}
    Band(const Band&) = delete;
    Band& operator=(const Band&) = delete;

    BandKind kind() const { return kind_; }
    double height = 0;           // mm; stretching items make it taller when they need to
    bool visible = true;
    bool newPageBefore = false;  // start a new page before the band (not on an empty page)
    QColor color;                // background; invalid: none
    Frame frame;
    // Runs just before the band prints (the rows are on the row it prints): may hide the band or
    // change its items' visibility, positions and captions.
    std::function<void(Band&)> beforePrint;

    template <class T>
    T& add(const QString& name = {}) {
        static_assert(std::is_base_of_v<Item, T>);
        auto item = std::make_unique<T>();
        item->name = name;
        T& ref = *item;
        items_.push_back(std::move(item));
        return ref;
    }
    // A fixed text at x, y (mm), w wide and h high, in the given point size; wrapped when it is
    // taller than one line (h above 5 mm). The layouts of printed forms are made of these.
    Label& addText(const QString& name, double x, double y, double w, const QString& caption, bool bold = false,
                   double h = 5, double pointSize = 9);
    void remove(const Item* item);
    const std::vector<std::unique_ptr<Item>>& items() const { return items_; }
    Item* find(const QString& name) const;
    template <class T>
    T* find(const QString& name) const { return dynamic_cast<T*>(find(name)); }
    // Right edge of the rightmost visible item (0 when none).
    double contentRight() const;
    // A band with neither height nor items is not printed at all.
    bool used() const { return height > 0 || !items_.empty(); }

private:
    BandKind kind_;
    std::vector<std::unique_ptr<Item>> items_;
};

// Rows with the same key (a field's value, or the result of `key`) form one group instance, with
// a header before and a footer after it.
class Group {
public:
    explicit Group(QString field) : field(std::move(field)) {}
    QString field;
    std::function<QVariant(const RowSource&)> key;  // overrides `field` when set
    bool newPage = false;          // each instance after the first starts on a new page
    bool resetPageNumber = false;  // each instance counts its own pages ("page N of M" within it)
    bool reprintHeader = false;    // the header is printed again at the top of continued pages
    Band header{BandKind::GroupHeader};
    Band footer{BandKind::GroupFooter};
    QVariant keyOf(const RowSource& rows) const;
};

class Report {
public:
    Report();
    virtual ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    QString title;  // the document's title (preview caption, PDF title, SystemData::Title)
    PageSetup page;
    RowSource* data = nullptr;  // not owned; null prints the bands once with no rows
    bool printIfEmpty = true;   // with no rows, still print title, headers, summary and footer
    bool printHeaderOnFirstPage = true;
    bool printFooterOnLastPage = true;
    bool processEvents = true;  // keep the screen responsive between pages
    // Runs once before the pages are laid out (for a sub-report: each time it prints).
    std::function<void(Report&)> beforePrint;

    Band titleBand{BandKind::Title};
    Band pageHeader{BandKind::PageHeader};
    Band columnHeader{BandKind::ColumnHeader};  // under the page header on every page
    Band detail{BandKind::Detail};
    Band summary{BandKind::Summary};
    Band pageFooter{BandKind::PageFooter};

    Group& addGroup(const QString& field);  // groups nest in the order they are added
    const std::vector<std::unique_ptr<Group>>& groups() const { return groups_; }

    // Every band of the report, in print order (not those of its sub-reports).
    std::vector<Band*> bands() const;
    Item* find(const QString& name) const;
    template <class T>
    T* find(const QString& name) const { return dynamic_cast<T*>(find(name)); }

    // Lays out every page. Throws ReportError (bad layout, unreadable field, barcode data).
    std::shared_ptr<Document> generate();

private:
    std::vector<std::unique_ptr<Group>> groups_;
};

} // namespace orbek::report
