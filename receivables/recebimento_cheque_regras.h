#pragma once
// Rules of the settlements by pre-dated cheque and by conversion that need no screen: the totals
// check to the cent, the cheque's magnetic line as the reader sends it, the reader's serial
// settings from its parameter row, and the value proposed for the next destination title.
#include "frame/leitor_serial.h"
#include "platform/db/db.h"
#include "platform/serial/serial_port.h"

#include <string>

namespace orbek {

// Two totals are equal when both read the same formatted to the cent (",##0.00").
bool TotaisIguaisCentavos(double A, double B);

// The fields of a cheque read from its magnetic line (CMC-7).
struct LeituraCheque {
    std::string Banco, Agencia, Cheque, Conta, Codigo;
};
// The packet cleaned of ! : < > ? Ç ç and cut by position (from 1): bank 1–3, agency 4–7,
// cheque 12–17, account 24–29, and the whole cleaned text as the bar code. Positions past the end
// give what there is (possibly empty).
LeituraCheque LeCheque(const std::string& Pacote);

// The length a typed or wedged bar code must have.
constexpr int kTamanhoCodigoBarraCheque = 30;

// The reader's settings from its orbek_pcp.parametro_balanca row (port, speed, data bits, stop bits,
// parity, flow control), over the port's defaults (COM2, 2400, 7, none, one, none); the packet
// marks are STX "<" and ":" ETX.
serial::Configuracao ConfiguracaoLeitorCheque(const db::DataSet& Parametro);

// The value proposed for a new destination title: what the origins still lack, or 0.
double ValorNovoTituloConversao(double TotalOrigem, double TotalDestino);

} // namespace orbek
