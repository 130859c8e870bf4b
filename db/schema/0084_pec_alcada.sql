-- Daily purchase authority: the planned cash of each company and day, and the finance rows whose
-- sums it shows (settlement payment forms, payable titles, their payments and conversions).

-- ---- The authority: one row per company and day ----

create sequence if not exists orbek_pec.sq_alcada_compra_diaria;

-- caixa_previsto is entered by finance; valor_comprado, valor_faturado and realizado are the sums
-- of the day (pkg_alcada_compra_diaria) and caixa_disponivel = caixa_previsto - (realizado +
-- valor_comprado + valor_faturado).
create table if not exists orbek_pec.alcada_compra_diaria (
  id_alcada_compra_diaria double precision primary key,
  codigo_empresa          double precision not null,
  data                    timestamp(0) not null,
  caixa_previsto          double precision,
  valor_comprado          double precision,
  valor_faturado          double precision,
  realizado               double precision default 0,
  caixa_disponivel        double precision,
  constraint alcada_compra_diaria_empresa_data unique (codigo_empresa, data)
);

-- The screens insert the row with an empty id and may send a date with a time: the id comes from
-- the sequence and the day is kept without its time, so the unique key holds per calendar day.
create or replace function orbek_pec.alcada_compra_diaria_antes_gravar() returns trigger
language plpgsql as $$
begin
  if new.id_alcada_compra_diaria is null then
    new.id_alcada_compra_diaria := nextval('orbek_pec.sq_alcada_compra_diaria');
  end if;
  new.data := date_trunc('day', new.data);
  new.realizado := coalesce(new.realizado, 0);
  return new;
end $$;

drop trigger if exists alcada_compra_diaria_antes_gravar on orbek_pec.alcada_compra_diaria;
create trigger alcada_compra_diaria_antes_gravar
  before insert or update on orbek_pec.alcada_compra_diaria
  for each row execute function orbek_pec.alcada_compra_diaria_antes_gravar();

-- ---- Settlement payment forms ----

-- Payment-form lines of a settlement; situacao_pagamento "C" marks a line whose payable title
-- sequencial_titulo_pagar was created.
create table if not exists orbek_pec.acerto_forma_pagamento (
  id_acerto_forma_pagamento double precision primary key,
  id_acerto                 double precision not null references orbek_pec.acerto on delete cascade,
  codigo_forma_pagamento    double precision,
  sequencial_especie_titulo double precision,
  data                      timestamp(0),
  percentagem               double precision,
  valor                     double precision,
  situacao_pagamento        varchar(1),
  sequencial_titulo_pagar   double precision
);
create index if not exists acerto_forma_pagamento_acerto on orbek_pec.acerto_forma_pagamento (id_acerto);
create index if not exists acerto_forma_pagamento_titulo
  on orbek_pec.acerto_forma_pagamento (sequencial_titulo_pagar);

-- ---- Payable titles, their payments, note instalments and conversions ----

create sequence if not exists orbek_fin.sq_titulo_pagar;

-- Payable titles. data_baixa is filled once the title is paid in full; situacao "C" cancelled.
create table if not exists orbek_fin.titulo_pagar (
  sequencial_titulo_pagar   double precision primary key,
  codigo_empresa            double precision,
  codigo_fornecedor         double precision,
  numero_titulo             varchar(30),
  sequencial_especie_titulo double precision,
  sequencial_nota_entrada   double precision,
  origem                    varchar(1),
  data_emissao              timestamp(0),
  data_vencimento_original  timestamp(0),
  data_vencimento           timestamp(0),
  valor                     double precision,
  codigo_indice             double precision,
  codigo_empenho            double precision,
  situacao                  varchar(1),
  situacao_aprovacao        varchar(1),
  data_baixa                timestamp(0),
  id_adiantamento_fornecedor double precision
);
create index if not exists titulo_pagar_vencimento on orbek_fin.titulo_pagar (data_vencimento);

create sequence if not exists orbek_fin.sq_pagamento_titulo;

-- Payments (settlements) of payable titles: valor_liquido is the cash paid, valor_baixado the part
-- of the title's value it settles (the value less discounts plus interest paid on it).
create table if not exists orbek_fin.pagamento_titulo (
  sequencial_pagamento_titulo double precision primary key,
  sequencial_titulo_pagar     double precision not null references orbek_fin.titulo_pagar on delete cascade,
  data                        timestamp(0) not null,
  valor_baixado               double precision,
  valor_liquido               double precision,
  id_titulo_pagar_modalidade  double precision
);
create index if not exists pagamento_titulo_titulo on orbek_fin.pagamento_titulo (sequencial_titulo_pagar);
create index if not exists pagamento_titulo_data on orbek_fin.pagamento_titulo (data);

-- Instalments of an incoming note: the payable titles the note produced.
create table if not exists orbek_mat.vencimentos_nota (
  sequencial_nota_entrada double precision not null,
  sequencial_titulo_pagar double precision not null,
  data_vencimento         timestamp(0),
  valor                   double precision,
  valor_pago              double precision,
  primary key (sequencial_nota_entrada, sequencial_titulo_pagar)
);
create index if not exists vencimentos_nota_titulo on orbek_mat.vencimentos_nota (sequencial_titulo_pagar);

create sequence if not exists orbek_fin.sq_conversao_titulo_pagar;

-- Conversions of payable titles into new titles; id_acerto set when a settlement made it
-- (automatic), empty when made by hand.
create table if not exists orbek_fin.conversao_titulo_pagar (
  sequencial_conversao double precision primary key,
  data                 timestamp(0),
  codigo_fornecedor    double precision,
  codigo_empresa       double precision,
  usuario              varchar(128),
  id_acerto            double precision
);
create index if not exists conversao_titulo_pagar_acerto on orbek_fin.conversao_titulo_pagar (id_acerto);

create sequence if not exists orbek_fin.sq_item_conversao_pagar;

-- One row per origin title and one per destination title of a conversion.
create table if not exists orbek_fin.item_conversao_pagar (
  sequencial_item_conversao double precision primary key default nextval('orbek_fin.sq_item_conversao_pagar'),
  sequencial_conversao      double precision not null references orbek_fin.conversao_titulo_pagar on delete cascade,
  sequencial_titulo_origem  double precision,
  sequencial_titulo_destino double precision,
  valor                     double precision
);
create index if not exists item_conversao_pagar_conversao on orbek_fin.item_conversao_pagar (sequencial_conversao);
create index if not exists item_conversao_pagar_origem on orbek_fin.item_conversao_pagar (sequencial_titulo_origem);
create index if not exists item_conversao_pagar_destino on orbek_fin.item_conversao_pagar (sequencial_titulo_destino);
