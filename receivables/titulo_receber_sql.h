#pragma once
// The receivable-title list's statement without a screen: the query Q_Titulo_Receber with its
// optional sections and the "==" operator placeholder of the free criteria, the statements of
// Upd_Titulo_Receber, the 22 search fields with their bound values, and the ORDER BY built from
// the grid's sorted columns.
#include "forms/criterio_lista.h"
#include "platform/db/db.h"

#include <string>
#include <utility>
#include <vector>

namespace orbek {

// The marker the ORDER BY list replaces; the statement's last line.
inline constexpr const char* kOrdenacaoTituloReceber = "/*ORDENACAO*/";

// Every optional section of Q_Titulo_Receber (A, B, C, D, F, U, E, 00 to 21).
const std::vector<std::string>& SecoesTituloReceber();

// Gives Query the list's statement (tag "/*PRG #4049*/", every section on, as designed) with the
// laid-out parameters (ABERTO, VENCIDO, LIQUIDADO "'S'", CHAVE 0, EMPRESA 43, the rest null),
// cached updates and the statements of Upd.
void ConfiguraTituloReceber(db::Query& Query, db::UpdateSQL& Upd);

// The 22 items of "&Campo" in order (position = section number; 21 is the period).
const std::vector<CampoCriterio>& CamposCriterioReceber();
inline constexpr int kCampoPeriodoReceber = 21;
inline constexpr int kCampoBoletoGerado = 20;

// The operators of item n: only "Entre" for the period; "=", "<", "<=", ">", ">=", "<>" for the
// numbers and dates; "Contendo", "Iniciado", "Finalizado" before them for the others.
std::vector<std::string> OperadoresCampoReceber(int Item);

// In every line holding the item's section, "==" becomes LIKE or the chosen operator, which must
// be one of the item's operators (anything else is refused and nothing changes).
void AplicaOperadorCriterioReceber(db::Query& Query, int Item, const std::string& Operador);

// "sim" in any case becomes "Sim"; "não" or "nao" becomes "Não"; anything else as it is.
std::string NormalizaBoletoGerado(const std::string& Texto);

// The value bound for item n (not the period): "Boleto Gerado" trimmed; other texts cased as
// asked and trimmed, with the operator's wildcards; numbers (pt-BR, "1.234,50") and dates
// (dd/mm/yyyy) read whatever the workstation's locale. A text that does not convert is refused
// with a message naming the field, except for "Borderô" and "No. Ordem Venda", which read as 0.
db::Value ValorCriterioReceber(int Item, const std::string& Texto, CaixaCriterio Caixa, const std::string& Operador);

// The ORDER BY list of the grid's sorted columns (field name, descending), in sort order: each
// name followed by " ASC" or " DESC", joined by ","; empty for none. Only a field of Campos (the
// query's own columns) is taken; anything else is refused.
std::string OrdenacaoTituloReceber(const std::vector<std::pair<std::string, bool>>& Colunas,
                                   const std::vector<std::string>& Campos);

// Ordering before opening: a statement without the marker is cut at its first "ORDER BY" and gets
// an empty line and the marker; then, with an ORDER BY list, the marker becomes " ORDER BY " + it.
void AplicaOrdenacaoTituloReceber(db::Query& Query, const std::string& Ordenacao);

} // namespace orbek
