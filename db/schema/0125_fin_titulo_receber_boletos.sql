-- Receivable titles: boletos, inconsistencies of the list's boleto batch, approval reports,
-- credit-bureau (PEFIN) notices, electronic-note situation, instalment numbering and the sales
-- parameters the boleto tab reads.

-- The stored boletos of a title (newest first by data_criacao); origem 'A' made by invoicing.
alter table orbek_fin.titulo_receber_boleto
  add column if not exists boleto_impresso bytea,
  add column if not exists nome_arquivo    varchar(200),
  add column if not exists usuario_criacao varchar(128) default upper(session_user),
  add column if not exists data_criacao    timestamp(0) default localtimestamp(0),
  add column if not exists origem          varchar(1),
  add column if not exists valor_boleto    double precision,
  add column if not exists justificativa   varchar(4000);

-- The one-title report stored when a manual title is sent for approval (one row per title).
create sequence if not exists orbek_fin.sq_titulo_receber_anexo;
create table if not exists orbek_fin.titulo_receber_anexo (
  id_titulo_receber_anexo   double precision primary key default nextval('orbek_fin.sq_titulo_receber_anexo'),
  sequencial_titulo_receber double precision not null unique,
  nome_relatorio            varchar(200),
  relatorio_aprovacao       bytea
);

-- Instalment numbering, e-mail of boletos and its canned text, per company.
alter table orbek_fin.parametros
  add column if not exists separador_sufixo_parcela varchar(5),
  add column if not exists formato_sufixo_parcela   varchar(10),
  add column if not exists enviar_email_boleto      double precision default 0,
  add column if not exists id_auto_texto            double precision;

alter table orbek_ven.parametros
  add column if not exists desconto_abatimento_boleto    double precision default 0,
  add column if not exists codigo_instrucao_cancelamento double precision;

alter table orbek_nfe.nota_fiscal add column if not exists numero_documento double precision;
alter table orbek_mat.nota_saida add column if not exists id_nota_fiscal double precision;

-- Collection instructions and the instructions given to a title (the instruction screens add the
-- rest of their columns in 0142_fin_instrucao_titulo.sql).
create table if not exists orbek_fin.instrucao_cobranca (
  codigo_instrucao_cobranca double precision primary key
);
alter table orbek_fin.instrucao_cobranca
  add column if not exists descricao         varchar(200),
  add column if not exists campo_modificacao varchar(1),
  add column if not exists tipo_complemento  varchar(1),
  add column if not exists atualiza_titulo   double precision;
create sequence if not exists orbek_fin.sq_instrucao_titulo;
create table if not exists orbek_fin.instrucao_titulo (
  sequencial_instrucao_receber double precision primary key default nextval('orbek_fin.sq_instrucao_titulo')
);
alter table orbek_fin.instrucao_titulo
  add column if not exists sequencial_titulo_receber double precision,
  add column if not exists codigo_instrucao_cobranca double precision,
  add column if not exists data                      timestamp(0) default localtimestamp(0);
create index if not exists instrucao_titulo_titulo on orbek_fin.instrucao_titulo (sequencial_titulo_receber);

-- Item conversions made by a substitute or complementary boleto carry origem 'B'.
alter table orbek_fin.item_conversao_receber
  add column if not exists sequencial_titulo_destino double precision,
  add column if not exists origem                    varchar(1);

-- Credit-bureau (Serasa PEFIN) batches and items; a notice of kind 'B' carries a boleto.
create table if not exists orbek_fin.serasa_pefin (
  id_serasa_pefin    double precision primary key,
  numero_remessa     double precision,
  data_fechamento    timestamp(0),
  usuario_fechamento varchar(128)
);
create table if not exists orbek_fin.serasa_pefin_item (
  id_serasa_pefin_item     double precision primary key,
  id_serasa_pefin          double precision not null,
  codigo_empresa           double precision,
  data_emissao             timestamp(0),
  data_vencimento          timestamp(0),
  valor_boleto             double precision,
  id_especie_cobranca      double precision,
  sequencial_titulo_gerado double precision,
  numero_titulo            varchar(30),
  numero_titulo_banco      varchar(30),
  data_base                timestamp(0)
);

-- Card payments: the authorisation code of a title paid by card.
alter table orbek_fin.titulo_receber add column if not exists supplier_codigo_autorizacao varchar(60);

-- The history lines of a produced boleto and the title's last digitable line; the boleto of a
-- credit-bureau item; the employee's document emission mode ("V": view the end-of-run file).
alter table orbek_fin.titulo_receber_boleto
  add column if not exists linha_instrucao_1 varchar(70),
  add column if not exists linha_instrucao_2 varchar(70),
  add column if not exists linha_instrucao_3 varchar(70),
  add column if not exists linha_instrucao_4 varchar(70),
  add column if not exists linha_instrucao_5 varchar(70),
  add column if not exists linha_instrucao_6 varchar(70),
  add column if not exists linha_instrucao_7 varchar(70),
  add column if not exists linha_instrucao_8 varchar(70),
  add column if not exists mensagem_completa text;
alter table orbek_fin.titulo_receber add column if not exists linha_digitavel_boleto varchar(60);
alter table orbek_fin.serasa_pefin_item
  add column if not exists boleto_impresso   bytea,
  add column if not exists nome_arquivo      varchar(200),
  add column if not exists linha_digitavel   varchar(60),
  add column if not exists linha_instrucao_1 varchar(70),
  add column if not exists linha_instrucao_2 varchar(70),
  add column if not exists linha_instrucao_3 varchar(70),
  add column if not exists linha_instrucao_4 varchar(70),
  add column if not exists linha_instrucao_5 varchar(70),
  add column if not exists linha_instrucao_6 varchar(70),
  add column if not exists linha_instrucao_7 varchar(70),
  add column if not exists linha_instrucao_8 varchar(70),
  add column if not exists local_pagamento   varchar(70);
alter table orbek_rh.funcionario add column if not exists modo_emissao_documento_edoc varchar(1);
