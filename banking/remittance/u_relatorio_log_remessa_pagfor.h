#pragma once
// TF_Relatorio_Log_Remessa_Pagfor (F_Relatorio_Log_Remessa_Pagfor): the validation log of a
// remittance run, "Inconsistências Arquivo Remessa Pag-For". The run fills the three header labels,
// opens Q_Relatorio on its own lines and previews the report.
#include "forms/u_relatorio_default.h"
#include "platform/db/query.h"

namespace orbek {

class TF_Relatorio_Log_Remessa_Pagfor : public TF_Relatorio_Default {
public:
    // Q_Relatorio reads the log on the log's connection.
    explicit TF_Relatorio_Log_Remessa_Pagfor(db::Database& Conexao);
    ~TF_Relatorio_Log_Remessa_Pagfor() override;

    report::Label* QRLabel2;   // "Empresa: ..."
    report::Label* QRLabel3;   // "Data Pagamento: ..."
    report::Label* QRLabel11;  // "Número Pagamento: ..."
    // The lines of one run (parameter execucao) of the session, in the order they were written,
    // with the title's number and the supplier's name (both outer-joined).
    db::Query Q_Relatorio;

    // Generates the pages over Q_Relatorio and shows them in the preview window.
    void Visualiza();
};

} // namespace orbek
