#pragma once
// TF_ProcessarContabilizacaoInconsistencia: the list of accounting inconsistencies shown after an
// online-accounting failure (CTB_ONLINE), with its printed report.
#include "forms/c_single_form5.h"
#include "platform/db/db.h"
#include "platform/ui/data_grid.h"

#include <memory>

namespace orbek {

class TRelatorioInconsistencia;

class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget* Owner = nullptr);
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    ui::SpeedButton* B_Imprime;
    std::unique_ptr<db::Query> Q_Inconsistencia;
    std::unique_ptr<db::DataSource> DS_Inconsistencia;
    ui::DataGrid* cxGrid1;

    // Company name and period shown in the report header.
    QString sEmpresaContabil;
    QString sPeriodoContabil;

    std::unique_ptr<TRelatorioInconsistencia> Relatorio;

    void FormCreate(QObject* Sender) override;
    void FormShow(QObject* Sender) override;
    void B_ImprimeClick(QObject* Sender);
    // Puts the company and the period into the report's header.
    void RelatorioBeforePrint();
};

extern ui::FormRef<TF_ProcessarContabilizacaoInconsistencia> F_ProcessarContabilizacaoInconsistencia;

} // namespace orbek
