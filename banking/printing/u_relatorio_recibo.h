#pragma once
// TF_Relatorio_Recibo (F_Relatorio_Recibo): "Impressão de Recibos", the print form of the receipts of
// the cheques selected in the cheque screen's grid. "&Visualiza" asks for the printer once and
// previews; "&Imprime" asks twice and prints.
#include "forms/c_print_form.h"

#include <QString>

namespace orbek {

class TF_Relatorio_Recibo : public TF_Print_Form {
    Q_OBJECT
public:
    explicit TF_Relatorio_Recibo(QWidget* Owner = nullptr);
    ~TF_Relatorio_Recibo() override;

    // The one handler of both buttons; the button is the Sender.
    void B_VisualizaClick(QObject* Sender) override;
    void B_ImprimeClick(QObject* Sender) override;

    // The movements of the rows selected in the cheque screen's grid, separated by ",", in the
    // work table's order (the last selection made).
    QString clausula_in;
};

extern ui::FormRef<TF_Relatorio_Recibo> F_Relatorio_Recibo;

} // namespace orbek
