#pragma once
// TF_Relatorio_Default: the older standard page frame of the run-time reports (logo, title,
// system name, issue date, page number); not printed when there are no rows.
#include "forms/u_relatorio_default5.h"
#include "platform/db/dataset.h"

namespace orbek {

// A caption label of a run-time listing: one line (5 units high) at the given place, bold when
// asked.
report::Label& RotuloRelatorio(report::Band& Banda, const QString& Texto, double Left, double Top, double Width,
                               bool Negrito = false);

class TF_Relatorio_Default : public report::Report {
public:
    TF_Relatorio_Default();
    ~TF_Relatorio_Default() override;

    const ItensMoldura Moldura;
    report::Band& QRBand2;  // page header
    report::Image* QRImage1;
    report::Label* QRLabel1;
    report::Line* QRShape1;
    report::Band& QRBand4;  // page footer
    report::Line* QRShape2;
    report::Label* QRLabel4;
    report::Label* QRLabel5;
    report::SystemData* QRSysData1;
    report::Label* QRLabel6;
    report::SystemData* QRSysData2;

    void F_Relatorio_DefaultBeforePrint(report::Report& Sender);
    // Generates the pages and shows them in the preview window.
    void Preview();
    // The same over the rows of a data set (the report's data for the run).
    void Preview(db::DataSet& Linhas);
};

} // namespace orbek
