#pragma once
// What a record form changed in the row it was opened on: "" when nothing (no data column differs
// from the value read and no change is cached), else the columns with their new and read values.
#include "platform/db/db.h"

#include <string>

namespace orbek::test {

inline std::string LinhaAlterada(db::DataSet& Linha) {
    std::string mudou;
    if (Linha.UpdatesPending()) mudou += "(alteração no cache) ";
    for (const auto& c : Linha.fieldList())
        if (c->kind() == db::FieldKind::Data && c->value().toString() != c->oldValue().toString())
            mudou += c->name() + "=" + c->value().toString() + " (lido " + c->oldValue().toString() + ") ";
    return mudou;
}

} // namespace orbek::test
