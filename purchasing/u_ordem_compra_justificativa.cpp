/*
 * Implements three dialogs that collect a reason, each keeping it in a different place. The
 * cancellation dialog edits the order row directly through a bound memo, so it remembers the old
 * text and puts it back unless the user saves. The reclassification dialog makes the user pick a
 * motive and writes it to a batch-price row with its own update. The price dialog stores nothing:
 * its text stays in the memo for the caller.
 */
#include "purchasing/u_ordem_compra_justificativa.h"
#include "platform/ui/text.h"

#include "platform/db/errors.h"
#include "platform/ui/messages.h"

#include <QVBoxLayout>

namespace orbek {

namespace {

using ui::u;
// One name serves the memo's binding, the value remembered at show and the restore at close, which
// must all touch the same column.
constexpr const char* kJustificativa = "JUSTIFICATIVA_CANCELAMENTO";
}  // namespace

// ---- Cancellation ----

TF_JustificativaOrdemCompraGado::TF_JustificativaOrdemCompraGado(QWidget* Owner, db::Query* M_Table)
    : TF_Single_Form5(Owner), ordem_(M_Table) {
    setObjectName("F_JustificativaOrdemCompraGado");
    setCaption(u("Justificativa Ordem de Compra Gado"));
    setClientSize(480, 260);
    B_Sair->setText(u("&Gravar"));
    // Without an order query the memo stays unbound, and the handlers below skip their work on the
    // row.
    if (ordem_) DS_OrdemCompra.setDataSet(ordem_);
    DBMemo1 = new ui::DBMemo(this, "DBMemo1");
    DBMemo1->setDataSource(&DS_OrdemCompra);
    DBMemo1->setDataField(kJustificativa);
    formLayout()->addWidget(DBMemo1, 1);
    OnClose = [this](QObject* s, ui::CloseAction& a) { FormClose(s, a); };
}

void TF_JustificativaOrdemCompraGado::FormShow(QObject* Sender) {
    TF_Single_Form5::FormShow(Sender);
    gravou_ = false;
    // Kept for FormClose, which needs the text as it was before the user typed.
    if (ordem_ && ordem_->Active()) justificativaAnterior_ = ordem_->FieldByName(kJustificativa).value();
    DBMemo1->setFocus();
}

void TF_JustificativaOrdemCompraGado::B_SairClick(QObject*) {
    // Must be set before Close(), because FormClose runs during it and would otherwise take the
    // save for a cancel and restore the old text.
    gravou_ = true;
    Close();
    if (!ordem_) return;
    // Post is valid only while the row is being edited or inserted. ApplyUpdates then sends the
    // cached change to the database, CommitUpdates clears it from the cache, and Edit reopens the
    // row for the caller.
    if (ordem_->State() == db::DataSetState::Edit || ordem_->State() == db::DataSetState::Insert) ordem_->Post();
    ordem_->ApplyUpdates();
    ordem_->CommitUpdates();
    ordem_->Edit();
}

void TF_JustificativaOrdemCompraGado::FormClose(QObject*, ui::CloseAction&) {
    if (gravou_ || !ordem_) return;
    // Closed without "Gravar": the typed text must not reach the row's next save.
    DBMemo1->setDataSource(nullptr);
    if (ordem_->State() == db::DataSetState::Edit || ordem_->State() == db::DataSetState::Insert) {
        db::Field& campo = ordem_->FieldByName(kJustificativa);
        // Written back only when the text differs, so an untouched field is not assigned again.
        if (!(campo.value() == justificativaAnterior_)) campo.setValue(justificativaAnterior_);
    }
}

// ---- Reclassification motive ----

TF_OrdemCompraDetalheJustificativa::TF_OrdemCompraDetalheJustificativa(QWidget* Owner) : TFilter5(Owner) {
    setObjectName("F_OrdemCompraDetalheJustificativa");
    setCaption(u("Justificativa"));
    setPosition(ui::FormPosition::ScreenCenter);
    setClientSize(420, 130);
    Q_MotivoReclassificacao.setName("Q_MotivoReclassificacao");
    Q_MotivoReclassificacao.SQL().setText(
        "select id_motivo_reclassificacao, descricao from orbek_pec.motivo_reclassificacao"
        " order by descricao");
    DS_MotivoReclassificacao.setDataSet(&Q_MotivoReclassificacao);
    auto* corpo = new QWidget(this);
    auto* linhas = new QVBoxLayout(corpo);
    Label1 = new ui::Label(corpo, "Label1", u("Informe a justificativa por modificar o valor unitário"));
    DBLookupComboBox1 = new ui::DBLookupComboBox(corpo, "DBLookupComboBox1");
    DBLookupComboBox1->setKeyField("ID_MOTIVO_RECLASSIFICACAO");
    DBLookupComboBox1->setListField("DESCRICAO");
    DBLookupComboBox1->setListSource(&DS_MotivoReclassificacao);
    linhas->addWidget(Label1);
    linhas->addWidget(DBLookupComboBox1);
    formLayout()->addWidget(corpo, 1);
    OnShow = ui::handler(this, &TF_OrdemCompraDetalheJustificativa::FormShow);
}

void TF_OrdemCompraDetalheJustificativa::FormShow(QObject*) {
    // Reopening brings in motives added since the last show. The index of -1 then drops the
    // previous choice, so the user must pick one each time.
    Q_MotivoReclassificacao.Close();
    Q_MotivoReclassificacao.Open();
    DBLookupComboBox1->reload();
    DBLookupComboBox1->setCurrentIndex(-1);
}

void TF_OrdemCompraDetalheJustificativa::SpeedButton2Click(QObject* Sender) {
    const db::Value motivo = DBLookupComboBox1->KeyValue();
    // The abort comes before both the update and the inherited click, so nothing is stored and the
    // dialog is not accepted.
    if (motivo.isNull()) {
        ui::error(u("É necessário informar a Justificativa! "));
        Abort();
    }
    db::Query q;
    q.SQL().setText(
        "update orbek_pec.lote_abate_preco set id_motivo_reclassificacao = :MOTIVO::double precision"
        " where id_lote_abate_preco = :ID_LOTE_ABATE_PRECO::double precision");
    q.ParamByName("MOTIVO").setValue(motivo);
    // The caller must set id_lote_abate_preco before the click, since it starts at 0 and alone
    // decides which row is updated.
    q.ParamByName("ID_LOTE_ABATE_PRECO").setAsFloat(id_lote_abate_preco);
    q.ExecSQL();
    // Comes last, so the dialog is accepted only after the update has run.
    TFilter5::SpeedButton2Click(Sender);
}

// ---- Price above the table ----

TF_OrdemCompraJustificativaPreco::TF_OrdemCompraJustificativaPreco(QWidget* Owner) : TF_Single_Form5(Owner) {
    setObjectName("F_OrdemCompraJustificativaPreco");
    setCaption(u("Justifique Negociação Acima da Tabela de Preços"));
    setClientSize(480, 260);
    B_Sair->setText(u("&Confirmar"));
    bCancelar = ToolBar1->addButton("bCancelar", u("C&ancelar"), u("Fechar a tela"));
    bCancelar->OnClick = ui::handler(this, &TF_OrdemCompraJustificativaPreco::bCancelarClick);
    MemoJustificativa = new ui::Memo(this, "MemoJustificativa");
    formLayout()->addWidget(MemoJustificativa, 1);
}

// Saves nothing and leaves the memo's text in place, as the cancel button does.
void TF_OrdemCompraJustificativaPreco::B_SairClick(QObject*) { Close(); }

void TF_OrdemCompraJustificativaPreco::bCancelarClick(QObject*) { Close(); }

} // namespace orbek
