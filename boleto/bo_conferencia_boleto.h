#pragma once
// The last check of a filled boleto before it is printed: the our-number, the barcode and the
// digitable line are worked out from the boleto and every digit is checked again (lengths, digits
// only, the general and field check digits, the line and the barcode saying the same, the bank,
// due-date factor and value the boleto carries). A boleto that fails is not printed: the check
// refuses naming the title and what is wrong.
#include <string>
#include <string_view>

namespace orbek {

class TboTitulo;

// True when Texto is not empty and holds only the digits 0 to 9 (our-numbers, barcodes, codes).
bool TextoSoDigitos(std::string_view Texto);

// Checks the boleto of the title Documento (its number, for the message); refuses on the first
// fault. Returns the digitable line (digits only) that was checked.
std::string ConfereBoletoAntesDeImprimir(TboTitulo& Boleto, const std::string& Documento);

} // namespace orbek
