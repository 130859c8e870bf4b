// Itaú's return reader on the return screen's double: every line classified by its five codes
// (payment or scheduling) deciding the situation, ConfirmacaoAgendamento, the caption and the
// button; the fields of segments A, J, O and N at Itaú's positions; the lines passed over (B, J-52,
// the J repeating a PIX QR code's A); transfers; failures that leave nothing half read.
#include "banking/returns/retorno_itau.h"
#include "tests/banking/cenario_retorno240.h"

namespace orbek::test {
namespace {

Linha240 registroItau(char tipo) { return Linha240().poe(1, "341").poe(8, std::string(1, tipo)); }

// "codigos" may hold up to five two-character codes in a row from 231; "AABD", for instance, puts
// BD in the second place at 233.
Linha240 detalheItau(char segmento, const std::string& numero, const std::string& codigos = "00") {
    Linha240 l = registroItau('3');
    // The sequence at 9 is "00001" on each detail, even when a file has several, so the line
    // number in a failure message has to come from the place in the file.
    l.poe(9, "00001").poe(14, std::string(1, segmento)).poe(15, "000").poe(231, codigos);
    switch (segmento) {
        // Both dates and both amounts differ on purpose of comparison: 16/03 and 999,99 belong to
        // the document, 17/03 and 123,45 to the payment. Swapped positions in the reader would
        // therefore show up in the field test.
        case 'A':
            l.poe(21, "001").poe(24, "04321").poe(29, "7").poe(30, "000000098765").poe(42, "1").poe(44, "FAVORECIDO A")
                .poe(74, numero).poe(94, "16032026").poe(120, "000000000099999").poe(155, "17032026")
                .poe(163, "000000000012345");
            break;
        // The last two digits of each 15-digit amount are the hundredths: 51000 at 100 is 510 for
        // the document, 50000 at 153 is 500 paid. The first three digits of the barcode at 18 give
        // BANCO.
        case 'J':
            l.poe(18, "34191790010104351004791020150008291070026000").poe(62, "CEDENTE J").poe(92, "20032026")
                .poe(100, "000000000051000").poe(145, "18032026").poe(153, "000000000050000").poe(183, numero);
            break;
        // The barcode fills 18-65. The expected agency 7123 is its digits 21-24, line positions
        // 38-41, and the account 4567890 follows directly at 42-48. Of the two amounts, the 75,50
        // at 122 is expected in both value columns; the 70,00 at 107 must appear in neither.
        case 'O':
            l.poe(18, "341912345678901234567123456789012345678901234567").poe(66, "CONCESSIONARIA O")
                .poe(96, "21032026").poe(104, "REA").poe(107, "000000000007000").poe(122, "000000000007550")
                .poe(137, "19032026").poe(175, numero);
            break;
        // N amounts have 14 digits instead of 15: 1100,00 at 44 is the document value and 1200,00
        // at 86 the amount paid, while the 100,00 at 58 goes to no checked column. The one date at
        // 100 serves as due and payment date.
        case 'N':
            l.poe(18, "01").poe(44, "00000000110000").poe(58, "00000000010000").poe(86, "00000000120000")
                .poe(100, "20032026").poe(166, "CONTRIBUINTE N").poe(196, numero);
            break;
        // Other segments, such as B, keep only the common fields and the codes; "numero" is not
        // written.
        default: break;
    }
    return l;
}

std::vector<std::string> arquivoItau(const std::vector<std::string>& detalhes) {
    return arquivoRetorno240(registroItau('0').poe(143, "2"), registroItau('1').poe(10, "20").poe(12, "41"), detalhes);
}

class RetornoItauTest : public RetornoBancoTest {
protected:
    void leItau(const std::vector<std::string>& linhas) { leCom(retorno::LeRetornoItau, linhas); }
};

TEST_F(RetornoItauTest, EveryLineIsClassifiedByItsFiveCodes) {
    // codigosSemItem goes to an A whose number matches no item: it gives no row, yet its codes
    // still count for the caption, the button and ConfirmacaoAgendamento.
    struct Caso {
        const char* rotulo;
        std::string codigosA, codigosJ, codigosSemItem;
        std::vector<std::string> situacao, agendamento, pagamento;
        int confirmacao;
        std::string label8;
        bool habilitado;
    };
    // A single 00 in the file turns ConfirmacaoAgendamento to 0, even as the fourth code, at 237,
    // of a line without a row. The caption follows another rule: in the last case a payment is
    // present, but the file ends with a BD line and the scheduling caption is expected. The button
    // stays disabled only when all three lines are scheduled; a refusal or a payment enables it.
    const Caso casos[] = {
        {"all scheduled", "BD", "AABD", "BD", {"OK", "OK"}, {"1", "1"}, {"17/03/2026", "18/03/2026"}, 1,
         "Confirmação de Agendamento", false},
        {"one line neither scheduled nor paid", "BD", "AEAM", "BD", {"OK", "REJEITADO"}, {"1", "0"},
         {"17/03/2026", ""}, 1, "Confirmação de Agendamento", true},
        {"00 in the fourth code of a line without item", "BD", "BD", "AABBCC00", {"OK", "OK"}, {"1", "1"},
         {"17/03/2026", "18/03/2026"}, 0, "Confirmação de Pagamentos", true},
        {"paid and scheduled: a scheduled row is not paid", "00", "BD", "BD", {"OK", "OK"}, {"0", "1"},
         {"17/03/2026", "18/03/2026"}, 0, "Confirmação de Agendamento", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.rotulo);
        tela->processaHabilitado = !c.habilitado;
        // 7 is neither of the expected results, so a value left over from before cannot pass.
        tela->ConfirmacaoAgendamento = 7;
        leItau(arquivoItau({detalheItau('A', "783101", c.codigosA), detalheItau('J', "783102", c.codigosJ),
                            detalheItau('A', "783999", c.codigosSemItem)}));
        EXPECT_EQ(coluna("ID"), (std::vector<std::string>{"1", "2"}));
        EXPECT_EQ(coluna("SITUACAO"), c.situacao);
        EXPECT_EQ(coluna("AGENDAMENTO"), c.agendamento);
        EXPECT_EQ(coluna("DATA_PAGAMENTO"), c.pagamento);
        EXPECT_EQ(tela->ConfirmacaoAgendamento, c.confirmacao);
        EXPECT_EQ(tela->label8, c.label8);
        EXPECT_EQ(tela->processaHabilitado, c.habilitado);
    }
    // A file without any line of A, J, O or N leaves the caption as it was.
    tela->label8 = "antes";
    // The last case above ended with ConfirmacaoAgendamento 0 and the button enabled, so the 1 and
    // the disabled button checked here show that both are set again even when no line is
    // classified.
    leItau(arquivoItau({detalheItau('B', "783101")}));
    EXPECT_EQ(tela->label8, "antes");
    EXPECT_EQ(tela->ConfirmacaoAgendamento, 1);
    EXPECT_FALSE(tela->processaHabilitado);
}

TEST_F(RetornoItauTest, FieldsOfEachSegmentAtItausPositions) {
    struct Caso {
        const char* rotulo;
        std::string detalhe;
        std::map<std::string, std::string> esperado;  // column -> text ("" = null); none: no row
    };
    // Changing the first three barcode digits to 237 is enough to leave agency and account null
    // and put the name in CAMPO_TOTAL. The T is stripped from the number, and the key is then
    // sought among transfers only: 783101 exists there, 783102 does not, although an item has it.
    // "7831O1" contains the letter O, not a zero. Code AE with a zeroed payment date leaves
    // SITUACAO null rather than REJEITADO.
    const Caso casos[] = {
        {"A: the account, document value apart from the amount paid", detalheItau('A', "783101"),
         {{"BANCO", "1"}, {"AGENCIA", "04321"}, {"DIGITO_AGENCIA", "7"}, {"CONTA_CORRENTE", "98765"},
          {"DIGITO_CONTA_CORRENTE", "1"}, {"CAMPO_TOTAL", "1/04321-7/98765-1"}, {"FORNECEDOR", "FAVORECIDO A"},
          {"NUMERO_PAGAMENTO", "783101"}, {"VALOR_DOCUMENTO", "999,99"}, {"VALOR_PAGAMENTO", "123,45"},
          {"DATA_VENCIMENTO", "16/03/2026"}, {"DATA_PAGAMENTO", "17/03/2026"}, {"TIPO", "D"},
          {"TIPO_DOCUMENTO", "0"}, {"FORMA_PAGAMENTO", "41"}, {"IR1", "00"}, {"NUMERO_TITULO", "783101"},
          {"ID_TITULO_PAGAR_MODALIDADE", "783101"}, {"CODIGO_BANCO", "341"}}},
        {"J: bank and name", detalheItau('J', "783102"),
         {{"BANCO", "341"}, {"AGENCIA", ""}, {"CONTA_CORRENTE", ""}, {"CAMPO_TOTAL", "341/CEDENTE J"},
          {"VALOR_DOCUMENTO", "510"}, {"VALOR_PAGAMENTO", "500"}, {"DATA_VENCIMENTO", "20/03/2026"},
          {"DATA_PAGAMENTO", "18/03/2026"}}},
        {"O of bank 341: agency and account from the barcode", detalheItau('O', "783103"),
         {{"BANCO", "341"}, {"AGENCIA", "7123"}, {"CONTA_CORRENTE", "4567890"}, {"DIGITO_AGENCIA", ""},
          {"CAMPO_TOTAL", "341/7123-/4567890-"}, {"FORNECEDOR", "CONCESSIONARIA O"}, {"VALOR_DOCUMENTO", "75,5"},
          {"VALOR_PAGAMENTO", "75,5"}, {"DATA_VENCIMENTO", "21/03/2026"}, {"DATA_PAGAMENTO", "19/03/2026"}}},
        {"O of bank 237: the bank and the name", Linha240(detalheItau('O', "783103")).poe(18, "237"),
         {{"BANCO", "237"}, {"AGENCIA", ""}, {"CONTA_CORRENTE", ""}, {"CAMPO_TOTAL", "237/CONCESSIONARIA O"}}},
        {"N: the detail's bank, amounts of 14 digits, one date", detalheItau('N', "783104"),
         {{"BANCO", "341"}, {"CAMPO_TOTAL", "341/-/-"}, {"FORNECEDOR", "CONTRIBUINTE N"},
          {"VALOR_DOCUMENTO", "1100"}, {"VALOR_PAGAMENTO", "1200"}, {"DATA_VENCIMENTO", "20/03/2026"},
          {"DATA_PAGAMENTO", "20/03/2026"}}},
        {"T and a key equal to an item's: the transfer only", detalheItau('A', "T783101"),
         {{"TIPO", "T"}, {"NUMERO_TITULO", "783101"}, {"ID_TITULO_PAGAR_MODALIDADE", "0"},
          {"NUMERO_PAGAMENTO", "783101"}}},
        {"a transfer without a row matches nothing", detalheItau('J', "T783102"), {}},
        {"a key with a letter matches nothing", detalheItau('A', "7831O1"), {}},
        {"an item already returned", detalheItau('N', "783105"), {}},
        {"payment date of zeros: no situation", Linha240(detalheItau('A', "783101", "AE")).poe(155, "00000000"),
         {{"SITUACAO", ""}, {"DATA_PAGAMENTO", ""}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.rotulo);
        leItau(arquivoItau({c.detalhe}));
        confereLinhaUnica(c.esperado);
    }
}

TEST_F(RetornoItauTest, JFiftyTwoAndThePixQrCodesJAreNotPayments) {
    // A PIX QR code's A with its B, the J repeating it (barcode of zeros) and the J-52 with the code;
    // then a slip's J and its J-52, an unmatched A, and the last A.
    const Linha240 pixJ = Linha240(detalheItau('J', "783101")).poe(18, std::string(44, '0'));
    // The "52" at 18, where an ordinary J has its barcode, is what tells this record apart; the QR
    // code text sits at 132.
    const Linha240 j52 = Linha240(registroItau('3')).poe(14, "J").poe(15, "000").poe(18, "52").poe(132, "00020126330014BR.GOV.BCB.PIX0000");
    // The second J-52 carries 783103 at 183, where a J has its payment number. That item exists,
    // so reading the record as a payment would add a row for it.
    leItau(arquivoItau({detalheItau('A', "783101"), detalheItau('B', ""), pixJ, j52, detalheItau('J', "783102"),
                        Linha240(j52).poe(183, "783103"), detalheItau('A', "783999"), detalheItau('A', "783104")}));
    // The QR code's A takes ID 1; its B, its repeated J and both J-52 take none. The slip's J is
    // therefore 2, the unmatched A uses up 3, and the last A is 4.
    EXPECT_EQ(coluna("ID"), (std::vector<std::string>{"1", "2", "4"}));
    EXPECT_EQ(coluna("NUMERO_TITULO"), (std::vector<std::string>{"783101", "783102", "783104"}));
}

TEST_F(RetornoItauTest, AFailureLeavesNothingToProcess) {
    esperaRecusa([&] { leItau(arquivoItau({detalheItau('A', "783101"), Linha240(detalheItau('O', "783103")).poe(130, "X")})); },
                 "Linha 4 do arquivo retorno: o valor");

    esperaErroDaConsulta("item_pagamento_eletronico", [&] { leItau(arquivoItau({detalheItau('A', "783101")})); });
}

} // namespace
} // namespace orbek::test
