// The bank files' text rule: plain upper-case ASCII from any text, letters with marks as their base
// letter, never a "?".
#include "platform/records/encoding.h"
#include "platform/records/record.h"

#include <gtest/gtest.h>

#include <string>

using namespace orbek;
namespace rec = orbek::records;

namespace {

TEST(TextoBanco, TableOfTheLatinRanges)
{
    struct Caso {
        const char* de;
        const char* maiusculas; // the rule as the name fields take it
        const char* caixa;      // the rule keeping the case
    };
    const Caso casos[] = {
        // The payee of the plant's complaint, and plain ASCII.
        {"Łukasz Œuvre Ştefan – “Coração”", "LUKASZ OEUVRE STEFAN - \"CORACAO\"", "Lukasz OEuvre Stefan - \"Coracao\""},
        {"Rua 7, nº 12-A & Cia. (fundos)", "RUA 7, NO 12-A & CIA. (FUNDOS)", "Rua 7, no 12-A & Cia. (fundos)"},
        // Latin-1: every vowel with its marks, the letters the banks spell in two, the signs.
        {"ÀÁÂÃÄÅ àáâãäå ÈÉÊË èéêë", "AAAAAA AAAAAA EEEE EEEE", "AAAAAA aaaaaa EEEE eeee"},
        {"ÌÍÎÏ ìíîï ÒÓÔÕÖØ òóôõöø", "IIII IIII OOOOOO OOOOOO", "IIII iiii OOOOOO oooooo"},
        {"ÙÚÛÜ ùúûü Ýýÿ Çç Ññ", "UUUU UUUU YYY CC NN", "UUUU uuuu Yyy Cc Nn"},
        {"Æ æ ß Þ þ Ð ð", "AE AE SS TH TH D D", "AE ae ss TH th D d"},
        {"ª º ¹ ² ³", "A O 1 2 3", "a o 1 2 3"},
        {"a°b§c£d©e±f¿g÷h×i½j\u00A0k", "A B C D E F G H I J K", "a b c d e f g h i j k"},
        // Latin Extended-A: Polish, Czech, Romanian, Turkish, Hungarian, Maltese, Croatian.
        {"ĄąĆćĘęŁłŃńŚśŹźŻż", "AACCEELLNNSSZZZZ", "AaCcEeLlNnSsZzZz"},
        {"ČčĎďĚěŇňŘřŠšŤťŮůŽž", "CCDDEENNRRSSTTUUZZ", "CcDdEeNnRrSsTtUuZz"},
        {"ĂăÂâÎîȘșȚțŞşŢţ", "AAAAIISSTTSSTT", "AaAaIiSsTtSsTt"},
        {"ĞğİıŐőŰűĦħĐđĲĳŒœŉſĸ", "GGIIOOUUHHDDIJIJOEOENSK", "GgIiOoUuHhDdIJijOEoensk"},
        // Latin Extended-B and Additional: the letters of Vietnamese and of the African alphabets.
        {"ƒƠơƯưǍǎǅǆȘ", "FOOUUAADZDZS", "fOoUuAaDZdzS"},
        {"ẠạẢảẤấỆệỖỗỰựỲỳẞ", "AAAAAAEEOOUUYYSS", "AaAaAaEeOoUuYySS"},
        // Dashes and quotes to ASCII; everything else a blank.
        {"a‐b‑c‒d—e―f−g", "A-B-C-D-E-F-G", "a-b-c-d-e-f-g"},
        {"‘a’ ‚b‛ «c» „d‟ ′e″ ´f", "'A' 'B' \"C\" \"D\" 'E\" 'F", "'a' 'b' \"c\" \"d\" 'e\" 'f"},
        {"€1 ™ • … 中 Ω ✓ \U0001F600", " 1              ", " 1              "},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(rec::textoBanco(c.de), c.maiusculas) << c.de;
        EXPECT_EQ(rec::textoBanco(c.de, false), c.caixa) << c.de;
    }
}

// Whatever character comes, the rule gives printable ASCII without "?", no lower case when
// upper-casing, and never more characters than the character's bytes (a fitted field relies on it).
TEST(TextoBanco, EveryCharacterOfTheLatinAndPunctuationRanges)
{
    const std::pair<char32_t, char32_t> faixas[] = {{0x80, 0x250}, {0x1E00, 0x1F00}, {0x2000, 0x2070}, {0xFB00, 0xFB07}};
    for (const auto& [de, ate] : faixas) {
        for (char32_t c = de; c < ate; ++c) {
            const std::string utf = utf8::codifica(c);
            const std::string forma = rec::textoBanco(utf);
            ASSERT_FALSE(forma.empty()) << std::hex << static_cast<unsigned>(c);
            EXPECT_LE(forma.size(), utf.size()) << std::hex << static_cast<unsigned>(c);
            for (char x : forma) {
                EXPECT_TRUE(x >= ' ' && x <= '~' && x != '?' && !(x >= 'a' && x <= 'z'))
                    << std::hex << static_cast<unsigned>(c) << " -> " << forma;
            }
            for (char x : rec::textoBanco(utf, false))
                EXPECT_TRUE(x >= ' ' && x <= '~' && x != '?') << std::hex << static_cast<unsigned>(c);
        }
    }
}

// The name fields of a record take the rule, cut to their width after it: a bank line's bytes
// are ASCII whatever the payee's name.
TEST(TextoBanco, NameFieldOfARecord)
{
    const rec::Registro r{"Detalhe", 32,
                          {{1, 2, 'X', "Tipo", rec::constante("3A")},
                           {3, 32, 'X', "Nome do favorecido", rec::primeiros(30) | rec::maiusculas() | rec::semAcentos()}}};
    rec::Linha l(r);
    l.poe("Nome do favorecido", "Łukasz Œuvre Ştefan – “Coração”");
    const std::string linha = l.monta("Título 1");
    EXPECT_EQ(linha, "3ALUKASZ OEUVRE STEFAN - \"CORACA");
    EXPECT_EQ(rec::paraWindows1252(linha), linha);
}

} // namespace
