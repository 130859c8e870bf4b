-- Package orbek_fis.pkg_inconsistencia_contabil: inconsistencies found by the online accounting.
-- The accounting routines note each inconsistency (registra_inconsistencia) before they fail with
-- a CTB_ONLINE error; grava_inconsistencia lists the session's noted inconsistencies in
-- orbek_fis.inconsistencia_contabilizacao; zera_inconsistencia forgets them.
create schema if not exists pkg_inconsistencia_contabil;

-- The noted inconsistencies: the same columns as the list, session key included.
create table if not exists pkg_inconsistencia_contabil.pendente
  (like orbek_fis.inconsistencia_contabilizacao including defaults);
create index if not exists pendente_sessao on pkg_inconsistencia_contabil.pendente (sessao);

create or replace procedure pkg_inconsistencia_contabil.registra_inconsistencia(
  p_codigo_empresa double precision, p_data timestamp, p_chave varchar, p_especie varchar,
  p_documento varchar, p_descricao_erro varchar)
language sql as $$
  insert into pkg_inconsistencia_contabil.pendente
         (codigo_empresa, data, chave, especie, documento, descricao_erro)
  values (p_codigo_empresa, p_data, p_chave, p_especie, p_documento, p_descricao_erro)
$$;

create or replace procedure pkg_inconsistencia_contabil.grava_inconsistencia()
language sql as $$
  insert into orbek_fis.inconsistencia_contabilizacao
         (codigo_empresa, data, chave, especie, documento, descricao_erro, sessao)
  select codigo_empresa, data, chave, especie, documento, descricao_erro, sessao
    from pkg_inconsistencia_contabil.pendente
   where sessao = orbek.id_sessao();
  delete from pkg_inconsistencia_contabil.pendente where sessao = orbek.id_sessao();
$$;

create or replace procedure pkg_inconsistencia_contabil.zera_inconsistencia()
language sql as $$
  delete from pkg_inconsistencia_contabil.pendente where sessao = orbek.id_sessao();
$$;
