-- Demo data of the weighing slips: the typifications' acronyms ("N" is not printed), a calf species
-- weighed as one piece, and order 760 (company 1, approved, slaughter four days ago) whose batch 760
-- has 8 weighings of two species in turn (oxen in two halves, calves as one piece; head 7605 was
-- generated, not weighed; head 7606 has its halves typified apart), 2 oxen slaughtered under
-- sanitary inspection and one price row (heavy oxen only: light oxen have weighings but no price).

update orbek_pec.tipificacao_gado
   set sigla = case id_tipificacao_gado when 1 then 'I' when 2 then 'C' when 3 then 'F' else 'N' end
 where id_tipificacao_gado in (1, 2, 3, 4);

insert into orbek_pec.especie_gado (id_especie_gado, descricao, sexo, pesagem) values (76, 'Bezerro', 'M', 'U');
insert into orbek_pec.classificacao_pesagem (id_classificacao_pesagem, codigo_empresa, id_especie_gado, descricao,
                                             peso_inicial, peso_final, ativo) values
  (7601, 1, 76, 'Bezerro Único', 0, 999.999, 1);

insert into orbek_pec.ordem_compra_gado (id_ordem_compra_gado, tipo_registro, codigo_empresa, situacao,
    id_entidade_proprietario, id_propriedade_rural, data_compra, data_abate, id_destino_abate, peso_morto)
values (760, 'C', 1, 'AP', 1001, 2001, localtimestamp(0)::date - 6, localtimestamp(0)::date - 4, 1, 1);

insert into orbek_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, codigo_empresa, data_emissao,
    id_entidade_proprietario, id_propriedade_rural, pecuarista_principal) values
  (760, 760, 1, localtimestamp(0)::date - 5, 1001, 2001, 0);
insert into orbek_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, id_especie_gado,
                                             numero_curral, quantidade, peso) values
  (760, 760, 1, '31', 7, 3500), (761, 760, 76, '32', 3, 600);

insert into orbek_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, codigo_empresa, numero_lote, sequencia, data,
                                  data_inicio, observacoes) values
  (760, 760, 1, 7, 2, localtimestamp(0)::date - 4, localtimestamp(0)::date - 4 + time '06:30',
   'Abate acompanhado pelo pecuarista.');
insert into orbek_pec.lote_abate_curral (id_lote_abate_curral, id_lote_abate, id_item_recebimento_gado, quantidade) values
  (760, 760, 760, 7), (761, 760, 761, 3);

insert into orbek_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, id_especie_gado, carcaca1, carcaca2, peso1,
    peso2, id_classificacao_pesagem, id_tipificacao_gado, id_qualidade_carcaca, id_tipificacao_gado_b,
    id_qualidade_carcaca_b, origem) values
  (7601, 760, 1, 1, 2, 130.5, 131.0, 112, 2, 1, null, null, null),
  (7602, 760, 76, null, null, 98.0, null, 7601, 2, 1, null, null, null),
  (7603, 760, 1, 3, 4, 110.0, 111.5, 111, 1, 1, null, null, null),
  (7604, 760, 1, 5, 6, 128.0, 127.5, 112, 4, 2, null, null, null),
  (7605, 760, 1, 7, 8, 125.0, 125.0, 112, 2, 1, null, null, 'M'),
  (7606, 760, 1, 9, 10, 119.5, 120.0, 111, 2, 1, 3, 3, null),
  (7607, 760, 76, null, null, 102.5, null, 7601, 2, 1, null, null, null),
  (7608, 760, 76, null, null, 95.0, null, 7601, 2, 1, null, null, null);
insert into orbek_pec.registro_abate (id_registro_abate, id_lote_abate, id_carcaca_pesagem, data_abate, sequencia_abate,
                                      id_especie, id_tipificacao, id_qualidade)
select c.id_carcaca_pesagem, 760, c.id_carcaca_pesagem, localtimestamp(0)::date - 4, c.id_carcaca_pesagem - 7600,
       c.id_especie_gado, c.id_tipificacao_gado, c.id_qualidade_carcaca
  from orbek_pec.carcaca_pesagem c
 where c.id_lote_abate = 760;

insert into orbek_pec.abate_sanitario (id_abate_sanitario, id_lote_abate, id_especie_gado, id_tipificacao_gado,
                                       id_qualidade_carcaca, peso_medio) values
  (760, 760, 1, 4, 3, 240), (761, 760, 1, 4, 3, 240);
select setval('orbek_pec.sq_abate_sanitario', 761);

insert into orbek_pec.lote_abate_preco (id_lote_abate_preco, id_lote_abate, tipo_peso, id_classificacao_pesagem,
    id_tipificacao_gado, id_qualidade_carcaca, quantidade, quantidade_acerto, peso, valor_unitario_original,
    valor_unitario) values
  (760, 760, 'M', 112, 2, 1, 3, 3, 767.0, 310, 310);

-- The weighing keys go on above the rows written here.
select setval('orbek_pec.sq_carcaca_pesagem', x.m)
  from (select max(id_carcaca_pesagem)::bigint as m from orbek_pec.carcaca_pesagem) x
 where x.m > (select last_value from orbek_pec.sq_carcaca_pesagem);
