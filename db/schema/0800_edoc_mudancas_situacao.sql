-- The situation moves of the electronic documents (NF-e and NFS-e notes, NFC-e and CF-e SAT coupons,
-- CT-e, MDF-e). Each move is conditional on the situation it leaves: a document found in another
-- situation is left as it is and the move refuses with the situation it found. They run as
-- orbek_pacote (only orbek_user may call them), so that the stored situation of an issued document
-- changes only through them.
--
--   orbek_nfe.mover_situacao_edoc(tipo, id, de, para)   D->P (claim for a send), A->P (a step after
--                                                        the authorisation, a cancellation sent),
--                                                        C->P (a cancellation's step to be redone),
--                                                        P->D, P->G, A->G (a denial read after its
--                                                        protocol), D->I (voided), I->B (a voided
--                                                        coupon not transmitted); de a comma list
--   orbek_nfe.autorizar_edoc(tipo, id, protocolo, data) P->A with protocol and date (an 'A' with
--                                                        the same protocol is left as it is)
--   orbek_nfe.cancelar_edoc(tipo, id, de, protocolo, data, xml, justificativa, usuario)
--                                                        P/A/C->C with what the authority gave
--   orbek_nfe.encerrar_mdfe(id, protocolo, data)        A/P->E, the closing of a manifest
--   orbek_pdv.guardar_emissao_sat(id, chave, protocolo) the key and protocol of a coupon the SAT
--                                                        issued, kept while it waits in 'P'
--
-- tipo: 'NFE' (orbek_nfe.nota_fiscal; 'NFSE' the same notes with a city's protocol), 'CUPOM' (orbek_pdv.cupom), 'CTE' (orbek_fis.cte),
-- 'MDFE' (orbek_fis.mdfe).

grant select, update on orbek_nfe.nota_fiscal, orbek_pdv.cupom, orbek_fis.cte, orbek_fis.mdfe to orbek_pacote;
grant usage on schema orbek_nfe, orbek_pdv, orbek_fis to orbek_pacote;

-- The table, key column, situation column and article + name of a kind.
create or replace function orbek_nfe.tabela_situacao_edoc(p_tipo varchar, out tabela text, out chave text,
                                                          out coluna text, out nome text)
language plpgsql immutable set search_path = pg_catalog, pg_temp as $$
begin
  case upper(coalesce(p_tipo, ''))
    when 'NFE' then tabela := 'orbek_nfe.nota_fiscal'; chave := 'id_nota_fiscal'; coluna := 'situacao'; nome := 'A nota';
    when 'NFSE' then tabela := 'orbek_nfe.nota_fiscal'; chave := 'id_nota_fiscal'; coluna := 'situacao'; nome := 'A NFS-e';
    when 'CUPOM' then tabela := 'orbek_pdv.cupom'; chave := 'id_cupom'; coluna := 'situacao'; nome := 'A venda (cupom)';
    when 'CTE' then tabela := 'orbek_fis.cte'; chave := 'id_cte'; coluna := 'situacao'; nome := 'A CT-e';
    when 'MDFE' then tabela := 'orbek_fis.mdfe'; chave := 'id_mdfe'; coluna := 'situacao_mdfe'; nome := 'A MDF-e';
    else raise exception 'Tipo de documento eletrônico desconhecido: "%".', p_tipo;
  end case;
end $$;

-- The session's login may move documents only as a plant user.
create or replace function orbek_nfe.confere_usuario_edoc() returns void
language plpgsql stable set search_path = pg_catalog, pg_temp as $$
begin
  if not pg_has_role(session_user, 'orbek_user', 'member') then
    raise exception 'Usuário % sem permissão para alterar a situação de documentos eletrônicos.', upper(session_user)
      using errcode = '42501';
  end if;
end $$;

-- Locks the document's row and refuses when its situation is not one of De (a comma list). The
-- moves below lock through it, and so do the writers of the code that change more than the
-- situation in their own unit (a denial's or a cancellation's records) before they write.
create or replace function orbek_nfe.trava_situacao_edoc(p_tipo varchar, p_id double precision, p_de varchar)
returns varchar
language plpgsql security definer set search_path = pg_catalog, pg_temp as $$
declare
  t record;
  v_atual varchar;
  v_existe boolean;
begin
  perform orbek_nfe.confere_usuario_edoc();
  select * into t from orbek_nfe.tabela_situacao_edoc(p_tipo);
  execute format('select true, %I from %s where %I = $1 for update', t.coluna, t.tabela, t.chave)
    into v_existe, v_atual using p_id;
  if v_existe is null then
    raise exception 'Atenção! Documento eletrônico % não encontrado (%): nada foi alterado.', p_id, t.tabela
      using errcode = '55000';
  end if;
  if v_atual is null or not (v_atual = any (string_to_array(p_de, ','))) then
    raise exception 'Atenção! % % está na situação "%", e não em "%": nada foi alterado. Atualize a tela (outra sessão pode ter alterado o documento).',
      t.nome, p_id, coalesce(v_atual, ''), replace(p_de, ',', '" ou "')
      using errcode = '55000';
  end if;
  return v_atual;
end $$;

create or replace function orbek_nfe.mover_situacao_edoc(p_tipo varchar, p_id double precision, p_de varchar,
                                                         p_para varchar) returns void
language plpgsql security definer set search_path = pg_catalog, pg_temp as $$
declare
  t record;
  v_de text;
  v_atual varchar;
begin
  perform orbek_nfe.confere_usuario_edoc();
  select * into t from orbek_nfe.tabela_situacao_edoc(p_tipo);
  foreach v_de in array string_to_array(coalesce(p_de, ''), ',') loop
    if not (v_de || '>' || coalesce(p_para, '') = any (array['D>P', 'A>P', 'C>P', 'P>P', 'P>D', 'P>G', 'A>G', 'D>I', 'I>B'])) then
      raise exception 'Mudança de situação não permitida: de "%" para "%".', v_de, p_para;
    end if;
  end loop;
  v_atual := orbek_nfe.trava_situacao_edoc(p_tipo, p_id, p_de);
  if v_atual = p_para then
    return;
  end if;
  if p_para = 'P' and upper(p_tipo) <> 'CUPOM' then
    execute format('update %s set %I = $2, usuario_transmissao = trim(session_user) where %I = $1',
                   t.tabela, t.coluna, t.chave) using p_id, p_para;
  elsif p_para = 'D' and upper(p_tipo) in ('CTE', 'MDFE') then
    execute format('update %s set %I = $2, forma_emissao = 1 where %I = $1', t.tabela, t.coluna, t.chave)
      using p_id, p_para;
  else
    execute format('update %s set %I = $2 where %I = $1', t.tabela, t.coluna, t.chave) using p_id, p_para;
  end if;
end $$;

create or replace function orbek_nfe.autorizar_edoc(p_tipo varchar, p_id double precision, p_protocolo varchar,
                                                    p_data timestamp) returns void
language plpgsql security definer set search_path = pg_catalog, pg_temp as $$
declare
  t record;
  v_atual varchar;
  v_protocolo varchar;
  v_formato text := '^[0-9]{15}$';
begin
  perform orbek_nfe.confere_usuario_edoc();
  select * into t from orbek_nfe.tabela_situacao_edoc(p_tipo);
  -- A city's protocol of an NFS-e is a number of its own; every other a 15-digit one.
  if upper(p_tipo) = 'NFSE' then
    v_formato := '^[0-9]{1,50}$';
  end if;
  if p_protocolo is null or p_protocolo !~ v_formato then
    raise exception 'O protocolo de autorização "%" não tem 15 dígitos.', coalesce(p_protocolo, '');
  end if;
  if p_data is null then
    raise exception 'A autorização não traz a sua data.';
  end if;
  v_atual := orbek_nfe.trava_situacao_edoc(p_tipo, p_id, 'P,A');
  if v_atual = 'A' then
    execute format('select numero_protocolo from %s where %I = $1', t.tabela, t.chave) into v_protocolo using p_id;
    if v_protocolo is distinct from p_protocolo then
      raise exception 'Atenção! % % já está autorizada com o protocolo "%", e não "%": nada foi alterado.',
        t.nome, p_id, coalesce(v_protocolo, ''), p_protocolo using errcode = '55000';
    end if;
    return;
  end if;
  execute format('update %s set %I = ''A'', numero_protocolo = $2, data_autorizacao = $3 where %I = $1',
                 t.tabela, t.coluna, t.chave) using p_id, p_protocolo, p_data;
end $$;

-- The cancellation: "C" from one of De (of "P", "A", "C") with what the authority gave; a null
-- value keeps the stored one. Usuario stamps the session's login (CT-e and MDF-e).
create or replace function orbek_nfe.cancelar_edoc(p_tipo varchar, p_id double precision, p_de varchar,
                                                   p_protocolo varchar, p_data timestamp, p_xml text,
                                                   p_justificativa varchar, p_usuario boolean) returns void
language plpgsql security definer set search_path = pg_catalog, pg_temp as $$
declare
  t record;
  v_de text;
begin
  perform orbek_nfe.confere_usuario_edoc();
  select * into t from orbek_nfe.tabela_situacao_edoc(p_tipo);
  if upper(p_tipo) = 'CUPOM' then
    raise exception 'Mudança de situação não permitida: o cancelamento de cupons é o do ponto de venda.';
  end if;
  foreach v_de in array string_to_array(coalesce(p_de, ''), ',') loop
    if not (v_de = any (array['P', 'A', 'C'])) then
      raise exception 'Mudança de situação não permitida: de "%" para "C".', v_de;
    end if;
  end loop;
  perform orbek_nfe.trava_situacao_edoc(p_tipo, p_id, p_de);
  execute format('update %s set %I = ''C'', numero_protocolo_cancelamento = coalesce($2, numero_protocolo_cancelamento),'
                 ' data_cancelamento = coalesce($3, data_cancelamento), xml_cancelamento = coalesce($4, xml_cancelamento),'
                 ' justificativa_cancelamento = coalesce($5, justificativa_cancelamento)%s where %I = $1',
                 t.tabela, t.coluna,
                 case when p_usuario and upper(p_tipo) in ('CTE', 'MDFE') then ', usuario_cancelamento = trim(session_user)' else '' end,
                 t.chave)
    using p_id, nullif(trim(p_protocolo), ''), p_data, nullif(p_xml, ''), p_justificativa;
end $$;

-- The closing of a manifest: "E" from "A", "P" or "E", with the closing's protocol and moment (a
-- null keeps the stored one), stamping the session's login.
create or replace function orbek_nfe.encerrar_mdfe(p_id double precision, p_protocolo varchar, p_data timestamp)
returns void
language plpgsql security definer set search_path = pg_catalog, pg_temp as $$
begin
  perform orbek_nfe.confere_usuario_edoc();
  perform orbek_nfe.trava_situacao_edoc('MDFE', p_id, 'A,P,E');
  update orbek_fis.mdfe set situacao_mdfe = 'E',
         numero_protocolo_encerramento = coalesce(nullif(trim(p_protocolo), ''), numero_protocolo_encerramento),
         data_encerramento = coalesce(p_data, data_encerramento), usuario_encerramento = trim(session_user)
   where id_mdfe = p_id and situacao_mdfe in ('A', 'P', 'E');
end $$;

create or replace function orbek_pdv.guardar_emissao_sat(p_id double precision, p_chave varchar, p_protocolo varchar)
returns void
language plpgsql security definer set search_path = pg_catalog, pg_temp as $$
declare
  v_chave varchar;
begin
  perform orbek_nfe.confere_usuario_edoc();
  if p_chave is null or p_chave !~ '^[0-9]{44}$' then
    raise exception 'A chave "%" devolvida pelo SAT não tem 44 dígitos.', coalesce(p_chave, '');
  end if;
  perform orbek_nfe.trava_situacao_edoc('CUPOM', p_id, 'P,D');
  select c.chave_acesso into v_chave from orbek_pdv.cupom c where c.id_cupom = p_id;
  if v_chave is not null and v_chave <> p_chave then
    raise exception 'O cupom % já tem a chave %: o SAT devolveu outra (%).', p_id, v_chave, p_chave using errcode = '55000';
  end if;
  update orbek_pdv.cupom set situacao = 'P', chave_acesso = p_chave,
         numero_protocolo = coalesce(nullif(trim(p_protocolo), ''), numero_protocolo)
   where id_cupom = p_id and situacao in ('P', 'D');
end $$;


do $$
declare
  f text;
begin
  foreach f in array array['orbek_nfe.trava_situacao_edoc(varchar, double precision, varchar)',
                           'orbek_nfe.mover_situacao_edoc(varchar, double precision, varchar, varchar)',
                           'orbek_nfe.autorizar_edoc(varchar, double precision, varchar, timestamp)',
                           'orbek_nfe.cancelar_edoc(varchar, double precision, varchar, varchar, timestamp, text, varchar, boolean)',
                           'orbek_nfe.encerrar_mdfe(double precision, varchar, timestamp)',
                           'orbek_pdv.guardar_emissao_sat(double precision, varchar, varchar)'] loop
    execute 'alter function ' || f || ' owner to orbek_pacote';
    execute 'revoke all on function ' || f || ' from public';
    execute 'grant execute on function ' || f || ' to orbek_user';
  end loop;
end $$;
