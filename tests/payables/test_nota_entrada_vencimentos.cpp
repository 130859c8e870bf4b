// Payables, settlements and promissory notes of an incoming note: what the links cover, the
// unlink of advance titles, the advance titles offered and linked, the charges each settlement
// makes and removes, the ICMS credit of origin, and the promissory texts and page. Demo note 8941
// (company 1, supplier 3001, property 2001 in MT, order 5) has an advance title linked for 2000,
// its own title 8942, a species item of 20 heads and producer note 7701 (52000 at 7%).
#include "payables_fixture.h"

#include "payables/nota_entrada_promissoria.h"
#include "payables/nota_entrada_vencimentos.h"
#include "platform/db/value.h"

using namespace orbek;
using namespace orbek::test;

namespace {

void limpaVencimentosNota() {
    db::Database& d = dataBase();
    if (d.InTransaction()) d.Rollback();
    // The demo link of title 8941 is spared here and inserted again below in case the unlink test
    // removed it; when it is still there, the conflict clause skips the insert.
    d.execute("delete from orbek_mat.vencimentos_nota where sequencial_nota_entrada >= 9540"
              " or (sequencial_nota_entrada = 8941 and sequencial_titulo_pagar <> 8941)");
    d.execute("insert into orbek_mat.vencimentos_nota (sequencial_nota_entrada, codigo_fornecedor, sequencial_titulo_pagar,"
              " valor, valor_pago) values (8941, 3001, 8941, 2000, 2000) on conflict do nothing");
    d.execute("delete from orbek_fin.titulo_pagar where sequencial_titulo_pagar between 9540 and 9599");
    // Unlinking clears the note on the title itself, so the reference has to be put back along
    // with the link row.
    d.execute("update orbek_fin.titulo_pagar set sequencial_nota_entrada = 8941 where sequencial_titulo_pagar in (8941, 8942)");
    d.execute("delete from orbek_pec.adiantamento_nota_entrada where id_acerto >= 9540");
    d.execute("delete from orbek_pec.adiantamento_compra_gado where id_adiantamento_compra_gado >= 9540");
    d.execute("delete from orbek_pec.nota_fiscal_produtor where id_nota_fiscal_produtor >= 9540");
    d.execute("delete from orbek_pec.item_especie_nota where id_item_especie_nota >= 9540");
    d.execute("delete from orbek_mat.nota_entrada where sequencial_nota_entrada between 9540 and 9599");
    // The credit of origin test changes this flag and the discount below for each of its cases,
    // and both feed the computed credit.
    d.execute("update orbek_ven.entidade set regime_especial = 0 where id_entidade = 1001");
    d.execute("update orbek_pec.pauta_compra_gado set desconto_icms = 0 where uf = 'MT' and id_especie_gado = 1");
}

// The base fixture is set up first and torn down last, so the cleanup always runs while the base
// is ready.
struct VencimentosNotaTest : PayablesTest {
    void SetUp() override {
        PayablesTest::SetUp();
        limpaVencimentosNota();
    }
    void TearDown() override {
        limpaVencimentosNota();
        PayablesTest::TearDown();
    }
    // A payable title of company 1 and supplier 3001.
    void titulo(int chave, const char* origem, double valor, const char* nota = "null", const char* tributacao = "null") {
        // Note and tax line arrive as SQL text, not as values, so the default "null" lands
        // unquoted and becomes a real NULL. The amount paid starts at 0, which makes the title
        // open.
        dataBase().execute("insert into orbek_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_empresa_local,"
                           " codigo_fornecedor, numero_titulo, numero_titulo_banco, sequencial_especie_titulo, origem,"
                           " data_emissao, data_vencimento, valor, codigo_indice, valor_pago, sequencial_nota_entrada,"
                           " sequencial_tributacao_entrada) values (" +
                           std::to_string(chave) + ", 1, 1, 3001, 'T" + std::to_string(chave) + "', '.', 5, '" + origem +
                           "', current_date, current_date + 10, " + orbek::db::fixedNumber(valor, 6) + ", 1, 0, " + nota + ", " +
                           tributacao + ")");
    }
    void vinculo(int nota, int chave, double pago) {
        // Only the amount paid is given; valor is left out. The tests compare the links by that
        // paid amount.
        dataBase().execute("insert into orbek_mat.vencimentos_nota (sequencial_nota_entrada, codigo_fornecedor,"
                           " sequencial_titulo_pagar, valor_pago) values (" + std::to_string(nota) + ", 3001, " +
                           std::to_string(chave) + ", " + orbek::db::fixedNumber(pago, 6) + ")");
    }
};

// ---- Links of the note ----

TEST_F(VencimentosNotaTest, TheNotesLinksCoverItsTotalExceptTitlesOfItsTaxLines) {
    titulo(9541, "D", 500, "8941", "77");
    vinculo(8941, 9541, 500);
    // Both links count here, 2000 + 500. The covered value leaves out title 9541 because it
    // carries a tax line, which gives 2000.
    EXPECT_DOUBLE_EQ(ValorVinculadoNota(8941), 2500);
    EXPECT_DOUBLE_EQ(ValorCobertoNota(8941), 2000);
    // A note without links gives 0 and not an error or a null.
    EXPECT_DOUBLE_EQ(ValorVinculadoNota(9599), 0);
    struct Caso {
        // What remains never goes below zero: 1500 against 2000 covered gives 0. It is also
        // rounded to cents: 100.10 - 0.004 = 100.096 becomes 100.10 again.
        double total, coberto, restante;
    } casos[] = {{52000, 2000, 50000}, {2000, 2000, 0}, {1500, 2000, 0}, {100.10, 0.004, 100.10}};
    for (const Caso& c : casos) EXPECT_DOUBLE_EQ(RestanteNota(c.total, c.coberto), c.restante) << c.total;
    // Each refusal is tested with the other argument valid, so the message can only come from the
    // value or from the entry date.
    EXPECT_EQ(RecusaInclusaoVencimento(0, db::Value("2026-12-01")), kMsgNotaSemValor);
    EXPECT_EQ(RecusaInclusaoVencimento(10, db::Value()), kMsgNotaSemEntrada);
    EXPECT_EQ(RecusaInclusaoVencimento(10, db::Value("2026-12-01")), "");
}

TEST_F(VencimentosNotaTest, UnlinkingAnAdvanceKeepsTheTitleAndRemovesOnlyItsLink) {
    // A second advance on the same note shows that the unlink is limited to the title it is given.
    titulo(9542, "T", 700, "8941");
    vinculo(8941, 9542, 700);
    // Origins "A" and "T" are the advances, the same two that the list of offered titles accepts.
    // For other origins unlinking alone is not enough.
    EXPECT_TRUE(TituloSoDesvincula("A"));
    EXPECT_TRUE(TituloSoDesvincula("T"));
    EXPECT_FALSE(TituloSoDesvincula("M"));
    EXPECT_FALSE(TituloSoDesvincula("D"));
    DesvinculaTituloNota(8941, 3001, 8941);
    // The title row must still exist, with its note cleared; only the link row is deleted.
    EXPECT_EQ(texto("select coalesce(sequencial_nota_entrada::text, 'sem nota') from orbek_fin.titulo_pagar"
                    " where sequencial_titulo_pagar = 8941"),
              "sem nota");
    EXPECT_EQ(texto("select string_agg(sequencial_titulo_pagar::text, ',' order by 1) from orbek_mat.vencimentos_nota"
                    " where sequencial_nota_entrada = 8941"),
              "9542");
    // The unlink changes two tables and has to finish its own transaction before it returns.
    EXPECT_FALSE(dataBase().InTransaction());
}

TEST_F(VencimentosNotaTest, OpenAdvanceTitlesOfTheSupplierAreOfferedAndPayAtMostWhatTheNoteLacks) {
    titulo(9543, "A", 2000);
    titulo(9544, "T", 5000);
    titulo(9545, "D", 900);  // not an advance
    titulo(9546, "A", 800, "8941");  // already on a note
    // This title is ruled out both by its note and by being fully paid, 800 of 800.
    dataBase().execute("update orbek_fin.titulo_pagar set valor_pago = 800 where sequencial_titulo_pagar = 9546");
    dataBase().execute("insert into orbek_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor,"
                       " nota_entrada, serie, especie, origem, valor_total, data_entrada)"
                       " values (9541, 1, 3001, 9541, '1', 'NF', 'F', 3000, current_date)");
    db::Query q;
    q.SQL().setText(SqlTitulosAdiantamento());
    // The supplier is found by its registration number, as digits padded with zeros, and not by
    // the code 3001.
    q.ParamByName("CGC").setAsString("00000003001");
    q.ParamByName("CODIGO_EMPRESA").setAsFloat(1);
    q.Open();
    std::vector<int> oferecidos;
    // The demo registers may offer titles of their own, so only the keys created by this test are
    // collected.
    for (q.First(); !q.Eof(); q.Next())
        if (q["SEQUENCIAL_TITULO_PAGAR"].asFloat() >= 9540) oferecidos.push_back(static_cast<int>(q["SEQUENCIAL_TITULO_PAGAR"].asFloat()));
    EXPECT_EQ(oferecidos, (std::vector<int>{9543, 9544}));
    // The titles are used in the order of the list. The first gives its full 2000, and the second,
    // though worth 5000, pays only the 1000 still lacking from the note's 3000.
    VinculaTitulosAdiantamento(9541, 3001, 3000, {{9543, db::Value()}, {9544, db::Value()}});
    EXPECT_EQ(texto("select string_agg(sequencial_titulo_pagar || ':' || valor_pago, ',' order by 1)"
                    "  from orbek_mat.vencimentos_nota where sequencial_nota_entrada = 9541"),
              "9543:2000,9544:1000");
    // Each linked title also receives the note's key, which keeps it from being offered again.
    EXPECT_EQ(texto("select count(*) from orbek_fin.titulo_pagar where sequencial_nota_entrada = 9541"), "2");
    EXPECT_DOUBLE_EQ(RestanteNota(3000, ValorCobertoNota(9541)), 0);
}

TEST_F(VencimentosNotaTest, TheNumberOfANewTitleCarriesTheComplementOnlyWhenTheCompanyAsks) {
    // The insert turns into an update when the company already has its parameters, so the test
    // starts from 0 in either case.
    dataBase().execute("insert into orbek_mat.parametro_materiais (codigo_empresa, complemento_titulo) values (1, 0)"
                       " on conflict (codigo_empresa) do update set complemento_titulo = 0");
    EXPECT_EQ(NumeroTituloNota(8941, 1, db::Value(3.0)), "2941");
    dataBase().execute("update orbek_mat.parametro_materiais set complemento_titulo = 1 where codigo_empresa = 1");
    EXPECT_EQ(NumeroTituloNota(8941, 1, db::Value(3.0)), "2941 a 3");
    // With the option on but no complement given, the number stays plain and gets no dangling " a
    // ".
    EXPECT_EQ(NumeroTituloNota(8941, 1, db::Value()), "2941");
    // The fixture's cleanup does not touch this table, so the test sets the option back itself.
    dataBase().execute("update orbek_mat.parametro_materiais set complemento_titulo = 0 where codigo_empresa = 1");
}

TEST_F(VencimentosNotaTest, ClosedNoteSituationsOpenTheTitleReadOnly) {
    for (const char* s : {"F", "FE", "C", "R"}) EXPECT_TRUE(NotaFechadaParaTitulo(s)) << s;
    // An empty situation counts as open, just like "A" and "P".
    for (const char* s : {"", "A", "P"}) EXPECT_FALSE(NotaFechadaParaTitulo(s)) << s;
}

// ---- Settlements of the note ----

TEST_F(VencimentosNotaTest, ASettlementChargesItsOrdersAdvancesOrTheWholeAdvanceAndItsFunrural) {
    // Order 9542 has three advances; order 9541 none.
    dataBase().execute("insert into orbek_pec.adiantamento_compra_gado (id_adiantamento_compra_gado, id_ordem_compra_gado,"
                       " codigo_empenho, valor) values (9541, 9542, 11, 100), (9542, 9542, 12, 200), (9543, 9542, 13, 300)");
    // Lists the charges of one settlement as code:value:note in the order they were created. An
    // aggregate over no rows is null, which appears as "<nulo>".
    const auto cobrancas = [](int acerto) {
        return texto("select string_agg(codigo_empenho || ':' || valor || ':' || sequencial_nota_entrada, ','"
                     " order by id_adiantamento_nota_entrada) from orbek_pec.adiantamento_nota_entrada"
                     " where id_acerto = " + std::to_string(acerto));
    };
    AcertoNota semAdiantamentos{9541, 8941, 9541, 2001, 501, 1500, 0, ""};
    // Order 9541 has no advances, so the settlement's whole 1500 becomes one charge under the
    // first of the two codes.
    GravaCobrancasAcerto(semAdiantamentos, db::Value(110501.0), db::Value(110502.0));
    EXPECT_EQ(cobrancas(9541), "110501:1500:8941");
    // The order has advances here, so the settlement's own value 1 is not charged. The advances
    // 100, 200 and 300 keep their codes, and the Funrural of 250 follows under the second code.
    AcertoNota tresAdiantamentos{9542, 8941, 9542, 2001, 501, 1, 250, ""};
    GravaCobrancasAcerto(tresAdiantamentos, db::Value(110501.0), db::Value(110502.0));
    EXPECT_EQ(cobrancas(9542), "11:100:8941,12:200:8941,13:300:8941,110502:250:8941");
    // With advance and Funrural both at zero no charge is written at all, not even one of value 0.
    AcertoNota nada{9543, 8941, 9541, 2001, 501, 0, 0, ""};
    GravaCobrancasAcerto(nada, db::Value(110501.0), db::Value(110502.0));
    EXPECT_EQ(cobrancas(9543), "<nulo>");
    // Deleting one settlement keeps the other's charges and the demo settlement's.
    ExcluiCobrancasAcerto(9541);
    EXPECT_EQ(cobrancas(9541), "<nulo>");
    EXPECT_EQ(cobrancas(9542), "11:100:8941,12:200:8941,13:300:8941,110502:250:8941");
    EXPECT_EQ(cobrancas(8941), "110502:780:8941");
}

TEST_F(VencimentosNotaTest, TheCreditOfOriginIsTheProducerNotesIcmsFullUnderTheSpecialRegimeElseLessTheDiscount) {
    // Two more producer notes of order 5 and property 2001: 10000 at 12% and 100.99 at 7%.
    dataBase().execute("insert into orbek_pec.nota_fiscal_produtor (id_nota_fiscal_produtor, id_ordem_compra_gado,"
                       " id_propriedade_rural, numero_nota_fiscal_produtor, aliquota_icms) values (9541, 5, 2001, 7702, 12), (9542, 5, 2001, 7703, 7)");
    // Note 7702 adds up two items, 6000 + 4000, before its rate applies: 10000 x 12 % = 1200. Note
    // 7703 gives 100.99 x 7 % = 7.0693, which is cut to 7.06 and not rounded.
    dataBase().execute("insert into orbek_pec.item_nota_fiscal_produtor (id_item_nota_fiscal_produtor, id_nota_fiscal_produtor,"
                       " id_especie_gado, valor) values (9541, 9541, 1, 6000), (9542, 9541, 1, 4000), (9543, 9542, 1, 100.99)");
    AcertoNota a{8941, 8941, 5, 2001, 501, 0, 0, ""};
    struct Caso {
        // The list holds producer note numbers separated by commas, in any order. An empty list
        // takes them all, while a number that matches nothing gives 0.
        const char* notas;
        // The discount is a percentage taken off each ICMS: 10 turns 3640 into 3276 and 1200 into
        // 1080. On 7.06 it leaves 6.354, rounded to 6.35.
        double desconto;
        bool especial;
        double credito;
    } casos[] = {
        {"7701", 0, false, 3640},
        {"", 0, false, 3640 + 1200 + 7.06},       // every producer note; 7.0693 truncated
        {"7702, 7701", 0, false, 4840},
        {"7703", 10, false, 6.35},                // 7.06 less 10%, rounded
        {"7701, 7702", 10, false, 3276 + 1080},
        {"7701, 7702", 10, true, 4840},           // special regime: full ICMS
        {"9999", 0, false, 0},
    };
    // Discount and regime are written for every case, so no case inherits them from the one
    // before. The last one leaves the special regime off for the checks after the loop.
    for (const Caso& c : casos) {
        dataBase().execute("update orbek_pec.pauta_compra_gado set desconto_icms = $1::double precision"
                           " where uf = 'MT' and id_especie_gado = 1",
                           {db::Value(c.desconto)});
        dataBase().execute("update orbek_ven.entidade set regime_especial = $1::double precision where id_entidade = 1001",
                           {db::Value(c.especial ? 1.0 : 0.0)});
        a.NotasProdutor = c.notas;
        EXPECT_NEAR(IcmsOrigemAcerto(a), c.credito, 1e-9) << c.notas << " " << c.desconto << " " << c.especial;
    }
    // A species listed twice counts twice; a note without species items gets 0.
    dataBase().execute("insert into orbek_pec.item_especie_nota (id_item_especie_nota, sequencial_nota_entrada,"
                       " id_especie_gado, quantidade) values (9541, 8941, 1, 1)");
    dataBase().execute("update orbek_pec.pauta_compra_gado set desconto_icms = 0 where uf = 'MT' and id_especie_gado = 1");
    a.NotasProdutor = "7701";
    // The note now has two items of the same species, so the 3640 of producer note 7701 counts
    // twice.
    EXPECT_NEAR(IcmsOrigemAcerto(a), 7280, 1e-9);
    dataBase().execute("insert into orbek_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor,"
                       " nota_entrada, serie, especie, origem, id_propriedade_rural) values (9542, 1, 3001, 9542, '1', 'NF', 'F', 2001)");
    // The producer notes are still there, but this note has no species item to match them with.
    a.Nota = 9542;
    EXPECT_DOUBLE_EQ(IcmsOrigemAcerto(a), 0);
    // The value is stored as given; the save does not compute the credit again.
    GravaIcmsOrigemNota(9542, 12.5);
    EXPECT_EQ(texto("select icms_rec_origem from orbek_mat.nota_entrada where sequencial_nota_entrada = 9542"), "12.5");
}

// ---- Promissory notes ----

TEST(PromissoriaNotaEntrada, DayMonthAndValueTexts) {
    struct Caso {
        int dia;
        const char* texto;
    } dias[] = {{1, "Um"}, {3, "Três"}, {14, "Quatorze"}, {21, "Vinte e Um"}, {23, "Vinte e Três"}, {31, "Trinta e Um"},
                {0, ""}, {32, ""}};
    // Days outside 1 to 31 give an empty text instead of an error.
    for (const Caso& c : dias) EXPECT_EQ(DiaExtenso(c.dia), c.texto) << c.dia;
    // The month is padded to nine characters, the length of FEVEREIRO, and a space follows. MARÇO
    // therefore gets four spaces plus one; the count is in characters, although the Ç takes two
    // bytes in UTF-8.
    EXPECT_EQ(FraseVencimento(db::DateTime::fromDate(2027, 3, 1)), "Um dia(s) do mes de MARÇO     de 2027");
    // The numeric form writes the day with two digits, 05, and pads the month in the same way.
    EXPECT_EQ(DataPromissoria(db::DateTime::fromDate(2027, 9, 5)), "05 de SETEMBRO  de 2027");
    EXPECT_EQ(MesAnoVencimento(db::DateTime::fromDate(2026, 2, 28)), "FEVEREIRO de 2026");
    EXPECT_EQ(ValorExtensoPromissoria(1250.5), "(MIL, DUZENTOS E CINQUENTA REAIS E CINQUENTA CENTAVOS)");
}

// Shared starting data for the page tests. The material item fields are left out, so the page
// falls back to the 20 heads unless a test fills them in.
DadosPromissoria dadosPromissoria() {
    DadosPromissoria d;
    d.Valor = 1250.5;
    d.Vencimento = db::DateTime::fromDate(2027, 1, 1);
    d.Emissao = db::DateTime::fromDate(2026, 12, 2);
    d.Fornecedor = "João Batista Ferreira";
    d.CgcFornecedor = "123.456.789-09";
    d.NotaEntrada = "2941";
    d.Empresa = "Frigorífico Central";
    d.Cidade = "Cuiabá";
    d.CidadeUF = "Cuiabá - MT";
    d.Cabecas = 20;
    d.Emitente = "Roberto Assessoria Pecuária";
    return d;
}

// Counts whole texts of the page that equal t. A text that merely contains it does not count, so
// spaces and punctuation have to match exactly.
int vezes(const QStringList& textos, const QString& t) {
    return static_cast<int>(std::count(textos.begin(), textos.end(), t));
}

TEST(PromissoriaNotaEntrada, BothCopiesCarryTheSameValuesAndOnlyTheMarkingsDiffer) {
    for (bool rural : {true, false}) {
        const auto doc = PromissoriaNotaEntrada(dadosPromissoria(), rural);
        // ASSERT stops the test here when the page count is wrong, before the texts of page 0 are
        // read.
        ASSERT_EQ(doc->pageCount(), 1);
        const QStringList t = doc->pageTexts(0);
        // Both copies are on the same page, so every value has to appear exactly twice; once would
        // mean that one of the copies lacks it.
        for (const char* valor : {"1.250,50", "Um dia(s) do mes de JANEIRO   de 2027", "01 de JANEIRO   de 2027",
                                  "(MIL, DUZENTOS E CINQUENTA REAIS E CINQUENTA CENTAVOS)", "João Batista Ferreira",
                                  "123.456.789-09", "Cuiabá, 02 de DEZEMBRO  de 2026"})
            EXPECT_EQ(vezes(t, QString::fromUtf8(valor)), 2) << valor << " rural " << rural;
        EXPECT_EQ(vezes(t, QStringLiteral("1º Via")), 1);
        EXPECT_EQ(vezes(t, QStringLiteral("2º Via")), 1);
        EXPECT_EQ(vezes(t, QStringLiteral("Cópia")), 1);
        // The issuer's name is printed on both copies of the ordinary note and left out of the
        // rural one.
        EXPECT_EQ(vezes(t, QStringLiteral("Roberto Assessoria Pecuária")), rural ? 0 : 2);
    }
}

TEST(PromissoriaNotaEntrada, TheRuralNoteNamesTheHeadsWithoutMaterialItemsAndAnEmptyPurchaseWhenCancelled) {
    DadosPromissoria d = dadosPromissoria();
    const QStringList semItens = PromissoriaNotaEntrada(d, true)->pageTexts(0);
    EXPECT_EQ(vezes(semItens, QStringLiteral("20 Cabeça(s)")), 2);
    // The two spaces after "de" are where the purchase reference would stand; it is empty in the
    // shared data.
    EXPECT_EQ(vezes(semItens, QStringLiteral("de  conforme Nota(s) Fiscal(is)")), 2);
    d.TemItensMaterial = true;
    d.Quantidade = 1500.5;
    d.Unidade = "KG";
    d.CompraRef = "Lenha";
    const QStringList comItens = PromissoriaNotaEntrada(d, true)->pageTexts(0);
    // The quantity uses the Brazilian separators and no padding zeros: 1500.5 becomes "1.500,5",
    // followed by the unit. It takes the place of the heads, which must then disappear from both
    // copies.
    EXPECT_EQ(vezes(comItens, QStringLiteral("1.500,5 KG")), 2);
    EXPECT_EQ(vezes(comItens, QStringLiteral("20 Cabeça(s)")), 0);
    EXPECT_EQ(vezes(comItens, QStringLiteral("de Lenha conforme Nota(s) Fiscal(is)")), 2);
}

} // namespace
