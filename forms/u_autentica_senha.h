#pragma once
// TF_AutenticaSenha: asks for the password of the sender's e-mail account before an e-mail is
// sent through a server that requires authentication. Only collects the password and the choice
// to remember it; checking and keeping the password are the caller's.
#include "forms/c_single_form5.h"

namespace orbek {

class TF_AutenticaSenha : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_AutenticaSenha(QWidget* Owner = nullptr);

    ui::Label* lblEmail;
    ui::Edit* edtEmail;    // the sender's address, shown disabled
    ui::Label* Label2;
    ui::Edit* edtSenha;    // the password, shown as "*"
    ui::CheckBox* cbGravaSenha;
    ui::SpeedButton* B_Confirma;

    // The outcome read by the caller: True once a password was confirmed.
    bool Autenticou = false;

    void FormShow(QObject* Sender) override;
    void B_SairClick(QObject* Sender) override;
    void B_ConfirmaClick(QObject* Sender);
};

} // namespace orbek
