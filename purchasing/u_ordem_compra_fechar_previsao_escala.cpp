#include "purchasing/u_ordem_compra_fechar_previsao_escala.h"

#include "platform/db/errors.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"
#include "purchasing/previsao_escala_regras.h"

#include <QHBoxLayout>

namespace orbek {

ui::FormRef<TF_OrdemCompraFecharPrevisaoEscala> F_OrdemCompraFecharPrevisaoEscala;

TF_OrdemCompraFecharPrevisaoEscala::TF_OrdemCompraFecharPrevisaoEscala(QWidget* Owner) : TF_Single_Form5(Owner) {
    setObjectName(QStringLiteral("F_OrdemCompraFecharPrevisaoEscala"));
    setCaption(ui::u("Fechar Previsão de Abate"));
    setClientSize(340, 110);
    btnFechar = ToolBar1->addButton(QStringLiteral("btnFechar"), ui::u("&Fechar Escala"), ui::u("Fechar a tela"));
    btnFechar->OnClick = ui::handler(this, &TF_OrdemCompraFecharPrevisaoEscala::btnFecharClick);
    auto* corpo = new QWidget(this);
    auto* linha = new QHBoxLayout(corpo);
    Label1 = new ui::Label(corpo, QStringLiteral("Label1"), ui::u("Data Abate"));
    edtDataAbate = new ui::DateEdit(corpo, QStringLiteral("edtDataAbate"));
    edtDataAbate->setFixedWidth(110);
    linha->addWidget(Label1);
    linha->addWidget(edtDataAbate);
    linha->addStretch(1);
    formLayout()->addWidget(corpo, 1);
}

void TF_OrdemCompraFecharPrevisaoEscala::FormShow(QObject* Sender) {
    TF_Single_Form5::FormShow(Sender);
    edtDataAbate->setDate(vDataAbate);
}

void TF_OrdemCompraFecharPrevisaoEscala::B_SairClick(QObject* Sender) {
    TF_Single_Form5::B_SairClick(Sender);
    Close();
}

void TF_OrdemCompraFecharPrevisaoEscala::btnFecharClick(QObject*) {
    const QDate d = edtDataAbate->Date();
    if (!d.isValid()) {
        ui::warning(ui::u("É Necessário informar a Data do Abate!"));
        return;
    }
    const db::DateTime dia = db::DateTime::fromDate(d.year(), d.month(), d.day());
    const bool fechar = btnFechar->text() == ui::u("&Fechar Previsão Abate");
    try {
        if (fechar) {
            if (ui::confirm(ui::u("Deseja Fechar a Previsão da Escala de Abate?")) != ui::mrYes) return;
            VerificaFechamentoPrevisao(vIdLinhaProducao, dia);
        } else {
            if (ui::confirm(ui::u("Deseja Reabrir a Previsão da Escala de Abate?")) != ui::mrYes) return;
            VerificaReaberturaPrevisao(vIdLinhaProducao, dia);
        }
    } catch (const Refusal& r) {
        ui::showRefusal(r);
        return;
    }
    try {
        if (fechar) FechaPrevisaoEscala(vIdLinhaProducao, dia);
        else ReabrePrevisaoEscala(vIdLinhaProducao, dia);
    } catch (const std::exception& e) {
        ui::warning(ui::u("Erro ao Fechar Escala: ") + ui::u(e.what()));
        return;
    }
    Close();
}

} // namespace orbek
