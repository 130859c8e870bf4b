// Which export of the library serves a bank: the host picks the writer of a batch's bank and the
// reader of a return file's bank by the same table.
#include "banking/remittance/u_enviar_pagamento_banco.h"
#include "banking/returns/u_processar_retorno.h"

#include <algorithm>
#include <cctype>

namespace orbek {

namespace {

// The export suffix of a bank: 1 brasil, 33 santander, 237 bradescocnab240 ("CNAB 240") or
// bradesco, 341 itau, 356 real, 399 hsbc, 409 unibanco, 422 safra, 745 citibank, others cnab240.
const char* sufixoRotinaBanco(int codigoBanco, std::string leiaute) {
    leiaute.erase(0, leiaute.find_first_not_of(' '));
    leiaute.erase(leiaute.find_last_not_of(' ') + 1);
    std::transform(leiaute.begin(), leiaute.end(), leiaute.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    switch (codigoBanco) {
        case 1: return "brasil";
        case 33: return "santander";
        case 237: return leiaute == "CNAB 240" ? "bradescocnab240" : "bradesco";
        case 341: return "itau";
        case 356: return "real";
        case 399: return "hsbc";
        case 409: return "unibanco";
        case 422: return "safra";
        case 745: return "citibank";
        default: return "cnab240";
    }
}

} // namespace

std::string EscritorRemessaDoBanco(int CodigoBanco, const std::string& Leiaute) {
    return std::string("ex_gera_pagamento_eletronico_") + sufixoRotinaBanco(CodigoBanco, Leiaute);
}

std::string LeitorRetornoDoBanco(int CodigoBanco, const std::string& Leiaute) {
    // Citibank has no return reader: its returns are read as generic CNAB 240.
    const std::string sufixo = sufixoRotinaBanco(CodigoBanco, Leiaute);
    return "ex_processar_retorno_" + (sufixo == "citibank" ? std::string("cnab240") : sufixo);
}

} // namespace orbek
