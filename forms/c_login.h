#pragma once
// TCF_Login: the designed base of the login dialogs. A plain form centred on the screen with the
// user and password edits, OK and Cancel, and the login connection Database_Login: a second
// connection to the library's database on which a typed user name and password are proven.
// The authorising logins (purchase orders, settlement) are this dialog under their own names: it
// proposes the session's user, Enter confirms and Esc cancels, a wrong pair is refused with
// "Senha e usuário não combinam !" and the dialog stays open.
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

#include <QLabel>
#include <memory>
#include <string>

namespace orbek {

namespace db {
class Database;
}

class TCF_Login : public ui::Form {
    Q_OBJECT
public:
    explicit TCF_Login(QWidget* Owner = nullptr);
    ~TCF_Login() override;

    QLabel* Image1;
    ui::Label* Label1;   // "Digite o nome e a Senha do Usuário"
    ui::Label* Label2;   // "Usuário"
    ui::Label* Label3;   // "Senha"
    ui::Edit* Edit1;     // user name
    ui::Edit* Edit2;     // password, masked with "*"
    ui::ToolBar* ToolBar1;
    ui::SpeedButton* B_Ok;
    ui::SpeedButton* B_Cancel;

    // The login connection; open while the last OK proved the pair, until the dialog goes.
    std::unique_ptr<db::Database> Database_Login;

    ui::PopupMenu* PopupMenu1;
    ui::MenuItem* Ok1;       // "&Ok", Enter
    ui::MenuItem* Cancel1;   // "&Cancel", Esc

    bool conectou = false;     // the last OK proved the pair
    std::string current_user;  // the user who authenticated (as the database names it)
    int codigo_user = 0;       // its id in all_users

    virtual void FormShow(QObject* Sender);
    virtual void FormKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    virtual void B_OkClick(QObject* Sender);
    virtual void B_CancelClick(QObject* Sender);

    // Opens the login connection on the library's server with exactly this user and password (the
    // password as typed; the user name as the database keeps it, in capitals). Any failure gives
    // false and leaves the connection closed. An empty user or password never connects.
    bool AbreLogin(const std::string& Usuario, const std::string& Senha);
    void FechaLogin();
    // Hands the open login connection over to the caller (the dialog keeps a closed one), so an
    // operation can run as the user who authenticated; empty when no pair was proven.
    std::unique_ptr<db::Database> EntregaLogin();
    // The user name the connection uses for a typed name.
    static std::string NomeLogin(const std::string& Digitado);
};

// What an authorising login gives its caller: the user who authenticated and the connection that
// proved the pair (the caller may run a move there, as that user). Both empty when the dialog was
// cancelled or closed.
struct LoginAutorizado {
    std::string usuario;
    std::shared_ptr<db::Database> conexao;
};

// Shows a login dialog modally and frees it in every case.
LoginAutorizado MostraLoginAutorizado(TCF_Login* Login);

} // namespace orbek
