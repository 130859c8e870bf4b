#pragma once
// boBanco756: rules of the boletos of Sicoob (bank 756).
#include "boleto/bo_registro_bancos.h"

namespace orbek {

class TboBanco756 {
public:
    TBO_OPERACOES_BANCO
    TBO_CAMPO_LIVRE_EM
};

} // namespace orbek
