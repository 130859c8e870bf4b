-- Demo data of the weighing of a batch: company 1 marks carcasses dead in transport and in
-- sequestration by two typifications and asks for the dead animals when a weighing is closed.
-- Order 8's second batch (3, pen 14: 12 heads received, one of them found dead in the pen) is
-- weighed and not closed yet: light and heavy oxen, one carcass dead in transport and one in
-- sequestration, each with its slaughter record. Its price rows are those of the carcass classes.

insert into orbek_pec.tipificacao_gado (id_tipificacao_gado, descricao, desconto, graxaria) values
  (6, 'Morto em Viagem', 0, 1), (7, 'Morto em Sequestro', 0, 1);
update orbek_pec.parametros
   set tipificacao_mortos = 6, tipificacao_sequestro = 7, informar_animais_mortos = 1,
       utiliza_desclassificacao_banda = 0
 where codigo_empresa = 1;

insert into orbek_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, id_especie_gado,
                                             numero_curral, quantidade, peso) values
  (6, 1, 1, '14', 12, 5700);
insert into orbek_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, codigo_empresa, id_linha_producao, numero_lote,
                                  sequencia, data, data_inicio, data_fim, quantidade_prevista, data_fechamento,
                                  habilitado_ue) values
  (3, 8, 1, 1, 3, 2, localtimestamp(0)::date - 1, localtimestamp(0)::date - 1 + time '06:00',
   localtimestamp(0)::date - 1 + time '07:10', 12, localtimestamp(0)::date - 2, 1);
insert into orbek_pec.lote_abate_curral (id_lote_abate_curral, id_lote_abate, id_item_recebimento_gado, quantidade,
                                         quantidade_morto) values
  (5, 3, 6, 11, 1);

-- Twelve carcasses: 1 to 5 light (2 × 115 kg), 6 to 10 heavy (2 × 135 kg), 11 dead in transport,
-- 12 dead in sequestration; slaughtered in reverse order of weighing.
insert into orbek_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, id_especie_gado, peso1, peso2,
                                       liberado_entrada, id_classificacao_pesagem, id_tipificacao_gado,
                                       id_qualidade_carcaca, modificado)
select 200 + n, 3, 1, case when n <= 5 then 115 else 135 end, case when n <= 5 then 115 else 135 end, 1,
       case when n <= 5 then 111 else 112 end,
       case n when 11 then 6 when 12 then 7 else 2 end, 1, 0
  from generate_series(1, 12) as n;
insert into orbek_pec.registro_abate (id_registro_abate, id_lote_abate, id_carcaca_pesagem, data_abate,
                                      sequencia_abate, id_especie, id_tipificacao, id_qualidade)
select 200 + n, 3, 200 + n, localtimestamp(0)::date - 1, 13 - n, 1, case n when 11 then 6 when 12 then 7 else 2 end, 1
  from generate_series(1, 12) as n;

insert into orbek_pec.lote_abate_preco (id_lote_abate_preco, id_lote_abate, tipo_peso, id_classificacao_pesagem,
    id_tipificacao_gado, id_qualidade_carcaca, quantidade, quantidade_acerto, peso, desconto, desconto_peso,
    peso_liquido, id_especie_gado_nota, especie_pauta, valor_unitario_original, valor_unitario, tipo_bonus,
    valor_bonus, rastreado, valor_desconto_funrural) values
  (7, 3, 'M', 111, 2, 1, 5, 5, 1150, 0, 0, 1150, 1, 1, 305, 305, 'P', 0, 1, 0),
  (8, 3, 'M', 112, 2, 1, 5, 5, 1350, 0, 0, 1350, 1, 1, 305, 305, 'P', 0, 1, 0);
