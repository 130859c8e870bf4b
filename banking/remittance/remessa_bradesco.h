#pragma once
// The Bradesco supplier-payment writer (PAGFOR, 500-character records) of
// ex_gera_pagamento_eletronico_bradesco: the bank's checks of every item and its records
// (pagfor_bradesco.h) on the shared remittance run (remessa_pagamento.h).
#include "banking/remittance/cnab240_registros.h"
#include "banking/remittance/remessa_pagamento.h"

#include <string>

namespace orbek::pagfor {

class EscritorBradesco : public EscritorRemessaPagamento {
public:
    std::string Programa() const override { return "/*PRG #7326*/"; }
    // 01, 02, 03, 05, 07, 08, 30 and 31: the modalities the file has records for.
    bool EscreveModalidade(const std::string& Modalidade) const override;
    void ValidaItem(ExecucaoRemessa& Execucao) override;
    // The bank rebuilds the barcode of another bank's boleto (31), or of one of its own written
    // with its free field (30 of another bank), from the parts the detail carries.
    std::optional<std::string> CodigoBarrasItem(const db::DataSet& Arquivo) const override {
        const std::string m = cnab240::ColunaAparada(Arquivo, "MODALIDADE_PAGAMENTO");
        if (m != "31" && !(m == "30" && cnab240::ColunaAparada(Arquivo, "CODIGO_BANCO_FORNECEDOR") != "237"))
            return std::nullopt;
        return cnab240::CodigoBarrasArmazenado(Arquivo);
    }
    void EscreveRegistros(ExecucaoRemessa& Execucao) override;
    PosicoesValoresRemessa PosicoesValores() const override;
    // Its file is PAGFOR's 500-character records whatever layout bank 237 is set to.
    std::string LeiauteArquivo(const std::string&) const override { return "CNAB 500"; }
};

// The messages of the Bradesco checks that the other writers do not share, exactly as shown.
namespace mensagens {
extern const char* const AgenciaContaDigito;
extern const char* const NossoNumero31;
} // namespace mensagens

} // namespace orbek::pagfor
