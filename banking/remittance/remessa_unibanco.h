#pragma once
// The Unibanco supplier-payment writer of ex_gera_pagamento_eletronico_unibanco: a file of
// 320-character lines, one header, one detail per item of the batch by its payment modality (nine
// codes: account credits, credit and payment orders, boletos and three federal tributes) and one
// trailer. Runs on the shared remittance run (remessa_pagamento.h); how: docs/banking-unibanco.md.
#include "banking/remittance/cnab240_registros.h"
#include "banking/remittance/remessa_pagamento.h"
#include "platform/db/value.h"
#include "platform/records/record.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace orbek::db {
class DataSet;
}
namespace orbek::records {
class ArquivoRegistros;
}

namespace orbek::unibanco {

// The nine payment modalities the file carries (whole code, blanks at both ends ignored).
bool ModalidadeUnibanco(std::string_view Modalidade);

// The control number of a kind "2" record: (Operando + the 13-digit amount) × the operation type,
// in exact integer arithmetic, written with at least 18 digits; of a longer result the 18 digits
// before its last one. An empty operand gives eighteen zeros. An operand or operation type that is
// not digits raises records::ErroCampo.
std::string NumeroControleUnibanco(std::string_view Operando, std::int64_t ValorCentavos, std::string_view TipoOperacao);

const records::Registro& TabelaHeaderUnibanco();
const records::Registro& TabelaTrailerUnibanco();
// The detail of a modality ("01" .. "07", "30", "31"); raises std::out_of_range for another code.
const records::Registro& TabelaDetalheUnibanco(std::string_view Modalidade);

// The charges and deductions of an item and what the records carry, in whole cents.
struct ValoresUnibanco {
    std::int64_t Bruto = 0;      // VALOR_BRUTO: the amount credited and counted in the totals
    std::int64_t Encargos = 0;   // charges (expenses, fine, interest)
    std::int64_t Deducoes = 0;   // rebate and discounts
    std::int64_t Face() const { return Bruto - Encargos + Deducoes; } // the document's face value
};
ValoresUnibanco ValoresItemUnibanco(const db::DataSet& Item, db::DateTime DataPagamento);

struct TotaisUnibanco {
    std::int64_t Detalhes = 0; // records written
    std::int64_t Centavos = 0; // VALOR_BRUTO of the records written
    std::int64_t Linhas = 0;
};

// The whole file into Arquivo: the header, one detail per row of Itens from the first, the trailer.
// Pagamento: Q_Pagamento (DATA_PAGAMENTO); Parametro: Q_Parametro (CODIGO_AGENCIA, NUMERO_CONTA,
// DIGITO_CONTA, RAZAO_SOCIAL_EMPRESA); Hoje: the workstation's date. OperandoDarfSimples: the
// control operand of the DARF Simples records (18 digits). A value that does not fit its field, or
// a modality without a record, raises records::ErroCampo naming the item.
TotaisUnibanco EscreveArquivoUnibanco(records::ArquivoRegistros& Arquivo, const db::DataSet& Pagamento,
                                      const db::DataSet& Parametro, db::DataSet& Itens, db::DateTime Hoje,
                                      const std::string& OperandoDarfSimples);

// For the re-check: the amount of every detail, the trailer's total and its line count.
PosicoesValoresRemessa PosicoesValoresUnibanco();

// The messages of the writer's validation, exactly as shown.
namespace mensagens {
std::string Banco409(const std::string& Modalidade);
std::string CompensacaoDocTed(const std::string& Modalidade);
extern const char* const NumeroOc;
extern const char* const NossoNumero;
extern const char* const CampoLivre25;
extern const char* const CobrancaSemRegistro;
extern const char* const CodigoBanco31;
extern const char* const DigitoCodigoBarra31;
extern const char* const FatorVencimento31;
extern const char* const CampoLivre31;
extern const char* const ValorDocumento31;
extern const char* const Transferencia;
} // namespace mensagens

class EscritorUnibanco : public EscritorRemessaPagamento {
public:
    // The DARF Simples control operand; eighteen zeros unless a site sets its own.
    explicit EscritorUnibanco(std::string OperandoDarfSimples = std::string(18, '0'))
        : operandoDarfSimples_(std::move(OperandoDarfSimples)) {}
    std::string Programa() const override { return "/*PRG #7968*/"; }
    bool EscreveModalidade(const std::string& Modalidade) const override { return ModalidadeUnibanco(Modalidade); }
    void ValidaItem(ExecucaoRemessa& Execucao) override;
    // Another bank's boleto (31) carries its barcode's parts; Unibanco's own (30) carries its
    // our number and free field only.
    std::optional<std::string> CodigoBarrasItem(const db::DataSet& Arquivo) const override {
        if (cnab240::ColunaAparada(Arquivo, "MODALIDADE_PAGAMENTO") != "31") return std::nullopt;
        return cnab240::CodigoBarrasArmazenado(Arquivo);
    }
    void EscreveRegistros(ExecucaoRemessa& Execucao) override;
    PosicoesValoresRemessa PosicoesValores() const override { return PosicoesValoresUnibanco(); }

private:
    std::string operandoDarfSimples_;
};

} // namespace orbek::unibanco
