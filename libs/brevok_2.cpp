// libBrevok_2: the balance-report library.
// Its frame creates no TF_PesquisaGlobal5Report.
#define ORBEK_SEM_PESQUISA_GLOBAL5_REPORT
#include "libs/frame_exports.h"
#include "balancereport/u_r_saldo_disponivel_vencimento.h"

// Ex_F_RSaldoDisponivelVencimento(ignored, Modal): the available balance by due date report.
ORBEK_EXPORT void Ex_F_RSaldoDisponivelVencimento(void*, bool Modal) {
    orbek::AbreTela(orbek::F_RSaldoDisponivelVencimento, Modal);
}
