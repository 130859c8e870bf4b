#pragma once
// The statements of the host's payment screen (TF_Enviar_Pagamento_Banco and its confirmation
// dialog), kept here so the host's screen and the test double run the very same text. All tagged
// "/*PRG# 3613*/" and run on "Data_Base".
#include <string>

namespace orbek {

// Q_Pagamento: every column of orbek_fin.V_Pagamento_Eletronico for electronic batches (Tipo 'E')
// in the situation :situacao ('A' "Aprovados", 'E' "Enviados"), plus DATA_PAGAMENTO_ARQUIVO
// (YYYYMMDD).
const std::string& SqlPagamentoEletronico();

// Q_Parametro: the paying account :SEQUENCIAL_CONTA_CORRENTE with its payment parameters, company,
// bank, agency and account columns.
const std::string& SqlParametroPagamento();

// Q_Arquivo's base text (SQLBaseArquivo): one row per item of batch :sequencial_pagamento, paid
// on :data_pagamento. DIAS_ATRASO counts a Saturday or Sunday due date as the next Monday when the
// payment falls on a Monday (ISO weekdays: the same under any session setting); VALOR_MORA =
// DIAS_ATRASO x MORA_DIARIA when late; QTD_PAGAMENTOS and VALOR_TOTAL over all rows.
const std::string& SqlBaseArquivo();

// Q_Remessa: remessa = 1 + the highest sequence among the stored file names of the day :data (the
// day the file is written): names "PG" + that day and month + digits only (0 when none). A name of
// another form (typed in the file dialog) is passed over; sequences of 100 and more count whole.
// Items without a payment instruction stay in Q_Arquivo (modality empty), so the run refuses them.
const std::string& SqlRemessaPagamento();

// Q_Lote: one row per distinct (FINALIDADE_DOC, MODALIDADE_PAGAMENTO) of the items of batch
// :sequencial_pagamento with FINALIDADE_DOC present, NUMERO_LOTE 1, 2, ... and QTDE_LOTES.
const std::string& SqlLotePagamento();

// Q_Titulo: the titles of batch :sequencial_pagamento, as the screen lists them.
const std::string& SqlTituloPagamento();

// Q_Banco of the confirmation dialog: the trimmed REMESSA_PAGAMENTO_ELETRONICO of bank :codigo_banco.
const std::string& SqlBancoRemessa();

} // namespace orbek
