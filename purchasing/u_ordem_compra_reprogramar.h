#pragma once
// TF_OrdemCompraReprogramar ("Reprogramar para Nova Data de Abate"): moves one order, in any
// situation, to a new slaughter date and loading date, with its instalments, after the date,
// slaughter and future-market checks and, where the company runs the daily purchase authority,
// the cash check of the instalments' new days.
#include "forms/c_single_form5.h"

namespace orbek {

class TF_OrdemCompraReprogramar : public TF_Single_Form5 {
    Q_OBJECT
public:
    TF_OrdemCompraReprogramar(QWidget* AOwner, double AID);

    ui::Label* lblDataAbate;     // "Nova Data de Abate"
    ui::DateEdit* edtDataAbate;
    ui::Label* lblDataEmbarque;  // "Data Embarque"
    ui::DateEdit* edtDataEmbarque;
    ui::SpeedButton* btnReprogramar;

    double IdOrdemCompraGado() const { return FIDOrdemCompraGado; }
    virtual void btnReprogramarClick(QObject* Sender);

private:
    double FIDOrdemCompraGado = 0;
};

} // namespace orbek
