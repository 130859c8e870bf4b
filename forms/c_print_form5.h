#pragma once
// TF_Print_Form5: the base of the newer report screens. The user sets a report's parameters and
// views, prints or exports it; the derived screen builds the report in its own B_VisualizaClick
// and B_ImprimeClick, which the base guards against a second click while one runs. The base also
// offers the preview window and the export of a data set to a workbook or of a report to PDF.
#include "forms/c_global_form5.h"
#include "platform/db/dataset.h"
#include "platform/report/report.h"
#include "platform/ui/language.h"
#include "platform/ui/print_dialog.h"

namespace orbek {

// The double-click guard of the print bases: the click handlers bound when the form is created
// run one at a time; a click while one runs stops silently.
class GuardaClique {
public:
    // Keeps the handlers bound to the buttons now and binds the guard in their place.
    void instala(ui::Form* form, std::initializer_list<ui::SpeedButton*> botoes);
    bool BotaoClicado = false;
    // The kept handlers, by button.
    ui::NotifyEvent handlerOf(const ui::SpeedButton* botao) const;

private:
    std::vector<std::pair<ui::SpeedButton*, ui::NotifyEvent>> filhos_;
};

// The window of both print bases: caption "Relatorio", single border with the system menu only,
// centred, key preview on.
void preparaFormImpressao(ui::Form& Form);

class TF_Print_Form5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_Print_Form5(QWidget* Owner = nullptr);
    ~TF_Print_Form5() override;

    ui::SpeedButton* B_Visualiza;
    ui::SpeedButton* B_Imprime;
    ui::SpeedButton* B_Exportar;  // hidden
    ui::SpeedButton* B_Envia;     // hidden
    ui::SpeedButton* B_Sair;
    QWidget* ToolButton1;
    ui::PrintDialog* PrintDialog1;
    ui::Translation* siLang_F_Print_Form5;

    // Left to the derived screens.
    db::DataSet* MainTable = nullptr;
    report::Report* ppRelatorio = nullptr;
    int QuantidadeColunas = 0;
    int forma_exportar = 0;
    QString caminho;

    virtual void FormCreate(QObject* Sender);
    virtual void FormShow(QObject* Sender);
    virtual void FormKeyPress(QObject* Sender, QChar& Key);
    // Empty: the derived screen builds and shows or prints its report.
    virtual void B_VisualizaClick(QObject* Sender);
    virtual void B_ImprimeClick(QObject* Sender);
    // Opens the print dialog (for a derived screen that adds a B_Configura button).
    virtual void B_ConfiguraClick(QObject* Sender);
    virtual void B_SairClick(QObject* Sender);
    virtual void ToolButton6Click(QObject* Sender);

    // Shows the report in the preview window; the window goes afterwards, also after an error.
    void Preview(QObject* Sender, report::Report& Report);
    // Writes the data set's rows to a workbook at caminho (first sheet "Relatório": field names,
    // then one row per record), offers to open it; failures show "Erro ao Gerar Arquivo! ...".
    void exportar_excel2(db::DataSet& Q_Registro, const QString& caminho);
    // The same rows with column widths fitted to the texts and values typed by what their text
    // reads as (number, date, text); columns 1..NumeroTotalColunas (0: every field).
    void exportar_excel(db::DataSet& Q_Registro, const QString& caminho, int NumeroTotalColunas);
    // Prints the report to a PDF file at caminho, asking first when the file exists.
    void exportar_pdf(report::Report& ppRelatorio, const QString& caminho);
    // Opens the export dialog for the data set and the report.
    void exportar_relatorio(db::DataSet* Q_Registro, report::Report* ppRelatorio, int NumeroTotalColunas);

    bool BotaoClicado() const { return guarda_.BotaoClicado; }

private:
    GuardaClique guarda_;
};

// Opens a written workbook with the desktop's spreadsheet program; when none starts, says so.
void AbrePlanilha(const QString& Arquivo);

} // namespace orbek
