// The records of the HSBC supplier-payment file with the layout's figures: the bank's constants in
// the file header, the lot header's service type and the company's address cut to its fields,
// segment A paying the gross amount with the payee account by modality, segment D splitting it
// into principal and additions, segment J's nominal, deductions and additions, the trailers, and a
// value that does not fit stopping the record with the title and the field.
#include "banking/remittance/registros_hsbc.h"
#include "tests/banking/cenario_cnab240.h"

#include "platform/records/encoding.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace orbek;
namespace rec = orbek::records;

namespace {

using namespace orbek::cenario240;

std::string trechoHsbc(const std::string& linha, int inicio, int fim)
{
    const std::u32string t = utf8::decodifica(linha);
    return utf8::codifica(t.substr(static_cast<std::size_t>(inicio - 1), static_cast<std::size_t>(fim - inicio + 1)));
}

struct PosicaoHsbc {
    int inicio, fim;
    std::string esperado;
};

void confereHsbc(const std::string& linha, const std::vector<PosicaoHsbc>& posicoes, const std::string& caso = {})
{
    ASSERT_EQ(utf8::comprimento(linha), 240u) << caso << linha;
    for (const auto& p : posicoes)
        EXPECT_EQ(trechoHsbc(linha, p.inicio, p.fim), p.esperado) << caso << " positions " << p.inicio << "-" << p.fim;
}

// The HSBC account and a title of the batch, as the host's queries give them for bank 399.
Cenario240 cenarioHsbc()
{
    Cenario240 c;
    muda240(c.parametro, {{"codigo_banco", "399"},
                          {"BANCO", "HSBC Bank Brasil S.A."},
                          {"identificacao_empresa", "399555"},
                          {"numero_conta_hsbc", "01234567"},
                          {"digito_conta_hsbc", "x"},
                          {"cidade", "Nossa Senhora do Livramento"}});
    muda240(c.lote, {{"modalidade_pagamento", "01"}, {"finalidade_doc", "7"}});
    muda240(c.arquivo, {{"MODALIDADE_PAGAMENTO", "01"},
                        {"CODIGO_BANCO_FORNECEDOR", "399"},
                        {"CONTA_CORRENTE_HSBC", "998876"},
                        {"DIGITO_CONTA_CORRENTE_HSBC", "5"},
                        {"DATA_VENCIMENTO", "20032026"},
                        {"CODIGO_PARAMETRO_PAG_INSS", 2100.0},
                        {"DIAS_ATRASO", 0.0},
                        {"MORA_DIARIA", 0.0},
                        {"VALOR_BRUTO", 12.5}});
    return c;
}

cnab240::Item itemHsbc(const Montado240& m)
{
    return {*m.arq, m.item.Sequencia,
            hsbc::RegistrosHsbc{}.Valores(*m.arq, m.pag->FieldByName("data_pagamento").asDateTime())};
}

TEST(RegistrosHsbc, HeadersCarryTheBanksConstantsAndCutTheCompanysAddress)
{
    const Montado240 m(cenarioHsbc());
    confereHsbc(hsbc::HeaderArquivoHsbc(m.remessa), {
        {1, 8, "39900000"}, {18, 32, "212345678000190"}, {33, 38, "399555"}, {53, 57, "01234"},
        {59, 71, "000001234567X"}, {73, 102, "FRIGORIFICO SAO JOAO LTDA     "}, {103, 132, "HSBC BANK BRASIL S.A.         "},
        {143, 157, "115032026140509"},
        {158, 163, "000042"}, {164, 177, "02001600CPGY2K"}, {178, 240, std::string(63, ' ')},
    });
    const std::string lote = hsbc::HeaderLoteHsbc(m.remessa, *m.lot);
    confereHsbc(lote, {
        {1, 17, "39900011C0701020 "}, {18, 32, "212345678000190"}, {71, 71, "X"},
        {143, 172, "RUA DAS FLORES, 100           "}, {193, 212, "NOSSA SENHORA DO LIV"}, {213, 223, "01234567SPN"},
    });
    // Slip lots take service type "01" whatever their purpose.
    Cenario240 c = cenarioHsbc();
    muda240(c.lote, "modalidade_pagamento", "31");
    const Montado240 boleto(c);
    confereHsbc(hsbc::HeaderLoteHsbc(boleto.remessa, *boleto.lot), {{10, 13, "0131"}});
}

// Segment A by modality: agency, account and digit, always paying VALOR_BRUTO.
TEST(RegistrosHsbc, SegmentAPaysTheGrossAmountWithThePayeeAccountOfItsModality)
{
    struct Caso {
        const char* modalidade;
        const char* conta; // positions 24-42
    };
    for (const Caso& k : {Caso{"01", "01234 0000009988765"}, Caso{"03", "01234 0000009988765"},
                          Caso{"02", "01234 0000000000000"}, Caso{"05", "00000 0000009988765"},
                          Caso{"07", "00000 1111111111111"}, Caso{"34", "00000 0000000000000"}}) {
        Cenario240 c = cenarioHsbc();
        muda240(c.arquivo, {{"MODALIDADE_PAGAMENTO", k.modalidade}, {"CODIGO_AGENCIA_FORNECEDOR", "1234"},
                            {"DESPESAS", 3.0}, {"DIAS_ATRASO", 2.0}, {"MULTA", 1.0}});
        const Montado240 m(c);
        confereHsbc(hsbc::SegmentoAHsbc(m.remessa, *m.lot, itemHsbc(m)), {
            {1, 23, "3990001300001A000018399"}, {24, 42, k.conta}, {44, 73, "AGROPECUARIA ICARO            "},
            {74, 89, "123             "}, {94, 104, "20032026R$ "}, {105, 121, std::string(17, ' ')},
            {122, 135, "0000000001250N"}, {230, 230, "0"},
        }, k.modalidade);
    }
}

// Segment D: the principal and the additions add up to what A pays; the competence is the due
// month and year.
TEST(RegistrosHsbc, SegmentDSplitsThePaymentIntoPrincipalAndAdditions)
{
    Cenario240 c = cenarioHsbc();
    muda240(c.arquivo, {{"MODALIDADE_PAGAMENTO", "34"}, {"VALOR_BRUTO", 1000.0}, {"DIAS_ATRASO", 3.0},
                        {"MULTA", 20.0}, {"VALOR_MORA", 1.5}});
    const Montado240 m(c);
    confereHsbc(hsbc::SegmentoDHsbc(m.remessa, *m.lot, itemHsbc(m)), {
        {1, 14, "3990001300001D"}, {40, 53, "98765432000110"}, {54, 63, "2100032026"},
        {64, 78, "000000000097850"}, {79, 93, std::string(15, '0')}, {94, 108, "000000000002150"},
    });
}

// Segment J: late without expenses (expenses = fine, interest = late interest), late with expenses
// (interest = the fine), and a discount with additions (deductions shown, interest zero).
TEST(RegistrosHsbc, SegmentJShowsTheNominalWithDeductionsOrAdditions)
{
    struct Caso {
        const char* nome;
        Colunas240 mudancas;
        const char* nominal, *desconto, *juros; // 102-114, 117-129, 132-144
    };
    const std::vector<Caso> casos{
        {"late, no expenses", {{"DIAS_ATRASO", 3.0}, {"MULTA", 6.0}, {"VALOR_MORA", 3.0}, {"MORA_DIARIA", 1.0}},
         "0000000048100", "0000000000000", "0000000000900"},
        {"late with expenses", {{"DIAS_ATRASO", 3.0}, {"DESPESAS", 5.0}, {"MULTA", 7.0}, {"VALOR_MORA", 3.0}},
         "0000000047800", "0000000000000", "0000000001200"},
        {"discount and additions",
         {{"DIAS_ATRASO", 3.0}, {"MULTA", 6.0}, {"VALOR_MORA", 3.0}, {"DESCONTO", 10.0},
          {"DATA_DESCONTO1", diaRegistros(2026, 3, 20)}},
         "0000000049100", "0000000001000", "0000000000000"},
    };
    for (const Caso& k : casos) {
        Cenario240 c = cenarioHsbc();
        muda240(c.lote, "modalidade_pagamento", "31");
        muda240(c.arquivo, {{"MODALIDADE_PAGAMENTO", "31"}, {"VALOR_BRUTO", 490.0}, {"VALOR_DOCUMENTO", 500.0},
                            {"DIGITO_CODIGO_BARRA", "7"}, {"FATOR_VENCIMENTO", "1234"}});
        muda240(c.arquivo, k.mudancas);
        const Montado240 m(c);
        confereHsbc(hsbc::SegmentoJHsbc(m.remessa, *m.lot, itemHsbc(m)), {
            {1, 36, "3990001300001J000399971234" "0000050000"}, {37, 61, "1234567890123456789012345"},
            {92, 101, "20032026  "}, {102, 114, k.nominal}, {117, 129, k.desconto}, {132, 144, k.juros},
            {145, 152, "16032026"}, {155, 167, "0000000049000"}, {170, 182, std::string(13, '0')},
            {183, 202, "123                 "}, {225, 225, "N"},
        }, k.nome);
    }
}

TEST(RegistrosHsbc, TrailersCountRecordsAndLots)
{
    const Montado240 m(cenarioHsbc());
    confereHsbc(hsbc::TrailerLoteHsbc(m.remessa, *m.lot, 8, 150000),
                {{1, 41, "39900015         000008   000000000150000"}, {42, 240, std::string(199, ' ')}});
    Cenario240 c = cenarioHsbc();
    muda240(c.lote, "modalidade_pagamento", "30");
    const Montado240 b(c);
    confereHsbc(hsbc::TrailerLoteHsbc(b.remessa, *b.lot, 2, 0),
                {{18, 57, "000002   000000000000000 " + std::string(15, '0')}});
    confereHsbc(hsbc::TrailerArquivoHsbc(m.remessa, *m.lot, 14), {{1, 29, "39999999         000002000014"}});
}

// A value too long for its field stops the record naming the title and the field; nothing is cut
// that the layout does not cut.
TEST(RegistrosHsbc, AValueTooLongForItsFieldNamesTheTitleAndTheField)
{
    struct Caso {
        const char* coluna;
        const char* valor;
        const char* campo;
        std::function<std::string(const Montado240&)> registro;
    };
    const std::vector<Caso> casos{
        {"UF_FORNECEDOR", "MTX", "UF do favorecido",
         [](const Montado240& m) { return hsbc::SegmentoBHsbc(m.remessa, *m.lot, itemHsbc(m)); }},
        {"CONTA_CORRENTE_HSBC", "1234567890123", "Conta do favorecido",
         [](const Montado240& m) { return hsbc::SegmentoAHsbc(m.remessa, *m.lot, itemHsbc(m)); }},
        {"CAMPO_LIVRE", "12345678901234567890123456", "Código de barras: campo livre",
         [](const Montado240& m) { return hsbc::SegmentoJHsbc(m.remessa, *m.lot, itemHsbc(m)); }},
    };
    for (const Caso& k : casos) {
        Cenario240 c = cenarioHsbc();
        muda240(c.arquivo, k.coluna, k.valor);
        const Montado240 m(c);
        try {
            k.registro(m);
            ADD_FAILURE() << k.coluna << " was written";
        } catch (const rec::ErroCampo& e) {
            EXPECT_EQ(e.contexto(), "Título NF 4711") << k.coluna;
            EXPECT_EQ(e.campo(), k.campo);
        }
    }
}

} // namespace
