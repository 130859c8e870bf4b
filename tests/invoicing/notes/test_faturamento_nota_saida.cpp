// The record form of an outgoing note of a loading list and its item form: the value and weighing
// rules, the blocked client, the totals of both texts, and the forms worked through the
// invoiced-notes window by the plain login FINANCEIRO. Companies 1491 (a meat plant, "FRIG") and
// 1492 ("OUTR"), loading lists 14901 and 14902, notes 149xxx.
#include "invoicing/notes/contexto_romaneio.h"
#include "invoicing/notes/janela_nota_faturada.h"
#include "invoicing/notes/nota_saida_regras.h"
#include "invoicing/notes/u_faturamento_nota_saida.h"
#include "invoicing/notes/u_faturamento_nota_saida_item.h"
#include "invoicing/notes/u_nota_faturada.h"
#include "libs/telas_vizinhas_brevok.h"
#include "receivables/u_titulo_receber_novo_detalhe.h"
#include "platform/db/db.h"
#include "platform/db/errors.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/messages.h"
#include "tests/platform/ui/ui_fixture.h"
#include "tests/invoicing/notes/notas_fixture.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace orbek::test {
namespace {

// The two lists are held as doubles because the helpers bind every key from a double. SetUp ties
// 14901 to company 1491 and 14902 to 1492, so a test has to pass the matching pair to naFicha.
constexpr double kRomFrig = 14901, kRomOutr = 14902;


// The first two cases pin the rounding. 0.125 and 0.375 are exact in binary, so both are true
// halves: rounding up would turn 0.125 into 0.13, rounding down would turn 0.375 into 0.37, and
// only half-to-even gives 0.12 and 0.38.
TEST(NotaSaidaRegras, ItemValueByBranchAndHalvesToTheEvenCent) {
    // desconto is a percentage, not an amount: 2 x 100 less 12.5 % gives 175. peso is the item's
    // whole weight and is multiplied by the price directly, without the quantity.
    struct Caso {
        bool frig;
        const char* tipo;
        int radio;
        double quantidade, peso, unitario, desconto, esperado;
    };
    // Quantity 3 and weight 40 at a price of 10 give 30 or 400, so the result shows which branch
    // was taken. For the meat plant, either the type "P" or the radio at 0 is enough to choose the
    // weight.
    for (const Caso& c : {Caso{false, "U", 1, 1, 0, 0.125, 0, 0.12}, Caso{false, "U", 1, 1, 0, 0.375, 0, 0.38},
                          Caso{false, "P", 0, 3, 40, 10, 0, 30},     // other companies: always the quantity
                          Caso{true, "P", 0, 3, 40, 10, 0, 400},     // FRIG by weight
                          Caso{true, "U", 1, 3, 40, 10, 0, 30},      // FRIG unit item by quantity
                          Caso{true, "U", 0, 3, 40, 10, 0, 400},     // the radio on "Peso" decides too
                          Caso{false, "U", 1, 2, 0, 100, 12.5, 175}}) {
        EXPECT_DOUBLE_EQ(ValorTotalItemNotaSaida(c.frig, c.tipo, c.radio, c.quantidade, c.peso, c.unitario, c.desconto),
                         c.esperado)
            << c.frig << c.tipo << c.unitario;
    }
}

// With no weighings any quantity agrees. A unit item compares the number of weighings, so 10
// weighings summing to 200 agree with a quantity of 10; a weighed item compares their sum.
TEST(NotaSaidaRegras, WeighingsAgainstTheQuantity) {
    // soma matters only when unidade is false, and pesagens then only tells whether anything was
    // weighed. The expected text also fixes the number format: whole numbers for units, three
    // decimals with a comma for weights.
    struct Caso {
        bool unidade;
        int pesagens;
        double soma, quantidade;
        const char* erro;  // null: agrees
    };
    // The pairs sit on both sides of the tolerance. Against 10 weighings, 10.4 passes and 11 does
    // not; against a quantity of 20, a sum of 19.9996 passes, being 20,000 at three decimals,
    // while 19.994 does not.
    for (const Caso& c :
         {Caso{true, 0, 0, 7, nullptr}, Caso{false, 0, 0, 7, nullptr}, Caso{true, 10, 200, 10, nullptr},
          Caso{true, 10, 200, 10.4, nullptr},
          Caso{true, 10, 200, 11, "O total de pesagens ( 10 ), não confere com a quantidade do item ( 11 ) !"},
          Caso{false, 3, 19.9996, 20, nullptr},
          Caso{false, 3, 19.994, 20, "O total de pesagens ( 19,994 ), não confere com a quantidade do item ( 20,000 ) !"},
          Caso{false, 40, 1234.5, 1234.5, nullptr}}) {
        const auto r = ConfereQuantidadePesagens(c.unidade, c.pesagens, c.soma, c.quantidade);
        // The ASSERT has to come before the dereference: an empty optional ends the test here
        // instead of being read.
        if (c.erro) {
            ASSERT_TRUE(r.has_value()) << c.soma;
            EXPECT_EQ(*r, c.erro);
        } else {
            EXPECT_FALSE(r.has_value()) << c.soma << " " << c.quantidade << ": " << r.value_or("");
        }
    }
    // The codes come from a mapping and not from the first letters, as "Suframa" giving "TR"
    // shows. They are the values kept in nota_saida_desconto.tipo, where "ES" is treated apart in
    // the meat plant's totals.
    EXPECT_EQ(TipoDescontoNota("Promocional"), "PR");
    EXPECT_EQ(TipoDescontoNota("Especial"), "ES");
    EXPECT_EQ(TipoDescontoNota("Concedido"), "CO");
    EXPECT_EQ(TipoDescontoNota("Suframa"), "TR");
    EXPECT_EQ(DescricaoDescontoNota("IC"), "ICMS Dispensado");
    // The arguments are the old and the new weight of one weighing, and the result is what the
    // note's net weight must change by. A missing old weight is an insert (+20), a missing new one
    // a delete (-25), and both present a change (20 to 25 is +5).
    EXPECT_DOUBLE_EQ(VariacaoPesoLiquido(std::nullopt, 20), 20);
    EXPECT_DOUBLE_EQ(VariacaoPesoLiquido(20, 25), 5);
    EXPECT_DOUBLE_EQ(VariacaoPesoLiquido(25, std::nullopt), -25);
}

// Runs before and after each test, so it must cope with rows that are not there. Rows that refer
// to others go first: title links before titles and notes, list items before lists, orders before
// companies and clients. A new table filled by SetUp needs its delete placed in the same order.
void limpaFicha() {
    db::Database& b = base();
    // The deletes run on the administrator's connection. A transaction left open on login() could
    // still hold locks on the same rows, and since both connections are driven from one thread,
    // the deletes would wait for it without end.
    if (login().InTransaction()) login().Rollback();
    b.execute("delete from orbek_fin.relacionamento_titulo_receber where sequencial_nota_saida between 149000 and 149999");
    b.execute("delete from orbek_fin.titulo_receber where codigo_empresa in (1491, 1492)");
    b.execute("delete from orbek_ven.item_pedido_lote where sequencial_pedido between 14900 and 14999");
    b.execute("delete from orbek_fis.tributacao_saida where sequencial_nota_saida between 149000 and 149999");
    b.execute("delete from orbek_mat.nota_saida where codigo_empresa in (1491, 1492)");
    b.execute("delete from orbek_ven.item_romaneio where sequencial_romaneio in (14901, 14902)");
    b.execute("delete from orbek_ven.romaneio where sequencial_romaneio in (14901, 14902)");
    b.execute("delete from orbek_ven.pedido where sequencial_pedido between 14900 and 14999");
    b.execute("delete from orbek_ven.parametros where codigo_empresa in (1491, 1492)");
    b.execute("delete from orbek_fis.empresa where codigo_empresa in (1491, 1492)");
    b.execute("delete from orbek_fin.historico_bloqueio_cliente where codigo_cliente between 14900 and 14999");
    b.execute("delete from orbek_fin.cliente where codigo_cliente between 14900 and 14999");
    b.execute("delete from orbek_ven.item_grupo_icms where id_item_grupo_icms between 14900 and 14999");
    b.execute("delete from orbek_ven.produto where sequencial_produto between 14900 and 14999");
    b.execute("delete from orbek_ven.categoria_pedido where sequencial_categoria_pedido between 14900 and 14999");
    b.execute("delete from orbek_ven.condicao_pagamento where sequencial_condicao_pagamento between 14900 and 14999");
    // These two updates touch rows shared with other suites, which cannot be deleted. They set
    // fixed values and do not bring back whatever stood there before.
    b.execute("update orbek_rh.funcionario set alterar_nota_saida = 0 where username = 'FINANCEIRO'");
    b.execute("update orbek.config_orbek set calculo_faturamento = 'METODO_A', faturamento_manual = null,"
              " ativa_log_auditoria = null");
}

// Every test starts from the same companies, lists, orders, clients and products, and adds its own
// notes through the static helpers. Rows are written by base() and the forms work through login(),
// so a check read back with valor() sees only what the form has committed.
struct NotaSaidaDetalheTest : ::testing::Test {
    void SetUp() override {
        login();
        // Cleaning first as well as last removes what an aborted run left behind; the fixed ids
        // below would otherwise collide.
        limpaFicha();
        db::Database& b = base();
        // ramo_atividade is the only difference between the two companies here, and the tests rely
        // on it to get the meat plant's rules for 1491 and the general ones for 1492.
        b.execute("insert into orbek_fis.empresa (codigo_empresa, razao_social, uf, ramo_atividade) values"
                  " (1491, 'FRIGORIFICO DA FICHA', 'MT', 'FRIG'), (1492, 'COMERCIO DA FICHA', 'MT', 'OUTR')");
        b.execute("insert into orbek_ven.parametros (codigo_empresa, utiliza_nfe, identificacao_ambiente_nfe, tipo_emissor,"
                  " serie, utiliza_selo_fiscal) values (1491, 0, 2, 0, '1', 0), (1492, 0, 2, 0, '1', 0)");
        b.execute("insert into orbek_ven.romaneio (sequencial_romaneio, codigo_empresa, marchant, distribuir) values"
                  " (14901, 1491, 1, 'N'), (14902, 1492, 0, 'N')");
        // The state of the client matters: 14902 in SP is matched to the tax row with destination
        // 'SE', while the other two are in MT, the state of both companies.
        b.execute("insert into orbek_fin.cliente (codigo_cliente, nome_cliente, uf) values"
                  " (14901, 'CLIENTE FICHA UM', 'MT'), (14902, 'CLIENTE FICHA DOIS', 'SP'), (14903, 'CLIENTE TRES', 'MT')");
        // The second category exists for its fixed freight, which locks a field of the record form
        // and lets freight into the meat plant's total.
        b.execute("insert into orbek_ven.categoria_pedido (sequencial_categoria_pedido, descricao, frete_valor_fixo) values"
                  " (14901, 'VENDA FICHA', 0), (14902, 'VENDA FRETE FIXO', 1)");
        // The forms are given numero_pedido (911, 922) and must find sequencial_pedido (14911,
        // 14922) from it. Order 14912 belongs to company 1491 but to no loading list, which is
        // what the refusal test needs.
        b.execute("insert into orbek_ven.pedido (sequencial_pedido, codigo_empresa, situacao, sequencial_romaneio,"
                  " numero_pedido, codigo_cliente, sequencial_categoria_pedido) values"
                  " (14911, 1491, 'F', 14901, 911, 14901, 14901), (14912, 1491, 'F', null, 912, 14901, 14902),"
                  " (14921, 1492, 'F', 14902, 921, 14902, 14901), (14922, 1492, 'F', null, 922, 14902, 14902)");
        // Order 14922 is on list 14902 through this table alone, its own sequencial_romaneio being
        // null. Order 14912 is in neither place.
        b.execute("insert into orbek_ven.item_romaneio (sequencial_romaneio, sequencial_pedido) values"
                  " (14901, 14911), (14902, 14921), (14902, 14922)");
        // PF3 is in group 148, for which no item_grupo_icms row is inserted, so saving an item
        // with it must fail. PF1 and PF2 share group 149.
        b.execute("insert into orbek_ven.produto (sequencial_produto, codigo_produto, descricao, unidade_medida,"
                  " codigo_unidade_medida, peso_bruto, sequencial_grupo_icms) values"
                  " (14901, 'PF1', 'PICANHA FICHA', 'KG', null, 30, 149), (14902, 'PF2', 'CAIXA FICHA', 'CX', null, 12, 149),"
                  " (14903, 'PF3', 'SEM GRUPO', 'KG', null, null, 148)");
        // Both rows have the same group and category and differ in destination, so the values
        // copied to an item (5101, 12 or 6101, 7, 10) tell which one was chosen.
        b.execute("insert into orbek_ven.item_grupo_icms (id_item_grupo_icms, codigo_natureza_operacao, destino,"
                  " sequencial_grupo_icms, sequencial_categoria_pedido, aliquota, reducao) values"
                  " (14901, 5101, 'CO', 149, 14901, 12, null), (14902, 6101, 'SE', 149, 14901, 7, 10)");
        b.execute("insert into orbek_ven.condicao_pagamento (sequencial_condicao_pagamento, codigo_condicao_pagamento,"
                  " descricao, dias) values (14901, 'F30', 'TRINTA DIAS FICHA', 30)");
        b.execute("update orbek_rh.funcionario set alterar_nota_saida = 1 where username = 'FINANCEIRO'");
        b.execute("update orbek.config_orbek set ativa_log_auditoria = 0, faturamento_manual = 1");
        // The answers drive the forms: "No" to the changed-data question drops the edits when
        // naFicha closes the form, "Yes" to the delete question lets the delete tests go through,
        // and any other message is acknowledged. A changed wording of either question would fall
        // through to OK.
        script.onMessage = [](const ui::Message& m) {
            if (m.text.startsWith(QStringLiteral("Dados alterados"))) return ui::mrNo;
            return m.text.startsWith(QStringLiteral("Deseja excluir")) ? ui::mrYes : ui::mrOk;
        };
    }
    void TearDown() override { limpaFicha(); }

    // The note number is derived from the key: 149061 becomes note 61, which the title tests
    // expect again in "61-1". Total, freight and net weight start at 0, so a test that needs them
    // sets them afterwards.
    static void nota(double Seq, double Empresa, double Romaneio, double Pedido, double Cliente, double Categoria) {
        base().execute("insert into orbek_mat.nota_saida (sequencial_nota_saida, codigo_empresa, sequencial_romaneio,"
                       " sequencial_pedido, nota_saida, especie, serie, situacao, valor_total, origem, codigo_cliente,"
                       " sequencial_categoria_pedido, frete, peso_liquido, data_emissao)"
                       " values ($1, $2, $3, $4, $7, 'NF', '1', 'G', 0, 'F', $5, $6, 0, 0, date '2026-12-18')",
                       {db::Value(Seq), db::Value(Empresa), db::Value(Romaneio), db::Value(Pedido), db::Value(Cliente),
                        db::Value(Categoria), db::Value(Seq - 149000)});
    }
    // Peso is the weight typed on the item, apart from any weighings, and Desconto is a
    // percentage. Nature 5101 and rate 12 are fixed, so a test about the choice of the tax row
    // must add its item through the form instead.
    static void item(double Id, double Nota, double Produto, double Quantidade, double Unitario, const char* Tipo,
                     double Peso, double Desconto = 0) {
        base().execute("insert into orbek_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida,"
                       " sequencial_produto, quantidade, valor_unitario, tipo_unidade_medida, peso, desconto,"
                       " codigo_natureza_operacao, aliquota_icms, aliquota_reducao) values ($1, $2, $3, $4, $5, $6, $7, $8,"
                       " 5101, 12, 0)",
                       {db::Value(Id), db::Value(Nota), db::Value(Produto), db::Value(Quantidade), db::Value(Unitario),
                        db::Value(Tipo), db::Value(Peso), db::Value(Desconto)});
    }
    // Adds only the weighing row. A test that starts with weighings has to set the note's
    // peso_liquido to match, as the delete test does with 30.
    static void pesagem(double Id, double Item, double Peso) {
        base().execute("insert into orbek_ven.item_saida_produto_lote (id_item_saida_produto_lote, id_item_saida_produto,"
                       " peso) values ($1, $2, $3)",
                       {db::Value(Id), db::Value(Item), db::Value(Peso)});
    }

    // The record form of a note, worked by f once it shows (then closed, its changes dropped).
    void naFicha(double Romaneio, double Empresa, double Nota, const std::function<void(TF_Faturamento_Nota_Saida*)>& f) {
        // The window holds the screen and the screen holds the context, so they are built in this
        // order and destroyed in reverse. The context takes login(), which puts the forms under
        // the plain user's rights.
        ContextoRomaneioBanco contexto(login(), Romaneio, Empresa);
        TelaNotaFaturada tela(contexto);
        JanelaNotaFaturada janela(nullptr, tela);
        // A failed ASSERT returns from this helper only; the test that called it goes on.
        ASSERT_TRUE(tela.VaiPara(Nota)) << Nota;
        bool abriu = false;
        // The hook has to be in place before the click below, because the form is shown and worked
        // within that click. For the same reason the lambda may capture f and abriu by reference.
        whenShown(QStringLiteral("F_Faturamento_Nota_Saida"), [&](QWidget* w) {
            auto* d = static_cast<TF_Faturamento_Nota_Saida*>(w);
            abriu = true;
            // f may have closed the form itself, so the close is made only when it is still
            // visible.
            ui::guarded(d, [&] { f(d); });
            if (d->isVisible()) d->Close();
        });
        ui::guarded(nullptr, [&] { tela.b_modificaClick(); });
        // Without this check a form that never opened would let the test pass with none of the
        // expectations in f run.
        EXPECT_TRUE(abriu);
        // The flag must fall again once the form is closed; the test of the hand-typed title sees
        // it true while the form is open.
        EXPECT_FALSE(TelasVizinhasBrevok().FaturamentoNotaSaidaAberta());
    }
    // Runs f on the item form once it shows, then closes it.
    static void naFichaItem(const std::function<void(TF_Faturamento_Nota_Saida_Item*)>& f) {
        // f is captured by value because this function returns before the item form is shown. What
        // f itself captures by reference must live until the click that opens the item form has
        // returned.
        whenShown(QStringLiteral("F_Faturamento_Nota_Saida_Item"), [f](QWidget* w) {
            auto* i = static_cast<TF_Faturamento_Nota_Saida_Item*>(w);
            ui::guarded(i, [&] { f(i); });
            if (i->isVisible()) i->Close();
        });
    }

    // A member, so each test gets its own scripted answers, and last() gives the text of the
    // latest message.
    ui::ScriptedDialogs script;
};

// Each client isolates one rule: 14901 is released by a later date, 14902 has two rows on one day
// and the greater id (14904, 'B') wins, and 14903 shows that the date goes before the id, as its
// release has the greater id but the older date.
TEST_F(NotaSaidaDetalheTest, TheLatestBlockingRowDecides) {
    base().execute("insert into orbek_fin.historico_bloqueio_cliente (id_historico_bloqueio, codigo_cliente, data, tipo)"
                   " values (14901, 14901, date '2026-01-10', 'B'), (14902, 14901, date '2026-02-10', 'L'),"  // released later
                   " (14903, 14902, date '2026-02-10', 'L'), (14904, 14902, date '2026-02-10', 'B'),"        // same day, greater id
                   " (14905, 14903, date '2026-02-10', 'B'), (14906, 14903, date '2026-01-10', 'L')");        // older release
    EXPECT_FALSE(ClienteBloqueado(login(), 14901));
    EXPECT_TRUE(ClienteBloqueado(login(), 14902));
    EXPECT_TRUE(ClienteBloqueado(login(), 14903));
    // A client without any history row counts as not blocked.
    EXPECT_FALSE(ClienteBloqueado(login(), 14999));
    // The client look-up offers only those not blocked.
    db::Query q(login());
    // The same rule exists a second time as an SQL condition for the look-up. This holds it to the
    // result of ClienteBloqueado: of the three clients only 14901 remains.
    q.SQL().setText("select string_agg(c.codigo_cliente::bigint::text, ',' order by c.codigo_cliente) from orbek_fin.cliente c"
                    " where c.codigo_cliente between 14900 and 14999 and " + CondicaoClienteNaoBloqueado("c"));
    q.Open();
    EXPECT_EQ(q.Fields(0).asString(), "14901");
}

// Three items cover the ways a value is formed: 48.5 x 20 = 970 by typed weight, 3 x 15.5 less 10
// % = 41.85 by unit, and (19.25 + 21.5) x 25 = 1018.75 by weighings.
TEST_F(NotaSaidaDetalheTest, ItemValuesAndTotalsOfBothTexts) {
    nota(149001, 1492, kRomOutr, 14921, 14902, 14901);
    item(1490011, 149001, 14901, 10, 20, "P", 48.5);         // KG, not weighed: standard by weight
    item(1490012, 149001, 14902, 3, 15.5, "U", 0, 10);       // unit, 10 % off
    item(1490013, 149001, 14901, 2, 25, "P", 0);             // KG weighed: the weighings' sum
    pesagem(14900131, 1490013, 19.25);
    pesagem(14900132, 1490013, 21.5);
    // The two discounts differ in type so that the totals show whether "ES" was counted: 15 with
    // it, 10 without.
    base().execute("insert into orbek_mat.nota_saida_desconto (id_nota_saida_desconto, sequencial_nota_saida, tipo, valor)"
                   " values (1490011, 149001, 'PR', 10), (1490012, 149001, 'ES', 5)");
    base().execute("update orbek_mat.nota_saida set frete = 30 where sequencial_nota_saida = 149001");
    // The amounts 8 and 4 differ so that each can be recognised in a total: 8 is the IPI and 4 the
    // substitution ICMS.
    base().execute("insert into orbek_fis.tributacao_saida (sequencial_tributacao_saida, sequencial_nota_saida,"
                   " codigo_tipo_imposto, codigo_tipo_tributacao, imposto_debitado) values"
                   " (1490011, 149001, 2, 1, 8), (1490012, 149001, 1, 5, 4)");
    db::Query i(login());
    i.SQL().setText(SqlItensNotaSaida(false));
    i.ParamByName("nota").setAsFloat(149001);
    i.Open();
    std::string v;
    // The first item shows value and quantity apart: its value comes from the weight, yet the
    // quantity stays 10. For the weighed item the quantity becomes the sum of 40.75. The expected
    // text also fixes the order of the rows.
    for (i.First(); !i.Eof(); i.Next())
        v += i.FieldByName("VALOR_TOTAL").asString() + "/" + i.FieldByName("QUANTIDADE_GRADE").asString() + " ";
    EXPECT_EQ(v, "970/10 41,85/3 1018,75/40,75 ");
    auto totais = [](bool Frig, const char* Metodo, double Frete, double Categoria) {
        db::Query t(login());
        t.SQL().setText(SqlTotaisNotaSaida(Frig));
        t.ParamByName("nota").setAsFloat(149001);
        t.ParamByName("frete").setAsFloat(Frete);
        // The two texts do not have to carry the same parameters, so each of these is set only
        // where FindParam finds it.
        if (db::Param* p = t.FindParam("metodo")) p->setAsString(Metodo);
        if (db::Param* p = t.FindParam("categoria")) p->setAsFloat(Categoria);
        t.Open();
        return t.FieldByName("TOTAL_PRODUTOS").asString() + "|" + t.FieldByName("TOTAL_DESCONTOS").asString() + "|" +
               t.FieldByName("TOTAL_NOTA").asString();
    };
    // Standard: unweighed items by quantity (200 + 41.85), the weighed one by its weighings; every
    // discount; freight without IPI, or under METODO_D the IPI without freight.
    EXPECT_EQ(totais(false, "METODO_A", 30, 14901), "1260,6|15|1275,6");
    // 1260.6 - 15 + 8 = 1253.6: the freight of 30 stays out, and so does the substitution ICMS of
    // 4. Under METODO_A it is 1260.6 - 15 + 30 = 1275.6.
    EXPECT_EQ(totais(false, "METODO_D", 30, 14901), "1260,6|15|1253,6");
    // Meat plant: by weight (970 + 41.85 + 0 for the unweighed item typed without weight), "ES" kept
    // out of the discounts, IPI and substitution ICMS, freight only for a fixed-freight category.
    EXPECT_EQ(totais(true, "METODO_A", 30, 14901), "1011,85|10|1013,85");
    // 1011.85 - 10 + 8 + 4 = 1013.85 for the plain category, and 30 more for the fixed-freight
    // one. The category comes from the parameter, not from the note, which is stored with 14901.
    EXPECT_EQ(totais(true, "METODO_A", 30, 14902), "1011,85|10|1043,85");
}

TEST_F(NotaSaidaDetalheTest, TheOrderExitChecksTheListForMeatPlantsAndBringsTheCategory) {
    nota(149011, 1491, kRomFrig, 14911, 14901, 14901);
    nota(149021, 1492, kRomOutr, 14921, 14902, 14901);
    naFicha(kRomFrig, 1491, 149011, [&](TF_Faturamento_Nota_Saida* d) {
        db::Query& n = *d->MainTable;
        EXPECT_EQ(n.State(), db::DataSetState::Edit);
        EXPECT_FALSE(n.Modified());  // opening changes nothing
        // Both forms fit the plant's 1600x1000 screens with their title bars.
        for (QWidget* w : {static_cast<QWidget*>(d), static_cast<QWidget*>(d->Item())}) {
            EXPECT_LE(w->sizeHint().width(), 1600) << w->objectName().toStdString();
            EXPECT_LE(w->sizeHint().height(), 960) << w->objectName().toStdString();
        }
        // Retyping the order of the opening keeps the category.
        n.FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").setAsFloat(14902);
        // The order's own category is 14901, so reading it again here would overwrite the 14902
        // just set. The exit must notice that the order number has not changed.
        d->DBEdit4Exit();
        EXPECT_EQ(n.FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").asString(), "14902");
        // An order of no loading list is refused for a meat plant.
        n.FieldByName("NUMERO_PEDIDO").setAsFloat(912);
        // Written out as try and catch because the text of the refusal is checked too, which
        // EXPECT_THROW would not do.
        try {
            d->DBEdit4Exit();
            ADD_FAILURE() << "accepted";
        } catch (const Refusal& r) {
            EXPECT_STREQ(r.what(), "O Pedido digitado não consta no Romaneio a ser Faturado !!!");
        }
    });
    naFicha(kRomOutr, 1492, 149021, [&](TF_Faturamento_Nota_Saida* d) {
        db::Query& n = *d->MainTable;
        n.FieldByName("NUMERO_PEDIDO").setAsFloat(922);
        // Number 922 leads to order 14922 and its category 14902, and the fixed freight of that
        // category is what disables DBEdit11.
        d->DBEdit4Exit();
        EXPECT_EQ(n.FieldByName("SEQUENCIAL_PEDIDO").asString(), "14922");
        EXPECT_EQ(n.FieldByName("DESCRICAO_CATEGORIA").asString(), "VENDA FRETE FIXO");
        EXPECT_FALSE(d->DBEdit11->isEnabled());
        n.FieldByName("NUMERO_PEDIDO").setAsFloat(999);  // no such order
        d->DBEdit4Exit();
        // An unknown order sets both keys to 0, not to null, and with the category gone DBEdit11
        // opens again.
        EXPECT_EQ(n.FieldByName("SEQUENCIAL_PEDIDO").asString(), "0");
        EXPECT_EQ(n.FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").asString(), "0");
        EXPECT_TRUE(d->DBEdit11->isEnabled());
        // A blocked client is refused on exit.
        base().execute("insert into orbek_fin.historico_bloqueio_cliente (id_historico_bloqueio, codigo_cliente, data,"
                       " tipo) values (14911, 14903, date '2026-02-10', 'B')");
        n.FieldByName("CODIGO_CLIENTE").setAsFloat(14903);
        // The block was inserted while the form was already open, so the exit has to read the
        // history anew and not rely on what was loaded at the opening.
        EXPECT_THROW(d->DBEdit5Exit(), Refusal);
        n.FieldByName("CODIGO_CLIENTE").setAsFloat(14902);
        d->DBEdit5Exit();
        EXPECT_EQ(n.FieldByName("RAZAO_SOCIAL").asString(), "CLIENTE FICHA DOIS");
    });
    // Orders 922 and 999 were typed but never saved; the close dropped them and the stored note
    // still has its first order.
    EXPECT_EQ(valor("select sequencial_pedido from orbek_mat.nota_saida where sequencial_nota_saida = 149021"), "14921");
}

// The same note is worked once under each calculation method, as the method decides how a new item
// starts but must not change the total of 50.
TEST_F(NotaSaidaDetalheTest, ANewItemTakesItsGroupRowOrIsRefusedAndTheTotalsFollow) {
    nota(149031, 1492, kRomOutr, 14921, 14902, 14901);
    for (const char* metodo : {"METODO_A", "METODO_B"}) {
        base().execute(std::string("update orbek.config_orbek set calculo_faturamento = '") + metodo + "'");
        naFicha(kRomOutr, 1492, 149031, [&](TF_Faturamento_Nota_Saida* d) {
            naFichaItem([&](TF_Faturamento_Nota_Saida_Item* i) {
                db::Query& it = *i->MainTable;
                const bool b = std::string(metodo) == "METODO_B";
                // METODO_B starts the item as "U" with a weight filled in; METODO_A starts it as
                // "P" with the weight null.
                EXPECT_EQ(it.FieldByName("TIPO_UNIDADE_MEDIDA").asString(), b ? "U" : "P");
                EXPECT_EQ(it.FieldByName("PESO").isNull(), !b);
                // No group row for the product, category and the client's region.
                it.FieldByName("CODIGO_PRODUTO").setAsString("PF3");
                try {
                    i->Grava();
                    ADD_FAILURE() << "saved";
                } catch (const Refusal& r) {
                    EXPECT_STREQ(r.what(), "Grupo Icms não encontrado para o produto!");
                }
                // The refusal must leave the insert open, since the same record is then corrected
                // to PF2 and saved.
                EXPECT_EQ(it.State(), db::DataSetState::Insert);
                it.FieldByName("CODIGO_PRODUTO").setAsString("PF2");
                it.FieldByName("QUANTIDADE").setAsFloat(4);
                it.FieldByName("VALOR_UNITARIO").setAsFloat(12.5);
                i->Grava();
            });
            // The item form is shown and worked inside this click, so the total (4 x 12.5 = 50)
            // and the volumes (4) can be read on the record form as soon as it returns.
            d->B_AdicionaClick();
            EXPECT_EQ(d->MainTable->FieldByName("VALOR_TOTAL").asString(), "50");
            EXPECT_EQ(d->MainTable->FieldByName("QUANTIDADE_VOLUMES").asString(), "4");
            // An explicit save is needed here, because naFicha's close would drop the changes to
            // the note.
            d->Grava();
        });
        // SP is in region SE: the second group row (its nature, rate and reduction).
        EXPECT_EQ(valor("select string_agg(codigo_natureza_operacao || ':' || aliquota_icms || ':' || aliquota_reducao, ',')"
                        " from orbek_ven.item_saida_produto where sequencial_nota_saida = 149031"),
                  "6101:7:10");
        EXPECT_EQ(valor("select valor_total from orbek_mat.nota_saida where sequencial_nota_saida = 149031"), "50");
        // Removes the item before the second method runs; otherwise that pass would find two items
        // and a total of 100.
        base().execute("delete from orbek_ven.item_saida_produto where sequencial_nota_saida = 149031");
    }
}

// The net weight starts at 100 and not at 0, so the test shows that each weighing adds its
// difference and does not replace the value by the sum.
TEST_F(NotaSaidaDetalheTest, TheNetWeightFollowsEachWeighingAndTheCheckGuardsTheClose) {
    nota(149041, 1492, kRomOutr, 14921, 14902, 14901);
    item(1490411, 149041, 14901, 20, 10, "P", 0);
    base().execute("update orbek_mat.nota_saida set peso_liquido = 100 where sequencial_nota_saida = 149041");
    naFicha(kRomOutr, 1492, 149041, [&](TF_Faturamento_Nota_Saida* d) {
        naFichaItem([&](TF_Faturamento_Nota_Saida_Item* i) {
            i->B_AdicionaClick();
            i->Q_Item_Lote.FieldByName("PESO").setAsFloat(20);
            // Moving on to another action posts the pending row: 100 + 20 = 120, already
            // committed, since valor() reads it on the other connection.
            i->B_ModificaClick();  // posts the new weighing
            EXPECT_EQ(valor("select peso_liquido from orbek_mat.nota_saida where sequencial_nota_saida = 149041"), "120");
            i->Q_Item_Lote.FieldByName("PESO").setAsFloat(25);
            i->B_AdicionaClick();  // posts the change: +5, then a new row
            EXPECT_EQ(valor("select peso_liquido from orbek_mat.nota_saida where sequencial_nota_saida = 149041"), "125");
            // The second add opened an empty row, which is dropped so that only the weighing of 25
            // counts in the check below.
            i->Q_Item_Lote.Cancel();
            // 25 weighed against a quantity of 20: the close is refused and the item stays in edit.
            ui::CloseAction a = ui::CloseAction::Hide;
            // Called directly to read the action it sets. It starts as Hide, so None can only come
            // from the refusal.
            i->FormClose(i, a);
            EXPECT_EQ(a, ui::CloseAction::None);
            EXPECT_EQ(script.last().text,
                      QStringLiteral("O total de pesagens ( 25,000 ), não confere com a quantidade do item ( 20,000 ) !"));
            EXPECT_EQ(i->MainTable->State(), db::DataSetState::Edit);
            // Deleting the weighing takes its 25 off again, 125 to 100. With no weighings left the
            // quantity of 20 is no longer checked, so the item form can close.
            i->B_ExcluiClick();
            EXPECT_EQ(valor("select peso_liquido from orbek_mat.nota_saida where sequencial_nota_saida = 149041"), "100");
            EXPECT_EQ(valor("select count(*) from orbek_ven.item_saida_produto_lote where id_item_saida_produto = 1490411"),
                      "0");
        });
        // Opens the item form, where the steps above run. The value read next is the record form's
        // own copy, which must follow the weight changed from the item form.
        d->B_ModificaClick();
        EXPECT_DOUBLE_EQ(d->MainTable->FieldByName("PESO_LIQUIDO").asFloat(), 100);
    });
}

// Starts with an item weighed at 30 and two boxes marked as distributed and tied to it. After the
// delete, each box must be back at 0 with no item, and the note's net weight at 30 - 30 = 0.
TEST_F(NotaSaidaDetalheTest, DeletingAMeatPlantItemReleasesItsBoxesInTheSameTransaction) {
    nota(149051, 1491, kRomFrig, 14911, 14901, 14901);
    item(1490511, 149051, 14901, 2, 10, "P", 30);
    pesagem(14905111, 1490511, 30);
    base().execute("update orbek_mat.nota_saida set peso_liquido = 30 where sequencial_nota_saida = 149051");
    base().execute("insert into orbek_ven.item_pedido_lote (id_item_pedido_lote, sequencial_pedido, distribuido,"
                   " id_item_saida_produto) values (14905101, 14911, 1, 1490511), (14905102, 14911, 1, 1490511)");
    naFicha(kRomFrig, 1491, 149051, [&](TF_Faturamento_Nota_Saida* d) {
        // Ends only this lambda on failure; the checks after naFicha still run.
        ASSERT_FALSE(d->Q_Item_Saida.IsEmpty());
        d->B_ExcluiClick();
        EXPECT_TRUE(d->Q_Item_Saida.IsEmpty());
    });
    EXPECT_EQ(valor("select count(*) from orbek_ven.item_saida_produto where sequencial_nota_saida = 149051"), "0");
    // coalesce turns a null item into "-"; without it string_agg would skip the released boxes.
    EXPECT_EQ(valor("select string_agg(distribuido || ':' || coalesce(id_item_saida_produto::text, '-'), ','"
                    " order by id_item_pedido_lote) from orbek_ven.item_pedido_lote where sequencial_pedido = 14911"),
              "0:-,0:-");
    EXPECT_EQ(valor("select peso_liquido from orbek_mat.nota_saida where sequencial_nota_saida = 149051"), "0");
}

// The parameters are checked in a fixed order: agent, collection species, payment condition. The
// test fills one field at a time, so each message proves that the one before it has been
// satisfied.
TEST_F(NotaSaidaDetalheTest, TitleGenerationChecksItsParametersAndLocksOnceTitlesExist) {
    nota(149061, 1492, kRomOutr, 14921, 14902, 14901);
    base().execute("update orbek_mat.nota_saida set valor_total = 500 where sequencial_nota_saida = 149061");
    // limpaFicha does not remove agents or collection species, so these rows outlive the test, and
    // the conflict clause lets other tests and later runs insert them again.
    base().execute("insert into orbek_fin.representante (codigo_representante, razao_social) values (14901, 'AGENTE FICHA')"
                   " on conflict do nothing");
    base().execute("insert into orbek_fin.especie_cobranca (id_especie_cobranca, descricao) values (14901, 'CARTEIRA FICHA')"
                   " on conflict do nothing");
    naFicha(kRomOutr, 1492, 149061, [&](TF_Faturamento_Nota_Saida* d) {
        EXPECT_TRUE(d->b_GerarTitulo->isEnabled());
        // Turns the outcome into text: the refusal's message, or "gerou" when the click went
        // through.
        auto mensagem = [&] {
            try {
                d->b_GerarTituloClick();
            } catch (const Refusal& r) {
                return std::string(r.what());
            }
            return std::string("gerou");
        };
        // "0" counts as not filled in, the same as a missing value.
        d->Edit1->setText("0");
        d->Edit2->setText("0");
        EXPECT_EQ(mensagem(), "Agente de Vendas deve ser informado!");
        d->Edit2->setText("14901");
        EXPECT_EQ(mensagem(), "Espécie de cobrança deve ser informada!");
        d->Edit1->setText("14901");
        d->Edit3->setText("0");
        EXPECT_EQ(mensagem(), "Condição de Pagamento deve ser informada!");
        // Edit3 takes the condition's code ("F30") and not its key, so an unknown code gets a
        // message of its own, different from the one for "0".
        d->Edit3->setText("X99");
        EXPECT_EQ(mensagem(), "Condição de Pagamento não cadastrada!");
        d->Edit3->setText("F30");
        EXPECT_EQ(mensagem(), "gerou");
        EXPECT_FALSE(d->Q_Titulos.IsEmpty());
        // Once titles exist, the button and the fields they were made from are locked, which keeps
        // the same note from being billed twice.
        EXPECT_FALSE(d->b_GerarTitulo->isEnabled());
        EXPECT_FALSE(d->Edit1->isEnabled());
        EXPECT_EQ(d->Label_Agente->text(), QStringLiteral("AGENTE FICHA"));
    });
    // The title is found through its link to the note, so the link is checked as well. It carries
    // the note's whole total of 500 and the number 61 followed by "-1".
    EXPECT_EQ(valor("select t.valor || ' ' || t.numero_titulo from orbek_fin.titulo_receber t join"
                    " orbek_fin.relacionamento_titulo_receber r using (sequencial_titulo_receber)"
                    " where r.sequencial_nota_saida = 149061"),
              "500 61-1");
}

TEST_F(NotaSaidaDetalheTest, AMeatPlantTitleTypedByHandIsNumberedAfterTheNote) {
    nota(149071, 1491, kRomFrig, 14911, 14901, 14901);
    base().execute("update orbek_mat.nota_saida set valor_total = 750 where sequencial_nota_saida = 149071");
    base().execute("insert into orbek_fin.representante (codigo_representante, razao_social) values (14901, 'AGENTE FICHA')"
                   " on conflict do nothing");
    base().execute("insert into orbek_fin.especie_cobranca (id_especie_cobranca, descricao) values (14901, 'CARTEIRA FICHA')"
                   " on conflict do nothing");
    // Set inside the hook and checked at the end, so a title form that never showed cannot pass
    // unnoticed.
    bool mostrou = false;
    naFicha(kRomFrig, 1491, 149071, [&](TF_Faturamento_Nota_Saida* d) {
        d->Edit1->setText("0");
        d->Edit2->setText("14901");
        EXPECT_THROW(d->b_adicionartituloClick(), Refusal);  // no collection species
        d->Edit1->setText("14901");
        whenShown(QStringLiteral("F_Titulo_Receber_Novo_Detalhe"), [&](QWidget* w) {
            auto* t = static_cast<TF_Titulo_Receber_Novo_Detalhe*>(w);
            mostrou = true;
            db::Query& r = *t->MainTable;
            EXPECT_EQ(r.State(), db::DataSetState::Insert);
            // The form proposes the note's number, 149071 - 149000 = 71, followed by "-1", and the
            // note's total as the value.
            EXPECT_EQ(r.FieldByName("NUMERO_TITULO").asString(), "71-1");
            EXPECT_DOUBLE_EQ(r.FieldByName("VALOR").asFloat(), 750);
            EXPECT_EQ(r.FieldByName("ORIGEM").asString(), "F");
            EXPECT_FALSE(t->RedivaDBRadioGroup1->isEnabled());
            EXPECT_FALSE(t->B_Novo->isVisible());
            EXPECT_TRUE(TelasVizinhasBrevok().FaturamentoNotaSaidaAberta());
            // Closed without saving, which is why no title may be found for company 1491 at the
            // end.
            t->Close();
        });
        d->b_adicionartituloClick();
        // The record form must be back on the note's own query after the title form has closed, or
        // later edits and saves would reach the wrong table.
        EXPECT_EQ(d->MainTable, &d->Tela().Q_Nota_Fiscal);
    });
    EXPECT_TRUE(mostrou);
    EXPECT_EQ(valor("select count(*) from orbek_fin.titulo_receber where codigo_empresa = 1491"), "0");
}

// Agent and client are the same party when both have the same id_entidade, here 14901. The agent
// is reached through the order of the note, so the order needs its codigo_representante.
TEST_F(NotaSaidaDetalheTest, AnAgentWhoIsTheClientGivesTheNoteTheConditionTypedOnTheForm) {
    db::Database& b = base();
    b.execute("insert into orbek_ven.entidade (id_entidade, nome) values (14901, 'CLIENTE E AGENTE') on conflict do nothing");
    b.execute("insert into orbek_fin.tipo_comissao (id_tipo_comissao, composicao) values (14901, 'R'), (14902, 'O')"
              " on conflict do nothing");
    b.execute("insert into orbek_fin.representante (codigo_representante, razao_social, id_entidade, id_tipo_comissao)"
              " values (14902, 'AGENTE CLIENTE', 14901, 14901) on conflict do nothing");
    b.execute("update orbek_fin.cliente set id_entidade = 14901 where codigo_cliente = 14902");
    b.execute("update orbek_ven.pedido set codigo_representante = 14902 where sequencial_pedido = 14921");
    nota(149081, 1492, kRomOutr, 14921, 14902, 14901);
    // The type with 'O' runs first and must leave the condition null; the type with 'R' then
    // stores 14901, found from the code F30. In the reverse order the stored value would still be
    // on the note and spoil the null check.
    for (const auto& [composicao, esperado] : {std::pair<double, const char*>{14902, "(nulo)"}, {14901, "14901"}}) {
        b.execute("update orbek_fin.representante set id_tipo_comissao = $1 where codigo_representante = 14902",
                  {db::Value(composicao)});
        naFicha(kRomOutr, 1492, 149081, [&](TF_Faturamento_Nota_Saida* d) {
            d->Edit3->setText("F30");
            d->Grava();
        });
        EXPECT_EQ(valor("select sequencial_condicao_pagamento from orbek_mat.nota_saida where sequencial_nota_saida = 149081"),
                  esperado)
            << composicao;
    }
    // limpaFicha does not touch agents, commission types or entities, so the test undoes them
    // itself, clearing each reference before deleting the row it points to.
    b.execute("update orbek_ven.pedido set codigo_representante = null where sequencial_pedido = 14921");
    b.execute("delete from orbek_fin.representante where codigo_representante = 14902");
    b.execute("delete from orbek_fin.tipo_comissao where id_tipo_comissao in (14901, 14902)");
    b.execute("update orbek_fin.cliente set id_entidade = null where codigo_cliente = 14902");
    b.execute("delete from orbek_ven.entidade where id_entidade = 14901");
}

}  // namespace
}  // namespace orbek::test
