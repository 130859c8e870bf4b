-- Electronic cargo manifests (MDF-e, model 58): the header, what it carries and where, the road
-- modal (vehicles, drivers, tolls, CIOT, contractors), insurance and the freight payment. The rows
-- are made by the loading-list screens; the document manager screen composes, sends and follows
-- them.

create sequence if not exists orbek_fis.sq_mdfe;
-- One batch number per send of manifests.
create sequence if not exists orbek_fis.sq_mdfe_numero_lote;

create table if not exists orbek_fis.mdfe (
  id_mdfe                     double precision primary key,
  codigo_empresa              double precision not null,
  modelo                      varchar(2) default '58',
  serie                       varchar(3) default '1',
  numero_mdfe                 double precision,
  chave_acesso                varchar(44),
  chave_acesso_digito         varchar(1),
  -- D typing, P processing, A authorised, C cancelled, G denied, E closed
  situacao_mdfe               varchar(1) not null default 'D',
  forma_emissao               smallint not null default 1,
  contingencia_data           timestamp(0),
  contingencia_justificativa  varchar(256),
  tipo_ambiente               smallint default 2,
  -- 1 carrier of cargo, 2 own cargo, 3 own cargo with CT-e globalised
  tipo_emitente               smallint default 2,
  -- ETC, TAC, CTC or none
  tipo_transportador          varchar(3),
  modalidade_transporte       smallint default 1,
  data_emissao                timestamp(0) default localtimestamp(0),
  processo_emissao            varchar(1) default '0',
  processo_emissao_versao     varchar(20) default '3.00',
  uf_carregamento_inicial     varchar(2),
  uf_descarregamento_final    varchar(2),
  valor_total_carga           double precision,
  peso_bruto_total            double precision,
  -- 01 kilograms, 02 tonnes
  total_unidade_medida_carga  varchar(2) default '01',
  informacao_fisco            varchar(2000),
  informacao_complementar     varchar(5000),
  tipo_carga                  smallint,
  produto_predominante        varchar(120),
  cean                        varchar(14),
  id_classificacao_fiscal     double precision,
  cep_inicial                 varchar(10),
  cep_final                   varchar(10),
  rntrc                       varchar(20),
  tipo_rodado                 varchar(2),
  tipo_carroceria             varchar(2),
  uf_veiculo                  varchar(2),
  sequencial_romaneio         double precision,
  -- F closed (ready to be sent), A open
  situacao_fechamento         varchar(1) not null default 'A',
  arquivo_tx2                 text,
  arquivo_mdfe                text,
  numero_protocolo            varchar(20),
  data_autorizacao            timestamp(0),
  usuario_transmissao         varchar(128)
);
-- The login that put a manifest into a batch is the session's own, whatever the statement sends.
drop trigger if exists mdfe_usuario_transmissao on orbek_fis.mdfe;
create trigger mdfe_usuario_transmissao before update of usuario_transmissao on orbek_fis.mdfe
  for each row execute function orbek_nfe.carimba_usuario_transmissao();
create unique index if not exists mdfe_chave on orbek_fis.mdfe (chave_acesso) where chave_acesso is not null;
create index if not exists mdfe_romaneio on orbek_fis.mdfe (sequencial_romaneio);

create table if not exists orbek_fis.mdfe_local_carregamento (
  id_mdfe_local_carregamento double precision primary key,
  id_mdfe                    double precision not null references orbek_fis.mdfe on delete cascade,
  codigo_cidade              double precision not null references orbek_fin.cidade
);
create table if not exists orbek_fis.mdfe_uf_percurso (
  id_mdfe_uf_percurso double precision primary key,
  id_mdfe             double precision not null references orbek_fis.mdfe on delete cascade,
  uf                  varchar(2) not null
);
-- The documents carried: modelo_tipo 1 CT-e, 2 paper CT, 3 NF-e, 4 paper NF; an electronic one
-- either linked (id_cte, id_nota_fiscal) or typed with its own key. A row without a type names an
-- unloading town only.
create table if not exists orbek_fis.mdfe_documento (
  id_mdfe_documento             double precision primary key,
  id_mdfe                       double precision not null references orbek_fis.mdfe on delete cascade,
  modelo_tipo                   smallint check (modelo_tipo between 1 and 4),
  municipio_descarregamento_id  double precision not null references orbek_fin.cidade,
  id_cte                        double precision,
  id_nota_fiscal                double precision,
  chave_acesso                  varchar(44),
  cnpj                          varchar(20),
  numero                        double precision,
  serie                         varchar(3),
  data_emissao                  date,
  valor                         double precision,
  pin                           varchar(9)
);
create index if not exists mdfe_documento_mdfe on orbek_fis.mdfe_documento (id_mdfe);
create table if not exists orbek_fis.mdfe_lacre (
  id_mdfe_lacre double precision primary key,
  id_mdfe       double precision not null references orbek_fis.mdfe on delete cascade,
  numero_lacre  varchar(20) not null
);
-- Vehicle 1 is the traction vehicle, 2 to 4 the trailers; an owner other than the emitter is an
-- entity with its own RNTRC.
create table if not exists orbek_fis.mdfe_veiculo (
  id_mdfe      double precision not null references orbek_fis.mdfe on delete cascade,
  ordem        smallint not null check (ordem between 1 and 4),
  codigo       varchar(10),
  placa        varchar(7),
  tara         double precision,
  capacidade_kg double precision,
  capacidade_m3 double precision,
  tipo_carroceria varchar(2),
  uf           varchar(2),
  id_entidade_proprietario double precision references orbek_ven.entidade,
  rntrc_proprietario       varchar(20),
  primary key (id_mdfe, ordem)
);
create sequence if not exists orbek_fis.sq_mdfe_motorista;
create table if not exists orbek_fis.mdfe_motorista (
  id_mdfe_motorista double precision primary key default nextval('orbek_fis.sq_mdfe_motorista'),
  id_mdfe           double precision not null references orbek_fis.mdfe on delete cascade,
  nome              varchar(60) not null,
  cpf               varchar(11) not null,
  -- 1 when added by a driver-inclusion event after the authorisation
  incluido_evento   smallint not null default 0
);
create table if not exists orbek_fis.mdfe_vale_pedagio (
  id_mdfe_vale_pedagio double precision primary key,
  id_mdfe              double precision not null references orbek_fis.mdfe on delete cascade,
  cnpj_fornecedor      varchar(14),
  cnpj_pagador         varchar(14),
  numero_compra        varchar(20),
  valor                double precision,
  tipo_vale            varchar(2),
  categoria_combinacao smallint
);
create table if not exists orbek_fis.mdfe_ciot (
  id_mdfe_ciot     double precision primary key,
  id_mdfe          double precision not null references orbek_fis.mdfe on delete cascade,
  ciot             varchar(12),
  cnpj_responsavel varchar(14)
);
create table if not exists orbek_fis.mdfe_contratante (
  id_mdfe_contratante    double precision primary key,
  id_mdfe                double precision not null references orbek_fis.mdfe on delete cascade,
  cpf                    varchar(11),
  cnpj                   varchar(14),
  nome                   varchar(60),
  id_estrangeiro         varchar(20),
  numero_contrato        varchar(20),
  valor_contrato_global  double precision
);
-- responsavel: 1 emitter, 2 contractor (4 and 5 the same, as typed on older screens)
create table if not exists orbek_fis.mdfe_seguro (
  id_mdfe_seguro   double precision primary key,
  id_mdfe          double precision not null references orbek_fis.mdfe on delete cascade,
  responsavel      smallint not null,
  cnpj_responsavel varchar(14),
  nome_seguradora  varchar(30),
  cnpj_seguradora  varchar(14),
  numero_apolice   varchar(20)
);
-- One row per endorsement number (a CT-e's cargo-insurance endorsement adds its number once).
create sequence if not exists orbek_fis.sq_mdfe_seguro_averbacao;
create table if not exists orbek_fis.mdfe_seguro_averbacao (
  id_mdfe_seguro_averbacao double precision primary key default nextval('orbek_fis.sq_mdfe_seguro_averbacao'),
  id_mdfe_seguro           double precision not null references orbek_fis.mdfe_seguro on delete cascade,
  numero_averbacao         varchar(60),
  unique (id_mdfe_seguro, numero_averbacao)
);
-- indicador_pagamento 0 paid at once, 1 in instalments
create table if not exists orbek_fis.mdfe_pagamento_frete (
  id_mdfe_pagamento_frete double precision primary key,
  id_mdfe                 double precision not null references orbek_fis.mdfe on delete cascade,
  id_entidade             double precision not null references orbek_ven.entidade,
  valor_contrato          double precision,
  alto_desempenho         smallint default 0,
  indicador_pagamento     smallint not null default 0,
  chave_pix               varchar(60),
  codigo_banco            varchar(5),
  codigo_agencia          varchar(10),
  digito_agencia          varchar(2),
  cnpj_ipef               varchar(14),
  valor_adiantamento      double precision,
  antecipa_adiantamento   smallint,
  tipo_antecipacao        smallint
);
create table if not exists orbek_fis.mdfe_componentes_pag_frete (
  id_mdfe_componentes_pag_frete double precision primary key,
  id_mdfe_pagamento_frete       double precision not null references orbek_fis.mdfe_pagamento_frete on delete cascade,
  tipo_componente               smallint not null,
  valor                         double precision,
  descricao                     varchar(100)
);
create table if not exists orbek_fis.mdfe_pagamento_prazo (
  id_mdfe_pagamento_prazo double precision primary key,
  id_mdfe_pagamento_frete double precision not null references orbek_fis.mdfe_pagamento_frete on delete cascade,
  data_vencimento         date not null,
  valor                   double precision
);

-- The freight components a payment may hold.
create or replace view orbek_fis.v_tipo_componente_frete as
  select * from (values (1::smallint, 'Vale Pedágio'), (2::smallint, 'Impostos, taxas e contribuições'),
                        (3::smallint, 'Despesas (bancárias, meios de pagamento, outras)'), (99::smallint, 'Outros'))
           as t(codigo, descricao);

-- The events' columns: cancellation, closing, and the entity of a driver added by an event.
alter table orbek_fis.mdfe
  add column if not exists numero_protocolo_cancelamento varchar(20),
  add column if not exists justificativa_cancelamento    varchar(255),
  add column if not exists usuario_cancelamento          varchar(128),
  add column if not exists data_cancelamento             timestamp(0),
  add column if not exists xml_cancelamento              text,
  add column if not exists data_encerramento             timestamp(0),
  add column if not exists numero_protocolo_encerramento varchar(20),
  add column if not exists usuario_encerramento          varchar(128);
alter table orbek_fis.mdfe_motorista add column if not exists id_entidade double precision;

-- The IBGE code of a town: its own column, else the town's code when it is one (registered towns
-- below 10000000 carry the IBGE code as their code).
create or replace function orbek_fis.codigo_ibge_cidade(p_codigo_cidade double precision) returns varchar
language sql stable as $$
  select coalesce(nullif(trim(c.codigo_municipio_ibge), ''),
                  case when c.codigo_cidade < 10000000 then to_char(c.codigo_cidade, 'FM0000000') end)
    from orbek_fin.cidade c where c.codigo_cidade = p_codigo_cidade
$$;

-- The emitter's address complement and e-mail as the documents carry them.
alter table orbek_fis.empresa
  add column if not exists complemento varchar(60),
  add column if not exists e_mail      varchar(100);

-- The manifest with its emitter (company and its town) and the counts and totals of what it
-- carries.
drop view if exists orbek_fis.v_mdfe;
create view orbek_fis.v_mdfe as
  select m.*,
         e.cgc as emitente_cnpj, e.inscricao_estadual as emitente_ie, e.razao_social as emitente_nome,
         e.nome_fantasia as emitente_fantasia, e.endereco as emitente_logradouro,
         e.numero as emitente_numero, e.complemento as emitente_complemento, e.e_mail as emitente_email,
         e.bairro as emitente_bairro, orbek_fis.codigo_ibge_cidade(e.codigo_cidade) as emitente_municipio_ibge,
         coalesce(c.nome, e.municipio) as emitente_municipio, e.cep as emitente_cep,
         coalesce(c.uf, e.uf) as emitente_uf, e.telefone as emitente_fone,
         (select count(*) from orbek_fis.mdfe_documento d where d.id_mdfe = m.id_mdfe and d.modelo_tipo = 1) as quantidade_cte,
         (select count(*) from orbek_fis.mdfe_documento d where d.id_mdfe = m.id_mdfe and d.modelo_tipo = 2) as quantidade_ct,
         (select count(*) from orbek_fis.mdfe_documento d where d.id_mdfe = m.id_mdfe and d.modelo_tipo = 3) as quantidade_nfe,
         (select count(*) from orbek_fis.mdfe_documento d where d.id_mdfe = m.id_mdfe and d.modelo_tipo = 4) as quantidade_nf
    from orbek_fis.mdfe m
    join orbek_fis.empresa e on e.codigo_empresa = m.codigo_empresa
    left join orbek_fin.cidade c on c.codigo_cidade = e.codigo_cidade;

-- The situations of a manifest and their texts.
create schema if not exists pkg_mdfe;
create or replace function pkg_mdfe.descricao_situacao(p_situacao varchar) returns varchar
language sql immutable as $$
  select case upper(trim(p_situacao))
           when 'D' then 'Digitação' when 'P' then 'Processamento' when 'A' then 'Autorizado'
           when 'E' then 'Encerrado' when 'C' then 'Cancelado' when 'G' then 'Denegado'
           else 'Desconhecida' end
$$;
create or replace function pkg_mdfe.descricao_forma_emissao(p_forma double precision) returns varchar
language sql immutable as $$
  select case when p_forma = 2 then 'CONTINGENCIA' else 'NORMAL' end
$$;

-- The FS-DA contingency key of a note (36 digits: state, emission type, the recipient's CNPJ or
-- CPF, the value in cents, the ICMS flags, the day of issue and a check digit); null when the
-- note cannot give one.
create or replace function orbek_nfe.chave_acesso_contingencia(p_id_nota_fiscal double precision)
returns varchar
language plpgsql stable as $$
declare
  v_base varchar;
  v_soma integer := 0;
  v_peso integer := 2;
  v_resto integer;
  i integer;
begin
  select substr(nf.chave_acesso, 1, 2) || to_char(coalesce(nf.forma_emissao, 1), 'FM9') ||
         lpad(regexp_replace(coalesce(d.cpf_cnpj, ''), '[^0-9]', '', 'g'), 14, '0') ||
         lpad(to_char(round(coalesce(nf.valor_total, 0) * 100), 'FM99999999999999'), 14, '0') ||
         '22' || to_char(nf.data_emissao, 'DD')
    into v_base
    from orbek_nfe.nota_fiscal nf
    left join orbek_ven.entidade d on d.id_entidade = nf.id_entidade_dest
   where nf.id_nota_fiscal = p_id_nota_fiscal and length(trim(nf.chave_acesso)) = 44;
  if v_base is null or length(v_base) <> 35 then
    return null;
  end if;
  for i in reverse 35..1 loop
    v_soma := v_soma + substr(v_base, i, 1)::integer * v_peso;
    v_peso := case when v_peso = 9 then 2 else v_peso + 1 end;
  end loop;
  v_resto := v_soma % 11;
  return v_base || case when v_resto < 2 then '0' else (11 - v_resto)::text end;
end $$;

-- ---- Events of an authorised manifest: cancellation, closing, a further driver ----


-- The logins that cancelled or closed a manifest are the session's own, whatever the statement sends.
create or replace function pkg_mdfe.carimba_usuarios_evento() returns trigger
language plpgsql set search_path = pg_catalog, pg_temp as $$
begin
  if not orbek.pelo_superusuario() then
    if new.usuario_cancelamento is distinct from old.usuario_cancelamento and new.usuario_cancelamento is not null then
      new.usuario_cancelamento := trim(session_user);
    end if;
    if new.usuario_encerramento is distinct from old.usuario_encerramento and new.usuario_encerramento is not null then
      new.usuario_encerramento := trim(session_user);
    end if;
  end if;
  return new;
end $$;
drop trigger if exists mdfe_usuarios_evento on orbek_fis.mdfe;
create trigger mdfe_usuarios_evento before update of usuario_cancelamento, usuario_encerramento on orbek_fis.mdfe
  for each row execute function pkg_mdfe.carimba_usuarios_evento();
