/*
 * Turns a payment key into the 15-digit number the bank carries and recovers a transfer's key from
 * a returned one, both by the same width and mark.
 */
#include "banking/chave_citibank.h"

namespace orbek::citibank {

namespace {
constexpr std::size_t kDigitosDocumento = 15;
constexpr char kMarcaTransferencia = '9';
} // namespace

std::optional<std::string> DocumentoEmpresaCitibank(std::string_view Chave, bool Transferencia) {
    const auto b = Chave.find_first_not_of(' ');
    if (b == std::string_view::npos) return std::nullopt;
    const std::string_view chave = Chave.substr(b, Chave.find_last_not_of(' ') - b + 1);
    // Keys stop at 14 digits so that one padding zero remains for the mark to overwrite: 123
    // becomes 000000000000123, or 900000000000123 for a transfer.
    if (chave.size() >= kDigitosDocumento || chave.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    std::string documento(kDigitosDocumento - chave.size(), '0');
    documento += chave;
    if (Transferencia) documento[0] = kMarcaTransferencia;
    return documento;
}

std::optional<std::string> TransferenciaDoDocumentoCitibank(std::string_view Digitos) {
    const auto i = Digitos.find_first_not_of('0');
    if (i == std::string_view::npos) return std::nullopt;
    const std::string_view numero = Digitos.substr(i);
    if (numero.size() != kDigitosDocumento || numero[0] != kMarcaTransferencia) return std::nullopt;
    return "0" + std::string(numero.substr(1));
}

} // namespace orbek::citibank
