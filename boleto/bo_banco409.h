#pragma once
// boBanco409: rules of the boletos of Unibanco (bank 409).
#include "boleto/bo_registro_bancos.h"

namespace orbek {

class TboBanco409 {
public:
    TBO_OPERACOES_BANCO
    TBO_CAMPO_LIVRE_EM
};

} // namespace orbek
