// Reprogramming an order to another slaughter date: the date checks against today, the started
// slaughter and accepted future-market refusals, the daily cash of the instalments' new days (the
// order's instalments of a day together, its own counted once), the move with the authority on
// and off, and a failing balance adjustment leaving everything as it was.
#include "acoes_fixture.h"

#include "platform/db/errors.h"
#include "platform/ui/clock.h"
#include "platform/ui/messages.h"
#include "purchasing/ordem_compra_reprogramacao.h"
#include "purchasing/u_ordem_compra_reprogramar.h"

using namespace orbek;
using namespace orbek::test;

namespace {

// The number lies at or above 9000, the range that SetUp empties before each test. The queries
// passed to dataIso spell it out as 9501, so both must change together.
constexpr double kOrdemR = 9501;

// Each test starts with the daily authority and the future-market acceptance switched off for
// company 9. A test that needs one of them turns it on itself, and the next SetUp turns it off
// again.
struct ReprogramacaoTest : PurchasingTest {
    void SetUp() override {
        PurchasingTest::SetUp();
        db::Database& d = dataBase();
        d.execute("delete from orbek_pec.forma_pagamento_ordem_compra where id_ordem_compra_gado >= 9000");
        // Cleared by company and not by id, because caixa numbers its rows from the highest id in
        // the table, which other companies' rows may have set.
        d.execute("delete from orbek_pec.alcada_compra_diaria where codigo_empresa = 9");
        // Slaughter records point to batches, so they are removed before the batches.
        d.execute("delete from orbek_pec.registro_abate where id_registro_abate >= 9000");
        d.execute("delete from orbek_pec.lote_abate where id_lote_abate >= 9000");
        // With no holidays left for company 9, a business day is simply a weekday, which is all
        // that diaUtil checks.
        d.execute("delete from orbek_fin.feriado where codigo_empresa = 9");
        // SetUp never deletes these two forms, so the insert has to tolerate finding them from an
        // earlier test. An instalment on 9000 falls on the slaughter date itself, one on 9030
        // thirty days later.
        d.execute("insert into orbek_mat.forma_pagamento (codigo_forma_pagamento, descricao, dias) values "
                  "(9000, 'A vista', 0), (9030, '30 dias', 30) on conflict do nothing");
        alcada(false);
        d.execute("update orbek_pec.parametro_ordem_compra_gado set aceite_negociacao_futura = 0 where codigo_empresa = 9");
    }
    static void alcada(bool ativa) {
        dataBase().execute("update orbek_pec.parametros set ativa_alcada_compra = $1 where codigo_empresa = 9",
                           {ativa ? 1.0 : 0.0});
    }
    static void ordem(const std::string& situacao, const QDate& abate) { insereOrdem(kOrdemR, situacao, dia(abate)); }
    // The instalment always belongs to kOrdemR; rows of another order are inserted by hand. The
    // share is fixed at 50 whatever the value, so the tests reason with valor alone.
    static void parcela(double id, double forma, const QDate& vencimento, double valor) {
        dataBase().execute("insert into orbek_pec.forma_pagamento_ordem_compra (id_forma_pagamen_ordem_compra, "
                           "id_ordem_compra_gado, codigo_forma_pagamento, porcentagem, data, valor_parcela) "
                           "values ($1, $2, $3, 50, $4, $5)",
                           {id, kOrdemR, forma, dia(vencimento).toIso(), valor});
    }
    // The day starts with nothing bought and all of its forecast available, even if instalments
    // already fall on it. A test that compares caixa_disponivel must first run
    // reprocessa_saldo_pela_oc to bring the row in line.
    static void caixa(const QDate& d, double previsto) {
        dataBase().execute("insert into orbek_pec.alcada_compra_diaria (id_alcada_compra_diaria, codigo_empresa, data, "
                           "caixa_previsto, valor_comprado, valor_faturado, realizado, caixa_disponivel) "
                           "values ((select coalesce(max(id_alcada_compra_diaria), 9000) + 1 from "
                           "orbek_pec.alcada_compra_diaria), 9, $1, $2, 0, 0, 0, $2)",
                           {dia(d).toIso(), previsto});
    }
};

QDate hoje() { return ui::workstationNow().date(); }

// The first day from d on that is a weekday (the business-day rule of the test company).
QDate diaUtil(QDate d) {
    while (d.dayOfWeek() > 5) d = d.addDays(1);
    // Qt counts Monday as 1 and Sunday as 7, so a Saturday moves two days and a Sunday one:
    // Saturday 15 March 2031 would give Monday the 17th. The 10th, 17th and 20th passed in below
    // are weekdays and come back unchanged.
    return d;
}

// The query is wrapped as a scalar subquery, so it must give one column and at most one row. It
// takes no parameters, hence the literal ids in the callers.
std::string dataIso(const std::string& sql) { return texto("select to_char((" + sql + "), 'YYYY-MM-DD')"); }

// Turns the outcome into text, so acceptance and refusal are compared the same way. An unexpected
// database error also comes back as its message and shows up in the failed comparison instead of
// ending the test.
std::string recusaDe(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "<aceito>";
}

TEST(ReprogramacaoDatas, TodayIsAcceptedYesterdayRefusedEachDateInTurn) {
    // Today is an argument of the validation, so a fixed day keeps these cases independent of the
    // clock.
    const QDate h(2031, 3, 15);
    struct Caso {
        QDate abate, embarque;
        std::optional<std::string> esperado;
    };
    // The fourth case has both dates wrong, yesterday and empty, and expects the slaughter date's
    // message: that date is judged completely before the loading date is looked at.
    const std::vector<Caso> casos = {
        {h, h, std::nullopt},
        {h.addDays(10), h.addDays(9), std::nullopt},
        {QDate(), h, "É obrigatório informar a Nova Data de Abate!"},
        {h.addDays(-1), QDate(), "A Nova Data de Abate não pode ser menor que HOJE!"},
        {h, QDate(), "É obrigatório informar a Data Embarque!"},
        {h, h.addDays(-1), "A Data Embarque não pode ser menor que HOJE!"},
    };
    for (const Caso& c : casos) EXPECT_EQ(ValidaDatasReprogramacao(c.abate, c.embarque, h), c.esperado);
}

TEST_F(ReprogramacaoTest, StartedSlaughterAndAcceptedFutureDealRefuseTheMove) {
    ordem("FE", QDate(2031, 3, 15));
    // The baseline: a plain order without batches or a future deal is accepted, so the refusals
    // below come from what each step adds.
    EXPECT_EQ(recusaDe([] { VerificaOrdemReprogramavel(kOrdemR); }), "<aceito>");
    // A future-market order moves while the rancher's answer is pending or empty; once accepted,
    // only where the company asks for that acceptance.
    const std::string aceita = "Operação não permitida! A Negociação Mercado Futuro já foi aceita pelo produtor!";
    struct Caso {
        double aceiteEmpresa;
        const char* situacao;
        std::string esperado;
    };
    // Only the pair of company switch 1 and answer "A" refuses. The case with switch 0 comes last
    // and leaves the switch off, so the accepted deal still on the order cannot cause the refusals
    // tested after the loop.
    for (const Caso& c : {Caso{1, "P", "<aceito>"}, Caso{1, nullptr, "<aceito>"}, Caso{1, "A", aceita},
                          Caso{0, "A", "<aceito>"}}) {
        dataBase().execute("update orbek_pec.parametro_ordem_compra_gado set aceite_negociacao_futura = $1 "
                           "where codigo_empresa = 9", {c.aceiteEmpresa});
        dataBase().execute("update orbek_pec.ordem_compra_gado set negociacao_mercado_futuro = 1, "
                           "situacao_negociacao_m_futuro = $1 where id_ordem_compra_gado = $2",
                           {c.situacao ? db::Value(c.situacao) : db::Value(), kOrdemR});
        EXPECT_EQ(recusaDe([] { VerificaOrdemReprogramavel(kOrdemR); }), c.esperado) << c.aceiteEmpresa;
    }
    // A slaughter record on any batch refuses, whatever the situation.
    dataBase().execute("insert into orbek_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, codigo_empresa) "
                       "values (9501, $1, 9), (9502, $1, 9)", {kOrdemR});
    // The record hangs on the second batch while the first has none, so a check that looked at one
    // batch only could miss it.
    dataBase().execute("insert into orbek_pec.registro_abate (id_registro_abate, id_lote_abate) values (9501, 9502)");
    for (const char* s : {"PE", "CA"}) {
        dataBase().execute("update orbek_pec.ordem_compra_gado set situacao = $1 where id_ordem_compra_gado = $2",
                           {s, kOrdemR});
        EXPECT_EQ(recusaDe([] { VerificaOrdemReprogramavel(kOrdemR); }),
                  "Operação não permitida! O Abate da Ordem de Compra já foi iniciado!");
    }
}

TEST_F(ReprogramacaoTest, CashOfTheNewDaysCountsTheOrdersInstalmentsTogetherAndItsOwnOnce) {
    alcada(true);
    const QDate antigo = diaUtil(QDate(2031, 3, 10));
    const QDate novo = diaUtil(QDate(2031, 3, 17));
    ordem("FE", antigo);
    // Both instalments use the zero-day form, so both land on the new slaughter date and need
    // 12000 there together.
    parcela(95011, 9000, antigo, 6000);
    parcela(95012, 9000, antigo, 6000);
    // The expected text is pinned once against the literal; the later refusals compare with this
    // variable.
    const std::string semCaixa = MensagemCaixaReprogramacao(dia(novo));
    EXPECT_EQ(semCaixa, "Não foi possível realizar a repromagração porque não há \"Caixa Disponível\" em " +
                            dia(novo).toString() + "!");
    // No authority row on the new day.
    EXPECT_EQ(recusaDe([&] { VerificaCaixaReprogramacao(kOrdemR, dia(novo)); }), semCaixa);
    // 10.000,00: each instalment fits, the two together do not.
    caixa(novo, 10000);
    EXPECT_EQ(recusaDe([&] { VerificaCaixaReprogramacao(kOrdemR, dia(novo)); }), semCaixa);
    // Only the forecast is written here, and the only authority row so far is the new day's. A
    // need of 12000 against 12000 passes, so the limit itself is allowed.
    dataBase().execute("update orbek_pec.alcada_compra_diaria set caixa_previsto = 12000 where codigo_empresa = 9");
    EXPECT_EQ(recusaDe([&] { VerificaCaixaReprogramacao(kOrdemR, dia(novo)); }), "<aceito>");
    // The day the instalments already hold: their 12.000,00 are in the day's bought sum once and
    // are not counted again against it.
    caixa(antigo, 12000);
    // Counting the order's instalments both as already bought and as newly needed would ask for
    // 24000 of the 12000 and refuse a move that changes nothing on that day.
    EXPECT_EQ(recusaDe([&] { VerificaCaixaReprogramacao(kOrdemR, dia(antigo)); }), "<aceito>");
    // Another order of the company on the new day takes its part of the cash.
    insereOrdem(9502, "AP", dia(novo));
    // One unit is enough: 12000 less 1 leaves 11999, short of the 12000 the order needs.
    dataBase().execute("insert into orbek_pec.forma_pagamento_ordem_compra (id_forma_pagamen_ordem_compra, "
                       "id_ordem_compra_gado, codigo_forma_pagamento, porcentagem, data, valor_parcela) "
                       "values (95021, 9502, 9000, 100, $1, 1)", {dia(novo).toIso()});
    EXPECT_EQ(recusaDe([&] { VerificaCaixaReprogramacao(kOrdemR, dia(novo)); }), semCaixa);
}

TEST_F(ReprogramacaoTest, MoveWithTheAuthorityOffKeepsTheExactDays) {
    // A new date whose +30 days falls on a Sunday.
    QDate novo = hoje();
    while (novo.addDays(30).dayOfWeek() != 7) novo = novo.addDays(1);
    ordem("AP", QDate(2031, 3, 15));
    parcela(95011, 9030, QDate(2031, 4, 14), 5000);
    parcela(95012, 9999, QDate(2031, 3, 15), 5000);  // a payment form that does not exist: 0 days
    // When today plus 30 days is itself a Sunday, novo is today and the loading date is yesterday,
    // and the move is still expected to go through.
    ReprogramaOrdemCompra(kOrdemR, dia(novo), dia(novo.addDays(-1)));
    EXPECT_EQ(dataIso("select data_abate from orbek_pec.ordem_compra_gado where id_ordem_compra_gado = 9501"),
              novo.toString(Qt::ISODate).toStdString());
    EXPECT_EQ(dataIso("select data_embarque from orbek_pec.ordem_compra_gado where id_ordem_compra_gado = 9501"),
              novo.addDays(-1).toString(Qt::ISODate).toStdString());
    // The due date stays on the Sunday; the shift to a business day belongs to the case with the
    // authority on.
    EXPECT_EQ(dataIso("select data from orbek_pec.forma_pagamento_ordem_compra where id_forma_pagamen_ordem_compra = 95011"),
              novo.addDays(30).toString(Qt::ISODate).toStdString());
    EXPECT_EQ(dataIso("select data from orbek_pec.forma_pagamento_ordem_compra where id_forma_pagamen_ordem_compra = 95012"),
              novo.toString(Qt::ISODate).toStdString());
    // The move must leave the replication mode at 0, whether it succeeds, as here, or fails, as in
    // the balance adjustment test.
    EXPECT_EQ(texto("select pkg_rpl.replication_mode()"), "0");
}

TEST_F(ReprogramacaoTest, MoveWithTheAuthorityOnUsesBusinessDaysAndAdjustsOldAndNewDays) {
    alcada(true);
    const QDate antigo = diaUtil(QDate(2031, 3, 10));
    // The search stops at Friday 7 March 2031, whose thirtieth day is Sunday 6 April, so the
    // instalment is due on Monday the 7th. The old due date is Wednesday 9 April, which keeps the
    // two authority rows on different days.
    QDate novo(2031, 3, 1);
    while (novo.addDays(30).dayOfWeek() != 7) novo = novo.addDays(1);
    const QDate novoVencimento = novo.addDays(31);  // the Monday after
    ordem("FE", antigo);
    parcela(95011, 9030, antigo.addDays(30), 4000);
    caixa(antigo.addDays(30), 10000);
    caixa(novoVencimento, 10000);
    // Enters the instalment into the old day's row, 10000 less 4000. Without this the later return
    // to 10000 would prove nothing, which is why the 6000 is asserted before the move.
    dataBase().execute("call pkg_alcada_compra_diaria.reprocessa_saldo_pela_oc(9, $1)", {kOrdemR});
    const std::string disponivel = "select caixa_disponivel from orbek_pec.alcada_compra_diaria where codigo_empresa = 9 "
                                   "and data = $1";
    ASSERT_EQ(texto(disponivel, {dia(antigo.addDays(30)).toIso()}), "6000");

    ReprogramaOrdemCompra(kOrdemR, dia(novo), dia(novo));
    EXPECT_EQ(dataIso("select data from orbek_pec.forma_pagamento_ordem_compra where id_forma_pagamen_ordem_compra = 95011"),
              novoVencimento.toString(Qt::ISODate).toStdString());
    // The old day gets its 4000 back and the new day gives up the same amount, so both rows must
    // have been adjusted.
    EXPECT_EQ(texto(disponivel, {dia(antigo.addDays(30)).toIso()}), "10000");
    EXPECT_EQ(texto(disponivel, {dia(novoVencimento).toIso()}), "6000");
    EXPECT_EQ(texto("select pkg_rpl.replication_mode()"), "0");
}

TEST_F(ReprogramacaoTest, AFailingBalanceAdjustmentLeavesTheOrderUnmoved) {
    alcada(true);
    const QDate antigo = diaUtil(QDate(2031, 3, 10));
    const QDate novo = diaUtil(QDate(2031, 3, 20));
    ordem("FE", antigo);
    parcela(95011, 9000, antigo, 4000);
    caixa(antigo, 10000);
    caixa(novo, 10000);
    dataBase().execute("call pkg_alcada_compra_diaria.reprocessa_saldo_pela_oc(9, $1)", {kOrdemR});
    // The new day's row cannot be adjusted.
    dataBase().execute("create or replace function pg_temp.recusa_ajuste() returns trigger language plpgsql as $$ "
                       "begin raise exception 'ajuste recusado'; end $$");
    // The trigger fires for the new day's row only, so an adjustment of the old day can still go
    // through and has to be undone. The date is spliced into the text because PostgreSQL takes no
    // bind parameters in a create trigger statement.
    dataBase().execute("create trigger recusa_ajuste_teste before update on orbek_pec.alcada_compra_diaria for each row "
                       "when (new.data = '" + dia(novo).toIso() + "') execute function pg_temp.recusa_ajuste()");
    const std::string erro = recusaDe([&] { ReprogramaOrdemCompra(kOrdemR, dia(novo), dia(novo)); });
    // The trigger sits on a permanent table and would break later tests, so it goes before any
    // check. PostgreSQL rejects statements in an aborted transaction, so this also needs the
    // failed move to have rolled back.
    dataBase().execute("drop trigger recusa_ajuste_teste on orbek_pec.alcada_compra_diaria");
    EXPECT_NE(erro.find("ajuste recusado"), std::string::npos) << erro;
    EXPECT_EQ(dataIso("select data_abate from orbek_pec.ordem_compra_gado where id_ordem_compra_gado = 9501"),
              antigo.toString(Qt::ISODate).toStdString());
    EXPECT_EQ(dataIso("select data from orbek_pec.forma_pagamento_ordem_compra where id_forma_pagamen_ordem_compra = 95011"),
              antigo.toString(Qt::ISODate).toStdString());
    // Still 10000 less 4000: the old day keeps the instalment as bought.
    EXPECT_EQ(texto("select caixa_disponivel from orbek_pec.alcada_compra_diaria where codigo_empresa = 9 and data = $1",
                    {dia(antigo).toIso()}),
              "6000");
    EXPECT_EQ(texto("select pkg_rpl.replication_mode()"), "0");
}

TEST_F(ReprogramacaoTest, DialogFromTheListMovesTheOrderAndTheListReadsItAgain) {
    const QDate novo = hoje().addDays(3);
    ordem("PE", hoje());
    ListaAcoes l(kOrdemR, hoje());
    ui::ScriptedDialogs dialogos;
    bool visto = false;
    // Registered before the click that opens the dialog, because the handler must run while that
    // click is still in progress; visto shows afterwards that it did.
    whenShown(QStringLiteral("F_OrdemCompraReprogramar"), [&](QWidget* w) {
        auto* d = static_cast<TF_OrdemCompraReprogramar*>(w);
        visto = true;
        EXPECT_EQ(d->IdOrdemCompraGado(), kOrdemR);
        EXPECT_TRUE(d->edtDataAbate->isEmpty());
        d->edtDataAbate->setDate(hoje().addDays(-1));
        d->edtDataEmbarque->setDate(hoje());
        d->btnReprogramar->Click();  // yesterday: refused, the dialog stays
        EXPECT_TRUE(d->isVisible());
        d->edtDataAbate->setDate(novo);
        // The answer is queued just before the second click, the first one expected to reach the
        // confirmation question.
        dialogos.answer(ui::mrYes);
        d->btnReprogramar->Click();
    });
    l->btnReprogramar->Click();
    EXPECT_TRUE(visto);
    // Exactly two messages in this order: the refused click stopped at the date check and never
    // asked for confirmation.
    EXPECT_EQ(dialogos.texts(),
              (QStringList{QString::fromUtf8("A Nova Data de Abate não pode ser menor que HOJE!"),
                           QString::fromUtf8("Deseja mover a ordem de compra para nova data informada?")}));
    EXPECT_EQ(dataIso("select data_abate from orbek_pec.ordem_compra_gado where id_ordem_compra_gado = 9501"),
              novo.toString(Qt::ISODate).toStdString());
    // Locate has to succeed before the field is read, since the field gives the value of the
    // current row. The list was opened with today's date on the order, so finding novo there means
    // it was read again.
    ASSERT_TRUE(l->MainTable.Locate("Número Ordem Compra", db::Value(kOrdemR)));
    EXPECT_EQ(l->MainTable.FieldByName("Data Abate").asDateTime(), dia(novo));
}

} // namespace
