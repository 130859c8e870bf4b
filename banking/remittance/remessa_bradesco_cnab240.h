#pragma once
// The Bradesco CNAB 240 supplier-payment writer of ex_gera_pagamento_eletronico_bradescocnab240:
// its checks of every item (the favoured party's bank, agency and account by modality, the boleto's
// wallet, our number and barcode parts, the title number of a credit, the DARF Simples' gross
// revenue) and its records (registros_bradesco_cnab240.h) written by the CNAB 240 lot walk on the
// shared remittance run (remessa_pagamento.h).
#include "banking/remittance/cnab240_registros.h"
#include "banking/remittance/remessa_pagamento.h"

#include <string>

namespace orbek::bradesco240 {

class EscritorBradesco240 : public EscritorRemessaPagamento {
public:
    std::string Programa() const override { return "/*PRG #7863*/"; }
    // The modalities the file has records for; any other is refused by the modality message.
    bool EscreveModalidade(const std::string& Modalidade) const override;
    bool LotesPorFinalidade() const override { return true; }
    // The file takes no check of the supplier's CPF or CNPJ.
    bool ValidaDocumentoFornecedor() const override { return false; }
    void ValidaItem(ExecucaoRemessa& Execucao) override;
    std::optional<std::string> CodigoBarrasItem(const db::DataSet& Arquivo) const override {
        return cnab240::CodigoBarrasJouO(Arquivo);
    }
    void EscreveRegistros(ExecucaoRemessa& Execucao) override;
    // Its file is CNAB 240 whatever layout bank 237 is set to (PAGFOR's writer is the other one).
    std::string LeiauteArquivo(const std::string&) const override { return "CNAB 240"; }
    PosicoesValoresRemessa PosicoesValores() const override;
};

} // namespace orbek::bradesco240
