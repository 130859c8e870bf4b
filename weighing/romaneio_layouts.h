#pragma once
// The weighing slip of a batch by the configured layout (LAYOUT_ROMANEIO_ORDEM_COMPRA, compared in
// upper case): one table that gives, for a value, the slip routine the purchase-order screen prints
// on its own printer with its page width, and the routine of the per-batch text file of the
// settlement e-mail.
#include "platform/textprint/text_printer.h"

#include <string>
#include <string_view>

class QWidget;

namespace orbek {

// What the purchase-order screen hands to its text slip.
struct ContextoRomaneio {
    textprint::TextPrinter* impressora = nullptr;  // the screen's RDprint1
    double codigoEmpresa = 0;   // company of the order list's Q_Empresa (0: none)
    double idLoteAbate = 0;     // the batch to print
    double primeiraCabeca = 0;  // set by the slip: the key of the batch's first weighing
    double ultimaCabeca = 0;    // the key of its last weighing (stored by the screen; 0: the slip takes it)
};

// A slip printed on the screen's printer, opened by the caller (or, for I and J, by the slip).
using RotinaRomaneioTela = void (*)(ContextoRomaneio&);
// A slip that runs its own printer frame: printed (Imprime) or written as the text file Arquivo.
using RotinaRomaneioLote = void (*)(textprint::TextPrinter& Impressora, bool Imprime, const std::string& Arquivo,
                                    double CodigoEmpresa, double IdLoteAbate);

enum class TipoRomaneio { Padrao, G, H, I, J, K, L, M, N };

struct LayoutRomaneioTexto {
    TipoRomaneio tipo = TipoRomaneio::Padrao;
    std::string valor;            // the value as compared (upper case)
    int colunas = 90;             // page width of the screen's text slip; 0: not a text slip there (H, M, N)
    bool quadroProprio = false;   // I and J open and close the printer themselves
    RotinaRomaneioTela tela = nullptr;  // null for H, M and N (report-engine reports of the screen)
    RotinaRomaneioLote lote = nullptr;  // null for H (the settlement report sends the order's PDF)
};

// The layout table.
LayoutRomaneioTexto LayoutRomaneio(std::string_view Valor);

// The slips of this unit, on the screen's open printer: the standard slip (sub-layout by
// layout_pesagem_carcaca) and layout L.
void ImprimeRomaneioPadrao(ContextoRomaneio& C);
void ImprimeRomaneioLayoutL(ContextoRomaneio& C);

// The purchase-order screen's text slip of a batch with weighings: sets the printer up for the
// layout (66 lines of its width, spooled, six lines per inch, 10 characters per inch), opens it,
// prints the slip and shows the print set-up; the printer is closed and the slip's queries freed
// however it ends. True when printed, false when the set-up was cancelled. Refuses (orbek::Refusal)
// a layout that is no text slip of the screen; other failures propagate.
bool ImprimeRomaneioTexto(std::string_view Layout, ContextoRomaneio& C, QWidget* Parent = nullptr);

// The per-batch text slip of the settlement e-mail (printed, or written as the file Arquivo).
void ImprimeRomaneioLote(std::string_view Layout, textprint::TextPrinter& Impressora, bool Imprime,
                         const std::string& Arquivo, double CodigoEmpresa, double IdLoteAbate);

} // namespace orbek
