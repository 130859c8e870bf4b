-- What the price-list calculation of a settlement reads beside
-- it (the species groups are created with the devolution notes, 0162): the surcharges per head of
-- one species on one day.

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
