#pragma once
// One unit of database work that writes several rows: a transaction of its own when the
// connection has none (committed by Confirma), else a savepoint inside the caller's transaction
// (released by Confirma; the caller owns the commit). Desfaz, or leaving the scope without
// Confirma (an error), takes back everything the unit wrote.
#include "platform/db/database.h"
#include "platform/db/dataset.h"
#include "platform/db/query.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace orbek::db {

class UnidadeTransacao {
public:
    UnidadeTransacao(Database& Banco, std::string Ponto);
    ~UnidadeTransacao();
    UnidadeTransacao(const UnidadeTransacao&) = delete;
    UnidadeTransacao& operator=(const UnidadeTransacao&) = delete;
    void Confirma();
    void Desfaz();

private:
    Database* banco_;
    std::string ponto_;
    bool propria_;
    bool aberta_ = true;
};

// Runs Passo as one unit: all it wrote stays, or (on any error, raised again) none of it.
template <class F>
void EmTransacao(Database& Banco, std::string Ponto, F&& Passo) {
    UnidadeTransacao unidade(Banco, std::move(Ponto));
    std::forward<F>(Passo)();
    unidade.Confirma();
}

// The values typed in a data set's current row, kept before a save: when the save fails, Devolve
// puts the row back in edit (a failed apply leaves it posted in the cache) with what was typed, so
// the checks' own corrections made during the failed save are not kept.
class LinhaDigitada {
public:
    explicit LinhaDigitada(DataSet& Dados);
    void Devolve();

private:
    DataSet* dados_;
    std::vector<std::pair<std::string, Value>> valores_;
};

// Saves a cached-updates query's row being typed and its pending changes in one transaction (or
// inside the caller's): AntesDoPost runs while the row is still in edit or insert (numbers taken
// under their locks, the checks before saving), then the post and the apply. On any error
// everything is taken back, the row returns to edit with what was typed and the error is raised
// again. Nothing to save (browse, no pending change): nothing happens.
// DepoisDoApply runs after the row is written, inside the same transaction (a move of the
// database that the row's save calls for).
void GravaRegistro(Query& Dados, const std::function<void()>& AntesDoPost,
                   const std::function<void()>& DepoisDoApply = {});

} // namespace orbek::db
