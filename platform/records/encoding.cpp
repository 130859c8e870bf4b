/*
 * Converts text between UTF-8, code points and Windows-1252, and folds letters to capitals or
 * plain ASCII through fixed tables. Text functions first test for pure ASCII where the answer is
 * then trivial; otherwise they decode to code points, map each one and append the result. Two
 * foldings live side by side: the accent table swaps one character for one, while the bank form
 * can give two letters for one. Decoding accepts malformed input byte by byte, and encoding to
 * Windows-1252 puts a question mark where no byte exists. The tables do not change once built, so
 * calls share no other state.
 */
#include "platform/records/encoding.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace orbek {

namespace utf8 {

std::u32string decodifica(std::string_view texto)
{
    std::u32string saida;
    decodificaEm(texto, saida);
    return saida;
}

// Each turn of the loop appends exactly one code point and consumes at least one byte, so the
// result never has more elements than the text has bytes and the reserve is enough. Example: C3 A9
// gives cp = 3 from the lead byte, then (3 << 6) | 29 hex = E9, the letter é.
void decodificaEm(std::string_view texto, std::u32string& saida)
{
    saida.clear();
    saida.reserve(texto.size());
    std::size_t i = 0;
    while (i < texto.size()) {
        const auto b0 = static_cast<unsigned char>(texto[i]);
        int extra = 0;
        char32_t cp = 0;
        if (b0 < 0x80) {
            saida.push_back(b0);
            ++i;
            continue;
        } else if ((b0 & 0xE0) == 0xC0) {
            extra = 1;
            cp = b0 & 0x1F;
        } else if ((b0 & 0xF0) == 0xE0) {
            extra = 2;
            cp = b0 & 0x0F;
        } else if ((b0 & 0xF8) == 0xF0) {
            extra = 3;
            cp = b0 & 0x07;
        } else {
            // A continuation byte (80 to BF) or F8 to FF cannot start a sequence; -1 sends it to
            // the single-byte fallback.
            extra = -1;
        }
        // The last continuation byte sits at i + extra, which must lie inside the text, so a
        // sequence cut off at the end fails here. The test extra > 0 has to come first, since
        // converting -1 to size_t would give a huge number.
        bool valido = extra > 0 && i + static_cast<std::size_t>(extra) < texto.size();
        if (valido) {
            for (int k = 1; k <= extra; ++k) {
                const auto b = static_cast<unsigned char>(texto[i + k]);
                if ((b & 0xC0) != 0x80) {
                    valido = false;
                    break;
                }
                cp = (cp << 6) | (b & 0x3F);
            }
        }
        // Overlong forms, surrogates and values beyond Unicode are not valid sequences either.
        static constexpr char32_t minimo[] = {0, 0x80, 0x800, 0x10000};
        // minimo is indexed only while valido holds, which means extra is 1 to 3. Example: C0 80
        // decodes to 0, below the 80 hex that a two-byte form must reach, so it is refused.
        if (valido && (cp < minimo[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)))
            valido = false;
        if (valido) {
            saida.push_back(cp);
            i += static_cast<std::size_t>(extra) + 1;
        } else {
            // Only the lead byte is consumed, and decoding resumes at the very next byte, so a
            // valid character after a broken one is still found. Bytes 80 to 9F become control
            // codes here, not their Windows-1252 characters.
            saida.push_back(b0); // the byte as its Latin-1 character
            ++i;
        }
    }
}

std::string codifica(char32_t c)
{
    std::string s;
    codificaEm(c, s);
    return s;
}

// Appends one to four bytes, the lead byte carrying the top bits and each following byte six more.
// Example: U+20AC takes the three-byte branch: 2 gives E2, 02 gives 82 and 2C gives AC.
void codificaEm(char32_t c, std::string& s)
{
    if (c < 0x80) {
        s.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        s.push_back(static_cast<char>(0xC0 | (c >> 6)));
        s.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        s.push_back(static_cast<char>(0xE0 | (c >> 12)));
        s.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        s.push_back(static_cast<char>(0xF0 | (c >> 18)));
        s.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string codifica(std::u32string_view codigos)
{
    std::string s;
    codificaEm(codigos, s);
    return s;
}

void codificaEm(std::u32string_view codigos, std::string& s)
{
    // One byte per code point is only the minimum; the string still grows by itself for characters
    // that need more.
    s.reserve(s.size() + codigos.size());
    for (char32_t c : codigos)
        codificaEm(c, s);
}

// Counts as decodifica does: a byte outside a valid sequence counts as one character, and a
// combining mark counts apart from its letter. ASCII text is answered without allocating.
std::size_t comprimento(std::string_view texto)
{
    if (somenteAscii(texto))
        return texto.size();
    return decodifica(texto).size();
}

// An empty text counts as ASCII. The mask is the same in all eight bytes, so the byte order of the
// machine does not matter.
bool somenteAscii(std::string_view texto)
{
    // Words of eight bytes at a time: a byte of 128 or more has its top bit set.
    constexpr std::uint64_t altos = 0x8080808080808080ULL;
    const char* p = texto.data();
    std::size_t n = texto.size();
    for (; n >= 32; p += 32, n -= 32) {
        std::uint64_t a, b, c, d;
        // memcpy reads the word without requiring p to be aligned.
        std::memcpy(&a, p, 8);
        std::memcpy(&b, p + 8, 8);
        std::memcpy(&c, p + 16, 8);
        std::memcpy(&d, p + 24, 8);
        if ((a | b | c | d) & altos)
            return false;
    }
    for (; n >= 8; p += 8, n -= 8) {
        std::uint64_t a;
        std::memcpy(&a, p, 8);
        if (a & altos)
            return false;
    }
    // The last zero to seven bytes are ORed together, so one comparison at the end covers them
    // all; with no bytes left resto is 0 and the answer is true.
    unsigned char resto = 0;
    for (; n > 0; ++p, --n)
        resto |= static_cast<unsigned char>(*p);
    return resto < 0x80;
}

} // namespace utf8

namespace records {
namespace {

// The accent table: the Latin-1 characters in a flat table (0: the character stays), the few
// above them in a short list.
struct TabelaAcentos {
    std::array<char, 256> latin1{};
    std::vector<std::pair<char32_t, char>> acima;
    // The plain character of c, or 0 when c stays.
    char troca(char32_t c) const
    {
        // Because 0 means "stays", a replacement by a blank is still a replacement: the space
        // character is not 0.
        if (c < 256)
            return latin1[c];
        for (const auto& [de, para] : acima)
            if (de == c)
                return para;
        return 0;
    }
};

const TabelaAcentos& tabelaAcentosRegistro()
{
    // Built on the first call, under the language's guarantee that a local static is initialised
    // once even with several threads, and only read afterwards.
    static const TabelaAcentos tabela = [] {
        TabelaAcentos m;
        auto poe = [&m](std::u32string_view chars, char destino) {
            for (char32_t c : chars) {
                if (c < 256)
                    m.latin1[c] = destino;
                else
                    m.acima.emplace_back(c, destino);
            }
        };
        poe(U"ÀÁÂÃÄÅÆ", 'A');
        poe(U"àáâãäåæ¦ª", 'a');
        poe(U"Ç", 'C');
        poe(U"ç¢", 'c');
        poe(U"ÈÉÊË", 'E');
        poe(U"èéêë", 'e');
        poe(U"ÌÍÎÏ¡", 'I');
        poe(U"ìíîï", 'i');
        poe(U"Ð", 'D');
        poe(U"Ñ", 'N');
        poe(U"ñ", 'n');
        poe(U"ÒÓÔÕÖØ", 'O');
        poe(U"òóôõöø§°º", 'o');
        poe(U"ÙÚÛ", 'U');
        poe(U"ùúûµ", 'u');
        poe(U"Ý", 'Y');
        poe(U"ýÿ¥", 'y');
        poe(U"ß", 'b');
        poe(U"²", '2');
        poe(U"³", '3');
        poe(U"Œ", 'R');
        poe(U"œ", 'S');
        poe(U"Š", 'S');
        poe(U"Ÿ", 'Y');
        poe(U"Ž", 'Z');
        poe(U"ž", 'z');
        poe(U"ƒ", 'f');
        // The two ASCII quotes are the only entries below 80 hex; semAcento names them in its
        // shortcut, so another ASCII entry added here would have no effect until that test changes
        // too.
        poe(U"\"'£¤©¬±¶¼½¾¿Þ÷þ\u201D\u2020\u2021", ' ');
        return m;
    }();
    return tabela;
}

// Code points of the Windows-1252 bytes 80 to 9F; 0 where the code page leaves the byte undefined.
constexpr std::array<char16_t, 32> kWindows1252Altos = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Below 80 and from A0 to FF the code point is the byte itself; the rest is looked up by position.
// Example: Š is U+0160, entry 10 of the table, so its byte is 80 + 0A = 8A. The control codes
// U+0080 to U+009F match no entry and give '?'.
char byteWindows1252(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    if (c > 0xFFFF)
        return '?';
    for (std::size_t i = 0; i < kWindows1252Altos.size(); ++i)
        if (kWindows1252Altos[i] != 0 && kWindows1252Altos[i] == c)
            return static_cast<char>(0x80 + i);
    return '?';
}

// The ASCII forms of the Latin letters from U+00A0 to U+024F and of U+1E00 to U+1EFF (the
// letters with marks of Vietnamese and the other Latin alphabets): "" where the character is no
// letter, a lower-case form for a lower-case letter.
constexpr const char* kLatinosBanco[432] = {
    "", "", "", "", "", "", "", "", "", "", "a", "", "", "", "", "", "", "", "2", "3", "", "", "",
    "", "", "1", "o", "", "", "", "", "", "A", "A", "A", "A", "A", "A", "AE", "C", "E", "E", "E",
    "E", "I", "I", "I", "I", "D", "N", "O", "O", "O", "O", "O", "", "O", "U", "U", "U", "U", "Y",
    "TH", "ss", "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",
    "d", "n", "o", "o", "o", "o", "o", "", "o", "u", "u", "u", "u", "y", "th", "y", "A", "a", "A",
    "a", "A", "a", "C", "c", "C", "c", "C", "c", "C", "c", "D", "d", "D", "d", "E", "e", "E", "e",
    "E", "e", "E", "e", "E", "e", "G", "g", "G", "g", "G", "g", "G", "g", "H", "h", "H", "h", "I",
    "i", "I", "i", "I", "i", "I", "i", "I", "i", "IJ", "ij", "J", "j", "K", "k", "k", "L", "l", "L",
    "l", "L", "l", "L", "l", "L", "l", "N", "n", "N", "n", "N", "n", "n", "N", "n", "O", "o", "O",
    "o", "O", "o", "OE", "oe", "R", "r", "R", "r", "R", "r", "S", "s", "S", "s", "S", "s", "S", "s",
    "T", "t", "T", "t", "T", "t", "U", "u", "U", "u", "U", "u", "U", "u", "U", "u", "U", "u", "W",
    "w", "Y", "y", "Y", "Z", "z", "Z", "z", "Z", "z", "s", "b", "B", "B", "b", "", "", "", "C", "c",
    "D", "D", "D", "d", "", "", "", "", "F", "f", "G", "", "hv", "", "I", "K", "k", "l", "", "",
    "N", "n", "O", "O", "o", "OI", "oi", "P", "p", "", "", "", "", "", "t", "T", "t", "T", "U", "u",
    "", "V", "Y", "y", "Z", "z", "", "", "", "", "", "", "", "", "", "", "", "", "", "DZ", "DZ",
    "dz", "LJ", "LJ", "lj", "NJ", "NJ", "nj", "A", "a", "I", "i", "O", "o", "U", "u", "U", "u", "U",
    "u", "U", "u", "U", "u", "", "A", "a", "A", "a", "AE", "ae", "G", "g", "G", "g", "K", "k", "O",
    "o", "O", "o", "", "", "j", "DZ", "DZ", "dz", "G", "g", "HV", "", "N", "n", "A", "a", "AE",
    "ae", "O", "o", "A", "a", "A", "a", "E", "e", "E", "e", "I", "i", "I", "i", "O", "o", "O", "o",
    "R", "r", "R", "r", "U", "u", "U", "u", "S", "s", "T", "t", "", "", "H", "h", "N", "d", "", "",
    "Z", "z", "A", "a", "E", "e", "O", "o", "O", "o", "O", "o", "O", "o", "Y", "y", "l", "n", "t",
    "j", "", "", "A", "C", "c", "L", "T", "s", "z", "", "", "B", "U", "", "E", "e", "J", "j", "",
    "", "R", "r", "Y", "y",
};

// Indexed by c - 0x1E00, so entries must keep their places: U+1E9E is entry 158, "SS". No entry is
// longer than two letters, which the capital copies in formaBanco depend on.
constexpr const char* kLatinosAdicionaisBanco[256] = {
    "A", "a", "B", "b", "B", "b", "B", "b", "C", "c", "D", "d", "D", "d", "D", "d", "D", "d", "D",
    "d", "E", "e", "E", "e", "E", "e", "E", "e", "E", "e", "F", "f", "G", "g", "H", "h", "H", "h",
    "H", "h", "H", "h", "H", "h", "I", "i", "I", "i", "K", "k", "K", "k", "K", "k", "L", "l", "L",
    "l", "L", "l", "L", "l", "M", "m", "M", "m", "M", "m", "N", "n", "N", "n", "N", "n", "N", "n",
    "O", "o", "O", "o", "O", "o", "O", "o", "P", "p", "P", "p", "R", "r", "R", "r", "R", "r", "R",
    "r", "S", "s", "S", "s", "S", "s", "S", "s", "S", "s", "T", "t", "T", "t", "T", "t", "T", "t",
    "U", "u", "U", "u", "U", "u", "U", "u", "U", "u", "V", "v", "V", "v", "W", "w", "W", "w", "W",
    "w", "W", "w", "W", "w", "X", "x", "X", "x", "Y", "y", "Z", "z", "Z", "z", "Z", "z", "h", "t",
    "w", "y", "", "s", "", "", "SS", "", "A", "a", "A", "a", "A", "a", "A", "a", "A", "a", "A", "a",
    "A", "a", "A", "a", "A", "a", "A", "a", "A", "a", "A", "a", "E", "e", "E", "e", "E", "e", "E",
    "e", "E", "e", "E", "e", "E", "e", "E", "e", "I", "i", "I", "i", "O", "o", "O", "o", "O", "o",
    "O", "o", "O", "o", "O", "o", "O", "o", "O", "o", "O", "o", "O", "o", "O", "o", "O", "o", "U",
    "u", "U", "u", "U", "u", "U", "u", "U", "u", "U", "u", "U", "u", "Y", "y", "Y", "y", "Y", "y",
    "Y", "y", "", "", "", "", "", "",
};

// A to Z, and a to z, and every other ASCII character, each as a text of its own.
constexpr auto kAsciiBanco = [] {
    // The second char stays 0 as a terminator. Users pass the length 1 explicitly, so that
    // character 0 also yields a text of one character.
    std::array<std::array<char, 2>, 128> t{};
    for (int c = 0; c < 128; ++c)
        t[static_cast<std::size_t>(c)][0] = static_cast<char>(c);
    return t;
}();

} // namespace

// The view returned points into constant or static storage, so it stays valid after the call and
// nobody frees it. ASCII control characters such as tab and line feed pass through unchanged.
std::string_view formaBanco(char32_t c, bool maiusculas)
{
    if (c < 0x80) {
        if (maiusculas && c >= U'a' && c <= U'z')
            c = c - U'a' + U'A';
        return {kAsciiBanco[c].data(), 1};
    }
    // Must run before the table lookup: «, » and ´ fall within the first table's range, where
    // their entries are empty and would turn them into blanks.
    switch (c) {
    case 0x2010: case 0x2011: case 0x2012: case 0x2013: case 0x2014: case 0x2015: case 0x2212: case 0xFE58:
    case 0xFE63: case 0xFF0D:
        return "-";
    case 0x2018: case 0x2019: case 0x201A: case 0x201B: case 0x2032: case 0x2035: case 0x2039: case 0x203A:
    case 0x00B4: case 0xFF07:
        return "'";
    case 0x201C: case 0x201D: case 0x201E: case 0x201F: case 0x2033: case 0x2036: case 0x00AB: case 0x00BB:
    case 0xFF02:
        return "\"";
    default: break;
    }
    // Stays empty for a character outside both ranges, which then ends as a blank just like an
    // empty table entry.
    const char* forma = "";
    if (c >= 0xA0 && c < 0x250)
        forma = kLatinosBanco[c - 0xA0];
    else if (c >= 0x1E00 && c < 0x1F00)
        forma = kLatinosAdicionaisBanco[c - 0x1E00];
    if (!*forma)
        return " ";
    const std::string_view f(forma);
    // Looking at the first letter is enough: an entry that starts with a capital or a digit, such
    // as "AE" or "2", is already in its final form.
    if (!maiusculas || !(f[0] >= 'a' && f[0] <= 'z'))
        return f;
    // The capital forms of a lower-case entry: the same letters, each 0x20 below.
    static const auto capitais = [] {
        // Three chars hold two letters and a terminating 0. The 432 entries of the first table
        // come first, the 256 of the second after them; a change in either table's size must be
        // carried into these numbers.
        std::array<std::array<char, 3>, 432 + 256> t{};
        auto poe = [&t](std::size_t k, const char* de) {
            for (std::size_t i = 0; de[i]; ++i)
                t[k][i] = de[i] >= 'a' && de[i] <= 'z' ? static_cast<char>(de[i] - 'a' + 'A') : de[i];
        };
        for (std::size_t k = 0; k < 432; ++k)
            poe(k, kLatinosBanco[k]);
        for (std::size_t k = 0; k < 256; ++k)
            poe(432 + k, kLatinosAdicionaisBanco[k]);
        return t;
    }();
    // The same position the lower-case form came from. Example: ạ, U+1EA1, is 432 + 161 = 593,
    // which holds "A". Capitalising keeps the length, so f.size() fits the copy.
    const std::size_t k = c < 0x250 ? c - 0xA0 : 432 + (c - 0x1E00);
    return {capitais[k].data(), f.size()};
}

// The number of characters can grow ("ß" becomes "SS"), so a fixed-width field must be cut or
// padded on the result, not on the input.
std::string textoBanco(std::string_view utf8Texto, bool maiusculas)
{
    std::string saida;
    saida.reserve(utf8Texto.size());
    if (utf8::somenteAscii(utf8Texto)) {
        for (char ch : utf8Texto)
            saida.push_back(maiusculas && ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch);
        return saida;
    }
    for (char32_t c : utf8::decodifica(utf8Texto))
        saida += formaBanco(c, maiusculas);
    return saida;
}

char32_t semAcento(char32_t c)
{
    // Plain ASCII skips the table, except the two quotes, which the table turns into blanks.
    if (c < 0x80 && c != U'"' && c != U'\'')
        return c;
    const char plano = tabelaAcentosRegistro().troca(c);
    return plano ? static_cast<unsigned char>(plano) : c;
}

void retiraAcentos(std::u32string& texto)
{
    for (char32_t& c : texto)
        c = semAcento(c);
}

void maiusculasAscii(std::u32string& texto)
{
    for (char32_t& c : texto)
        if (c >= U'a' && c <= U'z')
            c = c - U'a' + U'A';
}

char32_t maiusculaTodas(char32_t c)
{
    if (c >= U'a' && c <= U'z')
        return c - U'a' + U'A';
    // Capitals lie 20 hex below: é, E9, becomes É, C9. F7 is the division sign, and subtracting
    // would turn it into the multiplication sign D7. The range starts at E0, so ß at DF is left
    // alone.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return c - 0x20;
    // The capital of ÿ lies outside Latin-1, so the fixed distance does not apply.
    if (c == 0xFF)
        return 0x178; // ÿ -> Ÿ
    if (c == 0x161 || c == 0x153 || c == 0x17E)
        return c - 1; // š œ ž -> Š Œ Ž
    return c;
}

void maiusculasTodas(std::u32string& texto)
{
    for (char32_t& c : texto)
        c = maiusculaTodas(c);
}

// The result has one byte per decoded code point, so its size is the width in the file. Characters
// turned into '?' cannot be recovered by deWindows1252.
std::string paraWindows1252(std::string_view utf8Texto)
{
    if (utf8::somenteAscii(utf8Texto))
        return std::string(utf8Texto);
    std::string saida;
    saida.reserve(utf8Texto.size());
    for (char32_t c : utf8::decodifica(utf8Texto))
        saida.push_back(byteWindows1252(c));
    return saida;
}

// Takes every byte as one character, so text that is already UTF-8 would be encoded a second time:
// é, stored as C3 A9, would come out as the two characters Ã and ©.
std::string deWindows1252(std::string_view bytes)
{
    if (utf8::somenteAscii(bytes))
        return std::string(bytes);
    std::string saida;
    // An estimate, not a limit: the euro sign, byte 80, needs three bytes in UTF-8.
    saida.reserve(bytes.size() * 2);
    for (char b : bytes) {
        // char may be signed; without this cast a byte such as 80 could be negative and give a
        // wrong table position and code point.
        const auto u = static_cast<unsigned char>(b);
        char32_t c = u;
        if (u >= 0x80 && u <= 0x9F && kWindows1252Altos[u - 0x80] != 0)
            c = kWindows1252Altos[u - 0x80];
        saida += utf8::codifica(c);
    }
    return saida;
}

} // namespace records
} // namespace orbek
