-- Closing and releasing a settlement (pkg_acerto). Each move is committed on its own and waits in
-- orbek_pec.acerto_movimento_pendente until a post of the settlement webhook succeeds
-- (envia_movimento_acerto in the post's transaction); a post that failed while the session lives
-- undoes it (desfaz_movimento_acerto). Reopening a closed settlement is the release's: a login
-- cannot reopen one by writing the row itself (9000_direitos.sql).

create schema if not exists pkg_acerto;

-- The payment lines ("C") of a settlement of the company against the day's available cash, by
-- line key: each line's share of the devolutions (by value; the cent the rounding leaves goes to
-- the line with the lowest key), its value less that share, and the day's cash left for it (the
-- day's stored cash, plus the order's own instalments of that form and day, less the settlement's
-- earlier lines of the day). The closing screen and the close itself read it.
create or replace function pkg_acerto.linhas_alcada_caixa(p_id_acerto double precision, p_codigo_empresa double precision)
returns table (id_acerto_forma_pagamento double precision, valor double precision, valor_devolucao_rateio double precision,
               valor_abatimento_titulo double precision, valor_total double precision, data timestamp,
               codigo_empresa double precision, caixa_disponivel double precision)
language sql stable set search_path = pg_catalog, pg_temp as $$
  with linhas as (
    select a.id_acerto_forma_pagamento, a.id_acerto, a.codigo_forma_pagamento, coalesce(a.valor, 0) as valor,
           a.data, o.codigo_empresa, o.id_ordem_compra_gado, coalesce(o.valor_total, 0) as valor_total_oc
      from orbek_pec.acerto_forma_pagamento a
      join orbek_pec.acerto ac on ac.id_acerto = a.id_acerto
      join orbek_pec.ordem_compra_gado o on o.id_ordem_compra_gado = ac.id_ordem_compra_gado
     where a.id_acerto = p_id_acerto and a.situacao_pagamento = 'C'
       and o.codigo_empresa = p_codigo_empresa),
  devolucao as (select coalesce(sum(d.valor_total), 0) as valor_devolucao from orbek_pec.acerto_devolucao d
                 where d.id_acerto = p_id_acerto),
  rateio as (
    select l.*, d.valor_devolucao,
           case when sum(l.valor) over () = 0 then 0
                else round((l.valor / sum(l.valor) over () * d.valor_devolucao)::numeric, 2)::double precision
           end as valor_devolucao_rateio,
           row_number() over (order by l.id_acerto_forma_pagamento) as ordem
      from linhas l cross join devolucao d),
  abatimento as (
    select r.*, r.valor_devolucao_rateio - case when r.ordem = 1
                then round((sum(r.valor_devolucao_rateio) over () - r.valor_devolucao)::numeric, 2)::double precision
                else 0 end as valor_abatimento_titulo
      from rateio r)
  select x.id_acerto_forma_pagamento, x.valor, x.valor_devolucao_rateio, x.valor_abatimento_titulo,
         x.valor - x.valor_abatimento_titulo, x.data::timestamp, x.codigo_empresa,
         coalesce((select c.caixa_disponivel from orbek_pec.alcada_compra_diaria c
                    where c.codigo_empresa = x.codigo_empresa
                      and date_trunc('day', c.data) = date_trunc('day', x.data)), 0)
       + coalesce((select sum(case when coalesce(f.valor_parcela, 0) = 0 then x.valor_total_oc * f.porcentagem / 100
                                   else f.valor_parcela end)
                     from orbek_pec.forma_pagamento_ordem_compra f
                    where f.id_ordem_compra_gado = x.id_ordem_compra_gado
                      and f.codigo_forma_pagamento = x.codigo_forma_pagamento
                      and date_trunc('day', f.data) = date_trunc('day', x.data)), 0)
       - coalesce((select sum(p.valor) from orbek_pec.acerto_forma_pagamento p
                    where p.id_acerto = x.id_acerto and date_trunc('day', p.data) = date_trunc('day', x.data)
                      and p.id_acerto_forma_pagamento < x.id_acerto_forma_pagamento), 0)
    from abatimento x
   order by x.id_acerto_forma_pagamento
$$;

-- The cash-authority check of a close, on the order's company when its parameters turn the
-- authority on: the refusal the closing screen shows for the first line whose value exceeds the
-- day's cash left; null when every line fits.
create or replace function pkg_acerto.recusa_alcada_caixa(p_id_acerto double precision)
returns text
language sql stable set search_path = pg_catalog, pg_temp as $$
  select 'Não foi possível encerrar o Acerto porque o Valor da Parcela com vencimento para '
         || to_char(l.data, 'DD/MM/YYYY') || ' excedeu o Caixa Disponível para esta data na empresa '
         || round(l.codigo_empresa::numeric)::text || '!' || chr(10) || 'Valor Parcela: '
         || translate(to_char(l.valor_total, 'FM999,999,999,999,990.00'), ',.', '.,') || ', Caixa Disponível: '
         || translate(to_char(l.caixa_disponivel, 'FM999,999,999,999,990.00'), ',.', '.,')
    from orbek_pec.acerto a
    join orbek_pec.ordem_compra_gado o on o.id_ordem_compra_gado = a.id_ordem_compra_gado
    join orbek_pec.parametros p on p.codigo_empresa = o.codigo_empresa and coalesce(p.ativa_alcada_compra, 0) = 1
    cross join lateral pkg_acerto.linhas_alcada_caixa(a.id_acerto, o.codigo_empresa) l
   where a.id_acerto = p_id_acerto
     and l.caixa_disponivel < l.valor_total
   order by l.id_acerto_forma_pagamento
   limit 1
$$;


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
-- False, and nothing written, when the settlement was closed already. Needs the session login's
-- update right, and the day's cash authority must hold (pkg_acerto.recusa_alcada_caixa).
create or replace function pkg_acerto.encerrar_acerto(p_id_acerto double precision)
returns boolean
language plpgsql security definer set search_path = pg_catalog, pg_temp as $$
declare
  v_encerrado double precision;
  v_recusa text;
begin
  select coalesce(a.encerrado, 0) into v_encerrado from orbek_pec.acerto a
   where a.id_acerto = p_id_acerto for update;
  if not found then
    raise exception 'Acerto não localizado, verifique!';
  end if;
  if v_encerrado = 1 then
    return false;
  end if;
  if pkg_orbek.get_no_update() <> 0 then
    raise exception 'Usuário sem permissão para esta operação!' using errcode = '42501';
  end if;
  v_recusa := pkg_acerto.recusa_alcada_caixa(p_id_acerto);
  if v_recusa is not null then
    raise exception '%', v_recusa using errcode = '42501';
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
-- and the release audited in that login's name with the login of the screen's session p_pid_sessao
-- as the server knows it (orbek.login_sessao_tela, refused unless that session proves itself).
-- False, and nothing written, when the settlement is not closed.
create or replace function pkg_acerto.liberar_acerto(p_id_acerto double precision, p_pid_sessao integer)
returns boolean
language plpgsql security definer set search_path = pg_catalog, pg_temp as $$
declare
  v_acerto orbek_pec.acerto;
  v_uso varchar;
  v_usuario_sessao varchar;
begin
  if not exists (select 1 from orbek_rh.funcionario f
                  where f.username = upper(session_user) and f.liberar_acerto = 1) then
    raise exception 'Usuário sem permissão para esta operação!' using errcode = '42501';
  end if;
  v_usuario_sessao := orbek.login_sessao_tela(p_pid_sessao);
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
          substr('Acerto ' || p_id_acerto || ' liberado na sessão de ' || v_usuario_sessao, 1, 4000));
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
    -- The payable titles the close gave the entry note go with it (their stand-in, 0720).
    perform pkg_titulos_acerto.desfaz_titulos_acerto(p_id_acerto);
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
                           'liberar_acerto(double precision, integer)', 'desfaz_movimento_acerto(double precision)',
                           'movimento_nao_enviado(double precision)', 'envia_movimento_acerto(double precision)'] loop
    execute 'alter function pkg_acerto.' || f || ' owner to orbek_pacote';
    execute 'revoke execute on function pkg_acerto.' || f || ' from public';
    execute 'grant execute on function pkg_acerto.' || f || ' to orbek_user';
  end loop;
end $$;
