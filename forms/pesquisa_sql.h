#pragma once
// The statements of the lookup dialogs: the caller's statement wrapped between the section
// markers, the search condition (column, case mode, operator) with the typed value always bound as
// the parameter :WordSearch, and the order column. No widget here.
#include "forms/title_sort.h"
#include "platform/db/field.h"
#include "platform/db/lines.h"
#include "platform/db/value.h"

#include <string>
#include <string_view>
#include <vector>

namespace orbek {

// Style of a lookup: without or with the search panel.
enum pgStyle { pgSingle, pgWordSearch };

// The parameter that carries the typed search value.
inline constexpr const char* kParametroPesquisa = "WordSearch";

// How text is compared: both sides in capitals, both in small letters, or as typed.
enum class ModoComparacao { Maiusculas, Minusculas, Identico };

// Operator lists of the search: TF_PesquisaGlobal2 starts with "Contendo", TF_PesquisaGlobal5 (and
// its report variant) with "Iniciado"; positions 4 to 9 are the comparisons.
const std::vector<std::string>& OperadoresPesquisa2();
const std::vector<std::string>& OperadoresPesquisa5();

// The comparison part of a search condition and the value bound to :WordSearch.
struct ComparacaoPesquisa {
    std::string texto;  // "LIKE :WordSearch", "<= :WordSearch", ...
    db::Value valor;
};

// Contendo / Iniciado / Finalizado: LIKE with "%" around, after or before the trimmed value; the
// comparisons: the operator and the trimmed value. Any other operator raises (only the operators
// of the lists reach the statement).
ComparacaoPesquisa MontaPredicado(std::string_view operador, std::string_view valor);

// A result column as the search names it.
struct ColunaPesquisa {
    std::string nomeSql;  // the column quoted as the server names it
    db::FieldType tipo = db::FieldType::String;
};
ColunaPesquisa colunaPesquisa(const db::Field& campo);

// The line "WHERE <column expression> <comparison>" and its value. The column is compared as text
// (numbers with the decimal comma, dates as dd/mm/yyyy) in the case modes and for the LIKE
// operators; as typed (Idêntico) a comparison keeps the column's own type and the value is read as
// a number or a date when it is one.
ComparacaoPesquisa MontaCondicao(const ColunaPesquisa& coluna, ModoComparacao modo, std::string_view operador,
                                 std::string_view texto);

// The caller's statement between "SELECT * FROM (" and ") T" (or the given head and tail), then the
// WHERE and ORDER BY marker lines.
void EnvolveSql(db::Lines& sql, const std::string& inicio, const std::string& SQL, const std::string& fim);

// Replaces the search condition: the lines from the last WHERE marker line up to the last ORDER BY
// marker line go, then the WHERE marker and linhaWhere take their place. Gives the index of
// linhaWhere.
int TrocaCondicao(db::Lines& sql, const std::string& linhaWhere);

// An order or flag column given by name as the result shows it: a name in capitals that the server
// would fold (an unquoted column) is given in small letters; any other name as written. Quoted.
std::string colunaPorNome(std::string_view nome);

// Trimmed of blanks and control characters.
std::string aparaPesquisa(std::string_view texto);

} // namespace orbek
