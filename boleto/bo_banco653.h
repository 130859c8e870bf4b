#pragma once
// boBanco653: rules of the boletos of Banco Indusval (bank 653).
#include "boleto/bo_registro_bancos.h"

namespace orbek {

class TboBanco653 {
public:
    TBO_OPERACOES_BANCO
    TBO_CAMPO_LIVRE_EM
};

} // namespace orbek
