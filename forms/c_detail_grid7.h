#pragma once
// TCF_DetailGrid7: the third-generation record frame: the tool bar and menus of a record form
// without record logic; derived forms supply it all.
#include "forms/c_global_form7.h"

namespace orbek {

class TCF_DetailGrid7 : public TCF_Global_Form7 {
    Q_OBJECT
public:
    explicit TCF_DetailGrid7(QWidget* Owner = nullptr);

    ui::SpeedButton* B_Novo;
    ui::SpeedButton* B_Grava;  // derived forms bind it
    QWidget* Template_Separator2;
    ui::SpeedButton* B_Sair;
    ui::PopupMenu* Detail_PopupMenu;
    ui::MenuItem* Novo1;
    ui::MenuItem* Grava1;
    ui::MenuItem* N1;
    ui::MenuItem* Sair1;
    ui::PopupMenu* Child_PopupMenu;
    ui::MenuItem* Adiciona1;
    ui::MenuItem* Modifica1;
    ui::MenuItem* Exclui1;

    // Runs the form's show handler when one is assigned; nothing is saved or inserted.
    virtual void B_NovoClick(QObject* Sender);
    virtual void B_Novo2Click(QObject* Sender);
    virtual void B_Grava2Click(QObject* Sender);
    virtual void B_SairClick(QObject* Sender);
};

} // namespace orbek
