// The weighing report (layout G): the two columns and their split on the last page, the closing
// rule and the summary after it (also when the last weighing fills a page), the header without a
// start time, the summary's head counts on the screen and per batch; on the database, the demo
// batch 860's order (condemned carcasses last, apart in the summary) and the page width of the
// screen's printer.
#include "platform/textprint/setup_dialog.h"
#include "tests/weighing/geracao_fixture.h"
#include "tests/weighing/romaneio_fixture.h"
#include "weighing/romaneio_layout_g.h"
#include "weighing/romaneio_layouts.h"

#include <gtest/gtest.h>

using namespace orbek;
using namespace orbek::test::romaneio;

namespace romaneio_g_test {

textprint::TextPrinter impressoraG() {
    textprint::TextPrinter p;
    PreparaImpressoraRomaneio(p, 80);
    p.Abrir();
    return p;
}

// The text that starts at a column (from 1) of a line, whatever its font; empty when none.
std::string textoEm(const textprint::TextPrinter& P, int Pagina, int Linha, int Coluna) {
    const textprint::TextDocument& d = P.document();
    const int inicio = (Coluna - 1) * textprint::cellWidth(d.geometry().pitch);
    for (const textprint::Run& r : d.runs(Pagina, Linha))
        if (r.start == inicio)
            return textprint::toUtf8(r.text);
    return {};
}

// n weighings numbered 1..n and one summary line of 12 heads.
DadosLayoutG dadosG(int n) {
    DadosLayoutG d;
    d.cabecalho = {"15/12/2026", "Maria Aparecida Souza", "João Batista Ferreira", 7, "06:30", ""};
    for (int k = 1; k <= n; ++k)
        d.pesagens.push_back({static_cast<double>(k), "Boi Boi Pesado", 120.25, 118, 238.25});
    ResumoLayoutG r;
    r.especie = "Boi Boi Pesado";
    r.quantidade = r.quantidadeGrupo = r.quantidadeTotal = 12;
    r.peso = r.pesoGrupo = r.pesoTotal = 2933;
    r.media = r.mediaGrupo = r.mediaTotal = 244.4;
    r.posicaoGrupo = r.totalLinha = 1;
    d.resumo.push_back(r);
    return d;
}

std::string numeroG(const std::string& Texto) { return Texto.substr(0, 3); }

}  // namespace romaneio_g_test

using namespace romaneio_g_test;

TEST(RomaneioLayoutG, ColumnsSplitTheLastPageAndTheSummaryFollowsTheClosingRule) {
    const std::string regua80(80, '=');
    struct Caso {
        int pesagens;
        int paginaFinal;
        int fimEsquerda, fimDireita;   // last lines of the last page's columns (0: empty)
        int linhaRegua;                // closing rule on the last page
    };
    for (const Caso& c : {Caso{5, 1, 11, 10, 12}, Caso{1, 1, 9, 0, 10}, Caso{111, 1, 64, 63, 65},
                          Caso{150, 2, 27, 27, 28}}) {
        SCOPED_TRACE(c.pesagens);
        textprint::TextPrinter p = impressoraG();
        PaginaRomaneio pagina(p);
        EscreveRomaneioLayoutG(pagina, dadosG(c.pesagens), false);
        const int pg = c.paginaFinal;
        const int primeiro = 112 * (pg - 1) + 1;
        const int esquerda = c.fimEsquerda - 8;
        EXPECT_EQ(textoEm(p, pg, 1, 20), "RELATORIO DE PESAGENS");
        EXPECT_EQ(textoEm(p, pg, 7, 1), "SEQ  PRODUTO             PESO KGS");
        EXPECT_EQ(numeroG(textoEm(p, pg, 9, 1)), MascaraRomaneio(primeiro, "000"));
        EXPECT_EQ(numeroG(textoEm(p, pg, c.fimEsquerda, 1)), MascaraRomaneio(primeiro + esquerda - 1, "000"));
        if (c.fimDireita) {
            EXPECT_EQ(textoEm(p, pg, 7, 41), "SEQ  PRODUTO             PESO KGS");
            EXPECT_EQ(numeroG(textoEm(p, pg, 9, 41)), MascaraRomaneio(primeiro + esquerda, "000"));
            EXPECT_EQ(numeroG(textoEm(p, pg, c.fimDireita, 41)), MascaraRomaneio(c.pesagens, "000"));
            EXPECT_EQ(textoEm(p, pg, c.fimDireita + 1, 41), "");
        } else {
            EXPECT_EQ(textoEm(p, pg, 6, 41), "");
        }
        EXPECT_EQ(textoEm(p, pg, c.linhaRegua, 1), regua80);
        if (c.linhaRegua < 64) {
            EXPECT_EQ(p.document().pageCount(), pg);
            EXPECT_EQ(textoEm(p, pg, c.linhaRegua + 1, 20), "RESUMO DE PESAGENS");
        } else {
            // A closing rule on line 65: the summary starts on a new page under the header.
            EXPECT_EQ(textoEm(p, pg + 1, 1, 20), "RELATORIO DE PESAGENS");
            EXPECT_EQ(textoEm(p, pg + 1, 7, 20), "RESUMO DE PESAGENS");
        }
    }
    // Page 1 of 150: 56 left (lines 9..64), 57..112 right.
    textprint::TextPrinter p = impressoraG();
    PaginaRomaneio pagina(p);
    EscreveRomaneioLayoutG(pagina, dadosG(150), false);
    EXPECT_EQ(numeroG(textoEm(p, 1, 64, 1)), "056");
    EXPECT_EQ(numeroG(textoEm(p, 1, 9, 41)), "057");
    EXPECT_EQ(numeroG(textoEm(p, 1, 64, 41)), "112");
}

TEST(RomaneioLayoutG, ALastWeighingThatFillsThePageClosesUnderTheNextHeader) {
    for (int n : {112, 224}) {
        SCOPED_TRACE(n);
        textprint::TextPrinter p = impressoraG();
        PaginaRomaneio pagina(p);
        EscreveRomaneioLayoutG(pagina, dadosG(n), false);
        const int ultima = n / 112;
        EXPECT_EQ(numeroG(textoEm(p, ultima, 64, 1)), MascaraRomaneio(n - 56, "000"));
        EXPECT_EQ(numeroG(textoEm(p, ultima, 64, 41)), MascaraRomaneio(n, "000"));
        ASSERT_EQ(p.document().pageCount(), ultima + 1);
        EXPECT_EQ(textoEm(p, ultima + 1, 3, 1), "DATA......:");
        EXPECT_EQ(textoEm(p, ultima + 1, 6, 1), std::string(80, '='));
        EXPECT_EQ(textoEm(p, ultima + 1, 7, 20), "RESUMO DE PESAGENS");
        EXPECT_EQ(textoEm(p, ultima + 1, 65, 1), "");
    }
}

TEST(RomaneioLayoutG, HeaderLeavesOutAnEmptyStartOrEndAndSummaryCountsByRoutine) {
    DadosLayoutG d = dadosG(5);
    textprint::TextPrinter p = impressoraG();
    PaginaRomaneio pagina(p);
    EscreveRomaneioLayoutG(pagina, d, false);
    EXPECT_EQ(linhaImpressa(p, 1, 2), "");
    EXPECT_EQ(textoEm(p, 1, 3, 60), "LOTE...:");
    EXPECT_EQ(textoEm(p, 1, 3, 70), "0007");
    EXPECT_EQ(textoEm(p, 1, 4, 60), "INICIO.:");
    EXPECT_EQ(textoEm(p, 1, 4, 70), "06:30");
    EXPECT_EQ(textoEm(p, 1, 5, 60), "");   // no end time: no "TERMINO:"
    // Summary from line 13: title, rule, headings, rule, the line, its totals, the grand total.
    EXPECT_EQ(textoEm(p, 1, 15, 21), "QTD.ANIMAIS");
    EXPECT_EQ(textoEm(p, 1, 17, 1), "Boi Boi Pesado");
    EXPECT_EQ(textoEm(p, 1, 17, 41), "02933,0");
    EXPECT_EQ(textoEm(p, 1, 17, 60), "0244,4");
    EXPECT_EQ(textoEm(p, 1, 18, 1), std::string(80, '-'));
    EXPECT_EQ(textoEm(p, 1, 21, 1), "TOTAL GERAL:");
    EXPECT_EQ(textoEm(p, 1, 22, 1), std::string(80, '*'));
    const int linhasQtde[] = {17, 19, 21};
    for (int l : linhasQtde)
        EXPECT_EQ(textoEm(p, 1, l, 25), "0012,0") << l;

    d.cabecalho.horaInicio = "";
    d.cabecalho.horaFim = "11:40";
    textprint::TextPrinter q = impressoraG();
    PaginaRomaneio paginaLote(q);
    EscreveRomaneioLayoutG(paginaLote, d, true);
    EXPECT_EQ(textoEm(q, 1, 4, 60), "");
    EXPECT_EQ(textoEm(q, 1, 4, 70), "");
    EXPECT_EQ(textoEm(q, 1, 5, 60), "TERMINO:");
    EXPECT_EQ(textoEm(q, 1, 5, 70), "11:40");
    for (int l : linhasQtde)
        EXPECT_EQ(textoEm(q, 1, l, 25), "0012") << l;
}

TEST(RomaneioLayoutG, ASummaryGroupNeverRunsPastThePage) {
    // 44 normal lines end their group on line 61: the condemned title would fall on line 62 and its
    // totals past line 66.
    DadosLayoutG d = dadosG(1);
    d.resumo.clear();
    const int normais = 44;
    for (int k = 1; k <= normais + 1; ++k) {
        ResumoLayoutG r;
        r.especie = "Linha " + std::to_string(k);
        r.condenado = k > normais;
        r.quantidade = 1;
        r.posicaoGrupo = r.condenado ? 1 : k;
        r.totalLinha = r.condenado ? 1 : normais;
        d.resumo.push_back(r);
    }
    textprint::TextPrinter p = impressoraG();
    PaginaRomaneio pagina(p);
    ASSERT_NO_THROW(EscreveRomaneioLayoutG(pagina, d, false));
    // The condemned title and its line share a page.
    int pagina2 = 0, linha = 0;
    for (int pg = 1; pg <= p.document().pageCount() && !linha; ++pg)
        for (int l = 1; l <= 66; ++l)
            if (textoEm(p, pg, l, 10) == "RESUMO DE ANIMAIS SEQUESTRADOS") {
                pagina2 = pg;
                linha = l;
                break;
            }
    ASSERT_GT(linha, 0);
    EXPECT_EQ(textoEm(p, pagina2, linha + 4, 1), "Linha 45");
    EXPECT_EQ(pagina2, 2);
}

struct RomaneioGBanco : ::testing::Test {
    void SetUp() override { test::geracao::bancoGer(); }
    void TearDown() override { textprint::setSetupChooser({}); }
};

TEST_F(RomaneioGBanco, DemoBatchListsCondemnedCarcassesLastAndApart) {
    ContextoRomaneio c{nullptr, 1, 860, 0, 0};
    textprint::TextPrinter p = impressoraG();
    c.impressora = &p;
    ImprimeRomaneioLayoutG(c);
    EXPECT_EQ(textoEm(p, 1, 4, 14), "Maria Aparecida Souza");
    EXPECT_EQ(textoEm(p, 1, 5, 14), "João Batista Ferreira");
    EXPECT_EQ(textoEm(p, 1, 4, 70), "07:15");
    EXPECT_EQ(textoEm(p, 1, 5, 70), "11:40");
    // 17 weighings: 9 left, 8 right; normal, regular, weak, then "TF" and "CONSERVA".
    EXPECT_EQ(textoEm(p, 1, 9, 1), "001  Boi Boi Pesado      127,0 + 128,0 = 255,0");
    EXPECT_EQ(textoEm(p, 1, 13, 41).substr(0, 25), "014  Boi REGULAR         ");
    EXPECT_EQ(textoEm(p, 1, 14, 41).substr(0, 25), "015  Boi FRACO           ");
    EXPECT_EQ(textoEm(p, 1, 15, 41), "016  Boi Boi Leve TF     112,0 + 113,0 = 225,0");
    EXPECT_EQ(textoEm(p, 1, 16, 41).substr(0, 25), "017  Boi Boi Leve CONSERV");
    EXPECT_EQ(textoEm(p, 1, 18, 1), std::string(80, '='));
    int titulo = 0;
    for (int l = 19; l <= 64 && !titulo; ++l)
        if (textoEm(p, 1, l, 10) == "RESUMO DE ANIMAIS SEQUESTRADOS")
            titulo = l;
    ASSERT_GT(titulo, 0);
    EXPECT_EQ(textoEm(p, 1, titulo + 4, 1), "Boi Boi Leve-TF");
    EXPECT_EQ(textoEm(p, 1, titulo + 5, 1), "Boi Boi Leve-CONSE");
    EXPECT_EQ(textoEm(p, 1, 23, 1), "Boi Boi Pesado");
    EXPECT_EQ(textoEm(p, 1, 23, 25), "0012,0");
    EXPECT_EQ(textoEm(p, 1, 23, 41), "02933,0");
}

TEST_F(RomaneioGBanco, ScreenPrinterTakes80ColumnsAndTheNextSlip90) {
    textprint::setSetupChooser([](textprint::SetupChoice&) { return textprint::SetupAnswer::Cancelar; });
    textprint::TextPrinter p;
    ContextoRomaneio c{&p, 1, 860, 0, 0};
    EXPECT_FALSE(ImprimeRomaneioTexto("layout_g", c));
    EXPECT_EQ(p.TamanhoQteColunas(), 80);
    EXPECT_FALSE(p.isOpen());
    EXPECT_FALSE(ImprimeRomaneioTexto("LAYOUT_K", c));
    EXPECT_EQ(p.TamanhoQteColunas(), 90);
    EXPECT_FALSE(p.isOpen());
}
