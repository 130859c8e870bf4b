-- Checks before saving a purchase order and the taxpayer-registry query: the ranchers' producer
-- notes, warehouses that hold others' stock, the state of the origination price tables, the
-- traceability switch, the electronic-document service's settings, the registry cache and the
-- customers' registrations it is compared with.

-- ---- Producer notes ----

-- The rancher's own fiscal notes for the cattle of an order (one per note he issued); they name
-- the rancher (id_entidade) and the property the cattle left from.
create sequence if not exists orbek_pec.sq_nota_fiscal_produtor;
create table if not exists orbek_pec.nota_fiscal_produtor (
  id_nota_fiscal_produtor double precision primary key,
  id_ordem_compra_gado    double precision not null,
  id_acerto               double precision,
  id_entidade             double precision,
  id_propriedade_rural    double precision,
  numero_nota             double precision,
  serie                   varchar(5),
  data_emissao            timestamp(0),
  quantidade              double precision,
  valor_total             double precision
);
create index if not exists nota_fiscal_produtor_ordem on orbek_pec.nota_fiscal_produtor (id_ordem_compra_gado);
-- The access key of a rancher's note issued electronically (none for a paper producer note).
alter table orbek_pec.nota_fiscal_produtor add column if not exists chave_acesso varchar(44);

-- ---- Warehouses ----

-- Warehouses of a company. terceiros 2: the warehouse holds stock of others, namely of the entity
-- id_entidade_relacionada (slaughter of cattle owned by others needs one for the rancher).
create table if not exists orbek_mat.almoxarifado (
  codigo_almoxarifado     double precision primary key,
  codigo_empresa          double precision,
  nome                    varchar(100) not null,
  terceiros               double precision default 0,
  id_entidade_relacionada double precision,
  ativo                   double precision default 1
);
create index if not exists almoxarifado_entidade on orbek_mat.almoxarifado (id_entidade_relacionada);

-- The warehouses in use.
create or replace view orbek_mat.v_almoxarifado as
select a.codigo_almoxarifado, a.codigo_empresa, a.nome, a.terceiros, a.id_entidade_relacionada
  from orbek_mat.almoxarifado a
 where coalesce(a.ativo, 1) = 1;

-- Address of a warehouse (a warehouse of others' stock must have one).
create table if not exists orbek_mat.endereco_almoxarifado (
  codigo_almoxarifado double precision primary key references orbek_mat.almoxarifado,
  cep                 varchar(10),
  endereco            varchar(200),
  numero              varchar(20),
  bairro              varchar(100)
);

-- ---- Origination price tables: in use ----

-- situacao "A" active; encerrada 1 closed (0 or null open). Only active, open tables count.
alter table orbek_pec.preco_originacao
  add column if not exists situacao  varchar(1) default 'A',
  add column if not exists encerrada double precision default 0;

-- ---- Configuration ----

-- utiliza_rastreabilidade 1: every purchase must name its procedence, traced cattle or not.
alter table orbek.config_orbek add column if not exists utiliza_rastreabilidade double precision default 0;

-- ---- Electronic-document service ----

-- The electronic-document manager's server of a company: host (with or without http:// or
-- https://), port, group, and the login of its API.
create table if not exists orbek_nfe.parametros (
  codigo_empresa double precision primary key references orbek_fis.empresa,
  edoc_host      varchar(200),
  edoc_porta     varchar(10),
  edoc_grupo     varchar(60),
  edoc_usuario   varchar(100),
  edoc_senha     varchar(100)
);
-- The rest of the manager's settings: the delimiter of its answers' fields, the series of SCAN
-- contingency, the contingency reasons offered (separated by ";"), the printers it knows, the
-- CT-e modal layout version, days of notice, the environment (1 production, 2 homologation), the
-- technical-responsible identifier and switch, and the EPEC watch (switch and minutes).
alter table orbek_nfe.parametros
  add column if not exists edoc_delimitador           varchar(10),
  add column if not exists edoc_serie_scan            varchar(10),
  add column if not exists edoc_motivos_contingencia  varchar(4000),
  add column if not exists impressoras_edoc           varchar(4000),
  add column if not exists versao_cte_modal           varchar(10),
  add column if not exists qtd_dias_notificacao       double precision default 50,
  add column if not exists identificacao_ambiente_nfe double precision default 2,
  add column if not exists id_csrt_resp_tecnico       varchar(100),
  add column if not exists envia_hash_resp_tecnico    double precision default 0,
  add column if not exists ativa_controle_epec        double precision default 0,
  add column if not exists controle_epec_intervalo    double precision default 0;
-- The responsible technician's CSRT (secret: read only through orbek_nfe.csrt_edoc; the identifier
-- id_csrt_resp_tecnico is what the documents carry).
alter table orbek_nfe.parametros add column if not exists csrt_resp_tecnico varchar(100);
-- The time zone (tz database name) of the company's documents when neither its town nor its state
-- names one.
alter table orbek_nfe.parametros add column if not exists zona_horaria varchar(40);
-- The responsible technician the documents name: CNPJ, contact, e-mail and phone.
alter table orbek_nfe.parametros
  add column if not exists cnpj_resp_tecnico    varchar(20),
  add column if not exists contato_resp_tecnico varchar(60),
  add column if not exists email_resp_tecnico   varchar(60),
  add column if not exists fone_resp_tecnico    varchar(20);
-- The NF-e layout version of the company's notes (versao_xml, "4.00") and the issuing program's
-- version the notes name (versao_processo).
alter table orbek_nfe.parametros
  add column if not exists versao_xml      varchar(10) default '4.00',
  add column if not exists versao_processo varchar(20);

-- ---- Taxpayer registry ----

-- Answers of the state taxpayer registry (the XML as received), by CNPJ and state; data is filled
-- on insert, and an answer serves for one day.
create table if not exists orbek.cache_cadastro (
  cnpj varchar(20) not null,
  uf   varchar(2) not null,
  xml  varchar(4000),
  data timestamp(0) not null default localtimestamp(0)
);
create index if not exists cache_cadastro_cnpj on orbek.cache_cadastro (cnpj, uf, data);

-- The customer's document and state registration (compared with the registry's registrations).
alter table orbek_fin.cliente
  add column if not exists cgc                varchar(20),
  add column if not exists inscricao_estadual varchar(20);

-- The IBGE code of a city (the registry names cities by it).
alter table orbek_fin.cidade add column if not exists codigo_municipio_ibge varchar(7);

-- ---- Incoming notes of an order ----

-- The purchase order an incoming note was entered for.
alter table orbek_mat.nota_entrada add column if not exists id_ordem_compra_gado double precision;
create index if not exists nota_entrada_ordem_compra on orbek_mat.nota_entrada (id_ordem_compra_gado);
