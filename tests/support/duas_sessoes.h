#pragma once
// Two users on one record: a copy of a screen's open query on another session (the same statement,
// parameter values and update object), and the race of two saves of one row changing different
// fields, each read before the other saved.
#include "platform/db/db.h"

#include <string>

namespace orbek::test {

inline void CopiaConsulta(db::Query& Origem, db::Query& Copia) {
    Copia.Close();
    Copia.SQL().setText(Origem.SQL().Text());
    for (int i = 0; i < Origem.ParamCount(); ++i) Copia.ParamByName(Origem.Params(i).name()).setValue(Origem.Params(i).value());
    Copia.setCachedUpdates(true);
    Copia.setUpdateObject(Origem.UpdateObject());
    Copia.Open();
}

struct Alteracao {
    const char* campo;
    db::Value valor;
};

// A and B are on the row whose Chave field holds Valor. A changes its field and saves; then B
// changes its own and saves. Returns what B's save answered ("gravou" when it went through).
inline std::string SegundaGravacao(db::Query& A, db::Query& B, const char* Chave, const db::Value& Valor,
                                   const Alteracao& DeA, const Alteracao& DeB) {
    for (db::Query* q : {&A, &B})
        if (!q->Locate(Chave, Valor)) return "registro não encontrado";
    A.Edit();
    A.FieldByName(DeA.campo).setValue(DeA.valor);
    A.Post();
    A.ApplyUpdates();
    A.CommitUpdates();
    B.Edit();
    B.FieldByName(DeB.campo).setValue(DeB.valor);
    B.Post();
    try {
        B.ApplyUpdates();
    } catch (const db::DatabaseError& e) {
        return e.what();
    }
    B.CommitUpdates();
    return "gravou";
}

} // namespace orbek::test
