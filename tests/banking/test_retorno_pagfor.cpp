// Bradesco's PAGFOR return on the return screen's double: the refused remittance, the kind of
// confirmation with its situations and button, transfers and tracking codes, the fields of a row,
// and a file failing half-way.
#include "banking/returns/leitura_retorno_pagfor.h"
#include "platform/db/errors.h"
#include "platform/ui/messages.h"
#include "tests/banking/fixture_retorno_bancos.h"

namespace orbek::test {

namespace {

using retorno::LeRetornoPagforBradesco;

// The kind of confirmation goes at 68. The "1" at 106 marks a processed return; the remittance
// test passes "0" there instead.
std::string headerPagfor(const std::string& tipo, const std::string& processamento = "1") {
    return LinhaRetornoBanco(500).poe(1, "0").poe(68, tipo).poe(106, processamento);
}
std::string trailerPagfor() { return LinhaRetornoBanco(500).poe(1, "9"); }

// A detail of payment number "numero" (from position 120), its codes and payment date.
LinhaRetornoBanco detalheRetornoPagfor(const std::string& numero, const std::string& codigos = "BW",
                                const std::string& modalidade = "01", const std::string& pagamento = "20260317") {
    // Unlike the 240-column returns, dates are written year first, and the kind of payment is the
    // first character of the number at 120. The ten digits at 195 are the document value, 12345
    // for 123,45, and the fifteen at 205 the amount paid, 12067 for 120,67. Codes follow one
    // another in pairs from 279, and the modality at 264 becomes FORMA_PAGAMENTO.
    LinhaRetornoBanco l(500);
    l.poe(1, "1").poe(2, "2").poe(3, "011444777000161").poe(18, "AGROPECUARIA ICARO LTDA").poe(96, "237")
        .poe(99, "01234").poe(104, "5").poe(105, "0000000045678").poe(118, "9").poe(120, numero)
        .poe(166, "20260320").poe(195, "0000012345").poe(205, "000000000012067").poe(250, "01").poe(264, modalidade)
        .poe(266, pagamento).poe(279, codigos).poe(416, "NF 785001");
    return l;
}

std::vector<std::string> arquivoPagfor(const std::string& tipo, const std::vector<std::string>& detalhes) {
    std::vector<std::string> a{headerPagfor(tipo)};
    a.insert(a.end(), detalhes.begin(), detalhes.end());
    a.push_back(trailerPagfor());
    return a;
}

} // namespace

using RetornoPagforTest = RetornoBancosTest;

TEST_F(RetornoPagforTest, ARemittanceFileIsRefusedWithAnEmptyGrid) {
    ui::ScriptedDialogs caixas;
    // A valid return is read first to put one row in the grid; without it, the empty grid checked
    // at the end would prove nothing.
    le(LeRetornoPagforBradesco, arquivoPagfor("2", {detalheRetornoPagfor("D785001")}));
    ASSERT_EQ(tela->Q_Retorno().RecordCount(), 1);
    // Drops whatever the first reading may have shown, so that the list compared below holds the
    // refusal alone.
    caixas.clear();
    std::vector<std::string> remessa = arquivoPagfor("1", {detalheRetornoPagfor("D785001")});
    // Only the header changes: the kind stays "1" and the "0" at 106 makes the file a remittance.
    remessa[0] = headerPagfor("1", "0");
    // The refusal has already been shown in a dialog when SilentAbort is thrown, which is why its
    // text is checked through the dialogs and not through the exception.
    EXPECT_THROW(le(LeRetornoPagforBradesco, remessa), SilentAbort);
    EXPECT_EQ(caixas.texts(), QStringList{QString::fromUtf8("Atenção! Não pode ser processado no Retorno um arquivo de Remessa!")});
    EXPECT_EQ(tela->Q_Retorno().RecordCount(), 0);
}

TEST_F(RetornoPagforTest, TheKindOfConfirmationDecidesSituationsAndTheButton) {
    // Each case reads the same three items, so situacao and pagamento always have three entries,
    // with "" for the null date of a rejected row.
    struct Caso {
        const char* rotulo;
        std::string tipo;
        std::vector<std::string> codigos;  // of the details D785001, D785002, D785003
        std::vector<std::string> situacao, pagamento;
        std::string caption;
        bool processa;
    };
    // A code counts wherever it stands among the five: HA is third in "AEAGHA" and HF fifth in
    // "AGAMAEAEHF". BD alone is OK under kind "1" and REJEITADO under kind "2". For a scheduling
    // return the button depends on refusals: one rejected row enables it, none disables it. HF in
    // a scheduling file changes neither the caption nor the disabled button.
    const Caso casos[] = {
        {"scheduling: BD in IR1, HA in IR3, neither", "1", {"BD", "AEAGHA", "AE"}, {"OK", "OK", "REJEITADO"},
         {"17/03/2026", "17/03/2026", ""}, "Confirmação de Agendamento", true},
        {"scheduling, none rejected", "1", {"BD", "HA", "XXBD"}, {"OK", "OK", "OK"},
         {"17/03/2026", "17/03/2026", "17/03/2026"}, "Confirmação de Agendamento", false},
        {"scheduling with HF: read as payments", "1", {"HF", "BDHF", "BD"}, {"OK", "OK", "OK"},
         {"17/03/2026", "17/03/2026", "17/03/2026"}, "Confirmação de Agendamento", false},
        {"payments: BW or HF anywhere, BD alone", "2", {"AEBW", "AGAMAEAEHF", "BD"}, {"OK", "OK", "REJEITADO"},
         {"17/03/2026", "17/03/2026", ""}, "Confirmação de Pagamentos", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.rotulo);
        // The button begins at the opposite value, so a reading that does not set it is caught.
        tela->processaHabilitado = !c.processa;
        le(LeRetornoPagforBradesco, arquivoPagfor(c.tipo, {detalheRetornoPagfor("D785001", c.codigos[0]),
                                                           detalheRetornoPagfor("D785002", c.codigos[1]),
                                                           detalheRetornoPagfor("D785003", c.codigos[2])}));
        EXPECT_EQ(coluna("ID"), (std::vector<std::string>{"1", "2", "3"}));
        EXPECT_EQ(coluna("SITUACAO"), c.situacao);
        EXPECT_EQ(coluna("DATA_PAGAMENTO"), c.pagamento);
        EXPECT_EQ(tela->label8, c.caption);
        // The number of the kind in the header is expected unchanged, whatever the codes of the
        // details say.
        EXPECT_EQ(tela->ConfirmacaoAgendamento, std::stoi(c.tipo));
        EXPECT_EQ(tela->processaHabilitado, c.processa);
    }
}

TEST_F(RetornoPagforTest, FieldsOfTitlesTransfersAndTrackingCodes) {
    struct Caso {
        const char* rotulo;
        std::string detalhe;
        std::map<std::string, std::string> esperado;  // no columns: no row
    };
    // Exactly 30 characters; the first 26 end at "LTD", which is what FORNECEDOR must hold.
    const std::string nome30 = "AGROPECUARIA RIO VERDE LTDA ME";
    // The letter decides the lookup: D and T are stripped and select a payable title or a
    // transfer, while a number with no letter is used whole and gets TIPO X. Under modality 30 the
    // whole text, letter included, is a tracking code: R785004 leads to payment 785004, and
    // R785006 finds its modality but has no payment item, hence NUMERO_PAGAMENTO 0. An impossible
    // due date, 31/02, becomes null and the row stays OK, unlike the payment date of a paid row,
    // which stops the reading.
    const Caso casos[] = {
        {"a payable title", detalheRetornoPagfor("D785001"),
         {{"ID", "1"}, {"CGC", "011444777000161"}, {"FORNECEDOR", "AGROPECUARIA ICARO LTDA"}, {"BANCO", "237"},
          {"AGENCIA", "01234"}, {"DIGITO_AGENCIA", "5"}, {"CONTA_CORRENTE", "45678"}, {"DIGITO_CONTA_CORRENTE", "9"},
          {"CAMPO_TOTAL", "237/01234-5/45678-9"}, {"NUMERO_PAGAMENTO", "785001"}, {"TIPO", "D"},
          {"VALOR_DOCUMENTO", "123,45"}, {"VALOR_PAGAMENTO", "120,67"}, {"TIPO_DOCUMENTO", "1"},
          {"FORMA_PAGAMENTO", "1"}, {"IR1", "BW"}, {"IR2", ""}, {"NUMERO_TITULO", "NF 785001"},
          {"ID_TITULO_PAGAR_MODALIDADE", "785001"}, {"DATA_VENCIMENTO", "20/03/2026"}, {"SITUACAO", "OK"},
          {"DATA_PAGAMENTO", "17/03/2026"}}},
        {"a transfer: T at 120", detalheRetornoPagfor("T785001"),
         {{"TIPO", "T"}, {"NUMERO_PAGAMENTO", "785001"}, {"ID_TITULO_PAGAR_MODALIDADE", "0"}}},
        {"a transfer without a row", detalheRetornoPagfor("T785002"), {}},
        {"another kind: the key from 120, TIPO X", detalheRetornoPagfor("785002"),
         {{"TIPO", "X"}, {"NUMERO_PAGAMENTO", "785002"}, {"ID_TITULO_PAGAR_MODALIDADE", "785002"}}},
        {"modality 30: the tracking code and its item", detalheRetornoPagfor("R785004", "BW", "30"),
         {{"NUMERO_PAGAMENTO", "785004"}, {"ID_TITULO_PAGAR_MODALIDADE", "785004"}, {"TIPO", "X"}, {"FORMA_PAGAMENTO", "30"}}},
        {"modality 30 without a payment item", detalheRetornoPagfor("R785006", "BW", "30"),
         {{"NUMERO_PAGAMENTO", "0"}, {"ID_TITULO_PAGAR_MODALIDADE", "785006"}}},
        {"modality 30 of an unknown code", detalheRetornoPagfor("R999999", "BW", "30"), {}},
        {"an item already returned", detalheRetornoPagfor("D785005"), {}},
        {"a key that is no number", detalheRetornoPagfor("D78500X"), {}},
        {"a payment date of zeros: no situation", detalheRetornoPagfor("D785001", "AE", "01", "00000000"),
         {{"SITUACAO", ""}, {"DATA_PAGAMENTO", ""}}},
        {"an invalid due date is null", LinhaRetornoBanco(detalheRetornoPagfor("D785001")).poe(166, "20260231"),
         {{"DATA_VENCIMENTO", ""}, {"SITUACAO", "OK"}}},
        {"a name of 30 characters is cut to 26", LinhaRetornoBanco(detalheRetornoPagfor("D785001")).poe(18, nome30),
         {{"FORNECEDOR", nome30.substr(0, 26)}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.rotulo);
        // Kind "2" is used throughout, so the default code BW means paid and the default date
        // 17/03/2026 is expected with it.
        le(LeRetornoPagforBradesco, arquivoPagfor("2", {c.detalhe}));
        confere(c.esperado);
    }
    // Unmatched details keep their places: IDs are the lines' places after the header.
    le(LeRetornoPagforBradesco, arquivoPagfor("2", {detalheRetornoPagfor("D999999"), detalheRetornoPagfor("D785002"),
                                                    detalheRetornoPagfor("D785005"), detalheRetornoPagfor("T785001")}));
    // D999999 uses up 1, D785002 gets 2, the already returned D785005 uses up 3 and the transfer
    // gets 4.
    EXPECT_EQ(coluna("ID"), (std::vector<std::string>{"2", "4"}));
    // A header and a trailer: no row; the trailer is never a detail.
    tela->processaHabilitado = false;
    le(LeRetornoPagforBradesco, {headerPagfor("2"), trailerPagfor()});
    EXPECT_EQ(tela->Q_Retorno().RecordCount(), 0);
    // The flag was set to false just before, so the kind "2" header alone enables the button, even
    // without rows.
    EXPECT_TRUE(tela->processaHabilitado);
    // A file whose last line is a detail is cut short: refused, its detail not read.
    confereRecusa(LeRetornoPagforBradesco, {headerPagfor("2"), detalheRetornoPagfor("D785001")},
                  "Linha 2 do arquivo retorno: o arquivo termina sem o trailer do arquivo");
}

TEST_F(RetornoPagforTest, AFileFailingHalfWayLeavesNothingToProcess) {
    struct Caso {
        const char* rotulo;
        std::vector<std::string> linhas;
        std::string mensagem;
    };
    const Caso casos[] = {
        {"an amount that is not a number", arquivoPagfor("2", {detalheRetornoPagfor("D785001"),
                                                                LinhaRetornoBanco(detalheRetornoPagfor("D785002")).poe(205, "0000000000X2067")}),
         "Linha 3 do arquivo retorno: o valor do pagamento"},
        {"a paid row's date that is not a date", arquivoPagfor("2", {detalheRetornoPagfor("D785001", "BW", "01", "20260230")}),
         "Linha 2 do arquivo retorno: a data de pagamento"},
        {"a header without the kind of confirmation", {headerPagfor(" "), trailerPagfor()}, "Linha 1 do arquivo retorno"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.rotulo);
        confereRecusa(LeRetornoPagforBradesco, c.linhas, c.mensagem);
    }
    // A rejected row needs no payment date; a bad value of a detail that matches nothing stops nothing.
    le(LeRetornoPagforBradesco, arquivoPagfor("2", {detalheRetornoPagfor("D785001", "AE", "01", "2026XX30"),
                                                    LinhaRetornoBanco(detalheRetornoPagfor("D999999")).poe(205, "X")}));
    // One row is expected: the AE detail is kept despite "2026XX30", and the X in the amount of
    // D999999 does no harm because that detail matches nothing.
    EXPECT_EQ(coluna("SITUACAO"), std::vector<std::string>{"REJEITADO"});

    // The first statement renames a column the lookup needs, and the second reverses it; keep the
    // two in step, or the table stays without codigo_rastreamento for whatever uses it next.
    confereErroDaConsulta(LeRetornoPagforBradesco,
                          arquivoPagfor("2", {detalheRetornoPagfor("D785001"), detalheRetornoPagfor("R785004", "BW", "30")}),
                          "alter table orbek_fin.titulo_pagar_modalidade rename column codigo_rastreamento to rastreio_x",
                          "alter table orbek_fin.titulo_pagar_modalidade rename column rastreio_x to codigo_rastreamento",
                          "codigo_rastreamento");
}

// The statements of a reading do not grow with its details: reopening Q_Retorno and one lookup of
// the items, transfers and tracking codes (with the modalities' payment items).
TEST_F(RetornoPagforTest, TheStatementsDoNotGrowWithTheDetails) {
    // Builds a file of 3 x vezes details: three that match, one of each kind, and then unknown
    // numbers from 900001 on. Only the unmatched part grows with vezes.
    auto statements = [&](int vezes) {
        std::vector<std::string> d;
        // An R number is a tracking code only under modality 30, so the modality is chosen from
        // the first letter.
        for (const char* n : {"D785001", "T785001", "R785004"})
            d.push_back(detalheRetornoPagfor(n, "BW", n[0] == 'R' ? "30" : "01"));
        // The other details name items, transfers and codes nobody has.
        for (int k = 1; k < vezes; ++k)
            for (const char* n : {"D", "T", "R"})
                d.push_back(detalheRetornoPagfor(n + std::to_string(900000 + k), "BW", n[0] == 'R' ? "30" : "01"));
        // Reset right before the reading, so that only the statements of this reading are counted.
        banco->resetStatementCount();
        le(LeRetornoPagforBradesco, arquivoPagfor("2", d));
        // Three rows whatever the size of the file, which shows that the known details were really
        // looked up and the others gave nothing.
        EXPECT_EQ(tela->Q_Retorno().RecordCount(), 3);
        return banco->statementCount();
    };
    // Six details here against 300 in the last check. Both files mix known and unknown numbers, so
    // an equal count means that no statement is issued per detail, matched or not.
    const long long poucos = statements(2);
    EXPECT_LE(poucos, 2);
    EXPECT_EQ(statements(100), poucos);
}

} // namespace orbek::test
