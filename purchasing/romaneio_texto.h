#pragma once
// The text slips of a slaughter batch (layouts G, I, J, K, L and the standard one) on the order
// screen's text printer. For G, K, L and the standard slip the caller opens the printer (page of
// RotaLayoutRomaneio) and closes it after; I and J set up, open and close it themselves.
#include "platform/textprint/text_printer.h"

#include <string>

class QWidget;

namespace orbek {

// Writes the slip of layout Layout (upper case; "" the standard one) for the batch.
void ImprimeRomaneioTexto(const std::string& Layout, textprint::TextPrinter& RDprint, double IdLoteAbate,
                          QWidget* Owner);

}  // namespace orbek
