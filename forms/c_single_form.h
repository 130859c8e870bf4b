#pragma once
// TF_Single_Form: the older single-button base form (exit button, Esc, Enter as Tab).
#include "forms/c_global_form.h"

namespace orbek {

// The exit button of the single-button forms and the popup item whose short-cut (Esc) clicks it.
struct ExitParts {
    ui::SpeedButton* B_Sair = nullptr;
    ui::PopupMenu* PopupMenu3 = nullptr;
    ui::MenuItem* Sair1 = nullptr;
};
ExitParts addExitParts(ui::Form* form, ui::ToolBar* toolBar, const QString& hint, const QString& menuCaption);

class TF_Single_Form : public TF_Global_Form {
    Q_OBJECT
public:
    explicit TF_Single_Form(QWidget* Owner = nullptr);

    ui::SpeedButton* B_Sair;
    ui::PopupMenu* PopupMenu3;
    ui::MenuItem* Sair1;

    // Lets the screen behind repaint before the derived form's own creation work.
    virtual void FormCreate(QObject* Sender);
    virtual void FormShow(QObject* Sender);
    virtual void FormDestroy(QObject* Sender);
    // Enter moves on (grid: next column; memo and other controls: next control).
    virtual void FormKeyPress(QObject* Sender, QChar& Key);
    void B_SairClick(QObject* Sender) override;
    // Clicks B_Sair: Esc runs whatever a derived form bound to it.
    virtual void Sair1Click(QObject* Sender);
};

} // namespace orbek
