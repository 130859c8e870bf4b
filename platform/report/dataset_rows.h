#pragma once
// A report's rows read from a data set of the data-access layer (a query or a local table).
#include "platform/db/dataset.h"
#include "platform/report/row_source.h"

#include <memory>

namespace orbek::report {

// QVariant of a data-set value: NULL as a null QVariant, numbers as double or qlonglong, dates as
// QDateTime, blobs as QByteArray, texts as QString.
QVariant toVariant(const db::Value& value);

// A field's text as reports and exports show it: through its display format when it has one,
// else its plain text ("12,5", "dd/mm/yyyy").
QString fieldDisplayText(const db::Field& field);

// Walks the data set itself, as the screens' reports do. While it exists the data set's bound
// controls stand still; when it goes, the data set is back on the row it was on.
class DataSetRows : public RowSource {
public:
    explicit DataSetRows(db::DataSet& dataSet);
    ~DataSetRows() override;
    DataSetRows(const DataSetRows&) = delete;
    DataSetRows& operator=(const DataSetRows&) = delete;

    bool first() override;
    bool next() override;
    bool prior() override;
    QVariant value(const QString& field) const override;
    QStringList fieldNames() const override;
    // The field's display format when it has one, else its plain text.
    QString displayText(const QString& field) const override;

    db::DataSet& dataSet() const { return ds_; }

private:
    db::Field& field(const QString& name) const;
    db::DataSet& ds_;
    db::Bookmark start_;
};

class Report;
class Document;

// Generates the report over the data set's rows (the report's `data` for the run), the data set's
// controls standing still meanwhile and the data set back on its row afterwards.
std::shared_ptr<Document> generateOver(Report& report, db::DataSet& dataSet);
// The same over a data set opened for the run (closed first, so it reads its rows again) and closed
// afterwards, also when the run fails.
std::shared_ptr<Document> generateOverOpened(Report& report, db::DataSet& dataSet);

} // namespace orbek::report
