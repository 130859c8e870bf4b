#pragma once
// The Citibank supplier-payment writer of ex_gera_pagamento_eletronico_citibank: one "PAY" record
// of 600 characters per item of the batch and a closing "TRL" record of 100, no header and no
// lots. Runs on the shared remittance run (remessa_pagamento.h); how: docs/banking-citibank.md.
#include "banking/remittance/cnab240_registros.h"
#include "banking/remittance/remessa_pagamento.h"
#include "platform/records/record.h"

#include <cstdint>
#include <string>

namespace orbek::db {
class DataSet;
}
namespace orbek::records {
class ArquivoRegistros;
}

namespace orbek::citibank {

const records::Registro& TabelaPagamentoCitibank();
const records::Registro& TabelaTrailerCitibank();

struct TotaisCitibank {
    std::int64_t Detalhes = 0;
    std::int64_t Centavos = 0; // VALOR_BRUTO of every item
};

// The whole file into Arquivo: one "PAY" per row of Itens from the first (sequences from 2), then
// the "TRL". Pagamento: Q_Pagamento (DATA_PAGAMENTO); Parametro: Q_Parametro (NUMERO_CONTA). A
// value that does not fit its field raises records::ErroCampo naming the item.
TotaisCitibank EscreveArquivoCitibank(records::ArquivoRegistros& Arquivo, const db::DataSet& Pagamento,
                                      const db::DataSet& Parametro, db::DataSet& Itens);

// For the re-check: the amount of every "PAY" (76-90) and the "TRL" total (19-33).
PosicoesValoresRemessa PosicoesValoresCitibank();

class EscritorCitibank : public EscritorRemessaPagamento {
public:
    std::string Programa() const override { return "/*PRG #7977*/"; }
    // Any code; an empty one is refused by the shared check.
    // The bank's own codes: DOC (071), Citibank transfer (072), administrative cheque (073), boleto
    // (081), TED (083); and the credits to an account a transfer between the company's accounts
    // carries (its modality has two characters): credit (01), DOC (03), savings (05), TED (41, 43).
    // The "PAY" record carries no other kind of payment (no PIX key, no tax).
    bool EscreveModalidade(const std::string& Modalidade) const override {
        return cnab240::UmDos(Modalidade, {"071", "072", "073", "081", "083", "01", "03", "05", "41", "43"});
    }
    // An administrative cheque ("073") names the branch it goes to; every key fits the company
    // document number with its transfer mark (banking/chave_citibank.h).
    void ValidaItem(ExecucaoRemessa& Execucao) override;
    void EscreveRegistros(ExecucaoRemessa& Execucao) override;
    PosicoesValoresRemessa PosicoesValores() const override { return PosicoesValoresCitibank(); }
};

namespace mensagens {
extern const char* const FilialDestino;
std::string ChaveCitibank(const std::string& Chave);
} // namespace mensagens

} // namespace orbek::citibank
