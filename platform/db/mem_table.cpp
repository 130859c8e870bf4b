/*
 * Opens as a data set with one column for each declared data field and no rows.
 */
#include "platform/db/mem_table.h"

#include "platform/db/dataset_impl.h"

namespace orbek::db {

void MemTable::openRows() {
    for (const auto& f : fields_)
        if (f->kind() == FieldKind::Data) {
            ColInfo c;
            c.name = c.pgName = f->name();
            c.type = f->dataType();
            c.size = f->size();
            d_->cols.push_back(std::move(c));
        }
}

void MemTable::EmptyDataSet() {
    checkActive();
    // The edit is dropped first, so that it does not outlive the row that clearRows() removes.
    if (state_ == DataSetState::Edit || state_ == DataSetState::Insert) Cancel();
    d_->clearRows();
    d_->rebuildVis(-1);
    cur_ = -1;
    eof_ = bof_ = true;
    d_->notify(DataSource::Event::DataSetChanged);
}

} // namespace orbek::db
