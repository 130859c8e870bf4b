-- The billing release of a slaughter batch and its undo (pkg_lote_abate). Only released batches
-- are settled. The screen runs its checks first (pens, closing at slaughter, discount
-- negotiations, filled price rows, species, heads, commission, quotas); these moves guard what
-- must hold whoever calls: the session login's update right, a batch released once, and a release
-- taken back only while no uncancelled settlement holds the batch. They run as the package's owner
-- (SECURITY DEFINER, fixed search_path): a login cannot write the release date by itself
-- (9000_direitos.sql).

create schema if not exists pkg_lote_abate;

-- The batch locked for a move, once the session's login is seen to hold the update right; raises
-- when the batch does not exist.
create or replace function pkg_lote_abate.lote_para_liberar(p_id_lote_abate double precision)
returns orbek_pec.lote_abate language plpgsql set search_path = pg_catalog, pg_temp as $$
declare
  v_lote orbek_pec.lote_abate;
begin
  perform pkg_ordem_compra_gado.exige_direito_alterar();
  select * into v_lote from orbek_pec.lote_abate where id_lote_abate = p_id_lote_abate for update;
  if not found then
    raise exception 'Lote Abate % não encontrado!', p_id_lote_abate;
  end if;
  return v_lote;
end $$;

-- Releases a batch for billing (today's date), refused when it is released already, when the
-- batch was not closed at slaughter, or when a price row of the order's weight type (live or
-- carcass) is unfilled, with the screen's texts.
create or replace procedure pkg_lote_abate.liberar_faturamento(p_id_lote_abate double precision)
language plpgsql security definer set search_path = pg_catalog, pg_temp as $$
declare
  v_lote orbek_pec.lote_abate;
  v_precos record;
begin
  v_lote := pkg_lote_abate.lote_para_liberar(p_id_lote_abate);
  if coalesce(v_lote.data_liberacao_fat, v_lote.data_liberacao_fat_wf) is not null then
    raise exception 'O Lote % já foi liberado para o faturamento.', coalesce(v_lote.numero_lote, v_lote.id_lote_abate);
  end if;
  if v_lote.data_encerramento is null or v_lote.usuario_encerramento is null then
    raise exception E'Atenção!! \r\rEste lote não pode ser liberado para o faturamento, pois não foi encerrado no Abate.';
  end if;
  select count(*) filter (where lp.valor_unitario is null or round(lp.valor_unitario::numeric, 2) <= 0) as sem_valor_unitario,
         count(*) filter (where lp.id_especie_gado_nota is null) as sem_especie_nota,
         count(*) filter (where lp.especie_pauta is null) as sem_especie_pauta,
         count(*) filter (where lp.desconto is null) as sem_desconto,
         count(*) filter (where lp.peso_liquido is null or trunc(lp.peso_liquido) <= 0) as sem_peso_liquido
    into v_precos
    from orbek_pec.lote_abate_preco lp
    left join orbek_pec.tipificacao_gado tg on tg.id_tipificacao_gado = lp.id_tipificacao_gado
   where lp.id_lote_abate = p_id_lote_abate
     and coalesce(lp.tipo_peso, 'M') = (select case when coalesce(o.peso_morto, 0) = 0 then 'V' else 'M' end
                                          from orbek_pec.ordem_compra_gado o
                                         where o.id_ordem_compra_gado = v_lote.id_ordem_compra_gado)
     and coalesce(tg.graxaria, 0) <> 1
     and lp.quantidade > 0;
  if v_precos.sem_valor_unitario > 0 then
    raise exception E'Existe Classificação sem Valor Unitário Preenchido ou Valor Unitário menor ou igual a zero.\rProcesso Interrompido';
  elsif v_lote.situacao_lote = 'C' and v_precos.sem_especie_nota > 0 then
    raise exception E'Existe Classificação sem Espécie Nota Preenchida.\rProcesso Interrompido';
  elsif v_precos.sem_especie_pauta > 0 then
    raise exception E'Existe Classificação sem Espécie Pauta Preenchida.\rProcesso Interrompido';
  elsif v_precos.sem_desconto > 0 then
    raise exception E'Existe Classificação sem Desconto Preenchido.\rProcesso Interrompido';
  elsif v_precos.sem_peso_liquido > 0 then
    raise exception E'Existe Classificação sem Peso Líquido Preenchido ou Peso Líquido menor ou igual a zero.\rProcesso Interrompido';
  end if;
  update orbek_pec.lote_abate set data_liberacao_fat = localtimestamp(0) where id_lote_abate = p_id_lote_abate;
end $$;

-- Takes a batch's release back (both release dates), refused while an uncancelled settlement
-- holds the batch. A batch not released stays as it is.
create or replace procedure pkg_lote_abate.desfazer_liberacao_faturamento(p_id_lote_abate double precision)
language plpgsql security definer set search_path = pg_catalog, pg_temp as $$
declare
  v_lote orbek_pec.lote_abate;
begin
  v_lote := pkg_lote_abate.lote_para_liberar(p_id_lote_abate);
  if exists (select 1 from orbek_pec.acerto_lote al
               join orbek_pec.acerto a on a.id_acerto = al.id_acerto
              where al.id_lote_abate = p_id_lote_abate and coalesce(a.cancelado, 0) = 0) then
    raise exception 'A liberação do Lote % não pode ser desfeita: o lote está em um acerto não cancelado.',
      coalesce(v_lote.numero_lote, v_lote.id_lote_abate);
  end if;
  update orbek_pec.lote_abate set data_liberacao_fat = null, data_liberacao_fat_wf = null
   where id_lote_abate = p_id_lote_abate;
end $$;

-- The moves run as orbek_pacote (its writes: 9000_direitos.sql); only plant logins call them.
do $$
declare p text;
begin
  foreach p in array array['liberar_faturamento(double precision)',
                           'desfazer_liberacao_faturamento(double precision)'] loop
    execute 'alter procedure pkg_lote_abate.' || p || ' owner to orbek_pacote';
    execute 'revoke execute on procedure pkg_lote_abate.' || p || ' from public';
    execute 'grant execute on procedure pkg_lote_abate.' || p || ' to orbek_user';
  end loop;
end $$;
