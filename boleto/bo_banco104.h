#pragma once
// boBanco104: rules of the boletos of Caixa Econômica Federal (bank 104).
#include "boleto/bo_registro_bancos.h"

namespace orbek {

class TboBanco104 {
public:
    TBO_OPERACOES_BANCO
};

} // namespace orbek
