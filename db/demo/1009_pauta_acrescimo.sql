-- Demo data of the price-list calculation: the species groups of the cattle species and the
-- price-list surcharges of the demo day (oxen and cows in Mato Grosso's settlements).

insert into orbek_pec.grupo_especie (id_grupo_especie, descricao, icms_diferido) values
  (1, 'Bovinos machos', 0), (2, 'Bovinos fêmeas', 0)
on conflict (id_grupo_especie) do update set descricao = excluded.descricao, icms_diferido = excluded.icms_diferido;
update orbek_pec.especie_gado set id_grupo_especie = case when sexo = 'F' then 2 else 1 end
 where id_especie_gado in (1, 2, 3, 4, 5);

insert into orbek_pec.acrescimo_pauta (id_acrescimo_pauta, id_especie_gado, data, valor_acrescimo) values
  (1, 1, localtimestamp(0)::date, 12.5), (2, 2, localtimestamp(0)::date, 8);
select setval('orbek_pec.sq_acrescimo_pauta', 10);
