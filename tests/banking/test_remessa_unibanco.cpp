// Unibanco's supplier-payment file of 320-character records: the control number in exact integer
// arithmetic, the amount credited against the face value the records carry beside the charges and
// deductions, the records of every modality at their positions, and the re-check of a whole file.
#include "banking/remittance/remessa_unibanco.h"
#include "banking/remittance/verifica_arquivo_remessa.h"
#include "platform/records/record_file.h"
#include "tests/banking/cenario_pagfor.h"
#include "tests/support/locale_guard.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace orbek::test {
namespace {

using cenario240::Colunas240;
using cenario240::diaRegistros;
using cenario240::muda240;

// The batch paid on 16/03/2026 from the Unibanco account 0789 / 765432-1.
const Colunas240 kPagamentoUnibanco{{"DATA_PAGAMENTO", diaRegistros(2026, 3, 16)}};
// The company name keeps its accents and lower case on purpose: the header must show it as
// FRIGORIFICO SAO JOAO LTDA, one byte per letter, padded to 30 columns.
const Colunas240 kParametroUnibanco{
    {"CODIGO_AGENCIA", "0789"}, {"NUMERO_CONTA", "765432"}, {"DIGITO_CONTA", "1"},
    {"RAZAO_SOCIAL_EMPRESA", "Frigorífico São João Ltda"}};
// One day before the payment date, so that a record with the two dates exchanged fails: columns
// 83-94 of a payment must read 150326 and then 160326.
const db::DateTime kHoje = diaRegistros(2026, 3, 15);

// One item of modality "01": a DOC to another bank's account of a company, 100,00.
Colunas240 itemUnibanco(const std::string& modalidade, double sequencial) {
    // The row fills the columns of every modality at once, so a test changes the modality and the
    // few columns it is about. Charges, discount and days late start at zero, which leaves 100,00
    // as the amount unless a test sets them.
    return {
        {"TIPO", "D"}, {"SEQUENCIAL_ITEM_PAGAMENTO", sequencial}, {"SEQUENCIAL_TITULO_PAGAR", sequencial},
        {"NUMERO_TITULO", "NF 1234"}, {"MODALIDADE_PAGAMENTO", modalidade}, {"QTD_PAGAMENTOS", 1.0},
        {"CODIGO_COMPENSACAO", "5"}, {"FINALIDADE_DOC", "1"}, {"CODIGO_BANCO_FORNECEDOR", 237.0},
        {"CODIGO_AGENCIA_FORNECEDOR", "1234"}, {"DIGITO_AGENCIA_FORNECEDOR", "x"}, {"CONTA_CORRENTE", "556677"},
        {"DIGITO_CONTA_CORRENTE", "7"}, {"CEP_FORNECEDOR", "78.600-123"}, {"ENDERECO_FORNECEDOR", "Rodovia BR-070, km 40"},
        {"CIDADE_FORNECEDOR", "Barra do Garças"}, {"UF_FORNECEDOR", "MT"}, {"NOME_BANCO_FORNECEDOR", "Bradesco"},
        {"TIPO_PESSOA_FAVORECIDO", "J"}, {"CNPJ_FAVORECIDO", "11.444.777/0001-61"},
        {"RAZAO_SOCIAL_FAVORECIDO", "Agropecuária Ícaro Ltda"}, {"NUMERO_TITULO_BANCO", "OC-445566"},
        {"NOSSO_NUMERO", "12345678901"}, {"CAMPO_LIVRE", "1234567890123456789012345"}, {"DIGITO_CODIGO_BARRA", "7"},
        {"FATOR_VENCIMENTO", "6890"}, {"VALOR_DOCUMENTO", 100.0},
        {"DATA_VENCIMENTO_ORIGINAL", diaRegistros(2026, 3, 16)}, {"DATA_VENCIMENTO_SEM_FORMATO", diaRegistros(2026, 3, 16)},
        {"ID_CONTRIBUINTE", "11.444.777/0001-61"}, {"NOME_CONTRIBUINTE", "Frigorífico São João"},
        {"TIPO_CONTRIBUINTE", "1"}, {"TIPO_DOCUMENTO", "1"}, {"CODIGO_RECEITA_TRIBUTO", "6106"},
        {"EXERCICIO", "20260228"}, {"NUMERO_REFERENCIA_TRIBUTO", "12345678901234567"},
        {"VALOR_RECEITA_BRUTA_ACUMULADA", 100000.0}, {"VALOR_BRUTO", 100.0}, {"DESPESAS", 0.0}, {"DIAS_ATRASO", 0.0},
        {"MULTA", 0.0}, {"MORA_DIARIA", 0.0}, {"VALOR_MORA", 0.0}, {"ABATIMENTO", 0.0}, {"DESCONTO", 0.0},
        {"TIPO_DESCONTO", "V"}, {"DATA_DESCONTO1", nullptr}, {"DESCONTO_DIARIO", 0.0},
    };
}

// The file of the items, read back.
struct ArquivoUnibanco {
    // Writes the whole file and opens it again within the constructor, so a refusal by the writer
    // leaves as an exception from the constructor. The items come by value because the loop below
    // changes them; a caller can use its own vector for a second file.
    explicit ArquivoUnibanco(std::vector<Colunas240> itens) {
        // Every row carries the number of payments in the batch, known only here, so the 1 given
        // by itemUnibanco is replaced in each of them.
        for (auto& i : itens) muda240(i, "QTD_PAGAMENTOS", static_cast<double>(itens.size()));
        caminho = dir.filePath("PG150301.REM").toStdString();
        auto pag = cenario240::umaLinha240(kPagamentoUnibanco);
        auto par = cenario240::umaLinha240(kParametroUnibanco);
        auto arq = cenariopagfor::tabelaPagfor(itens);
        records::ArquivoRegistros a(caminho);
        totais = unibanco::EscreveArquivoUnibanco(a, *pag, *par, *arq, kHoje, std::string(18, '0'));
        // Closed before it is read back, so that the reader finds the complete file on disk.
        a.fecha();
        lido = std::make_unique<records::ArquivoLido>(caminho);
    }
    // Lines and columns count from 1 and both ends are included: 55 to 67 is a field of 13
    // characters.
    std::string campo(std::size_t linha, int inicio, int fim) const { return lido->campo(linha, inicio, fim); }
    // The directory and the file in it are removed when this member is destroyed, so the path is
    // good only while the object lives. Declared first, it is destroyed last, after the reader in
    // lido.
    QTemporaryDir dir;
    std::filesystem::path caminho;
    unibanco::TotaisUnibanco totais;
    std::unique_ptr<records::ArquivoLido> lido;
};

// The products go far beyond 2^53, where a double no longer holds every whole number, so the
// expected values are compared digit by digit.
TEST(ControleUnibanco, OperandPlusAmountTimesOperationType) {
    struct Caso {
        const char* operando;
        std::int64_t valor;
        const char* tipo;
        const char* esperado;
    };
    // First case: 40900120000123456 + 10000 = 40900120000133456, times 5 is 204500600000667280. An
    // empty operand gives eighteen zeros whatever the amount, which is not the same as an operand
    // of zeros: that one still yields the amount times the type. Short products are filled with
    // zeros on the left, as (1 + 1) x 2 shows.
    const Caso casos[] = {
        {"040900120000123456", 10000, "5", "204500600000667280"},
        // 1111111101111201030 has 19 digits: the 18 before its last one.
        {"123456789012345670", 10000, "9", "111111110111120103"},
        {"040900120000123456", 10000, "0", "000000000000000000"},
        {"", 10000, "5", "000000000000000000"},
        {"000000000000000001", 1, "2", "000000000000000004"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(unibanco::NumeroControleUnibanco(c.operando, c.valor, c.tipo), c.esperado) << c.operando;
    // A character that is not a digit, in the operand or in the operation type, is refused instead
    // of being read as the digits before it.
    EXPECT_THROW(unibanco::NumeroControleUnibanco("04090012000012345A", 1, "5"), records::ErroCampo);
    EXPECT_THROW(unibanco::NumeroControleUnibanco("040900120000123456", 1, "D"), records::ErroCampo);
}

// GPS carries the principal, deductions and charges beside the amount paid: the amount credited
// stays VALOR_BRUTO, the principal is the face value.
TEST(RemessaUnibanco, CreditsTheGrossAmountAndCarriesTheFaceValueBesideChargesAndDeductions) {
    struct Caso {
        const char* rotulo;
        Colunas240 mudancas;
        const char* principal;
        const char* deducoes;
        const char* encargos;
    };
    // In each case principal - deductions + charges gives back the 100,00 paid: 110,00 - 10,00;
    // 96,50 + 3,50, the charges being the fine 2,00 and interest 1,50; 93,00 + 7,00, the charges
    // being expenses 5,00 and the fine 2,00.
    const Caso casos[] = {
        {"fixed discount valid on the payment date",
         {{"DESCONTO", 10.0}, {"DATA_DESCONTO1", diaRegistros(2026, 3, 16)}}, "0000000011000", "0000000001000",
         "0000000000000"},
        {"three days late, fine and interest",
         {{"DIAS_ATRASO", 3.0}, {"MULTA", 2.0}, {"VALOR_MORA", 1.5}, {"MORA_DIARIA", 0.5}}, "0000000009650",
         "0000000000000", "0000000000350"},
        {"late with expenses: expenses and the fine, not the interest",
         {{"DIAS_ATRASO", 3.0}, {"MULTA", 2.0}, {"VALOR_MORA", 1.5}, {"MORA_DIARIA", 0.5}, {"DESPESAS", 5.0}},
         "0000000009300", "0000000000000", "0000000000700"},
    };
    for (const Caso& c : casos) {
        Colunas240 item = itemUnibanco("07", 7001);
        muda240(item, c.mudancas);
        const ArquivoUnibanco a({item});
        EXPECT_EQ(a.campo(2, 55, 67), "0000000010000") << c.rotulo;
        EXPECT_EQ(a.campo(2, 135, 147), c.principal) << c.rotulo;
        EXPECT_EQ(a.campo(2, 148, 160), c.deducoes) << c.rotulo;
        EXPECT_EQ(a.campo(2, 161, 173), c.encargos) << c.rotulo;
        EXPECT_EQ(a.campo(3, 8, 20), "0000000010000") << c.rotulo;
        EXPECT_EQ(a.totais.Centavos, 10000) << c.rotulo;
    }
}

TEST(RemessaUnibanco, PaymentRecordsAtTheirPositions) {
    Colunas240 doc = itemUnibanco("01", 7001);
    muda240(doc, {{"DIGITO_CONTA_CORRENTE", "12"}, {"CONTA_CORRENTE", "1234567890"}});
    Colunas240 credito = itemUnibanco("02", 7002);
    muda240(credito, {{"FINALIDADE_DOC", "3"}, {"CODIGO_BANCO_FORNECEDOR", 409.0}});
    Colunas240 oct = itemUnibanco("03", 7003);
    muda240(oct, {{"CODIGO_BANCO_FORNECEDOR", 409.0}});
    const ArquivoUnibanco a({doc, credito, oct});

    // Header, three payments and trailer. This one is an ASSERT because the checks below read
    // lines up to the fifth.
    ASSERT_EQ(a.lido->quantidade(), 5u);
    EXPECT_TRUE(a.lido->todasCrLf());
    for (std::size_t n = 1; n <= 5; ++n) EXPECT_EQ(a.lido->bytes(n).size(), 320u) << n;
    EXPECT_EQ(a.campo(1, 1, 36), "01REMESSA08CONTAS A PAGAR07897654321");
    EXPECT_EQ(a.campo(1, 37, 90), "FRIGORIFICO SAO JOAO LTDA     409UNIBANCO       150326");
    EXPECT_EQ(a.campo(1, 315, 320), "000001");
    for (std::size_t n = 2; n <= 4; ++n) EXPECT_EQ(a.campo(n, 315, 320), "00000" + std::to_string(n));
    // "01": a two-character digit gives the account's first 9 digits and its first character; the
    // second goes to 314. The postal code split across 30-32 and 172-176.
    EXPECT_EQ(a.campo(2, 1, 54), "207897654321" + std::string(17, ' ') + "123" "0237" "1234" "1234567891" "4051");
    // Amount in cents, item number, the day the file was made and the payment date.
    EXPECT_EQ(a.campo(2, 55, 94), "0000000010000" "000000000007001" "150326" "160326");
    EXPECT_EQ(a.campo(2, 95, 124), "AGROPECUARIA ICARO LTDA       ");
    EXPECT_EQ(a.campo(2, 155, 176), "BARRA DO GARCAS" "MT" "78600");
    EXPECT_EQ(a.campo(2, 197, 219), "AGENCIA BRADESCO    000");
    EXPECT_EQ(a.campo(2, 281, 296), "0211444777000161");
    // Column 313 has the agency's digit, given as "x" and written in upper case.
    EXPECT_EQ(a.campo(2, 307, 314), "78600 X2");
    // "02": purpose "3" gives "00617".
    EXPECT_EQ(a.campo(3, 33, 54), "0409" "1234" "0000556677" "4053");
    // With a digit of one character the account keeps all ten columns, 0000556677, and the digit
    // goes to 314 alone.
    EXPECT_EQ(a.campo(3, 307, 314), "00617  7");
    // "03" to 409: "77445", the OC number's digits, the due date, the item again.
    EXPECT_EQ(a.campo(3 + 1, 54, 54), "0");
    EXPECT_EQ(a.campo(4, 220, 247), "000000000445566" "14" "77445" "160326");
    EXPECT_EQ(a.campo(4, 281, 300), "00000000000000007003");
    // The control numbers: operand 33-50, the amount, operation type 5.
    EXPECT_EQ(a.campo(2, 263, 280),
              unibanco::NumeroControleUnibanco(a.campo(2, 33, 50), 10000, "5"));
    EXPECT_EQ(a.campo(4, 263, 280), "204561700002833385"); // (040912340000556677 + 10000) x 5
    // Trailer: rows, total, its sequence twice.
    EXPECT_EQ(a.campo(5, 1, 26), "9000003" "0000000030000" "000005");
    EXPECT_EQ(a.campo(5, 315, 320), "000005");
}

TEST(RemessaUnibanco, TributeRecordsAtTheirPositions) {
    Colunas240 simples = itemUnibanco("05", 7001);
    // 4.500,00 is 4,5% of the accumulated revenue of 100.000,00, the percentage expected below as
    // 00450.
    muda240(simples, {{"VALOR_BRUTO", 4500.0}});
    Colunas240 darf = itemUnibanco("06", 7002);
    muda240(darf, {{"TIPO_CONTRIBUINTE", "2"}, {"MULTA", 2.0}, {"VALOR_MORA", 1.0}});
    Colunas240 darfSemTipo = itemUnibanco("06", 7003);
    muda240(darfSemTipo, {{"TIPO_CONTRIBUINTE", nullptr}});
    const ArquivoUnibanco a({simples, darf, darfSemTipo});
    for (std::size_t n = 1; n <= 5; ++n) EXPECT_EQ(a.lido->bytes(n).size(), 320u) << n;
    // DARF Simples: revenue and percentage, "2" at 68, the operand of eighteen zeros.
    EXPECT_EQ(a.campo(2, 33, 50), "0000010000000" "00450");
    EXPECT_EQ(a.campo(2, 51, 82), "4051" "0000000450000" "2" "11444777000161");
    EXPECT_EQ(a.campo(2, 125, 136), "6106" "20260228");
    EXPECT_EQ(a.campo(2, 237, 258), "1" + std::string(10, ' ') + "00000007001");
    // The operand here is not what columns 33-50 hold: revenue and percentage stay out of the
    // control number.
    EXPECT_EQ(a.campo(2, 263, 280), "000000000002250000"); // (0 + 450000) x 5
    // DARF: taxpayer kind "2" gives "1", empty gives "0"; the reference number and "0" as operand.
    EXPECT_EQ(a.campo(3, 33, 50), "12345678901234567 ");
    EXPECT_EQ(a.campo(3, 68, 68), "1");
    EXPECT_EQ(a.campo(4, 68, 68), "0");
    EXPECT_EQ(a.campo(3, 137, 175), "0000000010000" "0000000000200" "0000000000100");
    EXPECT_EQ(a.campo(3, 237, 247), "1  20260316");
    // The reference number has 17 digits and column 50 is blank in the record; the operand takes a
    // 0 in that place to reach 18.
    EXPECT_EQ(a.campo(3, 263, 280), unibanco::NumeroControleUnibanco("123456789012345670", 10000, "5"));
    // 4.500,00 + 100,00 + 100,00: the second item's fine and interest have their own columns and
    // do not enter the total.
    EXPECT_EQ(a.campo(5, 8, 20), "0000000470000");
}

// Every modality in one file passes the bank's re-check: lengths, header, trailer, line count and
// the amounts read back against the batch total.
TEST(RemessaUnibanco, AFileOfEveryModalityPassesTheRecheck) {
    std::vector<Colunas240> itens;
    double seq = 7001;
    for (const char* m : {"01", "02", "03", "04", "05", "06", "07", "30", "31"}) {
        Colunas240 i = itemUnibanco(m, seq++);
        // The discount is valid until the 20th, after the payment on the 16th, so it applies; the
        // amount paid remains 100,00 per item.
        muda240(i, {{"DESCONTO", 5.0}, {"DATA_DESCONTO1", diaRegistros(2026, 3, 20)}});
        itens.push_back(std::move(i));
    }
    const ArquivoUnibanco a(itens);
    ASSERT_EQ(a.lido->quantidade(), 11u);
    EXPECT_EQ(a.campo(9, 1, 1), "1");
    EXPECT_EQ(a.campo(9, 129, 167), "0000000000500" "0000000010000" "0000000000000");
    // The 44 digits of the barcode put together from the item's columns: bank 237 followed by 9,
    // check digit, due date factor, the document's value in ten digits and the free field of 25.
    EXPECT_EQ(a.campo(10, 125, 168), "2379" "7" "6890" "0000010000" "1234567890123456789012345");
    // The 11 lines are the 9 items plus 2, the header and the trailer; 900,00 is nine times
    // 100,00.
    const ContadoresRemessa c{11, 900.0, 900.0, 2, 9};
    EXPECT_FALSE(VerificaArquivoRemessa("409", "CNAB 320", a.caminho, c, unibanco::PosicoesValoresUnibanco()).Erro());
    // Only one total differs, by 1,00: the re-check has to fail, which shows that the pass above
    // depends on the amounts.
    const ContadoresRemessa outroTotal{11, 900.0, 901.0, 2, 9};
    EXPECT_TRUE(
        VerificaArquivoRemessa("409", "CNAB 320", a.caminho, outroTotal, unibanco::PosicoesValoresUnibanco()).Erro());
}

TEST(RemessaUnibanco, RefusesWhatWouldBreakTheFile) {
    Colunas240 semReceita = itemUnibanco("05", 7001);
    muda240(semReceita, "VALOR_RECEITA_BRUTA_ACUMULADA", 0.0);
    EXPECT_THROW(ArquivoUnibanco({semReceita}), records::ErroCampo);
    EXPECT_THROW(ArquivoUnibanco({itemUnibanco("45", 7001)}), records::ErroCampo);
    Colunas240 grande = itemUnibanco("01", 7001);
    muda240(grande, "VALOR_BRUTO", 1e11);
    EXPECT_THROW(ArquivoUnibanco({grande}), records::ErroCampo);
}

// A workstation under the plant's locale (printf and strtod with a decimal comma) writes the file
// byte for byte as under C, and the re-check passes there.
TEST(RemessaUnibanco, TheFileUnderThePlantLocaleIsTheOneWrittenUnderC) {
    std::vector<Colunas240> itens;
    double seq = 7101;
    for (const char* m : {"01", "02", "05", "30"}) {
        Colunas240 i = itemUnibanco(m, seq++);
        // Amounts with cents, since whole ones could be formatted and read without ever meeting
        // the decimal sign that the locale changes.
        muda240(i, {{"VALOR_BRUTO", 1234.56}, {"VALOR_DOCUMENTO", 1234.56}, {"DESCONTO", 0.75},
                    {"DATA_DESCONTO1", diaRegistros(2026, 3, 20)}, {"VALOR_RECEITA_BRUTA_ACUMULADA", 98765.43}});
        itens.push_back(std::move(i));
    }
    // Binary mode, so that the CR LF line ends are compared as they are on disk.
    const auto bytes = [](const std::filesystem::path& p) {
        std::ifstream f(p, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    };
    std::string emC;
    {
        LocaleGuard c("C");
        // The temporary object lives until the end of this statement, so its directory still
        // exists while the bytes are read; keeping only the path for later would leave nothing to
        // open.
        emC = bytes(ArquivoUnibanco(itens).caminho);
    }
    LocaleGuard planta(kLocalePlanta);
    // Without the plant's locale on the machine both files would be written under the same rules
    // and their equality would prove nothing.
    ASSERT_TRUE(planta.ok());
    const ArquivoUnibanco a(itens);
    EXPECT_EQ(bytes(a.caminho), emC);
    // Two equal files could both be wrong: 1.234,56 must be there as cents in 13 digits.
    EXPECT_NE(emC.find("0000000123456"), std::string::npos);
    EXPECT_EQ(a.totais.Centavos, 4 * 123456);
    const ContadoresRemessa c{static_cast<double>(a.lido->quantidade()), 4 * 1234.56, 4 * 1234.56, 2, 4};
    EXPECT_FALSE(VerificaArquivoRemessa("409", "CNAB 320", a.caminho, c, unibanco::PosicoesValoresUnibanco()).Erro());
}

} // namespace
} // namespace orbek::test
