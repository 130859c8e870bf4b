#pragma once
// Rotinas: pure text, number and check-digit routines shared by the fixed-width prints, the
// bank-slip and payment-barcode screens and the electronic-document code. No database, no screen.
//
// Texts are UTF-8 std::string. Widths, positions and lengths count characters (code points), not
// bytes, so "São" is three characters wide. Character codes are Unicode code points, which agree
// with Latin-1 / Windows-1252 below 128 and with Latin-1 up to 255.
#include "platform/db/value.h"
#include "platform/records/encoding.h" // orbek::utf8 (decodifica, codifica, comprimento)

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace orbek {

// The number parser's conversion error: raised by the check-digit routines when a character that
// must be a digit is not one, and by other readers of numbers in text.
class ErroConversao : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// ---- Text shaping ----
std::string SomenteNumeros(std::string_view Texto);
std::string AparaDireita(std::string_view Texto);
std::string AparaEsquerda(std::string_view Texto);
std::string AparaTexto(std::string_view Texto);
std::string AlinhaDireita(std::string_view Texto, int Tamanho);
std::string AlinhaDireitaCorta(std::string_view Texto, int Tamanho);
std::string AlinhaEsquerda(std::string_view Texto, int Tamanho);
std::string AlinhaEsquerdaCorta(std::string_view Texto, int Tamanho);
std::string Centraliza(std::string_view Texto, int Tamanho);
std::string PreencheZeros(std::string_view Texto, int Tamanho);
std::string RepeteCaractere(char32_t Caractere, int Quantidade);
std::string RepeteTexto(std::string_view Texto, int Quantidade);
// Removes Quantidade characters from the 1-based position Inicio (nothing when Inicio is outside
// the text or Quantidade is not positive).
std::string ApagaTrecho(std::string_view Texto, int Inicio, int Quantidade);
std::string RetiraAcentos(std::string_view Texto);
std::string Numero15Digitos(std::string_view Texto);
// Month name for 1..12; std::out_of_range otherwise.
std::string NomeMesExtenso(int Mes);
std::string NomeMes(int Mes);
std::string CodificaURL(std::string_view Texto);

// ---- Numbers and values ----
// The text read with "," as the decimal separator and "." as the thousands separator (every "."
// is dropped); Padrao when it cannot be read. Never raises.
double TextoParaNumero(std::string_view Texto, double Padrao);
// Valor rounded to Casas decimal places, halves going to the even neighbour.
double Arredonda(double Valor, int Casas);
// Valor rounded to cents, halves away from zero (3.335 -> 3.34, -3.335 -> -3.34), on the value's
// 15 significant decimal digits so that 2.675 (held just below it) gives 2.68. The screens call it
// "Truncar"; it is the rounding of instruction complements and of item values by weight.
double Truncar(double Valor);
// Year, month, day, hour, minute, second, millisecond.
void DecompoeDataHora(std::array<std::uint16_t, 7>& Partes, db::DateTime DataHora);
// Valor unless it is null, else Alternativo.
db::Value PrimeiroNaoNulo(const db::Value& Valor, const db::Value& Alternativo);
// SeVerdadeiro when Condicao converts to true, else SeFalso.
db::Value EscolheValor(const db::Value& Condicao, const db::Value& SeVerdadeiro, const db::Value& SeFalso);

// ---- Check digits and digests ----
// Modulus 11 over the digits of Texto, weights 2..PesoMaximo from the right, cycling. With
// SomenteResto the remainder, else the check digit (11 - remainder; 0 for remainder 0 or 1).
// Raises ErroConversao on a non-digit.
std::string Modulo11(std::string_view Texto, int PesoMaximo, bool SomenteResto);
// The remainder of that sum (0..10), as a number.
int RestoModulo11(std::string_view Texto, int PesoMaximo);
// Check digit of the digits of Texto (non-digits skipped) in base 10 or 11; 0 for other bases.
int DigitoModulo(std::string_view Texto, int Base);
// Check digit of a number of at most 7 digits, weights 2,7,6,5,4,3,2 from the left.
std::string DigitoModulo11Peso7(std::string_view Texto);
// General check digit (position 5) of a 44-digit bank-slip barcode. A text of any other length is
// invalid; a non-digit raises ErroConversao.
bool ValidaCodigoBarras(std::string_view Codigo);
// The three field check digits of a 47-digit digitable line. A text of any other length is
// invalid; a non-digit raises ErroConversao.
bool ValidaLinhaDigitavel(std::string_view Linha);

using DigestSHA1 = std::array<std::uint8_t, 20>;
// SHA-1 of the text, each character taken as one byte (codes above 255 raise ErroConversao).
void SHA1Texto(std::string_view Texto, DigestSHA1& Digest);
// The digest as 40 small-letter hexadecimal digits.
void DigestParaHex(const DigestSHA1& Digest, std::string& Texto);
// 6-bit encoding of the text's characters taken as 8-bit values, with the system's own alphabet
// (digits first), no fill characters. Codes above 255 raise ErroConversao.
std::string Codifica64(std::string_view Texto);

// The alphabet used by Codifica64 (64 characters).
extern const std::string_view AlfabetoCodifica64;

} // namespace orbek
