// The records of Santander's CNAB 240 supplier-payment file with the layout's figures: the file
// header's constants and agreement code, the lot header's version and payment form by modality,
// the payee's one- or two-character account digit in segment A, the J-52 without drawer, the
// agreement's last nine characters in segment I, the tributes of segment N adding up to what the
// bank debits with the vehicle complement's plate and options, and the item amounts (expenses,
// interest, rebate and discount) by their rules.
#include "banking/remittance/registros_santander.h"
#include "tests/banking/cenario_cnab240.h"

#include "platform/records/encoding.h"
#include "platform/records/record.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace orbek;
namespace rec = orbek::records;

namespace {

using namespace orbek::cenario240;
using namespace orbek::santander;

// Takes 1-based, inclusive positions and counts code points, not bytes. This matters here because
// some records keep accents: a byte offset would drift after the name in segment J.
std::string trechoSantander(const std::string& linha, int inicio, int fim)
{
    const std::u32string t = utf8::decodifica(linha);
    return utf8::codifica(t.substr(static_cast<std::size_t>(inicio - 1), static_cast<std::size_t>(fim - inicio + 1)));
}

// The expected text has to fill the whole range, padding included.
struct PosicaoSantander {
    int inicio, fim;
    std::string esperado;
};

// The optional caso opens each failure message, so a test that loops over modalities or digits can
// tell which round failed. A wrong width ends this helper before any position is cut, but not the
// test that called it.
void confereSantander(const std::string& linha, const std::vector<PosicaoSantander>& posicoes, const std::string& caso = {})
{
    ASSERT_EQ(utf8::comprimento(linha), 240u) << caso << linha;
    for (const auto& p : posicoes)
        EXPECT_EQ(trechoSantander(linha, p.inicio, p.fim), p.esperado) << caso << " positions " << p.inicio << "-" << p.fim;
}

std::string brancos(std::size_t n) { return std::string(n, ' '); }
std::string zeros(std::size_t n) { return std::string(n, '0'); }
// Pads by characters, so "Agropecuária Ícaro" counts as 18 and gets 12 blanks to reach 30. The
// text must not be longer than n: the subtraction is unsigned and would wrap to a huge count.
std::string preenche(const std::string& s, std::size_t n) { return s + brancos(n - utf8::comprimento(s)); }

// The generic scenario on a Santander account: its agreement code and company identification.
Cenario240 cenarioSantander(const char* modalidade = "01")
{
    Cenario240 c;
    // The agreement code is exactly 20 characters, the width of positions 33 to 52, so it appears
    // there without padding.
    muda240(c.parametro, {{"codigo_banco", 33.0},
                          {"codigo_convenio_santander", "03301234000012345678"},
                          {"identificacao_empresa", "000012345678"}});
    muda240(c.lote, "modalidade_pagamento", modalidade);
    // The old and new RENAVAM hold different digits on purpose of comparison: the vehicle record
    // writes both, in separate places. Days late and daily interest start at zero, so a case is on
    // time unless it sets DIAS_ATRASO.
    muda240(c.arquivo, {{"MODALIDADE_PAGAMENTO", modalidade},
                        {"NOSSO_NUMERO", "77"},
                        {"OBSERVACAO_PAGFOR", "Pagamento do lote 4711"},
                        {"CODIGO_BARRA_BOLETO", "34191000000099250001090001234500000000000000"},
                        {"DIAS_ATRASO", 0.0},
                        {"MORA_DIARIA", 0.0},
                        {"INSCRICAO_ESTADUAL_TRIBUTO", "123.456.789.012"},
                        {"CODIGO_DIVIDA_ATIVA", "1234567890123"},
                        {"NUMERO_PARCELA_NOTIFICACAO", "3"},
                        {"RENAVAM", "00123456789"},
                        {"NOVO_RENAVAM", "01234567890"},
                        {"UNIDADE_FEDERATIVA", "MT"},
                        {"CODIGO_MUNICIPIO", "09067"},
                        {"PLACA", "ABC1D23"}});
    return c;
}

TEST(RegistrosSantander, HeadersCarryTheBanksConstantsAgreementAndTheVersionAndFormOfEachModality)
{
    Cenario240 c = cenarioSantander();
    const Montado240 m(c);
    // The company's name in capitals without accents; the account digit "x" in capitals, none
    // after it.
    confereSantander(HeaderArquivoSantander(m.remessa), {
        {1, 18, "03300000" + brancos(9) + "2"}, {19, 32, "12345678000190"}, {33, 52, "03301234000012345678"},
        {53, 72, "012345000000067890X "}, {73, 102, preenche("FRIGORIFICO SAO JOAO LTDA", 30)},
        {103, 132, preenche("Banco Santander", 30)}, {133, 142, brancos(10)},
        {143, 171, "1" "15032026" "140509" "000042" "060" "00000"}, {172, 240, brancos(69)},
    });
    // An empty digit and a null one are treated alike: both positions, 58 and 71, get a zero
    // rather than a blank.
    muda240(c.parametro, {{"digito_agencia", ""}, {"digito_conta", nullptr}});
    // The temporary Montado240 lives until the end of the full expression, long enough for the
    // header to be built from its remittance.
    confereSantander(HeaderArquivoSantander(Montado240(c).remessa), {{53, 72, "012340000000067890" "0 "}},
                     "digits missing: \"0\"");

    // versaoForma is what positions 12 to 16 must hold: two characters of payment form, then three
    // of version, so 35030 is form 35 with version 030.
    struct Caso {
        const char* modalidade;
        const char* versaoForma;
    };
    // Three versions appear: 031 for forms 01, 03, 10 and 20, 030 for 30, 31 and 35, and 010 for
    // 11, 16, 25 and 27. The start of the record, up to C20, is the same for each.
    for (const Caso& k : std::vector<Caso>{{"01", "01031"}, {"03", "03031"}, {"10", "10031"}, {"20", "20031"},
                                           {"35", "35030"}, {"30", "30030"}, {"31", "31030"}, {"16", "16010"},
                                           {"25", "25010"}, {"27", "27010"}, {"11", "11010"}}) {
        const Montado240 lote(cenarioSantander(k.modalidade));
        confereSantander(HeaderLoteSantander(lote.remessa, *lote.lot), {
            {1, 11, "03300011C20"}, {12, 16, k.versaoForma}, {17, 18, " 2"}, {33, 52, "03301234000012345678"},
            {143, 177, preenche("RUA DAS FLORES, 100", 30) + "00000"}, {193, 222, preenche("SAO PAULO", 20) + "01234567SP"},
            {223, 240, brancos(18)},
        }, k.modalidade);
    }
    // A modality without a known version is refused with ErroCampo rather than given a default.
    // The scenario is assembled outside the EXPECT_THROW, so the exception can only come from the
    // lot header.
    const Montado240 outra(cenarioSantander("07"));
    EXPECT_THROW(HeaderLoteSantander(outra.remessa, *outra.lot), rec::ErroCampo);
}

TEST(RegistrosSantander, SegmentAPutsTheAccountDigitsInTwoPositionsAndTheAmountTwice)
{
    struct Caso {
        const char* digito;
        const char* posicoes42a43;
    };
    // Two characters fill both positions, " 7 " is trimmed and set to the left, and an empty digit
    // leaves two blanks.
    for (const Caso& k : std::vector<Caso>{{"12", "12"}, {" 7 ", "7 "}, {"", "  "}}) {
        Cenario240 c = cenarioSantander();
        muda240(c.arquivo, "DIGITO_CONTA_CORRENTE", k.digito);
        const Montado240 m(c);
        // The 992.50 appears in 120 to 134 and again in 163 to 177, while the eight positions
        // before the second one stay zero. The title's number 77 is padded with zeros to 20
        // digits. The date in 94 to 101 is that of the payment.
        confereSantander(SegmentoASantander(m.remessa, *m.lot, m.item), {
            {1, 20, "0330001300001A000018"}, {21, 41, "00104321 000000098765"}, {42, 43, k.posicoes42a43},
            {44, 73, preenche("AGROPECUARIA ICARO", 30)}, {74, 93, preenche("D123", 20)},
            {94, 119, "16032026BRL" + zeros(15)}, {120, 134, "000000000099250"}, {135, 154, zeros(18) + "77"},
            {155, 177, zeros(8) + "000000000099250"}, {178, 217, preenche("Pagamento do lote 4711", 40)},
            {218, 229, brancos(12)}, {230, 230, "0"}, {231, 240, brancos(10)},
        }, std::string("digit \"") + k.digito + "\"");
    }
}

TEST(RegistrosSantander, SegmentBCarriesTheNominalAndTheTitlesOwnFigures)
{
    Cenario240 c = cenarioSantander();
    // DESCONTO is marked as a percentage, but the record carries the column's figure untouched:
    // 2.5 is written as 250, not as 2.5% of the value.
    muda240(c.arquivo, {{"ABATIMENTO", 10.0}, {"DESCONTO", 2.5}, {"TIPO_DESCONTO", "P"}, {"VALOR_MORA", 1.5},
                        {"MULTA", 3.0}});
    const Montado240 m(c);
    // A copy, since m is const. Its nominal is set to 1000.00, apart from the 992.50 to be paid,
    // so the first amount in 136 to 150 shows which of the two was used.
    cnab240::Item item = m.item;
    item.Valores.Nominal = 100'000;
    confereSantander(SegmentoBSantander(m.remessa, *m.lot, item), {
        {1, 18, "0330001300001B   2"}, {19, 32, "98765432000110"}, {33, 62, preenche("ESTRADA VELHA, KM 3", 30)},
        {83, 97, preenche("ZONA RURAL", 15)}, {98, 117, preenche("UBERLANDIA", 20)}, {118, 127, "01234567MG"},
        {128, 135, "20032026"}, {136, 210, "000000000100000" "000000000001000" "000000000000250" "000000000000150"
                                          "000000000000300"},
        {211, 214, "1405"}, {215, 225, brancos(11)}, {226, 230, "01830"}, {231, 240, brancos(10)},
    });
}

TEST(RegistrosSantander, BoletoDetailsAndTheJ52WithoutDrawer)
{
    Cenario240 c = cenarioSantander("31");
    // With no drawer the J-52 is still written: person type 2, a document of zeros and a blank
    // name, not an error.
    muda240(c.arquivo, {{"TIPO_PESSOA_SACADOR", nullptr}, {"CNPJ_CPF_SACADOR", nullptr}, {"RAZAO_SOCIAL_SACADOR", nullptr}});
    const Montado240 m(c);
    cnab240::Item item = m.item;
    item.Valores.Nominal = 100'000;
    // The nominal of 1000.00 stands in 100 to 114 and again in 168 to 182, and the 992.50 paid
    // stands in 153 to 167. The name keeps its accents and lower case here, whereas segment A
    // writes it in plain capitals.
    confereSantander(SegmentoJSantander(m.remessa, *m.lot, item), {
        {1, 17, "0330001300001J000"}, {18, 61, "34191000000099250001090001234500000000000000"},
        {62, 91, preenche("Agropecuária Ícaro", 30)}, {92, 99, "20032026"},
        {100, 167, "000000000100000" + zeros(30) + "16032026" "000000000099250"}, {168, 182, "000000000100000"},
        {183, 222, preenche("D123", 20) + "00000000000012345678"}, {223, 240, brancos(18)},
    });
    // The J-52 is a record of its own after the J, so it takes the next sequence number, seen as
    // 00002 in positions 9 to 13.
    item.Sequencia = 2;
    confereSantander(cnab240::SegmentoJ52(m.remessa, *m.lot, item), {
        {1, 20, "0330001300002J 00522"}, {132, 132, "2"}, {133, 147, zeros(15)}, {148, 187, brancos(40)},
        {188, 240, brancos(53)},
    });
}

TEST(RegistrosSantander, SegmentICarriesTheAmountAndTheAgreementsLastNineCharacters)
{
    const Montado240 m(cenarioSantander("35"));
    // The amount the batch approved, never the face value: the record has nothing beside it.
    cnab240::Item item = m.item;
    // Makes the face value differ from the amount; with both at 992.50 the check on 113 to 127
    // could not tell them apart.
    item.Valores.Nominal = 100'000;
    confereSantander(SegmentoISantander(m.remessa, *m.lot, item, 9), {
        {1, 32, "0330001300001I000" + brancos(15)}, {33, 72, preenche("FRIGORIFICO SAO JOAO LTDA", 40)},
        {73, 112, preenche("OCT identificada", 40)}, {113, 135, "000000000099250" "16032026"},
        {136, 184, preenche("D123", 20) + "00000000000012345678" "012345678"}, {185, 240, brancos(56)},
    });
    // A longer code is cut from the left, and one shorter than the limit comes back as it is, with
    // no padding.
    EXPECT_EQ(ConvenioSegmentoISantander("03301234000012345678", 9), "012345678");
    EXPECT_EQ(ConvenioSegmentoISantander("12345", 9), "12345");
}

TEST(RegistrosSantander, TributesAddUpToTheAmountDebited)
{
    // A DARF paid late: 1.025,00 with a fine of 20,00 and interest of 5,00.
    Cenario240 darf = cenarioSantander("16");
    // VALOR_BRUTO is the total debited, and the principal is worked back from it: 1025.00 - 20.00
    // - 5.00 = 1000.00. The record then holds 100000, 2000 and 500 cents, which add up to the
    // 102500 in positions 96 to 110.
    muda240(darf.arquivo, {{"VALOR_BRUTO", 1025.0}, {"MULTA", 20.0}, {"VALOR_MORA", 5.0}, {"TIPO_CONTRIBUINTE", "02"},
                           {"NUMERO_REFERENCIA_TRIBUTO", "12345678901234567"}});
    const Montado240 d(darf);
    confereSantander(SegmentoNSantander(d.remessa, *d.lot, d.item), {
        {1, 17, "0330001300001N000"}, {18, 57, preenche("D123", 20) + "00000000000012345678"},
        {58, 87, preenche("Frigorífico São João", 30)}, {88, 110, "16032026" "000000000102500"},
        {111, 134, "5952  " "02" "12345678000190" "16"}, {135, 159, "16032026" "12345678901234567"},
        {160, 204, "000000000100000" "000000000002000" "000000000000500"}, {205, 212, "20032026"},
        {213, 240, brancos(28)},
    });
    // DARF Simples of 500,00 on 100.000,00 of revenue: 0,50 %.
    Cenario240 simples = cenarioSantander("18");
    // The percentage is worked out from the two amounts, 500.00 / 100000.00 = 0.50%, and written
    // in hundredths as 0000050.
    muda240(simples.arquivo, {{"VALOR_BRUTO", 500.0}, {"VALOR_RECEITA_BRUTA_ACUMULADA", 100000.0}});
    const Montado240 s(simples);
    confereSantander(SegmentoNSantander(s.remessa, *s.lot, s.item), {
        {133, 164, "18" "16032026" "000000010000000" "0000050"},
        {165, 209, "000000000050000" + zeros(30)}, {210, 240, brancos(31)},
    });
    // Without revenue there is nothing to divide by, so the record is refused with ErroCampo
    // instead of going out with a zero percentage.
    muda240(simples.arquivo, "VALOR_RECEITA_BRUTA_ACUMULADA", 0.0);
    const Montado240 semReceita(simples);
    EXPECT_THROW(SegmentoNSantander(semReceita.remessa, *semReceita.lot, semReceita.item), rec::ErroCampo);
    // GPS of 1.100,00 of which 100,00 to other entities.
    Cenario240 gps = cenarioSantander("17");
    // The part for other entities comes out of the gross value: 1100.00 - 100.00 leaves 1000.00 in
    // the first slot and 100.00 in the second. The contributor type 0-1 loses its hyphen, and the
    // six digits of EXERCICIO are written whole.
    muda240(gps.arquivo, {{"VALOR_BRUTO", 1100.0}, {"VALOR_OUTRAS_ENTIDADES", 100.0}, {"EXERCICIO", "122026"},
                          {"TIPO_CONTRIBUINTE", "0-1"}});
    const Montado240 g(gps);
    confereSantander(SegmentoNSantander(g.remessa, *g.lot, g.item), {
        {117, 140, "01" "12345678000190" "17" "122026"},
        {141, 185, "000000000100000" "000000000010000" + zeros(15)}, {186, 240, brancos(55)},
    });
}

TEST(RegistrosSantander, VehicleTaxesKeepThePlatesDigitsAndTheirPaymentOptions)
{
    // opcoes is the pair in positions 162 and 163; the second is filled only for modality 26 and
    // blank for the other two.
    struct Caso {
        const char* modalidade;
        const char* opcoes;
    };
    for (const Caso& k : std::vector<Caso>{{"25", "3 "}, {"26", "51"}, {"27", "5 "}}) {
        Cenario240 c = cenarioSantander(k.modalidade);
        muda240(c.arquivo, "EXERCICIO", "2027");
        const Montado240 m(c);
        // Only the digits of the plate survive: ABC1D23 gives 123, padded to 0000123. The old
        // RENAVAM is cut to its first nine digits in 139 to 147, while the new one is written in
        // full in 164 to 175, with a zero in front to make twelve.
        confereSantander(SegmentoNSantander(m.remessa, *m.lot, m.item), {
            {133, 161, std::string(k.modalidade) + "2027" "001234567" "MT" "09067" "0000123"},
            {162, 163, k.opcoes}, {164, 175, "001234567890"}, {176, 240, brancos(65)},
        }, k.modalidade);
    }
}

TEST(RegistrosSantander, ItemAmountsFollowTheirRules)
{
    const db::DateTime pagamento = diaRegistros(2026, 3, 16);
    // Columns are in reais and the four expected amounts in cents. Each case lists only what it
    // changes on the base scenario, whose amount is 992.50.
    struct Caso {
        const char* caso;
        std::vector<std::pair<std::string, db::Value>> colunas;
        std::int64_t despesas, juros, abatimento, desconto;
    };
    // With expenses, the fine takes the interest slot and the interest of 1.50 is left out;
    // without them, the fine moves to the expenses slot and frees the other. The percentage is 10%
    // of 992.50 = 99.25, put in the rebate slot as 9925. A discount dated on the payment day still
    // counts, one dated the day before does not. The daily discount covers the 16th to the 20th: 4
    // x 0.50 = 2.00.
    const std::vector<Caso> casos{
        {"late with expenses: the fine as interest",
         {{"DESPESAS", 5.0}, {"DIAS_ATRASO", 3.0}, {"MULTA", 2.0}, {"VALOR_MORA", 1.5}}, 500, 200, 0, 0},
        {"late without expenses: the fine as expenses, the interest due",
         {{"DIAS_ATRASO", 3.0}, {"MULTA", 2.0}, {"VALOR_MORA", 1.5}}, 200, 150, 0, 0},
        {"late with expenses, no fine: the interest due",
         {{"DESPESAS", 5.0}, {"DIAS_ATRASO", 3.0}, {"MORA_DIARIA", 0.5}, {"VALOR_MORA", 1.5}}, 500, 150, 0, 0},
        {"on time: no fine",
         {{"MULTA", 2.0}, {"VALOR_MORA", 1.5}}, 0, 0, 0, 0},
        {"a rebate with a discount valid on the payment date beside it",
         {{"ABATIMENTO", 10.0}, {"DESCONTO", 3.0}, {"DATA_DESCONTO1", diaRegistros(2026, 3, 16)}}, 0, 0, 1000, 300},
        {"no rebate: the fixed discount as one, a percentage of the amount",
         {{"DESCONTO", 10.0}, {"TIPO_DESCONTO", "P"}, {"DATA_DESCONTO1", diaRegistros(2026, 3, 20)}}, 0, 0, 9925, 0},
        {"a discount whose date has passed",
         {{"DESCONTO", 3.0}, {"DATA_DESCONTO1", diaRegistros(2026, 3, 15)}}, 0, 0, 0, 0},
        {"the daily discount counts from the payment date",
         {{"DESCONTO_DIARIO", 0.5}}, 0, 0, 0, 200},
        {"a rebate with a daily discount",
         {{"ABATIMENTO", 10.0}, {"DESCONTO_DIARIO", 0.5}}, 0, 0, 1000, 200},
    };
    for (const Caso& k : casos) {
        Cenario240 c = cenarioSantander();
        muda240(c.arquivo, k.colunas);
        const Montado240 m(c);
        // The payment date is passed in beside the row's columns; the discount's validity and the
        // days of daily discount are measured from it.
        const ValoresSantander v = CalculaValoresSantander(ColunasValoresSantanderDaLinha(*m.arq), pagamento);
        EXPECT_EQ(v.Despesas, k.despesas) << k.caso;
        EXPECT_EQ(v.Juros, k.juros) << k.caso;
        EXPECT_EQ(v.Abatimento, k.abatimento) << k.caso;
        EXPECT_EQ(v.Desconto, k.desconto) << k.caso;
        EXPECT_EQ(v.Valores.Valor, 99250) << k.caso;
        // Undoes the charges and discounts to reach the face value. The first case gives 99250 -
        // 500 - 200 = 98550, and the percentage case 99250 + 9925 = 109175.
        EXPECT_EQ(v.Valores.Nominal, 99250 - k.despesas - k.juros + k.abatimento + k.desconto) << k.caso;
    }
    // A transfer takes none of its row's charges or discounts.
    Cenario240 t = cenarioSantander();
    // The row has expenses, days late and a rebate, so type T alone is what makes them count for
    // nothing.
    muda240(t.arquivo, {{"TIPO", "T"}, {"DESPESAS", 5.0}, {"DIAS_ATRASO", 3.0}, {"ABATIMENTO", 10.0}});
    const Montado240 mt(t);
    const ValoresSantander v = CalculaValoresSantander(ColunasValoresSantanderDaLinha(*mt.arq), pagamento);
    // Compares the whole set at once: no additions, no deductions, and so a nominal equal to the
    // amount paid.
    EXPECT_EQ(v.Valores, (cnab240::ValoresItem{99250, 0, 0, 99250}));
}

} // namespace
