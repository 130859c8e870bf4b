#pragma once
// TF_Consult_Form5: the consultation base form (search, details, print and chart buttons).
#include "forms/c_single_form5.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/print_dialog.h"

namespace orbek {

class TF_Consult_Form5 : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Consult_Form5(QWidget* Owner = nullptr);

    QWidget* ToolButton1;  // divider after B_Sair
    ui::SpeedButton* B_Localiza;
    ui::SpeedButton* b_detalhe;
    ui::SpeedButton* b_imprime;
    ui::SpeedButton* b_grafico;  // hidden
    ui::PrintDialog* PrintDialog1;

    // Clears the active control, so that the exit handler of the control being edited runs before
    // a derived search starts (and can stop it).
    virtual void B_LocalizaClick(QObject* Sender);
    // Title-click sort of the query behind a grid; derived screens bind it to their grids.
    virtual void CliqueTitulo(ui::GridColumn* Column);
};

} // namespace orbek
