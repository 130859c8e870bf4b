// Bradesco's supplier-payment file of 500-character records: the additions and discounts of an
// item, the header, detail and trailer at their positions for each kind of item, the refusals of
// values that would shift a line, the re-check of the file's values and line count, and the round
// trip of a batch of every modality written, re-checked and read back.
#include "banking/remittance/pagfor_bradesco.h"
#include "banking/remittance/verifica_arquivo_remessa.h"
#include "platform/records/record_file.h"
#include "tests/banking/cenario_pagfor.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>
#include <functional>

namespace orbek::test {
namespace {

using cenario240::Colunas240;
using cenario240::diaRegistros;
using cenario240::muda240;
using cenariopagfor::CenarioPagfor;
using cenariopagfor::tabelaPagfor;

// The rows of a scenario as data sets, and the records over them.
struct MontadoPagfor {
    // Builds one-row tables for the payment and the parameters and a table with the items, then
    // the record writer over them, so that tests can ask for a single Header, Detalhe or Trailer
    // line.
    MontadoPagfor(const CenarioPagfor& c, const std::vector<Colunas240>& itens)
        : pag(cenario240::umaLinha240(c.pagamento)), par(cenario240::umaLinha240(c.parametro)), arq(tabelaPagfor(itens)),
          registros(*pag, *par, *arq, c.agora) {}
    // Declared before registros because members are built in declaration order, whatever the
    // initialiser list says, and these three pointers are dereferenced to construct registros.
    std::unique_ptr<db::MemTable> pag, par, arq;
    pagfor::RegistrosPagfor registros;
};

std::string detalhePagfor(const CenarioPagfor& c, const Colunas240& item) {
    MontadoPagfor m(c, {item});
    std::int64_t valor = 0;
    return m.registros.Detalhe(2, valor);
}

// Positions count from 1 and both ends are included: 495 to 500 becomes substr(494, 6). If the
// line ends before inicio - 1 substr throws, and if it ends inside the range the text comes back
// shorter, so callers assert the 500 characters first.
std::string posicoesPagfor(const std::string& linha, int inicio, int fim) {
    return linha.substr(static_cast<std::size_t>(inicio - 1), static_cast<std::size_t>(fim - inicio + 1));
}

TEST(PagforBradesco, AdditionsAndDiscounts) {
    const db::DateTime pagamento = diaRegistros(2026, 3, 16);
    // Starting point of each row: a title of modality 01 for 100.00, due on 20 March, four days
    // after payment.
    auto base = [] {
        pagfor::ColunasAcrescimoDesconto c;
        c.Tipo = "D";
        c.Modalidade = "01";
        c.ValorBruto = 100;
        c.TipoDesconto = "V";
        c.DataVencimentoOriginal = diaRegistros(2026, 3, 20);
        return c;
    };
    struct Caso {
        const char* rotulo;
        std::function<void(pagfor::ColunasAcrescimoDesconto&)> muda;
        // In cents, the addition first and the discount second.
        pagfor::AcrescimoDesconto esperado;
    };
    // An expired fixed discount falls away but the daily one stays: 10.00 + 4 days x 1.00 = 1400.
    // A fine counts once the item is late: expenses of 2.00 and a fine of 1.00 give 200 on time
    // and 300 late. A transfer, or a boleto whose document value is zero, gives zero for both
    // whatever its other columns hold.
    const Caso casos[] = {
        {"nothing", [](auto&) {}, {0, 0}},
        {"rebate and fixed discount valid on the payment date",
         [&](auto& c) { c.Abatimento = 10; c.Desconto = 5; c.DataDesconto1 = pagamento; }, {0, 1500}},
        {"rebate, discount expired: the daily discount instead",
         [&](auto& c) { c.Abatimento = 10; c.Desconto = 5; c.DataDesconto1 = diaRegistros(2026, 3, 15); c.DescontoDiario = 1; },
         {0, 1400}},
        {"fixed discount and daily discount of 1.00 due three days after payment",
         [](auto& c) { c.Desconto = 5; c.DataDesconto1 = diaRegistros(2026, 3, 17); c.DescontoDiario = 1;
                       // Three days here, and the discount date of 17 March is still ahead of the
                       // payment, so both discounts add up: 500 + 3 x 100 = 800.
                       c.DataVencimentoOriginal = diaRegistros(2026, 3, 19); }, {0, 800}},
        {"percentage discount", [&](auto& c) { c.TipoDesconto = "P"; c.Desconto = 2.5; c.DataDesconto1 = pagamento; }, {0, 250}},
        {"daily discount of a title due before payment", [](auto& c) { c.DescontoDiario = 1;
                       // From the 16th back to the 10th is -6 days; the discount must stop at
                       // zero, not turn into -600.
                       c.DataVencimentoOriginal = diaRegistros(2026, 3, 10); }, {0, 0}},
        {"expenses on time", [](auto& c) { c.Despesas = 2; c.Multa = 1; }, {200, 0}},
        {"late with expenses and a fine: the interest is not added",
         [](auto& c) { c.Despesas = 2; c.Multa = 1; c.DiasAtraso = 4; c.MoraDiaria = 0.5; c.ValorMora = 2; }, {300, 0}},
        {"late with expenses, no fine: the interest", [](auto& c) { c.Despesas = 2; c.DiasAtraso = 4; c.MoraDiaria = 0.5;
                       // Next to expenses, the interest joins when there is no fine: 200 + 200 =
                       // 400. In the row before, the fine takes its place: 200 + 100 = 300.
                       c.ValorMora = 2; }, {400, 0}},
        {"late without expenses: fine and interest", [](auto& c) { c.Multa = 1; c.DiasAtraso = 4; c.MoraDiaria = 0.5;
                       // ValorMora is 2.50 while 4 days x 0.50 would be 2.00; the expected 100 +
                       // 250 = 350 shows that the ready-made column counts, not the product.
                       c.ValorMora = 2.5; }, {350, 0}},
        {"transfer", [&](auto& c) { c.Tipo = "T"; c.Despesas = 2; c.Abatimento = 10; }, {0, 0}},
        {"boleto without document value", [&](auto& c) { c.Modalidade = "31"; c.Despesas = 2; c.Abatimento = 10; }, {0, 0}},
        {"boleto with document value", [&](auto& c) { c.Modalidade = "31"; c.ValorDocumento = 100; c.Abatimento = 10; },
         {0, 1000}},
    };
    for (const Caso& c : casos) {
        auto item = base();
        c.muda(item);
        EXPECT_EQ(pagfor::CalculaAcrescimoDesconto(item, pagamento), c.esperado) << c.rotulo;
    }
}

TEST(PagforBradesco, HeaderAndTrailer) {
    CenarioPagfor c;
    MontadoPagfor m(c, {c.titulo});
    const std::string h = m.registros.Header();
    ASSERT_EQ(h.size(), 500u);
    // Position 10 holds 2 and the fifteen digits after it are a fourteen-digit CNPJ with a zero on
    // the left.
    EXPECT_EQ(posicoesPagfor(h, 1, 25), "0123456782012345678000190");
    EXPECT_EQ(posicoesPagfor(h, 26, 65), "FRIGORIFICO SAO JOAO LTDA" + std::string(15, ' '));
    // Adjacent literals join into one string, split here by field: 2 + 1 + 5 + 5 + 8 + 6
    // characters, 13 blanks and a zero make the 41 of 66-106.
    EXPECT_EQ(posicoesPagfor(h, 66, 106), "20" "1" "00042" "00000" "20260315" "140509" + std::string(13, ' ') + "0");
    EXPECT_EQ(posicoesPagfor(h, 107, 494), std::string(388, ' '));
    EXPECT_EQ(posicoesPagfor(h, 495, 500), "000001");

    // The line count 5 goes to 2-7 in six digits and again to 495-500; the total of 123456 cents
    // fills 8-24, seventeen digits with zeros on the left.
    const std::string t = m.registros.Trailer(5, 123456);
    ASSERT_EQ(t.size(), 500u);
    EXPECT_EQ(posicoesPagfor(t, 1, 24), "900000500000000000123456");
    EXPECT_EQ(posicoesPagfor(t, 25, 494), std::string(470, ' '));
    EXPECT_EQ(posicoesPagfor(t, 495, 500), "000005");
}

TEST(PagforBradesco, DetailFieldsByKindOfItem) {
    struct Esperado {
        int inicio, fim;
        std::string texto;
    };
    struct Caso {
        const char* rotulo;
        // Columns to change on the scenario's title, which pays 100.10 to a company with an
        // account at bank 237.
        Colunas240 mudancas;
        // A row checks just the ranges its case is about; the first row, without changes, covers
        // the widest stretch and is the reference for the others.
        std::vector<Esperado> esperado;
    };
    // As wide as 374-413, whose content depends on the modality: a boleto can put its 25-character
    // free field, check digit and currency there, a cheque its instruction, while an account
    // credit leaves it blank.
    const std::string brancos40(40, ' ');
    // For the titles, 195-204 is payment + discount - addition: 10010 + 1500 = 11510, or 10010 -
    // 300 = 9710 when late. The discount is written at 220-234 and the addition at 235-249. When
    // both exist just the discount is written, yet the value nets both: 10010 + 500 - 200 = 10310.
    // The Bradesco boleto takes VALOR_DOCUMENTO instead: 120.00 gives 0000012000. With a discount
    // but no DATA_DESCONTO, 182-189 repeats the due date.
    const Caso casos[] = {
        {"credit to a Bradesco account",
         {},
         {{1, 17, "12011444777000161"}, {18, 47, "AGROPECUARIA ICARO LTDA       "},
          {48, 95, "RODOVIA BR-070, KM 40" + std::string(19, ' ') + "78600000"},
          {96, 119, std::string("237") + "01234" + "5" + "0000000045678" + "9 "},
          {120, 150, "D123            000000000000000"},
          {166, 194, "202603202026030100000000" "0" "0000"}, {195, 249, "0000010010000000000010010" + std::string(30, '0')},
          {250, 265, "010000012345  01"}, {266, 295, "20260316   01" + std::string(10, ' ') + "000    "}, {374, 415, brancos40 + "00"},
          {416, 450, "123-4/5" + std::string(28, ' ')}, {473, 500, "00000 10000077        000002"}}},
        {"rebate 10.00 and fixed discount 5.00 valid on the payment date",
         {{"ABATIMENTO", 10.0}, {"DESCONTO", 5.0}, {"DATA_DESCONTO1", diaRegistros(2026, 3, 16)}, {"DATA_DESCONTO", "20260316"}},
         {{182, 189, "20260316"}, {195, 204, "0000011510"}, {220, 249, "000000000001500000000000000000"}}},
        {"no discount date: the due date goes with a discount",
         {{"DESCONTO", 5.0}, {"DESCONTO_DIARIO", 1.0}, {"DATA_DESCONTO1", diaRegistros(2026, 3, 17)},
          {"DATA_VENCIMENTO_ORIGINAL", diaRegistros(2026, 3, 19)}},
         {{182, 189, "20260320"}, {220, 234, "000000000000800"}}},
        {"late with expenses 2.00 and fine 1.00",
         {{"DESPESAS", 2.0}, {"MULTA", 1.0}, {"DIAS_ATRASO", 4.0}, {"MORA_DIARIA", 0.5}, {"VALOR_MORA", 2.0}},
         {{195, 204, "0000009710"}, {220, 249, "000000000000000000000000000300"}}},
        {"a discount and an addition: only the discount",
         {{"DESPESAS", 2.0}, {"ABATIMENTO", 5.0}},
         {{195, 204, "0000010310"}, {220, 249, "000000000000500000000000000000"}}},
        {"transfer",
         {{"TIPO", "T"}, {"SEQUENCIAL_ITEM_PAGAMENTO", 7.0}, {"NUMERO_TITULO", "TRF 0001/Suprimento"},
          {"RAZAO_SOCIAL_FAVORECIDO", "Filial Rondonópolis"}, {"TIPO_PESSOA_FAVORECIDO", "J"},
          {"CNPJ_FAVORECIDO", "60.746.948/0001-12"}, {"DESPESAS", 2.0}},
         {{1, 47, "12060746948000112FILIAL RONDONOPOLIS           "}, {48, 95, std::string(40, ' ') + "00000000"},
          {120, 135, "T7              "}, {195, 204, "0000000000"}, {235, 249, std::string(15, '0')},
          {250, 261, "010000000000"}}},
        {"boleto of Bradesco",
         {{"MODALIDADE_PAGAMENTO", "31"}, {"CARTEIRA", 9.0}, {"NOSSO_NUMERO", "12345678901"}, {"FATOR_VENCIMENTO", 9876.0},
          {"VALOR_DOCUMENTO", 120.0}, {"CAMPO_LIVRE", "0123456789012345678901234"}, {"DIGITO_CODIGO_BARRA", 7.0}},
         {{96, 150, std::string("237") + "01234" + "5" + "0000000045678" + "9 " + "D123            " + "009" + "012345678901"},
          {191, 204, "98760000012000"},
          {250, 251, "04"}, {252, 261, "0000000000"}, {264, 265, "31"},
          {374, 413, "012345678901234567890123479" + std::string(13, ' ')}, {479, 479, "0"}}},
        {"boleto of another bank",
         {{"MODALIDADE_PAGAMENTO", "31"}, {"CODIGO_BANCO_FORNECEDOR", 341.0}, {"CARTEIRA", 9.0}, {"NOSSO_NUMERO", "1"},
          {"FATOR_VENCIMENTO", 9876.0}, {"VALOR_DOCUMENTO", 120.0}, {"CAMPO_LIVRE", "acucar"}, {"DIGITO_CODIGO_BARRA", 7.0}},
         {{96, 150, "34100000 0000000000000  D123            000000000000000"},
          {374, 413, "ACUCAR" + std::string(19, ' ') + "79" + std::string(13, ' ')}}},
        {"tracked boleto of another bank",
         {{"MODALIDADE_PAGAMENTO", "30"}, {"CODIGO_BANCO_FORNECEDOR", 341.0}, {"CODIGO_RASTREAMENTO", " RASTRO-77 "},
          {"CAMPO_LIVRE", "livre"}, {"DIGITO_CODIGO_BARRA", 3.0}, {"MOEDA", "9"}, {"RECONHECIMENTO_DIVIDA", "S"},
          {"CODIGO_MOTIVO_ALEGACAO", "12"}},
         {{96, 135, "34100000 0000000000000  RASTRO-77       "}, {289, 289, "5"},
          {374, 413, "LIVRE" + std::string(20, ' ') + "39S 12  " + std::string(7, ' ')}}},
        {"tracked boleto of Bradesco",
         {{"MODALIDADE_PAGAMENTO", "30"}, {"CODIGO_RASTREAMENTO", "R1"}, {"CAMPO_LIVRE", "livre"}},
         {{96, 119, "23700000 0000000000000  "}, {374, 413, brancos40}}},
        {"cheque",
         {{"MODALIDADE_PAGAMENTO", "02"}, {"CODIGO_BANCO_FORNECEDOR", 341.0}, {"CONTA_CORRENTE", nullptr},
          {"INSTRUCAO", "Entregar na portaria, após as 14h"}},
         {{96, 119, std::string("237") + "01234" + "5" + std::string(13, '0') + "  "},
          {374, 413, "ENTREGAR NA PORTARIA, APOS AS 14H       "}}},
        {"DOC to another bank",
         {{"MODALIDADE_PAGAMENTO", "03"}, {"CODIGO_BANCO_FORNECEDOR", 1.0}, {"CAMPO_LIVRE", "ção"}},
         {{96, 98, "001"}, {374, 413, "C0000000" "1CC" + std::string(29, ' ')}, {479, 479, "0"}}},
        {"natural-person supplier",
         {{"TIPO_PESSOA", "F"}, {"CPF_FORNECEDOR", "529982247000025"}},
         {{1, 17, "11529982247000025"}}},
        {"title of origin L", {{"ORIGEM", "L"}}, {{473, 477, "00298"}}},
        {"document type 02 of modality 01", {{"TIPO_DOCUMENTO", "02"}}, {{250, 261, "020000000000"}}},
    };
    for (const Caso& c : casos) {
        CenarioPagfor s;
        muda240(s.titulo, c.mudancas);
        const std::string l = detalhePagfor(s, s.titulo);
        // Stops the test on a wrong length, since the positions after the fault would all be off
        // and the range checks would report noise.
        ASSERT_EQ(l.size(), 500u) << c.rotulo;
        for (const Esperado& e : c.esperado)
            EXPECT_EQ(posicoesPagfor(l, e.inicio, e.fim), e.texto) << c.rotulo << " at " << e.inicio << "-" << e.fim;
    }
}

TEST(PagforBradesco, ValuesThatWouldShiftTheLineAreRefusedNamingTheTitleAndField) {
    struct Caso {
        Colunas240 mudancas;
        std::string campo;
    };
    // The agency digit has one position and gets two characters; the account has thirteen and gets
    // fourteen; the sixteen-digit item number, with its D in front, needs seventeen characters
    // where 120-135 holds sixteen. The inscription of a natural person is expected in fifteen
    // digits, as 529982247000025, so the bare eleven digits are refused just like an empty column.
    const Caso casos[] = {
        {{{"DIGITO_AGENCIA_FORNECEDOR", "12"}}, "Dígito da agência do favorecido"},
        {{{"CONTA_CORRENTE", "12345678901234"}}, "Conta do favorecido"},
        {{{"SEQUENCIAL_ITEM_PAGAMENTO", 1234567890123456.0}}, "Número do pagamento"},
        {{{"TIPO_PESSOA", "F"}, {"CPF_FORNECEDOR", nullptr}}, "Inscrição do favorecido"},
        {{{"TIPO_PESSOA", "F"}, {"CPF_FORNECEDOR", "52998224725"}}, "Inscrição do favorecido"},
        {{{"MODALIDADE_PAGAMENTO", "99"}}, "Modalidade de pagamento"},
        {{{"MODALIDADE_PAGAMENTO", "03"}, {"FINALIDADE_DOC", "00005"}}, "Finalidade do DOC/TED"},
    };
    for (const Caso& c : casos) {
        CenarioPagfor s;
        muda240(s.titulo, c.mudancas);
        try {
            detalhePagfor(s, s.titulo);
            // Reached only when no exception came out; without it a row that is wrongly accepted
            // would pass unnoticed.
            ADD_FAILURE() << c.campo << ": no refusal";
        } catch (const records::ErroCampo& e) {
            EXPECT_EQ(e.contexto(), "Título 123-4/5");
            EXPECT_EQ(e.campo(), c.campo);
        }
    }
}

class ArquivoPagforTest : public ::testing::Test {
protected:
    // Writes the items as one file and re-checks it as the run would.
    ResultadoVerificacaoRemessa escreve(const std::vector<Colunas240>& itens, pagfor::TotaisPagfor* totais = nullptr) {
        CenarioPagfor c;
        MontadoPagfor m(c, itens);
        {
            // The inner block and fecha() end the writing before the check opens the same path, so
            // that it reads a complete file.
            records::ArquivoRegistros a(caminho);
            t = pagfor::EscreveArquivoPagfor(a, *m.pag, *m.par, *m.arq, c.agora);
            a.fecha();
        }
        if (totais) *totais = t;
        // Summed straight from the input columns, apart from the writer's own Centavos, so the
        // check gets a second total that doesn't depend on what was written. Columns with other
        // names are skipped.
        double esperado = 0;
        for (const auto& i : itens)
            for (const auto& [n, v] : i)
                if (n == "VALOR_BRUTO") esperado += v.toDouble();
        // The three figures are the detail count, the total written and the total expected; the
        // cents are divided by 100 to match the unit of VALOR_BRUTO.
        return VerificaArquivoRemessa("237", "CNAB 500", caminho,
                                      {static_cast<double>(t.Detalhes), static_cast<double>(t.Centavos) / 100.0, esperado},
                                      pagfor::PosicoesValoresPagfor());
    }
    // Must stand before caminho, whose initialiser calls dir.filePath. GoogleTest builds a new
    // fixture for each test, so each has its own directory, removed when dir is destroyed.
    QTemporaryDir dir;
    std::string caminho = dir.filePath("PG150300.REM").toStdString();
    // Holds the totals of the last escreve call, for a test to compare with the file.
    pagfor::TotaisPagfor t;
};

TEST_F(ArquivoPagforTest, ThreeTitlesMakeFiveLinesAndTheTrailerCountsAndSumsThem) {
    CenarioPagfor c;
    std::vector<Colunas240> itens(3, c.titulo);
    // The untouched first title pays 100.10, so the total is 100.10 + 250.25 + 0.05 = 350.40, the
    // 35040 cents expected both in the trailer and in t.
    muda240(itens[1], {{"SEQUENCIAL_ITEM_PAGAMENTO", 124.0}, {"VALOR_BRUTO", 250.25}});
    muda240(itens[2], {{"SEQUENCIAL_ITEM_PAGAMENTO", 125.0}, {"VALOR_BRUTO", 0.05}});
    EXPECT_FALSE(escreve(itens).Erro());
    const records::ArquivoLido lido(caminho);
    ASSERT_EQ(lido.quantidade(), 5u);
    EXPECT_TRUE(lido.todasCrLf());
    for (std::size_t n = 1; n <= 5; ++n) {
        EXPECT_EQ(lido.bytes(n).size(), 500u);
        // Five fixed zeros are enough because n stays a single digit here.
        EXPECT_EQ(lido.campo(n, 495, 500), "00000" + std::to_string(n));
    }
    // The count includes the header and the trailer itself: three details give 000005.
    EXPECT_EQ(lido.campo(5, 1, 24), "900000500000000000035040");
    EXPECT_EQ(t.Detalhes, 3);
    EXPECT_EQ(t.Centavos, 35040);
}

TEST_F(ArquivoPagforTest, TheRecheckReadsThePaymentValuesTheTrailerTotalAndItsLineCount) {
    CenarioPagfor c;
    const std::vector<Colunas240> itens(2, c.titulo);
    struct Caso {
        const char* rotulo;
        std::size_t linha;
        int posicao;
        std::string texto;
        const char* mensagem;
    };
    // Each row replaces one digit. Position 215 turns 10010 into 90010 within the payment value at
    // 205-219; position 20 turns the trailer's 20020 into 90020; positions 7 and 500 turn a count
    // of 4 into 5. The line length stays the same, so the check has to notice the value itself.
    const Caso casos[] = {
        {"a detail's payment value", 2, 215, "9", mensagens_remessa::ValorTotal},
        {"the trailer's total", 4, 20, "9", mensagens_remessa::ValorTotal},
        {"the trailer's line count at 2-7", 4, 7, "5", mensagens_remessa::FaltandoLinhas},
        {"the trailer's line count at 495-500", 4, 500, "5", mensagens_remessa::FaltandoLinhas},
    };
    for (const Caso& k : casos) {
        // Writes the file again for each row, so the previous row's change is gone and the message
        // belongs to this one.
        ASSERT_FALSE(escreve(itens).Erro());
        std::fstream f(caminho, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(static_cast<std::streamoff>((k.linha - 1) * 502 + static_cast<std::size_t>(k.posicao) - 1));
        f << k.texto;
        // Flushes the changed digit before the check opens the file.
        f.close();
        // The figures still describe the unchanged file, two items of 100.10. The comparison with
        // a one-element list below also fails on any extra message.
        const auto r = VerificaArquivoRemessa("237", "CNAB 500", caminho, {2, 200.2, 200.2}, pagfor::PosicoesValoresPagfor());
        EXPECT_EQ(r.Mensagens, std::vector<std::string>{k.mensagem}) << k.rotulo;
    }
}

TEST_F(ArquivoPagforTest, ABatchOfEveryModalityReadsBackItemByItem) {
    CenarioPagfor c;
    struct ItemVolta {
        Colunas240 mudancas;
        // Expected at 120-135, 3-17, 205-219 and 166-189, in that order. Keys and amounts differ
        // from item to item, so lines in the wrong order would show.
        std::string chave, inscricao, valor, datas;
    };
    // Due, issue and discount date, eight digits each, with zeros for none. The transfer at the
    // end confirms the order: its DATA_VENCIMENTO comes first and the other two are zeros.
    const std::string datas = "202603202026030100000000";
    // Item 30 comes back under its tracking code instead of D30, and item 8 keeps its discount
    // date although no discount amount is set.
    const std::vector<ItemVolta> volta{
        {{{"SEQUENCIAL_ITEM_PAGAMENTO", 1.0}, {"VALOR_BRUTO", 10.01}}, "D1", "011444777000161", "000000000001001", datas},
        {{{"SEQUENCIAL_ITEM_PAGAMENTO", 2.0}, {"MODALIDADE_PAGAMENTO", "02"}, {"VALOR_BRUTO", 20.02}}, "D2",
         "011444777000161", "000000000002002", datas},
        {{{"SEQUENCIAL_ITEM_PAGAMENTO", 3.0}, {"MODALIDADE_PAGAMENTO", "03"}, {"CODIGO_BANCO_FORNECEDOR", 1.0},
          {"TIPO_PESSOA", "F"}, {"CPF_FORNECEDOR", "529982247000025"}, {"VALOR_BRUTO", 30.03}},
         "D3", "529982247000025", "000000000003003", datas},
        {{{"SEQUENCIAL_ITEM_PAGAMENTO", 5.0}, {"MODALIDADE_PAGAMENTO", "05"}, {"VALOR_BRUTO", 50.05}}, "D5",
         "011444777000161", "000000000005005", datas},
        {{{"SEQUENCIAL_ITEM_PAGAMENTO", 7.0}, {"MODALIDADE_PAGAMENTO", "07"}, {"CODIGO_BANCO_FORNECEDOR", 341.0},
          {"VALOR_BRUTO", 70.07}},
         "D7", "011444777000161", "000000000007007", datas},
        {{{"SEQUENCIAL_ITEM_PAGAMENTO", 8.0}, {"MODALIDADE_PAGAMENTO", "08"}, {"CODIGO_BANCO_FORNECEDOR", 341.0},
          {"VALOR_BRUTO", 80.08}, {"DATA_DESCONTO", "20260316"}},
         "D8", "011444777000161", "000000000008008", "202603202026030120260316"},
        {{{"SEQUENCIAL_ITEM_PAGAMENTO", 30.0}, {"MODALIDADE_PAGAMENTO", "30"}, {"CODIGO_BANCO_FORNECEDOR", 341.0},
          {"CODIGO_RASTREAMENTO", "RASTRO30"}, {"CAMPO_LIVRE", "Código livre"}, {"VALOR_BRUTO", 300.3}},
         "RASTRO30", "011444777000161", "000000000030030", datas},
        {{{"SEQUENCIAL_ITEM_PAGAMENTO", 31.0}, {"MODALIDADE_PAGAMENTO", "31"}, {"CARTEIRA", 9.0}, {"NOSSO_NUMERO", "310"},
          {"FATOR_VENCIMENTO", 1000.0}, {"VALOR_DOCUMENTO", 310.31}, {"CAMPO_LIVRE", "ação"}, {"VALOR_BRUTO", 310.31}},
         "D31", "011444777000161", "000000000031031", datas},
        {{{"TIPO", "T"}, {"SEQUENCIAL_ITEM_PAGAMENTO", 9.0}, {"RAZAO_SOCIAL_FAVORECIDO", "Filial"},
          {"TIPO_PESSOA_FAVORECIDO", "J"}, {"CNPJ_FAVORECIDO", "60746948000112"}, {"DATA_EMISSAO", "00000000"},
          {"DATA_VENCIMENTO", "20260316"}, {"VALOR_BRUTO", 500.0}},
         "T9", "060746948000112", "000000000050000", "202603160000000000000000"},
    };
    std::vector<Colunas240> itens;
    for (const ItemVolta& v : volta) {
        itens.push_back(c.titulo);
        muda240(itens.back(), v.mudancas);
    }
    pagfor::TotaisPagfor totais;
    const auto verificacao = escreve(itens, &totais);
    // Comparing the lists, rather than asking Erro(), prints the messages themselves on failure.
    EXPECT_EQ(verificacao.Mensagens, std::vector<std::string>{});

    const records::ArquivoLido lido(caminho);
    ASSERT_EQ(lido.quantidade(), volta.size() + 2);
    EXPECT_TRUE(lido.todasCrLf());
    for (std::size_t i = 0; i < volta.size(); ++i) {
        const std::size_t n = i + 2;
        ASSERT_EQ(lido.bytes(n).size(), 500u) << n;
        // Pads the key to the field's sixteen characters; a longer key in the table would make
        // this unsigned subtraction wrap.
        EXPECT_EQ(lido.campo(n, 120, 135), volta[i].chave + std::string(16 - volta[i].chave.size(), ' '));
        EXPECT_EQ(lido.campo(n, 3, 17), volta[i].inscricao);
        EXPECT_EQ(lido.campo(n, 205, 219), volta[i].valor);
        EXPECT_EQ(lido.campo(n, 166, 189), volta[i].datas);
    }
    // Windows-1252: one byte per character (the boleto's free field is upper-cased, accents kept).
    EXPECT_EQ(lido.bytes(9).substr(373, 4), std::string("A\xe7\xe3O"));
    // The same four positions read as text: campo counts characters of the line, although the
    // accented ones take more than one byte in the UTF-8 string compared here.
    EXPECT_EQ(lido.campo(9, 374, 377), "AçãO");
}

} // namespace
} // namespace orbek::test
