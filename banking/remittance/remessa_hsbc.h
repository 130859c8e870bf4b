#pragma once
// The HSBC supplier-payment writer (CNAB 240, bank "399") of ex_gera_pagamento_eletronico_hsbc:
// its checks of every item (the payee's bank, agency and account by modality, the slip's wallet)
// and its records (registros_hsbc.h) written by the CNAB 240 lot walk on the shared remittance run
// (remessa_pagamento.h).
#include "banking/remittance/cnab240_registros.h"
#include "banking/remittance/remessa_pagamento.h"

#include <string>

namespace orbek::hsbc {

class EscritorHsbc : public EscritorRemessaPagamento {
public:
    std::string Programa() const override { return "/*PRG #7325*/"; }
    bool EscreveModalidade(const std::string& Modalidade) const override;
    bool LotesPorFinalidade() const override { return true; }
    // A batch without items still gets its file header and trailer.
    bool ArquivoSemItens() const override { return true; }
    void ValidaItem(ExecucaoRemessa& Execucao) override;
    // Segment J carries the stored parts, a boleto without document value included.
    std::optional<std::string> CodigoBarrasItem(const db::DataSet& Arquivo) const override {
        if (!cnab240::UmDos(cnab240::ColunaAparada(Arquivo, "MODALIDADE_PAGAMENTO"), {"30", "31"})) return std::nullopt;
        return cnab240::CodigoBarrasArmazenado(Arquivo, true);
    }
    void EscreveRegistros(ExecucaoRemessa& Execucao) override;
    PosicoesValoresRemessa PosicoesValores() const override;
};

namespace mensagens {
extern const char* const CarteiraHsbc;
extern const char* const NossoNumeroHsbc;
} // namespace mensagens

} // namespace orbek::hsbc
