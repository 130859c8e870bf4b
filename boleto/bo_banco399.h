#pragma once
// boBanco399: rules of the boletos of HSBC (bank 399).
#include "boleto/bo_registro_bancos.h"

namespace orbek {

class TboBanco399 {
public:
    TBO_OPERACOES_BANCO
    TBO_CAMPO_LIVRE_EM
};

} // namespace orbek
