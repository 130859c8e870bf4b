-- The notes of a settlement (the rancher's note "J", his complement "C", the plant's own "P"),
-- their species lines, and the producer-note columns the notes dialog reads and writes back.

-- ---- Producer notes ----

-- The producer note's number is numero_nota_fiscal_produtor (older files named it numero_nota).
do $$
begin
  if exists (select 1 from information_schema.columns
              where table_schema = 'orbek_pec' and table_name = 'nota_fiscal_produtor'
                and column_name = 'numero_nota')
     and not exists (select 1 from information_schema.columns
                      where table_schema = 'orbek_pec' and table_name = 'nota_fiscal_produtor'
                        and column_name = 'numero_nota_fiscal_produtor') then
    alter table orbek_pec.nota_fiscal_produtor rename column numero_nota to numero_nota_fiscal_produtor;
  end if;
end $$;

-- especie "GTA" marks a transit guide (never a settlement note); complemento 1 a complement note;
-- modelo_documento_fiscal 1, 4, 5 or 6 (read as 4 when empty).
alter table orbek_pec.nota_fiscal_produtor
  add column if not exists especie                 varchar(5),
  add column if not exists modelo_documento_fiscal double precision,
  add column if not exists chave_acesso            varchar(44),
  add column if not exists aliquota_icms           double precision,
  add column if not exists data_entrada            timestamp(0),
  add column if not exists complemento             double precision default 0;

-- Items of a producer note: their value and ICMS rate beside heads and base.
alter table orbek_pec.item_nota_fiscal_produtor
  add column if not exists valor_unitario double precision,
  add column if not exists valor_total    double precision,
  add column if not exists aliquota_icms  double precision;

-- ---- Notes of a settlement ----

create sequence if not exists orbek_pec.sq_acerto_nota_fiscal start with 100000;
alter table orbek_pec.acerto_nota_fiscal
  add column if not exists id_nota_fiscal_produtor double precision,
  add column if not exists numero_nota             double precision,
  add column if not exists serie                   varchar(5),
  add column if not exists especie                 varchar(5),
  add column if not exists modelo_documento_fiscal double precision,
  add column if not exists base_icms               double precision,
  add column if not exists aliquota_icms           double precision,
  add column if not exists data_emissao            timestamp(0),
  add column if not exists data_entrada            timestamp(0),
  add column if not exists chave_acesso            varchar(44),
  add column if not exists observacao_nfe          varchar(4000),
  add column if not exists categoria_complemento   double precision;
-- A producer note stands for at most one settlement note.
create unique index if not exists acerto_nota_fiscal_produtor
  on orbek_pec.acerto_nota_fiscal (id_nota_fiscal_produtor) where id_nota_fiscal_produtor is not null;

-- Species lines of a complement or own note.
create sequence if not exists orbek_pec.sq_acerto_especie_complemento start with 100000;
create table if not exists orbek_pec.acerto_especie_complemento (
  id_acerto_especie_complemento double precision primary key,
  id_acerto                     double precision not null references orbek_pec.acerto on delete cascade,
  id_acerto_nota_fiscal         double precision not null
                                  references orbek_pec.acerto_nota_fiscal on delete cascade,
  id_especie_gado               double precision references orbek_pec.especie_gado,
  quantidade                    double precision,
  valor_unitario                double precision,
  valor_total                   double precision
);
create index if not exists acerto_especie_complemento_nota
  on orbek_pec.acerto_especie_complemento (id_acerto_nota_fiscal);

-- ---- Registers read by the notes ----

-- nota_complemento 1: a category of complement notes.
alter table orbek_mat.categoria_nota_entrada
  add column if not exists nota_complemento double precision default 0;

-- The state's code at the tax authority (first two digits of an access key).
alter table orbek_mat.estado add column if not exists codigo_orgao_sefaz double precision;

-- Company switches of the notes and funds: the complement category proposed, the early-calf species
-- of the species lines, FUNDESA computed (1), and the TFSA discount (rate in percent and the
-- occurrence it is written as).
alter table orbek_pec.parametros
  add column if not exists categoria_complemento    double precision,
  add column if not exists id_especie_gado_novilho  double precision,
  add column if not exists fundesa_calcular         double precision default 0,
  add column if not exists aliquota_tfsa            double precision,
  add column if not exists codigo_ocorrencia_tfsa   double precision;

-- The devolution treatment a settlement starts with.
alter table orbek_mat.parametro_materiais
  add column if not exists devolucao_financeira_default varchar(2);
