-- Demo payable titles: every situation (open and not due, overdue, settled, sent in a payment file
-- without return) and every approval state, in both companies, with payments, an exchange
-- contract, a rebate, modalities and the registers the payables list reads. Dates follow the day
-- the demo is loaded, so "open" and "overdue" keep their meaning.

update orbek.config_orbek
   set recibo_titulo_pagar = 1, imprime_recibo_pagar = 'LAYOUT_A', aprovacao_pagamento = 1,
       utiliza_academico = 0, utiliza_replicacao_dados = 0;

update orbek_fis.empresa set codigo_indice = 1 where codigo_indice is null;

insert into orbek_fin.parametros (codigo_empresa, altera_titulo_pagar, codigo_empresa_local_tit_pagar,
                                  dias_vencimento_futuro_pagar)
values (1, 0, 1, 0), (2, 1, 1, 0)
on conflict (codigo_empresa) do update
  set altera_titulo_pagar = excluded.altera_titulo_pagar,
      codigo_empresa_local_tit_pagar = excluded.codigo_empresa_local_tit_pagar,
      dias_vencimento_futuro_pagar = excluded.dias_vencimento_futuro_pagar;

insert into orbek_fis.parametro_contabil (nome, valor_n) values ('p$dias_emissao_titulo_avulso', 3)
on conflict (nome) do nothing;

-- Species: the manual ones and who may use them.
insert into orbek_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao) values
  (5, 'DUP', 'Duplicata Mercantil'), (6, 'TIT', 'Título'), (7, 'NF', 'Nota Fiscal')
on conflict do nothing;
insert into orbek_fin.especie_titulo_usuario (id_especie_titulo, usuario)
select e.sequencial_especie_titulo, u.usuario
  from orbek_fin.especie_titulo e,
       (values ('FINANCEIRO'), ('APROVADOR'), ('CONSULTA'), ('ADMINISTRADOR')) u(usuario)
on conflict do nothing;
-- The buyer uses the manual species only (no boleto or transfer titles).
insert into orbek_fin.especie_titulo_usuario (id_especie_titulo, usuario) values (5, 'COMPRADOR'), (6, 'COMPRADOR')
on conflict do nothing;

-- Finance sees every title; the buyer only those it created.
update orbek_rh.funcionario set visualizar_titulo_pagar = 1 where username in ('FINANCEIRO', 'APROVADOR', 'CONSULTA');
update orbek_rh.funcionario set visualizar_titulo_pagar = 0 where username = 'COMPRADOR';

-- Suppliers' documents and bank data.
update orbek_mat.fornecedor
   set nome_fantasia = coalesce(nome_fantasia, razao_social), situacao = coalesce(situacao, 'A'),
       tipo_pessoa = case when codigo_fornecedor in (3003, 3005, 3201) then 'J' else 'F' end,
       cgc = case codigo_fornecedor when 3003 then '22333444000190' when 3005 then '33444555000120'
                                    when 3201 then '44555666000150' else lpad(codigo_fornecedor::bigint::text, 11, '0') end,
       codigo_banco = 1, codigo_agencia = '1234', digito_agencia = '5',
       conta_corrente = lpad(codigo_fornecedor::bigint::text, 8, '0'), digito_conta_corrente = '7';

-- Banks, agencies, the plant's account and its movements.
insert into orbek_fin.banco (codigo_banco, nome_banco) values (1, 'Banco do Brasil'), (237, 'Bradesco'), (341, 'Itaú')
on conflict do nothing;
insert into orbek_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, digito_agencia, nome) values
  (7151, 1, '3350', '2', 'Cuiabá Centro'), (7152, 237, '0456', '1', 'Rondonópolis')
on conflict do nothing;
insert into orbek_fin.conta_corrente (sequencial_conta_corrente, codigo_banco, numero_conta, digito, codigo_agencia) values
  (701, 1, '45678', '9', '3350'), (702, 237, '11223', '4', '0456')
on conflict do nothing;

insert into orbek_fin.tipo_baixa (codigo_tipo_baixa, descricao, pagar, tipo) values
  (1, 'Pagamento em Banco', 1, 'B'), (2, 'Pagamento em Cheque', 1, 'C'), (3, 'Pagamento em Dinheiro', 1, 'D'),
  (4, 'Compensação', 1, 'O'), (5, 'Recebimento', 0, 'B')
on conflict do nothing;

insert into orbek_fin.cotacao_indice (codigo_indice, data, valor) values
  (2, current_date - 30, 5.1000), (2, current_date - 1, 5.2500)
on conflict do nothing;

insert into orbek_fin.tipo_contrato (id_tipo_contrato, tipo, descricao) values
  (1, 'FO', 'Fornecimento'), (2, 'DP', 'Depósito'), (3, 'CG', 'Capital de Giro'), (4, 'LO', 'Locação')
on conflict do nothing;
insert into orbek_fin.contrato (id_contrato, id_tipo_contrato, codigo_fornecedor, numero_contrato, descricao) values
  (1, 1, 3201, 'CT-2026/01', 'Fornecimento de insumos'), (2, 3, null, 'CG-2026/02', 'Capital de giro'),
  (3, 4, 3201, 'LO-2026/03', 'Locação de câmara fria')
on conflict do nothing;

insert into orbek_fin.ocorrencia_pagar (id_ocorrencia_pagar, descricao, tipo_complemento, campo_modificacao,
                                        tipo_modificacao, atualiza_titulo) values
  (1, 'Abatimento concedido', 'N', 'A', 'A', 1), (2, 'Prorrogação de vencimento', 'D', 'V', 'A', 1),
  (3, 'Observação', 'T', 'O', 'A', 0)
on conflict do nothing;

-- ---- The titles ----
-- 101..112 of company 1 and 2; creator FINANCEIRO unless said; origin D unless said.
insert into orbek_fin.titulo_pagar (
  sequencial_titulo_pagar, codigo_empresa, codigo_empresa_local, codigo_fornecedor, numero_titulo, numero_titulo_banco,
  sequencial_especie_titulo, origem, data_emissao, data_vencimento_original, data_vencimento, valor, codigo_indice,
  situacao_aprovacao, data_baixa, valor_pago, codigo_tipo_baixa, multa, mora_diaria, juros_multa, juros_mora,
  valor_juros, desconto, desconto_diario, tipo_desconto, abatimento, despesas, valor_documento, valor_carteira,
  taxa_boleto, valor_fechamento_cambio, modalidade_pagamento, codigo_usuario, usuario_criacao, observacao,
  sequencial_nota_entrada, id_contrato, codigo_favorecido)
values
  -- open, not yet due, pending approval
  (101, 1, 1, 3201, 'NF 1501', '.', 5, 'D', current_date - 5, current_date + 10, current_date + 10, 1850.40, 1,
   'N', null, 0, null, 0, 0, 0, 0, 0, 0, 0, 'P', 0, 0, 0, 0, 0, 0, '00', 0, 'FINANCEIRO', 'Ração e sal mineral', null, null, null),
  -- open, not yet due, visaed
  (102, 1, 1, 3003, 'NF 4512/1', '.', 5, 'M', current_date - 7, current_date + 20, current_date + 20, 122500, 1,
   'V', null, 0, null, 0, 0, 0, 0, 0, 0, 0, 'P', 0, 0, 0, 0, 0, 0, '01', 0, 'FINANCEIRO', 'Compra de gado - nota 4512', 1, null, null),
  -- open and overdue, approved, with fine and daily interest
  (103, 1, 1, 3001, 'REC 88', '.', 6, 'D', current_date - 40, current_date - 10, current_date - 10, 3200, 1,
   'A', null, 0, null, 64, 1.5, 0, 0, 0, 0, 0, 'P', 0, 0, 0, 0, 0, 0, '00', 0, 'FINANCEIRO', null, null, null, null),
  -- open and overdue, pending, partly paid
  (104, 1, 1, 3002, 'DUP 310', '.', 5, 'D', current_date - 60, current_date - 30, current_date - 30, 5000, 1,
   'N', null, 2000, null, 0, 0, 0, 0, 0, 0, 0, 'P', 0, 0, 0, 0, 0, 0, '00', 0, 'COMPRADOR', 'Frete de gado', null, null, null),
  -- settled by bank, approved
  (105, 1, 1, 3201, 'NF 1488', '.', 5, 'D', current_date - 50, current_date - 20, current_date - 20, 980, 1,
   'A', current_date - 20, 980, 1, 0, 0, 0, 0, 0, 0, 0, 'P', 0, 0, 0, 0, 0, 0, '03', 0, 'FINANCEIRO', null, null, null, 3005),
  -- settled by cheque, approved
  (106, 1, 1, 3004, 'REC 91', '.', 6, 'D', current_date - 35, current_date - 5, current_date - 5, 1500, 1,
   'A', current_date - 4, 1500, 2, 0, 0, 0, 0, 0, 0, 0, 'P', 0, 0, 0, 0, 0, 0, '00', 0, 'FINANCEIRO', null, null, null, null),
  -- open, sent in a supplier-payment file without return, approved
  (107, 1, 1, 3005, 'NF 77120', '.', 5, 'D', current_date - 3, current_date + 2, current_date + 2, 45780.90, 1,
   'A', null, 0, null, 0, 0, 0, 0, 0, 0, 0, 'P', 0, 0, 0, 0, 0, 0, '01', 0, 'FINANCEIRO', 'Embalagens', null, null, null),
  -- open, refused
  (108, 1, 1, 3201, 'NF 1510', '.', 5, 'D', current_date - 2, current_date + 28, current_date + 28, 620, 1,
   'R', null, 0, null, 0, 0, 0, 0, 0, 0, 0, 'P', 0, 0, 0, 0, 0, 0, '00', 0, 'FINANCEIRO', null, null, null, null),
  -- contract title in dollars with an exchange contract, pending, with a discount until its limit date
  (109, 1, 1, 3201, 'INV 2026-07', '.', 6, 'T', current_date - 10, current_date + 15, current_date + 15, 10000, 2,
   'N', null, 0, null, 0, 0, 0, 0, 0, 2, 0, 'P', 0, 0, 0, 0, 0, 0, '00', 0, 'FINANCEIRO', null, null, 1, null),
  -- branch title with a rebate, pending, open not due
  (110, 2, 1, 3003, 'NF 9001', '.', 5, 'D', current_date - 1, current_date + 5, current_date + 5, 2400, 1,
   'N', null, 0, null, 0, 0, 0, 0, 0, 0, 0, 'P', 150, 0, 0, 0, 0, 0, '00', 0, 'FINANCEIRO', null, null, null, null),
  -- branch title settled, visaed
  (111, 2, 1, 3002, 'REC 12', '.', 6, 'D', current_date - 25, current_date - 15, current_date - 15, 740, 1,
   'V', current_date - 15, 740, 3, 0, 0, 0, 0, 0, 0, 0, 'P', 0, 0, 0, 0, 0, 0, '00', 0, 'COMPRADOR', null, null, null, null),
  -- created by the buyer, open not due, pending
  (112, 1, 1, 3004, 'DUP 402', '.', 5, 'D', current_date, current_date + 30, current_date + 30, 860, 1,
   'N', null, 0, null, 0, 0, 0, 0, 0, 0, 0, 'P', 0, 0, 0, 0, 0, 0, '00', 0, 'COMPRADOR', null, null, null, null)
on conflict do nothing;

insert into orbek_fin.titulo_pagar_aprovacao (sequencial_titulo_pagar, tipo, usuario, data) values
  (102, 'V', 'APROVADOR', current_date - 6), (103, 'V', 'APROVADOR', current_date - 39),
  (103, 'A', 'APROVADOR', current_date - 38), (105, 'V', 'APROVADOR', current_date - 49),
  (105, 'A', 'APROVADOR', current_date - 48), (106, 'A', 'APROVADOR', current_date - 34),
  (107, 'V', 'APROVADOR', current_date - 3), (107, 'A', 'APROVADOR', current_date - 2),
  (108, 'R', 'APROVADOR', current_date - 1), (111, 'V', 'APROVADOR', current_date - 24);

insert into orbek_fin.titulo_pagar_modalidade (sequencial_titulo_pagar, modalidade_pagamento, descricao_modalidade, valor) values
  (102, '01', 'CRÉDITO EM CONTA', 100000), (102, '03', 'DOC/TED', 22500),
  (105, '03', 'DOC/TED', 980), (107, '01', 'CRÉDITO EM CONTA', 45780.90);

-- Two sent supplier-payment batches: title 107 awaits the bank's return, 105 was returned.
insert into orbek_fin.pagamento_eletronico (sequencial_pagamento, numero_pagamento, codigo_empresa, sequencial_conta_corrente,
                                            data_pagamento, tipo, situacao, nome_arquivo, remessa_pix)
select 7151, 51, t.codigo_empresa, 701, current_date - 1, 'E', 'E', 'PG' || to_char(current_date - 1, 'DDMM') || '51', 0
  from orbek_fin.titulo_pagar t where t.sequencial_titulo_pagar = 107
union all
select 7152, 52, t.codigo_empresa, 701, current_date - 21, 'E', 'E', 'PG' || to_char(current_date - 21, 'DDMM') || '52', 0
  from orbek_fin.titulo_pagar t where t.sequencial_titulo_pagar = 105;
insert into orbek_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_pagamento, sequencial_titulo_pagar,
                                                 data_envio, retorno) values
  (7151, 7151, 107, current_date - 1, null), (7152, 7152, 105, current_date - 21, 'BD');

insert into orbek_fin.contrato_cambio (id_contrato_cambio, sequencial_titulo_pagar, numero_contrato, data, valor_cambio) values
  (1, 109, 'CC-000123', current_date - 9, 5.1800);

insert into orbek_fin.historico_ocorrencia (sequencial_titulo_pagar, id_ocorrencia_pagar, data, complemento, usuario) values
  (110, 1, current_date, '150,00', 'FINANCEIRO');

insert into orbek_fin.movimento_bancario (id_movimento_bancario, sequencial_conta_corrente, data, especie, documento, valor) values
  (801, 701, current_date - 20, 'TED', '000981', 980), (802, 702, current_date - 4, 'CHQ', '850012', 1500),
  (803, 701, current_date - 12, 'TED', '001002', 2000);

insert into orbek_fin.pagamento_titulo (sequencial_pagamento_titulo, sequencial_titulo_pagar, data, valor_baixado,
                                        valor_liquido, id_movimento_bancario, codigo_tipo_baixa, estorno) values
  (901, 105, current_date - 20, 980, 980, 801, 1, 0),
  (902, 106, current_date - 4, 1500, 1500, 802, 2, 0),
  (903, 104, current_date - 12, 2000, 2000, 803, 1, 0),
  (904, 111, current_date - 15, 740, 740, null, 3, 0)
on conflict do nothing;

select setval('orbek_fin.sq_titulo_pagar', greatest((select last_value from orbek_fin.sq_titulo_pagar), 200));
