#pragma once
// TF_ItemFaturamentoDetalheJustificativaAdiantamento ("Justificativa Adiantamento Acerto"): the
// reason for leaving the items screen while the rancher has advances not deducted. "C&onfirmar"
// writes it to the advance-change log of the settlement; the items screen reads
// gravouJustificativa.
#include "forms/c_single_form5.h"

namespace orbek {

class TF_ItemFaturamentoDetalheJustificativaAdiantamento : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ItemFaturamentoDetalheJustificativaAdiantamento(QWidget* Owner = nullptr);

    double IdAcerto = 0;  // the settlement justified
    bool Gravou = false;  // a justification was written

    ui::Memo* edtJustificativa;
    ui::SpeedButton* b_Confirmar;

    void FormShow(QObject* Sender) override;
    virtual void b_ConfirmarClick(QObject* Sender);
};

extern ui::FormRef<TF_ItemFaturamentoDetalheJustificativaAdiantamento> F_ItemFaturamentoDetalheJustificativaAdiantamento;

} // namespace orbek
