#include "forms/c_login.h"

#include "frame/u_orbek.h"
#include "platform/db/database.h"
#include "platform/db/db.h"
#include "platform/ui/messages.h"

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

    PopupMenu1 = new ui::PopupMenu(this, "PopupMenu1");
    Ok1 = PopupMenu1->addItem("Ok1", QString::fromUtf8("&Ok"), QKeySequence(Qt::Key_Return),
                              ui::handler(this, &TCF_Login::B_OkClick));
    Cancel1 = PopupMenu1->addItem("Cancel1", QString::fromUtf8("&Cancel"), QKeySequence(Qt::Key_Escape),
                                  ui::handler(this, &TCF_Login::B_CancelClick));
    setPopupMenu(PopupMenu1);
    KeyPreview = true;
    OnShow = ui::handler(this, &TCF_Login::FormShow);
    OnKeyDown = [this](QObject* s, int& k, Qt::KeyboardModifiers m) { FormKeyDown(s, k, m); };
    B_Ok->OnClick = ui::handler(this, &TCF_Login::B_OkClick);
    B_Cancel->OnClick = ui::handler(this, &TCF_Login::B_CancelClick);
}

void TCF_Login::FormShow(QObject*) {
    Edit1->setText(QString::fromStdString(UsuarioBanco()));
    Edit2->setFocus();
}

void TCF_Login::FormKeyDown(QObject*, int& Key, Qt::KeyboardModifiers) {
    if (Key == Qt::Key_Return || Key == Qt::Key_Enter) {
        Key = 0;
        B_Ok->Click();
    } else if (Key == Qt::Key_Escape) {
        Key = 0;
        B_Cancel->Click();
    }
}

void TCF_Login::B_OkClick(QObject*) {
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

void TCF_Login::B_CancelClick(QObject*) {
    FechaLogin();
    conectou = false;
    current_user.clear();
    Close();
}

LoginAutorizado MostraLoginAutorizado(TCF_Login* Login) {
    LoginAutorizado autorizado;
    try {
        Login->ShowModal();
        if (Login->conectou) {
            autorizado.conexao = Login->EntregaLogin();
            if (autorizado.conexao) autorizado.usuario = Login->current_user;
        }
    } catch (...) {
        Login->Free();
        throw;
    }
    Login->Free();
    return autorizado;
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
