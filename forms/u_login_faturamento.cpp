#include "forms/u_login_faturamento.h"

#include "frame/u_orbek.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/ui/messages.h"

namespace orbek {

ui::FormRef<TF_LoginFaturamento> F_LoginFaturamento;

namespace {

const char* const kSemPermissaoFaturamento = "Usuário sem permissão para esta operação!";

} // namespace

TF_LoginFaturamento::TF_LoginFaturamento(QWidget* Owner) : TCF_Login(Owner) {
    setObjectName("F_LoginFaturamento");
    setCaption(QString::fromUtf8("Login"));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

void ConfirmaLiberacaoFaturamento(db::Database& Conexao, const std::string& Form, const std::string& Funcao) {
    try {
        // The package checks and stamps the connection's own login, and names the screen's session
        // by the login the server gives for it, never a name it is given.
        ProvaSessaoTela sessao(Conexao);
        Conexao.execute("select pkg_acerto.libera_funcao($1, $2, $3::integer)", {Form, Funcao, db::Value(sessao.Pid())});
    } catch (const db::DatabaseError& e) {
        if (e.sqlState() == "42501") throw Refusal(kSemPermissaoFaturamento, Refusal::Kind::Warning);
        throw;
    }
}

bool LiberaFuncaoFaturamento(QWidget* Owner, const std::string& Form, const std::string& Funcao) {
    TF_LoginFaturamento* login = ui::create<TF_LoginFaturamento>(Owner);
    F_LoginFaturamento = login;
    LoginAutorizado autorizado = MostraLoginAutorizado(login);
    if (!autorizado.conexao) return false;
    struct Fecha {
        db::Database& d;
        ~Fecha() {
            try {
                if (d.Connected()) d.Close();
            } catch (...) {
            }
        }
    } fecha{*autorizado.conexao};
    try {
        ConfirmaLiberacaoFaturamento(*autorizado.conexao, Form, Funcao);
    } catch (const Refusal& r) {
        ui::showRefusal(r);
        return false;
    }
    return true;
}

} // namespace orbek
