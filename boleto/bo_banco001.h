#pragma once
// boBanco001: rules of the boletos of Banco do Brasil (bank 001).
#include "boleto/bo_registro_bancos.h"

namespace orbek {

class TboBanco001 {
public:
    TBO_OPERACOES_BANCO
    TBO_CAMPO_LIVRE_EM
};

} // namespace orbek
