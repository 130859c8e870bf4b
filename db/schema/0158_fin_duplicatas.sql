-- Customer duplicates of outgoing notes: a receivable title's duplicate is generated ('G') and
-- passes to printed ('I') once it reached the printer. The duplicate prints read the outgoing note
-- (its loading list, customer, payment term and exit date), the customer's billing address, the
-- representative's commission type, the title's due-date setting of the configuration, the rural
-- property of a point-of-sale sale and the contractual discount of the title's order.
alter table orbek_fin.titulo_receber
  add column if not exists situacao_duplicata varchar(1);

-- "O": the duplicates show the title's original due date; anything else its current one.
alter table orbek.config_orbek
  add column if not exists impressao_vencimento_fat varchar(1);

alter table orbek_fin.cliente
  add column if not exists endereco_cobranca varchar(200),
  add column if not exists numero_cobranca   varchar(20),
  add column if not exists bairro_cobranca   varchar(100),
  add column if not exists cep_cobranca      varchar(10),
  add column if not exists cidade_cobranca   varchar(100),
  add column if not exists uf_cobranca       varchar(2);

-- 3: the representative's commission is paid on the merchant's own orders.
alter table orbek_fin.representante
  add column if not exists tipo_comissao double precision;

-- Payment terms: days from the issue to the single due date.
alter table orbek_ven.condicao_pagamento
  add column if not exists dias double precision;

alter table orbek_mat.nota_saida
  add column if not exists sequencial_romaneio           double precision,
  add column if not exists codigo_cliente                double precision,
  add column if not exists sequencial_condicao_pagamento double precision;
create index if not exists nota_saida_romaneio on orbek_mat.nota_saida (sequencial_romaneio);

-- Sales orders and their items.
create table if not exists orbek_ven.pedido (
  sequencial_pedido    double precision primary key,
  codigo_cliente       double precision,
  codigo_representante double precision
);
-- The branch's observation an order's notes carry to the authority ("Filial").
alter table orbek_ven.pedido add column if not exists obs_cont varchar(60);
create table if not exists orbek_ven.item_pedido (
  id_item_pedido      double precision primary key,
  sequencial_pedido   double precision not null references orbek_ven.pedido on delete cascade,
  desconto_contratual double precision
);
create index if not exists item_pedido_pedido on orbek_ven.item_pedido (sequencial_pedido);

-- Rural properties of the cooperative's producers and the point-of-sale sales made to them.
create table if not exists orbek_coop.propriedade_rural (
  id_propriedade_rural double precision primary key,
  inscricao_produtor   varchar(20),
  endereco             varchar(200),
  cidade               varchar(100),
  cep                  varchar(10),
  uf                   varchar(2)
);
create table if not exists orbek_fin.venda_pdv (
  id_venda_pdv         double precision primary key,
  id_propriedade_rural double precision references orbek_coop.propriedade_rural
);

-- A title may come from a point-of-sale sale.
alter table orbek_fin.relacionamento_titulo_receber
  add column if not exists id_venda_pdv double precision;
