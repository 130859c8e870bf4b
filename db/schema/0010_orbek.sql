-- Schema orbek: host session hand-shake and global configuration.

-- Connection parameters the host writes before calling DBSync; the library reads and deletes them.
create table if not exists orbek.orbek_session (
  name    varchar(100) not null,
  c_value varchar(4000),
  n_value double precision
);

-- The single configuration row of the installation; later areas add their columns here.
create table if not exists orbek.config_orbek (
  id_config_orbek integer primary key default 1 check (id_config_orbek = 1)
);

-- Configuration keys read by name (one column each); the reading screen gives each its meaning.
alter table orbek.config_orbek
  add column if not exists calculo_faturamento          varchar(30),
  add column if not exists codigo_pais_empresa          double precision,
  add column if not exists plano_contas_unificado       double precision,
  add column if not exists moeda_nacional               double precision,
  add column if not exists moeda_estrangeira1           double precision,
  add column if not exists moeda_estrangeira2           double precision,
  add column if not exists utiliza_replicacao_dados     double precision,
  add column if not exists utiliza_academico            double precision,
  add column if not exists integracao_zuva              double precision,
  add column if not exists empenho_a_vista              varchar(30),
  add column if not exists empenho_a_prazo              varchar(30),
  add column if not exists grupo_empenho                varchar(30),
  add column if not exists layout_romaneio_ordem_compra varchar(30),
  add column if not exists utiliza_empresa_local        double precision,
  add column if not exists gerar_titulo_frete_ctrc      double precision,
  add column if not exists layout_pesagem_carcaca       varchar(30),
  add column if not exists imprime_duplicata            varchar(100),
  add column if not exists imprime_nota_servico_gado    varchar(100),
  add column if not exists imprime_guia_transito        varchar(100),
  add column if not exists imprime_certificado_inspecao varchar(100),
  add column if not exists imprime_nota_saida           varchar(100),
  add column if not exists imprime_nota_saida_avulsa    varchar(100),
  add column if not exists imprime_nota_entrada_gado    varchar(100),
  add column if not exists imprime_ctrc                 varchar(100),
  add column if not exists gera_doc_sequencial_bancario double precision,
  add column if not exists emitente_default             double precision,
  add column if not exists conta_corrente_titulo_receber double precision,
  add column if not exists data_sistema_custo_ne        timestamp(0),
  add column if not exists aprovacao_pagamento          double precision,
  add column if not exists controla_lucro_perda         double precision,
  add column if not exists calculo_multa                varchar(30),
  add column if not exists calculo_mora                 varchar(30),
  add column if not exists ativa_log_auditoria          double precision,
  add column if not exists visualiza_numero_complemento double precision,
  add column if not exists valor_liquido_total_nota     double precision,
  add column if not exists valor_unitario_tabela_preco  varchar(10),
  add column if not exists validar_cnpj_cpf             double precision,
  add column if not exists utiliza_leitor_cheque        double precision,
  add column if not exists metodo_pis_cofins            varchar(30),
  add column if not exists gera_faturamento_ordem_compra double precision,
  add column if not exists forma_faturamento            varchar(30),
  add column if not exists faturamento_manual           double precision,
  add column if not exists controla_formulario          double precision,
  add column if not exists codigo_cooperativa           double precision,
  add column if not exists utiliza_objeto_custo_entrada double precision,
  add column if not exists utiliza_tabela_preco         double precision,
  add column if not exists utiliza_rastreabilidade      double precision,
  add column if not exists utiliza_ordem_recebimento    double precision,
  add column if not exists recibo_titulo_pagar          double precision,
  add column if not exists limite_itens_pedido          double precision,
  add column if not exists imprime_recibo_pagar         varchar(30),
  add column if not exists filtra_agente_titulo_receber double precision,
  add column if not exists exportacao_frete             double precision,
  add column if not exists documento_nota_entrada       double precision,
  add column if not exists deduz_adiantamento_nota_gado double precision;

-- Audit trail of screen actions (written when ativa_log_auditoria = 0).
create table if not exists orbek.log_orbek (
  usuario    varchar(128),
  data       timestamp(0),
  form       varchar(100),
  action     varchar(30),
  observacao varchar(4000)
);
create index if not exists log_orbek_data on orbek.log_orbek (data);

-- Insert, update and delete rights of a login (1 = denied); a login without a row has every right.
create table if not exists orbek.direito_usuario (
  username  varchar(128) primary key,
  no_insert double precision not null default 0,
  no_update double precision not null default 0,
  no_delete double precision not null default 0
);

-- The installation's database name.
create or replace view orbek.parameters as select current_database()::varchar(128) as name;

-- Key of the current database session: the backend id plus its start time, so a key is never
-- reused by a later session that happens to get the same backend id. Work tables private to a
-- session default their key column to it.
create or replace function orbek.id_sessao() returns varchar
language sql stable as $$
  select coalesce(pg_backend_pid()::text || '.' ||
                  (select to_char(a.backend_start, 'YYYYMMDDHH24MISSUS')
                     from pg_stat_get_activity(pg_backend_pid()) a), pg_backend_pid()::text)
$$;

-- Notification queue: the library writes rows with enviado = 0, an outside sender sends them.
create table if not exists orbek.processo_notificacao (
  id_processo_notificacao double precision primary key,
  descricao               varchar(200),
  remetente_default       varchar(200)
);

-- Canned subjects and messages of a process, with placeholders such as <EMPRESA_CNPJ>.
create table if not exists orbek.auto_texto (
  id_auto_texto           double precision primary key,
  id_processo_notificacao double precision references orbek.processo_notificacao,
  assunto                 varchar(500),
  mensagem                text
);

create sequence if not exists orbek.sq_notificacao;
create table if not exists orbek.notificacao (
  id_notificacao          double precision primary key,
  id_processo_notificacao double precision,
  data_criacao            timestamp(0),
  usuario_criacao         varchar(128),
  tipo                    varchar(1),
  remetente               varchar(500),
  destinatario            varchar(4000),
  assunto                 varchar(500),
  mensagem                text,
  enviado                 double precision not null default 0,
  tabela                  varchar(100),
  chave                   varchar(100),
  codigo_empresa          double precision
);
create index if not exists notificacao_enviado on orbek.notificacao (enviado);

create sequence if not exists orbek.sq_notificacao_anexo;
create table if not exists orbek.notificacao_anexo (
  id_notificacao_anexo double precision primary key,
  id_notificacao       double precision not null references orbek.notificacao on delete cascade,
  anexo                bytea,
  nome_arquivo         varchar(500)
);
create index if not exists notificacao_anexo_notificacao on orbek.notificacao_anexo (id_notificacao);

-- IN-lists that screens hand to their statements ("... in (select numero from orbek.clausula_in
-- where chave = 9)"). The rows belong to the database session that wrote them: they are kept under
-- the session's key, and the view orbek.clausula_in shows, takes and deletes only the current
-- session's rows, so two sessions using the same list number never see or clear each other's.
create table if not exists orbek.clausula_in_sessao (
  sessao   varchar(40) not null default orbek.id_sessao(),
  chave    integer not null,
  numero   double precision,
  data     timestamp(0),
  caracter varchar(4000)
);
create index if not exists clausula_in_sessao_chave on orbek.clausula_in_sessao (sessao, chave);
create or replace view orbek.clausula_in as
  select chave, numero, data, caracter
    from orbek.clausula_in_sessao
   where sessao = orbek.id_sessao();

-- Companies a login may work with. A login without any row may use every company; once it has
-- rows, only the companies listed.
create table if not exists orbek.usuario_empresa (
  username       varchar(128) not null,
  codigo_empresa double precision not null,
  primary key (username, codigo_empresa)
);

-- 1 when the session's login may use the company, else 0.
create or replace function orbek.permissao_empresa(p_codigo_empresa double precision) returns integer
language sql stable as $$
  select case
           when not exists (select 1 from orbek.usuario_empresa u where u.username = upper(session_user)) then 1
           when exists (select 1 from orbek.usuario_empresa u
                         where u.username = upper(session_user) and u.codigo_empresa = p_codigo_empresa) then 1
           else 0
         end
$$;

-- A CNPJ written "99.999.999/9999-99" from its digits (left-padded with zeros to 14); null for
-- a text without digits.
create or replace function orbek.formata_cnpj(p_cnpj varchar) returns varchar
language sql immutable as $$
  select case when s.digitos = '' then null
              else substr(x.d, 1, 2) || '.' || substr(x.d, 3, 3) || '.' || substr(x.d, 6, 3) || '/' ||
                   substr(x.d, 9, 4) || '-' || substr(x.d, 13, 2) end
    from (select regexp_replace(coalesce(p_cnpj, ''), '[^0-9]', '', 'g') as digitos) s,
         lateral (select right(lpad(s.digitos, 14, '0'), 14) as d) x
$$;
