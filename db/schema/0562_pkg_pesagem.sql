-- Packages of the weighing of a slaughter batch: the replication mode of a session, the bonus of the
-- batch's typifications and the closing of the batch's weighing.

create schema if not exists pkg_rpl;
create schema if not exists pkg_carcaca_pesagem;

-- ---- Replication mode ----
-- A flag of the database session (setting orbek.replication_mode, "1" on): writes made while it is
-- on are the replicated corrections of another system's rows. Like every setting it follows the
-- transaction: a rollback takes a switch made inside it back.

create or replace procedure pkg_rpl.enable_replication_mode()
language sql as $$
  select set_config('orbek.replication_mode', '1', false)
$$;

create or replace procedure pkg_rpl.disable_replication_mode()
language sql as $$
  select set_config('orbek.replication_mode', '0', false)
$$;

-- 1 while the session's replication mode is on, else 0.
create or replace function pkg_rpl.replication_mode() returns double precision
language sql stable as $$
  select case when current_setting('orbek.replication_mode', true) = '1' then 1 else 0 end::double precision
$$;

-- ---- Bonus of the typifications ----
-- The bonus rules of the typifications belong to the carcass weighing; here the batch is only
-- checked to exist at the company (the closing of its weighing relies on that).
create or replace procedure pkg_carcaca_pesagem.atualiza_bonus_tipificacao(p_id_lote_abate double precision,
                                                                          p_codigo_empresa double precision)
language plpgsql as $$
begin
  if not exists (select 1
                   from orbek_pec.lote_abate l
                   join orbek_pec.ordem_compra_gado o on o.id_ordem_compra_gado = l.id_ordem_compra_gado
                  where l.id_lote_abate = p_id_lote_abate and o.codigo_empresa = p_codigo_empresa) then
    raise exception 'Lote Abate % não encontrado na empresa %!', p_id_lote_abate, p_codigo_empresa;
  end if;
end $$;

-- ---- Closing the weighing of a batch ----
-- Stamps the closing date and the session's login on the batch. Runs as the package's owner and
-- checks the update right of the login it stamps; a batch already closed is refused.
create or replace procedure pkg_lote_abate.encerrar_pesagem(p_id_lote_abate double precision,
                                                            p_codigo_empresa double precision)
language plpgsql security definer set search_path = pg_catalog, pg_temp as $$
declare
  v_encerramento timestamp(0);
begin
  select l.data_encerramento into v_encerramento
    from orbek_pec.lote_abate l
    join orbek_pec.ordem_compra_gado o on o.id_ordem_compra_gado = l.id_ordem_compra_gado
   where l.id_lote_abate = p_id_lote_abate and o.codigo_empresa = p_codigo_empresa
     for update of l;
  if not found then
    raise exception 'Lote Abate % não encontrado na empresa %!', p_id_lote_abate, p_codigo_empresa;
  end if;
  if v_encerramento is not null then
    raise exception 'Atenção! Este Lote já foi encerrado.';
  end if;
  if pkg_orbek.get_no_update() <> 0 then
    raise exception 'Usuário % sem permissão para encerrar o Lote Abate!', upper(session_user)
      using errcode = '42501';
  end if;
  update orbek_pec.lote_abate
     set data_encerramento = localtimestamp(0), usuario_encerramento = upper(session_user)
   where id_lote_abate = p_id_lote_abate;
end $$;

alter procedure pkg_lote_abate.encerrar_pesagem(double precision, double precision) owner to orbek_pacote;
revoke execute on procedure pkg_lote_abate.encerrar_pesagem(double precision, double precision) from public;
grant execute on procedure pkg_lote_abate.encerrar_pesagem(double precision, double precision) to orbek_user;
grant update on orbek_pec.lote_abate to orbek_pacote;

-- A login writing a batch by itself may not stamp the closing of its weighing (that is the
-- package's move, which checks the right of the login it stamps).
create or replace function orbek_pec.guarda_encerramento_lote_abate() returns trigger
language plpgsql set search_path = pg_catalog, pg_temp as $$
begin
  if current_user = 'orbek_pacote'
     or coalesce((select r.rolsuper from pg_roles r where r.rolname = current_user), false) then
    return new;
  end if;
  if (tg_op = 'INSERT' and (new.data_encerramento is not null or new.usuario_encerramento is not null))
     or (tg_op = 'UPDATE' and (new.data_encerramento is distinct from old.data_encerramento
                               or new.usuario_encerramento is distinct from old.usuario_encerramento)) then
    raise exception 'Usuário % sem permissão para gravar diretamente o encerramento do Lote Abate %.',
      upper(session_user), new.id_lote_abate using errcode = '42501';
  end if;
  return new;
end $$;
drop trigger if exists lote_abate_guarda_encerramento on orbek_pec.lote_abate;
create trigger lote_abate_guarda_encerramento before insert or update on orbek_pec.lote_abate
  for each row execute function orbek_pec.guarda_encerramento_lote_abate();
