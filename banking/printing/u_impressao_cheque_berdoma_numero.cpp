#include "banking/printing/u_impressao_cheque_berdoma_numero.h"

#include "banking/printing/u_impressao_cheque_berdoma.h"
#include "platform/ui/text.h"

#include <QHBoxLayout>
#include <QIntValidator>

#include <climits>
#include <cmath>

namespace orbek {

ui::FormRef<TF_Impressao_Cheque_Berdoma_Numero> F_Impressao_Cheque_Berdoma_Numero;

TF_Impressao_Cheque_Berdoma_Numero::TF_Impressao_Cheque_Berdoma_Numero(QWidget* Owner) : TFilter(Owner) {
    using ui::u;
    setObjectName(QStringLiteral("F_Impressao_Cheque_Berdoma_Numero"));
    setCaption(u("Informe o número da cópia cheque..."));
    tela_ = qobject_cast<TF_Impressao_Cheque_Berdoma*>(Owner);
    auto* painel = new ui::Panel(this, QStringLiteral("Panel1"));
    auto* h = new QHBoxLayout(painel);
    RedivaSpinEdit1 = new ui::NumberEdit(painel, QStringLiteral("RedivaSpinEdit1"));
    RedivaSpinEdit1->setDecimals(0);
    RedivaSpinEdit1->setDisplayFormat(QStringLiteral("0"));
    RedivaSpinEdit1->setValidator(new QIntValidator(INT_MIN, INT_MAX, RedivaSpinEdit1));
    RedivaSpinEdit1->setValue(0);
    RedivaSpinEdit1->setFixedWidth(110);
    auto* rotulo = new ui::Label(painel, QStringLiteral("Label1"), u("Cópia"));
    rotulo->setBuddy(RedivaSpinEdit1);
    h->addWidget(rotulo);
    h->addWidget(RedivaSpinEdit1);
    h->addStretch(1);
    formLayout()->addWidget(painel);
    OnClose = [this](QObject* s, ui::CloseAction& a) { FormClose(s, a); };
}

int TF_Impressao_Cheque_Berdoma_Numero::Numero() const {
    return static_cast<int>(std::llround(RedivaSpinEdit1->asFloat()));
}

void TF_Impressao_Cheque_Berdoma_Numero::B_OKClick(QObject*) {
    setModalResult(ui::mrOk);
}

void TF_Impressao_Cheque_Berdoma_Numero::B_CancelaClick(QObject*) {
    setModalResult(ui::mrCancel);
}

void TF_Impressao_Cheque_Berdoma_Numero::FormClose(QObject*, ui::CloseAction&) {
    // Every way out other than OK counts as Cancel, which hands the number to the screen.
    if (ModalResult() == ui::mrOk) return;
    TF_Impressao_Cheque_Berdoma* tela = tela_ ? tela_.data() : F_Impressao_Cheque_Berdoma.data();
    if (tela) tela->inicial_copia = Numero();
}

} // namespace orbek
