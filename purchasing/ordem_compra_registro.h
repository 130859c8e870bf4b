#pragma once
// The purchase-order record: the statement of the list's order query MainTable (one row per order
// of orbek_pec.ordem_compra_gado with tipo_registro "C", with the parties, property, values,
// logistics and the calendar columns campo_resource and NUMERO_DESCRICAO_OC), the statements that
// write the row back, the totals query over the same filter, and the filter itself.
//
// The filter is the same text in both queries, so the totals always count the orders listed. Every
// filter value is a bound parameter.
#include "platform/db/db.h"

#include <array>
#include <string>
#include <vector>

namespace orbek {

// The statement of MainTable (program tag "/*PRG# 3356*/"), as lines.
std::vector<std::string> SqlOrdemCompra();

// SQL of a CPF or CNPJ as the screens and documents show it, from an expression giving its digits
// only: up to 11 digits a CPF "999.999.999-99", more a CNPJ "99.999.999/9999-99"; null without
// digits. SqlTipoDocumento: 'CPF' or 'CNPJ' for the same digits (null without digits).
std::string SqlDocumentoFormatado(const std::string& digitos);
std::string SqlTipoDocumento(const std::string& digitos);
// The totals of the orders of the same filter: "QUANTIDADE" (orders), "TOTAL BOI" and "TOTAL VACA"
// (item heads of male and female species), "TOTAL REAIS" (sum of average weight x price per
// arroba x heads, rounded to 2 places).
std::vector<std::string> SqlTotalOrdemCompra();

// Gives MainTable its statement, cached updates and the update object with the modify, insert and
// delete statements of orbek_pec.ordem_compra_gado. The situation written is that of "Situação",
// the field the screens change.
void ConfiguraOrdemCompra(db::Query& MainTable, db::UpdateSQL& UPD_MainTable);
void ConfiguraTotalOrdemCompra(db::Query& Q_TotalOrdemCompra);

// The parameters of the filter of MainTable and Q_TotalOrdemCompra.
struct FiltroOrdemCompra {
    double Empresa = 0;
    double IdLinhaProducao = 0;  // 0: every line
    double Assessor = 0;         // assessor entity; 0: any (an order without assessor counts as 0)
    double Proprietario = 0;     // rancher entity; 0: any
    int ProprietarioNota = 0;    // 1: Proprietario is the supplier of the order's settlement note
    double IdEspecieGado = 0;    // orders with an item of this species; 0: any
    double IdOrdemCompraGado = 0;  // one order; 0: any
    // 1 restricts the purchase, slaughter, closing or emission date to DataInicio .. DataFim.
    int OrdemCompra = 0, Abate = 0, Fechamento = 0, Emissao = 0;
    db::DateTime DataInicio, DataFim;
    // SITUACAO1 .. SITUACAO6; an empty one matches nothing.
    std::array<std::string, 6> Situacoes;
};

// The situations in the order of SITUACAO1 .. SITUACAO6 of the list's standard search.
extern const std::array<const char*, 6> SituacoesPadrao;

// The standard search of the calendar: every order of the company and line, in any situation,
// whose slaughter date lies in Inicio .. Fim.
FiltroOrdemCompra FiltroPadrao(double Empresa, double IdLinhaProducao, db::DateTime Inicio, db::DateTime Fim);

// Writes every parameter of the filter into the query (closing it first).
void AplicaFiltro(db::Query& Query, const FiltroOrdemCompra& Filtro);

// The next order number (orbek_pec.SQ_ORDEM_COMPRA_GADO).
double ProximaOrdemCompra();
// The number of stored orders (of any company) whose slaughter date is Data (day and time as
// stored); 0 when the count finds no row ("/*PRG# 7184*/").
double PosicaoCalendario(const db::Value& DataAbate);

} // namespace orbek
