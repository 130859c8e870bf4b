#pragma once
// A data set whose rows live only in memory: declare the fields, CreateDataSet(), then append,
// edit and delete as on any data set. Cached updates apply to nothing.
#include "platform/db/dataset.h"

namespace orbek::db {

class MemTable : public DataSet {
public:
    MemTable() = default;
    // Declare fields with addField(), then:
    void CreateDataSet() { Open(); }
    void EmptyDataSet();  // removes every row (the data set stays open)

protected:
    void openRows() override;
    void applyRow(UpdateKind, const std::vector<Value>&, const std::vector<Value>*) override {}
};

} // namespace orbek::db
