// Fixed-width field, mask and check-digit routines of the boleto model.
#include "boleto/bo_modelo.h"
#include "frame/rotinas.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace orbek {
namespace {

// One call of AjustarCampo and the text it must give. The width counts characters of the result,
// not bytes of the UTF-8 input.
struct CasoAjustar {
    const char* texto;
    int tamanho;
    // True puts the text at the left and cuts its end; false puts it at the right and cuts its
    // beginning, so "12345" in width 3 gives "345".
    bool esquerda;
    // The padding is cleaned like the text itself: 'x' pads as "X", and '*' pads as a blank.
    char preenchimento;
    const char* esperado;
};

TEST(AjustarCampo, FitsTrimsUpperCasesAndReplacesCharacters)
{
    const CasoAjustar casos[] = {
        {"ação", 6, true, ' ', "ACAO  "},
        {"12345", 3, false, '0', "345"},
        {"7", 3, false, '0', "007"},
        {"7", 3, false, '*', "  7"},
        {"1", 3, false, '0', "001"},
        {"ABCDEFGH", 5, true, ' ', "ABCDE"},
        {"  ab?c\t", 5, true, 'x', "AB CX"},   // trimmed; "?" becomes a blank; padding upper-cased
        {"Øx", 3, true, ' ', "OX "},            // every Latin letter is its base letter
        {"éÉçÇñÑüÜ", 8, true, ' ', "EECCNNUU"},
        {"ÀÁÂÃÄÅ", 6, true, ' ', "AAAAAA"},
        {"Łukasz Œ–“x”", 13, true, ' ', "LUKASZ OE-\"X\""},  // two letters for Œ; dash and quotes in ASCII
        {"a€b中c", 5, true, ' ', "A B C"},       // what has no ASCII form becomes a blank, never "?"
        {"a\x01" "b", 3, true, ' ', "A B"},       // a control character inside the text
        {"\xC3" "a", 2, true, ' ', "AA"},        // a lone lead byte is read as its Latin-1 letter
        {"S\xE3o", 3, true, ' ', "SAO"},         // and so is a Latin-1 byte amid ASCII
        {"São Paulo", 5, false, '0', "PAULO"},   // right-aligned: the end of the text is kept
        {"Conceição do Jacuípe", 12, true, ' ', "CONCEICAO DO"},
        {"", 3, false, '0', "000"},
        {"", 3, true, ' ', "   "},
        {"12", 0, false, '0', ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(AjustarCampo(c.texto, c.tamanho, c.esquerda, c.preenchimento), c.esperado)
            << '"' << c.texto << "\" width " << c.tamanho;
}

TEST(AjustarCampo, ALongTextWithAccentsIsFittedWhole)
{
    // The middle part is 3 characters but 5 bytes, so the whole is 203 characters in 205 bytes.
    // Width 203 fits exactly and 205 adds two blanks, which shows that the width is applied after
    // the accents are converted.
    const std::string texto = std::string(100, 'a') + "ção" + std::string(100, 'b');
    EXPECT_EQ(AjustarCampo(texto, 203, true, ' '), std::string(100, 'A') + "CAO" + std::string(100, 'B'));
    EXPECT_EQ(AjustarCampo(texto, 205, true, ' '), std::string(100, 'A') + "CAO" + std::string(100, 'B') + "  ");
    EXPECT_EQ(AjustarCampo(texto, 102, false, '0'), "AO" + std::string(100, 'B'));
}

TEST(AjustarCampo, AppendsToADestination)
{
    // The fields are added after what the text already holds, so a record can be built with one
    // call per field: "X", then "005", then "AB ".
    std::string s = "X";
    AjustarCampoEm(s, "5", 3, false, '0');
    AjustarCampoEm(s, "ab", 3, true, ' ');
    EXPECT_EQ(s, "X005AB ");
}

TEST(CortarZerosEsquerda, KeepsFromTheFirstSignOrSignificantDigit)
{
    EXPECT_EQ(CortarZerosEsquerda("000120"), "120");
    // A text of zeros alone becomes empty and does not keep a last "0", so a caller that needs a
    // digit must handle the empty result.
    EXPECT_EQ(CortarZerosEsquerda("0"), "");
    EXPECT_EQ(CortarZerosEsquerda(""), "");
    EXPECT_EQ(CortarZerosEsquerda("00-15"), "-15");
    // A letter does not end the cut: it is dropped with the zeros until the first digit from 1 to
    // 9 or a sign.
    EXPECT_EQ(CortarZerosEsquerda("0A12"), "12");
}

TEST(MascararTexto, LaysTheTextIntoTheMask)
{
    // A backslash makes the next character a literal that uses up no text; each 0 or # takes one
    // character of the text.
    EXPECT_EQ(MascararTexto("!000\\.000\\.000\\-00;0; ", "12345678901"), "123.456.789-01");
    EXPECT_EQ(MascararTexto("!00\\.000\\.000\\/0000\\-00;0; ", "12345678901234"), "12.345.678/9012-34");
    EXPECT_EQ(MascararTexto("!##\\.###\\.###\\/####\\-##;0; ", "12345678901234"), "12.345.678/9012-34");
    EXPECT_EQ(MascararTexto("00000-000;0; ", "12345678"), "12345-678");
    EXPECT_EQ(MascararTexto("#####\\-##;0; ", "1234567"), "12345-67");
    // Missing positions are blanks: at the start with "!", at the end without.
    EXPECT_EQ(MascararTexto("!000\\.000\\.000\\-00;0; ", "1234567890"), " 12.345.678-90");
    // Without "!" the text fills from the left, so the fifth position and the three after the
    // hyphen stay blank, and the hyphen is still written.
    EXPECT_EQ(MascararTexto("00000-000;0; ", "1234"), "1234 -   ");
}

TEST(FatorVencimentoTexto, CountsDaysFromTheBaseAndRollsOver)
{
    // The pairs sit on both sides of each turn: 9999 on 21 February 2025 is followed by 1000, not
    // 10000, and the same happens 9000 days later in October 2049. From 22 February 2025, 10 March
    // is 16 days on, hence 1016. The base day itself gives a plain "0" without padding.
    const struct {
        QDate data;
        const char* fator;
    } casos[] = {
        {QDate(2025, 3, 10), "1016"}, {QDate(2025, 2, 21), "9999"}, {QDate(2025, 2, 22), "1000"},
        {QDate(2026, 12, 16), "1662"}, {QDate(2000, 7, 3), "1000"},  {QDate(1997, 10, 7), "0"},
        {QDate(2049, 10, 13), "9999"}, {QDate(2049, 10, 14), "1000"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(FatorVencimentoTexto(QDateTime(c.data, QTime(0, 0))), c.fator) << c.data.toString().toStdString();
    // The time of day does not count.
    EXPECT_EQ(FatorVencimentoTexto(QDateTime(QDate(2025, 3, 10), QTime(23, 59))), "1016");
}

TEST(CheckDigits, Modulus10)
{
    EXPECT_EQ(DigitoModulo10Cobranca("001912345"), "4");  // products 10,4,6,2,2,9,2,0,0: sum 26
    // A sum that is already a multiple of 10 gives 0 and not 10, so the result stays one digit.
    EXPECT_EQ(DigitoModulo10Cobranca("0"), "0");
    EXPECT_EQ(DigitoModulo10Cobranca("5"), "9");          // 5 x 2 = 10 adds 1
    // From the right, the weights 2 and 1 alternate and two-digit products add their digits:
    // 7+7+3+5+8+3+4+1 = 38, and 2 completes 40.
    EXPECT_EQ(DigitoModulo10Cobranca("12345678"), "2");
    try {
        DigitoModulo10Cobranca("12a4");
        FAIL() << "a letter must not be weighed";
    } catch (const ErroConversao& e) {
        // The message must name the offending character, so a bad field can be found from the
        // error text alone.
        EXPECT_NE(std::string(e.what()).find("'a'"), std::string::npos) << e.what();
    }
}

TEST(CheckDigits, Modulus11Family)
{
    EXPECT_EQ(DigitoModulo11Cobranca("001", 9, false), "9");
    // Weights rise from 2 at the right: 1x2 + 4x3 + 3x4 = 26, remainder 4, and 11 - 4 = 7.
    EXPECT_EQ(DigitoModulo11Cobranca("341", 9, false), "7");
    EXPECT_EQ(DigitoModulo11Cobranca("104", 9, false), "0");  // remainder 1
    EXPECT_EQ(DigitoModulo11Cobranca("0", 9, false), "0");    // remainder 0
    EXPECT_EQ(DigitoModulo11Cobranca("0019101600001234561234567890123456789012345", 9, true), "7");
    // The second argument is the highest weight before the cycle returns to 2. With 10 the sum is
    // 210, remainder 1; with 9 the first digit would weigh 2, giving 202, remainder 4 and digit 7.
    EXPECT_EQ(DigitoModulo11Cobranca("123456789", 10, false), "0");  // weights up to 10: remainder 1

    EXPECT_EQ(DigitoModulo11Peso9("0000000123"), "6");
    EXPECT_EQ(DigitoModulo11Peso9("104"), "0");

    // The sum is 156, remainder 2, so 9. This routine parts from the one above at remainder 0,
    // where it gives 1 instead of 0; with the last argument true, remainder 1 gives 1 as well.
    EXPECT_EQ(DigitoModulo11Zero1("12345678", 9, false), "9");
    EXPECT_EQ(DigitoModulo11Zero1("00000345", 9, false), "0");  // remainder 1
    EXPECT_EQ(DigitoModulo11Zero1("0", 9, false), "1");         // remainder 0
    EXPECT_EQ(DigitoModulo11Zero1("00000345", 9, true), "1");

    EXPECT_THROW(DigitoModulo11Cobranca("1 2", 9, false), ErroConversao);
    EXPECT_THROW(DigitoModulo11Zero1("x", 9, false), ErroConversao);
}

TEST(CheckDigits, RestModulus10Weights1973)
{
    EXPECT_EQ(RestoModulo10Pesos1973("123412123456787654321"), "2");
    EXPECT_EQ(RestoModulo10Pesos1973("1"), "0");  // first weight is 0
    EXPECT_EQ(RestoModulo10Pesos1973("01"), "1");
    // The weights cover 21 digits, the length of the first example; a 22nd digit throws instead of
    // starting the weights again.
    EXPECT_THROW(RestoModulo10Pesos1973("1234121234567876543210"), std::out_of_range);
    EXPECT_THROW(RestoModulo10Pesos1973("12-4"), ErroConversao);
}

TEST(ModuloHsbc, SumsDecimalTexts)
{
    TboTitulo t;
    EXPECT_EQ(t.ModuloHsbc("1,5", "2", "3"), "6,5");
    EXPECT_EQ(t.ModuloHsbc(" 10 ", "-4", "0,25"), "6,25");
    // The result has no trailing binary noise, as a plain sum of doubles would show for 0.1 + 0.2.
    EXPECT_EQ(t.ModuloHsbc("0,1", "0,2", "0"), "0,3");
    EXPECT_THROW(t.ModuloHsbc("abc", "1", "2"), ErroConversao);
    // The comma is the decimal mark; a point is refused rather than read as a thousands separator,
    // which would turn 1.5 into 15.
    EXPECT_THROW(t.ModuloHsbc("1.5", "1", "2"), ErroConversao);
    EXPECT_THROW(t.ModuloHsbc("", "1", "2"), ErroConversao);
}

TEST(Currency, KeepsFourDecimals)
{
    // Raw is the amount times 10000 held as an integer, so 1234.56 becomes 12345600. An amount
    // below half of the fourth decimal, such as 0.00004, becomes 0, while one too large to be held
    // throws instead of wrapping round.
    EXPECT_EQ(Currency(1234.56).Raw(), 12345600);
    EXPECT_EQ(Currency(1234.5678).Raw(), 12345678);
    EXPECT_EQ(Currency(0.00004).Raw(), 0);
    EXPECT_THROW(Currency(1e300), std::overflow_error);
}

} // namespace
} // namespace orbek
