#pragma once
// One row of the boleto selection (or of a parameter statement) as the boleto routines read it:
// column names in capitals, values as the statement gave them. A column that is absent reads as
// null, so a routine never fails on a statement that leaves a column out.
#include "platform/db/dataset.h"
#include "platform/db/value.h"

#include <map>
#include <string>
#include <string_view>

namespace orbek {

using LinhaBoleto = std::map<std::string, db::Value, std::less<>>;

// The current row of an open data set; empty when it has none.
LinhaBoleto LinhaAtual(const db::DataSet& Linhas);

// The column's value (null when absent).
const db::Value& ValorColuna(const LinhaBoleto& Linha, std::string_view Coluna);
// The column as text: numbers with the decimal comma, null as "".
std::string TextoColuna(const LinhaBoleto& Linha, std::string_view Coluna);
double NumeroColuna(const LinhaBoleto& Linha, std::string_view Coluna);

} // namespace orbek
