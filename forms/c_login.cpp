#include "forms/c_login.h"

#include "frame/u_orbek.h"
#include "platform/db/database.h"

#include <QGridLayout>
#include <algorithm>
#include <cctype>

namespace orbek {

TCF_Login::TCF_Login(QWidget* Owner) : ui::Form(Owner), Database_Login(std::make_unique<db::Database>()) {
    setObjectName("CF_Login");
    setCaption(QString::fromUtf8("CF_Login"));
    setPosition(ui::FormPosition::ScreenCenter);
    setBorderStyle(ui::BorderStyle::Dialog);
    setClientSize(330, 170);

    ToolBar1 = new ui::ToolBar(this, "ToolBar1");
    B_Ok = ToolBar1->addButton("B_Ok", QString::fromUtf8("&OK"));
    B_Cancel = ToolBar1->addButton("B_Cancel", QString::fromUtf8("&Cancel"));

    auto* corpo = new QWidget(this);
    auto* grade = new QGridLayout(corpo);
    Image1 = new QLabel(corpo);
    Image1->setObjectName("Image1");
    Image1->setPixmap(style()->standardPixmap(QStyle::SP_MessageBoxQuestion));
    Label1 = new ui::Label(corpo, "Label1", QString::fromUtf8("Digite o nome e a Senha do Usuário"));
    Label2 = new ui::Label(corpo, "Label2", QString::fromUtf8("Usuário"));
    Label3 = new ui::Label(corpo, "Label3", QString::fromUtf8("Senha"));
    Edit1 = new ui::Edit(corpo, "Edit1");
    Edit2 = new ui::Edit(corpo, "Edit2");
    Edit2->setEchoMode(QLineEdit::Password);
    grade->addWidget(Image1, 0, 0, 3, 1, Qt::AlignTop);
    grade->addWidget(Label1, 0, 1, 1, 2);
    grade->addWidget(Label2, 1, 1);
    grade->addWidget(Edit1, 1, 2);
    grade->addWidget(Label3, 2, 1);
    grade->addWidget(Edit2, 2, 2);
    formLayout()->addWidget(corpo, 1);
    formLayout()->addWidget(ToolBar1);
    setTabOrder(Edit1, Edit2);
}

TCF_Login::~TCF_Login() = default;

std::string TCF_Login::NomeLogin(const std::string& Digitado) {
    // Trimmed; user names are not case-sensitive for the plant (the logins are kept in capitals).
    const auto inicio = Digitado.find_first_not_of(" \t");
    if (inicio == std::string::npos) return {};
    std::string nome = Digitado.substr(inicio, Digitado.find_last_not_of(" \t") - inicio + 1);
    std::transform(nome.begin(), nome.end(), nome.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return nome;
}

bool TCF_Login::AbreLogin(const std::string& Usuario, const std::string& Senha) {
    FechaLogin();
    const std::string usuario = NomeLogin(Usuario);
    // An empty password would let the client library fall back on a stored one: never tried.
    if (usuario.empty() || Senha.empty()) return false;
    try {
        db::Lines parametros;
        parametros.setText(db::databaseByAlias(db::kDataBaseAlias).Params().Text());
        if (parametros.Values("SERVER NAME").empty()) return false;
        parametros.setValues("USER NAME", usuario);
        parametros.setValues("PASSWORD", Senha);
        Database_Login->connect(ConexaoSeparada(parametros, "orbek-login"));
        return Database_Login->Connected();
    } catch (...) {
        FechaLogin();
        return false;
    }
}

std::unique_ptr<db::Database> TCF_Login::EntregaLogin() {
    if (!Database_Login->Connected()) return {};
    std::unique_ptr<db::Database> conexao = std::move(Database_Login);
    Database_Login = std::make_unique<db::Database>();
    return conexao;
}

void TCF_Login::FechaLogin() {
    try {
        if (Database_Login->Connected()) Database_Login->Close();
    } catch (...) {
    }
}

} // namespace orbek
