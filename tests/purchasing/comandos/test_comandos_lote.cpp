// The batch commands of the order screen: the slip's route by the configured layout (upper case,
// standard for anything else), empty slips, the text printer closed after a failing slip, the
// slaughter list of "LAYOUT_N", the settlement report's batches, the weighing generation behind the
// settlement login for the open screen, and the "M" of generated weighings on the batch grids.
#include "tests/purchasing/lotes/lotes_fixture.h"
#include "tests/purchasing/estados/estados_fixture.h"

#include "forms/u_login_faturamento.h"
#include "forms/u_preview.h"
#include "platform/db/errors.h"
#include "platform/textprint/setup_dialog.h"
#include "platform/ui/text.h"
#include "purchasing/romaneio_lote_regras.h"
#include "weighing/u_gera_pesagem_carcaca.h"
#include "weighing/u_ordem_compra_detalhe_rel_adiantamento.h"
#include "tests/platform/ui/ui_fixture.h"

#include <libpq-fe.h>

#include <map>

using namespace orbek;
using namespace orbek::test;
using namespace orbek::test::lotes;

namespace {

struct TelaComandos : Detalhe {
    explicit TelaComandos(double ordem) : Detalhe(ordem) {
        mostra();
        tela->PageControl2->setActivePage(tela->TabSheet12);
    }
};

void layoutRomaneio(const char* valor) {
    dataBase().execute("update orbek.config_orbek set layout_romaneio_ordem_compra = $1", {std::string(valor)});
}

void carcacasComandos(double lote, int cabecas, double primeiro, const char* origem = nullptr) {
    for (int i = 0; i < cabecas; ++i)
        dataBase().execute("insert into orbek_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, id_especie_gado, "
                           "peso1, peso2, origem) values ($1, $2, 1, 150, 150, $3)",
                           {primeiro + i, lote, origem ? db::Value(std::string(origem)) : db::Value()});
}

std::vector<double> clausulaUm() {
    db::Query q;
    q.SQL().setText("select numero from orbek.clausula_in where chave = 1 order by numero");
    q.Open();
    std::vector<double> v;
    for (q.First(); !q.Eof(); q.Next()) v.push_back(q.FieldByName("NUMERO").asFloat());
    return v;
}

// The message of the refusal a click raises ("" when none).
template <class F>
std::string recusaDe(F f) {
    try {
        f();
    } catch (const Refusal& r) {
        return r.what();
    }
    return {};
}

}  // namespace

TEST(ComandosLote, TheSettlementReportsBatches) {
    // 1 and 2 share a settlement, 3 has its own, 4 none.
    const std::map<double, std::vector<double>> acertos = {{1, {1, 2}}, {2, {1, 2}}, {3, {3}}, {4, {4}}};
    auto acerto = [&](double l) { return acertos.at(l); };
    const std::vector<double> ordem = {1, 2, 3, 4};
    EXPECT_EQ(LotesRelatorioAcerto(false, 2, {}, ordem, acerto), (std::vector<double>{1, 2}));
    EXPECT_EQ(LotesRelatorioAcerto(false, 4, {3, 4}, ordem, acerto), (std::vector<double>{4}));
    // Single receipt with one batch selected: every batch of the order, not only the selected one.
    EXPECT_EQ(LotesRelatorioAcerto(true, 3, {3}, ordem, acerto), (std::vector<double>{1, 2, 3, 4}));
    EXPECT_EQ(LotesRelatorioAcerto(true, 3, {}, ordem, acerto), (std::vector<double>{1, 2, 3, 4}));
    // Two or more selected: theirs only.
    EXPECT_EQ(LotesRelatorioAcerto(true, 3, {3, 4}, ordem, acerto), (std::vector<double>{3, 4}));
}

TEST_F(LotesTest, SlipsPrintNothingWithoutWeighingsAndCloseThePrinterAfterAFailure) {
    insereOrdem(9001, "AC", hojeLotes(), kLinha, "peso_morto = 1");
    loteLotes(9001, 9001, "", 1);
    TelaComandos t(9001);
    ui::ScriptedDialogs dialogos;
    // No weighings: nothing outside H, M and N.
    for (const char* layout : {"layout_k", "LAYOUT_I", "", "LAYOUT_N", "LAYOUT_H", "LAYOUT_M"}) {
        layoutRomaneio(layout);
        t->SpeedButton3->Click();
        EXPECT_FALSE(t->RDprint1.isOpen()) << layout;
    }
    EXPECT_EQ(dialogos.texts().size(), 6) << dialogos.texts().join(" | ").toStdString();
    for (const QString& s : dialogos.texts())
        EXPECT_EQ(s, ui::u("Não há dados para impressão do relatório!")) << dialogos.texts().join(" | ").toStdString();

    // With weighings the K slip is composed and fails at the print set-up: the failure reaches the
    // caller, the range is kept and the printer is closed again; so for G, at 80 columns.
    carcacasComandos(9001, 3, 9001);
    textprint::setSetupChooser([](textprint::SetupChoice&) -> textprint::SetupAnswer {
        throw Refusal("Impressora indisponível.");
    });
    layoutRomaneio("layout_k");
    EXPECT_EQ(recusaDe([&] { t->SpeedButton3->Click(); }), "Impressora indisponível.");
    EXPECT_FALSE(t->RDprint1.isOpen());
    EXPECT_EQ(t->RDprint1.TamanhoQteColunas(), 90);
    EXPECT_DOUBLE_EQ(t->primeira_cabeca, 9001);
    EXPECT_DOUBLE_EQ(t->ultima_cabeca, 9003);
    layoutRomaneio("LAYOUT_G");
    EXPECT_EQ(recusaDe([&] { t->SpeedButton3->Click(); }), "Impressora indisponível.");
    EXPECT_EQ(t->RDprint1.TamanhoQteColunas(), 80);
    EXPECT_FALSE(t->RDprint1.isOpen());
    textprint::setSetupChooser({});

    // "LAYOUT_N": the batch's slaughter list in the preview, its form released afterwards.
    layoutRomaneio("LAYOUT_N");
    QString texto;
    std::function<void(int)> naPrevia = [&](int tentativas) {
        later([&, tentativas] {
            TF_Preview* v = F_Preview;
            if (v && v->isVisible()) {
                if (v->ppViewer1->document()) texto = v->ppViewer1->document()->pageTexts(0).join(QLatin1Char('\n'));
                v->B_Sair->Click();
            } else if (tentativas > 0) {
                naPrevia(tentativas - 1);
            }
        });
    };
    naPrevia(1000);
    t->SpeedButton3->Click();
    EXPECT_TRUE(texto.contains(QStringLiteral("Romaneio Abate"))) << texto.toStdString();
    EXPECT_EQ(t->findChildren<QWidget*>(QStringLiteral("F_OrdemCompraDetalheRomaneioAbate")).size(), 0);
    layoutRomaneio("");
}

TEST_F(LotesTest, SingleReceiptWithOneBatchSelectedGathersEveryBatchOfTheOrder) {
    insereOrdem(9001, "AC", hojeLotes(), kLinha, "peso_morto = 1");
    loteLotes(9001, 9001, "", 1);
    loteLotes(9002, 9001, "", 2);
    loteLotes(9003, 9001, "", 3);
    // 9001 and 9002 share a settlement; a cancelled one holds 9003 with 9001.
    dataBase().execute("insert into orbek_pec.acerto (id_acerto, id_ordem_compra_gado, situacao_acerto, encerrado, "
                       "cancelado) values (9001, 9001, 'A', 0, 0), (9002, 9001, 'C', 0, 1)");
    dataBase().execute("insert into orbek_pec.acerto_lote (id_acerto, id_lote_abate) values (9001, 9001), (9001, 9002), "
                       "(9002, 9003), (9002, 9001)");
    TelaComandos t(9001);
    ASSERT_TRUE(t->Q_LoteAbate.Locate("ID_LOTE_ABATE", {db::Value(9003.0)}));
    EXPECT_EQ(t->PreparaLotesAcerto(), (std::vector<double>{9003}));
    EXPECT_EQ(clausulaUm(), (std::vector<double>{9003}));
    t->chkImprimirReciboUnico->setChecked(true);
    t->cxGrid2->clearSelectedRows();
    t->cxGrid2->selectRow(2, true);
    EXPECT_EQ(t->PreparaLotesAcerto(), (std::vector<double>{9001, 9002, 9003}));
    EXPECT_EQ(clausulaUm(), (std::vector<double>{9001, 9002, 9003}));
    EXPECT_DOUBLE_EQ(t->Q_LoteAbate["ID_LOTE_ABATE"].asFloat(), 9003);  // back on the focused batch
    // The settlement report opens over those batches: batch filter on, single receipt as ticked.
    double ordemRel = 0, filtraRel = 0, reciboRel = 0;
    test::whenShown(QStringLiteral("F_OrdemCompraDetalheRelAdiantamento"), [&](QWidget* w) {
        auto* f = static_cast<TF_OrdemCompraDetalheRelAdiantamento*>(w);
        ordemRel = f->vORDEM_COMPRA;
        filtraRel = f->vFILTRA_LOTE_ABATE;
        reciboRel = f->vIMPRIME_RECIBO_UNICO;
        f->Close();
    });
    t->SpeedButton5->Click();
    EXPECT_DOUBLE_EQ(ordemRel, 9001);
    EXPECT_DOUBLE_EQ(filtraRel, 1);
    EXPECT_DOUBLE_EQ(reciboRel, 1);
    dataBase().execute("delete from orbek_pec.acerto where id_acerto in (9001, 9002)");
}

TEST_F(LotesTest, WeighingGenerationOnlyAfterTheSettlementLoginAndOnlyWhileTheScreenIsOpen) {
    const auto& cfg = dbSettings();
    dataBase().Params().setValues("SERVER NAME", "host=" + cfg.host + " port=" + cfg.port + " dbname=" + databaseName());
    dataBase().execute("update orbek_rh.funcionario set liberar_acerto = case when username = $1 then 1 else 0 end",
                       {estados::aprovador()});
    insereOrdem(9001, "AC", hojeLotes(), kLinha, "peso_morto = 1");
    loteLotes(9001, 9001, "", 1);
    TelaComandos t(9001);
    auto entra = [](const std::string& usuario, const std::string& senha) {
        whenShown("F_LoginFaturamento", [usuario, senha](QWidget* w) {
            auto* d = qobject_cast<TF_LoginFaturamento*>(w);
            d->Edit1->setText(ui::qs(usuario));
            d->Edit2->setText(ui::qs(senha));
            d->B_Ok->Click();
            if (d->ModalResult() == ui::mrNone && d->isVisible()) d->B_Cancel->Click();
        });
    };
    ui::ScriptedDialogs dialogos;
    EXPECT_FALSE(t->SpeedButton2->isVisible());
    // Hidden or not, a click without a proven unlock opens nothing.
    t->SpeedButton2->Click();
    EXPECT_FALSE(t->PesagemLiberada());
    // A login without the settlement supervisor's right unlocks nothing.
    entra(estados::comprador(), estados::senhaComprador());
    t->Visualizar1->OnClick(t->Visualizar1);
    EXPECT_FALSE(t->SpeedButton2->isVisible());
    EXPECT_EQ(dialogos.texts(), QStringList{ui::u("Usuário sem permissão para esta operação!")});
    // The supervisor unlocks it; the generation opens for the focused batch and its planned heads.
    entra(estados::aprovador(), estados::senhaAprovador());
    t->Visualizar1->OnClick(t->Visualizar1);
    EXPECT_FALSE(t->SpeedButton2->isHidden());
    EXPECT_TRUE(t->PesagemLiberada());
    double lote = 0, prevista = 0;
    whenShown("F_GeraPesagemCarcaca", [&](QWidget* w) {
        auto* g = qobject_cast<TF_GeraPesagemCarcaca*>(w);
        lote = g->id_lote_abate;
        prevista = g->quantidade_prevista;
        g->Close();
    });
    t->SpeedButton2->Click();
    EXPECT_DOUBLE_EQ(lote, 9001);
    EXPECT_DOUBLE_EQ(prevista, t->Q_LoteAbate["QUANTIDADE_PREVISTA"].asFloat());
    EXPECT_TRUE(t->SpeedButton3->isEnabled());
    // A second proven login hides it again; closing the screen ends the unlock.
    entra(estados::aprovador(), estados::senhaAprovador());
    t->Visualizar1->OnClick(t->Visualizar1);
    EXPECT_TRUE(t->SpeedButton2->isHidden());
    entra(estados::aprovador(), estados::senhaAprovador());
    t->Visualizar1->OnClick(t->Visualizar1);
    EXPECT_TRUE(t->PesagemLiberada());
    t->EncerraLiberacaoPesagem();
    EXPECT_TRUE(t->SpeedButton2->isHidden());
    EXPECT_FALSE(t->PesagemLiberada());
}

TEST_F(LotesTest, GeneratedWeighingsAreMarkedOnTheBatchAndItsPriceRows) {
    insereOrdem(9001, "AC", hojeLotes(), kLinha, "peso_morto = 1");
    loteLotes(9001, 9001, "", 1);
    loteLotes(9002, 9001, "", 2);
    preco(9001, 9001, "M", 9911, 2, 600, 600, 300);
    preco(9002, 9001, "M", 9921, 1, 300, 300, 280);
    carcacasComandos(9001, 2, 9001, "M");
    dataBase().execute("update orbek_pec.carcaca_pesagem set id_classificacao_pesagem = 9911 where id_lote_abate = 9001");
    carcacasComandos(9002, 1, 9101);
    TelaComandos t(9001);
    ASSERT_TRUE(t->Q_LoteAbate.Locate("ID_LOTE_ABATE", {db::Value(9001.0)}));
    EXPECT_EQ(t->Q_LoteAbate["PESAGEM_GERADA"].asString(), "M");
    ASSERT_TRUE(t->Q_LoteAbatePreco.Locate("ID_LOTE_ABATE_PRECO", {db::Value(9001.0)}));
    EXPECT_EQ(t->Q_LoteAbatePreco["ORIGEM_PESAGEM"].asString(), "M");
    ASSERT_TRUE(t->Q_LoteAbatePreco.Locate("ID_LOTE_ABATE_PRECO", {db::Value(9002.0)}));
    EXPECT_EQ(t->Q_LoteAbatePreco["ORIGEM_PESAGEM"].asString(), "");  // its class holds no generated row
    EXPECT_NE(t->cxGrid1->columnByField(QStringLiteral("ORIGEM_PESAGEM")), nullptr);
    ASSERT_TRUE(t->Q_LoteAbate.Locate("ID_LOTE_ABATE", {db::Value(9002.0)}));
    EXPECT_EQ(t->Q_LoteAbate["PESAGEM_GERADA"].asString(), "");
}
