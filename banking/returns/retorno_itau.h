#pragma once
// Itaú's CNAB 240 payment return (ex_processar_retorno_itau): segments A, J, O and N, each line
// classified by its five occurrence codes ("00" among them: a payment; else a scheduling, "BD"
// accepting it), so one reader serves both confirmations. Nothing is written to the database.
#include "banking/returns/u_processar_retorno.h"

namespace orbek::retorno {

// Reads the file of Edit2 into Q_Retorno. ConfirmacaoAgendamento ends 0 when any line was a
// payment line (b_processa enabled), else 1 (b_processa enabled only when a row was rejected);
// Label8 takes the caption of the last classified line. A failure leaves Q_Retorno empty and
// b_processa disabled, and is raised to the host.
void LeRetornoItau(TF_Processar_Retorno& Tela);

} // namespace orbek::retorno
