#pragma once
// The standard weighing slip (sub-layouts "LAYOUT_A" two weighings per line, "LAYOUT_B",
// "LAYOUT_C", "LAYOUT_D", any other value as "LAYOUT_C") and layout L, written on a slip's page
// from a data source. Generated weighings (not weighed) carry the mark "M" right after their total
// weight on every body line.
#include "weighing/romaneio_dados.h"
#include "weighing/romaneio_texto.h"

#include <string>

namespace orbek {

// The masks and columns that the standard slip's variants change.
struct VarianteRomaneio {
    std::string totalPecas = "00000.0";       // "Total Pecas:" half-carcass count
    std::string cabecas = "00000.0";          // heads on a "QUANT. DE ANIMAIS:" line
    std::string pesoAnimais = "#,##0.00";     // total weight on that line ("LAYOUT_B": pesoAnimaisB)
    std::string pesoAnimaisB = "########0.00";
    std::string pesoResumo = "#,##0.00";      // the "RESUMO" line's total weight
    std::string quantidade = "0000.0";        // tables' heads
    std::string quantidadeClasseB = "0000.0"; // "LAYOUT_B" class table's heads
    std::string pesoTabela = "#,##0.00";      // tables' weights ("LAYOUT_B": pesoTabelaB)
    std::string pesoTabelaB = "########0.00";
    int colunaSigla = 68;                     // one-per-line body: acronym column
    bool sequenciaAbate = true;               // one-per-line body: slaughter sequence at col 71
};

// The mark of a generated weighing, printed right after its total.
inline constexpr const char* kMarcaPesagemGerada = "M";

// The standard slip on an open page (the caller opened the printer); SubLayout compared in upper
// case. Resets the page cursor first.
void EscreveRomaneioPadrao(PaginaRomaneio& Pagina, FonteRomaneio& Fonte, const std::string& SubLayout,
                           const VarianteRomaneio& Variante = {});
// The standard slip's variants with the short header (layout K without "DESTINO:", the per-batch
// slip with it): the company's name first in "LAYOUT_A", the header, body and totals with the
// variant's masks. Resets the page cursor first.
void EscreveRomaneioVariante(PaginaRomaneio& Pagina, FonteRomaneio& Fonte, const std::string& SubLayout,
                             const VarianteRomaneio& Variante, bool ComDestino);
// Layout L on an open page.
void EscreveRomaneioLayoutL(PaginaRomaneio& Pagina, FonteRomaneio& Fonte);

// Pieces of the slips, for the variants that reuse them.
// Header rows (from the line after the current one), remarks, rule; the body starts after it.
void EscreveCabecalhoPadrao(PaginaRomaneio& Pagina, const CabecalhoRomaneio& C, const std::string& SubLayout);
// The short header of layout L and the variants (from the line after the current one): the date
// on the "QUANTIDADE:" line at col 35, no sequence, "DESTINO:" only when asked; remarks and rule.
void EscreveCabecalhoCurto(PaginaRomaneio& Pagina, const CabecalhoRomaneio& C, const std::string& SubLayout,
                           bool ComDestino);
// Body rows, closing rule included.
void EscreveCorpoPadrao(PaginaRomaneio& Pagina, FonteRomaneio& Fonte, const std::string& SubLayout,
                        const VarianteRomaneio& Variante);
// "Total Pecas", "TOTAL GERAL", per-species blocks or the layout-D table, "RESUMO".
void EscreveTotaisPadrao(PaginaRomaneio& Pagina, FonteRomaneio& Fonte, const std::string& SubLayout,
                         const VarianteRomaneio& Variante);

// The slip's date and time: the start when there is one, else the slaughter date and "00:00".
std::string DataRomaneio(const CabecalhoRomaneio& C);
std::string HoraRomaneio(const CabecalhoRomaneio& C);

} // namespace orbek
