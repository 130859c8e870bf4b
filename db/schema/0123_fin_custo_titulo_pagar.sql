-- Cost split of payable titles, distribution tables, the registers its checks read, and the
-- occurrences recorded against a title.

-- ---- Cost split ("Distribuição Financeira") ----
create sequence if not exists orbek_fin.sq_custo_titulo_pagar;
create table if not exists orbek_fin.custo_titulo_pagar (
  id_custo_titulo_pagar   double precision primary key,
  sequencial_titulo_pagar double precision not null references orbek_fin.titulo_pagar on delete cascade,
  codigo_empenho          double precision,
  codigo_objeto_custo     double precision,
  valor                   double precision default 0,
  origem                  varchar(1),
  observacao              varchar(500),
  id_historico            double precision
);
create index if not exists custo_titulo_pagar_titulo on orbek_fin.custo_titulo_pagar (sequencial_titulo_pagar);

-- Accounting histories (the remark kinds of an accounting entry).
create table if not exists orbek_fis.historico (
  id_historico     double precision primary key,
  codigo_historico double precision not null,
  descricao        varchar(200)
);
create unique index if not exists historico_codigo on orbek_fis.historico (codigo_historico);

-- 1: titles of the species must have a split that adds up to their value.
alter table orbek_fin.especie_titulo add column if not exists obrigatorio_rateio_custo_pagar double precision default 0;

-- Employee rights: add, change and delete split rows; delete occurrences.
alter table orbek_rh.funcionario
  add column if not exists permite_excluir_distrib_fin double precision default 0,
  add column if not exists permite_excluir_ocorrencia  double precision default 0;

-- The note's own origin ("M": its split is kept on the note).
alter table orbek_mat.nota_entrada add column if not exists origem varchar(1);

-- ---- Distribution tables: a named split in percentages ----
create table if not exists orbek_ger.tabela_rateio (
  id_tabela_rateio double precision primary key,
  descricao        varchar(200)
);
create table if not exists orbek_ger.tabela_rateio_item (
  id_tabela_rateio    double precision not null references orbek_ger.tabela_rateio on delete cascade,
  item                double precision not null,
  codigo_empenho      double precision not null,
  codigo_objeto_custo double precision,
  percentual          double precision not null,
  primary key (id_tabela_rateio, item)
);

-- ---- Occurrences ----
-- complemento 1: the type takes a complement.
alter table orbek_fin.ocorrencia_pagar add column if not exists complemento double precision default 0;
-- Who may use a type; a type without rows here is open to every login.
create table if not exists orbek_fin.ocorrencia_pagar_usuario (
  id_ocorrencia_pagar double precision not null references orbek_fin.ocorrencia_pagar on delete cascade,
  usuario             varchar(128) not null,
  primary key (id_ocorrencia_pagar, usuario)
);
-- observacao: free text; data_criacao: when the row was written; origem "A" and the note: rows
-- written by the incoming note's fixed-day rule; valor_anterior: what a title-changing row replaced.
alter table orbek_fin.historico_ocorrencia
  add column if not exists observacao              varchar(1024),
  add column if not exists data_criacao            timestamp(0) default localtimestamp(0),
  add column if not exists origem                  varchar(1),
  add column if not exists sequencial_nota_entrada double precision,
  add column if not exists valor_anterior          varchar(100);
-- Logistics occurrences own some history rows (kept by the logistics screens).
create table if not exists orbek_fin.ocorrencia_logistica (
  id_ocorrencia_logistica double precision primary key,
  id_historico_ocorrencia double precision,
  descricao               varchar(200)
);
create index if not exists ocorrencia_logistica_historico on orbek_fin.ocorrencia_logistica (id_historico_ocorrencia);
