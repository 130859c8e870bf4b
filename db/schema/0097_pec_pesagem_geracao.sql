-- Carcass weighings generated from a batch's real total weight: the origin of a weighing row
-- ("M" generated, not weighed; empty or anything else came from the scale), the half-carcass
-- numbers, the key sequence of the weighings and the species' switches.

alter table orbek_pec.carcaca_pesagem
  add column if not exists carcaca1 double precision,
  add column if not exists carcaca2 double precision,
  add column if not exists origem   varchar(1);
create index if not exists carcaca_pesagem_origem
  on orbek_pec.carcaca_pesagem (id_lote_abate, origem, id_carcaca_pesagem);

create sequence if not exists orbek_pec.sq_carcaca_pesagem;

-- sexo "M"/"F" is in the species register already; pesagem "U": the species is weighed as one
-- piece (one weight per head), anything else: by carcass in two halves.
alter table orbek_pec.especie_gado
  add column if not exists sexo    varchar(1),
  add column if not exists pesagem varchar(1);
alter table orbek_pec.classificacao_pesagem add column if not exists ativo double precision default 1;

-- The sequence hands out keys above the weighings already there.
select setval('orbek_pec.sq_carcaca_pesagem', x.m)
  from (select max(id_carcaca_pesagem)::bigint as m from orbek_pec.carcaca_pesagem) x
 where x.m > (select last_value from orbek_pec.sq_carcaca_pesagem);
