#pragma once
// TF_OrdemCompraFecharPrevisaoEscala ("Fechar Previsão de Abate"): closes or reopens the slaughter
// forecast of a production line on a day. The direction comes from the caption the list gives
// btnFechar (its forecast button's, after the current order's state); the day is the one in the
// edit, which the user may change.
#include "forms/c_single_form5.h"

#include <QDate>

namespace orbek {

class TF_OrdemCompraFecharPrevisaoEscala : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_OrdemCompraFecharPrevisaoEscala(QWidget* Owner = nullptr);

    QDate vDataAbate;
    double vIdLinhaProducao = 0;

    ui::Label* Label1;  // "Data Abate"
    ui::DateEdit* edtDataAbate;
    ui::SpeedButton* btnFechar;

    void FormShow(QObject* Sender) override;
    void B_SairClick(QObject* Sender) override;
    virtual void btnFecharClick(QObject* Sender);
};

extern ui::FormRef<TF_OrdemCompraFecharPrevisaoEscala> F_OrdemCompraFecharPrevisaoEscala;

} // namespace orbek
