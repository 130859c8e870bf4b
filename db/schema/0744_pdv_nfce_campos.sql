-- What a point-of-sale coupon's payment parts read: the payment forms of the terminals, the card
-- operators, the coupon's receipts and their card operations, and the order categories (with the
-- intermediary of a sale made through a platform).

create table if not exists orbek_pdv.forma_pagamento (
  codigo_forma_pagamento double precision primary key,
  descricao              varchar(60) not null,
  codigo_sefaz           varchar(2) not null check (codigo_sefaz ~ '^[0-9]{2}$'),
  ativo                  double precision default 1 check (ativo in (0, 1))
);

-- A card operator (network and brand as the terminal names it) and its entity's tax id.
create table if not exists orbek_pdv.operadora_cartao (
  sequencial_operadora double precision primary key,
  descricao            varchar(60) not null,
  cnpj                 varchar(14) check (cnpj ~ '^[0-9]{14}$')
);

-- An order category of the terminals; a sale through an intermediary names its tax id and the
-- buyer's profile on its platform.
create table if not exists orbek_pdv.categoria_pedido (
  sequencial_categoria_pedido double precision primary key,
  descricao                   varchar(60) not null,
  utiliza_intermediador       double precision default 0 check (utiliza_intermediador in (0, 1)),
  cnpj_intermediador          varchar(14) check (cnpj_intermediador ~ '^[0-9]{14}$'),
  identificacao_perfil        varchar(60)
);

alter table orbek_pdv.cupom add column if not exists email varchar(200);
alter table orbek_pdv.cupom add column if not exists valor_troco double precision default 0 check (valor_troco >= 0);
alter table orbek_pdv.cupom add column if not exists sequencial_categoria_pedido double precision
  references orbek_pdv.categoria_pedido;
alter table orbek_pdv.cupom add column if not exists desc_meio_pagamento_sefaz varchar(60);

-- One receipt of a coupon: origin 'T' through the card terminal, 'M' (or null) typed by hand.
create table if not exists orbek_pdv.cupom_recebimento (
  sequencial_recebimento double precision primary key,
  id_cupom               double precision not null references orbek_pdv.cupom on delete cascade,
  codigo_forma_pagamento double precision not null references orbek_pdv.forma_pagamento,
  valor                  double precision not null check (valor > 0),
  origem                 varchar(1) check (origem in ('T', 'M')),
  sequencial_operadora   double precision references orbek_pdv.operadora_cartao,
  protocolo_autorizacao  varchar(20),
  recebimento_enviado    double precision default 0
);
create index if not exists cupom_recebimento_cupom on orbek_pdv.cupom_recebimento (id_cupom);

-- The card terminal's operations on a receipt: "CRT" the approved sale, "CNC" its cancellation.
create table if not exists orbek_pdv.operacao_tef (
  sequencial_operacao    double precision primary key,
  sequencial_recebimento double precision not null references orbek_pdv.cupom_recebimento on delete cascade,
  tipo_operacao          varchar(3) not null check (tipo_operacao in ('CRT', 'CNC')),
  data_operacao          timestamp(0) default localtimestamp(0)
);
create index if not exists operacao_tef_recebimento on orbek_pdv.operacao_tef (sequencial_recebimento);
