// Closing and reopening the slaughter forecast of a line and day: the checks by the orders'
// situations and the closed batches, the package refusing a forecast already in the state asked
// for, and the dialog opened from the list, which reads its calendar again afterwards.
#include "acoes_fixture.h"

#include "platform/db/errors.h"
#include "platform/ui/messages.h"
#include "purchasing/previsao_escala_regras.h"
#include "purchasing/u_ordem_compra_fechar_previsao_escala.h"

using namespace orbek;
using namespace orbek::test;

namespace {

const db::DateTime kDia = data(2031, 3, 15);

std::string situacaoPrevisao() {
    return texto("select pkg_escala_ordem_compra.situacao_previsao_empresa(91, '2031-03-15 10:00')");
}

std::string recusa(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "<aceito>";
}

// The package's refusal as the server reports it (the trailing blank of the dialog's text dropped).
std::string doPacote(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

using PrevisaoTest = PurchasingTest;

TEST_F(PrevisaoTest, CloseNeedsEveryOrderOfTheDaySettled) {
    const std::string todas = "É Necessário que todas as Ordens de Compra estejam fechadas, aprovadas ou recebidas! ";
    struct Caso {
        std::vector<std::string> situacoes;
        std::string esperado;
    };
    const std::vector<Caso> casos = {
        {{}, "Não possui ordem de compra para esta data informada!"},
        {{"PE"}, todas},
        {{"AP", "AC"}, todas},
        {{"CA", "CA"}, "<aceito>"},
        {{"AP", "FE", "RE", "CA"}, "<aceito>"},
    };
    for (const Caso& c : casos) {
        limpaOrdens();
        double id = 9401;
        for (const std::string& s : c.situacoes) insereOrdem(id++, s, kDia + 0.4);  // a time on the day
        // An order of another line or day does not count.
        insereOrdem(9499, "PE", kDia, kOutraLinha);
        EXPECT_EQ(recusa([] { VerificaFechamentoPrevisao(kLinha, kDia); }), c.esperado) << c.situacoes.size();
        EXPECT_EQ(recusa([] { FechaPrevisaoEscala(kLinha, kDia); }), doPacote(c.esperado));
        EXPECT_EQ(situacaoPrevisao(), c.esperado == "<aceito>" ? "F" : "P");
    }
}

TEST_F(PrevisaoTest, ReopenRefusedByAClosedScheduleOrAnOpenForecast) {
    insereOrdem(9401, "CA", kDia);
    FechaPrevisaoEscala(kLinha, kDia);
    EXPECT_EQ(situacaoPrevisao(), "F");
    // Closing again is refused by the package; the state stays.
    EXPECT_EQ(recusa([] { FechaPrevisaoEscala(kLinha, kDia); }), "A previsão de abate desta linha e data já está fechada!");

    dataBase().execute("insert into orbek_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, codigo_empresa, "
                       "id_linha_producao, data, data_fechamento) values (9401, 9401, 9, 91, '2031-03-15', '2031-03-15')");
    const std::string escalaFechada = "Não é permitido reabrir a previsão de abate, pois a escala já está fechada! ";
    EXPECT_EQ(recusa([] { VerificaReaberturaPrevisao(kLinha, kDia); }), escalaFechada);
    EXPECT_EQ(recusa([] { ReabrePrevisaoEscala(kLinha, kDia); }), doPacote(escalaFechada));
    EXPECT_EQ(situacaoPrevisao(), "F");

    dataBase().execute("update orbek_pec.lote_abate set data_fechamento = null where id_lote_abate = 9401");
    ReabrePrevisaoEscala(kLinha, kDia);
    EXPECT_EQ(situacaoPrevisao(), "P");
    EXPECT_EQ(recusa([] { ReabrePrevisaoEscala(kLinha, kDia); }), "A previsão de abate desta linha e data já está aberta!");
    // A day without orders: after the batch check.
    EXPECT_EQ(recusa([] { VerificaReaberturaPrevisao(kLinha, data(2031, 3, 16)); }),
              "Não possui ordem de compra para esta data informada!");
    dataBase().execute("delete from orbek_pec.lote_abate where id_lote_abate = 9401");
}

TEST_F(PrevisaoTest, DialogFromTheListClosesTheDayAndTheListShowsTheNewState) {
    insereOrdem(9401, "AP", kDia);
    ListaAcoes l(9401, QDate(2031, 3, 15));
    ASSERT_EQ(l->btnFecharPrevisao->text(), QString::fromUtf8("&Fechar Previsão Abate"));
    ui::ScriptedDialogs dialogos;
    bool visto = false;
    whenShown(QStringLiteral("F_OrdemCompraFecharPrevisaoEscala"), [&](QWidget* w) {
        auto* d = static_cast<TF_OrdemCompraFecharPrevisaoEscala*>(w);
        visto = true;
        EXPECT_EQ(d->edtDataAbate->Date(), QDate(2031, 3, 15));
        EXPECT_EQ(d->vIdLinhaProducao, kLinha);
        EXPECT_EQ(d->btnFechar->text(), QString::fromUtf8("&Fechar Previsão Abate"));
        // An empty date is refused; a No to the confirmation does nothing.
        d->edtDataAbate->clearDate();
        d->btnFechar->Click();
        d->edtDataAbate->setDate(QDate(2031, 3, 15));
        dialogos.answer(ui::mrNo);
        d->btnFechar->Click();
        EXPECT_EQ(situacaoPrevisao(), "P");
        dialogos.answer(ui::mrYes);
        d->btnFechar->Click();
    });
    l->btnFecharPrevisao->Click();
    EXPECT_TRUE(visto);
    EXPECT_EQ(dialogos.texts(), (QStringList{QString::fromUtf8("É Necessário informar a Data do Abate!"),
                                             QString::fromUtf8("Deseja Fechar a Previsão da Escala de Abate?"),
                                             QString::fromUtf8("Deseja Fechar a Previsão da Escala de Abate?")}));
    EXPECT_EQ(situacaoPrevisao(), "F");
    EXPECT_EQ(l->btnFecharPrevisao->text(), QString::fromUtf8("&Reabrir Previsão Abate"));

    // The caption decides the direction, the edit the day: reopening a day whose forecast is open
    // is refused by the package, and the dialog stays open with the error.
    dialogos.clear();
    whenShown(QStringLiteral("F_OrdemCompraFecharPrevisaoEscala"), [&](QWidget* w) {
        auto* d = static_cast<TF_OrdemCompraFecharPrevisaoEscala*>(w);
        insereOrdem(9402, "AP", data(2031, 3, 16));
        d->edtDataAbate->setDate(QDate(2031, 3, 16));
        dialogos.answer(ui::mrYes);
        d->btnFechar->Click();
        EXPECT_TRUE(d->isVisible());
        d->B_Sair->Click();
    });
    l->btnFecharPrevisao->Click();
    ASSERT_EQ(dialogos.texts().size(), 2);
    EXPECT_EQ(dialogos.texts()[1],
              QString::fromUtf8("Erro ao Fechar Escala: A previsão de abate desta linha e data já está aberta!"));
}

} // namespace
