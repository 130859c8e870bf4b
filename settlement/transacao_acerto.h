#pragma once
// One transaction of "Data_Base" for a settlement step that writes several rows: its own when none
// is open (committed at the end), else a savepoint inside the caller's (the caller commits). Any
// failure takes back all the step wrote and is raised again.
#include "platform/db/database.h"
#include "platform/db/transacao.h"

#include <utility>

namespace orbek {

template <class F>
void EmTransacaoAcerto(const char* Ponto, F&& Passo) {
    db::EmTransacao(db::databaseByAlias(db::kDataBaseAlias), Ponto, std::forward<F>(Passo));
}

} // namespace orbek
