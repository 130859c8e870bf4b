-- Package orbek.pkg_erro: turns a server error text into the text shown to the user.
create schema if not exists pkg_erro;

-- Texts for known errors: when `trecho` (a constraint name or a fragment of the server text)
-- occurs in the error text, `mensagem` is shown. Each area adds the rows of its constraints.
create table if not exists pkg_erro.mensagem (
  trecho   varchar(200) primary key,
  mensagem varchar(2000) not null
);

-- The application text of an error: the first line of the server text without its severity
-- ("ERROR:", "ERRO:", "FATAL:") or Oracle-style code ("ORA-20001:") prefixes, trimmed.
create or replace function pkg_erro.mensagem_pkg(p_mensagem text) returns varchar
language plpgsql immutable as $$
declare
  t text := p_mensagem;
begin
  if t is null then
    return null;
  end if;
  t := split_part(replace(t, E'\r', ''), E'\n', 1);
  loop
    exit when t !~* '^\s*(ERROR|ERRO|FATAL|PANIC|ORA-[0-9]+)\s*:';
    t := regexp_replace(t, '^\s*(ERROR|ERRO|FATAL|PANIC|ORA-[0-9]+)\s*:', '', 'i');
  end loop;
  return btrim(t);
end $$;

-- The text shown for an error: a registered text for its constraint or fragment; else a text for
-- the general kinds of server errors; else the application text of the message.
create or replace function pkg_erro.mensagem_erro(p_mensagem text) returns varchar
language plpgsql stable as $$
declare
  v_texto varchar;
  v_coluna text;
begin
  if p_mensagem is null or btrim(p_mensagem) = '' then
    return p_mensagem;
  end if;
  select m.mensagem into v_texto
    from pkg_erro.mensagem m
   where strpos(lower(p_mensagem), lower(m.trecho)) > 0
   order by length(m.trecho) desc
   limit 1;
  if v_texto is not null then
    return v_texto;
  end if;
  if p_mensagem ~* 'duplicate key value violates unique constraint' then
    return 'Registro já cadastrado! Verifique os dados informados.';
  elsif p_mensagem ~* 'violates foreign key constraint' and p_mensagem ~* 'still referenced' then
    return 'O registro não pode ser excluído porque existem outros registros que dependem dele!';
  elsif p_mensagem ~* 'violates foreign key constraint' then
    return 'Registro relacionado não cadastrado! Verifique os códigos informados.';
  elsif p_mensagem ~* 'violates not-null constraint' then
    v_coluna := substring(p_mensagem from 'column "([^"]+)"');
    return 'Campo obrigatório não informado' || coalesce(': ' || upper(v_coluna), '') || '!';
  elsif p_mensagem ~* 'violates check constraint' then
    return 'Valor inválido para o campo! Verifique os dados informados.';
  elsif p_mensagem ~* 'value too long' then
    return 'Texto maior que o tamanho permitido para o campo!';
  elsif p_mensagem ~* 'permission denied' then
    return 'Usuário sem permissão para executar esta operação!';
  elsif p_mensagem ~* 'deadlock detected|could not serialize|lock_timeout|could not obtain lock' then
    return 'Registro em uso por outro usuário! Tente novamente.';
  elsif p_mensagem ~* 'server closed the connection|no connection to the server|connection .* lost' then
    return 'A conexão com o banco de dados foi perdida!';
  end if;
  return pkg_erro.mensagem_pkg(p_mensagem);
end $$;
