-- Settlement with ranchers: what the settlement list reads. The settlement tables themselves
-- (acerto, acerto_lote, acerto_nota_fiscal) stand in 0080_orbek_pec.sql; this area adds their
-- values and the registers and switches of the settlement screens. Later settlement files extend
-- these tables here or in their own files, never define them again.

-- ---- Settlements ----

-- Values of a settlement: gross value of the lots, Funrural rate and the state funds added to the
-- purchase, the net value paid, and the plant's own entry note of the settlement.
alter table orbek_pec.acerto
  add column if not exists valor_bruto             double precision,
  add column if not exists valor_liquido           double precision,
  add column if not exists valor_fundepec          double precision,
  add column if not exists valor_fundeinfra        double precision,
  add column if not exists aliquota_funrural       double precision,
  add column if not exists sequencial_nota_entrada double precision;
create index if not exists acerto_nota_entrada on orbek_pec.acerto (sequencial_nota_entrada);

-- Situation of an entry note ("F" final, "C" cancelled, "R" denied) and its internal-use mark
-- ("I": printed).
alter table orbek_mat.nota_entrada
  add column if not exists situacao    varchar(1),
  add column if not exists uso_interno varchar(1);

-- ---- Carcass weighings ----

-- The classification of a weighed carcass: its two half-carcass numbers, weighing class, cattle
-- typification and carcass quality; modificado 1 once the weighing row was completed.
alter table orbek_pec.carcaca_pesagem
  add column if not exists carcaca1                 double precision,
  add column if not exists carcaca2                 double precision,
  add column if not exists id_classificacao_pesagem double precision,
  add column if not exists id_tipificacao_gado      double precision,
  add column if not exists id_qualidade_carcaca     double precision,
  add column if not exists modificado               double precision default 0;

-- ---- Parameters and rights ----

-- Settlement switches of a company: utiliza_aliquota_desconto 1 proposes the reduced Funrural rate
-- for orders without free Funrural. (funcao, the key combination of the hidden functions, and
-- descricao_funrural, the name of the Funrural contribution, stand in 0081_pec_detalhe.sql.)
alter table orbek_pec.parametros
  add column if not exists utiliza_aliquota_desconto double precision default 0;

-- Devolution defaults of the materials area of a company: deduct the devolution from titles,
-- generate an advance or a receivable, and the default financial handling of a raw-material
-- devolution ("OC", "SD", ...).
create table if not exists orbek_mat.parametro_materiais (
  codigo_empresa                 double precision primary key references orbek_fis.empresa,
  abatimento_titulo_devolucao    double precision default 0,
  gera_adiantamento_devolucao    double precision default 0,
  gerar_titulo_receber           double precision default 0,
  devolucao_mt_prima_default     varchar(2)
);

-- The settlement supervisor's right of an employee (1 allowed): closing and reopening settlements
-- and unlocking the settlement screens' hidden functions.
alter table orbek_rh.funcionario add column if not exists liberar_acerto double precision default 0;

-- Keys of new settlements.
create sequence if not exists orbek_pec.sq_acerto;
