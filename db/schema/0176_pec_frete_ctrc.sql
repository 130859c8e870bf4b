-- Road freight bills (CTRC): the bill, the registers its screens look up, the company's freight
-- parameters and the database side of the list's actions (cancel, return to pending, the CT-e
-- counter). The note and title generation (gera_nota) belongs to the freight titles and is not
-- here.

-- Registers the bill points to.
create sequence if not exists orbek_pec.sq_natureza_carga;
create table if not exists orbek_pec.natureza_carga (
  id_natureza_carga      double precision primary key,
  descricao              varchar(100) not null,
  inclui_titulo_pagar    double precision default 0,
  codigo_empenho_pagar   double precision,
  objeto_custo_pagar     double precision,
  codigo_empenho_receber double precision,
  objeto_custo_receber   double precision
);

-- Freight price of a company: the freight and toll values of one price id.
create sequence if not exists orbek_pec.sq_preco_frete;
create table if not exists orbek_pec.preco_frete (
  id_preco_frete double precision primary key,
  codigo_empresa double precision not null,
  descricao      varchar(100),
  valor_frete    double precision,
  valor_pedagio  double precision
);

-- A carrier's trip: its driver and plate (the bill's trip must match them, else the save asks).
create sequence if not exists orbek_ven.sq_viagem_transportadora;
create table if not exists orbek_ven.viagem_transportadora (
  id_viagem_transportadora  double precision primary key,
  sequencial_transportadora double precision,
  codigo_motorista          double precision,
  placa_veiculo             varchar(10),
  data_viagem               timestamp(0)
);

-- The vehicle's carrier registration (RNTRC), which a CT-e bill needs, and its brand.
alter table orbek_fro.equipamento
  add column if not exists rntrc     varchar(20),
  add column if not exists descricao varchar(100),
  add column if not exists marca     varchar(60);

-- The description of an asset as the lists show it.
create or replace function orbek_fro.descricao_equipamento_linha(p_codigo double precision)
returns table (descricao varchar)
language sql stable as $$
  select (coalesce(e.descricao, '') || case when e.placa is not null then ' - ' || e.placa else '' end)::varchar
    from orbek_fro.equipamento e where e.codigo_equipamento = p_codigo
$$;

-- The same text as a value (null for an unknown vehicle). A list joins the row function above
-- laterally instead: the planner turns it into a join, with no call per row.
create or replace function orbek_fro.descricao_equipamento(p_codigo double precision) returns varchar
language sql stable as $$
  select d.descricao from orbek_fro.descricao_equipamento_linha(p_codigo) d
$$;

-- What the bill's joins read of the entities, carriers, drivers and cities.
alter table orbek_ven.entidade
  add column if not exists cidade             varchar(60),
  add column if not exists inscricao_estadual varchar(30);
alter table orbek_ven.transportadora
  add column if not exists endereco varchar(200),
  add column if not exists cgc      varchar(20),
  add column if not exists telefone varchar(30);
alter table orbek_rh.funcionario
  add column if not exists id_entidade double precision,
  add column if not exists cnh         varchar(20),
  add column if not exists rg          varchar(20);
-- The ICMS situations with a reduction of the base (codigo_tipo_reducao other than 0).
alter table orbek_fis.situacao_tributaria add column if not exists codigo_tipo_reducao double precision default 0;

-- The company's freight parameters: the freight supplier and the title supplier, the bill's series
-- and observation, numbering per company (controla_ctrc_empresa 1) or shared by every company with
-- 0 or empty, CT-e issue (utiliza_cte 1) and its environment (1 production, 2 homologation), the
-- CT-e series, the order category of outgoing freight and the receivable defaults of the titles.
alter table orbek_ven.parametros
  add column if not exists fornecedor_frete             double precision,
  add column if not exists fornecedor_titulo_frete      double precision,
  add column if not exists observacao_ctrc              varchar(500),
  add column if not exists icms_pago_tomador            double precision default 0,
  add column if not exists especie_nota_frete           varchar(5),
  add column if not exists serie_nota_frete             varchar(5),
  add column if not exists controla_ctrc_empresa        double precision default 0,
  add column if not exists utiliza_cte                  double precision default 0,
  add column if not exists identificacao_ambiente_cte   double precision default 2,
  add column if not exists serie_cte                    varchar(5),
  add column if not exists categoria_frete_saida        double precision,
  add column if not exists gerar_receber_frete_terceiro double precision default 0;
-- Record 70 of the tax authority's file for the freight bills of a category.
alter table orbek_ven.categoria_pedido add column if not exists registro_70 double precision default 0;

-- The bill. situacao 'P' pending (a new bill: the insert does not write it), 'I' printed,
-- 'C' cancelled; liberado 1 released for electronic emission; situacao_cte 'D' typed, 'A'
-- authorised.
create sequence if not exists orbek_pec.sq_frete_ctrc;
create table if not exists orbek_pec.frete_ctrc (
  id_frete_ctrc                  double precision primary key,
  codigo_empresa                 double precision not null,
  numero_ctrc                    double precision,
  serie                          varchar(5),
  data_emissao                   timestamp(0),
  data_retorno                   timestamp(0),
  data_previsao_entrega          timestamp(0),
  situacao                       varchar(1) not null default 'P' check (situacao in ('P', 'I', 'C')),
  liberado                       double precision default 0,
  situacao_cte                   varchar(1) default 'D',
  tipo_conhecimento              varchar(1),
  tipo_frete                     varchar(1),
  tipo_servico                   double precision,
  tipo_viagem                    varchar(1),
  quempaga                       double precision,
  tipo_preco                     double precision,
  id_entidade_remetente          double precision,
  id_entidade_destinatario       double precision,
  id_entidade_consignatario      double precision,
  propriedade_rural_remetente    double precision default 0,
  propriedade_rural_destinatario double precision default 0,
  id_propriedade_remetente       double precision,
  id_propriedade_destinatario    double precision,
  endereco_destinatario          varchar(200),
  cidade_destinatario            varchar(60),
  uf_destinatario                varchar(2),
  endereco_consignatario         varchar(200),
  cidade_consignatario           varchar(60),
  uf_consignatario               varchar(2),
  id_cidade_coleta               double precision,
  id_cidade_entrega              double precision,
  id_natureza_carga              double precision,
  qtde_volumes                   double precision,
  especie                        varchar(30),
  peso_fatura                    double precision,
  m3_litros                      double precision,
  unidade_medida                 double precision,
  total_fatura                   double precision,
  nota_saida_transportada        double precision,
  nota_propria                   double precision,
  serie_nf_transportada          varchar(5),
  emissao_nf_transportada        timestamp(0),
  total_nf_transportada          double precision,
  modelo_nf_transportada         varchar(5),
  sequencial_nota_saida          double precision,
  codigo_veiculo                 double precision,
  marca_veiculo                  varchar(60),
  placa                          varchar(10),
  uf_placa                       varchar(2),
  id_cidade_placa                double precision,
  placa_carreta                  varchar(10),
  transportadora                 double precision,
  codigo_motorista               double precision,
  id_viagem_transportadora       double precision,
  id_preco_frete                 double precision,
  peso_frete                     double precision,
  valor_subtotal                 double precision,
  valor_sec_cat                  double precision,
  valor_despesas                 double precision,
  valor_pedagio                  double precision,
  valor_outros                   double precision,
  base_calculo                   double precision,
  aliquota                       double precision,
  valor_icms                     double precision,
  aliquota_reducao               double precision,
  situacao_tributacao_icms       varchar(5),
  valor_total                    double precision,
  codigo_natureza_operacao       double precision,
  codigo_frete                   double precision,
  empresa_origem_frete           double precision,
  numero_rntrc                   varchar(20),
  seguradora                     varchar(60),
  numero_apolice                 varchar(30),
  averbacao                      varchar(30),
  responsavel_seguro             double precision,
  observacao                     varchar(200),
  alterado                       double precision default 0,
  usuario_alteracao              varchar(30),
  usuario_cancelamento           varchar(30),
  data_inclusao                  timestamp(0),
  usuario_inclusao               varchar(30),
  sequencial_nota_entrada        double precision,
  sequencial_nota_saida_frete    double precision,
  notas_manifesto                varchar(500)
);
-- The numbers of the bill's notes as typed for the cargo manifests (commas between them); the
-- transported notes come first.
alter table orbek_pec.frete_ctrc add column if not exists notas_manifesto varchar(500);
create index if not exists frete_ctrc_lista on orbek_pec.frete_ctrc (codigo_empresa, data_emissao);
create index if not exists frete_ctrc_numero on orbek_pec.frete_ctrc (codigo_empresa, numero_ctrc);

-- The notes a bill carries (the release for emission needs at least one): model '55' NF-e or '1A'
-- paper; an own note (nota_fiscal_propria 1) names the plant's outgoing note, another's its key.
create sequence if not exists orbek_pec.sq_frete_ctrc_nota;
create table if not exists orbek_pec.frete_ctrc_nota (
  id_frete_ctrc_nota       double precision primary key,
  id_frete_ctrc            double precision not null references orbek_pec.frete_ctrc on delete cascade,
  modelo_nf                varchar(5) check (modelo_nf in ('55', '1A')),
  nota_fiscal_propria      double precision default 1,
  sequencial_nota_saida    double precision,
  numero_documento         double precision,
  serie                    varchar(5),
  data_emissao             timestamp(0),
  chave_acesso_nfe         varchar(44),
  base_calculo_icms        double precision,
  valor_icms               double precision,
  base_calculo_icms_st     double precision,
  valor_icms_st            double precision,
  valor_produtos           double precision,
  valor_total_nf           double precision,
  codigo_natureza_operacao double precision
);
create index if not exists frete_ctrc_nota_frete on orbek_pec.frete_ctrc_nota (id_frete_ctrc);

-- The stamps of a bill name the login and the server's moment, whatever the screen sends: the
-- inclusion on insert, the alteration when alterado is set.
create or replace function orbek_pec.carimba_frete_ctrc() returns trigger
language plpgsql set search_path = pg_catalog, pg_temp as $$
begin
  if tg_op = 'INSERT' then
    new.usuario_inclusao := upper(session_user);
    new.data_inclusao := localtimestamp(0);
    new.situacao := coalesce(new.situacao, 'P');
  else
    if new.alterado = 1 then
      new.usuario_alteracao := upper(session_user);
    end if;
    if new.situacao = 'C' and old.situacao is distinct from 'C' then
      new.usuario_cancelamento := upper(session_user);
    end if;
  end if;
  return new;
end $$;
drop trigger if exists frete_ctrc_carimbo on orbek_pec.frete_ctrc;
create trigger frete_ctrc_carimbo before insert or update on orbek_pec.frete_ctrc
  for each row execute function orbek_pec.carimba_frete_ctrc();

-- The CT-e counter of a company (production numbering), drawn for a company the login may use.
create or replace function orbek_mat.gerar_numero_cte(p_codigo_empresa double precision) returns double precision
language plpgsql security definer set search_path = pg_catalog, pg_temp as $$
declare
  v_numero double precision;
begin
  if p_codigo_empresa is null or orbek.permissao_empresa(p_codigo_empresa) <> 1 then
    raise exception 'Usuário % sem permissão para numerar conhecimentos da empresa %!', upper(session_user),
      coalesce(p_codigo_empresa::text, '(nula)') using errcode = '42501';
  end if;
  insert into orbek_mat.numeracao_nfe (codigo_empresa, tipo, ultimo_numero)
  values (p_codigo_empresa, 'CTE', 0)
  on conflict (codigo_empresa, tipo) do nothing;
  update orbek_mat.numeracao_nfe set ultimo_numero = ultimo_numero + 1
   where codigo_empresa = p_codigo_empresa and tipo = 'CTE'
  returning ultimo_numero into v_numero;
  return v_numero;
end $$;
alter function orbek_mat.gerar_numero_cte(double precision) owner to orbek_pacote;
revoke execute on function orbek_mat.gerar_numero_cte(double precision) from public;
grant execute on function orbek_mat.gerar_numero_cte(double precision) to orbek_user;

-- Package orbek_pec.pkg_frete_ctrc: the database side of the freight-bill list. Each runs with the
-- caller's rights; none commits (the screen commits each bill).
create schema if not exists pkg_frete_ctrc;

-- Cancels a printed bill: situation 'C' (the trigger stamps the login). A bill that is not printed is
-- refused (a pending bill is deleted instead, a cancelled one stays as it is).
create or replace procedure pkg_frete_ctrc.cancela_frete(p_id_frete_ctrc double precision)
language plpgsql as $$
declare
  v_situacao varchar;
begin
  select situacao into v_situacao from orbek_pec.frete_ctrc where id_frete_ctrc = p_id_frete_ctrc for update;
  if not found then
    raise exception 'CTRC % não encontrado.', p_id_frete_ctrc;
  end if;
  if v_situacao <> 'I' then
    raise exception 'Somente CTRC impresso pode ser cancelado (CTRC % na situação %).', p_id_frete_ctrc, v_situacao;
  end if;
  update orbek_pec.frete_ctrc set situacao = 'C' where id_frete_ctrc = p_id_frete_ctrc;
end $$;

-- Undoes what the printing generated for a bill: the links to its entry note and outgoing freight
-- note. The notes and titles themselves are written by the freight titles' package, which undoes
-- them there; here only the bill's links are taken back.
create or replace procedure pkg_frete_ctrc.desfazer_nota(p_id_frete_ctrc double precision)
language plpgsql as $$
begin
  if not exists (select 1 from orbek_pec.frete_ctrc where id_frete_ctrc = p_id_frete_ctrc) then
    raise exception 'CTRC % não encontrado.', p_id_frete_ctrc;
  end if;
  update orbek_pec.frete_ctrc set sequencial_nota_entrada = null, sequencial_nota_saida_frete = null
   where id_frete_ctrc = p_id_frete_ctrc;
  -- What the stand-in generation recorded (0187).
  delete from orbek_pec.frete_ctrc_geracao where id_frete_ctrc = p_id_frete_ctrc;
end $$;

-- Numbering pools. A bill's number is unique in the pool its company drew it from: the company's
-- CT-e counter in CT-e production (utiliza_cte 1, environment 1), the company's own bills when it
-- numbers by itself (controla_ctrc_empresa 1), else the pool every other company shares (a company
-- without sales parameters included). The pool is stamped on the bill when it is stored.
create or replace function pkg_frete_ctrc.escopo_numeracao(p_codigo_empresa double precision) returns varchar
language sql stable set search_path = pg_catalog, pg_temp as $$
  select case when coalesce(p.utiliza_cte, 0) = 1 and p.identificacao_ambiente_cte = 1 then 'cte:' || p_codigo_empresa::text
              when coalesce(p.controla_ctrc_empresa, 0) = 1 then 'empresa:' || p_codigo_empresa::text
              else 'compartilhada' end
    from (select 1) x left join orbek_ven.parametros p on p.codigo_empresa = p_codigo_empresa
$$;

alter table orbek_pec.frete_ctrc add column if not exists escopo_numeracao varchar(40);
update orbek_pec.frete_ctrc set escopo_numeracao = pkg_frete_ctrc.escopo_numeracao(codigo_empresa)
 where escopo_numeracao is null;
create unique index if not exists frete_ctrc_numero_escopo on orbek_pec.frete_ctrc (escopo_numeracao, numero_ctrc);

-- The lock of a pool, held until the transaction ends: every numbering and every stored number of
-- the pool waits for it.
create or replace function pkg_frete_ctrc.trava_escopo(p_escopo varchar) returns void
language sql set search_path = pg_catalog, pg_temp as $$
  select pg_advisory_xact_lock(hashtext('orbek_pec.numeracao_ctrc:' || p_escopo))
$$;

-- The number the company's next bill takes, without drawing it: the CT-e counter's next (never
-- below a number its pool holds), else the pool's highest plus one (1 for an empty pool).
create or replace function pkg_frete_ctrc.numero_ctrc_proposto(p_codigo_empresa double precision) returns double precision
language sql stable set search_path = pg_catalog, pg_temp as $$
  select greatest(coalesce((select max(f.numero_ctrc) from orbek_pec.frete_ctrc f where f.escopo_numeracao = e.escopo), 0),
                  case when e.escopo like 'cte:%' then
                         coalesce((select n.ultimo_numero from orbek_mat.numeracao_nfe n
                                    where n.codigo_empresa = p_codigo_empresa and n.tipo = 'CTE'), 0)
                       else 0 end) + 1
    from (select pkg_frete_ctrc.escopo_numeracao(p_codigo_empresa) as escopo) e
$$;

-- Draws the company's next bill number under its pool's lock (held until the transaction ends, so
-- the bill that takes it is stored before another number is drawn); in CT-e production the
-- counter advances to it. The one source of numbers of the record screen and the generation.
create or replace function pkg_frete_ctrc.numera_ctrc(p_codigo_empresa double precision) returns double precision
language plpgsql security definer set search_path = pg_catalog, pg_temp as $$
declare
  v_escopo varchar;
  v_numero double precision;
begin
  if not pg_has_role(session_user, 'orbek_user', 'member') or p_codigo_empresa is null
     or orbek.permissao_empresa(p_codigo_empresa) <> 1 then
    raise exception 'Usuário % sem permissão para numerar conhecimentos da empresa %!', upper(session_user),
      coalesce(p_codigo_empresa::text, '(nula)') using errcode = '42501';
  end if;
  v_escopo := pkg_frete_ctrc.escopo_numeracao(p_codigo_empresa);
  perform pkg_frete_ctrc.trava_escopo(v_escopo);
  v_numero := pkg_frete_ctrc.numero_ctrc_proposto(p_codigo_empresa);
  if v_escopo like 'cte:%' then
    insert into orbek_mat.numeracao_nfe (codigo_empresa, tipo, ultimo_numero)
    values (p_codigo_empresa, 'CTE', 0)
    on conflict (codigo_empresa, tipo) do nothing;
    update orbek_mat.numeracao_nfe set ultimo_numero = v_numero
     where codigo_empresa = p_codigo_empresa and tipo = 'CTE';
  end if;
  return v_numero;
end $$;
alter function pkg_frete_ctrc.numera_ctrc(double precision) owner to orbek_pacote;
revoke execute on function pkg_frete_ctrc.numera_ctrc(double precision) from public;
grant execute on function pkg_frete_ctrc.numera_ctrc(double precision) to orbek_user;

-- A stored bill takes its company's pool (kept while its company stays); its number, drawn or
-- typed, is refused when the pool already holds it, under the pool's lock.
create or replace function orbek_pec.numeracao_frete_ctrc() returns trigger
language plpgsql set search_path = pg_catalog, pg_temp as $$
begin
  if tg_op = 'INSERT' or new.codigo_empresa is distinct from old.codigo_empresa then
    new.escopo_numeracao := pkg_frete_ctrc.escopo_numeracao(new.codigo_empresa);
  else
    new.escopo_numeracao := old.escopo_numeracao;
  end if;
  if new.numero_ctrc is not null and (tg_op = 'INSERT' or new.numero_ctrc is distinct from old.numero_ctrc
                                      or new.escopo_numeracao is distinct from old.escopo_numeracao) then
    perform pkg_frete_ctrc.trava_escopo(new.escopo_numeracao);
    if exists (select 1 from orbek_pec.frete_ctrc f
                where f.escopo_numeracao = new.escopo_numeracao and f.numero_ctrc = new.numero_ctrc
                  and f.id_frete_ctrc <> new.id_frete_ctrc) then
      raise exception 'O número de CTRC % já existe na numeração da empresa %.', new.numero_ctrc, new.codigo_empresa
        using errcode = '23505';
    end if;
  end if;
  return new;
end $$;
drop trigger if exists frete_ctrc_numeracao on orbek_pec.frete_ctrc;
create trigger frete_ctrc_numeracao before insert or update on orbek_pec.frete_ctrc
  for each row execute function orbek_pec.numeracao_frete_ctrc();

-- A note is carried by one live (not cancelled) bill, once: the plant's outgoing note by its key,
-- another's by its access key. Answers the number of the live bill that already carries the note
-- (other than the row given), null when none.
create or replace function pkg_frete_ctrc.ctrc_da_nota(p_sequencial_nota_saida double precision, p_chave_acesso varchar,
                                                       p_id_frete_ctrc_nota double precision) returns double precision
language sql stable set search_path = pg_catalog, pg_temp as $$
  select f.numero_ctrc from orbek_pec.frete_ctrc_nota n join orbek_pec.frete_ctrc f on f.id_frete_ctrc = n.id_frete_ctrc
   where f.situacao <> 'C' and n.id_frete_ctrc_nota is distinct from p_id_frete_ctrc_nota
     and ((p_sequencial_nota_saida is not null and n.sequencial_nota_saida = p_sequencial_nota_saida)
          or (nullif(trim(p_chave_acesso), '') is not null and n.chave_acesso_nfe = trim(p_chave_acesso)))
   order by f.numero_ctrc limit 1
$$;

-- The message of a note already carried.
create or replace function pkg_frete_ctrc.exige_nota_livre(p_sequencial_nota_saida double precision,
                                                           p_numero_documento double precision, p_chave_acesso varchar,
                                                           p_id_frete_ctrc_nota double precision) returns void
language plpgsql set search_path = pg_catalog, pg_temp as $$
declare
  v_ctrc double precision;
begin
  -- Two sessions adding one note wait for each other on the note's lock.
  perform pg_advisory_xact_lock(hashtext('orbek_pec.frete_ctrc_nota:' ||
                                         coalesce(p_sequencial_nota_saida::text, trim(p_chave_acesso), '')));
  v_ctrc := pkg_frete_ctrc.ctrc_da_nota(p_sequencial_nota_saida, p_chave_acesso, p_id_frete_ctrc_nota);
  if v_ctrc is not null then
    raise exception 'A nota fiscal % já está no CTRC %.', coalesce(p_numero_documento::text, p_chave_acesso), v_ctrc
      using errcode = '23505';
  end if;
end $$;

create or replace function orbek_pec.guarda_frete_ctrc_nota() returns trigger
language plpgsql set search_path = pg_catalog, pg_temp as $$
begin
  if (new.sequencial_nota_saida is not null or nullif(trim(new.chave_acesso_nfe), '') is not null)
     and exists (select 1 from orbek_pec.frete_ctrc f where f.id_frete_ctrc = new.id_frete_ctrc and f.situacao <> 'C') then
    perform pkg_frete_ctrc.exige_nota_livre(new.sequencial_nota_saida, new.numero_documento, new.chave_acesso_nfe,
                                            new.id_frete_ctrc_nota);
  end if;
  return new;
end $$;
drop trigger if exists frete_ctrc_nota_guarda on orbek_pec.frete_ctrc_nota;
create trigger frete_ctrc_nota_guarda before insert or update of sequencial_nota_saida, chave_acesso_nfe, id_frete_ctrc
  on orbek_pec.frete_ctrc_nota for each row execute function orbek_pec.guarda_frete_ctrc_nota();

-- A cancelled bill taken back to pending carries its notes again only when no live bill took them.
create or replace function orbek_pec.guarda_frete_ctrc_reativado() returns trigger
language plpgsql set search_path = pg_catalog, pg_temp as $$
declare
  n record;
begin
  for n in select * from orbek_pec.frete_ctrc_nota where id_frete_ctrc = new.id_frete_ctrc
            and (sequencial_nota_saida is not null or nullif(trim(chave_acesso_nfe), '') is not null) loop
    perform pkg_frete_ctrc.exige_nota_livre(n.sequencial_nota_saida, n.numero_documento, n.chave_acesso_nfe,
                                            n.id_frete_ctrc_nota);
  end loop;
  return new;
end $$;
drop trigger if exists frete_ctrc_reativado on orbek_pec.frete_ctrc;
create trigger frete_ctrc_reativado after update of situacao on orbek_pec.frete_ctrc
  for each row when (old.situacao = 'C' and new.situacao <> 'C')
  execute function orbek_pec.guarda_frete_ctrc_reativado();
