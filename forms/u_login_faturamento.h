#pragma once
// TF_LoginFaturamento: the authorising login of the settlement's hidden functions (the shortcuts
// panels of the settlement list and record, functions of the items screen, the settlement link of
// an incoming note) and of the weighing generation of the purchase-order detail. It is the login
// dialog of TCF_Login, kept on top. Every caller goes through LiberaFuncaoFaturamento: a proven
// pair alone unlocks nothing; the user who authenticated must be an employee with the settlement
// supervisor's right, and each unlock is written to the audit trail.
#include "forms/c_login.h"
#include "platform/ui/form.h"

#include <string>

namespace orbek {

namespace db {
class Database;
}

class TF_LoginFaturamento : public TCF_Login {
    Q_OBJECT
public:
    explicit TF_LoginFaturamento(QWidget* Owner = nullptr);
};

extern ui::FormRef<TF_LoginFaturamento> F_LoginFaturamento;

// On the connection of the user who authenticated: that login must be the user name of an
// employee (orbek_rh.funcionario.username, equal) whose liberar_acerto is 1, else the refusal
// "Usuário sem permissão para esta operação!" (warning); when it is, one row of orbek.log_orbek in
// that login's name (the database stamps it) names the form, the function and the login of the
// screen's session (the shared connection), as the server knows it (ProvaSessaoTela).
void ConfirmaLiberacaoFaturamento(db::Database& Conexao, const std::string& Form, const std::string& Funcao);

// Shows the authorising login modally (released in every case) and, after a proven pair, the check
// above; the refusal is shown. True only when the function may open. The login connection is closed
// before returning.
bool LiberaFuncaoFaturamento(QWidget* Owner, const std::string& Form, const std::string& Funcao);

} // namespace orbek
