#pragma once
// TF_Single_Form5: the newer single-button base form (exit button, Esc, Enter as Tab).
#include "forms/c_global_form5.h"
#include "forms/c_single_form.h"

namespace orbek {

class TF_Single_Form5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_Single_Form5(QWidget* Owner = nullptr);

    ui::SpeedButton* B_Sair;
    ui::PopupMenu* PopupMenu3;
    ui::MenuItem* Sair1;

    // Lets the screen behind repaint before the derived form's own creation work.
    virtual void FormCreate(QObject* Sender);
    virtual void FormShow(QObject* Sender);
    virtual void FormDestroy(QObject* Sender);
    // Enter moves on (grid: next column; memo: new line; other controls: next control).
    virtual void FormKeyPress(QObject* Sender, QChar& Key);
    // Closes the form.
    virtual void B_SairClick(QObject* Sender);
    // Clicks B_Sair: Esc runs whatever a derived form bound to it.
    virtual void Sair1Click(QObject* Sender);
};

} // namespace orbek
