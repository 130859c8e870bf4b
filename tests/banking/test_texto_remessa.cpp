// The writers' text helpers, the barcode's general check digit, the daily discount and the
// remittance file's name and path.
#include "banking/remittance/texto_remessa.h"

#include <gtest/gtest.h>

namespace orbek {
namespace {

TEST(TextoRemessa, PaddingNeverCutsNorTrims) {
    EXPECT_EQ(CompletaZerosEsquerda("12345", 3), "12345");
    EXPECT_EQ(CompletaZerosEsquerda("7", 3), "007");
    EXPECT_EQ(CompletaZerosEsquerda("", 2), "00");
    EXPECT_EQ(CompletaEspacosDireita("AB", 4), "AB  ");
    EXPECT_EQ(CompletaEspacosDireita(" AB ", 2), " AB ");
    EXPECT_EQ(CompletaEspacosDireita("SÃO", 5), "SÃO  ");  // characters, not bytes
    EXPECT_EQ(Espacos(3), "   ");
    EXPECT_EQ(Espacos(0), "");
    EXPECT_EQ(Espacos(-2), "");
    EXPECT_EQ(TrocaCaractere("12.345.678/0001-90", '.', ' '), "12 345 678/0001-90");
}

TEST(TextoRemessa, EightDigitNumbers) {
    const std::pair<const char*, const char*> casos[] = {
        {"", "00000000"},         {"abc", "00000000"},           {"123", "00000123"},
        {"12-3/4", "00001234"},   {"000000000123", "00000123"}, {"1234567890", "1234567890"},
        {"12345678901234567890", "12345678901234567890"},
    };
    for (const auto& [texto, esperado] : casos) EXPECT_EQ(Numero8Digitos(texto), esperado) << texto;
}

// The title number of a document: its first ten characters without the first hyphen and the first
// slash; plain and accented numbers alike, never a character split.
TEST(TextoRemessa, TitleNumberWithoutSeparators) {
    const std::pair<const char*, const char*> casos[] = {
        {"", ""},
        {"123-4/5", "12345"},
        {"1-2-3/4/5", "12-34/5"},
        {"12345678-90123", "123456789"},
        {"ABCDEFGHIJ/K", "ABCDEFGHIJ"},
        {"NF/1234567-89", "NF1234567"},
        {"ÇÃ-1/ÉÍÓÚÀÂÊÔ", "ÇÃ1ÉÍÓÚÀ"},
        {"ÁÉÍÓÚ-ÀÂÊÔÕ", "ÁÉÍÓÚÀÂÊÔ"},
    };
    for (const auto& [texto, esperado] : casos) EXPECT_EQ(NumeroTituloSemSeparadores(texto), esperado) << texto;
}

TEST(TextoRemessa, BarcodeGeneralCheckDigit) {
    const std::string zeros(43, '0');
    const std::pair<std::string, int> casos[] = {
        {"00193373700000001000500940144816060680935031", 3},
        {zeros + "0", 1},  // remainder 0
        {zeros + "6", 1},  // 6 x 2 = 12: remainder 1
        {zeros + "5", 1},  // 5 x 2 = 10: remainder 10
        {zeros + "7", 8},  // 7 x 2 = 14: remainder 3
        // Trimmed, then right-padded with '0': the 7 lands at position 43 (x 3 = 21, remainder 10).
        {"  " + zeros.substr(0, 42) + "7  ", 1},
        // The check digit's own place and what lies past 44 characters do not count.
        {"00009" + zeros.substr(0, 38) + "7" + "99", 8},
        // A character that is not a digit counts as 0.
        {"ABCD0" + zeros.substr(0, 38) + "7", 8},
    };
    for (const auto& [codigo, digito] : casos) EXPECT_EQ(DigitoCodigoBarras(codigo), digito) << codigo;
}

// What the writers refuse before writing a barcode: the reason, or nothing for a code that checks.
TEST(TextoRemessa, ABarcodeIsRefusedUnlessItHas44DigitsAndItsDigitAgrees) {
    const std::pair<std::string, std::string> casos[] = {
        {"00193373700000001000500940144816060680935031", ""},
        {"00194373700000001000500940144816060680935031", "o dígito geral 4 não confere com o calculado 3"},
        {"0019337370000000100050094014481606068093503", "tem 43 caracteres e deve ter 44 dígitos"},
        {"001933737000000010005009401448160606809350311", "tem 45 caracteres e deve ter 44 dígitos"},
        {"0019337370000000100050094014481606068093503 ", "tem 44 caracteres e deve ter 44 dígitos"},
        {"00193-73700000001000500940144816060680935031", "tem 44 caracteres e deve ter 44 dígitos"},
        // Bills: the general digit is the fourth, by modulus 10 (value identifier 6 or 7) or 11 (8, 9).
        {"83650000003114510138000000000001260312027000", ""},
        {"83640000003114510138000000000001260312027000", "o dígito geral 4 não confere com o calculado 5"},
        {"85850000008000001791234567890123456789012345", ""},
        {"85810000008000001791234567890123456789012345", "o dígito geral 1 não confere com o calculado 5"},
        {"85550000008000001791234567890123456789012345", "o identificador de valor 5 não existe"},
    };
    for (const auto& [codigo, motivo] : casos) EXPECT_EQ(FalhaCodigoBarras(codigo), motivo) << codigo;
    EXPECT_EQ(MensagemCodigoBarrasInvalido("123", "tem 3 caracteres e deve ter 44 dígitos"),
              "Código de barras 123 inválido: tem 3 caracteres e deve ter 44 dígitos!");
}

// A bill's typed line: 48 digits, four blocks each followed by its digit (the bill's modulus), and
// the barcode its blocks make must check.
TEST(TextoRemessa, ABillLineIsRefusedUnlessEveryBlockAndItsBarcodeCheck) {
    const std::pair<std::string, std::string> casos[] = {
        {"836500000036114510138000000000000125603120270005", ""},
        {"858500000088000001791230456789012341567890123457", ""},
        {"836500000036114510138001000000000125603120270005", "o dígito 1 do bloco 2 não confere com o calculado 0"},
        {"858100000080000001791230456789012341567890123457", "o dígito geral 1 não confere com o calculado 5"},
        {"83650000003611451013800000000000012560312027000", "tem 47 caracteres e deve ter 48 dígitos"},
        {"83650000003-6 11451013800-0 00000000012-5 60312027000-5", "tem 55 caracteres e deve ter 48 dígitos"},
        {"236500000036114510138000000000000125603120270005", "não é de uma conta ou tributo (começa com 2)"},
        {"855500000088000001791230456789012341567890123457", "o identificador de valor 5 não existe"},
    };
    for (const auto& [linha, motivo] : casos) EXPECT_EQ(FalhaLinhaDigitavelArrecadacao(linha), motivo) << linha;
    EXPECT_EQ(MensagemLinhaDigitavelInvalida("8", "tem 1 caracteres e deve ter 48 dígitos"),
              "Linha digitável 8 inválida: tem 1 caracteres e deve ter 48 dígitos!");
}

TEST(TextoRemessa, DailyDiscountCountsFromThePaymentDate) {
    const db::DateTime pagamento = db::DateTime::fromDate(2027, 3, 10);
    const db::DateTime vencimento = db::DateTime::fromDate(2027, 3, 13);
    EXPECT_EQ(DescontoDiarioItem(1.00, vencimento, pagamento), 300);
    EXPECT_EQ(DescontoDiarioItem(1.00, vencimento, pagamento + 0.75), 300);  // a time on the payment date
    EXPECT_EQ(DescontoDiarioItem(0.10, vencimento, pagamento), 30);
    EXPECT_EQ(DescontoDiarioItem(1.00, pagamento, pagamento), 0);
    EXPECT_EQ(DescontoDiarioItem(1.00, pagamento - 1, pagamento), 0);  // due before the payment
    EXPECT_EQ(DescontoDiarioItem(0, vencimento, pagamento), 0);
    EXPECT_EQ(DescontoDiarioItem(-1, vencimento, pagamento), 0);
    EXPECT_EQ(DescontoDiarioItem(1.00, db::DateTime(), pagamento), 0);  // no due date
}

TEST(TextoRemessa, FileNameAndPath) {
    const db::DateTime dia = db::DateTime::fromDate(2027, 3, 15);
    EXPECT_EQ(NomeArquivoRemessa(dia, 0), "PG150300");
    EXPECT_EQ(NomeArquivoRemessa(dia, 1), "PG150301");
    EXPECT_EQ(NomeArquivoRemessa(dia, 100), "PG1503100");
    EXPECT_EQ(NomeArquivoRemessa(db::DateTime::fromDate(2027, 11, 5), 7), "PG051107");
    EXPECT_EQ(CaminhoArquivoRemessa("remessas", "PG150300.REM").string(), "remessas/PG150300.REM");
    EXPECT_EQ(CaminhoArquivoRemessa("/srv/remessas/", "PG150300.REM").string(), "/srv/remessas/PG150300.REM");
    EXPECT_EQ(CaminhoArquivoRemessa(" /srv/Remessas ", "pg150300.rem").string(), "/srv/Remessas/PG150300.REM");
    EXPECT_EQ(NomeMaiusculo("/srv/Remessas/meu_lote.rem").string(), "/srv/Remessas/MEU_LOTE.REM");
}

} // namespace
} // namespace orbek
