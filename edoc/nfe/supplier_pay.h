#pragma once
// The supplier-finance ("Supplier Pay") steps of the NF-e send, resolve and cancellation, over the
// notes of the operation (the send's, the resolve's) of clients whose credit-analysis form is 2 and that have an order.
// The service is reached only through the database package pkg_supplier_pay.
#include "edoc/manager/cliente_manager.h"

#include <string>
#include <vector>

namespace orbek {

struct NotaSupplierPay {
    double id_nota_fiscal = 0;
    std::string documento;  // the species, a blank and the document number
};
// The notes among Notas of the service's clients. FiltrarAutorizada: only authorized notes outside
// FS-DA, and FS-DA notes authorized (or, with the form's SUPPLIER_ENVIO_NFE_FSDA 1, in processing).
std::vector<NotaSupplierPay> notasSupplierPay(const std::vector<double>& Notas, bool FiltrarAutorizada);

// Before the batch: each note's pre-authorization checked again; a refusal raises its translated
// message, which stops the send.
void validarPreAutorizacoesSupplierPay(const std::vector<double>& Notas, const LogManager& Log);
// After the batch and after a resolve, in this order: the invoicing (a refusal sets the note to
// processing so a resolve sends it again, red line, next note) and the boleto request (red line,
// next note).
void enviarFaturamentoSupplierPay(const std::vector<double>& Notas, const LogManager& Log);
void solicitarBoletosSupplierPay(const std::vector<double>& Notas, const LogManager& Log);
// A cancelled note whose order has a service transaction and whose cancellation the service has
// not taken: the cancellation is requested as one unit; a refusal sets the note to processing and
// raises the translated message.
void cancelarFaturamentoSupplierPay(double IdNotaFiscal, const LogManager& Log);

} // namespace orbek
