#pragma once
// The payable-title list's statement without a screen: the query Q_TituloPagar with its optional
// sections, the update statements of UpdateSQL1, the sections the situation flags switch on, and
// the free criterion (operators, the rewrite of its line, the bound value read as pt-BR).
#include "forms/criterio_lista.h"
#include "platform/db/db.h"

#include <string>
#include <vector>

namespace orbek {

// The 23 optional sections of Q_TituloPagar, in the order they are switched off before opening.
const std::vector<std::string>& SecoesTituloPagar();

// Gives Query the list's statement (tag "/*PRG #4043*/", every section on, as designed), cached
// updates and the statements of UpdateSQL; every parameter starts null.
void ConfiguraTituloPagar(db::Query& Query, db::UpdateSQL& UpdateSQL);

// The items of "&Campo" (the situation sections: SecoesSituacao).
const std::vector<CampoCriterio>& CamposCriterio();

// The operators of item n: "=", "<", "<=", ">", ">=", "<>" for numbers and dates; "Contendo",
// "Iniciado", "Finalizado" before them for the others.
std::vector<std::string> OperadoresCampo(int Item);

// Every line holding the section's name gets each "=" turned into "LIKE" (Contendo, Iniciado,
// Finalizado) or into the chosen operator, which must be one of the fixed list (anything else is
// refused and nothing changes).
void AplicaOperadorCriterio(db::Query& Query, int Item, const std::string& Operador);

// The value bound for item n: text trimmed and cased as asked, with "%" as the operator asks;
// numbers read with "," as decimal separator and dates as dd/mm/yyyy, whatever the workstation's
// locale. A text that is not a number or date is refused with a message naming the field.
db::Value ValorCriterio(int Item, const std::string& Texto, CaixaCriterio Caixa, const std::string& Operador);

} // namespace orbek
