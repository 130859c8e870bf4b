-- Demo data of the generated weighings: the quality every generated head starts with (24) and the
-- typification of generated heads (54); order 4's batch 3 (85 heads planned, oxen and heifers, no
-- weighing yet) is the batch to generate for, in the weight classes of company 1. The key sequence
-- of the weighings starts above the demo's weighed carcasses.
insert into orbek_pec.qualidade_carcaca (id_qualidade_carcaca, descricao) values (24, 'Padrão Gerada')
  on conflict do nothing;
insert into orbek_pec.tipificacao_gado (id_tipificacao_gado, descricao, desconto) values (54, 'Pesagem Gerada', 0)
  on conflict do nothing;
select setval('orbek_pec.sq_carcaca_pesagem', x.m)
  from (select max(id_carcaca_pesagem)::bigint as m from orbek_pec.carcaca_pesagem) x
 where x.m > (select last_value from orbek_pec.sq_carcaca_pesagem);
