#pragma once
// The row under a data set's cursor read column by column with the row found once.
#include "platform/db/field.h"
#include "platform/db/value.h"

#include <cstdint>
#include <string_view>

struct pg_result;

namespace orbek::db {

class DataSet;

// For a walk that reads many columns of each row and changes nothing while it reads (a bank
// file's detail line): made once the cursor is on the row, it reads what the fields themselves
// read, finding the row once instead of at every read. It lasts until the data set moves or
// changes. A row that is not the server's row as read (being edited, held after a change) and a
// field that is not a column of this data set (calculated, looked up, another set's) are read
// through the field.
class RowReader {
public:
    explicit RowReader(const DataSet& ds);

    bool isNull(const Field& f) const;
    bool textView(const Field& f, std::string_view& texto) const;
    Value value(const Field& f) const;
    double asFloat(const Field& f) const;
    std::int64_t asLargeInt(const Field& f) const;
    DateTime asDateTime(const Field& f) const;

private:
    bool direct(const Field& f) const { return src_ >= 0 && f.kind() == FieldKind::Data && &f.dataSet() == ds_; }

    const DataSet* ds_;
    pg_result* res_ = nullptr;
    int src_ = -1;  // the result's row, -1 when the fields read
};

} // namespace orbek::db
