#pragma once
// The Safra supplier-payment writer of ex_gera_pagamento_eletronico_safra: a CNAB 400 file (lines
// of 400 characters) with a header, one detail per item of the batch and a trailer, no lots. The
// detail has a common part and one of three variants by the item's modality: credit ("CC", "DOC",
// "TED"), administrative cheque ("CHQ") or the settlement of a collection title (any other code).
// Runs on the shared remittance run (remessa_pagamento.h); how: docs/banking-safra.md.
#include "banking/remittance/cnab240_registros.h"
#include "banking/remittance/remessa_pagamento.h"
#include "platform/db/value.h"
#include "platform/records/record.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace orbek::db {
class DataSet;
}
namespace orbek::records {
class ArquivoRegistros;
}

namespace orbek::safra {

enum class GrupoSafra { Credito, Cheque, Cobranca };

// The group of a modality code, by the whole code (blanks at both ends ignored).
GrupoSafra GrupoModalidadeSafra(std::string_view Modalidade);

const records::Registro& TabelaHeaderSafra();
const records::Registro& TabelaDetalheSafra(GrupoSafra Grupo);
const records::Registro& TabelaTrailerSafra();

// What a file carried, in whole cents.
struct TotaisSafra {
    std::int64_t Detalhes = 0;
    std::int64_t Centavos = 0;   // VALOR_BRUTO of every item
    std::int64_t Acrescimos = 0; // additions of the collection items
    std::int64_t Deducoes = 0;   // deductions of the collection items
    std::int64_t Linhas = 0;
};

// The whole file into Arquivo: the header, one detail per row of Itens from the first, the
// trailer. Pagamento: Q_Pagamento (NUMERO_PAGAMENTO, DATA_PAGAMENTO); Parametro: Q_Parametro;
// Agora: the workstation's date for the header. A value that does not fit its field raises
// records::ErroCampo naming the item.
TotaisSafra EscreveArquivoSafra(records::ArquivoRegistros& Arquivo, const db::DataSet& Pagamento,
                                const db::DataSet& Parametro, db::DataSet& Itens, db::DateTime Agora);

// For the re-check: the payment amount of every detail (367-379) and the trailer's total (125-139).
PosicoesValoresRemessa PosicoesValoresSafra();

class EscritorSafra : public EscritorRemessaPagamento {
public:
    std::string Programa() const override { return "/*PRG #7326*/"; }
    // Any code: the group decides the variant; an empty one is refused by the shared check.
    // The bank's own codes: credits (CC, DOC, TED), the administrative cheque (CHQ) and boletos
    // (CAB, COB); any other type has no variant of the detail.
    bool EscreveModalidade(const std::string& Modalidade) const override {
        return cnab240::UmDos(Modalidade, {"CC", "DOC", "TED", "CHQ", "CAB", "COB"});
    }
    void EscreveRegistros(ExecucaoRemessa& Execucao) override;
    // The collection detail carries the stored barcode as typed.
    std::optional<std::string> CodigoBarrasItem(const db::DataSet& Arquivo) const override {
        if (!cnab240::UmDos(cnab240::ColunaAparada(Arquivo, "MODALIDADE_PAGAMENTO"), {"COB", "CAB"})) return std::nullopt;
        return cnab240::ColunaAparada(Arquivo, "CODIGO_BARRA_BOLETO");
    }
    PosicoesValoresRemessa PosicoesValores() const override { return PosicoesValoresSafra(); }
};

} // namespace orbek::safra
