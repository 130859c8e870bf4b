#pragma once
// TF_ProcessarContabilizacaoInconsistencia: the list of accounting inconsistencies shown after an
// online-accounting failure (CTB_ONLINE), with its printed report.
#include "platform/db/db.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/form.h"

#include <memory>

namespace orbek {

class TF_ProcessarContabilizacaoInconsistencia : public ui::Form {
    Q_OBJECT
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget* Owner = nullptr);
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    ui::ToolBar* ToolBar1;
    ui::SpeedButton* B_Sair;
    ui::SpeedButton* B_Imprime;
    std::unique_ptr<db::Query> Q_Inconsistencia;
    std::unique_ptr<db::DataSource> DS_Inconsistencia;
    ui::DataGrid* cxGrid1;

    // Company name and period shown in the report header.
    QString sEmpresaContabil;
    QString sPeriodoContabil;

    void FormCreate(QObject* Sender);
    void FormShow(QObject* Sender);
    void B_SairClick(QObject* Sender);
    void B_ImprimeClick(QObject* Sender);
};

extern ui::FormRef<TF_ProcessarContabilizacaoInconsistencia> F_ProcessarContabilizacaoInconsistencia;

} // namespace orbek
