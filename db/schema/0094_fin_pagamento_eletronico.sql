-- Electronic supplier payments: the payment batches, their items (payable titles with their payment
-- instruction, transfers between the company's own accounts), the paying accounts' parameters, the
-- validation log of the remittance writers and the banks' return occurrence codes. Banks, agencies
-- and accounts are referred to by code without foreign keys, as the bank register does elsewhere.

-- Bank columns of the supplier-payment files. A bank with remessa_pagamento_eletronico set is
-- offered for electronic payment; leiaute_pagfor names its layout ("CNAB 240", "CNAB 500", ...).
alter table orbek_fin.banco
  add column if not exists remessa_pagamento_eletronico  varchar(100),
  add column if not exists retorno_pagamento_eletronico  varchar(100),
  add column if not exists leiaute_pagfor                varchar(20),
  add column if not exists versao_leiaute_arquivo_pagfor varchar(5),
  add column if not exists densidade_gravacao_pagfor     varchar(5),
  add column if not exists codigo_ispb                   varchar(8);

-- Bank agencies.
create sequence if not exists orbek_fin.sq_agencia;
create table if not exists orbek_fin.agencia (
  sequencial_agencia double precision primary key default nextval('orbek_fin.sq_agencia'),
  codigo_banco       double precision not null,
  codigo_agencia     varchar(10) not null,
  digito_agencia     varchar(2),
  nome               varchar(100),
  endereco           varchar(150)
);

alter table orbek_fin.conta_corrente
  add column if not exists sequencial_agencia     double precision,
  add column if not exists codigo_empresa         double precision,
  add column if not exists nome                   varchar(100),
  add column if not exists identificacao_empresa  varchar(20),
  add column if not exists codigo_convenio_pagfor varchar(20),
  add column if not exists conta_complementar     varchar(20);

-- 'J' legal person, 'F' natural person.
alter table orbek_fis.empresa add column if not exists tipo_pessoa varchar(1) default 'J';

alter table orbek_mat.fornecedor
  add column if not exists tipo_pessoa varchar(1),
  add column if not exists cgc         varchar(20),
  add column if not exists endereco    varchar(150),
  add column if not exists bairro      varchar(60),
  add column if not exists cidade      varchar(60),
  add column if not exists cep         varchar(10),
  add column if not exists uf          varchar(2);

-- Discount, addition and file columns of a payable title read by the remittance writers.
alter table orbek_fin.titulo_pagar
  add column if not exists numero_titulo_banco varchar(30),
  add column if not exists tipo_desconto       varchar(1),
  add column if not exists desconto            double precision,
  add column if not exists desconto_diario     double precision,
  add column if not exists despesas            double precision,
  add column if not exists abatimento          double precision,
  add column if not exists multa               double precision,
  add column if not exists mora_diaria         double precision,
  add column if not exists data_desconto       timestamp(0),
  add column if not exists observacao_pagfor   varchar(200);

-- Payment parameters of a paying account. sequencial_paga_eletronico counts the remittances sent.
create table if not exists orbek_fin.parametro_pagamento_eletronico (
  sequencial_conta_corrente  double precision primary key,
  quantidade_aprovacao       double precision,
  tipo_baixa                 varchar(1),
  codigo_especie_movimento   varchar(5),
  historico_bancario         double precision,
  diretorio_arquivo_remessa  varchar(250),
  diretorio_arquivo_retorno  varchar(250),
  numero_pagamento           double precision,
  sequencial_paga_eletronico double precision
);

create sequence if not exists orbek_fin.sq_pagamento_eletronico;

-- Payment batches. tipo 'E' electronic; situacao 'A' approved (ready to send), 'E' sent;
-- nome_arquivo the plain name of the remittance file; remessa_pix 1 = PIX batch.
create table if not exists orbek_fin.pagamento_eletronico (
  sequencial_pagamento      double precision primary key,
  numero_pagamento          double precision,
  codigo_empresa            double precision not null,
  sequencial_conta_corrente double precision not null,
  data_pagamento            timestamp(0) not null,
  tipo                      varchar(1) not null default 'E',
  situacao                  varchar(1) not null default 'A',
  nome_arquivo              varchar(30),
  remessa_pix               double precision not null default 0
);
create index if not exists pagamento_eletronico_data on orbek_fin.pagamento_eletronico (data_pagamento);

create sequence if not exists orbek_fin.sq_titulo_pagar_modalidade;

-- Payment instruction of a payable title: how and to whom it is paid (a title may be split over
-- several, each with its value).
create table if not exists orbek_fin.titulo_pagar_modalidade (
  id_titulo_pagar_modalidade double precision primary key default nextval('orbek_fin.sq_titulo_pagar_modalidade'),
  sequencial_titulo_pagar    double precision not null references orbek_fin.titulo_pagar on delete cascade,
  modalidade_pagamento       varchar(2),
  descricao_modalidade       varchar(100),
  valor                      double precision,
  tipo_documento             varchar(3),
  finalidade_doc             varchar(5),
  tipo_conta                 varchar(2),
  indicativo_forma_pagamento varchar(2),
  codigo_banco               double precision,
  razao_social_favorecido    varchar(100),
  tipo_pessoa_favorecido     varchar(1),
  valor_documento            double precision,
  digito_codigo_barra        double precision,
  nosso_numero               varchar(20),
  carteira                   double precision,
  fator_vencimento           double precision,
  campo_livre                varchar(25),
  instrucao                  varchar(40),
  codigo_indice              double precision,
  codigo_rastreamento        varchar(30),
  codigo_motivo_alegacao     varchar(5),
  reconhecimento_divida      varchar(1),
  moeda                      varchar(5),
  tipo_chave                 varchar(2),
  chave_pix                  varchar(100),
  pix_qrcode                 varchar(500),
  codigo_ispb                varchar(8),
  informacao_pix             varchar(100),
  hora_consulta_saldo        timestamp(0)
);
create index if not exists titulo_pagar_modalidade_titulo on orbek_fin.titulo_pagar_modalidade (sequencial_titulo_pagar);

create sequence if not exists orbek_fin.sq_item_pagamento_eletronico;

-- Payable titles of a batch; data_envio when its file was sent; retorno stays empty until the
-- bank's return is read ('O' once a return confirmed the payment).
create table if not exists orbek_fin.item_pagamento_eletronico (
  sequencial_item_pagamento  double precision primary key default nextval('orbek_fin.sq_item_pagamento_eletronico'),
  sequencial_pagamento       double precision not null references orbek_fin.pagamento_eletronico on delete cascade,
  sequencial_titulo_pagar    double precision not null references orbek_fin.titulo_pagar on delete cascade,
  id_titulo_pagar_modalidade double precision references orbek_fin.titulo_pagar_modalidade,
  data_envio                 timestamp(0),
  retorno                    varchar(10)
);
create index if not exists item_pagamento_eletronico_titulo on orbek_fin.item_pagamento_eletronico (sequencial_titulo_pagar);
create index if not exists item_pagamento_eletronico_lote on orbek_fin.item_pagamento_eletronico (sequencial_pagamento);
create index if not exists item_pagamento_eletronico_modalidade
  on orbek_fin.item_pagamento_eletronico (id_titulo_pagar_modalidade);

create sequence if not exists orbek_fin.sq_item_pagamento_transf;

-- Transfers of a batch from the paying account to another account of the company's group.
create table if not exists orbek_fin.item_pagamento_transferencia (
  id_item_pagamento_transf  double precision primary key,
  sequencial_pagamento      double precision not null references orbek_fin.pagamento_eletronico on delete cascade,
  sequencial_conta_destino  double precision not null,
  valor                     double precision not null,
  documento                 varchar(20),
  complemento               varchar(40),
  tipo_documento            varchar(3),
  modalidade_pagamento      varchar(2),
  finalidade_doc            varchar(5),
  tipo_conta                varchar(2),
  retorno                   varchar(1)
);
create index if not exists item_pagamento_transferencia_lote on orbek_fin.item_pagamento_transferencia (sequencial_pagamento);

-- Validation log of the remittance writers: one row per failed check; shared by all sessions.
create table if not exists orbek_fin.log_remessa_pagfor (
  sequencial_titulo_pagar double precision,
  codigo_fornecedor       double precision,
  observacao              varchar(500)
);

-- The banks' occurrence codes of payment returns.
create table if not exists orbek_fin.ocorrencia_retorno (
  codigo_banco    double precision not null,
  digito_bancario varchar(5) not null,
  descricao       varchar(200),
  primary key (codigo_banco, digito_bancario)
);

-- A tax id in the 15-character form of the payment files: without '-', '.', '/', all but its last
-- two digits right-padded with '0' to 13, then the last two.
create or replace function orbek_fin.cpf_15(documento text) returns text
language sql immutable as $$
  select case when d is null or length(d) < 2 then d
              else rpad(substr(d, 1, length(d) - 2), 13, '0') || substr(d, length(d) - 1, 2) end
    from (select translate(documento, '-./', '') d) x
$$;

-- The batches as the payment screen lists them: the batch with its company, account and bank.
create or replace view orbek_fin.v_pagamento_eletronico as
select p.sequencial_pagamento, p.numero_pagamento, p.codigo_empresa, e.razao_social razao_social_empresa,
       p.sequencial_conta_corrente, c.numero_conta, c.digito digito_conta, a.codigo_agencia, b.codigo_banco,
       b.nome_banco, b.leiaute_pagfor, p.data_pagamento, p.tipo, p.situacao, p.nome_arquivo, p.remessa_pix,
       (select coalesce(sum(m.valor), 0)
          from orbek_fin.item_pagamento_eletronico i
          join orbek_fin.titulo_pagar_modalidade m on m.id_titulo_pagar_modalidade = i.id_titulo_pagar_modalidade
         where i.sequencial_pagamento = p.sequencial_pagamento)
     + (select coalesce(sum(t.valor), 0)
          from orbek_fin.item_pagamento_transferencia t
         where t.sequencial_pagamento = p.sequencial_pagamento) valor_total
  from orbek_fin.pagamento_eletronico p
  join orbek_fis.empresa e on e.codigo_empresa = p.codigo_empresa
  join orbek_fin.conta_corrente c on c.sequencial_conta_corrente = p.sequencial_conta_corrente
  left join orbek_fin.agencia a on a.sequencial_agencia = c.sequencial_agencia
  left join orbek_fin.banco b on b.codigo_banco = coalesce(a.codigo_banco, c.codigo_banco);
