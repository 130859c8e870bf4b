#pragma once
// boBanco479: rules of the boletos of BankBoston (bank 479).
#include "boleto/bo_registro_bancos.h"

namespace orbek {

class TboBanco479 {
public:
    TBO_OPERACOES_BANCO
    TBO_CAMPO_LIVRE_EM
};

} // namespace orbek
