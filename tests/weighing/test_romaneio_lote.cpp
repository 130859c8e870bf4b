// Layout K and the per-batch standard slip on the demo batches: their short header (the per-batch
// header's first row when a batch was penned from two receipts), the masks of each variant against
// the standard slip's, whole heads counted under their own typification per batch, a batch without
// weighings, and the per-batch text file.
#include "tests/weighing/geracao_fixture.h"
#include "tests/weighing/romaneio_fixture.h"
#include "weighing/romaneio_layouts.h"
#include "weighing/romaneio_lote.h"

#include <libpq-fe.h>

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace orbek;
using namespace orbek::test::romaneio;
using orbek::test::geracao::bancoGer;

namespace romaneio_lote_test {

struct RomaneioLoteBanco : ::testing::Test {
    void SetUp() override { bancoGer(); }
    void TearDown() override { subLayout(""); }
    static void subLayout(const std::string& v) {
        bancoGer().execute("update orbek.config_orbek set layout_pesagem_carcaca = $1", {v});
    }
    static std::string dataAbate(double Lote) {
        db::Result r = bancoGer().execute(
            "select to_char(o.data_abate, 'dd/mm/yyyy') from orbek_pec.lote_abate l "
            "join orbek_pec.ordem_compra_gado o on o.id_ordem_compra_gado = l.id_ordem_compra_gado "
            "where l.id_lote_abate = $1",
            {Lote});
        return PQgetvalue(r.get(), 0, 0);
    }
    // The screen's slip routine on an open printer.
    static textprint::TextPrinter tela(void (*Rotina)(ContextoRomaneio&), double Lote) {
        textprint::TextPrinter p = impressoraAberta();
        ContextoRomaneio c{&p, 1, Lote, 0, 0};
        Rotina(c);
        return p;
    }
    // The per-batch slip on an open printer.
    static textprint::TextPrinter lote(double Lote, const std::string& Sub) {
        textprint::TextPrinter p = impressoraAberta();
        PaginaRomaneio pagina(p);
        FonteRomaneioLote fonte(1, Lote);
        EscreveRomaneioVariante(pagina, fonte, Sub, VarianteRomaneioLote(), true);
        return p;
    }
    static int linhaCom(const textprint::TextPrinter& P, const std::string& Inicio, int Pagina = 1) {
        for (int l = 1; l <= 66; ++l)
            if (linhaImpressa(P, Pagina, l).rfind(Inicio, 0) == 0)
                return l;
        return 0;
    }
};

}  // namespace romaneio_lote_test

using namespace romaneio_lote_test;

TEST_F(RomaneioLoteBanco, ShortHeaderShowsTheFirstReceiptsRow) {
    textprint::TextPrinter l = lote(861, "LAYOUT_C");
    textprint::TextPrinter k = tela(ImprimeRomaneioLayoutK, 861);
    for (const textprint::TextPrinter* p : {&l, &k}) {
        EXPECT_EQ(trechoImpresso(*p, 1, 2, 1, 34), "PECUARISTA:  Maria Aparecida Souza");
        EXPECT_EQ(trechoImpresso(*p, 1, 2, 65, 7), "LOTE:87");
        EXPECT_EQ(trechoImpresso(*p, 1, 3, 1, 32), "PROPRIEDADE: Fazenda Santa Maria");
        EXPECT_EQ(trechoImpresso(*p, 1, 3, 65, 8), "OC:  860");
        EXPECT_EQ(trechoImpresso(*p, 1, 4, 1, 20), "CIDADE:      Cáceres");
        // No start: the order's slaughter date and 00:00.
        EXPECT_EQ(trechoImpresso(*p, 1, 5, 35, 40), "DATA: " + dataAbate(861) + "              HORA:00:00");
    }
    // Per batch, the heads that came from the first receipt's order and property; on the screen,
    // every head penned in the batch.
    EXPECT_EQ(trechoImpresso(l, 1, 5, 1, 14), "QUANTIDADE:  3");
    EXPECT_EQ(trechoImpresso(k, 1, 5, 1, 14), "QUANTIDADE:  4");
    EXPECT_EQ(trechoImpresso(l, 1, 7, 1, 8), "DESTINO:");
    EXPECT_EQ(linhaImpressa(l, 1, 8), "OBS:");
    EXPECT_EQ(linhaImpressa(k, 1, 7), "OBS:");
    EXPECT_EQ(trechoImpresso(k, 1, 8, 1, 5), "-----");
    // K's body: the acronym at col 69, no slaughter sequence.
    EXPECT_EQ(linhaImpressa(k, 1, 9), "0001    125,00                 0002    126,00 = 251,00   Boi        C");
}

TEST_F(RomaneioLoteBanco, VariantsPrintWholeHeadCountsWhereTheStandardSlipHasDecimals) {
    subLayout("LAYOUT_B");
    const textprint::TextPrinter padrao = tela(ImprimeRomaneioPadrao, 861);
    const textprint::TextPrinter k = tela(ImprimeRomaneioLayoutK, 861);
    const textprint::TextPrinter l = lote(861, "LAYOUT_B");
    struct Caso {
        const textprint::TextPrinter* p;
        const char *classe, *animais, *pecas;
    };
    for (const Caso& c : {Caso{&padrao, "      0004,0", "00004,0", "00008,"}, Caso{&k, "        0004", "00004,0", "00008,"},
                          Caso{&l, "        0004", "  00004", "00008 "}}) {
        const int classe = linhaCom(*c.p, "Boi Pesado");
        ASSERT_GT(classe, 0);
        EXPECT_EQ(trechoImpresso(*c.p, 1, classe, 16, 12), c.classe);
        const int animais = linhaCom(*c.p, "QUANT. DE ANIMAIS:");
        EXPECT_EQ(trechoImpresso(*c.p, 1, animais, 20, 7), c.animais);
        // The half-carcass count (its decimals run under the weight's field at col 20).
        EXPECT_EQ(trechoImpresso(*c.p, 1, linhaCom(*c.p, "Total Pecas: "), 14, 6), c.pecas);
    }
    // The variants' weights carry no thousands separator.
    EXPECT_EQ(trechoImpresso(padrao, 1, linhaCom(padrao, "QUANT. DE ANIMAIS:"), 35, 10), "   1004,00");
    EXPECT_EQ(trechoImpresso(k, 1, linhaCom(k, "RESUMO") + 2, 35, 10), "   1004,00");
}

TEST_F(RomaneioLoteBanco, PerBatchCountsWholeHeadsUnderTheirOwnTypification) {
    // Head 7606's second half is typified "Fêmea": half a head there on the screen's slip, none per batch.
    textprint::TextPrinter l = lote(760, "LAYOUT_C");
    const int castrado = linhaCom(l, "Macho Castrado");
    ASSERT_GT(castrado, 0);
    EXPECT_EQ(trechoImpresso(l, 1, castrado, 16, 8), "    0003");
    for (int pg = 1; pg <= l.document().pageCount(); ++pg)
        EXPECT_EQ(linhaCom(l, "Fêmea", pg), 0) << pg;
}

TEST_F(RomaneioLoteBanco, BatchWithoutWeighingsHasAnEmptyBodyAndNoSummary) {
    bancoGer().execute("insert into orbek_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, codigo_empresa, "
                       "numero_lote) values (98700, 860, 1, 9)");
    subLayout("LAYOUT_C");
    textprint::TextPrinter l = lote(98700, "LAYOUT_C");
    EXPECT_EQ(trechoImpresso(l, 1, 2, 65, 6), "LOTE:9");
    EXPECT_EQ(trechoImpresso(l, 1, 9, 1, 5), "-----");
    EXPECT_EQ(trechoImpresso(l, 1, 10, 1, 5), "-----");
    EXPECT_EQ(trechoImpresso(l, 1, 11, 1, 19), "Total Pecas: 00000 ");
    EXPECT_EQ(l.document().pageCount(), 1);
    EXPECT_EQ(linhaCom(l, "RESUMO"), 0);
}

TEST_F(RomaneioLoteBanco, PerBatchFileForEveryStandardLayout) {
    const std::string arquivo = QDir::temp().filePath("romaneio_lote_teste.txt").toStdString();
    for (const char* layout : {"LAYOUT_K", "LAYOUT_L", "LAYOUT_M", "qualquer"}) {
        QFile::remove(QString::fromStdString(arquivo));
        textprint::TextPrinter p;
        p.setFonteTamanhoPadrao(textprint::Pitch::S12cpp);
        ImprimeRomaneioLote(layout, p, false, arquivo, 1, 861);
        EXPECT_FALSE(p.isOpen()) << layout;
        EXPECT_EQ(p.TamanhoQteColunas(), 90) << layout;
        EXPECT_EQ(p.FonteTamanhoPadrao(), textprint::Pitch::S10cpp) << layout;
        QFile f(QString::fromStdString(arquivo));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << layout;
        EXPECT_TRUE(f.readAll().contains("PECUARISTA:  Maria Aparecida Souza")) << layout;
    }
    QFile::remove(QString::fromStdString(arquivo));
}
