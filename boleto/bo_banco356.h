#pragma once
// boBanco356: rules of the boletos of Banco Real ABN AMRO (bank 356).
#include "boleto/bo_registro_bancos.h"

namespace orbek {

class TboBanco356 {
public:
    TBO_OPERACOES_BANCO
    TBO_CAMPO_LIVRE_EM
};

} // namespace orbek
