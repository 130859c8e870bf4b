// The entry note of a settlement: header values of a created and a rewritten note, item values by
// species (Funrural modes, the complement debit shared by heads), payment lines in cents, the billing
// date and the titles' difference; and the run on the database: a new note with its items, link and
// lines, a refused category, a transfer order without species, and taxation failures that leave the
// database as it was (no note in mode "N", the old note in mode "A").
#include "faturamento_fixture.h"

#include "platform/db/errors.h"
#include "settlement/nota_entrada_acerto_regras.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <string>
#include <vector>

namespace orbek::test::faturamento {
namespace {

// ---- Header ----

TEST(NotaEntradaAcertoRegras, HeaderOfCreatedNoteFollowsBonusesFunruralModeAndDeduction) {
    // Two rules read off the rows. Without the deduction, products start from the gross value, and
    // modes 1 and 2 add the Funrural of 15 to give 1015. With it, products are the net 900
    // whatever the mode, and the mode 1 discount disappears. The total ignores the deduction: it
    // stays gross plus bonuses, plus 15 in mode 2 alone.
    struct Caso {
        const char* nome;
        double fidelidade, qualidade;
        int modo;
        bool deduz;
        double total, descontos, produtos;
    };
    // Gross 1000, Funrural 15, net 900.
    const Caso casos[] = {
        {"no bonus, mode 0", 0, 0, 0, false, 1000, 0, 1000},
        {"one bonus adds both, even a negative one", 50, -10, 0, false, 1040, 0, 1000},
        {"mode 1: Funrural is the discount and in the products", 0, 0, 1, false, 1000, 15, 1015},
        {"mode 2: Funrural in total and products", 0, 0, 2, false, 1015, 0, 1015},
        {"other mode behaves as 0", 0, 0, 3, false, 1000, 0, 1000},
        {"deduction on: net value, no discount", 0, 0, 1, true, 1000, 0, 900},
        {"deduction on, mode 2", 0, 0, 2, true, 1015, 0, 900},
    };
    for (const Caso& c : casos) {
        // Fresh structs for each row, so a bonus or a switch of one case can't carry over into the
        // next.
        ValoresAcertoNota v;
        v.ValorBruto = 1000;
        v.ValorFunrural = 15;
        v.ValorLiquido = 900;
        v.BonusFidelidade = c.fidelidade;
        v.BonusQualidade = c.qualidade;
        RegrasCabecalhoNota r;
        r.ModoFunrural = c.modo;
        r.DeduzAdiantamento = c.deduz;
        const CabecalhoNota h = CabecalhoCriacaoNota(v, r);
        // The case name goes into the message because EXPECT doesn't stop the loop: several rows
        // can fail in one run, and the name tells which ones did.
        EXPECT_DOUBLE_EQ(h.ValorTotal, c.total) << c.nome;
        EXPECT_DOUBLE_EQ(h.Descontos, c.descontos) << c.nome;
        EXPECT_DOUBLE_EQ(h.TotalProdutos, c.produtos) << c.nome;
        EXPECT_DOUBLE_EQ(h.DespesasAcessorias, 0) << c.nome;
    }
}

TEST(NotaEntradaAcertoRegras, DeductionSwitchCountsNullAsNotZero) {
    // A null parameter switches the deduction on, just as 1 does; it takes a stored 0 to switch it
    // off. Reading null as 0 would move such a company's products from the net to the gross value.
    EXPECT_TRUE(DeduzAdiantamentoNota(db::Value()));
    EXPECT_TRUE(DeduzAdiantamentoNota(db::Value(1.0)));
    EXPECT_FALSE(DeduzAdiantamentoNota(db::Value(0.0)));
}

TEST(NotaEntradaAcertoRegras, DebitIsSubtractedOnRewriteOnlyAndOriginIcmsFromProductsAsExpenses) {
    ValoresAcertoNota v;
    v.ValorBruto = 1000;
    v.ValorFunrural = 15;
    v.ValorLiquido = 900;
    // The two origin ICMS amounts are added up: 70 + 5 = 75 is the figure that appears as
    // accessory expenses once ImprimeDespesas is on.
    v.IcmsOrigem = 70;
    v.IcmsOrigemFrete = 5;
    RegrasCabecalhoNota r;
    r.ModoFunrural = 2;
    r.DeduzAdiantamento = true;
    r.ImprimeDespesas = true;
    // Mode 2 with the deduction on: the total is 1000 + 15 = 1015, while the products start from
    // the net 900.
    const CabecalhoNota criada = CabecalhoCriacaoNota(v, r);
    EXPECT_DOUBLE_EQ(criada.DespesasAcessorias, 75);
    EXPECT_DOUBLE_EQ(criada.ValorTotal, 1015);
    EXPECT_DOUBLE_EQ(criada.TotalProdutos, 900);  // no ICMS taken from a net products total on creation
    // Same values and rules, now with a complement debit of 100. The rewrite takes it from both
    // figures: total 1015 - 100 = 915, products 900 - 100 - 75 = 725. The creation function has no
    // debit argument, so the two results differ for the same settlement.
    const CabecalhoNota reescrita = CabecalhoReescritaNota(v, r, 100);
    EXPECT_DOUBLE_EQ(reescrita.ValorTotal, 915);
    EXPECT_DOUBLE_EQ(reescrita.TotalProdutos, 900 - 100 - 75);
    // Spread over the items, the ICMS is no accessory expense.
    r.RatearIcmsItens = true;
    // With the ICMS spread over the items, the 75 is neither shown as an expense nor taken from
    // the products, which leaves 900 - 100 = 800. Doing one without the other would count the ICMS
    // twice or lose it.
    EXPECT_DOUBLE_EQ(CabecalhoReescritaNota(v, r, 100).DespesasAcessorias, 0);
    EXPECT_DOUBLE_EQ(CabecalhoReescritaNota(v, r, 100).TotalProdutos, 800);
}

// ---- Items ----

LinhaItemNota especie(double id, double cabecas, double subtotal) {
    // Builds a species line with the fields these rules read; unit, expense and ICMS switches keep
    // their defaults until a test sets them. The region "CO" matters: with it a line can receive
    // its ICMS share, as the test that changes it to "DE" shows.
    LinhaItemNota l;
    l.IdEspecie = id;
    l.Descricao = "Espécie " + std::to_string(static_cast<int>(id));
    l.Quantidade = cabecas;
    l.Subtotal = subtotal;
    l.CodigoRegiao = "CO";
    return l;
}

TEST(NotaEntradaAcertoRegras, FunruralIsDeductedFromItemsOnlyInModeZero) {
    // Gross 1000 at 1.5 % is a Funrural of 15, so mode 0 gives 985.00 and a unit price of 98.50
    // for 10 heads. Mode 3 stands for an unlisted mode: unlike in the header, where it behaves as
    // 0, here it leaves the item whole.
    const std::pair<int, double> casos[] = {{0, 985.00}, {1, 1000.00}, {2, 1000.00}, {3, 1000.00}};
    for (const auto& [modo, esperado] : casos) {
        ParametrosItensNota p;
        p.AliquotaFunrural = 1.5;
        p.DestacaFunrural = modo;
        // The unit price is checked with the subtotal because it must be taken from the reduced
        // value; dividing the original 1000 would give an item whose price times quantity misses
        // its own total.
        const std::vector<ItemNota> itens = CalculaItensNota({especie(1, 10, 1000)}, p);
        ASSERT_EQ(itens.size(), 1u);
        EXPECT_DOUBLE_EQ(itens[0].Subtotal, esperado) << "mode " << modo;
        EXPECT_DOUBLE_EQ(itens[0].ValorUnitario, esperado / 10) << "mode " << modo;
    }
}

TEST(NotaEntradaAcertoRegras, ComplementDebitIsSharedByHeadsAndAddsUpExactly) {
    ParametrosItensNota p;
    p.DestacaFunrural = 1;
    // 100 heads share a debit of 100, so species 1 bears 60 and species 2 bears 40. The values
    // 6000 and 4000 have the same proportion; it's the next case, with one head each, that shows
    // the rounding.
    p.ValorOcorrencia = 100;
    // Species 2 is passed first on purpose: the result has to come back sorted by species, not in
    // input order.
    std::vector<ItemNota> itens = CalculaItensNota({especie(2, 40, 4000), especie(1, 60, 6000)}, p);
    ASSERT_EQ(itens.size(), 2u);
    EXPECT_EQ(itens[0].IdEspecie, 1);  // ordered by species
    EXPECT_DOUBLE_EQ(itens[0].Subtotal, 6000 - 60);
    EXPECT_DOUBLE_EQ(itens[1].Subtotal, 4000 - 40);
    // Three equal shares of 0.33: the lowest species takes the remainder, the sum stays 100.00.
    itens = CalculaItensNota({especie(3, 1, 1000), especie(1, 1, 1000), especie(2, 1, 1000)}, p);
    ASSERT_EQ(itens.size(), 3u);
    // The rounding is on the fraction, not on the amount: one head in three is 0.33, so two
    // species lose 33 each rather than 33.33, and the first takes 100 - 33 - 33 = 34. Without that
    // correction the items would add up to one unit more than the note allows.
    EXPECT_DOUBLE_EQ(itens[0].Subtotal, 1000 - 34);
    EXPECT_DOUBLE_EQ(itens[1].Subtotal, 1000 - 33);
    EXPECT_DOUBLE_EQ(itens[2].Subtotal, 1000 - 33);
}

TEST(NotaEntradaAcertoRegras, RenderingRowsMergeIntoSameUnitAndStaySeparateInHeads) {
    // A rendering row carries heads but no value. It has the same species id and description as
    // the species lines below, so the unit alone decides whether it merges.
    LinhaItemNota graxa;
    graxa.Especie = false;
    graxa.IdEspecie = 1;
    graxa.Descricao = "Espécie 1";
    graxa.Unidade = "CB";
    graxa.Quantidade = 2;
    ParametrosItensNota p;
    p.DestacaFunrural = 1;
    LinhaItemNota cb = especie(1, 8, 1000);
    cb.Unidade = "CB";
    // Same unit: 8 + 2 = 10 heads, and the price is recomputed over the merged quantity, 1000 / 10
    // = 100 instead of 125.
    std::vector<ItemNota> itens = CalculaItensNota({cb, graxa}, p);
    ASSERT_EQ(itens.size(), 1u);
    EXPECT_DOUBLE_EQ(itens[0].Quantidade, 10);
    EXPECT_DOUBLE_EQ(itens[0].ValorUnitario, 100);
    // In kilos the quantities can't be added: 4000 kg and 2 heads would make a meaningless 4002.
    // The row stays on its own and, for the same species, "CB" sorts before "KG" although the kilo
    // line was passed first.
    LinhaItemNota kg = especie(1, 4000, 1000);
    kg.Unidade = "KG";
    itens = CalculaItensNota({kg, graxa}, p);
    ASSERT_EQ(itens.size(), 2u);
    EXPECT_EQ(itens[0].Unidade, "CB");
    // A rendering item may have no value, whereas a species line with a zero subtotal is refused,
    // as the end of the next test shows.
    EXPECT_DOUBLE_EQ(itens[0].Subtotal, 0);
}

TEST(NotaEntradaAcertoRegras, IcmsShareAndExpenseShareAndRefusalWithoutValue) {
    ParametrosItensNota p;
    p.DestacaFunrural = 1;
    p.AdiantamentoIcms = 100;
    p.Despesa = 50;
    // Equal heads but different values, so the test tells the two ways of sharing apart: these
    // shares follow the value (0.6 and 0.4), not the heads as the complement debit does.
    LinhaItemNota a = especie(1, 10, 600), b = especie(2, 10, 400);
    a.ImprimeDespesas = b.ImprimeDespesas = 1;
    a.RatearIcmsItens = b.RatearIcmsItens = 1;
    std::vector<ItemNota> itens = CalculaItensNota({a, b}, p);
    // The expense is subtracted and the ICMS advance added: 50 * 0.6 = 30 off and 100 * 0.6 = 60
    // on give 630. The second item gets 20 off and 40 on, 420 in the end.
    EXPECT_DOUBLE_EQ(itens[0].Subtotal, 600 - 30 + 60);
    EXPECT_DOUBLE_EQ(itens[1].Subtotal, 400 - 20 + 40);
    // Region "DE" loses the ICMS share although the switch is still on; the expense share doesn't
    // depend on the region, so 600 - 30 = 570 remains.
    a.CodigoRegiao = b.CodigoRegiao = "DE";
    itens = CalculaItensNota({a, b}, p);
    EXPECT_DOUBLE_EQ(itens[0].Subtotal, 570);
    // A species line without value stops the calculation with a Refusal instead of yielding an
    // item priced at zero.
    EXPECT_THROW(CalculaItensNota({especie(1, 10, 0)}, p), Refusal);
}

// ---- Payment lines, dates, difference ----

TEST(NotaEntradaAcertoRegras, PaymentSharesAreCentsAndLastLineKeepsTheSum) {
    // 30 % of 1000.01 is 300.003, cut to 300.00 in cents. The last line isn't computed from its 40
    // %, which would round to 400.00 and lose a cent; it takes what is left, 1000.01 - 600.00 =
    // 400.01.
    const std::vector<double> v = RateiaPorcentagens({30, 30, 40}, 1000.01);
    ASSERT_EQ(v.size(), 3u);
    EXPECT_DOUBLE_EQ(v[0], 300.00);
    EXPECT_DOUBLE_EQ(v[1], 300.00);
    EXPECT_DOUBLE_EQ(v[2], 400.01);
    // No payment terms give no lines, so the rule that the last line takes the rest must not touch
    // an empty list.
    EXPECT_TRUE(RateiaPorcentagens({}, 10).empty());
}

TEST(NotaEntradaAcertoRegras, BillingDateByCompanyForm) {
    // Three distinct dates, so each result below can come from only one of them.
    const db::DateTime abate = db::DateTime::fromDate(2026, 3, 1), emissao = db::DateTime::fromDate(2026, 3, 10),
                       embarque = db::DateTime::fromDate(2026, 2, 27);
    // Form "F" counts from the issue date: 10 March plus the 28 days of the payment form is 7
    // April, the due date that the database test below expects as well.
    EXPECT_EQ(DataFaturamento("F", abate, emissao, embarque) + 28, db::DateTime::fromDate(2026, 4, 7));
    EXPECT_EQ(DataFaturamento("A", abate, emissao, embarque), abate);
    // Without a form the date falls back to the shipment, which comes before both the slaughter
    // and the issue date here.
    EXPECT_EQ(DataFaturamento("", abate, emissao, embarque), embarque);
    // The third argument is added with its sign and the result is in cents: 1000.01 - 999.994 -
    // 0.5 = -0.484, given as -0.48.
    EXPECT_DOUBLE_EQ(DiferencaTitulos(1000.01, 999.994, -0.5), -0.48);
}

// ---- The run on the database ----

// Company 743 (MT) with its parameters, entry category 743 (printable, not accounted) and the
// payment forms of 28 days. Order and settlement id: one lot of 10 heads, 2700 kg of carcass at
// 300.00 the arroba (54000.00), its producer note, terms 30 % cash, 30 % and 40 % at 28 days.
void empresaNota() {
    // The initializer of a function-local static runs once per process, so each test can ask for
    // the company without repeating the inserts; the one for the company has no conflict clause.
    // If an insert throws, the static stays uninitialized and the next call tries again.
    static const bool feito = [] {
        db::Database& a = admin();
        a.execute("insert into orbek_fis.empresa (codigo_empresa, razao_social, uf) values (743, 'Frigorífico Nota', 'MT')");
        // Two parameters drive the expected figures: 'F' makes the due dates count from the issue
        // date, and destaca_funrural_nota 0 takes the Funrural off the items.
        a.execute("insert into orbek_pec.parametros (codigo_empresa, serie, forma_calculo_vencimento, destaca_funrural_nota)"
                  " values (743, '1', 'F', 0)");
        a.execute("insert into orbek_pec.parametro_ordem_compra_gado (codigo_empresa, unidade_compra) values (743, 'A')");
        a.execute("insert into orbek_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, visibilidade,"
                  " imprime_nota_devolucao, contabilizar, forma_pgto_sefaz) values (743, 'Compra Nota', 'F', 1, 0, '15')"
                  " on conflict do nothing");
        a.execute("insert into orbek_mat.forma_pagamento (codigo_forma_pagamento, descricao, dias, tipo) values"
                  " (7430, 'Teste À Vista', 0, 'VI'), (7431, 'Teste 28 Dias', 28, 'PR') on conflict do nothing");
        return true;
    }();
    (void)feito;
}

void ordemNota(double id, double transferencia = 0) {
    // The same id serves as key in each table below, so a test finds its rows by one number. The
    // inserts don't skip duplicates, which is why each test has an id of its own. A transferencia
    // of 1 marks the order as a transfer, which the note refuses while no transfer species is
    // configured.
    empresaNota();
    db::Database& a = admin();
    a.execute("insert into orbek_ven.entidade (id_entidade, codigo_entidade, nome, tipo_entidade) values ($1, $1, "
              "'Pecuarista Nota', 'F')",
              {id});
    a.execute("insert into orbek_pec.propriedade_rural (id_propriedade_rural, id_entidade, descricao) values ($1, $1, "
              "'Fazenda Nota')",
              {id});
    a.execute("insert into orbek_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, situacao, data_abate,"
              " id_entidade_proprietario, funrural_livre, peso_morto, compra_transferencia) values ($1, 743, 'RE',"
              " date '2026-03-09', $1, 0, 1, $2)",
              {id, transferencia});
    a.execute("insert into orbek_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, codigo_empresa, integral)"
              " values ($1, $1, 743, 1)",
              {id});
    // An arroba is 15 kg, so 2700 kg are 180 arrobas, and at 300 each they give the 54000 stored
    // as the settlement's gross value. Changing weight or price here means changing that value and
    // its Funrural too.
    a.execute("insert into orbek_pec.lote_abate_preco (id_lote_abate_preco, id_lote_abate, tipo_peso, id_especie_gado_nota,"
              " quantidade, quantidade_acerto, peso, peso_liquido, valor_unitario) values ($1, $1, 'M', 1, 10, 10, 2700,"
              " 2700, 300)",
              {id});
    a.execute("insert into orbek_pec.nota_fiscal_produtor (id_nota_fiscal_produtor, id_ordem_compra_gado, id_entidade,"
              " id_propriedade_rural, id_acerto, numero_nota_fiscal_produtor, quantidade) values ($1, $1, $1, $1, $1, 1, 10)",
              {id});
    // The three terms must come to 100 %. Their ids follow the order of the terms, and the line
    // that takes the remainder is the last of them.
    a.execute("insert into orbek_pec.forma_pagamento_ordem_compra (id_forma_pagamen_ordem_compra, id_ordem_compra_gado,"
              " codigo_forma_pagamento, porcentagem, sequencial_especie_titulo, forma_pagamento) values"
              " ($1 * 10 + 1, $1, 7430, 30, 1, 'VI'), ($1 * 10 + 2, $1, 7431, 30, 1, 'PR'), ($1 * 10 + 3, $1, 7431, 40, 1, 'PR')",
              {id});
    // The Funrural of 810 is 1.5 % of 54000. The net value is deliberately not 54000 - 810: it's
    // the amount the payment lines split, and 1000.01 leaves an odd cent to place.
    a.execute("insert into orbek_pec.acerto (id_acerto, id_ordem_compra_gado, situacao_acerto, id_propriedade_rural,"
              " valor_bruto, valor_funrural, aliquota_funrural, valor_liquido, valor_adiantamento)"
              " values ($1, $1, 'C', $1, 54000, 810, 1.5, 1000.01, 0)",
              {id});
    a.execute("insert into orbek_pec.acerto_lote (id_acerto, id_lote_abate) values ($1, $1)", {id});
}

// A valid request for a new note; the tests change single fields of it to reach a refusal or a
// rewrite. Issue and entry dates differ by a day, so that a check on a stored date shows which of
// the two was written.
EntradaNotaAcerto entradaNova(double id) {
    EntradaNotaAcerto e;
    e.Modo = "N";
    e.GerandoAcerto = true;
    e.IdAcerto = id;
    e.NumeroLote = id;
    e.AliquotaNova = 1.5;
    e.Categoria = 743;
    e.CodigoSefaz = "15";
    e.DataEmissao = db::DateTime::fromDate(2026, 3, 10);
    e.DataEntrada = db::DateTime::fromDate(2026, 3, 11);
    e.UFItens = "MT";
    return e;
}

// Makes every taxation line insert fail until the guard goes.
struct TributacaoFalha {
    // The trigger raises for each inserted row, so the failure comes from the database in the
    // middle of the run, as a real one would. "Create or replace" lets the guard be used again,
    // since its destructor drops the trigger but leaves the function.
    TributacaoFalha() {
        admin().execute("create or replace function orbek_mat.falha_tributacao_teste() returns trigger language plpgsql as"
                        " $$ begin raise exception 'tributação indisponível'; end $$");
        admin().execute("create trigger falha_tributacao_teste before insert on orbek_mat.tributacao_entrada"
                        " for each row execute function orbek_mat.falha_tributacao_teste()");
    }
    // Dropping a trigger needs an exclusive lock on the table, and this runs on the admin
    // connection. The session must have ended its transaction before the guard goes out of scope,
    // or its locks could keep the drop waiting.
    ~TributacaoFalha() { admin().execute("drop trigger falha_tributacao_teste on orbek_mat.tributacao_entrada"); }
};

struct NotaEntradaAcertoTest : FaturamentoTest {};

TEST_F(NotaEntradaAcertoTest, NewNoteWritesHeaderItemsLinkAndLinesInCents) {
    ordemNota(74301);
    const ResultadoNotaAcerto r = GeraNotaEntradaAcerto(entradaNova(74301));
    // The result already carries the mode for the next call: once the note exists, a further run
    // has to rewrite it, not create a second one.
    EXPECT_EQ(r.Modo, "A");
    EXPECT_EQ(r.NumeroLote, 0);
    ASSERT_GT(r.NotaEntrada, 0);
    const db::Value nota(r.NotaEntrada);
    // The expected side is formatted by the database from the same number, so both texts have the
    // same form and no C++ formatting of a double comes into it.
    EXPECT_EQ(textoFat("select sequencial_nota_entrada from orbek_pec.acerto where id_acerto = 74301"),
              textoFat("select $1::double precision::text", {nota}));
    // The book date is the issue date of 10 March, not the entry date of 11 March. The note's
    // number is its own sequence number, and "-" shows that the state stays null on the note even
    // though the request has a state for the items.
    EXPECT_EQ(textoFat("select to_char(data_livro, 'DD/MM/YYYY') || ' ' || to_char(data_emissao, 'DD/MM/YYYY') || ' '"
                       " || origem || especie || ' ' || nota_entrada || ' ' || serie || ' ' || coalesce(uf, '-')"
                       " from orbek_mat.nota_entrada where sequencial_nota_entrada = $1",
                       {nota}),
              "10/03/2026 10/03/2026 FNF " + textoFat("select $1::double precision::text", {nota}) + " 1 -");
    // 54000.00 less Funrural 1.5 % (mode 0) on 10 heads.
    EXPECT_EQ(textoFat("select quantidade || ' ' || valor_total || ' ' || valor_unitario from orbek_pec.item_especie_nota"
                       " where sequencial_nota_entrada = $1",
                       {nota}),
              "10 53190 5319");
    // The lines split the net 1000.01, not the note's total. The cash line is due on the issue
    // date and the other two 28 days later; the odd cent sits on the last.
    EXPECT_EQ(textoFat("select string_agg(valor || '@' || to_char(data, 'DD/MM'), ' ' order by id_acerto_forma_pagamento)"
                       " from orbek_pec.acerto_forma_pagamento where id_acerto = 74301"),
              "300@10/03 300@07/04 400.01@07/04");
    EXPECT_NE(textoFat("select count(*) from orbek_mat.tributacao_entrada where sequencial_nota_entrada = $1", {nota}),
              "0");
}

TEST_F(NotaEntradaAcertoTest, RefusedCategoryWritesNoNoteAndKeepsModeN) {
    ordemNota(74302);
    EntradaNotaAcerto e = entradaNova(74302);
    // An invalid category is reported through Avisos, not thrown as the transfer order's refusal
    // is. A caller therefore has to look at the warnings or the mode; a normal return doesn't
    // prove there is a note.
    e.Categoria = 0;
    const ResultadoNotaAcerto r = GeraNotaEntradaAcerto(e);
    EXPECT_EQ(r.Modo, "N");
    EXPECT_FALSE(r.Avisos.empty());
    EXPECT_EQ(r.NotaEntrada, 0);
    // textoFat gives "<nulo>" for a null column, so this checks that the settlement was never
    // linked to a note.
    EXPECT_EQ(textoFat("select sequencial_nota_entrada from orbek_pec.acerto where id_acerto = 74302"), "<nulo>");
    EXPECT_EQ(textoFat("select count(*) from orbek_pec.acerto_forma_pagamento where id_acerto = 74302"), "0");
}

TEST_F(NotaEntradaAcertoTest, TransferOrderWithoutSpeciesIsRefusedAndWritesNothing) {
    ordemNota(74303, 1);
    try {
        GeraNotaEntradaAcerto(entradaNova(74303));
        // FAIL records the failure and returns from the test; it doesn't throw, so the catch below
        // can't swallow it.
        FAIL() << "no refusal";
    } catch (const Refusal& x) {
        // The whole text is compared, including the space at its end.
        EXPECT_EQ(std::string(x.what()),
                  "ATENÇÃO: Informar a Espécie Transferência no cadastro de Parâmetro Compra de Gado, na aba geral ");
    }
    EXPECT_EQ(textoFat("select sequencial_nota_entrada from orbek_pec.acerto where id_acerto = 74303"), "<nulo>");
    // There's no note number to search by after a refusal, so the header is looked up by the
    // property, whose id belongs to this test alone.
    EXPECT_EQ(textoFat("select count(*) from orbek_mat.nota_entrada where id_propriedade_rural = 74303"), "0");
}

TEST_F(NotaEntradaAcertoTest, TaxationFailureOnNewNoteLeavesNoNoteNoLineAndSettlementUnsaved) {
    ordemNota(74304);
    // As the poster does: the header is written in its transaction before the note.
    sessao().StartTransaction();
    // 1 is a marker: if 54000 is back at the end, the caller's own header change was undone along
    // with the note.
    sessao().execute("update orbek_pec.acerto set valor_bruto = 1 where id_acerto = 74304");
    {
        // The item's own taxation passes; the note's, which regenerates it, fails.
        admin().execute("create or replace function orbek_mat.falha_retributacao_teste() returns trigger language plpgsql as"
                        " $$ begin raise exception 'tributação indisponível'; end $$");
        // A row trigger on delete fires only if there is a row to delete, so the failure comes
        // late: after the header, the item and its first taxation are written. The session has
        // touched only the settlement so far, so creating the trigger on another connection isn't
        // blocked.
        admin().execute("create trigger falha_retributacao_teste before delete on orbek_mat.tributacao_entrada"
                        " for each row execute function orbek_mat.falha_retributacao_teste()");
        try {
            GeraNotaEntradaAcerto(entradaNova(74304));
            // ADD_FAILURE lets the test go on, so the rollback and the drop below still run. FAIL
            // would return here and leave the trigger and an open transaction to the tests that
            // follow.
            ADD_FAILURE() << "the taxation failure passed";
        } catch (const Refusal& x) {
            // The step's own text first, then the database's message.
            const std::string m = x.what();
            // rfind with position 0 can match only at the start, so this is a "begins with" test:
            // the step's text must come first, not merely appear somewhere.
            EXPECT_EQ(m.rfind("Erro ao gerar a Tributação Nota de Entrada: \r", 0), 0u) << m;
            EXPECT_NE(m.find("tributação indisponível"), std::string::npos) << m;
        }
        // Rollback before the drop: the trigger belongs to the admin connection and survives it,
        // while the session's locks are released so that the drop can proceed.
        sessao().Rollback();
        admin().execute("drop trigger falha_retributacao_teste on orbek_mat.tributacao_entrada");
    }
    EXPECT_EQ(textoFat("select valor_bruto || ' ' || coalesce(sequencial_nota_entrada::text, '-') from orbek_pec.acerto"
                       " where id_acerto = 74304"),
              "54000 -");
    EXPECT_EQ(textoFat("select count(*) from orbek_mat.nota_entrada where id_propriedade_rural = 74304"), "0");
    EXPECT_EQ(textoFat("select count(*) from orbek_pec.acerto_forma_pagamento where id_acerto = 74304"), "0");
}

TEST_F(NotaEntradaAcertoTest, NewNoteTakesTheCalculatedIcmsRateNotTheFirstProducerNotes) {
    ordemNota(74319);
    // 7 on the producer note and 12 in the request: with two different rates, the stored value
    // tells which source was used.
    admin().execute("update orbek_pec.nota_fiscal_produtor set aliquota_icms = 7 where id_nota_fiscal_produtor = 74319");
    EntradaNotaAcerto e = entradaNova(74319);
    e.AliquotaIcms = 12;
    const double nota = GeraNotaEntradaAcerto(e).NotaEntrada;
    ASSERT_GT(nota, 0);
    EXPECT_EQ(textoFat("select aliquota_icms from orbek_mat.nota_entrada where sequencial_nota_entrada = $1",
                       {db::Value(nota)}),
              "12");
    // The calculation's final figures carry the rate of the notes they were taken from.
    db::Result r = admin().execute("select aliquota_icms from pkg_acerto.calcula_acerto(74319, 743, false, 0, 100, 1, 0, 0, 0, 0)");
    ASSERT_EQ(PQntuples(r.get()), 1);
    EXPECT_STREQ(PQgetvalue(r.get(), 0, 0), "7");
}

TEST_F(NotaEntradaAcertoTest, FailedRewriteKeepsTheOldNoteItemsAndLines) {
    ordemNota(74305);
    const double nota = GeraNotaEntradaAcerto(entradaNova(74305)).NotaEntrada;
    ASSERT_GT(nota, 0);
    // One string holds the note's total, the item's total and the payment lines in order, so a
    // change in any of them shows in a single comparison after the failed rewrite.
    const std::string antes = textoFat(
        "select n.valor_total || ' ' || i.valor_total || ' ' || (select string_agg(valor::text, ',' order by"
        " id_acerto_forma_pagamento) from orbek_pec.acerto_forma_pagamento where id_acerto = 74305)"
        "  from orbek_mat.nota_entrada n join orbek_pec.item_especie_nota i using (sequencial_nota_entrada)"
        " where n.sequencial_nota_entrada = $1",
        {db::Value(nota)});
    // A second species priced meanwhile: its new item needs taxation, which fails.
    admin().execute("insert into orbek_pec.lote_abate_preco (id_lote_abate_preco, id_lote_abate, tipo_peso,"
                    " id_especie_gado_nota, quantidade, quantidade_acerto, peso, peso_liquido, valor_unitario)"
                    " values (743051, 74305, 'M', 2, 5, 5, 1000, 1000, 300)");
    // The new values are written in the open transaction, as a caller would do before rewriting;
    // the rollback has to take them back as well.
    sessao().StartTransaction();
    sessao().execute("update orbek_pec.acerto set valor_bruto = 64000, valor_liquido = 2000 where id_acerto = 74305");
    EntradaNotaAcerto e = entradaNova(74305);
    e.Modo = "A";
    {
        // The trigger acts on inserts into the taxation table, so it is the added species that
        // makes the rewrite fail. The rollback stands inside this block because it must come
        // before the guard's destructor drops the trigger.
        TributacaoFalha falha;
        EXPECT_ANY_THROW(GeraNotaEntradaAcerto(e));
        sessao().Rollback();
    }
    EXPECT_EQ(textoFat("select n.valor_total || ' ' || i.valor_total || ' ' || (select string_agg(valor::text, ',' order by"
                       " id_acerto_forma_pagamento) from orbek_pec.acerto_forma_pagamento where id_acerto = 74305)"
                       "  from orbek_mat.nota_entrada n join orbek_pec.item_especie_nota i using (sequencial_nota_entrada)"
                       " where n.sequencial_nota_entrada = $1",
                       {db::Value(nota)}),
              antes);
    // A separate count, because the query above joins the items and doesn't by itself prove that
    // no second one was left behind.
    EXPECT_EQ(textoFat("select count(*) from orbek_pec.item_especie_nota where sequencial_nota_entrada = $1",
                       {db::Value(nota)}),
              "1");
    // Rewritten without the failure: the new species is added, the debit-free total follows the header.
    sessao().execute("update orbek_pec.acerto set valor_bruto = 64000 where id_acerto = 74305");
    // The same request in mode "A" now passes, so the failed attempt left nothing that blocks a
    // retry.
    GeraNotaEntradaAcerto(e);
    // The second species weighs 1000 kg: 1000 / 15 * 300 = 20000. With the first lot that is
    // 74000, and less 1.5 % it's 72890 over two items.
    EXPECT_EQ(textoFat("select count(*) || ' ' || sum(valor_total) from orbek_pec.item_especie_nota"
                       " where sequencial_nota_entrada = $1",
                       {db::Value(nota)}),
              "2 72890");
}

TEST_F(NotaEntradaAcertoTest, SettledRowWithoutHeadsButWithValueIsRefusedNamingLotAndSpecies) {
    ordemNota(74306);
    // Weight and price stay, so the row still has a value but no heads to divide it by; skipping
    // it silently would drop that value from the note.
    admin().execute("update orbek_pec.lote_abate_preco set quantidade_acerto = 0 where id_lote_abate = 74306");
    try {
        GeraNotaEntradaAcerto(entradaNova(74306));
        FAIL() << "no refusal";
    } catch (const std::exception& x) {
        const std::string m = x.what();
        // The message must contain the lot's number and say that the heads are missing, so the
        // user can find the row to correct.
        EXPECT_NE(m.find("74306"), std::string::npos) << m;
        EXPECT_NE(m.find("não tem cabeças acertadas"), std::string::npos) << m;
    }
    EXPECT_EQ(textoFat("select count(*) from orbek_mat.nota_entrada where id_propriedade_rural = 74306"), "0");
}

} // namespace
} // namespace orbek::test::faturamento
