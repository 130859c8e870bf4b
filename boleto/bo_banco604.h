#pragma once
// boBanco604: rules of the boletos of Banco Industrial do Brasil (bank 604).
#include "boleto/bo_registro_bancos.h"

namespace orbek {

class TboBanco604 {
public:
    TBO_OPERACOES_BANCO
    TBO_CAMPO_LIVRE_EM
};

} // namespace orbek
