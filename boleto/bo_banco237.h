#pragma once
// boBanco237: rules of the boletos of Bradesco (bank 237).
#include "boleto/bo_registro_bancos.h"

namespace orbek {

class TboBanco237 {
public:
    TBO_OPERACOES_BANCO
    TBO_CAMPO_LIVRE_EM
};

} // namespace orbek
