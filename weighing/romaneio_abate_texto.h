#pragma once
// The slaughter slips of a batch ("ROMANEIO DE ABATE", layouts I and J): 66 lines of 90 columns at
// 12 characters per inch, a header on every page, one line per head in slaughter order with its
// halves, total and arrobas after the company's weight discount (layout J also prints the
// discounted weights in bold), and a summary per species, typification, class and discount.
#include "platform/textprint/text_printer.h"
#include "weighing/romaneio_texto.h"

#include <string>
#include <vector>

namespace orbek {

struct ContextoRomaneio;

struct CabecalhoAbateTexto {
    std::string razaoEmpresa, dataImpressa, dataAbate, pecuarista, usuario, assessor, fazenda, cidade;
    double lote = 0, contrato = 0;
};

struct CabecaAbateTexto {
    double sequenciaAbate = 0;   // 0 without a slaughter registration
    std::string especie;
    double peso1 = 0, peso2 = 0, pesoTotal = 0;
    double peso1Descontado = 0, peso2Descontado = 0, pesoTotalDescontado = 0, pesoArroba = 0;
    std::string classificacao;   // the typification
    std::string faixaPeso;       // the weight class
};

struct GrupoAbateTexto {
    std::string especie, destino, classificacao;   // species, typification, weight class
    double desconto = 0, qtdeCabecas = 0, pesoBruto = 0, quebraPeso = 0, pesoLiquido = 0;
    double mediaKg = 0, mediaKgArroba = 0;
};

struct TotaisAbateTexto {
    double qtdeCabecas = 0, pesoBruto = 0, pesoLiquido = 0, quebraPeso = 0, mediaKg = 0;
};

struct DadosAbateTexto {
    CabecalhoAbateTexto cabecalho;
    std::vector<CabecaAbateTexto> cabecas;
    std::vector<GrupoAbateTexto> grupos;
    TotaisAbateTexto totais;   // zero without heads
};

// The batch's header, heads and summary. Layout I takes the rancher, the property and its city from
// the batch's own header (the settlement's entry-note supplier, else the receipt's owner; the
// settlement's property, else the receipt's), layout J from the order.
DadosAbateTexto LeDadosAbateTexto(double IdLoteAbate, bool LayoutI);

// The slip on an open page of 66 x 90 at 12 cpi; LayoutJ adds the discounted weights, the
// typification and the weight loss.
void EscreveRomaneioAbateTexto(PaginaRomaneio& Pagina, const DadosAbateTexto& Dados, bool LayoutJ);

// The slips with their own printer frame: printed when Imprime, else written as the text file.
void ImprimeRomaneioLayoutI(textprint::TextPrinter& Impressora, bool Imprime, const std::string& Arquivo,
                            double IdLoteAbate);
void ImprimeRomaneioLayoutJ(textprint::TextPrinter& Impressora, bool Imprime, const std::string& Arquivo,
                            double IdLoteAbate);

} // namespace orbek
