-- Demo data of the per-batch weighing slips, the weighing report and the slaughter slips: the
-- carcass qualities "NORMAL", "REGULAR", "FRACO", the condemnations with discount "TF" and
-- "CONSERVA", a weight discount of 2 % on the slaughter slips of company 1, and order 860 with two
-- batches:
-- - batch 860 (settled: the settlement's entry note is Antônio Carlos Mendes's, its property
--   Fazenda Rio Verde) with 17 heads: 12 normal heavy oxen, 2 regular, 1 weak, 1 "TF" and 1
--   "CONSERVA"; every head has a slaughter registration but the first (which is 120,00 + 118,00 kg);
-- - batch 861 (no settlement, no start) penned from two receipts (Maria Aparecida Souza's, then
--   João Batista Ferreira's) with 4 heavy oxen.

insert into orbek_pec.qualidade_carcaca (id_qualidade_carcaca, descricao) values
  (8601, 'NORMAL'), (8602, 'REGULAR'), (8603, 'FRACO');
insert into orbek_pec.tipificacao_gado (id_tipificacao_gado, descricao, desconto, sigla, condenacao) values
  (8601, 'TF', 10, 'TF', 1), (8602, 'CONSERVA', 20, 'CS', 1);

update orbek_pec.parametros set percentual_desconto_peso = 2 where codigo_empresa = 1;

insert into orbek_pec.ordem_compra_gado (id_ordem_compra_gado, tipo_registro, codigo_empresa, situacao,
    id_entidade_proprietario, id_entidade_acessor, id_propriedade_rural, data_compra, data_abate, id_destino_abate,
    peso_morto)
values (860, 'C', 1, 'AP', 1001, 1002, 2001, localtimestamp(0)::date - 4, localtimestamp(0)::date - 2, 1, 1);

insert into orbek_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, codigo_empresa, data_emissao,
    id_entidade_proprietario, id_propriedade_rural, pecuarista_principal) values
  (860, 860, 1, localtimestamp(0)::date - 3, 1002, 2002, 0),
  (861, 860, 1, localtimestamp(0)::date - 3, 1001, 2001, 0);
insert into orbek_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, id_especie_gado,
                                             numero_curral, quantidade, peso) values
  (860, 860, 1, '41', 17, 8500), (861, 860, 1, '42', 3, 1500), (862, 861, 1, '43', 1, 500);

insert into orbek_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, codigo_empresa, numero_lote, sequencia, data,
                                  data_inicio, data_fim, observacoes) values
  (860, 860, 1, 86, 1, localtimestamp(0)::date - 2, localtimestamp(0)::date - 2 + time '07:15',
   localtimestamp(0)::date - 2 + time '11:40', 'Lote acertado.'),
  (861, 860, 1, 87, 2, localtimestamp(0)::date - 2, null, null, null);
insert into orbek_pec.lote_abate_curral (id_lote_abate_curral, id_lote_abate, id_item_recebimento_gado, quantidade) values
  (860, 860, 860, 17), (861, 861, 861, 3), (862, 861, 862, 1);

-- The settlement of batch 860 with its entry note (a cancelled complement note is left out).
insert into orbek_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada, serie,
                                    data_emissao, data_entrada, valor_total, id_ordem_compra_gado, situacao) values
  (860, 1, 3004, 8601, '1', localtimestamp(0)::date - 1, localtimestamp(0)::date - 1, 50000, 860, 'F'),
  (861, 1, 3005, 8602, '1', localtimestamp(0)::date - 1, localtimestamp(0)::date - 1, 100, 860, 'C');
insert into orbek_pec.acerto (id_acerto, id_ordem_compra_gado, situacao_acerto, encerrado, cancelado,
                              id_propriedade_rural, sequencial_nota_entrada) values
  (860, 860, 'C', 0, 0, 2003, 860);
insert into orbek_pec.acerto_lote (id_acerto, id_lote_abate) values (860, 860);
insert into orbek_pec.acerto_nota_fiscal (id_acerto_nota_fiscal, id_acerto, sequencial_nota_entrada, tipo_nota) values
  (8601, 860, 861, 'J'), (8602, 860, 860, 'J');

-- Batch 860: the "TF" head first in key order, the normal heads last.
insert into orbek_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, id_especie_gado, carcaca1, carcaca2, peso1,
    peso2, id_classificacao_pesagem, id_tipificacao_gado, id_qualidade_carcaca)
select 86000 + n, 860, 1, 2 * n - 1, 2 * n,
       case n when 1 then 120 else 110 + n end, case n when 1 then 118 else 111 + n end,
       case when n in (2, 3) then 111 else 112 end,
       case n when 2 then 8601 when 3 then 8602 else 2 end,
       case n when 4 then 8602 when 5 then 8602 when 6 then 8603 else 8601 end
  from generate_series(1, 17) n;
insert into orbek_pec.registro_abate (id_registro_abate, id_lote_abate, id_carcaca_pesagem, data_abate, sequencia_abate,
                                      id_especie, id_tipificacao, id_qualidade)
select c.id_carcaca_pesagem, 860, c.id_carcaca_pesagem, localtimestamp(0)::date - 2, c.id_carcaca_pesagem - 86001,
       c.id_especie_gado, c.id_tipificacao_gado, c.id_qualidade_carcaca
  from orbek_pec.carcaca_pesagem c
 where c.id_lote_abate = 860 and c.id_carcaca_pesagem > 86001;

insert into orbek_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, id_especie_gado, carcaca1, carcaca2, peso1,
    peso2, id_classificacao_pesagem, id_tipificacao_gado, id_qualidade_carcaca)
select 86100 + n, 861, 1, 2 * n - 1, 2 * n, 125, 126, 112, 2, 8601
  from generate_series(1, 4) n;

select setval('orbek_pec.sq_carcaca_pesagem', x.m)
  from (select max(id_carcaca_pesagem)::bigint as m from orbek_pec.carcaca_pesagem) x
 where x.m > (select last_value from orbek_pec.sq_carcaca_pesagem);
