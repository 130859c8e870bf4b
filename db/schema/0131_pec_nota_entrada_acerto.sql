-- The entry note of a settlement: the header columns the generation writes, the password sequence,
-- the company's unit of the note items, the rendering, dead and emergency counts of the lots, and
-- the payment lines of occurrence complement notes.

alter table orbek_mat.nota_entrada
  add column if not exists senha         double precision,
  add column if not exists conferida     varchar(1) default 'N',
  add column if not exists base_icms     double precision default 0,
  add column if not exists aliquota_icms double precision default 0,
  add column if not exists valor_icms    double precision default 0,
  add column if not exists isentos_icms  double precision default 0,
  add column if not exists outras_icms   double precision default 0,
  add column if not exists base_ipi      double precision default 0,
  add column if not exists aliquota_ipi  double precision default 0,
  add column if not exists outras_ipi    double precision default 0,
  add column if not exists data_livro    timestamp(0);

create sequence if not exists orbek_mat.sq_senha_nota;

-- Unit of the entry-note items of the company ("KG" or "CB"; null counts as "CB").
alter table orbek_pec.parametros
  add column if not exists unidade_medida_nota_entrada varchar(5);

-- Rendering animals of a lot (heads or kilograms by the company's unit) and their species.
alter table orbek_pec.lote_abate
  add column if not exists qtde_graxa_boi         double precision,
  add column if not exists qtde_graxa_vaca        double precision,
  add column if not exists id_especie_graxa_macho double precision,
  add column if not exists id_especie_graxa_femea double precision;

alter table orbek_pec.lote_abate_curral
  add column if not exists quantidade_emergencia double precision;

-- The current accounts of each half carcass (a half without one was not weighed in).
alter table orbek_pec.carcaca_pesagem
  add column if not exists sequencial_conta_corrente1 double precision,
  add column if not exists sequencial_conta_corrente2 double precision;

-- Slaughter records weighed again (difference records) and the weighing they point to.
create table if not exists orbek_pec.registro_abate_dif (
  id_registro_abate_dif double precision primary key,
  id_registro_abate     double precision not null,
  id_carcaca_pesagem    double precision
);
create index if not exists registro_abate_dif_registro on orbek_pec.registro_abate_dif (id_registro_abate);

-- 1 on the payment lines of an occurrence complement note (the generation keeps them).
alter table orbek_pec.acerto_forma_pagamento
  add column if not exists nota_ocorrencia_complemento double precision;
