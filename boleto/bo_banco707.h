#pragma once
// boBanco707: rules of the boletos of Daycoval (bank 707).
#include "boleto/bo_registro_bancos.h"

namespace orbek {

class TboBanco707 {
public:
    TBO_OPERACOES_BANCO
    TBO_CAMPO_LIVRE_EM
};

} // namespace orbek
