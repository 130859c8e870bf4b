-- The plant scale's weighings of a batch (the trucks' gross and net weights at the plant) and the
-- view of a batch's balance weights that the slaughter list reads.

create table if not exists orbek_pec.pesagem_balancao (
  id_pesagem_balancao double precision primary key,
  id_lote_abate       double precision not null,
  data                timestamp(0),
  peso_bruto          double precision,
  peso_liquido        double precision
);
create index if not exists pesagem_balancao_lote on orbek_pec.pesagem_balancao (id_lote_abate);

-- One row per batch with plant-scale weighings: its gross and net weight at the plant.
create or replace view orbek_pec.v_carcaca_pesagem_balancao as
select b.id_lote_abate, sum(coalesce(b.peso_bruto, 0)) as peso_bruto, sum(coalesce(b.peso_liquido, 0)) as peso_liquido
  from orbek_pec.pesagem_balancao b
 group by b.id_lote_abate;
