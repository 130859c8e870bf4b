#pragma once
// boBanco021: rules of the boletos of Banestes (bank 021).
#include "boleto/bo_registro_bancos.h"

namespace orbek {

class TboBanco021 {
public:
    TBO_OPERACOES_BANCO
    TBO_CAMPO_LIVRE_EM
};

} // namespace orbek
