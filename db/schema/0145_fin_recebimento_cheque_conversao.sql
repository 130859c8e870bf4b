-- Settlement of receivables by pre-dated cheques and by conversion into new titles: the cheque
-- receipts with their accounts and their links to the cheques, the conversion header and items,
-- the links between a promissory title and the receipts it replaced, and the workstation's
-- cheque-reader settings.

-- ---- Receipts by cheque ----
alter table orbek_fin.recebimento_titulo_cheque
  add column if not exists conta_acrescimo1 double precision,
  add column if not exists conta_acrescimo2 double precision,
  add column if not exists conta_desconto1  double precision,
  add column if not exists conta_desconto2  double precision;

create sequence if not exists orbek_fin.sq_link_recebimento_cheque start with 100000;
alter table orbek_fin.link_recebimento_cheque
  add column if not exists id_link_recebimento_cheque double precision,
  add column if not exists sequencial_cheque_pre      double precision;
create index if not exists link_recebimento_cheque_cheque on orbek_fin.link_recebimento_cheque (id_cheque_pre);

-- ---- Conversions ----
create sequence if not exists orbek_fin.sq_conversao_titulo_receber start with 100000;
create sequence if not exists orbek_fin.sq_item_conversao_receber start with 100000;
create table if not exists orbek_fin.conversao_titulo_receber (
  sequencial_conversao double precision primary key,
  data                 timestamp(0),
  codigo_cliente       double precision,
  usuario              varchar(128) default upper(session_user)
);
-- One item per origin title (sequencial_titulo_origem) or per destination title
-- (sequencial_titulo_destino); the older columns sequencial_titulo_receber and tipo ('O'/'D') are
-- filled from them.
alter table orbek_fin.item_conversao_receber
  add column if not exists sequencial_item_conversao double precision,
  add column if not exists sequencial_titulo_origem  double precision;
create index if not exists item_conversao_receber_destino on orbek_fin.item_conversao_receber (sequencial_titulo_destino);

-- ---- Promissory title and the receipts it replaced ----
create sequence if not exists orbek_fin.sq_link_recebimento_nota start with 100000;
create table if not exists orbek_fin.link_recebimento_nota (
  id_link_recebimento_nota  double precision primary key default nextval('orbek_fin.sq_link_recebimento_nota'),
  sequencial_titulo_receber double precision not null,
  id_recebimento_titulo     double precision,
  id_recebimento_fatura     double precision
);
create index if not exists link_recebimento_nota_titulo on orbek_fin.link_recebimento_nota (sequencial_titulo_receber);

-- ---- Workstation peripherals: the cheque reader ----
create table if not exists orbek_pcp.parametro_balanca (
  codigo_empresa double precision not null,
  estacao        varchar(100) not null,
  primary key (codigo_empresa, estacao)
);
alter table orbek_pcp.parametro_balanca
  add column if not exists tipo_leitor           varchar(1),
  add column if not exists porta_leitor          varchar(100),
  add column if not exists bits_segundos_leitor  double precision,
  add column if not exists bits_dados_leitor     double precision,
  add column if not exists bits_parada_leitor    double precision,
  add column if not exists paridade_leitor       varchar(20),
  add column if not exists controle_fluxo_leitor varchar(20);

-- ---- The client's address, printed on promissory notes ----
alter table orbek_fin.cliente
  add column if not exists endereco varchar(200),
  add column if not exists numero   varchar(20),
  add column if not exists bairro   varchar(100),
  add column if not exists cidade   varchar(100);
