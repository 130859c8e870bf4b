-- Package orbek_fis.pkg_inconsistencia_contabil: inconsistencies found by the online accounting.
--
-- The accounting routines note each inconsistency (registra_inconsistencia) and then fail with
-- falha_contabilizacao, whose error (CTB_ONLINE in its message) carries the notes of the
-- transaction in its detail, as a JSON array. Nothing is written in the failing transaction: it
-- is rolled back with the statement that fails (and a session inside a failed transaction can run
-- nothing more), so the notes travel with the error itself. The library's error dialog writes them
-- on a connection of its own with grava_inconsistencia, lists that session's rows of
-- orbek_fis.inconsistencia_contabilizacao and removes them with zera_inconsistencia.
create schema if not exists pkg_inconsistencia_contabil;

-- Notes one inconsistency in the current transaction.
create or replace procedure pkg_inconsistencia_contabil.registra_inconsistencia(
  p_codigo_empresa double precision, p_data timestamp, p_chave varchar, p_especie varchar,
  p_documento varchar, p_descricao_erro varchar)
language plpgsql as $$
declare
  v_notas jsonb := coalesce(nullif(current_setting('pkg_inconsistencia_contabil.notas', true), ''), '[]')::jsonb;
begin
  v_notas := v_notas || jsonb_build_array(jsonb_build_object(
    'codigo_empresa', p_codigo_empresa, 'data', p_data, 'chave', p_chave, 'especie', p_especie,
    'documento', p_documento, 'descricao_erro', p_descricao_erro));
  perform set_config('pkg_inconsistencia_contabil.notas', v_notas::text, true);
end$$;

-- Fails the current statement as an online-accounting error: "CTB_ONLINE - " + the message, the
-- transaction's notes in the error's detail.
create or replace procedure pkg_inconsistencia_contabil.falha_contabilizacao(p_mensagem varchar)
language plpgsql as $$
begin
  raise exception using
    message = 'CTB_ONLINE - ' || coalesce(p_mensagem, ''),
    detail = coalesce(nullif(current_setting('pkg_inconsistencia_contabil.notas', true), ''), '[]'),
    errcode = 'P0001';
end$$;

-- Writes the notes of an error's detail (a JSON array; anything else writes nothing) as rows of the
-- calling session.
create or replace procedure pkg_inconsistencia_contabil.grava_inconsistencia(p_notas text)
language plpgsql as $$
declare
  v_notas jsonb;
begin
  begin
    v_notas := p_notas::jsonb;
  exception when others then
    return;
  end;
  if v_notas is null or jsonb_typeof(v_notas) <> 'array' then
    return;
  end if;
  insert into orbek_fis.inconsistencia_contabilizacao
         (codigo_empresa, data, chave, especie, documento, descricao_erro)
  select n.codigo_empresa, n.data, n.chave, n.especie, n.documento, n.descricao_erro
    from jsonb_to_recordset(v_notas) as n(codigo_empresa double precision, data timestamp(0), chave varchar,
                                           especie varchar, documento varchar, descricao_erro varchar);
end$$;

-- Forgets the calling session's rows.
create or replace procedure pkg_inconsistencia_contabil.zera_inconsistencia()
language sql as $$
  delete from orbek_fis.inconsistencia_contabilizacao where sessao = orbek.id_sessao();
$$;
