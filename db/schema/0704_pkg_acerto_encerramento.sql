-- Closing and releasing a settlement (pkg_acerto). Each move is committed on its own and waits in
-- orbek_pec.acerto_movimento_pendente until a post of the settlement webhook succeeds
-- (envia_movimento_acerto in the post's transaction); a post that failed while the session lives
-- undoes it (desfaz_movimento_acerto). Reopening a closed settlement is the release's: a login
-- cannot reopen one by writing the row itself (9000_direitos.sql).

create schema if not exists pkg_acerto;

-- The calling session's key for its pending moves: random, made on first use and kept for the
-- session (a process id is reused by later sessions, this key never).
create or replace function pkg_acerto.chave_sessao()
returns uuid
language plpgsql security definer set search_path = pg_catalog, pg_temp as $$
declare
  v_chave text := nullif(current_setting('orbek.chave_sessao_acerto', true), '');
begin
  if v_chave is null then
    v_chave := gen_random_uuid()::text;
    perform set_config('orbek.chave_sessao_acerto', v_chave, false);
  end if;
  return v_chave::uuid;
end $$;

-- Pending moves the settlement's state has left behind (a close whose settlement is open again,
-- a release whose settlement is closed again) are dropped: they have nothing left to send.
create or replace function pkg_acerto.limpa_movimentos_acerto()
returns void
language plpgsql security definer set search_path = pg_catalog, pg_temp as $$
begin
  delete from orbek_pec.acerto_movimento_pendente m
   using orbek_pec.acerto a
   where a.id_acerto = m.id_acerto
     and ((m.movimento = 'E' and coalesce(a.encerrado, 0) <> 1) or (m.movimento = 'L' and coalesce(a.encerrado, 0) = 1));
end $$;

-- Closes an open settlement (encerrado := 1) and marks the move as not sent, for this session.
-- False, and nothing written, when the settlement was closed already.
create or replace function pkg_acerto.encerrar_acerto(p_id_acerto double precision)
returns boolean
language plpgsql security definer set search_path = pg_catalog, pg_temp as $$
declare
  v_encerrado double precision;
begin
  select coalesce(a.encerrado, 0) into v_encerrado from orbek_pec.acerto a
   where a.id_acerto = p_id_acerto for update;
  if not found then
    raise exception 'Acerto não localizado, verifique!';
  end if;
  if v_encerrado = 1 then
    return false;
  end if;
  perform pkg_acerto.limpa_movimentos_acerto();
  update orbek_pec.acerto set encerrado = 1 where id_acerto = p_id_acerto;
  delete from orbek_pec.acerto_movimento_pendente where id_acerto = p_id_acerto;
  insert into orbek_pec.acerto_movimento_pendente (id_acerto, movimento, usuario, chave_sessao)
  values (p_id_acerto, 'E', upper(session_user), pkg_acerto.chave_sessao());
  return true;
end $$;

-- Releases a closed settlement for the login of the calling session (the authorising login's own
-- connection): that login must be an employee's exact user name with the settlement supervisor's
-- right (liberar_acerto = 1), else SQLSTATE 42501. The settlement is opened again (encerrado := 0),
-- its entry note's internal-use mark cleared (kept here for an undo), the move marked as not sent
-- and the release audited in that login's name with the user of the screen's session. False, and
-- nothing written, when the settlement is not closed.
create or replace function pkg_acerto.liberar_acerto(p_id_acerto double precision, p_usuario_sessao varchar)
returns boolean
language plpgsql security definer set search_path = pg_catalog, pg_temp as $$
declare
  v_acerto orbek_pec.acerto;
  v_uso varchar;
begin
  if not exists (select 1 from orbek_rh.funcionario f
                  where f.username = upper(session_user) and f.liberar_acerto = 1) then
    raise exception 'Usuário sem permissão para esta operação!' using errcode = '42501';
  end if;
  select * into v_acerto from orbek_pec.acerto a where a.id_acerto = p_id_acerto for update;
  if not found then
    raise exception 'Acerto não localizado, verifique!';
  end if;
  if coalesce(v_acerto.encerrado, 0) <> 1 then
    return false;
  end if;
  perform pkg_acerto.limpa_movimentos_acerto();
  select ne.uso_interno into v_uso from orbek_mat.nota_entrada ne
   where ne.sequencial_nota_entrada = v_acerto.sequencial_nota_entrada for update;
  update orbek_pec.acerto set encerrado = 0 where id_acerto = p_id_acerto;
  update orbek_mat.nota_entrada set uso_interno = null
   where sequencial_nota_entrada = v_acerto.sequencial_nota_entrada;
  delete from orbek_pec.acerto_movimento_pendente where id_acerto = p_id_acerto;
  insert into orbek_pec.acerto_movimento_pendente (id_acerto, movimento, usuario, chave_sessao, uso_interno_anterior)
  values (p_id_acerto, 'L', upper(session_user), pkg_acerto.chave_sessao(), v_uso);
  insert into orbek.log_orbek (usuario, data, form, action, observacao)
  values (upper(session_user), localtimestamp(0), 'F_FaturamentoDetalhe', 'LIBERA_ACERTO',
          substr('Acerto ' || p_id_acerto || ' liberado na sessão de ' || coalesce(p_usuario_sessao, ''), 1, 4000));
  return true;
end $$;

-- Undoes this session's pending close or release of the settlement (its webhook failed): a close is
-- opened again, a release closed again with the entry note's mark as it was (audited). Another
-- session's move, even of the same login, is refused.
create or replace function pkg_acerto.desfaz_movimento_acerto(p_id_acerto double precision)
returns void
language plpgsql security definer set search_path = pg_catalog, pg_temp as $$
declare
  v_mov orbek_pec.acerto_movimento_pendente;
  v_nota double precision;
begin
  -- Taken out first: a post of the same move running in another session is waited for, and
  -- once it sent the move there is nothing left to undo.
  delete from orbek_pec.acerto_movimento_pendente m
   where m.id_acerto = p_id_acerto and m.chave_sessao = pkg_acerto.chave_sessao()
     and m.usuario = upper(session_user)
  returning * into v_mov;
  if not found then
    raise exception 'Não há encerramento ou liberação do Acerto % a desfazer nesta sessão.', p_id_acerto
      using errcode = '42501';
  end if;
  if v_mov.movimento = 'E' then
    update orbek_pec.acerto set encerrado = 0 where id_acerto = p_id_acerto and encerrado = 1;
  else
    select a.sequencial_nota_entrada into v_nota from orbek_pec.acerto a where a.id_acerto = p_id_acerto;
    update orbek_pec.acerto set encerrado = 1 where id_acerto = p_id_acerto;
    update orbek_mat.nota_entrada set uso_interno = v_mov.uso_interno_anterior
     where sequencial_nota_entrada = v_nota;
    insert into orbek.log_orbek (usuario, data, form, action, observacao)
    values (upper(session_user), localtimestamp(0), 'F_FaturamentoDetalhe', 'DESFAZ_LIBERACAO_ACERTO',
            'Liberação do Acerto ' || p_id_acerto || ' desfeita: o WebHook não a recebeu');
  end if;
end $$;

-- The move of the settlement still to be sent: 'E' a close, 'L' a release, null none.
create or replace function pkg_acerto.movimento_nao_enviado(p_id_acerto double precision)
returns varchar
language sql stable security definer set search_path = pg_catalog, pg_temp as $$
  select m.movimento from orbek_pec.acerto_movimento_pendente m
    join orbek_pec.acerto a on a.id_acerto = m.id_acerto
   where m.id_acerto = p_id_acerto
     and ((m.movimento = 'E' and coalesce(a.encerrado, 0) = 1) or (m.movimento = 'L' and coalesce(a.encerrado, 0) <> 1));
$$;

-- Called in the transaction of a post of the settlement's webhook, before the post: takes the
-- not-sent mark out and answers its move ('E' or 'L'), or null when there is none (nothing to
-- send: another session sent it). The caller commits only when the console took the post, so the
-- mark comes back with a failed one. A second poster waits for the first (its lock) and then finds
-- no row.
create or replace function pkg_acerto.envia_movimento_acerto(p_id_acerto double precision)
returns varchar
language plpgsql security definer set search_path = pg_catalog, pg_temp as $$
declare
  v_movimento varchar;
begin
  delete from orbek_pec.acerto_movimento_pendente m
   using orbek_pec.acerto a
   where m.id_acerto = p_id_acerto and a.id_acerto = m.id_acerto
     and ((m.movimento = 'E' and coalesce(a.encerrado, 0) = 1) or (m.movimento = 'L' and coalesce(a.encerrado, 0) <> 1))
  returning m.movimento into v_movimento;
  return v_movimento;
end $$;

-- The order's checks before its settlements' documents are printed or sent. The plant's full
-- validation lives outside these libraries; here an open record settlement with a net value to pay
-- must have its payment-form lines.
create or replace procedure pkg_acerto.valida_acerto(p_id_ordem_compra_gado double precision)
language plpgsql as $$
declare
  v_id double precision;
begin
  select a.id_acerto into v_id from orbek_pec.acerto a
   where a.id_ordem_compra_gado = p_id_ordem_compra_gado and coalesce(a.situacao_acerto, 'C') = 'C'
     and coalesce(a.cancelado, 0) = 0 and coalesce(a.encerrado, 0) = 0 and round(coalesce(a.valor_liquido, 0)::numeric, 2) > 0
     and not exists (select 1 from orbek_pec.acerto_forma_pagamento f where f.id_acerto = a.id_acerto)
   order by a.id_acerto limit 1;
  if found then
    raise exception 'O Acerto % não possui forma de pagamento. Verifique!', v_id;
  end if;
end $$;

-- The moves run as orbek_pacote (its writes: 9000_direitos.sql); only plant logins call them.
do $$
declare f text;
begin
  foreach f in array array['chave_sessao()', 'limpa_movimentos_acerto()', 'encerrar_acerto(double precision)',
                           'liberar_acerto(double precision, varchar)', 'desfaz_movimento_acerto(double precision)',
                           'movimento_nao_enviado(double precision)', 'envia_movimento_acerto(double precision)'] loop
    execute 'alter function pkg_acerto.' || f || ' owner to orbek_pacote';
    execute 'revoke execute on function pkg_acerto.' || f || ' from public';
    execute 'grant execute on function pkg_acerto.' || f || ' to orbek_user';
  end loop;
end $$;
