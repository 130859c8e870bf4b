#pragma once
// boBanco643: rules of the boletos of Banco Pine (bank 643).
#include "boleto/bo_registro_bancos.h"

namespace orbek {

class TboBanco643 {
public:
    TBO_OPERACOES_BANCO
    TBO_CAMPO_LIVRE_EM
};

} // namespace orbek
