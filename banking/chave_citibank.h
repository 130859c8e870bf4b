#pragma once
// The key of a Citibank payment as its file carries it: the "PAY" record's company document
// number (26-40, 15 digits), which the bank returns in the company number of its CNAB 240 return
// (read by the generic reader). Items and transfers have keys of their own sequences, so one
// number may name both: an item's key goes as it is, a transfer's with a 9 in the first of the 15
// digits. Keys have at most 14 digits, so no item's number ever starts with that 9.
#include <optional>
#include <string>
#include <string_view>

namespace orbek::citibank {

// The 15 digits of the company document number of the item (Transferencia false) or transfer of
// key Chave (trimmed); nothing when the key is not 1 to 14 digits.
std::optional<std::string> DocumentoEmpresaCitibank(std::string_view Chave, bool Transferencia);

// The transfer a returned company number names (its digits, the bank's padding zeros ignored): the
// key's 15 digits with the 9 read as 0; nothing when the number is an item's.
std::optional<std::string> TransferenciaDoDocumentoCitibank(std::string_view Digitos);

} // namespace orbek::citibank
