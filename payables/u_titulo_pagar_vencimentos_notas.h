#pragma once
// TF_Titulo_Pagar_Vencimentos_Notas_Entrada ("Vencimentos da Nota de Entrada"): the read-only list
// of an incoming note's payable titles with what is open and settled on each.
#include "forms/c_single_form5.h"
#include "platform/db/db.h"
#include "platform/ui/data_grid.h"

namespace orbek {

class TF_Titulo_Pagar_Vencimentos_Notas_Entrada : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_Vencimentos_Notas_Entrada(QWidget* Owner = nullptr);

    int pb_Sequencial_Nota_Entrada = 0;
    ui::DBGrid* DBGrid1;
    db::Query Q_VencimentosNotaEntrada;  // SEQUENCIAL_NOTA_ENTRADA
    db::DataSource DS_VencimentosNotaEntrada;

    // Reopens the titles of the note.
    void Abre();
};

} // namespace orbek
