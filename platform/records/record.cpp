/*
 * Turns typed values into fixed-width text lines laid out by a table of fields. Registro checks
 * its table once, when it is built, and derives from it a model line and a plan of steps. Linha
 * then holds one value per field, placed with poe, and montaEm walks that plan, formats each value
 * by its field's Formato and appends the line to the caller's buffer. Widths count characters, not
 * bytes, so accented text makes a line longer in bytes than in positions. Faults of the table or
 * its use raise ErroTabela; a value that does not suit its field raises ErroCampo with its
 * positions.
 */
#include "platform/records/record.h"

#include "platform/records/encoding.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <utility>
#include <variant>

namespace orbek::records {
namespace {

// Positions 5 and 5 give "5"; 5 and 8 give "5-8".
std::string posicoesRegistro(int inicio, int fim)
{
    return inicio == fim ? std::to_string(inicio) : std::to_string(inicio) + "-" + std::to_string(fim);
}

// The motive is passed without a final full stop, since one is added here. With a context the
// sentence runs on in lower case: context "Lote 1" starts it as "Lote 1: registro", an empty one
// as "Registro".
std::string textoErroCampo(const std::string& contexto, const std::string& registro, int inicio,
                           int fim, const std::string& campo, const std::string& motivo)
{
    std::string s = contexto.empty() ? "Registro" : contexto + ": registro";
    s += " \"" + registro + "\", campo \"" + campo + "\" (posições " + posicoesRegistro(inicio, fim) +
         "): " + motivo + ".";
    return s;
}

// An empty campo leaves the field out of the message, for faults that belong to the table as a
// whole. It does not return, so the checks that call it can go on as if their condition held.
[[noreturn]] void falhaTabela(const std::string& registro, const std::string& campo, const std::string& motivo)
{
    throw ErroTabela("Tabela do registro \"" + registro + "\"" +
                     (campo.empty() ? std::string() : ", campo \"" + campo + "\"") + ": " + motivo + ".");
}

// Cuts the pattern into runs of one repeated letter and accepts it when each run has a letter and
// a length that formataDataHora can write. "DDMMYYYY" is runs of 2, 2 and 4 and passes;
// "DD/MM/YYYY" stops at the slash, and "DDDD" is a single run of 4 and is refused.
bool padraoValido(std::string_view padrao, Conteudo conteudo)
{
    if (padrao.empty())
        return false;
    for (std::size_t i = 0; i < padrao.size();) {
        const char c = padrao[i];
        std::size_t n = 0;
        // The run holds at least the letter at i, so n ends at 1 or more and the outer loop moves
        // forward.
        while (i + n < padrao.size() && padrao[i + n] == c)
            ++n;
        // M belongs to both kinds: month in a date, minute in a time.
        const bool ok = conteudo == Conteudo::Data
                            ? ((c == 'D' || c == 'M') && n == 2) || (c == 'Y' && (n == 2 || n == 4))
                            : (c == 'H' || c == 'M' || c == 'S') && n == 2;
        if (!ok)
            return false;
        i += n;
    }
    return true;
}

// Expects v from 0 to 99. Higher digits are dropped (123 gives "23"), and a negative v would give
// characters that are not digits.
void poeDoisDigitos(std::string& s, int v)
{
    s.push_back(static_cast<char>('0' + (v / 10) % 10));
    s.push_back(static_cast<char>('0' + v % 10));
}

// The date or time by its pattern (checked when the table was built), one character per letter
// of the pattern, written at saida.
void formataDataHora(char* saida, db::DateTime dataHora, std::string_view padrao)
{
    int ano, mes, dia, hora, minuto, segundo, milissegundo;
    dataHora.decode(ano, mes, dia, hora, minuto, segundo, milissegundo);
    // The letter M alone does not tell month from minute. A D or a Y elsewhere in the pattern
    // makes it the month, so "MMYYYY" writes the month and "HHMM" the minute.
    const bool ehData = padrao.find('D') != std::string_view::npos ||
                        padrao.find('Y') != std::string_view::npos;
    // Holds saida by reference: each call leaves it two characters further on, where the next run
    // is written.
    auto doisDigitos = [&saida](int v) {
        *saida++ = static_cast<char>('0' + (v / 10) % 10);
        *saida++ = static_cast<char>('0' + v % 10);
    };
    for (std::size_t i = 0; i < padrao.size();) {
        const char c = padrao[i];
        std::size_t n = 0;
        while (i + n < padrao.size() && padrao[i + n] == c)
            ++n;
        switch (c) {
        case 'D': doisDigitos(dia); break;
        case 'M': doisDigitos(ehData ? mes : minuto); break;
        case 'H': doisDigitos(hora); break;
        case 'S': doisDigitos(segundo); break;
        case 'Y':
            // Year 2024 goes out as 20 and then 24 under YYYY, and as 24 under YY.
            if (n == 4) {
                doisDigitos(ano / 100);
                doisDigitos(ano % 100);
            } else {
                doisDigitos(ano % 100);
            }
            break;
        default: break;
        }
        i += n;
    }
}

// What a byte of a text field's value is, for the one pass that checks it.
constexpr unsigned kQuebraLinha = 1;     // CR or LF
constexpr unsigned kNaoAlfanumerico = 2; // neither 0 to 9 nor an ASCII letter
constexpr unsigned kAlto = 4;            // 128 or more: part of a character beyond ASCII
constexpr unsigned kNaoDigito = 8;       // not 0 to 9
constexpr unsigned kMinuscula = 16;      // a to z
// Worked out at compile time. A byte may carry several bits: 'a' is 8 + 16 = 24, '-' is 2 + 8 =
// 10, a line feed is 1 + 2 + 8 = 11, and a digit is 0.
constexpr std::array<unsigned char, 256> kClasseByte = [] {
    std::array<unsigned char, 256> t{};
    for (int b = 0; b < 256; ++b) {
        const bool digito = b >= '0' && b <= '9';
        const bool minuscula = b >= 'a' && b <= 'z';
        const bool alfanumerico = digito || minuscula || (b >= 'A' && b <= 'Z');
        t[b] = static_cast<unsigned char>((b == '\n' || b == '\r' ? kQuebraLinha : 0) |
                                          (alfanumerico ? 0 : kNaoAlfanumerico) | (b >= 0x80 ? kAlto : 0) |
                                          (digito ? 0 : kNaoDigito) | (minuscula ? kMinuscula : 0));
    }
    return t;
}();

// The union of the classes of the bytes: a set bit says that at least one byte has that property,
// not which or how many. An empty text gives 0. The cast matters because char may be signed and
// would index the table with a negative number.
unsigned classesDe(std::string_view s)
{
    unsigned classes = 0;
    for (const char ch : s)
        classes |= kClasseByte[static_cast<unsigned char>(ch)];
    return classes;
}

// Whether the treatments of f would change an ASCII text of these byte classes and size.
bool tratamentosMudam(unsigned t, int primeiros, unsigned classes, std::size_t tamanho)
{
    // Lets the caller keep the original view without copying when nothing would change. The size
    // can be compared with the cut directly because in ASCII each byte is one character.
    return ((t & tratamento::SoDigitos) && (classes & kNaoDigito)) ||
           ((t & tratamento::LetrasDigitos) && (classes & kNaoAlfanumerico)) ||
           ((t & tratamento::Maiusculas) && (classes & kMinuscula)) ||
           (primeiros > 0 && tamanho > static_cast<std::size_t>(primeiros));
}

// The treatments of f on an ASCII text, into saida, in one pass: the byte classes of the result.
unsigned trataAscii(std::string_view texto, unsigned t, int primeiros, std::string& saida)
{
    const bool soDigitos = t & tratamento::SoDigitos;
    // When both filters are asked for, digits only wins, as in the other two ways of treating a
    // text.
    const bool letrasDigitos = !soDigitos && (t & tratamento::LetrasDigitos);
    const bool maiusculas = t & tratamento::Maiusculas;
    // The limit counts characters kept, not characters read: "12.345-6" with digits only and a cut
    // of 5 gives "12345".
    const std::size_t limite = primeiros > 0 ? static_cast<std::size_t>(primeiros) : texto.size();
    saida.resize(texto.size());
    std::size_t n = 0;
    unsigned classes = 0;
    for (char c : texto) {
        if (n == limite)
            break;
        const unsigned k = kClasseByte[static_cast<unsigned char>(c)];
        if ((soDigitos && (k & kNaoDigito)) || (letrasDigitos && (k & kNaoAlfanumerico)))
            continue;
        if (maiusculas && (k & kMinuscula))
            c = static_cast<char>(c - 'a' + 'A');
        saida[n++] = c;
        // The class is taken after the change to upper case, so what is returned describes the
        // result and can be used for the checks on the field without a second pass.
        classes |= kClasseByte[static_cast<unsigned char>(c)];
    }
    saida.resize(n);
    return classes;
}

// The treatments of f on a text whose characters beyond ASCII are all Latin-1 letters and
// signs (two bytes each, as the plant's names and addresses are), into saida in one pass without
// decoding it first. False, and saida to be ignored, when the text holds any other sequence: the
// caller then takes the code points' way. The rules are those of aplicaTratamentos.
bool trataLatin1(std::string_view texto, unsigned t, int primeiros, std::string& saida, std::size_t& caracteres,
                 unsigned& classes)
{
    const bool soDigitos = t & tratamento::SoDigitos;
    const bool letrasDigitos = !soDigitos && (t & tratamento::LetrasDigitos);
    const bool semAcentos = t & tratamento::SemAcentos;
    const bool maiusculas = t & tratamento::Maiusculas;
    // Without a cut the limit is a number that the result cannot go beyond, so the same test
    // serves both cases.
    const std::size_t limite = primeiros > 0 ? static_cast<std::size_t>(primeiros) : texto.size() * 2;
    // Each character becomes at most two bytes, and each took at least one.
    saida.resize(2 * texto.size());
    // Writing goes through a raw pointer into saida, so saida must not be resized until the end,
    // and texto must not be a view of saida, whose buffer may have just moved.
    char* p = saida.data();
    caracteres = 0;
    classes = 0;
    for (std::size_t i = 0; i < texto.size() && caracteres < limite;) {
        const auto b0 = static_cast<unsigned char>(texto[i]);
        char32_t c = b0;
        if (b0 < 0x80) {
            ++i;
        } else if ((b0 == 0xC2 || b0 == 0xC3) && i + 1 < texto.size() &&
                   (static_cast<unsigned char>(texto[i + 1]) & 0xC0) == 0x80) {
            // Joins the low bits of the two bytes: C3 A7 gives (3 << 6) | 27 hex = E7 hex, the
            // letter ç. Lead bytes C2 and C3 cover code points 80 to FF hex.
            c = static_cast<char32_t>(((b0 & 0x1F) << 6) | (static_cast<unsigned char>(texto[i + 1]) & 0x3F));
            i += 2;
        } else {
            // By now saida may hold the start of the text and the two counters partial values.
            // Characters after the cut are not looked at, so a text whose odd sequence lies beyond
            // it still succeeds.
            return false;
        }
        const bool digito = c >= '0' && c <= '9';
        // The filters work on the original character, before accents are removed: with letters and
        // digits only, "São 1" becomes "So1", not "Sao1".
        if (soDigitos && !digito)
            continue;
        if (letrasDigitos && !(digito || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
            continue;
        if (semAcentos) {
            // The bank text rule: one or two ASCII characters.
            for (const char x : formaBanco(c, maiusculas)) {
                // One character may become two, so the cut can fall between them and has to be
                // tested here as well as in the outer loop.
                if (caracteres == limite)
                    break;
                *p++ = x;
                classes |= kClasseByte[static_cast<unsigned char>(x)];
                ++caracteres;
            }
            continue;
        }
        if (c < 0x80) {
            // Upper case touches a to z only. An accented letter that keeps its accent also keeps
            // its case.
            const char x = maiusculas && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : static_cast<char>(c);
            *p++ = x;
            classes |= kClasseByte[static_cast<unsigned char>(x)];
        } else {
            // Two bytes, neither a digit, a letter nor a line break.
            *p++ = static_cast<char>(0xC0 | (c >> 6));
            *p++ = static_cast<char>(0x80 | (c & 0x3F));
            // All bytes from 80 hex up share one class, so a single entry stands for both bytes
            // just written.
            classes |= kClasseByte[0x80];
        }
        ++caracteres;
    }
    saida.resize(static_cast<std::size_t>(p - saida.data()));
    return true;
}

// The treatments of a text field on its code points (a text beyond ASCII).
void aplicaTratamentos(std::u32string& t, const Formato& f)
{
    // The order of the steps is part of the result: filter, then accents and case, then the cut.
    // trataAscii and trataLatin1 follow the same order, and a change to one must be made in the
    // others, or a field's content would depend on which characters the text happens to hold.
    if (f.tratamentos & tratamento::SoDigitos) {
        std::erase_if(t, [](char32_t c) { return !(c >= '0' && c <= '9'); });
    } else if (f.tratamentos & tratamento::LetrasDigitos) {
        std::erase_if(t, [](char32_t c) {
            return !((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'));
        });
    }
    const bool semAcentos = f.tratamentos & tratamento::SemAcentos;
    const bool maiusculas = f.tratamentos & tratamento::Maiusculas;
    // Here the case is handled by formaBanco through its second argument, which is why the change
    // to upper case below is only for texts that keep their accents.
    if (semAcentos) {
        std::u32string ascii;
        ascii.reserve(t.size());
        for (const char32_t c : t)
            for (const char x : formaBanco(c, maiusculas))
                ascii.push_back(static_cast<unsigned char>(x));
        t = std::move(ascii);
    } else if (maiusculas) {
        maiusculasAscii(t);
    }
    // The cut comes last because removing accents can lengthen the text, and what must fit the
    // field is the final number of characters.
    if (f.primeiros > 0 && t.size() > static_cast<std::size_t>(f.primeiros))
        t.resize(static_cast<std::size_t>(f.primeiros));
}

// Used for the text of error messages. Fifteen significant digits hide the noise of binary
// fractions: 0.1 + 0.2 reads "0,3".
std::string textoDoNumero(double v)
{
    char buf[32];
    auto [fim, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15);
    (void)ec;
    std::string s(buf, fim);
    std::replace(s.begin(), s.end(), '.', ','); // as the plant writes numbers
    return s;
}

// Whole cents as the plant writes money: "12,50".
std::string textoCentavos(std::int64_t c)
{
    // Expects c of zero or more, since a negative remainder would not print as two digits; the
    // caller writes the minus sign itself. 1250 gives "12,50" and 5 gives "0,05".
    std::string s = std::to_string(c / 100) + ",";
    poeDoisDigitos(s, static_cast<int>(c % 100));
    return s;
}

// Takes off spaces only, not tabs or line breaks. The result is a view into s, and is empty when s
// has nothing but spaces.
std::string_view aparaBrancos(std::string_view s)
{
    const auto ini = s.find_first_not_of(' ');
    if (ini == std::string_view::npos)
        return {};
    const auto fim = s.find_last_not_of(' ');
    return s.substr(ini, fim - ini + 1);
}

} // namespace

// The base class is initialised before the members, so the message is built while the strings are
// still whole; the members then take them by move.
ErroCampo::ErroCampo(std::string contexto, std::string registro, int inicio, int fim,
                     std::string campo, std::string motivo)
    : std::runtime_error(textoErroCampo(contexto, registro, inicio, fim, campo, motivo)),
      contexto_(std::move(contexto)), registro_(std::move(registro)), inicio_(inicio), fim_(fim),
      campo_(std::move(campo)), motivo_(std::move(motivo))
{
}

// Whole cents of an amount: 12.5 gives 1250. Throws std::range_error when the amount is not finite
// or is too large.
std::int64_t centavos(double valor)
{
    return decimalEscalado(valor, 2);
}

// Rounds the decimal number that the value prints as, not its binary neighbour. 1.005 with two
// places is stored slightly below 1.005 and a plain rounding of 100.4999... would give 100; here
// its digits read 1.00500000000000 and the result is 101.
std::int64_t decimalEscalado(double valor, int casas)
{
    // casas indexes the table of powers below, which has ten entries.
    if (casas < 0 || casas > 9)
        throw std::range_error("Casas decimais fora da faixa: " + std::to_string(casas));
    static constexpr double potencias[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
    const double escala = potencias[casas];
    // Keeps the scaled result within 64 bits, whose limit is about 9.22e18. With two places the
    // value itself must stay below 9.2e16. The first test also stops infinities and NaN, which
    // have no digits to read.
    if (!std::isfinite(valor) || std::fabs(valor) >= 9.2e18 / escala)
        throw std::range_error("Valor fora da faixa de " + std::string(casas == 2 ? "centavos" : "decimais") +
                               ": " + textoDoNumero(valor));
    if (valor == 0)
        return 0;
    // A value within a millionth of a whole unit of the scale (an amount in exact cents) is that
    // unit: below 10^13 units its 15 digits cannot round it to another, so the digits are not
    // printed.
    const double escalado = std::fabs(valor) * escala;
    if (escalado < 1e13) {
        const double inteiro = std::round(escalado);
        if (std::fabs(escalado - inteiro) < 1e-6) {
            const auto r = static_cast<std::int64_t>(inteiro);
            return valor < 0 ? -r : r;
        }
    }
    // d.dddddddddddddde±XX: the 15 significant digits the value prints with.
    char buf[40];
    // Precision 14 means one digit before the point and fourteen after it. The sign is left out
    // here and put back at the end, so halves round the same way on both sides of zero.
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, std::fabs(valor), std::chars_format::scientific, 14);
    (void)ec;
    const std::string_view s(buf, static_cast<std::size_t>(ptr - buf));
    const std::size_t e = s.find('e');
    // Gathers the digits as one whole number, stepping over the point at s[1]: 1.00500000000000
    // becomes 100500000000000.
    std::int64_t mantissa = s[0] - '0';
    for (std::size_t i = 2; i < e; ++i)
        mantissa = mantissa * 10 + (s[i] - '0');
    int expoente = 0;
    // std::from_chars does not take a leading plus sign, so it is skipped; a minus sign is left
    // for it to read.
    std::from_chars(s.data() + e + (s[e + 1] == '+' ? 2 : 1), s.data() + s.size(), expoente);
    // |valor| * 10^casas = mantissa * 10^(expoente - 14 + casas)
    const int desloca = expoente - 14 + casas;
    std::int64_t resultado = 0;
    // No decimals to drop: the product fits because the range was tested above.
    if (desloca >= 0) {
        resultado = mantissa;
        for (int i = 0; i < desloca; ++i)
            resultado *= 10;
    } else if (desloca >= -15) {
        std::int64_t divisor = 1;
        for (int i = 0; i < -desloca; ++i)
            divisor *= 10;
        resultado = mantissa / divisor;
        if ((mantissa % divisor) * 2 >= divisor)
            ++resultado; // halves away from zero
    }
    return valor < 0 ? -resultado : resultado;
}

// Joins two partial formats into one. Texto, no cut and no treatments count as "not said", so
// data(...) | zerosSemData() keeps the date and its pattern from one side and the flag from the
// other, in either order. Contradictions are thrown as table errors instead of letting one side
// win.
Formato operator|(Formato a, const Formato& b)
{
    if (b.conteudo != Conteudo::Texto) {
        if (a.conteudo != Conteudo::Texto && a.conteudo != b.conteudo)
            throw ErroTabela("Formato de campo com dois conteúdos diferentes.");
        a.conteudo = b.conteudo;
        // Between two formats of the same kind, the pattern on the right is the one kept.
        a.padrao = b.padrao;
    }
    // Zero means no cut, so it neither replaces nor contradicts a cut on the other side.
    if (b.primeiros != 0) {
        if (a.primeiros != 0 && a.primeiros != b.primeiros)
            throw ErroTabela("Formato de campo com dois cortes diferentes.");
        a.primeiros = b.primeiros;
    }
    // Treatments add up: each is a bit, and repeating one changes nothing.
    a.tratamentos |= b.tratamentos;
    a.zerosSemData = a.zerosSemData || b.zerosSemData;
    return a;
}

// Each of these sets one aspect and leaves the rest neutral, ready to be joined with the |
// operator. Arguments are not checked here: Registro refuses a negative cut, or one wider than the
// field, when the table is built.
Formato primeiros(int n) { return Formato{Conteudo::Texto, 0, n, {}}; }
Formato soDigitos() { return Formato{Conteudo::Texto, tratamento::SoDigitos, 0, {}}; }
Formato letrasEDigitos() { return Formato{Conteudo::Texto, tratamento::LetrasDigitos, 0, {}}; }
Formato maiusculas() { return Formato{Conteudo::Texto, tratamento::Maiusculas, 0, {}}; }
Formato semAcentos() { return Formato{Conteudo::Texto, tratamento::SemAcentos, 0, {}}; }
Formato emCentavos() { return Formato{Conteudo::Centavos, 0, 0, {}}; }
Formato inteiro() { return Formato{Conteudo::Inteiro, 0, 0, {}}; }
Formato data(std::string_view padrao) { return Formato{Conteudo::Data, 0, 0, std::string(padrao)}; }
Formato hora(std::string_view padrao) { return Formato{Conteudo::Hora, 0, 0, std::string(padrao)}; }
// The text of a constant is kept in padrao, the member that holds the pattern for dates and times;
// conteudo tells which of the two it is.
Formato constante(std::string_view texto) { return Formato{Conteudo::Constante, 0, 0, std::string(texto)}; }
Formato zerosSemData()
{
    Formato f;
    f.zerosSemData = true;
    return f;
}
Formato brancos() { return constante(""); }
Formato zeros() { return constante(""); }

// Positions count from 1 and both ends belong to the field. Nothing is checked until the field
// enters a Registro.
Campo::Campo(int inicio_, int fim_, char tipo_, std::string titulo_, Formato formato_)
    : inicio(inicio_), fim(fim_), tipo(tipo_), titulo(std::move(titulo_)), formato(std::move(formato_))
{
}

// First checks every field, then fills constantes_, modelo_, plano_ and corridas_ from them. The
// code that builds lines repeats none of these checks, so a rule relaxed here can make it write
// outside a field.
Registro::Registro(std::string nome, int tamanho, std::vector<Campo> campos)
    : nome_(std::move(nome)), tamanho_(tamanho), campos_(std::move(campos))
{
    if (tamanho_ <= 0 || campos_.empty())
        falhaTabela(nome_, {}, "registro sem campos ou sem tamanho");
    // The position where the next field must start. Fields 1-3 and 4-10 take it from 1 to 4 to 11,
    // and 11 - 1 must then equal the record's size.
    int esperado = 1;
    for (std::size_t i = 0; i < campos_.size(); ++i) {
        const Campo& c = campos_[i];
        if (c.titulo.empty())
            falhaTabela(nome_, "", "campo sem título nas posições " + posicoesRegistro(c.inicio, c.fim));
        // Fields must touch: a gap or an overlap would shift the positions of everything after it.
        if (c.inicio != esperado)
            falhaTabela(nome_, c.titulo,
                        "começa na posição " + std::to_string(c.inicio) + ", mas o campo anterior termina na " +
                            std::to_string(esperado - 1));
        // With this check each field is at least one position wide, and the conversions of its
        // width to unsigned types are sound.
        if (c.fim < c.inicio)
            falhaTabela(nome_, c.titulo, "termina antes de começar");
        if (c.tipo != '9' && c.tipo != 'X')
            falhaTabela(nome_, c.titulo, "tipo '" + std::string(1, c.tipo) + "' (use '9' ou 'X')");
        const Formato& f = c.formato;
        // Constants and text are left out because they may go in either type of field; their
        // filling follows the type.
        const bool numerico = f.conteudo == Conteudo::Centavos || f.conteudo == Conteudo::Inteiro ||
                              f.conteudo == Conteudo::Data || f.conteudo == Conteudo::Hora;
        if (numerico && c.tipo != '9')
            falhaTabela(nome_, c.titulo, "números, datas e horas vão em campos do tipo 9");
        if (f.zerosSemData && f.conteudo != Conteudo::Data)
            falhaTabela(nome_, c.titulo, "zeros sem data vale só para datas");
        if (f.conteudo != Conteudo::Texto && (f.tratamentos != 0 || f.primeiros != 0))
            falhaTabela(nome_, c.titulo, "tratamentos e cortes valem só para texto");
        if (f.primeiros < 0 || f.primeiros > c.largura())
            falhaTabela(nome_, c.titulo, "corte de " + std::to_string(f.primeiros) + " caracteres num campo de " +
                                             std::to_string(c.largura()));
        // The width must match exactly because formataDataHora writes as many characters as the
        // pattern has, straight into the line, without knowing the field's end.
        if ((f.conteudo == Conteudo::Data || f.conteudo == Conteudo::Hora) &&
            (!padraoValido(f.padrao, f.conteudo) || static_cast<int>(f.padrao.size()) != c.largura()))
            falhaTabela(nome_, c.titulo, "padrão \"" + f.padrao + "\" inválido para " +
                                             std::to_string(c.largura()) + " posições");
        // Measured in characters, so an accented letter takes one position though it has two
        // bytes.
        if (f.conteudo == Conteudo::Constante && static_cast<int>(utf8::comprimento(f.padrao)) > c.largura())
            falhaTabela(nome_, c.titulo, "a constante \"" + f.padrao + "\" não cabe em " +
                                             std::to_string(c.largura()) + " posições");
        // Constants may share a title ("Brancos"); a field that takes a value may not.
        const auto [it, novo] = indices_.emplace(c.titulo, i);
        if (!novo && (c.recebeValor() || campos_[it->second].recebeValor()))
            falhaTabela(nome_, c.titulo, "título repetido");
        esperado = c.fim + 1;
    }
    if (esperado - 1 != tamanho_)
        falhaTabela(nome_, {}, "os campos somam " + std::to_string(esperado - 1) + " posições e o registro tem " +
                                   std::to_string(tamanho_));
    // A constant's characters are the same on every line: filled once here.
    constantes_.resize(campos_.size());
    for (std::size_t i = 0; i < campos_.size(); ++i) {
        const Campo& c = campos_[i];
        if (c.recebeValor())
            continue;
        // Cannot go below zero, since a constant wider than its field was refused above. "1" in
        // three positions becomes "001" in a type 9 field and "1" followed by two blanks in a type
        // X field.
        const auto falta = static_cast<std::size_t>(c.largura()) - utf8::comprimento(c.formato.padrao);
        constantes_[i] = c.tipo == '9' ? std::string(falta, '0') + c.formato.padrao
                                       : c.formato.padrao + std::string(falta, ' ');
    }
    // The model of a line: constants in place, value fields filled with their zeros or blanks.
    for (std::size_t i = 0; i < campos_.size(); ++i) {
        const Campo& c = campos_[i];
        modelo_ += c.recebeValor() ? std::string(static_cast<std::size_t>(c.largura()), c.tipo == '9' ? '0' : ' ')
                                   : constantes_[i];
    }
    // Only in plain ASCII does position n of the record sit at byte n - 1 of the line. montaEm
    // relies on this to write values over the model.
    modeloAscii_ = utf8::somenteAscii(modelo_);
    // The plan of a line: constants that follow one another become one run of characters.
    for (std::size_t i = 0; i < campos_.size(); ++i) {
        const Campo& c = campos_[i];
        conteudos_.push_back(c.formato.conteudo);
        // indice has two meanings: the place in corridas_ for a run of constants, the place in
        // campos_ for any other step.
        Passo p{Acao::Constantes, c.tipo == '9', static_cast<std::uint8_t>(c.formato.tratamentos),
                static_cast<std::uint32_t>(c.largura()), static_cast<std::uint32_t>(i), c.formato.primeiros};
        switch (c.formato.conteudo) {
        case Conteudo::Constante:
            // Constants at 1-3 and 4-5 become one step of width 5, copied at once. The continue
            // leaves out a step of its own for the second, which is already inside the first.
            if (!plano_.empty() && plano_.back().acao == Acao::Constantes) {
                corridas_[plano_.back().indice] += constantes_[i];
                plano_.back().largura += static_cast<std::uint32_t>(c.largura());
                continue;
            }
            p.indice = static_cast<std::uint32_t>(corridas_.size());
            corridas_.push_back(constantes_[i]);
            break;
        case Conteudo::Texto: p.acao = Acao::Texto; break;
        case Conteudo::Centavos: p.acao = Acao::Centavos; break;
        case Conteudo::Inteiro: p.acao = Acao::Inteiro; break;
        case Conteudo::Data:
        case Conteudo::Hora: p.acao = c.formato.zerosSemData ? Acao::ZerosSemData : Acao::DataHora; break;
        }
        plano_.push_back(p);
    }
}

// Also finds constants, if asked for by title. An unknown title is a mistake in the calling code,
// so it raises ErroTabela and not a field error.
std::size_t Registro::indice(std::string_view titulo) const
{
    const auto it = indices_.find(titulo);
    if (it == indices_.end())
        throw ErroTabela("O registro \"" + nome_ + "\" não tem o campo \"" + std::string(titulo) + "\".");
    return it->second;
}

// A null is accepted and sets nothing. Logical and binary values have no form in a text record and
// are refused at once, before any field is known.
ValorCampo::ValorCampo(const db::Value& valor)
{
    switch (valor.kind()) {
    case db::Value::Kind::Null: break;
    case db::Value::Kind::Int: dado_ = valor.toInt64(); break;
    case db::Value::Kind::Float: dado_ = valor.toDouble(); break;
    case db::Value::Kind::Text: dado_ = std::get<std::string>(valor.variant()); break;
    case db::Value::Kind::DateTime: dado_ = valor.toDateTime(); break;
    case db::Value::Kind::Bool:
    case db::Value::Kind::Bytes:
        throw ErroTabela("Um valor lógico ou binário não vai num campo de registro.");
    }
}

// Takes over the string of a text value instead of copying it. For the other kinds std::as_const
// picks the copying constructor, so this one does not call itself.
ValorCampo::ValorCampo(db::Value&& valor)
{
    if (valor.kind() == db::Value::Kind::Text)
        dado_ = std::move(valor).toString();
    else
        *this = ValorCampo(std::as_const(valor));
}

// Keeps the address of the record, which must outlive the line. There is one slot per field,
// constants included, so a field's index is also the index of its value.
Linha::Linha(const Registro& registro) : registro_(&registro), valores_(registro.campos().size()) {}

std::size_t Linha::indicePorTitulo(std::string_view titulo)
{
    // Titles of value fields are unique in the whole table, so the next value field in the
    // table's order is the field when its title matches.
    const auto& campos = registro_->campos();
    // Once past the last field the guess starts again at the first, so a Linha filled over and
    // over in table order keeps finding its fields without a search.
    std::size_t k = proximo_ < campos.size() ? proximo_ : 0;
    while (k < campos.size() && !campos[k].recebeValor())
        ++k;
    if (k < campos.size() && campos[k].titulo == titulo)
        return k;
    // Values placed out of order come here: slower, but the field found is the same.
    return registro_->indice(titulo);
}

// Always throws; it only works out which message fits. The index is tested first because the lines
// after it use it to reach the field.
void Linha::recusaVaga(std::size_t indice) const
{
    if (indice >= registro_->conteudos_.size())
        throw ErroTabela("O registro \"" + registro_->nome() + "\" não tem o campo de índice " +
                         std::to_string(indice) + ".");
    const Campo& c = registro_->campos()[indice];
    if (!c.recebeValor())
        throw ErroTabela("O campo \"" + c.titulo + "\" do registro \"" + registro_->nome() +
                         "\" é constante e não recebe valor.");
    throw ErroTabela("O campo \"" + c.titulo + "\" do registro \"" + registro_->nome() +
                     "\" não recebe um valor desse tipo.");
}

Linha& Linha::poe(std::string_view titulo, ValorCampo valor)
{
    return poe(indicePorTitulo(titulo), std::move(valor));
}

// Moves the value into the field's slot and marks there how to read it. Members are shared between
// marks: inteiro holds a whole number or a count of cents, real holds a number or a date's serial,
// so neither means anything without its tipo.
Linha& Linha::poe(std::size_t indice, ValorCampo valor)
{
    using T = Valor::Tipo;
    std::visit(
        [&](auto& x) {
            using X = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<X, std::monostate>)
                vaga(indice, T::Nada);
            else if constexpr (std::is_same_v<X, std::string>)
                vaga(indice, T::Proprio).guarda = std::move(x);
            else if constexpr (std::is_same_v<X, std::int64_t>)
                vaga(indice, T::Inteiro).inteiro = x;
            else if constexpr (std::is_same_v<X, double>)
                vaga(indice, T::Real).real = x;
            else if constexpr (std::is_same_v<X, Centavos>)
                vaga(indice, T::Centavos).inteiro = x.valor;
            else if constexpr (std::is_same_v<X, db::DateTime>)
                vaga(indice, T::DataHora).real = x.serial();
            else
                vaga(indice, T::Vista).vista = x.texto;
        },
        valor.dado_);
    return *this;
}

Linha& Linha::poe(std::string_view titulo, Vista texto) { return poe(indicePorTitulo(titulo), texto); }

Linha& Linha::poe(std::string_view titulo, Centavos valor) { return poe(indicePorTitulo(titulo), valor); }

// Only the marks are cleared, so strings in the slots keep their room for the next line. proximo_
// is left alone: if its guess then misses, the title is searched for and the right field is still
// found.
void Linha::limpa()
{
    for (auto& v : valores_)
        v.tipo = Valor::Tipo::Nada;
}

std::string Linha::monta(std::string_view contexto) const
{
    std::string linha;
    montaEm(linha, contexto);
    return linha;
}

// Appends to what linha already holds, so many lines can go into one buffer. When a value is
// refused, the buffer goes back to its earlier length and the error passes on.
void Linha::montaEm(std::string& linha, std::string_view contexto) const
{
    const Registro& r = *registro_;
    const std::size_t inicioLinha = linha.size();
    // Where the table's constants are plain ASCII the line starts as the table's model (constants
    // in place, every value field filled with its zeros or blanks) and each value is written over
    // its field. Otherwise, or when a value's characters take more bytes than one each (accents
    // kept), the line is sized for one byte per character, each field written in turn, and a field
    // of more bytes widens it by the difference.
    try {
        if (r.modeloAscii_) {
            linha.append(r.modelo_);
            // False means a value with multibyte characters was met partway. The whole line is
            // then written again below, including the fields already done.
            if (montaCampos(linha, inicioLinha, true, contexto))
                return;
        }
        linha.resize(inicioLinha + static_cast<std::size_t>(r.tamanho()));
        montaCampos(linha, inicioLinha, false, contexto);
    } catch (...) {
        linha.resize(inicioLinha); // nothing of a line that does not fit stays in the buffer
        throw;
    }
}

// One pass over the plan, in one of two modes. On the model, only values are written and a result
// of false asks for the other mode; off the model, every position is written and the result is
// true. pos is the byte where the current field starts.
bool Linha::montaCampos(std::string& linha, std::size_t inicio, bool noModelo, std::string_view contexto) const
{
    using T = Valor::Tipo;
    using A = Registro::Acao;
    const Registro& r = *registro_;
    std::size_t pos = inicio;
    // On the model: false when a value of more bytes than characters is met.
    auto escreve = [&](std::string_view bytes, std::size_t largura, std::size_t caracteres, bool zeros) {
        if (noModelo) {
            if (bytes.size() != caracteres)
                return false;
            // Only the value's own bytes are copied, since the filling is already there: "125" in
            // six positions of a zero-filled field goes in at offset 3 and reads "000125".
            if (!bytes.empty())
                std::memcpy(linha.data() + pos + (zeros ? largura - caracteres : 0), bytes.data(), bytes.size());
            pos += largura;
            return true;
        }
        // Expects caracteres not to exceed largura, which is tested before each call; otherwise
        // this unsigned subtraction would wrap to a huge number.
        const std::size_t preenche = largura - caracteres;
        // Room is added at the end of the line, which is enough because fields are written left to
        // right and nothing after pos has been written yet. It must come before p is taken, as
        // resizing may move the buffer. "José" in six positions has 5 bytes and 4 characters: one
        // byte is added and the field takes 7.
        if (bytes.size() > caracteres)
            linha.resize(linha.size() + (bytes.size() - caracteres));
        char* p = linha.data() + pos;
        if (zeros) {
            std::memset(p, '0', preenche);
            if (!bytes.empty())
                std::memcpy(p + preenche, bytes.data(), bytes.size());
        } else {
            if (!bytes.empty())
                std::memcpy(p, bytes.data(), bytes.size());
            std::memset(p + bytes.size(), ' ', preenche);
        }
        pos += bytes.size() + preenche;
        return true;
    };
    // A text that its treatments change is copied here, an accented one decoded here first; both
    // keep their room from field to field and from line to line.
    thread_local std::string tratado;
    // These buffers are shared by all fields of the thread, so a value that views one must be
    // written into the line before the next field is treated.
    thread_local std::u32string codigos;
    // Numbers are written here: plain ASCII, one byte per character (dates go straight into the line).
    char numero[32];
    // The view points into numero and lasts until the next call. The longest 64-bit number has 20
    // characters, sign included.
    auto escreveNumero = [&numero](std::int64_t n) -> std::string_view {
        const auto [fim, ec] = std::to_chars(numero, numero + sizeof numero, n);
        (void)ec;
        return std::string_view(numero, static_cast<std::size_t>(fim - numero));
    };
    const auto& campos = r.campos();
    for (const Registro::Passo& passo : r.plano_) {
        const std::size_t largura = passo.largura;
        if (passo.acao == A::Constantes) {
            if (noModelo) {
                pos += largura;
                continue;
            }
            const std::string& corrida = r.corridas_[passo.indice];
            // largura counts characters; the line was sized for one byte each, so the extra bytes
            // of accented constants are added here.
            if (corrida.size() > largura)
                linha.resize(linha.size() + (corrida.size() - largura));
            std::memcpy(linha.data() + pos, corrida.data(), corrida.size());
            pos += corrida.size();
            continue;
        }
        const Campo& c = campos[passo.indice];
        const Formato& f = c.formato;
        const Valor& d = valores_[passo.indice];
        // Builds the error without throwing it, so that each place keeps a visible throw and the
        // message is put together only on failure.
        auto falha = [&](const std::string& motivo) -> ErroCampo {
            return ErroCampo(std::string(contexto), r.nome(), c.inicio, c.fim, c.titulo, motivo);
        };
        // Stays empty when no value was placed. A text or whole number field then comes out as
        // filling alone, blanks or zeros by its type.
        std::string_view valor; // the field's value before filling, UTF-8
        std::size_t caracteres = 0;
        switch (passo.acao) {
        case A::Constantes: break;
        case A::Texto: {
            if (d.tipo == T::Vista || d.tipo == T::Proprio) {
                valor = d.texto();
            } else if (d.tipo == T::Inteiro) {
                valor = escreveNumero(d.inteiro);
            } else if (d.tipo == T::Real) {
                const double x = d.real;
                // A number goes into a text field only when it has no decimals and is small enough
                // to be exact: 12 is written "12", while 12.5 is refused, not rounded.
                if (!std::isfinite(x) || std::trunc(x) != x || std::fabs(x) >= 1e15)
                    throw falha("o valor " + textoDoNumero(x) + " não é um número inteiro");
                valor = escreveNumero(static_cast<std::int64_t>(x));
            }
            // One pass over the bytes tells whether the text is plain ASCII, whether its
            // treatments would change it, and what the checks below need.
            unsigned classes = classesDe(valor);
            if (!(classes & kAlto)) {
                caracteres = valor.size();
                if (tratamentosMudam(passo.tratamentos, passo.primeiros, classes, valor.size())) {
                    classes = trataAscii(valor, passo.tratamentos, passo.primeiros, tratado);
                    valor = tratado;
                    caracteres = valor.size();
                }
            } else if (trataLatin1(valor, passo.tratamentos, passo.primeiros, tratado, caracteres, classes)) {
                // From here on caracteres may be lower than valor.size(), which is what sends the
                // line off the model.
                valor = tratado;
            } else {
                utf8::decodificaEm(valor, codigos);
                aplicaTratamentos(codigos, f);
                caracteres = codigos.size();
                tratado.clear();
                utf8::codificaEm(codigos, tratado);
                valor = tratado;
                // Taken again from the treated text, because the checks below must judge what will
                // be written, not what came in.
                classes = classesDe(valor);
            }
            // A line break is refused; a zero-filled field holds digits (and, where a layout
            // zero-fills a code such as a plate or an account digit, letters): a hyphen, a
            // dot or a blank would reach the bank as part of the number (a CEP "12245-000"
            // cut to "12245-00").
            if (classes & kQuebraLinha)
                throw falha("o valor contém uma quebra de linha");
            // Looks at the text after its treatments: "12245-000" passes in a field that keeps
            // digits only, where it is already "12245000".
            if (passo.zeros && (classes & kNaoAlfanumerico))
                throw falha("o valor \"" + std::string(valor) + "\" não é numérico");
            break;
        }
        case A::Centavos: {
            std::int64_t v = 0;
            if (d.tipo == T::Real) {
                try {
                    // The range error knows nothing of the field, so it is replaced by one that
                    // names the field and its positions.
                    v = centavos(d.real);
                } catch (const std::range_error&) {
                    throw falha("o valor " + textoDoNumero(d.real) + " está fora da faixa");
                }
            } else if (d.tipo == T::Inteiro) {
                const std::int64_t n = d.inteiro;
                // Tested before multiplying, so that n * 100 cannot overflow. A whole number
                // counts full units: 12 becomes 1200 cents, while a value given as Centavos is
                // used as it is.
                if (n > 92'000'000'000'000'000 / 100 || n < -92'000'000'000'000'000 / 100)
                    throw falha("o valor " + std::to_string(n) + " está fora da faixa");
                v = n * 100;
            } else if (d.tipo == T::Centavos) {
                v = d.inteiro;
            }
            // The sign is tested after rounding, so -0.001 becomes 0 and is accepted, while -12.5
            // is refused with "-12,50" in the message.
            if (v < 0)
                throw falha("o valor -" + textoCentavos(-v) + " é negativo");
            valor = escreveNumero(v);
            caracteres = valor.size();
            break;
        }
        case A::Inteiro: {
            if (d.tipo == T::Vista || d.tipo == T::Proprio) {
                const std::string_view texto = d.texto();
                // Spaces around the number are allowed, and a text of nothing but spaces counts as
                // no value.
                const std::string_view a = aparaBrancos(texto);
                if (!a.empty()) {
                    std::int64_t n = 0;
                    const auto [p, ec] = std::from_chars(a.data(), a.data() + a.size(), n);
                    // The second test refuses leftovers: "12a" stops at the letter and is an
                    // error, not 12.
                    if (ec != std::errc() || p != a.data() + a.size())
                        throw falha("\"" + std::string(texto) + "\" não é um número inteiro");
                    if (n < 0)
                        throw falha("o valor " + std::string(a) + " é negativo");
                    // Written again from the number, so zeros at the left do not count against the
                    // width: "000042" fits a field of four as "0042".
                    valor = escreveNumero(n);
                }
            } else if (d.tipo == T::Inteiro) {
                if (d.inteiro < 0)
                    throw falha("o valor " + std::to_string(d.inteiro) + " é negativo");
                valor = escreveNumero(d.inteiro);
            } else if (d.tipo == T::Real) {
                const double x = d.real;
                if (!std::isfinite(x) || std::fabs(x) >= 9.2e18)
                    throw falha("o valor " + textoDoNumero(x) + " está fora da faixa");
                // Rounds halves away from zero, 2.5 to 3. As with cents, the sign is tested on the
                // rounded number, so -0.4 is accepted as 0.
                const auto n = std::llround(x);
                if (n < 0)
                    throw falha("o valor " + std::to_string(n) + " é negativo");
                valor = escreveNumero(n);
            }
            caracteres = valor.size();
            break;
        }
        case A::ZerosSemData:
            // On the model the zeros are already in place, because the table accepts dates only in
            // type 9 fields. Without it the bytes have to be set here.
            if (d.tipo != T::DataHora) {
                if (!noModelo)
                    std::memset(linha.data() + pos, '0', largura);
                pos += largura;
                continue;
            }
            [[fallthrough]];
        case A::DataHora:
            // The pattern is exactly the field's width (checked when the table was built).
            formataDataHora(linha.data() + pos, db::DateTime(d.tipo == T::DataHora ? d.real : 0.0), f.padrao);
            // Dates skip the checks at the end of the loop: their length is fixed by the pattern,
            // one byte per character, in both modes.
            pos += largura;
            continue;
        }
        // A value too wide is refused, not shortened, since a number without its last digits would
        // be another number. Text is cut only where its format asks for it with primeiros.
        if (caracteres > largura)
            throw falha("o valor \"" + std::string(valor) + "\" tem " + std::to_string(caracteres) +
                        " caracteres e o campo " + std::to_string(largura));
        // Reached only on the model, by a value with accents; montaEm then starts the line over.
        if (!escreve(valor, largura, caracteres, passo.zeros))
            return false;
    }
    return true;
}

} // namespace orbek::records
