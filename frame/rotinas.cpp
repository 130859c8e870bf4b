/*
 * Gathers the helpers for text shaping, number parsing and rounding, check digits, digests and
 * encoding. Padding and cutting work on decoded characters, not UTF-8 bytes, so an accented letter
 * counts as one column; they share aparado, preencheAntes and corta. The check-digit functions
 * share two weighted sums and differ in how they turn the remainder into a digit. The weighted
 * modulus-11 sum trusts its input, so its callers either filter the digits or run exigeDigitos
 * first, which throws ErroConversao.
 */
#include "frame/rotinas.h"

#include "platform/records/record.h"

#include <openssl/evp.h>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace orbek {

namespace {

[[noreturn]] void erroInteiro(char32_t c)
{
    throw ErroConversao("'" + utf8::codifica(c) + "' não é um valor inteiro válido");
}

// A plain range test: the locale plays no part, and no byte of an accented UTF-8 character can
// pass as a digit.
bool ehAsciiDigito(char c) { return c >= '0' && c <= '9'; }

int digitoAscii(char c)
{
    // The cast to unsigned char keeps a byte above 127 from being sign-extended into a huge
    // character code.
    if (!ehAsciiDigito(c))
        erroInteiro(static_cast<unsigned char>(c));
    return c - '0';
}

// The text's characters as 8-bit codes; a code above 255 cannot be taken as one byte.
std::string bytesLatin1(std::string_view texto)
{
    std::string saida;
    saida.reserve(texto.size());
    for (char32_t c : utf8::decodifica(texto)) {
        // Refused rather than cut to its low byte, which would make two different texts yield the
        // same bytes.
        if (c > 0xFF)
            throw ErroConversao("Caractere '" + utf8::codifica(c) +
                                "' fora da faixa de um byte (código acima de 255)");
        // Each character becomes one byte: "ç", two bytes in UTF-8, is stored as the single byte
        // E7.
        saida.push_back(static_cast<char>(c));
    }
    return saida;
}

// Sum of the digits of `digitos` read from the right with weights 2, 3, ... pesoMaximo, then 2
// again. Characters are already known to be digits.
long somaPesos2aN(std::string_view digitos, int pesoMaximo)
{
    // Whole rounds of the weights 2..pesoMaximo from the right (only 2 when pesoMaximo is below 3),
    // so no weight is carried from digit to digit.
    const std::size_t volta = pesoMaximo > 2 ? static_cast<std::size_t>(pesoMaximo) - 1 : 1;
    long soma = 0;
    const char* fim = digitos.data() + digitos.size();
    for (std::size_t resta = digitos.size(); resta > 0;) {
        // The last round may be shorter. "1234" with pesoMaximo 9 fits in one round: 4*2 + 3*3 +
        // 2*4 + 1*5 = 30.
        const std::size_t n = resta < volta ? resta : volta;
        for (std::size_t k = 0; k < n; ++k)
            soma += static_cast<long>(fim[-1 - static_cast<std::ptrdiff_t>(k)] - '0') * static_cast<long>(k + 2);
        fim -= n;
        resta -= n;
    }
    return soma;
}

// Modulus-10 sum of the digits of a text (other characters skipped): weights 2, 1, 2, ... from the
// right; a two-digit product adds its two digits.
long somaModulo10(std::string_view texto)
{
    // The doubled digit with its own two digits already added: 7 gives 14, then 1 + 4 = 5.
    static constexpr long kDobro[10] = {0, 2, 4, 6, 8, 1, 3, 5, 7, 9};
    long soma = 0;
    bool dobra = true;
    for (auto it = texto.rbegin(); it != texto.rend(); ++it) {
        // A skipped character must not flip the weight, so "12-3" sums like "123": 6 + 2 + 2 = 10.
        if (!ehAsciiDigito(*it))
            continue;
        const int d = *it - '0';
        soma += dobra ? kDobro[d] : d;
        dobra = !dobra;
    }
    return soma;
}

// Checks that every character is a digit (raising the conversion error otherwise).
void exigeDigitos(std::string_view texto)
{
    for (char c : texto)
        digitoAscii(c);
}

// Removes blanks only, not tabs or line breaks. A text of blanks ends with both limits at 0 and
// gives an empty result.
std::u32string apara(std::u32string_view t)
{
    std::size_t ini = 0, fim = t.size();
    while (fim > ini && t[fim - 1] == U' ')
        --fim;
    while (ini < fim && t[ini] == U' ')
        ++ini;
    return std::u32string(t.substr(ini, fim - ini));
}

std::u32string aparado(std::string_view Texto) { return apara(utf8::decodifica(Texto)); }

std::string preencheAntes(std::string_view Texto, int Tamanho, char preenchimento)
{
    const std::u32string t = aparado(Texto);
    // Signed on purpose: a text longer than the field gives a negative gap and no padding, where
    // unsigned sizes would wrap round. The text itself is then returned whole, not cut.
    const auto falta = static_cast<long>(Tamanho) - static_cast<long>(t.size());
    std::string s;
    if (falta > 0)
        s.assign(static_cast<std::size_t>(falta), preenchimento);
    return s + utf8::codifica(t);
}

// Cuts decoded characters, so the result never ends in the middle of a UTF-8 sequence. A negative
// width counts as zero.
std::string corta(std::u32string t, int Tamanho)
{
    if (Tamanho < 0)
        Tamanho = 0;
    if (t.size() > static_cast<std::size_t>(Tamanho))
        t.resize(static_cast<std::size_t>(Tamanho));
    return utf8::codifica(t);
}

const char* const nomesMeses[12] = {"Janeiro", "Fevereiro", "Março",    "Abril",
                                    "Maio",    "Junho",     "Julho",    "Agosto",
                                    "Setembro", "Outubro",  "Novembro", "Dezembro"};

} // namespace

// ---------------------------------------------------------------------------------------------
// Text shaping
// ---------------------------------------------------------------------------------------------

std::string SomenteNumeros(std::string_view Texto)
{
    std::string s;
    for (char c : Texto)
        if (ehAsciiDigito(c))
            s.push_back(c);
    return s;
}

// Works directly on bytes, which is enough here because a blank's byte never occurs inside a
// multi-byte UTF-8 character.
std::string AparaDireita(std::string_view Texto)
{
    std::size_t fim = Texto.size();
    while (fim > 0 && Texto[fim - 1] == ' ')
        --fim;
    return std::string(Texto.substr(0, fim));
}

std::string AparaEsquerda(std::string_view Texto)
{
    std::size_t ini = 0;
    while (ini < Texto.size() && Texto[ini] == ' ')
        ++ini;
    return std::string(Texto.substr(ini));
}

std::string AparaTexto(std::string_view Texto)
{
    return AparaEsquerda(AparaDireita(Texto));
}

std::string AlinhaDireita(std::string_view Texto, int Tamanho)
{
    return preencheAntes(Texto, Tamanho, ' ');
}

std::string AlinhaDireitaCorta(std::string_view Texto, int Tamanho)
{
    std::u32string t = aparado(Texto);
    // A negative width is raised to 0 before the cast, which would otherwise turn it into an
    // enormous size. The cut keeps the beginning even though the field is right-aligned: "12345"
    // in 3 gives "123".
    if (t.size() > static_cast<std::size_t>(std::max(Tamanho, 0)))
        return corta(std::move(t), Tamanho);
    return AlinhaDireita(Texto, Tamanho);
}

std::string AlinhaEsquerda(std::string_view Texto, int Tamanho)
{
    const std::u32string t = aparado(Texto);
    std::string s = utf8::codifica(t);
    // Counted in characters and not in the bytes of s, so "São" in 5 gets two blanks although it
    // takes four bytes.
    const auto falta = static_cast<long>(Tamanho) - static_cast<long>(t.size());
    if (falta > 0)
        s.append(static_cast<std::size_t>(falta), ' ');
    return s;
}

std::string AlinhaEsquerdaCorta(std::string_view Texto, int Tamanho)
{
    std::u32string t = aparado(Texto);
    if (t.size() > static_cast<std::size_t>(std::max(Tamanho, 0)))
        return corta(std::move(t), Tamanho);
    return AlinhaEsquerda(Texto, Tamanho);
}

std::string Centraliza(std::string_view Texto, int Tamanho)
{
    const std::u32string t = aparado(Texto);
    // Only the left side is filled and an odd blank is dropped: "abc" in 8 gets (8 - 3) / 2 = 2
    // blanks in front and none behind. A text wider than the field comes back trimmed but whole.
    const long brancos = (static_cast<long>(Tamanho) - static_cast<long>(t.size())) / 2;
    std::string s;
    if (brancos > 0)
        s.assign(static_cast<std::size_t>(brancos), ' ');
    return s + utf8::codifica(t);
}

std::string PreencheZeros(std::string_view Texto, int Tamanho)
{
    return preencheAntes(Texto, Tamanho, '0');
}

std::string RepeteCaractere(char32_t Caractere, int Quantidade)
{
    std::string s;
    if (Quantidade <= 0)
        return s;
    const std::string c = utf8::codifica(Caractere);
    s.reserve(c.size() * static_cast<std::size_t>(Quantidade));
    for (int i = 0; i < Quantidade; ++i)
        s += c;
    return s;
}

std::string RepeteTexto(std::string_view Texto, int Quantidade)
{
    std::string s;
    for (int i = 0; i < Quantidade; ++i)
        s += Texto;
    return s;
}

std::string ApagaTrecho(std::string_view Texto, int Inicio, int Quantidade)
{
    std::u32string t = utf8::decodifica(Texto);
    // Inicio counts characters from 1. A start outside the text or a count of zero or less returns
    // the text unchanged.
    if (Inicio < 1 || static_cast<std::size_t>(Inicio) > t.size() || Quantidade <= 0)
        return std::string(Texto);
    // A count reaching past the end erases up to the end: "abcdef" from 2 for 3 gives "aef", from
    // 5 for 9 gives "abcd".
    t.erase(static_cast<std::size_t>(Inicio - 1), static_cast<std::size_t>(Quantidade));
    return utf8::codifica(t);
}

std::string RetiraAcentos(std::string_view Texto)
{
    std::u32string t = utf8::decodifica(Texto);
    records::retiraAcentos(t);
    return utf8::codifica(t);
}

std::string Numero15Digitos(std::string_view Texto)
{
    // The digits without their leading zeros, gathered in one pass (a document number's text fits
    // the local buffer), then zeros in front up to 15.
    char local[40];
    std::string longo;
    char* digitos = local;
    // The size of the whole text, separators included, is an upper bound for its digits, so either
    // buffer can hold all of them.
    if (Texto.size() > sizeof local) {
        longo.resize(Texto.size());
        digitos = longo.data();
    }
    std::size_t n = 0;
    for (const char c : Texto)
        if (ehAsciiDigito(c) && (n > 0 || c != '0'))
            digitos[n++] = c;
    // The max keeps the subtraction from going below zero: 4 digits get 11 zeros, while more than
    // 15 digits get none and are kept whole. A text without digits gives fifteen zeros.
    std::string d(std::max<std::size_t>(n, 15) - n, '0');
    d.append(digitos, n);
    return d;
}

std::string NomeMesExtenso(int Mes)
{
    // The check guards the table lookup below, which has entries for 1 to 12 only.
    if (Mes < 1 || Mes > 12)
        throw std::out_of_range("Mês inválido: " + std::to_string(Mes));
    return nomesMeses[Mes - 1];
}

std::string NomeMes(int Mes)
{
    return NomeMesExtenso(Mes);
}

std::string CodificaURL(std::string_view Texto)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    static constexpr std::string_view mantidos = "@!$'()*-._";
    std::string s;
    // Three output bytes per input byte is the worst case, when every byte is escaped.
    s.reserve(Texto.size() * 3);
    for (char ch : Texto) {
        const auto b = static_cast<unsigned char>(ch);
        // Works byte by byte, so an accented letter gives one escape per UTF-8 byte: "ç" becomes
        // "%C3%A7". A blank becomes "+", and a literal "+" is escaped so the two stay distinct.
        if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') ||
            (b < 0x80 && mantidos.find(ch) != std::string_view::npos)) {
            s.push_back(ch);
        } else if (ch == ' ') {
            s.push_back('+');
        } else {
            s.push_back('%');
            s.push_back(hex[b >> 4]);
            s.push_back(hex[b & 0x0F]);
        }
    }
    return s;
}

// ---------------------------------------------------------------------------------------------
// Numbers and values
// ---------------------------------------------------------------------------------------------

double TextoParaNumero(std::string_view Texto, double Padrao)
{
    // Drop the thousands separators and the surrounding blanks.
    std::string t;
    // Every point goes, wherever it stands: "1.234,56" reads as 1234.56 and "1.5" as 15. Only the
    // comma marks decimals.
    for (char c : Texto)
        if (c != '.')
            t.push_back(c);
    const std::string a = AparaTexto(t);

    // [sign] digits [, digits] [e [sign] digits], with at least one digit in the mantissa.
    std::string numero;
    std::size_t i = 0;
    if (i < a.size() && (a[i] == '+' || a[i] == '-')) {
        // A leading plus is accepted but not copied, because std::from_chars does not take one.
        if (a[i] == '-')
            numero.push_back('-');
        ++i;
    }
    // Counts digits on both sides of the comma, so ",5" and "5," are numbers while "," or a lone
    // sign gives Padrao.
    int digitosMantissa = 0;
    while (i < a.size() && ehAsciiDigito(a[i])) {
        numero.push_back(a[i++]);
        ++digitosMantissa;
    }
    if (i < a.size() && a[i] == ',') {
        // std::from_chars expects a point whatever the locale, so the comma is rewritten here.
        numero.push_back('.');
        ++i;
        while (i < a.size() && ehAsciiDigito(a[i])) {
            numero.push_back(a[i++]);
            ++digitosMantissa;
        }
    }
    if (digitosMantissa == 0)
        return Padrao;
    if (i < a.size() && (a[i] == 'e' || a[i] == 'E')) {
        numero.push_back('e');
        ++i;
        if (i < a.size() && (a[i] == '+' || a[i] == '-'))
            numero.push_back(a[i++]);
        int digitosExpoente = 0;
        while (i < a.size() && ehAsciiDigito(a[i])) {
            numero.push_back(a[i++]);
            ++digitosExpoente;
        }
        // An "e" with no digits after it makes the whole text invalid; the mantissa is not used on
        // its own.
        if (digitosExpoente == 0)
            return Padrao;
    }
    // Anything left over, such as the unit in "12 kg", rejects the text instead of returning the
    // part read so far.
    if (i != a.size())
        return Padrao;

    double valor = 0;
    const char* fimTexto = numero.data() + numero.size();
    const auto [fim, erro] = std::from_chars(numero.data(), fimTexto, valor);
    // A well-formed number too large for a double, such as "1e999", fails here and gives Padrao.
    if (erro != std::errc() || fim != fimTexto || !std::isfinite(valor))
        return Padrao;
    return valor;
}

double Truncar(double Valor) { return static_cast<double>(records::decimalEscalado(Valor, 2)) / 100.0; }

// Rounds to Casas places with exact ties going to the even neighbour: 0.125 to two places becomes
// 12.5, then 12, then 0.12, while 0.375 becomes 37.5, then 38, then 0.38.
double Arredonda(double Valor, int Casas)
{
    const double potencia = std::pow(10.0, Casas);
    const double x = Valor * potencia;
    // Infinity, NaN or a product that overflows returns the value as it came.
    if (!std::isfinite(x))
        return Valor;
    // floor goes downwards for negatives too, so the fraction is never negative: -2.5 gives -3 and
    // 0.5, and the tie then goes up to the even -2.
    const double baixo = std::floor(x);
    const double fracao = x - baixo;
    double inteiro;
    if (fracao > 0.5)
        inteiro = baixo + 1;
    else if (fracao < 0.5)
        inteiro = baixo;
    else
        inteiro = std::fmod(baixo, 2.0) == 0 ? baixo : baixo + 1;
    return inteiro / potencia;
}

void DecompoeDataHora(std::array<std::uint16_t, 7>& Partes, db::DateTime DataHora)
{
    // decode fills ints, so the parts pass through these variables before they are narrowed to the
    // 16-bit array.
    int ano, mes, dia, hora, minuto, segundo, milissegundo;
    DataHora.decode(ano, mes, dia, hora, minuto, segundo, milissegundo);
    Partes = {static_cast<std::uint16_t>(ano),    static_cast<std::uint16_t>(mes),
              static_cast<std::uint16_t>(dia),    static_cast<std::uint16_t>(hora),
              static_cast<std::uint16_t>(minuto), static_cast<std::uint16_t>(segundo),
              static_cast<std::uint16_t>(milissegundo)};
}

db::Value PrimeiroNaoNulo(const db::Value& Valor, const db::Value& Alternativo)
{
    return Valor.isNull() ? Alternativo : Valor;
}

db::Value EscolheValor(const db::Value& Condicao, const db::Value& SeVerdadeiro, const db::Value& SeFalso)
{
    // Both alternatives are already evaluated when the call is made, so this cannot stand in for a
    // conditional that must skip one of them.
    return Condicao.toBool() ? SeVerdadeiro : SeFalso;
}

// ---------------------------------------------------------------------------------------------
// Check digits and digests
// ---------------------------------------------------------------------------------------------

int RestoModulo11(std::string_view Texto, int PesoMaximo)
{
    // Has to precede the sum, which subtracts '0' from each character without looking at it. An
    // empty text passes and gives remainder 0.
    exigeDigitos(Texto);
    return static_cast<int>(somaPesos2aN(Texto, PesoMaximo) % 11);
}

std::string Modulo11(std::string_view Texto, int PesoMaximo, bool SomenteResto)
{
    const long resto = RestoModulo11(Texto, PesoMaximo);
    if (SomenteResto)
        return std::to_string(resto);
    // Remainders 0 and 1 would give 11 and 10, which are not single digits, so both become "0".
    // "1234" with weights up to 9 sums to 30, leaves 8 and gives "3".
    return std::to_string(resto > 1 ? 11 - resto : 0);
}

// Unlike RestoModulo11, ignores characters that are not digits instead of raising an error. A base
// other than 10 or 11 returns 0, which cannot be told from a real check digit 0.
int DigitoModulo(std::string_view Texto, int Base)
{
    if (Base != 10 && Base != 11)
        return 0;
    // The digits only; the modulus-10 sum skips the rest itself.
    const long soma = Base == 10 ? somaModulo10(Texto) : somaPesos2aN(SomenteNumeros(Texto), 9);
    // In base 10, "12" sums 4 + 1 = 5 and gives 5; "123" sums to 10 and takes the zero case, since
    // 10 - 0 would not be one digit.
    const long r = soma % Base;
    if (r == 0)
        return 0;
    if (Base == 10)
        return static_cast<int>(10 - r);
    // Remainder 1 would give 10 and is folded to 0, so in base 11 both 0 and 1 end as 0.
    return r == 1 ? 0 : static_cast<int>(11 - r);
}

std::string DigitoModulo11Peso7(std::string_view Texto)
{
    // Trims and zero-fills up to 7 but does not cut, so the length still has to be tested. The
    // digit check comes first, after which bytes and characters are the same count.
    const std::string t = PreencheZeros(Texto, 7);
    exigeDigitos(t);
    if (t.size() > 7)
        throw ErroConversao("'" + t + "' tem mais de 7 dígitos");
    static constexpr int pesos[7] = {2, 7, 6, 5, 4, 3, 2};
    int soma = 0;
    for (int i = 0; i < 7; ++i)
        soma += (t[static_cast<std::size_t>(i)] - '0') * pesos[i];
    // "1234567" sums 2 + 14 + 18 + 20 + 20 + 18 + 14 = 106, remainder 7, digit "4".
    const int r = soma % 11;
    return std::to_string(r <= 1 ? 0 : 11 - r);
}

bool ValidaCodigoBarras(std::string_view Codigo)
{
    // A wrong length is answered with false, but a text of 44 bytes with a non-digit raises
    // ErroConversao, so callers must expect both.
    if (Codigo.size() != 44)
        return false;
    exigeDigitos(Codigo);
    // Positions 1-4 and 6-44, weights 2..9 counted from position 44 leftwards.
    char semDv[43];
    // The fifth position holds the check digit itself and is left out, so the weights run on from
    // position 6 to position 4 without a gap.
    Codigo.copy(semDv, 4, 0);
    Codigo.copy(semDv + 4, 39, 5);
    const long r = somaPesos2aN(std::string_view(semDv, 43), 9) % 11;
    // Remainders 0, 1 and 10 all give 1, so the digit is never 0: remainder 2 gives 9 and
    // remainder 9 gives 2.
    const int dv = (r == 0 || r == 1 || r == 10) ? 1 : static_cast<int>(11 - r);
    return dv == Codigo[4] - '0';
}

bool ValidaLinhaDigitavel(std::string_view Linha)
{
    if (Linha.size() != 47)
        return false;
    exigeDigitos(Linha);
    struct Campo {
        std::size_t inicio, tamanho, posDv;
    };
    // Zero-based start, length and check-digit position of the three fields; each check digit
    // directly follows its field. The fifteen positions from 32 on are only required to be digits.
    static constexpr Campo campos[3] = {{0, 9, 9}, {10, 10, 20}, {21, 10, 31}};
    for (const Campo& c : campos)
        if (DigitoModulo(Linha.substr(c.inicio, c.tamanho), 10) != Linha[c.posDv] - '0')
            return false;
    return true;
}

void SHA1Texto(std::string_view Texto, DigestSHA1& Digest)
{
    // The digest covers one byte per character, so an accented text gives a different value from
    // hashing its UTF-8 bytes. A character above 255 raises ErroConversao before any hashing.
    const std::string bytes = bytesLatin1(Texto);
    unsigned int tamanho = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), Digest.data(), &tamanho, EVP_sha1(), nullptr) != 1 ||
        tamanho != Digest.size())
        throw std::runtime_error("Falha ao calcular o SHA-1");
}

void DigestParaHex(const DigestSHA1& Digest, std::string& Texto)
{
    static constexpr char hex[] = "0123456789abcdef";
    // The output text is replaced, not appended to. Each of the 20 bytes gives two lower-case
    // characters, high half first.
    Texto.clear();
    Texto.reserve(40);
    for (std::uint8_t b : Digest) {
        Texto.push_back(hex[b >> 4]);
        Texto.push_back(hex[b & 0x0F]);
    }
}

// Indexed by the six-bit value with the digits first, so a standard Base64 decoder, whose alphabet
// starts with the letters, reads this output wrongly.
const std::string_view AlfabetoCodifica64 =
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz+/";

// Takes bits from the left, six at a time, and adds no "=" at the end. "A" is 65: its top six bits
// are 16, "G"; the two left over, 01, are shifted to 16 as well, so the result is "GG".
std::string Codifica64(std::string_view Texto)
{
    const std::string bytes = bytesLatin1(Texto);
    std::string s;
    s.reserve(bytes.size() * 4 / 3 + 2);
    unsigned acumulador = 0;
    int bits = 0;
    for (char ch : bytes) {
        bits += 8;
        acumulador = (acumulador << 8) | static_cast<unsigned char>(ch);
        while (bits > 5) {
            bits -= 6;
            s.push_back(AlfabetoCodifica64[acumulador >> bits]);
            // Keeps just the bits not yet written. At most five remain between bytes, so the
            // accumulator never outgrows its type and the index stays below 64.
            acumulador &= (1u << bits) - 1;
        }
    }
    // One or two input bytes beyond a multiple of three leave two or four bits, which are filled
    // with zeros on the right to make the last character.
    if (bits > 0)
        s.push_back(AlfabetoCodifica64[acumulador << (6 - bits)]);
    return s;
}

} // namespace orbek
