-- The settlement items screen: the lots of a settlement with their own key, the payment-form lines'
-- note and shares, occurrences, applied advances and their change log, the commitments' group type,
-- the lots' whole/part mark, the entry notes' species items and the switches the screen reads.

-- ---- Lots of a settlement ----

create sequence if not exists orbek_pec.sq_acerto_lote;
alter table orbek_pec.acerto_lote
  add column if not exists id_acerto_lote double precision default nextval('orbek_pec.sq_acerto_lote') not null;
create unique index if not exists acerto_lote_chave on orbek_pec.acerto_lote (id_acerto_lote);

-- integral 1: the lot is settled whole (or not yet settled); 0: settled in part, its remaining heads
-- may go into a second settlement.
alter table orbek_pec.lote_abate
  add column if not exists integral      double precision default 1,
  add column if not exists situacao_lote varchar(1);

-- ---- Payment-form lines ----

create sequence if not exists orbek_pec.sq_acerto_forma_pagamento;
alter table orbek_pec.acerto_forma_pagamento
  add column if not exists sequencial_nota_entrada double precision,
  add column if not exists valor_adiantamento      double precision,
  add column if not exists valor_ocorrencia        double precision,
  add column if not exists valor_abatimento_dev    double precision,
  add column if not exists codigo_empenho          double precision;

-- ---- Occurrences ----

create sequence if not exists orbek_pec.sq_ocorrencia_acerto;
alter table orbek_pec.ocorrencia_acerto
  add column if not exists id_acerto_nota_fiscal double precision,
  add column if not exists data                  timestamp(0),
  add column if not exists observacao            varchar(400),
  add column if not exists origem                varchar(1) default 'M',
  add column if not exists id_retencao_iva       double precision,
  add column if not exists devolucao             double precision;

-- ---- Advances applied to a settlement's entry note and the log of their changes ----

create sequence if not exists orbek_pec.sq_adiantamento_nota_entrada;
create table if not exists orbek_pec.adiantamento_nota_entrada (
  id_adiantamento_nota_entrada double precision primary key default nextval('orbek_pec.sq_adiantamento_nota_entrada'),
  sequencial_nota_entrada      double precision,
  codigo_empenho               double precision,
  valor                        double precision,
  id_adiantamento_compra_gado  double precision,
  sequencial_titulo_pagar      double precision,
  id_acerto                    double precision
);
create index if not exists adiantamento_nota_entrada_nota on orbek_pec.adiantamento_nota_entrada (sequencial_nota_entrada);

create sequence if not exists orbek_pec.sq_log_adiantamento;
create table if not exists orbek_pec.log_adiantamento (
  id_log_adiantamento double precision primary key default nextval('orbek_pec.sq_log_adiantamento'),
  id_acerto           double precision,
  justificativa       varchar(400)
);

-- ---- Commitments: the type of a group ("D" expense) ----

alter table orbek_ger.grupo_empenho add column if not exists tipo varchar(1);

-- ---- Species items of an entry note ----

create sequence if not exists orbek_pec.sq_item_especie_nota start with 100000;
create table if not exists orbek_pec.item_especie_nota (
  id_item_especie_nota          double precision primary key,
  sequencial_nota_entrada       double precision not null,
  id_especie_gado               double precision,
  quantidade                    double precision default 0,
  valor_unitario                double precision default 0,
  valor_total                   double precision default 0,
  aliquota_icms                 double precision default 0,
  codigo_situacao_tributaria    varchar(5),
  codigo_unidade_medida         varchar(6),
  situacao_tributaria_ipi       varchar(5),
  base_calculo_ipi              double precision,
  base_calculo_icms             double precision,
  aliquota_ipi_nfe              double precision,
  valor_ipi_nfe                 double precision,
  situacao_tributaria_pis       varchar(5),
  base_calculo_pis              double precision,
  aliquota_percentual_pis       double precision,
  valor_pis_nfe                 double precision,
  situacao_tributaria_cofins    varchar(5),
  base_calculo_cofins           double precision,
  aliquota_percentual_cofins    double precision,
  valor_cofins_nfe              double precision,
  reducao_base_icms             double precision,
  codigo_tipo_credito_piscofins varchar(5),
  codigo_base_credito_piscofins varchar(5),
  cred_presumido_piscofins      double precision,
  quantidade_cabecas            double precision,
  incentivo_precoce             double precision
);
create index if not exists item_especie_nota_nota on orbek_pec.item_especie_nota (sequencial_nota_entrada);

-- ---- Notes and switches read by the screen ----

-- desconto_tfsa: the TFSA discount taken on the note; nota_saida: the outgoing note it answers.
alter table orbek_mat.nota_entrada
  add column if not exists desconto_tfsa double precision,
  add column if not exists nota_saida    double precision;

-- The ICMS of a producer note and of its items (their sums must agree).
alter table orbek_pec.nota_fiscal_produtor
  add column if not exists base_calculo_icms double precision,
  add column if not exists valor_icms        double precision;
alter table orbek_pec.item_nota_fiscal_produtor
  add column if not exists base_calculo_icms double precision,
  add column if not exists valor_icms        double precision;

-- Settlement switches of a company: devolutions summed into the entry note, the species of transfer
-- orders, the Funrural shown separately on the note (2).
alter table orbek_pec.parametros
  add column if not exists soma_devolucao_nota_entrada double precision default 0,
  add column if not exists especie_transferencia       double precision,
  add column if not exists destaca_funrural_nota       double precision default 0;
