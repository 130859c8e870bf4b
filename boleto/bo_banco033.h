#pragma once
// boBanco033: rules of the boletos of Santander (bank 033).
#include "boleto/bo_registro_bancos.h"

namespace orbek {

class TboBanco033 {
public:
    TBO_OPERACOES_BANCO
    TBO_CAMPO_LIVRE_EM
};

} // namespace orbek
