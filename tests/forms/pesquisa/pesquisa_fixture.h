#pragma once
// The lookup-dialog tests run on the library's frame as a host would have it: loaded (the global
// dialogs exist) and its Data_Base attached to a session of the demo buyer, where a table of banks
// of the executable's own database is the data looked up.
#include "platform/db/dataset.h"
#include "platform/ui/form.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <functional>
#include <vector>
#include <string>

namespace orbek::test {

// The host's session (demo buyer), attached to the library's Data_Base.
PGconn* sessaoHost();
// Loads the library and attaches Data_Base to the host's session (again after a LibExit).
void carregaComSessao();

// Rows of pesquisa_banco (codigo, nome, valor, cadastro, ativo):
//   1 Banco do Brasil 12.5 2026-01-31 1 / 33 Santander 100 2025-12-24 1 /
//   104 Caixa Econômica 7.25 null 0 / 237 Bradesco 50 2026-02-01 1 /
//   341 Itaú Unibanco 80 2026-03-10 0 / 399 O'Brien Bank 1 null 1
inline constexpr const char* kBancos = "select codigo, nome, valor, cadastro, ativo from pesquisa_banco";
inline constexpr const char* kBancosPorCodigo =
    "select codigo, nome, valor, cadastro, ativo from pesquisa_banco order by codigo";

// Runs acao once the dialog's modal showing has started (the next event-loop turn).
void enquantoAberto(std::function<void()> acao);

// The CODIGO values of the rows of an open data set, in row order (the current row is kept).
std::vector<int> codigos(db::DataSet& dados);

} // namespace orbek::test
