-- Demo of the available balance by due date: a past month of company 2 (from 41 to 12 days ago), with one
-- order of two lots whose first lot (40 of the 100 head foreseen) is released and invoiced, the
-- open payable titles of its settlement, an automatic and a manual conversion, payments, and the
-- days without any movement. Keys from 7301 (below the tests' 9000 range).
do $$
declare
  d0 timestamp(0) := localtimestamp(0)::date - 41;
  v_dias timestamp[];
begin
  insert into orbek_pec.alcada_compra_diaria (codigo_empresa, data, caixa_previsto, valor_comprado, valor_faturado,
                                              realizado, caixa_disponivel)
  select 2::double precision, g::timestamp(0), 500000, 0, 0, 0, 500000
    from generate_series(d0, d0 + interval '29 days', interval '1 day') g
  on conflict (codigo_empresa, data) do nothing;

  insert into orbek_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, situacao, data_compra,
                                           id_entidade_proprietario, id_propriedade_rural, valor_total, cabeca,
                                           data_abate)
  values (7301, 2, 'FE', d0 - interval '5 days', 1002, 2002, 100000, 100, d0 - interval '1 day');
  insert into orbek_pec.item_ordem_compra_gado (id_item_ordem_compra_gado, id_ordem_compra_gado, quantidade)
  values (7301, 7301, 100);
  -- 10.000,00 on day 3 (6.000,00 still to invoice) and 30 % of 100.000,00 without a stored value
  -- on day 9 (18.000,00 still to invoice).
  insert into orbek_pec.forma_pagamento_ordem_compra (id_forma_pagamen_ordem_compra, id_ordem_compra_gado,
                                                      codigo_forma_pagamento, porcentagem, data, valor_parcela)
  values (7301, 7301, 1, 10, d0 + interval '2 days', 10000),
         (7302, 7301, 1, 30, d0 + interval '8 days', null);

  insert into orbek_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, codigo_empresa, numero_lote, data,
                                    quantidade_prevista, data_liberacao_fat)
  values (7301, 7301, 2, 7301, d0 - interval '1 day', 40, d0 - interval '1 day'),
         (7302, 7301, 2, 7302, d0 + interval '3 days', 60, null);
  insert into orbek_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, codigo_empresa, data_emissao,
                                          id_entidade_proprietario, id_propriedade_rural)
  values (7301, 7301, 2, d0 - interval '3 days', 1002, 2002);
  insert into orbek_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, numero_curral, quantidade)
  values (7301, 7301, 'C1', 40), (7302, 7301, 'C2', 60);
  insert into orbek_pec.lote_abate_curral (id_lote_abate_curral, id_lote_abate, id_item_recebimento_gado, quantidade)
  values (7301, 7301, 7301, 40), (7302, 7302, 7302, 60);
  insert into orbek_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, peso1, peso2)
  values (7301, 7301, 130, 131);

  insert into orbek_pec.acerto (id_acerto, id_ordem_compra_gado, situacao_acerto, encerrado)
  values (7301, 7301, 'E', 1);
  insert into orbek_pec.acerto_lote (id_acerto, id_lote_abate) values (7301, 7301);
  insert into orbek_pec.acerto_nota_fiscal (id_acerto_nota_fiscal, id_acerto, sequencial_nota_entrada, tipo_nota, valor)
  values (7301, 7301, 7301, 'J', 40000);

  -- The settlement's title (due day 5, 4.000,00 paid that day), the destination of its automatic
  -- conversion (due day 7) and a manual conversion of a title of the settlement's note (day 11).
  insert into orbek_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo,
                                      sequencial_nota_entrada, origem, data_emissao, data_vencimento_original,
                                      data_vencimento, valor, situacao_aprovacao)
  values (7301, 2, 3002, '7301-1', 7301, 'M', d0, d0 + interval '4 days', d0 + interval '4 days', 24000, 'A'),
         (7302, 2, 3002, '7301-2', null, 'M', d0, d0 + interval '6 days', d0 + interval '6 days', 5000, 'A'),
         (7303, 2, 3003, '7301-3', 7301, 'M', d0, d0 + interval '6 days', d0 + interval '6 days', 3000, 'C'),
         (7304, 2, 3003, '7301-4', null, 'M', d0, d0 + interval '10 days', d0 + interval '10 days', 3000, 'A');
  insert into orbek_pec.acerto_forma_pagamento (id_acerto_forma_pagamento, id_acerto, codigo_forma_pagamento, data,
                                                percentagem, valor, situacao_pagamento, sequencial_titulo_pagar)
  values (7301, 7301, 1, d0 + interval '4 days', 100, 24000, 'C', 7301);
  insert into orbek_mat.vencimentos_nota (sequencial_nota_entrada, sequencial_titulo_pagar, data_vencimento, valor)
  values (7301, 7301, d0 + interval '4 days', 24000), (7301, 7303, d0 + interval '6 days', 3000);
  insert into orbek_fin.conversao_titulo_pagar (sequencial_conversao, data, codigo_fornecedor, codigo_empresa, id_acerto)
  values (7301, d0, 3002, 2, 7301), (7302, d0, 3003, 2, null);
  insert into orbek_fin.item_conversao_pagar (sequencial_conversao, sequencial_titulo_origem, sequencial_titulo_destino, valor)
  values (7301, 7301, null, 5000), (7301, null, 7302, 5000),
         (7302, 7303, null, 3000), (7302, null, 7304, 3000);
  insert into orbek_fin.pagamento_titulo (sequencial_pagamento_titulo, sequencial_titulo_pagar, data, valor_baixado,
                                          valor_liquido)
  values (7301, 7301, d0 + interval '4 days', 4000, 4000);

  select array_agg(data::timestamp) into v_dias from orbek_pec.alcada_compra_diaria where codigo_empresa = 2;
  call pkg_alcada_compra_diaria.atualiza_dias(2, v_dias);
end $$;
