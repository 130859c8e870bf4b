-- Weighings of a slaughter batch as the purchase-order screens read and correct them: the class,
-- typification and carcass quality of each carcass (both halves), the slaughter record's sequence,
-- species and halves, the dead animals of a batch (in its pens, in transport, in sequestration),
-- the company switches of the reclassification and of the dead-animal counts, and the Funrural rate
-- used when an order has none.

-- ---- Carcass weighings and slaughter records ----

-- A carcass weighing's class, the typification and quality of its first half (the carcass's) and
-- of its second half (B, when the company classifies the halves apart), and modificado 1 once the
-- buyer reclassified it.
alter table orbek_pec.carcaca_pesagem
  add column if not exists id_classificacao_pesagem double precision,
  add column if not exists id_tipificacao_gado      double precision,
  add column if not exists id_qualidade_carcaca     double precision,
  add column if not exists id_tipificacao_gado_b    double precision,
  add column if not exists id_qualidade_carcaca_b   double precision,
  add column if not exists modificado               double precision default 0;
create index if not exists carcaca_pesagem_classe
  on orbek_pec.carcaca_pesagem (id_lote_abate, id_classificacao_pesagem, id_carcaca_pesagem);

-- The slaughter record of a carcass: its place in the day's slaughter, species, and the
-- typification and quality of both halves.
alter table orbek_pec.registro_abate
  add column if not exists sequencia_abate  double precision,
  add column if not exists id_especie       double precision,
  add column if not exists id_tipificacao   double precision,
  add column if not exists id_tipificacao_b double precision,
  add column if not exists id_qualidade     double precision,
  add column if not exists id_qualidade_b   double precision;
create index if not exists registro_abate_carcaca on orbek_pec.registro_abate (id_carcaca_pesagem);

-- Active typifications and weighing classes (1); inactive ones are not offered any more.
alter table orbek_pec.tipificacao_gado add column if not exists ativo double precision default 1;
alter table orbek_pec.classificacao_pesagem add column if not exists ativo double precision default 1;

-- ---- Dead animals of a batch ----

-- Animals found dead in a pen of the batch.
alter table orbek_pec.lote_abate_curral add column if not exists quantidade_morto double precision;
-- The batch's animals dead in transport and in sequestration before slaughter, as the buyer
-- confirmed them when closing the weighing.
alter table orbek_pec.lote_abate
  add column if not exists qtde_mortos_viagem    double precision,
  add column if not exists qtde_mortos_sequestro double precision;

-- ---- Company switches ----

-- tipificacao_mortos / tipificacao_sequestro: the typifications that mark a carcass as dead in
-- transport / in sequestration; utiliza_desclassificacao_banda 1: the halves of a carcass are
-- typified and qualified apart.
alter table orbek_pec.parametros
  add column if not exists tipificacao_mortos             double precision,
  add column if not exists tipificacao_sequestro          double precision,
  add column if not exists utiliza_desclassificacao_banda double precision default 0;

-- The Funrural rate (%) of a batch price row whose order has no rate of its own.
alter table orbek.config_orbek add column if not exists aliquota_funrural_padrao double precision default 2.3;
update orbek.config_orbek set aliquota_funrural_padrao = 2.3 where aliquota_funrural_padrao is null;
