#pragma once
// boBanco745: rules of the boletos of Citibank (bank 745).
#include "boleto/bo_registro_bancos.h"

namespace orbek {

class TboBanco745 {
public:
    TBO_OPERACOES_BANCO
    TBO_CAMPO_LIVRE_EM
};

} // namespace orbek
