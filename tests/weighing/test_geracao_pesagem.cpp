// The weighings of a batch generated from its real total weight: the halves' shares, numbering,
// the checks of each mode and the qualities (pure), and on the database one run in one
// transaction, generated rows marked "M", scale rows never touched, and the undo.
#include "weighing/geracao_pesagem.h"

#include "tests/weighing/geracao_fixture.h"
#include "platform/db/value.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <algorithm>
#include <cmath>
#include <numeric>

using namespace orbek;
using namespace orbek::test::geracao;

namespace {

double numeroGer(const std::string& sql) {
    db::Result r = bancoGer().execute(sql, {kLoteGer});
    return PQgetisnull(r.get(), 0, 0) ? -1 : orbek::db::leadingNumber(PQgetvalue(r.get(), 0, 0)).value_or(0);
}

PesagemLote linhaGer(double id, double c1, double c2, bool gerada, double p1 = 100, double p2 = 100) {
    return {id, c1, c2, p1, p2, gerada};
}

}  // namespace

struct GeracaoDb : ::testing::Test {
    void SetUp() override {
        db::Database& b = bancoGer();
        b.execute("delete from orbek_pec.carcaca_pesagem where id_lote_abate = $1", {kLoteGer});
        b.execute("update orbek_pec.lote_abate set data_inicio = null where id_lote_abate = $1", {kLoteGer});
        b.execute("update orbek_pec.item_ordem_compra_gado set quantidade = 10 where id_ordem_compra_gado = $1",
                  {kOrdemGer});
        b.execute("select setval('orbek_pec.sq_carcaca_pesagem', 970000)");
    }
    static ParametrosGeracao parametros(int cabecas, double total, ModoGeracao modo = ModoGeracao::Nova) {
        ParametrosGeracao p;
        p.idLoteAbate = kLoteGer;
        p.cabecas = cabecas;
        p.especie = kEspecieGer;
        p.pesoTotal = total;
        p.dataAbate = "2031-03-10 06:00:00";
        p.modo = modo;
        return p;
    }
    // A weighing of the scale (no origin) with its numbers and halves.
    static void pesagemBalanca(double id, double c1, double p1, double p2) {
        bancoGer().execute("insert into orbek_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, id_especie_gado, "
                           "carcaca1, carcaca2, peso1, peso2) values ($1, $2, $3, $4::double precision, $4::double precision + 1, $5, $6)",
                           {id, kLoteGer, kEspecieGer, c1, p1, p2});
    }
};

TEST(GeracaoPesagem, HalvesShareTheTotalToTheCentInHalfKiloSteps) {
    EXPECT_EQ(DivideTotalMetades(1000, 6), (std::vector<double>{167, 167, 166.5, 166.5, 166.5, 166.5}));
    EXPECT_EQ(DivideTotalMetades(1000.30, 6), (std::vector<double>{167, 167, 166.5, 166.5, 166.5, 166.8}));
    EXPECT_EQ(DivideTotalMetades(100.49, 2), (std::vector<double>{50, 50.49}));
    EXPECT_EQ(DivideTotalMetades(0.4, 2), (std::vector<double>{0, 0.4}));
    for (double total : {1000.0, 1000.3, 12345.67, 0.01, 99999.99, 777.77})
        for (int metades : {2, 6, 20, 2000}) {
            const std::vector<double> m = DivideTotalMetades(total, metades);
            long long soma = 0;
            for (double x : m) soma += std::llround(x * 100);
            EXPECT_EQ(soma, std::llround(total * 100)) << total << " / " << metades;
            for (std::size_t i = 0; i + 1 < m.size(); ++i)
                EXPECT_EQ(std::fmod(m[i] * 100, 50), 0) << total << " half " << i;
        }
    EXPECT_DOUBLE_EQ(MediaMetade(1000, 3), 1000.0 / 6);
    EXPECT_DOUBLE_EQ(MediaMetade(1000, 0), 0);
}

TEST(GeracaoPesagem, NumberingAndChecksOfEachMode) {
    // Append 5 after 39/40: 41..50.
    std::vector<PesagemLote> lote;
    for (int i = 0; i < 20; ++i) lote.push_back(linhaGer(i + 1, 2 * i + 1, 2 * i + 2, false));
    std::vector<CabecaGerada> r = PlanejaGeracao(ModoGeracao::Acrescenta, 5, 5000, 25, lote);
    ASSERT_EQ(r.size(), 5u);
    EXPECT_EQ(r.front().carcaca1, 41);
    EXPECT_EQ(r.back().carcaca2, 50);
    EXPECT_EQ(r.front().id, 0);
    // The share is the total less the 20 rows kept (4000 kg): 1000 kg over 10 halves.
    EXPECT_EQ(r.front().peso1, 100);
    EXPECT_THROW(PlanejaGeracao(ModoGeracao::Acrescenta, 6, 5000, 25, lote), RecusaGeracao);
    try {
        PlanejaGeracao(ModoGeracao::Acrescenta, 1, 4000, 25, lote);
        ADD_FAILURE() << "a share of 0 passed";
    } catch (const RecusaGeracao& e) {
        EXPECT_STREQ(e.what(), msg_geracao::TotalInsuficiente);
    }

    // Overwrite: from the first generated row's numbers 7/8, generated rows only, in key order.
    std::vector<PesagemLote> misto = {linhaGer(30, 1, 2, false), linhaGer(12, 9, 10, true), linhaGer(11, 7, 8, true),
                                      linhaGer(40, 11, 12, false, 150, 150)};
    r = PlanejaGeracao(ModoGeracao::Substitui, 2, 900, 10, misto);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].id, 11);
    EXPECT_EQ(r[0].carcaca1, 7);
    EXPECT_EQ(r[0].carcaca2, 8);
    EXPECT_EQ(r[1].id, 12);
    EXPECT_EQ(r[1].carcaca2, 10);
    EXPECT_EQ(r[0].peso1 + r[0].peso2 + r[1].peso1 + r[1].peso2, 900 - 200 - 300);  // scale rows kept
    try {
        PlanejaGeracao(ModoGeracao::Substitui, 3, 900, 10, misto);
        ADD_FAILURE() << "overwrote a scale row";
    } catch (const RecusaGeracao& e) {
        EXPECT_STREQ(e.what(), msg_geracao::SemPesagensGeradas);
    }

    // A scale row between two generated ones (M 1/2, scale 3/4, M 5/6): each overwritten row keeps
    // its own numbers, so no head takes the kept scale row's 3/4.
    const std::vector<PesagemLote> intercalado = {linhaGer(1, 1, 2, true), linhaGer(2, 3, 4, false, 150, 150),
                                                  linhaGer(3, 5, 6, true)};
    r = PlanejaGeracao(ModoGeracao::Substitui, 2, 900, 10, intercalado);
    ASSERT_EQ(r.size(), 2u);
    std::vector<double> numeros = {3, 4};  // the kept scale row's
    for (const CabecaGerada& c : r) numeros.insert(numeros.end(), {c.carcaca1, c.carcaca2});
    std::sort(numeros.begin(), numeros.end());
    EXPECT_EQ(numeros, (std::vector<double>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(r[1].id, 3);
    EXPECT_EQ(r[1].carcaca1, 5);

    // 10 rows: overwriting 10 with 10 planned passes (2 × 10 − 10), with 9 planned refuses.
    std::vector<PesagemLote> dez;
    for (int i = 0; i < 10; ++i) dez.push_back(linhaGer(i + 1, 2 * i + 1, 2 * i + 2, true));
    EXPECT_EQ(PlanejaGeracao(ModoGeracao::Substitui, 10, 3000, 10, dez).size(), 10u);
    try {
        PlanejaGeracao(ModoGeracao::Substitui, 10, 3000, 9, dez);
        ADD_FAILURE() << "9 planned passed";
    } catch (const RecusaGeracao& e) {
        EXPECT_STREQ(e.what(), msg_geracao::Ultrapassa);
    }
    EXPECT_THROW(PlanejaGeracao(ModoGeracao::Nova, 11, 3000, 10, {}), RecusaGeracao);
    EXPECT_EQ(PlanejaGeracao(ModoGeracao::Nova, 10, 3000, 10, {}).front().carcaca1, 1);
}

TEST(GeracaoPesagem, LightestSecondHalvesTakeTheOtherQualitiesInKeyOrder) {
    std::vector<CabecaGerada> c;
    const double pesos2[] = {150, 120, 130, 120, 160, 170, 180, 190, 200, 110};
    for (int i = 0; i < 10; ++i) c.push_back({100.0 + i, 0, 0, 150, pesos2[i]});
    // 24 is never handed out; the others in key order whatever the order given.
    const std::vector<double> q = DistribuiQualidades(c, {5, 24, 3, 4});
    // k = 3: 110 (key 109), then the 120 tie by key: 101, 103.
    EXPECT_EQ(q[9], 3);
    EXPECT_EQ(q[1], 4);
    EXPECT_EQ(q[3], 5);
    EXPECT_EQ(std::count(q.begin(), q.end(), QualidadePadraoGeracao), 7);
    // Qualities run out: the rest take the last one.
    const std::vector<double> poucas = DistribuiQualidades(c, {24, 8});
    EXPECT_EQ(std::count(poucas.begin(), poucas.end(), 8.0), 3);
    // 3 heads: k = 0.
    c.resize(3);
    const std::vector<double> tres = DistribuiQualidades(c, {5, 24});
    EXPECT_EQ(std::count(tres.begin(), tres.end(), QualidadePadraoGeracao), 3);
}

TEST_F(GeracaoDb, AFreshBatchGetsItsRowsStartDateClassesInOneRun) {
    const std::vector<CabecaGerada> r = GeraPesagemCarcaca(bancoGer(), parametros(3, 1000));
    ASSERT_EQ(r.size(), 3u);
    db::Result linhas = bancoGer().execute(
        "select carcaca1, carcaca2, peso1, peso2, id_qualidade_carcaca, id_tipificacao_gado, origem, "
        "id_classificacao_pesagem, modificado from orbek_pec.carcaca_pesagem where id_lote_abate = $1 "
        "order by id_carcaca_pesagem",
        {kLoteGer});
    ASSERT_EQ(PQntuples(linhas.get()), 3);
    const char* esperado[3][9] = {{"1", "2", "167", "167", "24", "54", "M", "97101", "0"},
                                  {"3", "4", "166.5", "166.5", "24", "54", "M", "97101", "0"},
                                  {"5", "6", "166.5", "166.5", "24", "54", "M", "97101", "0"}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 9; ++j) EXPECT_STREQ(PQgetvalue(linhas.get(), i, j), esperado[i][j]) << i << "," << j;
    EXPECT_EQ(numeroGer("select sum(peso1 + peso2) from orbek_pec.carcaca_pesagem where id_lote_abate = $1"), 1000);
    EXPECT_EQ(numeroGer("select extract(hour from data_inicio) from orbek_pec.lote_abate where id_lote_abate = $1"), 6);

    // The same total again after an undo of everything gives the same rows: nothing by chance.
    EXPECT_EQ(DesfazPesagemCarcaca(bancoGer(), kLoteGer, kEspecieGer, 5), 3);
    const std::vector<CabecaGerada> again = GeraPesagemCarcaca(bancoGer(), parametros(3, 1000.30));
    EXPECT_EQ(again.back().peso2, 166.8);
    EXPECT_EQ(numeroGer("select sum(peso1 + peso2) * 100 from orbek_pec.carcaca_pesagem where id_lote_abate = $1"),
              100030);
}

TEST_F(GeracaoDb, AFailureInTheRunLeavesNoRowAndNoStartDate) {
    // The third head's key is taken already (by a row of another batch).
    bancoGer().execute("insert into orbek_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate) values (970003, 97999)");
    EXPECT_ANY_THROW(GeraPesagemCarcaca(bancoGer(), parametros(3, 1000)));
    bancoGer().execute("delete from orbek_pec.carcaca_pesagem where id_carcaca_pesagem = 970003");
    EXPECT_FALSE(bancoGer().InTransaction());
    EXPECT_EQ(numeroGer("select count(*) from orbek_pec.carcaca_pesagem where id_lote_abate = $1"), 0);
    EXPECT_EQ(numeroGer("select (data_inicio is null)::int from orbek_pec.lote_abate where id_lote_abate = $1"), 1);

    // Missing inputs are refused before anything is written.
    ParametrosGeracao semData = parametros(3, 1000);
    semData.dataAbate.clear();
    try {
        GeraPesagemCarcaca(bancoGer(), semData);
        ADD_FAILURE() << "an empty date passed";
    } catch (const RecusaGeracao& e) {
        EXPECT_STREQ(e.what(), msg_geracao::Parametros);
    }
    EXPECT_THROW(GeraPesagemCarcaca(bancoGer(), parametros(3, 0)), RecusaGeracao);
    EXPECT_THROW(GeraPesagemCarcaca(bancoGer(), parametros(11, 1000)), RecusaGeracao);
    EXPECT_EQ(numeroGer("select count(*) from orbek_pec.carcaca_pesagem where id_lote_abate = $1"), 0);
}

TEST_F(GeracaoDb, OverwriteAndUndoTouchOnlyGeneratedRows) {
    pesagemBalanca(960001, 1, 150, 150);  // the scale's: never overwritten nor undone
    GeraPesagemCarcaca(bancoGer(), parametros(4, 1500, ModoGeracao::Acrescenta));
    EXPECT_EQ(numeroGer("select min(carcaca1) from orbek_pec.carcaca_pesagem where origem = 'M' and id_lote_abate = $1"), 3);
    // 4 heads share 1200 kg: 150 per half, class "Pesada" is not chosen over "Media" (300 fits both).
    EXPECT_EQ(numeroGer("select count(*) from orbek_pec.carcaca_pesagem where id_lote_abate = $1 and origem = 'M' "
                        "and id_classificacao_pesagem = 97101"),
              4);

    GeraPesagemCarcaca(bancoGer(), parametros(2, 1700, ModoGeracao::Substitui));
    EXPECT_EQ(numeroGer("select peso1 + peso2 from orbek_pec.carcaca_pesagem where id_carcaca_pesagem = 960001 "
                        "and id_lote_abate = $1"),
              300);
    // The two first generated rows take 1700 − 300 (scale) − 600 (generated rows kept) = 800: 200 per half.
    EXPECT_EQ(numeroGer("select sum(peso1 + peso2) from orbek_pec.carcaca_pesagem where id_lote_abate = $1"), 1700);
    EXPECT_EQ(numeroGer("select count(*) from orbek_pec.carcaca_pesagem where id_lote_abate = $1 and peso1 = 200 "
                        "and carcaca1 in (3, 5) and id_classificacao_pesagem = 97102"),
              2);
    EXPECT_THROW(GeraPesagemCarcaca(bancoGer(), parametros(5, 1700, ModoGeracao::Substitui)), RecusaGeracao);

    EXPECT_EQ(DesfazPesagemCarcaca(bancoGer(), kLoteGer, kEspecieGer, 10), 4);
    EXPECT_EQ(numeroGer("select count(*) from orbek_pec.carcaca_pesagem where id_lote_abate = $1"), 1);
}

TEST_F(GeracaoDb, ANewRunRacedByAnotherUsersRunOnTheBatchNamesTheCause) {
    // Both screens read an empty batch; the other user's run comes first.
    EXPECT_EQ(LeSituacaoGeracao(bancoGer(), kLoteGer).quantidade, 0);
    db::Database outro;
    outro.connect(test::connectionString());
    GeraPesagemCarcaca(outro, parametros(3, 1000));
    try {
        GeraPesagemCarcaca(bancoGer(), parametros(2, 800));
        FAIL();
    } catch (const RecusaGeracao& e) {
        EXPECT_STREQ(e.what(), msg_geracao::GeradoPorOutroUsuario);
    }
    // Only the other run's rows: nothing doubled, nothing added.
    EXPECT_EQ(numeroGer("select count(*) from orbek_pec.carcaca_pesagem where id_lote_abate = $1"), 3);
    EXPECT_EQ(numeroGer("select sum(peso1 + peso2) from orbek_pec.carcaca_pesagem where id_lote_abate = $1"), 1000);
    // Asked for by its own name, appending stays possible.
    GeraPesagemCarcaca(bancoGer(), parametros(2, 1800, ModoGeracao::Acrescenta));
    EXPECT_EQ(numeroGer("select count(*) from orbek_pec.carcaca_pesagem where id_lote_abate = $1"), 5);
}
