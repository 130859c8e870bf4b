#pragma once
// The printed list of accounting inconsistencies ("Relação Inconsistências Contabilização") of
// the inconsistency screen: its report `Relatorio`, over the screen's query Q_Inconsistencia.
#include "platform/db/dataset.h"
#include "platform/report/report.h"

class QWidget;

namespace orbek {

class TRelatorioInconsistencia : public report::Report {
public:
    TRelatorioInconsistencia();
    ~TRelatorioInconsistencia() override;

    report::Label* pplbEmpresa;
    report::Label* pplbPeriodo;

    // Generates the pages over the rows of Q_Inconsistencia (every column of
    // orbek_fis.inconsistencia_contabilizacao) and sends them to the printer the user picks in the
    // print dialog. False when the user cancelled.
    bool Imprime(db::DataSet& Q_Inconsistencia, QWidget* Parent = nullptr);
};

} // namespace orbek
