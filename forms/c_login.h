#pragma once
// TCF_Login: the designed base of the login dialogs. A plain form centred on the screen with the
// user and password edits, OK and Cancel, and the login connection Database_Login: a second
// connection to the library's database on which a typed user name and password are proven.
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

} // namespace orbek
