/*
 * Reads columns of a data set's current row straight from the libpq result when the row's values
 * lie there, and through the field otherwise. The constructor settles this once for the row; each
 * read then checks the field as well and falls back to the field's own reader.
 */
#include "platform/db/row_reader.h"

#include "platform/db/dataset.h"
#include "platform/db/dataset_impl.h"

namespace orbek::db {

RowReader::RowReader(const DataSet& ds) : ds_(&ds) {
    const DataSet::Impl& d = ds.impl();
    // Each early return leaves src_ at -1, which makes direct() false, so a row under
    // readOverride, being edited, missing or holding its own values is read through its fields.
    if (d.readOverride >= 0) return;
    const int ri = d.currentRec();
    if (ri < 0 || ri == d.editRec) return;
    const Rec& r = d.recs[static_cast<std::size_t>(ri)];
    if (r.vals || r.src < 0 || !d.res) return;
    res_ = d.res.get();
    src_ = r.src;
    if (src_ != d.warmedRow) d.warmServerRow(res_, src_);
}

bool RowReader::isNull(const Field& f) const {
    if (!direct(f)) return f.isNull();
    return cellIsNull(serverCell<true>(res_, src_, f.index()), f.dataType());
}

bool RowReader::textView(const Field& f, std::string_view& texto) const {
    if (!direct(f)) return f.textView(texto);
    return cellTextView(serverCell<true>(res_, src_, f.index()), f.dataType(), texto);
}

Value RowReader::value(const Field& f) const {
    if (!direct(f)) return f.value();
    const Cell c = serverCell<true>(res_, src_, f.index());
    if (c.null()) return {};
    return decodeText(ds_->impl().cols[static_cast<std::size_t>(f.index())].type, c.text(), c.len);
}

double RowReader::asFloat(const Field& f) const {
    // v is returned only once cellFloat has set it; a cell it cannot convert is left to the field.
    if (double v; direct(f) && cellFloat(serverCell<false>(res_, src_, f.index()), f.dataType(), v)) return v;
    return f.asFloat();
}

std::int64_t RowReader::asLargeInt(const Field& f) const {
    if (std::int64_t v; direct(f) && isWholeType(f.dataType()) && cellLargeInt(serverCell<true>(res_, src_, f.index()), v))
        return v;
    return f.asLargeInt();
}

DateTime RowReader::asDateTime(const Field& f) const {
    if (DateTime v; direct(f) && f.dataType() == FieldType::DateTime &&
                    cellDateTime(serverCell<true>(res_, src_, f.index()), v))
        return v;
    return f.asDateTime();
}

} // namespace orbek::db
