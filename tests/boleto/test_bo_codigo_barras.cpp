// Barcode, digitable line and barcode picture of a title.
#include "boleto/bo_modelo.h"
#include "tests/boleto/bo_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace orbek {
namespace {

using test::dia;
using test::mensagemDe;
using test::preencherTitulo;

// A test bank whose free field is whatever the test sets.
std::string gCampoLivre;
// The title is ignored and the global is read at call time, so a title of bank 990 gets the field
// stored last, even if it was prepared before that.
std::string campoLivreDeTeste(const TboTitulo&) { return gCampoLivre; }

// Called again for each title that tituloDeTeste prepares, so registering the same class name
// repeatedly has to be accepted by the registry.
void registrarBancoDeTeste()
{
    TboClasseBanco c;
    c.NomeClasse = "TboBanco990";
    c.GetCampoLivreCodigoBarra = &campoLivreDeTeste;
    RegistrarClasseBanco(c);
}

// Changes the caller's title and returns that same reference, which lets a test chain
// CodigoBarra() onto the call. The defaults put factor 1016 and value 0000123456 in the barcode;
// tests that need others overwrite them afterwards.
TboTitulo& tituloDeTeste(TboTitulo& t, const std::string& campoLivre)
{
    registrarBancoDeTeste();
    gCampoLivre = campoLivre;
    t.Cedente.ContaBancaria.Banco.SetCodigo("990");
    t.DataVencimento = dia(2025, 3, 10);
    t.ValorDocumento = 1234.56;
    return t;
}

TEST(CodigoBarra, WorkedExampleOfBank001)
{
    // Agreement of other than 7 characters: our number[11] + agency[4] + assignor[8] + wallet[2].
    TboTitulo t;
    t.Cedente.ContaBancaria.Banco.SetCodigo("001");
    t.NossoNumero = "12345678901";
    t.Cedente.ContaBancaria.CodigoAgencia = "2345";
    t.Cedente.CodigoCedente = "67890123";
    t.Carteira = "45";
    t.DataVencimento = dia(2025, 3, 10);
    t.ValorDocumento = 1234.56;

    // The 44 positions read 001 (bank), 9, 4 (check digit), 1016 (factor, 16 days after
    // 22/02/2025, which has 1000), 0000123456 (cents) and the 25 of the free field. In the line,
    // the free field is split 5 + 10 + 10, and each part is closed by its own modulo 10 digit:
    // 6789012345 sums to 43, hence the 7.
    const TboCodigoBarras cb = t.CodigoBarra();
    EXPECT_EQ(cb.Codigo, "00194101600001234561234567890123456789012345");
    EXPECT_EQ(cb.LinhaDigitavel(), "00191.23454 67890.123457 67890.123457 4 10160000123456");
}

TEST(CodigoBarra, GeneralCheckDigitIsOneForRemainders0_1And10)
{
    // Only the last digit of the free field changes, and it has weight 2 in the modulo 11 sum.
    // Ending in 2 the sum is 748 = 68 x 11, remainder 0; endings 8, 7 and 3 give 760, 758 and 750,
    // remainders 1, 10 and 2. Taking 11 minus the remainder gives 11 and 10 for the first two,
    // which do not fit one position and become 1; the others give 1 and 9.
    const struct {
        const char* campoLivre;
        const char* codigo;
    } casos[] = {
        {"1234567890123456789000002", "99091101600001234561234567890123456789000002"},  // remainder 0
        {"1234567890123456789000008", "99091101600001234561234567890123456789000008"},  // remainder 1
        {"1234567890123456789000007", "99091101600001234561234567890123456789000007"},  // remainder 10
        {"1234567890123456789000003", "99099101600001234561234567890123456789000003"},  // remainder 2
    };
    for (const auto& c : casos) {
        TboTitulo t;
        EXPECT_EQ(tituloDeTeste(t, c.campoLivre).CodigoBarra().Codigo, c.codigo) << c.campoLivre;
    }
}

// The boleto clock at 19/12/2026 for the life of a test.
QDate em19dez2026() { return QDate(2026, 12, 19); }
// The accepted due dates depend on the current day, so tests at the edges of the window need a
// fixed one. The destructor removes the clock even when an ASSERT leaves the test early, so it
// does not reach the tests that follow.
struct RelogioFixo {
    RelogioFixo() { DefinirRelogioBoleto(&em19dez2026); }
    ~RelogioFixo() { DefinirRelogioBoleto(nullptr); }
};

TEST(CodigoBarra, FactorAndValueFields)
{
    const RelogioFixo relogio;
    // The factor runs up to 9999 on 21/02/2025 and goes on at 1000 the next day. Values are
    // written in cents over ten positions, rounded: 0.005 becomes 1 cent, and 99999999.99 fills
    // the field.
    const struct {
        QDateTime vencimento;
        double valor;
        const char* campos;  // positions 6-19
    } casos[] = {
        {dia(2025, 2, 21), 1234.56, "99990000123456"}, {dia(2025, 2, 22), 0.01, "10000000000001"},
        {dia(2026, 12, 16), 99999999.99, "16629999999999"}, {dia(2025, 3, 10), 0.005, "10160000000001"},
        // the ends of the window the banks read the factor in: 3,000 days back, 5,500 ahead
        {dia(2018, 10, 2), 0, "76650000000000"}, {dia(2042, 1, 9), 0, "71650000000000"},
    };
    for (const auto& c : casos) {
        TboTitulo t;
        tituloDeTeste(t, "1234567890123456789012345");
        t.DataVencimento = c.vencimento;
        t.ValorDocumento = c.valor;
        const std::string codigo = t.CodigoBarra().Codigo;
        // Stops here on a wrong length, because substr would throw on a text shorter than 5 and
        // offsets 5 to 18 would mean nothing.
        ASSERT_EQ(codigo.size(), 44u);
        EXPECT_EQ(codigo.substr(5, 14), c.campos) << c.vencimento.toString().toStdString();
    }
}

TEST(CodigoBarra, RefusesWhatTheBarcodeCannotCarry)
{
    // One title serves all the refusals, so each step starts from what the step before left in it.
    TboTitulo t;
    tituloDeTeste(t, "1234567890123456789012345");
    t.ValorDocumento = 100000000.00;
    EXPECT_EQ(mensagemDe([&] { t.CodigoBarra(); }),
              "O valor do documento 100.000.000,00 não cabe no código de barras: o valor deve estar entre "
              "0,00 e 99.999.999,99");
    t.ValorDocumento = 99999999.995;  // rounds to 100,000,000.00
    EXPECT_THROW(t.CodigoBarra(), std::runtime_error);
    t.ValorDocumento = -1;
    EXPECT_EQ(mensagemDe([&] { t.CodigoBarra(); }),
              "O valor do documento -1,00 é negativo: o código de barras não pode ser gerado");
    t.ValorDocumento = -0.0001;  // not "0,00": the message shows the value refused
    EXPECT_EQ(mensagemDe([&] { t.CodigoBarra(); }),
              "O valor do documento -0,0001 é negativo: o código de barras não pode ser gerado");

    // A valid value is put back first; with the negative one still there, the value could be
    // refused instead of the date.
    t.ValorDocumento = 10;
    t.DataVencimento = dia(1997, 10, 6);
    EXPECT_EQ(mensagemDe([&] { t.CodigoBarra(); }),
              "A data de vencimento 06/10/1997 é anterior a 07/10/1997, base do fator de vencimento: o código "
              "de barras não pode ser gerado");
    // A default QDateTime is null, and a title without a due date is refused rather than given
    // factor 0000.
    t.DataVencimento = QDateTime();
    EXPECT_EQ(mensagemDe([&] { t.CodigoBarra(); }),
              "O título não tem data de vencimento: o código de barras não pode ser gerado");
}

TEST(CodigoBarra, AFreeFieldOfAnotherWidthIsRefused)
{
    // Every position after the value would move: the bank would read another title or none.
    const struct {
        const char* campoLivre;
        const char* mensagem;  // empty: the barcode is built
    } casos[] = {
        {"123456789012345678901234", "O campo livre do código de barras do banco 990 tem 24 posições em vez de 25: o "
                                     "código de barras não pode ser gerado"},
        {"12345678901234567890123456", "O campo livre do código de barras do banco 990 tem 26 posições em vez de 25: "
                                       "o código de barras não pode ser gerado"},
        {"", "O campo livre do código de barras do banco 990 tem 0 posições em vez de 25: o código de barras não "
             "pode ser gerado"},
        {"1234567890123456789012345", ""},
    };
    for (const auto& c : casos) {
        TboTitulo t;
        tituloDeTeste(t, c.campoLivre);
        // A new title per case, and an empty message stands for a call that did not throw.
        EXPECT_EQ(mensagemDe([&] { t.CodigoBarra(); }), c.mensagem) << c.campoLivre;
    }

    // Bank 399's account of correspondent 637 takes the account digit as it is: one of other than
    // one or two characters gives a free field of another width.
    for (const auto& [digito, mensagem] : std::vector<std::pair<std::string, std::string>>{
             {"", "O campo livre do código de barras do banco 399 tem 23 posições em vez de 25: o código de barras "
                  "não pode ser gerado"},
             {"123", "O campo livre do código de barras do banco 399 tem 26 posições em vez de 25: o código de "
                     "barras não pode ser gerado"},
             {std::string(60, '7'), "O campo livre do código de barras do banco 399 tem 83 posições em vez de 25: o "
                                    "código de barras não pode ser gerado"},
             {"12", ""}, {"1", ""}}) {
        TboTitulo t;
        preencherTitulo(t, "399");
        t.NossoNumero = "1234567890";
        t.Cedente.ContaBancaria.BancoCorrespondente = "637";
        // The rest of this free field takes 23 positions: no digit leaves 23, three characters
        // give 26 and sixty give 83. Two characters complete the 25, and a single one must also
        // end in 25 although 23 + 1 is 24.
        t.Cedente.ContaBancaria.DigitoConta = digito;
        EXPECT_EQ(mensagemDe([&] { t.CodigoBarra(); }), mensagem) << digito;
    }
}

TEST(CodigoBarra, DueDateTheBankWouldReadAsAnotherIsRefused)
{
    const RelogioFixo relogio;
    // The message quotes the clock's day, so this text and em19dez2026 have to change together.
    const std::string janela = " está fora da janela em que o banco lê o fator de vencimento (de 3.000 dias antes "
                               "a 5.500 dias depois de 19/12/2026)";
    const std::string fim = ": o código de barras não pode ser gerado";
    // The window holds 3,000 + 5,500 + 1 = 8,501 days and the factors repeat every 9,000, so no
    // two dates in it share a factor and 499 factors, 7166 to 7664, belong to none. Dates falling
    // on those (10/01/2042 has 7166, 01/10/2018 has 7664) get the message without "seria lida
    // como". 07/10/1997 is outside the window too, but factor 0000 has its own message.
    const struct {
        QDateTime vencimento;
        std::string mensagem;
    } casos[] = {
        // factor 1000, as 22/02/2025
        {dia(2049, 10, 14), "A data de vencimento 14/10/2049" + janela + " e seria lida como 22/02/2025" + fim},
        // factor 1341
        {dia(2100, 1, 1), "A data de vencimento 01/01/2100" + janela + " e seria lida como 29/01/2026" + fim},
        // just past either end: a factor no date of the window has
        {dia(2042, 1, 10), "A data de vencimento 10/01/2042" + janela + fim},
        // the factor of 2000-07-03 is 1000 again from 22/02/2025 on
        {dia(2000, 7, 3), "A data de vencimento 03/07/2000" + janela + " e seria lida como 22/02/2025" + fim},
        {dia(2018, 10, 1), "A data de vencimento 01/10/2018" + janela + fim},
        {dia(1997, 10, 7), "A data de vencimento 07/10/1997 daria o fator 0000, que o banco lê como título sem "
                           "vencimento: o código de barras não pode ser gerado"},
    };
    for (const auto& c : casos) {
        TboTitulo t;
        tituloDeTeste(t, "1234567890123456789012345");
        t.DataVencimento = c.vencimento;
        EXPECT_EQ(mensagemDe([&] { t.CodigoBarra(); }), c.mensagem);
    }
}

TEST(CodigoBarra, ChaveAsbaceIsKeptForBank021Only)
{
    TboTitulo t;
    preencherTitulo(t, "021");
    t.NossoNumero = "12345678";
    const std::string codigo = t.CodigoBarra().Codigo;
    // Offset 19 is where the free field starts, so the key is its 25 positions. CodigoBarra stores
    // it in the title as a side effect.
    EXPECT_EQ(t.ChaveASBACE, codigo.substr(19));
    // The same title is used on purpose: the key left by bank 021 must be cleared when the barcode
    // is built again for another bank.
    t.Cedente.ContaBancaria.Banco.SetCodigo("341");
    t.CodigoBarra();
    EXPECT_EQ(t.ChaveASBACE, "");
}

TEST(LinhaDigitavel, FieldsAndCheckDigits)
{
    // Codigo is set directly, since LinhaDigitavel works from that text alone, without a title.
    TboCodigoBarras cb;
    cb.Codigo = "34191790010104351004791020150008291070026000";
    const std::string linha = cb.LinhaDigitavel();
    // 11 + 12 + 12 + 1 + 14 characters and four blanks make 54, which puts the general check digit
    // at offset 38 and the last field at 40.
    ASSERT_EQ(linha.size(), 54u);
    // Field 1: barcode 1-4 and 20-24 with their digit; field 4 is the general check digit; field 5
    // the factor and value.
    EXPECT_EQ(linha.substr(0, 11), "34194.7910" + DigitoModulo10Cobranca("341947910"));
    EXPECT_EQ(linha.substr(38, 1), "1");
    EXPECT_EQ(linha.substr(40), "79001010435100");
    // Still 44 characters, so it is the letter and not the length that causes the refusal.
    cb.Codigo = "3419179001010435100479102015000829107002600X";
    EXPECT_THROW(cb.LinhaDigitavel(), ErroConversao);
}

int largura(const QImage& img) { return img.width(); }

// The bars of row 0 as a text of "1" (black) and "0" (white) pixels.
std::string pixels(const QImage& img)
{
    // One row is enough to read vertical bars. Any colour other than exact black counts as white.
    std::string s;
    for (int x = 0; x < img.width(); ++x)
        s += img.pixelColor(x, 0) == QColor(Qt::black) ? '1' : '0';
    return s;
}

TEST(Imagem, InterleavedTwoOfFive)
{
    TboCodigoBarras cb;
    cb.Codigo = "12";
    const QImage img = cb.Imagem();
    EXPECT_EQ(img.height(), 50);
    // Start 0000, then 1 as bars (10001) interleaved with 2 as spaces (01001), then stop 100.
    EXPECT_EQ(pixels(img), std::string("1010") + "111" "0" "1" "000" "1" "0" "1" "0" "111" "000" + "111" "0" "1");
    // Column 4 is the first bar after the start pattern; black in the last row shows that the bars
    // run the full height.
    EXPECT_EQ(img.pixelColor(4, 49), QColor(Qt::black));

    // An odd number of digits is drawn with a leading zero.
    TboCodigoBarras impar, par;
    // Digits are drawn in pairs, one as bars and the other as spaces, so an odd count needs one
    // more.
    impar.Codigo = "123";
    par.Codigo = "0123";
    EXPECT_EQ(impar.Imagem(), par.Imagem());

    TboCodigoBarras vazio;
    // With no digits only the start (4 pixels) and the stop (5) remain.
    EXPECT_EQ(largura(vazio.Imagem()), 9);

    TboTitulo t;
    preencherTitulo(t, "341");
    t.NossoNumero = "12345678";
    // Each digit has two wide elements of 3 pixels and three narrow of 1, so a pair takes 18; 44
    // digits are 22 pairs, 405 pixels in all.
    EXPECT_EQ(largura(t.CodigoBarra().Imagem()), 4 + 22 * 18 + 5);
}

TEST(Imagem, ErrorPictureForANonDigit)
{
    TboCodigoBarras cb;
    cb.Codigo = "12A4";
    const QImage img = cb.Imagem();
    EXPECT_EQ(img.height(), 50);
    // Looks for any ink in the top 20 rows instead of exact pixels, because the shape of drawn
    // text depends on the font.
    bool tinta = false;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < img.width(); ++x)
            tinta = tinta || img.pixelColor(x, y) != QColor(Qt::white);
    EXPECT_TRUE(tinta) << "the text Erro is drawn at the top-left corner";
    // Bars would reach the last row, so an all-white one shows that none were drawn, not even for
    // the digits before the letter.
    for (int x = 0; x < img.width(); ++x)
        EXPECT_EQ(img.pixelColor(x, 49), QColor(Qt::white));
}

} // namespace
} // namespace orbek
