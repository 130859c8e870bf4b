-- A goods return of company 1 to re-invoice: the returned order 15600 of client "Casa de Carnes
-- Refaturada" (entity 15601, client 15611) sold by agent "Agente das Devoluções" (entity 15602,
-- agent 15612) with its two items, the return 15600, and what a new order for that client needs:
-- the sales team 1561 of FINANCEIRO and COMPRADOR with the agent, the region 1561, the category
-- 15601, the price table 56 (floor table 57), the payment condition "30" allowed for the client's
-- situation and the client's default species.
insert into orbek_ven.entidade (id_entidade, codigo_entidade, nome, fantasia, ativa) values
  (15601, 15601, 'Casa de Carnes Refaturada Ltda', 'Casa Refaturada', 1),
  (15602, 15602, 'Agente das Devoluções Representações', 'Agente Devoluções', 1)
on conflict do nothing;
insert into orbek_fin.situacao_cliente (sequencial_situacao_cliente, descricao, limite_pedido) values
  (1561, 'Liberado', 50000)
on conflict do nothing;
insert into orbek_fin.regiao_venda (sequencial_regiao_venda, descricao) values (1561, 'Baixada Cuiabana')
on conflict do nothing;
insert into orbek_fin.cliente (codigo_cliente, nome_cliente, uf, nome_fantasia, id_entidade, sequencial_regiao_venda,
                               sequencial_situacao_cliente, limite_credito) values
  (15611, 'Casa de Carnes Refaturada Ltda', 'MT', 'Casa Refaturada', 15601, 1561, 1561, 20000)
on conflict do nothing;
insert into orbek_fin.tipo_comissao (id_tipo_comissao, descricao, composicao) values (1561, 'Sobre o faturado', 'F')
on conflict do nothing;
insert into orbek_fin.representante (codigo_representante, razao_social, nome_fantasia, ativo, id_entidade, venda_padrao,
                                     tipo_agente, id_tipo_comissao) values
  (15612, 'Agente das Devoluções Representações', 'Agente Devoluções', 'S', 15602, 'NORMAL', 'R', 1561)
on conflict do nothing;
insert into orbek_fin.cliente_representante (codigo_cliente, codigo_representante) values (15611, 15612)
on conflict do nothing;
insert into orbek_fin.regiao_representante (sequencial_regiao_venda, codigo_representante) values (1561, 15612)
on conflict do nothing;
insert into orbek_fin.regiao_usuario (sequencial_regiao_venda, usuario) values (1561, 'FINANCEIRO'), (1561, 'COMPRADOR')
on conflict do nothing;
insert into orbek_ven.equipe_venda (id_equipe_venda, codigo_equipe_venda, descricao) values (1561, '56', 'Equipe das Devoluções')
on conflict do nothing;
insert into orbek_ven.equipe_venda_usuario (id_equipe_venda, username) values (1561, 'FINANCEIRO'), (1561, 'COMPRADOR')
on conflict do nothing;
insert into orbek_ven.equipe_venda_membro (id_equipe_venda, codigo_representante) values (1561, 15612)
on conflict do nothing;
insert into orbek_ven.categoria_pedido (sequencial_categoria_pedido, descricao, ativa, permissao_empresa, categoria_default) values
  (15601, 'Venda de Refaturamento', 1, 0, 1)
on conflict do nothing;
insert into orbek_ven.categoria_pedido_representante (sequencial_categoria_pedido, codigo_representante) values (15601, 15612)
on conflict do nothing;
insert into orbek_ven.categoria_pedido_cliente (sequencial_categoria_pedido, codigo_cliente) values (15601, 15611)
on conflict do nothing;
insert into orbek_fin.condicao_situacao (sequencial_situacao_cliente, sequencial_condicao_pagamento) values (1561, 1)
on conflict do nothing;
insert into orbek_fin.especie_cobranca_cliente (id_especie_cobranca, codigo_cliente, padrao) values (1, 15611, 1)
on conflict do nothing;
insert into orbek_fin.especie_cobranca_repres (id_especie_cobranca, codigo_representante, pedido_minimo) values (1, 15612, 0)
on conflict do nothing;

insert into orbek_ven.produto (sequencial_produto, codigo_produto, descricao, peso_bruto, peso_liquido) values
  (15601, '15601', 'Picanha Bovina Resfriada Cx 20kg', 21, 20),
  (15602, '15602', 'Costela Bovina Congelada', 1, 1)
on conflict do nothing;
insert into orbek_ven.tabela_preco (sequencial_tabela_preco, numero_tabela, descricao, codigo_empresa, cancelada, tipo_preco,
                                    sequencial_tabela_base) values
  (1562, 57, 'Tabela Base de Carnes', 1, 0, 'PR', null),
  (1561, 56, 'Tabela de Carnes Varejo', 1, 0, 'PR', 1562)
on conflict do nothing;
insert into orbek_ven.tabela_preco_representante (sequencial_tabela_preco, codigo_representante) values (1561, 15612)
on conflict do nothing;
insert into orbek_ven.item_preco (id_item_preco, codigo_tabela, sequencial_tabela_preco, sequencial_produto, preco,
                                  preco_liberado, preco_promocao, peso_minimo_negociado) values
  (156101, '56', 1561, 15601, 48.90, 0, 0, 0),
  (156102, '56', 1561, 15602, 19.50, 0, 0, 0),
  (156201, '57', 1562, 15601, 45.00, 0, 0, 0),
  (156202, '57', 1562, 15602, 18.00, 0, 0, 0)
on conflict do nothing;

-- The returned order and its items, and the return.
insert into orbek_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, data_emissao, situacao, codigo_cliente,
                              codigo_representante, sequencial_tabela_preco, sequencial_condicao_pagamento,
                              id_especie_cobranca, sequencial_regiao_venda, id_equipe_venda, sequencial_categoria_pedido,
                              mercado, ordem_carregamento) values
  (15600, '15600', 1, date '2026-12-01', 'A', 15611, 15612, 1561, 1, 1, 1561, 1561, 15601, 'I', 0)
on conflict do nothing;
insert into orbek_ven.item_pedido (id_item_pedido, sequencial_pedido, sequencial_produto, quantidade, valor_unitario,
                                   valor_unitario_tabela, tipo_unidade_medida, modo_embarque) values
  (1560001, 15600, 15601, 10, 49.90, 48.90, 'U', 'B'),
  (1560002, 15600, 15602, 250, 19.80, 19.50, 'P', 'B')
on conflict do nothing;
insert into orbek_ven.devolucao_pedido (id_devolucao_pedido, sequencial_pedido, codigo_empresa, placa_veiculo, numero_lacre)
values (15600, 15600, 1, 'QBV1D56', 'L-15600')
on conflict do nothing;
