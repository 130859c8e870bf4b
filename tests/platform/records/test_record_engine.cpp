// The record engine: tables checked when built, lines of exactly the record's length, values that
// do not fit named by record, positions and title.
#include "platform/records/encoding.h"
#include "platform/records/record.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <locale>
#include <sstream>

using namespace orbek;
namespace rec = orbek::records;

namespace {

// A record of one value field between two constants, so each case shows the field's fill too.
std::string campoUnico(char tipo, int largura, rec::Formato formato, rec::ValorCampo valor)
{
    // With largura 5 the record is 7 long and the value field holds positions 2 to 6, so a fill on
    // the wrong side or of the wrong length shows between the two marks or moves the last one.
    const rec::Registro r{"Teste", largura + 2,
                          {{1, 1, 'X', "Início", rec::constante("<")},
                           {2, largura + 1, tipo, "Campo", std::move(formato)},
                           {largura + 2, largura + 2, 'X', "Fim", rec::constante(">")}}};
    rec::Linha l(r);
    l.poe("Campo", std::move(valor));
    return l.monta();
}

} // namespace

TEST(RecordEngine, FieldsFormTheirValuesByTheTable)
{
    using rec::ValorCampo;
    // esperado is the field alone, at its full width; the "<" and ">" around it are added when the
    // case is compared.
    struct Caso {
        const char* rotulo;
        char tipo;
        int largura;
        rec::Formato formato;
        ValorCampo valor;
        std::string esperado;
    };
    // Month, minute and second have one digit each, so a pattern that lost its leading zeros would
    // show: 14:05:09 must come out as 140509. The hour is past noon, which tells a 24-hour clock
    // from a 12-hour one.
    const auto data = db::DateTime::fromParts(2025, 2, 22, 14, 5, 9);
    // The double written 1.005 lies slightly below that number, and times 100 it gives
    // 100.49999999999999, which would round to 100 cents; the decimal reading gives 100.5 and so
    // 00101. A null follows the field: blanks in X, zeros in 9, and 30121899 in a date unless
    // zerosSemData turns that into zeros.
    const std::vector<Caso> casos = {
        // Amounts: whole cents from the decimal value, never from a binary product.
        {"1234.5", '9', 15, rec::emCentavos(), 1234.5, "000000000123450"},
        {"2.675", '9', 5, rec::emCentavos(), 2.675, "00268"},
        {"1.005", '9', 5, rec::emCentavos(), 1.005, "00101"},
        {"0.004", '9', 5, rec::emCentavos(), 0.004, "00000"},
        {"0.005", '9', 5, rec::emCentavos(), 0.005, "00001"},
        {"100.004", '9', 8, rec::emCentavos(), 100.004, "00010000"},
        {"whole units", '9', 6, rec::emCentavos(), 5, "000500"},
        {"exact cents", '9', 6, rec::emCentavos(), rec::Centavos{42}, "000042"},
        {"null amount", '9', 4, rec::emCentavos(), nullptr, "0000"},
        {"large", '9', 18, rec::emCentavos(), 123456789012.34, "000012345678901234"},
        // Text treatments; upper case and accents off together leave no lower-case letter.
        {"upper, accents off", 'X', 12, rec::maiusculas() | rec::semAcentos(), "São Paulo", "SAO PAULO   "},
        {"accents off, upper", 'X', 12, rec::semAcentos() | rec::maiusculas(), "São Paulo", "SAO PAULO   "},
        {"í together", 'X', 3, rec::maiusculas() | rec::semAcentos(), "aíb", "AIB"},
        {"ü as u", 'X', 8, rec::maiusculas() | rec::semAcentos(), "Jürgen", "JURGEN  "},
        {"accents only, quotes kept", 'X', 10, rec::semAcentos(), "Ação \"x\"", "Acao \"x\"  "},
        {"accents above Latin-1", 'X', 7, rec::semAcentos(), "ŠŽžƒ\u201Dœ", "SZzf\"oe"},
        {"ordinals and signs", 'X', 5, rec::semAcentos(), "nº°ª²", "no a2"},
        {"two for one, cut", 'X', 6, rec::primeiros(6) | rec::maiusculas() | rec::semAcentos(), "Œuvre", "OEUVRE"},
        {"two for one at the cut", 'X', 3, rec::primeiros(3) | rec::maiusculas() | rec::semAcentos(), "Aßb", "ASS"},
        {"beyond Latin-1, upper", 'X', 14, rec::maiusculas() | rec::semAcentos(), "Łukasz – “Ş”", "LUKASZ - \"S\"  "},
        {"long accented, cut", 'X', 30, rec::primeiros(30) | rec::maiusculas() | rec::semAcentos(),
         "Agropecuária Ícaro São João Ltda", "AGROPECUARIA ICARO SAO JOAO LT"},
        {"upper only: a to z", 'X', 10, rec::maiusculas(), "São Paulo", "SãO PAULO "},
        {"digits only, first 14", '9', 14, rec::soDigitos() | rec::primeiros(14), "12.345.678/0001-90",
         "12345678000190"},
        {"digits only, shorter", '9', 15, rec::soDigitos(), "123.456.789-09", "000012345678909"},
        {"letters and digits", 'X', 8, rec::letrasEDigitos(), "AB-12/ç x", "AB12x   "},
        {"first n cuts", 'X', 5, rec::primeiros(5), "ABCDEFGH", "ABCDE"},
        {"first n on characters", 'X', 3, rec::primeiros(3) | rec::maiusculas() | rec::semAcentos(), "ãéíóú",
         "AEI"},
        {"type 9 text", '9', 6, {}, "123", "000123"},
        {"type X text", 'X', 6, {}, "AB", "AB    "},
        {"empty X", 'X', 3, {}, nullptr, "   "},
        {"empty 9", '9', 3, {}, nullptr, "000"},
        {"whole double as text", '9', 8, {}, 12345.0, "00012345"},
        {"integer as text", 'X', 4, {}, 77, "77  "},
        // Counters and texts read as numbers.
        {"counter", '9', 6, rec::inteiro(), 3.0, "000003"},
        {"text read as a number", '9', 1, rec::inteiro(), "02", "2"},
        {"empty number", '9', 3, rec::inteiro(), "", "000"},
        // Dates and times.
        {"DDMMYYYY", '9', 8, rec::data("DDMMYYYY"), data, "22022025"},
        {"YYYYMMDD", '9', 8, rec::data("YYYYMMDD"), data, "20250222"},
        {"DDMMYY", '9', 6, rec::data("DDMMYY"), data, "220225"},
        {"empty date", '9', 8, rec::data("DDMMYYYY"), nullptr, "30121899"},
        {"empty date, zeros", '9', 6, rec::data("DDMMYY") | rec::zerosSemData(), nullptr, "000000"},
        {"date, zeros when none", '9', 6, rec::zerosSemData() | rec::data("DDMMYY"), data, "220225"},
        {"HHMMSS", '9', 6, rec::hora("HHMMSS"), data, "140509"},
        {"HHMM", '9', 4, rec::hora("HHMM"), data, "1405"},
        // Constants.
        {"constant", '9', 4, rec::constante("0000"), nullptr, "0000"},
        {"short constant, 9", '9', 3, rec::constante("1"), nullptr, "001"},
        {"short constant, X", 'X', 5, rec::constante("PIX"), nullptr, "PIX  "},
        {"accented constant", 'X', 5, rec::constante("SÃO"), nullptr, "SÃO  "},
        {"accented constant, 9", '9', 4, rec::constante("Ç"), nullptr, "000Ç"},
        {"blanks", 'X', 4, rec::brancos(), nullptr, "    "},
        {"zeros", '9', 4, rec::zeros(), nullptr, "0000"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.rotulo);
        // Constant fields refuse poe, so these cases cannot go through campoUnico. Their record
        // holds the one field, nothing is given to it, and the marks are put around the finished
        // line by hand.
        const bool constante = c.formato.conteudo == rec::Conteudo::Constante;
        std::string linha;
        if (constante) {
            const rec::Registro r{"Teste", c.largura, {{1, c.largura, c.tipo, "Campo", c.formato}}};
            linha = "<" + rec::Linha(r).monta() + ">";
        } else {
            linha = campoUnico(c.tipo, c.largura, c.formato, c.valor);
        }
        EXPECT_EQ(linha, "<" + c.esperado + ">");
        // A text given as a view of the caller's characters forms the same field.
        if (const auto* t = std::get_if<std::string>(&c.valor.dado())) {
            // The view points at the characters held in c.valor, which live in casos until the
            // test ends. Constant cases carry nullptr and so do not come here, where giving them a
            // value would throw.
            EXPECT_EQ(campoUnico(c.tipo, c.largura, c.formato, rec::Vista{*t}), "<" + c.esperado + ">");
        }
    }
}

// Every text through every combination of treatments, with and without a cut, forms the field the
// treatments give on its characters one by one (decoded, filtered, accents off, upper case, cut,
// encoded, filled): plain ASCII that they leave alone, Latin-1 names, characters above Latin-1, and
// bytes that are not UTF-8 (each read as its Latin-1 character).
TEST(RecordEngine, TreatmentsGiveTheSameTextWhateverItsCharacters)
{
    // Some literals are split because a hex escape takes every hex digit after it: "\xC3A" would
    // be one escape, while "\xC3" "A" is the byte and then the letter. The broken inputs cover a
    // lead byte at the end, one before a plain letter, one after a complete character, and C1 80,
    // which is not valid UTF-8.
    const std::vector<std::string> textos = {
        "PLAIN 123", "plain 'x' \"y\"", "12.345-678", "Agropecuária Ícaro Ltda", "ÿ ñ ß ü Ü º ª ¹ ÷ ð",
        "Ação ŠŽ œ\u201D", "caf\xC3", "\xC3" "A e \xC2", "\xE9t\xE9", "\xC3\xA7\xC3", "ab\xC1\x80" "cd", ""};
    // These are raw bit sets, tested below against the rec::tratamento constants, so changing the
    // constants' bits changes what each number covers. Bits 1 and 2 are not set together in any
    // entry.
    const unsigned combinacoes[] = {0, 1, 2, 4, 8, 4 | 8, 1 | 4 | 8, 2 | 4 | 8, 2 | 8, 1 | 8, 2 | 4};
    for (const std::string& texto : textos) {
        for (const unsigned t : combinacoes) {
            for (const int corte : {0, 3}) {
                SCOPED_TRACE("\"" + texto + "\", treatments " + std::to_string(t) + ", cut " + std::to_string(corte));
                // The members are set directly instead of joining formats with the | operator, so
                // each bit set reaches the field as it stands. A cut of 0 means no cut.
                rec::Formato f;
                f.tratamentos = t;
                f.primeiros = corte;
                // The expected text is worked out on char32_t, one element to a character, so
                // sizes and cuts below count characters. "caf\xC3" decodes to four of them, the
                // last being Ã.
                std::u32string c = utf8::decodifica(texto);
                // Filtering comes before accents are taken off, and the order shows in the result:
                // with letters and digits kept, "Ação" loses ç and ã and becomes "Ao", where the
                // other order would give "Acao".
                if (t & rec::tratamento::SoDigitos)
                    std::erase_if(c, [](char32_t x) { return x < U'0' || x > U'9'; });
                else if (t & rec::tratamento::LetrasDigitos)
                    std::erase_if(c, [](char32_t x) {
                        return !((x >= U'0' && x <= U'9') || (x >= U'A' && x <= U'Z') || (x >= U'a' && x <= U'z'));
                    });
                // Upper case goes to textoBanco together with the accents, since the two
                // treatments interact; without accents off, maiusculasAscii changes a to z and
                // leaves "ã" as it is. The result is decoded again because one character may have
                // become two, as ß becomes SS.
                if (t & rec::tratamento::SemAcentos)
                    c = utf8::decodifica(rec::textoBanco(utf8::codifica(c), t & rec::tratamento::Maiusculas));
                else if (t & rec::tratamento::Maiusculas)
                    rec::maiusculasAscii(c);
                // The cut comes last, so it counts the letters that the treatments produced: "Aßb"
                // cut at 3 gives "ASS". The size test matters because resize would lengthen a
                // shorter text with null characters.
                if (corte > 0 && c.size() > static_cast<std::size_t>(corte))
                    c.resize(static_cast<std::size_t>(corte));
                // The fill is counted in characters, not bytes, to reach 40 positions. The
                // subtraction is unsigned, so a text added above must not exceed 40 characters
                // once treated, or the count wraps round.
                const std::string esperado = utf8::codifica(c) + std::string(40 - c.size(), ' ');
                EXPECT_EQ(campoUnico('X', 40, f, texto), "<" + esperado + ">");
                EXPECT_EQ(campoUnico('X', 40, f, rec::Vista{texto}), "<" + esperado + ">");
            }
        }
    }
}

TEST(RecordEngine, CentsAreExactIntegers)
{
    // The double nearest 2.675 is a little below it, so rounding the exact binary value would give
    // 267. The decimal reading gives 268, and the negative amount mirrors it.
    EXPECT_EQ(rec::centavos(2.675), 268);
    EXPECT_EQ(rec::centavos(-2.675), -268);
    EXPECT_EQ(rec::centavos(0.1 + 0.2), 30);
    EXPECT_EQ(rec::centavos(1e15), 100'000'000'000'000'000);
    EXPECT_EQ(rec::centavos(0.0049999), 0);
    // 1e15 above gives 1e17 cents, which a signed 64-bit integer holds; 1e17 would need 1e19
    // cents, past its maximum of about 9.22e18. Such an amount, like one that is not a number,
    // throws instead of returning a wrapped value.
    EXPECT_THROW(rec::centavos(1e17), std::range_error);
    EXPECT_THROW(rec::centavos(std::nan("")), std::range_error);
    // Other scales round the same way: a rate of 2.5 % in millionths, a product's own digits.
    EXPECT_EQ(rec::decimalEscalado(2.5, 6), 2'500'000);
    EXPECT_EQ(rec::decimalEscalado(0.1 + 0.2, 6), 300'000);
    // At six places this is 1000000.5 units, so the half is in the digit just past the scale and
    // rounds up to 1000001.
    EXPECT_EQ(rec::decimalEscalado(1.0000005, 6), 1'000'001);
    EXPECT_EQ(rec::decimalEscalado(-7.5, 0), -8);
    EXPECT_THROW(rec::decimalEscalado(1e13, 6), std::range_error);
    // The value 1 at ten places would fit 64 bits easily, so what is refused here is the scale
    // itself.
    EXPECT_THROW(rec::decimalEscalado(1, 10), std::range_error);
    // Every amount of whole cents, and its neighbouring doubles, is its cents; a half cent rounds
    // away from zero.
    for (std::int64_t c = -300000; c <= 300000; c += 7) {
        // The division gives the double nearest to the two-decimal amount, the same one a literal
        // would give. The step of 7 shares no factor with 100, so the loop meets every pair of
        // final digits on both sides of zero.
        const double v = static_cast<double>(c) / 100;
        ASSERT_EQ(rec::centavos(v), c) << v;
        // nextafter moves to the adjacent double, standing for the last-bit error that arithmetic
        // leaves in an amount, as 0.1 + 0.2 does; the cents must not change in either direction.
        ASSERT_EQ(rec::centavos(std::nextafter(v, 1e300)), c) << v;
        ASSERT_EQ(rec::centavos(std::nextafter(v, -1e300)), c) << v;
        // The half cent takes the sign of c: for c = -1 the sum is -0.015 and the result must be
        // -2. The sum is itself rounded to a double and may fall just short of the half, yet must
        // still count as one.
        ASSERT_EQ(rec::centavos(v + (c < 0 ? -0.005 : 0.005)), c + (c < 0 ? -1 : 1)) << v;
    }
    // Doubles of this size are about 0.000015 apart, so the stored value only approximates the
    // half cent; 12345678901234.5 must still round up.
    EXPECT_EQ(rec::centavos(123456789012.345), 12345678901235);
    EXPECT_EQ(rec::centavos(-0.015), -2);
    EXPECT_EQ(rec::decimalEscalado(1e-20, 2), 0);
}

TEST(RecordEngine, TablesThatDoNotDescribeTheirRecordAreRefused)
{
    struct Caso {
        const char* rotulo;
        int tamanho;
        std::vector<rec::Campo> campos;
        const char* trecho; // part of the message
    };
    // Positions start at 1 and both ends are included, so a field must start one past the end of
    // the one before. In the first case A ends at 3 and B starts at 5, which leaves position 4 to
    // no field. The field named in the message is the one that breaks the sequence.
    const std::vector<Caso> casos = {
        {"gap", 10, {{1, 3, 'X', "A"}, {5, 10, 'X', "B"}}, "campo \"B\": começa na posição 5"},
        {"overlap", 10, {{1, 3, 'X', "A"}, {3, 10, 'X', "B"}}, "campo \"B\": começa na posição 3"},
        {"short of the length", 10, {{1, 3, 'X', "A"}, {4, 9, 'X', "B"}}, "os campos somam 9 posições e o registro tem 10"},
        {"beyond the length", 10, {{1, 3, 'X', "A"}, {4, 11, 'X', "B"}}, "somam 11"},
        {"not starting at 1", 10, {{2, 10, 'X', "A"}}, "campo \"A\": começa na posição 2"},
        {"ends before it starts", 10, {{1, 3, 'X', "A"}, {4, 3, 'X', "B"}}, "termina antes de começar"},
        {"unknown type", 3, {{1, 3, 'A', "A"}}, "tipo 'A'"},
        {"amount in X", 3, {{1, 3, 'X', "A", rec::emCentavos()}}, "tipo 9"},
        {"date pattern of another width", 6, {{1, 6, '9', "A", rec::data("DDMMYYYY")}}, "padrão \"DDMMYYYY\""},
        {"not a date pattern", 8, {{1, 8, '9', "A", rec::data("DD/MM/YY")}}, "padrão"},
        {"constant too wide", 2, {{1, 2, '9', "A", rec::constante("000")}}, "não cabe"},
        {"first n wider than the field", 3, {{1, 3, 'X', "A", rec::primeiros(5)}}, "corte de 5"},
        {"treatment on an amount", 3, {{1, 3, '9', "A", rec::emCentavos() | rec::maiusculas()}}, "só para texto"},
        {"zeros without a date on an amount", 3, {{1, 3, '9', "A", rec::emCentavos() | rec::zerosSemData()}}, "só para datas"},
        {"repeated title", 6, {{1, 3, 'X', "A"}, {4, 6, 'X', "A"}}, "título repetido"},
        {"value titled as a constant", 6, {{1, 3, 'X', "A", rec::brancos()}, {4, 6, 'X', "A"}}, "título repetido"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.rotulo);
        try {
            // The constructor must throw before the next statement. ADD_FAILURE records an
            // accepted table and lets the remaining cases run, where FAIL would end the test.
            rec::Registro r("Segmento Z", c.tamanho, c.campos);
            ADD_FAILURE() << "table accepted";
        } catch (const rec::ErroTabela& e) {
            const std::string m = e.what();
            EXPECT_NE(m.find("\"Segmento Z\""), std::string::npos) << m;
            EXPECT_NE(m.find(c.trecho), std::string::npos) << m;
        }
    }
    // Constants may share a title.
    EXPECT_NO_THROW(rec::Registro("R", 6, {{1, 3, 'X', "Brancos", rec::brancos()}, {4, 6, 'X', "Brancos", rec::brancos()}}));
    // Two kinds of content are refused by the | operator itself, before any table exists. An
    // amount joined with a text treatment, as in the cases above, does combine, and is refused
    // when the Registro is built.
    EXPECT_THROW(rec::constante("1") | rec::emCentavos(), rec::ErroTabela);
}

TEST(RecordEngine, AValueThatDoesNotFitStopsTheLineNamingRecordFieldAndTitle)
{
    const rec::Registro r{"Segmento A", 30,
                          {{1, 8, 'X', "Tipo", rec::constante("SEGMENTO")},
                           {9, 28, 'X', "Número do pagamento"},
                           {29, 30, '9', "Valor", rec::emCentavos()}}};
    rec::Linha l(r);
    // poe takes this text of 22 characters although the field has 20: the width is checked when
    // the line is formed, and that is where the error comes from.
    l.poe("Número do pagamento", "D123456789012345678901");
    try {
        (void)l.monta("Título 4711");
        FAIL() << "over-long value accepted";
    } catch (const rec::ErroCampo& e) {
        // The text given to monta comes back as the context and opens the message. Without one,
        // the message opens with "Registro", as the cases further down expect.
        EXPECT_EQ(e.contexto(), "Título 4711");
        EXPECT_EQ(e.registro(), "Segmento A");
        EXPECT_EQ(e.inicio(), 9);
        EXPECT_EQ(e.fim(), 28);
        EXPECT_EQ(e.campo(), "Número do pagamento");
        EXPECT_EQ(std::string(e.what()),
                  "Título 4711: registro \"Segmento A\", campo \"Número do pagamento\" (posições 9-28): o valor "
                  "\"D123456789012345678901\" tem 22 caracteres e o campo 20.");
    }

    // Characters, not bytes, count: twenty accented letters fit twenty positions.
    std::string vinte;
    for (int i = 0; i < 20; ++i)
        vinte += "ç";
    // Each "ç" is two bytes in UTF-8, so this value has 40 bytes for 20 positions. It replaces the
    // refused one in the same Linha, which stays usable after the error.
    l.poe("Número do pagamento", vinte);
    // "Valor" was not given a value at any point, and the line still has its full length.
    EXPECT_EQ(orbek::utf8::comprimento(l.monta()), 30u);

    struct Caso {
        const char* rotulo;
        const char* campo;
        rec::ValorCampo valor;
        const char* motivo;
    };
    // "CEP" and "CEP limpo" have the same type and width and differ in soDigitos alone, so
    // together they show what the filter changes.
    const rec::Registro n{"Trailer", 28,
                          {{1, 4, '9', "Quantidade", rec::inteiro()},
                           {5, 8, '9', "Total", rec::emCentavos()},
                           {9, 12, 'X', "Nome"},
                           {13, 20, '9', "CEP"},
                           {21, 28, '9', "CEP limpo", rec::soDigitos()}}};
    // The amount 100.0 is 10000 in cents, five digits for four positions, and the message quotes
    // the digits that would have been written. Negative and fractional values are quoted as given,
    // with a decimal comma.
    const std::vector<Caso> casos = {
        {"amount wider than its field", "Total", 100.0, "o valor \"10000\" tem 5 caracteres e o campo 4"},
        {"negative amount", "Total", -0.05, "o valor -0,05 é negativo"},
        {"text where a number is expected", "Quantidade", "12A", "\"12A\" não é um número inteiro"},
        {"negative count", "Quantidade", -1, "o valor -1 é negativo"},
        {"line break in a text", "Nome", "A\r\nB", "o valor contém uma quebra de linha"},
        {"fraction in a text field", "Nome", 1.5, "o valor 1,5 não é um número inteiro"},
        {"hyphen in a numeric field", "CEP", "12245-00", "o valor \"12245-00\" não é numérico"},
        {"blank inside a numeric field", "CEP", "1224 500", "o valor \"1224 500\" não é numérico"},
        {"slash in a numeric field", "CEP", "12/3", "o valor \"12/3\" não é numérico"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.rotulo);
        // A new Linha for each case, because values stay until replaced or cleared: the refused
        // value of one case would stop the next one too.
        rec::Linha linha(n);
        linha.poe(c.campo, c.valor);
        try {
            (void)linha.monta();
            ADD_FAILURE() << "accepted";
        } catch (const rec::ErroCampo& e) {
            EXPECT_EQ(e.campo(), c.campo);
            EXPECT_EQ(e.motivo(), c.motivo);
            // rfind with position 0 can match nowhere but at the start, so this asks whether the
            // message begins with the text. No context was given, hence the capital R.
            EXPECT_EQ(std::string(e.what()).rfind("Registro \"Trailer\", campo \"" + std::string(c.campo) + "\"", 0), 0u)
                << e.what();
        }
    }
    // Digits only strips what is not a digit before the zero fill.
    rec::Linha limpa(n);
    limpa.poe("CEP", "12245").poe("CEP limpo", "12245-000");
    // substr counts from 0, so 12 is position 13, where "CEP" starts. "12245" gets three zeros in
    // front, while "12245-000" loses its hyphen and fills the eight positions exactly.
    EXPECT_EQ(limpa.monta().substr(12), "00012245" "12245000");
    // A code of letters and digits zero-filled, as some layouts write a plate.
    limpa.poe("CEP", "ABC1234");
    // A type 9 field without a number format thus takes letters, though it refuses hyphens, blanks
    // and slashes. Seven characters in eight positions leave one zero in front.
    EXPECT_EQ(limpa.monta().substr(12, 8), "0ABC1234");
}

TEST(RecordEngine, ValuesOfTheWrongKindAndUnknownFieldsAreProgramFaults)
{
    const rec::Registro r{"R", 18,
                          {{1, 4, '9', "Valor", rec::emCentavos()},
                           {5, 12, '9', "Data", rec::data("DDMMYYYY")},
                           {13, 14, 'X', "Fixo", rec::constante("AB")},
                           {15, 18, 'X', "Texto"}}};
    rec::Linha l(r);
    // Wrong kinds throw ErroTabela from poe itself, unlike values that do not fit, which throw
    // ErroCampo from monta. Text is not read as an amount or a date, even when it is made of
    // digits alone, as the two views below show.
    EXPECT_THROW(l.poe("Valor", "12,50"), rec::ErroTabela);
    EXPECT_THROW(l.poe("Data", "22/02/2025"), rec::ErroTabela);
    EXPECT_THROW(l.poe("Valor", rec::Vista{"1250"}), rec::ErroTabela);
    EXPECT_THROW(l.poe("Data", rec::Vista{"22022025"}), rec::ErroTabela);
    EXPECT_THROW(l.poe("Texto", rec::Centavos{1}), rec::ErroTabela);
    EXPECT_THROW(l.poe("Fixo", "AB"), rec::ErroTabela);
    EXPECT_THROW(l.poe("Outro", 1), rec::ErroTabela);
    // A boolean is refused while the ValorCampo is being built, before any field is involved.
    EXPECT_THROW(rec::ValorCampo(db::Value(true)), rec::ErroTabela);
    // Database values go in as themselves.
    l.poe("Valor", db::Value(12.5)).poe("Data", db::Value(db::DateTime::fromDate(2024, 1, 31))).poe("Texto", db::Value());
    // 12.5 becomes 1250, the date 31012024, the constant AB, and the null text four blanks. The
    // refused calls above left nothing behind in the line.
    EXPECT_EQ(l.monta(), "125031012024AB    ");
}

TEST(RecordEngine, SameLineUnderCommaAndPointNumberLocales)
{
    const rec::Registro r{"R", 30,
                          {{1, 15, '9', "Valor", rec::emCentavos()},
                           {16, 23, '9', "Contador", rec::inteiro()},
                           {24, 30, 'X', "Texto"}}};
    // Each call builds its own Linha and gives the values anew, so all the number formatting
    // happens under the locale in force at that moment.
    auto monta = [&] {
        rec::Linha l(r);
        l.poe("Valor", 1234567.891).poe("Contador", 12345.0).poe("Texto", 0.0);
        return l.monta();
    };
    const std::string comPonto = monta();
    // 1234567.891 is 123456789 cents in 15 positions, 12345.0 fills 8, and 0.0 in a text field is
    // a single "0" followed by six blanks.
    EXPECT_EQ(comPonto, "000000123456789000123450      ");

    // A decimal comma and a thousands point in the C++ global locale, and in C's when the machine
    // has such a locale installed.
    struct Virgula : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
        // The string holds the character with code 3, not the digit: it stands for groups of
        // three, so a number printed through this locale would gain points between thousands.
        std::string do_grouping() const override { return "\3"; }
    };
    // The locale takes ownership of the facet and deletes it with its last user, so there is no
    // delete here. A locale built from a facet object has no name, and making it global leaves the
    // C locale alone; that one is set separately below.
    const std::locale anterior = std::locale::global(std::locale(std::locale::classic(), new Virgula));
    // Copied into a string because a later setlocale call may overwrite the text the returned
    // pointer refers to.
    std::string anteriorC = std::setlocale(LC_ALL, nullptr);
    for (const char* nome : {"pt_BR.UTF-8", "pt_BR.utf8", "de_DE.UTF-8", "de_DE.utf8"})
        if (std::setlocale(LC_ALL, nome))
            break;
    // A stream takes the global locale when it is constructed, so this one must be created after
    // the change.
    std::ostringstream prova;
    prova << 1.5;
    EXPECT_EQ(prova.str(), "1,5"); // the global locale is in effect
    const std::string comVirgula = monta();
    // Both locales belong to the whole process, so they are put back as soon as the line is
    // formed, for whatever runs afterwards.
    std::setlocale(LC_ALL, anteriorC.c_str());
    std::locale::global(anterior);
    EXPECT_EQ(comVirgula, comPonto);
}

TEST(RecordEngine, FieldsGivenInAnyOrderAndLinesAppendedToABuffer)
{
    const rec::Registro r{"Detalhe", 24,
                          {{1, 1, 'X', "Tipo", rec::constante("1")},
                           {2, 5, '9', "Número"},
                           {6, 7, 'X', "Brancos", rec::brancos()},
                           {8, 13, '9', "Data", rec::data("DDMMYY")},
                           {14, 18, '9', "Valor", rec::emCentavos()},
                           {19, 22, 'X', "Nome", rec::maiusculas()},
                           {23, 24, '9', "Sequencial", rec::inteiro()}}};
    // Field by field: 1, 0042, two blanks, 150325, 12346, "ANA " and 07. The amount 123.456 is
    // 12345.6 cents and rounds to 12346.
    const std::string esperado = "10042  15032512346ANA 07";
    const auto data = db::DateTime::fromParts(2025, 3, 15, 0, 0, 0);
    // In the table's order, backwards, and with fields given twice (the last value counts): the
    // same line each time, from one Linha kept from record to record.
    rec::Linha l(r);
    l.poe("Número", "42").poe("Data", data).poe("Valor", 123.456).poe("Nome", "ana").poe("Sequencial", 7);
    EXPECT_EQ(l.monta(), esperado);
    l.limpa();
    l.poe("Sequencial", 7).poe("Nome", "ana").poe("Valor", 123.456).poe("Data", data).poe("Número", "42");
    EXPECT_EQ(l.monta(), esperado);
    // No limpa comes first, so "Data" and "Sequencial" keep the values from the line before. The
    // index counts from 0 and includes the constants, which makes 4 the field "Valor".
    l.poe("Nome", "bia").poe("Número", "1").poe("Nome", "ana").poe("Número", "42").poe(std::size_t{4}, 123.456);
    EXPECT_EQ(l.monta(), esperado);
    EXPECT_THROW(l.poe("Brancos", "x"), rec::ErroTabela);
    EXPECT_THROW(l.poe("Outro", "x"), rec::ErroTabela);

    // montaEm appends the line to what the buffer holds; a value that does not fit leaves the
    // buffer as it was.
    std::string buffer = "antes|";
    l.montaEm(buffer, "Título 1");
    EXPECT_EQ(buffer, "antes|" + esperado);
    // Twelve characters for a field of four. The fields before "Nome" all hold values that fit, so
    // the refusal comes after part of the line could already be formed.
    l.poe("Nome", "longo demais");
    try {
        l.montaEm(buffer, "Título 2");
        ADD_FAILURE() << "a name longer than its field was written";
    } catch (const rec::ErroCampo& e) {
        EXPECT_EQ(e.contexto(), "Título 2");
        EXPECT_EQ(e.campo(), "Nome");
    }
    EXPECT_EQ(buffer, "antes|" + esperado);
}

// A line whose values keep accents (more bytes than characters) anywhere among plain ones, from a
// table of ASCII constants or of accented ones, appended to a buffer: every field at its place,
// the buffer's start untouched, and after a refusal the buffer as it was.
TEST(RecordEngine, AccentsKeptAnywhereInTheLineLeaveEveryFieldInPlace)
{
    // The mark is one byte in the first pass and two in the second, so the constants alone already
    // make bytes and characters differ from position 1 on.
    for (const char* marca : {"A", "Ã"}) {
        const rec::Registro r{"Misto", 16,
                              {{1, 1, 'X', "Tipo", rec::constante(marca)},
                               {2, 6, 'X', "Primeiro"},
                               {7, 9, '9', "Número"},
                               {10, 13, 'X', "Segundo", rec::maiusculas()},
                               {14, 15, '9', "Zeros", rec::zeros()},
                               {16, 16, 'X', "Fim", rec::constante("Z")}}};
        struct Caso {
            const char* primeiro;
            rec::ValorCampo numero;
            const char* segundo;
            std::string esperado;
        };
        const std::string m = marca;
        // With the mark "Ã" the third line reads Ã, "ab" and three blanks, 012, "çãO" and a blank,
        // 00, Z. Upper case alone changes a to z, so ç and ã stay and keep their two bytes.
        const std::vector<Caso> casos = {
            {"abc", 7, "xy", m + "abc  007XY  00Z"},
            {"São", 7, "xy", m + "São  007XY  00Z"},
            {"ab", 12, "ção", m + "ab   012çãO 00Z"},
            {"Ñandú", nullptr, "é", m + "Ñandú000é   00Z"},
            {"", nullptr, "", m + "     000    00Z"},
        };
        rec::Linha l(r);
        for (const auto& c : casos) {
            SCOPED_TRACE(m + " " + c.esperado);
            l.limpa();
            l.poe("Primeiro", c.primeiro).poe("Número", c.numero).poe("Segundo", rec::Vista{c.segundo});
            std::string buffer = "antes|";
            l.montaEm(buffer);
            EXPECT_EQ(buffer, "antes|" + c.esperado);
            // "antes|" has 6 characters and the record 16, whatever the number of bytes.
            EXPECT_EQ(utf8::comprimento(buffer), 6u + 16u);
            // Five characters for a field of four, given to the Linha that has just formed a good
            // line; the buffer must keep that line whole and gain no piece of the refused one.
            l.poe("Segundo", "ãéíóú");
            EXPECT_THROW(l.montaEm(buffer), rec::ErroCampo);
            EXPECT_EQ(buffer, "antes|" + c.esperado);
        }
    }
}
