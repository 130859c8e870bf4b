/*
 * Asks for the password of an email account and leaves the outcome in Autenticou. Confirming with
 * a password that is not blank sets it to true and closes; cancelling sets it to false and closes.
 * The address box is disabled, so the user can type only the password and choose whether it is
 * remembered.
 */
#include "forms/u_autentica_senha.h"

#include "platform/ui/messages.h"

#include <QGridLayout>
#include <QHBoxLayout>

namespace orbek {

TF_AutenticaSenha::TF_AutenticaSenha(QWidget* Owner) : TF_Single_Form5(Owner) {
    setObjectName("F_AutenticaSenha");
    setCaption(QString::fromUtf8("Autenticação da Senha de Email"));
    setClientSize(360, 202);

    B_Sair->setText(QString::fromUtf8("C&ancelar"));
    B_Sair->setHint(QString::fromUtf8("Fechar a tela cancelando o processo"));
    B_Confirma = ToolBar1->addButton("B_Confirma", QString::fromUtf8("&Confirmar"), QString::fromUtf8("Confirmar a Senha"));
    B_Confirma->OnClick = ui::handler(this, &TF_AutenticaSenha::B_ConfirmaClick);

    auto* corpo = new QWidget(this);
    auto* grade = new QGridLayout(corpo);
    lblEmail = new ui::Label(corpo, "lblEmail", QString::fromUtf8("Email"));
    edtEmail = new ui::Edit(corpo, "edtEmail");
    edtEmail->setEnabled(false);
    edtEmail->setFocusPolicy(Qt::NoFocus);  // out of the tab order
    Label2 = new ui::Label(corpo, "Label2", QString::fromUtf8("Senha"));
    edtSenha = new ui::Edit(corpo, "edtSenha");
    edtSenha->setEchoMode(QLineEdit::Password);
    cbGravaSenha = new ui::CheckBox(corpo, "cbGravaSenha", QString::fromUtf8("Lembrar Senha"));
    grade->addWidget(lblEmail, 0, 0);
    grade->addWidget(edtEmail, 0, 1);
    grade->addWidget(Label2, 1, 0);
    grade->addWidget(edtSenha, 1, 1);
    grade->addWidget(cbGravaSenha, 2, 1);
    formLayout()->addWidget(corpo, 1);
    setTabOrder(edtSenha, cbGravaSenha);
}

void TF_AutenticaSenha::FormShow(QObject* Sender) {
    TF_Single_Form5::FormShow(Sender);
    // The cancel button moves to the right of "Confirmar" (70 pixels from the tool bar's edge).
    QHBoxLayout* linha = ToolBar1->row();
    // The test keeps the buttons in place when the form is shown again.
    if (linha->indexOf(B_Sair) < linha->indexOf(B_Confirma)) {
        linha->removeWidget(B_Sair);
        // The position is read after the removal, which shifts the row: with cancel at 0 and
        // confirm at 1, confirm drops to 0 and cancel goes in at 1.
        linha->insertWidget(linha->indexOf(B_Confirma) + 1, B_Sair);
    }
    edtSenha->setFocus();
}

void TF_AutenticaSenha::B_ConfirmaClick(QObject*) {
    // Trimming serves the test only; spaces around a typed password stay in edtSenha.
    if (!edtSenha->Text().trimmed().isEmpty()) {
        Autenticou = true;
        Close();
        return;
    }
    ui::information(QString::fromUtf8("Informe a senha e confirme!"));
    edtSenha->setFocus();
}

void TF_AutenticaSenha::B_SairClick(QObject*) {
    // Clears a true left by an earlier confirmation on the same form object.
    Autenticou = false;
    Close();
}

} // namespace orbek
