#pragma once
// One transaction of "Data_Base" for a settlement step that writes several rows: its own when none
// is open (committed at the end), else a savepoint inside the caller's (the caller commits). Any
// failure takes back all the step wrote and is raised again.
#include "platform/db/database.h"

#include <string>
#include <utility>

namespace orbek {

template <class F>
void EmTransacaoAcerto(const char* Ponto, F&& Passo) {
    db::Database& banco = db::databaseByAlias(db::kDataBaseAlias);
    const bool propria = !banco.InTransaction();
    if (propria)
        banco.StartTransaction();
    else
        banco.execute(std::string("savepoint ") + Ponto);
    try {
        std::forward<F>(Passo)();
    } catch (...) {
        if (propria) {
            if (banco.InTransaction()) banco.Rollback();
        } else if (banco.InTransaction()) {
            banco.execute(std::string("rollback to savepoint ") + Ponto);
        }
        throw;
    }
    if (propria)
        banco.Commit();
    else
        banco.execute(std::string("release savepoint ") + Ponto);
}

} // namespace orbek
