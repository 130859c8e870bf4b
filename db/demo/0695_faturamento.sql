-- Demo data of the billing release of batches: order 8's batch 1 can be released (its cash term,
-- the day's quota of company 1 and a cash release of its oxen above the batch's price); the closed
-- order 4 has batch 3 closed at slaughter whose release stops because pen 32 of its receipt is in
-- no batch.

-- Order 8: paid at sight, released at 320,00 the arroba for its slaughter day.
insert into orbek_pec.forma_pagamento_ordem_compra (id_forma_pagamen_ordem_compra, id_ordem_compra_gado,
    codigo_forma_pagamento, porcentagem, sequencial_especie_titulo, forma_pagamento, data, valor_parcela,
    caixa_disponivel)
select nextval('orbek_pec.sq_forma_pagamento_compra'), o.id_ordem_compra_gado, 1, 100, 3, 'VI', o.data_abate,
       o.valor_total, 0
  from orbek_pec.ordem_compra_gado o where o.id_ordem_compra_gado = 8;
insert into orbek_pec.liberacao_cota (id_liberacao_cota, codigo_empresa, id_ordem_compra_gado, id_especie_gado,
                                      forma_pagamento, data_vencimento, valor_arroba_liberado, usuario_liberacao,
                                      data_liberacao)
select 2, 1, 8, 1, 'VI', o.data_abate, 320.00, 'APROVADOR', localtimestamp(0)::date - 4
  from orbek_pec.ordem_compra_gado o where o.id_ordem_compra_gado = 8;

-- Order 4: received into pens 31 and 32; only pen 31 is in the batch closed at slaughter.
insert into orbek_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, codigo_empresa, data_emissao,
                                        id_entidade_proprietario, id_propriedade_rural, pecuarista_principal,
                                        conferente)
values (4, 4, 1, localtimestamp(0)::date - 7, 1003, 2003, 0, 'Paulo Conferente');
insert into orbek_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, id_especie_gado,
                                             numero_curral, quantidade, peso) values
  (6, 4, 1, '31', 50, 24500), (7, 4, 2, '32', 35, 14000);
insert into orbek_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, codigo_empresa, id_linha_producao, numero_lote,
                                  sequencia, data, data_inicio, data_fim, quantidade_prevista, data_fechamento,
                                  data_encerramento, usuario_encerramento, habilitado_ue, situacao)
select 3, 4, 1, 1, 3, 1, o.data_abate, o.data_abate + time '06:00', o.data_abate + time '08:10', 50,
       o.data_abate - 1, o.data_abate + time '10:30', 'COMPRADOR', 0, 'A'
  from orbek_pec.ordem_compra_gado o where o.id_ordem_compra_gado = 4;
insert into orbek_pec.lote_abate_curral (id_lote_abate_curral, id_lote_abate, id_item_recebimento_gado, quantidade)
values (5, 3, 6, 50), (6, null, 7, 35);
