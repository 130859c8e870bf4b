#pragma once
// Whole rows appended at the end of an open data set, for a reader that fills a data set with many
// rows: each row is left as Append, its values set and Post would leave it. Its values are set by
// data field position, converted to the field's type as setValue converts them (a value not set is
// null, as Append leaves it), and the row is kept in one step: no field events, no lookup by name
// and no notice to the controls per row; they are told once, when the fill ends. BeforePost runs
// on each row in insert state, as Post runs it. Where a row needs more (OnNewRecord, the insert
// and scroll events, AfterPost, a field's OnValidate or OnChange, a required field, a filter, a
// row written to the database at once) each row goes through Append, setValue and Post instead.
// A row refused (a value its field cannot take, BeforePost raising) is not appended and the error
// is raised; the rows before it stay.
#include "platform/db/dataset.h"

#include <cstddef>
#include <vector>

namespace orbek::db {

class RowFill {
public:
    // `rows`: how many rows are coming, for the room reserved (0: not known).
    explicit RowFill(DataSet& ds, std::size_t rows = 0);
    ~RowFill();
    RowFill(const RowFill&) = delete;
    RowFill& operator=(const RowFill&) = delete;

    // The next row's value of the data field at `field` (its index()).
    void set(int field, Value&& v);
    void set(int field, const Value& v) { set(field, Value(v)); }
    // Appends the row set so far, the cursor on it; the next row starts with every value null.
    void post();
    // The fill ends: the controls are told of the rows (once).
    void finish();

private:
    void clearRow();
    DataSet& ds_;
    std::vector<Value> row_;
    std::vector<unsigned char> given_;  // which values were set
    std::vector<FieldType> types_;      // of the data fields, for the conversion
    bool eachRow_ = false, appended_ = false, done_ = false;
};

} // namespace orbek::db
