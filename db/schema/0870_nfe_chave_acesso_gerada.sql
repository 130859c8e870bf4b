-- The access key of an electronic note, built when the note is generated: state (the issuer's
-- tax-authority code), emission year and month, issuer CNPJ (or CPF) in 14 digits, model, series,
-- number, emission type, the 8-digit numeric code and the modulus-11 check digit. The numeric code
-- is the note's own (senha_chave_acesso) or its id, and never equal to its number (the authority
-- refuses that); it is stored so the composed text sends the same one. A note still in typing
-- ("D") gets its key again from what it holds now; a sent one keeps its key. Nothing is built
-- while the note lacks its number, date or issuer: the send then refuses the missing key.
create or replace function orbek_nfe.gerar_chave_acesso(p_id_nota_fiscal double precision) returns varchar
language plpgsql as $$
declare
  v_nf     orbek_nfe.nota_fiscal%rowtype;
  v_uf     varchar;
  v_doc    varchar;
  v_modelo varchar;
  v_cnf    varchar;
  v_base   varchar;
begin
  select * into v_nf from orbek_nfe.nota_fiscal where id_nota_fiscal = p_id_nota_fiscal for update;
  if not found then
    return null;
  end if;
  if nullif(trim(v_nf.chave_acesso), '') is not null and v_nf.situacao is distinct from 'D' then
    return v_nf.chave_acesso;
  end if;
  select lpad(trim(to_char(uf.codigo_orgao_sefaz, 'FM99')), 2, '0'), regexp_replace(coalesce(emp.cgc, ''), '[^0-9]', '', 'g')
    into v_uf, v_doc
    from orbek_fis.empresa emp left join orbek_mat.estado uf on uf.uf = upper(trim(emp.uf))
   where emp.codigo_empresa = v_nf.codigo_empresa;
  select coalesce(m.codigo, nullif(trim(v_nf.modelo), ''), '55') into v_modelo
    from (select 1) x left join orbek_fis.modelo_documento_efd m on m.id_modelo_documento_efd = v_nf.id_modelo_documento_efd;
  if v_nf.numero_documento is null or v_nf.data_emissao is null or coalesce(v_uf, '') !~ '^[0-9]{2}$'
     or v_doc !~ '^([0-9]{11}|[0-9]{14})$' or v_modelo !~ '^[0-9]{2}$' then
    return null;
  end if;
  v_cnf := coalesce(nullif(trim(v_nf.senha_chave_acesso), ''),
                    lpad((trunc(v_nf.id_nota_fiscal)::bigint % 100000000)::varchar, 8, '0'));
  if v_cnf !~ '^[0-9]{8}$' then
    v_cnf := lpad((trunc(v_nf.id_nota_fiscal)::bigint % 100000000)::varchar, 8, '0');
  end if;
  if v_cnf::bigint = trunc(v_nf.numero_documento)::bigint then
    v_cnf := lpad(((v_cnf::bigint + 1) % 100000000)::varchar, 8, '0');
  end if;
  v_base := v_uf || to_char(v_nf.data_emissao, 'YYMM') || lpad(v_doc, 14, '0') || v_modelo
         || lpad(trim(to_char(coalesce(nullif(regexp_replace(coalesce(v_nf.serie, ''), '[^0-9]', '', 'g'), ''), '0')::numeric,
                              'FM999999999')), 3, '0')
         || lpad(trunc(v_nf.numero_documento)::bigint::varchar, 9, '0')
         || coalesce(v_nf.forma_emissao, 1)::integer::varchar
         || v_cnf;
  if v_base !~ '^[0-9]{43}$' then
    return null;
  end if;
  v_base := v_base || orbek.digito_chave_acesso(v_base);
  update orbek_nfe.nota_fiscal set chave_acesso = v_base, senha_chave_acesso = v_cnf
   where id_nota_fiscal = p_id_nota_fiscal and (situacao = 'D' or nullif(trim(chave_acesso), '') is null);
  return v_base;
end $$;
