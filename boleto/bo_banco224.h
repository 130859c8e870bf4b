#pragma once
// boBanco224: rules of the boletos of Banco Fibra (bank 224).
#include "boleto/bo_registro_bancos.h"

namespace orbek {

class TboBanco224 {
public:
    TBO_OPERACOES_BANCO
    TBO_CAMPO_LIVRE_EM
};

} // namespace orbek
