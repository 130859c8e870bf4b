#pragma once
// Notation and rules shared by the per-bank rules classes: fixed-width fields, the check-digit
// shorthands, the answers of banks without remittance or return files, and the two groups of
// banks that share their check digit and free field.
#include "boleto/bo_modelo.h"
#include "frame/rotinas.h"

#include <string>
#include <string_view>

namespace orbek::bo {

// X[n]: right-aligned, zeros on the left (a longer text keeps its last n characters).
inline std::string Z(std::string_view Texto, int n) { return AjustarCampo(Texto, n, false, '0'); }
// X[n, blanks right]: left-aligned, blanks on the right (cut to the first n characters).
inline std::string BrancosDireita(std::string_view Texto, int n) { return AjustarCampo(Texto, n, true, ' '); }
// X[n, blanks left]: right-aligned, blanks on the left.
inline std::string BrancosEsquerda(std::string_view Texto, int n) { return AjustarCampo(Texto, n, false, ' '); }
// X[n, zeros right]: left-aligned, zeros on the right.
inline std::string ZerosDireita(std::string_view Texto, int n) { return AjustarCampo(Texto, n, true, '0'); }
// The title's our number in the bank's field of n digits, zeros on the left; a number with more
// significant digits than the field is refused, never cut.
std::string NN(const TboTitulo& Titulo, int n);
// The same fields appended to a short text (a free field or a check digit's input being put together).
// (A text of digits is fitted in place; anything else by AjustarCampoEm.)
inline CampoCurto& PoeZ(CampoCurto& Destino, std::string_view Texto, int n)
{
    if (n <= 0 || !Destino.appendDigitos(Texto, static_cast<std::size_t>(n), false, '0'))
        AjustarCampoEm(Destino, Texto, n, false, '0');
    return Destino;
}
inline CampoCurto& PoeZerosDireita(CampoCurto& Destino, std::string_view Texto, int n)
{
    if (n <= 0 || !Destino.appendDigitos(Texto, static_cast<std::size_t>(n), true, '0'))
        AjustarCampoEm(Destino, Texto, n, true, '0');
    return Destino;
}
CampoCurto& PoeNN(CampoCurto& Destino, const TboTitulo& Titulo, int n);
// The first n characters of a text as stored.
std::string Primeiros(std::string_view Texto, std::size_t n);
// The text without blanks and control characters at both ends.
std::string Aparado(std::string_view Texto);
bool EmBranco(std::string_view Texto);
// The assignor code (7 or more): CodigoCedente[7] when shorter than 8 characters, else the code
// fitted at its own length.
std::string CodigoSeteOuMais(const TboCedente& Cedente);
// The box "Agência / Código Cedente" as CodigoAgencia[4] + "-" + DigitoAgencia + "/" + Codigo + "-" +
// DigitoCodigoCedente, with the assignor code already fitted by the bank.
std::string AgenciaECedente(const TboCedente& Cedente, std::string_view Codigo);

inline std::string Mod10(std::string_view x) { return DigitoModulo10Cobranca(x); }
inline std::string Mod11(std::string_view x, int PesoMaximo) { return DigitoModulo11Cobranca(x, PesoMaximo, false); }
inline char Mod10c(std::string_view x) { return CaractereModulo10Cobranca(x); }
inline char Mod11c(std::string_view x, int PesoMaximo) { return CaractereModulo11Cobranca(x, PesoMaximo); }
int Rest11(std::string_view x, int PesoMaximo);
// Two-digit year of today's date.
std::string AnoAtualDoisDigitos();

// Refusals of the banks whose boletos have no remittance or return file here.
[[noreturn]] void RecusarRemessa(std::string_view Codigo, std::string_view Nome);
[[noreturn]] void RecusarRetorno(std::string_view Codigo, std::string_view Nome);
// The return refusal worded as a remittance one (banks 347 and 604).
[[noreturn]] void RecusarRetornoComoRemessa(std::string_view Codigo, std::string_view Nome);

// The free field of a bank's short-text operation that always gives it, as a text.
std::string CampoLivreTexto(bool (*Em)(const TboTitulo&, CampoCurto&), const TboTitulo& ATitulo);

// Agency-wallet-agreement group (banks 707, 224, 246, 212, 643, 604).
std::string DigitoAgenciaCarteiraConvenio(const TboTitulo& ATitulo);
std::string CampoLivreAgenciaCarteiraConvenio(const TboTitulo& ATitulo);
bool CampoLivreAgenciaCarteiraConvenioEm(const TboTitulo& ATitulo, CampoCurto& f);

// Wallet-our-number group (banks 237, 329, 457, 094): the digit of x ("P" for remainder 1).
std::string DigitoCarteiraNossoNumero(std::string_view x);
// x = Carteira[2] + NossoNumero[11], the plain case of banks 237, 329 and 457.
std::string DigitoCarteiraNossoNumero11(const TboTitulo& ATitulo);
// CodigoAgencia[4] + Carteira[2] + NossoNumero[11] + Codigo[7] + "0".
std::string CampoLivreAgenciaCarteiraNossoNumero(const TboTitulo& ATitulo, std::string_view Codigo);
void CampoLivreAgenciaCarteiraNossoNumeroEm(const TboTitulo& ATitulo, std::string_view Codigo, CampoCurto& f);
// The same with the account number: CodigoAgencia[4] + Carteira[2] + NossoNumero[11] + NumeroConta[7] + "0".
std::string CampoLivreAgenciaCarteiraNossoNumeroConta(const TboTitulo& ATitulo);

} // namespace orbek::bo
