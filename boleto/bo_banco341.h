#pragma once
// boBanco341: rules of the boletos of Banco Itaú (bank 341).
#include "boleto/bo_registro_bancos.h"

namespace orbek {

class TboBanco341 {
public:
    TBO_OPERACOES_BANCO
    TBO_CAMPO_LIVRE_EM
};

} // namespace orbek
