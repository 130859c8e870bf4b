-- Payment instructions of a payable title: the columns the modality dialog and the title's
-- instruction tab write beyond those the remittance writers began with, the banks' code lists
-- read by the pages of the database-listed banks, and the supplier's PIX key.

alter table orbek_fin.titulo_pagar_modalidade
  alter column modalidade_pagamento type varchar(3),
  alter column exercicio type varchar(8);

alter table orbek_fin.titulo_pagar_modalidade
  add column if not exists cnpj_cpf_favorecido        varchar(20),
  add column if not exists codigo_banco_fornecedor    double precision,
  add column if not exists codigo_agencia_fornecedor  double precision,
  add column if not exists digito_agencia_fornecedor  varchar(2),
  add column if not exists conta_corrente_fornecedor  double precision,
  add column if not exists digito_conta_fornecedor    varchar(3),
  add column if not exists codigo_empresa_local       double precision,
  add column if not exists codigo_banco_modalidade    double precision,
  add column if not exists codigo_compensacao         varchar(3),
  add column if not exists codigo_divida_ativa        varchar(30),
  add column if not exists inscricao_estadual         varchar(30),
  add column if not exists numero_parcela_notificacao varchar(20),
  add column if not exists renavam                    varchar(20),
  add column if not exists unidade_federativa         varchar(2),
  add column if not exists codigo_municipio           varchar(10),
  add column if not exists placa                      varchar(10),
  add column if not exists id_fgts                    varchar(20),
  add column if not exists codigo_filial              varchar(3),
  add column if not exists linha_digitavel_boleto     varchar(60),
  add column if not exists valor_honorario            double precision,
  add column if not exists codigo_barra_boleto        varchar(44),
  add column if not exists id_tipo_codbar             double precision,
  add column if not exists novo_renavam               varchar(20),
  add column if not exists data_vencimento_boleto     timestamp(0),
  add column if not exists data_pagamento_boleto      timestamp(0),
  add column if not exists razao_social_pagador       varchar(100),
  add column if not exists tipo_pessoa_pagador        varchar(1),
  add column if not exists cnpj_cpf_pagador           varchar(20),
  add column if not exists finalidade_ted             varchar(5);

-- The supplier's PIX key (the instruction falls back to it).
alter table orbek_mat.fornecedor
  add column if not exists tipo_chave varchar(2),
  add column if not exists chave_pix  varchar(100);

-- Code lists of the banks whose pages read them from the database (Banrisul, Safra, Sofisa,
-- Sicoob): payment types, purposes, service-type complements and TED purposes, per bank.
create table if not exists orbek_fin.modalidade_pagto_banco (
  codigo_banco         double precision not null,
  modalidade_pagamento varchar(3) not null,
  descricao_modalidade varchar(100) not null,
  tipo                 varchar(20),
  eviar_observacao     double precision default 0,
  primary key (codigo_banco, modalidade_pagamento)
);
create table if not exists orbek_fin.finalidade_doc_pagto_banco (
  codigo_banco             double precision not null,
  finalidade_doc           varchar(5) not null,
  descricao_finalidade_doc varchar(100) not null,
  primary key (codigo_banco, finalidade_doc)
);
create table if not exists orbek_fin.comp_tipo_servico_pagto_banco (
  codigo_banco                double precision not null,
  comp_tipo_servico           varchar(2) not null,
  descricao_comp_tipo_servico varchar(100) not null,
  primary key (codigo_banco, comp_tipo_servico)
);
create table if not exists orbek_fin.finalidade_ted_pagto_banco (
  codigo_banco             double precision not null,
  finalidade_ted           varchar(5) not null,
  descricao_finalidade_ted varchar(100) not null,
  primary key (codigo_banco, finalidade_ted)
);

create or replace view orbek_fin.v_descricao_modalidade_pagto as
  select modalidade_pagamento, descricao_modalidade, codigo_banco, tipo, eviar_observacao
    from orbek_fin.modalidade_pagto_banco;
create or replace view orbek_fin.v_finalidade_doc_pagto as
  select finalidade_doc, descricao_finalidade_doc, codigo_banco from orbek_fin.finalidade_doc_pagto_banco;
create or replace view orbek_fin.v_comp_tipo_servico_pagto as
  select comp_tipo_servico, descricao_comp_tipo_servico, codigo_banco from orbek_fin.comp_tipo_servico_pagto_banco;
create or replace view orbek_fin.v_finalidade_ted_pagto as
  select finalidade_ted, descricao_finalidade_ted, codigo_banco from orbek_fin.finalidade_ted_pagto_banco;
