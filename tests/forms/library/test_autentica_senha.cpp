// The e-mail password dialog: what the caller reads back in each way of leaving it.
#include "forms/u_autentica_senha.h"
#include "platform/ui/messages.h"

#include <gtest/gtest.h>

#include <QTimer>

#include <functional>

namespace orbek::test {
namespace {

// Shows the dialog modally as the caller does and runs acao while it is open.
void mostra(TF_AutenticaSenha& f, std::function<void()> acao) {
    // The zero delay only queues the call: ShowModal below blocks, and its event loop then runs
    // the lambda with the dialog already open. acao is copied into the lambda; f stays a
    // reference, as the caller frees the form after mostra returns.
    QTimer::singleShot(0, [&f, acao] {
        acao();
        if (f.ModalResult() == ui::mrNone) f.Close();  // a test that left it open
    });
    f.ShowModal();
}

TEST(AutenticaSenhaTest, ScreenAsTheCallerFindsIt) {
    TF_AutenticaSenha* f = ui::create<TF_AutenticaSenha>(nullptr);
    EXPECT_EQ(f->Caption(), QString::fromUtf8("Autenticação da Senha de Email"));
    EXPECT_FALSE(f->edtEmail->isEnabled());
    EXPECT_EQ(f->edtEmail->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(f->edtSenha->echoMode(), QLineEdit::Password);
    EXPECT_EQ(f->B_Sair->text(), QString::fromUtf8("C&ancelar"));
    EXPECT_EQ(f->B_Sair->hint(), QString::fromUtf8("Fechar a tela cancelando o processo"));
    EXPECT_EQ(f->B_Confirma->text(), QString::fromUtf8("&Confirmar"));
    EXPECT_EQ(f->cbGravaSenha->text(), QString::fromUtf8("Lembrar Senha"));
    f->Free();
}

// Three spaces count as blank: the first click gives the message and keeps the dialog open, the
// second click, with "segredo", ends it.
TEST(AutenticaSenhaTest, BlankPasswordIsRefusedThenAPasswordConfirms) {
    ui::ScriptedDialogs dialogos;
    TF_AutenticaSenha* f = ui::create<TF_AutenticaSenha>(nullptr);
    f->edtEmail->setText("compras@frigorifico.example");
    f->Autenticou = false;
    bool abertoDepoisDoBranco = false;
    mostra(*f, [&] {
        f->edtSenha->setText("   ");
        f->B_Confirma->Click();
        // Read while the dialog is still open; after mostra returns the form is hidden whatever
        // the first click did.
        abertoDepoisDoBranco = f->isVisible();
        f->edtSenha->setText("segredo");
        f->B_Confirma->Click();
    });
    EXPECT_TRUE(abertoDepoisDoBranco);
    ASSERT_EQ(dialogos.messages().size(), 1u);
    EXPECT_EQ(dialogos.last().text, QString::fromUtf8("Informe a senha e confirme!"));
    EXPECT_EQ(dialogos.last().type, ui::MsgType::Information);
    EXPECT_TRUE(f->Autenticou);
    EXPECT_EQ(f->edtSenha->Text(), QString::fromUtf8("segredo"));
    f->Free();
}

TEST(AutenticaSenhaTest, CancelAndWindowCloseLeaveItUnauthenticated) {
    ui::ScriptedDialogs dialogos;
    const std::vector<std::pair<const char*, std::function<void(TF_AutenticaSenha&)>>> saidas = {
        {"Cancelar", [](TF_AutenticaSenha& f) { f.B_Sair->Click(); }},
        {"Esc", [](TF_AutenticaSenha& f) { f.Sair1->Click(); }},
        {"janela", [](TF_AutenticaSenha& f) { f.Close(); }},
    };
    for (const auto& [nome, sai] : saidas) {
        TF_AutenticaSenha* f = ui::create<TF_AutenticaSenha>(nullptr);
        // A password and a ticked box, as if remembered from before: leaving without confirming
        // must not pass for a confirmation even when the fields are complete.
        f->edtSenha->setText("lembrada");
        f->cbGravaSenha->setChecked(true);
        f->Autenticou = false;
        bool fechou = false;
        // The init-capture sai = sai is needed because C++17 does not let a lambda capture a
        // structured binding directly.
        mostra(*f, [&, sai = sai] {
            sai(*f);
            fechou = f->ModalResult() != ui::mrNone;  // the modal showing is ending
        });
        EXPECT_TRUE(fechou) << nome;
        EXPECT_FALSE(f->Autenticou) << nome;
        f->Free();
    }
    // None of the three exits asks or warns, not even with a password typed in.
    EXPECT_TRUE(dialogos.messages().empty());
}

} // namespace
} // namespace orbek::test
