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
insert into orbek_mat.item_nota_saida (id_item_saida_produto, sequencial_nota_saida, peso)
values (10147011, 1014701, 480.5), (10147021, 1014702, 362.25) on conflict do nothing;
update orbek_rh.funcionario set cancelar_pedido = 1, alterar_nota_saida = 1 where username = 'FINANCEIRO';
