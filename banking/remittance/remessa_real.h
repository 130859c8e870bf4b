#pragma once
// The Banco Real supplier-payment writer (CNAB 240) of ex_gera_pagamento_eletronico_real: its
// checks of every item (the supplier's CPF or CNPJ when the configuration asks for it, a modality
// it has records for) and its records (registros_real.h) written by the CNAB 240 lot walk on the
// shared remittance run (remessa_pagamento.h).
#include "banking/remittance/cnab240_registros.h"
#include "banking/remittance/remessa_pagamento.h"

#include <string>

namespace orbek::real {

class EscritorReal : public EscritorRemessaPagamento {
public:
    std::string Programa() const override { return "/*PRG #7326*/"; }
    // Every modality but 19 (municipal taxes, which have no tax record).
    bool EscreveModalidade(const std::string& Modalidade) const override;
    std::string MensagemModalidade() const override;
    bool LotesPorFinalidade() const override { return true; }
    // A batch without items still goes to the writing pass; the re-check then refuses its file.
    bool ArquivoSemItens() const override { return true; }
    void ValidaItem(ExecucaoRemessa& Execucao) override;
    std::optional<std::string> CodigoBarrasItem(const db::DataSet& Arquivo) const override {
        return cnab240::CodigoBarrasJouO(Arquivo);
    }
    void EscreveRegistros(ExecucaoRemessa& Execucao) override;
    PosicoesValoresRemessa PosicoesValores() const override;
};

namespace mensagens {
extern const char* const ModalidadeReal;
} // namespace mensagens

} // namespace orbek::real
