#pragma once
// boBanco094: rules of the boletos of Banco Finaxis (bank 094).
#include "boleto/bo_registro_bancos.h"

namespace orbek {

class TboBanco094 {
public:
    TBO_OPERACOES_BANCO
    TBO_CAMPO_LIVRE_EM
};

} // namespace orbek
