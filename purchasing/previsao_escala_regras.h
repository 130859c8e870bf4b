#pragma once
// Closing and reopening the slaughter forecast of a production line and day: the dialog's checks
// (each refusal handed back as an orbek::Refusal warning with the dialog's message) and the calls of
// the package, each committed at once.
#include "platform/db/db.h"

namespace orbek {

// Closing needs orders on the line and day, every one approved, closed, received or cancelled.
void VerificaFechamentoPrevisao(double IdLinhaProducao, const db::DateTime& DataAbate);
// Reopening needs no batch of those orders with its schedule closed, and orders on the day.
void VerificaReaberturaPrevisao(double IdLinhaProducao, const db::DateTime& DataAbate);

// pkg_escala_ordem_compra.fechar_previsao_escala / reabrir_previsao_escala, then the commit. The
// package refuses a forecast already in the state asked for.
void FechaPrevisaoEscala(double IdLinhaProducao, const db::DateTime& DataAbate);
void ReabrePrevisaoEscala(double IdLinhaProducao, const db::DateTime& DataAbate);

} // namespace orbek
