// The records of the Itaú supplier-payment file with the layout's figures: every table 240 wide,
// the headers, segment A's favoured account by bank and form and its PIX form, segment B's PIX key
// in its own case, segment J adding up to what is paid, J-52 for slips and PIX, segment O, the six
// forms of segment N adding up to the amount collected, the lot trailers, and the values that do
// not fit stopping the record with the title and the field. Every record is also read back field
// by field through its own table.
#include "banking/remittance/registros_itau.h"
#include "tests/banking/cenario_cnab240.h"

#include "platform/records/encoding.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace orbek;
namespace rec = orbek::records;

namespace {

using namespace orbek::cenario240;

// Positions are 1-based and inclusive, as the layout prints them, so 18 to 19 becomes substr(17,
// 2). The line is decoded to code points first: an accented letter takes two bytes in UTF-8 but
// one position, and counting bytes would shift what comes after it. A start beyond the end of the
// line makes substr throw std::out_of_range.
std::string trechoItau(const std::string& linha, int inicio, int fim)
{
    const std::u32string t = utf8::decodifica(linha);
    return utf8::codifica(t.substr(static_cast<std::size_t>(inicio - 1), static_cast<std::size_t>(fim - inicio + 1)));
}

// One expected stretch of a record. The text has to be as long as the range, padding included,
// because the comparison is exact and nothing is trimmed.
struct PosicaoItau {
    int inicio, fim;
    std::string esperado;
};

// Checks only the positions listed; a stretch left out of the list is not compared. The caso text
// goes into the messages so that a failure inside a loop tells which case it was.
void confereItau(const std::string& linha, const std::vector<PosicaoItau>& posicoes, const std::string& caso = {})
{
    // The width is asserted before any slicing, so a short record is reported as such instead of
    // throwing from substr. ASSERT_EQ leaves this function only, not the test that called it, so
    // the following cases still run.
    ASSERT_EQ(utf8::comprimento(linha), 240u) << caso << linha;
    for (const auto& p : posicoes)
        EXPECT_EQ(trechoItau(linha, p.inicio, p.fim), p.esperado) << caso << " positions " << p.inicio << "-" << p.fim;
}

std::string brancosItau(std::size_t n) { return std::string(n, ' '); }
std::string zerosItau(std::size_t n) { return std::string(n, '0'); }

// A line read back through its table: every field's text by title (the first of a title).
std::map<std::string, std::string> leItau(const rec::Registro& tabela, const std::string& linha)
{
    // emplace keeps the entry already present, so a title repeated in the table stays with its
    // earliest field and the later ones cannot be read through this map. The width is not checked
    // here.
    std::map<std::string, std::string> campos;
    for (const rec::Campo& c : tabela.campos())
        campos.emplace(c.titulo, trechoItau(linha, c.inicio, c.fim));
    return campos;
}

// The form goes into both the lot row and the title row, since lot headers and trailers read the
// former and the item's records the latter. The columns cover the needs of different forms at
// once, so a test overrides only what it is about.
Cenario240 cenarioItau(const std::string& modalidade)
{
    Cenario240 c;
    muda240(c.lote, "modalidade_pagamento", modalidade);
    // Values are given with their punctuation, accents and mixed case on purpose: the tests check
    // which fields are reduced to digits, which are put in upper case without accents, and which
    // are written as stored. Zero days late and zero daily interest make the plain scenario an
    // on-time payment.
    muda240(c.arquivo, {{"MODALIDADE_PAGAMENTO", modalidade},
                        {"CODIGO_BANCO_FORNECEDOR", "341"},
                        {"CODIGO_AGENCIA_FORNECEDOR", "911"},
                        {"CONTA_CORRENTE", "45678"},
                        {"DIGITO_CONTA_CORRENTE", "9"},
                        {"DIAS_ATRASO", 0.0},
                        {"MORA_DIARIA", 0.0},
                        {"EMAIL_FORNECEDOR", "contato@agropecuária.com.br"},
                        {"FONE_FORNECEDOR", "(34) 3212-4455"},
                        {"VALOR_HONORARIO", 12.34},
                        {"CODIGO_PARAMETRO_PAG_INSS", 2100.0},
                        {"TIPO_CHAVE", "04"},
                        {"CHAVE_PIX", "7d9f0335-8dcc-4054-9bf9-0dbd61440096"},
                        {"PIX_QRCODE", "00020126360014br.gov.bcb.pix0114+5511999999999"},
                        {"CODIGO_ISPB", "60701190"},
                        {"LINHA_DIGITAVEL_BOLETO", "83640000001-1 55110138000-6"},
                        {"INSCRICAO_ESTADUAL_TRIBUTO", "123.456.789.012"},
                        {"CODIGO_DIVIDA_ATIVA", "DA 0000000042"},
                        {"NUMERO_PARCELA_NOTIFICACAO", "77"},
                        {"RENAVAM", "00.123.456-789"},
                        {"UNIDADE_FEDERATIVA", "SP"},
                        {"CODIGO_MUNICIPIO", "71.07"},
                        {"PLACA", "ABC-1234"},
                        {"TIPO_CONTRIBUINTE", "2"},
                        {"EXERCICIO", "032026"}});
    return c;
}

// The scenario's rows with the item's amounts by this bank's rules.
struct MontadoItau {
    // The item's amounts come from RegistrosItau::Valores for the payment date in the payment row,
    // not from figures typed into the test, so a change in that calculation shows up in the
    // records checked below.
    explicit MontadoItau(const Cenario240& c)
        : m(c), item{*m.arq, c.sequencia,
                     itau::RegistrosItau().Valores(*m.arq, m.pag->FieldByName("data_pagamento").asDateTime())}
    {
    }
    // m has to stay declared before item: members are initialised in declaration order, and item's
    // initialiser reads m.arq and m.pag.
    Montado240 m;
    cnab240::Item item;
};

using RegistroItau = std::function<std::string(const cnab240::Remessa&, const db::DataSet&, const cnab240::Item&)>;

// Builds fresh rows for each call and returns the record as its own string, so the text outlives
// the rows, which go away with r. Tests that need the item or the lot afterwards build a
// MontadoItau themselves.
std::string escreveItau(const Cenario240& c, const RegistroItau& registro)
{
    MontadoItau r(c);
    return registro(r.m.remessa, *r.m.lot, r.item);
}

} // namespace

// A new table has to be added to this list by hand to be covered.
TEST(RegistrosItau, EveryTableAddsUpTo240)
{
    for (const rec::Registro* r :
         {&itau::TabelaHeaderArquivoItau(), &itau::TabelaHeaderLoteItau(), &itau::TabelaSegmentoAItau(),
          &itau::TabelaSegmentoBItau(), &itau::TabelaSegmentoBPixItau(), &itau::TabelaSegmentoJItau(),
          &itau::TabelaSegmentoJ52Itau(), &itau::TabelaSegmentoJ52PixItau(), &itau::TabelaSegmentoOItau(),
          &itau::TabelaSegmentoNGpsItau(), &itau::TabelaSegmentoNDarfItau(), &itau::TabelaSegmentoNDarfSimplesItau(),
          &itau::TabelaSegmentoNGareItau(), &itau::TabelaSegmentoNIpvaItau(), &itau::TabelaSegmentoNDpvatItau(),
          &itau::TabelaSegmentoBTributoItau(), &itau::TabelaSegmentoBGareItau(), &itau::TabelaTrailerLoteItau(),
          &itau::TabelaTrailerLoteContasItau(), &itau::TabelaTrailerLoteTributosItau(),
          &itau::TabelaTrailerArquivoItau()}) {
        EXPECT_EQ(r->tamanho(), 240) << r->nome();
        // The end of the last field is checked besides the size, so the positions the table
        // declares must also close at 240.
        EXPECT_EQ(r->campos().back().fim, 240) << r->nome();
    }
}

TEST(RegistrosItau, FileAndLotHeaders)
{
    const Cenario240 c = cenarioItau("01");
    MontadoItau m(c);
    // The account block 53-72 is a five-digit agency, a blank, a twelve-digit account, a blank and
    // the check character: 5 + 1 + 12 + 1 + 1 = 20. The stretches from 18 to 102 follow each other
    // without a gap, which the lot header's check below relies on.
    confereItau(itau::HeaderArquivoItau(m.m.remessa),
                {{1, 17, "34100000      080"},
                 {18, 32, "212345678000190"},
                 {33, 52, brancosItau(20)},
                 {53, 72, "01234 000000067890 X"},
                 {73, 102, "FRIGORIFICO SAO JOAO LTDA     "},
                 {103, 132, "BANCO ITAU SA" + brancosItau(17)},
                 {143, 157, "115032026140509"},
                 {158, 171, zerosItau(14)}});
    // Positions 18-102 are compared with the file header's own text instead of a literal: both
    // headers must name the company and its account identically, and the check above has already
    // fixed what that text is.
    confereItau(itau::HeaderLoteItau(m.m.remessa, *m.m.lot),
                {{1, 17, "34100011C2001040 "},
                 {18, 102, trechoItau(itau::HeaderArquivoItau(m.m.remessa), 18, 102)},
                 {103, 142, brancosItau(40)},
                 {143, 172, "RUA DAS FLORES, 100           "},
                 {173, 192, "00000" + brancosItau(15)},
                 {193, 222, "SAO PAULO           01234567SP"},
                 {223, 240, brancosItau(18)}});
}

// Positions 18-43 and 105-119 of segment A by the favoured bank and the form.
TEST(RegistrosItau, SegmentAFavouredAccountByBankAndForm)
{
    // The two strings must be 26 and 15 characters long, the widths of 18-43 and 105-119. Only
    // these two stretches change from case to case.
    struct Caso {
        const char* nome;
        std::string modalidade;
        Colunas240 colunas;
        std::string de18a43, de105a119;
    };
    // At Itaú the account is seven zeros plus five digits, then a blank and the check digit: 6 + 5
    // + 1 + 7 + 5 + 2 = 26. At another bank the account takes the full twelve digits. The check
    // characters are trimmed and right-aligned in two positions, so " 1x " gives "1x" and "7"
    // gives " 7". Form 45 blanks the account after the clearing code, while form 47 keeps it and
    // still carries the ISPB.
    for (const Caso& c : std::vector<Caso>{
             {"credit to an Itaú account", "01", {}, "000341" "00911" " " "0000000" "45678" " 9", zerosItau(15)},
             {"TED to another bank, two check characters", "41",
              {{"CODIGO_BANCO_FORNECEDOR", "237"}, {"CODIGO_AGENCIA_FORNECEDOR", "1234"},
               {"CONTA_CORRENTE", "98765"}, {"DIGITO_CONTA_CORRENTE", " 1x "}},
              "000237" "01234" " " "000000098765" "1x", zerosItau(15)},
             {"TED to another bank, one check character", "41",
              {{"CODIGO_BANCO_FORNECEDOR", "1"}, {"CONTA_CORRENTE", "98765"}, {"DIGITO_CONTA_CORRENTE", "7"}},
              "000001" "00911" " " "000000098765" " 7", zerosItau(15)},
             {"cheque at Itaú: no account", "02", {}, "000341" "00911" " " "000000000000" " 0", zerosItau(15)},
             {"payment order at Itaú: no account", "10", {}, "000341" "00911" " " "000000000000" " 0", zerosItau(15)},
             {"PIX transfer: clearing 009, no account, the ISPB", "45", {}, "009" + brancosItau(23),
              "60701190" "04" "00000"},
             {"PIX by QR code: the account and the ISPB", "47", {}, "000341" "00911" " " "0000000" "45678" " 9",
              "60701190" "04" "00000"},
         }) {
        Cenario240 s = cenarioItau(c.modalidade);
        muda240(s.arquivo, c.colunas);
        const std::string a = escreveItau(s, &itau::SegmentoAItau);
        // The amount is in cents without a separator, 992.50 as 99250 padded to fifteen digits,
        // and is the same in each case. Positions 135-154, 178-197 and 218-229 are not compared
        // here.
        confereItau(a,
                    {{1, 17, "3410001300001A000"},
                     {18, 43, c.de18a43},
                     {44, 73, "AGROPECUARIA ICARO            "},
                     {74, 93, "123" + brancosItau(17)},
                     {94, 104, "16032026009"},
                     {105, 119, c.de105a119},
                     {120, 134, "000000000099250"},
                     {155, 177, zerosItau(23)},
                     {198, 217, "000000" "98765432000110"},
                     {230, 240, "0" + brancosItau(10)}},
                    c.nome);
    }
    // An Itaú account of more than five digits does not fit: the record names the title and field.
    Cenario240 s = cenarioItau("01");
    // Six digits would fit the twelve positions used for another bank; it is the Itaú form of the
    // account that refuses them.
    muda240(s.arquivo, "CONTA_CORRENTE", "123456");
    try {
        escreveItau(s, &itau::SegmentoAItau);
        FAIL() << "an account of six digits was written";
    } catch (const rec::ErroCampo& e) {
        // The context names the title and campo() the field, so the user can find the value to
        // correct. An exception of another type is not caught and fails the test.
        EXPECT_EQ(e.contexto(), "Título NF 4711");
        EXPECT_EQ(e.campo(), "Conta do favorecido");
    }
}

// A transfer's reference is "T" + its key, as the return readers tell a transfer from a title.
TEST(RegistrosItau, ATransferCarriesItsOwnPaymentNumber)
{
    // The key arrives as a double and must be written without decimals: 7711.0 gives "T7711",
    // padded to the twenty positions where a title has "123".
    Cenario240 s = cenarioItau("01");
    muda240(s.arquivo, {{"TIPO", "T"}, {"SEQUENCIAL_ITEM_PAGAMENTO", 7711.0}});
    confereItau(escreveItau(s, &itau::SegmentoAItau), {{74, 93, "T7711" + brancosItau(15)}});
}

TEST(RegistrosItau, SegmentBCarriesTheEmailOrThePixKeyAsStored)
{
    // The 110 characters of 18-127 shared by both forms of the segment. Of the 31 blanks, 11
    // complete the thirty-character street and 20 are positions left empty. It starts with person
    // type "1"; the company's case swaps that character for "2" through substr(1).
    const std::string comum = "1" "98765432000110" "ESTRADA VELHA, KM 3" + brancosItau(11 + 20) +
                              "ZONA RURAL     " "UBERLANDIA          " "01234567" "MG";
    Cenario240 s = cenarioItau("01");
    const std::string b = escreveItau(s, &itau::SegmentoBItau);
    // The e-mail stored in lower case with an accent comes out in upper case without it. It is 27
    // characters long, so 73 blanks complete the hundred positions.
    confereItau(b, {{1, 14, "3410001300001B"}, {15, 17, "   "}, {18, 127, "2" + comum.substr(1)},
                    {128, 227, "CONTATO@AGROPECUARIA.COM.BR" + brancosItau(73)}, {228, 240, brancosItau(13)}});

    // Person type F makes the record start its shared part with "1". The same function writes the
    // PIX layout because the form is now 45, with the key type in 15-17 and the key, unlike the
    // e-mail, in its stored case; upper-casing it would change the key.
    s = cenarioItau("45");
    muda240(s.arquivo, "TIPO_PESSOA_FAVORECIDO", "F");
    const std::string pix = escreveItau(s, &itau::SegmentoBItau);
    confereItau(pix, {{15, 17, "04 "}, {18, 127, comum},
                      {128, 227, "7d9f0335-8dcc-4054-9bf9-0dbd61440096" + brancosItau(64)}});
    // Reading through the PIX table confirms that the key sits where that table puts it. substr
    // drops the padding after the 36 characters.
    const auto lido = leItau(itau::TabelaSegmentoBPixItau(), pix);
    EXPECT_EQ(lido.at("Chave PIX").substr(0, 36), "7d9f0335-8dcc-4054-9bf9-0dbd61440096");
}

// A slip paid before its due date with a discount, and late with a fine: nominal − discounts +
// additions = what is paid, which is VALOR_BRUTO.
TEST(RegistrosItau, SegmentJOfASlipAddsUpToWhatIsPaid)
{
    // The three expected amounts are fifteen-digit texts in cents; the amount paid is not among
    // them because it is 99250 in both cases.
    struct Caso {
        const char* nome;
        Colunas240 colunas;
        std::string nominal, descontos, acrescimos;
    };
    // The nominal is worked back from what is paid. With a discount of 10.00 it is 992.50 + 10.00
    // = 1002.50. When late it is 992.50 - (20.00 + 1.50) = 971.00; the daily interest of 0.50 is
    // already in the 1.50 for three days and is not added again.
    for (const Caso& c : std::vector<Caso>{
             {"discount before the due date",
              {{"DESCONTO", 10.0}, {"DATA_DESCONTO1", diaRegistros(2026, 3, 18)}},
              "000000000100250", "000000000001000", zerosItau(15)},
             {"late: the fine and the interest",
              {{"DIAS_ATRASO", 3.0}, {"MULTA", 20.0}, {"VALOR_MORA", 1.5}, {"MORA_DIARIA", 0.5}},
              "000000000097100", zerosItau(15), "000000000002150"},
         }) {
        Cenario240 s = cenarioItau("31");
        // These columns feed the 44 positions of the bar code, 3 + 1 + 1 + 4 + 10 + 25. Its amount
        // is the document's 992.50 in both cases, even where the nominal in 100-114 is 1002.50 or
        // 971.00: the bar code must repeat the slip and does not follow the discount or the fine.
        muda240(s.arquivo, {{"VALOR_DOCUMENTO", 992.5}, {"DIGITO_CODIGO_BARRA", "5"}, {"FATOR_VENCIMENTO", "9999"}});
        muda240(s.arquivo, c.colunas);
        const std::string j = escreveItau(s, &itau::SegmentoJItau);
        confereItau(j,
                    {{1, 17, "3410001300001J000"},
                     {18, 61, "341" "9" "5" "9999" "0000099250" "1234567890123456789012345"},
                     {62, 99, "AGROPECUARIA ICARO            20032026"},
                     {100, 114, c.nominal},
                     {115, 129, c.descontos},
                     {130, 144, c.acrescimos},
                     {145, 167, "16032026" "000000000099250"},
                     {168, 182, zerosItau(15)},
                     {183, 202, "123" + brancosItau(17)}},
                    c.nome);
        const auto lido = leItau(itau::TabelaSegmentoJItau(), j);
        // The sum is redone from the written fields, so it holds for the record and not just for
        // the expected literals: 100250 - 1000 + 0 = 99250, and 97100 - 0 + 2150 = 99250. stoll
        // reads in base ten, so the leading zeros do no harm.
        EXPECT_EQ(std::stoll(lido.at("Valor do título")) - std::stoll(lido.at("Descontos")) +
                      std::stoll(lido.at("Acréscimos")),
                  std::stoll(lido.at(std::string(cnab240::campo::ValorPagamento))))
            << c.nome;
    }
}

TEST(RegistrosItau, SegmentJ52OfASlipAndOfAPixQrCode)
{
    // The 114 characters of 18-131 are the same for slip and PIX: "52", then for each party a type
    // digit, fifteen digits of registration and forty of name, 2 + 56 + 56.
    const std::string pessoas = "52" "2" "012345678000190" "FRIGORIFICO SAO JOAO" + brancosItau(20) + "2" +
                                "098765432000110" "AGROPECUARIA ICARO" + brancosItau(22);
    Cenario240 s = cenarioItau("30");
    // A slip adds a third party in the same shape, one digit, fifteen and forty, taking 132-187.
    confereItau(escreveItau(s, &itau::SegmentoJ52Itau),
                {{1, 17, "3410001300001J000"}, {18, 131, pessoas},
                 {132, 187, "1" "000012345678901" "JOSE DA CONCEICAO" + brancosItau(23)}, {188, 240, brancosItau(53)}});

    s = cenarioItau("47");
    // The scenario's random key has 36 characters and this record gives the key 32, so a shorter
    // key is needed here.
    muda240(s.arquivo, "CHAVE_PIX", "+5511987654321");
    const std::string qr = "00020126360014br.gov.bcb.pix0114+5511999999999";
    const std::string j52 = escreveItau(s, &itau::SegmentoJ52Itau);
    // The QR code is written as stored, lower case included, in 77 positions. The padding
    // subtracts unsigned sizes, so a sample longer than 77 would wrap around to a huge count.
    confereItau(j52, {{18, 131, pessoas}, {132, 208, qr + brancosItau(77 - qr.size())},
                      {209, 240, "+5511987654321" + brancosItau(18)}});
}

// What does not fit stops the record naming the title and the field.
TEST(RegistrosItau, ValuesThatDoNotFitNameTheTitleAndTheField)
{
    struct Caso {
        const char* nome;
        std::string modalidade;
        Colunas240 colunas;
        RegistroItau registro;
        std::string campo;
    };
    // Each value misses its field by a little. The QR code has 78 characters for 77 and the key 36
    // for 32. 10,000,000.00 is ten digits in cents for a field of nine. 992.50 over a revenue of
    // 992.50 is 100.00 %, five digits for a field of four. With no revenue there is nothing to
    // divide by, and the error is reported on the percentage, not on the revenue.
    for (const Caso& c : std::vector<Caso>{
             {"a QR code over 77 characters", "47", {{"PIX_QRCODE", std::string(78, 'Q')}}, &itau::SegmentoJ52Itau,
              "QR code PIX"},
             {"a random key of 36 characters in J-52", "47", {}, &itau::SegmentoJ52Itau,
              "Chave PIX"},
             {"a gross revenue of 10 million", "18",
              {{"VALOR_RECEITA_BRUTA_ACUMULADA", 10000000.0}}, &itau::SegmentoNItau, "Receita bruta acumulada"},
             {"a percentage of 100.00", "18", {{"VALOR_RECEITA_BRUTA_ACUMULADA", 992.5}}, &itau::SegmentoNItau,
              "Percentual sobre a receita bruta"},
             {"no gross revenue", "18", {{"VALOR_RECEITA_BRUTA_ACUMULADA", 0.0}}, &itau::SegmentoNItau,
              "Percentual sobre a receita bruta"},
         }) {
        Cenario240 s = cenarioItau(c.modalidade);
        muda240(s.arquivo, c.colunas);
        try {
            escreveItau(s, c.registro);
            // ADD_FAILURE records the failure and goes on, so one value wrongly accepted does not
            // hide the remaining cases.
            ADD_FAILURE() << c.nome << ": written";
        } catch (const rec::ErroCampo& e) {
            EXPECT_EQ(e.contexto(), "Título NF 4711") << c.nome;
            EXPECT_EQ(e.campo(), c.campo) << c.nome;
        }
    }
}

TEST(RegistrosItau, SegmentOPaysTheGrossValueWithThePayeeInUpperCase)
{
    Cenario240 s = cenarioItau("13");
    // The expenses count as an addition, so the nominal is 992.50 - 2.50 = 990.00 while 992.50 is
    // paid. The name has 31 characters and is cut to thirty, losing its last letter, where other
    // fields would stop the record.
    muda240(s.arquivo, {{"DESPESAS", 2.5}, {"NOME_CONTRIBUINTE", "Companhia Elétrica de São Paulo"}});
    const std::string o = escreveItau(s, &itau::SegmentoOItau);
    confereItau(o, {{1, 17, "3410001300001O000"},
                    {18, 65, "83640000001-1 55110138000-6" + brancosItau(21)},
                    {66, 95, "COMPANHIA ELETRICA DE SAO PAUL"},
                    {96, 106, "20032026REA"},
                    {107, 136, "000000000099000" "000000000099250"},
                    {137, 159, "16032026" + zerosItau(15)},
                    {175, 194, "123" + brancosItau(17)},
                    {195, 240, brancosItau(46)}});
}

// Each form of segment N, its parts adding up to the amount collected (992.50, VALOR_BRUTO).
TEST(RegistrosItau, TaxRecordsAddUpToTheAmountCollected)
{
    // The last three members are the parts in cents that the item must give for the form. They are
    // also what a tax lot's trailer receives as sums, so record and parts are checked from the
    // same item.
    struct Caso {
        const char* nome;
        std::string modalidade;
        Colunas240 colunas;
        std::vector<PosicaoItau> posicoes;
        std::int64_t principal, outras, acrescimos;
    };
    // Three days at 0.50 are the 1.50 of interest; with the fine of 20.00 the additions come to
    // 2150 cents, leaving 97100 of the 99250.
    const Colunas240 atraso{{"DIAS_ATRASO", 3.0}, {"MULTA", 20.0}, {"VALOR_MORA", 1.5}, {"MORA_DIARIA", 0.5}};
    const std::string nome = "FRIGORIFICO SAO JOAO          " "123" + brancosItau(17);
    // Where the additions go depends on the form. GPS puts them under other entities, leaving
    // Acrescimos at zero; DARF puts fine and interest together in one field. DARF Simples writes
    // the fine before the interest and GARE the interest before the fine. The Simples percentage
    // is taken on the principal: 971.00 over 10,000.00 gives "0971", not the 9.93 % that 992.50
    // would give. IPVA uses Outras for the discount, which is subtracted: 100250 - 1000 = 99250.
    for (const Caso& c : std::vector<Caso>{
             {"GPS: INSS = collected - other entities", "17", atraso,
              {{18, 43, "01" "2100" "032026" "12345678000190"},
               {44, 99, "00000000097100" "00000000002150" + zerosItau(14) + "00000000099250"},
               {100, 107, "16032026"},
               {166, 215, nome}},
              97100, 2150, 0},
             {"DARF: principal = total - interest and charges", "16", atraso,
              {{18, 38, "02" "5952" "2" "12345678000190"},
               {39, 63, "00032026" "000000000000REF77"},
               {64, 119, "00000000097100" + zerosItau(14) + "00000000002150" "00000000099250"},
               {120, 135, "2003202616032026"}},
              97100, 0, 2150},
             {"DARF Simples: 3.5 % of the gross revenue", "18",
              {{"VALOR_RECEITA_BRUTA_ACUMULADA", 28357.14}},
              {{18, 19, "03"}, {47, 63, "002835714" "0350" "    "},
               {64, 119, "00000000099250" + zerosItau(28) + "00000000099250"}},
              99250, 0, 0},
             {"DARF Simples: principal = total - fine - interest", "18",
              {{"MULTA", 20.0}, {"VALOR_MORA", 1.5}, {"VALOR_RECEITA_BRUTA_ACUMULADA", 10000.0}},
              {{47, 59, "001000000" "0971"},
               {64, 119, "00000000097100" "00000000002000" "00000000000150" "00000000099250"}},
              97100, 0, 2150},
             {"GARE: revenue = payment - interest - fine", "22",
              {{"MULTA", 20.0}, {"VALOR_MORA", 1.5}},
              {{18, 38, "05" "5952" "2" "12345678000190"},
               {39, 82, "123456789012" "0000000000042" "032026" "0000000000077"},
               {83, 138, "00000000097100" "00000000000150" "00000000002000" "00000000099250"},
               {139, 165, "2003202616032026" + brancosItau(11)}},
              97100, 0, 2150},
             {"IPVA: tax = payment + discount", "25",
              {{"DESCONTO", 10.0}, {"DATA_DESCONTO1", diaRegistros(2026, 3, 18)}, {"EXERCICIO", "2026"}},
              {{18, 66, "07" "    " "2" "12345678000190" "2026" "001234567" "SP" "07107" "ABC1234" "7"},
               {67, 108, "00000000100250" "00000000001000" "00000000099250"},
               {109, 165, "2003202616032026" + brancosItau(41)}},
              100250, 1000, 0},
             {"DPVAT", "27", {{"EXERCICIO", "2026"}},
              {{18, 19, "08"}, {67, 108, "00000000099250" + zerosItau(14) + "00000000099250"}},
              99250, 0, 0},
         }) {
        Cenario240 s = cenarioItau(c.modalidade);
        muda240(s.arquivo, c.colunas);
        MontadoItau m(s);
        // The case is const, so its list is copied before adding the two stretches shared by the
        // forms: the head with segment letter N and the company's reference at the end.
        std::vector<PosicaoItau> posicoes = c.posicoes;
        posicoes.push_back({1, 17, "3410001300001N000"});
        posicoes.push_back({196, 240, "123" + brancosItau(42)});
        confereItau(itau::SegmentoNItau(m.m.remessa, *m.m.lot, m.item), posicoes, c.nome);
        // The parts are asked for directly from the same item, apart from the text, because the
        // record does not show which field counts as Outras or as Acrescimos.
        const itau::ParcelasTributoItau p = itau::ParcelasTributoItauItem(m.item, c.modalidade);
        EXPECT_EQ(p.Total, 99250) << c.nome;
        EXPECT_EQ(p.Principal, c.principal) << c.nome;
        EXPECT_EQ(p.Outras, c.outras) << c.nome;
        EXPECT_EQ(p.Acrescimos, c.acrescimos) << c.nome;
    }
}

TEST(RegistrosItau, TaxSegmentBCarriesGareDataOnly)
{
    Cenario240 s = cenarioItau("22");
    muda240(s.arquivo, {{"DESPESAS", 4.0}});
    const std::string gare = escreveItau(s, &itau::SegmentoBTributoItau);
    // The phone keeps its digits only, ten in eleven positions. Expenses of 4.00 and the fee of
    // 12.34 follow as fourteen-digit amounts in cents.
    confereItau(gare, {{1, 32, "3410001300001B" + brancosItau(18)},
                       {33, 62, "ESTRADA VELHA, KM 3" + brancosItau(11)},
                       {118, 127, "01234567MG"},
                       {128, 166, "3432124455 " "00000000000400" "00000000001234"},
                       {167, 240, brancosItau(74)}});
    s = cenarioItau("16");
    // The phone and the fee are still in the rows for the DARF, so the blanks show that the form
    // decides and not the absence of data.
    confereItau(escreveItau(s, &itau::SegmentoBTributoItau), {{128, 240, brancosItau(113)}});
}

// Lot trailers by the lot's form; a tax lot sums the parts its records carry.
TEST(RegistrosItau, LotTrailersByForm)
{
    struct Caso {
        std::string modalidade;
        itau::ParcelasTributoItau tributos;
        std::vector<PosicaoItau> posicoes;
    };
    // The totals hold in two ways: for GPS the parts are added, 290000 + 10000, and for IPVA the
    // discount is taken off, 305000 - 5000. Both give the 300000 passed as the lot's total.
    itau::ParcelasTributoItau gps;
    gps.Total = 300000;
    gps.Principal = 290000;
    gps.Outras = 10000;
    itau::ParcelasTributoItau ipva;
    ipva.Total = 300000;
    ipva.Principal = 305000;
    ipva.Outras = 5000;
    // Three layouts share 24 onwards: payments have an eighteen-digit total and eighteen zeros,
    // bills of form 13 a total of eighteen and another of fifteen digits, and taxes four amounts
    // of fourteen. Forms without taxes pass empty parts.
    for (const Caso& c : std::vector<Caso>{
             {"01", {}, {{24, 59, "000000000000300000" + zerosItau(18)}, {60, 240, brancosItau(181)}}},
             {"47", {}, {{24, 59, "000000000000300000" + zerosItau(18)}}},
             {"13", {}, {{24, 56, "000000000000300000" "000000000300000"}, {57, 240, brancosItau(184)}}},
             {"17", gps,
              {{24, 79, "00000000290000" "00000000010000" + zerosItau(14) + "00000000300000"},
               {80, 240, brancosItau(161)}}},
             {"25", ipva, {{24, 79, "00000000305000" "00000000005000" + zerosItau(14) + "00000000300000"}}},
         }) {
        Cenario240 s = cenarioItau(c.modalidade);
        MontadoItau m(s);
        confereItau(itau::TrailerLoteItau(*m.m.lot, 5, 300000, c.tributos),
                    [&] {
                        // Adds the head common to the trailers, whose last six digits are the
                        // record count passed in, to a copy of the case's list.
                        auto p = c.posicoes;
                        p.push_back({1, 23, "34100015" + brancosItau(9) + "000005"});
                        return p;
                    }(),
                    "form " + c.modalidade);
    }
    // An empty lot: its header and trailer, a zero total.
    Cenario240 s = cenarioItau("01");
    MontadoItau m(s);
    // The count of 2 is the header and the trailer themselves, so the count passed in includes
    // both.
    confereItau(itau::TrailerLoteItau(*m.m.lot, 2, 0, {}), {{18, 41, "000002" + zerosItau(18)}});
    // The 12 is the record count given by the caller; the 2 before it is not passed as a figure
    // and comes from the lot rows.
    confereItau(itau::TrailerArquivoItau(*m.m.lot, 12),
                {{1, 29, "34199999" + brancosItau(9) + "000002" "000012"}, {30, 240, brancosItau(211)}});
}

// Every record family read back through its own table: the lot, the sequence, the company's
// reference the return readers key on, what is paid, and the tax parts adding up to it.
TEST(RegistrosItau, EveryRecordFamilyReadsBackByItsTable)
{
    struct Caso {
        std::string modalidade;
        RegistroItau registro;
        const rec::Registro* tabela;
        // True for a record whose reference and amount are checked; the others stop after the lot
        // and the sequence.
        bool paga;
    };
    const std::string pago(cnab240::campo::ValorPagamento), referencia(cnab240::campo::NumeroPagamento);
    for (const Caso& c : std::vector<Caso>{
             {"01", &itau::SegmentoAItau, &itau::TabelaSegmentoAItau(), true},
             {"01", &itau::SegmentoBItau, &itau::TabelaSegmentoBItau(), false},
             {"31", &itau::SegmentoJItau, &itau::TabelaSegmentoJItau(), true},
             {"31", &itau::SegmentoJ52Itau, &itau::TabelaSegmentoJ52Itau(), false},
             {"47", &itau::SegmentoJ52Itau, &itau::TabelaSegmentoJ52PixItau(), false},
             {"13", &itau::SegmentoOItau, &itau::TabelaSegmentoOItau(), true},
             {"17", &itau::SegmentoNItau, &itau::TabelaSegmentoNGpsItau(), true},
             {"16", &itau::SegmentoNItau, &itau::TabelaSegmentoNDarfItau(), true},
             {"18", &itau::SegmentoNItau, &itau::TabelaSegmentoNDarfSimplesItau(), true},
             {"22", &itau::SegmentoNItau, &itau::TabelaSegmentoNGareItau(), true},
             {"25", &itau::SegmentoNItau, &itau::TabelaSegmentoNIpvaItau(), true},
             {"27", &itau::SegmentoNItau, &itau::TabelaSegmentoNDpvatItau(), true},
             {"22", &itau::SegmentoBTributoItau, &itau::TabelaSegmentoBGareItau(), false},
             {"16", &itau::SegmentoBTributoItau, &itau::TabelaSegmentoBTributoItau(), false},
         }) {
        const std::string nome = c.tabela->nome() + " of form " + c.modalidade;
        Cenario240 s = cenarioItau(c.modalidade);
        // One set of columns serves each form, late and discounted at once; a form uses those that
        // concern it. The key is the short one so that J-52 can hold it.
        muda240(s.arquivo, {{"DIAS_ATRASO", 3.0}, {"MULTA", 20.0}, {"VALOR_MORA", 1.5}, {"MORA_DIARIA", 0.5},
                            {"DESCONTO", 5.0}, {"DATA_DESCONTO1", diaRegistros(2026, 3, 18)},
                            {"CHAVE_PIX", "+5511987654321"}});
        const auto lido = leItau(*c.tabela, escreveItau(s, c.registro));
        // at() throws when the table has no such title, so renaming a field in a table fails here
        // instead of passing unnoticed.
        EXPECT_EQ(lido.at(std::string(cnab240::campo::Lote)), "0001") << nome;
        EXPECT_EQ(lido.at(std::string(cnab240::campo::Sequencia)), "00001") << nome;
        if (!c.paga)
            continue;
        EXPECT_EQ(lido.at(referencia), "123" + brancosItau(17)) << nome;
        const std::int64_t total = std::stoll(lido.at(pago));
        EXPECT_EQ(total, 99250) << nome;
        const auto valor = [&](const char* titulo) { return std::stoll(lido.at(titulo)); };
        // The parts the record carries, put back together.
        const auto partes = [&]() -> std::int64_t {
            // Only the named fields are added, so an amount written in a field not listed for its
            // form breaks the sum.
            if (c.modalidade == "17")
                return valor("Valor do INSS") + valor("Valor de outras entidades");
            if (c.modalidade == "16")
                return valor("Valor principal") + valor("Juros e encargos");
            if (c.modalidade == "18")
                return valor("Valor principal") + valor("Multa") + valor("Juros");
            if (c.modalidade == "22")
                return valor("Valor da receita") + valor("Juros") + valor("Multa");
            if (c.modalidade == "25" || c.modalidade == "27")
                return valor("Valor do imposto") - valor("Desconto");
            if (c.modalidade == "31")
                return valor("Valor do título") - valor("Descontos") + valor("Acréscimos");
            // Segment O has no discount or addition to read back here, so 500 and 2150 repeat the
            // columns set above and must change with them. The nominal is 992.50 + 5.00 - 21.50 =
            // 976.00, and 97600 - 500 + 2150 = 99250.
            if (c.modalidade == "13")
                return valor("Valor do documento") - 500 + 2150; // the nominal less the discount, plus the additions
            // Segment A carries a single amount, so for form 01 the comparison below holds by
            // itself and the check on 99250 is what counts.
            return total;
        };
        EXPECT_EQ(partes(), total) << nome;
    }
}
