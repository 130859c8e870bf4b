-- Schema orbek_mat: materials, suppliers and the integration console.

-- Integration console: the outside APIs the plant talks to (base URL and credentials). dominio is
-- the provider's operation code; token is the last access token the API gave, valid until
-- validade_token (text "dd/mm/yyyy hh24:mi:ss") where the provider states it.
create table if not exists orbek_mat.integracao_api (
  id_integracao_api double precision primary key,
  nome              varchar(100) not null,
  url               varchar(1000),
  usuario           varchar(200),
  senha             varchar(200),
  dominio           varchar(200),
  token             varchar(4000),
  validade_token    varchar(50)
);
alter table orbek_mat.integracao_api add column if not exists dominio varchar(200);
alter table orbek_mat.integracao_api add column if not exists token varchar(4000);
alter table orbek_mat.integracao_api add column if not exists validade_token varchar(50);

-- Resources of each API; for a webhook, the document kind (nome_recurso) and the service path
-- (stored_procedure) it is posted to. ponteiro_integracao and ultima_mensagem record the last
-- exchange.
create table if not exists orbek_mat.integracao_recurso (
  id_integracao_recurso double precision primary key,
  id_integracao_api     double precision not null references orbek_mat.integracao_api,
  nome_recurso          varchar(200) not null,
  stored_procedure      varchar(500),
  ponteiro_integracao   varchar(50),
  ultima_mensagem       varchar(200),
  frequencia            double precision,
  id_job                double precision,
  resolve_automatico    double precision
);
create index if not exists integracao_recurso_api on orbek_mat.integracao_recurso (id_integracao_api);

-- Every exchange with a resource. resolve_integracao: 1 = pending (the exchange failed),
-- 0 = concluded, or resolved later by the entry id_resolve_integracao.
create sequence if not exists orbek_mat.sq_integracao_log;
create table if not exists orbek_mat.integracao_log (
  id_integracao_log     double precision primary key,
  id_integracao_recurso double precision not null references orbek_mat.integracao_recurso,
  timestamp_log         varchar(50),
  identificador         varchar(100),
  chave                 varchar(100),
  situacao              varchar(100),
  json_envio            text,
  json_retorno          text,
  mensagem_retorno      text,
  resolve_integracao    double precision not null default 0,
  id_resolve_integracao double precision
);
alter table orbek_mat.integracao_log alter column identificador type varchar(100);
create index if not exists integracao_log_pendente
  on orbek_mat.integracao_log (id_integracao_recurso, identificador, chave, resolve_integracao);

-- Nature of operation (CFOP) by kind (tipo_natureza, e.g. 'DE'); the ST-DIEF operation codes with
-- and without tax substitution.
create table if not exists orbek_mat.natureza_operacao (
  tipo_natureza            varchar(5) not null,
  codigo_natureza_operacao double precision not null,
  descricao                varchar(200),
  operacao_st_dief         varchar(10),
  operacao_st_dief_sem     varchar(10),
  primary key (tipo_natureza, codigo_natureza_operacao)
);

-- States of the federation and their region code.
create table if not exists orbek_mat.estado (
  uf               varchar(2) primary key,
  nome             varchar(60),
  codigo_regiao_uf varchar(10)
);
-- The time zone (tz database name, "America/Cuiaba") the state's documents are stamped in, when
-- it is not the usual one of the state.
alter table orbek_mat.estado add column if not exists zona_horaria varchar(40);

-- Outgoing notes; id_nota_fiscal links the electronic invoice (orbek_nfe.nota_fiscal).
create table if not exists orbek_mat.nota_saida (
  sequencial_nota_saida double precision primary key,
  id_nota_fiscal        double precision
);
-- The collection species the note is paid by (orbek_fin.especie_cobranca: tipo AV cash, CH
-- cheque, CA, CO, CT card).
alter table orbek_mat.nota_saida add column if not exists id_especie_cobranca double precision;

-- Suppliers; id_entidade is the supplier's entity.
create table if not exists orbek_mat.fornecedor (
  codigo_fornecedor double precision primary key,
  id_entidade       double precision,
  razao_social      varchar(200)
);
create index if not exists fornecedor_entidade on orbek_mat.fornecedor (id_entidade);

-- Incoming (entry) notes.
create table if not exists orbek_mat.nota_entrada (
  sequencial_nota_entrada double precision primary key,
  codigo_empresa          double precision,
  codigo_fornecedor       double precision,
  nota_entrada            double precision,
  serie                   varchar(5),
  data_emissao            timestamp(0),
  data_entrada            timestamp(0),
  valor_total             double precision,
  id_nota_fiscal          double precision
);
create index if not exists nota_entrada_fornecedor on orbek_mat.nota_entrada (codigo_fornecedor);
