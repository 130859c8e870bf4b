#pragma once
// The slaughter slip of layout M (ppLayout_M, letter): the carcasses of one batch per species with
// their halves in kilograms and arrobas (kg / 15 cut to 4 decimals, then rounded to 3), and the
// summaries per species (class, typification, quality), the batch's total, the animals' values and
// the condemned carcasses. Generated weighings carry an "M".
#include "platform/db/db.h"
#include "platform/report/dataset_rows.h"
#include "platform/report/report.h"

#include <QObject>

#include <memory>

namespace orbek {

class TRelatorioRomaneioAbateM : public QObject {
    Q_OBJECT
public:
    explicit TRelatorioRomaneioAbateM(QObject* Owner = nullptr);
    ~TRelatorioRomaneioAbateM() override;

    db::Query Q_LayoutM;            // one row per carcass weighing of the batch
    db::Query Q_TotalGeral;         // per species, sanitary slaughters included
    db::Query Q_Classificacao;      // per species, class and unit value (price rows)
    db::Query Q_Tipificacao;        // per species and typification (halves apart)
    db::Query Q_Qualidade;          // per species and quality (halves apart)
    db::Query Q_TotalGeral_Classi;  // the price rows' totals
    db::Query Q_Animais_Detalhe;    // value of the animals per species
    db::Query Q_Condenados;         // condemned carcasses
    report::Report ppLayout_M;

    // Opens the batch's data; false when there is no carcass to print.
    bool Abre(double IdLoteAbate);
    // Lays the report out over the open queries.
    std::shared_ptr<report::Document> GeraDocumento();

private:
    void monta();
    std::vector<std::unique_ptr<report::DataSetRows>> linhas_;
};

}  // namespace orbek
