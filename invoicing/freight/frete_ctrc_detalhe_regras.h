#pragma once
// The rules of the freight bill's record screen and of its transported notes that need no window:
// the freight value of a weight at a price per tonne, the base and total of the bill, its ICMS, the
// prerequisites of the CFOP proposal, the standard observation and the special transport
// conditions, and the same-model rule of the transported notes.
#include "platform/db/db.h"

#include <optional>
#include <string>

namespace orbek {

// The freight of PesoKg at ValorTonelada per tonne: kilograms to tonnes times the price, rounded to
// 3 decimals and then to 2, ties to the even neighbour at each step. None when the weight or the
// price is not above 0 (the value is then left as it is).
std::optional<double> ValorFretePorPeso(double PesoKg, double ValorTonelada);

// The bill's base (SEC/CAT, freight, expenses, toll and others) and total (the base, plus the ICMS
// when the company's taker pays it: ICMS_PAGO_TOMADOR other than 0). Neither is rounded.
struct TotaisFreteCTRC {
    double Base = 0, Total = 0;
};
TotaisFreteCTRC TotaisFrete(double SecCat, double Subtotal, double Despesas, double Pedagio, double Outros, double Icms,
                            bool IcmsPagoTomador);
// The ICMS of a base at a rate (unrounded); none when either is 0 or empty.
std::optional<double> IcmsFrete(std::optional<double> Base, std::optional<double> Aliquota);

// The CFOP proposal's prerequisites in their order: the sender's UF, the recipient's UF (empty or
// "-" is missing) and the payer (0..3); the first that fails raises RecusaFrete on its field.
void ChecaPropostaCfopFrete(const std::string& UfRemetente, const std::string& UfDestinatario,
                            std::optional<double> QuemPaga);
// The CFOP of the first row for the pair of states; none when there is no row.
std::optional<double> CfopFrete(db::Database& Banco, const std::string& UfRemetente, const std::string& UfDestinatario);

// The memo with the company's standard observation as a new line; a memo of more than 92
// characters refuses "Não há espaço suficiente para colar a Observação padrão!!!".
std::string ComObservacaoPadrao(const std::string& Memo, const std::string& Padrao);
// The special transport condition of a product's conservation ("CONGELADO", "RESFRIADO"); empty
// for any other.
std::string CondicaoEspecialTransporte(const std::string& TipoConservacao);

// The transported notes: "NFe" for '55', else "NF Modelo 1A"; the refusal of a note whose model
// differs from the bill's stored notes (ModeloGravado: the first stored note's model; none when
// the bill has none).
std::string DescricaoModeloNotaFrete(const std::string& Modelo);
void ChecaModeloNotaFrete(const std::optional<std::string>& ModeloGravado, const std::string& Modelo);

} // namespace orbek
