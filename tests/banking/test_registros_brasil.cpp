// The records of the Banco do Brasil supplier-payment file with the layout's figures: every table
// 240 wide, the clearing-code rule, the blank payee fields of modalities 03 and 10, the headers'
// agreement and clean texts, the rebuilt barcode's due-date factor rolling over, the tribute
// records adding up to the amount debited, segment W with another bank's code, the lot trailer.
#include "banking/remittance/registros_brasil.h"
#include "banking/remittance/texto_remessa.h"
#include "tests/banking/cenario_cnab240.h"

#include "platform/records/encoding.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace orbek;
namespace rec = orbek::records;

namespace {

using namespace orbek::cenario240;

// Takes columns by the layout's own numbering, counted from 1 with both ends included: 18 to 20
// becomes substr(17, 3). A start past the end of the text makes substr throw, so confereBrasil
// checks the width before it cuts.
std::string trechoBrasil(const std::string& linha, int inicio, int fim)
{
    // Decoding first makes a column one character rather than one byte; an accented letter in
    // UTF-8 would otherwise shift every position after it.
    const std::u32string t = utf8::decodifica(linha);
    return utf8::codifica(t.substr(static_cast<std::size_t>(inicio - 1), static_cast<std::size_t>(fim - inicio + 1)));
}

struct PosicaoBrasil {
    int inicio, fim;
    std::string esperado;
};

// Compares a record with the listed column ranges. Columns that a caller leaves out of the list
// are not checked beyond the total width.
void confereBrasil(const std::string& linha, const std::vector<PosicaoBrasil>& posicoes)
{
    // A wrong width ends this helper at once, since every later column would be misplaced. ASSERT
    // leaves just this function, so the calling test goes on to its next statement.
    ASSERT_EQ(utf8::comprimento(linha), 240u) << linha;
    // EXPECT lets one run report all the wrong ranges of a record, each with its positions.
    for (const auto& p : posicoes)
        EXPECT_EQ(trechoBrasil(linha, p.inicio, p.fim), p.esperado) << "positions " << p.inicio << "-" << p.fim;
}

std::string brancosBrasil(std::size_t n) { return std::string(n, ' '); }

using DetalheBrasil = std::function<std::string(const cnab240::Remessa&, const db::DataSet&, const cnab240::Item&)>;

// Assembles the scenario and runs one detail writer on its lot and item. The assembled data lives
// until the writer has returned its string, so callers receive a value that doesn't depend on it.
std::string escreveBrasil(const Cenario240& c, const DetalheBrasil& registro)
{
    Montado240 m(c);
    return registro(m.remessa, *m.lot, m.item);
}

// A scenario of one item of the lot's modality (the item carries the same modality).
Cenario240 cenarioBrasil(const std::string& modalidade)
{
    Cenario240 c;
    // The modality is set twice, in the lot row and in the item's row, and the two must agree. A
    // test that changes one alone would describe an item that doesn't belong to its lot.
    muda240(c.lote, "modalidade_pagamento", modalidade);
    // These are defaults: tests call muda240 again on the returned scenario to replace them. The
    // item number 123 is what later checks expect as the company's reference, for example in
    // columns 74-93 of segment A.
    muda240(c.arquivo, {{"MODALIDADE_PAGAMENTO", modalidade},
                        {"SEQUENCIAL_ITEM_PAGAMENTO", 123.0},
                        {"ID_FGTS", "FGTS-0001"},
                        {"INSCRICAO_ESTADUAL_TRIBUTO", "123.456.789.012"},
                        {"CODIGO_DIVIDA_ATIVA", "DA 0000000042"},
                        {"NUMERO_PARCELA_NOTIFICACAO", "77"},
                        {"PAGAMENTO_FGTS", 0.0}});
    return c;
}

} // namespace

TEST(RegistrosBrasil, EveryTableAddsUpTo240)
{
    // The table functions return references, so the list holds their addresses and copies no
    // table. A new record table has to be added here by hand to be covered.
    for (const rec::Registro* r :
         {&brasil::TabelaHeaderArquivoBrasil(), &brasil::TabelaHeaderLoteBrasil(), &brasil::TabelaSegmentoABrasil(),
          &brasil::TabelaSegmentoAOrdemBrasil(), &brasil::TabelaSegmentoBBrasil(), &brasil::TabelaSegmentoJBrasil(),
          &brasil::TabelaSegmentoWBrasil(), &brasil::TabelaSegmentoNDarfBrasil(), &brasil::TabelaSegmentoNGpsBrasil(),
          &brasil::TabelaSegmentoNDarfSimplesBrasil(), &brasil::TabelaSegmentoNDarjBrasil(),
          &brasil::TabelaSegmentoNGareBrasil(), &brasil::TabelaTrailerLoteBrasil()}) {
        // The size and the end of the last field are checked separately, so both the table's
        // declared extent and its final column must land on 240.
        EXPECT_EQ(r->tamanho(), 240) << r->nome();
        EXPECT_EQ(r->campos().back().fim, 240) << r->nome();
    }
}

TEST(RegistrosBrasil, ClearingCodeByPayeeBankModalityAndTheTedFloor)
{
    // One row of the rule: payee bank, modality, stored clearing code, document value, gross value
    // and the three characters expected.
    struct Caso {
        double banco;
        std::string modalidade, compensacao;
        double documento, bruto;
        std::string esperado;
    };
    // Code 018 becomes 700 when both amounts are under 5000.00; the second and third rows show
    // that either amount reaching the floor keeps 018. The rule does not work backwards, as 700
    // with 9000 stays 700. Payee bank 1 and modalities 02, 04 and 05 give 000 whatever code is
    // stored. The last two rows fix the format: "ab" is padded and upper-cased to 0AB, and "8881"
    // is cut to 888.
    for (const Caso& c : std::vector<Caso>{
             {237, "03", "018", 4999.99, 4999.99, "700"},   // a TED below the floor goes as a DOC
             {237, "03", "018", 5000.00, 4999.99, "018"},
             {237, "03", "018", 4999.99, 5000.00, "018"},
             {237, "03", "018", 0, 4999.99, "700"},
             {1, "01", "018", 9000, 9000, "000"},           // Banco do Brasil itself
             {1, "03", "700", 10, 10, "000"},
             {237, "02", "018", 9000, 9000, "000"},
             {237, "04", "700", 10, 10, "000"},
             {237, "05", "700", 10, 10, "000"},
             {237, "03", "700", 9000, 9000, "700"},
             {237, "01", "ab", 10, 10, "0AB"},
             {237, "01", "8881", 10, 10, "888"},
         }) {
        Cenario240 s = cenarioBrasil(c.modalidade);
        muda240(s.arquivo, {{"CODIGO_BANCO_FORNECEDOR", c.banco},
                            {"CODIGO_COMPENSACAO", c.compensacao},
                            {"VALOR_DOCUMENTO", c.documento},
                            {"VALOR_BRUTO", c.bruto}});
        Montado240 m(s);
        // The modality is passed as an argument beside the item's row, so the scenario is built
        // with the same one to keep the two in step.
        EXPECT_EQ(brasil::CamaraCompensacaoBrasil(*m.arq, c.modalidade), c.esperado)
            << c.banco << " " << c.modalidade << " " << c.compensacao << " " << c.documento << " " << c.bruto;
    }
}

TEST(RegistrosBrasil, SegmentAWritesThePayeeExceptWhereTheModalityBlanksIt)
{
    Cenario240 c = cenarioBrasil("01");
    // Bank 237 with code 700 under modality 01 is a case where the stored code passes through
    // unchanged to columns 18-20.
    muda240(c.arquivo, {{"CODIGO_BANCO_FORNECEDOR", 237.0}, {"CODIGO_COMPENSACAO", "700"}});
    const std::string credito = escreveBrasil(c, &brasil::SegmentoABrasil);
    // The amount of 992.50 is written in cents without a separator, as 99250 padded with zeros to
    // 15 columns. Text fields are padded on the right with blanks, numbers on the left with zeros.
    confereBrasil(credito, {{1, 14, "0010001300001A"}, {15, 17, "000"}, {18, 20, "700"}, {21, 23, "237"},
                            {24, 28, "04321"}, {29, 29, "0"}, {30, 41, "000000098765"}, {42, 43, "1x"},
                            {44, 73, "AGROPECUARIA ICARO" + brancosBrasil(12)}, {74, 93, "123" + brancosBrasil(17)},
                            {94, 101, "16032026"}, {102, 104, "BRL"}, {105, 119, std::string(15, '0')},
                            {120, 134, "000000000099250"}, {135, 154, brancosBrasil(20)}, {155, 177, std::string(23, '0')},
                            {178, 229, brancosBrasil(52)}, {230, 230, "0"}, {231, 240, brancosBrasil(10)}});

    const std::string doc = escreveBrasil(cenarioBrasil("03"), &brasil::SegmentoABrasil);
    // Column 29 is blank here, where the credit above has 0. The 0 in column 30 is already the
    // first digit of the account number.
    EXPECT_EQ(trechoBrasil(doc, 24, 30), "04321 0") << "no agency digit in a DOC/TED lot";

    const std::string ordem = escreveBrasil(cenarioBrasil("10"), &brasil::SegmentoABrasil);
    // Modality 10 blanks the 23 columns of bank, agency and account, yet the payee's name still
    // starts at column 44 and the amount is still written.
    confereBrasil(ordem, {{18, 20, "000"}, {21, 43, brancosBrasil(23)}, {44, 48, "AGROP"}, {120, 134, "000000000099250"}});
    EXPECT_EQ(utf8::comprimento(escreveBrasil(cenarioBrasil("10"), &brasil::SegmentoBBrasil)), 240u);
}

// A transfer is written as "T" + its key, as the return readers tell it from a payable item.
TEST(RegistrosBrasil, TheCompanysReferenceOfATransferCarriesItsMark)
{
    Cenario240 c = cenarioBrasil("01");
    muda240(c.arquivo, {{"TIPO", "T"}, {"SEQUENCIAL_ITEM_PAGAMENTO", 7.0}});
    EXPECT_EQ(trechoBrasil(escreveBrasil(c, &brasil::SegmentoABrasil), 74, 93), "T7" + brancosBrasil(18));
    // The same record without TIPO set to T is the control: the number stands alone, with no mark
    // before it.
    EXPECT_EQ(trechoBrasil(escreveBrasil(cenarioBrasil("01"), &brasil::SegmentoABrasil), 74, 93), "123" + brancosBrasil(17));
}

TEST(RegistrosBrasil, HeadersCarryTheAgreementAndCleanUpperCaseTexts)
{
    Cenario240 c = cenarioBrasil("01");
    muda240(c.parametro, "codigo_convenio_pagamento", "12345");
    Montado240 m(c);
    const std::string arquivo = brasil::HeaderArquivoBrasil(m.remessa);
    // Columns 33-52 hold the agreement: 12345 padded with zeros to nine digits, then 0126, then
    // seven blanks.
    confereBrasil(arquivo, {{1, 8, "00100000"}, {9, 17, brancosBrasil(9)}, {18, 18, "2"}, {19, 32, "12345678000190"},
                            {33, 52, "0000123450126" + brancosBrasil(7)}, {53, 58, "012345"},
                            {59, 70, "000000067890"}, {71, 72, "X "},
                            {73, 102, "FRIGORIFICO SAO JOAO LTDA" + brancosBrasil(5)},
                            {103, 132, "BANCO DO BRASIL" + brancosBrasil(15)}, {143, 143, "1"}, {144, 157, "15032026140509"},
                            {158, 163, "000042"}, {164, 171, "03000000"}, {172, 225, brancosBrasil(54)},
                            {226, 228, "000"}, {229, 240, brancosBrasil(12)}});
    const std::string lote = brasil::HeaderLoteBrasil(m.remessa, *m.lot);
    // The lot header must repeat the file header's agreement exactly. In columns 1-17 the lot's
    // modality 01 stands at 12-13, followed by 020 and a blank.
    confereBrasil(lote, {{1, 17, "00100011C2001020 "}, {33, 52, "0000123450126" + brancosBrasil(7)},
                         {143, 172, "RUA DAS FLORES, 100" + brancosBrasil(11)}, {193, 212, "SAO PAULO" + brancosBrasil(11)},
                         {213, 222, "01234567SP"}, {223, 240, brancosBrasil(18)}});
    // An agreement code longer than 9 characters keeps its first 9.
    muda240(c.parametro, "codigo_convenio_pagamento", "ABC123456789");
    // A new assembly is built from the changed scenario, because m was made before the change. The
    // temporary lasts until the end of the statement, long enough for the row it lends.
    EXPECT_EQ(brasil::ConvenioBrasil(*Montado240(c).par), "ABC1234560126");
}

// A slip without a stored value gets its barcode rebuilt from the due date, whose factor rolls over
// after 9999; with a stored value the stored check digit and factor stay.
TEST(RegistrosBrasil, SegmentJBarcodeRebuildsTheFactorWithRollOver)
{
    struct Caso {
        db::DateTime vencimento;
        std::string fator;
    };
    // Two consecutive due dates straddle the turn: 21/02/2025 still gives 9999 and the next day
    // starts again at 1000.
    for (const Caso& caso : {Caso{diaRegistros(2025, 2, 21), "9999"}, Caso{diaRegistros(2025, 2, 22), "1000"}}) {
        Cenario240 c = cenarioBrasil("31");
        // The zero document value selects the rebuilt barcode. The original due date is set to
        // 2030 on purpose: a factor taken from that column would not match either expected value.
        muda240(c.arquivo, {{"CODIGO_BANCO_FORNECEDOR", 341.0},
                            {"VALOR_DOCUMENTO", 0.0},
                            {"DATA_VENCIMENTO_SEM_FORMATO", caso.vencimento},
                            {"DATA_VENCIMENTO_ORIGINAL", diaRegistros(2030, 1, 1)}});
        const std::string j = escreveBrasil(c, [](const cnab240::Remessa& r, const db::DataSet& l, const cnab240::Item& i) {
            return brasil::SegmentoJBrasil(brasil::CodigoBancoBrasil, r, l, i);
        });
        const std::string barras = trechoBrasil(j, 18, 61);
        // The 44 characters split from index 0 as bank and currency (4), check digit (1), factor
        // (4), amount (10) and free field (25). With no stored value, the amount is the item's
        // 992.50.
        EXPECT_EQ(barras.substr(0, 4), "3419");
        EXPECT_EQ(barras.substr(5, 4), caso.fator);
        EXPECT_EQ(barras.substr(9, 10), "0000099250");
        EXPECT_EQ(barras.substr(19), "1234567890123456789012345");
        // The digit depends on the factor and so differs between cases; it is compared with
        // DigitoCodigoBarras instead of a fixed figure.
        EXPECT_EQ(barras[4], static_cast<char>('0' + DigitoCodigoBarras(barras)));
    }
    // Without a due date there is no factor to build: refused, never a barcode of another date.
    Cenario240 semData = cenarioBrasil("31");
    muda240(semData.arquivo, {{"VALOR_DOCUMENTO", 0.0}, {"DATA_VENCIMENTO_SEM_FORMATO", nullptr}});
    EXPECT_THROW(brasil::CodigoBarrasBrasil(Montado240(semData).item), rec::ErroCampo);

    Cenario240 c = cenarioBrasil("31");
    muda240(c.arquivo, {{"CODIGO_BANCO_FORNECEDOR", 1.0}, {"VALOR_DOCUMENTO", 150.0}, {"DIGITO_CODIGO_BARRA", 8.0},
                        {"FATOR_VENCIMENTO", 9876.0}, {"NOSSO_NUMERO", "NN 77"}});
    const std::string j = escreveBrasil(c, [](const cnab240::Remessa& r, const db::DataSet& l, const cnab240::Item& i) {
        return brasil::SegmentoJBrasil("356", r, l, i);
    });
    // The bank code passed in, 356, fills columns 1-3, while the barcode keeps the payee's bank
    // 001. The barcode also holds the stored 150.00, whereas columns 153-167 carry the 992.50
    // being paid.
    confereBrasil(j, {{1, 17, "3560001300001J000"}, {18, 61, "00198987600000150" "00" "1234567890123456789012345"},
                      {92, 99, "20032026"}, {145, 152, "16032026"}, {153, 167, "000000000099250"},
                      {183, 202, "123" + brancosBrasil(17)}, {203, 222, "NN 77" + brancosBrasil(15)}, {223, 224, "09"},
                      {225, 240, brancosBrasil(16)}});
}

TEST(RegistrosBrasil, SegmentWTakesTheBankCodeAndTheFgtsIdentification)
{
    Cenario240 c = cenarioBrasil("11");
    muda240(c.arquivo, {{"ID_CONTRIBUINTE", "12.345.678/0001-90"}, {"NUMERO_LACRE_CONECT_SOCIAL", "4567"},
                        {"DIGITO_LACRE_CONECT_SOCIAL", "8"}});
    const std::string w = escreveBrasil(c, [](const cnab240::Remessa& r, const db::DataSet& l, const cnab240::Item& i) {
        return brasil::SegmentoWBrasil("356", r, l, i);
    });
    // The punctuated taxpayer number must come out as 14 bare digits. In columns 217-227 the seal
    // 4567 takes nine digits and its check digit 8 takes two, giving 000004567 and 08.
    confereBrasil(w, {{1, 16, "3560001300001W11"}, {17, 176, brancosBrasil(160)}, {177, 178, "01"},
                      {179, 184, "5952  "}, {185, 186, "01"}, {187, 200, "12345678000190"},
                      {201, 216, "FGTS-0001" + brancosBrasil(7)}, {217, 227, "00000456708"}, {228, 240, brancosBrasil(13)}});
    // Segment O is written from the same scenario but takes no bank code argument, so it starts
    // with 001. Its two dates are the due date, then the payment date.
    const std::string o = escreveBrasil(c, &brasil::SegmentoOBrasil);
    confereBrasil(o, {{1, 17, "0010001300001O000"}, {92, 107, "2003202616032026"}, {108, 122, "000000000099250"},
                      {123, 142, "123" + brancosBrasil(17)}});
}

// Every tribute adds up to what the bank debits: total 992.50 with a fine of 10.00, late interest
// of 5.00 and 2.50 to other entities.
TEST(RegistrosBrasil, SegmentNPartsAddUpToTheTotal)
{
    struct Caso {
        std::string modalidade;
        std::vector<PosicaoBrasil> posicoes;
    };
    const std::string total = "000000000099250";
    // The split differs by tribute. For 16, 18 and 23, interest and other entities join as 7.50,
    // leaving 992.50 - 10.00 - 7.50 = 975.00 as principal. For 17, just the 2.50 is separated,
    // leaving 990.00. For 21, the 2.50 stays in the principal: 977.50 + 5.00 + 10.00. The column
    // order varies too: 16 and 18 put the fine before the interest, 21 and 23 after it.
    for (const Caso& caso : std::vector<Caso>{
             {"16", {{133, 142, "1628022026"}, {143, 159, "000000000000REF77"}, {160, 174, "000000000097500"},
                     {175, 189, "000000000001000"}, {190, 204, "000000000000750"}, {205, 212, "20032026"},
                     {213, 230, brancosBrasil(18)}}},
             {"17", {{133, 140, "17280220"}, {141, 155, "000000000099000"}, {156, 170, "000000000000250"},
                     {171, 185, std::string(15, '0')}, {186, 230, brancosBrasil(45)}}},
             {"18", {{133, 142, "1828022026"}, {143, 157, "000000001000000"}, {158, 164, "0000975"},
                     {165, 179, "000000000097500"}, {180, 194, "000000000001000"}, {195, 209, "000000000000750"},
                     {210, 230, brancosBrasil(21)}}},
             {"21", {{133, 140, "12345678"}, {141, 156, "0000000000004711"}, {157, 171, "000000000097750"},
                     {172, 186, std::string(15, '0')}, {187, 201, "000000000000500"}, {202, 216, "000000000001000"},
                     {217, 224, "20032026"}, {225, 230, "280220"}}},
             {"23", {{133, 134, "23"}, {135, 142, "20032026"}, {143, 154, "123456789012"}, {155, 167, "0000000000042"},
                     {168, 173, "280220"}, {174, 186, "0000000000077"}, {187, 201, "000000000097500"},
                     {202, 215, "00000000000750"}, {216, 229, "00000000001000"}, {230, 230, " "}}},
         }) {
        Cenario240 c = cenarioBrasil(caso.modalidade);
        muda240(c.arquivo, {{"MULTA", 10.0}, {"VALOR_MORA", 5.0}, {"VALOR_OUTRAS_ENTIDADES", 2.5}});
        const std::string n = escreveBrasil(c, &brasil::SegmentoNBrasil);
        // These columns are common to all the tributes, so they are checked once per case; from
        // column 133 to 230 the content depends on the modality.
        confereBrasil(n, {{1, 17, "0010001300001N000"}, {18, 37, "123" + brancosBrasil(17)}, {38, 57, brancosBrasil(20)},
                          {58, 87, "FRIGORIFICO SAO JOAO" + brancosBrasil(10)}, {88, 95, "16032026"}, {96, 110, total},
                          {111, 132, "00595201" "12345678000190"}, {231, 240, brancosBrasil(10)}});
        SCOPED_TRACE(caso.modalidade);
        confereBrasil(n, caso.posicoes);
    }
}

TEST(RegistrosBrasil, DarfSimplesPercentageAndItsRefusalWithoutRevenue)
{
    Cenario240 c = cenarioBrasil("18");
    // 1234.56 over 100000.00 is 1.23456 per cent, written with two decimals and no separator as
    // 0000123.
    muda240(c.arquivo, {{"VALOR_BRUTO", 1234.56}, {"VALOR_RECEITA_BRUTA_ACUMULADA", 100000.0}});
    EXPECT_EQ(trechoBrasil(escreveBrasil(c, &brasil::SegmentoNBrasil), 158, 164), "0000123");
    // The revenue is the divisor of the percentage, so zero leaves nothing to compute and the
    // record is refused.
    muda240(c.arquivo, "VALOR_RECEITA_BRUTA_ACUMULADA", 0.0);
    EXPECT_THROW(escreveBrasil(c, &brasil::SegmentoNBrasil), rec::ErroCampo);
    // A fine and interest above the total leave no principal: refused, never a negative amount.
    Cenario240 d = cenarioBrasil("16");
    muda240(d.arquivo, {{"VALOR_BRUTO", 10.0}, {"MULTA", 20.0}});
    EXPECT_THROW(escreveBrasil(d, &brasil::SegmentoNBrasil), rec::ErroCampo);
}

TEST(RegistrosBrasil, TrailersCarryCountsTotalsAndTheDebitNoticeOfSlipLots)
{
    // Lots of modalities 30 and 31 carry zeros in columns 60-65, the others tested carry blanks;
    // mixing them up would keep the width at 240, so the content itself is compared.
    for (const auto& [modalidade, aviso] : std::vector<std::pair<std::string, std::string>>{
             {"31", "000000"}, {"30", "000000"}, {"01", brancosBrasil(6)}, {"11", brancosBrasil(6)}}) {
        Montado240 m(cenarioBrasil(modalidade));
        // The arguments are the record count and the total in cents: 6 becomes 000006 and 123456
        // fills 18 digits, meaning 1234.56.
        confereBrasil(brasil::TrailerLoteBrasil(m.remessa, *m.lot, 6, 123456),
                      {{1, 23, "00100015" + brancosBrasil(9) + "000006"}, {24, 41, "000000000000123456"},
                       {42, 59, std::string(18, '0')}, {60, 65, aviso}, {66, 240, brancosBrasil(175)}});
    }
    Montado240 m(cenarioBrasil("01"));
    // The file trailer uses 9999 in place of a lot number. The 14 passed in is the record count,
    // in columns 24-29.
    confereBrasil(brasil::TrailerArquivoBrasil(m.remessa, *m.lot, 14),
                  {{1, 35, "00199999" + brancosBrasil(9) + "000002000014000000"}, {36, 240, brancosBrasil(205)}});
}

TEST(RegistrosBrasil, SegmentBCarriesThePayeeAndTheTitlesDeductions)
{
    Cenario240 c = cenarioBrasil("01");
    muda240(c.arquivo, {{"ABATIMENTO", 3.0}, {"VALOR_MORA", 1.25}, {"TIPO_PESSOA_FAVORECIDO", "F"}});
    // The person type F becomes 1 in column 18. The title's value stays at the full 992.50 in
    // columns 136-150, with nothing netted from it: the 3.00 appears in both 151-165 and 166-180,
    // and the 1.25 of interest in 181-195.
    confereBrasil(escreveBrasil(c, &brasil::SegmentoBBrasil),
                  {{1, 18, "0010001300001B   1"}, {19, 32, "98765432000110"},
                   {33, 62, "ESTRADA VELHA, KM 3" + brancosBrasil(11)}, {63, 82, brancosBrasil(20)},
                   {83, 97, "ZONA RURAL" + brancosBrasil(5)}, {98, 117, "UBERLANDIA" + brancosBrasil(10)},
                   {118, 127, "01234567MG"}, {128, 135, "20032026"}, {136, 150, "000000000099250"},
                   {151, 165, "000000000000300"}, {166, 180, "000000000000300"}, {181, 195, "000000000000125"},
                   {196, 210, std::string(15, '0')}, {211, 240, brancosBrasil(30)}});
}
