-- What the CT-e's text reads beyond its identification: the parties by role (sender, dispatcher,
-- receiver, addressee and the other payer) and the withdrawal place, the print orientation and the
-- withdrawal mark, the observations, the ICMS exemption and benefit, the interstate difference,
-- the substitute and annulment data, the old layout's own fields, and the child rows of the groups
-- (documents, service components, cargo, insurance, previous documents, toll vouchers and the
-- components of a complement).

alter table orbek_fis.cte
  add column if not exists id_entidade_remetente        double precision,
  add column if not exists id_entidade_expedidor        double precision,
  add column if not exists id_entidade_recebedor        double precision,
  add column if not exists id_entidade_destinatario     double precision,
  add column if not exists id_entidade_retirada         double precision,
  add column if not exists retirada_diferente           double precision default 0,
  add column if not exists tipo_impressao               double precision default 1,
  add column if not exists retira                       double precision default 1,
  add column if not exists observacao                   varchar(2000),
  add column if not exists informacao_fisco             varchar(2000),
  add column if not exists produto_predominante         varchar(60),
  add column if not exists numero_fatura                varchar(60),
  add column if not exists rntrc                        varchar(8),
  add column if not exists icms_desonerado              double precision,
  add column if not exists icms_codigo_beneficio        varchar(10),
  add column if not exists difal_base                   double precision,
  add column if not exists difal_aliquota_uf_fim        varchar(10),
  add column if not exists difal_aliquota_interestadual double precision,
  add column if not exists difal_percentual_partilha    double precision,
  add column if not exists difal_valor_uf_fim           double precision,
  add column if not exists difal_valor_uf_inicio        double precision,
  add column if not exists difal_percentual_fcp         double precision,
  add column if not exists difal_valor_fcp              double precision,
  -- Substitute CT-e (type 3): the key it replaces; whether the payer pays ICMS and which document
  -- the payer issued (1 NF-e, 2 CT-e, 3 another document, informed by its fields); the annulment
  -- CT-e's key when the payer does not pay ICMS.
  add column if not exists chave_cte_substituido        varchar(44),
  add column if not exists substituto_toma_contribuinte double precision default 1,
  add column if not exists substituto_tipo_documento    double precision,
  add column if not exists substituto_chave_nfe         varchar(44),
  add column if not exists substituto_chave_cte         varchar(44),
  add column if not exists substituto_doc_cnpj          varchar(20),
  add column if not exists substituto_doc_modelo        varchar(2),
  add column if not exists substituto_doc_serie         varchar(3),
  add column if not exists substituto_doc_numero        varchar(6),
  add column if not exists substituto_doc_valor         double precision,
  add column if not exists substituto_doc_data          date,
  add column if not exists chave_cte_anulacao           varchar(44),
  -- Annulment CT-e (type 2): the annulled CT-e's key and the payer's declaration date.
  add column if not exists chave_cte_anulado            varchar(44),
  add column if not exists data_emissao_anulado         date,
  -- The old layout's own: payment form, referenced CT-e, delivery forecast, full load, CIOT.
  add column if not exists forma_pagamento              double precision,
  add column if not exists chave_cte_referenciado       varchar(44),
  add column if not exists data_prevista_entrega        date,
  add column if not exists lotacao                      double precision,
  add column if not exists ciot                         varchar(12);

-- An entity that does not pay ICMS (the payer's indicator) and its SUFRAMA registration.
alter table orbek_ven.entidade
  add column if not exists nao_contribuinte_icms double precision default 0,
  add column if not exists inscricao_suframa     varchar(9);

-- Documents the CT-e carries: model 55 by its key (and PIN), paper notes (01, 04) and other
-- documents (00, 10, 99).
create table if not exists orbek_fis.cte_documento (
  id_cte_documento double precision primary key,
  id_cte           double precision not null references orbek_fis.cte on delete cascade,
  modelo           double precision not null,
  chave            varchar(44),
  pin              varchar(9),
  serie            varchar(3),
  numero           varchar(20),
  data_emissao     date,
  valor_documento  double precision,
  descricao        varchar(100),
  cnpj_retirada    varchar(20)      -- a paper note's withdrawal CNPJ, as the DACTE lists it
);
create index if not exists cte_documento_cte on orbek_fis.cte_documento (id_cte);
-- The components of the service value (a material's name and its value).
create table if not exists orbek_fis.cte_servico_componente (
  id_cte_servico_componente double precision primary key,
  id_cte                    double precision not null references orbek_fis.cte on delete cascade,
  codigo_material           double precision not null,
  valor                     double precision not null
);
create index if not exists cte_servico_componente_cte on orbek_fis.cte_servico_componente (id_cte);
-- Cargo quantities: unit code, measure type, quantity.
create table if not exists orbek_fis.cte_carga (
  id_cte_carga  double precision primary key,
  id_cte        double precision not null references orbek_fis.cte on delete cascade,
  codigo_unidade varchar(2),
  tipo_medida   varchar(20),
  quantidade    double precision
);
create index if not exists cte_carga_cte on orbek_fis.cte_carga (id_cte);
-- Insurance of the cargo: the responsible party, insurer, policy, endorsement, cargo value.
create table if not exists orbek_fis.cte_seguro (
  id_cte_seguro   double precision primary key,
  id_cte          double precision not null references orbek_fis.cte,
  responsavel     double precision,
  seguradora      varchar(30),
  apolice         varchar(20),
  averbacao       varchar(20),
  valor_carga     double precision
);
-- Previous documents (their keys): the issuer's documents of a subcontracted or redispatched
-- service, or the legs of a multimodal one.
create table if not exists orbek_fis.cte_docanterior (
  id_cte_docanterior double precision primary key,
  id_cte             double precision not null references orbek_fis.cte,
  chave              varchar(44) not null
);
-- Toll vouchers: supplier, payer, voucher number.
create table if not exists orbek_fis.cte_vale_pedagio (
  id_cte_vale_pedagio double precision primary key,
  id_cte              double precision not null references orbek_fis.cte,
  cnpj_fornecedor     varchar(20),
  cnpj_pagador        varchar(20),
  numero_compra       varchar(20)
);
-- The components of a complement's value.
create table if not exists orbek_fis.cte_complemento_componente (
  id_cte_complemento_componente double precision primary key,
  id_cte_complemento            double precision not null references orbek_fis.cte_complemento,
  codigo_material               double precision,
  valor                         double precision
);
