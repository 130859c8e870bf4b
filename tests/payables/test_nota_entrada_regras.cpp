// The incoming note's rules on the demo registers: numbering, duplicate check, natures of operation,
// items' situations and checks, totals, the tax generation procedures and the one-transaction save.
#include "payables/nota_entrada_regras.h"
#include "frame/u_orbek.h"
#include "frame/numeracao_nota.h"
#include "payables/nota_entrada_sql.h"
#include "tests/payables/payables_fixture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace orbek::test {
namespace {

// Notes 9500 and above are the tests' own; note 8901 (company 2, supplier 3002) is the demo's
// service note with a "KG" item (2 x 500 kg) and a "UN" item (7 x 100).
void limpaNotas() {
    db::Database& d = dataBase();
    // A test that ends early can leave its transaction open; rolling it back first keeps the
    // statements below from joining it and being lost with it.
    if (d.InTransaction()) d.Rollback();
    // Tax lines of note 8901 go as well, because the generation and save tests run on that demo
    // note. Rows that refer to a note are deleted before the note, and company 95 only after the
    // notes that use it.
    d.execute("delete from orbek_mat.tributacao_entrada where sequencial_nota_entrada >= 9500 or sequencial_nota_entrada = 8901");
    d.execute("delete from orbek_pec.item_descricao_nota where sequencial_nota_entrada >= 9500");
    d.execute("delete from orbek_pec.item_especie_nota where sequencial_nota_entrada >= 9500");
    d.execute("delete from orbek_pec.acerto where id_acerto >= 9500");
    d.execute("delete from orbek_mat.nota_entrada where sequencial_nota_entrada >= 9500");
    d.execute("delete from orbek_pec.propriedade_rural where id_propriedade_rural >= 9500");
    d.execute("delete from orbek_fis.empresa where codigo_empresa = 95");
    // The save test commits a new total, remarks and number to 8901. The number 1501 matters
    // beyond that test: the duplicate check below looks for exactly this value.
    d.execute("update orbek_mat.nota_entrada set valor_total = 1700, observacoes = null, nota_entrada = 1501 "
              "where sequencial_nota_entrada = 8901");
    // These switches change which checks and totals apply. The PIS/COFINS test commits a method
    // here, so each test starts from no method, net total off and the integration off.
    d.execute("update orbek.config_orbek set metodo_pis_cofins = null, valor_liquido_total_nota = 0, integracao_zuva = 0");
}

// Cleaning on both sides has two purposes: SetUp removes what an interrupted run left behind, and
// TearDown returns the demo registers to the state other tests read.
struct NotaEntradaTest : ::testing::Test {
    void SetUp() override { limpaNotas(); }
    void TearDown() override { limpaNotas(); }

    // Inserts the smallest usable header: supplier 3002 and species "NF" are fixed, while state,
    // property and total stay unset. A test that needs those updates the row afterwards, as the
    // ICMS situation test does.
    static void notaTeste(int Seq, int Empresa, double Numero, const std::string& Serie, const std::string& Origem) {
        dataBase().execute(
            "insert into orbek_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada,"
            " serie, especie, origem) values ($1, $2, 3002, $3, $4, 'NF', $5)",
            {db::Value(Seq), db::Value(Empresa), db::Value(Numero), db::Value(Serie), db::Value(Origem)});
    }
};

TEST(NotaEntradaNumeracao, RoundMillionsAreSkipped) {
    struct Caso {
        // Only exact multiples of a million move, by one: 1000000 becomes 1000001, while the round
        // 100000 stays. 1000001 also stays, so applying the rule to its own result changes
        // nothing.
        double numero, esperado;
    } casos[] = {{1, 1}, {999999, 999999}, {1000000, 1000001}, {2000000, 2000001}, {1000001, 1000001}, {100000, 100000}};
    for (const Caso& c : casos) EXPECT_DOUBLE_EQ(PulaNumeroRedondo(c.numero), c.esperado) << c.numero;
}

TEST_F(NotaEntradaTest, NextNumberOfASeriesCountsOwnOriginsExceptInSeriesSix) {
    // The highest number is 999999, so the plain next one would be 1000000; that is a round
    // million and becomes 1000001.
    notaTeste(9501, 2, 999999, "9", "F");
    EXPECT_DOUBLE_EQ(ProximoNumeroSerie(2, "NF", "9"), 1000001);
    // Notes of other origins count only in series "6".
    notaTeste(9502, 2, 40, "6", "D");
    // In series "6" both the "D" note (40) and the "E" note (70) count, which makes the next
    // number 70 + 1 = 71.
    notaTeste(9503, 2, 70, "6", "E");
    // This "E" note in series "9" must be ignored. If it counted, the series would continue at
    // 2000001 instead of staying at 1000001.
    notaTeste(9504, 2, 2000000, "9", "E");
    EXPECT_DOUBLE_EQ(ProximoNumeroSerie(2, "NF", "6"), 71);
    EXPECT_DOUBLE_EQ(ProximoNumeroSerie(2, "NF", "9"), 1000001);
    // Another species or company starts its own count.
    EXPECT_DOUBLE_EQ(ProximoNumeroSerie(2, "NFE", "9"), 1);
    EXPECT_DOUBLE_EQ(ProximoNumeroSerie(1, "NF", "9"), 1);
}

TEST_F(NotaEntradaTest, ChangingTheSeriesAndBackRestoresTheNumber) {
    notaTeste(9501, 2, 300, "9", "F");
    // Series changed: no number until the save draws the new series' one under its lock; back
    // again: the note's own number.
    EXPECT_DOUBLE_EQ(NumeroNotaAtualizado(1, "NF", "9", "NF", "2", 1501, 1501), 0);
    // The last argument, 301, is the number currently shown; it is dropped in favour of the stored
    // 1501 because species and series match the stored ones again.
    EXPECT_DOUBLE_EQ(NumeroNotaAtualizado(1, "NF", "2", "NF", "2", 1501, 301), 1501);
    // Without the numbering control the number stays as typed.
    EXPECT_DOUBLE_EQ(NumeroNotaAtualizado(0, "NF", "9", "NF", "2", 1501, 77), 77);
    // The save's draw: the next number of the new series, and only inside the save's transaction.
    db::Database& d = dataBase();
    // The draw has to share the transaction of the save. Note 300 is the highest in series "9", so
    // 301 is drawn, and the rollback then leaves the connection without a transaction for the
    // refusals tested next.
    d.StartTransaction();
    EXPECT_DOUBLE_EQ(NumeroNotaNaGravacao(2, "NF", "9", d), 301);
    d.Rollback();
    // The unary plus turns each captureless lambda into a plain function pointer. Without it the
    // two lambdas would have different types and the braced list could not be deduced.
    for (auto sorteio : {+[](db::Database& b) { return NumeroNotaNaGravacao(2, "NF", "9", b); },
                         +[](db::Database& b) { return ProximoNumeroParametrosNota(2, b); }}) {
        // A try block is used instead of EXPECT_THROW because the message is compared too: both
        // draws must refuse with the same text.
        try {
            sorteio(d);
            ADD_FAILURE() << "drawn outside a transaction";
        } catch (const db::DatabaseError& e) {
            EXPECT_STREQ(e.what(), kNumeracaoForaDaGravacao);
        }
    }
}

TEST_F(NotaEntradaTest, ANumberTheSupplierAlreadyUsedIsFound) {
    // Number and supplier must match together: 1501 is free for supplier 3001, and 1502 is free
    // for 3002.
    EXPECT_TRUE(NotaJaCadastrada(1501, 3002));
    EXPECT_FALSE(NotaJaCadastrada(1501, 3001));
    EXPECT_FALSE(NotaJaCadastrada(1502, 3002));
}

// The table fixes the order of the rules. A supplier in "EX" is decided first, even when the
// company's state is empty. Otherwise equal states accept "DE" and different states accept "FE".
// Empty is compared like any other state: two empty ones are equal, while "MT" against empty
// counts as outside.
TEST(NotaEntradaNatureza, KindOfNatureAgainstTheStates) {
    struct Caso {
        const char *empresa, *fornecedor, *tipo, *recusa;
    } casos[] = {
        {"MT", "EX", "EI", ""},
        {"", "EX", "EI", ""},
        {"MT", "EX", "FE", kMsgNaturezaExportacao},
        {"MT", "MT", "DE", ""},
        {"MT", "MT", "FE", kMsgNaturezaDentroEstado},
        {"MT", "MS", "FE", ""},
        {"MT", "MS", "DE", kMsgNaturezaForaEstado},
        {"MT", "", "FE", ""},
        {"MT", "", "DE", kMsgNaturezaForaEstado},
        {"", "", "DE", ""},
        {"", "", "FE", kMsgNaturezaDentroEstado},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(RecusaTipoNatureza(c.empresa, c.fornecedor, c.tipo), c.recusa)
            << c.empresa << "/" << c.fornecedor << "/" << c.tipo;
}

TEST_F(NotaEntradaTest, NatureCheckReadsEntryNaturesAndTheSupplierState) {
    std::string nome;
    // Company 2 (MT), rancher 1002 on his property in Cáceres (MT).
    EXPECT_EQ(ValidaNaturezaOperacao(2, 1002, 2002, "1101", &nome), "");
    // The name comes back through the optional last argument; the calls that only need the verdict
    // leave it out.
    EXPECT_EQ(nome, "Compra para industrialização");
    // Company and property are both in MT, so 2101, a nature for purchases from outside the state,
    // is refused.
    EXPECT_EQ(ValidaNaturezaOperacao(2, 1002, 2002, "2101"), kMsgNaturezaDentroEstado);
    // An exit nature and an unknown code are not entry natures.
    EXPECT_EQ(ValidaNaturezaOperacao(2, 1002, 2002, "5101"), kMsgNaturezaInexistente);
    // Text that is not a number must end in the same refusal as an unknown code, not in a
    // conversion error.
    EXPECT_EQ(ValidaNaturezaOperacao(2, 1002, 2002, "abc"), kMsgNaturezaInexistente);
    // Rancher 1004 farms in Campo Grande (MS).
    EXPECT_EQ(BuscaUFEntidade(1004, 0), "MS");
    // Here no property is given (0) and the state still resolves to MS. The same nature 2101 that
    // was refused within MT is therefore accepted.
    EXPECT_EQ(ValidaNaturezaOperacao(2, 1004, 0, "2101"), "");
}

TEST_F(NotaEntradaTest, OtherTaxValueAndTheCountriesEntryTaxes) {
    struct Caso {
        // Types 5 and 6 keep the typed value whatever rate and base say. The others are computed:
        // type 11 gives 1000 x 1 % = 10 and discards the typed 33, and type 20 gives 500 x 22 % =
        // 110.
        double tipo, aliquota, base, digitado, esperado;
    } casos[] = {{5, 1.5, 1000, 33, 33}, {6, 11, 1000, 7, 7}, {11, 1, 1000, 33, 10}, {20, 22, 500, 0, 110}};
    for (const Caso& c : casos)
        EXPECT_DOUBLE_EQ(ImpostoOutraTributacao(c.tipo, c.aliquota, c.base, c.digitado), c.esperado) << c.tipo;
    // A tax type belongs to a country: 20 is an entry tax for country 598 but not for 55, the
    // country company 2 resolves to.
    EXPECT_TRUE(TipoImpostoEntradaPais(55, 5));
    EXPECT_FALSE(TipoImpostoEntradaPais(55, 20));
    EXPECT_TRUE(TipoImpostoEntradaPais(598, 20));
    EXPECT_DOUBLE_EQ(CodigoPaisEmpresa(2), 55);
}

TEST(NotaEntradaItens, KilogramItemsTotalByWeight) {
    // The arguments after the unit are unit price, quantity and weight. "KG" gives 2.5 x 400 =
    // 1000 and ignores the quantity; another unit, the odd "0" included, gives 2.5 x 10 = 25.
    EXPECT_DOUBLE_EQ(ValorTotalItem("KG", 2.5, 10, 400), 1000);
    EXPECT_DOUBLE_EQ(ValorTotalItem("UN", 2.5, 10, 400), 25);
    EXPECT_DOUBLE_EQ(ValorTotalItem("0", 2.5, 10, 400), 25);
}

TEST_F(NotaEntradaTest, DefaultIcmsSituationFollowsTheNotesState) {
    // Note 8901: property in Cáceres (MT) like company 2: inside the state, region "CO".
    auto s = SituacaoIcmsPadrao(8901);
    // ASSERT, not EXPECT, because the result is dereferenced on the following lines and may be
    // empty when no default applies.
    ASSERT_TRUE(s);
    EXPECT_EQ(s->Codigo, "040");
    EXPECT_EQ(s->Descricao, "Isenta");
    // A property without postal code: the note's own state (SP, region "SE", outside the state).
    dataBase().execute("insert into orbek_pec.propriedade_rural (id_propriedade_rural, id_entidade, descricao) "
                       "values (9501, 1002, 'Sítio sem CEP')");
    notaTeste(9501, 2, 10, "2", "F");
    dataBase().execute("update orbek_mat.nota_entrada set id_propriedade_rural = 9501, uf = 'SP' "
                       "where sequencial_nota_entrada = 9501");
    // Company 2 is in MT and the note now says SP, so the lookup takes the row for outside the
    // state and the default changes from "040" to "000".
    s = SituacaoIcmsPadrao(9501);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->Codigo, "000");
    // No ICMS group row for the region: no default.
    dataBase().execute("update orbek_mat.nota_entrada set uf = 'EX' where sequencial_nota_entrada = 9501");
    EXPECT_FALSE(SituacaoIcmsPadrao(9501));
}

TEST_F(NotaEntradaTest, MaterialItemChecksBeforeStoring) {
    struct Caso {
        const char* nome;
        const char* icms;
        double aliquotaIcms;
        const char* pis;
        // Null and zero are different cases here, which is why these are db::Value and not double:
        // situation "98" is accepted with both missing, and "73" with both at 0.
        db::Value aliquotaPis, valorPis;
        std::string recusa;
    } casos[] = {
        {"ICMS situation unknown", "999", 12, "50", 1.65, 10, kMsgSituacaoIcmsInexistente},
        {"taxed ICMS without rate", "000", 0, "50", 1.65, 10, kMsgAliquotaIcmsZero},
        {"exempt ICMS without rate", "040", 0, "98", db::Value(), db::Value(), ""},
        {"PIS situation unknown", "000", 12, "77", 1.65, 10, kMsgSituacaoPisInexistente},
        {"PIS situation of exits", "000", 12, "01", 1.65, 10, kMsgSituacaoPisNaoEntrada},
        {"taxed PIS with rate 0 and a value", "000", 12, "50", 0, 10, kMsgAliquotaPisZero},
        {"taxed PIS without value", "000", 12, "50", 1.65, db::Value(), kMsgValorPisZero},
        {"taxed PIS at rate zero", "000", 12, "73", 0, 0, ""},
        {"taxed PIS complete", "000", 12, "50", 1.65, 10, ""},
    };
    // One dataset on the items of 8901 serves all the cases. The checks read the edited fields, so
    // nothing has to be posted.
    db::Query item;
    item.SQL().setText(SqlItemNota());
    item.ParamByName("SEQUENCIAL_NOTA_ENTRADA").setAsFloat(8901);
    item.Open();
    for (const Caso& c : casos) {
        item.First();
        item.Edit();
        item["CODIGO_CLASSIFICACAO_FISCAL"].setAsString("0102.29.90");
        item["CODIGO_SITUACAO_TRIBUTARIA"].setAsString(c.icms);
        item["ALIQUOTA_ICMS"].setAsFloat(c.aliquotaIcms);
        item["SITUACAO_TRIBUTARIA_PIS"].setAsString(c.pis);
        // COFINS receives the same rate and value as PIS, so the two never disagree and the
        // expected refusal depends on the PIS figures alone.
        item["ALIQUOTA_PERCENTUAL_PIS"].setValue(c.aliquotaPis);
        item["ALIQUOTA_PERCENTUAL_COFINS"].setValue(c.aliquotaPis);
        item["VALOR_PIS_NFE"].setValue(c.valorPis);
        item["VALOR_COFINS_NFE"].setValue(c.valorPis);
        EXPECT_EQ(RecusaItemMaterial(item), c.recusa) << c.nome;
        // The classification id is expected in the refused cases too, so it must be filled in
        // before any refusal returns.
        EXPECT_DOUBLE_EQ(item["ID_CLASSIFICACAO_FISCAL"].asFloat(), 8101) << c.nome;
        // Cancel throws the edits away, and the next case starts again from the stored item.
        item.Cancel();
    }
}

TEST_F(NotaEntradaTest, PisCofinsCompletenessDependsOnTheMethod) {
    db::Query item;
    item.SQL().setText(SqlItemNota());
    item.ParamByName("SEQUENCIAL_NOTA_ENTRADA").setAsFloat(8901);
    item.Open();
    item.Edit();
    // The demo item has no PIS/COFINS columns but its situation.
    EXPECT_EQ(RecusaPisCofins(item),
              "É necessário informar a Base de Crédito no Detalhes do Item da Nota de Entrada na Aba Pis/Cofins ! ");
    for (const char* c : {"CODIGO_BASE_CREDITO_PISCOFINS", "CODIGO_TIPO_CREDITO_PISCOFINS", "BASE_CALCULO_PIS",
                          "ALIQUOTA_PERCENTUAL_PIS", "VALOR_PIS_NFE", "ALIQUOTA_PERCENTUAL_COFINS", "VALOR_COFINS_NFE"})
        item[c].setAsString("1");
    // With the seven columns filled, the only thing still missing is the presumed credit. The
    // check reports one missing field at a time, in a fixed order, so this message appears only
    // once the earlier ones are satisfied.
    EXPECT_EQ(RecusaPisCofins(item), "É necessário informar o Crédito Presumido Pis/Cofins no Detalhes do Item da "
                                     "Nota de Entrada na Aba Pis/Cofins ! ");
    item.Cancel();
    dataBase().execute("update orbek.config_orbek set metodo_pis_cofins = 'METODO_A'");
    // After the Cancel the item is back to its incomplete stored values. An empty answer here
    // therefore comes from the method setting and not from the columns filled above.
    item.Edit();
    EXPECT_EQ(RecusaPisCofins(item), "");
    item.Cancel();
}

TEST(NotaEntradaTotais, TotalsByModeSettlementsAndNetTotal) {
    EntradaTotais servico;
    servico.Produtos = 1700;
    servico.Peso = 500;
    servico.OutrosImpostos = 42.5;
    servico.ImpostosPais = 100;
    // In this mode the withholdings reduce the products, 1700 - 42.5 = 1657.5, while the note's
    // total stays at 1700. The country taxes of 100 have no effect until the integration is
    // switched on.
    TotaisNota t = CalculaTotais(servico);
    EXPECT_DOUBLE_EQ(*t.TotalProdutos, 1657.5);
    EXPECT_DOUBLE_EQ(*t.ValorTotal, 1700);
    EXPECT_DOUBLE_EQ(*t.DespesasAcessorias, 0);
    EXPECT_DOUBLE_EQ(t.Peso, 500);
    servico.IntegracaoZuva = true;
    // With the integration on, the country taxes leave the total: 1700 - 100 = 1600.
    EXPECT_DOUBLE_EQ(*CalculaTotais(servico).ValorTotal, 1600);

    // An automatic note with settlements: their gross values and origin ICMS; weights 0.
    EntradaTotais automatica;
    automatica.Automatica = true;
    automatica.Produtos = 90000;
    automatica.Peso = 300;
    automatica.TemAcertos = true;
    automatica.BrutoAcertos = 95000;
    automatica.IcmsOrigem = 1200;
    t = CalculaTotais(automatica);
    // The products keep their own sum of 90000 although the total follows the settlements' gross
    // of 95000.
    EXPECT_DOUBLE_EQ(*t.TotalProdutos, 90000);
    EXPECT_DOUBLE_EQ(*t.ValorTotal, 95000);
    EXPECT_DOUBLE_EQ(*t.DespesasAcessorias, 1200);
    EXPECT_DOUBLE_EQ(t.Peso, 0);

    // Net total: products less discounts plus freight, expenses and IPI, less the withholdings.
    EntradaTotais liquido = servico;
    // The copy also carries over products 1700, withholdings 42.5 and country taxes 100. The
    // integration has to be switched off again, since the previous step left it on in the source.
    liquido.ValorLiquidoTotalNota = true;
    liquido.IntegracaoZuva = false;
    liquido.Descontos = 100;
    liquido.Frete = 50;
    liquido.DespesasAcessorias = 10;
    liquido.ValorIpi = 5;
    t = CalculaTotais(liquido);
    EXPECT_DOUBLE_EQ(*t.TotalProdutos, 1700);
    // The result is 1622.5. Unlike the default mode, the withholdings reduce the total here and
    // the products stay at 1700.
    EXPECT_DOUBLE_EQ(*t.ValorTotal, 1700 - 100 + 50 + 10 + 5 - 42.5);
    // The expenses are an input of the net total, so no computed value is returned for them: the
    // optional is empty, which is different from 0.
    EXPECT_FALSE(t.DespesasAcessorias);
    liquido.Produtos = 0;
    t = CalculaTotais(liquido);
    // Without products both totals are empty. Running the formula anyway would give -100 + 50 + 10
    // + 5 - 42.5 = -77.5.
    EXPECT_FALSE(t.TotalProdutos);
    EXPECT_FALSE(t.ValorTotal);
    EXPECT_DOUBLE_EQ(ValorTotalCabecalho(0, 10, 20, 0, 0, 0, 0, false), 0);
}

TEST_F(NotaEntradaTest, TotalsReadTheStoredNoteAndFreezeWithAClosedSettlement) {
    const EntradaTotais e = LeEntradaTotais(8901, false);
    // The "KG" item counts by weight, 2 x 500, and the "UN" item by quantity, 7 x 100: together
    // the 1700 stored as the note's total.
    EXPECT_DOUBLE_EQ(e.Produtos, 2 * 500 + 7 * 100);
    EXPECT_DOUBLE_EQ(e.Peso, 500);
    EXPECT_FALSE(e.TemAcertos);
    // Demo note 1 belongs to the closed settlement 1.
    EXPECT_FALSE(TotaisAbertos(true, 1));
    // The closed settlement freezes the totals only when the first argument is true; with false
    // the same note stays open.
    EXPECT_TRUE(TotaisAbertos(false, 1));
    EXPECT_TRUE(TotaisAbertos(true, 8901));
}

TEST_F(NotaEntradaTest, IcmsIpiGenerationReplacesOnlyItsOwnLines) {
    // This line has no origin mark, unlike the generated ones, which carry "A". It has to survive
    // the generation untouched.
    dataBase().execute("insert into orbek_mat.tributacao_entrada (sequencial_tributacao_entrada, sequencial_nota_entrada,"
                       " codigo_tipo_imposto, codigo_tipo_tributacao, base_calculo, aliquota, imposto_creditado)"
                       " values (9501, 8901, 1, 3, 10, 0, 0)");
    // The second run must replace the lines of the first. If it only added, the list below would
    // show the two generated lines twice.
    for (int vez = 0; vez < 2; ++vez) GerarTributacaoNota(8901, 2, false);
    // Each item produces one line: the 700 item at rate 0 with no credit, and the 1000 item at 12
    // % with a credit of 120. Null nature and origin are replaced by 0 and "-", since a null would
    // make the whole concatenated line null and drop it from the list.
    EXPECT_EQ(texto("select string_agg(codigo_tipo_imposto || ':' || codigo_tipo_tributacao || ':' || base_calculo"
                    " || ':' || aliquota || ':' || imposto_creditado || ':' || coalesce(codigo_natureza_operacao, 0)"
                    " || ':' || coalesce(origem, '-'), ' ' order by origem nulls first, aliquota)"
                    " from orbek_mat.tributacao_entrada where sequencial_nota_entrada = 8901"),
              "1:3:10:0:0:0:- 1:2:700:0:0:1101:A 1:1:1000:12:120:1101:A");
    // The older type columns follow the record's.
    EXPECT_EQ(texto("select count(*) from orbek_mat.tributacao_entrada where sequencial_nota_entrada = 8901"
                    " and (tipo_imposto <> codigo_tipo_imposto or tipo_tributacao <> codigo_tipo_tributacao"
                    "      or id_tributacao_entrada <> sequencial_tributacao_entrada)"),
              "0");
    // Note 8901 belongs to company 2; asking for the generation under company 1 ends in an
    // exception.
    EXPECT_THROW(GerarTributacaoNota(8901, 1, false), std::exception);
}

TEST_F(NotaEntradaTest, WithholdingsAndCountryTaxes) {
    // Run twice on purpose: the sum checked below is 42.5, not 85, so a repeated run replaces its
    // own lines.
    CalculaOutrosImpostosNota(8901);
    CalculaOutrosImpostosNota(8901);
    // IRRF 1.5 % and CSLL 1 % of the items' 1700.
    EXPECT_DOUBLE_EQ(OutrosImpostosNota(8901), 25.5 + 17);
    // In Brazil the country run adds nothing the other runs write (INSS has no rate).
    GeraTributacaoPaisNota(8901);
    // The two lines are the IRRF and the CSLL from the runs above.
    EXPECT_EQ(texto("select count(*) from orbek_mat.tributacao_entrada where sequencial_nota_entrada = 8901"), "2");
    // A company in Uruguay: its IVA and IMEBA.
    dataBase().execute("insert into orbek_fis.empresa (codigo_empresa, razao_social, uf, id_pais)"
                       " values (95, 'Frigorífico del Sur', 'EX', 8451)");
    // Company 95 has to exist before this note, because its country decides which taxes are
    // generated.
    notaTeste(9501, 95, 1, "1", "F");
    dataBase().execute("insert into orbek_pec.item_descricao_nota (id_item_descricao_nota, sequencial_nota_entrada,"
                       " descricao, codigo_unidade_medida, quantidade, valor_unitario, valor_total_item)"
                       " values (9501, 9501, 'Sal', 'UN', 10, 100, 1000)");
    GeraTributacaoPaisNota(9501);
    GeraTributacaoPaisNota(9501);
    // On the item's 1000, type 20 gives 220 (22 %) and type 21 gives 25 (2.5 %). Two runs still
    // leave one line of each.
    EXPECT_EQ(texto("select string_agg(codigo_tipo_imposto || ':' || imposto_creditado, ' ' order by codigo_tipo_imposto)"
                    " from orbek_mat.tributacao_entrada where sequencial_nota_entrada = 9501"),
              "20:220 21:25");
    // The company stores the country's id, 8451; the function translates it to the country code
    // 598 that the tax rules compare.
    EXPECT_DOUBLE_EQ(CodigoPaisEmpresa(95), 598);
}

TEST_F(NotaEntradaTest, AFailedSaveLeavesNeitherHeaderChangesNorTaxLines) {
    // Declared before the query so that it is destroyed after it: the query keeps a pointer to
    // this object.
    db::UpdateSQL atualiza;
    PreparaAtualizacaoNota(atualiza);
    db::Query nota;
    nota.SQL().setText(SqlNotaEntrada(true));
    nota.ParamByName("SEQUENCIAL_NOTA_ENTRADA").setAsFloat(8901);
    // With cached updates the edits stay in memory until the save applies them inside its own
    // transaction.
    nota.setCachedUpdates(true);
    nota.setUpdateObject(&atualiza);
    nota.Open();
    nota.Edit();
    nota["VALOR_TOTAL"].setAsFloat(1234);
    nota["OBSERVACOES"].setAsString("alterada");
    // The empty braces pass no number draw. The last argument runs after the tax lines were
    // generated, so its exception tests that work already done is undone.
    EXPECT_THROW(GravaNotaEntrada(nota, false, {},
                                  [] { throw std::runtime_error("falha depois da geração"); }),
                 std::runtime_error);
    EXPECT_FALSE(dataBase().InTransaction());
    // The dataset must stay in edit with the typed text, so that the user can correct the cause
    // and save again without retyping.
    EXPECT_EQ(nota.State(), db::DataSetState::Edit);
    EXPECT_EQ(nota["OBSERVACOES"].asString(), "alterada");
    EXPECT_EQ(texto("select valor_total || ':' || coalesce(observacoes, '-') from orbek_mat.nota_entrada"
                    " where sequencial_nota_entrada = 8901"),
              "1700:-");
    EXPECT_EQ(texto("select count(*) from orbek_mat.tributacao_entrada where sequencial_nota_entrada = 8901"), "0");

    // Saved again: header, drawn number and generated lines, all committed together.
    notaTeste(9501, 2, 1800, "2", "F");
    // The same dataset is saved again without being reopened. The draw receives the save's own
    // connection, already in a transaction as it requires, and finds 1800 as the highest number in
    // series "2".
    GravaNotaEntrada(nota, false, [](db::Database& b) { return NumeroNotaNaGravacao(2, "NF", "2", b); });
    EXPECT_EQ(texto("select valor_total || ':' || observacoes || ':' || nota_entrada from orbek_mat.nota_entrada"
                    " where sequencial_nota_entrada = 8901"),
              "1234:alterada:1801");
    // One generated line for each of the note's two items; the failed attempt left none behind.
    EXPECT_EQ(texto("select count(*) from orbek_mat.tributacao_entrada where sequencial_nota_entrada = 8901"), "2");
    EXPECT_FALSE(dataBase().InTransaction());
}

} // namespace
} // namespace orbek::test
