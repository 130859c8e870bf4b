-- Settlement value calculation: the subtotal of the settlement's lots, the item count, the bonus
-- base and amounts, the final figures, and the early-slaughter incentive. Each result is one call;
-- the screen chooses the Funrural rate, passes the parameters and copies the results.

create schema if not exists pkg_acerto;

-- Value of each lot and note species of the run: heads slaughtered, heads settled and the value of
-- the price rows of the order's weight type ("V" live when the order's peso_morto is 0, else "M"),
-- per arroba (price x net kg / 15) or per kilogram. A Funrural-free order's value is grossed up by
-- the rate (the ICMS advance A taken in and out again outside SP); without producer-note items on
-- the order such a species has no value.
create or replace function pkg_acerto.valor_lote_especie(
  p_lotes double precision[], p_codigo_empresa double precision, p_aliquota double precision,
  p_uf varchar, p_adiantamento_icms double precision)
returns table (id_lote_abate double precision, id_especie_gado double precision, descricao varchar,
               id_ordem_compra_gado double precision, quantidade_abatida double precision,
               quantidade double precision, valor double precision, funrural_livre double precision,
               imprime_despesas double precision)
language sql stable as $$
  with linhas as (
    select l.id_lote_abate, lp.id_especie_gado_nota as id_especie, e.descricao, o.id_ordem_compra_gado,
           coalesce(o.funrural_livre, 0) as livre,
           coalesce(pkg_acerto.imprime_despesas_acessorias(o.id_ordem_compra_gado), 0) as imprime,
           sum(lp.quantidade) as abatida, sum(lp.quantidade_acerto) as acertada,
           sum(lp.valor_unitario * lp.peso_liquido
               / case when pkg_param_ordem_compra_gado.unidade_compra(p_codigo_empresa) = '@' then 15 else 1 end)
             as bruto
      from orbek_pec.lote_abate l
      join orbek_pec.ordem_compra_gado o on o.id_ordem_compra_gado = l.id_ordem_compra_gado
      join orbek_pec.lote_abate_preco lp on lp.id_lote_abate = l.id_lote_abate
       and lp.tipo_peso = case when coalesce(o.peso_morto, 0) = 0 then 'V' else 'M' end
      join orbek_pec.especie_gado e on e.id_especie_gado = lp.id_especie_gado_nota
     where l.id_lote_abate = any (p_lotes) and lp.peso > 0
     group by l.id_lote_abate, lp.id_especie_gado_nota, e.descricao, o.id_ordem_compra_gado, o.funrural_livre)
  select x.id_lote_abate, x.id_especie, x.descricao, x.id_ordem_compra_gado,
         coalesce(x.abatida, 0), coalesce(x.acertada, 0),
         case
           when x.livre <> 1 then x.bruto
           when not exists (select 1 from orbek_pec.item_nota_fiscal_produtor i
                              join orbek_pec.nota_fiscal_produtor n on n.id_nota_fiscal_produtor = i.id_nota_fiscal_produtor
                             where n.id_ordem_compra_gado = x.id_ordem_compra_gado) then null
           when coalesce(p_uf, '') = 'SP' then x.bruto * 100 / (100 - coalesce(p_aliquota, 0))
           else (x.bruto + case when x.imprime <> 0 then coalesce(p_adiantamento_icms, 0) else 0 end) * 100
                  / (100 - coalesce(p_aliquota, 0))
                - case when x.imprime <> 0 then coalesce(p_adiantamento_icms, 0) else 0 end
         end,
         x.livre, x.imprime
    from linhas x
$$;

-- Each lot and species' subtotal: the heads on the note times the value per head, which is the
-- whole value unless the divisor (heads settled, or heads still to settle of a lot settled in part)
-- is 0.
create or replace function pkg_acerto.subtotais_lote_especie(
  p_lotes double precision[], p_codigo_empresa double precision, p_aliquota double precision,
  p_situacao double precision, p_uf varchar, p_adiantamento_icms double precision)
returns table (id_lote_abate double precision, id_especie_gado double precision, descricao varchar,
               imprime_despesas double precision, funrural_livre double precision,
               quantidade_abatida double precision, quantidade double precision, subtotal double precision)
language sql stable as $$
  select v.id_lote_abate, v.id_especie_gado, v.descricao, v.imprime_despesas, v.funrural_livre,
         v.quantidade_abatida, v.quantidade,
         case when v.quantidade = 0 then 0
              when coalesce(p_situacao, 0) = 1 then v.valor
              when v.quantidade_abatida - v.quantidade <> 0 then v.valor
              else 0 end
    from pkg_acerto.valor_lote_especie(p_lotes, p_codigo_empresa, p_aliquota, p_uf, p_adiantamento_icms) v
   where v.valor is not null
$$;

-- The rows of the grouping by species: each lot and species' subtotal (the heads on the note times
-- the value per head), less its share of the discounts, with its ICMS share and rate. A discount
-- over subtotals that add up to zero is refused (nothing to spread it over).
create or replace function pkg_acerto.linhas_subtotal(
  p_lotes double precision[], p_codigo_empresa double precision, p_aliquota double precision,
  p_situacao double precision, p_despesa double precision, p_uf varchar,
  p_adiantamento_icms double precision, p_quantidade_item double precision)
returns table (id_lote_abate double precision, id_especie_gado double precision, descricao varchar,
               imprime_despesas double precision, cabecas_lote double precision, cabecas_nota double precision,
               subtotal double precision, parcela_icms double precision, aliquota double precision)
language plpgsql stable as $$
declare
  v_total double precision;
  v_linhas bigint;
  v_regiao varchar;
begin
  select sum(x.subtotal), count(*) into v_total, v_linhas
    from pkg_acerto.subtotais_lote_especie(p_lotes, p_codigo_empresa, p_aliquota, p_situacao, p_uf, p_adiantamento_icms) x;
  if coalesce(p_despesa, 0) <> 0 and v_linhas > 0 and coalesce(v_total, 0) = 0 then
    raise exception 'Não há valor nos lotes do Acerto para ratear as despesas de %.', to_char(p_despesa, 'FM999G999G990D00');
  end if;
  select e.codigo_regiao_uf into v_regiao from orbek_mat.estado e where e.uf = p_uf;
  return query
  select l.id_lote_abate, l.id_especie_gado, l.descricao, l.imprime_despesas,
         l.quantidade_abatida,
         case when coalesce(p_situacao, 0) = 1 then l.quantidade else l.quantidade_abatida - l.quantidade end,
         case when coalesce(p_despesa, 0) = 0 then l.subtotal
              else l.subtotal - (l.subtotal / v_total) * p_despesa end,
         case when coalesce(v_regiao, '') = 'DE' then 0::double precision
              when l.imprime_despesas <> 0 then coalesce(p_adiantamento_icms, 0) / nullif(p_quantidade_item, 0)
              else 0::double precision end,
         case when l.funrural_livre = 0 then coalesce(p_aliquota, 0) else 0::double precision end
    from pkg_acerto.subtotais_lote_especie(p_lotes, p_codigo_empresa, p_aliquota, p_situacao, p_uf, p_adiantamento_icms) l;
end $$;

-- The devolution lines counted in the note: only a settlement that is not a legal-entity one, and
-- only when the company sums devolutions into the entry note.
create or replace function pkg_acerto.devolucao_subtotal(p_id_acerto double precision, p_codigo_empresa double precision)
returns table (subtotal double precision, cabecas double precision)
language sql stable as $$
  select sum(d.quantidade * d.valor_unitario), sum(d.quantidade)
    from orbek_pec.acerto_devolucao d
    join orbek_pec.acerto a on a.id_acerto = d.id_acerto
   where d.id_acerto = p_id_acerto and coalesce(a.acerto_pessoa_juridica, 0) = 0
     and exists (select 1 from orbek_pec.parametros p
                  where p.codigo_empresa = p_codigo_empresa and coalesce(p.soma_devolucao_nota_entrada, 0) = 1)
  having count(*) > 0
$$;

-- The lots of a run: the settlement's lots and the lot being added.
create or replace function pkg_acerto.lotes_calculo(p_id_lote_abate double precision, p_id_acerto double precision)
returns double precision[]
language sql stable as $$
  select coalesce(array_agg(distinct x), '{}')
    from (select al.id_lote_abate as x from orbek_pec.acerto_lote al where al.id_acerto = p_id_acerto
          union select p_id_lote_abate where coalesce(p_id_lote_abate, 0) <> 0) l
$$;

-- The settlement subtotal: grouping by species (rounded per species) or valuing row by row
-- (rounded per lot, species and unit price, and the Funrural sum), plus the devolution lines and
-- the incentive. Always one row; without any row every value is 0.
create or replace function pkg_acerto.calcula_subtotal(
  p_id_lote_abate double precision, p_id_acerto double precision, p_aliquota double precision,
  p_situacao double precision, p_despesa double precision, p_uf varchar, p_adiantamento_icms double precision,
  p_quantidade_item double precision, p_valor_incentivo double precision, p_codigo_empresa double precision)
returns table (subtotal_nota double precision, subtotal_sem_adianta double precision,
               quantidade_cabecas_lote double precision, quantidade_cabecas_nota double precision,
               funrural double precision, valor_incentivo double precision)
language plpgsql stable as $$
declare
  v_lotes double precision[] := pkg_acerto.lotes_calculo(p_id_lote_abate, p_id_acerto);
  v_ratear double precision;
begin
  select coalesce(p.agrupar_itens_valor_unitario, 0) into v_ratear
    from orbek_pec.parametros p where p.codigo_empresa = p_codigo_empresa;
  return query
  with parte_a as (
    select sum(e.liquido) as nota, sum(e.liquido_sem) as sem, sum(e.cab_lote) as cab_lote,
           sum(e.cab_nota) as cab_nota, sum(e.bruto) - sum(e.liquido) as fun
      from (select round(sum((r.subtotal + coalesce(r.parcela_icms, 0))
                             - (r.subtotal + coalesce(r.parcela_icms, 0)) * r.aliquota / 100)::numeric, 2) as liquido,
                   round(sum(r.subtotal - r.subtotal * r.aliquota / 100)::numeric, 2) as liquido_sem,
                   round(sum(r.subtotal + coalesce(r.parcela_icms, 0))::numeric, 2) as bruto,
                   sum(r.cabecas_lote) as cab_lote, sum(r.cabecas_nota) as cab_nota
              from pkg_acerto.linhas_subtotal(v_lotes, p_codigo_empresa, p_aliquota, p_situacao, p_despesa, p_uf,
                                              p_adiantamento_icms, p_quantidade_item) r
             where coalesce(v_ratear, 0) = 0
             group by r.id_especie_gado, r.descricao, r.imprime_despesas) e
    having count(*) > 0),
  parte_b as (
    select d.subtotal as nota, 0::numeric as sem, d.cabecas as cab_lote, d.cabecas as cab_nota, 0::numeric as fun
      from pkg_acerto.devolucao_subtotal(p_id_acerto, p_codigo_empresa) d),
  grupos_c as (
    select lp.id_lote_abate, lp.id_especie_gado_nota, coalesce(o.funrural_livre, 0) as livre,
           round(sum(lp.valor_unitario * (lp.peso_liquido
                 / case when pkg_param_ordem_compra_gado.unidade_compra(p_codigo_empresa) = '@' then 15 else 1 end))::numeric, 2)
             as soma,
           sum(lp.quantidade) as cab_lote, sum(lp.quantidade_acerto) as cab_nota
      from orbek_pec.lote_abate l
      join orbek_pec.ordem_compra_gado o on o.id_ordem_compra_gado = l.id_ordem_compra_gado
      join orbek_pec.lote_abate_preco lp on lp.id_lote_abate = l.id_lote_abate
       and lp.tipo_peso = case when coalesce(o.peso_morto, 0) = 0 then 'V' else 'M' end
      join orbek_pec.especie_gado e on e.id_especie_gado = lp.id_especie_gado_nota
     where coalesce(v_ratear, 0) = 1 and l.id_lote_abate = any (v_lotes) and lp.peso > 0
     group by lp.id_lote_abate, lp.id_especie_gado_nota, o.funrural_livre, lp.valor_unitario),
  especies_c as (
    select sum(g.soma) as soma, sum(g.cab_lote) as cab_lote, sum(g.cab_nota) as cab_nota,
           case when max(g.livre) = 1 then 0 else coalesce(p_aliquota, 0) / 100 * sum(g.soma) end as fun
      from grupos_c g group by g.id_lote_abate, g.id_especie_gado_nota),
  parte_c as (
    select sum(c.soma) - round(sum(c.fun)::numeric, 2) as nota, sum(c.soma) - round(sum(c.fun)::numeric, 2) as sem,
           sum(c.cab_lote) as cab_lote, sum(c.cab_nota) as cab_nota, round(sum(c.fun)::numeric, 2) as fun
      from especies_c c having count(*) > 0),
  partes as (
    select nota::numeric, sem::numeric, cab_lote, cab_nota, fun::numeric from parte_a
    union all select nota::numeric, sem, cab_lote, cab_nota, fun from parte_b
    union all select nota, sem, cab_lote, cab_nota, fun from parte_c)
  select case when count(*) = 0 then 0 else (sum(pt.nota) + coalesce(p_valor_incentivo, 0))::double precision end,
         case when count(*) = 0 then 0 else (sum(pt.sem) + coalesce(p_valor_incentivo, 0))::double precision end,
         coalesce(sum(pt.cab_lote), 0)::double precision, coalesce(sum(pt.cab_nota), 0)::double precision,
         coalesce(sum(pt.fun), 0)::double precision,
         case when count(*) = 0 then 0 else coalesce(p_valor_incentivo, 0) end::double precision
    from partes pt;
end $$;

-- The number of distinct lot and note-species pairs of the run.
create or replace function pkg_acerto.quantidade_itens(p_id_lote_abate double precision, p_id_acerto double precision)
returns double precision
language sql stable as $$
  select count(distinct (lp.id_lote_abate, lp.id_especie_gado_nota))::double precision
    from orbek_pec.lote_abate l
    join orbek_pec.ordem_compra_gado o on o.id_ordem_compra_gado = l.id_ordem_compra_gado
    join orbek_pec.lote_abate_preco lp on lp.id_lote_abate = l.id_lote_abate
     and lp.tipo_peso = case when coalesce(o.peso_morto, 0) = 0 then 'V' else 'M' end
    join orbek_pec.especie_gado e on e.id_especie_gado = lp.id_especie_gado_nota
   where l.id_lote_abate = any (pkg_acerto.lotes_calculo(p_id_lote_abate, p_id_acerto))
$$;

-- The bonus base of the lot being added (only when it is not yet in the settlement): the grouping
-- by species, each row's net rounded on its own, plus the devolution lines.
create or replace function pkg_acerto.calcula_subtotal_bonus(
  p_id_lote_abate double precision, p_id_acerto double precision, p_aliquota double precision,
  p_situacao double precision, p_despesa double precision, p_uf varchar, p_adiantamento_icms double precision,
  p_quantidade_item double precision, p_codigo_empresa double precision)
returns double precision
language sql stable as $$
  select (coalesce((select sum(round((r.subtotal - (r.subtotal + coalesce(r.parcela_icms, 0)) * r.aliquota / 100)::numeric, 2))
                      from pkg_acerto.linhas_subtotal(array[p_id_lote_abate], p_codigo_empresa, p_aliquota, p_situacao,
                                                      p_despesa, p_uf, p_adiantamento_icms, p_quantidade_item) r
                     where not exists (select 1 from orbek_pec.acerto_lote al
                                        where al.id_acerto = p_id_acerto and al.id_lote_abate = p_id_lote_abate)), 0)
          + coalesce((select d.subtotal from pkg_acerto.devolucao_subtotal(p_id_acerto, p_codigo_empresa) d), 0)::numeric
         )::double precision
$$;

-- The bonus amounts of a lot over a base: the order's loyalty bonus and the lot's U.E. (only for a
-- lot enabled for it), weight, finishing and age bonuses, each rounded to cents; nothing when the
-- order takes no part in the programme. The settlement's stored amounts are added when it already
-- holds another lot. No row when the lot has no bonus row.
create or replace function pkg_acerto.calcula_bonus(
  p_id_lote_abate double precision, p_id_acerto double precision, p_valor_bruto_nota double precision)
returns table (bonus_fidelidade double precision, bonus_qualidade double precision,
               perc_bonus_fidelidade double precision, perc_bonus_qualidade double precision)
language sql stable as $$
  with b as (
    select coalesce(o.participa_programa_bonus, 0) as participa,
           coalesce(bp.bonus_fidelidade, 0) as p_fid,
           case when coalesce(l.habilitado_ue, 0) = 1 then coalesce(bl.bonus_ue, bp.bonus_ue, 0) else 0 end as p_ue,
           coalesce(bl.bonus_peso, bp.bonus_peso, 0) as p_peso,
           coalesce(bl.bonus_acabamento, bp.bonus_acabamento, 0) as p_acab,
           coalesce(bl.bonus_idade, bp.bonus_idade, 0) as p_idade
      from orbek_pec.bonus_pecuarista_lote bl
      join orbek_pec.bonus_pecuarista bp on bp.id_bonus_pecuarista = bl.id_bonus_pecuarista
      join orbek_pec.lote_abate l on l.id_lote_abate = bl.id_lote_abate
      join orbek_pec.ordem_compra_gado o on o.id_ordem_compra_gado = l.id_ordem_compra_gado
     where bl.id_lote_abate = p_id_lote_abate
     order by bl.id_bonus_pecuarista_lote limit 1),
  anteriores as (
    select case when exists (select 1 from orbek_pec.acerto_lote al
                              where al.id_acerto = p_id_acerto and al.id_lote_abate <> p_id_lote_abate)
                then coalesce(a.valor_bonus_fidelidade, 0) else 0 end as fid,
           case when exists (select 1 from orbek_pec.acerto_lote al
                              where al.id_acerto = p_id_acerto and al.id_lote_abate <> p_id_lote_abate)
                then coalesce(a.valor_bonus_qualidade, 0) else 0 end as qual
      from (select 1) um left join orbek_pec.acerto a on a.id_acerto = p_id_acerto)
  select (case when b.participa = 1
               then round((p_valor_bruto_nota * b.p_fid / 100)::numeric, 2) + round((p_valor_bruto_nota * b.p_ue / 100)::numeric, 2)
               else 0 end + an.fid)::double precision,
         (case when b.participa = 1
               then round((p_valor_bruto_nota * b.p_peso / 100)::numeric, 2) + round((p_valor_bruto_nota * b.p_acab / 100)::numeric, 2)
                    + round((p_valor_bruto_nota * b.p_idade / 100)::numeric, 2)
               else 0 end + an.qual)::double precision,
         case when b.participa = 1 then b.p_fid + b.p_ue else 0 end,
         case when b.participa = 1 then b.p_peso + b.p_acab + b.p_idade else 0 end
    from b cross join anteriores an
$$;

-- The lot's raw value: per note species the sum of price x net kg (per arroba or kilogram), each
-- rounded to cents.
create or replace function pkg_acerto.valor_bruto_lote(p_id_lote_abate double precision, p_codigo_empresa double precision)
returns double precision
language sql stable as $$
  select coalesce(sum(s.valor), 0)::double precision
    from (select round(sum(lp.valor_unitario * lp.peso_liquido
                 / case when pkg_param_ordem_compra_gado.unidade_compra(p_codigo_empresa) = '@' then 15 else 1 end)::numeric, 2)
                 as valor
            from orbek_pec.lote_abate l
            join orbek_pec.ordem_compra_gado o on o.id_ordem_compra_gado = l.id_ordem_compra_gado
            join orbek_pec.lote_abate_preco lp on lp.id_lote_abate = l.id_lote_abate
             and lp.tipo_peso = case when coalesce(o.peso_morto, 0) = 0 then 'V' else 'M' end
           where l.id_lote_abate = p_id_lote_abate and lp.peso > 0
           group by lp.id_especie_gado_nota) s
$$;

-- The final figures of a settlement for the lot: in-state (the incentive in the gross value and the
-- subtotal) or out-of-state (without it). No row when the lot's order has no producer note (with
-- p_id_acerto_notas not 0: no note of that settlement). aliquota_icms is the ICMS rate of the first
-- of those notes (the rows group by the notes' rate; the first group's is the one used).
create or replace function pkg_acerto.calcula_acerto(
  p_id_lote_abate double precision, p_codigo_empresa double precision, p_fora_estado boolean,
  p_id_acerto_notas double precision, p_subtotal_nota double precision, p_funrural double precision,
  p_adiantamento double precision, p_bonus_fidelidade double precision, p_bonus_qualidade double precision,
  p_valor_incentivo double precision)
returns table (valor_bruto double precision, subtotal_nota double precision, subtotal double precision,
               total_liquido double precision, desconto double precision, adiantamentos double precision,
               icms_origem double precision, icms_origem_frete double precision, aliquota_icms double precision)
language sql stable as $$
  select pkg_acerto.valor_bruto_lote(p_id_lote_abate, p_codigo_empresa)
           + case when p_fora_estado then 0 else coalesce(p_valor_incentivo, 0) end,
         coalesce(p_subtotal_nota, 0),
         coalesce(p_subtotal_nota, 0) + case when p_fora_estado then 0 else coalesce(p_valor_incentivo, 0) end,
         coalesce(p_subtotal_nota, 0) + case when p_fora_estado then 0 else coalesce(p_valor_incentivo, 0) end
           + coalesce(p_bonus_fidelidade, 0) + coalesce(p_bonus_qualidade, 0),
         coalesce(p_funrural, 0), coalesce(p_adiantamento, 0), 0::double precision, 0::double precision,
         (select coalesce(n.aliquota_icms, 0) from orbek_pec.lote_abate l
            join orbek_pec.nota_fiscal_produtor n on n.id_ordem_compra_gado = l.id_ordem_compra_gado
           where l.id_lote_abate = p_id_lote_abate
             and (coalesce(p_id_acerto_notas, 0) = 0 or n.id_acerto = p_id_acerto_notas)
           order by n.id_nota_fiscal_produtor limit 1)
   where exists (select 1 from orbek_pec.lote_abate l
                   join orbek_pec.nota_fiscal_produtor n on n.id_ordem_compra_gado = l.id_ordem_compra_gado
                  where l.id_lote_abate = p_id_lote_abate
                    and (coalesce(p_id_acerto_notas, 0) = 0 or n.id_acerto = p_id_acerto_notas))
$$;

-- ---- Early-slaughter incentive ----

-- The incentive still open: of one lot (p_id_lote_abate not 0) or of the settlement's lots, counting
-- early-calf lots whose incentive is above 0 and not yet used, when the company pays it. Four
-- decimals.
create or replace function pkg_acerto.busca_valor_incentivo_precoce(
  p_codigo_empresa double precision, p_id_lote_abate double precision, p_id_acerto double precision)
returns numeric
language sql stable as $$
  select round(coalesce(sum(l.valor_incentivo), 0)::numeric, 4)
    from orbek_pec.lote_abate l
   where coalesce(l.valor_incentivo, 0) > 0 and coalesce(l.eh_novilho_precoce, 0) = 1
     and coalesce(l.incentivo_utilizado, 0) <> 1
     and exists (select 1 from orbek_pec.parametros p
                  where p.codigo_empresa = p_codigo_empresa and coalesce(p.utiliza_novilho_precoce, 0) = 1)
     and case when coalesce(p_id_lote_abate, 0) = 0
              then exists (select 1 from orbek_pec.acerto_lote al
                            where al.id_acerto = p_id_acerto and al.id_lote_abate = l.id_lote_abate)
              else l.id_lote_abate = p_id_lote_abate end
$$;

-- Adds the lot's open incentive to the entry note as an item of the company's early-calf species
-- (marked incentivo_precoce 1; an existing incentive item of the note grows by it). Nothing without
-- an incentive, the note or the species.
create or replace procedure pkg_acerto.gera_item_precoce(
  p_codigo_empresa double precision, p_id_acerto double precision, p_sequencial_nota_entrada double precision,
  p_id_lote_abate double precision)
language plpgsql as $$
declare
  v_valor numeric := pkg_acerto.busca_valor_incentivo_precoce(p_codigo_empresa, p_id_lote_abate, p_id_acerto);
  v_especie double precision;
begin
  select p.id_especie_gado_novilho into v_especie from orbek_pec.parametros p where p.codigo_empresa = p_codigo_empresa;
  if v_valor <= 0 or v_especie is null
     or not exists (select 1 from orbek_mat.nota_entrada n where n.sequencial_nota_entrada = p_sequencial_nota_entrada) then
    return;
  end if;
  update orbek_pec.item_especie_nota i
     set valor_unitario = coalesce(i.valor_total, 0) + v_valor, valor_total = coalesce(i.valor_total, 0) + v_valor
   where i.sequencial_nota_entrada = p_sequencial_nota_entrada and i.id_especie_gado = v_especie
     and coalesce(i.incentivo_precoce, 0) = 1;
  if not found then
    insert into orbek_pec.item_especie_nota (id_item_especie_nota, sequencial_nota_entrada, id_especie_gado,
                                             quantidade, valor_unitario, valor_total, incentivo_precoce)
    values (nextval('orbek_pec.sq_item_especie_nota'), p_sequencial_nota_entrada, v_especie, 1, v_valor, v_valor, 1);
  end if;
end $$;
