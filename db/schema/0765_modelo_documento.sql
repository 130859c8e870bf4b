-- Document models (contracts, declarations, commitment terms): the word-processor file or report
-- template, its data statements and the parameters the printing dialog asks; the document groups
-- that say which logins may use a model; the declarations a carrier prints for a service taker;
-- the freight letters and trip fuel rows of a CT-e, and the incoming note a freight letter gets.

-- Document groups and their members: a login may use a model whose folder belongs to a group of
-- which it is a member (usuario compared, trimmed and in capitals, with the session's login).
create table if not exists orbek.grupo_documento (
  id_grupo_documento double precision primary key,
  descricao          varchar(100)
);
create table if not exists orbek.grupo_documento_pasta (
  id_grupo_documento_pasta double precision not null,
  id_grupo_documento       double precision not null references orbek.grupo_documento,
  primary key (id_grupo_documento_pasta, id_grupo_documento)
);
create table if not exists orbek.grupo_documento_usuario (
  id_grupo_documento double precision not null references orbek.grupo_documento,
  usuario            varchar(128) not null,
  primary key (id_grupo_documento, usuario)
);

-- One row per model: tipo 'R' a report template (text format of the report layer, found by its
-- descricao), anything else a word-processor file (DOCX or ODT) written as nome_arquivo.
create table if not exists orbek.modelo_documento (
  id_modelo_documento      double precision primary key,
  descricao                varchar(200) not null,
  nome_arquivo             varchar(200),
  modelo                   bytea,
  tipo                     varchar(1),
  id_grupo_documento_pasta double precision
);

-- The model's statements: nome names the data set (placeholders, pipelines); a detail statement
-- names its master; pesquisa 1 marks a parameter's lookup statement.
create table if not exists orbek.modelo_documento_query (
  id_modelo_documento_query double precision primary key,
  id_modelo_documento       double precision not null references orbek.modelo_documento on delete cascade,
  nome                      varchar(30) not null,
  comando_sql               text not null,
  id_query_master           double precision,
  pesquisa                  double precision default 0
);
create index if not exists modelo_documento_query_modelo on orbek.modelo_documento_query (id_modelo_documento);

-- The parameters the printing dialog asks for a model (tipo 'Caracter', 'Numérico', 'Data' or
-- 'Lista de Valores'); ordem orders the panel and is the IN-list key of a list parameter.
create table if not exists orbek.modelo_documento_parametro (
  id_modelo_documento       double precision not null references orbek.modelo_documento on delete cascade,
  nome                      varchar(30) not null,
  label                     varchar(60),
  tipo                      varchar(30),
  valor_default             varchar(200),
  tamanho                   double precision default 100,
  ordem                     double precision,
  pesquisa_descricao        double precision default 0,
  parametro_interno         double precision default 0,
  id_modelo_documento_query double precision references orbek.modelo_documento_query,
  primary key (id_modelo_documento, nome)
);

-- Whether the session's login may use the model.
create or replace function orbek.modelo_documento_permitido(p_id_modelo double precision) returns boolean
language sql stable set search_path = pg_catalog, pg_temp as $$
  select exists (select 1
                   from orbek.modelo_documento m
                   join orbek.grupo_documento_pasta p on p.id_grupo_documento_pasta = m.id_grupo_documento_pasta
                   join orbek.grupo_documento_usuario u on u.id_grupo_documento = p.id_grupo_documento
                  where m.id_modelo_documento = p_id_modelo
                    and upper(trim(u.usuario)) = upper(session_user))
$$;

-- The models, their statements, parameters and groups are kept by administrators: the printing
-- screens only read them (and a model's statements are run read-only).
do $$
declare t text;
begin
  foreach t in array array['orbek.grupo_documento', 'orbek.grupo_documento_pasta', 'orbek.grupo_documento_usuario',
                           'orbek.modelo_documento', 'orbek.modelo_documento_query',
                           'orbek.modelo_documento_parametro'] loop
    if to_regclass(t) is not null then
      execute format('revoke insert, update, delete, truncate on %s from orbek_user', t);
      execute format('grant insert, update, delete on %s to orbek_admin', t);
    end if;
  end loop;
end $$;

-- The declarations a carrier (the company) prints for a service taker.
create table if not exists orbek_ven.documentos_transportadora (
  codigo_empresa      double precision not null,
  id_entidade         double precision not null,
  id_modelo_documento double precision not null references orbek.modelo_documento,
  primary key (codigo_empresa, id_entidade, id_modelo_documento)
);
revoke insert, update, delete, truncate on orbek_ven.documentos_transportadora from orbek_user;
grant insert, update, delete on orbek_ven.documentos_transportadora to orbek_admin;

-- The company's contract model of a subcontracted trip and its commitment-term model.
alter table orbek_ven.parametros
  add column if not exists id_modelo_documento_contrato   double precision,
  add column if not exists id_documento_termo_compromisso double precision;

-- The CT-e a substitute CT-e replaces; the trip's subcontracting and its subcontracted carrier.
alter table orbek_fis.cte add column if not exists id_cte_substituido double precision;
alter table orbek_fis.cte_viagem
  add column if not exists subcontratacao                 double precision default 0,
  add column if not exists sequencial_transportadora_sub double precision;

-- The freight letters (the freight-letter print's table; the documents add the letter's freight
-- value). The trip's fuel orders are the fuel-order report's table.
alter table orbek_fis.cte_carta_frete add column if not exists valor_frete double precision;

-- The incoming note of a freight letter: at most one per letter.
alter table orbek_mat.nota_entrada add column if not exists sequencial_carta_frete double precision;
create unique index if not exists nota_entrada_carta_frete on orbek_mat.nota_entrada (sequencial_carta_frete)
  where sequencial_carta_frete is not null;

-- The incoming notes of a CT-e's freight letters: one for each letter that has none yet (a letter
-- with a note is left as it is). No commit: the caller's unit decides.
create or replace function pkg_cte.gerar_nota_entrada_carta_frete(p_id_cte double precision) returns void
language plpgsql as $$
declare r record;
begin
  for r in select cf.sequencial_carta_frete, cf.valor_frete, c.codigo_empresa
             from orbek_fis.cte_carta_frete cf
             join orbek_fis.cte c on c.id_cte = cf.id_cte
            where cf.id_cte = p_id_cte
              and not exists (select 1 from orbek_mat.nota_entrada n
                               where n.sequencial_carta_frete = cf.sequencial_carta_frete)
            order by cf.sequencial_carta_frete loop
    insert into orbek_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, data_entrada, valor_total,
                                        sequencial_carta_frete)
    values (nextval('orbek_mat.sq_nota_entrada'), r.codigo_empresa, localtimestamp(0), r.valor_frete,
            r.sequencial_carta_frete)
    on conflict do nothing;
  end loop;
end $$;

-- The office suite's program that turns merged documents into PDF for printing (a name found on
-- the workstation's path, or a full path); empty: "soffice" or "libreoffice", when installed.
alter table orbek.config_orbek add column if not exists editor_texto_documentos varchar(200);
