#pragma once
// The standard slip's variants: layout K, printed by the purchase-order screen from its own
// statements, and the per-batch slip of the settlement e-mail, which reads a batch by itself and
// runs its own printer frame (printed, or written as a text file). Both print the standard slip's
// body and totals with their own header (no sequence; the date on the "QUANTIDADE:" line) and
// masks; the per-batch slip counts whole heads.
#include "platform/textprint/text_printer.h"
#include "weighing/romaneio_dados.h"
#include "weighing/romaneio_padrao.h"

#include <string>

namespace orbek {

struct ContextoRomaneio;

// Masks of layout K and of the per-batch slip.
VarianteRomaneio VarianteRomaneioLayoutK();
VarianteRomaneio VarianteRomaneioLote();

// What the per-batch slip reads of a batch by itself: its header (the settlement's entry-note
// supplier as rancher, else the first receipt's owner; the settlement's property, else the
// receipt's, with that property's city; the heads received from that receipt's order and
// property into the batch), its weighing rows, and totals that count each weighing as one head
// under its own typification and quality, plus the batch's sanitary-slaughter heads. The head
// range is always the batch's first and last weighing (0 to 0 without weighings).
struct FaixaRomaneioLote {
    double primeira = 0, ultima = 0;
};

class FonteRomaneioLote : private FaixaRomaneioLote, public FonteRomaneioOrdemCompra {
public:
    FonteRomaneioLote(double CodigoEmpresa, double IdLoteAbate);
};

// The header of a batch as the per-batch slip reads it (the first row of its header statement).
CabecalhoRomaneio CabecalhoLoteRomaneio(double IdLoteAbate);

// Layout K on the purchase-order screen's open printer (sub-layout by layout_pesagem_carcaca).
void ImprimeRomaneioLayoutK(ContextoRomaneio& C);

// The per-batch slip: 66 lines of 90 columns at 10 characters per inch; printed through the set-up
// when Imprime, else written as the text file Arquivo; the printer closed however it ends.
void ImprimeRomaneioPadraoLote(textprint::TextPrinter& Impressora, bool Imprime, const std::string& Arquivo,
                               double CodigoEmpresa, double IdLoteAbate);

} // namespace orbek
