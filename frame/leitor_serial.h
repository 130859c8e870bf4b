#pragma once
// The serial settings of a workstation's reader from its orbek_pcp.parametro_balanca row: port,
// speed, data bits, stop bits, parity and flow control over the reader's own defaults. One routine
// for the cheque reader and the barcode reader.
#include "platform/db/dataset.h"
#include "platform/db/db.h"
#include "platform/serial/serial_port.h"

#include <string>

namespace orbek {

// The message of a reader that cannot be opened (both readers, both screens).
inline constexpr const char* kMensagemLeitorCodBar =
    "Problemas ao abrir conexão com o leitor de CodBar!\nVerifique as suas configurações no cadastro de parâmetros ou no "
    "botão \"Leitor\" desta Tela!";

// Opens Parametro on the workstation's orbek_pcp.parametro_balanca row of the session's company
// (empty when the station has none).
void AbreParametroLeitor(db::Query& Parametro);

// 1 one stop bit, 1.5 one and a half, any other value two.
serial::Parada BitsParadaLeitor(double Valor);
// "Nenhum", "Par", "Ímpar", "Marca"; any other text space.
serial::Paridade ParidadeLeitor(const std::string& Texto);

// The row's PORTA_LEITOR (when filled), BITS_SEGUNDOS_LEITOR (2400, 4800, 9600, 14400, 19200,
// 38400; others keep the default), BITS_DADOS_LEITOR (5 to 8), BITS_PARADA_LEITOR,
// PARIDADE_LEITOR and CONTROLE_FLUXO_LEITOR ("Nenhum", "Hardware", "Software"; others keep the
// default) over Padrao. The packet marks stay those of Padrao.
serial::Configuracao ParametroLeitorSerial(const db::DataSet& Parametro, serial::Configuracao Padrao);

} // namespace orbek
