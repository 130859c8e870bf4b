#pragma once
// TF_Impressao_Cheque_Modifica_Berdoma ("Modificar Cheque"): changes the payee of the cheque
// screen's current work row before printing; number and amount are shown only.
#include "forms/c_detail_grid.h"
#include "platform/ui/data_controls.h"

namespace orbek {

class TF_Impressao_Cheque_Berdoma;

class TF_Impressao_Cheque_Modifica_Berdoma : public TF_Detail_Grid {
    Q_OBJECT
public:
    // Owner: the cheque screen, whose print list the edits show (else the screen's global).
    explicit TF_Impressao_Cheque_Modifica_Berdoma(QWidget* Owner = nullptr);

    ui::DBEdit* DBEdit1;  // "Nº": DOCUMENTO
    ui::DBEdit* DBEdit3;  // "Valor": VALOR
    ui::DBEdit* DBEdit2;  // "Nominal": NOMINAL
};

} // namespace orbek
