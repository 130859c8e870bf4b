// Unibanco's return on the return screen's double: lines of kind "1" and the sub-kinds of kind "2"
// with their fields, the status rule, the IDs of the detail lines, and a file failing half-way.
#include "banking/returns/leitura_retorno_unibanco.h"
#include "platform/db/errors.h"
#include "tests/banking/fixture_retorno_bancos.h"

namespace orbek::test {

namespace {

using retorno::LeRetornoUnibanco;

const std::string kNomeUnibanco = "AGROPECUARIA ICARO LTDA";

LinhaRetornoBanco tipo1Unibanco(const std::string& chave, const std::string& status = "22",
                                const std::string& pagamento = "150524", const std::string& vencimento = "100524") {
    LinhaRetornoBanco l(500);
    // The two dates differ, 15/05/2024 at 378 and 10/05/2024 at 399, so the cases can tell which
    // one a row uses: the payment date shown is the due date. The last amount fills 488-500 and
    // ends with the line.
    l.poe(1, "1").poe(165, kNomeUnibanco).poe(195, "0789").poe(199, "765432").poe(205, "1").poe(215, "409").poe(273, chave)
        .poe(376, status).poe(378, pagamento).poe(399, vencimento).poe(405, "0000000012345").poe(488, "0000000012067");
    return l;
}

// A kind "2" line of the sub-kind, with its key, status, occurrence codes (all five, ten characters)
// and dates where the sub-kind keeps them.
LinhaRetornoBanco tipo2Unibanco(const std::string& subtipo, const std::string& chave, const std::string& status = "52",
                                const std::string& codigos = "", const std::string& pagamento = "150524",
                                const std::string& vencimento = "100524") {
    LinhaRetornoBanco l(500);
    // The amount fills 66-78, right before the key that the sub-kinds with an account have at 79.
    // The status stays at 376, as in kind "1", while the other fields move with the sub-kind.
    l.poe(1, "2").poe(65, subtipo).poe(66, "0000000012345").poe(376, status);
    if (subtipo == "9") {
        l.poe(44, "0341").poe(100, pagamento).poe(106, kNomeUnibanco).poe(231, chave).poe(253, vencimento);
        // The codes go to 378, 380, 383, 385 and 387, leaving 382 out. A shorter text fills the
        // first places, and an empty one none.
        for (std::size_t k = 0; k < 5 && 2 * k < codigos.size(); ++k)
            l.poe(static_cast<int>(k < 2 ? 378 + 2 * k : 379 + 2 * k), codigos.substr(2 * k, 2));
    } else if (subtipo == "6") {
        // Here 351 holds the due date, where the sub-kinds with an account have the payment date,
        // and pagamento is not written. The reader takes this date as YYMMDD, so callers pass
        // 240510 for 10/05/2024 instead of relying on the default 100524.
        l.poe(2, "0789").poe(6, "765432").poe(12, "1").poe(13, kNomeUnibanco).poe(351, vencimento).poe(357, chave);
    } else {
        // Any sub-kind other than 6 and 9 gets this layout, 5 included, although the reader finds
        // no key in a line of sub-kind 5.
        l.poe(44, "0341").poe(48, "0911").poe(52, "0000556677").poe(79, chave).poe(106, kNomeUnibanco).poe(253, vencimento)
            .poe(324, "0").poe(325, "7").poe(351, pagamento);
    }
    if (subtipo != "9") {
        // The first three codes are side by side at 384-389 and the other two at 400-403, so
        // AEAGAMBDHA puts BD at 400 and HA at 402. Sub-kind 9 already has its codes from the
        // branch above and has to be left out, or they would be written again in places that are
        // not its own.
        static const int pos[] = {384, 386, 388, 400, 402};
        for (std::size_t k = 0; k < 5 && 2 * k < codigos.size(); ++k) l.poe(pos[k], codigos.substr(2 * k, 2));
    }
    return l;
}

std::string headerUnibanco() { return LinhaRetornoBanco(500).poe(1, "02RETORNO").poe(67, "409UNIBANCO"); }

std::vector<std::string> arquivoUnibanco(const std::vector<std::string>& detalhes) {
    std::vector<std::string> a{headerUnibanco()};
    a.insert(a.end(), detalhes.begin(), detalhes.end());
    a.push_back(LinhaRetornoBanco(500).poe(1, "9"));
    return a;
}

} // namespace

using RetornoUnibancoTest = RetornoBancosTest;

TEST_F(RetornoUnibancoTest, FieldsAndStatusOfEachKindOfLine) {
    struct Caso {
        const char* rotulo;
        std::string detalhe;
        std::map<std::string, std::string> esperado;  // no columns: no row
    };
    // Which rule wins: an occurrence rejects the row whether the status is 05 or 52, and a payment
    // date of zeros leaves no situation even with 52. Otherwise 17 or 22 pays a line of kind "1"
    // and 52 one of kind "2". In sub-kind 6 the digit at 334 chooses GPS for 2 and DARF for 1, and
    // without it CAMPO_TOTAL is empty. The due date 31/02/2024 comes with status 05, which needs
    // no payment date from it.
    const Caso casos[] = {
        {"kind 1, status 22: paid on the due date", tipo1Unibanco("0000785001"),
         {{"ID", "1"}, {"FORNECEDOR", kNomeUnibanco}, {"BANCO", "409"}, {"AGENCIA", "0789"}, {"CONTA_CORRENTE", "765432"},
          {"DIGITO_CONTA_CORRENTE", "1"}, {"CAMPO_TOTAL", "409/0789/765432-1/" + kNomeUnibanco}, {"NUMERO_PAGAMENTO", "0000785001"},
          {"TIPO", "D"}, {"VALOR_DOCUMENTO", "123,45"}, {"VALOR_PAGAMENTO", "120,67"}, {"PROCESSAR", "1"},
          {"TIPO_DOCUMENTO", "0"}, {"FORMA_PAGAMENTO", ""}, {"IR1", ""}, {"IR5", ""}, {"NUMERO_TITULO", "785001"},
          {"ID_TITULO_PAGAR_MODALIDADE", "785001"}, {"DATA_VENCIMENTO", "10/05/2024"}, {"SITUACAO", "OK"},
          {"DATA_PAGAMENTO", "10/05/2024"}, {"CODIGO_BANCO", "409"}}},
        {"kind 1, status 17", tipo1Unibanco("785002", "17"), {{"PROCESSAR", "1"}, {"SITUACAO", "OK"}}},
        {"kind 1, another status: no situation", tipo1Unibanco("785002", "05"), {{"PROCESSAR", "0"}, {"SITUACAO", ""}}},
        {"kind 2 with an account", tipo2Unibanco("0", "785002"),
         {{"BANCO", "341"}, {"AGENCIA", "0911"}, {"DIGITO_AGENCIA", "0"}, {"CONTA_CORRENTE", "556677"},
          {"DIGITO_CONTA_CORRENTE", "7"}, {"CAMPO_TOTAL", "341/0911-0/556677-7"}, {"VALOR_PAGAMENTO", "123,45"},
          {"NUMERO_TITULO", "785002"}, {"PROCESSAR", "1"}, {"SITUACAO", "OK"}, {"DATA_PAGAMENTO", "10/05/2024"}}},
        {"an occurrence at 384-385: rejected whatever the status", tipo2Unibanco("8", "785002", "05", "AEAGAMBDHA"),
         {{"IR1", "AE"}, {"IR2", "AG"}, {"IR3", "AM"}, {"IR4", "BD"}, {"IR5", "HA"}, {"SITUACAO", "REJEITADO"},
          {"DATA_PAGAMENTO", ""}}},
        {"payment date 000000: no situation even with status 52", tipo2Unibanco("3", "785002", "52", "", "000000"),
         {{"SITUACAO", ""}, {"DATA_PAGAMENTO", ""}}},
        {"sub-kind 9: no account", tipo2Unibanco("9", "785003", "52", "AEAGAMBDHA"),
         {{"BANCO", "341"}, {"AGENCIA", ""}, {"CONTA_CORRENTE", ""}, {"CAMPO_TOTAL", "341/" + kNomeUnibanco}, {"IR1", "AE"},
          {"IR3", "AM"}, {"IR5", "HA"}, {"SITUACAO", "REJEITADO"}}},
        {"sub-kind 6, GPS, due YYMMDD", LinhaRetornoBanco(tipo2Unibanco("6", "785003", "52", "", "", "240510")).poe(334, "2"),
         {{"BANCO", "409"}, {"AGENCIA", "0789"}, {"CONTA_CORRENTE", "765432"}, {"CAMPO_TOTAL", "409/GPS/" + kNomeUnibanco},
          {"DATA_VENCIMENTO", "10/05/2024"}, {"DATA_PAGAMENTO", "10/05/2024"}, {"SITUACAO", "OK"}}},
        {"sub-kind 6, DARF", LinhaRetornoBanco(tipo2Unibanco("6", "785003", "52", "", "", "240510")).poe(334, "1"),
         {{"CAMPO_TOTAL", "409/DARF/" + kNomeUnibanco}}},
        {"sub-kind 6 of another tax", tipo2Unibanco("6", "785003", "52", "", "", "240510"), {{"CAMPO_TOTAL", ""}}},
        {"a key that is no number", tipo2Unibanco("0", "78500X"), {}},
        {"an item already returned", tipo1Unibanco("785005"), {}},
        {"an invalid due date is null", tipo1Unibanco("785001", "05", "150524", "310224"), {{"DATA_VENCIMENTO", ""}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.rotulo);
        le(LeRetornoUnibanco, arquivoUnibanco({c.detalhe}));
        confere(c.esperado);
    }
    // Sub-kind 5 has no key but takes an ID.
    le(LeRetornoUnibanco, arquivoUnibanco({tipo2Unibanco("5", "785002"), tipo1Unibanco("785001"), tipo1Unibanco("999999"),
                                           tipo2Unibanco("0", "785002")}));
    // Sub-kind 5 takes ID 1, 785001 takes 2, 999999 takes 3 without giving a row, and 785002 takes
    // 4.
    EXPECT_EQ(coluna("ID"), (std::vector<std::string>{"2", "4"}));
    // A header and a trailer: no rows, the button enabled.
    tela->processaHabilitado = false;
    le(LeRetornoUnibanco, {headerUnibanco(), LinhaRetornoBanco(500).poe(1, "9")});
    EXPECT_EQ(tela->Q_Retorno().RecordCount(), 0);
    EXPECT_TRUE(tela->processaHabilitado);
    // A blank line or a kind of line the layout does not have is refused by its line.
    confereRecusa(LeRetornoUnibanco, arquivoUnibanco({tipo1Unibanco("785001"), ""}),
                  "Linha 3 do arquivo retorno: a linha tem 0 caracteres, esperados 500");
    // The line has its full 500 characters, so the length check lets it through and the kind "3"
    // is what gets refused.
    confereRecusa(LeRetornoUnibanco, arquivoUnibanco({tipo1Unibanco("785001"), LinhaRetornoBanco(500).poe(1, "3")}),
                  "Linha 3 do arquivo retorno: o tipo de registro (posição 1) é \"3\"");
}

TEST_F(RetornoUnibancoTest, AFileFailingHalfWayLeavesNothingToProcess) {
    struct Caso {
        const char* rotulo;
        std::string detalhe;
        std::string mensagem;
    };
    // A paid row takes its payment date from the due date, so status 22 with a due date of zeros
    // refuses the file even though 378 holds the valid date 150524.
    const Caso casos[] = {
        {"an amount that is not a number", LinhaRetornoBanco(tipo2Unibanco("0", "785002")).poe(66, "00000000X2345"),
         "Linha 3 do arquivo retorno: o valor"},
        {"a confirmed row without a due date", tipo1Unibanco("785002", "22", "150524", "000000"),
         "Linha 3 do arquivo retorno: a data de pagamento"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.rotulo);
        confereRecusa(LeRetornoUnibanco, arquivoUnibanco({tipo1Unibanco("785001"), c.detalhe}), c.mensagem);
    }
}

} // namespace orbek::test
