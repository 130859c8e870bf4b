// The slips on the database: the demo batch 760 (two species, calves weighed as one piece, a
// generated weighing, halves typified apart, sanitary-slaughter rows, one priced class) through the
// purchase-order screen's statements; the statements of a slip do not grow with the heads; the
// screen's run prints through the spooler and leaves the printer closed, also when it fails.
#include "platform/db/errors.h"
#include "platform/textprint/setup_dialog.h"
#include "platform/textprint/spooler.h"
#include "tests/weighing/geracao_fixture.h"
#include "tests/weighing/romaneio_fixture.h"
#include "weighing/romaneio_layouts.h"

#include <libpq-fe.h>

#include <gtest/gtest.h>

using namespace orbek;
using namespace orbek::test::romaneio;
using orbek::test::geracao::bancoGer;

namespace romaneio_banco_test {

constexpr double kLoteDemoRom = 760;

class SpoolerRom : public textprint::Spooler {
public:
    int chamadas = 0;
    int saida = 0;
    std::vector<std::string> queues() override { return {"Matricial"}; }
    std::string defaultQueue() override { return "Matricial"; }
    textprint::SpoolOutcome run(const std::vector<std::string>&, std::string_view) override {
        ++chamadas;
        return {true, saida, saida ? "falhou" : ""};
    }
};

struct RomaneioBanco : ::testing::Test {
    void SetUp() override {
        bancoGer();
        textprint::setSpooler(spooler);
    }
    void TearDown() override {
        textprint::setSpooler(nullptr);
        textprint::setSetupChooser({});
        subLayout("");
    }
    static void subLayout(const std::string& v) {
        bancoGer().execute("update orbek.config_orbek set layout_pesagem_carcaca = $1", {v});
    }
    static std::string hojeMenos4() {
        db::Result r = bancoGer().execute("select to_char(localtimestamp(0)::date - 4, 'dd/mm/yyyy')");
        return PQgetvalue(r.get(), 0, 0);
    }
    // Prints a slip routine on an open printer for the demo batch.
    textprint::TextPrinter imprime(void (*Rotina)(ContextoRomaneio&)) {
        textprint::TextPrinter p = impressoraAberta();
        c.impressora = &p;
        Rotina(c);
        c.impressora = nullptr;
        return p;
    }
    // The first line of page 1 whose text starts with Inicio (0 when none).
    static int linhaCom(const textprint::TextPrinter& P, const std::string& Inicio) {
        for (int l = 1; l <= 66; ++l)
            if (linhaImpressa(P, 1, l).rfind(Inicio, 0) == 0)
                return l;
        return 0;
    }
    ContextoRomaneio c{nullptr, 1, kLoteDemoRom, 0, 0};
    std::shared_ptr<SpoolerRom> spooler = std::make_shared<SpoolerRom>();
};

// A batch of n oxen (keys Lote * 1000 + 1..n) of order 98000.
void criaLoteRom(double Lote, int Cabecas) {
    db::Database& b = bancoGer();
    b.execute("insert into orbek_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa) values (98000, 1) "
              "on conflict do nothing");
    b.execute("insert into orbek_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, codigo_empresa, numero_lote) "
              "values ($1, 98000, 1, 1)",
              {Lote});
    b.execute("insert into orbek_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, id_especie_gado, carcaca1, "
              "carcaca2, peso1, peso2, id_classificacao_pesagem, id_tipificacao_gado, id_qualidade_carcaca) "
              "select $1 * 1000 + n, $1, 1, 2 * n - 1, 2 * n, 120 + n % 7, 121 + n % 5, 112, 1 + n % 3, 1 + n % 2 "
              "from generate_series(1, $2::int) n",
              {Lote, static_cast<double>(Cabecas)});
}

}  // namespace romaneio_banco_test

using namespace romaneio_banco_test;

TEST_F(RomaneioBanco, DemoBatchStandardSlip) {
    subLayout("layout_c");
    textprint::TextPrinter p = imprime(ImprimeRomaneioPadrao);
    EXPECT_EQ(c.primeiraCabeca, 7601);
    EXPECT_EQ(c.ultimaCabeca, 7608);
    EXPECT_EQ(trechoImpresso(p, 1, 2, 1, 34), "PECUARISTA:  João Batista Ferreira");
    EXPECT_EQ(trechoImpresso(p, 1, 2, 65, 6), "LOTE:7");
    EXPECT_EQ(trechoImpresso(p, 1, 3, 60, 11), "SEQUENCIA:2");
    EXPECT_EQ(trechoImpresso(p, 1, 4, 65, 8), "OC:  760");
    EXPECT_EQ(trechoImpresso(p, 1, 5, 1, 15), "QUANTIDADE:  10");
    EXPECT_EQ(trechoImpresso(p, 1, 6, 65, 15), "DATA:" + hojeMenos4());
    EXPECT_EQ(trechoImpresso(p, 1, 7, 1, 29), "DESTINO:     MT - Mato Grosso");
    EXPECT_EQ(trechoImpresso(p, 1, 7, 65, 10), "HORA:06:30");
    EXPECT_EQ(linhaImpressa(p, 1, 8), "OBS:         Abate acompanhado pelo pecuarista.");
    // Body from line 10: calves numbered 0001..0003 across the slip, the generated head marked,
    // the acronym "N" left out, the slaughter sequence at col 71.
    EXPECT_EQ(linhaImpressa(p, 1, 10), "0001    130,50                 0002    131,00 = 261,50   Boi       C  0001");
    EXPECT_EQ(linhaImpressa(p, 1, 11), "0001    098,00                                = 098,00   Bezerro   C  0002");
    EXPECT_EQ(linhaImpressa(p, 1, 13), "0005    128,00                 0006    127,50 = 255,50   Boi          0004");
    EXPECT_EQ(trechoImpresso(p, 1, 14, 47, 10), "= 250,00M ");
    EXPECT_EQ(trechoImpresso(p, 1, 16, 1, 14), "0002    102,50");
    EXPECT_EQ(trechoImpresso(p, 1, 17, 1, 14), "0003    095,00");
    EXPECT_EQ(trechoImpresso(p, 1, 18, 1, 5), "-----");
    // The weight's field at col 20 starts on the count's last digit, as the columns fall.
    EXPECT_EQ(linhaImpressa(p, 1, 19), "Total Pecas: 00016,        1523,50  Kg   Media Arroba:    12,70");
    // Oxen: 5 weighed (1.228 kg) and 2 sanitary heads of 240 kg.
    const int boi = linhaCom(p, "Boi");
    ASSERT_GT(boi, 19);
    EXPECT_EQ(linhaImpressa(p, 1, boi + 2),
              "QUANT. DE ANIMAIS: 00007,0  TOTAL:  1.708,00  Kg  MEDIA:    244,00  Kg");
    // Typifications by half-carcass: head 7606's second half is a "Fêmea".
    const int femea = linhaCom(p, "Fêmea");
    ASSERT_GT(femea, boi);
    EXPECT_EQ(linhaImpressa(p, 1, femea), "Fêmea            0000,5         120,00");
    EXPECT_EQ(trechoImpresso(p, 1, linhaCom(p, "Macho Castrado"), 16, 8), "  0002,5");
    // "RESUMO" on 62, its rule on 63, its line on the next page at line 2.
    EXPECT_EQ(linhaCom(p, "RESUMO"), 62);
    EXPECT_EQ(linhaImpressa(p, 2, 2),
              "QUANT. DE ANIMAIS: 00010,0  TOTAL:  2.003,50  Kg  MEDIA:    200,35  Kg");
}

TEST_F(RomaneioBanco, DemoBatchLayoutDTableCountsHalvesAndSanitaryRows) {
    subLayout("LAYOUT_D");
    textprint::TextPrinter p = imprime(ImprimeRomaneioPadrao);
    EXPECT_EQ(TamanhoTexto(linhaImpressa(p, 1, 9)), 80);
    const int cab = linhaCom(p, "ESPECIE        CLASSIFICACAO");
    ASSERT_GT(cab, 0);
    EXPECT_EQ(linhaCom(p, "Bezerro"), cab + 2);
    EXPECT_EQ(linhaImpressa(p, 1, linhaCom(p, "Boi            Boi Leve       Macho Castr")),
              "Boi            Boi Leve       Macho CastraPadrão    0000,5    119,50    119,50");
    // The sanitary heads: no class, one head each.
    EXPECT_EQ(linhaImpressa(p, 1, linhaCom(p, "Boi                           ")),
              "Boi                           Carcaça com Desclassif0002,0    480,00    240,00");
}

TEST_F(RomaneioBanco, DemoBatchLayoutLListsPricedClassesOnly) {
    textprint::TextPrinter p = imprime(ImprimeRomaneioLayoutL);
    EXPECT_EQ(trechoImpresso(p, 1, 6, 35, 16), "DATA: " + hojeMenos4());
    EXPECT_EQ(linhaImpressa(p, 1, 13), "1     Boi          0001     130,50   0002    131,00 =  261,50      17,43 @");
    EXPECT_EQ(trechoImpresso(p, 1, 14, 1, 11), "0001 098,00");
    const int boi = linhaCom(p, "Boi");
    const int classe = linhaCom(p, "CLASSIFICACAO");
    ASSERT_GT(classe, boi);
    EXPECT_EQ(trechoImpresso(p, 1, boi + 2, 1, 26), "QUANT. DE ANIMAIS: 00007,0");
    EXPECT_EQ(linhaImpressa(p, 1, classe + 2), "Boi Pesado         0003      767,00      255,67       17,04      310,00");
    EXPECT_EQ(linhaCom(p, "Boi Leve"), 0);
}

TEST_F(RomaneioBanco, StatementsDoNotGrowWithTheHeads) {
    criaLoteRom(98020, 20);
    criaLoteRom(98200, 200);
    subLayout("LAYOUT_C");
    textprint::setSetupChooser([](textprint::SetupChoice&) { return textprint::SetupAnswer::Cancelar; });
    long long contagem[2] = {0, 0};
    int i = 0;
    for (double lote : {98020.0, 98200.0}) {
        textprint::TextPrinter p;
        ContextoRomaneio ctx{&p, 1, lote, 0, 0};
        bancoGer().resetStatementCount();
        EXPECT_FALSE(ImprimeRomaneioTexto("LAYOUT_X", ctx));
        contagem[i++] = bancoGer().statementCount();
        EXPECT_FALSE(p.isOpen());
        EXPECT_EQ(ctx.ultimaCabeca, lote * 1000 + (lote == 98020 ? 20 : 200));
    }
    EXPECT_EQ(contagem[0], contagem[1]);
    EXPECT_LE(contagem[0], 20);
    EXPECT_EQ(spooler->chamadas, 0);
}

TEST_F(RomaneioBanco, ScreenRunPrintsAndAlwaysClosesThePrinter) {
    textprint::setSetupChooser([](textprint::SetupChoice&) { return textprint::SetupAnswer::Imprimir; });
    textprint::TextPrinter p;
    p.setTamanhoQteColunas(80);
    c.impressora = &p;
    EXPECT_TRUE(ImprimeRomaneioTexto("layout_l", c));
    EXPECT_EQ(spooler->chamadas, 1);
    EXPECT_EQ(p.TamanhoQteColunas(), 90);
    EXPECT_EQ(p.TamanhoQteLinhas(), 66);
    EXPECT_FALSE(p.isOpen());
    // A spool that fails reaches the caller; the printer is closed all the same.
    spooler->saida = 1;
    EXPECT_THROW(ImprimeRomaneioTexto("", c), textprint::TextPrintError);
    EXPECT_FALSE(p.isOpen());
}
