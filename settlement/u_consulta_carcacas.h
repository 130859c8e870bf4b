#pragma once
// TF_ConsultaCarcacas: the classification listing of the carcasses of the settlement list's current
// order ("Consulta Classificação das Carcaças"): each completed weighing with its two half-carcass
// numbers and weights, typification, quality and weighing class.
#include "forms/c_single_form5.h"
#include "platform/db/db.h"
#include "platform/ui/data_grid.h"

namespace orbek {

class TF_ConsultaCarcacas : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ConsultaCarcacas(QWidget* Owner = nullptr);
    ~TF_ConsultaCarcacas() override;

    db::Query Q_Carcacas;
    db::DataSource DS_Carcacas;
    ui::CxGrid* cxGrid1;

    // The order whose carcasses are listed (the list's current row when the form is created).
    double OrdemCompra = 0;

    void FormShow(QObject* Sender) override;
};

} // namespace orbek
