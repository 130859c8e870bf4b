#pragma once
// The working amounts of one supplier-payment item as the CNAB 240 writers write them: the amount
// to pay, the additions (charges), the deductions (rebate and discounts) and the nominal (the
// document's face value). All in whole cents: every column is rounded once from its decimal value
// (records::centavos), a computed discount once from its exact product, and the sums add cents.
#include "platform/db/value.h"

#include <cstdint>
#include <string>

namespace orbek::db {
class DataSet;
}

namespace orbek::cnab240 {

// The item's amounts in cents. Nominal = Valor - Acrescimos + Deducoes.
struct ValoresItem {
    std::int64_t Valor = 0;      // VALOR_BRUTO: what the bank debits
    std::int64_t Acrescimos = 0; // additions
    std::int64_t Deducoes = 0;   // deductions
    std::int64_t Nominal = 0;
    friend bool operator==(const ValoresItem&, const ValoresItem&) = default;
};

// The columns of an item row the amounts read (null numbers as 0, a null date as DateTime(0)).
struct ColunasValoresItem {
    std::string Tipo;            // TIPO: "D" payable title, "T" transfer
    double ValorBruto = 0;       // VALOR_BRUTO
    double Despesas = 0;         // DESPESAS
    double TaxaBoleto = 0;       // TAXA_BOLETO
    double ValorMora = 0;        // VALOR_MORA (days late x daily interest, from the item query)
    double Multa = 0;            // MULTA
    double Abatimento = 0;       // ABATIMENTO
    db::DateTime DataDesconto1;  // DATA_DESCONTO1
    std::string TipoDesconto;    // TIPO_DESCONTO: "P" a percentage of VALOR_BRUTO, else an amount
    double Desconto = 0;         // DESCONTO
    double DescontoDiario = 0;   // DESCONTO_DIARIO
    db::DateTime DataVencimentoOriginal; // DATA_VENCIMENTO_ORIGINAL
};

// Reads those columns from the current row of the item query (Q_Arquivo). A missing column raises
// the data set's "Campo 'X' não encontrado.".
ColunasValoresItem ColunasValoresDaLinha(const db::DataSet& Arquivo);

// The amounts of one item paid on DataPagamento (the batch's payment date; only its day counts).
// A transfer ("T") has no additions and no deductions. A payable title adds DESPESAS, TAXA_BOLETO,
// VALOR_MORA and MULTA; deducts ABATIMENTO, the discount when DATA_DESCONTO1 is on or after the
// payment date (DESCONTO, or VALOR_BRUTO x DESCONTO / 100 for "P"), and, when the original due
// date is on or after the payment date, DESCONTO_DIARIO for every day from the payment date to
// the due date. The day of writing plays no part, so a file written again gives the same amounts.
ValoresItem CalculaValoresItem(const ColunasValoresItem& Item, db::DateTime DataPagamento);

// The fixed discount of a title in cents: DESCONTO, or for TIPO_DESCONTO "P" that percentage of
// the payment value (exact product of the cents and the rate, rounded once, halves away from zero).
std::int64_t DescontoFixoItem(std::int64_t ValorBrutoCentavos, const std::string& TipoDesconto, double Desconto);

// ColunasValoresDaLinha and CalculaValoresItem together.
ValoresItem ValoresItemDaLinha(const db::DataSet& Arquivo, db::DateTime DataPagamento);

} // namespace orbek::cnab240
