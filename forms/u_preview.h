#pragma once
// TF_Preview: the report preview window. A print screen creates it, calls Execute with its
// report and releases it; the pages are generated once, so page count and jumps are known.
#include "platform/report/report.h"
#include "platform/report/viewer.h"
#include "platform/ui/form.h"

#include <functional>
#include <memory>

namespace orbek {

class TF_Preview : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Preview(QWidget* Owner = nullptr);
    ~TF_Preview() override;

    report::Viewer* ppViewer1;
    ui::Panel* Panel1;
    ui::Label* L_Status;
    ui::ToolBar* ToolBar1;
    ui::SpeedButton* B_Sair;
    ui::SpeedButton* B_Imprime;
    QWidget* ToolButton7;
    ui::Panel* Panel4;
    ui::GroupBox* Panel2;  // "Paginação"
    ui::SpeedButton* SpeedButton3;
    ui::SpeedButton* SpeedButton4;
    ui::NumberEdit* NumEdit1;
    ui::SpeedButton* SpeedButton5;
    ui::SpeedButton* SpeedButton6;
    ui::GroupBox* Panel3;  // "Zoom"
    ui::ComboBox* RedivaComboBox1;
    // Saves the pages as a PDF file; shown only for the run-time listings, whose preview offers it.
    ui::SpeedButton* B_Salvar;
    ui::PopupMenu* PopupMenu1;
    ui::MenuItem* Imprime1;
    ui::MenuItem* N1;
    ui::MenuItem* Irparapgina1;
    ui::MenuItem* Zoom1;
    ui::MenuItem* N3;
    ui::MenuItem* Sair1;

    // Generates the report's pages, binds them to the viewer and shows the preview modally.
    // A report that cannot be generated raises its error before anything is shown.
    void Execute(report::Report& Report);
    // Shows pages already generated.
    void Execute(std::shared_ptr<const report::Document> Document);

    // Zoom item selected when the window shows (0: "Largura da Página"; the listings use 1).
    int ZoomInicial = 0;

    void FormShow(QObject* Sender);
    void SpeedButton1Click(QObject* Sender);
    void SpeedButton2Click(QObject* Sender);
    void SpeedButton3Click(QObject* Sender);
    void SpeedButton4Click(QObject* Sender);
    void SpeedButton5Click(QObject* Sender);
    void SpeedButton6Click(QObject* Sender);
    void NumEdit1Enter(QObject* Sender);
    void NumEdit1Exit(QObject* Sender);
    void NumEdit1KeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void ppViewer1StatusChange(QObject* Sender);
    void ppViewer1PageChange(QObject* Sender);
    void RedivaComboBox1Change(QObject* Sender);
    void B_ImprimeClick(QObject* Sender);
    void B_SairClick(QObject* Sender);
    void B_SalvarClick(QObject* Sender);
    void Imprime1Click(QObject* Sender);
    void Irparapgina1Click(QObject* Sender);
    void Zoom1Click(QObject* Sender);
    void Sair1Click(QObject* Sender);

    bool Executed() const { return Executed_; }
    // Called once the pages were printed (the print dialog accepted) or saved as a file: what a
    // caller marks as printed waits for it, not for the preview to close.
    std::function<void()> AoEntregar;

private:
    bool Executed_ = false;
};

// Asks "O Arquivo informado já existe. ... Deseja sobrescrever o arquivo existente?" when the file
// exists; false when the user answers No (nothing may be written).
bool ConfirmaSobrescrita(const QString& Arquivo);

// The preview that the print screens create.
extern ui::FormRef<TF_Preview> F_Preview;

// Shows pages in a preview window made for them (held in F_Preview while it shows) and released
// afterwards, also after an error. Ajusta sets the window up before it shows.
void MostraPreview(QWidget* Owner, std::shared_ptr<const report::Document> Document,
                   const std::function<void(TF_Preview&)>& Ajusta = {});

} // namespace orbek
