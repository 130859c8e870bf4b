#pragma once
// boBanco275: rules of the boletos of Banco Real (bank 275).
#include "boleto/bo_registro_bancos.h"

namespace orbek {

class TboBanco275 {
public:
    TBO_OPERACOES_BANCO
    TBO_CAMPO_LIVRE_EM
};

} // namespace orbek
