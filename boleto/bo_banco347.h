#pragma once
// boBanco347: rules of the boletos of Sudameris (bank 347).
#include "boleto/bo_registro_bancos.h"

namespace orbek {

class TboBanco347 {
public:
    TBO_OPERACOES_BANCO
    TBO_CAMPO_LIVRE_EM
};

} // namespace orbek
