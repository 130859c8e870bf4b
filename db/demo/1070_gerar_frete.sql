-- Freight generation demo on the invoiced notes' loading list 10147 of company 1: its vehicle, the
-- carrier 1 taking subcontracting remarks, the orders' carrier and freight, a package, order items
-- with boxes of two lots and a loose item, the finance login's sender kinds, and a generated cargo
-- manifest of the printed bill 15202.
update orbek_ven.romaneio set marca_veiculo = 'SCANIA', placa_veiculo = 'QBV1A52', uf_placa = 'MT',
                              sequencial_transportadora = 1
 where sequencial_romaneio = 10147;
update orbek_ven.transportadora set aceita_obs_subcontrato = 1 where sequencial_transportadora = 1;
update orbek_ven.pedido set sequencial_transportadora = 1, valor_frete = 320 where sequencial_pedido = 101471;
update orbek_ven.pedido set sequencial_transportadora = 1, valor_frete = 180 where sequencial_pedido = 101472;
update orbek_ven.produto set classificacao = 'CCO' where sequencial_produto = 101472;
insert into orbek_ven.embalagem (id_embalagem, descricao, embalagem_individual, embalagens_por_unidade, peso_embalagem,
  tara_producao) values (10147, 'CAIXA PAPELÃO 20 KG', 0.05, 8, 0.9, 0.1) on conflict do nothing;
insert into orbek_ven.item_pedido (id_item_pedido, sequencial_pedido, sequencial_produto, id_embalagem, quantidade_liquida,
  quantidade_faturada) values
  (1014711, 101471, 101471, 10147, 40.5, 2), (1014712, 101471, 101472, 10147, 440, 0),
  (1014721, 101472, 101471, 10147, 362.25, 18) on conflict do nothing;
insert into orbek_pcp.lote_entrada (id_lote_entrada, sequencial_produto, peso, numero_caixa, tara_total) values
  (1014701, 101471, 20.25, '1', 1.2), (1014702, 101471, 20.25, '2', 0) on conflict do nothing;
insert into orbek_ven.item_pedido_lote (id_item_pedido_lote, sequencial_pedido, id_item_pedido, id_lote_entrada,
  quantidade, distribuido) values
  (10147101, 101471, 1014711, 1014701, 1, 0), (10147102, 101471, 1014711, 1014702, 1, 0) on conflict do nothing;
insert into orbek_ven.setup_entidade (id_setup_entidade, username) values (10147, 'FINANCEIRO') on conflict do nothing;
insert into orbek_ven.item_setup_entidade (id_setup_entidade, id_tipo_entidade) values (10147, 101), (10147, 102)
on conflict do nothing;
insert into orbek_pec.manifesto_carga (id_manifesto_carga, codigo_empresa, numero_manifesto, id_frete_ctrc, data_emissao,
  situacao, usuario_emissao, observacao) values
  (10147, 1, 1, 15202, date '2026-12-02', 'G', 'FINANCEIRO', 'CARGA CONFERIDA NA DOCA 2') on conflict do nothing;
select setval('orbek_pec.sq_manifesto_carga', greatest((select max(id_manifesto_carga) from orbek_pec.manifesto_carga)::bigint, 1));
