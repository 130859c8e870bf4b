#pragma once
// boBanco246: rules of the boletos of Banco ABC do Brasil (bank 246).
#include "boleto/bo_registro_bancos.h"

namespace orbek {

class TboBanco246 {
public:
    TBO_OPERACOES_BANCO
    TBO_CAMPO_LIVRE_EM
};

} // namespace orbek
