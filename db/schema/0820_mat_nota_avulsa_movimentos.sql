-- The moves of a stand-alone outgoing note (nota_saida with origem 'M') that change its number,
-- its situation or its titles: the number taken at the save under the series lock, closing,
-- reopening and the cancellation of a note whose electronic notes are transmitted outside the
-- system. Each runs as orbek_pacote, is called only by plant logins holding the update right, and
-- changes a row only from the situation it leaves. No commit: the caller's transaction decides.

-- One number per company, species and series among the stand-alone notes.
create unique index if not exists nota_saida_avulsa_numero
  on orbek_mat.nota_saida (codigo_empresa, upper(coalesce(especie, '')), coalesce(serie, ''), nota_saida)
  where origem = 'M' and nota_saida is not null;

-- The login of a move: a plant login with the update right of its screens.
create or replace function pkg_nota_saida.confere_movimento_nota_avulsa() returns void
language plpgsql stable security definer set search_path = pg_catalog, pg_temp as $$
begin
  if not pg_has_role(session_user, 'orbek_user', 'member') or pkg_orbek.get_no_update() <> 0 then
    raise exception 'Usuário % sem permissão para alterar a Nota Fiscal de Saída.', upper(session_user)
      using errcode = '42501';
  end if;
end $$;

-- The note of a move, locked; refused when it is not a stand-alone note.
create or replace function pkg_nota_saida.nota_avulsa_travada(p_sequencial_nota double precision)
returns orbek_mat.nota_saida
language plpgsql security definer set search_path = pg_catalog, pg_temp as $$
declare
  n orbek_mat.nota_saida;
begin
  perform pkg_nota_saida.confere_movimento_nota_avulsa();
  select * into n from orbek_mat.nota_saida s
   where s.sequencial_nota_saida = p_sequencial_nota and s.origem = 'M' for update;
  if not found then
    raise exception 'Nota Fiscal de Saída % não encontrada.', p_sequencial_nota;
  end if;
  return n;
end $$;

-- The next number of a company's notes: the highest outgoing and incoming note (incoming origins
-- 'D' and 'F') plus one, 1 when none, a number of seven or more digits ending in six zeros
-- skipped. The outgoing side is filtered by the species (exactly, or in capitals) and the series
-- when given; the incoming side by the same when p_entrada_filtrada. With p_trava the series lock
-- (the one every numbering of the series takes) is held until the caller's transaction ends, so
-- two sessions saving notes of one series get two numbers.
create or replace function pkg_nota_saida.numero_nota_avulsa(p_empresa double precision, p_especie varchar,
                                                             p_serie varchar, p_especie_exata boolean,
                                                             p_entrada_filtrada boolean, p_trava boolean)
returns double precision
language plpgsql security definer set search_path = pg_catalog, pg_temp as $$
declare
  v_numero double precision;
begin
  if not pg_has_role(session_user, 'orbek_user', 'member') then
    raise exception 'Usuário % sem permissão para numerar a Nota Fiscal de Saída.', upper(session_user)
      using errcode = '42501';
  end if;
  if p_trava then
    perform pg_advisory_xact_lock(hashtext('orbek_mat.numeracao_nota:' || p_empresa::text || ':' || coalesce(p_serie, '')));
  end if;
  select coalesce(max(x.n), 0) + 1 into v_numero
    from (select max(s.nota_saida) n from orbek_mat.nota_saida s
           where s.codigo_empresa = p_empresa
             and (p_especie is null or (p_especie_exata and s.especie = p_especie)
                  or (not p_especie_exata and upper(s.especie) = upper(p_especie)))
             and (p_serie is null or s.serie = p_serie)
          union all
          select max(e.nota_entrada) from orbek_mat.nota_entrada e
           where e.codigo_empresa = p_empresa and e.origem in ('D', 'F')
             and (not p_entrada_filtrada
                  or ((p_especie is null or (p_especie_exata and e.especie = p_especie)
                       or (not p_especie_exata and upper(e.especie) = upper(p_especie)))
                      and (p_serie is null or e.serie = p_serie)))) x;
  if v_numero >= 1000000 and mod(v_numero::numeric, 1000000) = 0 then
    v_numero := v_numero + 1;
  end if;
  return v_numero;
end $$;

-- Closes an open note that the validation left without divergences: 'I' (issued) for a category
-- whose electronic notes are transmitted outside the system, its electronic note authorised ('A',
-- from typed 'D'); 'G' otherwise. Returns the situation written.
create or replace function pkg_nota_saida.fechar_nota_avulsa(p_sequencial_nota double precision)
returns varchar
language plpgsql security definer set search_path = pg_catalog, pg_temp as $$
declare
  n orbek_mat.nota_saida;
  v_situacao varchar(1);
begin
  n := pkg_nota_saida.nota_avulsa_travada(p_sequencial_nota);
  if n.situacao is not null then
    raise exception 'A Nota Fiscal de Saída % não está aberta: não pode ser fechada.', coalesce(n.nota_saida, p_sequencial_nota);
  end if;
  if exists (select 1 from orbek_mat.nota_saida_divergencia d where d.sequencial_nota_saida = p_sequencial_nota) then
    raise exception 'A Nota Fiscal de Saída % possui divergências: não pode ser fechada.', coalesce(n.nota_saida, p_sequencial_nota);
  end if;
  v_situacao := case when coalesce((select c.nfe_transmitida_fora_sistema from orbek_ven.categoria_pedido c
                                     where c.sequencial_categoria_pedido = n.sequencial_categoria_pedido), 0) = 1
                     then 'I' else 'G' end;
  update orbek_mat.nota_saida set situacao = v_situacao
   where sequencial_nota_saida = p_sequencial_nota and situacao is null;
  if v_situacao = 'I' then
    update orbek_nfe.nota_fiscal nf set situacao = 'A'
     where nf.sequencial_nota = p_sequencial_nota and nf.serie = n.serie and nf.codigo_empresa = n.codigo_empresa
       and nf.numero_documento = n.nota_saida and nf.tipo_documento = 'S' and coalesce(nf.situacao, 'D') = 'D';
  end if;
  return v_situacao;
end $$;

-- Reopens a closed ('G') or issued ('I') note.
create or replace function pkg_nota_saida.reabrir_nota_avulsa(p_sequencial_nota double precision)
returns void
language plpgsql security definer set search_path = pg_catalog, pg_temp as $$
declare
  n orbek_mat.nota_saida;
begin
  n := pkg_nota_saida.nota_avulsa_travada(p_sequencial_nota);
  if coalesce(n.situacao, '') not in ('G', 'I') then
    raise exception 'A Nota Fiscal de Saída % não está fechada: não pode ser reaberta.', coalesce(n.nota_saida, p_sequencial_nota);
  end if;
  update orbek_mat.nota_saida set situacao = null
   where sequencial_nota_saida = p_sequencial_nota and situacao in ('G', 'I');
end $$;

-- Cancels an issued note whose electronic notes are transmitted outside the system, with its
-- electronic note (no authority answers for it here): the note 'I' -> 'C' with the day and the
-- session's login, the electronic note 'A' -> 'C', and every receivable title of the note
-- cancelled as the receivables do it: settled on the cancellation day by the company's
-- cancellation settlement type (orbek_ven.parametros.codigo_tipo_baixa_cancelamento, a type 'N',
-- so the open value reads as cancelled), and a title carrying collection instructions (it is at
-- the bank) also given the company's cancellation instruction. A title already settled or with a
-- receipt refuses the whole cancellation, as does a company without its cancellation type.
create or replace function pkg_nota_saida.cancelar_nota_avulsa(p_id_nota_fiscal double precision,
                                                               p_data_cancelamento timestamp)
returns void
language plpgsql security definer set search_path = pg_catalog, pg_temp as $$
declare
  v_seq double precision;
  n orbek_mat.nota_saida;
  v_nfe varchar;
begin
  select nf.sequencial_nota, nf.situacao into v_seq, v_nfe from orbek_nfe.nota_fiscal nf
   where nf.id_nota_fiscal = p_id_nota_fiscal and nf.origem = 'F' for update;
  if not found then
    raise exception 'Nota fiscal eletrônica % não encontrada.', p_id_nota_fiscal;
  end if;
  n := pkg_nota_saida.nota_avulsa_travada(v_seq);
  if n.situacao = 'C' then
    raise exception 'A Nota Fiscal de Saída % já está cancelada.', n.nota_saida;
  elsif coalesce(n.situacao, '') <> 'I' or coalesce(v_nfe, '') <> 'A' then
    raise exception 'A Nota Fiscal de Saída % não está emitida com a Nota Fiscal Eletrônica autorizada: não pode ser cancelada.',
      n.nota_saida;
  end if;
  perform pkg_nota_saida.cancela_nota_avulsa_emitida(n, p_data_cancelamento);
  update orbek_nfe.nota_fiscal set situacao = 'C'
   where id_nota_fiscal = p_id_nota_fiscal and situacao = 'A';
end $$;

-- The issued note N cancelled with its titles (the checks and writes above); the caller has
-- locked it and moves its electronic note (here, or the authority's cancellation stored). Grava
-- false runs the checks alone, writing nothing.
create or replace function pkg_nota_saida.cancela_nota_avulsa_emitida(n orbek_mat.nota_saida, p_data_cancelamento timestamp,
                                                                      p_grava boolean default true)
returns void
language plpgsql security definer set search_path = pg_catalog, pg_temp as $$
declare
  v_tipo double precision;
  v_instrucao double precision;
  v_dia timestamp(0) := date_trunc('day', coalesce(p_data_cancelamento, localtimestamp(0)));
  t record;
begin
  select p.codigo_tipo_baixa_cancelamento, p.codigo_instrucao_cancelamento into v_tipo, v_instrucao
    from orbek_ven.parametros p where p.codigo_empresa = n.codigo_empresa;
  for t in select tr.sequencial_titulo_receber, tr.numero_titulo, tr.data_baixa, coalesce(tr.valor_recebido, 0) recebido,
                  exists (select 1 from orbek_fin.instrucao_titulo i
                           where i.sequencial_titulo_receber = tr.sequencial_titulo_receber) no_banco
             from orbek_fin.titulo_receber tr
            where tr.sequencial_nota_saida = n.sequencial_nota_saida
               or tr.sequencial_titulo_receber in (select r.sequencial_titulo_receber
                                                     from orbek_fin.relacionamento_titulo_receber r
                                                    where r.sequencial_nota_saida = n.sequencial_nota_saida)
            order by tr.sequencial_titulo_receber
              for update of tr loop
    if t.data_baixa is not null or round(t.recebido::numeric, 2) <> 0 then
      raise exception 'A Nota Fiscal de Saída % não pode ser cancelada: o Título a Receber % já foi baixado ou possui recebimentos.',
        n.nota_saida, coalesce(t.numero_titulo, t.sequencial_titulo_receber::text);
    end if;
    if v_tipo is null or not exists (select 1 from orbek_fin.tipo_baixa b where b.codigo_tipo_baixa = v_tipo and b.tipo = 'N') then
      raise exception 'A Nota Fiscal de Saída % não pode ser cancelada: a empresa % não tem o Tipo de Baixa de cancelamento nos Parâmetros de Vendas.',
        n.nota_saida, n.codigo_empresa;
    end if;
    if t.no_banco then
      if v_instrucao is null then
        raise exception 'A Nota Fiscal de Saída % não pode ser cancelada: a empresa % não tem a Instrução de cancelamento nos Parâmetros de Vendas para o Título a Receber %, que está no banco.',
          n.nota_saida, n.codigo_empresa, coalesce(t.numero_titulo, t.sequencial_titulo_receber::text);
      end if;
      if pkg_instrucao_cobranca.permissao_usuario(v_instrucao) <> 1 then
        raise exception 'Operação não permitida! Usuário: "%", não tem permissão na instrução de cobrança.  Por favor, verifique!',
          upper(session_user) using errcode = '42501';
      end if;
    end if;
    continue when not p_grava;
    if t.no_banco then
      perform pkg_nota_fiscal.gera_cancelamento_titulo(t.sequencial_titulo_receber, n.codigo_empresa,
                                                       pkg_titulo_receber.valor_aberto(t.sequencial_titulo_receber),
                                                       pkg_titulo_receber.valor_aberto(t.sequencial_titulo_receber));
    end if;
    update orbek_fin.titulo_receber
       set data_baixa = v_dia, codigo_tipo_baixa = v_tipo, usuario_baixa = upper(session_user)
     where sequencial_titulo_receber = t.sequencial_titulo_receber and data_baixa is null;
  end loop;
  if p_grava then
    update orbek_mat.nota_saida
       set situacao = 'C', data_cancelamento = v_dia, usuario_cancelamento = upper(session_user)
     where sequencial_nota_saida = n.sequencial_nota_saida and situacao = 'I';
    -- The callers hold the note locked in 'I'; a note that left it takes the titles back with it.
    if not found then
      raise exception 'A Nota Fiscal de Saída % não está mais emitida: Atualize a tela.', n.nota_saida using errcode = '55000';
    end if;
  end if;
end $$;

-- Before the authority is asked to cancel a stand-alone note's NF-e: whether its issued note can
-- be cancelled with its titles once the cancellation comes back (the same checks; nothing written).
create or replace function pkg_nota_saida.confere_cancelamento_nota_avulsa(p_id_nota_fiscal double precision)
returns void
language plpgsql security definer set search_path = pg_catalog, pg_temp as $$
declare
  n orbek_mat.nota_saida;
begin
  select * into n from orbek_mat.nota_saida
   where id_nota_fiscal = p_id_nota_fiscal and origem = 'M' and situacao = 'I' for update;
  if found then
    perform pkg_nota_saida.cancela_nota_avulsa_emitida(n, null, false);
  end if;
end $$;

-- What the moves write as their owner.
grant update (situacao, data_cancelamento, usuario_cancelamento) on orbek_mat.nota_saida to orbek_pacote;
grant update (situacao) on orbek_nfe.nota_fiscal to orbek_pacote;
grant insert on orbek_fin.instrucao_titulo to orbek_pacote;
grant usage on sequence orbek_fin.sq_instrucao_titulo to orbek_pacote;

do $$
declare f text;
begin
  foreach f in array array['confere_movimento_nota_avulsa()',
                           'nota_avulsa_travada(double precision)',
                           'numero_nota_avulsa(double precision, varchar, varchar, boolean, boolean, boolean)',
                           'fechar_nota_avulsa(double precision)',
                           'reabrir_nota_avulsa(double precision)',
                           'cancelar_nota_avulsa(double precision, timestamp)',
                           'confere_cancelamento_nota_avulsa(double precision)'] loop
    execute 'alter function pkg_nota_saida.' || f || ' owner to orbek_pacote';
    execute 'revoke execute on function pkg_nota_saida.' || f || ' from public';
    execute 'grant execute on function pkg_nota_saida.' || f || ' to orbek_user';
  end loop;
end $$;
-- Only the moves above and the database's own triggers cancel an issued note.
alter function pkg_nota_saida.cancela_nota_avulsa_emitida(orbek_mat.nota_saida, timestamp, boolean) owner to orbek_pacote;
revoke all on function pkg_nota_saida.cancela_nota_avulsa_emitida(orbek_mat.nota_saida, timestamp, boolean) from public;
