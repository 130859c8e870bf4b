#pragma once
// boBanco104: rules of the boletos of Caixa Econômica Federal (bank 104).
#include "boleto/bo_registro_bancos.h"

namespace orbek {

class TboBanco104 {
public:
    TBO_OPERACOES_BANCO
    TBO_CAMPO_LIVRE_EM

private:
    // The remittance by the collection's layout and the return by the length of its records.
    static bool GerarRemessaCNAB240(TboCobranca& ACobranca, TboLinhas& Remessa);
    static bool GerarRemessaCNAB400(TboCobranca& ACobranca, TboLinhas& Remessa);
    static bool LerRetornoCNAB240(TboCobranca& ACobranca, const TboLinhas& Retorno);
    static bool LerRetornoCNAB400(TboCobranca& ACobranca, const TboLinhas& Retorno);
};

} // namespace orbek
