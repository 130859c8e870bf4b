-- Attachments of payable titles and of incoming notes: a description, the plain file name and the
-- file's content.
create sequence if not exists orbek_fin.sq_titulo_pagar_anexos;
create table if not exists orbek_fin.titulo_pagar_anexos (
  id_titulo_pagar_anexos  double precision primary key,
  sequencial_titulo_pagar double precision not null references orbek_fin.titulo_pagar on delete cascade,
  descricao               varchar(250),
  nome_arquivo            varchar(260),
  arquivo                 bytea
);
create index if not exists titulo_pagar_anexos_titulo on orbek_fin.titulo_pagar_anexos (sequencial_titulo_pagar);

create sequence if not exists orbek_mat.sq_nota_entrada_anexos;
create table if not exists orbek_mat.nota_entrada_anexos (
  id_nota_entrada_anexos  double precision primary key,
  sequencial_nota_entrada double precision not null,
  descricao               varchar(250),
  nome_arquivo            varchar(260),
  arquivo                 bytea
);
create index if not exists nota_entrada_anexos_nota on orbek_mat.nota_entrada_anexos (sequencial_nota_entrada);

-- Cancelled settlements of payable ('P') and receivable titles: who cancelled which settlement.
create table if not exists orbek_fin.historico_cancelamento_liquida (
  id_historico_cancelamento_liquida double precision primary key,
  tipo         varchar(1) not null,
  id_documento double precision not null,
  data         timestamp(0),
  valor        double precision,
  usuario      varchar(30),
  data_criacao timestamp(0) default localtimestamp(0)
);
create sequence if not exists orbek_fin.sq_historico_cancelamento_liquida;
create index if not exists historico_cancelamento_liquida_documento
  on orbek_fin.historico_cancelamento_liquida (tipo, id_documento);

-- Payable titles settled with an advance title: the amount of the advance used for each.
create table if not exists orbek_fin.pagamento_tit_com_adiantamento (
  id_pagamento_tit_com_adiantamento double precision primary key,
  sequencial_titulo_pagar        double precision not null,
  sequencial_titulo_adiantamento double precision not null,
  valor_pago                     double precision,
  data                           timestamp(0)
);
create sequence if not exists orbek_fin.sq_pagamento_tit_com_adiantamento;
create index if not exists pagamento_tit_com_adiantamento_titulo
  on orbek_fin.pagamento_tit_com_adiantamento (sequencial_titulo_pagar);
create index if not exists pagamento_tit_com_adiantamento_adiantamento
  on orbek_fin.pagamento_tit_com_adiantamento (sequencial_titulo_adiantamento);
