-- Order header parties and receipts of cattle purchase orders: procedence kinds, property
-- blocking history, the ranchers' signature cards, cattle receipts with their received species and
-- signature conference, and the receiving orders a purchase order may be tied to.

-- Procedences (destinations) of cattle: tipo_destino "P" procedence; ativo null or 1 in use;
-- rastreado 1 for traced cattle (copied to the order).
alter table orbek_pec.destino_abate
  add column if not exists tipo_destino varchar(1) default 'P',
  add column if not exists ativo        double precision default 1,
  add column if not exists rastreado    double precision default 0;

-- Blocking and release history of a rural property; the latest row (greatest data) decides.
-- tipo "B" blocked, "D" released; situacao_aprovacao "A" approved (a block approved away no
-- longer blocks), "P" pending.
create sequence if not exists orbek_pec.sq_historico_bloqueio_propriedade;
create table if not exists orbek_pec.historico_bloqueio_propriedade (
  id_historico_bloqueio_propriedade double precision primary key,
  id_propriedade_rural              double precision not null references orbek_pec.propriedade_rural,
  data                              timestamp(0) not null,
  tipo                              varchar(1) not null,
  situacao_aprovacao                varchar(1),
  motivo                            varchar(4000),
  usuario                           varchar(128)
);
create index if not exists historico_bloqueio_propriedade_prop
  on orbek_pec.historico_bloqueio_propriedade (id_propriedade_rural, data);

-- Signature cards of a rancher (the scanned card as a file). The most recently included card is
-- the one that counts; data_vigencia is the date up to which the card may be used.
create sequence if not exists orbek_pec.sq_pecuarista_assinatura;
create table if not exists orbek_pec.pecuarista_assinatura (
  id_pecuarista_assinatura  double precision primary key,
  id_pecuarista             double precision not null references orbek_pec.pecuarista (id_entidade),
  data_inclusao             timestamp(0) not null default localtimestamp(0),
  data_vigencia             timestamp(0),
  cartao_assinatura_nome    varchar(260),
  cartao_assinatura_arquivo bytea
);
create index if not exists pecuarista_assinatura_pecuarista
  on orbek_pec.pecuarista_assinatura (id_pecuarista, data_inclusao);

-- Receiving orders: cattle arriving before or apart from a purchase. tipo_procedencia "C": the
-- cattle come from the rancher id_entidade_proprietario (his name is the procedence), otherwise
-- procedencia says where from.
alter table orbek_pec.ordem_recebimento
  add column if not exists codigo_empresa           double precision,
  add column if not exists data_emissao             timestamp(0),
  add column if not exists tipo_procedencia         varchar(1),
  add column if not exists id_entidade_proprietario double precision;

-- Cattle receipts. A receipt belongs to a purchase order (id_ordem_compra_gado) or, while the
-- receiving order it was registered on is not linked, to that receiving order only.
-- pecuarista_principal 1: the cattle came from a supplier other than the order's rancher.
create sequence if not exists orbek_pec.sq_recebimento_gado;
create table if not exists orbek_pec.recebimento_gado (
  id_recebimento_gado       double precision primary key,
  id_ordem_compra_gado      double precision references orbek_pec.ordem_compra_gado,
  id_ordem_recebimento      double precision references orbek_pec.ordem_recebimento,
  codigo_empresa            double precision,
  data_emissao              timestamp(0),
  id_entidade_proprietario  double precision,
  id_propriedade_rural      double precision,
  pecuarista_principal      double precision default 0,
  sequencial_transportadora double precision,
  placa_caminhao            varchar(10),
  conferente                varchar(100),
  observacao                varchar(4000)
);
create index if not exists recebimento_gado_ordem on orbek_pec.recebimento_gado (id_ordem_compra_gado);
create index if not exists recebimento_gado_ordem_receb on orbek_pec.recebimento_gado (id_ordem_recebimento);

-- Received cattle of a receipt, by species and pen.
create sequence if not exists orbek_pec.sq_item_recebimento_gado;
create table if not exists orbek_pec.item_recebimento_gado (
  id_item_recebimento_gado double precision primary key,
  id_recebimento_gado      double precision not null references orbek_pec.recebimento_gado on delete cascade,
  id_especie_gado          double precision references orbek_pec.especie_gado,
  numero_curral            varchar(10),
  quantidade               double precision,
  peso                     double precision
);
create index if not exists item_recebimento_gado_receb on orbek_pec.item_recebimento_gado (id_recebimento_gado);

-- Signature conference of a receipt's documents: documentacao_aceita 1 accepted, 0 refused.
create table if not exists orbek_pec.recebimento_gado_assinatura (
  id_recebimento_gado double precision primary key references orbek_pec.recebimento_gado on delete cascade,
  documentacao_aceita double precision,
  data_conferencia    timestamp(0),
  usuario_conferencia varchar(128)
);
