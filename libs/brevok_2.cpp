// libBrevok_2: the balance-report library.
// Its frame creates no TF_PesquisaGlobal5Report.
#define ORBEK_SEM_PESQUISA_GLOBAL5_REPORT
#include "libs/frame_exports.h"
