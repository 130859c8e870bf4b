// The records of the Banco Real supplier-payment file with the layout's figures: every table 240
// wide, the two-slot additions and deductions, the lot layout version by modality, the headers'
// bank, version and agreement, segment A paying the gross value on the due date with the supplier
// standing in for a missing payee, segment B's zeros and fine, segment J's nominal and payment
// values, and the tax records adding up (vehicle taxes included).
#include "banking/remittance/registros_real.h"
#include "tests/banking/cenario_cnab240.h"

#include "platform/records/encoding.h"

#include <gtest/gtest.h>

#include <functional>

using namespace orbek;
namespace rec = orbek::records;

namespace {

using namespace orbek::cenario240;

// Positions are 1-based and inclusive, as the layout gives them, so 133 to 134 becomes offset 132
// and length 2. The line is decoded to code points first, because an accented letter takes more
// than one byte in UTF-8 but only one position in the record.
std::string trechoReal(const std::string& linha, int inicio, int fim)
{
    const std::u32string t = utf8::decodifica(linha);
    return utf8::codifica(t.substr(static_cast<std::size_t>(inicio - 1), static_cast<std::size_t>(fim - inicio + 1)));
}

// One expected stretch of a record. The text must be exactly fim - inicio + 1 characters long,
// blanks and leading zeros included, or it can never match.
struct PosicaoReal {
    int inicio, fim;
    std::string esperado;
};

// Checks only the positions listed; a stretch left out of the list goes untested. The width comes
// first because a short line would make substr throw or return a cut piece. ASSERT_EQ needs a void
// function and leaves only this helper, so the calling test carries on after a wrong width.
void confereReal(const std::string& linha, const std::vector<PosicaoReal>& posicoes)
{
    ASSERT_EQ(utf8::comprimento(linha), 240u) << linha;
    for (const auto& p : posicoes)
        EXPECT_EQ(trechoReal(linha, p.inicio, p.fim), p.esperado) << "positions " << p.inicio << "-" << p.fim;
}

std::string brancosReal(std::size_t n) { return std::string(n, ' '); }

// The modality is written both on the lot and on the title's row, so a test that changes just one
// of them makes the two differ. Days late and daily interest start at zero, which leaves the title
// on time until a test sets DIAS_ATRASO. The supplier's columns differ from the payee's, so a
// record shows which of the two it used.
Cenario240 cenarioReal(const std::string& modalidade)
{
    Cenario240 c;
    muda240(c.lote, "modalidade_pagamento", modalidade);
    muda240(c.arquivo, {{"MODALIDADE_PAGAMENTO", modalidade},
                        {"DIAS_ATRASO", 0.0},
                        {"MORA_DIARIA", 0.0},
                        {"RAZAO_SOCIAL_FORNECEDOR", "Fornecedor Padrão"},
                        {"TIPO_PESSOA", "F"},
                        {"CGC_FORNECEDOR", "390.533.447-05"},
                        {"INSCRICAO_ESTADUAL_TRIBUTO", "123.456.789.012"},
                        {"CODIGO_DIVIDA_ATIVA", "DA 0000000042"},
                        {"NUMERO_PARCELA_NOTIFICACAO", "77"},
                        {"RENAVAM", "00.123.456-789"},
                        {"UNIDADE_FEDERATIVA", "SP"},
                        {"CODIGO_MUNICIPIO", "71.07"},
                        {"PLACA", "ABC-1234"},
                        {"PAGAMENTO_FGTS", 0.0}});
    return c;
}

// The scenario's rows with the item's amounts by this bank's rules.
struct MontadoReal {
    // The amounts are calculated from the row and the payment date taken out of the assembled
    // scenario, the same inputs for each segment test.
    explicit MontadoReal(const Cenario240& c)
        : m(c), item{*m.arq, c.sequencia,
                     real::CalculaValoresReal(real::ColunasValoresRealDaLinha(*m.arq),
                                              m.pag->FieldByName("data_pagamento").asDateTime())}
    {
    }
    // Must stay declared before item: members are initialised in declaration order, and item's
    // initialiser reads m.arq and m.pag.
    Montado240 m;
    cnab240::Item item;
};

using RegistroReal = std::function<std::string(const cnab240::Remessa&, const db::DataSet&, const cnab240::Item&)>;

// Assembles the scenario anew on each call, so a test may alter its Cenario240 between two calls
// and the second record shows the change. The line is returned by value and outlives the assembled
// data.
std::string escreveReal(const Cenario240& c, const RegistroReal& registro)
{
    MontadoReal r(c);
    return registro(r.m.remessa, *r.m.lot, r.item);
}

} // namespace

// The declared size and the end of the last field are checked apart, since the two could disagree
// if a table's fields left a gap or overlapped.
TEST(RegistrosReal, EveryTableAddsUpTo240)
{
    for (const rec::Registro* r :
         {&real::TabelaHeaderArquivoReal(), &real::TabelaSegmentoBReal(), &real::TabelaSegmentoNVeiculoReal()}) {
        EXPECT_EQ(r->tamanho(), 240) << r->nome();
        EXPECT_EQ(r->campos().back().fim, 240) << r->nome();
    }
}

// Payment 16/03/2026; the title of 1000.00 is due 20/03/2026 unless late.
TEST(RegistrosReal, AdditionsAndDeductionsTakeAtMostTwoSlotsEach)
{
    // Amounts are given in reais in the columns and expected in cents, so 3000 stands for 30.00.
    // In each case the nominal is the gross value less the additions plus the deductions: 100000 -
    // 3000 = 97000, or 100000 + 700 = 100700.
    struct Caso {
        const char* nome;
        Colunas240 colunas;
        std::int64_t acrescimos, deducoes, nominal;
    };
    // Discount dates on either side of the payment of the 16th: on the 18th the discount still
    // holds, on the 10th it has lapsed.
    const db::DateTime cedo = diaRegistros(2026, 3, 18), tarde = diaRegistros(2026, 3, 10);
    // Expenses of 10.00 and a fine of 20.00 fill both addition slots, so the interest of 1.50 is
    // dropped; without expenses the fine and interest give 21.50. VALOR_MORA is taken as it
    // stands, with no 3 x 0.50 of MORA_DIARIA on top. The daily discount runs from payment to due
    // date, 4 x 0.10 = 0.40: with the rebate, 5.40; with the discount of 2.00 in the rebate's
    // slot, 2.40. A percentage gives 1.5% of 1000.00 = 15.00.
    for (const Caso& c : std::vector<Caso>{
             {"expenses then the fine; the interest left out",
              {{"DESPESAS", 10.0}, {"DIAS_ATRASO", 3.0}, {"MULTA", 20.0}, {"VALOR_MORA", 1.5}, {"MORA_DIARIA", 0.5}},
              3000, 0, 97000},
             {"no expenses: fine and interest",
              {{"DIAS_ATRASO", 3.0}, {"MULTA", 20.0}, {"VALOR_MORA", 1.5}, {"MORA_DIARIA", 0.5}}, 2150, 0, 97850},
             {"expenses and no fine: the interest",
              {{"DESPESAS", 10.0}, {"DIAS_ATRASO", 3.0}, {"VALOR_MORA", 1.5}, {"MORA_DIARIA", 0.5}}, 1150, 0, 98850},
             {"not late: expenses only", {{"DESPESAS", 10.0}, {"MULTA", 20.0}, {"VALOR_MORA", 1.5}}, 1000, 0, 99000},
             {"rebate and the discount in time",
              {{"ABATIMENTO", 5.0}, {"DESCONTO", 2.0}, {"DATA_DESCONTO1", cedo}, {"DESCONTO_DIARIO", 0.1}}, 0, 700,
              100700},
             {"rebate, discount past: the daily discount for 4 days",
              {{"ABATIMENTO", 5.0}, {"DESCONTO", 2.0}, {"DATA_DESCONTO1", tarde}, {"DESCONTO_DIARIO", 0.1}}, 0, 540,
              100540},
             {"no rebate: the discount in its slot and the daily discount",
              {{"DESCONTO", 2.0}, {"DATA_DESCONTO1", cedo}, {"DESCONTO_DIARIO", 0.1}}, 0, 240, 100240},
             {"a percentage discount of the gross value",
              {{"DESCONTO", 1.5}, {"TIPO_DESCONTO", "P"}, {"DATA_DESCONTO1", cedo}}, 0, 1500, 101500},
             {"a transfer has neither",
              {{"TIPO", "T"}, {"DESPESAS", 10.0}, {"DIAS_ATRASO", 3.0}, {"MULTA", 20.0}, {"ABATIMENTO", 5.0}}, 0, 0,
              100000},
         }) {
        Cenario240 s = cenarioReal("01");
        muda240(s.arquivo, "VALOR_BRUTO", 1000.0);
        // Applied last, so that a case's own columns win over those of the base scenario.
        muda240(s.arquivo, c.colunas);
        const MontadoReal m(s);
        // The amount paid stays at the gross value in each case; additions and deductions move the
        // nominal alone.
        EXPECT_EQ(m.item.Valores.Valor, 100000) << c.nome;
        EXPECT_EQ(m.item.Valores.Acrescimos, c.acrescimos) << c.nome;
        EXPECT_EQ(m.item.Valores.Deducoes, c.deducoes) << c.nome;
        EXPECT_EQ(m.item.Valores.Nominal, c.nominal) << c.nome;
    }
}

// 030 is also the answer for an empty or malformed modality, not an error. The pairs 20 and 21,
// and 27 and 28, show that the whole code decides, not its first digit.
TEST(RegistrosReal, LotVersionByModality)
{
    for (const auto& [modalidade, versao] : std::vector<std::pair<std::string, std::string>>{
             {"20", "010"}, {"11", "010"}, {"16", "010"}, {"19", "010"}, {"22", "010"}, {"27", "010"},
             {"21", "030"}, {"01", "030"}, {"30", "030"}, {"28", "030"}, {"", "030"}, {"2X", "030"}})
        EXPECT_EQ(real::VersaoLoteReal(modalidade), versao) << modalidade;
}

TEST(RegistrosReal, HeadersCarryTheBankItsVersionsAndTheAgreement)
{
    const Montado240 m(cenarioReal("20"));
    // Twenty characters: the branch in 4, the account in 7 with leading zeros, PG and 7 blanks.
    // The same 1234 and 67890 come back in positions 53 to 72, there padded to 5 and 12 digits.
    const std::string acordo = "1234" "0067890" "PG" + brancosReal(7);
    confereReal(real::HeaderArquivoReal(m.remessa),
                {{1, 17, "35600000" + brancosReal(9)}, {18, 32, "212345678000190"}, {33, 52, acordo},
                 {53, 72, "012345000000067890X "}, {73, 102, "FRIGORIFICO SAO JOAO LTDA" + brancosReal(5)},
                 {103, 132, "ABN AMRO REAL S.A." + brancosReal(12)}, {143, 163, "115032026140509000042"},
                 {164, 171, "04000000"}, {172, 240, brancosReal(69)}});
    confereReal(real::HeaderLoteReal(m.remessa, *m.lot),
                {{1, 17, "35600011C2020010 "}, {33, 52, acordo}, {143, 172, "RUA DAS FLORES, 100" + brancosReal(11)}});
    // A second modality makes positions 12 to 16 change together: two characters of modality, then
    // three of version, 20010 against 21030.
    const Montado240 outro(cenarioReal("21"));
    EXPECT_EQ(trechoReal(real::HeaderLoteReal(outro.remessa, *outro.lot), 12, 16), "21030");
}

TEST(RegistrosReal, SegmentAPaysTheGrossValueOnTheDueDate)
{
    Cenario240 c = cenarioReal("01");
    // The late charges are there to show that they leave the record alone: it still pays 1000.00.
    // The payment is on the 16th, yet positions 94 to 101 carry the 20th.
    muda240(c.arquivo, {{"VALOR_BRUTO", 1000.0}, {"DESPESAS", 10.0}, {"DIAS_ATRASO", 3.0}, {"MULTA", 20.0},
                        {"VALOR_MORA", 1.5}, {"CODIGO_COMPENSACAO", "018"}, {"CODIGO_BANCO_FORNECEDOR", 237.0}});
    // The account's digits keep their lower-case x here, unlike the file header, which writes X.
    confereReal(escreveReal(c, &real::SegmentoAReal),
                {{1, 20, "3560001300001A000018"}, {21, 43, "237" "04321" "0" "000000098765" "1x"},
                 {44, 73, "AGROPECUARIA ICARO" + brancosReal(12)}, {74, 93, "123" + brancosReal(17)},
                 {94, 104, "20032026BRL"}, {120, 134, "000000000100000"}, {230, 240, "0" + brancosReal(10)}});
}

// Null and empty both count as missing. The supplier's name is written in capitals without
// accents, and its document 390.533.447-05 loses the punctuation and gains zeros up to 14 digits,
// after a 1 for person type F. With the payee present, its own 2 and 98765432000110 are written
// instead.
TEST(RegistrosReal, AMissingPayeeIsTheSupplier)
{
    Cenario240 c = cenarioReal("01");
    muda240(c.arquivo, {{"RAZAO_SOCIAL_FAVORECIDO", nullptr}, {"TIPO_PESSOA_FAVORECIDO", ""}, {"CNPJ_FAVORECIDO", nullptr}});
    EXPECT_EQ(trechoReal(escreveReal(c, &real::SegmentoAReal), 44, 73), "FORNECEDOR PADRAO" + brancosReal(13));
    EXPECT_EQ(trechoReal(escreveReal(c, &real::SegmentoBReal), 18, 32), "100039053344705");
    EXPECT_EQ(trechoReal(escreveReal(cenarioReal("01"), &real::SegmentoBReal), 18, 32), "298765432000110");
    Cenario240 j = cenarioReal("31");
    muda240(j.arquivo, {{"RAZAO_SOCIAL_FAVORECIDO", ""}, {"RAZAO_SOCIAL_FORNECEDOR", "Álvaro & Cia"}});
    EXPECT_EQ(trechoReal(escreveReal(j, &real::SegmentoJReal), 62, 91), "ALVARO & CIA" + brancosReal(18));
    // Only the lot's modality changes; the row keeps 31. Segment O must fall back to the supplier
    // in the same positions as segment J.
    muda240(j.lote, "modalidade_pagamento", "11");
    EXPECT_EQ(trechoReal(escreveReal(j, &real::SegmentoOReal), 62, 91), "ALVARO & CIA" + brancosReal(18));
}

TEST(RegistrosReal, SegmentBHasZerosForDateAndValueAndCarriesTheFine)
{
    Cenario240 c = cenarioReal("01");
    // The values differ from field to field where it matters: interest of 1.25 ends in 125 and the
    // fine of 4.00 in 400, so swapping those two slots would fail the test.
    muda240(c.arquivo, {{"ABATIMENTO", 3.0}, {"VALOR_MORA", 1.25}, {"MULTA", 4.0}, {"DIAS_ATRASO", 2.0}});
    confereReal(escreveReal(c, &real::SegmentoBReal),
                {{1, 17, "3560001300001B   "}, {118, 127, "01234567MG"}, {128, 150, std::string(23, '0')},
                 {151, 165, "000000000000300"}, {166, 180, "000000000000300"}, {181, 195, "000000000000125"},
                 {196, 210, "000000000000400"}, {211, 225, brancosReal(15)}, {226, 240, "0" + brancosReal(14)}});
}

// The slots balance in cents: nominal 99000, less no deductions, plus additions of 1000, gives the
// 100000 paid. The date in 145 to 152 is that of the payment, not the due date segment A uses.
TEST(RegistrosReal, SegmentJCarriesTheNominalAndPaysTheGrossValue)
{
    Cenario240 c = cenarioReal("31");
    muda240(c.arquivo, {{"VALOR_BRUTO", 1000.0}, {"VALOR_DOCUMENTO", 990.0}, {"DIGITO_CODIGO_BARRA", "1"},
                        {"FATOR_VENCIMENTO", "9000"}, {"CODIGO_BANCO_FORNECEDOR", 341.0}, {"DESPESAS", 10.0},
                        {"DIAS_ATRASO", 1.0}});
    confereReal(escreveReal(c, &real::SegmentoJReal),
                {{1, 17, "3560001300001J000"}, {100, 114, "000000000099000"}, {115, 129, std::string(15, '0')},
                 {130, 144, "000000000001000"}, {145, 152, "16032026"}, {153, 167, "000000000100000"},
                 {223, 240, brancosReal(18)}});
}

TEST(RegistrosReal, TaxRecordsAddUpToTheTotal)
{
    // The positions that depend on the modality; those common to the four are checked once inside
    // the loop.
    struct Caso {
        std::string modalidade;
        std::vector<PosicaoReal> posicoes;
    };
    // Each row adds up to 99250. Modality 16 has 97750 + 1000 + 500, with the fine before the
    // interest; 23 has the interest first, in slots of 14 digits. Modality 17 has 97750 + 1500.
    // Modality 18 shows the percentage on the revenue in hundredths: 977.50 over 10000.00 is
    // 9.775%, rounded to 9.78 and written 0000978.
    for (const Caso& caso : std::vector<Caso>{
             {"16", {{133, 134, "16"}, {160, 174, "000000000097750"}, {175, 189, "000000000001000"},
                     {190, 204, "000000000000500"}, {205, 212, "20032026"}}},
             {"17", {{133, 140, "17280220"}, {141, 155, "000000000097750"}, {156, 170, "000000000001500"}}},
             {"18", {{143, 157, "000000001000000"}, {158, 164, "0000978"}, {165, 179, "000000000097750"}}},
             {"23", {{133, 142, "2320032026"}, {187, 201, "000000000097750"}, {202, 215, "00000000000500"},
                     {216, 229, "00000000001000"}}},
         }) {
        Cenario240 c = cenarioReal(caso.modalidade);
        // A late title with expenses 5.00 and a fine of 10.00: additions 15.00, the other entities
        // of a GPS; the principal is the total less the fine and the interest.
        muda240(c.arquivo, {{"MULTA", 10.0}, {"VALOR_MORA", 5.0}, {"DIAS_ATRASO", 2.0}, {"DESPESAS", 5.0}});
        const std::string n = escreveReal(c, &real::SegmentoNReal);
        // The helper's messages name positions only; this adds the modality to any failure.
        SCOPED_TRACE(caso.modalidade);
        confereReal(n, {{1, 17, "3560001300001N000"}, {96, 110, "000000000099250"},
                        {111, 132, "5952  " "01" "12345678000190"}, {231, 240, brancosReal(10)}});
        confereReal(n, caso.posicoes);
    }
}

// The RENAVAM 00.123.456-789 loses its punctuation and keeps its first nine digits, 001234567. The
// municipality 71.07 becomes 07107, padded on the left. The plate drops its hyphen but keeps
// letters and digits. Only modality 26 puts a 1 in position 163.
TEST(RegistrosReal, VehicleTaxesWriteThePlateWholeAndMarkLicensing)
{
    for (const auto& [modalidade, marca] :
         std::vector<std::pair<std::string, std::string>>{{"25", " "}, {"26", "1"}, {"27", " "}}) {
        const std::string n = escreveReal(cenarioReal(modalidade), &real::SegmentoNReal);
        confereReal(n, {{133, 134, modalidade}, {135, 138, "2802"}, {139, 147, "001234567"}, {148, 149, "SP"},
                        {150, 154, "07107"}, {155, 161, "ABC1234"}, {162, 162, "7"}, {163, 163, marca},
                        {164, 230, brancosReal(67)}});
    }
}

// The caller passes the record count and the total in cents: 6 fills six digits and 123456 fills
// eighteen.
TEST(RegistrosReal, LotTrailerAlwaysHasTheDebitNoticeZeros)
{
    const Montado240 m(cenarioReal("01"));
    confereReal(real::TrailerLoteReal(m.remessa, *m.lot, 6, 123456),
                {{1, 23, "35600015" + brancosReal(9) + "000006"}, {24, 41, "000000000000123456"},
                 {42, 65, std::string(24, '0')}, {66, 240, brancosReal(175)}});
    // The 14 passed in lands in positions 24 to 29; the 000002 before it is not an argument but
    // comes from the remittance or the lot.
    EXPECT_EQ(trechoReal(real::TrailerArquivoReal(m.remessa, *m.lot, 14), 1, 35),
              "35699999" + brancosReal(9) + "000002000014000000");
}
