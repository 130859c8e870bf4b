-- Cheque reports: the Bradesco cheque of Maria Aparecida Souza (movement 8978) pays two titles of
-- her supplier record, one with an addition and a discount; the Comercial Pantanal cheque (8977)
-- pays none. Two suppliers carry their accounting account for the list.
update orbek_mat.fornecedor set codigo_conta_contabil = 21101 where codigo_fornecedor = 3002 and codigo_conta_contabil is null;
update orbek_mat.fornecedor set codigo_conta_contabil = 21103 where codigo_fornecedor = 3003 and codigo_conta_contabil is null;

insert into orbek_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo,
                                    numero_titulo_banco, sequencial_especie_titulo, origem, data_emissao,
                                    data_vencimento, valor, codigo_banco) values
  (100101, 1, 3002, '4410/1', '-', 5, 'M', current_date - 20, current_date, 1500.00, 237),
  (100102, 1, 3002, '4410/2', 'BR-7781', 5, 'M', current_date - 20, current_date, 640.00, 237)
on conflict do nothing;
insert into orbek_fin.pagamento_titulo (sequencial_pagamento_titulo, sequencial_titulo_pagar, data, valor_baixado,
                                        valor_liquido, id_movimento_bancario, valor_bruto, acrescimo1, acrescimo2,
                                        desconto1, desconto2) values
  (100101, 100101, current_date, 1500.00, 1500.00, 8978, 1500.00, 0, 0, 0, 0),
  (100102, 100102, current_date, 650.75, 650.75, 8978, 640.00, 25.75, 0, 15.00, 0)
on conflict do nothing;
