-- Purchase-order states: modification records of approved orders, the
-- reclassification motives of batch prices and the rights the state moves read.

-- (The approval history orbek_pec.historico_aprovacao_compra is defined with the closing tables.)

-- Modifications of approved orders: one header per modification with what the order held when it
-- was opened (items and payment terms), stamped when the screen submits it for approval.
create sequence if not exists orbek_pec.sq_modifica_oc;
create table if not exists orbek_pec.modifica_oc (
  id_modifica_oc       double precision primary key,
  id_ordem_compra_gado double precision not null,
  situacao_anterior    varchar(2),
  valor_total          double precision,
  data_modificacao     timestamp(0) default localtimestamp(0),
  usuario_modificacao  varchar(128) default session_user,
  data_envio_aprovacao    timestamp(0),
  usuario_envio_aprovacao varchar(128)
);
create index if not exists modifica_oc_ordem on orbek_pec.modifica_oc (id_ordem_compra_gado);

create table if not exists orbek_pec.modifica_oc_item (
  id_modifica_oc            double precision not null references orbek_pec.modifica_oc,
  id_item_ordem_compra_gado double precision not null,
  id_especie_gado           double precision,
  quantidade                double precision,
  peso_medio                double precision,
  valor_arroba              double precision,
  primary key (id_modifica_oc, id_item_ordem_compra_gado)
);

create table if not exists orbek_pec.modifica_oc_prazo (
  id_modifica_oc                double precision not null references orbek_pec.modifica_oc,
  id_forma_pagamen_ordem_compra double precision not null,
  data                          timestamp(0),
  porcentagem                   double precision,
  valor_parcela                 double precision,
  primary key (id_modifica_oc, id_forma_pagamen_ordem_compra)
);

-- The situation an order had when it was cancelled, given back by undoing the cancellation.
alter table orbek_pec.ordem_compra_gado add column if not exists situacao_antes_cancelamento varchar(2);

-- Motives for changing the unit value of a batch price (carcass reclassification).
create table if not exists orbek_pec.motivo_reclassificacao (
  id_motivo_reclassificacao double precision primary key,
  descricao                 varchar(200) not null
);
alter table orbek_pec.lote_abate_preco add column if not exists id_motivo_reclassificacao double precision;

-- Right of an employee to change what was negotiated on an approved order (1 allowed).
alter table orbek_rh.funcionario add column if not exists alterar_valor_negociado double precision default 0;

-- The monitoring platform's number of a monitoring request (sent with the approved order).
alter table orbek_pec.ordem_compra_monitoramento add column if not exists id_monitoramento double precision;

-- The material code under which the cattle of a species are received (sent with the approved order).
alter table orbek_pec.especie_gado add column if not exists codigo_material_recebimento double precision;
