#include "purchasing/u_login_ordem_compra.h"

#include "frame/u_orbek.h"
#include "platform/db/db.h"
#include "platform/ui/messages.h"

namespace orbek {

TF_LoginOrdemCompra::TF_LoginOrdemCompra(QWidget* Owner) : TCF_Login(Owner) {
    setObjectName("F_LoginOrdemCompra");
    setCaption(QString::fromUtf8("Login"));
    PopupMenu1 = new ui::PopupMenu(this, "PopupMenu1");
    Ok1 = PopupMenu1->addItem("Ok1", QString::fromUtf8("&Ok"), QKeySequence(Qt::Key_Return),
                              ui::handler(this, &TF_LoginOrdemCompra::B_OkClick));
    Cancel1 = PopupMenu1->addItem("Cancel1", QString::fromUtf8("&Cancel"), QKeySequence(Qt::Key_Escape),
                                  ui::handler(this, &TF_LoginOrdemCompra::B_CancelClick));
    setPopupMenu(PopupMenu1);
    KeyPreview = true;
    OnShow = ui::handler(this, &TF_LoginOrdemCompra::FormShow);
    OnKeyDown = [this](QObject* s, int& k, Qt::KeyboardModifiers m) { FormKeyDown(s, k, m); };
    B_Ok->OnClick = ui::handler(this, &TF_LoginOrdemCompra::B_OkClick);
    B_Cancel->OnClick = ui::handler(this, &TF_LoginOrdemCompra::B_CancelClick);
}

void TF_LoginOrdemCompra::FormShow(QObject*) {
    Edit1->setText(QString::fromStdString(UsuarioBanco()));
    Edit2->setFocus();
}

void TF_LoginOrdemCompra::FormKeyDown(QObject*, int& Key, Qt::KeyboardModifiers) {
    if (Key == Qt::Key_Return || Key == Qt::Key_Enter) {
        Key = 0;
        B_Ok->Click();
    } else if (Key == Qt::Key_Escape) {
        Key = 0;
        B_Cancel->Click();
    }
}

void TF_LoginOrdemCompra::B_OkClick(QObject*) {
    conectou = AbreLogin(Edit1->Text().toStdString(), Edit2->Text().toStdString());
    if (!conectou) {
        current_user.clear();
        ui::error(QString::fromUtf8("Senha e usuário não combinam !"));
        Edit2->setFocus();
        return;
    }
    current_user = NomeLogin(Edit1->Text().toStdString());
    db::Query q;
    q.SQL().setText("select user_id from all_users where username = :USUARIO::varchar");
    q.ParamByName("USUARIO").setAsString(current_user);
    q.Open();
    codigo_user = q.IsEmpty() ? 0 : q.FieldByName("user_id").asInteger();
    setModalResult(ui::mrOk);
}

void TF_LoginOrdemCompra::B_CancelClick(QObject*) {
    FechaLogin();
    conectou = false;
    current_user.clear();
    Close();
}

LoginAutorizado LoginOrdemCompraConexao(QWidget* Owner) {
    TF_LoginOrdemCompra* login = ui::create<TF_LoginOrdemCompra>(Owner);
    LoginAutorizado autorizado;
    try {
        login->ShowModal();
        if (login->conectou) {
            autorizado.conexao = login->EntregaLogin();
            if (autorizado.conexao) autorizado.usuario = login->current_user;
        }
    } catch (...) {
        login->Free();
        throw;
    }
    login->Free();
    return autorizado;
}

std::string LoginOrdemCompra(QWidget* Owner) { return LoginOrdemCompraConexao(Owner).usuario; }

} // namespace orbek
