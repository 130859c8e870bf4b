-- Demo data of order items: breeds, state reference prices, the price tables of company 2 (price-
-- table mode) with the negotiated prices of its orders, daily quotas of company 1 (quota mode)
-- around the demo day with a price release, weighing classes, typifications, carcass qualities,
-- company 1's discount table with the order copies of its species, assessor commission types and
-- the ranchers' Funrural settings.

insert into orbek_pec.raca (id_raca, codigo_raca, descricao) values
  (1, '01', 'Nelore'), (2, '02', 'Angus'), (3, '03', 'Cruzamento Industrial'), (4, '04', 'Brahman'),
  (5, '05', 'Senepol');

update orbek_pec.item_ordem_compra_gado i
   set id_raca = case when i.id_especie_gado in (3, 4) then 3 else 1 end,
       usuario_criacao = 'COMPRADOR',
       data_criacao = (select c.data_compra from orbek_pec.ordem_compra_gado c
                        where c.id_ordem_compra_gado = i.id_ordem_compra_gado);

insert into orbek_pec.pauta_compra_gado (id_pauta_compra_gado, uf, id_especie_gado, valor, desconto_icms) values
  (1, 'MT', 1, 3200, 0), (2, 'MT', 2, 2400, 0), (3, 'MT', 3, 2200, 0), (4, 'MT', 4, 2000, 0), (5, 'MT', 5, 3500, 0),
  (6, 'MS', 1, 3300, 40), (7, 'MS', 2, 2450, 40), (8, 'MS', 3, 2250, 40);

update orbek_pec.item_ordem_compra_gado i
   set valor_pauta = p.valor
  from orbek_pec.ordem_compra_gado c
  join orbek_pec.propriedade_rural pr on pr.id_propriedade_rural = c.id_propriedade_rural
  join orbek_fin.cep ce on ce.cep = pr.cep
  join orbek_fin.cidade ci on ci.codigo_cidade = ce.codigo_cidade
  join orbek_pec.pauta_compra_gado p on p.uf = ci.uf
 where c.id_ordem_compra_gado = i.id_ordem_compra_gado
   and p.id_especie_gado = i.id_especie_gado;

-- Purchasing switches of the items.
update orbek_pec.parametros set funrural_pessoa_fisica = 1.5, funrural_pessoa_juridica = 2.05,
                                validar_especie_negociada_oc = case codigo_empresa when 2 then 1 else 0 end;
update orbek_pec.parametro_ordem_compra_gado set acerto_por_idade_animal = case codigo_empresa when 2 then 1 else 0 end;

-- Price tables: company 2's current table (its orders use it) and an older one of company 1.
insert into orbek_pec.preco_originacao (id_preco_originacao, codigo_empresa, descricao, utiliza_preco_dias_prazo,
                                        vigencia_inicial, vigencia_final) values
  (1, 2, 'Tabela Originação Rondonópolis', 1, localtimestamp(0)::date - 30, localtimestamp(0)::date + 30),
  (2, 1, 'Tabela Originação Cuiabá', 0, localtimestamp(0)::date - 90, localtimestamp(0)::date - 31);
insert into orbek_pec.preco_originacao_item (id_preco_originacao_item, id_preco_originacao, id_especie_gado,
                                             valor_base, valor_margem_negociacao, unidade_compra) values
  (1, 1, 1, 17.50, 0.30, 'K'), (2, 1, 2, 16.50, 0.50, 'K'), (3, 1, 3, 16.80, 0.40, 'K'), (4, 1, 4, 17.00, 0.30, 'K'),
  (5, 2, 1, 305.00, 10.00, 'A'), (6, 2, 2, 285.00, 8.00, 'A');

update orbek_pec.ordem_compra_gado set id_preco_originacao = 1 where codigo_empresa = 2;
call pkg_preco_originacao.carregar_precos_negociacao(16);
call pkg_preco_originacao.carregar_precos_negociacao(17);
call pkg_preco_originacao.carregar_precos_negociacao(18);
-- Order 18 was negotiated when the table price of bulls was lower.
update orbek_pec.preco_originacao_item_oc set valor_tabela = 16.80, valor_negociado = 17.20
 where id_ordem_compra_gado = 18 and id_preco_originacao_item = 1;

-- Daily quotas of company 1, from 20 days before to 20 days after the demo day, for both states.
insert into orbek_pec.cota_compra_gado (id_cota_compra_gado, codigo_empresa, data)
select 1000 + d, 1, localtimestamp(0)::date + d from generate_series(-20, 20) as d;
insert into orbek_pec.item_cota_compra_gado (id_item_cota_compra_gado, id_cota_compra_gado, id_especie_gado, uf,
                                             preco_avista, preco_aprazo)
select row_number() over (order by q.id_cota_compra_gado, e.id, u.uf), q.id_cota_compra_gado, e.id, u.uf,
       e.avista + case u.uf when 'MS' then 5 else 0 end, e.aprazo + case u.uf when 'MS' then 5 else 0 end
  from orbek_pec.cota_compra_gado q
 cross join (values (1, 312.0, 320.0), (2, 292.0, 299.0), (3, 297.0, 304.0), (4, 302.0, 309.0), (5, 300.0, 307.0))
       as e(id, avista, aprazo)
 cross join (values ('MT'), ('MS')) as u(uf);

-- A cash release for order 3 (its bulls are above the quota of its slaughter day, within the release).
insert into orbek_pec.liberacao_cota (id_liberacao_cota, codigo_empresa, id_ordem_compra_gado, id_especie_gado,
                                      forma_pagamento, data_vencimento, valor_arroba_liberado, usuario_liberacao,
                                      data_liberacao) values
  (1, 1, 3, 1, 'VI', localtimestamp(0)::date + 5, 320.00, 'APROVADOR', localtimestamp(0)::date);

update orbek_pec.item_ordem_compra_gado set valor_arroba = 319, situacao = 'L' where id_item_ordem_compra_gado = 4;

-- Weighing classes: every species at company 1, all but bulls at company 2.
insert into orbek_pec.classificacao_pesagem (id_classificacao_pesagem, codigo_empresa, id_especie_gado, descricao,
                                             peso_inicial, peso_final)
select e.empresa * 100 + s.id * 10 + b.n, e.empresa, s.id, s.nome || ' ' || b.nome, b.inicial, b.final
  from (values (1), (2)) as e(empresa)
 cross join (values (1, 'Boi'), (2, 'Vaca'), (3, 'Novilha'), (4, 'Garrote'), (5, 'Touro')) as s(id, nome)
 cross join (values (1, 'Leve', 0.0, 239.999), (2, 'Pesado', 240.0, 999.999)) as b(n, nome, inicial, final)
 where not (e.empresa = 2 and s.id = 5);

insert into orbek_pec.tipificacao_gado (id_tipificacao_gado, descricao, desconto) values
  (1, 'Macho Inteiro', 0), (2, 'Macho Castrado', 0), (3, 'Fêmea', 2), (4, 'Carcaça com Lesão', 5);
insert into orbek_pec.qualidade_carcaca (id_qualidade_carcaca, descricao) values
  (1, 'Padrão'), (2, 'Exportação'), (3, 'Desclassificada');

-- Company 1's discount table: each class of company 1 by typification 1 to 3 and qualities 1 and 3.
insert into orbek_pec.tabela_desconto (id_tabela_desconto, codigo_empresa, id_classificacao_pesagem,
                                       id_tipificacao_gado, id_qualidade_carcaca, percentual_desconto)
select row_number() over (order by c.id_classificacao_pesagem, t.id, q.id), 1, c.id_classificacao_pesagem, t.id, q.id,
       case q.id when 3 then 5.0 else 0.0 end + case t.id when 3 then 1.5 else 0.0 end
  from orbek_pec.classificacao_pesagem c
 cross join (values (1), (2), (3)) as t(id)
 cross join (values (1), (3)) as q(id)
 where c.codigo_empresa = 1;

-- The order copies of company 1's orders, by the species of their items.
insert into orbek_pec.ordem_compra_tabela_desconto (id_oc_tabela_desconto, id_ordem_compra_gado, id_tabela_desconto,
                                                    percentual_desconto, data_criacao, usuario_criacao)
select nextval('orbek_pec.sq_ordem_compra_tabela_descont'), i.id_ordem_compra_gado, t.id_tabela_desconto,
       t.percentual_desconto, c.data_compra, 'COMPRADOR'
  from orbek_pec.item_ordem_compra_gado i
  join orbek_pec.ordem_compra_gado c on c.id_ordem_compra_gado = i.id_ordem_compra_gado
  join orbek_pec.classificacao_pesagem cp on cp.id_especie_gado = i.id_especie_gado and cp.codigo_empresa = c.codigo_empresa
  join orbek_pec.tabela_desconto t on t.id_classificacao_pesagem = cp.id_classificacao_pesagem
                                  and t.codigo_empresa = c.codigo_empresa
 where c.codigo_empresa = 1
 order by i.id_ordem_compra_gado, t.id_tabela_desconto;

-- Commission types: per species (rate may be changed), a typed value, per species (fixed).
insert into orbek_pec.tipo_comissao (id_tipo_comissao, descricao, metodo_calculo, tipo_valor_percentual,
                                     alterar_aliquota_negociacao) values
  (1, 'Percentual por Espécie', 'P', 'E', 1),
  (2, 'Valor Digitado', 'F', null, 0),
  (3, 'Percentual por Espécie (fixo)', 'P', 'E', 0);
insert into orbek_pec.tipo_comissao_especie (id_tipo_comissao, id_especie_gado, aliquota_comissao) values
  (1, 1, 1.0), (1, 2, 0.8), (1, 3, 0.8), (1, 4, 1.2),
  (3, 1, 1.1), (3, 2, 0.9);
insert into orbek_pec.assessor_pecuario (id_entidade, id_tipo_comissao) values (1101, 1), (1102, 2);

update orbek_pec.item_ordem_compra_gado i
   set aliquota_comissao = tce.aliquota_comissao
  from orbek_pec.ordem_compra_gado c
  join orbek_pec.assessor_pecuario ap on ap.id_entidade = c.id_entidade_acessor
  join orbek_pec.tipo_comissao_especie tce on tce.id_tipo_comissao = ap.id_tipo_comissao
 where c.id_ordem_compra_gado = i.id_ordem_compra_gado
   and tce.id_especie_gado = i.id_especie_gado;

-- Ranchers' Funrural: company rate by person type, own rate, not shown.
update orbek_pec.pecuarista p
   set destaca_funrural = f.destaca, tipo_pessoa = f.tipo, incidencia_funrural = f.incidencia,
       aliquota_funrural = f.aliquota
  from (values (1001, 1, 'F', 'R', null), (1002, 1, 'F', 'F', 1.2), (1003, 1, 'J', null, null),
               (1004, 0, 'F', 'R', null), (1005, 1, 'J', 'R', null), (1006, 1, 'F', 'F', null))
       as f(id, destaca, tipo, incidencia, aliquota)
 where p.id_entidade = f.id;
