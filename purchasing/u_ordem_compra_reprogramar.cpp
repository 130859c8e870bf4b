#include "purchasing/u_ordem_compra_reprogramar.h"

#include "platform/db/errors.h"
#include "platform/ui/clock.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"
#include "purchasing/ordem_compra_reprogramacao.h"
#include "purchasing/u_ordem_compra_fechamento.h"

#include <QGridLayout>

namespace orbek {

namespace {

db::DateTime dataReprogramacao(const QDate& d) { return db::DateTime::fromDate(d.year(), d.month(), d.day()); }

} // namespace

TF_OrdemCompraReprogramar::TF_OrdemCompraReprogramar(QWidget* AOwner, double AID)
    : TF_Single_Form5(AOwner), FIDOrdemCompraGado(AID) {
    setObjectName(QStringLiteral("F_OrdemCompraReprogramar"));
    setCaption(ui::u("Reprogramar para Nova Data de Abate"));
    setClientSize(360, 130);
    btnReprogramar = ToolBar1->addButton(QStringLiteral("btnReprogramar"), ui::u("&Reprogramar"),
                                         ui::u("Reprogramar ordem de compra para outra data de abate"));
    btnReprogramar->OnClick = ui::handler(this, &TF_OrdemCompraReprogramar::btnReprogramarClick);
    auto* corpo = new QWidget(this);
    auto* grade = new QGridLayout(corpo);
    lblDataAbate = new ui::Label(corpo, QStringLiteral("lblDataAbate"), ui::u("Nova Data de Abate"));
    edtDataAbate = new ui::DateEdit(corpo, QStringLiteral("edtDataAbate"));
    lblDataEmbarque = new ui::Label(corpo, QStringLiteral("lblDataEmbarque"), ui::u("Data Embarque"));
    edtDataEmbarque = new ui::DateEdit(corpo, QStringLiteral("edtDataEmbarque"));
    for (ui::DateEdit* e : {edtDataAbate, edtDataEmbarque}) {
        e->setFixedWidth(110);
        e->clearDate();
    }
    grade->addWidget(lblDataAbate, 0, 0);
    grade->addWidget(edtDataAbate, 0, 1);
    grade->addWidget(lblDataEmbarque, 1, 0);
    grade->addWidget(edtDataEmbarque, 1, 1);
    grade->setColumnStretch(2, 1);
    formLayout()->addWidget(corpo, 1);
}

void TF_OrdemCompraReprogramar::btnReprogramarClick(QObject*) {
    const QDate abate = edtDataAbate->Date();
    const QDate embarque = edtDataEmbarque->Date();
    if (const auto msg = ValidaDatasReprogramacao(abate, embarque, ui::workstationNow().date())) {
        ui::error(ui::u(*msg));
        return;
    }
    const db::DateTime novaData = dataReprogramacao(abate);
    try {
        VerificaOrdemReprogramavel(FIDOrdemCompraGado);
        if (ui::confirm(ui::u("Deseja mover a ordem de compra para nova data informada?")) != ui::mrYes) return;
        if (AlcadaCompraAtiva(FIDOrdemCompraGado)) VerificaCaixaReprogramacao(FIDOrdemCompraGado, novaData);
    } catch (const Refusal& r) {
        ui::showRefusal(r);
        return;
    }
    try {
        ReprogramaOrdemCompra(FIDOrdemCompraGado, novaData, dataReprogramacao(embarque));
    } catch (const std::exception& e) {
        ui::error(ui::u("Falha ao Reprogramar a Ordem de Compra!\rErro: ") + ui::u(e.what()));
        return;
    }
    setModalResult(ui::mrOk);
    Close();
}

} // namespace orbek
