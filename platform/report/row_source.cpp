/*
 * Supplies the default text of a field and the rows held in memory. MemoryRows keeps a cursor,
 * current_, that is -1 while it stands on no row; next() and prior() test the bounds before moving
 * it, so a failed move leaves it where it was.
 */
#include "platform/report/row_source.h"

#include "platform/report/display_format.h"
#include "platform/report/report_error.h"

namespace orbek::report {

QString RowSource::displayText(const QString& field) const {
    return report::displayText(value(field), QString());
}

MemoryRows::MemoryRows(QStringList columns) : columns_(std::move(columns)) {}

void MemoryRows::setColumns(QStringList columns) {
    columns_ = std::move(columns);
    rows_.clear();
    current_ = -1;
}

void MemoryRows::addRow(QVariantList values) {
    while (values.size() < columns_.size())
        values.append(QVariant());
    rows_.push_back(std::move(values));
}

void MemoryRows::clear() {
    rows_.clear();
    current_ = -1;
}

bool MemoryRows::first() {
    current_ = rows_.empty() ? -1 : 0;
    return current_ == 0;
}

bool MemoryRows::next() {
    // From -1 this compares 0 with the row count, so next() without first() lands on row 0.
    if (current_ + 1 >= static_cast<int>(rows_.size()))
        return false;
    ++current_;
    return true;
}

bool MemoryRows::prior() {
    if (current_ <= 0)
        return false;
    --current_;
    return true;
}

int MemoryRows::columnIndex(const QString& field) const {
    for (int i = 0; i < columns_.size(); ++i)
        if (columns_[i].compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant MemoryRows::value(const QString& field) const {
    const int column = columnIndex(field);
    // The field is checked before the position, so an unknown name throws even when there are no
    // rows.
    if (column < 0)
        throw ReportError(QStringLiteral("Campo não encontrado: %1").arg(field));
    if (current_ < 0 || current_ >= static_cast<int>(rows_.size()))
        return {};
    return rows_[current_].value(column);
}

} // namespace orbek::report
