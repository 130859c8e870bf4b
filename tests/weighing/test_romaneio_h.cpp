// The layout-H slaughter slip: half-carcass numbering per batch, the batch totals, the class
// summary counting halves apart when the company typifies them apart.
#include "weighing/relatorio_romaneio_abate_h.h"

#include "platform/report/document.h"
#include "tests/weighing/geracao_fixture.h"

#include <gtest/gtest.h>

using namespace orbek;
using namespace orbek::test::geracao;

namespace {

// Stores one batch of three carcasses for company 2 and checks the layout-H report built from it,
// both in the generated document and in the report's own datasets. Each test calls loteH() to
// restore the carcasses and bandaH() to choose whether halves are typified apart, and only then
// Abre(), which loads the data. GeraDocumento() and the dataset reads depend on an Abre() that
// returned true. The company setting is stored in the database, so it outlives a single report
// object.
constexpr double kOrdemH = 97601, kLoteH = 97601, kEspecieH = 976;

void loteH() {
    db::Database& b = bancoGer();
    b.execute("insert into orbek_pec.especie_gado (id_especie_gado, descricao, sexo) values ($1, 'NOVILLOS', 'M') "
              "on conflict do nothing",
              {kEspecieH});
    b.execute("insert into orbek_pec.tipificacao_gado (id_tipificacao_gado, descricao, desconto, sigla) values "
              "(97601, 'Dente de leite', 0, 'DL'), (97602, 'Dois dentes', 0, 'DD') on conflict do nothing");
    b.execute("insert into orbek_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa) values ($1, 2) "
              "on conflict do nothing",
              {kOrdemH});
    b.execute("insert into orbek_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, codigo_empresa, numero_lote, data) "
              "values ($1, $2, 2, 4, timestamp '2031-03-10') on conflict do nothing",
              {kLoteH, kOrdemH});
    // The order, batch and lookup rows are kept if they exist, but the carcasses are deleted and
    // inserted anew, so each call leaves exactly these three under their fixed keys.
    b.execute("delete from orbek_pec.carcaca_pesagem where id_lote_abate = $1", {kLoteH});
    // The first carcass's second half has a typification of its own.
    b.execute("insert into orbek_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, id_especie_gado, peso1, peso2, "
              "id_tipificacao_gado, id_tipificacao_gado_b, origem) values "
              "(976001, $1, $2, 120, 121, 97601, 97602, 'M'), (976002, $1, $2, 130, 130, 97601, null, null), "
              "(976003, $1, $2, 140, 141, 97601, null, null)",
              {kLoteH, kEspecieH});
}

void bandaH(int valor) {
    // This is an update only: without a parametros row for company 2 it changes nothing.
    bancoGer().execute("update orbek_pec.parametros set utiliza_desclassificacao_banda = $1 where codigo_empresa = 2",
                       {double(valor)});
}

// The summary rows of a typification code: heads and weight.
std::pair<double, double> resumoH(TRelatorioRomaneioAbateH& h, const char* cg) {
    double q = 0, p = 0;
    // Adds up every row with the code, as one code may have several, and gives {0, 0} when none
    // matches. The loop leaves the dataset at its end, so a later read has to position it again.
    for (h.Q_ResumoRomaneioAbate.First(); !h.Q_ResumoRomaneioAbate.Eof(); h.Q_ResumoRomaneioAbate.Next())
        if (h.Q_ResumoRomaneioAbate.FieldByName("CG").asString() == cg) {
            q += h.Q_ResumoRomaneioAbate.FieldByName("QUANTIDADE").asFloat();
            p += h.Q_ResumoRomaneioAbate.FieldByName("PESO").asFloat();
        }
    return {q, p};
}

}  // namespace

TEST(RomaneioH, HalfCarcassNumbersTotalsAndTheGeneratedMark) {
    loteH();
    bandaH(0);
    TRelatorioRomaneioAbateH h;
    ASSERT_TRUE(h.Abre({kLoteH}));
    auto doc = h.GeraDocumento();
    QStringList texto;
    // The list search matches whole texts, not parts of them, so "M" below is not found inside a
    // longer word.
    for (int i = 0; i < doc->pageCount(); ++i) texto << doc->pageTexts(i);
    for (const char* n : {"0001", "0002", "0003", "0004", "0005", "0006"})
        EXPECT_TRUE(texto.contains(QString::fromLatin1(n))) << n << " " << texto.join(" | ").toStdString();
    h.Q_RomaneioAbate.Last();
    // Head n carries the half numbers 2n - 1 and 2n, so the third and last head has 5 and 6.
    EXPECT_DOUBLE_EQ(h.Q_RomaneioAbate.FieldByName("SEQBANDA1").asFloat(), 5);
    EXPECT_DOUBLE_EQ(h.Q_RomaneioAbate.FieldByName("SEQBANDA2").asFloat(), 6);
    EXPECT_DOUBLE_EQ(h.Q_RomaneioAbate.FieldByName("QUANTIDADE_CABECA").asFloat(), 3);
    EXPECT_TRUE(texto.contains(QStringLiteral("782,00"))) << texto.join(" | ").toStdString();  // 120+121+130+130+140+141
    // Only carcass 976001 has origem 'M', so the mark appears once. The species' sexo is 'M' too
    // and must not add another.
    EXPECT_EQ(texto.count(QStringLiteral("M")), 1);
    // A batch without carcasses has nothing to print.
    EXPECT_FALSE(h.Abre({97999}));
}

TEST(RomaneioH, HalvesCountHalfAHeadEachWhenTypifiedApart) {
    loteH();
    TRelatorioRomaneioAbateH h;
    // Whole carcasses: three heads under the carcass's typification.
    bandaH(0);
    ASSERT_TRUE(h.Abre({kLoteH}));
    // With the setting off, typification 97602 on the first carcass's second half is ignored: all
    // 782 kg fall under DL and DD has no row to add up.
    EXPECT_EQ(resumoH(h, "DL"), std::make_pair(3.0, 782.0));
    EXPECT_EQ(resumoH(h, "DD"), std::make_pair(0.0, 0.0));
    // Halves apart: the first carcass counts half a head under each typification.
    bandaH(1);
    ASSERT_TRUE(h.Abre({kLoteH}));
    // DL gets 0,5 + 1 + 1 = 2,5 heads and 120 + 260 + 281 = 661 kg; a null second typification
    // leaves the whole head under the first. DD gets the other half, 121 kg, and both together are
    // again 782 kg.
    EXPECT_EQ(resumoH(h, "DL"), std::make_pair(2.5, 661.0));
    EXPECT_EQ(resumoH(h, "DD"), std::make_pair(0.5, 121.0));
    // resumoH() has run to the end of the dataset, so it goes back to a row before the field is
    // read. Splitting halves must not change the total of 3 heads.
    h.Q_ResumoRomaneioAbate.First();
    EXPECT_DOUBLE_EQ(h.Q_ResumoRomaneioAbate.FieldByName("QUANTIDADE_TOTAL").asFloat(), 3);
    bandaH(0);
}
