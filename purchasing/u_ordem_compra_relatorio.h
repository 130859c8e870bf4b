#pragma once
// The documents of a purchase order that the order list prints: the order document ppReport1
// (the one previewed, e-mailed and kept for a future-market acceptance) and the approval
// attachment ppReportAnexo (with price-table values, negotiated prices and payment terms), with
// the four queries behind them. One set belongs to each list screen (DocumentosOrdemCompra).
#include "platform/db/db.h"
#include "platform/report/dataset_rows.h"
#include "platform/report/report.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace orbek {

class TF_OrdemCompra;

class TOrdemCompraDocumentos : public QObject {
    Q_OBJECT
public:
    explicit TOrdemCompraDocumentos(QObject* Owner = nullptr);
    ~TOrdemCompraDocumentos() override;

    db::Query Q_Relatorio;              // one row per item of the order
    db::Query Q_RelatorioAdiantamento;  // the order's advances
    db::Query QNegociacaoEspecie;       // negotiated prices per species
    db::Query Q_Forma_Pagamento;        // payment terms

    report::Report ppReport1;      // order document
    report::Report ppReportAnexo;  // approval attachment

    // Opens the order data for an order (Q_Relatorio), or all four queries.
    void AbreRelatorio(double IdOrdemCompraGado);
    void AbreConsultas(double IdOrdemCompraGado);
    void FechaConsultas();

    // Lays the report out over Q_Relatorio (open) and writes it to a PDF file of the private
    // temporary folder (Caminho), without any dialog. The file is written into a new file of that
    // folder and then renamed over its final name, so a file or link already standing at that name
    // is replaced, never written through. The path written, or none when the report produced no
    // page.
    std::optional<QString> GravaPdf(report::Report& Relatorio, const QString& Caminho);

    // Loads the logo of the session's company into the order document once per list; errors are
    // ignored.
    void CarregaLogotipo();

private:
    void montaRelatorio1();
    void montaAnexo();
    void montaCabecalhoGrupo(report::Band& b, bool anexo);
    void montaRodapeGrupo(report::Band& b, bool anexo);
    void antesRodapeGrupo(report::Band& b);

    std::unique_ptr<report::DataSetRows> linhasAdiantamento_;
    std::unique_ptr<report::DataSetRows> linhasNegociacao_;
    std::unique_ptr<report::DataSetRows> linhasFormaPagamento_;
    report::SubReport* subAdiantamento1_ = nullptr;
    bool logotipoCarregado_ = false;
};

// The document set of a list screen, created on first use and freed with the list.
TOrdemCompraDocumentos& DocumentosOrdemCompra(TF_OrdemCompra& Lista);

} // namespace orbek
