// The sums of the daily purchase authority as the database keeps them: what counts as committed,
// billed and paid on a day, the procedures that bring stored rows in step, and one row per
// company and day.
#include "alcada_fixture.h"

#include "platform/db/errors.h"

using namespace orbek;
using namespace orbek::test;

namespace {

struct Somas {
    std::string comprado, faturado, realizado;
};

Somas somas(const std::string& dia) {
    db::Result r = dataBase().execute(
        "select valor_comprado, valor_faturado, realizado from pkg_alcada_compra_diaria.valores_dia(9, $1)", {dia});
    return {PQgetvalue(r.get(), 0, 0), PQgetvalue(r.get(), 0, 1), PQgetvalue(r.get(), 0, 2)};
}

void ajusta(const std::string& dia) {
    dataBase().execute("call pkg_alcada_compra_diaria.ajusta_saldo_na_data($1, $2)", {kEmpresa, dia});
}

void reprocessa(double ordem) {
    dataBase().execute("call pkg_alcada_compra_diaria.reprocessa_saldo_pela_oc($1, $2)", {kEmpresa, ordem});
}

} // namespace

using AlcadaSaldos = AlcadaTest;

TEST_F(AlcadaSaldos, PlannedCashLessPaidCommittedAndBilledIsTheAvailableCash) {
    const std::string dia = iso(2031, 3, 17);
    diaDoExemplo(dia);
    diaAlcada(dia, 100000);

    ajusta(iso(2031, 3, 17, 15, 40));
    EXPECT_EQ(coluna("valor_comprado", dia), "30000");
    EXPECT_EQ(coluna("valor_faturado", dia), "20000");
    EXPECT_EQ(coluna("realizado", dia), "5000");
    EXPECT_EQ(coluna("valor_comprado + valor_faturado", dia), "50000");  // to pay
    EXPECT_EQ(coluna("caixa_disponivel", dia), "45000");
}

TEST_F(AlcadaSaldos, OnlyInstalmentsOfLiveOrdersWithoutAClosedSettlementAreCommitted) {
    struct Caso {
        const char* caso;
        const char* situacao;
        double valor;
        int acerto;  // -1 none, else its encerrado
        const char* extras;
        const char* comprado;
    };
    const Caso casos[] = {
        {"pending order", "PE", 1000, -1, "", "0"},
        {"cancelled order", "CA", 1000, -1, "", "0"},
        {"closed order", "FE", 1000, -1, "", "1000"},
        {"received order", "RE", 1000, -1, "", "1000"},
        {"instalment of 0", "AP", 0, -1, "", "0"},
        {"closed settlement", "AP", 1000, 1, "", "0"},
        {"settlement still open", "AP", 1000, 0, "", "1000"},
        {"another company's order", "AP", 1000, -1, "codigo_empresa = 2", "0"},
    };
    int n = 0;
    for (const Caso& c : casos) {
        const double ordem = 9100 + n;
        const std::string dia = iso(2031, 4, 1 + n);
        ++n;
        insereOrdem(ordem, c.situacao, data(2031, 3, 20), kLinha, c.extras);
        parcela(ordem, ordem, dia, c.valor);
        parcela(ordem + 100, ordem, iso(2031, 5, 1), 7);  // another day's instalment of the same order
        if (c.acerto >= 0) acerto(ordem, ordem, c.acerto);
        EXPECT_EQ(somas(dia).comprado, c.comprado) << c.caso;
    }
}

TEST_F(AlcadaSaldos, BilledAndPaidCountTheSettlementTitlesAndTheirConversionsOnce) {
    const std::string dia = iso(2031, 3, 18);
    const std::string outroDia = iso(2031, 3, 19);
    insereOrdem(9001, "AC", data(2031, 3, 3));
    insereOrdem(9002, "AC", data(2031, 3, 3));
    insereOrdem(9003, "AC", data(2031, 3, 3));
    acerto(9001, 9001, 1);  // closed, with payment forms in "C"
    acerto(9002, 9002, 1);  // closed, no payment form in "C"
    acerto(9003, 9003, 0);  // still open
    // (a) titles of the payment forms.
    titulo(9001, dia, 1000);                 // counts
    titulo(9002, dia, 2000);                 // form not in "C": not counted
    titulo(9003, dia, 4000);                 // open settlement: not counted
    titulo(9004, dia, 8000, "C");            // cancelled: open amount 0
    titulo(9005, outroDia, 16000);           // another day
    formaAcerto(9001, 9001, 9001);
    formaAcerto(9002, 9001, 9002, "P");
    formaAcerto(9003, 9003, 9003);
    formaAcerto(9004, 9001, 9004);
    formaAcerto(9005, 9001, 9005);
    formaAcerto(9006, 9002, 9006, "P");
    // (b) automatic conversions: of the first settlement (its destinations count, one of them is
    // also a payment-form title and counts once), of the second (paid part counts, open part not).
    titulo(9011, dia, 700);
    conversao(9001, 9001.0, {9004}, {9011, 9001});
    titulo(9012, dia, 300);
    conversao(9002, 9002.0, {9006}, {9012});
    // (c) manual conversions: one whose origin title belongs to a settlement's note counts, one
    // whose origin's note is not a settlement's does not.
    titulo(9021, outroDia, 50);
    notaComTitulo(9021, 9021, 9001.0);
    titulo(9022, dia, 200);
    conversao(9011, db::Value(), {9021}, {9022});
    titulo(9023, outroDia, 60);
    notaComTitulo(9023, 9023, db::Value());
    titulo(9024, dia, 400);
    conversao(9012, db::Value(), {9023}, {9024});
    // Payments: on the day (counted for every counted kind, automatic conversions whatever the
    // settlement's forms) and on another day.
    pagamento(9001, 9001, dia, 100, 100);
    pagamento(9002, 9011, dia, 70, 70);
    pagamento(9003, 9012, dia, 30, 30);
    pagamento(9004, 9022, outroDia, 20, 20);
    pagamento(9005, 9003, dia, 9, 9);   // title not counted
    pagamento(9006, 9024, dia, 11, 11); // title not counted

    const Somas s = somas(dia);
    // 900 (1000 - 100) + 630 (700 - 70) + 180 (200 - 20)
    EXPECT_EQ(s.faturado, "1710");
    EXPECT_EQ(s.realizado, "200");  // 100 + 70 + 30
    EXPECT_EQ(somas(outroDia).faturado, "16000");
    EXPECT_EQ(somas(outroDia).realizado, "20");
    EXPECT_EQ(s.comprado, "0");
}

TEST_F(AlcadaSaldos, ProceduresUpdateTheStoredDaysOfTheOrderAndCreateNone) {
    insereOrdem(9001, "AP", data(2031, 3, 10));
    parcela(9001, 9001, iso(2031, 3, 17, 10, 0), 12000);
    parcela(9002, 9001, iso(2031, 3, 18), 8000);
    parcela(9003, 9001, iso(2031, 3, 20), 5000);  // a day without a row
    diaAlcada(iso(2031, 3, 17), 50000);
    diaAlcada(iso(2031, 3, 18), 10000);
    diaAlcada(iso(2031, 3, 19), 30000);
    dataBase().execute("update orbek_pec.alcada_compra_diaria set valor_comprado = 999, caixa_disponivel = 1 "
                       "where codigo_empresa = 9 and data = $1",
                       {iso(2031, 3, 19)});

    reprocessa(9001);
    EXPECT_EQ(coluna("valor_comprado", iso(2031, 3, 17)), "12000");
    EXPECT_EQ(coluna("caixa_disponivel", iso(2031, 3, 17)), "38000");
    EXPECT_EQ(coluna("caixa_disponivel", iso(2031, 3, 18)), "2000");
    EXPECT_EQ(coluna("valor_comprado", iso(2031, 3, 19)), "999");  // not a day of the order
    EXPECT_EQ(coluna("count(*)", iso(2031, 3, 20)), "0");          // no row is made up

    // Moved to another day: the old day, adjusted, no longer counts it.
    dataBase().execute("update orbek_pec.forma_pagamento_ordem_compra set data = $1 where id_forma_pagamen_ordem_compra = 9002",
                       {iso(2031, 3, 19)});
    ajusta(iso(2031, 3, 18));
    ajusta(iso(2031, 3, 19));
    EXPECT_EQ(coluna("valor_comprado", iso(2031, 3, 18)), "0");
    EXPECT_EQ(coluna("caixa_disponivel", iso(2031, 3, 18)), "10000");
    EXPECT_EQ(coluna("caixa_disponivel", iso(2031, 3, 19)), "22000");
    // Unknown company or day: nothing happens.
    EXPECT_NO_THROW(ajusta(iso(2031, 7, 1)));
    EXPECT_NO_THROW(reprocessa(123456));
}

TEST_F(AlcadaSaldos, OneRowPerCompanyAndDayWithItsIdFromTheDatabase) {
    diaAlcada(iso(2031, 3, 17, 8, 30), 1000);
    EXPECT_EQ(coluna("count(*)", iso(2031, 3, 17)), "1");  // kept without its time
    EXPECT_NE(coluna("id_alcada_compra_diaria", iso(2031, 3, 17)), "<nulo>");
    EXPECT_EQ(coluna("realizado", iso(2031, 3, 17)), "0");
    try {
        diaAlcada(iso(2031, 3, 17, 17, 0), 2000);
        FAIL() << "a second row of the day was stored";
    } catch (const db::DatabaseError& e) {
        // The text the error dialog shows for it.
        EXPECT_EQ(texto("select pkg_erro.mensagem_erro($1)", {std::string(e.what())}),
                  "Já existe uma Alçada Compra Diária para esta empresa nesta data!");
    }
    // Another company may plan the same day; a change of day onto a planned one is refused too.
    dataBase().execute("insert into orbek_pec.alcada_compra_diaria (codigo_empresa, data, caixa_previsto) "
                       "values (2, $1, 5)", {iso(2031, 3, 17)});
    dataBase().execute("delete from orbek_pec.alcada_compra_diaria where codigo_empresa = 2 and data = $1",
                       {iso(2031, 3, 17)});
    diaAlcada(iso(2031, 3, 18), 1000);
    EXPECT_THROW(dataBase().execute("update orbek_pec.alcada_compra_diaria set data = $1 where codigo_empresa = 9 "
                                    "and data = $2", {iso(2031, 3, 17, 9, 0), iso(2031, 3, 18)}),
                 db::DatabaseError);
}
