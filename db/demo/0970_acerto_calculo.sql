-- Settlement pricing demo: company 1 pays the early-slaughter incentive (novilha as its species),
-- order 20's lot is of early-finished young cattle with a 150.00 incentive, and order 19 takes part
-- in the bonus programme with a loyalty bonus and its lot's quality bonuses.
update orbek_pec.parametros set utiliza_novilho_precoce = 1, id_especie_gado_novilho = 3 where codigo_empresa = 1;
update orbek_pec.lote_abate set eh_novilho_precoce = 1, valor_incentivo = 150, incentivo_utilizado = 0
 where id_lote_abate = 1904;

update orbek_pec.ordem_compra_gado set participa_programa_bonus = 1 where id_ordem_compra_gado = 19;
insert into orbek_pec.bonus_pecuarista (id_bonus_pecuarista, id_ordem_compra_gado, bonus_fidelidade, justificativa)
values (19, 19, 1, 'Pecuarista fiel há mais de cinco anos.');
insert into orbek_pec.bonus_pecuarista_lote (id_bonus_pecuarista_lote, id_bonus_pecuarista, id_lote_abate, bonus_peso,
                                             bonus_acabamento, bonus_idade, bonus_ue, justificativa)
values (19, 19, 1903, 0.5, 0.3, 0.2, 0, 'Acabamento e peso acima da média do dia.');
select setval('orbek_pec.sq_bonus_pecuarista_lote', greatest(100, (select max(id_bonus_pecuarista_lote)::bigint
                                                                  from orbek_pec.bonus_pecuarista_lote)));
