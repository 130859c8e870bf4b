#pragma once
// TF_Titulo_Receber_Inconsistencias ("Detalhes Inconsistência"): the inconsistencies that the
// boleto batch recorded for the list's current title, read only.
#include "forms/c_detail_grid7.h"
#include "platform/db/db.h"
#include "platform/ui/data_grid.h"

namespace orbek {

class TF_Titulo_Receber_Inconsistencias : public TCF_DetailGrid7 {
    Q_OBJECT
public:
    explicit TF_Titulo_Receber_Inconsistencias(QWidget* Owner = nullptr);
    ~TF_Titulo_Receber_Inconsistencias() override;

    db::Query qryInconsistencia;
    db::DataSource dsInconsistencia;
    ui::DBGrid* grdInconsistencia;  // one read-only memo column "Inconsistência"
    double SequencialTituloReceber = 0;

    virtual void FormShow(QObject* Sender);
};

extern ui::FormRef<TF_Titulo_Receber_Inconsistencias> F_Titulo_Receber_Inconsistencias;

} // namespace orbek
