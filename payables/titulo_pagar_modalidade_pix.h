#pragma once
// The PIX key of a payment instruction, by its key type ("01" Telefone, "02" E-mail, "03"
// CPF/CNPJ, "04" Chave Aleatória, "05" Dados Bancários): the longest key, the keys accepted while
// typing, the telephone prefix, the check when the key is left and the form the key is stored in.
// No widgets: the four PIX entries of the modality dialog and the row checks call these.
#include <string>

namespace orbek {

// 14, 77, 14, 40, 40; 40 with no (or another) type.
int TamanhoChavePix(const std::string& Tipo);

// Whether a typed character goes in: for "01" and "03" only the digits 0 to 9 and backspace (8).
bool AceitaTeclaChavePix(const std::string& Tipo, char32_t Tecla);

// The key box's text before a key goes in: on "01", a single digit becomes "+55" and that digit;
// any other text (or type) stays as it is.
std::string PrefixoTelefonePix(const std::string& Tipo, const std::string& Texto);

// The check when the key is left (an empty or blank key always passes). Raises a Refusal (error
// box) with the dialog's texts: "02" without "@"; "03" whose length is neither 11 nor 14; "03" of
// 11 or 14 characters whose CPF or CNPJ check digits are wrong.
void ChecaChavePix(const std::string& Tipo, const std::string& Chave);

// The key as stored once it passed: e-mail ("02") and random ("04") keys in lower case (the
// directory's form), every other key in upper case.
std::string FormaGravadaChavePix(const std::string& Tipo, const std::string& Chave);

inline constexpr const char* kChaveEmailPixIncorreta = "O padrão do Tipo Chave E-mail está incorreto\r\nFavor verificar.";
inline constexpr const char* kChaveCpfCnpjPixTamanho = "Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!\r\nFavor verificar.";

} // namespace orbek
