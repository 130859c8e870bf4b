// HSBC's return reader on the return screen's double: the return kind of the header deciding the
// caption, the situation and the button, the fields of segments A and J, transfer lots, the ID
// numbering, and failures that leave nothing half read.
#include "banking/returns/retorno_hsbc.h"
#include "tests/banking/cenario_retorno240.h"

namespace orbek::test {
namespace {

// Positions count from 1. The header, lot and detail builders below start from this prefix, so
// they differ only in the record type at 8 and what they add after it.
Linha240 registroHsbc(char tipo) { return Linha240().poe(1, "399").poe(8, std::string(1, tipo)); }
// The kind is passed as text, not as a number, so that a case can also put a blank at 181.
Linha240 headerHsbc(const std::string& tipoRetorno) { return registroHsbc('0').poe(143, "2").poe(181, tipoRetorno); }
Linha240 loteHsbc(const std::string& servico, const std::string& forma = "01") {
    return registroHsbc('1').poe(10, servico).poe(12, forma);
}

// "numero" lands at 74 in an A and at 183 in a J; for any other segment, such as B, it is dropped
// and the line carries just its segment letter and codes.
Linha240 detalheHsbc(char segmento, const std::string& numero, const std::string& codigo) {
    Linha240 l = registroHsbc('3');
    // One two-letter code goes at 231 and "ZZ" right behind it; the field test expects "00" in IR1
    // and null in IR2, so the second pair must not be taken for another code.
    l.poe(14, std::string(1, segmento)).poe(231, codigo).poe(233, "ZZ");
    // Amounts are split into 11 digits of units and 2 of hundredths: in A, 1234 at 122 and 56 at
    // 133 give 1234,56; in J, 500 at 155 and 25 at 166 give 500,25. A has a single date, at 94,
    // while J has the due date at 92 and the payment date at 145. The agency digit "7" at 29 is
    // there to be ignored, since DIGITO_AGENCIA is expected null.
    if (segmento == 'A')
        l.poe(21, "001").poe(24, "04321").poe(29, "7").poe(30, "000000098765").poe(42, "1").poe(44, "FAVORECIDO A")
            .poe(74, numero).poe(94, "17032026").poe(122, "00000001234").poe(133, "56");
    else if (segmento == 'J')
        l.poe(18, "34191790010104351004791020150008291070026000").poe(62, "CEDENTE J").poe(92, "20032026")
            .poe(145, "18032026").poe(155, "00000000500").poe(166, "25").poe(183, numero);
    return l;
}

std::vector<std::string> arquivoHsbc(const std::string& tipoRetorno, const std::string& servico,
                                     const std::vector<std::string>& detalhes) {
    return arquivoRetorno240(headerHsbc(tipoRetorno), loteHsbc(servico), detalhes);
}

class RetornoHsbcTest : public RetornoBancoTest {
protected:
    void leHsbc(const std::vector<std::string>& linhas) { leCom(retorno::LeRetornoHsbc, linhas); }
};

TEST_F(RetornoHsbcTest, TheReturnKindDecidesCaptionSituationAndButton) {
    // codigo1 goes to both A details and codigo2 to the J. The vectors hold one entry per row of
    // the grid, with "" for a null date.
    struct Caso {
        const char* rotulo;
        std::string tipoRetorno, codigo1, codigo2;
        std::vector<std::string> situacao, pagamento;
        std::string label8;
        bool habilitado;
    };
    // The same code changes meaning with the kind: BD is OK under "1" and REJEITADO under "2",
    // where 00 is the paid code. Kinds "0" and "2" share the payments caption. The button ends
    // disabled just in the first case, a consistency return with no refusal; a payments return
    // leaves it enabled even when every row is OK.
    const Caso casos[] = {
        {"consistency, all scheduled", "1", "BD", "BD", {"OK", "OK"}, {"17/03/2026", "18/03/2026"},
         "Consistência de Arquivo", false},
        {"consistency, one refused", "1", "BD", "AE", {"OK", "REJEITADO"}, {"17/03/2026", ""},
         "Consistência de Arquivo", true},
        {"payments: BD is no payment", "2", "00", "BD", {"OK", "REJEITADO"}, {"17/03/2026", ""},
         "Confirmação de Pagamentos", true},
        {"payments, all paid", "0", "00", "00", {"OK", "OK"}, {"17/03/2026", "18/03/2026"},
         "Confirmação de Pagamentos", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.rotulo);
        // Starts from the opposite of the expected value, so a reading that never touches the
        // button fails the case.
        tela->processaHabilitado = !c.habilitado;
        // A matched, B passed over, A unmatched (takes an ID), J matched.
        leHsbc(arquivoHsbc(c.tipoRetorno, "20",
                           {detalheHsbc('A', "783101", c.codigo1), detalheHsbc('B', "", ""),
                            detalheHsbc('A', "783999", c.codigo1), detalheHsbc('J', "783102", c.codigo2)}));
        // The first A takes 1, the B takes nothing, the A of 783999 uses up 2 without a row, and
        // the J gets 3.
        EXPECT_EQ(coluna("ID"), (std::vector<std::string>{"1", "3"}));
        EXPECT_EQ(coluna("SITUACAO"), c.situacao);
        EXPECT_EQ(coluna("DATA_PAGAMENTO"), c.pagamento);
        EXPECT_EQ(tela->label8, c.label8);
        EXPECT_EQ(tela->ConfirmacaoAgendamento, std::stoi(c.tipoRetorno));
        EXPECT_EQ(tela->processaHabilitado, c.habilitado);
        // The cursor must be back on the first row, not left on the last one appended.
        EXPECT_EQ(tela->Q_Retorno().RecNo(), 1);
    }
}

TEST_F(RetornoHsbcTest, FieldsOfSegmentsAAndJAndTransferLots) {
    struct Caso {
        const char* rotulo;
        std::string servico;
        std::string detalhe;
        std::map<std::string, std::string> esperado;  // column -> text ("" = null); none: no row
    };
    // Zeros in front of the number stay in NUMERO_PAGAMENTO but do not prevent the match. 783101
    // is the key of both an item and a transfer, so TIPO and the 0 in ID_TITULO_PAGAR_MODALIDADE
    // show which one was taken; 783102 is only an item and finds nothing in a lot of service 50.
    // With the date zeroed, code AE gives a null SITUACAO instead of REJEITADO.
    const Caso casos[] = {
        {"A: account without agency digit, units and hundredths, one date for both", "20",
         detalheHsbc('A', "0000000000783101", "00"),
         {{"BANCO", "1"}, {"AGENCIA", "04321"}, {"DIGITO_AGENCIA", ""}, {"CONTA_CORRENTE", "98765"},
          {"DIGITO_CONTA_CORRENTE", "1"}, {"CAMPO_TOTAL", "1/04321-/98765-1"}, {"FORNECEDOR", "FAVORECIDO A"},
          {"NUMERO_PAGAMENTO", "0000000000783101"}, {"VALOR_DOCUMENTO", "1234,56"}, {"VALOR_PAGAMENTO", "1234,56"},
          {"DATA_VENCIMENTO", "17/03/2026"}, {"DATA_PAGAMENTO", "17/03/2026"}, {"TIPO", "D"},
          {"TIPO_DOCUMENTO", "20"}, {"FORMA_PAGAMENTO", "1"}, {"IR1", "00"}, {"IR2", ""}, {"NUMERO_TITULO", "783101"},
          {"ID_TITULO_PAGAR_MODALIDADE", "783101"}, {"CODIGO_BANCO", "399"}}},
        {"J: bank and name, its own dates and amount", "20", detalheHsbc('J', "783102", "00"),
         {{"BANCO", "341"}, {"AGENCIA", ""}, {"CONTA_CORRENTE", ""}, {"CAMPO_TOTAL", "341/CEDENTE J"},
          {"VALOR_PAGAMENTO", "500,25"}, {"DATA_VENCIMENTO", "20/03/2026"}, {"DATA_PAGAMENTO", "18/03/2026"},
          {"NUMERO_PAGAMENTO", "783102"}}},
        {"service type 50: the transfer, though an item has the same key", "50", detalheHsbc('A', "783101", "00"),
         {{"TIPO", "T"}, {"NUMERO_TITULO", "783101"}, {"ID_TITULO_PAGAR_MODALIDADE", "0"}, {"TIPO_DOCUMENTO", "50"},
          {"VALOR_PAGAMENTO", "1234,56"}}},
        {"... a J of a transfer lot is looked up by 74-89", "50",
         Linha240(detalheHsbc('J', "783102", "00")).poe(74, "783107"),
         {{"TIPO", "T"}, {"NUMERO_TITULO", "783107"}, {"NUMERO_PAGAMENTO", "783102"}}},
        {"an item's key in a transfer lot matches no transfer", "50", detalheHsbc('A', "783102", "00"), {}},
        {"a key with a letter matches nothing", "20", detalheHsbc('A', "X783101", "00"), {}},
        {"\"T\" before the key names a transfer in a lot of another purpose", "20",
         detalheHsbc('A', "T783107", "00"), {{"TIPO", "T"}, {"NUMERO_TITULO", "783107"}, {"NUMERO_PAGAMENTO", "783107"}}},
        {"an item already returned", "20", detalheHsbc('A', "783105", "00"), {}},
        {"payment date of zeros: no situation", "20", Linha240(detalheHsbc('A', "783101", "AE")).poe(94, "00000000"),
         {{"SITUACAO", ""}, {"DATA_PAGAMENTO", ""}, {"DATA_VENCIMENTO", ""}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.rotulo);
        leHsbc(arquivoHsbc("2", c.servico, {c.detalhe}));
        confereLinhaUnica(c.esperado);
    }
}

TEST_F(RetornoHsbcTest, AFailureLeavesNothingToProcess) {
    struct Caso {
        const char* rotulo;
        std::vector<std::string> linhas;
        std::string mensagem;
    };
    const Caso casos[] = {
        {"the return kind is not a digit", arquivoHsbc(" ", "20", {detalheHsbc('A', "783101", "00")}),
         "Linha 1 do arquivo retorno: o tipo de retorno"},
        {"an empty file has no return kind", {}, "Linha 1 do arquivo retorno"},
        {"an amount that is not a number",
         arquivoHsbc("2", "20", {detalheHsbc('A', "783101", "00"), Linha240(detalheHsbc('J', "783102", "00")).poe(160, "X")}),
         "Linha 4 do arquivo retorno: o valor"},
        {"a confirmed row without a valid payment date",
         arquivoHsbc("1", "20", {Linha240(detalheHsbc('J', "783102", "BD")).poe(145, "31022026")}),
         "Linha 3 do arquivo retorno: a data de pagamento"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.rotulo);
        esperaRecusa([&] { leHsbc(c.linhas); }, c.mensagem);
    }

    // The lookup's database error stops the reading with its message.
    esperaErroDaConsulta("item_pagamento_transferencia",
                         [&] { leHsbc(arquivoHsbc("2", "50", {detalheHsbc('A', "783101", "00")})); });
}

} // namespace
} // namespace orbek::test
