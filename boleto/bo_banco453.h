#pragma once
// boBanco453: rules of the boletos of Banco Rural (bank 453).
#include "boleto/bo_registro_bancos.h"

namespace orbek {

class TboBanco453 {
public:
    TBO_OPERACOES_BANCO
    TBO_CAMPO_LIVRE_EM
};

} // namespace orbek
