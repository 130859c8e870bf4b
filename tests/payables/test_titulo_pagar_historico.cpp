// The payable-title screen's settlement tab (panels, summary, print) and the tabs of notes,
// advances and conversions.
#include "payables_fixture.h"

#include "payables/u_titulo_pagar_vencimentos_notas.h"
#include "platform/report/document.h"
#include "platform/ui/messages.h"
#include "tests/platform/ui/ui_fixture.h"

namespace orbek::test {
namespace {

// Rows inserted with keys from 760000 up belong to these tests, so the deletes go by range. A
// transaction left open by a test that stopped early is rolled back first; otherwise the deletes
// would run inside it. The rows linking an advance to its reimbursement go before the two rows
// they link, and the base clean-up comes last.
struct Historico : PayablesTest {
    void TearDown() override {
        db::Database& d = dataBase();
        if (d.InTransaction()) d.Rollback();
        d.execute("delete from orbek_mat.vencimentos_nota where sequencial_titulo_pagar >= 760000");
        d.execute("delete from orbek_fin.adiantamento_resarcimento where id_adiantamento_fornecedor >= 760000");
        d.execute("delete from orbek_fin.adiantamento_fornecedor where id_adiantamento_fornecedor >= 760000");
        d.execute("delete from orbek_fin.titulo_receber where sequencial_titulo_receber >= 760000");
        d.execute("delete from orbek_fin.pagamento_tit_com_adiantamento where id_pagamento_tit_com_adiantamento >= 760000");
        d.execute("delete from orbek_fin.conversao_titulo_pagar where sequencial_conversao >= 760000");
        d.execute("delete from orbek_fin.historico_cancelamento_liquida where id_historico_cancelamento_liquida >= 760000");
        PayablesTest::TearDown();
    }
};

TEST(ResumoHistoricoImpresso, SettledLinesFollowTheScreen) {
    // Each settled line takes about 4.23 of height, and the open line follows the last one
    // printed. With both currencies it moves from 21.96 to 26.194; with the foreign one alone,
    // that line moves up to 17.727. With neither, the national line is still printed.
    const struct {
        bool nacional, estrangeira;
        bool imprimeN, imprimeE;
        double topoE, topoAberto;
    } casos[] = {{true, true, true, true, 21.96, 26.194},
                 {true, false, true, false, 21.96, 21.96},
                 {false, true, false, true, 17.727, 21.96},
                 {false, false, true, false, 21.96, 21.96}};
    for (const auto& c : casos) {
        const PosicoesResumoHistorico p = ResumoHistoricoImpresso(c.nacional, c.estrangeira);
        EXPECT_EQ(p.Nacional, c.imprimeN) << c.nacional << c.estrangeira;
        EXPECT_EQ(p.Estrangeira, c.imprimeE) << c.nacional << c.estrangeira;
        EXPECT_DOUBLE_EQ(p.TopoAberto, c.topoAberto);
        // The foreign line's position means something only when it is printed, so topoE is ignored
        // in the other cases.
        if (p.Estrangeira) {
            EXPECT_DOUBLE_EQ(p.TopoEstrangeira, c.topoE);
        }
    }
}

TEST_F(Historico, AdvanceBalanceNotesPaidValueAndSettledWithTheAdvance) {
    db::Database& d = dataBase();
    // An advance of 1.000,00: 300,00 compensated by a note's due date, 200,00 reimbursed.
    d.execute("insert into orbek_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo, valor,"
              " origem, situacao_aprovacao, data_emissao, data_vencimento, data_vencimento_original, sequencial_especie_titulo)"
              " values (760201, 1, 3201, 'ADT 1', 1000, 'A', 'A', current_date - 30, current_date - 20, current_date - 20, 5),"
              " (760202, 1, 3201, 'NF 55', 400, 'M', 'A', current_date - 3, current_date + 20, current_date + 20, 5)");
    d.execute("insert into orbek_fin.custo_titulo_pagar (id_custo_titulo_pagar, sequencial_titulo_pagar, codigo_empenho, valor)"
              " values (760201, 760201, 110501, 1000)");
    d.execute("insert into orbek_fin.adiantamento_fornecedor values (760201, 760201, 1000, current_date - 30)");
    d.execute("insert into orbek_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, numero_titulo, valor, data_baixa)"
              " values (760301, 1, 'RES 1', 200, current_date - 1)");
    d.execute("insert into orbek_fin.adiantamento_resarcimento values (760201, 760301)");
    // Any note will do here, so the lowest existing key is taken; the cast to bigint gives it as a
    // whole number.
    const std::string nota = texto("select min(sequencial_nota_entrada)::bigint from orbek_mat.nota_entrada");
    d.execute("insert into orbek_mat.vencimentos_nota (sequencial_nota_entrada, sequencial_titulo_pagar, valor, valor_pago)"
              " values (" + nota + ", 760201, 300, 300)");
    // Title 760202 is settled with 150 of advance 760201, which also counts as compensated.
    d.execute("insert into orbek_fin.pagamento_tit_com_adiantamento values (760401, 760202, 760201, 150, current_date - 2)");
    ui::ScriptedDialogs script;
    naoGravaTitulo(script);
    ListaDetalhe l;
    TF_Titulo_Pagar_Detalhe* det = l.d;
    // Loads a query for the advance without showing the form. The parameter is set between Close
    // and Open because the rows are fetched on opening.
    const auto abre = [](db::Query& q, const char* p) {
        q.Close();
        q.ParamByName(p).setAsFloat(760201);
        q.Open();
    };
    abre(det->Q_Total, "Chave");
    abre(det->Q_NotaEntrada, "SEQUENCIAL_TITULO_PAGAR");
    abre(det->Q_TipoBaixa, "CHAVE");
    db::Query& tot = det->Q_Total;
    ASSERT_FALSE(tot.IsEmpty());
    EXPECT_DOUBLE_EQ(tot["VALOR_ADIANTAMENTO"].asFloat(), 1000);
    EXPECT_DOUBLE_EQ(tot["T_RESARCIDO"].asFloat(), 200);
    // 300,00 by the due date and 150,00 by the settlement made with the advance.
    EXPECT_DOUBLE_EQ(tot["T_COMPENSADO"].asFloat(), 450);
    // 1000 - 200 reimbursed - 450 compensated leaves 350. The label below is filled just by
    // opening the query, as nothing else has run.
    EXPECT_DOUBLE_EQ(tot["SALDO"].asFloat(), 350);
    EXPECT_EQ(det->Label_Saldo->text(), QStringLiteral("Saldo: 350,00"));
    // The due-date row shows its own paid value, not the note's total.
    ASSERT_FALSE(det->Q_NotaEntrada.IsEmpty());
    EXPECT_DOUBLE_EQ(det->Q_NotaEntrada["VALOR_PAGO"].asFloat(), 300);
    EXPECT_TRUE(det->B_AnexosNotaEntrada->isEnabled());
    ASSERT_FALSE(det->Q_TipoBaixa.IsEmpty());
    EXPECT_EQ(det->Q_TipoBaixa["NUMERO_TITULO"].asString(), "NF 55");
    EXPECT_DOUBLE_EQ(det->Q_TipoBaixa["VALOR_PAGO"].asFloat(), 150);
    // The paid title lists the advance that paid it.
    det->Q_TitulosAdiantamento.Close();
    // The same settlement seen from the other side: the key is now that of the paid title, and the
    // row found is the advance.
    det->Q_TitulosAdiantamento.ParamByName("sequencial_titulo_pagar").setAsFloat(760202);
    det->Q_TitulosAdiantamento.Open();
    ASSERT_FALSE(det->Q_TitulosAdiantamento.IsEmpty());
    EXPECT_EQ(det->Q_TitulosAdiantamento["NUMERO_TITULO"].asString(), "ADT 1");
    EXPECT_EQ(det->Label_TotalPago->text(), QStringLiteral("Total Pago: 150,00"));
    // Without the settlement made with it: 1.000,00 − (300,00 + 200,00).
    d.execute("delete from orbek_fin.pagamento_tit_com_adiantamento where id_pagamento_tit_com_adiantamento = 760401");
    // An open query keeps the rows it has fetched, so the balance is seen to change only after
    // reopening: 1000 - (300 + 200) = 500.
    det->Q_Total.Close();
    det->Q_Total.ParamByName("Chave").setAsFloat(760201);
    det->Q_Total.Open();
    EXPECT_DOUBLE_EQ(det->Q_Total["SALDO"].asFloat(), 500);
    EXPECT_TRUE(mensagens(script).empty()) << script.texts().join(" | ").toStdString();
}

TEST_F(Historico, PanelsPrintAndDueDateDialog) {
    ui::ScriptedDialogs script;
    naoGravaTitulo(script);
    ListaDetalhe l;
    TF_Titulo_Pagar_Detalhe* det = l.d;
    l.vaiPara(101);
    l.altera([&] {
        det->MostraPaineisMoeda(false);
        EXPECT_EQ(det->pMoedaNacional->width(), 608);
        EXPECT_TRUE(det->pCotacao->isHidden());
        det->MostraPaineisMoeda(true);
        // With a foreign currency the national panel shrinks to make room. It ends at 185 + 409 =
        // 594, and the quote panel starts 8 further on, at 602.
        EXPECT_EQ(det->pMoedaNacional->width(), 409);
        EXPECT_EQ(det->pMoedaNacional->x(), 185);
        EXPECT_EQ(det->pCotacao->x(), 602);
        EXPECT_EQ(det->pMoedaEstrangeira->x(), 680);
        EXPECT_FALSE(det->pCotacao->isHidden());
        // No settlements: nothing to print.
        ASSERT_TRUE(det->Q_Baixa.IsEmpty());
        det->b_imprimirClick(det->B_Imprime);
        // "&Vencimentos" with no notes does nothing.
        ASSERT_TRUE(det->Q_NotaEntrada.IsEmpty());
        EXPECT_FALSE(det->B_AnexosNotaEntrada->isEnabled());
        // That this click stays silent is checked by the count below: the single message there is
        // the one from printing.
        clica(det->SpeedButton6);
    });
    ASSERT_EQ(mensagens(script).size(), 1) << script.texts().join(" | ").toStdString();
    EXPECT_EQ(mensagens(script)[0], QString::fromUtf8("Não há Dados para Imprimir! "));
    EXPECT_EQ(script.messages()[0].type, ui::MsgType::Information);
    // A title with a settlement prints its history.
    l.vaiPara(105);
    // Declared outside the step so that the document can be examined after the detail has closed.
    std::shared_ptr<report::Document> doc;
    l.altera([&] {
        ASSERT_FALSE(det->Q_Baixa.IsEmpty());
        EXPECT_EQ(det->VALOR_LIQUIDADO_N->text(), QStringLiteral("980,00"));
        doc = det->GeraHistoricoPagamento();
    });
    ASSERT_TRUE(doc);
    const QString impresso = doc->pageTexts(0).join(QLatin1Char('\n'));
    for (const char* t : {"Histórico Pagamento", "NF 1488", "Em Aberto", "ORBEK - Sistemas Corporativos (RB)", "980,00"})
        EXPECT_TRUE(impresso.contains(QString::fromUtf8(t))) << t << "\n" << impresso.toStdString();
    // The due dates of a note: every title of it with what is open and settled.
    TF_Titulo_Pagar_Vencimentos_Notas_Entrada v;
    // The note's key has to be set before Abre, which loads the due dates for it.
    v.pb_Sequencial_Nota_Entrada = std::stoi(texto("select sequencial_nota_entrada::bigint from orbek_fin.titulo_pagar where sequencial_titulo_pagar = 102"));
    v.Abre();
    // Locate also moves the query to the title's row, so the origin read next belongs to 102.
    ASSERT_TRUE(v.Q_VencimentosNotaEntrada.Locate("SEQUENCIAL_TITULO_PAGAR", db::Value(102.0)));
    EXPECT_EQ(v.Q_VencimentosNotaEntrada["ORIGEM"].asString(), "Notas de Entradas");
}

} // namespace
} // namespace orbek::test
