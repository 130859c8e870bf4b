#pragma once
// TF_OrdemCompraDetalheRomaneioAbate ("Romaneio Abate"): the slaughter list of one batch, previewed
// from the purchase-order screen's slip command ("LAYOUT_N"). Every slaughtered head with its carcass
// weight and classification, the batch's balance from farm to plant, the slaughter occurrences, the
// summary of the dead-weight price rows and the negotiation values. The form itself is never shown;
// only the preview is. Generated weighings (origin "M") carry an "M" beside their weight.
#include "forms/c_print_form5.h"
#include "platform/db/db.h"
#include "platform/report/dataset_rows.h"
#include "platform/report/report.h"

#include <memory>

namespace orbek {

class TF_OrdemCompraDetalheRomaneioAbate : public TF_Print_Form5 {
    Q_OBJECT
public:
    explicit TF_OrdemCompraDetalheRomaneioAbate(QWidget* Owner = nullptr);
    ~TF_OrdemCompraDetalheRomaneioAbate() override;

    db::Query QRelatorio;     // one row per slaughter registration of the batch
    db::Query Q_Ocorrencias;  // occurrences with a kilogram discount
    db::Query Q_ResumoAbate;  // the batch's dead-weight price rows
    db::Query Q_Negociacao;   // price rows of the order's weight type, grouped (company switch)

    report::Report ppReport;

    // Opens the four queries for the batch and shows the report through the preview.
    void visualizarRomaneio(double id_lote_abate);
    // Opens the queries and lays the report out (what the preview shows).
    std::shared_ptr<report::Document> GeraDocumento(double id_lote_abate);

    // The negotiation rows as printed (gross, Funrural, Fundesa and net values computed per group).
    report::MemoryRows& LinhasNegociacao() { return linhasNegociacao_; }

private:
    void abreConsultas(double id_lote_abate);
    void montaRelatorio();
    void preencheNegociacao();
    void preencheResumo(report::Band& b);
    std::unique_ptr<report::DataSetRows> linhasOcorrencias_;
    std::unique_ptr<report::DataSetRows> linhasResumo_;
    report::MemoryRows linhasNegociacao_;
    double idLote_ = 0;
    bool geradas_ = false;  // the batch has generated weighings (origin "M")
    QString tituloNegociacao_, unidadeCompra_;
};

} // namespace orbek
