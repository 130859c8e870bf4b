#pragma once
// The Banco do Brasil supplier-payment writer (CNAB 240) of ex_gera_pagamento_eletronico_brasil:
// the bank's checks of every item and its records (registros_brasil.h) written by the CNAB 240 lot
// walk on the shared remittance run (remessa_pagamento.h).
#include "banking/remittance/cnab240_registros.h"
#include "banking/remittance/remessa_pagamento.h"

#include <string>

namespace orbek::brasil {

class EscritorBrasil : public EscritorRemessaPagamento {
public:
    std::string Programa() const override { return "/*PRG #7326*/"; }
    // The modalities the file has records for: 01-05, 10, 11, 16-18, 21-24, 30, 31.
    bool EscreveModalidade(const std::string& Modalidade) const override;
    bool LotesPorFinalidade() const override { return true; }
    // This bank's file takes no check of the supplier's CPF or CNPJ.
    bool ValidaDocumentoFornecedor() const override { return false; }
    // A batch without items still goes to the writing pass; the re-check then refuses its file.
    bool ArquivoSemItens() const override { return true; }
    void ValidaItem(ExecucaoRemessa& Execucao) override;
    std::optional<std::string> CodigoBarrasItem(const db::DataSet& Arquivo) const override {
        return cnab240::CodigoBarrasJouO(Arquivo);
    }
    void EscreveRegistros(ExecucaoRemessa& Execucao) override;
    PosicoesValoresRemessa PosicoesValores() const override;
};

// The messages of this bank's checks, exactly as shown.
namespace mensagens {
extern const char* const CartaoSalario04;
extern const char* const Poupanca05;
extern const char* const Servico3031;
extern const char* const CampoLivre3031;
} // namespace mensagens

} // namespace orbek::brasil
