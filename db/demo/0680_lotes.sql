-- Demo data of the slaughter batches and their prices: the received order 8 is bought on live
-- weight (batch 1: live and carcass price rows, ready to be priced and released), the calculated
-- order 9 on carcass weight (batch 2: released for billing and held by a closed settlement with its
-- advances, expenses, Funrural and withheld income tax); both batches with their pens, carcass
-- weighings and producer notes; a rancher's bonus programme on batch 1.

update orbek_fin.indice set cifra = 'R$' where codigo_indice = 1;
update orbek_fin.indice set cifra = 'US$' where codigo_indice = 2;

-- Weighing classes: light classes discount an amount per unit, heavy ones a percentage.
update orbek_pec.classificacao_pesagem set tipo_desconto = 'V', valor_desconto = 2.5
 where descricao like '% Leve';
update orbek_pec.classificacao_pesagem set tipo_desconto = 'P', percentual_desconto = 0
 where descricao like '% Pesado';
insert into orbek_pec.tipificacao_gado (id_tipificacao_gado, descricao, desconto, graxaria) values
  (5, 'Graxaria', 0, 1);
insert into orbek_pec.idade (id_idade, descricao) values
  (1, 'Até 12 meses'), (2, '12 a 24 meses'), (3, '24 a 36 meses'), (4, 'Acima de 36 meses');

-- Order 8: live weight, in the bonus programme; its property is eligible for the European Union.
update orbek_pec.ordem_compra_gado set peso_morto = 0, participa_programa_bonus = 1 where id_ordem_compra_gado = 8;
update orbek_pec.propriedade_rural set habilitado_ue = 1 where id_propriedade_rural = 2001;

-- Batches started and closed at slaughter.
update orbek_pec.lote_abate
   set data_inicio = localtimestamp(0)::date - 4 + time '06:10', data_fim = localtimestamp(0)::date - 4 + time '08:20',
       data_encerramento = localtimestamp(0)::date - 4 + time '10:00', usuario_encerramento = 'COMPRADOR'
 where id_lote_abate = 1;
update orbek_pec.lote_abate
   set data_encerramento = localtimestamp(0)::date - 8 + time '11:00', usuario_encerramento = 'COMPRADOR'
 where id_lote_abate = 2;

-- Pens: receipt 1's pens 12 and 13 in batch 1, receipt 2's pens 04 and 05 in batch 2.
insert into orbek_pec.lote_abate_curral (id_lote_abate_curral, id_lote_abate, id_item_recebimento_gado, quantidade) values
  (1, 1, 1, 20), (2, 1, 2, 16), (3, 2, 3, 30), (4, 2, 4, 20);

-- Carcass weighings (two half-carcasses per head).
insert into orbek_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, id_especie_gado, peso1, peso2, liberado_entrada)
select n, 1, 1, case when n <= 20 then 130 else 125 end, case when n <= 20 then 130 else 125 end, 1
  from generate_series(1, 36) as n;
insert into orbek_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, id_especie_gado, peso1, peso2, liberado_entrada)
select 100 + n, 2, case when n <= 30 then 1 else 2 end, case when n <= 30 then 135 else 105 end,
       case when n <= 30 then 135 else 105 end, 1
  from generate_series(1, 50) as n;

-- Price rows. Batch 1 (live weight, by the arroba): live rows with 2 % applied and 52 % yield,
-- and the carcass rows of the same heads. Batch 2 (carcass weight): heavy oxen and heavy cows.
insert into orbek_pec.lote_abate_preco (id_lote_abate_preco, id_lote_abate, tipo_peso, id_classificacao_pesagem,
    id_tipificacao_gado, id_qualidade_carcaca, id_idade, quantidade, quantidade_acerto, peso, desconto, desconto_peso,
    percentual_aproveitamento, peso_liquido, id_especie_gado_nota, especie_pauta, valor_unitario_original,
    valor_unitario, tipo_bonus, valor_bonus, rastreado, valor_desconto_funrural) values
  (1, 1, 'V', 112, 2, 1, 2, 20, 20, 9800, 2, 0, 52, 4994.08, 1, 1, 305, 305, 'P', 0, 1, 0),
  (2, 1, 'V', 111, 2, 1, 2, 16, 16, 7900, 2, 0, 52, 4025.84, 1, 1, 305, 305, 'P', 0, 1, 0),
  (3, 1, 'M', 112, 2, 1, 2, 20, 20, 5200, 0, 0, null, 5200, 1, 1, 305, 305, 'P', 0, 1, 0),
  (4, 1, 'M', 111, 2, 1, 2, 16, 16, 4000, 0, 0, null, 4000, 1, 1, 305, 305, 'P', 0, 1, 0),
  (5, 2, 'M', 112, 2, 2, 3, 30, 30, 8100, 0, 0, null, 8100, 1, 1, 302, 305.02, 'P', 1, 1, 0),
  (6, 2, 'M', 122, 3, 1, 4, 20, 20, 4200, 0, 0, null, 4200, 2, 2, 286, 280.28, 'V', 0, 0, 0);

-- A unit value released above the calculated one for batch 1's heavy live row.
insert into orbek_pec.lote_abate_preco_liberado (id_lote_abate_preco_liberado, id_lote_abate_preco,
                                                 valor_unitario_liberado, usuario_liberacao, data_liberacao)
values (1, 1, 310, 'APROVADOR', localtimestamp(0)::date - 3);

-- The bonus programme of João's batch.
insert into orbek_pec.bonus_pecuarista (id_bonus_pecuarista, id_entidade, descricao, bonus_fidelidade, bonus_ue,
                                        bonus_peso, bonus_acabamento, bonus_idade) values
  (1, 1001, 'Programa Boi de Qualidade', 1, 0.5, 0.5, 0.3, 0.2);
insert into orbek_pec.bonus_pecuarista_lote (id_bonus_pecuarista_lote, id_bonus_pecuarista, id_lote_abate)
values (1, 1, 1);

-- The closed settlement of order 9: advances, Funrural, and the income tax withheld on its note.
update orbek_pec.acerto set valor_adiantamento = 20000, valor_funrural = 3600 where id_acerto = 1;
insert into orbek_mat.tributacao_entrada (id_tributacao_entrada, sequencial_nota_entrada, tipo_imposto,
                                          tipo_tributacao, base_calculo, aliquota, imposto_creditado)
values (1, 1, 5, 1, 245000, 0.1, 245);

-- Producer notes: the items of order 8's note, and order 9's note with oxen and cows.
insert into orbek_pec.nota_fiscal_produtor (id_nota_fiscal_produtor, id_ordem_compra_gado, id_entidade,
                                            id_propriedade_rural, numero_nota_fiscal_produtor, serie, data_emissao, quantidade,
                                            valor_total)
select nextval('orbek_pec.sq_nota_fiscal_produtor'), 9, 1003, 2003, 877, '1', localtimestamp(0)::date - 9, 50, 245000;
insert into orbek_pec.item_nota_fiscal_produtor (id_item_nota_fiscal_produtor, id_nota_fiscal_produtor,
                                                 id_especie_gado, quantidade)
select row_number() over (order by n.id_nota_fiscal_produtor, i.especie), n.id_nota_fiscal_produtor, i.especie, i.quantidade
  from orbek_pec.nota_fiscal_produtor n
  join (values (8, 1, 36), (9, 1, 30), (9, 2, 20)) as i(ordem, especie, quantidade)
    on i.ordem = n.id_ordem_compra_gado;

select setval('orbek_pec.sq_lote_abate_curral', 100);
select setval('orbek_pec.sq_lote_abate_preco_liberado', 100);
select setval('orbek_pec.sq_bonus_pecuarista', 100);
