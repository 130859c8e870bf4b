#pragma once
// TF_Impressao_Cheque_Berdoma_Numero ("Informe o número da cópia cheque..."): asks the first copy
// number before the cheque copies are written. OK ends with mrOk; Cancel, the window's close
// button and Esc end with mrCancel and copy the number typed into the cheque screen's
// inicial_copia.
#include "forms/c_filter.h"

#include <QPointer>

namespace orbek {

class TF_Impressao_Cheque_Berdoma;

class TF_Impressao_Cheque_Berdoma_Numero : public TFilter {
    Q_OBJECT
public:
    // Owner: the cheque screen (else the screen's global).
    explicit TF_Impressao_Cheque_Berdoma_Numero(QWidget* Owner = nullptr);

    ui::NumberEdit* RedivaSpinEdit1;  // "Cópia"

    int Numero() const;

    void B_OKClick(QObject* Sender) override;
    void B_CancelaClick(QObject* Sender) override;
    virtual void FormClose(QObject* Sender, ui::CloseAction& Action);

private:
    QPointer<TF_Impressao_Cheque_Berdoma> tela_;
};

extern ui::FormRef<TF_Impressao_Cheque_Berdoma_Numero> F_Impressao_Cheque_Berdoma_Numero;

} // namespace orbek
