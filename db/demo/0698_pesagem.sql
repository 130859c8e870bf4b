-- Demo data of the weighing of a batch: company 1 marks carcasses dead in transport and in
-- sequestration by two typifications and asks for the dead animals when a weighing is closed.
-- Order 8's batch 1 (pens 12 and 13, one head found dead in pen 13) has its 36 carcasses in two
-- classes, as its carcass price rows: 1 to 20 heavy oxen, 21 to 36 light oxen; carcass 35 died in
-- transport and 36 in sequestration. Each carcass has its slaughter record, slaughtered in reverse
-- order of weighing.

insert into orbek_pec.tipificacao_gado (id_tipificacao_gado, descricao, desconto, graxaria) values
  (6, 'Morto em Viagem', 0, 1), (7, 'Morto em Sequestro', 0, 1);
update orbek_pec.parametros
   set tipificacao_mortos = 6, tipificacao_sequestro = 7, informar_animais_mortos = 1,
       utiliza_desclassificacao_banda = 0
 where codigo_empresa = 1;

update orbek_pec.lote_abate_curral set quantidade_morto = 1 where id_lote_abate_curral = 2;

update orbek_pec.carcaca_pesagem
   set id_classificacao_pesagem = case when id_carcaca_pesagem <= 20 then 112 else 111 end,
       id_tipificacao_gado = case id_carcaca_pesagem when 35 then 6 when 36 then 7 else 2 end,
       id_qualidade_carcaca = 1, modificado = 0
 where id_lote_abate = 1;
insert into orbek_pec.registro_abate (id_registro_abate, id_lote_abate, id_carcaca_pesagem, data_abate,
                                      sequencia_abate, id_especie, id_tipificacao, id_qualidade)
select c.id_carcaca_pesagem, 1, c.id_carcaca_pesagem, localtimestamp(0)::date - 4, 37 - c.id_carcaca_pesagem,
       c.id_especie_gado, c.id_tipificacao_gado, 1
  from orbek_pec.carcaca_pesagem c
 where c.id_lote_abate = 1;
