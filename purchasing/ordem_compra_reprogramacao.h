#pragma once
// Moving a purchase order to another slaughter date: the checks of the dates and of the order,
// the daily cash check of the moved instalments, and the move itself. Each check hands its
// refusal back as an orbek::Refusal with the message the dialog shows.
#include "platform/db/db.h"

#include <QDate>

#include <optional>

namespace orbek {

// The dates typed (invalid: empty) against today: the first refusal's message, or none.
std::optional<std::string> ValidaDatasReprogramacao(const QDate& NovaDataAbate, const QDate& DataEmbarque,
                                                    const QDate& Hoje);

// Refuses (error) an order whose slaughter began (a slaughter record on any of its batches) or
// whose future-market deal the rancher accepted, where the company asks for that acceptance. An
// order of a company without purchase-order parameters passes, as it yields no row to check.
void VerificaOrdemReprogramavel(double IdOrdemCompraGado);

// With the authority on (AlcadaCompraAtiva of the close): refuses (warning) when a new day of the order's instalments has no
// authority row, or the order's instalments on that day together exceed the day's cash (the
// order's own counted instalments added back once).
void VerificaCaixaReprogramacao(double IdOrdemCompraGado, const db::DateTime& NovaDataAbate);

// The refusal text of a new day without cash.
std::string MensagemCaixaReprogramacao(const db::DateTime& Dia);

// Moves the order and its instalments (each to the new date plus its payment form's days; the
// business day of that with the authority on) and, with the authority on, brings the authority
// rows of the old and the new days in step: all in one transaction, in replication mode, which is
// switched off again whatever happens. A failure leaves everything as it was and re-raises.
void ReprogramaOrdemCompra(double IdOrdemCompraGado, const db::DateTime& NovaDataAbate,
                           const db::DateTime& DataEmbarque);

} // namespace orbek
