-- Transmission of electronic notes: what the manager's answers leave on a note (the login that
-- sent it, the authorisation's protocol and date, the authorised XML, the emission form's
-- contingency data), the package routines the send calls, the items of a regenerated note, the
-- manifests that carry a note, and the lookups of the invoicing undo's webhook.

alter table orbek_nfe.nota_fiscal
  add column if not exists usuario_transmissao        varchar(128),
  add column if not exists data_autorizacao           timestamp(0),
  add column if not exists numero_protocolo           varchar(20),
  add column if not exists arquivo_nfe                text,
  add column if not exists data_contingencia          timestamp(0),
  add column if not exists justificativa_contingencia varchar(256);
create index if not exists nota_fiscal_epec on orbek_nfe.nota_fiscal (codigo_empresa)
  where situacao = 'P' and forma_emissao = 4;

-- The login that put a note into a batch is the session's own, whatever the statement sends.
create or replace function orbek_nfe.carimba_usuario_transmissao() returns trigger
language plpgsql set search_path = pg_catalog, pg_temp as $$
begin
  if new.usuario_transmissao is distinct from old.usuario_transmissao and new.usuario_transmissao is not null
     and not orbek.pelo_superusuario() then
    new.usuario_transmissao := trim(session_user);
  end if;
  return new;
end $$;
drop trigger if exists nota_fiscal_usuario_transmissao on orbek_nfe.nota_fiscal;
create trigger nota_fiscal_usuario_transmissao before update of usuario_transmissao on orbek_nfe.nota_fiscal
  for each row execute function orbek_nfe.carimba_usuario_transmissao();

-- ---- Package routines of the send (no commit: the caller's unit decides) ----

-- The emission form of a note and its contingency data: a contingency form keeps the moment it was
-- chosen and its justification; the normal form (1) clears both.
create or replace function pkg_nota_fiscal.setarformaemissao(p_id_nota_fiscal double precision,
                                                             p_forma_emissao double precision,
                                                             p_justificativa varchar)
returns void
language plpgsql as $$
begin
  if p_forma_emissao is null or p_forma_emissao not in (1, 4, 5, 6, 7, 8) then
    raise exception 'Forma de emissão inválida: %.', coalesce(p_forma_emissao::text, 'nula');
  end if;
  if p_forma_emissao <> 1 and coalesce(trim(p_justificativa), '') = '' then
    raise exception 'Informe o motivo da contingência da nota %.', p_id_nota_fiscal;
  end if;
  update orbek_nfe.nota_fiscal
     set forma_emissao = p_forma_emissao,
         data_contingencia = case when p_forma_emissao = 1 then null else localtimestamp(0) end,
         justificativa_contingencia = case when p_forma_emissao = 1 then null else left(trim(p_justificativa), 256) end
   where id_nota_fiscal = p_id_nota_fiscal;
  if not found then
    raise exception 'Nota fiscal eletrônica % não encontrada.', p_id_nota_fiscal;
  end if;
end $$;

-- The carrier rule of a note sent: a note that names a carrier must name a registered entity.
create or replace function pkg_nota_fiscal.validaregratransportadora(p_id_nota_fiscal double precision)
returns void
language plpgsql as $$
declare
  v_transportadora double precision;
begin
  select id_entidade_transportadora into v_transportadora from orbek_nfe.nota_fiscal
   where id_nota_fiscal = p_id_nota_fiscal;
  if not found then
    raise exception 'Nota fiscal eletrônica % não encontrada.', p_id_nota_fiscal;
  end if;
  if v_transportadora is not null
     and not exists (select 1 from orbek_ven.entidade e where e.id_entidade = v_transportadora) then
    raise exception 'A transportadora % da nota % não está cadastrada.', v_transportadora, p_id_nota_fiscal;
  end if;
end $$;

-- A note the authority denied.
create or replace function pkg_nota_fiscal.denegar_nfe_facade(p_id_nota_fiscal double precision)
returns void
language plpgsql as $$
begin
  update orbek_nfe.nota_fiscal set situacao = 'G' where id_nota_fiscal = p_id_nota_fiscal;
  if not found then
    raise exception 'Nota fiscal eletrônica % não encontrada.', p_id_nota_fiscal;
  end if;
end $$;

-- ---- Items of an electronic note ----

-- An item of the note knows the origin row it was made from.
alter table orbek_nfe.item_nota
  add column if not exists origem_item         varchar(3),
  add column if not exists sequencial_item     double precision;
create unique index if not exists item_nota_origem on orbek_nfe.item_nota (origem_item, sequencial_item)
  where sequencial_item is not null;
create sequence if not exists orbek_nfe.sq_item_nota start with 100000;

create schema if not exists pkg_item_nota;

-- Creates or refreshes the electronic item of an origin item (its electronic note must exist):
-- "ES" an incoming item (orbek_mat.item_entrada). The other origins' item tables come with their
-- notes' issues: they are refused, never regenerated half. Returns the item's id.
create or replace function pkg_item_nota.gerar_item_nfe(p_item double precision, p_origem varchar,
                                                        p_flag double precision default 0)
returns double precision
language plpgsql as $$
declare
  v_nota     double precision;
  v_material double precision;
  v_qtd      double precision;
  v_id       double precision;
begin
  if p_origem <> 'ES' then
    raise exception 'A geração dos itens de origem % ainda não está disponível nesta versão.', p_origem;
  end if;
  select ne.id_nota_fiscal, ie.codigo_material, ie.quantidade into v_nota, v_material, v_qtd
    from orbek_mat.item_entrada ie
    join orbek_mat.nota_entrada ne on ne.sequencial_nota_entrada = ie.sequencial_nota_entrada
   where ie.sequencial_item_entrada = p_item;
  if not found then
    raise exception 'Item de entrada % não encontrado.', p_item;
  end if;
  if v_nota is null then
    raise exception 'A nota do item de entrada % não tem nota fiscal eletrônica.', p_item;
  end if;
  select id_item_nota into v_id from orbek_nfe.item_nota where origem_item = p_origem and sequencial_item = p_item;
  if v_id is null then
    v_id := nextval('orbek_nfe.sq_item_nota');
    insert into orbek_nfe.item_nota (id_item_nota, id_nota_fiscal, origem_item, sequencial_item)
    values (v_id, v_nota, p_origem, p_item);
  end if;
  update orbek_nfe.item_nota set id_nota_fiscal = v_nota, codigo_produto = trunc(v_material)::bigint::text,
                                 quantidade = v_qtd
   where id_item_nota = v_id;
  return v_id;
end $$;

-- The origin items of a note, by its origin (the items gerar_item_nfe refreshes).
create or replace function pkg_item_nota.itens_origem(p_sequencial_nota double precision, p_origem varchar)
returns setof double precision
language plpgsql stable as $$
begin
  if p_origem = 'ES' then
    return query select ie.sequencial_item_entrada from orbek_mat.item_entrada ie
                  where ie.sequencial_nota_entrada = p_sequencial_nota order by ie.sequencial_item_entrada;
  elsif p_origem in ('F', 'A', 'FEA', 'FE', 'FEM', 'DS', 'DE') then
    raise exception 'A regeneração dos itens de origem % ainda não está disponível nesta versão.', p_origem;
  else
    raise exception 'Origem de nota fiscal não prevista: %.', p_origem;
  end if;
end $$;

-- ---- Manifests that carry a note or a freight document ----

create table if not exists orbek_nfe.mdfe (
  id_mdfe          double precision primary key,
  codigo_empresa   double precision,
  numero_documento double precision,
  situacao         varchar(2) default 'D'
);
create table if not exists orbek_nfe.mdfe_documento (
  id_mdfe_documento double precision primary key,
  id_mdfe           double precision not null references orbek_nfe.mdfe on delete cascade,
  id_nota_fiscal    double precision,
  id_cte            double precision
);
create index if not exists mdfe_documento_nota on orbek_nfe.mdfe_documento (id_nota_fiscal);
create index if not exists mdfe_documento_cte on orbek_nfe.mdfe_documento (id_cte);

-- ---- What the invoicing undo's webhook asks of a loading list ----

-- An order item's account product, and the EFD item type of a material.
create table if not exists orbek_ven.conta_corrente_produto (
  id_conta_corrente_produto double precision primary key,
  sequencial_produto        double precision not null
);
create table if not exists orbek_fis.tipo_item_efd (
  id_tipo_item_efd double precision primary key,
  codigo           varchar(2) not null,
  descricao        varchar(100)
);
alter table orbek_ven.item_pedido add column if not exists id_conta_corrente_produto double precision;
alter table orbek_mat.material add column if not exists id_tipo_item_efd double precision;

-- ---- What the boleto web-service hand-off of the manager reads ----

-- A receivable title's id at the boleto web service, and a loading list's master list (the lists
-- loaded together under one).
alter table orbek_fin.titulo_receber add column if not exists id_integracao_plugboleto varchar(100);
alter table orbek_ven.romaneio add column if not exists sequencial_romaneio_mestre double precision;
