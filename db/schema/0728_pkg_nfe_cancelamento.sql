-- Cancellation of electronic notes and voiding of number ranges: what a cancellation leaves on a
-- note, the session's user of the package routines, the database cancellation the manager screen
-- runs, the returns occurrence items that forbid a cancellation, the receptions, orders and boxes
-- the cancellation dialog reads, the voided ranges of NF-e, NFS-e and CT-e, and the observation
-- columns of the documents the observation editor writes.

alter table orbek_nfe.nota_fiscal
  add column if not exists xml_cancelamento              text,
  add column if not exists numero_protocolo_cancelamento varchar(20),
  add column if not exists data_cancelamento             timestamp(0),
  add column if not exists justificativa_cancelamento    varchar(1000),
  add column if not exists motivo_cancelamento           varchar(1),
  add column if not exists reimprime_cancelamento        double precision,
  add column if not exists id_recepcao_cancelamento      double precision,
  add column if not exists pedido_destino_cancelamento   double precision;

-- ---- The session's user ----

-- The user the package routines stamp: the session's own login. Another name is refused (a plain
-- login must not act in another's name); the administrators' superuser sessions may set any.
create or replace procedure pkg_orbek.set_usuario(p_usuario varchar)
language plpgsql as $$
begin
  if p_usuario is null or trim(p_usuario) = '' then
    raise exception 'Usuário não informado.';
  end if;
  if upper(trim(p_usuario)) <> upper(trim(session_user)) and not orbek.pelo_superusuario() then
    raise exception 'O usuário % não pode agir em nome de %.', upper(session_user), upper(trim(p_usuario))
      using errcode = '42501';
  end if;
  perform set_config('orbek.usuario', upper(trim(p_usuario)), true);
end $$;

create or replace function pkg_orbek.get_usuario() returns varchar
language sql stable as $$
  select coalesce(nullif(current_setting('orbek.usuario', true), ''), upper(session_user))
$$;

-- ---- Returns occurrence reports ----

create table if not exists orbek_ven.boletim_ocorrencia_dev (
  id_boletim_ocorrencia_dev double precision primary key,
  sequencial_nota_entrada   double precision,
  opcao_devolucao           varchar(1),
  voucher_utilizado         double precision default 0,
  valor_total               double precision
);
create table if not exists orbek_ven.boletim_ocorrencia_dev_item (
  id_boletim_ocorrencia_dev_item double precision primary key,
  id_boletim_ocorrencia_dev      double precision not null references orbek_ven.boletim_ocorrencia_dev on delete cascade,
  sequencial_pedido              double precision,
  id_item_pedido                 double precision,
  quantidade                     double precision
);
create index if not exists boletim_ocorrencia_dev_item_pedido on orbek_ven.boletim_ocorrencia_dev_item (sequencial_pedido);

-- ---- Receptions, orders and boxes read by the cancellation dialog ----

alter table orbek_ven.parametros
  add column if not exists exige_recepcao_cancelamento double precision default 0,
  add column if not exists realiza_recepcao_auto       double precision default 0;

-- The receptions of goods that came back and their items are defined with the traceability tables
-- (0179_ven_safetrace).
alter table orbek_ven.item_pedido
  add column if not exists modo_embarque varchar(1);
alter table orbek_ven.romaneio
  add column if not exists expedido double precision default 0;

-- ---- The database cancellation of a note (stand-in of the billing package) ----

-- Records the cancellation's data on the note: the reprint flag, justification, date, reason
-- ("D" the sale dropped, "N" billed again), the reception the goods came back by and the order
-- they are billed again on. No commit: the caller's unit decides. A justification shorter than 15
-- characters, an unknown note or one that is not authorised or in processing is refused.
-- A note sent through the document manager is cancelled only when the manager confirms it (its
-- own writer); an authorised stand-alone note of a category whose electronic notes are
-- transmitted outside the system has no one else to confirm it: it is cancelled here with its
-- electronic note and its titles (pkg_nota_saida.cancelar_nota_avulsa).
create or replace function pkg_nota_fiscal.cancelar_nfe(p_id_nota_fiscal double precision,
                                                        p_reimprime_nota double precision,
                                                        p_justificativa varchar,
                                                        p_data_cancelamento timestamp,
                                                        p_motivo_cancelamento varchar,
                                                        p_id_recepcao_fisica varchar,
                                                        p_sequencia_pedido_destino varchar)
returns void
language plpgsql as $$
declare
  v_situacao varchar;
begin
  select situacao into v_situacao from orbek_nfe.nota_fiscal where id_nota_fiscal = p_id_nota_fiscal for update;
  if not found then
    raise exception 'Nota fiscal eletrônica % não encontrada.', p_id_nota_fiscal;
  end if;
  if coalesce(v_situacao, '') not in ('A', 'P') then
    raise exception 'A nota fiscal eletrônica % não está autorizada.', p_id_nota_fiscal;
  end if;
  -- An issued stand-alone note is cancelled with its titles when the cancellation is stored: what
  -- would refuse that refuses now, before the authority is asked.
  perform pkg_nota_saida.confere_cancelamento_nota_avulsa(p_id_nota_fiscal);
  if length(coalesce(p_justificativa, '')) < 15 then
    raise exception 'A justificativa do cancelamento deve conter ao menos 15 caracteres.';
  end if;
  update orbek_nfe.nota_fiscal
     set reimprime_cancelamento = coalesce(p_reimprime_nota, 0),
         justificativa_cancelamento = p_justificativa,
         data_cancelamento = coalesce(p_data_cancelamento, localtimestamp(0)),
         motivo_cancelamento = nullif(trim(coalesce(p_motivo_cancelamento, '')), ''),
         id_recepcao_cancelamento = nullif(trim(coalesce(p_id_recepcao_fisica, '')), '')::double precision,
         pedido_destino_cancelamento = nullif(trim(coalesce(p_sequencia_pedido_destino, '')), '')::double precision
   where id_nota_fiscal = p_id_nota_fiscal;
  if v_situacao = 'A' and exists (
       select 1 from orbek_nfe.nota_fiscal nf
         join orbek_mat.nota_saida n on n.sequencial_nota_saida = nf.sequencial_nota and n.origem = 'M'
         join orbek_ven.categoria_pedido c on c.sequencial_categoria_pedido = n.sequencial_categoria_pedido
        where nf.id_nota_fiscal = p_id_nota_fiscal and nf.origem = 'F' and c.nfe_transmitida_fora_sistema = 1) then
    perform pkg_nota_saida.cancelar_nota_avulsa(p_id_nota_fiscal, coalesce(p_data_cancelamento, localtimestamp(0)));
  end if;
end $$;

-- ---- Voided number ranges ----

create sequence if not exists orbek_mat.sq_inutilizacao_nfe;
create table if not exists orbek_mat.inutilizacao_nfe (
  id_inutilizacao_nfe double precision primary key,
  serie               varchar(5) not null,
  numero_inicial      double precision not null,
  numero_final        double precision not null,
  data_criacao        timestamp(0),
  usuario_criacao     varchar(128),
  motivo              varchar(1000),
  codigo_empresa      double precision,
  numero_protocolo    varchar(30),
  indicador_operacao  double precision,
  check (numero_final >= numero_inicial)
);
create sequence if not exists orbek_fis.sq_cte_inutilizacao;
create table if not exists orbek_fis.cte_inutilizacao (
  id_cte_inutilizacao double precision primary key,
  serie               varchar(5) not null,
  numero_inicial      double precision not null,
  numero_final        double precision not null,
  data_criacao        timestamp(0),
  usuario_criacao     varchar(128),
  motivo              varchar(1000),
  codigo_empresa      double precision,
  numero_protocolo    varchar(30),
  id_entidade_emit    double precision,
  check (numero_final >= numero_inicial)
);

-- The moment and the login of a voided range are the server's, whatever the statement sends.
create or replace function orbek_mat.carimba_inutilizacao() returns trigger
language plpgsql set search_path = pg_catalog, pg_temp as $$
begin
  new.data_criacao := localtimestamp(0);
  new.usuario_criacao := upper(trim(session_user));
  return new;
end $$;
drop trigger if exists inutilizacao_nfe_carimbo on orbek_mat.inutilizacao_nfe;
create trigger inutilizacao_nfe_carimbo before insert on orbek_mat.inutilizacao_nfe
  for each row execute function orbek_mat.carimba_inutilizacao();
drop trigger if exists cte_inutilizacao_carimbo on orbek_fis.cte_inutilizacao;
create trigger cte_inutilizacao_carimbo before insert on orbek_fis.cte_inutilizacao
  for each row execute function orbek_mat.carimba_inutilizacao();

-- ---- Observations of the documents and the carriers that issue CT-e ----

alter table orbek_fis.cte add column if not exists observacoes_gerais varchar(4000);
alter table orbek_nfe.mdfe add column if not exists informacao_complementar varchar(4000);
alter table orbek_ven.transportadora
  add column if not exists id_entidade                   double precision,
  add column if not exists gerar_conhecimento_transporte double precision default 0;

-- Products billed in groups of similar products (as the product or as its substitute), and the
-- products whose loading list is composed (or whose material is a virtual composition): their
-- shipped boxes are transferred by hand, never by the cancellation dialog.
create table if not exists orbek_ven.grupo_produto (
  id_grupo_produto              double precision primary key,
  sequencial_produto            double precision,
  sequencial_produto_substituto double precision
);
create index if not exists grupo_produto_produto on orbek_ven.grupo_produto (sequencial_produto);
create index if not exists grupo_produto_substituto on orbek_ven.grupo_produto (sequencial_produto_substituto);
alter table orbek_ven.produto add column if not exists romaneio_composicao double precision default 0;
alter table orbek_mat.material add column if not exists composicao_virtual double precision default 0;
