#pragma once
// boBanco329: rules of the boletos of QI SCD (bank 329).
#include "boleto/bo_registro_bancos.h"

namespace orbek {

class TboBanco329 {
public:
    TBO_OPERACOES_BANCO
    TBO_CAMPO_LIVRE_EM
};

} // namespace orbek
