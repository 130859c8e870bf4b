// The settlement list end to end over its real statements: the default search, "Visualiza Todos",
// the search dialog's refusals, the row colours, the totals counting each item once, the filter,
// the carcass listing and the company's key combination of the shortcuts panel.
#include "faturamento_fixture.h"
#include "tests/forms/lista_filtro.h"
#include "tests/platform/ui/ui_fixture.h"

#include "platform/ui/messages.h"
#include "settlement/u_consulta_carcacas.h"
#include "settlement/u_faturamento_entrada.h"
#include "settlement/u_faturamento_detalhe_situacao.h"
#include "settlement/u_faturamento_entrada_atalhos.h"
#include "settlement/u_faturamento_pesquisa.h"

#include <QPointer>

using namespace orbek;
using namespace orbek::test::faturamento;

namespace {

// The list shown on company 7.
struct ListaFat {
    ListaFat() { l = mostraListaFat(kEmpresaFat); }
    ~ListaFat() {
        if (l) l->Free();
    }
    std::vector<double> ordens() {
        std::vector<double> out;
        db::Query& m = l->MainTable;
        for (m.First(); !m.Eof(); m.Next()) out.push_back(m.FieldByName("Número Ordem Compra").asFloat());
        m.First();
        return out;
    }
    double valor(double ordem, const char* campo) {
        EXPECT_TRUE(l->MainTable.Locate("Número Ordem Compra", ordem)) << ordem;
        return l->MainTable.FieldByName(campo).asFloat();
    }
    QPointer<TF_FaturamentoEntrada> l;
};

} // namespace

TEST_F(FaturamentoTest, TheDefaultSearchListsReceivedOrdersSlaughteredTodayWithNotesAndReleasedLots) {
    ListaFat t;
    EXPECT_EQ(t.l->form, "F");
    EXPECT_EQ(t.ordens(), (std::vector<double>{7001, 7002, 7003, 7004}));
    // Only record settlements with lots, not cancelled: gross value, Funrural and both funds.
    EXPECT_DOUBLE_EQ(t.valor(7004, "Valor Total Acerto"), 3013);
    EXPECT_DOUBLE_EQ(t.valor(7002, "Valor Total Acerto"), 1013);
    EXPECT_TRUE(t.l->MainTable.Locate("Número Ordem Compra", 7001.0));
    EXPECT_TRUE(t.l->MainTable.FieldByName("Valor Total Acerto").isNull());
    EXPECT_DOUBLE_EQ(t.valor(7001, "Valor Total Compra"), 54000);
    EXPECT_EQ(t.l->MainTable.FieldByName("SITUACAO_OC").asString(), "C");
    EXPECT_EQ(t.l->MainTable.FieldByName("Descrição Situação").asString().size() <= 10, true);
    // Totals: four orders of ten oxen each; the three price rows of order 7001 count its item once.
    EXPECT_DOUBLE_EQ(t.l->Q_TotalOrdemCompra.FieldByName("QUANTIDADE").asFloat(), 4);
    EXPECT_DOUBLE_EQ(t.l->Q_TotalOrdemCompra.FieldByName("TOTAL BOI").asFloat(), 40);
    EXPECT_TRUE(t.l->Q_TotalOrdemCompra.FieldByName("TOTAL VACA").isNull());
    EXPECT_DOUBLE_EQ(t.l->Q_TotalOrdemCompra.FieldByName("TOTAL REAIS").asFloat(), 4 * 10 * 18.0 / 15 * 300);
    EXPECT_DOUBLE_EQ(t.l->Q_TotalGeral.FieldByName("VALOR_TOTAL_COMPRA").asFloat(), 4 * 54000);
    EXPECT_DOUBLE_EQ(t.l->Q_TotalGeral.FieldByName("VALOR_TOTAL_ACERTO").asFloat(), 1013 + 2013 + 3013);
    EXPECT_EQ(t.l->LabelBois->text(), QStringLiteral("40,00"));
    EXPECT_EQ(t.l->LabelValorTotalCompra->text(), QStringLiteral("216.000,00"));
    // The order with producer notes opens the record; the panel's other settlement stays off.
    t.l->MainTable.Locate("Número Ordem Compra", 7001.0);
    EXPECT_TRUE(t.l->B_Altera->isEnabled());
    EXPECT_FALSE(F_FaturamentoEntradaAtalhos->SpeedButton5->isEnabled());
}

TEST_F(FaturamentoTest, VisualizaTodosTwiceShowsOrdersWithoutNotesAndThenRestoresTheFilters) {
    ListaFat t;
    ui::ScriptedDialogs dialogos;
    TF_FaturamentoEntradaAtalhos* painel = F_FaturamentoEntradaAtalhos;
    painel->SpeedButton3->Click();
    EXPECT_EQ(t.ordens(), (std::vector<double>{7001, 7002, 7003, 7004, 7005}));
    // Settlements of every situation count (the other settlement "R" too), still never cancelled
    // ones nor ones without lots.
    EXPECT_DOUBLE_EQ(t.valor(7004, "Valor Total Acerto"), 3013 + 513);
    ASSERT_TRUE(t.l->MainTable.Locate("Número Ordem Compra", 7005.0));
    EXPECT_EQ(t.l->MainTable.FieldByName("SITUACAO_OC").asString(), "R");
    EXPECT_FALSE(t.l->B_Altera->isEnabled());
    EXPECT_FALSE(t.l->Altera1->isEnabled());
    EXPECT_TRUE(painel->SpeedButton5->isEnabled());
    EXPECT_TRUE(painel->InsereAcertoReal1->isEnabled());
    // The other settlements' record opens on the order.
    bool visto = false;
    orbek::test::whenShown(QStringLiteral("F_FaturamentoDetalheSituacao"), [&](QWidget* w) {
        visto = true;
        static_cast<TF_FaturamentoDetalheSituacao*>(w)->B_Sair->Click();
    });
    painel->SpeedButton5->Click();
    EXPECT_TRUE(visto);
    EXPECT_TRUE(dialogos.texts().isEmpty());

    painel->SpeedButton3->Click();
    EXPECT_EQ(t.ordens(), (std::vector<double>{7001, 7002, 7003, 7004}));
    EXPECT_DOUBLE_EQ(t.valor(7004, "Valor Total Acerto"), 3013);
}

TEST_F(FaturamentoTest, TheSearchDialogRefusesAReversedPeriodAndCodesOfTheWrongKind) {
    ListaFat t;
    ui::ScriptedDialogs dialogos;
    TF_FaturamentoPesquisa* p = F_FaturamentoPesquisa;
    p->RedivaDateTimeEdit1->setDate(QDate::currentDate().addDays(1));
    ui::guarded(p, [p] { p->SpeedButton1->Click(); });
    EXPECT_EQ(dialogos.texts(), QStringList{QString::fromUtf8("Data Inicial não pode ser maior que a Data Final!")});
    EXPECT_EQ(t.ordens().size(), 4u);  // the list as it was

    // The rancher's code in the adviser field.
    dialogos.clear();
    p->NumEdit4->setValue(701);
    ui::guarded(p, [p] { p->NumEdit4Exit(p->NumEdit4); });
    EXPECT_EQ(dialogos.texts(), QStringList{QString::fromUtf8("O Código selecionado não é um assessor válido! ")});
    EXPECT_FALSE(p->NumEdit4->Value().has_value());
    EXPECT_TRUE(p->Label6->text().isEmpty());
    // The adviser's own code is taken, and the search follows it.
    dialogos.clear();
    p->NumEdit4->setValue(751);
    p->NumEdit4Exit(p->NumEdit4);
    EXPECT_TRUE(dialogos.texts().isEmpty());
    EXPECT_EQ(p->Label6->text(), QStringLiteral("Assessor Acerto"));
    EXPECT_DOUBLE_EQ(p->assessor, 7101);
    p->NumEdit5->setValue(751);
    ui::guarded(p, [p] { p->NumEdit5Exit(p->NumEdit5); });
    EXPECT_EQ(dialogos.texts(), QStringList{QString::fromUtf8("O Código selecionado não é um pecuarista válido! ")});

    // All dates: the four switches off, yesterday's slaughter too; "Recebidas" cleared: nothing.
    p->RedivaDateTimeEdit1->setDate(QDate::currentDate());
    p->CheckBox7->setChecked(false);
    p->CheckBox7Click(p->CheckBox7);
    EXPECT_TRUE(p->RedivaDateTimeEdit1->isEmpty());
    p->SpeedButton1->Click();
    EXPECT_EQ(t.ordens(), (std::vector<double>{7001, 7002, 7003, 7004, 7007}));
    EXPECT_TRUE(t.l->MainTable.ParamByName("DATA_INICIO").value().isNull());
    p->CheckBox3->setChecked(false);
    p->SpeedButton1->Click();
    EXPECT_TRUE(t.l->MainTable.IsEmpty());
    EXPECT_DOUBLE_EQ(t.l->Q_TotalOrdemCompra.FieldByName("QUANTIDADE").asFloat(), 0);
    EXPECT_TRUE(t.l->Q_TotalGeral.FieldByName("VALOR_TOTAL_COMPRA").isNull());
}

TEST_F(FaturamentoTest, RowColoursFollowTheSettlementsAndTheirNotes) {
    ListaFat t;
    const struct {
        double ordem;
        CorFaturamento cor;
        QColor texto;
    } casos[] = {
        {7001, CorFaturamento::Pendente, QColor(Qt::black)},
        {7002, CorFaturamento::Impressa, QColor(0, 128, 0)},
        {7003, CorFaturamento::Cancelada, QColor(145, 61, 4)},
        {7004, CorFaturamento::Faturada, QColor(Qt::blue)},
    };
    for (const auto& c : casos) {
        ASSERT_TRUE(t.l->MainTable.Locate("Número Ordem Compra", c.ordem));
        const auto v = [&](const char* f) { return t.l->MainTable.FieldByName(f).asFloat(); };
        EXPECT_EQ(CorLinhaFaturamento(v("ORDENS_COMPRA"), v("VL_LIQUIDO"), v("QTD_LT_ABATE"), v("IMPRESSA"),
                                      v("CANCELADA")),
                  c.cor)
            << c.ordem;
        EXPECT_EQ(TF_FaturamentoEntrada::CorTexto(c.cor), c.texto);
    }
    // The rule itself: settlements without value and no released lot in a pen stay black; printed
    // plus cancelled is all green; one cancelled beside a pending one is blue.
    EXPECT_EQ(CorLinhaFaturamento(2, 0, 0, 1, 1), CorFaturamento::Pendente);
    EXPECT_EQ(CorLinhaFaturamento(2, 0, 1, 0, 2), CorFaturamento::Cancelada);
    EXPECT_EQ(CorLinhaFaturamento(3, 10, 0, 2, 1), CorFaturamento::Impressa);
    EXPECT_EQ(CorLinhaFaturamento(2, 10, 0, 0, 1), CorFaturamento::Faturada);
}

TEST_F(FaturamentoTest, FilterAndCarcassListingWorkOnTheListsRows) {
    ListaFat t;
    orbek::test::filtraLista(*t.l, {{db::Value("E"), db::Value("Número Ordem Compra"), db::Value("IGUAL"),
                                     db::Value("7002"), db::Value()}});
    EXPECT_EQ(t.ordens(), (std::vector<double>{7002}));

    // "&Carcaças" lists the completed weighings of the current order.
    F_FaturamentoPesquisa->SpeedButton1->Click();
    ASSERT_TRUE(t.l->MainTable.Locate("Número Ordem Compra", 7001.0));
    EXPECT_TRUE(t.l->B_Print->isEnabled());
    int linhas = -1;
    double peso = 0;
    orbek::test::whenShown("F_ConsultaCarcacas", [&](QWidget* w) {
        auto* c = static_cast<TF_ConsultaCarcacas*>(w);
        linhas = c->Q_Carcacas.RecordCount();
        peso = c->Q_Carcacas.FieldByName("TOTAL").asFloat();
        c->Close();
    });
    t.l->B_Print->Click();
    EXPECT_EQ(linhas, 1);
    EXPECT_DOUBLE_EQ(peso, 270);
}

TEST_F(FaturamentoTest, TheCompanysKeyCombinationOpensTheShortcutsPanel) {
    ListaFat t;
    EXPECT_EQ(t.l->Atalhos1->ShortCut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F10));
    EXPECT_FALSE(t.l->Atalhos1->isVisible());
    // A company without the key combination: the panel only through the search dialog.
    admin().execute("update orbek_pec.parametros set funcao = null where codigo_empresa = 7");
    t.l->DBLookupComboBox1CloseUp(t.l->DBLookupComboBox1);
    EXPECT_TRUE(t.l->Atalhos1->ShortCut().isEmpty());
    admin().execute("update orbek_pec.parametros set funcao = 'Ctrl+Shift+F10' where codigo_empresa = 7");
    // The devolution defaults: "SD" reads as "OC".
    EXPECT_EQ(t.l->Q_ParametrosMateriais.FieldByName("DEVOLUCAO_FINANCEIRA_DEFAULT").asString(), "OC");
}
