/*
 * Takes the written justification for one settlement and hands it to
 * GravaJustificativaAdiantamento. IdAcerto has to be filled in before the user confirms, because
 * this form only reads it. Each showing starts with an empty memo and lowered flags. Gravou and
 * the items screen's gravouJustificativa go up only after the write returns without an exception,
 * and then the form closes.
 */
#include "settlement/u_item_faturamento_detalhe_justificativa_adiantamento.h"

#include "platform/db/errors.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"
#include "settlement/adiantamento_acerto_regras.h"
#include "settlement/u_item_faturamento_detalhe.h"

namespace orbek {

ui::FormRef<TF_ItemFaturamentoDetalheJustificativaAdiantamento> F_ItemFaturamentoDetalheJustificativaAdiantamento;

TF_ItemFaturamentoDetalheJustificativaAdiantamento::TF_ItemFaturamentoDetalheJustificativaAdiantamento(QWidget* Owner)
    : TF_Single_Form5(Owner) {
    setObjectName(QStringLiteral("F_ItemFaturamentoDetalheJustificativaAdiantamento"));
    setCaption(ui::u("Justificativa Adiantamento Acerto"));
    setClientSize(520, 240);
    b_Confirmar = ToolBar1->addButton(QStringLiteral("b_Confirmar"), QStringLiteral("C&onfirmar"),
                                      ui::u("Confirma gravação da justificativa"));
    B_Sair->setText(QStringLiteral("&Cancelar"));
    edtJustificativa = new ui::Memo(this, QStringLiteral("edtJustificativa"));
    edtJustificativa->setMaxLength(400);
    formLayout()->addWidget(edtJustificativa, 1);
    b_Confirmar->OnClick = ui::handler(this, &TF_ItemFaturamentoDetalheJustificativaAdiantamento::b_ConfirmarClick);
    F_ItemFaturamentoDetalheJustificativaAdiantamento = this;
}

void TF_ItemFaturamentoDetalheJustificativaAdiantamento::FormShow(QObject* Sender) {
    TF_Single_Form5::FormShow(Sender);
    // The same instance can be shown again, so a text or a raised flag from an earlier showing
    // would otherwise pass for an answer to this one.
    edtJustificativa->setText({});
    Gravou = false;
    if (TF_ItemFaturamentoDetalhe* i = F_ItemFaturamentoDetalhe) i->gravouJustificativa = false;
}

void TF_ItemFaturamentoDetalheJustificativaAdiantamento::b_ConfirmarClick(QObject*) {
    try {
        GravaJustificativaAdiantamento(IdAcerto, edtJustificativa->Text().toStdString());
    } catch (const Refusal& r) {
        // A refusal leaves the form open with the typed text and both flags still false. Focus
        // returns to the memo just for a Warning; other exceptions pass through.
        ui::showRefusal(r);
        if (r.kind() == Refusal::Kind::Warning) edtJustificativa->setFocus();
        return;
    }
    Gravou = true;
    if (TF_ItemFaturamentoDetalhe* i = F_ItemFaturamentoDetalhe) i->gravouJustificativa = true;
    Close();
}

} // namespace orbek
