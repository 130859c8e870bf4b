-- Demo data of the settlement list: the settlement supervisor among the demo logins, the
-- settlement switches and devolution defaults of both companies, the classification of the
-- weighed carcasses, and five orders received and slaughtered on the demo day, each with a lot
-- released for billing, its price rows and carcass weighings: without a settlement (drawn black),
-- settled with the note printed (green), with the note cancelled (brown) and with the note still
-- to print (blue), and one without producer notes (listed only with "Visualiza Todos").

update orbek_rh.funcionario set liberar_acerto = 1 where username = 'APROVADOR';
update orbek_rh.funcionario set liberar_acerto = 0 where username in ('COMPRADOR', 'CONSULTA', 'FINANCEIRO');

update orbek_pec.parametros set utiliza_aliquota_desconto = 1 where codigo_empresa = 1;
update orbek_pec.parametros set utiliza_aliquota_desconto = 0, descricao_funrural = 'Funrural', funcao = 'Ctrl+Shift+F11'
 where codigo_empresa = 2;

insert into orbek_mat.parametro_materiais (codigo_empresa, abatimento_titulo_devolucao, gera_adiantamento_devolucao,
                                           gerar_titulo_receber, devolucao_mt_prima_default) values
  (1, 1, 0, 1, 'OC'), (2, 0, 1, 0, null);

-- The carcasses of the older lots 1 and 2 completed with their numbers and classification.
update orbek_pec.carcaca_pesagem c
   set modificado = 1, carcaca1 = 2 * (c.id_carcaca_pesagem::int % 100) - 1, carcaca2 = 2 * (c.id_carcaca_pesagem::int % 100),
       id_classificacao_pesagem = case when c.id_especie_gado = 2 then 122 else 112 end,
       id_tipificacao_gado = case when c.id_especie_gado = 2 then 3 else 2 end,
       id_qualidade_carcaca = 1
 where c.id_lote_abate in (1, 2);

-- Orders 19 to 23 of the export line: received, slaughtered today, bought on carcass weight by the
-- arroba.
insert into orbek_pec.ordem_compra_gado (id_ordem_compra_gado, tipo_registro, codigo_empresa, id_linha_producao,
    situacao, data_compra, usuario, codigo_funcionario, id_entidade_acessor, id_entidade_proprietario,
    id_propriedade_rural, valor_total, aliquota_icms, reducao_icms, valor_icms, aliquota_funrural, valor_funrural,
    funrural_livre, porcentagem_comissao, valor_comissao, total_pauta, cabeca, codigo_indice, quantidade_caminhao,
    data_embarque, data_abate, pesar_balanca, peso_morto, km_frete, valor_total_frete, tipo_frete,
    sequencial_transportadora, tipo_abate, id_destino_abate, rastreado, usuario_fechamento, data_fechamento,
    data_aprovacao, usuario_aprovacao, data_emissao, compra_transferencia, participa_programa_bonus)
select o.id, 'C', 1, 2, 'RE', localtimestamp(0)::date - 6, 'COMPRADOR', 1, o.assessor, o.proprietario, o.propriedade,
       0, 12, 0, 1, 1.5, 0, o.funrural_livre, 1, 0, 0, o.cabeca, 1, 1,
       localtimestamp(0)::date - 1, localtimestamp(0)::date, 1, 1, o.km, o.km * 6.5, 'C',
       1, 'P', 1, 0, 'COMPRADOR', localtimestamp(0)::date - 5,
       localtimestamp(0)::date - 4, 'APROVADOR', localtimestamp(0)::date - 6, 0, 0
  from (values
    (19, 1101, 1001, 2001, 20, 504, 0),
    (20, 1102, 1002, 2002, 30, 227, 1),
    (21, null, 1004, 2005, 12, 710, 0),
    (22, 1101, 1003, 2003, 25, 219, 0),
    (23, 1101, 1005, 2006, 16, 750, 0)
  ) as o(id, assessor, proprietario, propriedade, cabeca, km, funrural_livre);

insert into orbek_pec.item_ordem_compra_gado (id_item_ordem_compra_gado, id_ordem_compra_gado, id_especie_gado,
                                              quantidade, peso_medio, valor_arroba, valor_pauta, situacao) values
  (24, 19, 1, 20, 18.0, 310, 0, 'O'),
  (25, 20, 1, 18, 18.5, 312, 0, 'O'), (26, 20, 2, 12, 12.5, 290, 0, 'O'),
  (27, 21, 2, 12, 12.0, 288, 0, 'O'),
  (28, 22, 1, 25, 19.0, 315, 0, 'O'),
  (29, 23, 2, 16, 13.0, 292, 0, 'O');
update orbek_pec.ordem_compra_gado c
   set valor_total = (select round(sum(i.peso_medio * i.valor_arroba * i.quantidade)::numeric, 2)
                        from orbek_pec.item_ordem_compra_gado i where i.id_ordem_compra_gado = c.id_ordem_compra_gado)
 where c.id_ordem_compra_gado between 19 and 23;

-- One lot per order, slaughtered and released for billing today.
insert into orbek_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, codigo_empresa, id_linha_producao, numero_lote,
                                  sequencia, data, data_inicio, data_fim, quantidade_prevista, data_fechamento,
                                  data_encerramento, usuario_encerramento, data_liberacao_fat, habilitado_ue, situacao)
select 1903 + o.n, 19 + o.n, 1, 2, 3 + o.n, 1 + o.n, localtimestamp(0)::date,
       localtimestamp(0)::date + time '06:00' + o.n * interval '1 hour',
       localtimestamp(0)::date + time '06:50' + o.n * interval '1 hour', o.cabeca, localtimestamp(0)::date - 1,
       localtimestamp(0)::date + time '12:00', 'COMPRADOR', localtimestamp(0)::date, 0, null
  from (values (0, 20), (1, 30), (2, 12), (3, 25), (4, 16)) as o(n, cabeca);

-- Price rows of the lots; the lot of order 20 has one row per weighing class of each species.
insert into orbek_pec.lote_abate_preco (id_lote_abate_preco, id_lote_abate, tipo_peso, id_classificacao_pesagem,
    id_tipificacao_gado, id_qualidade_carcaca, quantidade, quantidade_acerto, peso, desconto, peso_liquido,
    id_especie_gado_nota, especie_pauta, valor_unitario_original, valor_unitario, valor_desconto_funrural) values
  (1907, 1903, 'M', 112, 2, 1, 20, 20, 5400, 0, 5400, 1, 1, 310, 310, 0),
  (1908, 1904, 'M', 112, 2, 1, 10, 10, 2800, 0, 2800, 1, 1, 312, 312, 0),
  (1909, 1904, 'M', 111, 2, 1, 8, 8, 1800, 0, 1800, 1, 1, 312, 309.5, 0),
  (1910, 1904, 'M', 122, 3, 1, 12, 12, 2250, 0, 2250, 2, 2, 290, 290, 0),
  (1911, 1905, 'M', 122, 3, 1, 12, 12, 2160, 0, 2160, 2, 2, 288, 288, 0),
  (1912, 1906, 'M', 112, 2, 2, 25, 25, 7100, 0, 7100, 1, 1, 315, 315, 0),
  (1913, 1907, 'M', 122, 3, 1, 16, 16, 3100, 0, 3100, 2, 2, 292, 292, 0);

-- Carcass weighings of the five lots, completed and classified.
insert into orbek_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, id_especie_gado, peso1, peso2,
                                       liberado_entrada, carcaca1, carcaca2, id_classificacao_pesagem,
                                       id_tipificacao_gado, id_qualidade_carcaca, modificado)
select 19000 + row_number() over (order by l.id_lote_abate, s.n), l.id_lote_abate, p.id_especie_gado_nota,
       p.peso / p.quantidade / 2, p.peso / p.quantidade / 2, 1, 2 * s.n - 1, 2 * s.n, p.id_classificacao_pesagem,
       p.id_tipificacao_gado, p.id_qualidade_carcaca, 1
  from orbek_pec.lote_abate l
  join orbek_pec.lote_abate_preco p on p.id_lote_abate = l.id_lote_abate
 cross join lateral generate_series(1, p.quantidade::int) as s(n)
 where l.id_lote_abate between 1903 and 1907;

-- Producer notes: every order but 21.
insert into orbek_pec.nota_fiscal_produtor (id_nota_fiscal_produtor, id_ordem_compra_gado, id_entidade,
                                            id_propriedade_rural, numero_nota_fiscal_produtor, serie, data_emissao, quantidade,
                                            valor_total)
select nextval('orbek_pec.sq_nota_fiscal_produtor'), c.id_ordem_compra_gado, c.id_entidade_proprietario,
       c.id_propriedade_rural, 1500 + c.id_ordem_compra_gado, '1', localtimestamp(0)::date - 1, c.cabeca, c.valor_total
  from orbek_pec.ordem_compra_gado c
 where c.id_ordem_compra_gado in (19, 20, 22, 23);

-- Entry notes of the settlements: printed (order 19), cancelled (order 22), final not printed (23).
insert into orbek_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada, serie,
                                    data_emissao, data_entrada, valor_total, id_ordem_compra_gado, situacao, uso_interno)
values (2, 1, 3001, 4601, '1', localtimestamp(0)::date, localtimestamp(0)::date, 55800, 19, 'F', 'I'),
       (3, 1, 3003, 4602, '1', localtimestamp(0)::date, localtimestamp(0)::date, 74550, 22, 'C', null),
       (4, 1, 3005, 4603, '1', localtimestamp(0)::date, localtimestamp(0)::date, 60736, 23, 'F', null);
update orbek_mat.nota_entrada set situacao = 'F', uso_interno = 'I' where sequencial_nota_entrada = 1;

-- Settlements through the record ("C") of orders 19, 22 and 23 with their lots; the older
-- settlement of order 9 gets its values.
update orbek_pec.acerto
   set valor_bruto = 245000, valor_fundepec = 0, valor_fundeinfra = 0, valor_liquido = 221400,
       aliquota_funrural = 1.5, sequencial_nota_entrada = 1
 where id_acerto = 1;
insert into orbek_pec.acerto (id_acerto, id_ordem_compra_gado, situacao_acerto, encerrado, cancelado, valor_despesas,
                              valor_funrural, valor_bruto, valor_fundepec, valor_fundeinfra, valor_liquido,
                              aliquota_funrural, sequencial_nota_entrada) values
  (2, 19, 'C', 0, 0, 0, 837.00, 55800, 12.50, 0, 54950.50, 1.5, 2),
  (3, 22, 'C', 0, 0, 0, 1118.25, 74550, 0, 0, 73431.75, 1.5, 3),
  (4, 23, 'C', 0, 0, 0, 911.04, 60736, 0, 0, 59824.96, 1.5, 4);
insert into orbek_pec.acerto_lote (id_acerto, id_lote_abate) values (2, 1903), (3, 1906), (4, 1907);

select setval('orbek_pec.sq_acerto', 100);
