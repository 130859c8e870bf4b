#pragma once
// U_ORBEK: whether a boleto may be printed (homologation of the account and collection species,
// transmission of the note's electronic invoice), and the reversible text scrambler that protects
// the homologated boleto settings.
#include <string>
#include <string_view>

namespace orbek {

// True when boleto printing is homologated for the collection species and account; otherwise
// false, after a warning naming the account (Conta, its text) when Avisa is set. Note the order:
// species first, then the account key, as every caller passes them.
bool BoletoHomologado(const std::string& Conta, bool Avisa, double EspecieCobranca, double ContaCorrente);

// True when the receivable title's boleto may be printed now; shows its own warnings.
bool PodeImprimirBoletoTitulo(double SequencialTituloReceber);

// True when every boleto of the outgoing note may be printed (checks one title per account and
// collection species, warning for each that may not).
bool PodeImprimirBoletosNota(double SequencialNotaSaida);

// Reversible scrambler. Modo "E" scrambles Texto (a different text on every call: the first byte
// is random), "D" unscrambles a text produced by "E" with the same key; any other mode gives "".
// The key is ChaveExtra followed by the installation's key (ChaveEmbaralhamento()). Texts and keys
// are UTF-8; every character must have a code below 256 (ErroConversao otherwise), and a text to
// unscramble must be pairs of hexadecimal digits of at least four characters (ErroConversao
// otherwise, also for an empty text: a caller that keeps an empty stored key empty tests for it).
std::string EmbaralhaTexto(std::string_view Modo, std::string_view Texto, std::string_view ChaveExtra);

// The installation's scrambler key: the environment variable ORBEK_CHAVE_EMBARALHAMENTO when set
// and not empty, else the built-in default of 47 characters. Every place that scrambles or
// unscrambles the boleto settings must see the same value.
std::string ChaveEmbaralhamento();

} // namespace orbek
