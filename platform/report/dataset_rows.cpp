/*
 * Lets a report walk a data set and read its fields as QVariants or display text. DataSetRows
 * borrows the data set and moves its own cursor, so the object's lifetime brackets the run: the
 * constructor notes the row and disables the controls, the destructor undoes both. generateOver
 * lends such an object to the report, and generateOverOpened wraps that in a fresh open and a
 * close.
 */
#include "platform/report/dataset_rows.h"

#include "platform/report/display_format.h"
#include "platform/report/report.h"
#include "platform/report/report_error.h"

#include <QDateTime>

namespace orbek::report {

QVariant toVariant(const db::Value& value) {
    switch (value.kind()) {
    case db::Value::Kind::Null: return {};
    case db::Value::Kind::Bool: return value.toBool();
    case db::Value::Kind::Int: return QVariant::fromValue<qlonglong>(value.toInt64());
    case db::Value::Kind::Float: return value.toDouble();
    case db::Value::Kind::Text: return QString::fromStdString(value.toString());
    case db::Value::Kind::DateTime: {
        int y, mo, d, h, mi, s, ms;
        value.toDateTime().decode(y, mo, d, h, mi, s, ms);
        return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms));
    }
    case db::Value::Kind::Bytes: {
        const db::Bytes b = value.toBytes();
        return QByteArray(reinterpret_cast<const char*>(b.data()), static_cast<qsizetype>(b.size()));
    }
    }
    return {};
}

DataSetRows::DataSetRows(db::DataSet& dataSet) : ds_(dataSet) {
    // A closed data set has no row to note; start_ then keeps its default value.
    if (ds_.Active())
        start_ = ds_.GetBookmark();
    ds_.DisableControls();
}

DataSetRows::~DataSetRows() {
    // An exception leaving a destructor would end the program, and EnableControls must still run
    // to pair with the constructor's DisableControls.
    try {
        if (start_ && ds_.Active() && ds_.BookmarkValid(start_))
            ds_.GotoBookmark(start_);
    } catch (...) {
        // The row is gone: the data set stays where the report left it.
    }
    ds_.EnableControls();
}

bool DataSetRows::first() {
    if (!ds_.Active())
        return false;
    ds_.First();
    return !ds_.IsEmpty();
}

bool DataSetRows::next() {
    // Rows count from 1: on row 3 of 3 this returns false without moving, so the cursor stays on
    // the last row.
    if (!ds_.Active() || ds_.RecNo() >= ds_.RecordCount())
        return false;
    ds_.Next();
    return true;
}

bool DataSetRows::prior() {
    if (!ds_.Active() || ds_.RecNo() <= 1)
        return false;
    ds_.Prior();
    return true;
}

db::Field& DataSetRows::field(const QString& name) const {
    db::Field* f = ds_.FindField(name.toStdString());
    if (!f)
        throw ReportError(QStringLiteral("Campo não encontrado: %1").arg(name));
    return *f;
}

QVariant DataSetRows::value(const QString& name) const { return toVariant(field(name).value()); }

QStringList DataSetRows::fieldNames() const {
    QStringList names;
    for (int i = 0; i < ds_.FieldCount(); ++i)
        names << QString::fromStdString(ds_.Fields(i).FieldName());
    return names;
}

QString fieldDisplayText(const db::Field& f) {
    if (!f.displayFormat().empty())
        return report::displayText(toVariant(f.value()), QString::fromStdString(f.displayFormat()));
    return QString::fromStdString(f.asString());
}

QString DataSetRows::displayText(const QString& name) const { return fieldDisplayText(field(name)); }

std::shared_ptr<Document> generateOver(Report& report, db::DataSet& dataSet) {
    DataSetRows rows(dataSet);
    RowSource* before = report.data;
    report.data = &rows;
    try {
        auto doc = report.generate();
        // The previous source goes back before rows is destroyed, so the report does not keep a
        // pointer to a dead local.
        report.data = before;
        return doc;
    } catch (...) {
        report.data = before;
        throw;
    }
}

std::shared_ptr<Document> generateOverOpened(Report& report, db::DataSet& dataSet) {
    dataSet.Close();
    dataSet.Open();
    // Closes after generateOver has returned or thrown, when DataSetRows has already gone back to
    // its row.
    struct Fecha {
        db::DataSet& d;
        ~Fecha() { d.Close(); }
    } fecha{dataSet};
    return generateOver(report, dataSet);
}

} // namespace orbek::report
