// The settlement pricing: the Funrural rate, the lot's raw value per arroba and per kilogram, the
// spread of the discounts, the ICMS share, the in-state and out-of-state choice, the bonuses
// accumulated lot by lot, the early-slaughter incentive and the lot's INTEGRAL situation; adding a
// lot on the items screen and removing it, an error inside an addition that changes nothing, the
// refusals with advances and devolution lines; the rancher bonus's justifications.
#include "faturamento_fixture.h"
#include "tests/platform/ui/ui_fixture.h"

#include "forms/u_pesquisa_global5.h"
#include "platform/db/errors.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/messages.h"
#include "settlement/calculo_acerto.h"
#include "settlement/item_faturamento_regras.h"
#include "settlement/u_bonus.h"
#include "settlement/u_faturamento_detalhe.h"
#include "settlement/u_faturamento_entrada.h"
#include "settlement/u_item_faturamento_detalhe.h"

#include <QPointer>

#include <gtest/gtest.h>

namespace orbek::test::faturamento {
namespace {

// Company 74 buys by the arroba, company 75 by the kilogram; both in MT. Company 74 pays the
// early-slaughter incentive and shows the ICMS advance on its notes.
void empresasCalculo() {
    // A function-local static runs its initialiser once per process, so the fixed rows are
    // inserted a single time although SetUp calls this function before each test. If one insert
    // throws, the static stays uninitialised and the next call starts again from the first insert.
    static const bool feito = [] {
        db::Database& a = admin();
        a.execute("insert into orbek_fis.empresa (codigo_empresa, razao_social, uf) values "
                  "(74, 'Frigorífico Arroba', 'MT'), (75, 'Frigorífico Quilo', 'MT')");
        a.execute("insert into orbek_pec.parametros (codigo_empresa, utiliza_novilho_precoce, imprime_despesas_acessorias_oc) "
                  "values (74, 1, 1), (75, 0, 0)");
        a.execute("insert into orbek_pec.parametro_ordem_compra_gado (codigo_empresa, unidade_compra) values "
                  "(74, 'A'), (75, 'K')");
        // State ZZ exists for the ICMS test alone: its region code DE is what makes the share come
        // out as 0.00 there, while MS gets the full amount.
        a.execute("insert into orbek_mat.estado (uf, nome, codigo_regiao_uf) values ('ZZ', 'Exterior Teste', 'DE')");
        return true;
    }();
    (void)feito;
}

// An order of the company with its lot (live weight) and, when asked, a producer note with heads.
void ordemCalculo(double id, double empresa, double livre = 0, bool nota = true, double cabecasNota = 10) {
    // One number serves as the id of the order, the lot, the producer note and the note item. A
    // test therefore needs to keep only that number, and parametros() can pass the lot's id as the
    // order's id.
    db::Database& a = admin();
    a.execute("insert into orbek_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, situacao, "
              "id_entidade_proprietario, funrural_livre, participa_programa_bonus) values ($1, $2, 'RE', 7001, $3, 1)",
              {id, empresa, livre});
    a.execute("insert into orbek_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, codigo_empresa, integral) "
              "values ($1, $1, $2, 1)",
              {id, empresa});
    // Without the note the order has no note items either, which is a different situation from a
    // note with 0 heads; the free-Funrural test needs both.
    if (nota) {
        a.execute("insert into orbek_pec.nota_fiscal_produtor (id_nota_fiscal_produtor, id_ordem_compra_gado, id_entidade, "
                  "numero_nota_fiscal_produtor, quantidade) values ($1, $1, 7001, 1, $2)",
                  {id, cabecasNota});
        a.execute("insert into orbek_pec.item_nota_fiscal_produtor (id_item_nota_fiscal_produtor, id_nota_fiscal_produtor, "
                  "id_especie_gado, quantidade) values ($1, $1, 1, $2)",
                  {id, cabecasNota});
    }
}

// Weight $6 fills both the gross and the net weight, so a test's expected value doesn't depend on
// which of the two is priced. The heads slaughtered and the heads settled stay separate, because
// their difference decides whether the lot is settled whole.
void precoCalculo(double id, double lote, double especie, double cabecas, double acertadas, double kg, double valor) {
    admin().execute("insert into orbek_pec.lote_abate_preco (id_lote_abate_preco, id_lote_abate, tipo_peso, "
                    "id_especie_gado_nota, quantidade, quantidade_acerto, peso, peso_liquido, valor_unitario) "
                    "values ($1, $2, 'V', $3, $4, $5, $6, $6, $7)",
                    {id, lote, especie, cabecas, acertadas, kg, valor});
}

// Fills the common input for a lot made by ordemCalculo. The order id is copied from the lot,
// which holds because ordemCalculo gives both the same number. An acerto of 0 stands for a
// calculation with no settlement behind it. Rates, expenses and the bonus switch keep their
// defaults until the test sets them.
ParametrosCalculoAcerto parametros(double lote, double acerto, double empresa) {
    ParametrosCalculoAcerto p;
    p.IdLoteAbate = lote;
    p.IdAcerto = acerto;
    p.IdOrdemCompraGado = lote;
    p.CodigoEmpresa = empresa;
    p.Situacao = 1;
    p.UF = "MT";
    return p;
}

struct CalculoAcertoTest : FaturamentoTest {
    void SetUp() override {
        // The base fixture is set up first, since the company rows are written through the admin
        // connection that the tests share.
        FaturamentoTest::SetUp();
        empresasCalculo();
    }
};

// A plain TEST without the fixture: the choice depends on the fields of the struct alone, so no
// database rows are prepared for it.
TEST(AliquotaFunruralAcerto, EscolhaPorCaso) {
    struct Caso {
        const char* nome;
        EscolhaAliquotaFunrural e;
        double esperada;
    };
    // The base case already carries a company rate of 1.5 and a recorded rate of 2.27, yet neither
    // may be used until its own condition is switched on. That is why the unchanged base is
    // expected to give the default 2.25.
    EscolhaAliquotaFunrural base;
    base.AliquotaEmpresa = 1.5;
    base.TipoEntidade = "F";
    base.SituacaoAcerto = "N";
    base.AliquotaGravada = 2.27;
    // Each case changes its own copy of the base, so a field set for one case can't leak into the
    // next.
    const auto com = [&](auto muda) {
        EscolhaAliquotaFunrural e = base;
        muda(e);
        return e;
    };
    // The rows also fix the precedence. The last two combine FunruralLivre with the company rate
    // and with the 2.3 shortcut, and both must give 0, so the exemption wins over either source of
    // a rate. AliquotaConfigurada replaces the 2.25 default once it is filled.
    const Caso casos[] = {
        {"taxa da empresa", com([](auto& e) { e.UtilizaAliquotaDesconto = 1; }), 1.5},
        {"pessoa jurídica", com([](auto& e) { e.TipoEntidade = "J"; }), 0},
        {"nota já gerada", com([](auto& e) { e.SituacaoAcerto = "A"; }), 2.27},
        {"atalho 2.3", com([](auto& e) { e.Utiliza23 = true; }), 2.3},
        {"configurada padrão", base, 2.25},
        {"configurada pela empresa", com([](auto& e) { e.AliquotaConfigurada = 2.1; }), 2.1},
        {"funrural livre", com([](auto& e) { e.UtilizaAliquotaDesconto = 1; e.FunruralLivre = 1; }), 0},
        {"funrural livre com atalho", com([](auto& e) { e.Utiliza23 = true; e.FunruralLivre = 1; }), 0},
    };
    for (const Caso& c : casos) EXPECT_DOUBLE_EQ(AliquotaFunruralAcerto(c.e), c.esperada) << c.nome;
}

TEST_F(CalculoAcertoTest, AliquotaConfiguradaDaEmpresaComPadrao) {
    // Company 74 has a parameter row in which no rate was given, and 7499 has no row at all; both
    // must fall back to the same default.
    EXPECT_DOUBLE_EQ(AliquotaFunruralConfigurada(74), 2.25);
    EXPECT_DOUBLE_EQ(AliquotaFunruralConfigurada(7499), 2.25);  // company without parameters
}

TEST_F(CalculoAcertoTest, ValorDoLotePorArrobaEPorQuilo) {
    // The two lots are built to reach the same total by different units. An arroba is 15 kg, so
    // 450 kg are 30 arrobas and 30 x 300 = 9000; by the kilogram 450 x 20 = 9000. Mixing up the
    // units would give a very different figure for either company.
    ordemCalculo(742001, 74);
    precoCalculo(7420011, 742001, 1, 10, 10, 450, 300);
    ordemCalculo(742002, 75);
    precoCalculo(7420021, 742002, 1, 10, 10, 450, 20);
    for (const auto& [lote, empresa] : {std::pair{742001.0, 74.0}, std::pair{742002.0, 75.0}}) {
        // Settlement 0 and no Funrural, expense or bonus: with nothing to deduct, gross, subtotal
        // and net must all agree.
        const ResultadoCalculoAcerto r = CalculaAcerto(parametros(lote, 0, empresa));
        EXPECT_FALSE(r.ForaEstado);
        EXPECT_DOUBLE_EQ(r.ValorBruto, 9000.00) << lote;
        EXPECT_DOUBLE_EQ(r.Subtotal, 9000.00) << lote;
        EXPECT_DOUBLE_EQ(r.TotalLiquido, 9000.00) << lote;
    }
    // With 2.3 % Funrural withheld: the net without it, the Funrural as its own figure.
    ParametrosCalculoAcerto p = parametros(742001, 0, 74);
    p.AliquotaFunrural = 2.3;
    const ResultadoCalculoAcerto r = CalculaAcerto(p);
    // 9000 x 2.3 % = 207.00 is withheld, leaving 9000 - 207 = 8793.00. The gross stays at 9000, so
    // the gross must equal the subtotal plus the discount.
    EXPECT_DOUBLE_EQ(r.Subtotal, 8793.00);
    EXPECT_DOUBLE_EQ(r.Desconto, 207.00);
    EXPECT_DOUBLE_EQ(r.ValorBruto, 9000.00);
}

TEST_F(CalculoAcertoTest, DespesasRateadasPelosSubtotaisEZeroRecusado) {
    ordemCalculo(742003, 75);
    precoCalculo(7420031, 742003, 1, 10, 10, 150, 20);  // 3000.00
    precoCalculo(7420032, 742003, 2, 5, 5, 50, 20);     // 1000.00
    // The expense of 1000 is shared in proportion to the subtotals, 3000 to 1000. The first
    // species bears 750 and keeps 2250, the second bears 250 and keeps 750. Ordering by species
    // inside string_agg makes the text comparable, and the FM format drops the padding.
    const std::string linhas = textoFat(
        "select string_agg(to_char(subtotal, 'FM99990.00'), ' ' order by id_especie_gado)"
        "  from pkg_acerto.linhas_subtotal(array[742003::double precision], 75, 0, 1, 1000, 'MT', 0, 2)");
    EXPECT_EQ(linhas, "2250.00 750.00");

    ParametrosCalculoAcerto p = parametros(742003, 0, 75);
    // The same expense through the C++ entry point: the lot's lines add up to 4000, less 1000
    // gives 3000, so the spread neither loses nor adds anything.
    p.Despesa = 1000;
    EXPECT_DOUBLE_EQ(CalculaAcerto(p).Subtotal, 3000.00);

    // Nothing to spread the discounts over: refused with its reason, never a division by zero.
    ordemCalculo(742004, 75);
    // A unit price of 0 makes the lot's only subtotal 0, so the proportion for sharing the expense
    // would have 0 as its divisor.
    precoCalculo(7420041, 742004, 1, 10, 10, 450, 0);
    ParametrosCalculoAcerto zero = parametros(742004, 0, 75);
    zero.Despesa = 100;
    // The exception is caught by hand because its type alone proves too little: a division by zero
    // in the database would also be a database error. The text must name the spreading of the
    // expenses.
    try {
        CalculaAcerto(zero);
        FAIL() << "sem recusa";
    } catch (const db::DatabaseError& e) {
        EXPECT_NE(std::string(e.what()).find("ratear as despesas"), std::string::npos) << e.what();
    }
}

TEST_F(CalculoAcertoTest, FunruralLivreSemCabecasNasNotasNaoDivide) {
    // The producer note and its item exist but carry 0 heads, a count that must not end up as a
    // divisor.
    ordemCalculo(742005, 74, 1, true, 0);
    precoCalculo(7420051, 742005, 1, 10, 10, 450, 300);
    ParametrosCalculoAcerto p = parametros(742005, 0, 74);
    p.AliquotaFunrural = 2.3;
    p.UF = "SP";
    const ResultadoCalculoAcerto r = CalculaAcerto(p);
    // The note's figure is grossed up: 9000 is taken as 97.7 % of it, because 100 - 2.3 = 97.7.
    // The rate still shapes this figure although the exemption leaves the discount at 0.
    EXPECT_NEAR(r.SubtotalNota, 9211.87, 0.001);  // 9000 x 100 / 97.7, no Funrural withheld
    EXPECT_DOUBLE_EQ(r.Desconto, 0);
    // Without producer-note items the species adds nothing.
    ordemCalculo(742006, 74, 1, false);
    precoCalculo(7420061, 742006, 1, 10, 10, 450, 300);
    EXPECT_EQ(textoFat("select count(*) from pkg_acerto.linhas_subtotal(array[742006::double precision], 74, 2.3, 1, 0,"
                       " 'SP', 0, 1)"),
              "0");
}

TEST_F(CalculoAcertoTest, ParcelaIcmsPorRegiaoEEstadoVazioForaDoEstado) {
    // A single price line is enough: whatever ICMS amount is shared out falls wholly on it, so the
    // share is either the full 100 or nothing.
    ordemCalculo(742007, 74);
    precoCalculo(7420071, 742007, 1, 10, 10, 450, 300);
    // Only the state varies between calls; the ICMS amount of 100 is fixed in the query so the two
    // results can be compared directly.
    const auto parcela = [](const char* uf) {
        return textoFat(std::string("select to_char(parcela_icms, 'FM990.00') from pkg_acerto.linhas_subtotal("
                                    "array[742007::double precision], 74, 0, 1, 0, '") +
                        uf + "', 100, 1)");
    };
    EXPECT_EQ(parcela("ZZ"), "0.00");
    EXPECT_EQ(parcela("MS"), "100.00");

    ParametrosCalculoAcerto p = parametros(742007, 0, 74);
    // An empty state counts as out of state, as it doesn't match the company's MT. The same
    // parameters with MT must then switch the answer back.
    p.UF = "";
    EXPECT_TRUE(CalculaAcerto(p).ForaEstado);
    p.UF = "MT";
    EXPECT_FALSE(CalculaAcerto(p).ForaEstado);
}

TEST_F(CalculoAcertoTest, BonusAcumuladosLoteALote) {
    db::Database& a = admin();
    // Three lots with three roles: 742010 is already in the settlement, 742011 is being added and
    // has a bonus row, 742012 is being added without one.
    ordemCalculo(742010, 74);
    precoCalculo(7420101, 742010, 1, 10, 10, 450, 300);
    ordemCalculo(742011, 74);
    precoCalculo(7420111, 742011, 1, 10, 10, 500, 300);  // 10000.00
    ordemCalculo(742012, 74);
    precoCalculo(7420121, 742012, 1, 10, 10, 450, 300);  // no bonus row
    // The settlement already holds 100.00 of fidelity bonus at 1 % and no quality bonus. These
    // stored amounts are the starting point to which the next lot's bonus is added.
    a.execute("insert into orbek_pec.acerto (id_acerto, id_ordem_compra_gado, situacao_acerto, valor_bonus_fidelidade, "
              "valor_bonus_qualidade, bonus_fidelidade, bonus_qualidade) values (742010, 742010, 'A', 100, 0, 1, 0)");
    a.execute("insert into orbek_pec.acerto_lote (id_acerto_lote, id_acerto, id_lote_abate) values (742010, 742010, 742010)");
    a.execute("insert into orbek_pec.bonus_pecuarista (id_bonus_pecuarista, id_ordem_compra_gado, bonus_fidelidade, "
              "justificativa) values (742011, 742011, 0.5, 'Fidelidade')");
    // Among the lot's quality bonuses only the weight one is above zero, so the 0.1 % can be
    // followed by itself into the quality total.
    a.execute("insert into orbek_pec.bonus_pecuarista_lote (id_bonus_pecuarista_lote, id_bonus_pecuarista, id_lote_abate, "
              "bonus_peso, bonus_acabamento, bonus_idade, bonus_ue) values (742011, 742011, 742011, 0.1, 0, 0, 0)");

    ParametrosCalculoAcerto p = parametros(742011, 742010, 74);
    p.ProgramaBonus = true;
    const ResultadoCalculoAcerto r = CalculaAcerto(p);
    // The lot is worth 500 / 15 x 300 = 10000. Fidelity is the stored 100 plus 0.5 % of 10000,
    // which is 50, hence 150. Quality is 0 plus 0.1 % of 10000, hence 10.
    EXPECT_DOUBLE_EQ(r.BonusFidelidade, 150.00);
    EXPECT_DOUBLE_EQ(r.BonusQualidade, 10.00);
    // The percentage is not accumulated: it comes from the bonus row of the lot being added, 0.5,
    // and replaces the stored 1.
    EXPECT_DOUBLE_EQ(r.PercBonusFidelidade, 0.5);

    // A lot without a bonus row keeps what the settlement's lots accumulated.
    p.IdLoteAbate = 742012;
    // Both the amount and the percentage fall back to what the settlement row stores, 100 and 1,
    // instead of being cleared.
    const ResultadoCalculoAcerto sem = CalculaAcerto(p);
    EXPECT_DOUBLE_EQ(sem.BonusFidelidade, 100.00);
    EXPECT_DOUBLE_EQ(sem.PercBonusFidelidade, 1);

    // The programme off: no bonus at all.
    p.IdLoteAbate = 742011;
    // The lot with the bonus row is used again, so the 0 can come only from the switch and not
    // from missing data. Even the 100 already stored in the settlement is left out.
    p.ProgramaBonus = false;
    EXPECT_DOUBLE_EQ(CalculaAcerto(p).BonusFidelidade, 0);
}

TEST_F(CalculoAcertoTest, IncentivoPrecoce) {
    db::Database& a = admin();
    ordemCalculo(742020, 74);
    // Both columns are needed for the test to mean something: the flag marks the lot as early
    // slaughter and the value is what should come back.
    a.execute("update orbek_pec.lote_abate set eh_novilho_precoce = 1, valor_incentivo = 150 where id_lote_abate = 742020");
    EXPECT_DOUBLE_EQ(BuscaValorIncentivoPrecoce(74, 742020, 0), 150.00);
    EXPECT_DOUBLE_EQ(BuscaValorIncentivoPrecoce(75, 742020, 0), 0);  // company without the programme
    // An incentive already used counts as 0, so it can't be paid twice. The flag is put back right
    // after, because the lookup through the settlement below needs the incentive to be available
    // again.
    a.execute("update orbek_pec.lote_abate set incentivo_utilizado = 1 where id_lote_abate = 742020");
    EXPECT_DOUBLE_EQ(BuscaValorIncentivoPrecoce(74, 742020, 0), 0);
    a.execute("update orbek_pec.lote_abate set incentivo_utilizado = 0 where id_lote_abate = 742020");
    // Lot 0: the settlement's lots.
    a.execute("insert into orbek_pec.acerto (id_acerto, id_ordem_compra_gado) values (742020, 742020)");
    a.execute("insert into orbek_pec.acerto_lote (id_acerto_lote, id_acerto, id_lote_abate) values (742020, 742020, 742020)");
    // With lot 0 the third argument, the settlement, selects the lots. It finds the 150 through
    // the acerto_lote row just inserted.
    EXPECT_DOUBLE_EQ(BuscaValorIncentivoPrecoce(74, 0, 742020), 150.00);
    EXPECT_DOUBLE_EQ(IncentivoLote(742020), 150.00);

    struct Caso {
        double acerto, retirado, esperado;
    };
    // The remainder doesn't go below 0: 150 - 200 gives 0. The last two cases fix four decimal
    // places: 150.00004 - 150 leaves 0.00004, which becomes 0, and 100.12345 - 0.1234 is about
    // 100.00005, which becomes 100.0001.
    for (const Caso& c : {Caso{150, 200, 0}, Caso{150, 50, 100}, Caso{150.00004, 150, 0}, Caso{100.12345, 0.1234, 100.0001}})
        EXPECT_DOUBLE_EQ(IncentivoRestante(c.acerto, c.retirado), c.esperado) << c.acerto << " - " << c.retirado;
}

TEST_F(CalculoAcertoTest, IntegralDeTodasAsLinhasDoLote) {
    struct Caso {
        double lote;
        std::vector<std::pair<double, double>> linhas;  // heads slaughtered, heads settled
        double integral;
    };
    // A lot is whole when no price row settles fewer heads than were slaughtered, so a lot without
    // rows counts as whole. The short row stands last in one case and first in the other, which
    // would expose a check that looks at just one row.
    const Caso casos[] = {
        {742030, {}, 1},
        {742031, {{10, 10}, {5, 5}}, 1},
        {742032, {{10, 10}, {5, 3}}, 0},
        {742033, {{10, 8}, {5, 5}}, 0},
    };
    for (const Caso& c : casos) {
        ordemCalculo(c.lote, 74, 0, false);
        int i = 0;
        // Price ids are the lot number times ten plus a counter, for example 7420311 and 7420312,
        // so rows of different lots don't collide.
        for (const auto& [cabecas, acertadas] : c.linhas) precoCalculo(c.lote * 10 + ++i, c.lote, 1, cabecas, acertadas, 100, 1);
        EXPECT_DOUBLE_EQ(LoteIntegral(c.lote), c.integral) << c.lote;
    }
}

} // namespace
} // namespace orbek::test::faturamento


using namespace orbek;
using namespace orbek::test;
using namespace orbek::test::faturamento;


namespace {

// An order of company 742 with one lot of 10 heads, 2700 kg carcass at 300.00 the arroba (54000.00),
// received on the rancher's property, its producer note linked to the open settlement of the same
// number (no lot yet).
void ordemLotes(double id, double acertadas = 10) {
    db::Database& a = admin();
    // Category 742 is shared by the orders of several tests, so a later call must accept that the
    // row is already there.
    a.execute("insert into orbek_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, visibilidade,"
              " imprime_nota_devolucao, contabilizar, forma_pgto_sefaz) values (742, 'Compra Lotes', 'F', 1, 1, '15')"
              " on conflict do nothing");
    // This has to come before the updates below: they change the order, lot, price and producer
    // note rows of this id, and an update run earlier would match no row and pass without an
    // error.
    ordemLotesFat(id);
    a.execute("insert into orbek_ven.entidade (id_entidade, codigo_entidade, nome, tipo_entidade) values ($1, $1, "
              "'Pecuarista Lotes', 'F')",
              {id});
    a.execute("insert into orbek_pec.propriedade_rural (id_propriedade_rural, id_entidade, descricao) values ($1, $1, "
              "'Fazenda Lotes')",
              {id});
    a.execute("update orbek_pec.ordem_compra_gado set peso_morto = 1, id_entidade_proprietario = $1 "
              "where id_ordem_compra_gado = $1",
              {id});
    // The number of settled heads is the one thing a test varies: 10 settles the whole lot, 8
    // leaves it settled in part.
    a.execute("update orbek_pec.lote_abate_preco set peso = peso_liquido, quantidade_acerto = $2 where id_lote_abate = $1",
              {id, acertadas});
    // The flag starts at 1 even when only 8 heads are settled. A test that later reads 0 thus
    // knows that adding the lot wrote it.
    a.execute("update orbek_pec.lote_abate set integral = 1 where id_lote_abate = $1", {id});
    // The receipt, its item and the pen row form a chain from the property to the lot: the pen row
    // joins the lot to the received item, and that item belongs to the receipt. Without the pen
    // row the lot is not offered for settlement.
    a.execute("insert into orbek_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, id_propriedade_rural) "
              "values ($1, $1, $1)",
              {id});
    a.execute("insert into orbek_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, "
              "id_especie_gado, quantidade) values ($1, $1, 1, 10)",
              {id});
    a.execute("insert into orbek_pec.lote_abate_curral (id_lote_abate_curral, id_lote_abate, id_item_recebimento_gado, "
              "quantidade) values ($1, $1, $1, 10)",
              {id});
    // The settlement starts open, in situation C and without a lot; adding a lot moves it to
    // situation A.
    a.execute("insert into orbek_pec.acerto (id_acerto, id_ordem_compra_gado, situacao_acerto, encerrado, "
              "id_propriedade_rural, sequencial_categoria_entrada) values ($1, $1, 'C', 0, $1, 742)",
              {id});
    a.execute("update orbek_pec.nota_fiscal_produtor set id_propriedade_rural = $1, id_entidade = $1, id_acerto = $1 "
              "where id_ordem_compra_gado = $1",
              {id});
}

// Returns its argument unchanged so that it can be called inside a base-class initialiser.
// Arguments are evaluated before the base constructor is entered, so the global look-up form
// exists by the time the screen is built.
double pesquisaLotes(double ordem) {
    // The form is a global shared by the tests and is created on first need; later calls keep the
    // existing one.
    if (!F_PesquisaGlobal5) F_PesquisaGlobal5 = ui::create<TF_PesquisaGlobal5>(nullptr);
    return ordem;
}

// The items screen of company 742's order and settlement of one number, under category 742.
struct RegistroLotes : TelaItensFat {
    // The number is passed twice because ordemLotes gives the order and its settlement the same
    // id.
    explicit RegistroLotes(double ordem) : TelaItensFat(pesquisaLotes(ordem), ordem, kEmpresaLotes, 742) {}
};

// Queues the choice in the look-up and must be called before the click that opens it, since that
// click doesn't return until a choice is made. The lot is captured by value because the lambda
// runs after this function has returned.
void escolheLote(double lote) {
    later([lote] {
        // The row has to be located first, because OK takes the row on which the query stands.
        F_PesquisaGlobal5->Query.Locate("Lote", db::Value(lote));
        F_PesquisaGlobal5->B_OK->Click();
    });
}

// Puts the number of lots and the money into one text, such as "1 54000.00". The two amounts are
// added, so the result doesn't depend on how the total is split between them. The coalesce calls
// turn an unpriced settlement into "0 0.00"; a null would make the whole text null.
std::string situacaoAcerto(double id) {
    return textoFat("select (select count(*) from orbek_pec.acerto_lote where id_acerto = $1) || ' ' ||"
                    " to_char(coalesce(valor_bruto, 0) + coalesce(valor_funrural, 0), 'FM99990.00')"
                    "  from orbek_pec.acerto where id_acerto = $1",
                    {db::Value(id)});
}

} // namespace

struct LotesAcertoTest : FaturamentoTest {};

TEST_F(LotesAcertoTest, AddingPricesAndSavesTheLotAndRemovingBringsItBack) {
    ordemLotes(742101, 8);
    // No answers are prepared, so the empty list checked at the end shows that the addition and
    // the removal raised no dialog.
    ui::ScriptedDialogs dialogos;
    RegistroLotes t(742101);
    t.naTela([&](TF_ItemFaturamentoDetalhe& itens) {
        escolheLote(742101);
        itens.SpeedButton4->Click();
        // 2700 kg are 180 arrobas, and 180 x 300 = 54000. The amount follows the weight, so
        // settling 8 of the 10 heads doesn't reduce it.
        EXPECT_EQ(situacaoAcerto(742101), "1 54000.00");
        EXPECT_EQ(itens.Q_LotesAbatidos.RecordCount(), 1);
        // Its price row settles 8 of 10 heads: the lot is settled in part.
        EXPECT_EQ(textoFat("select integral from orbek_pec.lote_abate where id_lote_abate = 742101"), "0");

        itens.SpeedButton6->Click();
        EXPECT_EQ(situacaoAcerto(742101), "0 0.00");
        EXPECT_EQ(itens.Q_LotesAbatidos.RecordCount(), 0);
        // The removal must restore the flag as well as the totals; otherwise a lot free to be
        // settled again would still be marked as partly settled.
        EXPECT_EQ(textoFat("select integral from orbek_pec.lote_abate where id_lote_abate = 742101"), "1");
    });
    EXPECT_TRUE(dialogos.texts().isEmpty()) << dialogos.texts().join(QStringLiteral("|")).toStdString();
}

TEST_F(LotesAcertoTest, AddingALotWritesTheEntryNoteAndRemovingKeepsIt) {
    ordemLotes(742104);
    // The property lies in MT, so the priced lot becomes the note's item.
    admin().execute("update orbek_pec.propriedade_rural set cep = '78098-000' where id_propriedade_rural = 742104");
    // The left join keeps the note in the result even if it has no item, in which case the heads
    // read as 0. The expected "1 10 F742" is one joined row, 10 heads, origin F and category 742.
    const char* const nota =
        "select count(*) || ' ' || coalesce(sum(i.quantidade), 0) || ' ' || max(n.origem) || max(n.sequencial_categoria_entrada)"
        "  from orbek_pec.acerto a join orbek_mat.nota_entrada n on n.sequencial_nota_entrada = a.sequencial_nota_entrada"
        "  left join orbek_pec.item_especie_nota i on i.sequencial_nota_entrada = n.sequencial_nota_entrada"
        " where a.id_acerto = 742104";
    ui::ScriptedDialogs dialogos;
    RegistroLotes t(742104);
    t.naTela([&](TF_ItemFaturamentoDetalhe& itens) {
        escolheLote(742104);
        itens.SpeedButton4->Click();
        EXPECT_EQ(textoFat(nota), "1 10 F742");
        EXPECT_EQ(t.d->situacao_acerto, "A");
        itens.SpeedButton6->Click();
        // The rewritten note keeps the item of the species no longer settled.
        EXPECT_EQ(textoFat(nota), "1 10 F742");
    });
    EXPECT_TRUE(dialogos.texts().isEmpty()) << dialogos.texts().join(QStringLiteral("|")).toStdString();
}

// "Inclui Lote" with nothing to list tells why, naming the first step the order's lot has not
// reached; the screen shows it instead of an empty look-up.
TEST_F(LotesAcertoTest, WithNoLotToListTheReasonIsTold) {
    ordemLotes(742106);
    db::Database& a = admin();
    // The steps are cumulative and must stay in this order: none is undone before the next, so the
    // lot moves further back each time and the reason must follow the earliest step missing. The
    // first entry changes nothing, and its empty reason means there is a lot to list.
    struct Passo {
        const char* desfaz;  // what takes the lot one step back on the road
        const char* motivo;
    } passos[] = {
        {"select 1", ""},
        {"insert into orbek_pec.acerto_lote (id_acerto_lote, id_acerto, id_lote_abate) values (742106, 742106, 742106)",
         "Atenção! Os Lotes de Abate desta Ordem de Compra já estão em outro Acerto."},
        {"delete from orbek_pec.carcaca_pesagem where id_lote_abate = 742106",
         "Atenção! Nenhum Lote de Abate liberado desta Ordem de Compra possui pesagem das carcaças. Gere a pesagem do lote."},
        {"delete from orbek_pec.lote_abate_curral where id_lote_abate = 742106",
         "Atenção! Nenhum Lote de Abate liberado desta Ordem de Compra possui curral com gado recebido. "
         "Faça o recebimento do gado e a escala dos currais."},
        {"update orbek_pec.lote_abate set data_liberacao_fat = null where id_lote_abate = 742106",
         "Atenção! Nenhum Lote de Abate desta Ordem de Compra foi liberado para faturamento."},
        {"with precos as (delete from orbek_pec.lote_abate_preco where id_lote_abate = 742106)"
         " delete from orbek_pec.lote_abate where id_lote_abate = 742106",
         "Atenção! Esta Ordem de Compra não possui Lote de Abate."},
    };
    for (const Passo& p : passos) {
        a.execute(p.desfaz);
        // At the weighing step the lot still sits in a settlement from the step before, yet the
        // weighing is the reason expected: a missing earlier step outranks the lot being taken.
        EXPECT_EQ(MotivoSemLoteAcerto(742106), p.motivo) << p.desfaz;
        if (std::string(p.desfaz).find("carcaca_pesagem") == std::string::npos) continue;
        // On the screen (the lot still released, so the order is listed): the reason, no look-up.
        a.execute("delete from orbek_pec.acerto_lote where id_acerto_lote = 742106");
        ui::ScriptedDialogs dialogos;
        RegistroLotes t(742106);
        t.naTela([&](TF_ItemFaturamentoDetalhe& itens) {
            itens.SpeedButton4->Click();
            EXPECT_EQ(itens.Q_LotesAbatidos.RecordCount(), 0);
        });
        EXPECT_TRUE(dialogos.texts().contains(QString::fromUtf8(p.motivo))) << dialogos.texts().join(QStringLiteral("|")).toStdString();
    }
}

// The settlement half of the plant's road on the screens: the lot into the settlement ("Inclui
// Lote"), the close ("Encerrar", confirmed), and the entry note's payable titles that the close
// leaves, which an approved one with its payment instruction takes into a payment batch.
TEST_F(LotesAcertoTest, TheRoadFromALotToTheNotesPayableTitlesAndTheirPaymentBatch) {
    ordemLotes(742107);
    db::Database& a = admin();
    // One payment form covers 100 % of the purchase and falls due three days from today. The
    // settlement's payment lines, and through them the titles, depend on it.
    a.execute("insert into orbek_pec.forma_pagamento_ordem_compra (id_forma_pagamen_ordem_compra, id_ordem_compra_gado,"
              " codigo_forma_pagamento, porcentagem, sequencial_especie_titulo, forma_pagamento, data) values"
              " (7421071, 742107, 1, 100, 3, 'VI', localtimestamp(0)::date + 3)");
    ui::ScriptedDialogs dialogos;
    dialogos.answer(ui::mrYes);
    RegistroLotes t(742107);
    t.naTela([&](TF_ItemFaturamentoDetalhe& itens) {
        escolheLote(742107);
        itens.SpeedButton4->Click();
        EXPECT_EQ(itens.Q_LotesAbatidos.RecordCount(), 1);
    });
    const std::string nota = textoFat("select sequencial_nota_entrada from orbek_pec.acerto where id_acerto = 742107");
    ASSERT_FALSE(nota.empty()) << dialogos.texts().join(QStringLiteral("|")).toStdString();
    // These lines must exist for the comparison after the close to prove anything. With no lines
    // and no titles both sums would be null, both texts would be null too, and they would match by
    // accident.
    ASSERT_NE(textoFat("select count(*) from orbek_pec.acerto_forma_pagamento where id_acerto = 742107"), "0")
        << dialogos.texts().join(QStringLiteral("|")).toStdString();
    // No title exists while the settlement is open, so those found later come from the close.
    EXPECT_EQ(textoFat("select count(*) from orbek_fin.titulo_pagar where sequencial_nota_entrada = $1", {db::Value(nota)}), "0");

    // The close acts on the settlement on which the list stands, so the row is located first and
    // the test stops if it isn't there.
    ASSERT_TRUE(t.d->Q_Acerto.Locate("ID_ACERTO", db::Value(742107.0)));
    // Clearing drops the texts from the addition, so those checked below belong to the close; the
    // confirmation is then prepared anew.
    dialogos.clear();
    dialogos.answer(ui::mrYes);
    t.d->B_Encerrar->Click();
    EXPECT_EQ(textoFat("select encerrado from orbek_pec.acerto where id_acerto = 742107"), "1")
        << dialogos.texts().join(QStringLiteral("|")).toStdString();
    EXPECT_TRUE(dialogos.texts().contains(QString::fromUtf8(kMsgAcertoEncerrado)));
    // One title per payment line, adding up to the lines, pending approval, every line linked.
    EXPECT_EQ(textoFat("select count(*) || ' ' || round(sum(t.valor)::numeric, 2) || ' ' || min(t.situacao_aprovacao)"
                       "  from orbek_fin.titulo_pagar t where t.sequencial_nota_entrada = $1",
                       {db::Value(nota)}),
              textoFat("select count(*) || ' ' || round(sum(valor)::numeric, 2) || ' N' from orbek_pec.acerto_forma_pagamento"
                       " where id_acerto = 742107"));
    EXPECT_EQ(textoFat("select count(*) from orbek_pec.acerto_forma_pagamento where id_acerto = 742107"
                       " and sequencial_titulo_pagar is null"),
              "0");

    // Approved and given its instruction, the title goes into a batch of a paying account.
    const std::string titulo = textoFat("select min(sequencial_titulo_pagar) from orbek_fin.titulo_pagar"
                                        " where sequencial_nota_entrada = $1",
                                        {db::Value(nota)});
    // The id was read back as text, so the query casts it to the number type before comparing.
    a.execute("update orbek_fin.titulo_pagar set situacao_aprovacao = 'A' where sequencial_titulo_pagar = $1::double precision",
              {db::Value(titulo)});
    a.execute("insert into orbek_fin.conta_corrente (sequencial_conta_corrente, codigo_banco, codigo_empresa)"
              " values (742107, 237, 742) on conflict do nothing");
    // The instruction copies the value from the title itself, so it covers the title in full, and
    // it names the same bank as the account created above.
    a.execute("insert into orbek_fin.titulo_pagar_modalidade (sequencial_titulo_pagar, modalidade_pagamento, valor,"
              " codigo_banco_modalidade) select sequencial_titulo_pagar, '01', valor, 237 from orbek_fin.titulo_pagar"
              " where sequencial_titulo_pagar = $1::double precision",
              {db::Value(titulo)});
    // The function returns the id of the new batch, which the next query uses to find its items.
    const std::string lote = textoFat("select pkg_lote_pagamento.cria_lote(742107, localtimestamp(0), array[$1::double precision])",
                                      {db::Value(titulo)});
    EXPECT_EQ(textoFat("select count(*) || ' ' || min(p.situacao) from orbek_fin.item_pagamento_eletronico i"
                       "  join orbek_fin.pagamento_eletronico p on p.sequencial_pagamento = i.sequencial_pagamento"
                       " where p.sequencial_pagamento = $1::double precision",
                       {db::Value(lote)}),
              "1 A");
}

TEST_F(LotesAcertoTest, AnErrorInsideAnAdditionChangesNothing) {
    ordemLotes(742102, 8);
    db::Database& a = admin();
    // The lot row is refused by the database after the header was priced and saved.
    a.execute("create or replace function orbek_pec.recusa_lote_teste() returns trigger language plpgsql as $$"
              " begin if new.id_acerto = 742102 then raise exception 'lote recusado no teste'; end if; return new; end $$");
    a.execute("create trigger recusa_lote_teste before insert on orbek_pec.acerto_lote for each row"
              " execute function orbek_pec.recusa_lote_teste()");
    // Declared outside the block because its texts are read after the screen is gone.
    ui::ScriptedDialogs dialogos;
    {
        RegistroLotes t(742102);
        t.naTela([&](TF_ItemFaturamentoDetalhe& itens) {
            escolheLote(742102);
            // The refusal is meant to reach the user as a dialog text; the wrapper lets the test
            // go on to look at the database afterwards.
            ui::guarded(&itens, [&] { itens.SpeedButton4->Click(); });
            // The price had already been saved when the lot row failed, so "0 0.00" shows that the
            // earlier writes were rolled back together with the failed one.
            EXPECT_EQ(situacaoAcerto(742102), "0 0.00");
            // With 8 of 10 heads settled a completed addition would have written 0, so the 1 shows
            // that this change was undone too.
            EXPECT_EQ(textoFat("select integral from orbek_pec.lote_abate where id_lote_abate = 742102"), "1");
            EXPECT_EQ(textoFat("select count(*) from orbek_pec.acerto where id_acerto = 742102"), "1");
        });
    }
    // Dropped before the ASSERT below, which leaves the test on failure and would otherwise keep
    // the trigger in place for the tests that follow.
    a.execute("drop trigger recusa_lote_teste on orbek_pec.acerto_lote");
    // The count is asserted first because front() on an empty list is undefined.
    ASSERT_EQ(dialogos.texts().size(), 1);
    EXPECT_TRUE(dialogos.texts().front().startsWith(
        QString::fromUtf8("Problemas ao gerar o Acerto, por favor exclua o acerto e refaça o processo.\rErro: ")));
    EXPECT_TRUE(dialogos.texts().front().contains(QStringLiteral("lote recusado no teste")));
}

TEST_F(LotesAcertoTest, AdvancesAndDevolutionLinesRefuseTheOperations) {
    ordemLotes(742103);
    db::Database& a = admin();
    // The state is written straight to the tables. The note has to be linked to the settlement
    // because an advance belongs to the note, whereas a devolution line belongs to the settlement
    // itself.
    a.execute("insert into orbek_pec.acerto_lote (id_acerto_lote, id_acerto, id_lote_abate) values (742103, 742103, 742103)");
    a.execute("insert into orbek_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa) values (742103, 742)");
    a.execute("update orbek_pec.acerto set sequencial_nota_entrada = 742103 where id_acerto = 742103");
    const QString adiantamentos =
        QString::fromUtf8("Operação não Permitida!\rPara Prosseguir Exclua os Adiantamentos Lançados neste Acerto.");
    const QString devolucoes =
        QString::fromUtf8("Operação não Permitida!\rPara Prosseguir Exclua as Devoluções Lançadas neste Acerto.");
    struct Caso {
        const char* nome;
        std::vector<const char*> prepara;
        bool exclui;
        QString mensagem;
    };
    // The cases run on the same rows and depend on their order. The second prepares nothing and
    // relies on the advance from the first; the third deletes that advance, so the devolution line
    // is the one obstacle left.
    const Caso casos[] = {
        {"inclusão com adiantamento",
         {"insert into orbek_pec.adiantamento_nota_entrada (id_adiantamento_nota_entrada, sequencial_nota_entrada, valor)"
          " values (742103, 742103, 10)"},
         false, adiantamentos},
        {"exclusão com adiantamento", {}, true, adiantamentos},
        {"exclusão com devolução",
         {"delete from orbek_pec.adiantamento_nota_entrada where id_adiantamento_nota_entrada = 742103",
          "insert into orbek_pec.acerto_devolucao (id_acerto_devolucao, id_acerto, tipo, quantidade, valor_unitario)"
          " values (742103, 742103, 'C', 1, 100)"},
         true, devolucoes},
    };
    for (const Caso& c : casos) {
        for (const char* comando : c.prepara) a.execute(comando);
        ui::ScriptedDialogs dialogos;
        RegistroLotes t(742103);
        t.naTela([&](TF_ItemFaturamentoDetalhe& itens) {
            // No lot is queued for the look-up even when adding: the refusal must come before the
            // look-up opens.
            ui::guarded(&itens, [&] { (c.exclui ? itens.SpeedButton6 : itens.SpeedButton4)->Click(); });
            // The refusal also decides the page shown. A devolution line brings up TabSheet4,
            // while an advance leaves TabSheet2 in front for both operations.
            EXPECT_EQ(itens.PageControl1->activePage(), c.exclui && c.mensagem == devolucoes ? itens.TabSheet4 : itens.TabSheet2)
                << c.nome;
        });
        // Exact equality rather than a search: one message and no other, so a refused removal
        // can't also ask for confirmation.
        EXPECT_EQ(dialogos.texts(), QStringList{c.mensagem}) << c.nome;
        EXPECT_EQ(textoFat("select count(*) from orbek_pec.acerto_lote where id_acerto = 742103"), "1") << c.nome;
    }
}


struct BonusTest : FaturamentoTest {};

TEST_F(BonusTest, JustificationRequiredAndKeptWhole) {
    // Supplies order 742201 and the lot of the same number, to which the bonus rows below refer.
    ordemLotesFat(742201);
    // The text is long enough to reveal a field that cuts it when the row is read and written
    // back.
    const std::string longa(300, 'j');
    admin().execute("insert into orbek_pec.bonus_pecuarista (id_bonus_pecuarista, id_ordem_compra_gado, bonus_fidelidade,"
                    " justificativa) values (742201, 742201, 1, 'Fiel')");
    admin().execute("insert into orbek_pec.bonus_pecuarista_lote (id_bonus_pecuarista_lote, id_bonus_pecuarista,"
                    " id_lote_abate, bonus_peso, justificativa) values (742201, 742201, 742201, 0.5, $1)",
                    {db::Value(longa)});
    ui::ScriptedDialogs dialogos;
    QPointer<TF_Bonus> lista = ui::create<TF_Bonus>(nullptr);
    // The order must be set before Show, because the list takes it from here and gives it to new
    // rows, as the first check after Append confirms.
    lista->IdOrdemCompraGado = 742201;
    lista->Show();
    const QString mensagem = QString::fromUtf8("É necessário informar a justificativa! ");

    // A new bonus without its justification is refused and nothing is written.
    lista->MainTable.Append();
    EXPECT_EQ(lista->MainTable.FieldByName("ID_ORDEM_COMPRA_GADO").asFloat(), 742201);
    lista->MainTable.FieldByName("BONUS_FIDELIDADE").setAsFloat(2);
    // Post shows the message itself and then aborts with an exception that carries no further
    // dialog, so the text appears once in the list.
    EXPECT_THROW(lista->MainTable.Post(), SilentAbort);
    EXPECT_EQ(dialogos.texts(), QStringList{mensagem});
    // The refused row is still being edited after the exception; Cancel discards it before the
    // test moves on.
    lista->MainTable.Cancel();

    // The lot rows: a change keeps the stored 300 characters; a change without any is refused.
    TF_BonusDetalhe* d = lista->F_BonusDetalhe;
    ASSERT_TRUE(d);
    // The query is closed and reopened because a new parameter value takes effect when it opens.
    d->Q_BonusLote.Close();
    d->Q_BonusLote.ParamByName("ID_BONUS_PECUARISTA").setAsFloat(742201);
    d->Q_BonusLote.Open();
    ASSERT_EQ(d->Q_BonusLote.RecordCount(), 1);
    d->Q_BonusLote.Edit();
    // Only the weight changes. The justification is left untouched, and that is the case in which
    // a shortened copy could be written back unnoticed.
    d->Q_BonusLote.FieldByName("BONUS_PESO").setAsFloat(0.7);
    d->Q_BonusLote.Post();
    EXPECT_EQ(textoFat("select length(justificativa) || ' ' || bonus_peso from orbek_pec.bonus_pecuarista_lote"
                       " where id_bonus_pecuarista_lote = 742201"),
              "300 0.7");
    d->Q_BonusLote.Edit();
    // An emptied justification must be refused on a change, even though the stored row had one.
    d->Q_BonusLote.FieldByName("JUSTIFICATIVA").setAsString("");
    EXPECT_THROW(d->Q_BonusLote.Post(), SilentAbort);
    d->Q_BonusLote.Cancel();
    // The list accumulates over the whole test, so the two equal messages stand for the refused
    // bonus and the refused lot row.
    EXPECT_EQ(dialogos.texts(), (QStringList{mensagem, mensagem}));

    // A new lot row may go without a justification.
    admin().execute("insert into orbek_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, codigo_empresa) values"
                    " (742202, 742201, 742)");
    // The bonus and the lot are set by hand and the justification is left empty on purpose. The
    // same emptiness that blocked the change above must pass for an insert.
    d->Q_BonusLote.Append();
    d->Q_BonusLote.FieldByName("ID_BONUS_PECUARISTA").setAsFloat(742201);
    d->Q_BonusLote.FieldByName("ID_LOTE_ABATE").setAsFloat(742202);
    d->Q_BonusLote.Post();
    // The original row plus the new one; the count is read from the table, so it shows that Post
    // really wrote the row.
    EXPECT_EQ(textoFat("select count(*) from orbek_pec.bonus_pecuarista_lote where id_bonus_pecuarista = 742201"), "2");
    lista->Free();
}
