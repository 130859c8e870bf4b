-- Slaughter batches of an order and their price rows, as the batches tab of the purchase-order
-- detail screen reads and adjusts them: the pens of a batch, the weighing classes of a price row,
-- released prices, producer bonuses, the taxes credited on entry notes and the currency symbols.

-- ---- Registers ----

-- Currency symbol of an index ("R$").
alter table orbek_fin.indice add column if not exists cifra varchar(10);

-- A weighing class's discount: tipo_desconto "P" a percentage (percentual_desconto), any other
-- value an amount per unit (valor_desconto).
alter table orbek_pec.classificacao_pesagem
  add column if not exists tipo_desconto       varchar(1) default 'P',
  add column if not exists percentual_desconto double precision,
  add column if not exists valor_desconto      double precision;

-- graxaria 1: the typification of animals sent to rendering.
alter table orbek_pec.tipificacao_gado add column if not exists graxaria double precision default 0;

-- Age bands of the animals.
create table if not exists orbek_pec.idade (
  id_idade  double precision primary key,
  descricao varchar(60) not null
);

-- ---- Batches ----

-- Pens of the order's receipts: one row per receipt item (pen) with the heads placed in it;
-- id_lote_abate null while no batch holds the pen.
create sequence if not exists orbek_pec.sq_lote_abate_curral;
create table if not exists orbek_pec.lote_abate_curral (
  id_lote_abate_curral     double precision primary key,
  id_lote_abate            double precision references orbek_pec.lote_abate on delete set null,
  id_item_recebimento_gado double precision not null references orbek_pec.item_recebimento_gado on delete cascade,
  quantidade               double precision
);
create index if not exists lote_abate_curral_lote on orbek_pec.lote_abate_curral (id_lote_abate);
create index if not exists lote_abate_curral_item on orbek_pec.lote_abate_curral (id_item_recebimento_gado);

-- The weighing class of a price row (classification, typification, carcass quality, age band),
-- its bonus (tipo_bonus "V" an amount per unit, "P" a percentage of the negotiated value), the
-- traceability flag (1 traceable), the condemned-animal row it stands for, the justification of a
-- changed unit value and the approval situation ("R" refused).
alter table orbek_pec.lote_abate_preco
  add column if not exists id_classificacao_pesagem       double precision,
  add column if not exists id_tipificacao_gado            double precision,
  add column if not exists id_qualidade_carcaca           double precision,
  add column if not exists id_idade                       double precision,
  add column if not exists rastreado                      double precision default 0,
  add column if not exists tipo_bonus                     varchar(1),
  add column if not exists valor_bonus                    double precision,
  add column if not exists id_lote_abate_preco_condenacao double precision,
  add column if not exists justificativa_alteracao_valor  varchar(4000),
  add column if not exists situacao_aprovacao             varchar(1);

-- Unit values released above the calculated one for a price row.
create sequence if not exists orbek_pec.sq_lote_abate_preco_liberado;
create table if not exists orbek_pec.lote_abate_preco_liberado (
  id_lote_abate_preco_liberado double precision primary key,
  id_lote_abate_preco          double precision not null references orbek_pec.lote_abate_preco on delete cascade,
  valor_unitario_liberado      double precision,
  usuario_liberacao            varchar(128),
  data_liberacao               timestamp(0)
);
create index if not exists lote_abate_preco_liberado_preco
  on orbek_pec.lote_abate_preco_liberado (id_lote_abate_preco);

-- ---- Producer bonuses ----

-- A rancher's bonus percentages (loyalty, European Union, and the quality parts weight, finish
-- and age) and the batches they apply to.
create sequence if not exists orbek_pec.sq_bonus_pecuarista;
create table if not exists orbek_pec.bonus_pecuarista (
  id_bonus_pecuarista double precision primary key,
  id_entidade         double precision references orbek_ven.entidade,
  descricao           varchar(100),
  bonus_fidelidade    double precision,
  bonus_ue            double precision,
  bonus_peso          double precision,
  bonus_acabamento    double precision,
  bonus_idade         double precision
);
create table if not exists orbek_pec.bonus_pecuarista_lote (
  id_bonus_pecuarista_lote double precision primary key,
  id_bonus_pecuarista      double precision not null references orbek_pec.bonus_pecuarista on delete cascade,
  id_lote_abate            double precision not null references orbek_pec.lote_abate on delete cascade
);
create index if not exists bonus_pecuarista_lote_lote on orbek_pec.bonus_pecuarista_lote (id_lote_abate);

-- ---- Settlements and entry notes ----

-- Advances deducted in a settlement.
alter table orbek_pec.acerto add column if not exists valor_adiantamento double precision;

-- Items of a rancher's producer note: heads of a species.
create table if not exists orbek_pec.item_nota_fiscal_produtor (
  id_item_nota_fiscal_produtor double precision primary key,
  id_nota_fiscal_produtor      double precision not null references orbek_pec.nota_fiscal_produtor on delete cascade,
  id_especie_gado              double precision references orbek_pec.especie_gado,
  quantidade                   double precision
);
create index if not exists item_nota_fiscal_produtor_nota
  on orbek_pec.item_nota_fiscal_produtor (id_nota_fiscal_produtor);

-- Taxes of an entry note: tipo_imposto 5 IRRF, 11 CSLL; tipo_tributacao 1 withheld;
-- imposto_creditado the amount.
create table if not exists orbek_mat.tributacao_entrada (
  id_tributacao_entrada   double precision primary key,
  sequencial_nota_entrada double precision not null,
  tipo_imposto            double precision not null,
  tipo_tributacao         double precision not null,
  base_calculo            double precision,
  aliquota                double precision,
  imposto_creditado       double precision
);
create index if not exists tributacao_entrada_nota on orbek_mat.tributacao_entrada (sequencial_nota_entrada);
