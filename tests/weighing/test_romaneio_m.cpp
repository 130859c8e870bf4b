// The layout-M slaughter slip: arrobas cut to 4 decimals then rounded to 3, "Quantidade:" with the
// batch's heads, "0" and "0,0" without condemned carcasses, sanitary slaughters counted by species
// and typification at their average weight.
#include "weighing/relatorio_romaneio_abate_m.h"

#include "platform/report/document.h"
#include "tests/weighing/geracao_fixture.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

using namespace orbek;
using namespace orbek::test::geracao;

namespace {

// Order, batch and carcasses of their own: the settlement report's fixture takes 97701 and 977001-977003.
constexpr double kOrdemM = 97751, kLoteM = 97751, kEspecieM = 977;

// Puts the batch back to one known state for each test. The species, typification, order and batch
// rows stay between calls, while the carcasses and sanitary slaughters are deleted and rebuilt, so
// a carcass retyped by one test is back to normal in the next. The three carcasses weigh 100, 300
// and 280 kg, 680 kg in all.
void loteM() {
    db::Database& b = bancoGer();
    b.execute("insert into orbek_pec.especie_gado (id_especie_gado, descricao, sexo) values ($1, 'Boi M', 'M') "
              "on conflict do nothing",
              {kEspecieM});
    // The two typifications share a zero discount and differ in graxaria: a carcass moved to 97702
    // is what the slip counts as condemned.
    b.execute("insert into orbek_pec.tipificacao_gado (id_tipificacao_gado, descricao, desconto, graxaria) values "
              "(97701, 'Normal M', 0, 0), (97702, 'Condenado M', 0, 1) on conflict do nothing");
    b.execute("insert into orbek_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, peso_morto) "
              "values ($1, 2, 1) on conflict do nothing",
              {kOrdemM});
    b.execute("insert into orbek_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, codigo_empresa, numero_lote) "
              "values ($1, $2, 2, 5) on conflict do nothing",
              {kLoteM, kOrdemM});
    // The insert below uses fixed ids and has no conflict clause, so the rows of an earlier call
    // must go first.
    b.execute("delete from orbek_pec.carcaca_pesagem where id_lote_abate = $1", {kLoteM});
    b.execute("delete from orbek_pec.abate_sanitario where id_lote_abate = $1", {kLoteM});
    // 50 + 50 = 100 kg: 6,6666… @ → cut to 6,6666 → 6,667.
    b.execute("insert into orbek_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, id_especie_gado, peso1, peso2, "
              "id_tipificacao_gado) values (977051, $1, $2, 50, 50, 97701), (977052, $1, $2, 150, 150, 97701), "
              "(977053, $1, $2, 140, 140, 97701)",
              {kLoteM, kEspecieM});
}

}  // namespace

TEST(RomaneioM, ArrobasHeadsAndNoCondemned) {
    loteM();
    // 100 / 15 is 6,6666…, and 15,00149 / 15 is 1,0000993. The comparison is on libpq's text form,
    // so the decimal mark is a point and the second value must come back as "1", without trailing
    // zeros.
    db::Result r = bancoGer().execute("select orbek_pec.arroba_romaneio(100), orbek_pec.arroba_romaneio(15.00149)");
    EXPECT_STREQ(PQgetvalue(r.get(), 0, 0), "6.667");
    EXPECT_STREQ(PQgetvalue(r.get(), 0, 1), "1");  // 1,000099… cut to 1,0000

    TRelatorioRomaneioAbateM m;
    ASSERT_TRUE(m.Abre(kLoteM));
    // The list holds the page's texts one by one, and contains() on it matches a whole text, not a
    // part of one.
    const QStringList linhas = m.GeraDocumento()->pageTexts(0);
    const QString texto = linhas.join(QLatin1Char('\n'));
    EXPECT_TRUE(linhas.contains(QStringLiteral("6,667"))) << texto.toStdString();
    EXPECT_EQ(m.Q_LayoutM.FieldByName("QUANTIDADE_CABECA").asFloat(), 3);
    // "Quantidade:" shows the batch's heads.
    EXPECT_TRUE(linhas.contains(QStringLiteral("0003,0"))) << texto.toStdString();
    // No condemned carcass: "0" and "0,0" as its totals.
    EXPECT_TRUE(m.Q_Condenados.IsEmpty());
    // Searching from the label onwards keeps a "0" printed earlier on the page from satisfying the
    // checks. The assertion guards against an index of -1 when the label is missing.
    const int i = linhas.indexOf(QStringLiteral("Total Condenados:"));
    ASSERT_GE(i, 0) << texto.toStdString();
    EXPECT_TRUE(linhas.mid(i).contains(QStringLiteral("0"))) << texto.toStdString();
    EXPECT_TRUE(linhas.mid(i).contains(QStringLiteral("0,0"))) << texto.toStdString();

    // A condemned carcass shows its count and weight instead.
    bancoGer().execute("update orbek_pec.carcaca_pesagem set id_tipificacao_gado = 97702 where id_carcaca_pesagem = 977053");
    // The same report object is opened again, so Abre has to replace the rows of the first run.
    // Carcass 977053 now gives 140 + 140 = 280 kg condemned.
    ASSERT_TRUE(m.Abre(kLoteM));
    const QStringList comCondenado = m.GeraDocumento()->pageTexts(0);
    const int j = comCondenado.indexOf(QStringLiteral("Total Condenados:"));
    ASSERT_GE(j, 0);
    EXPECT_TRUE(comCondenado.mid(j).contains(QStringLiteral("280,00"))) << comCondenado.join(" | ").toStdString();
    // This works only because texts are compared whole: "280,00" contains the characters "0,0" but
    // is not equal to them.
    EXPECT_FALSE(comCondenado.mid(j).contains(QStringLiteral("0,0")));
    // No carcass: nothing to print.
    EXPECT_FALSE(m.Abre(97999));
}

// A sanitary slaughter has no weighing of its own, so it joins the totals as one head at its
// average weight: 680 + 200 = 880 kg over 3 + 1 = 4 heads, which averages 220 kg.
TEST(RomaneioM, SanitarySlaughtersCountBySpeciesAndTypificationAtTheirAverage) {
    loteM();
    bancoGer().execute("insert into orbek_pec.abate_sanitario (id_abate_sanitario, id_lote_abate, id_especie_gado, "
                       "peso_medio) values (977001, $1, $2, 200)",
                       {kLoteM, kEspecieM});
    TRelatorioRomaneioAbateM m;
    ASSERT_TRUE(m.Abre(kLoteM));
    // Carcasses and sanitary slaughter are of one species and must merge into a single row; the
    // field reads that follow take the current row.
    ASSERT_EQ(m.Q_TotalGeral.RecordCount(), 1);
    EXPECT_DOUBLE_EQ(m.Q_TotalGeral.FieldByName("QUANTIDADE_CABECA_ESPECIE").asFloat(), 4);
    EXPECT_DOUBLE_EQ(m.Q_TotalGeral.FieldByName("TOTAL_ESPECIE").asFloat(), 880);
    EXPECT_DOUBLE_EQ(m.Q_TotalGeral.FieldByName("TOTAL_MEDIA_ESPECIE").asFloat(), 220);
    // Locate moves the query to the matching row, and the reads after it depend on that position.
    // The sanitary row inserted above names no typification, yet it is listed under this
    // description.
    ASSERT_TRUE(m.Q_Tipificacao.Locate("DESCRICAO", {db::Value(std::string("Abate Sanitário"))}));
    EXPECT_DOUBLE_EQ(m.Q_Tipificacao.FieldByName("QUANTIDADE").asFloat(), 1);
    EXPECT_DOUBLE_EQ(m.Q_Tipificacao.FieldByName("PESO").asFloat(), 200);
    ASSERT_TRUE(m.Q_Tipificacao.Locate("DESCRICAO", {db::Value(std::string("Normal M"))}));
    EXPECT_DOUBLE_EQ(m.Q_Tipificacao.FieldByName("QUANTIDADE").asFloat(), 3);  // six halves
    // Leaves no sanitary slaughter behind for other users of the database. If an assertion stops
    // the test earlier, the next loteM() call removes it.
    bancoGer().execute("delete from orbek_pec.abate_sanitario where id_lote_abate = $1", {kLoteM});
}
