// The justification dialogs: the cancellation's memo stored only by "Gravar", the reclassification
// motive required before OK, and the price justification read whichever button closed it.
#include "estados_fixture.h"

#include "platform/db/errors.h"
#include "platform/ui/messages.h"
#include "purchasing/u_ordem_compra_justificativa.h"

#include <QTimer>

using namespace orbek;
using namespace orbek::test::estados;

namespace {

// Runs f inside the next modal showing.
void durante(std::function<void()> f) { QTimer::singleShot(0, f); }

}  // namespace

TEST_F(EstadosTest, CancellationJustificationIsStoredOnlyByGravar) {
    insereOrdem(8801, "PE");
    Ordem o(8801);
    auto* j = ui::create<TF_JustificativaOrdemCompraGado>(nullptr, &o.M);
    EXPECT_EQ(j->B_Sair->text(), QString::fromUtf8("&Gravar"));
    // The action is queued before ShowModal because that call blocks; the zero timer can only fire
    // once the modal event loop runs.
    durante([j] {
        j->DBMemo1->setPlainText(QString::fromUtf8("Pecuarista desistiu da venda"));
        j->DBMemo1->commitData();
        j->B_Sair->Click();
    });
    j->ShowModal();
    j->Free();
    EXPECT_EQ(texto("select justificativa_cancelamento from orbek_pec.ordem_compra_gado where id_ordem_compra_gado = 8801"),
              "Pecuarista desistiu da venda");
    // Gravar has already saved the text, so nothing is pending, yet the order's query stays in
    // Edit for whoever opened the dialog.
    EXPECT_EQ(o.M.State(), db::DataSetState::Edit);
    EXPECT_FALSE(o.M.UpdatesPending());

    // Closed another way: the typed text does not reach the row, not even with its next save.
    auto* k = ui::create<TF_JustificativaOrdemCompraGado>(nullptr, &o.M);
    durante([k] {
        k->DBMemo1->setPlainText(QString::fromUtf8("Outro motivo"));
        k->DBMemo1->commitData();
        k->Close();
    });
    k->ShowModal();
    k->Free();
    EXPECT_EQ(o.M.FieldByName("JUSTIFICATIVA_CANCELAMENTO").asString(), "Pecuarista desistiu da venda");
    // Saving the order afterwards would carry along any discarded text still held in the edit
    // buffer, so the stored value is compared again after this save.
    o.M.Post();
    o.M.ApplyUpdates();
    EXPECT_EQ(texto("select justificativa_cancelamento from orbek_pec.ordem_compra_gado where id_ordem_compra_gado = 8801"),
              "Pecuarista desistiu da venda");
}

TEST_F(EstadosTest, ReclassificationMotiveIsRequiredAndStoredOnTheBatchPrice) {
    insereOrdem(8802, "AP");
    admin().execute("insert into orbek_pec.lote_abate (id_lote_abate, id_ordem_compra_gado) values (8802, 8802)");
    admin().execute("insert into orbek_pec.lote_abate_preco (id_lote_abate_preco, id_lote_abate, tipo_peso)"
                    " values (8802, 8802, 'M')");
    ui::ScriptedDialogs dialogos;
    auto* j = ui::create<TF_OrdemCompraDetalheJustificativa>(nullptr);
    // The dialog gets its price row through this field, so it has to be set before ShowModal.
    j->id_lote_abate_preco = 8802;
    bool ficouAberto = false;
    durante([&] {
        // Index 0 is chosen further down, which only selects something when the list offers at
        // least one motive.
        EXPECT_GT(j->DBLookupComboBox1->count(), 0);
        EXPECT_THROW(j->SpeedButton2Click(j->SpeedButton2), SilentAbort);
        // This is sampled between the refused OK and the accepted one, since the second click
        // closes the dialog and the state would be lost.
        ficouAberto = j->isVisible() && j->ModalResult() == ui::mrNone;
        j->DBLookupComboBox1->setCurrentIndex(0);
        j->SpeedButton2->Click();
    });
    EXPECT_EQ(j->ShowModal(), ui::mrOk);
    EXPECT_TRUE(ficouAberto);
    // Exactly one message: the refused OK showed it, and the accepted OK added none.
    ASSERT_EQ(dialogos.messages().size(), 1u);
    EXPECT_EQ(dialogos.last().text, QString::fromUtf8("É necessário informar a Justificativa! "));
    EXPECT_EQ(dialogos.last().type, ui::MsgType::Error);
    // The chosen key is read while the dialog still exists, because Free comes before the
    // comparison with the stored motive.
    const db::Value escolhido = j->DBLookupComboBox1->KeyValue();
    j->Free();
    EXPECT_EQ(texto("select id_motivo_reclassificacao from orbek_pec.lote_abate_preco where id_lote_abate_preco = 8802"),
              escolhido.toString());
    admin().execute("delete from orbek_pec.lote_abate where id_lote_abate = 8802");
}

TEST_F(EstadosTest, PriceJustificationKeepsItsTextWhicheverButtonClosesIt) {
    // The first pass closes with Confirmar, the second with Cancelar, each on a new dialog.
    for (const bool cancela : {false, true}) {
        auto* j = ui::create<TF_OrdemCompraJustificativaPreco>(nullptr);
        EXPECT_EQ(j->B_Sair->text(), QString::fromUtf8("&Confirmar"));
        EXPECT_EQ(j->bCancelar->text(), QString::fromUtf8("C&ancelar"));
        durante([j, cancela] {
            j->MemoJustificativa->setText(QString::fromUtf8("Animais de padrão exportação"));
            (cancela ? j->bCancelar : j->B_Sair)->Click();
        });
        j->ShowModal();
        // The memo is read after the modal loop ends but before Free. Since both buttons leave the
        // same text, the text alone does not tell a caller whether the user confirmed.
        EXPECT_EQ(j->MemoJustificativa->Text(), QString::fromUtf8("Animais de padrão exportação"));
        j->Free();
    }
}
