-- Package of the settlement: for now the unlock of the settlement screens' hidden functions.

create schema if not exists pkg_acerto;

-- Unlocks a hidden function of a settlement screen for the login of the calling session (the
-- authorising login's own connection): that login must be an employee's user name with the
-- settlement supervisor's right (liberar_acerto = 1), else SQLSTATE 42501. The unlock is written to
-- the audit trail in that login's name, with the form, the function and the login of the screen's
-- session p_pid_sessao, as the server knows it (orbek.login_sessao_tela: refused, 42501, unless
-- that session proves it is the caller's screen).
create or replace function pkg_acerto.libera_funcao(p_form varchar, p_funcao varchar, p_pid_sessao integer)
returns void
language plpgsql set search_path = pg_catalog, pg_temp as $$
declare
  v_usuario_sessao varchar;
begin
  if not exists (select 1 from orbek_rh.funcionario f
                  where f.username = upper(session_user) and f.liberar_acerto = 1) then
    raise exception 'Usuário sem permissão para esta operação!' using errcode = '42501';
  end if;
  v_usuario_sessao := orbek.login_sessao_tela(p_pid_sessao);
  insert into orbek.log_orbek (usuario, data, form, action, observacao)
  values (upper(session_user), localtimestamp(0), substr(p_form, 1, 100), 'LIBERA_FUNCAO',
          substr('Função "' || coalesce(p_funcao, '') || '" liberada na sessão de ' || v_usuario_sessao,
                 1, 4000));
end $$;

-- The early-slaughter incentive map number of a settlement (null when it has none).
create or replace function pkg_acerto.numero_mapa_incentivo_precoce(p_id_acerto double precision) returns varchar
language sql stable as $$
  select nullif(trim(a.numero_mapa_incentivo_precoce), '') from orbek_pec.acerto a where a.id_acerto = p_id_acerto
$$;
