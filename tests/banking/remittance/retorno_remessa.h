#pragma once
// The round trip of a written CNAB 240 remittance: the file answered by the bank simulator (every
// item paid on 12/03/2027) and read back by a CNAB 240 return reader into the return screen's double.
#include "banking/returns/leitura_retorno_cnab240.h"
#include "tests/banking/library/duplo_telas_banco.h"
#include "tests/support/simulador_pagamento_banco.h"

#include <filesystem>
#include <string>
#include <vector>

namespace orbek::test {

// "<TIPO><NUMERO_PAGAMENTO>:<VALOR_PAGAMENTO>" of every row the reader matched, in file order.
inline std::vector<std::string> itensDoRetorno(const std::filesystem::path& Remessa, const std::filesystem::path& Retorno,
                                               retorno::VarianteCnab240 Variante) {
    SimularRetornoPagamento240(Remessa, Retorno, RespostaPagamento240{"12032027", {}});
    DuploProcessarRetorno tela(db::databaseByAlias(db::kDataBaseAlias));
    tela.caminho = Retorno.string();
    retorno::LeRetornoCnab240(tela, Variante);
    std::vector<std::string> itens;
    db::Query& q = tela.Q_Retorno();
    for (q.First(); !q.Eof(); q.Next())
        itens.push_back(q.FieldByName("TIPO").asString() + q.FieldByName("NUMERO_PAGAMENTO").asString() + ":" +
                        q.FieldByName("VALOR_PAGAMENTO").asString());
    return itens;
}

} // namespace orbek::test
