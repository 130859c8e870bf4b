#pragma once
// The slaughter slip of layout H (rbRelatorioRomaneioAbate, A4): the carcasses of one batch or of
// several, one line per animal with its two half-carcasses numbered 2n − 1 and 2n, the batch's
// totals, and the summaries per species, class, typification and quality and per species. Each
// batch starts a page; the summaries group by batch. Generated weighings carry an "M".
#include "platform/db/db.h"
#include "platform/report/dataset_rows.h"
#include "platform/report/report.h"

#include <QObject>

#include <memory>
#include <vector>

namespace orbek {

class TRelatorioRomaneioAbateH : public QObject {
    Q_OBJECT
public:
    explicit TRelatorioRomaneioAbateH(QObject* Owner = nullptr);
    ~TRelatorioRomaneioAbateH() override;

    db::Query Q_RomaneioAbate;          // one row per carcass weighing of the batches
    db::Query Q_ResumoRomaneioAbate;    // per species, class, typification and quality
    db::Query Q_ResumoRomaneioAbate2;   // per species
    report::Report rbRelatorioRomaneioAbate;

    // Opens the three queries for the batches; false when there is no carcass to print. PorOrdem:
    // the batches print as one list (one numbering, one set of totals and summaries, the batch
    // numbers joined), as the settlement e-mail attaches it for the whole order.
    bool Abre(const std::vector<double>& Lotes, bool PorOrdem = false);
    // Lays the report out over the open queries.
    std::shared_ptr<report::Document> GeraDocumento();

private:
    void monta();
    std::unique_ptr<report::DataSetRows> linhasResumo_, linhasResumo2_;
};

}  // namespace orbek
