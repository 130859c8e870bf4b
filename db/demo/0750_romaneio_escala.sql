-- Demo data of the slaughter list of batch 1 (order 8): a cold store with two addresses, the ages and
-- storage addresses of its registrations, one occurrence of 4,5 kg, a GTA of its receipt, the plant
-- scale's weights, the destinations of the typifications and company 1's Fundesa per head.
insert into orbek_pec.camara (id_camara, codigo, descricao) values (1, 'C1', 'Câmara Fria 1')
  on conflict do nothing;
insert into orbek_pec.endereco_camara (id_endereco_camara, id_camara, descricao) values
  (1, 1, 'Trilho 1'), (2, 1, 'Trilho 2')
  on conflict do nothing;
update orbek_pec.registro_abate
   set id_idade = 2, id_endereco_camara = case when sequencia_abate <= 18 then 1 else 2 end
 where id_lote_abate = 1 and id_idade is null;

insert into orbek_pec.tipo_ocorrencia_abate (id_tipo_ocorrencia_abate, descricao) values
  (1, 'Contusão'), (2, 'Abscesso vacinal')
  on conflict do nothing;
insert into orbek_pec.ocorrencia_abate (id_ocorrencia_abate, codigo, id_tipo_ocorrencia_abate, desconto_quilos) values
  (1, 'CT01', 1, 4.5), (2, 'AV01', 2, 2)
  on conflict do nothing;
insert into orbek_pec.registro_abate_ocorrencia (id_registro_abate_ocorrencia, id_registro_abate, descricao,
                                                 desconto_quilos, id_ocorrencia_abate)
select 7501, ra.id_registro_abate, 'Contusão no traseiro', 4.5, 1
  from orbek_pec.registro_abate ra
 where ra.id_lote_abate = 1 and ra.sequencia_abate = 5
on conflict do nothing;

update orbek_pec.tipificacao_gado set id_destino_abate = 1 where id_destino_abate is null;

insert into orbek_pec.gta_recebimento_gado (id_gta_recebimento_gado, id_recebimento_gado, numero_gta, serie)
select 7501, min(ir.id_recebimento_gado), '552301', 'A'
  from orbek_pec.lote_abate_curral lc
  join orbek_pec.item_recebimento_gado ir on ir.id_item_recebimento_gado = lc.id_item_recebimento_gado
 where lc.id_lote_abate = 1
having min(ir.id_recebimento_gado) is not null
on conflict do nothing;

insert into orbek_pec.pesagem_balancao (id_pesagem_balancao, id_lote_abate, data, peso_bruto, peso_liquido)
select 7501, 1, localtimestamp(0)::date - 4, 17950, 17600
 where not exists (select 1 from orbek_pec.pesagem_balancao where id_lote_abate = 1);

insert into orbek_pec.fundesa_especie (codigo_empresa, id_especie_gado, valor_cabeca)
select 1, e.id_especie_gado, 1.15 from orbek_pec.especie_gado e
on conflict do nothing;
