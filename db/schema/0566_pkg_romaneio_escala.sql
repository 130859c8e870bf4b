-- Functions of the slaughter list of a batch (producer notes, GTAs, the rancher's Funrural rate, the
-- Fundesa value per head) and of the slaughter schedule of a day (pens' observations, a new batch
-- with its sequence, moving a batch earlier or later in the day).

create schema if not exists pkg_lote_abate;
create schema if not exists pkg_registro_abate;
create schema if not exists pkg_parametros;

-- The producer notes of a batch ("123, 124"): those of the settlements holding it, else the order's
-- notes not yet in a settlement.
create or replace function pkg_lote_abate.notas_fiscais(p_id_lote_abate double precision) returns varchar
language sql stable as $$
  select coalesce(
    (select string_agg(distinct n.numero_nota_fiscal_produtor::bigint::text, ', ')
       from orbek_pec.acerto_lote al
       join orbek_pec.nota_fiscal_produtor n on n.id_acerto = al.id_acerto
      where al.id_lote_abate = p_id_lote_abate),
    (select string_agg(distinct n.numero_nota_fiscal_produtor::bigint::text, ', ')
       from orbek_pec.lote_abate l
       join orbek_pec.nota_fiscal_produtor n on n.id_ordem_compra_gado = l.id_ordem_compra_gado
      where l.id_lote_abate = p_id_lote_abate and n.id_acerto is null))
$$;

-- The GTAs of the receipts in a batch's pens ("1234, 1235"); with no batch (0), those of the order's
-- receipts. The third argument is kept for the callers' signature and selects nothing.
create or replace function pkg_registro_abate.gta_lote_abate(p_id_ordem_compra_gado double precision,
                                                             p_id_lote_abate double precision,
                                                             p_opcao double precision) returns varchar
language sql stable as $$
  select string_agg(distinct g.numero_gta, ', ')
    from orbek_pec.gta_recebimento_gado g
    join orbek_pec.recebimento_gado r on r.id_recebimento_gado = g.id_recebimento_gado
   where r.id_ordem_compra_gado = p_id_ordem_compra_gado
     and (coalesce(p_id_lote_abate, 0) = 0
          or exists (select 1 from orbek_pec.lote_abate_curral lc
                       join orbek_pec.item_recebimento_gado ir on ir.id_item_recebimento_gado = lc.id_item_recebimento_gado
                      where lc.id_lote_abate = p_id_lote_abate and ir.id_recebimento_gado = r.id_recebimento_gado))
$$;

-- The rancher's Funrural rate (%) of an order: 0 when the order is free of Funrural, else the
-- order's rate, else the installation's default.
create or replace function pkg_parametros.aliquta_funrural_pecuarista(p_id_ordem_compra_gado double precision)
returns double precision
language sql stable as $$
  select case when coalesce(o.funrural_livre, 0) = 1 then 0
              else coalesce(o.aliquota_funrural,
                            (select c.aliquota_funrural_padrao from orbek.config_orbek c limit 1), 0) end
    from orbek_pec.ordem_compra_gado o
   where o.id_ordem_compra_gado = p_id_ordem_compra_gado
$$;

-- The Fundesa value per head of a species for the order's company (0 when none is set).
create or replace function pkg_parametros.valor_fundesa_cabeca(p_id_ordem_compra_gado double precision,
                                                               p_id_especie_gado double precision)
returns double precision
language sql stable as $$
  select coalesce((select f.valor_cabeca
                     from orbek_pec.ordem_compra_gado o
                     join orbek_pec.fundesa_especie f on f.codigo_empresa = o.codigo_empresa
                    where o.id_ordem_compra_gado = p_id_ordem_compra_gado
                      and f.id_especie_gado = p_id_especie_gado), 0)
$$;

-- The observations of the receipts whose cattle stand in a batch's pens.
create or replace function pkg_lote_abate.observacao_currais(p_id_lote_abate double precision) returns varchar
language sql stable as $$
  select string_agg(distinct r.observacao, ' / ')
    from orbek_pec.lote_abate_curral lc
    join orbek_pec.item_recebimento_gado ir on ir.id_item_recebimento_gado = lc.id_item_recebimento_gado
    join orbek_pec.recebimento_gado r on r.id_recebimento_gado = ir.id_recebimento_gado
   where lc.id_lote_abate = p_id_lote_abate and coalesce(r.observacao, '') <> ''
$$;

-- Takes the schedule of a day, company and line (0: every line) for the rest of the transaction,
-- so two sessions change one day's sequences one after the other.
create or replace function pkg_lote_abate.trava_escala(p_data timestamp, p_codigo_empresa double precision,
                                                       p_id_linha_producao double precision) returns void
language sql volatile as $$
  select pg_advisory_xact_lock(hashtext('escala_abate'),
                               hashtext(to_char(p_data::date, 'YYYYMMDD') || '/' || p_codigo_empresa::bigint::text))
$$;

-- The batches of a day's schedule of a company and line (0: every line), in sequence.
create or replace function pkg_lote_abate.lotes_escala(p_data timestamp, p_codigo_empresa double precision,
                                                       p_id_linha_producao double precision)
returns table (id_lote_abate double precision, sequencia double precision)
language sql stable as $$
  select l.id_lote_abate, l.sequencia
    from orbek_pec.lote_abate l
    join orbek_pec.ordem_compra_gado o on o.id_ordem_compra_gado = l.id_ordem_compra_gado
   where l.data::date = p_data::date and o.codigo_empresa = p_codigo_empresa
     and (coalesce(p_id_linha_producao, 0) = 0 or o.id_linha_producao = p_id_linha_producao)
   order by l.sequencia, l.numero_lote, l.id_lote_abate
$$;

-- A new batch of an order on a day's schedule: its sequence is the day's highest + 1 (1 on an
-- empty day), taken under the day's lock, so two sessions never get the same one. Answers the
-- sequence given.
create or replace function pkg_lote_abate.insere_lote_escala(p_id_lote_abate double precision,
                                                             p_id_ordem_compra_gado double precision,
                                                             p_data timestamp,
                                                             p_id_linha_producao double precision)
returns double precision
language plpgsql volatile as $$
declare
  v_empresa   double precision;
  v_sequencia double precision;
begin
  select o.codigo_empresa into v_empresa
    from orbek_pec.ordem_compra_gado o where o.id_ordem_compra_gado = p_id_ordem_compra_gado;
  if not found then
    raise exception 'Ordem de Compra % não encontrada.', p_id_ordem_compra_gado;
  end if;
  perform pkg_lote_abate.trava_escala(p_data, v_empresa, p_id_linha_producao);
  select coalesce(max(x.sequencia), 0) + 1 into v_sequencia
    from pkg_lote_abate.lotes_escala(p_data, v_empresa, p_id_linha_producao) x;
  insert into orbek_pec.lote_abate (id_lote_abate, sequencia, data, id_ordem_compra_gado, codigo_empresa)
  values (p_id_lote_abate, v_sequencia, p_data, p_id_ordem_compra_gado, v_empresa);
  return v_sequencia;
end $$;

-- Moves a batch one place in the day's schedule (p_passo -1 earlier, +1 later), swapping sequences
-- with its neighbour; nothing changes at either end of the day.
create or replace function pkg_lote_abate.move_abate(p_id_lote_abate double precision, p_data timestamp,
                                                     p_codigo_empresa double precision,
                                                     p_id_linha_producao double precision,
                                                     p_passo integer) returns void
language plpgsql volatile as $$
declare
  v_ids  double precision[];
  v_pos  integer;
  v_seq  double precision;
  v_viz  double precision;
begin
  perform pkg_lote_abate.trava_escala(p_data, p_codigo_empresa, p_id_linha_producao);
  select array_agg(x.id_lote_abate order by x.ord) into v_ids
    from (select e.id_lote_abate, row_number() over () as ord
            from pkg_lote_abate.lotes_escala(p_data, p_codigo_empresa, p_id_linha_producao) e) x;
  v_pos := array_position(v_ids, p_id_lote_abate);
  if v_pos is null then
    raise exception 'O Lote % não está na escala de abate do dia %.', p_id_lote_abate, to_char(p_data, 'DD/MM/YYYY');
  end if;
  if v_pos + p_passo < 1 or v_pos + p_passo > array_length(v_ids, 1) then
    return;
  end if;
  select l.sequencia into v_seq from orbek_pec.lote_abate l where l.id_lote_abate = p_id_lote_abate;
  select l.sequencia into v_viz from orbek_pec.lote_abate l where l.id_lote_abate = v_ids[v_pos + p_passo];
  if v_seq is null or v_viz is null or v_seq = v_viz then
    -- Equal or missing sequences: the day is numbered 1..n in its order first.
    update orbek_pec.lote_abate l set sequencia = array_position(v_ids, l.id_lote_abate)
     where l.id_lote_abate = any (v_ids) and l.sequencia is distinct from array_position(v_ids, l.id_lote_abate);
    v_seq := v_pos;
    v_viz := v_pos + p_passo;
  end if;
  update orbek_pec.lote_abate set sequencia = v_viz where id_lote_abate = p_id_lote_abate;
  update orbek_pec.lote_abate set sequencia = v_seq where id_lote_abate = v_ids[v_pos + p_passo];
end $$;

create or replace function pkg_lote_abate.adianta_abate(p_id_lote_abate double precision, p_data timestamp,
                                                        p_codigo_empresa double precision,
                                                        p_id_linha_producao double precision) returns void
language sql volatile as $$
  select pkg_lote_abate.move_abate(p_id_lote_abate, p_data, p_codigo_empresa, p_id_linha_producao, -1)
$$;

create or replace function pkg_lote_abate.retarda_abate(p_id_lote_abate double precision, p_data timestamp,
                                                        p_codigo_empresa double precision,
                                                        p_id_linha_producao double precision) returns void
language sql volatile as $$
  select pkg_lote_abate.move_abate(p_id_lote_abate, p_data, p_codigo_empresa, p_id_linha_producao, 1)
$$;
