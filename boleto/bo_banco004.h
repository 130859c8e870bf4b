#pragma once
// boBanco004: rules of the boletos of Banco do Nordeste (bank 004).
#include "boleto/bo_registro_bancos.h"

namespace orbek {

class TboBanco004 {
public:
    TBO_OPERACOES_BANCO
    TBO_CAMPO_LIVRE_EM
};

} // namespace orbek
