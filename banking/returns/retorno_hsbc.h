#pragma once
// HSBC's CNAB 240 payment return (ex_processar_retorno_hsbc). The file header's position 181 tells a
// consistency return (1: "BD" accepts a payment for scheduling) from a payment return (any other
// number: "00" marks a payment made); segments A and J are read, a lot of service type "50" naming
// transfer items. Nothing is written to the database.
#include "banking/returns/u_processar_retorno.h"

namespace orbek::retorno {

// Reads the file of Edit2 into Q_Retorno. ConfirmacaoAgendamento takes the return kind and Label8
// "Consistência de Arquivo" or "Confirmação de Pagamentos"; b_processa stays disabled for a
// consistency return in which nothing was rejected. A failure leaves Q_Retorno empty and
// b_processa disabled, and is raised to the host.
void LeRetornoHsbc(TF_Processar_Retorno& Tela);

} // namespace orbek::retorno
