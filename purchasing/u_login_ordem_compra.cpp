/*
 * Builds the authorising login dialog and runs it: LoginOrdemCompra returns only the user name,
 * LoginOrdemCompraConexao also the connection that proved it.
 */
#include "purchasing/u_login_ordem_compra.h"

namespace orbek {

TF_LoginOrdemCompra::TF_LoginOrdemCompra(QWidget* Owner) : TCF_Login(Owner) {
    setObjectName("F_LoginOrdemCompra");
    setCaption(QString::fromUtf8("Login"));
}

LoginAutorizado LoginOrdemCompraConexao(QWidget* Owner) {
    return MostraLoginAutorizado(ui::create<TF_LoginOrdemCompra>(Owner));
}

std::string LoginOrdemCompra(QWidget* Owner) { return LoginOrdemCompraConexao(Owner).usuario; }

} // namespace orbek
