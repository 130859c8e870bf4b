#pragma once
// boBanco212: rules of the boletos of Banco Original (bank 212).
#include "boleto/bo_registro_bancos.h"

namespace orbek {

class TboBanco212 {
public:
    TBO_OPERACOES_BANCO
    TBO_CAMPO_LIVRE_EM
};

} // namespace orbek
