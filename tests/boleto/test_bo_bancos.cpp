// Per-bank rules: our-number check digits, free fields, printed texts and file answers.
#include "boleto/bo_modelo.h"
#include "frame/rotinas.h"
#include "tests/boleto/bo_fixture.h"

#include <gtest/gtest.h>

namespace orbek {
namespace {

using test::mensagemDe;
using test::preencherTitulo;

// The codes keep their leading zeros, since they are compared as text with the first three
// characters of the barcode.
const char* const kBancos[] = {"001", "004", "021", "033", "094", "104", "212", "224", "237", "246",
                               "275", "329", "341", "347", "356", "399", "409", "422", "453", "457",
                               "479", "604", "643", "653", "707", "745", "748", "756"};

// The first 19 of the 44 characters are bank, currency, check digit, due-date factor and value;
// the bank's own 25 follow. Building the barcode may also update the title, which is why t is not
// const. A refusal or conversion error passes straight through to the caller.
std::string campoLivre(TboTitulo& t)
{
    return t.CodigoBarra().Codigo.substr(19);
}

// The printed line has 54 characters, of which three dots and four spaces are layout. Removing
// them leaves the 47 digits that ValidaLinhaDigitavel is given.
std::string semPontuacao(std::string linha)
{
    std::erase_if(linha, [](char c) { return c == '.' || c == ' '; });
    return linha;
}

// Every bank gives a 25-digit free field; the barcode and line pass the utilities' own checks.
TEST(Bancos, EveryBankBuildsAValidBarcodeAndLine)
{
    for (const char* banco : kBancos) {
        // Registered and unregistered collection are both tried because a bank may build a
        // different free field for each, as 399 does.
        for (int registrada : {1, 0}) {
            TboTitulo t;
            preencherTitulo(t, banco);
            t.NossoNumero = "1234567";  // fits every bank's field
            t.CobrancaRegistrada = registrada;
            const TboCodigoBarras cb = t.CodigoBarra();
            // ASSERT ends the test on a wrong length, so the checks that follow always work on a
            // full barcode.
            ASSERT_EQ(cb.Codigo.size(), 44u) << banco;
            EXPECT_EQ(cb.Codigo.substr(0, 3), banco);
            EXPECT_TRUE(ValidaCodigoBarras(cb.Codigo)) << banco << ' ' << cb.Codigo;
            const std::string linha = cb.LinhaDigitavel();
            EXPECT_EQ(linha.size(), 54u) << banco;
            EXPECT_TRUE(ValidaLinhaDigitavel(semPontuacao(linha))) << banco << ' ' << linha;
            const std::string digito = t.DigitoNossoNumero();
            EXPECT_FALSE(digito.empty()) << banco;
        }
    }
}

TEST(GrupoAgenciaCarteiraConvenio, SameDigitAndFreeFieldForTheSixBanks)
{
    for (const char* banco : {"707", "224", "246", "212", "643", "604"}) {
        TboTitulo t;
        preencherTitulo(t, banco);  // agency 1234, wallet 109, agreement 1234567, our number 1234567890
        EXPECT_EQ(t.DigitoNossoNumero(), "8") << banco;
        // The adjacent literals join into one string and are split only to show the fields: agency
        // 4, wallet 3, agreement 7, our number 10 and digit 1, making 25. The expectations of the
        // other tests are written in the same way.
        EXPECT_EQ(campoLivre(t), "1234" "109" "1234567" "1234567890" "8") << banco;
        // A 12-digit our number does not fit the 10 digits: refused in the digit and the free field alike.
        t.NossoNumero = "991234567890";
        const std::string recusa = "O nosso número 991234567890 tem 12 dígitos, mais que os 10 do campo do banco " +
                                   std::string(banco) + ": o boleto não pode ser gerado";
        // Asking for the digit and building the barcode are separate ways in, and both must refuse
        // with the same text. Otherwise a shortened number could still be printed or encoded
        // through one of them.
        EXPECT_EQ(mensagemDe([&] { t.DigitoNossoNumero(); }), recusa);
        EXPECT_EQ(mensagemDe([&] { campoLivre(t); }), recusa);
        t.NossoNumero = "001234567890";  // zeros on the left fit
        EXPECT_EQ(campoLivre(t), "1234" "109" "1234567" "1234567890" "8") << banco;
    }
}

TEST(GrupoCarteiraNossoNumero, RemainderOneGivesP)
{
    // The digit is taken over wallet 09 and the number padded to 11, with weights 2 to 7 from the
    // right. The 9 weighs 7 and gives 63. Number 2 adds 4: 67 leaves 1, hence P. Number 7 adds 14:
    // 77 leaves 0, hence 0. Number 3 adds 6: 69 leaves 3, and 11 - 3 = 8.
    const struct {
        const char* nossoNumero;
        const char* digito;
    } casos[] = {{"2", "P"}, {"7", "0"}, {"3", "8"}};
    for (const char* banco : {"329", "457", "237"})
        for (const auto& c : casos) {
            TboTitulo t;
            preencherTitulo(t, banco);
            t.Carteira = "09";
            t.NossoNumero = c.nossoNumero;
            EXPECT_EQ(t.DigitoNossoNumero(), c.digito) << banco << ' ' << c.nossoNumero;
        }
}

TEST(GrupoCarteiraNossoNumero, FreeFields)
{
    TboTitulo t;
    preencherTitulo(t, "329");
    t.Carteira = "09";
    EXPECT_EQ(campoLivre(t), "1234" "09" "01234567890" "1234567" "0");
    // Only the bank changes on the same title; all other fields stay as set. The steps below
    // therefore depend on their order.
    t.Cedente.ContaBancaria.Banco.SetCodigo("457");
    EXPECT_EQ(campoLivre(t), "1234" "09" "01234567890" "1234567" "0");
    t.Cedente.ContaBancaria.Banco.SetCodigo("094");
    t.Cedente.CodigoCedente = "12345678";
    // Bank 094 has another layout: assignor code padded to 12, our number in 10, wallet in 2 and a
    // last digit, again 25 in all.
    EXPECT_EQ(campoLivre(t), "000012345678" "1234567890" "09" "3");

    t.Cedente.ContaBancaria.Banco.SetCodigo("237");
    t.Cedente.CodigoCedente = "123456";
    EXPECT_EQ(campoLivre(t), "1234" "09" "01234567890" "1234567" "0");
    for (const char* correspondente : {"229", "707"}) {
        // With these correspondents the seven positions after our number take the assignor code,
        // 123456 padded to 0123456, in place of the account 1234567.
        t.Cedente.ContaBancaria.BancoCorrespondente = correspondente;
        EXPECT_EQ(campoLivre(t), "1234" "09" "01234567890" "0123456" "0") << correspondente;
    }
}

// Fixed dates handed to DefinirRelogioBoleto as plain functions, so that results depending on the
// year can be repeated.
QDate em2024() { return QDate(2024, 6, 1); }
QDate em2025() { return QDate(2025, 6, 1); }

TEST(Banco237, Correspondent422DependsOnTheCurrentYear)
{
    TboTitulo t;
    preencherTitulo(t, "237");
    t.Carteira = "09";
    t.NossoNumero = "12345678";
    t.Cedente.ContaBancaria.BancoCorrespondente = "422";
    // Weights 2 to 9 from the right give 156, which leaves 2, and 11 - 2 = 9. Year, number and
    // this digit fill the 11 positions of our number.
    const std::string s = DigitoModulo11Zero1("12345678", 9, false);  // 9

    DefinirRelogioBoleto(&em2024);
    // The free field and the digit both read the clock when called, so they are taken for 2024
    // before the clock moves on to 2025.
    const std::string livre2024 = campoLivre(t);
    const std::string digito2024 = t.DigitoNossoNumero();
    DefinirRelogioBoleto(&em2025);
    const std::string livre2025 = campoLivre(t);
    // The clock is shared by the whole process; passing null ends the override, so that later
    // tests do not run under a fixed date. It is done before the expectations, once all the values
    // are in hand.
    DefinirRelogioBoleto(nullptr);

    EXPECT_EQ(livre2024, "1234" "09" "24" "12345678" + s + "1234567" "0");
    EXPECT_EQ(livre2025, "1234" "09" "25" "12345678" + s + "1234567" "0");
    EXPECT_NE(livre2024, livre2025);
    // With true as last argument the function returns the remainder, not the finished digit. Over
    // 0924123456789 the weighted sum is 269, which leaves 5, so the digit is 6. Remainders 1 and 0
    // are mapped to P and 0 by hand, since 11 - r would give two digits.
    const int r = std::stoi(DigitoModulo11Cobranca("0924" "12345678" + s, 7, true));
    EXPECT_EQ(digito2024, r == 1 ? "P" : r == 0 ? "0" : std::to_string(11 - r));
}

TEST(Banco237, Correspondent320WeighsTheCorrespondentAgencyOnly)
{
    TboTitulo semCorrespondente, com320;
    for (TboTitulo* t : {&semCorrespondente, &com320}) {
        preencherTitulo(*t, "237");
        t->Carteira = "09";
    }
    com320.Cedente.ContaBancaria.BancoCorrespondente = "320";
    com320.Cedente.ContaBancaria.CodigoAgenciaCorrespondente = "77";
    // With weights 2 to 7 the sum is 258, which leaves 5 and gives 6. With the correspondent, 77
    // takes the place of the first two digits of the padded number, the sum becomes 330 and the
    // remainder 0.
    EXPECT_EQ(semCorrespondente.DigitoNossoNumero(), "6");  // over 09 + 01234567890
    EXPECT_EQ(com320.DigitoNossoNumero(), "0");             // over 09 + 77 + 234567890
    // The correspondent's agency changes only the check digit. It must not reach the barcode,
    // which stays equal to that of the plain title.
    EXPECT_EQ(campoLivre(com320), campoLivre(semCorrespondente));
}

TEST(Banco341, WorkedExample)
{
    TboTitulo t;
    preencherTitulo(t, "341");
    t.Cedente.ContaBancaria.CodigoAgencia = "0057";
    t.Cedente.ContaBancaria.NumeroConta = "12345";
    t.Carteira = "109";
    t.NossoNumero = "12345678";
    // Digits are doubled alternately from the right over agency, account, wallet and number, and
    // two-digit products are added digit by digit. The sum is 80, so the digit is 0. The 7 in the
    // free field comes from agency and account alone: their sum is 23, and 7 brings it to 30.
    EXPECT_EQ(t.DigitoNossoNumero(), "0");
    EXPECT_EQ(campoLivre(t), "109" "12345678" "0" "0057" "12345" "7" "000");
}

TEST(Banco021, DoubleDigitAndAsbaceKey)
{
    TboTitulo t;
    preencherTitulo(t, "021");
    t.NossoNumero = "12345678";
    t.Cedente.ContaBancaria.NumeroConta = "1234567";
    t.Cedente.ContaBancaria.DigitoConta = "8";
    EXPECT_EQ(t.DigitoNossoNumero(), "90");
    EXPECT_EQ(campoLivre(t), "12345678" "00012345678" "4" "021" "0" "3");
    // The key is filled in while the barcode is built, so it has to be read after campoLivre. It
    // is the same 25 characters: number 8, account with its digit padded to 11, the 4, the bank
    // and two check digits.
    EXPECT_EQ(t.ChaveASBACE, "12345678" "00012345678" "4" "021" "0" "3");

    // First digit 0 leaves remainder 1: it is raised to 1, and the second digit follows from it.
    t.NossoNumero = "4";
    // With first digit 0 the weighted sum for the second is 221, which leaves 1 and has no single
    // digit. Raising the first digit to 1 adds its weight of 2: 223 leaves 3, and the second digit
    // becomes 8.
    EXPECT_EQ(campoLivre(t), "00000004" "00012345678" "4" "021" "1" "8");
}

TEST(Banco104, SeventeenPositionOurNumber)
{
    TboTitulo t;
    preencherTitulo(t, "104");
    t.NossoNumero = "14000000000012345";
    t.Cedente.CodigoCedente = "123456";
    t.Cedente.DigitoCodigoCedente = "7";
    t.Cedente.Cedente7posicoes = false;
    EXPECT_EQ(t.DigitoNossoNumero(), "0");
    // Our number is spread over the field: its third to fifth digits, then its first digit, its
    // sixth to eighth, then its second digit and its last nine. The closing digit covers the 24
    // before it: their weighted sum is 209, a multiple of 11, hence 0.
    const std::string esperado = std::string("1234567") + "000" "1" "000" "4" "000012345" "0";
    EXPECT_EQ(campoLivre(t), esperado);
    // The flag tells whether the assignor code already fills seven positions. When it is false,
    // the six digits and their check digit make up the same 1234567.
    t.Cedente.Cedente7posicoes = true;
    t.Cedente.CodigoCedente = "1234567";
    EXPECT_EQ(campoLivre(t), esperado);
}

TEST(Banco756, Weights3197AndInstalmentPaddedOnTheRight)
{
    TboTitulo t;
    preencherTitulo(t, "756");
    t.Cedente.ContaBancaria.CodigoAgencia = "4321";
    t.Cedente.CodigoCedente = "123456";
    t.Cedente.DigitoCodigoCedente = "7";
    t.NossoNumero = "1234567";
    t.Carteira = "1";
    t.Parcela = "001";
    // The weights 3, 1, 9, 7 run from the left over agency 4321, the assignor code with its digit
    // padded to 10, and our number. The sum is 296, which leaves 10, so the digit is 11 - 10 = 1.
    EXPECT_EQ(t.DigitoNossoNumero(), "1");
    EXPECT_EQ(campoLivre(t), "1" "4321" "01" "123456" "7" "1234567" "1" "001");
    t.Parcela = "1";
    EXPECT_EQ(campoLivre(t), "1" "4321" "01" "123456" "7" "1234567" "1" "100");
}

TEST(Banco453, Weights1973)
{
    TboTitulo t;
    preencherTitulo(t, "453");
    t.NossoNumero = "7654321";
    // The weights 1, 9, 7, 3 run over the last three digits of the agency, contract type, account
    // with its digit, and our number. The sum is 382, and 8 brings it up to the next multiple of
    // ten.
    EXPECT_EQ(t.DigitoNossoNumero(), "8");
    EXPECT_EQ(campoLivre(t), "0" "234" "12" "1234567" "8" "7654321" "8" "000");
}

TEST(Banco409, SecondDigitAndDueDate)
{
    TboTitulo t;
    preencherTitulo(t, "409");
    t.NossoNumero = "123";
    EXPECT_EQ(t.DigitoNossoNumero(), "6");
    // The due date 2025-03-10 goes in as 250310, year first. Our number, padded to 10, is followed
    // by two digits: the first covers the number and gives 6, the second also takes in that 6 and
    // gives 5. Both appear in the printed number below.
    EXPECT_EQ(campoLivre(t), "04" "250310" "1234" "5" "0000000123" "6" "5");
    std::string ag, nn, cart, esp, uso;
    t.FormatarBoleto(ag, nn, cart, esp, uso);
    EXPECT_EQ(nn, "1/0000000123" "6" "/" "5");
    EXPECT_EQ(ag, "1234-5/123456-7");
    EXPECT_EQ(cart, "109");
}

TEST(Banco422, ZeroForRemainderOne)
{
    TboTitulo t;
    preencherTitulo(t, "422");
    t.NossoNumero = "12345678";
    EXPECT_EQ(t.DigitoNossoNumero(), "9");
    EXPECT_EQ(campoLivre(t), "7" "01234" "01234567" "7" "12345678" "9" "2");
    t.NossoNumero = "345";
    // For 345 the sum is 5 x 2 + 4 x 3 + 3 x 4 = 34, which leaves 1. The subtraction would give
    // 10, and this bank prints 0 where others print P.
    EXPECT_EQ(t.DigitoNossoNumero(), "0");
}

TEST(Banco001, AgreementOfSevenCharactersTakes17Positions)
{
    TboTitulo t;
    preencherTitulo(t, "001");
    t.Cedente.CodigoConvenio = "1234567";
    t.NossoNumero = "12345678901234567";
    t.Carteira = "18";
    // The agreement's length selects the layout. Seven characters give six zeros, 17 positions of
    // our number and the wallet; with six, the number has only 11 positions and shares the field
    // with agency and account, so the same number is refused.
    EXPECT_EQ(campoLivre(t), "000000" "12345678901234567" "18");
    t.Cedente.CodigoConvenio = "123456";
    EXPECT_EQ(mensagemDe([&] { campoLivre(t); }),
              "O nosso número 12345678901234567 tem 17 dígitos, mais que os 11 do campo do banco 001: o boleto "
              "não pode ser gerado");
    t.NossoNumero = "78901234567";
    EXPECT_EQ(campoLivre(t), "78901234567" "1234" "00123456" "18");
}

TEST(Banco033, OurNumberWidthByItsLength)
{
    TboTitulo t;
    preencherTitulo(t, "033");
    t.NossoNumero = "1234567";
    std::string d = t.DigitoNossoNumero();
    // Seven digits after five zeros and eight digits after four both fill the same 12 positions,
    // so what follows does not move.
    EXPECT_EQ(campoLivre(t), "9" "0123456" "00000" "1234567" + d + "0" "109");
    t.NossoNumero = "12345678";
    d = t.DigitoNossoNumero();
    EXPECT_EQ(d, DigitoModulo11Cobranca("000012345678", 9, false));
    EXPECT_EQ(campoLivre(t), "9" "0123456" "000012345678" + d + "0" "109");
}

TEST(Banco399, RegisteredAndUnregisteredCollection)
{
    TboTitulo t;
    preencherTitulo(t, "399");
    t.CobrancaRegistrada = 0;
    t.NossoNumero = "1234567890123456";
    t.DataJuliana = "0705";
    // Unregistered collection carries only the first 13 of the 16 digits, followed by the Julian
    // date and a closing 2. The check digit below is still taken over all 16.
    EXPECT_EQ(campoLivre(t), "0123456" "1234567890123" "0705" "2");
    EXPECT_EQ(t.DigitoNossoNumero(), DigitoModulo11Cobranca("1234567890123456", 9, false));

    t.CobrancaRegistrada = 1;
    t.NossoNumero = "1234567890";
    const std::string d = DigitoModulo11Cobranca("1234567890", 7, false);
    EXPECT_EQ(t.DigitoNossoNumero(), d);
    EXPECT_EQ(campoLivre(t), "1234567890" + d + "1234" "34567" "08" "001");
    t.Cedente.ContaBancaria.BancoCorrespondente = "637";
    // Correspondent 637 takes six digits of the account and a one-digit check digit where the
    // plain layout takes five and two. The total of seven positions stays the same.
    EXPECT_EQ(campoLivre(t), "1234567890" + d + "1234" "234567" "8" "001");
}

TEST(Banco748, FreeFieldWithItsOwnDigit)
{
    TboTitulo t;
    preencherTitulo(t, "748");
    t.NossoNumero = "25012345";
    t.Carteira = "1";
    const std::string d = t.DigitoNossoNumero();
    EXPECT_EQ(d, DigitoModulo11Cobranca("1234" "02" "23456" "25012345", 9, false));
    const std::string f = "1" "1" "25012345" + d + "1234" "02" "23456" "10";
    // The first 24 positions are built up to here, and the last one is a check digit over all of
    // them, including our number's own digit.
    EXPECT_EQ(campoLivre(t), f + DigitoModulo11Cobranca(f, 9, false));
    // An assignor code of zeros takes the account number.
    t.Cedente.CodigoCedente = "0";
    // Only the calculation falls back to the account, using its last five digits. The printed
    // agency text below still shows the assignor code as zeros.
    EXPECT_EQ(t.DigitoNossoNumero(), DigitoModulo11Cobranca("1234" "02" "34567" "25012345", 9, false));
    std::string ag, nn, cart, esp, uso = "keep";
    t.FormatarBoleto(ag, nn, cart, esp, uso);
    EXPECT_EQ(nn, "25/012345-" + t.DigitoNossoNumero());
    EXPECT_EQ(ag, "1234.02.00000");
    EXPECT_EQ(uso, "keep");
}

struct Textos {
    // Each text starts as its own name, so a test can tell a field that FormatarBoleto left alone
    // from one it set to empty.
    std::string ag = "ag", nn = "nn", cart = "cart", esp = "esp", uso = "uso";
};

Textos textos(const TboTitulo& t)
{
    Textos x;
    t.FormatarBoleto(x.ag, x.nn, x.cart, x.esp, x.uso);
    return x;
}

TEST(TextosImpressos, BanksWithTheirOwnRules)
{
    // One title goes through all the banks, and whatever is set for one stays for the next. The
    // bank-use text " U1 " set at the start is still there for bank 453 at the end, padded to ten
    // characters.
    TboTitulo t;
    preencherTitulo(t, "341");
    t.NossoNumero = "34567890";  // the bank's 8 digits
    t.Cedente.ContaBancaria.UsoBanco = " U1 ";
    Textos x = textos(t);
    EXPECT_EQ(x.ag, "1234/23456-7");
    EXPECT_EQ(x.nn, "109/34567890-" + t.DigitoNossoNumero());
    EXPECT_EQ(x.cart, "109");
    EXPECT_EQ(x.esp, "DM");
    EXPECT_EQ(x.uso, "U1");

    t.Cedente.ContaBancaria.Banco.SetCodigo("001");
    t.NossoNumero = "1234567890";
    x = textos(t);
    EXPECT_EQ(x.ag, "1234-5/00123456-7");
    EXPECT_EQ(x.nn, "00000001234567890");  // agreement of 7 characters: 17 positions, no digit
    // This switch adds the digit to a number that is otherwise printed bare. It stays on for the
    // banks that follow.
    t.Cedente.ContaBancaria.ImprimirDigitoBoleto = 1;
    EXPECT_EQ(textos(t).nn, "00000001234567890-" + t.DigitoNossoNumero());

    t.Cedente.ContaBancaria.Banco.SetCodigo("104");
    t.EspecieDocumento = TEspecieDocumento::edFatura;
    x = textos(t);
    EXPECT_EQ(x.esp, "FAT");
    EXPECT_EQ(x.cart, "10");
    EXPECT_EQ(x.ag, "1234/123456-7");
    t.EspecieDocumento = TEspecieDocumento::edWarrant;
    EXPECT_EQ(textos(t).esp, "");

    t.Cedente.ContaBancaria.Banco.SetCodigo("347");
    t.EspecieDocumento = TEspecieDocumento::edDuplicataServicoIndicacao;
    x = textos(t);
    EXPECT_EQ(x.esp, "08");
    EXPECT_EQ(x.nn, "0001234567890");
    EXPECT_EQ(x.cart, "10");

    t.Cedente.ContaBancaria.Banco.SetCodigo("745");
    t.EspecieDocumento = TEspecieDocumento::edRecibo;
    x = textos(t);
    // The starting texts are still in place: bank 745 sets neither species nor wallet. Bank 275
    // below differs, since it does write an empty species.
    EXPECT_EQ(x.esp, "esp");
    EXPECT_EQ(x.cart, "cart");
    EXPECT_EQ(x.ag, "1234/001234567");
    EXPECT_EQ(x.nn, "1234567890-" + t.DigitoNossoNumero());

    t.Cedente.ContaBancaria.Banco.SetCodigo("275");
    x = textos(t);
    EXPECT_EQ(x.esp, "");
    EXPECT_EQ(x.ag, "1234/1234567-8");
    EXPECT_EQ(x.cart, "9");

    t.Cedente.ContaBancaria.Banco.SetCodigo("453");
    t.NossoNumero = "4567890";  // the bank's 7 digits
    t.Cedente.ContaBancaria.TipoConta = "3";
    x = textos(t);
    EXPECT_EQ(x.ag, "1234 03.1234567-8");
    EXPECT_EQ(x.cart, "CV");
    EXPECT_EQ(x.uso, "00000000U1");
}

TEST(TextosImpressos, Bank399SetsOnlyTheSpeciesUnlessRegistered)
{
    TboTitulo t;
    preencherTitulo(t, "399");
    // Any value other than 1 counts as unregistered, which the 2 shows. The joined starting texts
    // prove that nothing but the species was written.
    for (int registrada : {0, 2}) {
        t.CobrancaRegistrada = registrada;
        const Textos x = textos(t);
        EXPECT_EQ(x.esp, "");
        EXPECT_EQ(x.ag + x.nn + x.cart + x.uso, "agnncartuso") << registrada;
    }
    t.CobrancaRegistrada = 1;
    const Textos x = textos(t);
    EXPECT_EQ(x.ag, "1234/34567-08");
    EXPECT_EQ(x.nn, "1234567890-" + t.DigitoNossoNumero());
    EXPECT_EQ(x.cart, "cart");
}

TEST(TextosImpressos, Bank237ByCorrespondent)
{
    TboTitulo t;
    preencherTitulo(t, "237");
    t.Carteira = "09";
    t.NossoNumero = "12345678";
    t.Cedente.ContaBancaria.NossoNumeroRegraPadrao = 1;
    t.Cedente.ContaBancaria.UsoBanco = "8";
    Textos x = textos(t);
    const std::string d = t.DigitoNossoNumero();
    EXPECT_EQ(x.ag, "1234-5/0123456-7");
    // The printed number holds the wallet in three digits, the agency, and the last seven digits
    // of our number, so the leading 1 of 12345678 does not appear.
    EXPECT_EQ(x.nn, "009/1234/2345678-" + d);
    EXPECT_EQ(x.cart, "009");
    EXPECT_EQ(x.uso, "0000008");
    EXPECT_EQ(x.esp, "DM");

    t.Cedente.ContaBancaria.BancoCorrespondente = "422";
    t.Cedente.ContaBancaria.UsoBanco = "  ";
    DefinirRelogioBoleto(&em2025);
    x = textos(t);
    // The digit in the expected text depends on the year as well, so the clock may be released
    // only after this comparison.
    EXPECT_EQ(x.nn, "09/25" "12345678" + DigitoModulo11Zero1("12345678", 9, false) + "-" + t.DigitoNossoNumero());
    DefinirRelogioBoleto(nullptr);
    EXPECT_EQ(x.cart, "09");
    EXPECT_EQ(x.uso, "CIP130");

    t.Cedente.ContaBancaria.BancoCorrespondente = "707";
    t.Cedente.ContaBancaria.UsoBanco = " as is ";
    t.Cedente.CodigoCedente = "123456789";
    x = textos(t);
    // An assignor code longer than seven digits is printed whole; the padding seen earlier in
    // 0123456 is a minimum width, not a limit.
    EXPECT_EQ(x.ag, "1234-5/123456789-7");
    EXPECT_EQ(x.nn, "09/00012345678-" + t.DigitoNossoNumero());
    EXPECT_EQ(x.uso, " as is ");
}

TEST(TextosImpressos, AgencyWalletAgreementGroup)
{
    // The digit is 8 for all six banks; only the printed form differs. Some add the agency digit
    // before the wallet, 643 has no hyphen before the check digit, and the bank-use text is
    // trimmed by 246, 212 and 604 but kept with its blanks by the others.
    const struct {
        const char* banco;
        const char* ag;
        const char* nn;
        const char* uso;
    } casos[] = {
        {"707", "1234-5/0123456-7", "12345/109/1234567890-8", " U "},
        {"224", "1234/0001234567", "1234/109/1234567890-8", " U "},
        {"246", "01234/001234567", "12345/109/1234567890-8", "U"},
        {"212", "01234/001234567", "12345/109/1234567890-8", "U"},
        {"643", "1234/0123456", "1234/109/12345678908", " U "},
        {"604", "12345/001234567", "12345/109/1234567890-8", "U"},
    };
    for (const auto& c : casos) {
        TboTitulo t;
        preencherTitulo(t, c.banco);
        t.Cedente.ContaBancaria.UsoBanco = " U ";
        const Textos x = textos(t);
        EXPECT_EQ(x.ag, c.ag) << c.banco;
        EXPECT_EQ(x.nn, c.nn) << c.banco;
        EXPECT_EQ(x.cart, "109") << c.banco;
        EXPECT_EQ(x.esp, "DM") << c.banco;
        EXPECT_EQ(x.uso, c.uso) << c.banco;
    }
}

// What each bank without collection files of its own answers: nothing (False) or a refusal.
TEST(ArquivosCobranca, RemittanceAndReturnAnswers)
{
    // The texts are compared to the letter, including the two spaces in the name for 212 and the
    // wording of the return messages. Bank 275 answers under the code and name of 356.
    const struct {
        const char* banco;
        const char* remessa;  // "" = answers False
        const char* retorno;
    } casos[] = {
        {"707", "", ""}, {"237", "", ""}, {"748", "", ""}, {"756", "", ""},
        {"224", "", ""}, {"329", "", ""}, {"457", "", ""}, {"094", "", ""},
        {"033", "Geração de arquivo remessa não está disponível para o banco 033 - Santander",
         "Processamento de arquivo retorno não está disponível para o banco 033 - Santander"},
        {"275", "Geração de arquivo remessa não está disponível para o banco 356 - Banco Real S.A.",
         "Processamento de arquivo retorno não está disponível para o banco 356 - Banco Real S.A."},
        {"347", "Geração de arquivo remessa não está disponível para o banco 347 - SUDAMERIS",
         "Processamento de arquivo remessa não está disponível para o banco 347 - SUDAMERIS"},
        {"604", "Geração de arquivo remessa não está disponível para o banco 604 - BANCO INDUSTRIAL DO BRASIL",
         "Processamento de arquivo remessa não está disponível para o banco 604 - BANCO INDUSTRIAL DO BRASIL"},
        {"212", "Geração de arquivo remessa não está disponível para o banco 212 -  Banco Original S/A",
         "Processamento de arquivo retorno não está disponível para o banco 212 -  Banco Original S/A"},
    };
    for (const auto& c : casos) {
        TboCobranca cobranca;
        TboLinhas linhas;
        // Starts as true, so that a false result must come from the call itself. When the call
        // throws, the value is not looked at.
        bool resultado = true;
        EXPECT_EQ(mensagemDe([&] { resultado = BancoGerarRemessa(c.banco, cobranca, linhas); }), c.remessa) << c.banco;
        if (!*c.remessa) {
            EXPECT_FALSE(resultado) << c.banco;
            EXPECT_TRUE(linhas.empty()) << c.banco;
        }
        resultado = true;
        EXPECT_EQ(mensagemDe([&] { resultado = BancoLerRetorno(c.banco, cobranca, linhas); }), c.retorno) << c.banco;
        if (!*c.retorno) {
            EXPECT_FALSE(resultado) << c.banco;
            // Answering False must also leave the collection as it was, with no titles added.
            EXPECT_EQ(cobranca.Titulos.Count(), 0) << c.banco;
        }
    }
    // The other refusing banks name themselves.
    for (const char* banco : {"001", "004", "356", "453", "422", "399", "479", "409", "745", "246", "643", "021"}) {
        // The expected name is taken from the bank object, so these cases follow the name table,
        // unlike those above, where the texts are written out.
        TboBanco b;
        b.SetCodigo(banco);
        TboCobranca cobranca;
        TboLinhas linhas;
        EXPECT_EQ(mensagemDe([&] { BancoGerarRemessa(banco, cobranca, linhas); }),
                  "Geração de arquivo remessa não está disponível para o banco " + std::string(banco) + " - " + b.Nome());
        EXPECT_EQ(mensagemDe([&] { BancoLerRetorno(banco, cobranca, linhas); }),
                  "Processamento de arquivo retorno não está disponível para o banco " + std::string(banco) + " - " +
                      b.Nome());
    }
}

TEST(Bancos, NonDigitFieldsFailWithTheConversionError)
{
    TboTitulo t;
    preencherTitulo(t, "341");
    t.NossoNumero = "12A45678";
    // The error must come out of both calls unchanged; a letter in our number is neither skipped
    // nor read as zero.
    EXPECT_THROW(t.DigitoNossoNumero(), ErroConversao);
    EXPECT_THROW(t.CodigoBarra(), ErroConversao);
}

} // namespace
} // namespace orbek
