#pragma once
// boBanco748: rules of the boletos of Sicredi (bank 748).
#include "boleto/bo_registro_bancos.h"

namespace orbek {

class TboBanco748 {
public:
    TBO_OPERACOES_BANCO
    TBO_CAMPO_LIVRE_EM
};

} // namespace orbek
