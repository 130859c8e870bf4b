-- Payable titles around the payables list: who may see which companies and species, approval
-- history, payment modalities, electronic-payment items, exchange contracts, contracts, rebate
-- occurrences, enrolments, payee accounts, bank movements and settlement types, the sales-order
-- references of a note, currency quotes and the accounting parameters.

-- ---- Extensions of registers defined elsewhere ----

-- Suppliers: trade name, tax number, kind of person, situation ("I" inactive) and bank data.
alter table orbek_mat.fornecedor
  add column if not exists nome_fantasia         varchar(200),
  add column if not exists cgc                   varchar(20),
  add column if not exists tipo_pessoa           varchar(1),
  add column if not exists situacao              varchar(1),
  add column if not exists codigo_banco          double precision,
  add column if not exists codigo_agencia        varchar(10),
  add column if not exists digito_agencia        varchar(2),
  add column if not exists conta_corrente        varchar(20),
  add column if not exists digito_conta_corrente varchar(2);

alter table orbek_fin.cliente add column if not exists tipo_pessoa varchar(1);

-- The display mask of amounts in a currency index.
alter table orbek_fin.indice add column if not exists mascara varchar(30);

-- The currency index a company keeps its titles in.
alter table orbek_fis.empresa add column if not exists codigo_indice double precision;

-- Finance parameters of a company for payable titles: whether an approved or visaed title may still
-- be changed (1), the company that pays the titles it owes, and the most days a title with a cost
-- split may run from emission to due date.
alter table orbek_fin.parametros
  add column if not exists altera_titulo_pagar            double precision,
  add column if not exists codigo_empresa_local_tit_pagar double precision,
  add column if not exists dias_vencimento_futuro_pagar   double precision;

-- 1: the employee sees every payable title; 0 or no employee row: only the titles the login created.
alter table orbek_rh.funcionario add column if not exists visualizar_titulo_pagar double precision;

-- Bank accounts of the plant: their agency.
alter table orbek_fin.conta_corrente add column if not exists codigo_agencia varchar(10);

-- ---- Companies and species of the session's login ----

-- The companies the session's login may use.
create or replace view orbek.empresas_permitidas as
  select e.codigo_empresa from orbek_fis.empresa e where orbek.permissao_empresa(e.codigo_empresa) = 1;

-- Species of title each login may use (usuario: the login in capitals).
create table if not exists orbek_fin.especie_titulo_usuario (
  id_especie_titulo double precision not null references orbek_fin.especie_titulo,
  usuario           varchar(128) not null,
  primary key (id_especie_titulo, usuario)
);
create index if not exists especie_titulo_usuario_usuario on orbek_fin.especie_titulo_usuario (usuario);

-- ---- Approval history and payment modalities ----

-- One row per approval act on a title: tipo "V" visa, "A" approval, "R" refusal.
create table if not exists orbek_fin.titulo_pagar_aprovacao (
  sequencial_titulo_pagar double precision not null references orbek_fin.titulo_pagar on delete cascade,
  tipo                    varchar(1) not null check (tipo in ('V', 'A', 'R')),
  usuario                 varchar(128),
  data                    timestamp(0)
);
create index if not exists titulo_pagar_aprovacao_titulo on orbek_fin.titulo_pagar_aprovacao (sequencial_titulo_pagar, tipo);

-- Payment modalities (orbek_fin.titulo_pagar_modalidade) and the titles of a supplier-payment batch
-- (orbek_fin.item_pagamento_eletronico) are defined with the electronic payments (0094).

-- ---- Contracts ----

-- Exchange contracts of a title in foreign currency (valor_cambio: the contracted rate).
create table if not exists orbek_fin.contrato_cambio (
  id_contrato_cambio      double precision primary key,
  sequencial_titulo_pagar double precision not null references orbek_fin.titulo_pagar on delete cascade,
  numero_contrato         varchar(30),
  data                    timestamp(0),
  valor_cambio            double precision
);
create index if not exists contrato_cambio_titulo on orbek_fin.contrato_cambio (sequencial_titulo_pagar);

-- Kinds of contract; tipo "FO" supply, "DP" deposit, "CG" working capital, others.
create table if not exists orbek_fin.tipo_contrato (
  id_tipo_contrato double precision primary key,
  tipo             varchar(2),
  descricao        varchar(100)
);

-- Contracts; codigo_fornecedor empty: a contract of no particular supplier.
create table if not exists orbek_fin.contrato (
  id_contrato       double precision primary key,
  id_tipo_contrato  double precision references orbek_fin.tipo_contrato,
  codigo_fornecedor double precision,
  numero_contrato   varchar(30),
  descricao         varchar(200)
);

-- ---- Occurrences of payable titles ----

-- Kinds of occurrence; a rebate is tipo_complemento "N", campo_modificacao "A", tipo_modificacao
-- "A" with atualiza_titulo = 1 (its complement is the amount).
create table if not exists orbek_fin.ocorrencia_pagar (
  id_ocorrencia_pagar double precision primary key,
  descricao           varchar(100),
  tipo_complemento    varchar(1),
  campo_modificacao   varchar(1),
  tipo_modificacao    varchar(1),
  atualiza_titulo     double precision
);

create sequence if not exists orbek_fin.sq_historico_ocorrencia;

-- Occurrences recorded on a title; complemento is text (an amount for rebates, "1234,50" or
-- "1234.50").
create table if not exists orbek_fin.historico_ocorrencia (
  id_historico_ocorrencia double precision primary key default nextval('orbek_fin.sq_historico_ocorrencia'),
  sequencial_titulo_pagar double precision not null references orbek_fin.titulo_pagar on delete cascade,
  id_ocorrencia_pagar     double precision not null references orbek_fin.ocorrencia_pagar,
  data                    timestamp(0),
  complemento             varchar(100),
  usuario                 varchar(128)
);
create index if not exists historico_ocorrencia_titulo on orbek_fin.historico_ocorrencia (sequencial_titulo_pagar);

-- The number of a rebate's complement ("1.234,50", "1234,50" or "1234.50"; 0 when it reads as none).
create or replace function orbek_fin.complemento_numero(p_texto varchar) returns double precision
language sql immutable as $$
  select case
           when t is null or t = '' then 0
           when t ~ '^-?[0-9.]*,[0-9]+$' then replace(replace(t, '.', ''), ',', '.')::double precision
           when t ~ '^-?[0-9]+(\.[0-9]+)?$' then t::double precision
           when t ~ '^-?[0-9.]+$' then replace(t, '.', '')::double precision
           else 0
         end
    from (select btrim(p_texto) as t) x
$$;

-- ---- Enrolments (academic titles) ----

create table if not exists orbek_acad.curso (
  id_curso       double precision primary key,
  codigo_empresa double precision,
  descricao      varchar(100)
);
create table if not exists orbek_acad.serie (
  id_serie  double precision primary key,
  id_curso  double precision references orbek_acad.curso,
  descricao varchar(100)
);
create table if not exists orbek_acad.matricula (
  numero_matricula double precision primary key,
  id_serie         double precision references orbek_acad.serie,
  nome_aluno       varchar(100)
);

-- ---- Payee accounts, agencies, bank movements, settlement types ----

-- Bank accounts of an entity's payees: the account of payee id_entidade_favorecido for payments
-- owed to id_entidade.
create table if not exists orbek_fin.conta_corrente_entidade (
  id_conta_corrente_entidade double precision primary key,
  id_entidade                double precision not null,
  id_entidade_favorecido     double precision not null,
  tipo_pessoa                varchar(1),
  cnpj_cpf                   varchar(20),
  codigo_banco               double precision,
  codigo_agencia             varchar(10),
  digito_agencia             varchar(2),
  conta_corrente             varchar(20),
  digito_conta               varchar(2)
);
create index if not exists conta_corrente_entidade_par
  on orbek_fin.conta_corrente_entidade (id_entidade, id_entidade_favorecido);

-- Bank agencies (orbek_fin.agencia) are defined with the electronic payments (0094).

-- Movements of the plant's bank accounts (especie: the kind of document, e.g. "TED", "CHQ").
create table if not exists orbek_fin.movimento_bancario (
  id_movimento_bancario     double precision primary key,
  sequencial_conta_corrente double precision,
  data                      timestamp(0),
  especie                   varchar(10),
  documento                 varchar(30),
  valor                     double precision
);

-- Settlement types: pagar = 1 for payables; tipo "B" bank, "C" cheque, "D" cash, others.
create table if not exists orbek_fin.tipo_baixa (
  codigo_tipo_baixa double precision primary key,
  descricao         varchar(100),
  pagar             double precision,
  tipo              varchar(1)
);

create sequence if not exists orbek_fin.sq_pagamento_fatura;

-- Payments of titles grouped in an invoice payment.
create table if not exists orbek_fin.pagamento_fatura (
  id_pagamento_fatura     double precision primary key default nextval('orbek_fin.sq_pagamento_fatura'),
  sequencial_titulo_pagar double precision not null references orbek_fin.titulo_pagar on delete cascade,
  data                    timestamp(0) not null,
  valor                   double precision,
  codigo_tipo_baixa       double precision
);
create index if not exists pagamento_fatura_titulo on orbek_fin.pagamento_fatura (sequencial_titulo_pagar);

-- ---- Sales orders behind an incoming note (export freight and services) ----

create table if not exists orbek_ven.ordem_venda (
  id_ordem_venda                double precision primary key,
  numero_ordem_venda            varchar(30),
  numero_referencia_frigorifico varchar(30),
  numero_referencia_cliente     varchar(30)
);
create table if not exists orbek_ven.invoice (
  id_invoice     double precision primary key,
  id_ordem_venda double precision references orbek_ven.ordem_venda
);
create table if not exists orbek_mat.nota_entrada_invoice (
  sequencial_nota_entrada double precision not null,
  id_invoice              double precision not null references orbek_ven.invoice,
  primary key (sequencial_nota_entrada, id_invoice)
);

-- ---- Currency quotes ----

-- Value of a currency index on a day.
create table if not exists orbek_fin.cotacao_indice (
  codigo_indice double precision not null references orbek_fin.indice,
  data          timestamp(0) not null,
  valor         double precision not null,
  primary key (codigo_indice, data)
);

-- The value of the index on the day: its latest quote on or before that day; 1 for the national
-- currency (config moeda_nacional) and for an index never quoted.
create or replace function orbek_fin.cotacao_indice_dia(p_codigo_indice double precision, p_data timestamp)
returns table (valor double precision)
language sql stable as $$
  select (case
            when p_codigo_indice is null
              or p_codigo_indice = (select c.moeda_nacional from orbek.config_orbek c limit 1) then 1
            else coalesce((select q.valor from orbek_fin.cotacao_indice q
                            where q.codigo_indice = p_codigo_indice and q.data <= date_trunc('day', p_data) + interval '1 day' - interval '1 second'
                            order by q.data desc limit 1), 1)
          end)::double precision
$$;

-- The same value as a number. A statement that needs it for each of many rows joins
-- cotacao_indice_dia laterally instead: the planner folds that into the statement, with no
-- function call per row.
create or replace function orbek_fin.valor_indice(p_codigo_indice double precision, p_data timestamp)
returns double precision
language sql stable as $$
  select v.valor from orbek_fin.cotacao_indice_dia(p_codigo_indice, p_data) v
$$;

-- The description of a payable title: the name of the supplier it is owed to, else of the
-- customer; empty for an unknown title.
create or replace function orbek_fin.descricao_titulo(p_sequencial_titulo_pagar double precision) returns varchar
language sql stable as $$
  select coalesce((select coalesce(f.razao_social, c.nome_cliente, '')
                     from orbek_fin.titulo_pagar t
                     left join orbek_mat.fornecedor f on f.codigo_fornecedor = t.codigo_fornecedor
                     left join orbek_fin.cliente c on c.codigo_cliente = t.codigo_cliente
                    where t.sequencial_titulo_pagar = p_sequencial_titulo_pagar), '')::varchar
$$;

-- ---- Accounting parameters ----

-- Named accounting parameters (valor_n a number, valor_c a text), e.g.
-- "p$dias_emissao_titulo_avulso": days back a manual payable title may be dated.
create table if not exists orbek_fis.parametro_contabil (
  nome    varchar(60) primary key,
  valor_n double precision,
  valor_c varchar(200)
);
