-- What the price-list calculation of a settlement reads beside
-- it: the species groups (the description of a group names the cattle in the prints), and the
-- surcharges per head of one species on one day.

create table if not exists orbek_pec.grupo_especie (
  id_grupo_especie        double precision primary key,
  descricao               varchar(100) not null,
  id_classificacao_fiscal double precision,
  icms_diferido           double precision default 0
);
alter table orbek_pec.especie_gado add column if not exists id_grupo_especie double precision
  references orbek_pec.grupo_especie;

-- One surcharge value per species and day: the calculation joins it to each species row, so a
-- second one would double the species' rows. The key holds it whatever the time written.
create sequence if not exists orbek_pec.sq_acrescimo_pauta;
create table if not exists orbek_pec.acrescimo_pauta (
  id_acrescimo_pauta double precision primary key,
  id_especie_gado    double precision,
  data               timestamp(0) not null,
  valor_acrescimo    double precision
);
create unique index if not exists acrescimo_pauta_especie_dia
  on orbek_pec.acrescimo_pauta (id_especie_gado, (data::date));

-- The title species the calculation's promissory-note lines take (a species not to be booked).
alter table orbek_pec.parametros add column if not exists especie_nao_contabilizar double precision;
