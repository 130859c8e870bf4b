-- Agronomic prescriptions demo: the agricultural company 76 with the loading list 10761, one
-- printed note of a herbicide sold for soy, its agronomist with an open record and the
-- prescription already issued; a second printed note waits for its prescription.
insert into orbek_fis.empresa (codigo_empresa, razao_social, nome_fantasia, uf, ramo_atividade, id_pais)
values (76, 'Agropecuária Boa Vista Ltda', 'Agro Boa Vista', 'MT', 'AGRI', 1058) on conflict do nothing;
insert into orbek_ven.romaneio (sequencial_romaneio, codigo_empresa, marchant, distribuir)
values (10761, 76, 0, 'N') on conflict do nothing;
insert into orbek_ven.pedido (sequencial_pedido, codigo_cliente, codigo_empresa, situacao, sequencial_romaneio, numero_pedido)
values (107611, 5101, 76, 'F', 10761, 7611), (107612, 5101, 76, 'F', 10761, 7612) on conflict do nothing;
insert into orbek_ven.item_romaneio (sequencial_romaneio, sequencial_pedido, sequencial_nota_saida)
values (10761, 107611, 1076101), (10761, 107612, 1076102) on conflict do nothing;
insert into orbek_mat.nota_saida (sequencial_nota_saida, origem, codigo_empresa, sequencial_romaneio, sequencial_pedido,
  nota_saida, especie, serie, situacao, codigo_cliente, data_emissao, data_saida, total_produtos, valor_total, tipo_frete)
values
  (1076101, 'F', 76, 10761, 107611, 7601, 'NF', '1', 'I', 5101, date '2026-12-10', date '2026-12-10', 900, 900, 'C'),
  (1076102, 'F', 76, 10761, 107612, 7602, 'NF', '1', 'I', 5101, date '2026-12-11', date '2026-12-11', 450, 450, 'C')
on conflict do nothing;
insert into orbek_ven.produto (sequencial_produto, codigo_produto, descricao, metodo_conversao, quantidade_embalagem)
values (107611, 'DEMO-HERB', 'HERBICIDA GLIFOSATO 20 L', 'M', 20) on conflict do nothing;
insert into orbek_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, sequencial_produto, quantidade,
  valor_unitario, tipo_unidade_medida, desconto, peso)
values (10761011, 1076101, 107611, 2, 450, 'U', 0, 40), (10761021, 1076102, 107611, 1, 450, 'U', 0, 20)
on conflict do nothing;
insert into orbek_ven.item_pedido (id_item_pedido, sequencial_pedido, sequencial_produto, id_cultura)
values (1076111, 107611, 107611, 7601), (1076121, 107612, 107611, 7601) on conflict do nothing;
insert into orbek_agr.cultura (id_cultura, descricao) values (7601, 'SOJA') on conflict do nothing;
insert into orbek_agr.praga (id_praga, nome_vulgar) values (7601, 'BUVA') on conflict do nothing;
insert into orbek_agr.recomendacao_produto (sequencial_produto, id_cultura, id_praga, dosagem, unidade_dosagem,
  unidade_medida_area, descricao_unidade_area, numero_aplicacao, formulacao, modalidade_aplicacao, concentracao,
  epoca_aplicacao, intervalo_seguranca, manejo, recomendacao)
values (107611, 7601, 7601, 2, 'L', 'HA', 'HECTARE', 1, 'CONCENTRADO SOLÚVEL', 'TERRESTRE', '480 G/L',
        'PRÉ-PLANTIO', 'NÃO DETERMINADO', E'Aplicar com a planta daninha em pleno crescimento.\nEvitar deriva.',
        E'Usar equipamento de proteção individual.\nRespeitar o período de reentrada.')
on conflict do nothing;
insert into orbek_agr.agronomo (id_agronomo, nome, cpf, crea, visto, endereco, bairro, cidade, uf)
values (7601, 'Marta Campos Ribeiro', '39053344705', 'MT-12345/D', 'MT-0987', 'Rua das Palmeiras, 120', 'Centro',
        'Cuiabá', 'MT') on conflict do nothing;
insert into orbek_agr.agronomo_art (id_agronomo_art, id_agronomo, numero_art, encerrado)
values (76011, 7601, 120260015, 0) on conflict do nothing;
insert into orbek_agr.emissao_receituario (id_emissao_receituario, numero_receita, id_agronomo_art, sequencial_nota_saida,
  id_item_saida_produto, id_cultura, id_praga, dosagem, unidade_dosagem, unidade_medida_area, descricao_unidade_area,
  numero_aplicacao, formulacao, modalidade_aplicacao, concentracao, epoca_aplicacao, intervalo_seguranca, manejo,
  recomendacao)
select 7601001, 1001, 76011, 1076101, 10761011, r.id_cultura, r.id_praga, r.dosagem, r.unidade_dosagem,
       r.unidade_medida_area, r.descricao_unidade_area, r.numero_aplicacao, r.formulacao, r.modalidade_aplicacao,
       r.concentracao, r.epoca_aplicacao, r.intervalo_seguranca, r.manejo, r.recomendacao
  from orbek_agr.recomendacao_produto r where r.sequencial_produto = 107611 and r.id_cultura = 7601
on conflict do nothing;
select setval('orbek_agr.sq_numero_receita', greatest(1001, (select last_value from orbek_agr.sq_numero_receita)));
select setval('orbek_agr.sq_emissao_receituario', greatest(7601001, (select last_value from orbek_agr.sq_emissao_receituario)));
