#pragma once
// The statements of the host's return-processing screen (TF_Processar_Retorno), kept here so the
// host's screen and the test double run the very same text and rules.
#include "platform/db/db.h"

#include <string>

namespace orbek {

// Q_Retorno's design text ("/*PRG# 3756*/"): one row of typed empty values from DUAL. Numbers ID,
// BANCO, CONTA_CORRENTE, VALOR_DOCUMENTO, VALOR_PAGAMENTO, TIPO_DOCUMENTO, FORMA_PAGAMENTO,
// CODIGO_BANCO, ID_TITULO_PAGAR_MODALIDADE, PROCESSAR and AGENDAMENTO (both 0); dates
// DATA_VENCIMENTO, DATA_PAGAMENTO; texts of 26 characters SITUACAO, CGC, FORNECEDOR, AGENCIA,
// DIGITO_AGENCIA, DIGITO_CONTA_CORRENTE, NUMERO_PAGAMENTO, IR1 to IR5, NUMERO_TITULO; CAMPO_TOTAL
// of 51; TIPO of 1.
const std::string& SqlRetorno();

// Q_LocalizaPagamento: sequencial_item_pagamento of the item of :id_titulo_pagar_modalidade.
const std::string& SqlLocalizaPagamento();

// Q_Ocorrencias (follows Q_Retorno's current row): digito_bancario and descricao of
// orbek_fin.ocorrencia_retorno for each of :IR1 to :IR5 of bank :CODIGO_BANCO.
const std::string& SqlOcorrenciasRetorno();

// Gives Q_Retorno its design: its text, cached updates, rows kept in memory (UPD_Retorno holds
// comment-only statements), and every text cut to its column's width when a row is posted (a
// longer text is cut, as the screen's fields do).
void PreparaQ_Retorno(db::Query& Q_Retorno, db::UpdateSQL& UPD_Retorno);

} // namespace orbek
