-- Cancellation of freight bills (CT-e) and the cargo-insurance endorsement: the cancellation
-- columns of a CT-e and the login that cancelled it, the receivable titles of a CT-e, the time
-- zone of a state, the insurers and the endorsement service's address, the insurance rows of a
-- CT-e, of its trip orders and of the manifests that carry it, and the package routines of the
-- undo of a CT-e's invoicing.

alter table orbek_fis.cte
  add column if not exists numero_protocolo_cancelamento varchar(20),
  add column if not exists justificativa_cancelamento    varchar(256),
  add column if not exists usuario_cancelamento          varchar(128),
  add column if not exists xml_cancelamento              text,
  add column if not exists data_emissao                  timestamp(0);

-- The logins a row records (the columns named as the trigger's arguments) are the session's own,
-- whatever the statement sends.
create or replace function orbek_fis.carimba_usuario_colunas() returns trigger
language plpgsql set search_path = pg_catalog, pg_temp as $$
declare
  coluna text;
  novo jsonb := to_jsonb(new);
  antigo jsonb := to_jsonb(old);
begin
  if orbek.pelo_superusuario() then
    return new;
  end if;
  foreach coluna in array tg_argv loop
    if novo ->> coluna is distinct from antigo ->> coluna and novo ->> coluna is not null then
      new := jsonb_populate_record(new, jsonb_build_object(coluna, trim(session_user)));
    end if;
  end loop;
  return new;
end $$;
drop trigger if exists cte_usuario_cancelamento on orbek_fis.cte;
create trigger cte_usuario_cancelamento before update of usuario_cancelamento on orbek_fis.cte
  for each row execute function orbek_fis.carimba_usuario_colunas('usuario_cancelamento');

-- The receivable titles a CT-e's invoicing created.
create table if not exists orbek_fis.cte_titulo_receber (
  id_cte                    double precision not null references orbek_fis.cte,
  sequencial_titulo_receber double precision not null,
  primary key (id_cte, sequencial_titulo_receber)
);

-- The time zone a state's documents are stamped in ("-03:00", "-04:00").
alter table orbek_mat.estado add column if not exists fuso_horario varchar(6);

-- The insurer's endorsement service: the address is the company's setting (only administrators
-- write the parameters).
alter table orbek_nfe.parametros add column if not exists url_averbacao_seguro varchar(256);

-- Insurers and how they are endorsed. The service password is kept as the register stores it;
-- only administrators write this register.
create table if not exists orbek_fis.seguradora (
  id_seguradora                double precision primary key,
  nome                         varchar(60),
  utiliza_web_service          double precision default 0,
  codigo_atm                   varchar(20),
  usuario_web_service          varchar(60),
  senha_web_service            varchar(60),
  bo_enviar_averbacao_pendente double precision default 0,
  numero_dia_envio             double precision default 0
);
revoke insert, update, delete, truncate on orbek_fis.seguradora from orbek_user;
grant insert, update, delete on orbek_fis.seguradora to orbek_admin;

-- The endorsement of a CT-e's insurance rows (`responsavel` 4: the issuer's): the insurer
-- (`seguradora` keeps its name as typed), situacao_averbacao P pending, A endorsed, C endorsement
-- cancelled, the insurer's answers, the number it gave and who and when.
alter table orbek_fis.cte_seguro
  add column if not exists id_seguradora            double precision references orbek_fis.seguradora,
  add column if not exists situacao_averbacao       varchar(1),
  add column if not exists origem_averbacao         varchar(1),
  add column if not exists xml_retorno_averbacao    text,
  add column if not exists numero_averbacao         varchar(60),
  add column if not exists usuario_averbacao        varchar(128),
  add column if not exists data_averbacao           timestamp(0),
  add column if not exists xml_retorno_cancelamento text,
  add column if not exists usuario_cancelamento     varchar(128),
  add column if not exists data_cancelamento        timestamp(0);
create index if not exists cte_seguro_cte on orbek_fis.cte_seguro (id_cte);

-- The logins that endorsed and cancelled an endorsement are the session's own.
drop trigger if exists cte_seguro_usuario on orbek_fis.cte_seguro;
create trigger cte_seguro_usuario before update of usuario_averbacao, usuario_cancelamento on orbek_fis.cte_seguro
  for each row execute function orbek_fis.carimba_usuario_colunas('usuario_averbacao', 'usuario_cancelamento');

-- Trip orders behind a CT-e and their insurance rows.
alter table orbek_fis.cte_viagem_pedido
  add column if not exists id_cte_viagem_pedido double precision,
  add column if not exists id_cte               double precision;
create unique index if not exists cte_viagem_pedido_id on orbek_fis.cte_viagem_pedido (id_cte_viagem_pedido);
create table if not exists orbek_fis.cte_viagem_pedido_seguro (
  id_cte_viagem_pedido_seguro double precision primary key,
  id_cte_viagem_pedido        double precision not null,
  id_seguradora               double precision,
  numero_averbacao            varchar(60)
);

-- The manifest's insurance and its endorsement numbers are the MDF-e's own tables
-- (db/schema/0737_fis_mdfe.sql); an endorsement adds its number there once.

-- What the undo of a CT-e's invoicing reads: a CT-e imported from another issuer, and the order of
-- an outgoing note already invoiced.
alter table orbek_fis.cte add column if not exists cte_importado_terceiro double precision default 0;
alter table orbek_mat.nota_saida
  add column if not exists sequencial_pedido          double precision,
  add column if not exists sequencial_pedido_faturado double precision;

-- The undo of a CT-e's invoicing: the CT-e is open again. No commit: the caller's unit decides.
create or replace function pkg_cte.desfaturar_cte(p_id_viagem double precision, p_id_cte double precision)
returns void
language plpgsql as $$
begin
  update orbek_fis.cte set fechado = 0 where id_cte = p_id_cte;
  if not found then
    raise exception 'CTe % não encontrado; o faturamento não foi desfeito.', p_id_cte;
  end if;
end $$;
-- The same undo for a trip CT-e of a loading list (no trip named).
create or replace function pkg_cte.desfaturar_cte_romaneio(p_id_viagem double precision, p_id_cte double precision)
returns void
language plpgsql as $$
begin
  perform pkg_cte.desfaturar_cte(p_id_viagem, p_id_cte);
end $$;
