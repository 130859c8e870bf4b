-- Package pkg_fornecedor_conta: the payment-instruction dialog writes the payee account or the PIX
-- key it holds back into the supplier's register ("Atualizar Fornecedor"). Both moves run as the
-- package owner, so a plain login changes the register only through them: each checks the update
-- right of the session's login, refuses an empty bank, agency, account or key instead of blanking
-- the supplier, and writes the old and new values to the audit trail in the same transaction.

create schema if not exists pkg_fornecedor_conta;

create or replace function pkg_fornecedor_conta.texto(v anyelement) returns text
language sql immutable set search_path = pg_catalog, pg_temp as $$
  select coalesce(v::text, '')
$$;

-- The supplier's bank, agency and account with their digits.
create or replace procedure pkg_fornecedor_conta.atualiza_conta(
  p_fornecedor double precision, p_banco double precision, p_agencia double precision,
  p_digito_agencia varchar, p_conta double precision, p_digito_conta varchar)
language plpgsql security definer set search_path = pg_catalog, pg_temp as $$
declare
  v orbek_mat.fornecedor%rowtype;
  v_agencia text := case when p_agencia is null then null else trim(to_char(p_agencia, 'FM9999999999')) end;
begin
  if pkg_orbek.get_no_update() <> 0 then
    raise exception 'Usuário sem permissão para alterar o cadastro do fornecedor!' using errcode = '42501';
  end if;
  if coalesce(p_banco, 0) = 0 or coalesce(p_agencia, 0) = 0 or coalesce(p_conta, 0) = 0 then
    raise exception 'Banco, agência e conta-corrente precisam estar preenchidos para atualizar o fornecedor!'
      using errcode = '22023';
  end if;
  select * into v from orbek_mat.fornecedor where codigo_fornecedor = p_fornecedor for update;
  if not found then
    raise exception 'Fornecedor % não cadastrado!', coalesce(p_fornecedor::text, '(nulo)') using errcode = '22023';
  end if;
  update orbek_mat.fornecedor
     set codigo_banco = p_banco, codigo_agencia = v_agencia, digito_agencia = nullif(p_digito_agencia, ''),
         conta_corrente_fornecedor = trim(to_char(p_conta, 'FM999999999999999999')),
         digito_conta_corrente = nullif(p_digito_conta, '')
   where codigo_fornecedor = p_fornecedor;
  insert into orbek.log_orbek (usuario, data, form, action, observacao)
  values (upper(session_user), localtimestamp(0), 'F_Titulo_Pagar_Detalhe_Modalidade', 'ATUALIZA_FORNECEDOR',
          substr('Fornecedor ' || p_fornecedor::text || ': banco/agência/conta de "'
                 || pkg_fornecedor_conta.texto(v.codigo_banco) || '/' || pkg_fornecedor_conta.texto(v.codigo_agencia) || '-'
                 || pkg_fornecedor_conta.texto(v.digito_agencia) || '/' || pkg_fornecedor_conta.texto(v.conta_corrente_fornecedor)
                 || '-' || pkg_fornecedor_conta.texto(v.digito_conta_corrente) || '" para "'
                 || p_banco::text || '/' || v_agencia || '-' || coalesce(p_digito_agencia, '') || '/'
                 || trim(to_char(p_conta, 'FM999999999999999999')) || '-' || coalesce(p_digito_conta, '') || '"', 1, 4000));
end $$;

-- The supplier's PIX key and key type.
create or replace procedure pkg_fornecedor_conta.atualiza_chave_pix(
  p_fornecedor double precision, p_tipo_chave varchar, p_chave_pix varchar)
language plpgsql security definer set search_path = pg_catalog, pg_temp as $$
declare
  v orbek_mat.fornecedor%rowtype;
begin
  if pkg_orbek.get_no_update() <> 0 then
    raise exception 'Usuário sem permissão para alterar o cadastro do fornecedor!' using errcode = '42501';
  end if;
  if coalesce(trim(p_tipo_chave), '') = '' or coalesce(trim(p_chave_pix), '') = '' then
    raise exception 'Tipo de chave e chave PIX precisam estar preenchidos para atualizar o fornecedor!' using errcode = '22023';
  end if;
  select * into v from orbek_mat.fornecedor where codigo_fornecedor = p_fornecedor for update;
  if not found then
    raise exception 'Fornecedor % não cadastrado!', coalesce(p_fornecedor::text, '(nulo)') using errcode = '22023';
  end if;
  update orbek_mat.fornecedor set tipo_chave = p_tipo_chave, chave_pix = p_chave_pix
   where codigo_fornecedor = p_fornecedor;
  insert into orbek.log_orbek (usuario, data, form, action, observacao)
  values (upper(session_user), localtimestamp(0), 'F_Titulo_Pagar_Detalhe_Modalidade', 'ATUALIZA_FORNECEDOR',
          substr('Fornecedor ' || p_fornecedor::text || ': chave PIX de "' || pkg_fornecedor_conta.texto(v.tipo_chave) || ' '
                 || pkg_fornecedor_conta.texto(v.chave_pix) || '" para "' || p_tipo_chave || ' ' || p_chave_pix || '"', 1, 4000));
end $$;

do $$
declare p text;
begin
  foreach p in array array['atualiza_conta(double precision, double precision, double precision, varchar, double precision, varchar)',
                           'atualiza_chave_pix(double precision, varchar, varchar)'] loop
    execute 'alter procedure pkg_fornecedor_conta.' || p || ' owner to orbek_pacote';
    execute 'revoke execute on procedure pkg_fornecedor_conta.' || p || ' from public';
    execute 'grant execute on procedure pkg_fornecedor_conta.' || p || ' to orbek_user';
  end loop;
end $$;
