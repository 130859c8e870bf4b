-- HSBC knows a paying company by a six-digit code: the HSBC account's code as the bank gave it.
update orbek_fin.conta_corrente set identificacao_empresa = '399555' where sequencial_conta_corrente = 8104;
