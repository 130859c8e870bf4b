-- Invoiced notes demo: the loading list 10147 of company 1 with two orders and three notes
-- (generated, printed, cancelled); the finance login may cancel and change notes.
insert into orbek_ven.romaneio (sequencial_romaneio, codigo_empresa, marchant, distribuir, frete)
values (10147, 1, 0, 'N', 'C') on conflict do nothing;
insert into orbek_ven.pedido (sequencial_pedido, codigo_cliente, codigo_empresa, situacao, sequencial_romaneio, numero_pedido)
values (101471, 5101, 1, 'F', 10147, 1471), (101472, 5101, 1, 'F', 10147, 1472) on conflict do nothing;
insert into orbek_ven.item_romaneio (sequencial_romaneio, sequencial_pedido, sequencial_nota_saida)
values (10147, 101471, 1014701), (10147, 101472, 1014702) on conflict do nothing;
insert into orbek_mat.nota_saida (sequencial_nota_saida, origem, codigo_empresa, sequencial_romaneio, sequencial_pedido,
  nota_saida, especie, serie, situacao, codigo_cliente, data_emissao, data_saida, total_produtos, valor_total, tipo_frete)
values
  (1014701, 'F', 1, 10147, 101471, 8101, 'NF', '1', 'G', 5101, date '2026-12-01', date '2026-12-01', 2300, 2300, 'C'),
  (1014702, 'F', 1, 10147, 101472, 8102, 'NF', '1', 'I', 5101, date '2026-12-01', date '2026-12-01', 1750, 1750, 'C'),
  (1014703, 'F', 1, 10147, 101472, 8099, 'NF', '1', 'C', 5101, date '2026-11-30', date '2026-11-30', 1750, 1750, 'C')
on conflict do nothing;
insert into orbek_ven.produto (sequencial_produto, codigo_produto, descricao, unidade_medida)
values (101471, 'DEMO-PIC', 'PICANHA RESFRIADA', 'KG'), (101472, 'DEMO-CX', 'CAIXA DE MIUDOS', 'CX') on conflict do nothing;
-- The generated note has a weighed item (two boxes) and an unweighed one.
insert into orbek_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, sequencial_produto, quantidade,
  valor_unitario, tipo_unidade_medida, desconto, peso, codigo_natureza_operacao, aliquota_icms, aliquota_reducao)
values (10147011, 1014701, 101471, 40.5, 40, 'P', 0, 40.5, 5101, 12, 0),
       (10147012, 1014701, 101472, 440, 1.5, 'U', 0, 440, 5101, 12, 0),
       (10147021, 1014702, 101471, 362.25, 4.83, 'P', 0, 362.25, 5101, 12, 0) on conflict do nothing;
insert into orbek_ven.item_saida_produto_lote (id_item_saida_produto_lote, id_item_saida_produto, id_lote, peso, numero_caixa)
values (101470111, 10147011, 1, 20.25, 1), (101470112, 10147011, 1, 20.25, 2) on conflict do nothing;
-- Notes are added and changed by hand on this installation (the invoiced-notes screen's maintenance).
update orbek.config_orbek set faturamento_manual = 1 where faturamento_manual is null;
update orbek_rh.funcionario set cancelar_pedido = 1, alterar_nota_saida = 1 where username = 'FINANCEIRO';
