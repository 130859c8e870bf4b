// Changing the assessor of an order on the detail screen rewrites every item's commission rate:
// the per-species rate of the new assessor's commission type, or 0 when that type is not per
// species. Checked on copies of demo orders: an approved one (the company validates quotas) and a
// closed one reopened for modification. Nothing stays pending or in edit afterwards.
#include "itens_fixture.h"

#include "platform/ui/messages.h"
#include "tests/platform/ui/ui_fixture.h"
#include "tests/purchasing/lista_detalhe.h"

namespace orbek::test {
namespace {

// A copy of a demo order (and its items) under a new key, with further assignments.
void copiaOrdem(double origem, double copia, const std::string& atribuicoes) {
    db::Database& d = baseItens();
    d.execute("create temp table if not exists copia_oc as select * from orbek_pec.ordem_compra_gado limit 0");
    d.execute("delete from copia_oc");
    d.execute("insert into copia_oc select * from orbek_pec.ordem_compra_gado where id_ordem_compra_gado = $1",
              {origem});
    d.execute("update copia_oc set id_ordem_compra_gado = $1, " + atribuicoes, {copia});
    d.execute("insert into orbek_pec.ordem_compra_gado select * from copia_oc");
    d.execute("insert into orbek_pec.item_ordem_compra_gado (id_item_ordem_compra_gado, id_ordem_compra_gado,"
              " id_especie_gado, id_raca, quantidade, peso_medio, valor_arroba, forma_pagamento, situacao,"
              " aliquota_comissao)"
              " select $2 * 10 + id_item_ordem_compra_gado, $2, id_especie_gado, id_raca, quantidade, peso_medio,"
              " valor_arroba, forma_pagamento, situacao, aliquota_comissao"
              " from orbek_pec.item_ordem_compra_gado where id_ordem_compra_gado = $1",
              {origem, copia});
}

void apagaOrdem(double id) {
    db::Database& d = baseItens();
    if (d.InTransaction()) d.Rollback();
    d.execute("delete from orbek_pec.item_ordem_compra_gado where id_ordem_compra_gado = $1", {id});
    d.execute("delete from orbek_pec.ordem_compra_gado where id_ordem_compra_gado = $1", {id});
}

// Species and stored commission rate of each item of an order, by item.
std::vector<std::pair<double, double>> comissoes(double ordem) {
    std::vector<std::pair<double, double>> r;
    db::Query q(baseItens());
    q.SQL().setText("select id_especie_gado, coalesce(aliquota_comissao, -1) from orbek_pec.item_ordem_compra_gado"
                    " where id_ordem_compra_gado = :O order by id_item_ordem_compra_gado");
    q.ParamByName("O").setAsFloat(ordem);
    for (q.Open(); !q.Eof(); q.Next()) r.emplace_back(q.Fields(0).asFloat(), q.Fields(1).asFloat());
    return r;
}

struct ComissaoAssessor : ::testing::Test {
    void SetUp() override {
        baseItens();
        apagaOrdem(9701);
        apagaOrdem(9702);
    }
    void TearDown() override {
        baseItens().execute("update orbek_pec.assessor_pecuario set id_tipo_comissao = 2 where id_entidade = 1102");
        apagaOrdem(9701);
        apagaOrdem(9702);
    }
};

TEST_F(ComissaoAssessor, ChangingTheAssessorRewritesEveryItemsRate) {
    // Order 7: approved, assessor 602 (typed value); order 4: closed, assessor 601 (per species).
    copiaOrdem(7, 9701, "situacao = 'AP'");
    copiaOrdem(4, 9702, "situacao = 'FE', id_modifica_oc = 1");
    struct Caso {
        double ordem;
        double novoAssessor;
        std::vector<std::pair<double, double>> esperado;  // species, rate
    } casos[] = {
        {9701, 601, {{1, 1.0}, {2, 0.8}}},  // per species: each species' rate of type 1
        {9702, 602, {{1, 0}, {3, 0}}},      // not per species: 0
    };
    for (const Caso& c : casos) {
        ListaComDetalhe t(c.ordem, 1);
        t.ordem().Edit();
        t->OnShow(t.tela);
        ui::ScriptedDialogs script;
        t->DBEdit1Enter(t->DBEdit1);
        t.ordem()["Código Assessor"].setAsFloat(c.novoAssessor);
        t->DBEdit1Exit(t->DBEdit1);
        EXPECT_TRUE(script.messages().empty()) << script.texts().join(" | ").toStdString();
        EXPECT_EQ(comissoes(c.ordem), c.esperado) << c.ordem;
        db::Query& itens = t->Q_Item_Ordem_Compra_Gado;
        EXPECT_EQ(itens.State(), db::DataSetState::Browse) << c.ordem;
        EXPECT_FALSE(itens.UpdatesPending()) << c.ordem;
        EXPECT_FALSE(baseItens().InTransaction()) << c.ordem;
        // The grid shows the rates written.
        for (itens.First(); !itens.Eof(); itens.Next())
            EXPECT_EQ(itens["ALIQUOTA_COMISSAO"].asFloat(),
                      c.esperado[static_cast<std::size_t>(itens.currentRow())].second);
        // Leaving the code again without a change writes nothing more.
        baseItens().execute("update orbek_pec.item_ordem_compra_gado set aliquota_comissao = 9"
                            " where id_ordem_compra_gado = $1", {c.ordem});
        t->DBEdit1Enter(t->DBEdit1);
        t->DBEdit1Exit(t->DBEdit1);
        for (const auto& [especie, aliquota] : comissoes(c.ordem)) EXPECT_EQ(aliquota, 9) << especie;
    }
}

TEST_F(ComissaoAssessor, ASpeciesWithoutARateChangesNoItem) {
    // Type 3 (assessor given it here) has no rate for species 3 of the reopened order.
    copiaOrdem(4, 9702, "situacao = 'FE', id_modifica_oc = 1");
    baseItens().execute("update orbek_pec.assessor_pecuario set id_tipo_comissao = 3 where id_entidade = 1102");
    ListaComDetalhe t(9702, 1);
    t.ordem().Edit();
    t->OnShow(t.tela);
    ui::ScriptedDialogs script;
    t->DBEdit1Enter(t->DBEdit1);
    t.ordem()["Código Assessor"].setAsFloat(602);
    try {
        t->DBEdit1Exit(t->DBEdit1);
        ADD_FAILURE() << "no refusal";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("Alíquota de Comissão não cadastrada"), std::string::npos) << e.what();
    }
    EXPECT_EQ(comissoes(9702), (std::vector<std::pair<double, double>>{{1, 1.0}, {3, 0.8}}));
    EXPECT_FALSE(t->Q_Item_Ordem_Compra_Gado.UpdatesPending());
    EXPECT_EQ(t->Q_Item_Ordem_Compra_Gado.State(), db::DataSetState::Browse);
}

} // namespace
} // namespace orbek::test
