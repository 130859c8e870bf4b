#pragma once
// TF_RSaldoDisponivelVencimento: the available balance by due date ("ABT050"). For one company and
// a period it prints the daily cash authority: per day the forecast cash, what was bought and
// invoiced against it, what was paid and the cash still available; the analytic layout breaks
// every day down into the order instalments, open payable titles and payments behind it. Opened by
// the export Ex_F_RSaldoDisponivelVencimento into F_RSaldoDisponivelVencimento.
#include "forms/c_print_form5.h"
#include "platform/db/db.h"
#include "platform/ui/data_controls.h"
#include "platform/report/dataset_rows.h"

#include <QRadioButton>

#include <memory>

namespace orbek {

class TF_RSaldoDisponivelVencimento : public TF_Print_Form5 {
    Q_OBJECT
public:
    explicit TF_RSaldoDisponivelVencimento(QWidget* Owner = nullptr);
    ~TF_RSaldoDisponivelVencimento() override;

    db::Query Q_empresa;     // the companies the user may see, plus 0 "< Todas >"
    db::Query Q_Sintetico;   // one row per daily row of the period
    db::Query Q_TotalGeral;  // the sums of those rows
    db::Query Q_Analitico;   // the days broken down into orders, titles and payments
    db::DataSource DS_empresa;

    ui::Label* Label1;  // "Empresa"
    ui::DBLookupComboBox* DBLookupComboBox1;
    ui::Label* Label2;  // "Período"
    ui::DateEdit* RedivaDateTimeEdit1;
    ui::DateEdit* RedivaDateTimeEdit2;
    ui::Label* Label3;  // "Opções"
    QRadioButton* rbSintetico;
    QRadioButton* rbAnalitico;

    report::Report Relatorio;           // synthetic layout over Q_Sintetico
    report::Report RelatorioAnalitico;  // analytic layout over Q_Analitico

    void FormShow(QObject* Sender) override;
    void B_VisualizaClick(QObject* Sender) override;
    void B_ImprimeClick(QObject* Sender) override;
    void RelatorioBeforePrint(report::Report& Report);
    void RelatorioAnaliticoBeforePrint(report::Report& Report);

    // The report routine: checks the period, opens the totals and the chosen layout's query and
    // previews (Imprimir false) or prints it. Refusals end in the silent abort after their box.
    void GeraRelatorio(bool Imprimir);
    // Steps 1 to 4 up to the output: the checks and the queries of the chosen layout, left open
    // on their first row; the chosen layout's query.
    db::Query& AbreConsultas();

    // The chosen layout laid out over its open query (what preview and printing show).
    std::shared_ptr<report::Document> GeraDocumento();

private:
    void montaLayout(report::Report& R, bool Analitico);
    void preencheCabecalho(report::Report& R);
    std::unique_ptr<report::DataSetRows> linhasSintetico_;
    std::unique_ptr<report::DataSetRows> linhasAnalitico_;
    bool logotipoCarregado_ = false;
};

extern ui::FormRef<TF_RSaldoDisponivelVencimento> F_RSaldoDisponivelVencimento;

} // namespace orbek
