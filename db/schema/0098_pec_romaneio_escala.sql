-- The slaughter list of a batch and the slaughter schedule of a day: what a slaughter registration
-- carries (age, cold-store address), the cold stores, the slaughter occurrences and their types, the
-- destination of a typification, the GTAs of a receipt, the Fundesa value per head, the sanitary
-- slaughters of a batch and the company switch that groups the negotiation by unit price.

-- ---- Cold stores ----

-- A cold store of the plant and its storage addresses (where a carcass hangs).
create table if not exists orbek_pec.camara (
  id_camara double precision primary key,
  codigo    varchar(10) not null,
  descricao varchar(100)
);
create table if not exists orbek_pec.endereco_camara (
  id_endereco_camara double precision primary key,
  id_camara          double precision not null references orbek_pec.camara,
  descricao          varchar(60)
);

-- ---- Slaughter registrations ----

-- The age band of the slaughtered animal and the storage address of its carcass.
alter table orbek_pec.registro_abate
  add column if not exists id_idade           double precision,
  add column if not exists id_endereco_camara double precision;
create index if not exists registro_abate_lote on orbek_pec.registro_abate (id_lote_abate, sequencia_abate);

-- Occurrence types and the occurrences found at slaughter (with the kilograms each discounts).
create table if not exists orbek_pec.tipo_ocorrencia_abate (
  id_tipo_ocorrencia_abate double precision primary key,
  descricao                varchar(100) not null
);
create table if not exists orbek_pec.ocorrencia_abate (
  id_ocorrencia_abate      double precision primary key,
  codigo                   varchar(10) not null,
  id_tipo_ocorrencia_abate double precision references orbek_pec.tipo_ocorrencia_abate,
  desconto_quilos          double precision default 0
);
alter table orbek_pec.registro_abate_ocorrencia
  add column if not exists id_ocorrencia_abate double precision;

-- The slaughter destination of the carcasses of a typification.
alter table orbek_pec.tipificacao_gado add column if not exists id_destino_abate double precision;

-- ---- Receipts ----

-- The animal transit guides (GTA) of a cattle receipt.
create table if not exists orbek_pec.gta_recebimento_gado (
  id_gta_recebimento_gado double precision primary key,
  id_recebimento_gado     double precision not null references orbek_pec.recebimento_gado on delete cascade,
  numero_gta              varchar(20) not null,
  serie                   varchar(5)
);

-- ---- Company values ----

-- The Fundesa contribution per head of a species, per company (none: 0).
create table if not exists orbek_pec.fundesa_especie (
  codigo_empresa  double precision not null,
  id_especie_gado double precision not null references orbek_pec.especie_gado,
  valor_cabeca    double precision not null default 0,
  primary key (codigo_empresa, id_especie_gado)
);

-- agrupar_itens_valor_unitario 1: the slaughter list shows the negotiation grouped by note species,
-- unit price and destination.
alter table orbek_pec.parametros add column if not exists agrupar_itens_valor_unitario double precision default 0;

-- ---- Sanitary slaughter ----

-- Animals of a batch slaughtered apart by the sanitary inspection and not weighed one by one: each
-- row is one head counted with the average weight of its group.
create table if not exists orbek_pec.abate_sanitario (
  id_abate_sanitario double precision primary key,
  id_lote_abate      double precision not null references orbek_pec.lote_abate on delete cascade,
  id_especie_gado    double precision references orbek_pec.especie_gado,
  peso_medio         double precision
);
create index if not exists abate_sanitario_lote on orbek_pec.abate_sanitario (id_lote_abate);

-- The short code of a typification printed on the slips ("CG").
alter table orbek_pec.tipificacao_gado add column if not exists sigla varchar(10);

-- Observations of a slaughter batch (shown on the schedule and the slips).
alter table orbek_pec.lote_abate add column if not exists observacoes varchar(4000);

-- An arroba figure of the slips: kilograms / 15 cut to 4 decimals, then rounded to 3.
create or replace function orbek_pec.arroba_romaneio(p_kg double precision) returns double precision
language sql immutable as $$
  select round(trunc((coalesce(p_kg, 0) / 15)::numeric, 4), 3)::double precision
$$;
