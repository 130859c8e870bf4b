#pragma once
// Short reads of the settlement rule units: a statement written in the program with its values
// bound by name, on the alias "Data_Base".
#include "frame/u_orbek.h"
#include "platform/db/query.h"

#include <utility>
#include <vector>

namespace orbek {

using ParamsConsultaAcerto = ParametrosConsulta;

// Sets the statement, binds the values and opens the query.
void AbreConsultaAcerto(db::Query& q, const char* sql, const ParamsConsultaAcerto& params);
// The first column of the first row as a number; 0 when there is no row or it is null.
double NumeroConsultaAcerto(const char* sql, const ParamsConsultaAcerto& params);

} // namespace orbek
