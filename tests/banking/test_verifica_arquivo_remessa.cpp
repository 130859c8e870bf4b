// The re-check of a written remittance file: length table, length scan, headers, trailer and line
// count, detail count and value, in whole cents; the file is never changed.
#include "banking/remittance/verifica_arquivo_remessa.h"

#include "platform/records/record_file.h"
#include "platform/db/value.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

using namespace orbek;
namespace rec = orbek::records;
namespace msg = orbek::mensagens_remessa;

namespace {

// A line of `tamanho` blanks with texts put at 1-based positions.
std::string linhaCom(std::size_t tamanho, std::initializer_list<std::pair<int, std::string>> trechos)
{
    // Later texts overwrite earlier ones, so their order in the list matters: "qualquer" at 1
    // followed by "9" at 8 leaves "qualque9" at the start of the line.
    std::string l(tamanho, ' ');
    // Each text replaces as many blanks as it has characters, so the line keeps its length as long
    // as the text ends within it. A text running past the end would lengthen the line and upset
    // the length scan.
    for (const auto& [pos, texto] : trechos)
        l.replace(static_cast<std::size_t>(pos - 1), texto.size(), texto);
    return l;
}

// Binary mode keeps the line ends exactly as they are on disk, so the comparison before and after
// the re-check covers them too. A file that cannot be opened gives an empty string here, not an
// error.
std::string bytesDoArquivo(const std::filesystem::path& p)
{
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

} // namespace

class VerificaArquivoRemessaTest : public ::testing::Test {
protected:
    // Every call in a test uses the same path, so the tests that loop over cases rely on each new
    // writer replacing the previous contents. Line ends are left to the writer; the strings passed
    // in hold only the record characters.
    std::filesystem::path grava(const std::vector<std::string>& linhas)
    {
        const auto caminho = std::filesystem::path(dir.path().toStdString()) / "PG150300.REM";
        rec::ArquivoRegistros a(caminho);
        for (const auto& l : linhas)
            a.escreve(l);
        // The file is closed before its path is handed out, because both the byte comparison and
        // the re-check open it again by name.
        a.fecha();
        return caminho;
    }
    // Writes the lines, keeps a copy of the bytes, runs the re-check and compares the bytes again,
    // so every test that goes through here also proves that the file was left alone. EXPECT is
    // used because the ASSERT macros cannot stand in a function that returns a value. Without
    // positions in p, the amounts written in the lines are not compared.
    ResultadoVerificacaoRemessa verifica(const char* banco, const char* leiaute, const std::vector<std::string>& linhas,
                                         const ContadoresRemessa& c, const PosicoesValoresRemessa& p = {})
    {
        const auto caminho = grava(linhas);
        const std::string antes = bytesDoArquivo(caminho);
        auto r = VerificaArquivoRemessa(banco, leiaute, caminho, c, p);
        EXPECT_EQ(bytesDoArquivo(caminho), antes) << "the re-check changed the file";
        return r;
    }

    // A Bradesco PAGFOR file (237, "CNAB 500"): header, details of the given cents, trailer with
    // the line count at 2-7 and 495-500 and the total at 8-24.
    static std::vector<std::string> pagfor(const std::vector<long long>& valores, long long totalTrailer = -1)
    {
        std::vector<std::string> l;
        l.push_back(linhaCom(500, {{1, "0"}, {495, "000001"}}));
        long long soma = 0;
        for (std::size_t i = 0; i < valores.size(); ++i) {
            // Fifteen digits and the closing null fill this buffer exactly, matching positions 205
            // to 219. A wider amount would be cut by snprintf instead of running into the next
            // field.
            char valor[16], seq[8];
            std::snprintf(valor, sizeof valor, "%015lld", valores[i]);
            std::snprintf(seq, sizeof seq, "%06zu", i + 2);
            l.push_back(linhaCom(500, {{1, "1"}, {205, valor}, {495, seq}}));
            soma += valores[i];
        }
        char total[20], qtd[8];
        // A negative argument stands for "use the sum of the details"; zero or more is written as
        // given. This is how a test gets a trailer that disagrees with its details, such as 30001
        // over details adding up to 30000.
        std::snprintf(total, sizeof total, "%017lld", totalTrailer >= 0 ? totalTrailer : soma);
        std::snprintf(qtd, sizeof qtd, "%06zu", valores.size() + 2);
        l.push_back(linhaCom(500, {{1, "9"}, {2, qtd}, {8, total}, {495, qtd}}));
        return l;
    }
    static PosicoesValoresRemessa posicoesPagfor()
    {
        // The lists are filled by position: payment values at 205-219 of the records beginning
        // with 1, nothing for lots, the total at 8-24 of the record beginning with 9, and the line
        // count at 2-7 of that same record. Reordering the members of the structure would silently
        // change what these braces mean.
        return {{{{{1, "1"}}, 205, 219}}, {}, {{{{1, "9"}}, 8, 24}}, {{{{1, "9"}}, 2, 7}}};
    }

    // A CNAB 240 file of one lot: file header, lot header, segment A details of the given cents at
    // 120-134, lot trailer with its sum at 24-41, file trailer.
    static std::vector<std::string> cnab240(const char* banco, const std::vector<long long>& valores,
                                            long long somaLote = -1)
    {
        const std::string b = banco;
        std::vector<std::string> l;
        // Position 8 tells the record types apart: 0 file header, 1 lot header, 3 detail, 5 lot
        // trailer, 9 file trailer. A file therefore has four control lines besides its details,
        // and the counters used with it depend on that: one detail makes five lines, two make six.
        l.push_back(linhaCom(240, {{1, b}, {4, "0000"}, {8, "0"}}));
        l.push_back(linhaCom(240, {{1, b}, {4, "0001"}, {8, "1"}}));
        long long soma = 0;
        for (long long v : valores) {
            char valor[16];
            std::snprintf(valor, sizeof valor, "%015lld", v);
            l.push_back(linhaCom(240, {{1, b}, {4, "0001"}, {8, "3"}, {14, "A"}, {120, valor}}));
            soma += v;
        }
        char total[20];
        // The lot sum has 18 digits to fill positions 24 to 41, three more than a detail value. As
        // in the other builder, a negative somaLote means the real sum is written.
        std::snprintf(total, sizeof total, "%018lld", somaLote >= 0 ? somaLote : soma);
        l.push_back(linhaCom(240, {{1, b}, {4, "0001"}, {8, "5"}, {24, total}}));
        l.push_back(linhaCom(240, {{1, b}, {4, "9999"}, {8, "9"}}));
        return l;
    }
    static PosicoesValoresRemessa posicoes240()
    {
        // A payment must match both marks, 3 at position 8 and A at position 14. The lot trailer
        // is recognised by its 5 alone, and the last two lists stay empty because this file
        // trailer holds neither a total nor a count.
        return {{{{{8, "3"}, {14, "A"}}, 120, 134}}, {{{{8, "5"}}, 24, 41}}, {}, {}};
    }

    // The directory and its contents are removed when the fixture object goes. GoogleTest builds a
    // new fixture for each test, so no file passes from one test to another.
    QTemporaryDir dir;
};

TEST(VerificaArquivoRemessaTabela, RecordLengthIsTheFirstMatchingRow)
{
    struct Caso {
        const char* banco;
        const char* leiaute;
        int registro;
        int trailer;
    };
    // The bank can outweigh the layout: 001 and 341 give 240 even with "CNAB 500", and 409 gives
    // 320 with "CNAB 240", while 104 follows the layout alone. Bank 745 has a separate trailer
    // length only when the layout is blank. A result of 0 means that no row matched. Blanks around
    // either text are ignored, and "1" counts as 001.
    const std::vector<Caso> casos = {
        {"001", "", 240, 0},          {"1", "CNAB 500", 240, 0},        {"237", "CNAB 500", 500, 0},
        {"237", "CNAB 240", 240, 0},  {"237", "CNAB 400", 400, 0},      {"237", "", 0, 0},
        {"341", "CNAB 500", 240, 0},  {"356", "", 240, 0},              {"399", "", 240, 0},
        {"409", "CNAB 240", 320, 0},  {"033", "", 240, 0},              {"756", "CNAB 600", 240, 0},
        {"104", "CNAB 240", 240, 0},  {"745", "", 600, 100},            {"745", "CNAB 240", 240, 0},
        {"104", "CNAB 320", 320, 0},  {"104", "CNAB 400", 400, 0},      {"104", "CNAB 500", 500, 0},
        {"104", "CNAB 600", 600, 0},  {"104", "CNAB 700", 0, 0},        {"104", "", 0, 0},
        {" 341 ", "CNAB 240 ", 240, 0}, {"ABC", "CNAB 400", 400, 0},
    };
    for (const auto& c : casos) {
        const auto t = TamanhoRegistrosRemessa(c.banco, c.leiaute);
        EXPECT_EQ(t.Registro, c.registro) << c.banco << " " << c.leiaute;
        EXPECT_EQ(t.Trailer, c.trailer) << c.banco << " " << c.leiaute;
    }
}

TEST_F(VerificaArquivoRemessaTest, BradescoPagforOfThreeDetailsPasses)
{
    // The amounts add up to 35051 cents, or 350.51, which must agree with the run's two totals,
    // with the sum of the details and with the trailer. The last two counters are zero, so the
    // three details have to be counted from the file itself.
    const auto linhas = pagfor({10000, 25050, 1});
    ContadoresRemessa c{3, 350.51, 350.51, 0, 0};
    EXPECT_EQ(verifica("237", "CNAB 500", linhas, c, posicoesPagfor()).Mensagens, std::vector<std::string>{});
    // The same file under a wrong detail counter reports the count.
    c.QtdeDetalhes = 4;
    EXPECT_EQ(verifica("237", "CNAB 500", linhas, c).Mensagens, std::vector<std::string>{msg::QuantidadeTitulos});
}

TEST_F(VerificaArquivoRemessaTest, AShortLineIsReportedAndTheLaterChecksStillRun)
{
    auto linhas = pagfor({10000, 20000, 30000});
    linhas[1].pop_back(); // 499 characters
    const ContadoresRemessa c{2, 600.0, 600.01, 0, 0};
    EXPECT_EQ(verifica("237", "CNAB 500", linhas, c).Mensagens,
              (std::vector<std::string>{"Arquivo com erro na linha 2 (Tamanho inválido).\rTente gerá-lo novamente!",
                                        msg::QuantidadeTitulos, msg::ValorTotal}));
}

TEST_F(VerificaArquivoRemessaTest, HeadersAndTrailersByBank)
{
    // The last two counters are control records and lines generated. Their difference, 5 - 4 = 1,
    // is the detail count to be matched by the first counter.
    const ContadoresRemessa um{1, 100, 100, 4, 5};
    struct Caso {
        const char* rotulo;
        const char* banco;
        const char* leiaute;
        std::vector<std::string> linhas;
        ContadoresRemessa contadores;
        std::vector<std::string> mensagens;
    };
    auto cnab = [](const char* banco) { return cnab240(banco, {10000}); };
    auto comTrocado = [](std::vector<std::string> l, std::size_t linha, int pos, const char* texto) {
        auto& s = linha == 0 ? l.back() : l[linha - 1];
        s.replace(static_cast<std::size_t>(pos - 1), std::strlen(texto), texto);
        return l;
    };
    const std::vector<Caso> casos = {
        {"341 passes", "341", "", cnab("341"), um, {}},
        {"341: 5 at character 8 of the last line", "341", "", comTrocado(cnab("341"), 0, 8, "5"), um,
         {msg::RegistroTrailler(4)}},
        {"356 trailer", "356", "", comTrocado(cnab("356"), 0, 8, "5"), um, {msg::RegistroTrailler(4)}},
        {"237 CNAB 240 trailer", "237", "CNAB 240", comTrocado(cnab("237"), 0, 8, "5"), um,
         {msg::RegistroTrailler(4)}},
        {"399 trailer", "399", "", comTrocado(cnab("399"), 0, 8, "5"), um, {msg::FaltaTrailler}},
        {"001 trailer and count", "001", "", comTrocado(cnab("001"), 0, 8, "5"), {2, 100, 100, 4, 5},
         {msg::FaltaTrailler, msg::QuantidadeLancamentos}},
        {"bank code 1 written 001", "1", "", cnab("001"), um, {}},
        {"file header of another bank", "341", "", cnab("399"), um, {msg::HeaderArquivo}},
        {"file header record type", "341", "", comTrocado(cnab("341"), 1, 8, "1"), um, {msg::HeaderArquivo}},
        {"letters in the bank code", "341", "", comTrocado(cnab("341"), 1, 1, "3A1"), um, {msg::HeaderArquivo}},
        {"lot header", "341", "", comTrocado(cnab("341"), 2, 8, "3"), um, {msg::HeaderLote}},
        // A failed header ends the re-check: no count or value message follows.
        {"header ends the re-check", "341", "", comTrocado(cnab("341"), 2, 8, "3"), {9, 1, 2, 0, 0},
         {msg::HeaderLote}},
        {"CNAB 240 counts: generated minus control", "341", "", cnab("341"), {2, 100, 100, 4, 5},
         {msg::QuantidadeTitulos}},
        {"237 CNAB 500 header", "237", "CNAB 500", comTrocado(pagfor({10000}), 1, 495, "000002"), {1, 100, 100, 0, 0},
         {msg::HeaderArquivo}},
        {"237 CNAB 500 letter in the header count", "237", "CNAB 500", comTrocado(pagfor({10000}), 1, 500, "A"),
         {1, 100, 100, 0, 0}, {msg::HeaderArquivo}},
        {"237 CNAB 500 trailer", "237", "CNAB 500", comTrocado(pagfor({10000}), 0, 1, "8"), {1, 100, 100, 0, 0},
         {msg::FaltaTrailler}},
        {"237 CNAB 500 line count", "237", "CNAB 500", comTrocado(pagfor({10000}), 0, 495, "000004"),
         {1, 100, 100, 0, 0}, {msg::FaltandoLinhas}},
        {"237 CNAB 500 letter in the line count", "237", "CNAB 500", comTrocado(pagfor({10000}), 0, 495, "00000A"),
         {1, 100, 100, 0, 0}, {msg::FaltandoLinhas}},
        {"bank 033: no header or count check", "033", "", {linhaCom(240, {{1, "qualquer"}, {8, "9"}})}, {7, 1, 1, 0, 0},
         {}},
        {"no length for the bank and layout", "104", "CNAB 999", {"ABC", "DEF"}, {0, 0, 0, 0, 0},
         {msg::TamanhoInvalido(1)}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.rotulo);
        // Whole lists are compared, so an extra message or a changed order fails the case just as
        // a missing one does.
        EXPECT_EQ(verifica(c.banco, c.leiaute, c.linhas, c.contadores).Mensagens, c.mensagens);
    }
}

// A file cut after its details (its trailers lost) never passes, whatever the bank and layout.
TEST_F(VerificaArquivoRemessaTest, AFileCutAfterItsDetailsFailsForEveryBank)
{
    // Removes n lines from the end: two for CNAB 240, where both the lot trailer and the file
    // trailer go, and one for the layouts with a single trailer. n must not exceed the number of
    // lines, because the subtraction is unsigned.
    auto semFim = [](std::vector<std::string> l, std::size_t n) {
        l.resize(l.size() - n);
        return l;
    };
    auto registros = [](std::size_t tamanho, std::size_t detalhes) {
        std::vector<std::string> l{linhaCom(tamanho, {{1, "0"}})};
        for (std::size_t i = 0; i < detalhes; ++i)
            l.push_back(linhaCom(tamanho, {{1, "1"}}));
        l.push_back(linhaCom(tamanho, {{1, "9"}}));
        return l;
    };
    // Two payment records of the right length and no "TRL" record after them, so the lengths alone
    // give no hint of the cut.
    const std::vector<std::string> citibank{linhaCom(600, {{1, "PAY"}}), linhaCom(600, {{1, "PAY"}})};
    struct Caso {
        const char* banco;
        const char* leiaute;
        std::vector<std::string> linhas;
        std::string trailer;
    };
    const std::vector<Caso> casos = {
        {"001", "", semFim(cnab240("001", {10000, 5}), 2), msg::FaltaTrailler},
        {"033", "", semFim(cnab240("033", {10000, 5}), 2), msg::RegistroTrailler(3)},
        {"104", "CNAB 240", semFim(cnab240("104", {10000, 5}), 2), msg::RegistroTrailler(3)},
        {"237", "CNAB 240", semFim(cnab240("237", {10000, 5}), 2), msg::RegistroTrailler(3)},
        {"237", "CNAB 500", semFim(pagfor({10000, 5}), 1), msg::FaltaTrailler},
        {"341", "", semFim(cnab240("341", {10000, 5}), 2), msg::RegistroTrailler(3)},
        {"356", "", semFim(cnab240("356", {10000, 5}), 2), msg::RegistroTrailler(3)},
        {"399", "", semFim(cnab240("399", {10000, 5}), 2), msg::FaltaTrailler},
        {"409", "", {linhaCom(320, {{1, "0"}, {315, "000001"}}), linhaCom(320, {{1, "1"}}), linhaCom(320, {{1, "1"}})},
         msg::RegistroTrailler(3)},
        {"422", "CNAB 400", semFim(registros(400, 2), 1), msg::RegistroTrailler(2)},
        {"745", "", citibank, msg::RegistroTrailler(2)},
        {"756", "CNAB 240", semFim(cnab240("756", {10000, 5}), 2), msg::RegistroTrailler(3)},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.banco) + " " + c.leiaute);
        // These counters match a cut CNAB 240 file: 4 lines less 2 headers leave 2 details, and
        // 10000 + 5 cents are 100.05. The missing trailer is then what has to give the cut away.
        const auto m = verifica(c.banco, c.leiaute, c.linhas, {2, 100.05, 100.05, 2, 4}).Mensagens;
        // Only the presence of the trailer message is required, since some layouts may report a
        // count as well. The full list is printed on failure.
        EXPECT_NE(std::find(m.begin(), m.end(), c.trailer), m.end()) << ::testing::PrintToString(m);
    }
}

TEST_F(VerificaArquivoRemessaTest, Bank409CountsHeaderTrailerAndLines)
{
    // The six digits at 315-320 number the lines, and on the last line they must equal the number
    // of lines, here 4.
    const std::vector<std::string> ok = {linhaCom(320, {{1, "0"}, {315, "000001"}}),
                                         linhaCom(320, {{1, "1"}, {315, "000002"}}),
                                         linhaCom(320, {{1, "1"}, {315, "000003"}}),
                                         linhaCom(320, {{1, "9"}, {315, "000004"}})};
    EXPECT_TRUE(verifica("409", "", ok, {2, 10, 10, 0, 2}).Mensagens.empty());
    // One control record makes 2 - 1 = 1 generated detail against the 2 expected. The file is
    // untouched, so this message comes from the counters alone.
    EXPECT_EQ(verifica("409", "", ok, {2, 10, 10, 1, 2}).Mensagens, std::vector<std::string>{msg::QuantidadeTitulos});
    // Each damage starts again from a fresh copy of the good file; otherwise the earlier fault
    // would still be there and hide or add messages.
    auto l = ok;
    l[0][0] = '1';
    EXPECT_EQ(verifica("409", "", l, {2, 10, 10, 0, 2}).Mensagens, std::vector<std::string>{msg::HeaderArquivoLinha1});
    l = ok;
    l[3][0] = '5';
    EXPECT_EQ(verifica("409", "", l, {2, 10, 10, 0, 2}).Mensagens, std::vector<std::string>{msg::RegistroTrailler(4)});
    l = ok;
    // Index 314 is position 315. The trailer now claims 3 lines in a file of 4.
    l[3].replace(314, 6, "000003");
    EXPECT_EQ(verifica("409", "", l, {2, 10, 10, 0, 2}).Mensagens, std::vector<std::string>{msg::FaltandoLinhas});
}

TEST_F(VerificaArquivoRemessaTest, CitibankPaymentRecordsAndTrailer)
{
    std::vector<std::string> linhas(4, linhaCom(600, {{1, "PAY"}}));
    // The trailer is 100 characters long against 600 for the payments. Its 15-digit count at 4-18
    // covers the lines before it and leaves itself out: 4 in a file of five lines.
    linhas.push_back(linhaCom(100, {{1, "TRL"}, {4, "000000000000004"}}));
    // The same counters serve the last call of this test, whose file has only two lines before its
    // trailer and still passes. For this bank the detail counter is therefore not compared with
    // the file.
    const ContadoresRemessa c{4, 10, 10, 0, 0};
    EXPECT_TRUE(verifica("745", "", linhas, c).Mensagens.empty());

    auto l = linhas;
    l.back().replace(3, 15, "000000000000005");
    EXPECT_EQ(verifica("745", "", l, c).Mensagens, std::vector<std::string>{msg::FaltandoLinhas});
    l = linhas;
    l.back().replace(0, 3, "TRX");
    EXPECT_EQ(verifica("745", "", l, c).Mensagens, std::vector<std::string>{msg::RegistroTrailler(5)});
    l = linhas;
    l[2].pop_back();
    EXPECT_EQ(verifica("745", "", l, c).Mensagens, std::vector<std::string>{msg::TamanhoInvalido(3)});
    // Lines that begin neither "PAY" nor "TRL" are not measured.
    EXPECT_TRUE(verifica("745", "", {"XX", std::string(7, 'Y'), linhaCom(100, {{1, "TRL"}, {4, "000000000000002"}})}, c)
                    .Mensagens.empty());
}

TEST_F(VerificaArquivoRemessaTest, TotalsAreComparedInWholeCents)
{
    const auto linhas = pagfor({10000});
    struct Caso {
        double gerado, esperado;
        bool confere;
    };
    // Both totals are rounded to cents before they are compared: 100.006 and 100.004 differ by
    // less than a cent yet become 10001 and 10000, so they disagree. The sum 0.1 + 0.2 is not
    // exactly 0.3 as a double but is still 30 cents, and 2.675, stored slightly below its decimal
    // value, must still round up to 268.
    for (const Caso& c : {Caso{100.004, 100.001, true}, Caso{100.006, 100.004, false}, Caso{0.1 + 0.2, 0.3, true},
                          Caso{2.675, 2.68, true}, Caso{100.0, 100.01, false}}) {
        SCOPED_TRACE(orbek::db::fixedNumber(c.gerado, 6) + " / " + orbek::db::fixedNumber(c.esperado, 6));
        // The file always holds 100.00, whatever the case says. No positions are passed, so only
        // the two totals of the run are compared.
        const auto r = verifica("237", "CNAB 500", linhas, {1, c.gerado, c.esperado, 0, 0});
        EXPECT_EQ(r.Mensagens, c.confere ? std::vector<std::string>{} : std::vector<std::string>{msg::ValorTotal});
    }
}

TEST_F(VerificaArquivoRemessaTest, WhatWasWrittenMustAddUpToTheBatchAndToItsTrailers)
{
    struct Caso {
        const char* rotulo;
        const char* banco;
        const char* leiaute;
        std::vector<std::string> linhas;
        PosicoesValoresRemessa posicoes;
        double total;
        bool confere;
    };
    auto letraNoValor = pagfor({10000, 20000});
    // Index 218 is position 219, the last digit of the first detail's value. A value that is not
    // all digits must count as a mismatch and not be skipped or read in part.
    letraNoValor[1].replace(218, 1, "X");
    // Three sums have to agree: the details, the trailer and the batch. With 10000 and 19999 the
    // trailer matches its details at 29999, and only the batch of 30000 shows the missing cent.
    const std::vector<Caso> casos = {
        {"PAGFOR agrees", "237", "CNAB 500", pagfor({10000, 20000}), posicoesPagfor(), 300, true},
        {"PAGFOR trailer one cent off", "237", "CNAB 500", pagfor({10000, 20000}, 30001), posicoesPagfor(), 300, false},
        {"PAGFOR details short of the batch", "237", "CNAB 500", pagfor({10000, 19999}), posicoesPagfor(), 300, false},
        {"a letter in a written value", "237", "CNAB 500", letraNoValor, posicoesPagfor(), 300, false},
        {"CNAB 240 agrees", "341", "", cnab240("341", {10000, 20000}), posicoes240(), 300, true},
        {"CNAB 240 lot trailer one cent off", "341", "", cnab240("341", {10000, 20000}, 29999), posicoes240(), 300,
         false},
        {"without positions only the run's totals count", "237", "CNAB 500", pagfor({10000, 20000}, 30001), {}, 300,
         true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.rotulo);
        // Two control lines are taken off for PAGFOR and four for CNAB 240, which gives 2 details
        // in every case. Both run totals are then set equal, so a value message can come only from
        // the amounts in the file.
        const double qtde = c.linhas.size() - (std::string(c.banco) == "237" ? 2 : 4);
        const ContadoresRemessa cont{qtde, c.total, c.total, 4, 4 + qtde};
        EXPECT_EQ(verifica(c.banco, c.leiaute, c.linhas, cont, c.posicoes).Mensagens,
                  c.confere ? std::vector<std::string>{} : std::vector<std::string>{msg::ValorTotal});
    }
}

TEST_F(VerificaArquivoRemessaTest, PositionsFromTheWritersRecordTables)
{
    // A writer's tables tell where its values sit: records told by their constants.
    const rec::Registro detalhe{"Detalhe", 40,
                                {{1, 1, '9', "Tipo", rec::constante("1")},
                                 {2, 10, 'X', "Nome", rec::maiusculas() | rec::semAcentos()},
                                 {11, 25, '9', "Valor do pagamento", rec::emCentavos()},
                                 {26, 40, 'X', "Brancos", rec::brancos()}}};
    const rec::Registro trailer{"Trailer", 40,
                                {{1, 1, '9', "Tipo", rec::constante("9")},
                                 {2, 18, '9', "Valor total", rec::emCentavos()},
                                 {19, 40, 'X', "Brancos", rec::brancos()}}};
    // The field is looked up by name, which takes its start and end from the table. The record's
    // constant fields become the marks by which its lines are recognised, so a column moved in the
    // writer's table moves here too.
    const PosicoesValoresRemessa p{{ValorNoRegistro::DoRegistro(detalhe, "Valor do pagamento")},
                                   {},
                                   {ValorNoRegistro::DoRegistro(trailer, "Valor total")},
                                   {}};
    EXPECT_EQ(p.Pagamentos[0].Inicio, 11);
    EXPECT_EQ(p.Pagamentos[0].Fim, 25);
    // ASSERT stops the test here if the list has another size, because the next line reads its
    // first element.
    ASSERT_EQ(p.Pagamentos[0].Tipo.size(), 1u); // blanks tell nothing
    EXPECT_EQ(p.Pagamentos[0].Tipo[0].Texto, "1");

    const auto caminho = std::filesystem::path(dir.path().toStdString()) / "R.REM";
    {
        rec::ArquivoRegistros a(caminho);
        // One line object is filled twice, so the second record depends on each poe replacing what
        // the first one left in that field.
        rec::Linha d(detalhe);
        a.escreve(d.poe("Nome", "José").poe("Valor do pagamento", 10.10));
        a.escreve(d.poe("Nome", "Ana").poe("Valor do pagamento", 2.675));
        rec::Linha t(trailer);
        // The trailer is given whole cents, 1010 + 268 = 1278. The 268 is what the second detail's
        // 2.675 must have been rounded to when it was written.
        a.escreve(t.poe("Valor total", rec::Centavos{1010 + 268}));
        a.fecha();
    }
    // The run's total is the unrounded 12.775 and the batch's is 12.78; both come to 1278 cents,
    // the same as the written details and trailer.
    const ContadoresRemessa c{2, 10.10 + 2.675, 12.78, 0, 0};
    // No layout has 40-character records: only the length scan speaks, the values agree.
    const auto r = VerificaArquivoRemessa("999", "CNAB 400", caminho, c, p);
    EXPECT_EQ(r.Mensagens, std::vector<std::string>{msg::TamanhoInvalido(1)});
    // The expected total is one cent short, 1277 against 1278, so the value message must join the
    // length message. The failed length scan does not switch off the comparison of values.
    const ContadoresRemessa errado{2, 12.78, 12.77, 0, 0};
    EXPECT_EQ(VerificaArquivoRemessa("999", "CNAB 400", caminho, errado, p).Mensagens,
              (std::vector<std::string>{msg::TamanhoInvalido(1), msg::ValorTotal}));
}

TEST_F(VerificaArquivoRemessaTest, AFileThatCannotBeReadIsReported)
{
    // The re-check is called directly because verifica would first create the file. A missing file
    // is raised as an exception and not returned as a message, so callers have to handle both.
    EXPECT_THROW(VerificaArquivoRemessa("341", "", std::filesystem::path(dir.path().toStdString()) / "nada.REM", {}),
                 rec::ErroArquivo);
}
