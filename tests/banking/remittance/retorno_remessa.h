#pragma once
// The round trip of a written remittance: the file answered by the bank simulator and read back by
// the bank's return reader into the return screen's double.
#include "banking/returns/leitura_retorno_cnab240.h"
#include "tests/banking/library/duplo_telas_banco.h"
#include "tests/support/simulador_pagamento_banco.h"

#include <filesystem>
#include <string>
#include <vector>

namespace orbek::test {

// "<TIPO><NUMERO_PAGAMENTO>:<VALOR_PAGAMENTO>" of every row a reader matched in the return file
// Retorno, in file order (the return screen's double on the session's "Data_Base").
template <class Leitura>
std::vector<std::string> itensLidosDoRetorno(const std::filesystem::path& Retorno, Leitura Le) {
    DuploProcessarRetorno tela(db::databaseByAlias(db::kDataBaseAlias));
    tela.caminho = Retorno.string();
    Le(tela);
    std::vector<std::string> itens;
    db::Query& q = tela.Q_Retorno();
    for (q.First(); !q.Eof(); q.Next())
        itens.push_back(q.FieldByName("TIPO").asString() + q.FieldByName("NUMERO_PAGAMENTO").asString() + ":" +
                        q.FieldByName("VALOR_PAGAMENTO").asString());
    return itens;
}

// The same of a CNAB 240 remittance answered by the simulator and read by a CNAB 240 reader.
inline std::vector<std::string> itensDoRetorno(const std::filesystem::path& Remessa, const std::filesystem::path& Retorno,
                                               retorno::VarianteCnab240 Variante) {
    SimularRetornoPagamento240(Remessa, Retorno, RespostaPagamento240{"12032027", {}});
    return itensLidosDoRetorno(Retorno, [&](TF_Processar_Retorno& t) { retorno::LeRetornoCnab240(t, Variante); });
}

} // namespace orbek::test
