#pragma once
// The host's return-processing screen as the return readers see it. The host (orbek-host)
// implements this class; the reader exports of the banking library receive it by reference (the
// address of the host's variable, read on every use):
//
//   ex_processar_retorno_<banco>(TF_Processar_Retorno** F_Processar_Retorno)
//
// The library never creates, shows or frees it. Processing the rows, cancelling titles, printing
// and settling are the host's. The statements the host gives the queries:
// banking/returns/sql_processar_retorno.h.
#include "platform/db/db.h"

#include <string>

namespace orbek {

// F_Processar_Retorno, caption "Processar Arquivo Retorno".
class TF_Processar_Retorno {
public:
    virtual ~TF_Processar_Retorno() = default;

    // Edit2: the path of the return file the user chose.
    virtual std::string Edit2() const = 0;
    // The result rows (cached updates on "Data_Base", shown in DBGrid1): the readers delete the
    // template row, post one row per matched detail and leave the first row current.
    virtual db::Query& Q_Retorno() = 0;
    // sequencial_item_pagamento of the item whose modality is :id_titulo_pagar_modalidade.
    virtual db::Query& Q_LocalizaPagamento() = 0;
    // Label8: "Confirmação de Pagamentos" or "Confirmação de Agendamento".
    virtual void setLabel8(const std::string& Caption) = 0;
    // b_processa ("&Processa Retorno"), designed disabled.
    virtual void setB_ProcessaEnabled(bool Enabled) = 0;

    // 1 = the file confirms scheduling; any other value = payments.
    int ConfirmacaoAgendamento = 0;
};

// The export signature of every return reader.
using LeitorRetorno = void (*)(TF_Processar_Retorno**);

// The reader export of a bank, as the host chooses it: 1 brasil, 33 santander, 237 bradescocnab240
// for the layout "CNAB 240" else bradesco, 341 itau, 356 real, 399 hsbc, 409 unibanco, 422 safra,
// any other bank cnab240. Gives the export's name ("ex_processar_retorno_itau").
std::string LeitorRetornoDoBanco(int CodigoBanco, const std::string& Leiaute);

} // namespace orbek
