#pragma once
// Santander's CNAB 240 payment return (ex_processar_retorno_santander): segments A, I, J (not its
// J-52), O and N; only "00" in one of a line's five codes is a payment made. A file without any
// "00" is a scheduling confirmation. A remittance file handed in by mistake is refused. Nothing is
// written to the database.
#include "banking/returns/u_processar_retorno.h"

namespace orbek::retorno {

// Reads the file of Edit2 into Q_Retorno. A remittance file shows the warning and ends with the
// result empty. Otherwise a file with a "00" line ends with ConfirmacaoAgendamento 0, Label8
// "Confirmação de Pagamentos" and b_processa enabled; without one, ConfirmacaoAgendamento 1 and
// b_processa disabled. A failure leaves Q_Retorno empty and b_processa disabled, and is raised.
void LeRetornoSantander(TF_Processar_Retorno& Tela);

} // namespace orbek::retorno
