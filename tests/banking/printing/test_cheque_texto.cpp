// The texts of the printed cheques: the amount-in-words lines of the front, the payee fill, the
// titles list of the back and the pages of a copy with its file bytes.
#include "banking/printing/cheque_texto.h"
#include "frame/extenso.h"
#include "platform/records/encoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orbek::test {

namespace {
std::string estrelas(int n) { return std::string(static_cast<std::size_t>(n), '*'); }
// Runs through A to Z and starts again, so a letter lost or moved at a line break shows up in the
// comparison, which it would not with one repeated letter.
std::string palavras(int n) {
    std::string w;
    for (int i = 0; i < n; ++i) w += static_cast<char>('A' + i % 26);
    return w;
}
} // namespace

TEST(ChequeTextoTest, AmountInWordsLinesFillWithAsterisksWhereTheWordsEnd) {
    const std::string valor = "12.500,00";  // V = 9
    const struct {
        const char* caso;
        int tamanho;
        bool comValor;
        std::string linha1, linha2;
    } casos[] = {
        {"short words", 30, false, "(" + palavras(30) + estrelas(23) + ")", "(" + estrelas(54) + ")"},
        {"52 characters", 52, false, "(" + palavras(52) + estrelas(1) + ")", "(" + estrelas(54) + ")"},
        {"words end at 53", 53, false, "(" + palavras(53) + ")", "(" + estrelas(55) + ")"},
        {"words run into line 2", 80, false, "(" + palavras(55), palavras(80).substr(55) + estrelas(28) + ")"},
        {"with the value", 20, true, "(" + valor + ")(" + palavras(20) + estrelas(21) + ")", "(" + estrelas(57) + ")"},
        {"with the value, longest on line 1", 40, true, "(" + valor + ")(" + palavras(40) + estrelas(1) + ")",
         "(" + estrelas(57) + ")"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const auto [l1, l2] = LinhasExtensoCheque(palavras(c.tamanho), valor, c.comValor);
        EXPECT_EQ(l1, c.linha1);
        EXPECT_EQ(l2, c.linha2);
    }
}

TEST(ChequeTextoTest, RealWordsCountAccentedLettersAsOneCharacter) {
    // An accented letter takes one position: "TRÊS REAIS" still fills line 1 to 55 characters.
    std::u32string tres = utf8::decodifica(TExtenso().Valor(3));
    // Works on code points, so the accented letter is raised too and "TRÊS REAIS" comes out wholly
    // in capitals.
    records::maiusculasTodas(tres);
    const auto [l1, l2] = LinhasExtensoCheque(utf8::codifica(tres), "3,00", false);
    // Counts characters: one bracket, 10 letters and blanks, 43 asterisks and one bracket make 55.
    // In bytes the line is longer, since Ê takes two in UTF-8.
    EXPECT_EQ(utf8::comprimento(l1), 55u);
    // substr counts bytes: the 11 characters compared take 12 because of the Ê.
    EXPECT_EQ(l1.substr(0, 12), "(TRÊS REAIS");
    EXPECT_EQ(l2, "(" + estrelas(54) + ")");
}

TEST(ChequeTextoTest, PayeeFilledToFiftyFiveAndTitlesListOfTheBack) {
    // The fill also counts characters, so "José" gets 51 asterisks. A payee longer than 55 is
    // neither filled nor cut.
    EXPECT_EQ(NominalCheque(std::string(40, 'X')), std::string(40, 'X') + estrelas(15));
    EXPECT_EQ(NominalCheque("José"), "José" + estrelas(51));
    EXPECT_EQ(NominalCheque(std::string(60, 'X')), std::string(60, 'X'));
    // The second field is used as the title's number unless it is only "." or "-", in which case
    // the third takes its place.
    EXPECT_EQ(ListaVersoCheque({{"DUP", "B-77", "1001"}, {"NF", ".", "2002"}, {"BOL", "-", "3003"}}),
              "DUP-B-77, NF-2002, BOL-3003");
    EXPECT_EQ(ListaVersoCheque({}), "");
}

TEST(ChequeTextoTest, CopyOfFourteenTitlesStaysOnOnePageAndTheFifteenthContinues) {
    CopiaCheque c;
    c.Numero = 5;
    c.NomeBanco = "Banco Cooperativo Sicredi S.A.";
    c.Agencia = "0812";
    c.Data = "18/12/2026";
    c.Documento = "1001";
    c.Valor = 12500;
    c.Extenso = "DOZE MIL E QUINHENTOS REAIS";
    c.Nominal = "Fazenda Boa Esperança Ltda";
    const TituloCopiaCheque titulo{"DUP", "123       ", std::string(40, 'R'), 1234.5};
    // Fourteen titles are the most a page can hold: they take the lines at index 12 to 25.
    c.Titulos.assign(14, titulo);

    std::vector<std::string> l = LinhasCopiaCheque(c);
    // A page has 34 lines, also when the titles do not fill it; two pages make the 68 expected
    // further down.
    ASSERT_EQ(l.size(), 34u);
    EXPECT_EQ(l[0], std::string(46, ' ') + "Copia: 5/1");
    EXPECT_EQ(l[1], std::string(12, ' ') + "Banco Cooperativo Sicredi S.A.");
    EXPECT_EQ(l[2], std::string(12, ' ') + "0812" + std::string(44, ' ') + "18/12/2026");
    EXPECT_EQ(l[5], std::string(8, ' ') + "      1001" + std::string(30, ' ') + "12.500,00");
    EXPECT_EQ(l[7], std::string(7, ' ') + "DOZE MIL E QUINHENTOS REAIS");
    EXPECT_EQ(l[10], std::string(29, ' ') + "Fazenda Boa Esperança Ltda");
    EXPECT_EQ(l[11], std::string(5, ' ') + std::string(69, '='));
    // The kind is set to the right in 3 positions and the amount in 13, which is why "NF" and
    // "10,00" have more blanks before them on the second page.
    EXPECT_EQ(l[12], "     DUP 123        " + std::string(40, 'R') + "     1.234,50");
    EXPECT_EQ(l[25], l[12]);
    EXPECT_EQ(l[26], "");

    // One title too many for the page: it opens a second one, and the first gets the notice that
    // it continues.
    c.Titulos.push_back({"NF", "999       ", std::string(40, 'S'), 10});
    l = LinhasCopiaCheque(c);
    ASSERT_EQ(l.size(), 68u);
    EXPECT_EQ(l[25], l[12]);  // the 14th title
    for (int i : {26, 27, 28, 29, 31, 32, 33}) EXPECT_EQ(l[static_cast<std::size_t>(i)], "") << i;
    EXPECT_EQ(l[30], "       CONTINUA NA PROXIMA COPIA");
    EXPECT_EQ(l[34], "       CONTINUACAO DA COPIA ANTERIOR         Copia: 5/2");
    EXPECT_EQ(l[35], l[1]);
    EXPECT_EQ(l[36], l[2]);
    EXPECT_EQ(l[45], l[10]);
    EXPECT_EQ(l[46], l[11]);
    EXPECT_EQ(l[47], "      NF 999        " + std::string(40, 'S') + "        10,00");
    EXPECT_EQ(l[48], "");

    // A payee is cut to 45 characters; the file is Windows-1252 with CR LF.
    c.Nominal = std::string(44, 'N') + "Ç" + "XYZ";
    // The cut counts letters: 44 N and the Ç make 45, and "XYZ" is dropped. Ç takes two bytes in
    // UTF-8, so a cut by bytes would have split it.
    l = LinhasCopiaCheque(c);
    EXPECT_EQ(l[10], std::string(29, ' ') + std::string(44, 'N') + "Ç");
    // Ç becomes the single byte C7, and an empty line is written as a bare CR LF.
    EXPECT_EQ(ArquivoCopiasCheque({"Ç", ""}), "\xC7\r\n\r\n");
}

} // namespace orbek::test
