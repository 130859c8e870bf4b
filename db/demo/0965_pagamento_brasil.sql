-- Demo data of the Banco do Brasil supplier payments: the company's paying account at the
-- Rondonópolis agency with its agreement code and its payment parameters.
insert into orbek_fin.conta_corrente (sequencial_conta_corrente, codigo_banco, numero_conta, digito, sequencial_agencia,
                                      codigo_empresa, nome, identificacao_empresa, codigo_convenio_pagfor)
values (7106, 1, '99001', '7', 706, 1, 'Banco do Brasil Pagamentos', null, '12345')
on conflict (sequencial_conta_corrente) do nothing;

insert into orbek_fin.parametro_pagamento_eletronico (sequencial_conta_corrente, quantidade_aprovacao, tipo_baixa,
                                                      codigo_especie_movimento, historico_bancario,
                                                      diretorio_arquivo_remessa, diretorio_arquivo_retorno,
                                                      numero_pagamento, sequencial_paga_eletronico)
select 7106, 1, 'A', 'PAG', 10, :'pasta_remessa', :'pasta_remessa', 0, 0
 where not exists (select 1 from orbek_fin.parametro_pagamento_eletronico where sequencial_conta_corrente = 7106);
