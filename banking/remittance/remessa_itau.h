#pragma once
// The Itaú supplier-payment writer (SISPAG, CNAB 240) of ex_gera_pagamento_eletronico_itau: its
// checks of every item (a payment form the file has records for, the bill's typed line, the DARF
// Simples' gross revenue) and its records (registros_itau.h) written by the CNAB 240 lot walk on
// the shared remittance run (remessa_pagamento.h).
#include "banking/remittance/cnab240_registros.h"
#include "banking/remittance/remessa_pagamento.h"

#include <string>

namespace orbek::itau {

class EscritorItau : public EscritorRemessaPagamento {
public:
    std::string Programa() const override { return "/*PRG #7990*/"; }
    bool EscreveModalidade(const std::string& Modalidade) const override;
    std::string MensagemModalidade() const override;
    bool LotesPorFinalidade() const override { return true; }
    // A batch without items still goes to the writing pass; the re-check then refuses its file.
    bool ArquivoSemItens() const override { return true; }
    void ValidaItem(ExecucaoRemessa& Execucao) override;
    std::optional<std::string> CodigoBarrasItem(const db::DataSet& Arquivo) const override {
        return cnab240::CodigoBarrasBoletoJ(Arquivo);
    }
    void EscreveRegistros(ExecucaoRemessa& Execucao) override;
    PosicoesValoresRemessa PosicoesValores() const override;
};

namespace mensagens {
extern const char* const ModalidadeItau;
extern const char* const LinhaDigitavelItau;
} // namespace mensagens

} // namespace orbek::itau
