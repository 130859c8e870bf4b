// The checks before saving with the detail screen open: a situation written back by the screen
// passes unchecked, and saving a modification of an approved order reprocesses the daily purchase
// authority of the days its instalments fall on.
#include "tests/purchasing/detalhe/detalhe_fixture.h"

#include "platform/db/errors.h"
#include "platform/ui/clock.h"

using namespace orbek;
using namespace orbek::test;

namespace {

// Server time is pinned to 15 March 2031, 09:30, so date checks give the same answer on whatever
// day the tests run, and company 9's daily authority rows are cleared before and after each test.
struct ValidacaoDetalheTest : DetalheTest {
    void SetUp() override {
        DetalheTest::SetUp();
        ui::setServerTimeSource([] { return QDateTime(QDate(2031, 3, 15), QTime(9, 30)); });
        dataBase().execute("delete from orbek_pec.alcada_compra_diaria where codigo_empresa = 9");
    }
    void TearDown() override {
        ui::setServerTimeSource({});
        dataBase().execute("delete from orbek_pec.alcada_compra_diaria where codigo_empresa = 9");
        // The second test switches the daily authority on in a shared table, so it is switched off
        // here for the tests that follow.
        dataBase().execute("update orbek_pec.parametros set ativa_alcada_compra = 0 where codigo_empresa = 9");
        DetalheTest::TearDown();
    }
};

TEST_F(ValidacaoDetalheTest, ASituationWrittenBackByTheScreenPassesUnchecked) {
    insereOrdem(9001, "PE", data(2031, 3, 15));
    Detalhe d(9001);
    ui::ScriptedDialogs dialogos;
    db::Query& o = d.ordem();
    o.Edit();
    o["Data Abate"].setAsDateTime(data(2031, 4, 30));  // outside the window
    EXPECT_THROW(o.Post(), SilentAbort);
    EXPECT_EQ(dialogos.texts().size(), 1);
    d->v_atualizando_situacao = true;
    // The refused Post left the row in edit with the bad date, so this one retries the same data
    // and only the flag differs. The dialog count staying at 1 shows that no second message
    // appeared.
    EXPECT_NO_THROW(o.Post());
    EXPECT_EQ(dialogos.texts().size(), 1);
    d->v_atualizando_situacao = false;
    o.CancelUpdates();
}

TEST_F(ValidacaoDetalheTest, SavingAModificationReprocessesTheDailyPurchaseAuthority) {
    insereOrdem(9001, "FE", data(2031, 3, 15), kLinha, "id_modifica_oc = 5");
    dataBase().execute("insert into orbek_pec.forma_pagamento_ordem_compra (id_forma_pagamen_ordem_compra, "
                       "id_ordem_compra_gado, porcentagem, data, valor_parcela) values (9001, 9001, 100, '2031-03-20', 1000)");
    // The day matches the single instalment above, which carries 100% of the order: 1000 on 20
    // March. Bought starts at 0 and available at the planned 5000.
    dataBase().execute("insert into orbek_pec.alcada_compra_diaria (codigo_empresa, data, caixa_previsto, valor_comprado, "
                       "valor_faturado, caixa_disponivel) values (9, '2031-03-20', 5000, 0, 0, 5000)");
    dataBase().execute("update orbek_pec.parametros set ativa_alcada_compra = 1 where codigo_empresa = 9");
    const std::string caixa = "select valor_comprado || '/' || caixa_disponivel from orbek_pec.alcada_compra_diaria "
                              "where codigo_empresa = 9";
    Detalhe d(9001);
    auto grava = [&] {
        db::Query& o = d.ordem();
        o.Edit();
        o["Observação"].setAsString("modificada");
        o.Post();
        o.ApplyUpdates();
        o.CommitUpdates();
    };
    grava();  // not a modification opened on the screen
    EXPECT_EQ(texto(caixa), "0/5000");
    d->v_modifica = true;
    grava();
    // The instalment now counts as bought, which leaves 5000 - 1000 = 4000 available.
    EXPECT_EQ(texto(caixa), "1000/4000");
}

} // namespace
