-- Shipped boxes to move between orders (company 1): order 214821 of "Açougue Origem" with three
-- labelled boxes (picanha, alcatra, maminha), order 214822 of "Mercado Destino" with items of
-- picanha and alcatra only (the maminha box stays when all are moved), order 214823 with a
-- composite product (the "Kit Churrasco", made of picanha), moved product by product, and order
-- 214824 with a product of a similar-products group (fraldinha, substitute of alcatra).
insert into orbek_fin.cliente (codigo_cliente, nome_cliente, razao_social) values
  (214801, 'Açougue Origem', 'Açougue Origem Ltda'), (214802, 'Mercado Destino', 'Mercado Destino Ltda')
on conflict do nothing;
insert into orbek_ven.produto (sequencial_produto, codigo_produto, descricao, romaneio_composicao) values
  (214811, '214811', 'Picanha Resfriada', 0), (214812, '214812', 'Alcatra Resfriada', 0),
  (214813, '214813', 'Maminha Resfriada', 0), (214814, '214814', 'Kit Churrasco', 1),
  (214815, '214815', 'Fraldinha Resfriada', 0)
on conflict do nothing;
insert into orbek_ven.composicao (sequencial_produto, sequencial_produto_filho, quantidade) values (214814, 214811, 1)
on conflict do nothing;
insert into orbek_ven.grupo_produto (id_grupo_produto, sequencial_produto, sequencial_produto_substituto)
  values (214801, 214815, 214812)
on conflict do nothing;
insert into orbek_ven.pedido (sequencial_pedido, codigo_cliente, codigo_empresa, numero_pedido, data_emissao) values
  (214821, 214801, 1, '214821', timestamp '2026-12-10'), (214822, 214802, 1, '214822', timestamp '2026-12-10'),
  (214823, 214801, 1, '214823', timestamp '2026-12-11'), (214824, 214801, 1, '214824', timestamp '2026-12-11')
on conflict do nothing;
insert into orbek_ven.item_pedido (id_item_pedido, sequencial_pedido, sequencial_produto, quantidade, expedido) values
  (2148211, 214821, 214811, 1, 1), (2148212, 214821, 214812, 1, 1), (2148213, 214821, 214813, 1, 1),
  (2148221, 214822, 214811, 1, 0), (2148222, 214822, 214812, 1, 0),
  (2148231, 214823, 214814, 1, 1), (2148241, 214824, 214815, 1, 1)
on conflict do nothing;
insert into orbek_ven.item_pedido_lote (id_item_pedido_lote, id_item_pedido, sequencial_pedido, sequencial_produto, numero_caixa,
                                        peso, quantidade, data_producao, liberado, distribuido) values
  (2148201, 2148211, 214821, 214811, '2148000001', 18.4, 1, timestamp '2026-12-09', 1, 0),
  (2148202, 2148212, 214821, 214812, '2148000002', 22.1, 1, timestamp '2026-12-09', 1, 0),
  (2148203, 2148213, 214821, 214813, '2148000003', 15.7, 1, timestamp '2026-12-09', 1, 0),
  (2148204, 2148231, 214823, 214811, '2148000004', 19.9, 1, timestamp '2026-12-09', 1, 0),
  (2148205, 2148241, 214824, 214815, '2148000005', 12.3, 1, timestamp '2026-12-09', 1, 0)
on conflict do nothing;
