// Santander's return reader on the return screen's double: a remittance file refused, "00" in any
// code as the only payment made, a file without one taken for a scheduling confirmation, keys by
// their digits, segments A, I, J (not J-52), O and N, transfers, failures that leave nothing half
// read.
#include "banking/returns/retorno_comum.h"
#include "banking/returns/retorno_santander.h"
#include "platform/ui/messages.h"
#include "tests/banking/cenario_retorno240.h"

namespace orbek::test {
namespace {

Linha240 registroSantander(char tipo) { return Linha240().poe(1, "033").poe(8, std::string(1, tipo)); }

// The number goes to the segment's own place: 74 in A, 136 in I, 183 in J, 123 in O and 18 in N.
// The codes start at 231, with room for five of two characters up to 240.
Linha240 detalheSantander(char segmento, const std::string& numero, const std::string& codigos = "00") {
    Linha240 l = registroSantander('3');
    l.poe(14, std::string(1, segmento)).poe(231, codigos);
    switch (segmento) {
        case 'A':
            l.poe(21, "001").poe(24, "04321").poe(29, "7").poe(30, "000000098765").poe(42, "1").poe(44, "FAVORECIDO A")
                .poe(74, numero).poe(94, "16032026").poe(120, "000000000099999").poe(155, "17032026")
                .poe(163, "000000000012345");
            break;
        case 'I':
            l.poe(33, "FORNECEDOR DO SEGMENTO I COM NOME LONGO.").poe(113, "000000000033300").poe(128, "22032026")
                .poe(136, numero);
            break;
        // The "0" at 15 is the movement type and has to be there: with 15 blank and 52 at 18-19
        // the record would be a J-52 and give no row. The code at 18-61 starts with 341, yet the
        // row's bank comes from the 033 at the start of the line.
        case 'J':
            l.poe(15, "0").poe(18, "34191790010104351004791020150008291070026000").poe(62, "CEDENTE J")
                .poe(92, "20032026").poe(100, "000000000051000").poe(145, "18032026").poe(153, "000000000050000")
                .poe(183, numero);
            break;
        // The code at 18 starts with 356, which must not bring out an agency or an account. The
        // amount 000000000007550 is shown as 75,5.
        case 'O':
            l.poe(15, "0").poe(18, "35691234567890123456712345678901").poe(62, "CONCESSIONARIA O")
                .poe(92, "21032026").poe(100, "19032026").poe(108, "000000000007550").poe(123, numero);
            break;
        case 'N':
            l.poe(15, "0").poe(18, numero).poe(58, "CONTRIBUINTE N").poe(88, "20032026").poe(96, "000000000120000");
            break;
        default: break;
    }
    return l;
}

std::vector<std::string> arquivoSantander(const std::vector<std::string>& detalhes, const std::string& remessa = "2") {
    return arquivoRetorno240(registroSantander('0').poe(143, remessa), registroSantander('1').poe(12, "03"), detalhes);
}

class RetornoSantanderTest : public RetornoBancoTest {
protected:
    void leSantander(const std::vector<std::string>& linhas) { leCom(retorno::LeRetornoSantander, linhas); }
};

TEST_F(RetornoSantanderTest, ARemittanceFileIsRefusedWithNothingRead) {
    ui::ScriptedDialogs caixas;
    leSantander(arquivoSantander({detalheSantander('A', "783101")}));
    ASSERT_EQ(tela->Q_Retorno().RecordCount(), 1);
    // Known values, because a file that is accepted changes one or the other: the label when it
    // holds a payment, the flag to 1 when it holds none. A refused file must leave both as they
    // were, and the call returns without an exception.
    tela->label8 = "antes";
    tela->ConfirmacaoAgendamento = 0;
    leSantander(arquivoSantander({detalheSantander('A', "783101")}, "1"));
    EXPECT_EQ(caixas.texts(), QStringList{QString::fromUtf8(retorno::kAvisoArquivoRemessa)});
    EXPECT_EQ(caixas.last().type, ui::MsgType::Warning);
    EXPECT_EQ(tela->Q_Retorno().RecordCount(), 0);
    EXPECT_EQ(tela->label8, "antes");
    EXPECT_EQ(tela->ConfirmacaoAgendamento, 0);
    EXPECT_FALSE(tela->processaHabilitado);
}

TEST_F(RetornoSantanderTest, OnlyZeroZeroIsAPaymentAndAFileWithoutItIsAScheduling) {
    struct Caso {
        const char* rotulo;
        std::string codigosA, codigosJ, codigosSemItem;
        std::vector<std::string> situacao, pagamento;
        int confirmacao;
        std::string label8;
        bool habilitado;
    };
    // The file is judged by its codes, not by its rows: 783999 matches no item and gives no row,
    // yet its fifth code 00, at 239-240, makes the file a payment confirmation with both rows
    // REJEITADO. Within a row the 00 may also come later, as in AE00, where it is the second code,
    // at 233-234.
    const Caso casos[] = {
        {"only BD: every row refused, a scheduling", "BD", "BD", "BD", {"REJEITADO", "REJEITADO"}, {"", ""}, 1,
         "antes", false},
        {"00 in the fifth code of a line without item", "BD", "BD", "AABBCCDD00", {"REJEITADO", "REJEITADO"},
         {"", ""}, 0, "Confirmação de Pagamentos", true},
        {"00 in any code of a row", "AE00", "BD", "BD", {"OK", "REJEITADO"}, {"17/03/2026", ""}, 0,
         "Confirmação de Pagamentos", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.rotulo);
        tela->label8 = "antes";
        // Starts as the opposite of what is expected, so a reading that leaves the button alone
        // fails the case. The label is reset for each case because the second one changes it.
        tela->processaHabilitado = !c.habilitado;
        leSantander(arquivoSantander({detalheSantander('A', "783101", c.codigosA), detalheSantander('J', "783102", c.codigosJ),
                                      detalheSantander('A', "783999", c.codigosSemItem)}));
        EXPECT_EQ(coluna("ID"), (std::vector<std::string>{"1", "2"}));
        EXPECT_EQ(coluna("SITUACAO"), c.situacao);
        EXPECT_EQ(coluna("DATA_PAGAMENTO"), c.pagamento);
        EXPECT_EQ(tela->ConfirmacaoAgendamento, c.confirmacao);
        EXPECT_EQ(tela->label8, c.label8);
        EXPECT_EQ(tela->processaHabilitado, c.habilitado);
    }
}

TEST_F(RetornoSantanderTest, FieldsOfEachSegmentAndKeysByTheirDigits) {
    struct Caso {
        const char* rotulo;
        std::string detalhe;
        std::map<std::string, std::string> esperado;  // column -> text ("" = null); none: no row
    };
    // The lookup uses the digits of the key: 00783A101 becomes 00783101 and finds title 783101. A
    // leading T sends the key to the transfers even though an item 783101 exists. In the last case
    // AE would otherwise mean REJEITADO, but the payment date of zeros goes first and leaves the
    // situation empty.
    const Caso casos[] = {
        {"A: the account, document value apart from the amount paid", detalheSantander('A', "783101"),
         {{"BANCO", "1"}, {"CAMPO_TOTAL", "1/04321-7/98765-1"}, {"VALOR_DOCUMENTO", "999,99"},
          {"VALOR_PAGAMENTO", "123,45"}, {"DATA_VENCIMENTO", "16/03/2026"}, {"DATA_PAGAMENTO", "17/03/2026"},
          {"FORMA_PAGAMENTO", "3"}, {"TIPO", "D"}, {"CODIGO_BANCO", "33"}, {"NUMERO_TITULO", "783101"}}},
        {"digits mixed with letters: looked up by the digits, leading zeros shown",
         detalheSantander('A', "00783A101"), {{"NUMERO_PAGAMENTO", "00783101"}, {"NUMERO_TITULO", "783101"}}},
        {"I: name of 33-72 cut to the column, the detail's bank", detalheSantander('I', "783102"),
         {{"FORNECEDOR", "FORNECEDOR DO SEGMENTO I C"}, {"BANCO", "33"}, {"CAMPO_TOTAL", "33/FORNECEDOR DO SEGMENTO I C"},
          {"AGENCIA", ""}, {"CONTA_CORRENTE", ""}, {"VALOR_DOCUMENTO", "333"}, {"VALOR_PAGAMENTO", "333"},
          {"DATA_VENCIMENTO", "22/03/2026"}, {"DATA_PAGAMENTO", "22/03/2026"}, {"SITUACAO", "OK"}}},
        {"J: the detail's bank", detalheSantander('J', "783102"),
         {{"BANCO", "33"}, {"CAMPO_TOTAL", "33/CEDENTE J"}, {"VALOR_DOCUMENTO", "510"}, {"VALOR_PAGAMENTO", "500"}}},
        {"J with 52 in 18-19 and a movement type: a title payment", Linha240(detalheSantander('J', "783102")).poe(18, "52"),
         {{"NUMERO_TITULO", "783102"}}},
        {"O: no agency nor account, even of bank 356", detalheSantander('O', "783103"),
         {{"BANCO", "33"}, {"AGENCIA", ""}, {"CONTA_CORRENTE", ""}, {"DIGITO_AGENCIA", ""},
          {"CAMPO_TOTAL", "33/CONCESSIONARIA O"}, {"VALOR_PAGAMENTO", "75,5"}, {"DATA_PAGAMENTO", "19/03/2026"}}},
        {"N: the bank and the separators", detalheSantander('N', "783104"),
         {{"BANCO", "33"}, {"CAMPO_TOTAL", "33/-/-"}, {"VALOR_PAGAMENTO", "1200"}, {"DATA_PAGAMENTO", "20/03/2026"}}},
        {"T and a key equal to an item's: the transfer only", detalheSantander('A', "T783101"),
         {{"TIPO", "T"}, {"NUMERO_TITULO", "783101"}, {"ID_TITULO_PAGAR_MODALIDADE", "0"}}},
        {"a key without digits matches nothing", detalheSantander('A', "ABC"), {}},
        {"payment date of zeros: no situation", Linha240(detalheSantander('J', "783102", "AE")).poe(145, "00000000"),
         {{"SITUACAO", ""}, {"DATA_PAGAMENTO", ""}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.rotulo);
        leSantander(arquivoSantander({c.detalhe}));
        confereLinhaUnica(c.esperado);
    }
    // The J-52 (blank movement, "52" in 18-19) is passed over and takes no ID.
    const Linha240 j52 = Linha240(registroSantander('3')).poe(14, "J").poe(18, "52").poe(183, "783103");
    // An item 783103 exists, so a J-52 taken for a payment would add a row of its own. The J after
    // it must get ID 1, which shows that the skipped record does not move the counter.
    leSantander(arquivoSantander({j52, detalheSantander('J', "783102")}));
    EXPECT_EQ(coluna("ID"), (std::vector<std::string>{"1"}));
}

TEST_F(RetornoSantanderTest, AFailureLeavesNothingToProcess) {
    esperaRecusa(
        [&] {
            leSantander(arquivoSantander({detalheSantander('A', "783101"), Linha240(detalheSantander('I', "783102")).poe(120, "X")}));
        },
        "Linha 4 do arquivo retorno: o valor");
}

} // namespace
} // namespace orbek::test
