-- Release of a closed other settlement (situation "R"). It runs on the authorising login's own
-- connection: that login (session_user) must be an employee's user name with the settlement
-- supervisor's right (liberar_acerto = 1), else SQLSTATE 42501. The release is written to the audit
-- trail in that login's name, with the settlement and the login of the screen's session p_pid_sessao
-- as the server knows it (orbek.login_sessao_tela, refused unless that session proves itself). It runs as
-- the package's owner; a login may not reopen a closed other settlement by writing the row itself
-- (the guard of every settlement's closed mark, 9000_direitos.sql).

create schema if not exists pkg_acerto;

create or replace function pkg_acerto.liberar_outro_acerto(p_id_acerto double precision, p_pid_sessao integer)
returns void
language plpgsql security definer set search_path = pg_catalog, pg_temp as $$
declare
  v_acerto orbek_pec.acerto;
  v_usuario_sessao varchar;
begin
  if not exists (select 1 from orbek_rh.funcionario f
                  where f.username = upper(session_user) and f.liberar_acerto = 1) then
    raise exception 'Usuário sem permissão para esta operação!' using errcode = '42501';
  end if;
  v_usuario_sessao := orbek.login_sessao_tela(p_pid_sessao);
  select * into v_acerto from orbek_pec.acerto where id_acerto = p_id_acerto for update;
  if not found or v_acerto.situacao_acerto is distinct from 'R' then
    raise exception 'Acerto % não encontrado!', p_id_acerto;
  end if;
  if coalesce(v_acerto.encerrado, 0) <> 1 then
    raise exception 'O Acerto % não está encerrado!', p_id_acerto;
  end if;
  update orbek_pec.acerto set encerrado = 0 where id_acerto = p_id_acerto;
  insert into orbek.log_orbek (usuario, data, form, action, observacao)
  values (upper(session_user), localtimestamp(0), 'F_FaturamentoDetalheSituacao', 'LIBERA_OUTRO_ACERTO',
          substr('Acerto ' || p_id_acerto::bigint || ' liberado na sessão de ' || v_usuario_sessao, 1, 4000));
end $$;

alter function pkg_acerto.liberar_outro_acerto(double precision, integer) owner to orbek_pacote;
revoke execute on function pkg_acerto.liberar_outro_acerto(double precision, integer) from public;
grant execute on function pkg_acerto.liberar_outro_acerto(double precision, integer) to orbek_user;

-- A closed other settlement, like any closed settlement, is reopened only through the package: the
-- guard acerto_guarda_encerrado (9000_direitos.sql) refuses a login writing the row itself.
