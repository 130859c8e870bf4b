#pragma once
// boBanco422: rules of the boletos of Banco Safra (bank 422).
#include "boleto/bo_registro_bancos.h"

namespace orbek {

class TboBanco422 {
public:
    TBO_OPERACOES_BANCO
    TBO_CAMPO_LIVRE_EM
};

} // namespace orbek
