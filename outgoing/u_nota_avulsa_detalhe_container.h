#pragma once
// TF_Nota_Avulsa_Detalhe_Container ("Detalhes Container"): one container line of a stand-alone note
// (service-order number, container number, container type), a row of the record form's
// Q_Container; the record form opens it with NovoRegistro or AlteraRegistro.
#include "forms/c_detail_grid2.h"
#include "platform/db/db.h"
#include "platform/ui/data_controls.h"

#include <QPointer>

namespace orbek {

class TF_Nota_Avulsa_Detalhe_Container : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Nota_Avulsa_Detalhe_Container(QWidget* Owner = nullptr);

    ui::DBEdit* DBEdit_NumeroOS;         // NUMERO_OS
    ui::DBEdit* DBEdit_NumeroContainer;  // NUMERO_CONTAINER
    ui::DBLookupComboBox* DBLookupComboBox_Tipo;  // TIPO_CONTAINER
    db::Query Q_TipoContainer;  // the view of container types
    db::DataSource DS_TipoContainer;

    // Binds the data controls to Ds (the record form's containers).
    void Liga(db::DataSource* Ds);
    // The base show step, then the container types opened.
    void FormShow(QObject* Sender) override;
};

extern QPointer<TF_Nota_Avulsa_Detalhe_Container> F_Nota_Avulsa_Detalhe_Container;

} // namespace orbek
