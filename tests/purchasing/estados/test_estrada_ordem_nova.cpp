// The plant's road from a brand-new order, through the order screens as the buyer and the approver
// work them on the demo company: the list's "Novo" and the detail's save, an item through the item
// dialog, the payment term typed into its tab, "Fechar", "Aprovar" after the approver's login, and
// the slaughter batch launched on its slaughter schedule, and its carcass weighing generated.
#include "entra_como.h"
#include "estados_fixture.h"
#include "tests/purchasing/lista_detalhe.h"

#include "platform/ui/messages.h"
#include "platform/ui/text.h"
#include "purchasing/u_ordem_compra.h"
#include "purchasing/u_ordem_compra_altera_escala_abate.h"
#include "purchasing/u_ordem_compra_detalhe.h"
#include "purchasing/u_ordem_compra_itens.h"
#include "forms/u_login_faturamento.h"
#include "weighing/u_gera_pesagem_carcaca.h"

#include <QDate>

using namespace orbek;
using namespace orbek::test;
using namespace orbek::test::estados;

namespace {

constexpr double kEmpresaDemo = 1;

// The order and what the road wrote for it, removed whatever the test reached.
struct ApagaOrdem {
    double numero = 0;
    ~ApagaOrdem() {
        if (numero <= 0) return;
        db::Database& a = admin();
        a.execute("delete from orbek_pec.carcaca_pesagem where id_lote_abate in (select id_lote_abate from"
                  " orbek_pec.lote_abate where id_ordem_compra_gado = $1)",
                  {numero});
        for (const char* t : {"orbek_pec.historico_aprovacao_compra", "orbek_pec.lote_abate", "orbek_pec.modifica_oc"})
            a.execute(std::string("delete from ") + t + " where id_ordem_compra_gado = $1", {numero});
        a.execute("delete from orbek_pec.ordem_compra_gado where id_ordem_compra_gado = $1", {numero});
    }
};

} // namespace

TEST_F(EstadosTest, TheRoadFromANewOrderToItsCarcassWeighing) {
    ui::ScriptedDialogs dialogos;
    ApagaOrdem apaga;
    const auto conta = [&](const char* tabela) {
        return texto(std::string("select count(*) from ") + tabela + " where id_ordem_compra_gado = $1", {apaga.numero});
    };

    // 1. The buyer's new order: the list's "Novo", the header as its look-ups leave it, "Grava".
    {
        QPointer<TF_OrdemCompra> lista = ui::create<TF_OrdemCompra>(nullptr);
        F_OrdemCompra = lista;
        lista->Show();
        escolheLinha(*lista, 1);
        later([&] {
            TF_OrdemCompraDetalhe* d = F_OrdemCompraDetalhe;
            ASSERT_NE(d, nullptr);
            db::Query& o = *d->MainTable;
            apaga.numero = o["Número Ordem Compra"].asFloat();
            cabecalhoDemo(o);
            ui::guarded(d->B_Grava, [d] { d->B_Grava->Click(); });
            if (d->isVisible()) d->Close();
        });
        lista->B_Novo->Click();
        if (lista) lista->Free();
    }
    ASSERT_GT(apaga.numero, 0);
    ASSERT_EQ(texto("select situacao from orbek_pec.ordem_compra_gado where id_ordem_compra_gado = $1", {apaga.numero}), "PE")
        << dialogos.texts().join("|").toStdString();

    ListaComDetalhe d(apaga.numero, kEmpresaDemo);
    d->OnShow(d.tela);
    // 2. An item through the item dialog: 30 head of species 3, 18 arrobas, 300,00 the arroba.
    novoItemOrdem(d.tela, [&](TF_OrdemCompraItens& i) {
        db::Query& q = d->Q_Item_Ordem_Compra_Gado;
        q["CODIGO_RACA"].setAsString("01");
        q["Código"].setAsFloat(3);
        q["Quantidade"].setAsFloat(30);
        q["Média de Peso"].setAsFloat(18);
        q["Valor Arroba"].setAsFloat(300);
        ui::guarded(i.B_Grava, [&i] { i.B_Grava->Click(); });
    });
    ASSERT_EQ(conta("orbek_pec.item_ordem_compra_gado"), "1") << dialogos.texts().join("|").toStdString();

    // 3. The payment term: one instalment of 100 % in 30 days by TED, typed into its tab.
    d.ordem().Edit();
    d->AbreFormaPagamento();
    db::Query& prazo = d->Q_Forma_Pagamento;
    prazo.Append();
    prazo["Código"].setAsFloat(3);
    prazo["ESPECIE_TITULO"].setAsString("TED");
    prazo["Percentual"].setAsFloat(100);
    prazo.Post();
    ASSERT_EQ(texto("select coalesce(sum(porcentagem), 0) from orbek_pec.forma_pagamento_ordem_compra"
                    " where id_ordem_compra_gado = $1",
                    {apaga.numero}),
              "100")
        << dialogos.texts().join("|").toStdString();
    d.ordem().Cancel();

    // 4. "Fechar" (confirmed).
    dialogos.clear();
    dialogos.answer(ui::mrYes);
    d->SpeedButton25->Click();
    ASSERT_EQ(texto("select situacao from orbek_pec.ordem_compra_gado where id_ordem_compra_gado = $1", {apaga.numero}), "FE")
        << dialogos.texts().join("|").toStdString();

    // 5. "Aprovar": the approver's login, then the confirmation.
    dialogos.clear();
    dialogos.answer(ui::mrYes);
    entraComo(aprovador(), senhaAprovador());
    d->SpeedButton38->Click();
    ASSERT_EQ(texto("select situacao || ' ' || usuario_aprovacao from orbek_pec.ordem_compra_gado"
                    " where id_ordem_compra_gado = $1",
                    {apaga.numero}),
              "AP " + aprovador())
        << dialogos.texts().join("|").toStdString();

    // 6. The slaughter batch: the detail's slaughter schedule, its "Novo" on the order's day.
    dialogos.clear();
    bool escalaAberta = false;
    whenShown(QStringLiteral("F_OrdemCompraAlteraEscalaAbate"), [&](QWidget* w) {
        auto* e = qobject_cast<TF_OrdemCompraAlteraEscalaAbate*>(w);
        escalaAberta = true;
        ui::guarded(e->B_Novo, [e] { e->B_Novo->Click(); });
        e->Close();
    });
    ASSERT_TRUE(d->SpeedButton39->isEnabled());
    ui::guarded(d->SpeedButton39, [&] { d->SpeedButton39->Click(); });
    EXPECT_TRUE(escalaAberta);
    ASSERT_EQ(conta("orbek_pec.lote_abate"), "1") << dialogos.texts().join("|").toStdString();

    // 7. The carcass weighing of the batch: the order reopened on its batches, "Visualizar Tudo"
    // unlocked by the settlement supervisor's login, "Gera Pesagem das Carcaças", "Executa".
    ListaComDetalhe p(apaga.numero, kEmpresaDemo);
    p->OnShow(p.tela);
    p->PageControl2->setActivePage(p->TabSheet12);
    ASSERT_EQ(p->Q_LoteAbate.RecordCount(), 1);
    dialogos.clear();
    whenShown(QStringLiteral("F_LoginFaturamento"), [](QWidget* w) {
        auto* l = qobject_cast<TF_LoginFaturamento*>(w);
        l->Edit1->setText(ui::qs(aprovador()));
        l->Edit2->setText(ui::qs(senhaAprovador()));
        l->B_Ok->Click();
        if (l->ModalResult() == ui::mrNone && l->isVisible()) l->B_Cancel->Click();
    });
    p->Visualizar1->OnClick(p->Visualizar1);
    ASSERT_TRUE(p->PesagemLiberada()) << dialogos.texts().join("|").toStdString();
    whenShown(QStringLiteral("F_GeraPesagemCarcaca"), [&](QWidget* w) {
        auto* g = qobject_cast<TF_GeraPesagemCarcaca*>(w);
        g->NumEdit1->setValue(30);
        g->NumEdit3->setValue(3);
        g->NumEdit4->setValue(30 * 270);
        g->RedivaDateTimeEdit1->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" 06:00"));
        g->AtualizaMedia();
        ui::guarded(g, [g] { g->B_Sair->Click(); });
        if (g->isVisible()) g->Close();
    });
    dialogos.answer(ui::mrYes);
    p->SpeedButton2->Click();
    EXPECT_EQ(texto("select count(*) || ' ' || round(sum(c.peso1 + coalesce(c.peso2, 0))::numeric, 0)"
                    "  from orbek_pec.carcaca_pesagem c join orbek_pec.lote_abate l on l.id_lote_abate = c.id_lote_abate"
                    " where l.id_ordem_compra_gado = $1",
                    {apaga.numero}),
              "30 8100")
        << dialogos.texts().join("|").toStdString();
}
