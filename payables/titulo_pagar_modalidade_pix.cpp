/*
 * Stateless rules chosen by the exact text of the key type, so an unknown or empty type takes the
 * permissive branch: 40 characters, any keystroke, no check, upper case. The check reports by
 * throwing, and the stored form is a separate step that neither checks nor trims.
 */
#include "payables/titulo_pagar_modalidade_pix.h"

#include "frame/check_documento.h"
#include "platform/db/errors.h"

#include <QString>

namespace orbek {

namespace {

std::string aparaPix(const std::string& s) {
    const auto i = s.find_first_not_of(" \t\r\n");
    if (i == std::string::npos) return {};
    return s.substr(i, s.find_last_not_of(" \t\r\n") - i + 1);
}

} // namespace

int TamanhoChavePix(const std::string& Tipo) {
    if (Tipo == "01" || Tipo == "03") return 14;
    if (Tipo == "02") return 77;
    return 40;
}

bool AceitaTeclaChavePix(const std::string& Tipo, char32_t Tecla) {
    if (Tipo != "01" && Tipo != "03") return true;
    return (Tecla >= U'0' && Tecla <= U'9') || Tecla == 8;
}

std::string PrefixoTelefonePix(const std::string& Tipo, const std::string& Texto) {
    // The one-character test makes the prefix go in once: "1" becomes "+551", which is too long to
    // match again.
    if (Tipo == "01" && Texto.size() == 1 && Texto[0] >= '0' && Texto[0] <= '9') return "+55" + Texto;
    return Texto;
}

void ChecaChavePix(const std::string& Tipo, const std::string& Chave) {
    const std::string chave = aparaPix(Chave);
    if (chave.empty()) return;
    if (Tipo == "02" && Chave.find('@') == std::string::npos) throw Refusal(kChaveEmailPixIncorreta, Refusal::Kind::Error);
    if (Tipo != "03") return;
    // Length as typed (characters, not digits), then the registries' check digits.
    const qsizetype n = QString::fromStdString(chave).size();
    if (n != 11 && n != 14) throw Refusal(kChaveCpfCnpjPixTamanho, Refusal::Kind::Error);
    // A key without a single digit is refused here, before the check-digit functions are asked.
    const bool semDigito = chave.find_first_of("0123456789") == std::string::npos;
    if (n == 11 && (semDigito || !CPFValido(chave))) throw Refusal("CPF do Favorecido inválido !", Refusal::Kind::Error);
    if (n == 14 && (semDigito || !CGCValido(chave))) throw Refusal("CNPJ do Favorecido inválido !", Refusal::Kind::Error);
}

std::string FormaGravadaChavePix(const std::string& Tipo, const std::string& Chave) {
    // QString changes the case of accented letters too, which a byte-by-byte pass over UTF-8 would
    // miss.
    const QString c = QString::fromStdString(Chave);
    return (Tipo == "02" || Tipo == "04" ? c.toLower() : c.toUpper()).toStdString();
}

} // namespace orbek
