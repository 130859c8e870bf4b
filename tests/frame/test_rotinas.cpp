// Text, number and check-digit routines: results must be exact to the character, since fixed-width
// prints, bank slips and fiscal documents are built from them.
#include "frame/rotinas.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace orbek {
namespace {

struct CasoTexto {
    const char* rotulo;
    std::function<std::string()> chamada;
    std::string esperado;
};

TEST(Rotinas, TextShapingTable)
{
    const std::vector<CasoTexto> casos = {
        {"SomenteNumeros", [] { return SomenteNumeros("12.345.678/0001-95 x"); }, "12345678000195"},
        {"AparaDireita", [] { return AparaDireita("  ab  "); }, "  ab"},
        {"AparaEsquerda three blanks", [] { return AparaEsquerda("   12"); }, "12"},
        {"AparaTexto keeps tabs", [] { return AparaTexto(" \tab\t "); }, "\tab\t"},
        {"AlinhaDireita trims then pads", [] { return AlinhaDireita(" 12 ", 6); }, "    12"},
        {"AlinhaDireita never cuts", [] { return AlinhaDireita("ABCDEFGH", 5); }, "ABCDEFGH"},
        {"AlinhaDireitaCorta cuts", [] { return AlinhaDireitaCorta("ABCDEFGH", 5); }, "ABCDE"},
        {"AlinhaDireitaCorta pads", [] { return AlinhaDireitaCorta("AB", 5); }, "   AB"},
        {"AlinhaDireita counts characters", [] { return AlinhaDireita("São", 5); }, "  São"},
        {"AlinhaEsquerda", [] { return AlinhaEsquerda(" ab ", 5); }, "ab   "},
        {"AlinhaEsquerda never cuts", [] { return AlinhaEsquerda("ABCDEFGH", 5); }, "ABCDEFGH"},
        {"AlinhaEsquerdaCorta", [] { return AlinhaEsquerdaCorta("ABCDEFGH", 5); }, "ABCDE"},
        {"AlinhaEsquerdaCorta accents", [] { return AlinhaEsquerdaCorta("AÇÃOXYZ", 3); }, "AÇÃ"},
        {"AlinhaEsquerda zero", [] { return AlinhaEsquerda("", 0); }, ""},
        {"Centraliza no trailing blanks", [] { return Centraliza("AB", 7); }, "  AB"},
        {"Centraliza longer text", [] { return Centraliza(" ABCDEF ", 3); }, "ABCDEF"},
        {"PreencheZeros", [] { return PreencheZeros(" 123 ", 6); }, "000123"},
        {"PreencheZeros never cuts", [] { return PreencheZeros("12345", 3); }, "12345"},
        {"RepeteCaractere", [] { return RepeteCaractere('-', 4); }, "----"},
        {"RepeteCaractere zero", [] { return RepeteCaractere('-', 0); }, ""},
        {"RepeteCaractere negative", [] { return RepeteCaractere('-', -3); }, ""},
        {"RepeteCaractere accent", [] { return RepeteCaractere(U'º', 2); }, "ºº"},
        {"RepeteTexto", [] { return RepeteTexto("ab", 3); }, "ababab"},
        {"ApagaTrecho middle", [] { return ApagaTrecho("ABCDEF", 2, 3); }, "AEF"},
        {"ApagaTrecho past end", [] { return ApagaTrecho("ABCDEF", 5, 10); }, "ABCD"},
        {"ApagaTrecho outside", [] { return ApagaTrecho("ABC", 7, 1); }, "ABC"},
        {"ApagaTrecho position 0", [] { return ApagaTrecho("ABC", 0, 1); }, "ABC"},
        {"ApagaTrecho accents", [] { return ApagaTrecho("ÇÃO", 2, 1); }, "ÇO"},
        {"Numero15Digitos", [] { return Numero15Digitos("12.345.678/0001-95"); }, "012345678000195"},
        {"Numero15Digitos leading zeros", [] { return Numero15Digitos("000.123"); }, "000000000000123"},
        {"Numero15Digitos no digits", [] { return Numero15Digitos("abc"); }, "000000000000000"},
        {"Numero15Digitos longer", [] { return Numero15Digitos("1234567890123456"); }, "1234567890123456"},
        {"Numero15Digitos longer after zeros", [] { return Numero15Digitos("00.1234567890123456"); }, "1234567890123456"},
        {"Numero15Digitos zeros only", [] { return Numero15Digitos("0.000-00"); }, "000000000000000"},
        {"Numero15Digitos inner zeros kept", [] { return Numero15Digitos("0 10 0"); }, "000000000000100"},
        {"Numero15Digitos long text", [] { return Numero15Digitos("000000000000000000000000000000.77777777777777777777"); },
         "77777777777777777777"},
        {"NomeMes", [] { return NomeMes(3); }, "Março"},
        {"NomeMesExtenso", [] { return NomeMesExtenso(12); }, "Dezembro"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(c.chamada(), c.esperado) << c.rotulo;
    EXPECT_THROW(NomeMes(0), std::out_of_range);
    EXPECT_THROW(NomeMesExtenso(13), std::out_of_range);
}

TEST(Rotinas, RetiraAcentosFollowsItsTable)
{
    const std::vector<std::pair<std::string, std::string>> casos = {
        {"", ""},
        {"ação", "acao"},
        {"ÀÁÂÃÄÅÆ àáâãäåæ¦ª", "AAAAAAA aaaaaaaaa"},
        {"Çç¢ ÈÉÊË èéêë ÌÍÎÏ¡ ìíîï", "Ccc EEEE eeee IIIII iiii"},
        {"ÐÑñ ÒÓÔÕÖØ òóôõöø§°º", "DNn OOOOOO ooooooooo"},
        {"ÙÚÛ ùúûµ Ý ýÿ¥ ß²³", "UUU uuuu Y yyy b23"},
        {"ŒœŠŸŽžƒ", "RSSYZzf"},
        {"a\"b'c£¤©¬±¶¼½¾¿Þ÷þ\u201D\u2020\u2021d", "a b c" + std::string(16, ' ') + "d"},
        // Left unchanged: Ü, ü, ð, ×, ¹ and the rest of ASCII.
        {"ÜüðÝ×¹", "ÜüðY×¹"},
        {"Rua 7, nº 10 - Bloco #2 (fundos)!", "Rua 7, no 10 - Bloco #2 (fundos)!"},
    };
    for (const auto& [entrada, esperado] : casos)
        EXPECT_EQ(RetiraAcentos(entrada), esperado) << entrada;
}

TEST(Rotinas, CodificaURL)
{
    const std::vector<std::pair<std::string, std::string>> casos = {
        {"a b&c", "a+b%26c"},
        {"AZaz09@!$'()*-._", "AZaz09@!$'()*-._"},
        {"ç", "%C3%A7"},
        {"a=1/2?x#~", "a%3D1%2F2%3Fx%23%7E"},
        {"", ""},
    };
    for (const auto& [entrada, esperado] : casos)
        EXPECT_EQ(CodificaURL(entrada), esperado) << entrada;
}

TEST(Rotinas, TextoParaNumeroReadsCommaDecimalsAndNeverRaises)
{
    struct Caso {
        const char* texto;
        double esperado;
    };
    const std::vector<Caso> casos = {
        {"1.234,56", 1234.56}, {"1234,5", 1234.5},  {" 12 ", 12},       {"-3,25", -3.25},
        {"+7", 7},             {",5", 0.5},          {"10,", 10},        {"1.234.567", 1234567},
        {"1,5e2", 150},        {"", -1},             {"abc", -1},        {"1,2,3", -1},
        {"12a", -1},           {"1.234.56", 123456}, {"-", -1},          {"1e", -1},
        {"inf", -1},           {"nan", -1},          {"1e400", -1},
    };
    for (const auto& c : casos)
        EXPECT_DOUBLE_EQ(TextoParaNumero(c.texto, -1), c.esperado) << c.texto;
}

TEST(Rotinas, ArredondaHalvesGoToEven)
{
    struct Caso {
        double valor;
        int casas;
        double esperado;
    };
    const std::vector<Caso> casos = {
        {2.5, 0, 2},      {3.5, 0, 4},     {-2.5, 0, -2},    {-3.5, 0, -4},   {2.4999, 0, 2},
        {2.5001, 0, 3},   {0.125, 2, 0.12}, {0.375, 2, 0.38}, {1234.5678, 2, 1234.57},
        {1250, -2, 1200}, {1350, -2, 1400}, {7, 2, 7},
    };
    for (const auto& c : casos)
        EXPECT_DOUBLE_EQ(Arredonda(c.valor, c.casas), c.esperado) << c.valor << " " << c.casas;
}

TEST(Rotinas, ValuesAndDateParts)
{
    std::array<std::uint16_t, 7> partes{};
    DecompoeDataHora(partes, db::DateTime::fromParts(2024, 2, 29, 13, 45, 7, 123));
    EXPECT_EQ(partes, (std::array<std::uint16_t, 7>{2024, 2, 29, 13, 45, 7, 123}));
    DecompoeDataHora(partes, db::DateTime::fromDate(1999, 12, 31));
    EXPECT_EQ(partes, (std::array<std::uint16_t, 7>{1999, 12, 31, 0, 0, 0, 0}));

    EXPECT_EQ(PrimeiroNaoNulo(db::Value(), 5), db::Value(5));
    EXPECT_EQ(PrimeiroNaoNulo(0, 5), db::Value(0));
    EXPECT_EQ(PrimeiroNaoNulo("x", 5), db::Value("x"));

    EXPECT_EQ(EscolheValor(true, "s", "n"), db::Value("s"));
    EXPECT_EQ(EscolheValor(0, "s", "n"), db::Value("n"));
    EXPECT_EQ(EscolheValor(2.5, "s", "n"), db::Value("s"));
    EXPECT_EQ(EscolheValor(db::Value(), "s", "n"), db::Value("n"));
}

TEST(Rotinas, Modulo11Table)
{
    struct Caso {
        const char* texto;
        int pesoMaximo;
        bool somenteResto;
        const char* esperado;
    };
    const std::vector<Caso> casos = {
        {"0", 9, false, "0"},
        {"5", 9, false, "1"},   // 5 x 2 = 10, remainder 10
        {"5", 9, true, "10"},
        {"", 9, false, "0"},
        {"261533", 9, false, "9"}, // 3x2+3x3+5x4+1x5+6x6+2x7 = 90, r 2
        {"261533", 9, true, "2"},
        {"3524031234567800019555001000012345123456789", 9, false, "0"}, // NF-e key body
        {"12345678", 7, true, "6"}, // weights 2..7 then 2, 3: sum 138, r 6
        {"12345678901", 10, true, "0"}, // weights 2..10 then 2, 3: sum 275, r 0
        {"12345678", 2, true, "6"},     // every weight 2: sum 72, r 6
        {"12345678", 1, true, "6"},     // ... also below 2
        {"7", 3, false, "8"},           // a text shorter than one round of weights: 14, r 3
    };
    for (const auto& c : casos) {
        EXPECT_EQ(Modulo11(c.texto, c.pesoMaximo, c.somenteResto), c.esperado) << c.texto;
        // The remainder as a number, 10 included.
        if (c.somenteResto) {
            EXPECT_EQ(RestoModulo11(c.texto, c.pesoMaximo), std::stoi(c.esperado)) << c.texto;
        }
    }
    EXPECT_THROW(Modulo11("12a4", 9, false), ErroConversao);
    EXPECT_THROW(Modulo11("12 4", 9, false), ErroConversao);
    EXPECT_THROW(RestoModulo11("12a4", 9), ErroConversao);
}

TEST(Rotinas, DigitoModuloTable)
{
    struct Caso {
        const char* texto;
        int base;
        int esperado;
    };
    const std::vector<Caso> casos = {
        {"79", 10, 4},         // 9x2 = 18 adds 9, 7x1 adds 7: 16 -> 4
        {"7-9", 10, 4},        // non-digits take no weight
        {"7 .9", 10, 4},
        {"5", 10, 9},          // 5x2 = 10 adds 1
        {"0", 10, 0},          // sum 0
        {"", 10, 0},
        {"237912345", 10, 4},
        {"261533", 11, 9},     // sum 90, r 2
        {"0123456789", 11, 7}, // weights cycle back to 2 after 9
        {"3", 11, 5},          // r 6
        {"28", 11, 0},         // 8x2 + 2x3 = 22, r 0
        {"6", 11, 0},          // 12, r 1 -> 0
        {"123", 7, 0},         // any other base gives 0
        {"123", 0, 0},         // ... with no division by zero
    };
    for (const auto& c : casos)
        EXPECT_EQ(DigitoModulo(c.texto, c.base), c.esperado) << c.texto << " base " << c.base;
}

TEST(Rotinas, DigitoModulo11Peso7Table)
{
    const std::vector<std::pair<std::string, std::string>> casos = {
        {"1234567", "4"}, // 2+14+18+20+20+18+14 = 106, r 7
        {"7654321", "6"}, // 126, r 5
        {"0", "0"},
        {"1", "9"},       // zero-padded: 1x2, r 2
        {" 12 ", "4"},    // 1x3 + 2x2 = 7
        {"0000050", "7"}, // 5x3 = 15, r 4
        {"0000006", "0"}, // 12, r 1
    };
    for (const auto& [entrada, esperado] : casos)
        EXPECT_EQ(DigitoModulo11Peso7(entrada), esperado) << entrada;
    EXPECT_THROW(DigitoModulo11Peso7("12345678"), ErroConversao);
    EXPECT_THROW(DigitoModulo11Peso7("12-4"), ErroConversao);
}

// A barcode built by the FEBRABAN rule (bank 237, currency 9, due factor 9876, amount 1234.56,
// free field) and its digitable line.
constexpr const char* codigoBarras = "23796987600001234561234567890123456789012345";
constexpr const char* linhaDigitavel = "23791234546789012345767890123457698760000123456";

TEST(Rotinas, ValidaCodigoBarrasTable)
{
    struct Caso {
        std::string codigo;
        bool esperado;
    };
    std::string dvErrado = codigoBarras;
    dvErrado[4] = '5';
    std::string digitoTrocado = codigoBarras;
    digitoTrocado[20] = '9';
    const std::vector<Caso> casos = {
        {codigoBarras, true},
        {dvErrado, false},
        {digitoTrocado, false},
        // Missing positions are not counted as zeros: a short code is invalid.
        {std::string(codigoBarras).substr(0, 43), false},
        {"", false},
        {"2379", false},
        {std::string(codigoBarras) + "0", false},
        // All zeros: sum 0, remainder 0 -> check digit 1.
        {"0000100000000000000000000000000000000000000000", false},
        {std::string(44, '0').replace(4, 1, "1"), true},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ValidaCodigoBarras(c.codigo), c.esperado) << c.codigo;
    std::string comLetra = codigoBarras;
    comLetra[10] = 'X';
    EXPECT_THROW(ValidaCodigoBarras(comLetra), ErroConversao);
}

TEST(Rotinas, ValidaLinhaDigitavelTable)
{
    struct Caso {
        std::string linha;
        bool esperado;
    };
    auto troca = [](std::size_t pos, char c) {
        std::string l = linhaDigitavel;
        l[pos] = c;
        return l;
    };
    const std::vector<Caso> casos = {
        {linhaDigitavel, true},
        {troca(9, '0'), false},  // first field's check digit
        {troca(20, '0'), false}, // second field's check digit, the others right
        {troca(31, '0'), false}, // third field's check digit
        {troca(32, '0'), true},  // the general check digit is not tested here
        {troca(46, '0'), true},
        {std::string(linhaDigitavel).substr(0, 46), false},
        {std::string(linhaDigitavel).substr(0, 31), false},
        {"", false},
        {std::string(linhaDigitavel) + "1", false},
        {std::string(47, '0'), true},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ValidaLinhaDigitavel(c.linha), c.esperado) << c.linha;
    EXPECT_THROW(ValidaLinhaDigitavel(troca(3, '.')), ErroConversao);
}

TEST(Rotinas, DigestsAndCodifica64)
{
    struct Caso {
        const char* texto;
        const char* sha1;
    };
    const std::vector<Caso> casos = {
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
    };
    for (const auto& c : casos) {
        DigestSHA1 d{};
        SHA1Texto(c.texto, d);
        std::string hex = "lixo";
        DigestParaHex(d, hex);
        EXPECT_EQ(hex, c.sha1) << c.texto;
    }
    // One byte per character: "é" hashes as the single byte 0xE9.
    DigestSHA1 d1{}, d2{};
    SHA1Texto("é", d1);
    SHA1Texto(std::string(1, '\xE9'), d2); // an invalid UTF-8 byte reads as that Latin-1 code
    EXPECT_EQ(d1, d2);
    EXPECT_THROW(SHA1Texto("€", d1), ErroConversao);

    EXPECT_EQ(AlfabetoCodifica64.size(), 64u);
    EXPECT_EQ(AlfabetoCodifica64.substr(0, 10), "0123456789");
    const std::vector<std::pair<std::string, std::string>> codificados = {
        {"", ""},
        {"M", "JG"},   // 010011 01(0000): no fill characters
        {"Ma", "JM4"},
        {"Man", "JM5k"},
        {"a9993e364706816aba3e25717850c26c9cd0d89d",
         "OJavEJDbCpOqDp0sE34sOM9XCsKoDJSnDpWrC6CoDcCvOsGmP3WvP0"},
    };
    for (const auto& [entrada, esperado] : codificados)
        EXPECT_EQ(Codifica64(entrada), esperado) << entrada;
    EXPECT_THROW(Codifica64("€"), ErroConversao);
}

TEST(Rotinas, Utf8RoundTripAndInvalidBytes)
{
    const std::string texto = "Ação ± € 𝄞";
    EXPECT_EQ(utf8::codifica(utf8::decodifica(texto)), texto);
    EXPECT_EQ(utf8::comprimento(texto), 10u);
    // A stray byte is kept as its Latin-1 character.
    EXPECT_EQ(utf8::decodifica(std::string("a\xE7") + "b"), std::u32string(U"açb"));
    EXPECT_EQ(utf8::decodifica("\xC0\x80"), std::u32string(U"\u00C0\u0080")); // overlong form
}

} // namespace
} // namespace orbek
