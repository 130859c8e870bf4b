-- Integration log written by the outside-service clients: one entry per exchange with a resource.
-- A failed exchange ("Falha", "Falha na Execução") stays pending (resolve_integracao 1); the
-- resource's row notes its last exchange. mensagem_retorno keeps the first 2000 characters of the
-- message, json_retorno the answer whole.

create schema if not exists pkg_integracao_log;

create or replace procedure pkg_integracao_log.inserir_log(
  p_id_integracao_recurso double precision, p_identificador varchar, p_chave varchar, p_situacao varchar,
  p_jsonenvio text, p_jsonretorno text, p_mensagemretorno text, p_resolve_pendencia double precision,
  p_id_marvolenapi_contingencia double precision)
language plpgsql as $$
begin
  insert into orbek_mat.integracao_log
    (id_integracao_log, id_integracao_recurso, timestamp_log, identificador, chave, situacao,
     json_envio, json_retorno, mensagem_retorno, resolve_integracao)
  values (nextval('orbek_mat.sq_integracao_log'), p_id_integracao_recurso,
          to_char(localtimestamp, 'DD/MM/YYYY HH24:MI:SS'), left(p_identificador, 100), left(p_chave, 100),
          p_situacao, p_jsonenvio, p_jsonretorno, left(p_mensagemretorno, 2000),
          case when p_situacao like 'Falha%' then 1 else 0 end);
  update orbek_mat.integracao_recurso
     set ponteiro_integracao = to_char(localtimestamp, 'DD/MM/YYYY HH24:MI:SS'),
         ultima_mensagem = left(coalesce(p_mensagemretorno, p_situacao), 200)
   where id_integracao_recurso = p_id_integracao_recurso;
end $$;
