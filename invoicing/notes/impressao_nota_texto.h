#pragma once
// The small text helpers and the text printers of the invoiced-notes screen that the configured
// note and duplicate routines use: padding (RetZero, RetRec, RetSpace, counted in characters, never
// trimmed), blank lines of the text file (pula_linha), the body observations cut in print pieces
// and the settings of the screen's text printers (every one printing through the print queue).
#include "platform/textprint/text_printer.h"

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace orbek {

// The text padded on the left with "0" up to quant characters (never cut).
std::string RetZero(std::string_view zeros, int quant);
// The text padded on the left with blanks up to quant characters (never cut).
std::string RetRec(std::string_view Rec, int quant);
// The text padded on the right with blanks up to quant characters, then cut to quant.
std::string RetSpace(std::string_view Space, int quant);
// num empty lines to the text file (nothing for 0 or less).
void pula_linha(std::ostream& F, int num);
// The body observations in pieces of Tamanho characters: characters 1..Tamanho, then the next
// Tamanho..., at most Pecas pieces, each only when the text reaches it.
std::vector<std::string> PecasTexto(std::string_view Texto, int Tamanho, int Pecas);

// The screen's text printers by name ("RDprint", "RDprint1", "RDPrintDup", "RDprint2", "RDprint3",
// "RDprint4", "RDReceituario"): their page and default pitch; an unknown name is refused.
void ConfiguraImpressoraNota(textprint::TextPrinter& Impressora, const std::string& Nome);

} // namespace orbek
