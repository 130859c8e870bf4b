-- Bank register: the bank's own columns (name, web page, default account, cheque print layout,
-- boleto print routine and the columns other subsystems read), the barcode types of each bank and
-- the field layout that splits a payment barcode or digitable line into the columns of a payment
-- instruction.

alter table orbek_fin.banco
  add column if not exists home_page                  varchar(40),
  add column if not exists quantidade_linhas          double precision,
  add column if not exists largura                    double precision,
  add column if not exists impressao_oitavos          double precision,
  add column if not exists quantidade_cheques         double precision,
  add column if not exists linha_valor                double precision,
  add column if not exists linha_extenso1             double precision,
  add column if not exists linha_extenso2             double precision,
  add column if not exists linha_nominal              double precision,
  add column if not exists linha_data                 double precision,
  add column if not exists linha_ano                  double precision,
  add column if not exists coluna_valor               double precision,
  add column if not exists coluna_extenso1            double precision,
  add column if not exists coluna_extenso2            double precision,
  add column if not exists coluna_nominal             double precision,
  add column if not exists coluna_data                double precision,
  add column if not exists coluna_ano                 double precision,
  add column if not exists coluna_valor_cheque2       double precision,
  add column if not exists coluna_extenso1_cheque2    double precision,
  add column if not exists coluna_extenso2_cheque2    double precision,
  add column if not exists coluna_nominal_cheque2     double precision,
  add column if not exists coluna_data_cheque2        double precision,
  add column if not exists coluna_ano_cheque2         double precision,
  add column if not exists coluna_valor_cheque3       double precision,
  add column if not exists coluna_extenso1_cheque3    double precision,
  add column if not exists coluna_extenso2_cheque3    double precision,
  add column if not exists coluna_nominal_cheque3     double precision,
  add column if not exists coluna_data_cheque3        double precision,
  add column if not exists coluna_ano_cheque3         double precision,
  add column if not exists procedure_imprime_boleto   varchar(100),
  add column if not exists taxa                       double precision,
  add column if not exists endereco                   varchar(40),
  add column if not exists cidade                     varchar(30),
  add column if not exists cep                        varchar(10),
  add column if not exists sequencial_conta_garantida double precision,
  add column if not exists incide_fluxo               double precision,
  add column if not exists sequencial_conta_cobranca  double precision,
  add column if not exists tipo_numeracao_boleto      varchar(1),
  add column if not exists numero_boleto              double precision,
  add column if not exists codigo_empresa_banco       varchar(20),
  add column if not exists digito_empresa_banco       varchar(2),
  add column if not exists prefixo_boleto             varchar(15),
  add column if not exists numero_documento_boleto    varchar(1),
  add column if not exists local_pagamento            varchar(200),
  add column if not exists observacao_boleto          varchar(250),
  add column if not exists html_boleto_cobrebemx      text,
  add column if not exists digito_impressora_cheque   varchar(2),
  add column if not exists tam_id_titulo_codigo_barra double precision,
  add column if not exists pos_id_titulo_codigo_barra double precision;

-- Barcode types of a bank (its named barcode variants); codigo_barra_padrao = 1 marks the bank's
-- default type, at most one per bank.
create sequence if not exists orbek_fin.sq_tipo_codbar;
create table if not exists orbek_fin.tipo_codbar (
  id_tipo_codbar      double precision primary key default nextval('orbek_fin.sq_tipo_codbar'),
  codigo_banco        double precision not null,
  descricao           varchar(100) not null,
  codigo_barra_padrao double precision not null default 0
);
create index if not exists tipo_codbar_banco on orbek_fin.tipo_codbar (codigo_banco);
create unique index if not exists tipo_codbar_padrao on orbek_fin.tipo_codbar (codigo_banco)
  where codigo_barra_padrao = 1;

-- Field layout: one row per piece of a payment code. tipo 0 cuts the 44-digit barcode, 1 the
-- 47-digit digitable line; the piece is tamanho characters from posicao (counted from 1) and goes to
-- the instruction's column nome_campo; pieces of one column are joined in ordem order.
-- id_tipo_codbar pins a row to one barcode type of the bank; the register leaves it empty, and such
-- a row belongs to the bank's default type.
create sequence if not exists orbek_fin.sq_config_boleto;
create table if not exists orbek_fin.config_boleto (
  sequencial_config_boleto double precision primary key default nextval('orbek_fin.sq_config_boleto'),
  ordem                    double precision,
  codigo_banco             double precision not null,
  nome_campo               varchar(30),
  posicao                  double precision,
  tamanho                  double precision,
  descricao                varchar(100),
  tipo                     double precision not null default 0 check (tipo in (0, 1)),
  id_tipo_codbar           double precision
);
create index if not exists config_boleto_banco on orbek_fin.config_boleto (codigo_banco, tipo, ordem);

create or replace view orbek_fin.v_config_boleto as
select c.sequencial_config_boleto, c.ordem, c.codigo_banco, c.nome_campo, c.posicao, c.tamanho, c.descricao,
       c.tipo,
       coalesce(c.id_tipo_codbar,
                (select t.id_tipo_codbar from orbek_fin.tipo_codbar t
                  where t.codigo_banco = c.codigo_banco and t.codigo_barra_padrao = 1)) as id_tipo_codbar
  from orbek_fin.config_boleto c;
