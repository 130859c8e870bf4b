#pragma once
// The settlement list without its screen: the statements of the list and of its two totals (with
// the producer-note and settlement-situation markers), the search's parameters from what the
// search dialog holds, and the colour rule of a row. The screens call these; tests and the
// benchmark drive them directly.
#include "platform/db/db.h"

#include <QDate>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace orbek {

// The list (one row per purchase order released for invoicing), its totals by heads and value, and
// the sums of the purchase and settled values. Each holds the markers "/*FILTRO*/" (producer-note
// filter) and "/*FILTRO2*/" (settlement-situation filter inside "Valor Total Acerto").
std::vector<std::string> SqlListaFaturamento();
std::vector<std::string> SqlTotalOrdemCompraFaturamento();
std::vector<std::string> SqlTotalGeralFaturamento();

// What replaces the markers when "Visualizar Todos" is clear: only orders with producer notes, and
// only settlements made through the settlement record. When it is checked both stay comments.
inline constexpr const char* kMarcadorFiltroNotas = "/*FILTRO*/";
inline constexpr const char* kMarcadorFiltroAcerto = "/*FILTRO2*/";
inline constexpr const char* kFiltroNotasProdutor =
    "AND EXISTS(SELECT * FROM ORBEK_PEC.NOTA_FISCAL_PRODUTOR WHERE NOTA_FISCAL_PRODUTOR.ID_ORDEM_COMPRA_GADO = "
    "C.ID_ORDEM_COMPRA_GADO)";
inline constexpr const char* kFiltroAcertoRegistro = "and a.situacao_acerto = 'C'";

// The search dialog's choices as the search reads them.
struct CriteriosFaturamento {
    double Empresa = 0;
    double CodigoAssessor = 0;     // the adviser code field (0: any)
    double Assessor = 0;           // its entity id
    double CodigoPecuarista = 0;   // the rancher code field (0: any)
    double Proprietario = 0;       // its entity id
    std::optional<double> Especie; // the species chosen (none when the lookup shows no text)
    double OrdemCompra = 0;        // the order-number field (0: any)
    std::optional<QDate> DataInicial, DataFinal;  // empty when the edit is cleared
    bool SelecionarData = true;
    int TipoData = 1;  // 0 "Ordem de Compra", 1 "Abate", 2 "Fechamento", 3 "Emissão"
    // "Pendentes", "Fechadas", "Recebidas", "Calculadas", "Aprovadas", "Canceladas".
    std::array<bool, 6> Situacoes = {false, false, true, false, false, false};
};

// "Data Inicial não pode ser maior que a Data Final!" (warning) when the start date is later than
// the end date.
void ValidaPeriodoFaturamento(const CriteriosFaturamento& c);

// The texts of the three queries for a search: each statement with its markers replaced or kept.
void PreparaConsultasFaturamento(db::Query& Lista, db::Query& TotalOrdemCompra, db::Query& TotalGeral,
                                 bool VisualizarTodos);
// Binds the search's parameters on one of the three queries (all bound, none spliced).
void AplicaParametrosFaturamento(db::Query& Query, const CriteriosFaturamento& c);

// The colour of a list row by its settlements: none or nothing settled and no released lot in a
// pen "Pendente" (black); all notes cancelled "Cancelada" (RGB 145, 61, 4); all printed or
// cancelled "Impressa" (green); else "Faturada" (blue).
enum class CorFaturamento { Pendente, Cancelada, Impressa, Faturada };
CorFaturamento CorLinhaFaturamento(double OrdensCompra, double VlLiquido, double QtdLtAbate, double Impressa,
                                   double Cancelada);

} // namespace orbek
