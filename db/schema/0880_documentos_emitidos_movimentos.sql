-- The moves that take an issued document out of its issued situation, or write what only such a
-- move writes, for the documents whose screens wrote them themselves: the coupons' authorisation,
-- cancellation and the SAT query's answer, the CT-e's cancellation record, the freight bill's
-- cancellation and return to pending, the invoiced note's print and the stand-alone note's manual
-- issue and paper cancellation. Each runs as orbek_pacote (only orbek_user may call it), checks the
-- session login's right, locks its row and changes it only from the situation it leaves. None
-- commits: the caller's transaction decides. The freeze that refuses the same writes made by a
-- login itself is in 9020_documentos_emitidos.sql.

grant update on orbek_pec.frete_ctrc to orbek_pacote;
grant select on orbek_pec.frete_ctrc to orbek_pacote;
grant update (situacao, nota_saida, serie, especie, observacoes_livros_fiscais) on orbek_mat.nota_saida to orbek_pacote;
grant select, update (recebimento_enviado) on orbek_pdv.cupom_recebimento to orbek_pacote;
grant select on orbek_pdv.forma_pagamento to orbek_pacote;
grant usage on schema pkg_cte, pkg_frete_ctrc, pkg_nota_saida to orbek_pacote;

-- ---- Coupons (NFC-e and CF-e SAT) ----

-- The authorisation the manager reported: 'A' from 'P' or 'D' with the protocol, the moment (null:
-- the database's clock) and the key (an empty one keeps the stored key). A coupon already
-- authorised with the same protocol and key is left as it is; with another one it is refused.
create or replace function orbek_pdv.autorizar_cupom(p_id double precision, p_protocolo varchar, p_data timestamp,
                                                     p_chave varchar) returns void
language plpgsql security definer set search_path = pg_catalog, pg_temp as $$
declare
  c record;
  v_chave varchar := nullif(trim(coalesce(p_chave, '')), '');
begin
  perform orbek_nfe.confere_usuario_edoc();
  perform orbek_nfe.trava_situacao_edoc('CUPOM', p_id, 'P,D,A');
  select k.situacao, k.numero_protocolo, k.chave_acesso into c from orbek_pdv.cupom k where k.id_cupom = p_id;
  if c.situacao = 'A' then
    if c.numero_protocolo is distinct from p_protocolo or (v_chave is not null and c.chave_acesso is distinct from v_chave) then
      raise exception 'Atenção! A venda (cupom) % já está autorizada com o protocolo "%": nada foi alterado.',
        p_id, coalesce(c.numero_protocolo, '') using errcode = '55000';
    end if;
    return;
  end if;
  begin
    update orbek_pdv.cupom
       set situacao = 'A', numero_protocolo = p_protocolo, data_autorizacao = coalesce(p_data, localtimestamp(0)),
           chave_acesso = coalesce(v_chave, chave_acesso)
     where id_cupom = p_id and situacao in ('P', 'D');
  exception when unique_violation then
    raise exception 'A chave % autorizada já pertence a outro cupom: nada foi alterado.', coalesce(v_chave, '')
      using errcode = '23505';
  end;
end $$;

-- The cancellation: 'C' from 'A' (or from 'P' or 'D' when the authority already holds it
-- cancelled; a cancelled coupon takes the record again) with the moment (null: the database's
-- clock), the reason and the point of sale's operator; the coupon's receipts are to be sent again
-- when an active payment form of SEFAZ code 05 exists.
create or replace function orbek_pdv.cancelar_cupom(p_id double precision, p_data timestamp, p_motivo varchar,
                                                    p_usuario varchar) returns void
language plpgsql security definer set search_path = pg_catalog, pg_temp as $$
begin
  perform orbek_nfe.confere_usuario_edoc();
  perform orbek_nfe.trava_situacao_edoc('CUPOM', p_id, 'A,P,D,C');
  update orbek_pdv.cupom_recebimento set recebimento_enviado = 0
   where id_cupom = p_id and exists (select 1 from orbek_pdv.forma_pagamento f where f.codigo_sefaz = '05' and f.ativo = 1);
  update orbek_pdv.cupom
     set situacao = 'C', cancelamento_data = coalesce(p_data, localtimestamp(0)), cancelamento_motivo = p_motivo,
         cancelamento_user = p_usuario, situacao_ws_offline = 'P'
   where id_cupom = p_id and situacao in ('A', 'P', 'D', 'C');
end $$;

-- What the SAT's query answered for a coupon: its situation (A, C, G, P or D), key, number and
-- series, and for an authorisation the emission moment (a moment already stored is kept). Only a
-- coupon typed, in processing or authorised changes; an authorised one only to cancelled or denied,
-- keeping its key and number. The same situation leaves the coupon as it is.
create or replace function orbek_pdv.atualizar_cupom_sat(p_id double precision, p_situacao varchar, p_chave varchar,
                                                         p_numero double precision, p_serie varchar,
                                                         p_data_emissao varchar) returns void
language plpgsql security definer set search_path = pg_catalog, pg_temp as $$
declare
  v_antes varchar;
  v_existe boolean;
begin
  perform orbek_nfe.confere_usuario_edoc();
  if p_situacao is null or not (p_situacao = any (array['A', 'C', 'G', 'P', 'D'])) then
    raise exception 'A consulta do SAT devolveu uma situação desconhecida: "%".', coalesce(p_situacao, '');
  end if;
  select true, c.situacao into v_existe, v_antes from orbek_pdv.cupom c where c.id_cupom = p_id for update;
  if v_existe is null then
    raise exception 'Atenção! Cupom não encontrado para o envio ao SAT.' using errcode = '55000';
  end if;
  if v_antes = p_situacao then
    return;
  end if;
  if coalesce(v_antes, '') not in ('D', 'P', 'A') then
    raise exception 'o cupom está na situação "%", que a consulta do SAT não altera.', coalesce(v_antes, '')
      using errcode = '55000';
  end if;
  if v_antes = 'A' then
    if p_situacao not in ('C', 'G') then
      raise exception 'o cupom está autorizado e a consulta do SAT o dá na situação "%": nada foi alterado.', p_situacao
        using errcode = '55000';
    end if;
    update orbek_pdv.cupom set situacao = p_situacao where id_cupom = p_id and situacao = 'A';
    return;
  end if;
  begin
    update orbek_pdv.cupom
       set situacao = p_situacao, chave_acesso = nullif(p_chave, ''), numero_documento = p_numero,
           serie_nfe = nullif(p_serie, ''),
           data_autorizacao = case when p_situacao = 'A'
                                   then coalesce(data_autorizacao, to_timestamp(p_data_emissao, 'DD/MM/YYYY HH24:MI:SS')::timestamp(0))
                                   else data_autorizacao end
     where id_cupom = p_id and situacao in ('D', 'P');
  exception when unique_violation then
    raise exception 'A chave % ou o número % devolvidos pelo SAT já pertencem a outro cupom: nada foi alterado.',
      coalesce(nullif(p_chave, ''), '(nenhuma)'), coalesce(p_numero::text, '(nenhum)') using errcode = '23505';
  end;
end $$;

-- ---- CT-e ----

-- The cancellation record of a CT-e (type 'C' cancelled, 'G' denied): the moment and the situation,
-- 'C' from processing, authorised or cancelled, 'G' from processing, authorised or denied.
create or replace function pkg_cte.cancelar_cte(p_id_cte double precision, p_data timestamp, p_tipo varchar)
returns void
language plpgsql security definer set search_path = pg_catalog, pg_temp as $$
begin
  if p_tipo is null or p_tipo not in ('C', 'G') then
    raise exception 'Tipo de cancelamento de CTe inválido: %.', p_tipo;
  end if;
  perform orbek_nfe.confere_usuario_edoc();
  perform orbek_nfe.trava_situacao_edoc('CTE', p_id_cte, case when p_tipo = 'C' then 'P,A,C' else 'P,A,G' end);
  update orbek_fis.cte set situacao = p_tipo, data_cancelamento = p_data
   where id_cte = p_id_cte and situacao in ('P', 'A', p_tipo);
end $$;

-- ---- Freight bills ----

-- The bill of a move, locked, for a plant login with the update right that may use its company.
create or replace function pkg_frete_ctrc.frete_travado(p_id_frete_ctrc double precision)
returns orbek_pec.frete_ctrc
language plpgsql security definer set search_path = pg_catalog, pg_temp as $$
declare
  f orbek_pec.frete_ctrc;
begin
  if not pg_has_role(session_user, 'orbek_user', 'member') or pkg_orbek.get_no_update() <> 0 then
    raise exception 'Usuário % sem permissão para alterar conhecimentos de frete!', upper(session_user)
      using errcode = '42501';
  end if;
  select * into f from orbek_pec.frete_ctrc c where c.id_frete_ctrc = p_id_frete_ctrc for update;
  if not found then
    raise exception 'CTRC % não encontrado.', p_id_frete_ctrc;
  end if;
  if orbek.permissao_empresa(f.codigo_empresa) <> 1 then
    raise exception 'Usuário % sem permissão para a empresa %!', upper(session_user), f.codigo_empresa
      using errcode = '42501';
  end if;
  return f;
end $$;

-- Cancels a printed bill: situation 'C' (the trigger stamps the login). A bill that is not printed
-- is refused (a pending bill is deleted instead, a cancelled one stays as it is).
drop procedure if exists pkg_frete_ctrc.cancela_frete(double precision);
create or replace function pkg_frete_ctrc.cancela_frete(p_id_frete_ctrc double precision) returns void
language plpgsql security definer set search_path = pg_catalog, pg_temp as $$
declare
  f orbek_pec.frete_ctrc;
begin
  f := pkg_frete_ctrc.frete_travado(p_id_frete_ctrc);
  if f.situacao is distinct from 'I' then
    raise exception 'Somente CTRC impresso pode ser cancelado (CTRC % na situação %).', p_id_frete_ctrc, f.situacao
      using errcode = '55000';
  end if;
  update orbek_pec.frete_ctrc set situacao = 'C' where id_frete_ctrc = p_id_frete_ctrc and situacao = 'I';
end $$;

-- Takes a printed, cancelled or pending bill back to pending, marked changed ("Voltar o Frete para
-- a Situação Pendente", offered for every bill not pending, and the release for a change, which
-- also withdraws the release for emission). A bill whose CT-e is authorised is refused.
create or replace function pkg_frete_ctrc.voltar_pendente(p_id_frete_ctrc double precision, p_retira_liberacao boolean)
returns void
language plpgsql security definer set search_path = pg_catalog, pg_temp as $$
declare
  f orbek_pec.frete_ctrc;
begin
  f := pkg_frete_ctrc.frete_travado(p_id_frete_ctrc);
  if f.situacao_cte = 'A' then
    raise exception 'Não é possível Alterar o CTRC, pois o CTRC já está autorizado!' using errcode = '55000';
  end if;
  if coalesce(f.situacao, '') not in ('I', 'C', 'P') then
    raise exception 'O CTRC % está na situação "%" e não volta a pendente.', coalesce(f.numero_ctrc, p_id_frete_ctrc),
      coalesce(f.situacao, '') using errcode = '55000';
  end if;
  update orbek_pec.frete_ctrc
     set situacao = 'P', alterado = 1, liberado = case when p_retira_liberacao then 0 else liberado end
   where id_frete_ctrc = p_id_frete_ctrc and situacao in ('I', 'C', 'P');
end $$;

-- ---- Outgoing notes ----

-- The print of an invoiced note: a generated note ('G') becomes printed ('I') with its number,
-- series and species (a null species keeps the stored one). A printed note printed again keeps its
-- number, series and species: another number is refused (the note is first released for a new
-- print). Stand-alone notes have moves of their own.
create or replace function pkg_nota_saida.marcar_nota_faturada_impressa(p_sequencial_nota double precision,
                                                                        p_nota double precision, p_serie varchar,
                                                                        p_especie varchar) returns void
language plpgsql security definer set search_path = pg_catalog, pg_temp as $$
declare
  n record;
begin
  perform pkg_nota_saida.exige_login_empresa(null);
  select s.codigo_empresa, s.situacao, s.nota_saida, s.origem into n
    from orbek_mat.nota_saida s where s.sequencial_nota_saida = p_sequencial_nota for update;
  if not found then
    raise exception 'Nota Fiscal de Saída % não encontrada.', p_sequencial_nota;
  end if;
  perform pkg_nota_saida.exige_login_empresa(n.codigo_empresa);
  if n.origem = 'M' then
    raise exception 'A Nota Fiscal de Saída % é avulsa e não é impressa pelas notas faturadas.', coalesce(n.nota_saida, p_sequencial_nota);
  end if;
  if p_nota is null then
    raise exception 'A impressão da Nota Fiscal de Saída % não traz o seu número.', p_sequencial_nota;
  end if;
  if n.situacao = 'I' then
    if n.nota_saida is distinct from p_nota then
      raise exception 'A Nota Fiscal de Saída % já está impressa e mantém o seu número (não passa a %): libere-a para uma nova impressão.',
        n.nota_saida, p_nota using errcode = '55000';
    end if;
    return;
  end if;
  if coalesce(n.situacao, '') <> 'G' then
    raise exception 'A Nota Fiscal de Saída % está na situação "%" e não pode ser impressa.',
      coalesce(n.nota_saida, p_sequencial_nota), coalesce(n.situacao, '') using errcode = '55000';
  end if;
  perform pg_advisory_xact_lock(hashtext('orbek_mat.numeracao_nota:' || n.codigo_empresa::text || ':' || coalesce(p_serie, '')));
  update orbek_mat.nota_saida set situacao = 'I', serie = p_serie, especie = coalesce(p_especie, especie), nota_saida = p_nota
   where sequencial_nota_saida = p_sequencial_nota and situacao = 'G';
end $$;

-- A stand-alone note printed by hand ("Nota Impressa Manualmente") is issued at its save: open ->
-- 'I'. An issued one is left as it is.
create or replace function pkg_nota_saida.emitir_nota_avulsa_manual(p_sequencial_nota double precision)
returns void
language plpgsql security definer set search_path = pg_catalog, pg_temp as $$
declare
  n orbek_mat.nota_saida;
begin
  n := pkg_nota_saida.nota_avulsa_travada(p_sequencial_nota);
  if coalesce(n.nota_manual, 0) <> 1 then
    raise exception 'A Nota Fiscal de Saída % não está marcada como impressa manualmente.', coalesce(n.nota_saida, p_sequencial_nota);
  end if;
  if n.situacao = 'I' then
    return;
  end if;
  if n.situacao is not null then
    raise exception 'A Nota Fiscal de Saída % não está aberta: não pode ser emitida.', coalesce(n.nota_saida, p_sequencial_nota)
      using errcode = '55000';
  end if;
  update orbek_mat.nota_saida set situacao = 'I' where sequencial_nota_saida = p_sequencial_nota and situacao is null;
end $$;

-- Cancels a stand-alone note printed on paper (closed 'G' or issued 'I'): situation 'C', the day,
-- the session's login and the reason in the fiscal books' remarks.
drop function if exists pkg_nota_saida.cancela_nota_saida_avulsa(double precision);
create or replace function pkg_nota_saida.cancela_nota_saida_avulsa(p_sequencial_nota double precision, p_motivo varchar)
returns void
language plpgsql security definer set search_path = pg_catalog, pg_temp as $$
declare
  n orbek_mat.nota_saida;
begin
  n := pkg_nota_saida.nota_avulsa_travada(p_sequencial_nota);
  if coalesce(n.situacao, '') not in ('G', 'I') then
    raise exception 'A Nota Fiscal de Saída % está na situação "%" e não pode ser cancelada.',
      coalesce(n.nota_saida, p_sequencial_nota), coalesce(n.situacao, '') using errcode = '55000';
  end if;
  update orbek_mat.nota_saida
     set situacao = 'C', data_cancelamento = localtimestamp(0), usuario_cancelamento = upper(session_user),
         observacoes_livros_fiscais = p_motivo
   where sequencial_nota_saida = p_sequencial_nota and situacao in ('G', 'I');
end $$;

do $$
declare
  f text;
begin
  foreach f in array array['orbek_pdv.autorizar_cupom(double precision, varchar, timestamp, varchar)',
                           'orbek_pdv.cancelar_cupom(double precision, timestamp, varchar, varchar)',
                           'orbek_pdv.atualizar_cupom_sat(double precision, varchar, varchar, double precision, varchar, varchar)',
                           'pkg_cte.cancelar_cte(double precision, timestamp, varchar)',
                           'pkg_frete_ctrc.frete_travado(double precision)',
                           'pkg_frete_ctrc.cancela_frete(double precision)',
                           'pkg_frete_ctrc.voltar_pendente(double precision, boolean)',
                           'pkg_nota_saida.marcar_nota_faturada_impressa(double precision, double precision, varchar, varchar)',
                           'pkg_nota_saida.emitir_nota_avulsa_manual(double precision)',
                           'pkg_nota_saida.cancela_nota_saida_avulsa(double precision, varchar)'] loop
    execute 'alter function ' || f || ' owner to orbek_pacote';
    execute 'revoke all on function ' || f || ' from public';
    execute 'grant execute on function ' || f || ' to orbek_user';
  end loop;
end $$;
