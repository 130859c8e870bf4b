#pragma once
// TF_LoginOrdemCompra: the authorising login of sensitive purchase-order operations (approving,
// changing what was negotiated, batch prices, settlement release). The typed user name and
// password are proven on a connection of their own; the caller then checks its right on the user
// who authenticated (current_user), never on the session's user. The dialog itself is TCF_Login's.
#include "forms/c_login.h"

#include <memory>
#include <string>

namespace orbek {

class TF_LoginOrdemCompra : public TCF_Login {
    Q_OBJECT
public:
    explicit TF_LoginOrdemCompra(QWidget* Owner = nullptr);
};

// Shows the authorising login modally and releases it: the user who authenticated, or empty when
// the dialog was cancelled or closed.
std::string LoginOrdemCompra(QWidget* Owner);

// The authorising login of a move the database stamps with the user who authenticated (approving
// and undoing an approval): that user and the connection that proved the pair, on which the move
// runs. Both empty when the dialog was cancelled or closed.
LoginAutorizado LoginOrdemCompraConexao(QWidget* Owner);

} // namespace orbek
