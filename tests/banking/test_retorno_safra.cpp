// Safra's return on the return screen's double: the refused remittance, which details are looked
// up, the fields by kind of detail, the occurrence code and its complements, the situation of a
// code the bank's table lists or nobody knows, and a file failing half-way.
#include "banking/returns/leitura_retorno_safra.h"
#include "platform/db/errors.h"
#include "platform/ui/messages.h"
#include "tests/banking/fixture_retorno_bancos.h"

namespace orbek::test {

namespace {

using retorno::LeRetornoSafra;

// Position 2 holds the digit that tells the two kinds of file apart: "2" is read as a return and
// "1" is refused as a remittance. The word RETORNO stays in both, so the refusal can only come
// from the digit.
std::string headerSafra(const std::string& codigo = "2") {
    return LinhaRetornoBanco(400).poe(1, "0" + codigo + "RETORNO").poe(77, "422");
}
std::string trailerSafra() { return LinhaRetornoBanco(400).poe(1, "9"); }

// A detail of payment number "numero" (38-62), kind, occurrence code and the kind's payment date.
LinhaRetornoBanco detalheSafra(const std::string& numero, const std::string& tipo = "L", const std::string& codigo = "00",
                               const std::string& pagamento = "170326") {
    LinhaRetornoBanco l(400);
    // Amounts have 13 digits, the last two being cents: 0000000012345 at 153-165 is shown as
    // 123,45. The field ends right before 166, where the cases put the complements of the
    // occurrence code. Dates are DDMMYY, so 200326 is 20/03/2026.
    l.poe(1, "1").poe(38, numero).poe(63, "11444777000161").poe(80, "NF785001").poe(108, tipo).poe(109, codigo)
        .poe(147, "200326").poe(153, "0000000012345").poe(296, "AGROPECUARIA ICARO LTDA");
    // A transfer also carries the last 15 characters of its number at 121-135: T, 18 zeros and
    // 785001 give 000000000785001. The number needs at least 15 characters, or the unsigned
    // subtraction wraps and substr throws.
    if (!numero.empty() && numero[0] == 'T') l.poe(121, numero.substr(numero.size() - 15));
    if (tipo == "L") l.poe(218, "0000000012067").poe(247, "341").poe(250, "0000911").poe(260, "0000556677").poe(385, pagamento);
    // Bank 001 lands at 127-129, inside the 121-135 of a transfer's number, so a T number with
    // kind C would be partly overwritten. The transfers in these tests are of kind L.
    if (tipo == "C") l.poe(127, "001").poe(346, "0001508").poe(353, "0000077889");
    // Kind K has an amount of its own, 99,99, and the row shows it as both document and paid value
    // in place of the 123,45 at 153.
    if (tipo == "K") l.poe(358, "0000000009999").poe(371, pagamento);
    return l;
}

// The key has to fill 38-62 exactly: D, 18 zeros and a number of six digits make 25 characters.
std::string chaveSafra(int n) { return "D" + std::string(18, '0') + std::to_string(n); }

std::vector<std::string> arquivoSafra(const std::vector<std::string>& detalhes) {
    std::vector<std::string> a{headerSafra()};
    a.insert(a.end(), detalhes.begin(), detalhes.end());
    a.push_back(trailerSafra());
    return a;
}

} // namespace

// Safra's table lists "00" (the demo data) and "05" as paid.
class RetornoSafraTest : public RetornoBancosTest {
protected:
    // This static function hides the base's, and GoogleTest calls the one it finds by name on the
    // fixture, so the base's set-up has to be called by hand.
    static void SetUpTestSuite() {
        RetornoBancosTest::SetUpTestSuite();
        adminRetornoBancos("insert into orbek_fin.ocorrencia_retorno (codigo_banco, digito_bancario, descricao) values "
                           "(422, '00', 'Pagamento efetuado'), (422, '05', 'Pago com ressalva') on conflict do nothing");
    }
};

TEST_F(RetornoSafraTest, ARemittanceFileIsRefusedWithAnEmptyGrid) {
    ui::ScriptedDialogs caixas;
    le(LeRetornoSafra, arquivoSafra({detalheSafra(chaveSafra(785001))}));
    // A row has to be there first, or the empty grid checked at the end would not show that the
    // refused file clears it.
    ASSERT_EQ(tela->Q_Retorno().RecordCount(), 1);
    std::vector<std::string> remessa = arquivoSafra({detalheSafra(chaveSafra(785001))});
    remessa[0] = headerSafra("1");
    EXPECT_THROW(le(LeRetornoSafra, remessa), SilentAbort);
    EXPECT_EQ(caixas.texts(), QStringList{QString::fromUtf8("Atenção! Não pode ser processado no Retorno um arquivo de Remessa!")});
    EXPECT_EQ(tela->Q_Retorno().RecordCount(), 0);
}

TEST_F(RetornoSafraTest, FieldsCodesAndSituationByKindOfDetail) {
    struct Caso {
        const char* rotulo;
        std::string detalhe;
        std::map<std::string, std::string> esperado;  // no columns: no row
    };
    const std::string transferencia = "T" + std::string(18, '0') + "785001";
    // How the situation is settled: without a payment date, or with one of zeros, code 00 gives
    // none. With a date, 00 and 05 give OK, 11 gives REJEITADO unless a complement is 00, and 77
    // gives nothing. Complements start at 166 with IR2, and the length of what follows decides the
    // other columns: after "X1 ", "AB CD" has 5 characters and fills IR3 alone, "AB CD EF" has 8
    // and fills IR3 and IR4, "AB CD EFG" has 9 and fills IR3 to IR5.
    const Caso casos[] = {
        {"kind L: bank details, both amounts, paid", detalheSafra(chaveSafra(785001)),
         {{"ID", "1"}, {"CGC", "11444777000161"}, {"FORNECEDOR", "AGROPECUARIA ICARO LTDA"}, {"BANCO", "341"},
          {"AGENCIA", "0000911"}, {"CONTA_CORRENTE", "556677"}, {"CAMPO_TOTAL", "341/0000911/556677"},
          {"NUMERO_PAGAMENTO", "785001"}, {"TIPO", "D"}, {"VALOR_DOCUMENTO", "123,45"}, {"VALOR_PAGAMENTO", "120,67"},
          {"TIPO_DOCUMENTO", "0"}, {"FORMA_PAGAMENTO", "0"}, {"IR1", "00"}, {"IR2", ""}, {"IR5", ""},
          {"NUMERO_TITULO", "NF785001"}, {"ID_TITULO_PAGAR_MODALIDADE", "785001"}, {"DATA_VENCIMENTO", "20/03/2026"},
          {"SITUACAO", "OK"}, {"DATA_PAGAMENTO", "17/03/2026"}}},
        {"kind L with payment date 000000: no situation", detalheSafra(chaveSafra(785001), "L", "00", "000000"),
         {{"SITUACAO", ""}, {"DATA_PAGAMENTO", ""}}},
        {"kind C: no payment date, no situation", detalheSafra(chaveSafra(785002), "C"),
         {{"BANCO", "1"}, {"AGENCIA", "0001508"}, {"CONTA_CORRENTE", "77889"}, {"CAMPO_TOTAL", "1/0001508/77889"},
          {"VALOR_PAGAMENTO", "123,45"}, {"SITUACAO", ""}}},
        {"kind K: no bank, the name", detalheSafra(chaveSafra(785002), "K"),
         {{"BANCO", ""}, {"AGENCIA", ""}, {"CAMPO_TOTAL", "/AGROPECUARIA ICARO LTDA"}, {"VALOR_DOCUMENTO", "99,99"},
          {"VALOR_PAGAMENTO", "99,99"}, {"SITUACAO", "OK"}, {"DATA_PAGAMENTO", "17/03/2026"}}},
        {"another kind: no amounts, no situation", detalheSafra(chaveSafra(785002), "X"),
         {{"VALOR_DOCUMENTO", "0"}, {"CAMPO_TOTAL", ""}, {"SITUACAO", ""}}},
        {"code 11 of kind K is not looked up", detalheSafra(chaveSafra(785001), "K", "11"), {}},
        {"code 11 of kind L: rejected unless a complement is 00", LinhaRetornoBanco(detalheSafra(chaveSafra(785001), "L", "11")).poe(166, "AB CD"),
         {{"IR1", "11"}, {"IR2", "AB"}, {"IR3", "CD"}, {"IR4", ""}, {"SITUACAO", "REJEITADO"}, {"DATA_PAGAMENTO", ""}}},
        {"... and paid with a complement 00", LinhaRetornoBanco(detalheSafra(chaveSafra(785001), "L", "11")).poe(166, "AB 00"),
         {{"IR1", "11"}, {"IR3", "00"}, {"SITUACAO", "OK"}}},
        {"complement of 5 characters: IR3", LinhaRetornoBanco(detalheSafra(chaveSafra(785002), "C", "12")).poe(166, "X1 AB CD"),
         {{"IR2", "X1"}, {"IR3", "AB"}, {"IR4", ""}, {"IR5", ""}}},
        {"of 8 characters: IR3 and IR4", LinhaRetornoBanco(detalheSafra(chaveSafra(785002), "C", "12")).poe(166, "X1 AB CD EF"),
         {{"IR3", "AB"}, {"IR4", "CD"}, {"IR5", ""}}},
        {"of 9: IR3 to IR5", LinhaRetornoBanco(detalheSafra(chaveSafra(785002), "C", "21")).poe(166, "X1 AB CD EFG"),
         {{"IR3", "AB"}, {"IR4", "CD"}, {"IR5", "EFG"}}},
        {"a code the bank's table lists is paid", detalheSafra(chaveSafra(785001), "L", "05"),
         {{"IR1", "05"}, {"IR2", ""}, {"SITUACAO", "OK"}, {"DATA_PAGAMENTO", "17/03/2026"}}},
        {"a code nobody knows: shown, no situation", detalheSafra(chaveSafra(785001), "L", "77"),
         {{"IR1", "77"}, {"IR2", ""}, {"SITUACAO", ""}, {"DATA_PAGAMENTO", ""}}},
        {"due 310125", LinhaRetornoBanco(detalheSafra(chaveSafra(785001))).poe(147, "310125"), {{"DATA_VENCIMENTO", "31/01/2025"}}},
        {"an invalid due date is null", LinhaRetornoBanco(detalheSafra(chaveSafra(785001))).poe(147, "310225"), {{"DATA_VENCIMENTO", ""}}},
        {"a transfer: TIPO X, no modality", detalheSafra(transferencia),
         {{"TIPO", "X"}, {"NUMERO_PAGAMENTO", "785001"}, {"ID_TITULO_PAGAR_MODALIDADE", "0"}}},
        {"kind A is not looked up", detalheSafra(chaveSafra(785001), "A"), {}},
        {"key 0 is not looked up", detalheSafra("D" + std::string(24, '0')), {}},
        {"a key that is no number", detalheSafra("D0000000000000000000X5001"), {}},
        {"an item already returned", detalheSafra(chaveSafra(785005)), {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.rotulo);
        le(LeRetornoSafra, arquivoSafra({c.detalhe}));
        confere(c.esperado);
    }
    // An unmatched detail between matched ones leaves a gap in the IDs.
    le(LeRetornoSafra, arquivoSafra({detalheSafra(chaveSafra(785001)), detalheSafra(chaveSafra(999999)), detalheSafra(chaveSafra(785002))}));
    // The ID counts details, not rows: 785001 is the first, 999999 the second and without a row,
    // 785002 the third.
    EXPECT_EQ(coluna("ID"), (std::vector<std::string>{"1", "3"}));
    EXPECT_TRUE(tela->processaHabilitado);
}

TEST_F(RetornoSafraTest, AFileFailingHalfWayLeavesNothingToProcess) {
    struct Caso {
        const char* rotulo;
        std::string detalhe;
        std::string mensagem;
    };
    // An impossible payment date such as 30/02/2026 refuses the whole file, while an impossible
    // due date just leaves its column null, as the test above expects. The X in the other two
    // spoils one character of a numeric field.
    const Caso casos[] = {
        {"a paid row's date that is not a date", detalheSafra(chaveSafra(785002), "L", "00", "300226"),
         "Linha 3 do arquivo retorno: a data de pagamento"},
        {"an amount that is not a number", LinhaRetornoBanco(detalheSafra(chaveSafra(785002))).poe(218, "00000000X2067"),
         "Linha 3 do arquivo retorno: o valor"},
        {"a bank that is not a number", LinhaRetornoBanco(detalheSafra(chaveSafra(785002))).poe(247, "34X"),
         "Linha 3 do arquivo retorno"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.rotulo);
        confereRecusa(LeRetornoSafra, arquivoSafra({detalheSafra(chaveSafra(785001)), c.detalhe}), c.mensagem);
    }
    // The first statement takes the table away, so that the lookup fails with its name in the
    // error. The second puts it back; without it, later tests that need the table would fail too.
    confereErroDaConsulta(LeRetornoSafra, arquivoSafra({detalheSafra(chaveSafra(785001))}),
                          "alter table orbek_fin.item_pagamento_transferencia rename to item_pagamento_transferencia_x",
                          "alter table orbek_fin.item_pagamento_transferencia_x rename to item_pagamento_transferencia",
                          "item_pagamento_transferencia");
}

// The statements of a reading do not grow with its details: reopening Q_Retorno, the lookup of
// the items and transfers, the bank's table for the codes without complements.
TEST_F(RetornoSafraTest, TheStatementsDoNotGrowWithTheDetails) {
    auto statements = [&](int vezes) {
        std::vector<std::string> d;
        // An item and a transfer, then keys nobody has.
        for (int k = 0; k < vezes; ++k) {
            // Only k = 0 gives a number that exists. The others go from 900001 up to 900099, still
            // six digits, so the keys keep their 25 characters.
            const int item = k ? 900000 + k : 785001;
            d.push_back(detalheSafra(chaveSafra(item)));
            // Code 77 comes without complements, which brings the lookup in the bank's table into
            // the count.
            d.push_back(detalheSafra("T" + std::string(18, '0') + std::to_string(item), "L", "77"));
        }
        banco->resetStatementCount();
        le(LeRetornoSafra, arquivoSafra(d));
        EXPECT_EQ(tela->Q_Retorno().RecordCount(), 2);
        return banco->statementCount();
    };
    const long long poucos = statements(2);
    EXPECT_LE(poucos, 3);
    // A statement per detail would show here: 200 details must cost the same as the 4 of the first
    // reading.
    EXPECT_EQ(statements(100), poucos);
}

} // namespace orbek::test
