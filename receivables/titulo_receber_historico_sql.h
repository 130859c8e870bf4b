#pragma once
// The statements of the receivable title's read-only tabs: the receipt history (five row sources),
// the international receipt currencies, the receipt summary per currency, the negotiation batch,
// the conversions with their origin and destination titles, the credit-bureau notice's titles, the
// agents' commissions with the transferred ones and the cancelled settlements.
#include "platform/db/db.h"

namespace orbek {

// Parameter "sequencial" (the title) in each branch; ordered by DATA, BANCO.
void ConfiguraBaixaReceber(db::Query& Q_Baixa);
// Parameter "sequencial": conta_moeda_internacional, moeda_internacional1, moeda_internacional2.
void ConfiguraConfigOrbekReceber(db::Query& Q_ConfigOrbek);
// Parameters moeda_internacional1, moeda_internacional2, sequencial: one row per
// conta_moeda_internacional (none without receipts).
void ConfiguraResumoReceber(db::Query& Q_Resumo);
// Parameters sequencial_bordero and sequencial.
void ConfiguraBorderoReceber(db::Query& Q_Bordero);
// Parameter sequencial: the conversions the title took part in.
void ConfiguraConversaoReceber(db::Query& Q_Conversao);
// The origin titles of the conversions under IN-list key 50; the destination titles of the
// conversion "conversao".
void ConfiguraOrigemConversaoReceber(db::Query& Q_Origem);
void ConfiguraDestinoConversaoReceber(db::Query& Q_Destino);
// Parameter sequencial: the titles of the same PEFIN notice item (kind "B").
void ConfiguraOrigemSerasaReceber(db::Query& Q_OrigemSerasa);
// Parameter CHAVE; columns named as the grid shows them.
void ConfiguraComissaoReceber(db::Query& Q_Comissao);
// Parameter sequencial: numero_titulo and sequencial_titulo_receber of the destinations.
void ConfiguraComissaoTransferidaReceber(db::Query& Q_Comissao_Transferida);
// Parameter CHAVE.
void ConfiguraHistCancelamentoBaixaReceber(db::Query& Q_HistCancelamentoBaixa);

} // namespace orbek
