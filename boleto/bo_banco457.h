#pragma once
// boBanco457: rules of the boletos of UY3 (bank 457).
#include "boleto/bo_registro_bancos.h"

namespace orbek {

class TboBanco457 {
public:
    TBO_OPERACOES_BANCO
    TBO_CAMPO_LIVRE_EM
};

} // namespace orbek
