-- Stand-alone notes demo: a payment condition in three instalments and a note that uses it (its
-- titles are generated from the record form's "Títulos" tab), a note for a consumer coupon, a
-- complement note referring to the closed note 7003 with a third party's document, and the
-- container types.
insert into orbek_ven.condicao_pagamento (sequencial_condicao_pagamento, codigo_condicao_pagamento, descricao, dias) values
  (12030, '30/60/90', '30, 60 e 90 dias', 30)
on conflict do nothing;
insert into orbek_ven.condicao_pagamento_parcela (sequencial_condicao_pagamento, parcela, dias) values
  (12030, 1, 30), (12030, 2, 60), (12030, 3, 90)
on conflict do nothing;

insert into orbek_fin.pdv (sequencial_pdv, codigo_pdv, nome_pdv, codigo_empresa) values (12001, '1', 'CAIXA LOJA 1', 1)
on conflict do nothing;

insert into orbek_nfe.nota_fiscal (id_nota_fiscal, situacao, tipo_documento, chave_acesso, numero_documento, modelo,
  codigo_empresa, serie, especie, data_emissao, valor_total) values
  (12003, 'A', 'S', '51261100000000000191550010000070031000000014', 7003, '55', 1, '1', 'NF', date '2026-11-05', 2100)
on conflict do nothing;

insert into orbek_mat.nota_saida (sequencial_nota_saida, origem, codigo_empresa, nota_saida, especie, serie,
  situacao, sequencial_categoria_pedido, codigo_cliente, data_emissao, data_saida, total_produtos, valor_total,
  codigo_indice, tipo_frete, finalidade_emissao, nota_manual, sequencial_condicao_pagamento, id_especie_cobranca,
  sequencial_pdv, numero_cupom_fiscal, data_emissao_cupom_fiscal, id_nota_fiscal_referencia)
values
  (12007, 'M', 1, 7007, 'NF', '1', null, 12001, 5101, date '2026-11-09', date '2026-11-09', 1000, 1000, 1, 'C', '1', 0,
   12030, 2, null, null, null, null),
  (12008, 'M', 1, 7008, 'NF', '1', null, 12001, 5101, date '2026-11-10', date '2026-11-10', 45.9, 45.9, 1, 'C', '1', 0,
   null, null, 12001, 3321, date '2026-11-10', null),
  (12009, 'M', 1, 7009, 'NF', '1', null, 12005, 5102, date '2026-11-11', date '2026-11-11', 120, 120, 1, 'C', '2', 0,
   null, null, null, null, null, 12003)
on conflict do nothing;

insert into orbek_mat.nota_saida_documentos (id_nota_saida_documentos, sequencial_nota_saida, id_nota_fiscal_referenciada,
  chave_acesso) values (12001, 12009, null, '35261201234567000195550020000045121000004516')
on conflict do nothing;
select setval('orbek_mat.sq_nota_saida_documento', greatest(12001, (select last_value from orbek_mat.sq_nota_saida_documento)));

insert into orbek_fis.tipo_container (codigo, descricao) values
  ('20DC', 'Dry 20 pés'), ('40DC', 'Dry 40 pés'), ('40RF', 'Reefer 40 pés')
on conflict do nothing;

-- The company cancels the titles of a cancelled stand-alone note by its cancellation settlement
-- type ('N').
update orbek_ven.parametros set codigo_tipo_baixa_cancelamento = 6
 where codigo_empresa = 1 and codigo_tipo_baixa_cancelamento is null;
