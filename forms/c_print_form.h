#pragma once
// TF_Print_Form: the base of the older report screens: view and print buttons guarded against a
// second click while one runs, enabled by the print permission when the form shows.
#include "forms/c_global_form.h"
#include "forms/c_print_form5.h"

namespace orbek {

class TF_Print_Form : public TF_Global_Form {
    Q_OBJECT
public:
    explicit TF_Print_Form(QWidget* Owner = nullptr);
    ~TF_Print_Form() override;

    ui::SpeedButton* B_Visualiza;
    ui::SpeedButton* B_Imprime;
    QWidget* ToolButton7;
    ui::SpeedButton* B_Sair;
    ui::PrintDialog* PrintDialog1;
    ui::PopupMenu* PopupMenu1;  // its items have no handlers of their own
    ui::MenuItem* Visualiza1;
    ui::MenuItem* Imprime1;
    ui::MenuItem* N1;
    ui::MenuItem* Sair1;

    virtual void FormCreate(QObject* Sender);
    virtual void FormShow(QObject* Sender);
    virtual void FormKeyPress(QObject* Sender, QChar& Key);
    virtual void B_VisualizaClick(QObject* Sender);
    virtual void B_ImprimeClick(QObject* Sender);
    virtual void B_ConfiguraClick(QObject* Sender);
    void B_SairClick(QObject* Sender) override;

    bool BotaoClicado() const { return guarda_.BotaoClicado; }

private:
    GuardaClique guarda_;
};

} // namespace orbek
