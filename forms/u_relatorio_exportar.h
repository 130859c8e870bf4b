#pragma once
// TF_RelatorioExportar: the small export dialog of the report screens: a format (Excel or PDF)
// and a path; "Salvar" writes the data set to a workbook or the report to a PDF file and the
// dialog stays open for further exports.
#include "forms/c_consult_form5.h"
#include "platform/db/dataset.h"
#include "platform/report/report.h"

namespace orbek {

class TF_Print_Form5;

class TF_RelatorioExportar : public TF_Consult_Form5 {
    Q_OBJECT
public:
    explicit TF_RelatorioExportar(QWidget* Owner = nullptr);
    ~TF_RelatorioExportar() override;

    ui::Label* Label1;  // "Formato"
    ui::ComboBox* cxComboFormaExportar;
    ui::Label* Label2;  // "Caminho"
    ui::Edit* caminho;
    ui::SpeedButton* b_arquivo;

    db::DataSet* Q_Registro = nullptr;
    report::Report* ppRelatorio = nullptr;
    int NumeroTotalColunas = 0;  // not used by the dialog

    void FormCreate(QObject* Sender) override;
    void FormShow(QObject* Sender) override;
    void FormDestroy(QObject* Sender) override;
    void b_arquivoClick(QObject* Sender);
    void B_LocalizaClick(QObject* Sender) override;

    // The hidden print form whose export methods the dialog uses.
    TF_Print_Form5* formImpressao() const { return impressao_; }

private:
    TF_Print_Form5* impressao_ = nullptr;
};

} // namespace orbek
