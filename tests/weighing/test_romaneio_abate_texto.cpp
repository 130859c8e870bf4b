// The slaughter slips (layouts I and J): heads per page under the repeated header, the weights after
// the company's discount (J in bold), heads without a registration last, a company without
// parameters, and layout I's rancher, property and city taken from the batch's own header.
#include "frame/rotinas.h"
#include "tests/weighing/geracao_fixture.h"
#include "tests/weighing/romaneio_fixture.h"
#include "weighing/romaneio_abate_texto.h"
#include "weighing/romaneio_layouts.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace orbek;
using namespace orbek::test::romaneio;

namespace romaneio_abate_texto_test {

// Prints slips into a TextPrinter's in-memory document and compares text and attributes by page,
// line and column, all counted from 1. A slip takes two steps: LeDadosAbateTexto reads the batch,
// and EscreveRomaneioAbateTexto lays it out through a PaginaRomaneio on an open printer. The
// paging test fills the data by hand and needs no database, while the fixture's tests read stored
// batches. The last test goes through ImprimeRomaneioLote instead, which prints to a file.
textprint::TextPrinter impressoraAbate() {
    textprint::TextPrinter p;
    PreparaImpressoraRomaneio(p, 90, textprint::Pitch::S12cpp);
    p.Abrir();
    return p;
}

// The slip of a batch on an open printer, as the layout reads it.
textprint::TextPrinter abate(double Lote, bool LayoutJ) {
    textprint::TextPrinter p = impressoraAbate();
    PaginaRomaneio pagina(p);
    EscreveRomaneioAbateTexto(pagina, LeDadosAbateTexto(Lote, !LayoutJ), LayoutJ);
    return p;
}

}  // namespace romaneio_abate_texto_test

using namespace romaneio_abate_texto_test;

TEST(RomaneioAbateTexto, FirstPageHolds54HeadsAndTheNext56UnderTheHeader) {
    DadosAbateTexto d;
    d.cabecalho.razaoEmpresa = "Frigorífico Demo";
    // 120 heads fill two pages and start a third: 54 + 56 + 10.
    for (int k = 1; k <= 120; ++k) {
        CabecaAbateTexto c;
        c.sequenciaAbate = k;
        c.especie = "Boi";
        d.cabecas.push_back(c);
    }
    for (bool j : {false, true}) {
        SCOPED_TRACE(j);
        textprint::TextPrinter p = impressoraAbate();
        PaginaRomaneio pagina(p);
        EscreveRomaneioAbateTexto(pagina, d, j);
        EXPECT_EQ(trechoImpresso(p, 1, 8, 1, 3), "SEQ");
        EXPECT_EQ(trechoImpresso(p, 1, 10, 1, 3), "001");
        EXPECT_EQ(trechoImpresso(p, 1, 63, 1, 3), "054");
        EXPECT_EQ(linhaImpressa(p, 1, 64), "");
        for (int pg : {2, 3}) {
            EXPECT_EQ(trechoImpresso(p, pg, 3, 1, 11), "LOTE......:");
            EXPECT_EQ(linhaImpressa(p, pg, 7), std::string(90, '-'));
        }
        EXPECT_EQ(trechoImpresso(p, 2, 8, 1, 3), "055");
        EXPECT_EQ(trechoImpresso(p, 2, 63, 1, 3), "110");
        EXPECT_EQ(trechoImpresso(p, 3, 8, 1, 3), "111");
        EXPECT_EQ(trechoImpresso(p, 3, 17, 1, 3), "120");
        EXPECT_EQ(linhaImpressa(p, 3, 18), std::string(90, '-'));
    }
}

struct RomaneioAbateBanco : ::testing::Test {
    // Prepares the database before each test, since abate() passes no connection on to the reader.
    void SetUp() override { test::geracao::bancoGer(); }
};

TEST_F(RomaneioAbateBanco, DiscountedWeightsAndUnregisteredHeadsLast) {
    textprint::TextPrinter j = abate(860, true);
    textprint::TextPrinter i = abate(860, false);
    // 16 registered heads from line 10; the unregistered one (120,00 + 118,00 kg) last, on line 26.
    EXPECT_EQ(trechoImpresso(j, 1, 10, 1, 3), "001");
    // The discount is 2 %: 120,00 becomes 117,60 and 118,00 becomes 115,64, together 233,24 kg, or
    // 233,24 / 15 = 15,55 arrobas.
    EXPECT_EQ(linhaImpressa(j, 1, 26),
              "000 Boi       120,00 118,00 238,00 117,60 115,64 233,24 15,55 Macho Cas Boi Pesado");
    EXPECT_EQ(linhaImpressa(i, 1, 26), "000 Boi       120,00 118,00 238,00 15,55   Boi Pesado");
    // Column 36 is where the first discounted weight starts, and column 29 the gross total. Only
    // the discounted one is bold, as is the heading over the second discounted weight at column
    // 43.
    EXPECT_EQ(j.document().cell(1, 26, 36).attributes, textprint::Attributes{textprint::negrito});
    EXPECT_EQ(j.document().cell(1, 26, 29).attributes, textprint::Attributes{});
    EXPECT_EQ(j.document().cell(1, 8, 43).text, "B");
    EXPECT_EQ(j.document().cell(1, 8, 43).attributes, textprint::Attributes{textprint::negrito});
    EXPECT_EQ(linhaImpressa(j, 1, 27), std::string(90, '-'));
    // Summary: one line per species, typification, class and discount; the total of 17 heads.
    EXPECT_EQ(trechoImpresso(j, 1, 29, 36, 18), "RESUMO DO ROMANEIO");
    EXPECT_EQ(trechoImpresso(j, 1, 30, 1, 13), "ESPECIE DESTI");
    // 227,00 kg less 2 % (4,54) leaves 222,46 kg, and 222,46 / 15 = 14,83 arrobas.
    EXPECT_EQ(linhaImpressa(j, 1, 31),
              "Boi     CONSERVA  Boi Leve          0001 0227,00     004,54  0222,46       222,46  14,83");
    // The number of summary lines depends on the batch's data, so the total is searched for. The
    // loop stops at the first match, and 0 means none was found.
    int total = 0;
    for (int l = 32; l <= 64 && !total; ++l)
        if (trechoImpresso(j, 1, l, 19, 6) == "TOTAL:")
            total = l;
    ASSERT_GT(total, 32);
    EXPECT_EQ(linhaImpressa(j, 1, total - 1), std::string(90, '-'));
    EXPECT_EQ(trechoImpresso(j, 1, total, 37, 4), "0017");
    EXPECT_EQ(trechoImpresso(i, 1, total, 9, 6), "TOTAL:");
    EXPECT_EQ(trechoImpresso(i, 1, total, 27, 4), "0017");
}

TEST_F(RomaneioAbateBanco, CompanyWithoutParametersGetsNoHeadsAndZeroTotals) {
    db::Database& b = test::geracao::bancoGer();
    // Company 98 gets no row in orbek_pec.parametros, which is the case under test; its order,
    // batch and one weighed head do exist.
    b.execute("insert into orbek_fis.empresa (codigo_empresa, razao_social) values (98, 'Sem Parâmetros Ltda')");
    b.execute("insert into orbek_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa) values (98600, 98)");
    b.execute("insert into orbek_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, codigo_empresa, numero_lote) "
              "values (98600, 98600, 98, 3)");
    b.execute("insert into orbek_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, id_especie_gado, peso1, "
              "peso2) values (98600001, 98600, 1, 120, 118)");
    textprint::TextPrinter j = abate(98600, true);
    // The slip shows numero_lote padded to five digits, not the key 98600.
    EXPECT_EQ(trechoImpresso(j, 1, 3, 1, 17), "LOTE......: 00003");
    EXPECT_EQ(linhaImpressa(j, 1, 10), std::string(90, '-'));
    EXPECT_EQ(trechoImpresso(j, 1, 12, 36, 18), "RESUMO DO ROMANEIO");
    EXPECT_EQ(linhaImpressa(j, 1, 14), std::string(90, '-'));
    EXPECT_EQ(linhaImpressa(j, 1, 15),
              "                  TOTAL:            0000 0000,00     000,00  0000,00       000,00");
}

TEST_F(RomaneioAbateBanco, LayoutIShowsEachBatchsOwnRancherPropertyAndCity) {
    struct Caso {
        double lote;
        bool j;
        const char *pecuarista, *fazenda, *cidade;
    };
    for (const Caso& c : {Caso{860, false, "Antônio Carlos Mendes", "Fazenda Rio Verde", "Rondonópolis"},
                          Caso{861, false, "Maria Aparecida Souza", "Fazenda Santa Maria", "Cáceres"},
                          Caso{860, true, "João Batista Ferreira", "Fazenda Boa Esperança", "Barra do Garças"}}) {
        SCOPED_TRACE(c.lote);
        SCOPED_TRACE(c.j);
        textprint::TextPrinter p = abate(c.lote, c.j);
        EXPECT_EQ(AparaTexto(trechoImpresso(p, 1, 4, 13, 36)), c.pecuarista);
        EXPECT_EQ(AparaTexto(trechoImpresso(p, 1, 5, 13, 36)), c.fazenda);
        EXPECT_EQ(trechoImpresso(p, 1, 5, 63, 24), c.cidade);
        EXPECT_EQ(AparaTexto(trechoImpresso(p, 1, 6, 13, 36)), "Maria Aparecida Souza");
        EXPECT_EQ(trechoImpresso(p, 1, 6, 63, 3), "860");
    }
}

TEST_F(RomaneioAbateBanco, PerBatchFileAt12CpiAndThePrinterClosed) {
    const std::string arquivo = QDir::temp().filePath("romaneio_abate_lote_teste.txt").toStdString();
    // A file left by an earlier run could satisfy the checks below, so it is removed first.
    QFile::remove(QString::fromStdString(arquivo));
    textprint::TextPrinter p;
    // The printer is handed over unopened and without a pitch; the routine itself must set 12 cpi,
    // print and close.
    ImprimeRomaneioLote("LAYOUT_J", p, false, arquivo, 1, 861);
    EXPECT_FALSE(p.isOpen());
    EXPECT_EQ(p.FonteTamanhoPadrao(), textprint::Pitch::S12cpp);
    QFile f(QString::fromStdString(arquivo));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray conteudo = f.readAll();
    EXPECT_TRUE(conteudo.contains("ROMANEIO DE ABATE"));
    EXPECT_TRUE(conteudo.contains("LOTE......: 00087"));
    // Closed before the removal, because some platforms refuse to delete an open file.
    f.close();
    QFile::remove(QString::fromStdString(arquivo));
}
