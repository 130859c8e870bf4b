#pragma once
// The weighing report of a batch ("RELATORIO DE PESAGENS", layout G): 66 lines of 80 columns, a
// short header on every page, the weighings in two condensed columns of 56 rows (lines 9 to 64),
// the last page split n - n div 2 / n div 2, and a summary per species and quality with the
// condemned carcasses ("TF", "CONSERVA" and any condemnation with a discount) apart.
#include "platform/textprint/text_printer.h"
#include "weighing/romaneio_texto.h"

#include <string>
#include <vector>

namespace orbek {

struct ContextoRomaneio;

struct CabecalhoLayoutG {
    std::string dataAbate;    // "dd/mm/yyyy"
    std::string assessor, pecuarista;
    double lote = 0;          // NUMERO_LOTE
    std::string horaInicio;   // "hh:mm", empty without a start
    std::string horaFim;      // "hh:mm", empty without an end
};

// A weighing in report order (sort key, product text, total weight descending).
struct PesagemLayoutG {
    double numero = 0;        // position in that order, from 1
    std::string produto;      // species and quality (or class), condemnation; 20 characters
    double peso1 = 0, peso2 = 0, total = 0;
};

// A line of the summary, normal group first.
struct ResumoLayoutG {
    std::string especie;      // product text (18), condemned: with "-" and the typification
    bool condenado = false;
    double quantidade = 0, peso = 0, media = 0;
    int posicaoGrupo = 0, totalLinha = 0;   // position in the group (from 1) and its lines
    double quantidadeGrupo = 0, pesoGrupo = 0, mediaGrupo = 0;
    double quantidadeTotal = 0, pesoTotal = 0, mediaTotal = 0;
};

struct DadosLayoutG {
    CabecalhoLayoutG cabecalho;
    std::vector<PesagemLayoutG> pesagens;
    std::vector<ResumoLayoutG> resumo;
};

// The batch's header, weighings and summary (three statements).
DadosLayoutG LeDadosLayoutG(double IdLoteAbate);

// The report on an open page of 66 x 80. PorLote prints the summary's head counts as "0000"
// (the per-batch file) instead of "0000.0".
void EscreveRomaneioLayoutG(PaginaRomaneio& Pagina, const DadosLayoutG& Dados, bool PorLote);

// On the purchase-order screen's open printer.
void ImprimeRomaneioLayoutG(ContextoRomaneio& C);
// The per-batch report: 66 x 80, printed when Imprime, else written as the text file Arquivo.
void ImprimeRomaneioLayoutGLote(textprint::TextPrinter& Impressora, bool Imprime, const std::string& Arquivo,
                                double IdLoteAbate);

} // namespace orbek
