// The price-list calculation of a settlement: the price-list values per species for the company's
// state and the settlement state's region, the rancher's type and the Funrural-free order; groups
// without heads in the divisor; the slip rows rounded before summing; the surcharge of the day; the
// embedding of the difference per head; the write-back in one transaction (a failing taxation step
// changes nothing, an empty source is refused); the quantity basis from all the lot's rows; the
// screen's rate, its refusals and a closed settlement; the surcharge list and its one-per-day rule.
#include "faturamento_fixture.h"
#include "tests/forms/lista_filtro.h"
#include "tests/forms/texto_previa.h"
#include "tests/platform/ui/ui_fixture.h"

#include "forms/u_pesquisa_global5.h"
#include "frame/u_orbek_clausula_in.h"
#include "platform/db/errors.h"
#include "platform/ui/messages.h"
#include "settlement/calculo_pauta_regras.h"
#include "settlement/u_acrescimo_pauta.h"
#include "settlement/u_calculo_faturamento_entrada.h"
#include "settlement/u_detalhe_acerto_forma_pagamento.h"
#include "platform/db/value.h"

#include <QDate>

#include <gtest/gtest.h>

#include <cmath>

namespace orbek::test::faturamento {
namespace {

// States K1 (region "DE") and K2 (another region); company 7481 in SP, 7482 in MT; rancher 748001
// (code 748, natural person) and 748002 (code 749, legal entity); properties in K1 and K2; the
// price list of oxen (3000) and cows (2000) in both states.
void basePauta() {
    // The static initialiser runs once per test process, so the first test that needs the base
    // rows inserts them and later calls do nothing. Calling it again is therefore cheap and causes
    // no duplicate keys, but the rows stay shared: a test that changes them changes them for the
    // tests after it.
    static const bool feito = [] {
        db::Database& a = admin();
        a.execute("insert into orbek_mat.estado (uf, nome, codigo_regiao_uf) values ('K1', 'Teste DE', 'DE'),"
                  " ('K2', 'Teste SE', 'SE')");
        a.execute("insert into orbek_fis.empresa (codigo_empresa, razao_social, uf) values (7481, 'Frigorífico SP', 'SP'),"
                  " (7482, 'Frigorífico MT', 'MT')");
        // Both companies have utiliza_aliquota_desconto at 0, so the screen takes the configured
        // rate rather than the person-type rates. The differing descricao_funrural is what the
        // screen's rate label is built from: "Funrural" gives "Alíquota Funrural".
        a.execute("insert into orbek_pec.parametros (codigo_empresa, descricao_funrural, utiliza_aliquota_desconto,"
                  " destaca_funrural_nota, empenho_funrural) values (7481, 'Senar', 0, 0, 748), (7482, 'Funrural', 0, 0, 748)");
        a.execute("insert into orbek_ven.entidade (id_entidade, codigo_entidade, nome, tipo_entidade) values"
                  " (748001, 748, 'Pecuarista Pauta', 'F'), (748002, 749, 'Agropecuária Pauta', 'J')");
        a.execute("insert into orbek_fin.cidade (codigo_cidade, nome, uf) values (748001, 'Cidade K1', 'K1'),"
                  " (748002, 'Cidade K2', 'K2')");
        a.execute("insert into orbek_fin.cep (cep, codigo_cidade) values ('74800001', 748001), ('74800002', 748002)");
        // A property has no state of its own here. It is reached through its postal code, then the
        // city, then the city's uf, so 748001 lies in K1 and the other two in K2.
        a.execute("insert into orbek_pec.propriedade_rural (id_propriedade_rural, id_entidade, descricao, cep) values"
                  " (748001, 748001, 'Fazenda K1', '74800001'), (748002, 748001, 'Fazenda K2', '74800002'),"
                  " (748003, 748002, 'Fazenda PJ', '74800002')");
        a.execute("insert into orbek_pec.especie_gado (id_especie_gado, descricao, sexo) values (748001, 'Boi Pauta', 'M'),"
                  " (748002, 'Vaca Pauta', 'F') on conflict do nothing");
        // Both states carry the same prices on purpose: when two cases give different totals, the
        // cause is the company, region or Funrural rule and not the price.
        a.execute("insert into orbek_pec.pauta_compra_gado (id_pauta_compra_gado, uf, id_especie_gado, valor) values"
                  " (748001, 'K1', 748001, 3000), (748002, 'K1', 748002, 2000),"
                  " (748003, 'K2', 748001, 3000), (748004, 'K2', 748002, 2000)");
        return true;
    }();
    (void)feito;
}

// One price row of a lot: species, heads in the lot and heads already settled. The heads still to
// settle are quantidade minus acerto, so {748001, 4, 0} has four open heads and {748001, 10, 12}
// is settled beyond its quantity.
struct LinhaLote {
    double especie, quantidade, acerto;
};

// An order of the company with its producer note (ICMS 12 %) in the property's state and one lot
// per vector of price rows.
void ordemPauta(double id, double empresa, double propriedade, double entidade, double livre,
                const std::vector<std::vector<LinhaLote>>& lotes) {
    // The order id also serves as the id of the note and of its item, and the lot and row ids are
    // derived from it. Tests rely on this: order 748150 has lot 7481500 as its first lot.
    basePauta();
    db::Database& a = admin();
    a.execute("insert into orbek_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, situacao, funrural_livre)"
              " values ($1, $2, 'RE', $3)",
              {id, empresa, livre});
    a.execute("insert into orbek_pec.nota_fiscal_produtor (id_nota_fiscal_produtor, id_ordem_compra_gado, id_entidade,"
              " id_propriedade_rural, numero_nota_fiscal_produtor, aliquota_icms) values ($1, $1, $2, $3, 1, 12)",
              {id, entidade, propriedade});
    a.execute("insert into orbek_pec.item_nota_fiscal_produtor (id_item_nota_fiscal_produtor, id_nota_fiscal_produtor,"
              " id_especie_gado, quantidade) values ($1, $1, 748001, 1)",
              {id});
    // n runs on across the lots instead of restarting, because the row id is built from the order
    // id and n alone. A restart would repeat the key in the second lot.
    int n = 0;
    for (std::size_t l = 0; l < lotes.size(); ++l) {
        // The lot index takes the last digit, so an order can have at most ten lots before it runs
        // into the ids of the next order number.
        const double lote = id * 10 + static_cast<double>(l);
        a.execute("insert into orbek_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, codigo_empresa, integral)"
                  " values ($1, $2, $3, 0)",
                  {lote, id, empresa});
        for (const LinhaLote& r : lotes[l])
            a.execute("insert into orbek_pec.lote_abate_preco (id_lote_abate_preco, id_lote_abate, id_especie_gado_nota,"
                      " especie_pauta, quantidade, quantidade_acerto, peso_liquido, valor_unitario)"
                      " values ($1, $2, $3, $3, $4, $5, 0, 0)",
                      {id * 100 + (n++), lote, r.especie, r.quantidade, r.acerto});
    }
}

// Oxen 10 and cows 5 heads, all settled.
const std::vector<std::vector<LinhaLote>> kUmLote{{{748001, 10, 10}, {748002, 5, 5}}};

// Parameters for the order scope on the settled heads (Situacao 1), with today's date as the
// surcharge day. f and r are handed in directly: the lot rows of ordemPauta have zero weight and
// price, so a slip value read from them would be 0 instead of the 40000 the cases need.
ParametrosPauta parametros(double ordem, const std::string& uf, double f, double r) {
    ParametrosPauta p;
    p.Escopo = EscopoPauta::Ordem;
    p.IdOrdemCompraGado = ordem;
    p.AliquotaFunrural = f;
    p.ValorRomaneio = r;
    p.UF = uf;
    p.Situacao = 1;
    p.Data = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")).toStdString();
    return p;
}

double campo(db::Query& q, const char* nome) { return q.FieldByName(nome).asFloat(); }

struct CalculoPautaTest : FaturamentoTest {};

TEST_F(CalculoPautaTest, ValoresPautaSeguemEstadoDaEmpresaRegiaoEFunruralLivre) {
    // The four orders have the same heads and prices, so each case isolates one rule. Order 748103
    // repeats 748100 except for the Funrural-free flag.
    ordemPauta(748100, 7482, 748002, 748001, 0, kUmLote);  // company MT
    ordemPauta(748101, 7481, 748001, 748001, 0, kUmLote);  // company SP, state of region DE
    ordemPauta(748102, 7481, 748002, 748001, 0, kUmLote);  // company SP, other region
    ordemPauta(748103, 7482, 748002, 748001, 1, kUmLote);  // Funrural-free order
    struct Caso {
        double ordem;
        const char* uf;
        double f;
        double apuradoBoi, totalBoi, totalVaca, funrural, subtotal, liquido, romaneio, diferenca;
    };
    // Oxen 3000 and cows 2000 at 12 % ICMS: I = 4800, R = 40000.
    const Caso casos[] = {
        {748100, "K2", 2.3, 2568.24, 25682.4, 8487.2, 920, 38969.6, 38969.6, 39080, 110.4},
        {748101, "K1", 2.3, 2573.76, 25737.6, 8542.4, 920, 39080, 39080, 39080, 0},
        {748102, "K2", 2.3, 2640, 26400, 8800, 920, 40000, 40000, 39080, 0},
        {748103, "K2", 2.3, 2568.24, 25682.4, 8487.2, 920, 38969.6, 38969.6, 40000, 0},
        {748100, "K2", 0, 2640, 26400, 8800, 0, 40000, 40000, 40000, 0},  // a rancher who is not "F"
    };
    // SUBTOTAL is the sum of the species totals plus the ICMS: 25682.4 + 8487.2 + 4800 = 38969.6.
    // The slip total is 40000 - 920 = 39080, or the full 40000 for a Funrural-free order.
    // DIFERENCA is 39080 - 38969.6 = 110.4 in the first case, 0 where the slip is below the net
    // total (39080 against 40000), and 0 for the Funrural-free order although its slip is higher.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ordem);
        db::Query q;
        // The last argument switches the day's surcharge. It is false here so that surcharges
        // stored for today cannot move the expected prices.
        ParametrizaValoresPauta(q, parametros(c.ordem, c.uf, c.f, 40000), false);
        q.Open();
        ASSERT_EQ(q.RecordCount(), 2);
        // Rows are found by species, so the test does not depend on the order in which the query
        // returns them. The order-wide totals are read from the ox row; only the species total is
        // checked again for the cows.
        ASSERT_TRUE(q.Locate("ID_ESPECIE_GADO_NOTA", db::Value(748001.0)));
        EXPECT_DOUBLE_EQ(campo(q, "VALOR"), 3000);
        EXPECT_DOUBLE_EQ(campo(q, "QUANTIDADE"), 10);
        EXPECT_DOUBLE_EQ(campo(q, "VALOR ICMS"), 4800);
        EXPECT_NEAR(campo(q, "VALOR APURADO"), c.apuradoBoi, 1e-9);
        EXPECT_NEAR(campo(q, "VALOR TOTAL"), c.totalBoi, 1e-9);
        EXPECT_NEAR(campo(q, "VALOR FUNRURAL"), c.funrural, 1e-9);
        EXPECT_NEAR(campo(q, "SUBTOTAL"), c.subtotal, 1e-9);
        EXPECT_NEAR(campo(q, "TOTAL LIQUIDO"), c.liquido, 1e-9);
        EXPECT_NEAR(campo(q, "TOTAL ROMANEIO"), c.romaneio, 1e-9);
        EXPECT_NEAR(campo(q, "DIFERENCA"), c.diferenca, 1e-9);
        ASSERT_TRUE(q.Locate("ID_ESPECIE_GADO_NOTA", db::Value(748002.0)));
        EXPECT_NEAR(campo(q, "VALOR TOTAL"), c.totalVaca, 1e-9);
    }
}

TEST_F(CalculoPautaTest, CalculoEmbuteADiferencaPorCabecaETruncaOsProdutos) {
    ordemPauta(748110, 7482, 748002, 748001, 0, kUmLote);
    ordemPauta(748111, 7482, 748002, 748001, 1, kUmLote);
    // Both orders give the same prices and differ only in NP, because a Funrural-free order does
    // not deduct the Funrural from its slip value.
    for (const auto& [ordem, np] : {std::pair{748110.0, 55.29}, std::pair{748111.0, 976.55}}) {
        SCOPED_TRACE(ordem);
        db::Query q;
        const ParametrosPauta p = parametros(ordem, "K2", 2.3, 40000);
        // The settled heads of both species, 10 + 5, are the divisor that spreads the embedded
        // amount over the animals.
        EXPECT_DOUBLE_EQ(CabecasAcertadas(p), 15);
        // Half of the 110.4 difference is embedded: 55.2 in all, or 55.2 / 15 = 3.68 per head, the
        // same amount for an ox and for a cow.
        ParametrizaCalculo(q, p, 50, 110.4);
        q.Open();
        ASSERT_EQ(q.RecordCount(), 2);
        ASSERT_TRUE(q.Locate("ID_ESPECIE_GADO_NOTA", db::Value(748001.0)));
        EXPECT_NEAR(campo(q, "A EMBUTIR"), 55.2, 1e-9);
        EXPECT_NEAR(campo(q, "EMBUTIR POR CABECA"), 3.68, 1e-9);
        // The products rise by exactly the embedded amount, 26400 + 8800 + 55.2.
        EXPECT_NEAR(campo(q, "VALOR DOS PRODUTOS NF"), 35255.2, 1e-9);
        // 2.3 % of (35255.2 + 4800) is 921.2696. The expected 921.26 shows truncation to two
        // places, where rounding would give 921.27.
        EXPECT_NEAR(campo(q, "VALOR FUNRURAL"), 921.26, 1e-9);
        // The surcharge per head goes in before the Funrural is taken off: 2640 + 3.68 = 2643.68,
        // less 2.3 % of (2643.68 + 480 of ICMS per ox) = 2571.83536, cut to 2571.83. The total is
        // ten times the cut unit value, not the exact one, so unit value times heads agrees with
        // the line total.
        EXPECT_NEAR(campo(q, "VALOR UNITARIO EMBUTIDO"), 2571.83, 1e-9);
        EXPECT_NEAR(campo(q, "VALOR TOTAL EMBUTIDO"), 25718.3, 1e-9);
        // Built from the truncated lines: 25718.3 + 5 × 1701.03 + 4800 = 39023.45.
        EXPECT_NEAR(campo(q, "SUBTOTAL"), 39023.45, 1e-9);
        EXPECT_NEAR(campo(q, "TOTAL LIQUIDO"), 39023.45, 1e-9);
        // NP is what the slip still leaves over after the embedding. Order 748110 gives 40000 -
        // 921.26 - 39023.45 = 55.29; the Funrural-free one gives 40000 - 39023.45 = 976.55.
        EXPECT_NEAR(campo(q, "NP"), np, 1e-9);
        EXPECT_DOUBLE_EQ(campo(q, "TOTAL_CABECAS"), 15);
        ASSERT_TRUE(q.Locate("ID_ESPECIE_GADO_NOTA", db::Value(748002.0)));
        EXPECT_NEAR(campo(q, "VALOR UNITARIO EMBUTIDO"), 1701.03, 1e-9);
    }
}

TEST_F(CalculoPautaTest, GruposSemCabecasContamNoDivisorDoValorDaPauta) {
    // Lot mode: oxen in two lots, the second without settled heads; cows only in the first.
    ordemPauta(748120, 7482, 748002, 748001, 0, {{{748001, 10, 10}, {748002, 5, 5}}, {{748001, 4, 0}}});
    // The lots of the scope reach the query through list 0 of the in-clause helper, not through
    // ParametrosPauta. That list lives outside the query object, so it is emptied before filling,
    // lest older entries join the scope, and again at the end of the test.
    LimpaClausulaIn(0);
    InsereClausulaIn(0, std::vector<db::Value>{db::Value(7481200.0), db::Value(7481201.0)});
    // The order number is 0 because the lot scope takes its rows from the list and the rancher.
    // The zero rate and slip value leave only quantities and prices to look at.
    ParametrosPauta p = parametros(0, "K2", 0, 0);
    p.Escopo = EscopoPauta::Lote;
    p.IdEntidade = 748001;
    db::Query q;
    ParametrizaValoresPauta(q, p, false);
    q.Open();
    ASSERT_TRUE(q.Locate("ID_ESPECIE_GADO_NOTA", db::Value(748001.0)));
    EXPECT_DOUBLE_EQ(campo(q, "QUANTIDADE"), 10);
    EXPECT_DOUBLE_EQ(campo(q, "VALOR"), 1500);  // 3000 over two groups
    ASSERT_TRUE(q.Locate("ID_ESPECIE_GADO_NOTA", db::Value(748002.0)));
    EXPECT_DOUBLE_EQ(campo(q, "VALOR"), 2000);
    // Heads still to settle: only the second lot's oxen.
    p.Situacao = 0;
    // The same query object is parametrised again and reopened, so each call has to set up the
    // query completely for the new basis and leave nothing of the previous one. The price stays
    // 1500: the fully settled ox group of the first lot still counts in the divisor although it
    // has no open heads.
    ParametrizaValoresPauta(q, p, false);
    q.Open();
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_DOUBLE_EQ(campo(q, "QUANTIDADE"), 4);
    EXPECT_DOUBLE_EQ(campo(q, "VALOR"), 1500);
    // The rancher without notes in the state: no rows, totals read as 0.
    p.IdEntidade = 748002;
    ParametrizaValoresPauta(q, p, false);
    q.Open();
    EXPECT_TRUE(q.IsEmpty());
    LimpaClausulaIn(0);
}

TEST_F(CalculoPautaTest, RomaneioArredondaCadaLinhaAntesDeSomar) {
    ordemPauta(748130, 7482, 748002, 748001, 0, kUmLote);
    // Each row is 0.005: rounded per row 0.01 + 0.01, where a sum rounded once would give 0.01.
    admin().execute("update orbek_pec.lote_abate_preco set peso_liquido = 1, valor_unitario = 0.075"
                    " where id_lote_abate = 7481300");
    // Weight 1 at 0.075 comes to 0.005 through a divisor of 15, and both rows of the lot have
    // these values. Ten-digit exactness is not asked for, only the cent that tells the two ways of
    // rounding apart.
    EXPECT_NEAR(ValorRomaneioEscopo(EscopoPauta::Ordem, 748130, 0), 0.02, 1e-9);
    // The third argument is deducted after the rounded rows are summed: 0.02 - 0.5 = -0.48. The
    // result may go below zero and is not held at 0.
    EXPECT_NEAR(ValorRomaneioEscopo(EscopoPauta::Ordem, 748130, 0.5), -0.48, 1e-9);
}

TEST_F(CalculoPautaTest, AcrescimoDoDiaEntraNoValorApuradoMasNaoNoIcms) {
    ordemPauta(748140, 7482, 748002, 748001, 0, kUmLote);
    // The row of yesterday, with the conspicuous value 99, proves that the date is part of the
    // lookup: if it were picked up, the price would be far from the expected one.
    admin().execute("insert into orbek_pec.acrescimo_pauta (id_acrescimo_pauta, id_especie_gado, data, valor_acrescimo)"
                    " values (748140, 748001, localtimestamp(0)::date, 12.5),"
                    " (748141, 748001, localtimestamp(0)::date - 1, 99)");
    db::Query q;
    ParametrizaValoresPauta(q, parametros(748140, "K2", 0, 0), true);
    q.Open();
    ASSERT_EQ(q.RecordCount(), 2);
    ASSERT_TRUE(q.Locate("ID_ESPECIE_GADO_NOTA", db::Value(748001.0)));
    // The surcharge is added per head after the ICMS deduction: 3000 × 0.88 + 12.5 = 2652.5, times
    // 10 heads = 26525. The ICMS remains 12 % of the plain list values, 4800.
    EXPECT_NEAR(campo(q, "VALOR APURADO"), 2652.5, 1e-9);
    EXPECT_NEAR(campo(q, "VALOR TOTAL"), 26525, 1e-9);
    EXPECT_NEAR(campo(q, "VALOR ICMS"), 4800, 1e-9);
    // The day's second surcharge of the species is refused by the table's key.
    EXPECT_THROW(admin().execute("insert into orbek_pec.acrescimo_pauta (id_acrescimo_pauta, id_especie_gado, data,"
                                 " valor_acrescimo) values (748142, 748001, localtimestamp(0), 1)"),
                 db::DatabaseError);
    // The rows are removed because a surcharge applies to a species and day, not to an order. Left
    // behind, they would enter other tests' calculations for today and occupy the one place that
    // species has per day.
    admin().execute("delete from orbek_pec.acrescimo_pauta where id_acrescimo_pauta in (748140, 748141)");
}

TEST(AliquotaFunruralPauta, NuncaSorteadaEZeroParaQuemNaoEPessoaFisica) {
    struct Caso {
        double usa;
        const char* tipo;
        bool u23;
        double configurada, esperada, consultas;
    };
    // With usa at 0 the configured rate applies to either person type, and Utiliza23 turns 2.25
    // into 2.3. With usa at 1 the rate comes from the person type, 1.5 or 2.05, and Utiliza23 has
    // no effect. The last column is the rate given to the queries: it equals the chosen rate for
    // "F" and is 0 for "J", so a legal entity may show 2.25 and still be calculated without
    // Funrural.
    const Caso casos[] = {
        {0, "F", false, 2.25, 2.25, 2.25}, {0, "F", true, 2.25, 2.3, 2.3}, {0, "F", false, 1.8, 1.8, 1.8},
        {0, "J", false, 2.25, 2.25, 0},    {1, "F", true, 2.25, 1.5, 1.5}, {1, "J", false, 2.25, 2.05, 0},
    };
    for (const Caso& c : casos) {
        EscolhaAliquotaPauta e;
        e.UtilizaAliquotaDesconto = c.usa;
        e.TipoEntidade = c.tipo;
        e.Utiliza23 = c.u23;
        e.AliquotaConfigurada = c.configurada;
        e.FunruralPessoaFisica = 1.5;
        e.FunruralPessoaJuridica = 2.05;
        const double v = AliquotaFunruralPauta(e);
        EXPECT_DOUBLE_EQ(v, c.esperada) << c.usa << c.tipo << c.u23;
        EXPECT_DOUBLE_EQ(AliquotaFunruralConsultas(v, c.tipo), c.consultas) << c.usa << c.tipo;
    }
}

// ---- Write-back ----

// A settlement of the order with its note (company 7482), one species item of oxen, a Funrural
// advance line on the note and a payment-form line of 60 %.
void acertoPauta(double id, double ordem) {
    // The rows share the settlement's id so that estadoAcerto can join them all on one number. The
    // amounts 111 and 1 are markers that no calculation here produces: a value still showing them
    // was not written.
    db::Database& a = admin();
    a.execute("insert into orbek_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, situacao, valor_total,"
              " total_produtos) values ($1, 7482, 'D', 111, 111)",
              {id});
    a.execute("insert into orbek_pec.acerto (id_acerto, id_ordem_compra_gado, situacao_acerto, valor_bruto, valor_liquido,"
              " valor_despesas, sequencial_nota_entrada) values ($1, $2, 'C', 111, 111, 100, $1)",
              {id, ordem});
    a.execute("insert into orbek_pec.acerto_lote (id_acerto, id_lote_abate) values ($1, $2)", {id, ordem * 10});
    a.execute("insert into orbek_pec.item_especie_nota (id_item_especie_nota, sequencial_nota_entrada, id_especie_gado,"
              " quantidade, valor_unitario, valor_total) values ($1, $1, 748001, 1, 111, 111)",
              {id});
    // The commitment code 748 equals EmpenhoFunrural in fontePauta, which is how the write-back's
    // Funrural value has an advance line to land on.
    a.execute("insert into orbek_pec.adiantamento_nota_entrada (id_adiantamento_nota_entrada, sequencial_nota_entrada,"
              " codigo_empenho, valor) values ($1, $1, 748, 1)",
              {id});
    a.execute("insert into orbek_pec.acerto_forma_pagamento (id_acerto_forma_pagamento, id_acerto, percentagem, valor,"
              " situacao_pagamento) values ($1, $1, 60, 1, 'C')",
              {id});
}

// The source of a write-back with the figures of the company 7482 case at 2.3 %. The company is a
// parameter so that a test can pass one that does not own the note and make the taxation step
// fail. The lot id is fixed, which ties this function to order 748150.
AtualizacaoAcertoPauta fontePauta(double acerto, double empresa) {
    AtualizacaoAcertoPauta a;
    a.Pauta = true;
    a.IdAcerto = acerto;
    a.NotaEntrada = acerto;
    a.CodigoEmpresa = empresa;
    a.ValorDespesas = 100;
    a.EmpenhoFunrural = db::Value(748.0);
    a.IdLoteAbate = 7481500;
    a.SituacaoAtual = 1;
    a.Subtotal = 38969.6;
    a.ValorIcms = 4800;
    a.AliquotaFunrural = 2.3;
    a.ValorFunrural = 920;
    a.TotalLiquido = 38969.6;
    a.AliquotaIcms = 12;
    // Species, heads, unit value, ICMS rate and total. Only the ox line is given, since
    // acertoPauta creates a single ox item; the header totals nevertheless cover both species.
    a.Linhas = {{748001, 10, 2568.24, 12, 25682.4}};
    a.FormasPagamento = {{acerto, 60}};
    return a;
}

std::string estadoAcerto(double id) {
    // Joins the written fields into one text, so a single comparison covers every table the
    // write-back touches. The order is gross, net, note total, products, item price, item heads,
    // payment line, advance and lot flag. nvl is needed because one null operand would make the
    // whole concatenation null. The lot number is fixed, so the function serves order 748150 only.
    return textoFat("select a.valor_bruto || '/' || a.valor_liquido || '/' || n.valor_total || '/' || n.total_produtos"
                    " || '/' || i.valor_unitario || '/' || i.quantidade || '/' || f.valor || '/' || ad.valor"
                    " || '/' || nvl(l.integral, -1)"
                    "  from orbek_pec.acerto a join orbek_mat.nota_entrada n on n.sequencial_nota_entrada = a.id_acerto"
                    "  join orbek_pec.item_especie_nota i on i.sequencial_nota_entrada = a.id_acerto"
                    "  join orbek_pec.acerto_forma_pagamento f on f.id_acerto_forma_pagamento = a.id_acerto"
                    "  join orbek_pec.adiantamento_nota_entrada ad on ad.id_adiantamento_nota_entrada = a.id_acerto"
                    "  join orbek_pec.lote_abate l on l.id_lote_abate = 7481500"
                    " where a.id_acerto = $1",
                    {id});
}

TEST_F(CalculoPautaTest, AtualizaAcertoGravaTudoOuNada) {
    ordemPauta(748150, 7482, 748002, 748001, 0, kUmLote);
    acertoPauta(748150, 748150);
    const std::string antes = estadoAcerto(748150);
    EXPECT_EQ(antes, "111/111/111/111/111/1/1/1/0");

    // A taxation step that fails (the note is not the company's) takes everything back.
    EXPECT_THROW(AtualizaAcertoPauta(fontePauta(748150, 7481)), db::DatabaseError);
    EXPECT_EQ(estadoAcerto(748150), antes);
    // The session must be out of the transaction as well: with the failed one still open, the
    // later successful write in this test would run inside it.
    EXPECT_FALSE(sessao().InTransaction());

    // A source without rows is refused before anything is written.
    AtualizacaoAcertoPauta vazia = fontePauta(748150, 7482);
    // Everything else in the source stays valid, so the refusal can only come from the missing
    // lines.
    vazia.Linhas.clear();
    try {
        AtualizaAcertoPauta(vazia);
        ADD_FAILURE() << "sem linhas aceito";
    } catch (const Refusal& r) {
        EXPECT_STREQ(r.what(), kMsgCalculoSemLinhas);
    }
    EXPECT_EQ(estadoAcerto(748150), antes);

    // Run last and with the same data apart from the company, this shows that the two refusals
    // above left the settlement in a state that can still be written.
    AtualizaAcertoPauta(fontePauta(748150, 7482));
    // Header, note, item, payment line ((38969.6 - 100) × 60 %), Funrural advance, lot flag.
    EXPECT_EQ(estadoAcerto(748150), "38969.6/38969.6/38969.6/38969.6/2568.24/10/23321.76/920/1");
}

TEST_F(CalculoPautaTest, BaseDeQuantidadeAposGravarVemDeTodasAsLinhasDoLote) {
    struct Caso {
        std::vector<LinhaLote> linhas;
        int antes, depois;
    };
    // The first row settled in full no longer decides alone: a later open row gives 0.
    const Caso casos[] = {
        {{{748001, 10, 10}, {748002, 5, 3}}, 1, 0},
        {{{748001, 10, 10}, {748002, 5, 5}}, 0, 1},
        {{{748001, 10, 10}, {748002, 3, 5}}, 0, 0},
        {{{748001, 10, 10}, {748002, 3, 5}}, 1, 1},
        {{{748001, 10, 12}}, 1, 1},
    };
    double id = 748160;
    for (const Caso& c : casos) {
        ordemPauta(id, 7482, 748002, 748001, 0, {c.linhas});
        EXPECT_EQ(SituacaoAposAtualizacao(id * 10, c.antes), c.depois) << id;
        // A new order for each case keeps the lots apart; id * 10 is the single lot that
        // ordemPauta creates for it.
        ++id;
    }
    EXPECT_EQ(SituacaoAposAtualizacao(999999999, 1), 1);  // no rows: unchanged
}

// ---- The screen ----

// The payment form, title species and commitment 748 of the calculation's lines.
void registrosLinha() {
    // The inserts skip rows that exist, because more than one test calls this and the rows are not
    // removed.
    db::Database& a = admin();
    a.execute("insert into orbek_mat.forma_pagamento (codigo_forma_pagamento, descricao) values (748, 'NP Pauta')"
              " on conflict do nothing");
    a.execute("insert into orbek_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao)"
              " values (748, 'NP', 'Promissória') on conflict do nothing");
    a.execute("insert into orbek_ger.empenho (codigo_empenho, descricao, ativo, tipo_empenho_financeiro)"
              " values (748, 'Funrural', 1, 1) on conflict do nothing");
}

// The settlement row as the record would hold it, and the record's parameters.
class ContextoTeste : public ContextoCalculoPauta {
public:
    // Both queries are opened here and not refreshed afterwards by this class. A test has to make
    // its changes to the settlement or to the company's parameters before it builds the context,
    // or the screen sees the old values.
    ContextoTeste(double acerto, double ordem, double empresa, const std::string& uf, double codigoEntidade) : ordem_(ordem),
                                                                                                          empresa_(empresa) {
        // The rancher's code and the state are not columns of the settlement, so they are added as
        // parameters under the names the screen reads. The casts give them a type, which a bare
        // parameter in a select list does not get from its surroundings.
        acerto_.SQL().setText("select a.*, :CODIGO::double precision as codigo_entidade, :UF::varchar as uf"
                              "  from orbek_pec.acerto a where a.id_acerto = :ID::double precision");
        acerto_.ParamByName("CODIGO").setAsFloat(codigoEntidade);
        acerto_.ParamByName("UF").setAsString(uf);
        acerto_.ParamByName("ID").setAsFloat(acerto);
        acerto_.Open();
        parametros_.SQL().setText("select * from orbek_pec.parametros where codigo_empresa = :E::double precision");
        parametros_.ParamByName("E").setAsFloat(empresa);
        parametros_.Open();
    }
    db::DataSet& Acerto() override { return acerto_; }
    double Ordem() const override { return ordem_; }
    double Empresa() const override { return empresa_; }
    db::Value Parametro(const char* c) override { return parametros_.FieldByName(c).value(); }
    void DefineAdiantamento(double v) override { adiantamento = v; }
    double Adiantamento() override { return adiantamento; }
    double DescontoPF() override { return 0; }
    double NotaEntrada() override { return acerto_.FieldByName("SEQUENCIAL_NOTA_ENTRADA").asFloat(); }
    bool Utiliza23() override { return u23; }
    std::vector<FormaPagamentoPauta> FormasPagamentoNota() override { return {}; }
    void Fechando() override { ++fechou; }
    // Starts at -1, a value the screen does not set in these tests, so that reading 0 after Show
    // proves the screen called DefineAdiantamento.
    double adiantamento = -1;
    bool u23 = false;
    int fechou = 0;

private:
    db::Query acerto_, parametros_;
    double ordem_, empresa_;
};

TEST_F(CalculoPautaTest, TelaAbreComTaxaConfiguradaERecusasClaras) {
    // Ten heads and none settled: this makes the lot differ from its settled total and at the same
    // time leaves the default basis, the settled heads, with nothing to calculate.
    ordemPauta(748170, 7482, 748002, 748001, 0, {{{748001, 10, 0}}});
    acertoPauta(748170, 748170);
    // No surcharge of today (the demo's are set aside).
    admin().execute("delete from orbek_pec.acrescimo_pauta where data::date = localtimestamp(0)::date");
    ui::ScriptedDialogs dialogos;
    for (const bool u23 : {false, true}) {
        // The form keeps a pointer to the context, so the context is declared first and the form
        // is freed before the end of the pass.
        ContextoTeste ctx(748170, 748170, 7482, "K2", 748);
        ctx.u23 = u23;
        auto* t = ui::create<TF_CalculoFaturamentoEntrada>(nullptr, &ctx);
        // The lot is set between creation and Show because the screen works out its quantity basis
        // from it while opening.
        t->lote = 7481700;
        t->Show();
        EXPECT_DOUBLE_EQ(t->ValorCalc, u23 ? 2.3 : 2.25);  // the same at every opening
        EXPECT_DOUBLE_EQ(t->ValorRandomico, 0);
        EXPECT_DOUBLE_EQ(ctx.adiantamento, 0);
        EXPECT_TRUE(t->RadioButton2->isChecked());
        EXPECT_EQ(t->LabelFunrural1->text(), QStringLiteral("Alíquota Funrural"));
        EXPECT_TRUE(t->SpeedButton4->isEnabled());
        EXPECT_FALSE(t->SpeedButton1->isEnabled());
        // The lot's settled total differs from its heads: settled heads are the basis.
        EXPECT_EQ(t->situacao, 1u);
        // The calculation button is enabled by the check box alone; the missing percentage is only
        // reported when the button is pressed.
        t->CheckBox1->click();
        EXPECT_TRUE(t->SpeedButton1->isEnabled());
        t->SpeedButton1->Click();
        EXPECT_EQ(dialogos.last().text, QStringLiteral("Digite o Percentual!"));
        // No settled head in scope: refused before any division.
        t->NumEdit1->setValue(50);
        // The message is thrown through the click to the caller, unlike the missing percentage,
        // which is a dialog. ADD_FAILURE covers the case where nothing is thrown and the catch
        // block would simply be skipped.
        try {
            t->SpeedButton1->Click();
            ADD_FAILURE() << "cálculo sem cabeças aceito";
        } catch (const Refusal& r) {
            EXPECT_STREQ(r.what(), kMsgSemCabecasAcertadas);
        }
        EXPECT_FALSE(t->Q_Calculo.Active());
        // The price-list values of the order have no settled head either: nothing is written.
        try {
            t->SpeedButton4->Click();
            ADD_FAILURE() << "gravação sem linhas aceita";
        } catch (const Refusal& r) {
            EXPECT_STREQ(r.what(), kMsgCalculoSemLinhas);
        }
        // 111 is the marker from acertoPauta, so the refused click has left the header untouched.
        EXPECT_EQ(textoFat("select valor_bruto from orbek_pec.acerto where id_acerto = 748170"), "111");
        // "Atualiza Acerto com Acréscimo" only with a surcharge of today, looked up again after the list.
        EXPECT_FALSE(t->SpeedButton7->isEnabled());
        admin().execute("insert into orbek_pec.acrescimo_pauta (id_acrescimo_pauta, id_especie_gado, data, valor_acrescimo)"
                        " values (748170, 748002, localtimestamp(0)::date, 3)");
        // The handler has to be registered before the click, since the click opens the list and
        // only the handler closes it again. Without it the test would wait in the list.
        whenShown(QStringLiteral("F_AcrescimoPauta"), [](QWidget* w) { static_cast<TF_AcrescimoPauta*>(w)->B_Sair->Click(); });
        t->SpeedButton6->Click();
        EXPECT_TRUE(t->SpeedButton7->isEnabled());
        // Removed inside the loop: the second pass again expects the button to be disabled at
        // opening and inserts the same id.
        admin().execute("delete from orbek_pec.acrescimo_pauta where id_acrescimo_pauta = 748170");
        t->Close();
        // Counts the calls, so both a missing notification and a repeated one are caught.
        EXPECT_EQ(ctx.fechou, 1);
        t->Free();
    }
}

TEST_F(CalculoPautaTest, TelaDePessoaJuridicaUsaTaxaZeroEAcertoEncerradoTravaAGravacao) {
    // Heads still to settle in the lot: the settled heads are the basis.
    ordemPauta(748180, 7482, 748003, 748002, 0, {{{748001, 10, 10}, {748002, 5, 4}}});
    acertoPauta(748180, 748180);
    // Done before the context is built, because the context reads the settlement row in its
    // constructor.
    admin().execute("update orbek_pec.acerto set encerrado = 1 where id_acerto = 748180");
    // A second payment line beside the one from acertoPauta. Only this one, with situation "R",
    // belongs to the calculation; the "C" line is not listed, hence the single record expected
    // below.
    admin().execute("insert into orbek_pec.acerto_forma_pagamento (id_acerto_forma_pagamento, id_acerto, percentagem,"
                    " valor, situacao_pagamento, codigo_forma_pagamento, sequencial_especie_titulo, codigo_empenho)"
                    " values (748181, 748180, 100, 5, 'R', 748, 748, 748)");
    registrosLinha();
    ContextoTeste ctx(748180, 748180, 7482, "K2", 749);
    auto* t = ui::create<TF_CalculoFaturamentoEntrada>(nullptr, &ctx);
    t->lote = 7481800;
    t->Show();
    t->RadioButton1->click();
    ASSERT_EQ(t->Q_ValoresPauta.RecordCount(), 2);
    // The rancher is of type "J", so the rate reaching the price-list query is 0 although the
    // company has a rate configured.
    EXPECT_DOUBLE_EQ(t->Q_ValoresPauta.FieldByName("ALIQUOTA FUNRURAL").asFloat(), 0);
    EXPECT_DOUBLE_EQ(t->Q_ValoresPauta.FieldByName("VALOR FUNRURAL").asFloat(), 0);
    // The buttons that would write, and the surcharge buttons, are locked by encerrado = 1. The
    // loop names the button in the failure text, as the line number alone would not tell which one
    // failed.
    for (ui::SpeedButton* b : {t->SpeedButton2, t->SpeedButton4, t->SpeedButton6, t->SpeedButton7})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_FALSE(t->CheckBox1->isEnabled());
    // The lines can still be altered, deleted and printed.
    EXPECT_EQ(t->Q_AcertoFormaPagamento.RecordCount(), 1);
    EXPECT_TRUE(t->SpeedButton5->isEnabled());
    EXPECT_TRUE(t->SpeedButton3->isEnabled());
    EXPECT_TRUE(t->SpeedButton8->isEnabled());
    t->Free();
}

TEST_F(CalculoPautaTest, AbreSobreOAcertoEOsItensAbertos) {
    ui::ScriptedDialogs dialogos;
    try {
        AbreCalculoFaturamentoEntrada(nullptr);
        ADD_FAILURE() << "aberto sem o acerto";
    } catch (const Refusal& r) {
        EXPECT_STREQ(r.what(), kMsgCalculoSemAcerto);
    }
    // Company 742's order with its lot received, priced and in the open settlement of the same number.
    const double id = 748190;
    db::Database& a = admin();
    a.execute("insert into orbek_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, visibilidade,"
              " imprime_nota_devolucao, contabilizar, forma_pgto_sefaz) values (742, 'Compra Lotes', 'F', 1, 1, '15')"
              " on conflict do nothing");
    ordemLotesFat(id);
    a.execute("insert into orbek_ven.entidade (id_entidade, codigo_entidade, nome, tipo_entidade) values ($1, $1,"
              " 'Pecuarista Calculo', 'F')",
              {id});
    a.execute("insert into orbek_pec.propriedade_rural (id_propriedade_rural, id_entidade, descricao) values ($1, $1,"
              " 'Fazenda Calculo')",
              {id});
    a.execute("update orbek_pec.ordem_compra_gado set id_entidade_proprietario = $1 where id_ordem_compra_gado = $1", {id});
    a.execute("insert into orbek_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, id_propriedade_rural)"
              " values ($1, $1, $1)",
              {id});
    a.execute("insert into orbek_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado,"
              " id_especie_gado, quantidade) values ($1, $1, 1, 10)",
              {id});
    a.execute("insert into orbek_pec.lote_abate_curral (id_lote_abate_curral, id_lote_abate, id_item_recebimento_gado,"
              " quantidade) values ($1, $1, $1, 10)",
              {id});
    a.execute("insert into orbek_pec.acerto (id_acerto, id_ordem_compra_gado, situacao_acerto, encerrado,"
              " id_propriedade_rural, sequencial_categoria_entrada) values ($1, $1, 'C', 0, $1, 742)",
              {id});
    a.execute("insert into orbek_pec.acerto_lote (id_acerto, id_lote_abate) values ($1, $1)", {id});
    a.execute("update orbek_pec.nota_fiscal_produtor set id_propriedade_rural = $1, id_entidade = $1, id_acerto = $1"
              " where id_ordem_compra_gado = $1",
              {id});
    // The search form is a global that may already exist from an earlier test, so it is created
    // only when absent and is not freed here.
    if (!F_PesquisaGlobal5) F_PesquisaGlobal5 = ui::create<TF_PesquisaGlobal5>(nullptr);
    TelaItensFat tela(id, id, kEmpresaLotes, 742);
    // The expectations on the calculation screen sit in a callback. If the screen never opened
    // they would be skipped without a failure, so the flag is checked afterwards.
    bool visto = false;
    tela.naTela([&](TF_ItemFaturamentoDetalhe& itens) {
        whenShown(QStringLiteral("F_CalculoFaturamentoEntrada"), [&](QWidget* w) {
            visto = true;
            auto* c = static_cast<TF_CalculoFaturamentoEntrada*>(w);
            EXPECT_TRUE(c->Q_ValoresPauta.Active());
            EXPECT_TRUE(c->Q_AcertoFormaPagamento.Active());
            EXPECT_EQ(c->LabelFunrural1->text(), QStringLiteral("Alíquota Senar"));
            EXPECT_DOUBLE_EQ(c->lote, id);
            // Closes the calculation screen from within, which lets AbreCalculoFaturamentoEntrada
            // return to the items screen.
            c->B_Sair->Click();
        });
        AbreCalculoFaturamentoEntrada(&itens);
    });
    EXPECT_TRUE(visto);
    // The items screen must still have its settlement open after the calculation has closed,
    // because the calculation worked on that same data.
    EXPECT_TRUE(tela.d->Q_Acerto.Active());
}

TEST_F(CalculoPautaTest, TelaGravaOsValoresDaPautaDaOrdemNoAcerto) {
    ordemPauta(748200, 7482, 748002, 748001, 0, {{{748001, 10, 10}, {748002, 5, 4}}});
    acertoPauta(748200, 748200);
    ContextoTeste ctx(748200, 748200, 7482, "K2", 748);
    auto* t = ui::create<TF_CalculoFaturamentoEntrada>(nullptr, &ctx);
    t->lote = 7482000;
    t->Show();
    // No calculation is run first: this button writes the price-list values of the order directly,
    // so no percentage or check box is needed.
    t->SpeedButton4->Click();
    ASSERT_EQ(t->Q_ValoresPauta.RecordCount(), 2);
    const double subtotal = t->Q_ValoresPauta.FieldByName("SUBTOTAL").asFloat();
    EXPECT_GT(subtotal, 0);
    // The written value is compared with the one on the screen rather than with a constant, so the
    // test holds the two together whatever the price rules give.
    EXPECT_DOUBLE_EQ(orbek::db::leadingNumber(textoFat("select valor_bruto from orbek_pec.acerto where id_acerto = 748200")).value(), subtotal);
    EXPECT_DOUBLE_EQ(orbek::db::leadingNumber(textoFat("select aliquota_funrural from orbek_pec.acerto where id_acerto = 748200")).value(), 2.25);
    // The settlement's note has only an ox item, so the ox row is the one whose unit value can be
    // compared.
    ASSERT_TRUE(t->Q_ValoresPauta.Locate("ID_ESPECIE_GADO_NOTA", db::Value(748001.0)));
    EXPECT_DOUBLE_EQ(orbek::db::leadingNumber(textoFat("select valor_unitario from orbek_pec.item_especie_nota"
                                        " where sequencial_nota_entrada = 748200")).value(),
                     t->Q_ValoresPauta.FieldByName("VALOR APURADO").asFloat());
    // Every row of the lot still has heads to settle or none: the basis becomes "still to settle".
    EXPECT_EQ(t->situacao, 0u);
    t->Free();
}

TEST_F(CalculoPautaTest, LinhaNovaDoCalculoLevaONpEASituacaoR) {
    ordemPauta(748210, 7482, 748002, 748001, 0, {{{748001, 10, 10}, {748002, 5, 4}}});
    acertoPauta(748210, 748210);
    registrosLinha();
    // Set before the context is built, as the context loads the parameters once. The new line
    // takes its title species from here: the dialog handler never fills it in, yet "R/748" is
    // expected below.
    admin().execute("update orbek_pec.parametros set especie_nao_contabilizar = 748 where codigo_empresa = 7482");
    ui::ScriptedDialogs dialogos;
    ContextoTeste ctx(748210, 748210, 7482, "K2", 748);
    auto* t = ui::create<TF_CalculoFaturamentoEntrada>(nullptr, &ctx);
    t->lote = 7482100;
    t->Show();
    t->CheckBox1->setChecked(true);
    t->NumEdit1->setValue(50);
    t->SpeedButton1->Click();
    ASSERT_FALSE(t->Q_Calculo.IsEmpty());
    // Read before the line is created, so that the dialog's proposal and the stored value are both
    // compared with the figure the calculation showed.
    const double np = t->Q_Calculo.FieldByName("NP").asFloat();
    bool visto = false;
    whenShown(QStringLiteral("F_CalculoDetalheAcertoFormaPagamento"), [&](QWidget* w) {
        visto = true;
        auto* d = static_cast<TF_CalculoDetalheAcertoFormaPagamento*>(w);
        // The dialog edits the screen's own payment-line query, so the new record can be inspected
        // and completed through t while the dialog is open.
        db::Query& l = t->Q_AcertoFormaPagamento;
        EXPECT_DOUBLE_EQ(l.FieldByName("VALOR").asFloat(), np);
        EXPECT_EQ(l.FieldByName("SITUACAO_PAGAMENTO").asString(), "R");
        l.FieldByName("CODIGO_FORMA_PAGAMENTO").setAsFloat(748);
        l.FieldByName("DATA").setAsString(QDate::currentDate().toString("dd/MM/yyyy").toStdString());
        l.FieldByName("PERCENTAGEM").setAsFloat(100);
        l.FieldByName("CODIGO_EMPENHO").setAsFloat(748);
        d->B_Grava->Click();
        // A successful save may already have closed the dialog. If it is still visible it has to
        // be closed here, or the click that opened it would not return.
        if (d->isVisible()) d->B_Sair->Click();
    });
    t->SpeedButton2->Click();
    EXPECT_TRUE(visto);
    // The "C" line from acertoPauta also belongs to this settlement but is outside the list, so
    // one record means just the new line.
    EXPECT_EQ(t->Q_AcertoFormaPagamento.RecordCount(), 1);
    EXPECT_EQ(textoFat("select situacao_pagamento || '/' || sequencial_especie_titulo from orbek_pec.acerto_forma_pagamento"
                       " where id_acerto = 748210 and situacao_pagamento = 'R'"),
              "R/748");
    EXPECT_DOUBLE_EQ(orbek::db::leadingNumber(textoFat("select valor from orbek_pec.acerto_forma_pagamento"
                                        " where id_acerto = 748210 and situacao_pagamento = 'R'")).value(),
                     np);
    // The calculated values were written first.
    EXPECT_DOUBLE_EQ(orbek::db::leadingNumber(textoFat("select valor_liquido from orbek_pec.acerto where id_acerto = 748210")).value(),
                     t->Q_Calculo.FieldByName("TOTAL LIQUIDO").asFloat());
    EXPECT_TRUE(t->SpeedButton8->isEnabled());
    t->Free();
}

// ---- Surcharges ----

TEST_F(CalculoPautaTest, AcrescimoListaODiaERecusaSegundoDaEspecie) {
    basePauta();
    ui::ScriptedDialogs dialogos;
    auto* l = ui::create<TF_AcrescimoPauta>(nullptr);
    l->Show();
    const QDate hoje = QDate::currentDate();
    // A day far in the past keeps the list free of rows that other tests or the base data have for
    // today.
    l->RedivaDateTimeEdit1->setDate(hoje.addDays(-400));
    l->B_LocalizaClick(l->B_Localiza);
    EXPECT_TRUE(l->MainTable.IsEmpty());
    // A new row takes the list's date.
    l->MainTable.Append();
    EXPECT_EQ(l->MainTable.FieldByName("DATA").asString(), hoje.addDays(-400).toString("dd/MM/yyyy").toStdString());
    l->MainTable.FieldByName("ID_ESPECIE_GADO").setAsFloat(748002);
    l->MainTable.FieldByName("VALOR_ACRESCIMO").setAsFloat(7.5);
    // Post only completes the row in the table's buffer. ApplyUpdates sends it to the database and
    // CommitUpdates then clears the pending changes; the search that follows reads it back with
    // its description.
    l->MainTable.Post();
    l->MainTable.ApplyUpdates();
    l->MainTable.CommitUpdates();
    l->B_LocalizaClick(l->B_Localiza);
    ASSERT_EQ(l->MainTable.RecordCount(), 1);
    EXPECT_EQ(l->MainTable.FieldByName("DESCRICAO").asString(), "Vaca Pauta");
    // A second one of the species that day is refused with its message; nothing is written.
    l->MainTable.Append();
    l->MainTable.FieldByName("ID_ESPECIE_GADO").setAsFloat(748002);
    try {
        // The refusal comes at Post, before ApplyUpdates, so the user gets the message and the
        // database key is not reached.
        l->MainTable.Post();
        ADD_FAILURE() << "segundo acréscimo aceito";
    } catch (const Refusal& r) {
        EXPECT_STREQ(r.what(), kMsgAcrescimoRepetido);
    }
    // Two steps are needed: Cancel drops the row still being edited, CancelUpdates the changes
    // waiting in the buffer. Otherwise the later search would start with an unfinished row.
    l->MainTable.Cancel();
    l->MainTable.CancelUpdates();
    // Counts the species over all days, so it also depends on the other tests having removed their
    // surcharges of species 748002.
    EXPECT_EQ(textoFat("select count(*) from orbek_pec.acrescimo_pauta where id_especie_gado = 748002"), "1");
    // Another day shows nothing.
    l->RedivaDateTimeEdit1->setDate(hoje.addDays(-399));
    l->B_LocalizaClick(l->B_Localiza);
    EXPECT_TRUE(l->MainTable.IsEmpty());
    l->Free();
    admin().execute("delete from orbek_pec.acrescimo_pauta where id_especie_gado = 748002");
}

TEST_F(CalculoPautaTest, AcrescimoListaFiltraEImprimeOsDoDia) {
    basePauta();
    ui::ScriptedDialogs dialogos;
    // Another day than in the test above, so the two cannot meet in the list or in the one-per-day
    // key.
    const QDate dia = QDate::currentDate().addDays(-500);
    admin().execute("insert into orbek_pec.acrescimo_pauta (id_acrescimo_pauta, id_especie_gado, data, valor_acrescimo)"
                    " values (748180, 748001, $1::date, 4), (748181, 748002, $1::date, 6)",
                    {db::Value(dia.toString(Qt::ISODate).toStdString())});
    auto* l = ui::create<TF_AcrescimoPauta>(nullptr);
    l->Show();
    l->RedivaDateTimeEdit1->setDate(dia);
    l->B_LocalizaClick(l->B_Localiza);
    ASSERT_EQ(l->MainTable.RecordCount(), 2);
    // Filters on the value 6, which only the cow row has; the ox row with 4 drops out.
    filtraLista(*l, {{db::Value("E"), db::Value("VALOR_ACRESCIMO"), db::Value("IGUAL"), db::Value("6"), db::Value()}});
    ASSERT_EQ(l->MainTable.RecordCount(), 1);
    EXPECT_EQ(l->MainTable.FieldByName("DESCRICAO").asString(), "Vaca Pauta");
    // The printout must follow the filtered list and not the day's full set, so the absence of the
    // ox is checked as well as the presence of the cow.
    const QString texto = textoDaPrevia([&] { l->B_Print->Click(); });
    EXPECT_TRUE(texto.contains(QStringLiteral("Vaca Pauta"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("Boi Pauta"))) << texto.toStdString();
    l->Free();
    admin().execute("delete from orbek_pec.acrescimo_pauta where id_acrescimo_pauta in (748180, 748181)");
}

} // namespace
} // namespace orbek::test::faturamento
