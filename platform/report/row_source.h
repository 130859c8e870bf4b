#pragma once
// Rows a report reads: the small interface the engine needs of a dataset, with an in-memory
// implementation. An adapter over a database query implements the same interface.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <vector>

namespace orbek::report {

class RowSource {
public:
    virtual ~RowSource() = default;
    // Goes to the first row; false when there is none.
    virtual bool first() = 0;
    // Goes to the following row; false, staying on the current row, when there is none.
    virtual bool next() = 0;
    // Goes back one row; false, staying on the current row, at the first one.
    virtual bool prior() = 0;
    // Value of a field of the current row (case-insensitive name); a null QVariant for NULL.
    // Throws ReportError for a field the rows do not have.
    virtual QVariant value(const QString& field) const = 0;
    virtual QStringList fieldNames() const = 0;
    // Text of a field as a report shows it when the layout gives no display format. The default
    // formats the value (see displayText in display_format.h); a dataset with display formats of
    // its own overrides this.
    virtual QString displayText(const QString& field) const;
};

// Rows held in memory: fixed columns, one QVariantList per row.
class MemoryRows : public RowSource {
public:
    MemoryRows() = default;
    explicit MemoryRows(QStringList columns);
    void setColumns(QStringList columns);
    void addRow(QVariantList values);  // missing trailing values are NULL
    void clear();                      // removes the rows, keeps the columns
    int rowCount() const { return static_cast<int>(rows_.size()); }
    int currentRow() const { return current_; }

    bool first() override;
    bool next() override;
    bool prior() override;
    QVariant value(const QString& field) const override;
    QStringList fieldNames() const override { return columns_; }

private:
    int columnIndex(const QString& field) const;
    QStringList columns_;
    std::vector<QVariantList> rows_;
    int current_ = -1;
};

} // namespace orbek::report
