// The records of the generic CNAB 240 remittance, a table per record with the layout's figures:
// every line 240 characters, the common fields, the version table, both barcode rules of segment
// J, the tribute records adding up to the amount debited, and values that do not fit refused.
#include "banking/remittance/cnab240_registros.h"
#include "tests/banking/cenario_cnab240.h"

#include "platform/db/mem_table.h"
#include "platform/records/encoding.h"
#include "platform/records/record_file.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <optional>

using namespace orbek;
namespace rec = orbek::records;

namespace {

using namespace orbek::cenario240;

// Characters inicio..fim (1-based) of a line.
std::string trecho240(const std::string& linha, int inicio, int fim)
{
    const std::u32string t = utf8::decodifica(linha);
    return utf8::codifica(t.substr(static_cast<std::size_t>(inicio - 1), static_cast<std::size_t>(fim - inicio + 1)));
}

// The refusal of a record that must not be written; fails the test when it is written.
std::optional<rec::ErroCampo> recusa240(const std::function<void()>& escreve)
{
    try {
        escreve();
    } catch (const rec::ErroCampo& e) {
        return e;
    }
    ADD_FAILURE() << "no refusal";
    return std::nullopt;
}

using Registro240 = std::string (*)(const cnab240::Remessa&, const db::DataSet&, const cnab240::Item&);

std::string detalhe240(const Cenario240& c, Registro240 r)
{
    Montado240 m(c);
    return r(m.remessa, *m.lot, m.item);
}

struct Posicao240 {
    int inicio, fim;
    std::string esperado;
};

void confere240(const std::string& linha, const std::vector<Posicao240>& posicoes)
{
    ASSERT_EQ(utf8::comprimento(linha), 240u) << linha;
    for (const auto& p : posicoes)
        EXPECT_EQ(trecho240(linha, p.inicio, p.fim), p.esperado) << "positions " << p.inicio << "-" << p.fim;
}

std::string brancos240(std::size_t n) { return std::string(n, ' '); }

} // namespace

TEST(Cnab240Registros, EveryTableAddsUpTo240)
{
    for (const rec::Registro* r :
         {&cnab240::TabelaHeaderArquivo(), &cnab240::TabelaHeaderLote(), &cnab240::TabelaSegmentoA(),
          &cnab240::TabelaSegmentoB(), &cnab240::TabelaSegmentoJ(), &cnab240::TabelaSegmentoJ52(),
          &cnab240::TabelaSegmentoNDarf(), &cnab240::TabelaSegmentoNGps(), &cnab240::TabelaSegmentoNDarfSimples(),
          &cnab240::TabelaSegmentoO(), &cnab240::TabelaSegmentoW(), &cnab240::TabelaTrailerLote(),
          &cnab240::TabelaTrailerArquivo()}) {
        EXPECT_EQ(r->tamanho(), 240) << r->nome();
        EXPECT_EQ(r->campos().back().fim, 240) << r->nome();
    }
}

TEST(Cnab240Registros, FileHeaderTable)
{
    struct Caso {
        const char* rotulo;
        Colunas240 parametro, pagamento;
        std::vector<Posicao240> posicoes;
    };
    const Caso casos[] = {
        {"agreement of 12 characters whole; company and bank upper-cased without accents",
         {},
         {},
         {{1, 3, "341"}, {4, 7, "0000"}, {8, 8, "0"}, {9, 17, brancos240(9)}, {18, 18, "2"}, {19, 32, "12345678000190"},
          {33, 52, "ABC123456789" + brancos240(8)}, {53, 57, "01234"}, {58, 58, "5"}, {59, 70, "000000067890"},
          {71, 72, "X "}, {73, 102, "FRIGORIFICO SAO JOAO LTDA     "}, {103, 132, "BANCO ITAU" + brancos240(20)},
          {143, 143, "1"}, {144, 151, "15032026"}, {152, 157, "140509"}, {158, 163, "000042"},
          {164, 166, "089"}, {167, 171, "01600"}, {172, 191, brancos240(20)}, {192, 240, brancos240(49)}}},
        {"six-digit agreement, two-character account digit, PIX batch",
         {{"codigo_convenio_pagamento", "123456"}, {"digito_conta", "1p"}},
         {{"REMESSA_PIX", 1.0}},
         {{33, 52, "123456" + brancos240(14)}, {71, 72, "1P"}, {172, 191, "PIX" + brancos240(17)}}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.rotulo);
        Cenario240 s;
        muda240(s.parametro, c.parametro);
        muda240(s.pagamento, c.pagamento);
        Montado240 m(s);
        confere240(cnab240::HeaderArquivo(m.remessa), c.posicoes);
    }
}

TEST(Cnab240Registros, LotHeaderTableWithTheVersionTable)
{
    struct Caso {
        const char* rotulo;
        const char* banco;
        const char* modalidade;
        const char* convenio;
        std::vector<Posicao240> posicoes;
    };
    const Caso casos[] = {
        {"bank 41, credit: its own version", "041", "01", "ABC123456789",
         {{1, 3, "041"}, {4, 7, "0001"}, {8, 8, "1"}, {9, 9, "C"}, {10, 11, "20"}, {12, 13, "01"}, {14, 16, "010"},
          {33, 52, "ABC123456" + brancos240(11)}, {223, 224, "01"}}},
        {"any other bank, credit: 045", "341", "41", "123456",
         {{14, 16, "045"}, {33, 52, "000123456" + brancos240(11)}, {223, 224, "01"}}},
        {"boletos: 040, no service form", "41", "31", "123456", {{14, 16, "040"}, {223, 224, "  "}}},
        {"tributes: 012", "341", "16", "123456", {{14, 16, "012"}, {223, 224, "  "}}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.rotulo);
        Cenario240 s;
        muda240(s.parametro, "codigo_banco", c.banco);
        muda240(s.parametro, "VERSAO_LEIAUTE_ARQUIVO_PAGFOR", "10");
        muda240(s.parametro, "codigo_convenio_pagamento", c.convenio);
        muda240(s.lote, "modalidade_pagamento", c.modalidade);
        Montado240 m(s);
        const std::string l = cnab240::HeaderLote(m.remessa, *m.lot);
        confere240(l, c.posicoes);
        confere240(l, {{18, 18, "2"}, {19, 32, "12345678000190"}, {53, 57, "01234"}, {58, 58, "5"},
                    {59, 70, "000000067890"}, {71, 72, "X "}});
        confere240(l, {{73, 102, "FRIGORIFICO SAO JOAO LTDA     "}, {103, 142, brancos240(40)},
                    {143, 172, "RUA DAS FLORES, 100           "}, {193, 212, "SAO PAULO           "},
                    {213, 217, "01234"}, {218, 220, "567"}, {221, 222, "SP"}, {225, 240, brancos240(16)}});
    }
    // A modality outside the version table has no version: refused, naming the field.
    Cenario240 s;
    muda240(s.lote, "modalidade_pagamento", "99");
    Montado240 m(s);
    if (const auto e = recusa240([&] { (void)cnab240::HeaderLote(m.remessa, *m.lot); })) {
        EXPECT_EQ(e->contexto(), "Lote 1");
        EXPECT_EQ(e->campo(), "Versão do leiaute do lote");
    }
}

TEST(Cnab240Registros, SegmentATable)
{
    struct Caso {
        const char* rotulo;
        Colunas240 lote, arquivo;
        std::vector<Posicao240> posicoes;
    };
    const Caso casos[] = {
        {"credit: payment number D + key, amount in cents, no account kind",
         {},
         {{"VALOR_BRUTO", 1234.5}},
         {{1, 3, "341"}, {4, 7, "0001"}, {8, 8, "3"}, {9, 13, "00001"}, {14, 14, "A"}, {15, 17, "000"},
          {18, 20, "018"}, {21, 23, "001"}, {24, 28, "04321"}, {29, 29, "0"}, {30, 41, "000000098765"},
          {42, 43, "1x"}, {44, 73, "AGROPECUARIA ICARO" + brancos240(12)}, {74, 93, "D123" + brancos240(16)},
          {94, 101, "16032026"}, {102, 104, "BRL"}, {105, 119, std::string(15, '0')},
          {120, 134, "000000000123450"}, {135, 154, brancos240(20)}, {155, 177, std::string(23, '0')},
          {178, 217, brancos240(40)}, {218, 219, "01"}, {220, 224, "00005"}, {225, 226, "  "}, {227, 229, "   "},
          {230, 230, "0"}, {231, 240, brancos240(10)}}},
        {"an amount below half a cent writes zeros", {}, {{"VALOR_BRUTO", 0.004}}, {{120, 134, std::string(15, '0')}}},
        {"TED to another holder into a savings account of type 12: PP",
         {{"modalidade_pagamento", "41"}},
         {{"TIPO_CONTA_TITULO_PAGAR", "12"}},
         {{225, 226, "PP"}}},
        {"TED to the same holder, type 02: PP", {{"modalidade_pagamento", "43"}}, {{"TIPO_CONTA_TITULO_PAGAR", "02"}},
         {{225, 226, "PP"}}},
        {"TED into a current account: CC", {{"modalidade_pagamento", "41"}}, {{"TIPO_CONTA_TITULO_PAGAR", "01"}},
         {{225, 226, "CC"}}},
        {"credit into type 12: blanks", {{"modalidade_pagamento", "01"}}, {{"TIPO_CONTA_TITULO_PAGAR", "12"}},
         {{225, 226, "  "}}},
        {"transfer: T + its key, no clearing code",
         {},
         {{"TIPO", "T"}, {"SEQUENCIAL_ITEM_PAGAMENTO", 7.0}, {"CODIGO_COMPENSACAO", nullptr},
          {"DIGITO_CONTA_CORRENTE", "3"}},
         {{18, 20, "000"}, {42, 43, "3 "}, {74, 93, "T7" + brancos240(18)}}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.rotulo);
        Cenario240 s;
        muda240(s.lote, c.lote);
        muda240(s.arquivo, c.arquivo);
        confere240(detalhe240(s, cnab240::SegmentoA), c.posicoes);
    }
}

TEST(Cnab240Registros, SegmentBTable)
{
    struct Caso {
        const char* rotulo;
        Colunas240 arquivo;
        std::vector<Posicao240> posicoes;
    };
    const Caso casos[] = {
        {"company, postal code 01234-567 split 01234 / 567, deductions with the rebate",
         {{"ABATIMENTO", 5.0}, {"DESCONTO", 10.0}, {"DATA_DESCONTO1", diaRegistros(2026, 3, 16)},
          {"VALOR_MORA", 2.5}},
         {{1, 14, "3410001300002B"}, {15, 17, "   "}, {18, 18, "2"}, {19, 32, "98765432000110"},
          {33, 62, "ESTRADA VELHA, KM 3" + brancos240(11)}, {63, 82, brancos240(20)}, {83, 97, "ZONA RURAL     "},
          {98, 117, "UBERLANDIA" + brancos240(10)}, {118, 122, "01234"}, {123, 125, "567"}, {126, 127, "MG"},
          {128, 135, "20032026"}, {136, 150, "000000000099250"}, {151, 165, "000000000000500"},
          {166, 180, "000000000001500"}, {181, 195, "000000000000250"}, {196, 210, std::string(15, '0')},
          {211, 225, brancos240(15)}, {226, 232, "0000000"}, {233, 240, brancos240(8)}}},
        {"person; a postal code of seven digits gains its leading zero; an empty due date is the zero date",
         {{"TIPO_PESSOA_FAVORECIDO", "F"}, {"CEP_FORNECEDOR", "1234567"}, {"DATA_VENCIMENTO_SEM_FORMATO", nullptr}},
         {{18, 18, "1"}, {118, 122, "01234"}, {123, 125, "567"}, {128, 135, "30121899"}}},
        {"no postal code", {{"CEP_FORNECEDOR", nullptr}}, {{118, 122, "00000"}, {123, 125, "000"}}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.rotulo);
        Cenario240 s;
        s.sequencia = 2; // the B follows its A
        muda240(s.arquivo, c.arquivo);
        confere240(detalhe240(s, cnab240::SegmentoB), c.posicoes);
    }
}

TEST(Cnab240Registros, SegmentJTableWithBothBarcodeRules)
{
    struct Caso {
        const char* rotulo;
        Colunas240 arquivo;
        std::vector<Posicao240> posicoes;
    };
    const Caso casos[] = {
        {"boleto of 1500.00 with a stored barcode: stored digit and factor",
         {{"VALOR_BRUTO", 1500.0}, {"VALOR_DOCUMENTO", 1500.0}, {"CODIGO_BANCO_FORNECEDOR", "237"},
          {"DIGITO_CODIGO_BARRA", "6"}, {"FATOR_VENCIMENTO", "9876"}},
         {{18, 61, "2379698760000150000" "1234567890123456789012345"}}},
        {"VALOR_DOCUMENTO 0, due 2025-02-22: factor 1000 and the computed fifth digit",
         {{"CODIGO_BANCO_FORNECEDOR", "237"}, {"DATA_VENCIMENTO_ORIGINAL", diaRegistros(2025, 2, 22)}},
         {{18, 61, "23796100000000992501234567890123456789012345"}, {92, 99, "22022025"}}},
        {"a due date with a time of day counts its day alone",
         {{"CODIGO_BANCO_FORNECEDOR", "237"}, {"DATA_VENCIMENTO_ORIGINAL", diaRegistros(2025, 2, 22) + 0.75}},
         {{18, 61, "23796100000000992501234567890123456789012345"}}},
        {"due 2025-02-21: factor 9999",
         {{"CODIGO_BANCO_FORNECEDOR", "237"}, {"DATA_VENCIMENTO_ORIGINAL", diaRegistros(2025, 2, 21)}},
         {{23, 26, "9999"}}},
        {"a known barcode comes out with its digit 3",
         {{"CODIGO_BANCO_FORNECEDOR", "1"}, {"VALOR_BRUTO", 1.0},
          {"DATA_VENCIMENTO_ORIGINAL", diaRegistros(2007, 12, 31)}, {"CAMPO_LIVRE", "0500940144816060680935031"}},
         {{18, 61, "00193373700000001000500940144816060680935031"}}},
        {"discount 10.00 and interest 2.50 on 992.50: nominal, deductions, additions",
         {{"DESCONTO", 10.0}, {"DATA_DESCONTO1", diaRegistros(2026, 3, 16)}, {"VALOR_MORA", 2.5}},
         {{1, 17, "3410001300001J000"}, {62, 91, "AGROPECUARIA ICARO" + brancos240(12)}, {92, 99, "20032026"},
          {100, 114, "000000000100000"}, {115, 129, "000000000001000"}, {130, 144, "000000000000250"},
          {145, 152, "16032026"}, {153, 167, "000000000099250"}, {168, 182, std::string(15, '0')},
          {183, 202, "D123" + brancos240(16)}, {203, 222, brancos240(20)}, {223, 224, "09"}, {225, 240, brancos240(16)}}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.rotulo);
        Cenario240 s;
        muda240(s.lote, "modalidade_pagamento", "31");
        muda240(s.arquivo, c.arquivo);
        confere240(detalhe240(s, cnab240::SegmentoJ), c.posicoes);
    }
    // Stored parts whose digit disagrees with the code, or a free field that is not digits, are
    // never written.
    for (const Colunas240& errado : {Colunas240{{"DIGITO_CODIGO_BARRA", "7"}}, Colunas240{{"CAMPO_LIVRE", "abç45"}}}) {
        Cenario240 s;
        muda240(s.lote, "modalidade_pagamento", "31");
        muda240(s.arquivo, {{"VALOR_DOCUMENTO", 1500.0}, {"CODIGO_BANCO_FORNECEDOR", "237"}, {"DIGITO_CODIGO_BARRA", "6"},
                            {"FATOR_VENCIMENTO", "9876"}});
        muda240(s.arquivo, errado);
        EXPECT_THROW(detalhe240(s, cnab240::SegmentoJ), rec::ErroCampo);
    }
}

TEST(Cnab240Registros, SegmentJRefusesABarcodeItCannotBuild)
{
    struct Caso {
        const char* rotulo;
        Colunas240 arquivo;
        const char* campo;
    };
    const Caso casos[] = {
        {"no due date", {{"DATA_VENCIMENTO_ORIGINAL", nullptr}}, "Código de barras"},
        {"due before 1997-10-07", {{"DATA_VENCIMENTO_ORIGINAL", diaRegistros(1997, 10, 6)}}, "Código de barras"},
        {"a stored factor of five digits",
         {{"VALOR_DOCUMENTO", 10.0}, {"FATOR_VENCIMENTO", "10000"}, {"DIGITO_CODIGO_BARRA", "1"}},
         "Fator de vencimento"},
        {"a free field of 26 characters", {{"CAMPO_LIVRE", "12345678901234567890123456"}}, "Campo livre"},
        {"a favoured bank of four digits", {{"CODIGO_BANCO_FORNECEDOR", "2370"}}, "Banco favorecido"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.rotulo);
        Cenario240 s;
        muda240(s.arquivo, c.arquivo);
        if (const auto e = recusa240([&] { (void)detalhe240(s, cnab240::SegmentoJ); })) {
            EXPECT_EQ(e->contexto(), "Título NF 4711");
            EXPECT_EQ(e->campo(), c.campo);
        }
    }
}

TEST(Cnab240Registros, SegmentJ52Table)
{
    Cenario240 s;
    s.sequencia = 2;
    confere240(detalhe240(s, cnab240::SegmentoJ52),
            {{1, 17, "3410001300002J 00"}, {18, 19, "52"}, {20, 20, "2"}, {21, 35, "012345678000190"},
             {36, 75, "FRIGORIFICO SAO JOAO" + brancos240(20)}, {76, 76, "2"}, {77, 91, "098765432000110"},
             {92, 131, "AGROPECUARIA ICARO" + brancos240(22)}, {132, 132, "1"}, {133, 147, "000012345678901"},
             {148, 187, "JOSE DA CONCEICAO" + brancos240(23)}, {188, 240, brancos240(53)}});
}

TEST(Cnab240Registros, SegmentNAddsUpToTheAmountDebited)
{
    struct Caso {
        const char* rotulo;
        const char* modalidade;
        Colunas240 arquivo;
        std::vector<Posicao240> posicoes;
    };
    const Caso casos[] = {
        {"late DARF: principal = total - fine - interest", "16",
         {{"VALOR_BRUTO", 1100.0}, {"MULTA", 50.0}, {"VALOR_MORA", 30.0}, {"VALOR_OUTRAS_ENTIDADES", 20.0}},
         {{1, 17, "3410001300001N000"}, {18, 37, "D123" + brancos240(16)}, {38, 57, brancos240(20)},
          {58, 87, "FRIGORIFICO SAO JOAO" + brancos240(10)}, {88, 95, "16032026"}, {96, 110, "000000000110000"},
          {111, 116, "5952  "}, {117, 118, "01"}, {119, 132, "12345678000190"}, {133, 134, "16"},
          {135, 142, "28022026"}, {143, 159, "REF77" + brancos240(12)}, {160, 174, "000000000100000"},
          {175, 189, "000000000005000"}, {190, 204, "000000000005000"}, {205, 212, "20032026"},
          {213, 240, brancos240(28)}}},
        {"GPS: INSS value = total - other entities", "17",
         {{"VALOR_BRUTO", 500.0}, {"VALOR_OUTRAS_ENTIDADES", 100.0}, {"EXERCICIO", "032026"}},
         {{96, 110, "000000000050000"}, {133, 134, "17"}, {135, 140, "032026"}, {141, 155, "000000000040000"},
          {156, 170, "000000000010000"}, {171, 185, std::string(15, '0')}, {186, 240, brancos240(55)}}},
        {"DARF Simples 450.00 on 10000.00: 4.50 %", "18",
         {{"VALOR_BRUTO", 450.0}},
         {{133, 134, "18"}, {135, 142, "28022026"}, {143, 157, "000000001000000"}, {158, 164, "0000450"},
          {165, 179, "000000000045000"}, {180, 209, std::string(30, '0')}, {210, 240, brancos240(31)}}},
        {"late DARF Simples: the percentage of the principal", "18",
         {{"VALOR_BRUTO", 500.0}, {"MULTA", 30.0}, {"VALOR_MORA", 20.0}},
         {{96, 110, "000000000050000"}, {158, 164, "0000450"}, {165, 179, "000000000045000"},
          {180, 194, "000000000003000"}, {195, 209, "000000000002000"}}},
        {"a half of the last digit goes to the even neighbour (2.5 -> 2)", "18",
         {{"VALOR_BRUTO", 1.0}, {"VALOR_RECEITA_BRUTA_ACUMULADA", 4000.0}}, {{158, 164, "0000002"}}},
        {"a half of the last digit goes to the even neighbour (7.5 -> 8)", "18",
         {{"VALOR_BRUTO", 3.0}, {"VALOR_RECEITA_BRUTA_ACUMULADA", 4000.0}}, {{158, 164, "0000008"}}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.rotulo);
        Cenario240 s;
        muda240(s.lote, "modalidade_pagamento", c.modalidade);
        muda240(s.arquivo, c.arquivo);
        confere240(detalhe240(s, cnab240::SegmentoN), c.posicoes);
    }
}

TEST(Cnab240Registros, SegmentNRefusesWhatItCannotWrite)
{
    struct Caso {
        const char* rotulo;
        const char* modalidade;
        Colunas240 arquivo;
        const char* campo;
    };
    const Caso casos[] = {
        {"DARF Simples without gross revenue", "18", {{"VALOR_RECEITA_BRUTA_ACUMULADA", 0.0}},
         "Percentual sobre a receita bruta"},
        {"fine and interest above the total", "16", {{"VALOR_BRUTO", 10.0}, {"MULTA", 20.0}}, "Valor principal"},
        {"other entities above the GPS total", "17", {{"VALOR_BRUTO", 10.0}, {"VALOR_OUTRAS_ENTIDADES", 20.0}},
         "Valor do INSS"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.rotulo);
        Cenario240 s;
        muda240(s.lote, "modalidade_pagamento", c.modalidade);
        muda240(s.arquivo, c.arquivo);
        if (const auto e = recusa240([&] { (void)detalhe240(s, cnab240::SegmentoN); })) {
            EXPECT_EQ(e->contexto(), "Título NF 4711");
            EXPECT_EQ(e->campo(), c.campo);
        }
    }
    Cenario240 s;
    muda240(s.lote, "modalidade_pagamento", "11");
    EXPECT_THROW((void)detalhe240(s, cnab240::SegmentoN), rec::ErroTabela);
}

TEST(Cnab240Registros, FgtsBillWritesOAndWWithConsecutiveSequences)
{
    Cenario240 s;
    muda240(s.lote, "modalidade_pagamento", "11");
    muda240(s.arquivo, "VALOR_BRUTO", 321.0);
    s.sequencia = 5;
    confere240(detalhe240(s, cnab240::SegmentoO),
            {{1, 17, "3410001300005O000"}, {18, 61, "85890000010-5 00000001234" + brancos240(19)},
             {62, 91, "AGROPECUARIA ICARO" + brancos240(12)}, {92, 99, "20032026"}, {100, 107, "16032026"},
             {108, 122, "000000000032100"}, {123, 142, "D123" + brancos240(16)}, {143, 162, "Nº 77" + brancos240(15)},
             {163, 240, brancos240(78)}});
    s.sequencia = 6;
    confere240(detalhe240(s, cnab240::SegmentoW),
            {{1, 3, "237"}, {4, 8, "00013"}, {9, 13, "00006"}, {14, 16, "W11"}, {17, 176, brancos240(160)},
             {177, 178, "01"}, {179, 187, "123456789"}, {188, 189, "12"}, {190, 240, brancos240(51)}});
}

TEST(Cnab240Registros, TrailersTable)
{
    Cenario240 s;
    Montado240 m(s);
    confere240(cnab240::TrailerLote(m.remessa, *m.lot, 6, 123450),
            {{1, 8, "34100015"}, {9, 17, brancos240(9)}, {18, 23, "000006"}, {24, 41, "000000000000123450"},
             {42, 65, std::string(24, '0')}, {66, 240, brancos240(175)}});
    confere240(cnab240::TrailerArquivo(m.remessa, *m.lot, 14),
            {{1, 8, "34199999"}, {9, 17, brancos240(9)}, {18, 23, "000002"}, {24, 29, "000014"},
             {30, 35, "000000"}, {36, 240, brancos240(205)}});
}

TEST(Cnab240Registros, AValueLongerThanItsFieldStopsNamingTitleRecordAndField)
{
    struct Caso {
        const char* rotulo;
        Colunas240 parametro, arquivo;
        Registro240 registro;
        const char* contexto;
        const char* nomeRegistro;
        const char* campo;
    };
    const Caso casos[] = {
        {"favoured bank of four digits", {}, {{"CODIGO_BANCO_FORNECEDOR", "1234"}}, cnab240::SegmentoA,
         "Título NF 4711", "Segmento A", "Banco do favorecido"},
        {"payment key past 20 characters", {}, {{"SEQUENCIAL_ITEM_PAGAMENTO", "12345678901234567890"}},
         cnab240::SegmentoA, "Título NF 4711", "Segmento A", "Número do pagamento"},
        {"a state of three letters", {}, {{"UF_FORNECEDOR", "MGX"}}, cnab240::SegmentoB, "Título NF 4711",
         "Segmento B", "UF do favorecido"},
        {"a transfer's paying bank of four digits", {{"codigo_banco", "3410"}},
         {{"TIPO", "T"}, {"SEQUENCIAL_ITEM_PAGAMENTO", 9.0}}, cnab240::SegmentoA, "Item T9", "Segmento A", "Banco"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.rotulo);
        Cenario240 s;
        muda240(s.parametro, c.parametro);
        muda240(s.arquivo, c.arquivo);
        if (const auto e = recusa240([&] { (void)detalhe240(s, c.registro); })) {
            EXPECT_EQ(e->contexto(), c.contexto);
            EXPECT_EQ(e->registro(), c.nomeRegistro);
            EXPECT_EQ(e->campo(), c.campo);
        }
    }
    // The file header's agreement code is not cut either.
    Cenario240 s;
    muda240(s.parametro, "codigo_convenio_pagamento", "123456789012345678901");
    Montado240 m(s);
    EXPECT_THROW((void)cnab240::HeaderArquivo(m.remessa), rec::ErroCampo);
}

TEST(Cnab240Registros, RecordsLeaveAsWindows1252LinesEndedByCrLf)
{
    QTemporaryDir dir;
    const auto caminho = std::filesystem::path(dir.path().toStdString()) / "PG160300.REM";
    Cenario240 s;
    muda240(s.lote, "modalidade_pagamento", "11");
    Montado240 m(s);
    {
        rec::ArquivoRegistros a(caminho);
        a.escreve(cnab240::HeaderArquivo(m.remessa));
        a.escreve(cnab240::SegmentoO(m.remessa, *m.lot, m.item));
        a.fecha();
    }
    const rec::ArquivoLido lido(caminho);
    ASSERT_EQ(lido.quantidade(), 2u);
    EXPECT_TRUE(lido.todasCrLf());
    EXPECT_EQ(lido.bytes(1).size(), 240u);
    EXPECT_EQ(lido.bytes(2).size(), 240u);
    EXPECT_EQ(lido.bytes(2).substr(142, 5), std::string("N\xBA 77")); // "Nº 77", one byte for º
}
