// The daily purchase authority screens: the list on the demo data and per company, the detail
// dialog's new row with its checks and figures, deleting a day, the statement count of the list,
// and the cash window of the next seven business days.
#include "alcada_fixture.h"

#include "frame/u_orbek.h"
#include "platform/db/errors.h"
#include "platform/ui/messages.h"
#include "forms/u_filtro_global2.h"
#include "purchasing/u_alcada_compra_diaria.h"
#include "purchasing/u_alcada_compra_diaria_detalhe.h"
#include "purchasing/u_disponibilidade_caixa_detalhe.h"
#include "tests/forms/lista_filtro.h"
#include "tests/platform/ui/ui_fixture.h"

#include <QApplication>
#include <QTest>

using namespace orbek;
using namespace orbek::test;

namespace {

// The list shown modelessly into F_AlcadaCompraDiaria (as the export does), freed at the end.
struct Lista {
    Lista() {
        tela = ui::create<TF_AlcadaCompraDiaria>(nullptr);
        F_AlcadaCompraDiaria = tela;
        tela->Show();
    }
    ~Lista() {
        if (tela) tela->Free();
    }
    TF_AlcadaCompraDiaria* operator->() const { return tela; }
    QPointer<TF_AlcadaCompraDiaria> tela;
};

// Chooses a company in the combo as the user does (the search runs at once).
void escolheEmpresa(TF_AlcadaCompraDiaria& l, double empresa) {
    for (int r = 0; r < l.qryEmpresa.RecordCount(); ++r)
        if (l.qryEmpresa.valueAt(r, l.qryEmpresa.FieldByName("CODIGO_EMPRESA").index()).toDouble() == empresa) {
            l.cbEmpresa->setCurrentIndex(r);
            l.cbEmpresaCloseUp(l.cbEmpresa);
            return;
        }
    FAIL() << "empresa " << empresa << " não listada";
}

std::vector<std::string> datas(db::DataSet& ds) {
    std::vector<std::string> out;
    for (ds.First(); !ds.Eof(); ds.Next()) out.push_back(ds.FieldByName("DATA").asString());
    ds.First();
    return out;
}

void clica(ui::SpeedButton* b) {
    ui::guarded(b, [b] { b->Click(); });
}

} // namespace

using AlcadaTelas = AlcadaTest;

TEST_F(AlcadaTelas, ListOpensOnTheCurrentCompanysDemoDaysNewestFirst) {
    Lista l;
    EXPECT_EQ(l->windowTitle(), QString::fromUtf8("Alçada Compra Diária"));
    EXPECT_EQ(l->EmpresaSelecionada(), 1);
    EXPECT_EQ(l->cbEmpresa->currentText(), QString::fromUtf8("01-Frigorífico Boa Vista Ltda"));
    EXPECT_EQ(l->cbEmpresa->itemText(0), QString::fromUtf8("00-<Todas>"));
    EXPECT_FALSE(l->B_Print->isVisible());
    ASSERT_GT(l->MainTable.RecordCount(), 20);
    EXPECT_EQ(std::to_string(l->MainTable.RecordCount()),
              texto("select count(*) from orbek_pec.alcada_compra_diaria where codigo_empresa = 1"));
    db::DateTime anterior = l->MainTable.FieldByName("DATA").asDateTime() + 1;
    for (l->MainTable.First(); !l->MainTable.Eof(); l->MainTable.Next()) {
        EXPECT_LT(l->MainTable.FieldByName("DATA").asDateTime(), anterior);
        anterior = l->MainTable.FieldByName("DATA").asDateTime();
        EXPECT_DOUBLE_EQ(l->MainTable.FieldByName("TOTAL_PAGAR").asFloat(),
                         l->MainTable.FieldByName("VALOR_COMPRADO").asFloat() +
                             l->MainTable.FieldByName("VALOR_FATURADO").asFloat());
    }
    // The grid: banded columns with the money format.
    ui::CxGrid* g = l->view_CompraDiaria;
    QStringList titulos;
    for (ui::GridColumn* c : g->columns()) titulos << c->caption;
    EXPECT_EQ(titulos.join("|"), QString::fromUtf8("Alçada Compra|Data|Caixa Previsto|Valor Comprado|Valor Faturado|"
                                                   "Valor a Pagar|Realizado|Caixa Disponível"));
    EXPECT_EQ(g->bandCaption(g->columnByField("TOTAL_PAGAR")->band), "Valor a Pagar");
    l->MainTable.First();
    EXPECT_TRUE(g->cellText(0, 2).endsWith(",00")) << g->cellText(0, 2).toStdString();

    // "<Todas>" lists the rows of company 0: none.
    escolheEmpresa(*l.tela, 0);
    EXPECT_TRUE(l->MainTable.IsEmpty());
    EXPECT_FALSE(l->B_Altera->isEnabled());
    EXPECT_FALSE(l->B_Exclui->isEnabled());
    ui::ScriptedDialogs script;
    clica(l->B_Novo);
    EXPECT_EQ(script.texts(), QStringList{QString::fromUtf8("Selecione a empresa da Alçada Compra Diária!")});
    EXPECT_TRUE(l->MainTable.IsEmpty());
}

TEST_F(AlcadaTelas, NewDayIsSavedWithItsFiguresThroughTheDetailDialog) {
    const std::string dia = iso(2031, 3, 17);
    diaDoExemplo(dia);
    Lista l;
    escolheEmpresa(*l.tela, kEmpresa);
    ASSERT_TRUE(l->MainTable.IsEmpty());
    TF_AlcadaCompraDiariaDetalhe* d = l->F_AlcadaCompraDiariaDetalhe;
    bool dataEditavel = false, focoNaData = false;
    double totalPagar = -1, disponivel = -1, realizado = -1;
    QString empresa;
    later([&] {
        showActive(d);
        dataEditavel = !d->cxDatalInicioVigencia->isReadOnly();
        focoNaData = d->ActiveControl() == d->cxDatalInicioVigencia;
        empresa = d->edtEmpresa->text();
        // The new row starts on the server's day with no planned cash.
        EXPECT_EQ(l->MainTable.FieldByName("DATA").asDateTime(), DataHoraServidor().date());
        EXPECT_EQ(l->MainTable.FieldByName("CAIXA_PREVISTO").asFloat(), 0);
        d->cxDatalInicioVigencia->setDate(QDate(2031, 3, 17));
        d->setActiveControl(d->edtCaixaPrevisto);
        QTest::keyClicks(d->edtCaixaPrevisto, "100000");
        QTest::keyClick(d->edtCaixaPrevisto, Qt::Key_Return);
        totalPagar = l->MainTable.FieldByName("TOTAL_PAGAR").asFloat();
        disponivel = l->MainTable.FieldByName("CAIXA_DISPONIVEL").asFloat();
        realizado = l->MainTable.FieldByName("REALIZADO").asFloat();
        clica(d->B_Grava);
    });
    clica(l->B_Novo);
    EXPECT_TRUE(dataEditavel);
    EXPECT_TRUE(focoNaData);
    EXPECT_EQ(empresa, QString::fromUtf8("09-Frigorífico Teste"));
    EXPECT_EQ(totalPagar, 50000);
    EXPECT_EQ(disponivel, 45000);
    EXPECT_EQ(realizado, 5000);
    EXPECT_EQ(coluna("caixa_previsto", dia), "100000");
    EXPECT_EQ(coluna("valor_comprado", dia), "30000");
    EXPECT_EQ(coluna("valor_faturado", dia), "20000");
    EXPECT_EQ(coluna("caixa_disponivel", dia), "45000");
    // The list was searched again: the new day with its id.
    ASSERT_EQ(l->MainTable.RecordCount(), 1);
    EXPECT_FALSE(l->MainTable.FieldByName("ID_ALCADA_COMPRA_DIARIA").isNull());

    // Altering: the day is read-only, the planned cash has the focus; a lower planned cash
    // recomputes the available cash on leaving the edit.
    bool dataSomenteLeitura = false, focoNoPrevisto = false;
    later([&] {
        showActive(d);
        dataSomenteLeitura = d->cxDatalInicioVigencia->isReadOnly();
        focoNoPrevisto = d->ActiveControl() == d->edtCaixaPrevisto;
        d->edtCaixaPrevisto->selectAll();
        QTest::keyClicks(d->edtCaixaPrevisto, "80000");
        d->setActiveControl(nullptr);
        disponivel = l->MainTable.FieldByName("CAIXA_DISPONIVEL").asFloat();
        clica(d->B_Grava);
    });
    clica(l->B_Altera);
    EXPECT_TRUE(dataSomenteLeitura);
    EXPECT_TRUE(focoNoPrevisto);
    EXPECT_EQ(disponivel, 25000);
    EXPECT_EQ(coluna("caixa_disponivel", dia), "25000");
}

TEST_F(AlcadaTelas, RefusedDaysShowTheirMessageAndWriteNothing) {
    const std::string dia = iso(2031, 3, 17);
    diaDoExemplo(dia);
    diaAlcada(iso(2031, 3, 18), 500);
    Lista l;
    escolheEmpresa(*l.tela, kEmpresa);
    struct Caso {
        const char* caso;
        QDate data;
        const char* previsto;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"no planned cash", QDate(2031, 3, 19), "0", "O valor do \"Caixa Previsto\" deve ser maior que zero!"},
        {"committed and billed above the planned cash", QDate(2031, 3, 17), "49999,99",
         "O valor do \"Caixa Disponível\" não pode ser menor que zero!"},
        {"a day already planned", QDate(2031, 3, 18), "1000",
         "Já existe uma Alçada Compra Diária para a empresa 9 na data 18/03/2031!"},
    };
    TF_AlcadaCompraDiariaDetalhe* d = l->F_AlcadaCompraDiariaDetalhe;
    for (const Caso& c : casos) {
        ui::ScriptedDialogs script;
        script.answer(ui::mrOk).answer(ui::mrNo);  // the warning; then leave without saving
        QStringList vistos;
        bool aberto = false;
        later([&] {
            showActive(d);
            d->cxDatalInicioVigencia->setDate(c.data);
            d->setActiveControl(d->edtCaixaPrevisto);
            QTest::keyClicks(d->edtCaixaPrevisto, c.previsto);
            clica(d->B_Grava);
            aberto = d->isVisible();
            vistos = script.texts();
            EXPECT_EQ(l->MainTable.State(), db::DataSetState::Insert) << c.caso;
            clica(d->B_Sair);
        });
        clica(l->B_Novo);
        EXPECT_TRUE(aberto) << c.caso;
        ASSERT_FALSE(vistos.isEmpty()) << c.caso;
        EXPECT_EQ(vistos.first(), QString::fromUtf8(c.mensagem)) << c.caso;
        EXPECT_EQ(texto("select count(*) from orbek_pec.alcada_compra_diaria where codigo_empresa = 9"), "1") << c.caso;
        EXPECT_EQ(coluna("caixa_previsto", iso(2031, 3, 18)), "500") << c.caso;
        EXPECT_EQ(l->MainTable.RecordCount(), 1) << c.caso;
    }
}

// A planned cash used up to the cent leaves 0,00 available: the day is saved, not refused for a
// remainder of the sums' binary arithmetic (10.000,10 + 20.000,20 sums a hair above 30.000,30).
TEST_F(AlcadaTelas, PlannedCashUsedUpToTheCentIsSavedWithNothingAvailable) {
    const std::string dia = iso(2031, 3, 17);
    insereOrdem(9001, "AP", data(2031, 3, 10));
    parcela(9001, 9001, dia, 10000.10);
    insereOrdem(9002, "AP", data(2031, 3, 10));
    parcela(9002, 9002, dia, 20000.20);
    Lista l;
    escolheEmpresa(*l.tela, kEmpresa);
    TF_AlcadaCompraDiariaDetalhe* d = l->F_AlcadaCompraDiariaDetalhe;
    ui::ScriptedDialogs script;
    script.answer(ui::mrOk).answer(ui::mrNo);  // a warning, if any; then leave without saving
    double disponivel = -1;
    later([&] {
        showActive(d);
        d->cxDatalInicioVigencia->setDate(QDate(2031, 3, 17));
        d->setActiveControl(d->edtCaixaPrevisto);
        QTest::keyClicks(d->edtCaixaPrevisto, "30000,30");
        QTest::keyClick(d->edtCaixaPrevisto, Qt::Key_Return);
        disponivel = l->MainTable.FieldByName("CAIXA_DISPONIVEL").asFloat();
        clica(d->B_Grava);
        if (d->isVisible()) clica(d->B_Sair);
    });
    clica(l->B_Novo);
    EXPECT_EQ(disponivel, 0);
    EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join(" | ").toStdString();
    EXPECT_EQ(coluna("caixa_disponivel", dia), "0");
    // The committed sum is the binary one just above the planned cash (the case this guards).
    EXPECT_EQ(coluna("(valor_comprado > 30000.30)::int", dia), "1");
}

TEST_F(AlcadaTelas, ADayWithAnAmountToPayIsNotDeleted) {
    const std::string dia = iso(2031, 3, 17);
    diaDoExemplo(dia);
    diaAlcada(dia, 100000);
    diaAlcada(iso(2031, 3, 18), 500);
    dataBase().execute("call pkg_alcada_compra_diaria.ajusta_saldo_na_data(9, $1)", {dia});
    Lista l;
    escolheEmpresa(*l.tela, kEmpresa);
    ASSERT_EQ(datas(l->MainTable), (std::vector<std::string>{"18/03/2031", "17/03/2031"}));

    ui::ScriptedDialogs script;
    l->MainTable.Last();
    clica(l->B_Exclui);
    EXPECT_EQ(script.texts(), QStringList{QString::fromUtf8(
                                  "Operação não Permitida! Essa data já possui Valor a Pagar e não pode ser excluída!")});
    EXPECT_EQ(coluna("count(*)", dia), "1");

    script.answer(ui::mrYes);
    l->MainTable.First();
    clica(l->B_Exclui);
    EXPECT_EQ(script.texts().size(), 2);
    EXPECT_EQ(coluna("count(*)", iso(2031, 3, 18)), "0");
    EXPECT_EQ(datas(l->MainTable), (std::vector<std::string>{"17/03/2031"}));
}

TEST_F(AlcadaTelas, StatementsOfTheListDoNotGrowWithThePayableTitles) {
    // Days with many titles due and paid: the list and a recomputation take the same statements
    // with 2 titles a day as with 60.
    auto mede = [&](int titulosPorDia) {
        limpaAlcada();
        insereOrdem(9002, "AC", data(2031, 3, 3));
        acerto(9002, 9002, 1);
        double seq = 9000;
        for (int dia = 1; dia <= 10; ++dia) {
            diaAlcada(iso(2031, 4, dia), 1e7);
            for (int t = 0; t < titulosPorDia; ++t) {
                ++seq;
                titulo(seq, iso(2031, 4, dia), 100);
                formaAcerto(seq, 9002, seq);
                pagamento(seq, seq, iso(2031, 4, dia), 10, 10);
            }
        }
        Lista l;
        escolheEmpresa(*l.tela, kEmpresa);
        db::Database& db = *l->MainTable.database();
        db.resetStatementCount();
        l->B_Localiza->Click();
        l->MainTable.First();
        l->MainTable.Edit();
        l->CalculaValores();
        l->MainTable.Cancel();
        const long long n = db.statementCount();
        EXPECT_EQ(l->MainTable.FieldByName("DATA").asString(), "10/04/2031");
        return n;
    };
    const long long poucos = mede(2);
    const long long muitos = mede(60);
    EXPECT_EQ(poucos, muitos);
    EXPECT_LE(muitos, 4);
}

TEST_F(AlcadaTelas, CashWindowShowsTheNextSevenBusinessDays) {
    diaAlcada(iso(2031, 3, 14), 1);   // before the base date
    diaAlcada(iso(2031, 4, 10), 2);   // a stored day further ahead
    diaAlcada(iso(2031, 3, 18), 1000);
    diaAlcada(iso(2031, 3, 22), 3);   // a Saturday
    diaAlcada(iso(2031, 3, 26), 4);   // the eighth business day
    dataBase().execute("update orbek_pec.alcada_compra_diaria set valor_comprado = 300, valor_faturado = 200, "
                       "realizado = 100, caixa_disponivel = 400 where codigo_empresa = 9 and data = $1",
                       {iso(2031, 3, 18)});
    auto* w = ui::create<TF_DisponibilidadeCaixaDetalhe>(nullptr);
    EXPECT_EQ(w->windowTitle(), QString::fromUtf8("Detalhes Disponibilidade Caixa para os próximos 7 dias úteis"));
    EXPECT_EQ(w->vCodigoEmpresa, 1);  // the session's company
    EXPECT_EQ(w->cxDatalInicioVigencia->Date(), QDate(DataHoraServidor().year(), DataHoraServidor().month(),
                                                      DataHoraServidor().day()));
    EXPECT_FALSE(w->b_imprime->isVisibleTo(w));
    w->vCodigoEmpresa = kEmpresa;
    {
        // Base dates are in the future here: a Saturday.
        const QSignalBlocker semAviso(w->cxDatalInicioVigencia);
        w->cxDatalInicioVigencia->setDate(QDate(2031, 3, 15));
    }
    w->B_LocalizaClick(w->B_Localiza);
    EXPECT_EQ(datas(w->Q_AlcadaCompraDiaria),
              (std::vector<std::string>{"17/03/2031", "18/03/2031", "19/03/2031", "20/03/2031", "21/03/2031",
                                        "24/03/2031", "25/03/2031"}));
    ASSERT_TRUE(w->Q_AlcadaCompraDiaria.Locate("DATA", db::Value(data(2031, 3, 18))));
    EXPECT_EQ(w->Q_AlcadaCompraDiaria.FieldByName("VALOR_TOTAL").asFloat(), 500);
    EXPECT_EQ(w->view_AlcadaCompraDiaria->footerText(1), "1.000,00");
    EXPECT_EQ(w->view_AlcadaCompraDiaria->footerText(6), "400,00");
    w->Free();
}

TEST_F(AlcadaTelas, CashWindowRefusesABaseDateBeforeToday) {
    auto* w = ui::create<TF_DisponibilidadeCaixaDetalhe>(nullptr);
    w->vCodigoEmpresa = kEmpresa;
    const db::DateTime hoje = DataHoraServidor();
    const QDate qhoje(hoje.year(), hoje.month(), hoje.day());
    w->B_LocalizaClick(w->B_Localiza);
    const int linhas = w->Q_AlcadaCompraDiaria.RecordCount();
    ui::ScriptedDialogs script;
    w->cxDatalInicioVigencia->setDate(qhoje.addDays(-1));
    EXPECT_EQ(script.texts(), QStringList{QString::fromUtf8("A Data Base não pode ser menor que a data de hoje!")});
    EXPECT_EQ(w->cxDatalInicioVigencia->Date(), qhoje);
    w->cxDatalInicioVigencia->setDate(qhoje.addDays(3));
    EXPECT_EQ(script.texts().size(), 1);
    EXPECT_EQ(w->Q_AlcadaCompraDiaria.RecordCount(), linhas);  // not reloaded by the change
    EXPECT_EQ(linhas, 7);
    w->Free();
}

// The filter dialog on the list's own statement (its WHERE, ORDER BY and computed columns), on the
// demo days of company 1.
TEST_F(AlcadaTelas, FilterWorksOnTheListsOwnStatement) {
    Lista l;
    ui::ScriptedDialogs script;
    auto filtra = [&](const std::vector<std::vector<db::Value>>& criterios) { filtraLista(*l.tela, criterios); };
    // The demo days lie around the server's today: company 1's run past today + 11, company 2's
    // end before it, whatever the day the test runs.
    const std::string corte = texto("select to_char(current_date + 11, 'DD/MM/YYYY')");
    filtra({{"E", "DATA", "MAIOR IGUAL", corte, db::Value()}});
    EXPECT_EQ(std::to_string(l->MainTable.RecordCount()),
              texto("select count(*) from orbek_pec.alcada_compra_diaria where codigo_empresa = 1 and data >= "
                    "current_date + 11"));
    ASSERT_GT(l->MainTable.RecordCount(), 1);
    EXPECT_EQ(datas(l->MainTable).front(),
              texto("select to_char(max(data), 'DD/MM/YYYY') from orbek_pec.alcada_compra_diaria where codigo_empresa = 1"));
    // Still newest first; a column the statement computes (the amount to pay) filters as well.
    filtra({{"E", "DATA", "MAIOR IGUAL", corte, db::Value()}, {"E", "TOTAL_PAGAR", "MAIOR", "0", db::Value()}});
    const std::vector<std::string> pagar = datas(l->MainTable);
    EXPECT_EQ(std::to_string(pagar.size()),
              texto("select count(*) from orbek_pec.alcada_compra_diaria where codigo_empresa = 1 and data >= "
                    "current_date + 11 and coalesce(valor_comprado, 0) + coalesce(valor_faturado, 0) > 0"));
    ASSERT_FALSE(pagar.empty());
    for (size_t i = 1; i < pagar.size(); ++i)
        EXPECT_GT(QDate::fromString(QString::fromStdString(pagar[i - 1]), QStringLiteral("dd/MM/yyyy")),
                  QDate::fromString(QString::fromStdString(pagar[i]), QStringLiteral("dd/MM/yyyy")));
    // Another company keeps the filter; no criterion gives every day back.
    escolheEmpresa(*l.tela, 2);
    EXPECT_EQ(l->MainTable.RecordCount(), 0);  // company 2 has no day from the cut on
    filtra({});
    EXPECT_EQ(std::to_string(l->MainTable.RecordCount()),
              texto("select count(*) from orbek_pec.alcada_compra_diaria where codigo_empresa = 2"));
    EXPECT_TRUE(script.messages().empty()) << script.texts().join(" | ").toStdString();
}
