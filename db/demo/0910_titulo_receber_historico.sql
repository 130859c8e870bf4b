-- What the receivable title detail reads: the clients' and agent's entities, revenue groups of the
-- commitments, collection species with their bank and rates, and rows for each read-only tab
-- (receipts of every kind on titles 6003, 6008 and 6010, a bordero of 6001, conversions of 6010,
-- a PEFIN notice, commissions and a cancelled settlement).

insert into orbek_ven.entidade (id_entidade, codigo_entidade, nome, ativa) values
  (6101, 6101, 'Supermercados Cuiabá Ltda', 1),
  (6102, 6102, 'Açougue Pioneiro ME', 1),
  (6103, 6103, 'Representações Centro-Oeste Ltda', 1)
on conflict do nothing;
update orbek_fin.cliente set id_entidade = 6101 where codigo_cliente = 5101 and id_entidade is null;
update orbek_fin.cliente set id_entidade = 6102 where codigo_cliente = 5102 and id_entidade is null;
update orbek_fin.cliente set id_entidade = 1003 where codigo_cliente = 5003 and id_entidade is null;
update orbek_fin.representante set id_entidade = 6103 where codigo_representante = 1 and id_entidade is null;
insert into orbek_fin.cliente_representante (codigo_cliente, codigo_representante) values (5101, 1) on conflict do nothing;

-- Revenue groups of the receivable commitments.
insert into orbek_ger.grupo_empenho (codigo_grupo_empenho, codigo_objeto_custo, codigo_empresa, tipo) values
  (31, 0, null, 'R')
on conflict do nothing;
update orbek_ger.empenho set codigo_grupo_empenho = 31 where codigo_empenho in (3101, 3102) and codigo_grupo_empenho is null;

update orbek_fin.especie_cobranca set codigo_banco = 237, percentual_mora_diaria = 0.033
 where id_especie_cobranca = 1 and codigo_banco is null;

insert into orbek_fin.tipo_baixa (codigo_tipo_baixa, descricao, pagar, tipo, gerar_estorno_comissao) values
  (21, 'Recebimento Bancário', 0, 'B', 0),
  (22, 'Cheque Pré-Datado', 0, 'C', 0),
  (23, 'Recebimento de Fatura', 0, 'D', 0),
  (24, 'Conversão com Comissão', 0, 'V', 2)
on conflict do nothing;

-- Title 6008: a bank receipt of 100,00 (its valor_recebido), a cheque and an invoice awaiting approval.
insert into orbek_fin.movimento_bancario (id_movimento_bancario, sequencial_conta_corrente, data, especie, documento, valor,
  codigo_especie_movimento) values
  (6801, 7201, current_date - 3, 'CRE', '778899', 100.00, 'CRE')
on conflict do nothing;
insert into orbek_fin.recebimento_titulo (id_recebimento_titulo, sequencial_titulo_receber, id_movimento_bancario, data,
  codigo_tipo_baixa, valor, valor_liquido, codigo_indice, valor_cotacao, usuario) values
  (6801, 6008, 6801, current_date - 3, 21, 100.00, 100.00, 1, 1, 'FINANCEIRO')
on conflict do nothing;
insert into orbek_fin.cheque_pre (id_cheque_pre, numero_cheque, codigo_banco, agencia, conta, data_deposito, valor) values
  (6801, '000123', 1, '1234', '55667-8', current_date + 10, 50.00)
on conflict do nothing;
insert into orbek_fin.recebimento_titulo_cheque (id_recebimento_titulo_cheque, sequencial_titulo_receber, data,
  codigo_tipo_baixa, valor, valor_liquido, codigo_indice, valor_cotacao, usuario) values
  (6801, 6008, current_date - 2, 22, 50.00, 50.00, 1, 1, 'FINANCEIRO')
on conflict do nothing;
insert into orbek_fin.link_recebimento_cheque (id_recebimento_titulo_cheque, id_cheque_pre) values (6801, 6801)
on conflict do nothing;
insert into orbek_ger.recebimento_fatura_wf (id_recebimento_fatura_wf, sequencial_titulo_receber, situacao, data,
  codigo_tipo_baixa, valor, valor_liquido, valor_cotacao, numero_fatura, observacao, usuario) values
  (6801, 6008, 'P', current_date - 1, 23, 200.00, 200.00, 1, 'FAT-6008', 'Aguardando o aceite do cliente', 'FINANCEIRO')
on conflict do nothing;

-- Title 6001 negotiated in a bank bordero.
insert into orbek_fin.carteira (carteira, descricao) values ('DESC', 'Desconto Bancário') on conflict do nothing;
insert into orbek_fin.bordero (sequencial_bordero, data_bordero, codigo_banco, carteira, codigo_empresa, taxa,
  valor_bruto, valor_juros, valor_tarifa, valor_liquido) values
  (6801, current_date - 9, 237, 'DESC', 1, 1.5, 1500.00, 22.50, 5.00, 1472.50)
on conflict do nothing;
update orbek_fin.titulo_receber set sequencial_bordero = 6801 where sequencial_titulo_receber = 6001 and sequencial_bordero is null;

-- Title 6010 converted twice: 6010 and 6002 into 6011, then 6010 into 6012.
insert into orbek_fin.conversao_receber (sequencial_conversao, data, codigo_tipo_baixa, usuario) values
  (6801, current_date - 55, 24, 'FINANCEIRO'),
  (6802, current_date - 50, 24, 'FINANCEIRO')
on conflict do nothing;
insert into orbek_fin.item_conversao_receber (sequencial_conversao, sequencial_titulo_receber, tipo) values
  (6801, 6010, 'O'), (6801, 6002, 'O'), (6801, 6011, 'D'),
  (6802, 6010, 'O'), (6802, 6012, 'D')
on conflict do nothing;

-- A PEFIN notice item naming 6002 and 6008.
insert into orbek_fin.serasa_pefin_item_documento (id_serasa_pefin_item, sequencial_titulo_receber, tipo_aviso) values
  (6801, 6002, 'B'), (6801, 6008, 'B')
on conflict do nothing;

-- The agent's commission on 6001 and a cancelled settlement of 6008.
insert into orbek_fin.titulo_conta_corrente_agente (id_conta_corrente_agente, sequencial_titulo_receber, codigo_empresa,
  data_criacao, status, codigo_representante, documento, valor_base, aliquota, valor_comissao, tipo_comissao,
  descricao_tipo_comissao, operacao) values
  (6801, 6001, 1, current_date - 10, 'Pendente', 1, 'R-6001', 1500.00, 3, 45.00, 'FA', 'Faturamento', 'Crédito')
on conflict do nothing;
insert into orbek_fin.cancelamento_baixa_receber (id_cancelamento_baixa, sequencial_titulo_receber, data_cancelamento,
  usuario, data_baixa, valor) values
  (6801, 6008, current_date - 4, 'FINANCEIRO', current_date - 6, 640.00)
on conflict do nothing;
