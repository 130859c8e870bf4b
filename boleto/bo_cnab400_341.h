#pragma once
// The CNAB 400 collection remittance and return files of banks 341 and 653: one layout, told
// apart only by the bank's code and name.
#include "boleto/bo_modelo.h"

#include <string_view>

namespace orbek::bo {

// Header, one detail per title and trailer, into Remessa (emptied first). A title of another bank
// or an occurrence the layout has no code for stops it. Answers True.
bool GerarRemessaCnab400Itau(std::string_view Codigo, std::string_view Nome, TboCobranca& ACobranca,
                             TboLinhas& Remessa);
// The titles of a return file of the bank into ACobranca's titles. Answers True.
bool LerRetornoCnab400Itau(std::string_view Codigo, std::string_view Nome, TboCobranca& ACobranca,
                           const TboLinhas& Retorno);

} // namespace orbek::bo
