-- The entry note of a settlement: the species rows of its items (the priced lots valued per lot and
-- species, then summed per species), the rows that join them (devolutions, rendering, dead and
-- emergency animals), the items per unit price, and the ICMS received at origin. The shares of the
-- origin ICMS, the expense, Funrural and the occurrences are taken by the program
-- (settlement/nota_entrada_acerto_regras.cpp).

create schema if not exists pkg_acerto;

-- Per lot and note species of the run's lots: heads (or net kilograms for a company billing by
-- weight) slaughtered QA and settled Q, and value V of the rows of the order's weight type (a
-- Funrural-free order's value grossed up by the rate, without producer-note items none), less the
-- settlement's devolutions. Rendering rows (typification graxaria 1) count no heads; for a
-- live-weight order billed by weight their settled dead weight is taken off.
create or replace function pkg_acerto.itens_nota_lote_especie(
  p_lotes double precision[], p_id_acerto double precision, p_codigo_empresa double precision,
  p_aliquota double precision, p_uf varchar, p_adiantamento_icms double precision)
returns table (id_lote_abate double precision, id_especie_gado double precision, descricao varchar,
               imprime_despesas double precision, quantidade_abatida double precision,
               quantidade double precision, valor double precision)
language sql stable as $$
  with par as (
    select coalesce(upper(max(p.unidade_medida_nota_entrada)), 'CB') as unidade,
           case when pkg_param_ordem_compra_gado.unidade_compra(p_codigo_empresa) = '@' then 15 else 1 end as divisor
      from orbek_pec.parametros p where p.codigo_empresa = p_codigo_empresa),
  linhas as (
    select l.id_lote_abate, lp.id_especie_gado_nota as id_especie, e.descricao, o.id_ordem_compra_gado,
           coalesce(o.funrural_livre, 0) as livre,
           coalesce(pkg_acerto.imprime_despesas_acessorias(o.id_ordem_compra_gado), 0) as imprime,
           case when coalesce(o.peso_morto, 0) = 1 then 'M' else 'V' end as tipo_ordem,
           lp.tipo_peso, coalesce(t.graxaria, 0) = 1 as graxa,
           lp.quantidade, lp.quantidade_acerto, lp.peso_liquido, lp.valor_unitario
      from orbek_pec.lote_abate l
      join orbek_pec.ordem_compra_gado o on o.id_ordem_compra_gado = l.id_ordem_compra_gado
      join orbek_pec.lote_abate_preco lp on lp.id_lote_abate = l.id_lote_abate
      join orbek_pec.especie_gado e on e.id_especie_gado = lp.id_especie_gado_nota
      left join orbek_pec.tipificacao_gado t on t.id_tipificacao_gado = lp.id_tipificacao_gado
     where l.id_lote_abate = any (p_lotes) and lp.peso > 0),
  somas as (
    select x.id_lote_abate, x.id_especie, x.descricao, x.id_ordem_compra_gado, x.livre, x.imprime,
           coalesce(sum(x.peso_liquido) filter (where x.tipo_peso = x.tipo_ordem), 0)
             - case when max(x.tipo_ordem) = 'V'
                    then coalesce(sum(coalesce(x.quantidade_acerto, 0)) filter (where x.graxa and x.tipo_peso = 'M'), 0)
                    else 0 end as kg,
           coalesce(sum(x.quantidade) filter (where x.tipo_peso = x.tipo_ordem and not x.graxa), 0) as abatidas,
           coalesce(sum(x.quantidade_acerto) filter (where x.tipo_peso = x.tipo_ordem and not x.graxa), 0) as acertadas,
           sum(x.valor_unitario * x.peso_liquido) filter (where x.tipo_peso = x.tipo_ordem) as bruto
      from linhas x
     group by x.id_lote_abate, x.id_especie, x.descricao, x.id_ordem_compra_gado, x.livre, x.imprime)
  select s.id_lote_abate, s.id_especie, s.descricao, s.imprime::double precision,
         case when par.unidade = 'KG' then s.kg else s.abatidas end,
         case when par.unidade = 'KG' then s.kg else s.acertadas end,
         case
           when s.livre <> 1 then s.bruto / par.divisor
           when not exists (select 1 from orbek_pec.item_nota_fiscal_produtor i
                              join orbek_pec.nota_fiscal_produtor n on n.id_nota_fiscal_produtor = i.id_nota_fiscal_produtor
                             where n.id_ordem_compra_gado = s.id_ordem_compra_gado) then null
           when coalesce(p_uf, '') = 'SP' then s.bruto / par.divisor * 100 / (100 - coalesce(p_aliquota, 0))
           else (s.bruto / par.divisor + case when s.imprime <> 0 then coalesce(p_adiantamento_icms, 0) else 0 end) * 100
                  / (100 - coalesce(p_aliquota, 0))
                - case when s.imprime <> 0 then coalesce(p_adiantamento_icms, 0) else 0 end
         end - pkg_acerto.valor_devolucao_acerto(p_id_acerto)
    from somas s cross join par
$$;

-- The species rows of the valued items: each lot and species on its heads to bill (the settled
-- ones, or those still to settle of a lot settled in part) at its value per head, summed per
-- species with the state's region code (a state without a register row gives no row). A lot and
-- species without heads to bill is dropped when it has no value; with a value it is refused, naming
-- lot and species: that money has no item to go to.
create or replace function pkg_acerto.itens_nota_especies(
  p_lotes double precision[], p_id_acerto double precision, p_codigo_empresa double precision,
  p_aliquota double precision, p_situacao double precision, p_uf varchar, p_adiantamento_icms double precision)
returns table (id_especie_gado double precision, descricao varchar, codigo_regiao_uf varchar,
               imprime_despesas double precision, ratear_icms_itens double precision, unidade varchar,
               quantidade double precision, subtotal double precision)
language plpgsql stable as $$
declare
  v_regiao varchar;
  v_ratear double precision;
  v_unidade varchar;
  r record;
begin
  select e.codigo_regiao_uf into v_regiao from orbek_mat.estado e where e.uf = p_uf;
  if not found then
    return;
  end if;
  select coalesce(p.ratear_icms_itens, 0), p.unidade_medida_nota_entrada into v_ratear, v_unidade
    from orbek_pec.parametros p where p.codigo_empresa = p_codigo_empresa;
  for r in
    select x.id_lote_abate, x.descricao, x.valor
      from pkg_acerto.itens_nota_lote_especie(p_lotes, p_id_acerto, p_codigo_empresa, p_aliquota, p_uf, p_adiantamento_icms) x
     where x.valor is not null and coalesce(x.valor, 0) <> 0
       and case when coalesce(p_situacao, 0) = 1 or x.quantidade = x.quantidade_abatida then x.quantidade
                else x.quantidade_abatida - x.quantidade end = 0
     order by x.id_lote_abate, x.id_especie_gado
     limit 1
  loop
    raise exception 'O Lote % não tem cabeças acertadas da espécie %, mas tem valor de %: o item da nota não pode ser calculado.',
      r.id_lote_abate, r.descricao, to_char(r.valor, 'FM999G999G990D00');
  end loop;
  return query
  select y.id_especie_gado, y.descricao, coalesce(v_regiao, '')::varchar, max(y.imprime_despesas),
         coalesce(v_ratear, 0), v_unidade, sum(y.qtd),
         round(sum(y.unitario * y.qtd)::numeric, 2)::double precision
    from (select x.id_especie_gado, x.descricao, x.imprime_despesas,
                 case when coalesce(p_situacao, 0) = 1 or x.quantidade = x.quantidade_abatida then x.quantidade
                      else x.quantidade_abatida - x.quantidade end as qtd,
                 case when coalesce(p_situacao, 0) = 1 or x.quantidade = x.quantidade_abatida
                      then x.valor / nullif(x.quantidade, 0)
                      else x.valor / nullif(x.quantidade_abatida - x.quantidade, 0) end as unitario
            from pkg_acerto.itens_nota_lote_especie(p_lotes, p_id_acerto, p_codigo_empresa, p_aliquota, p_uf,
                                                    p_adiantamento_icms) x
           where x.valor is not null) y
   where y.qtd <> 0
   group by y.id_especie_gado, y.descricao
   order by y.id_especie_gado;
end $$;

-- The rows that join the species rows of the items: the settlement's devolutions (only a settlement
-- that is not a legal-entity one, when the company sums devolutions into the entry note), and at
-- value 0 in heads ("CB") the rendering males and females of the lots (by weight for a company
-- billing in kilograms, less for a live-weight order the half carcasses of those lots), the dead and
-- the emergency-slaughtered animals of the lots' pens.
create or replace function pkg_acerto.itens_nota_linhas(
  p_lotes double precision[], p_id_acerto double precision, p_codigo_empresa double precision)
returns table (id_especie_gado double precision, descricao varchar, unidade varchar,
               quantidade double precision, subtotal double precision)
language sql stable as $$
  with par as (
    select max(p.unidade_medida_nota_entrada) as unidade_item,
           coalesce(upper(max(p.unidade_medida_nota_entrada)), 'CB') as unidade,
           coalesce(max(p.soma_devolucao_nota_entrada), 0) as soma_devolucao
      from orbek_pec.parametros p where p.codigo_empresa = p_codigo_empresa),
  lotes as (
    select l.*, case when coalesce(o.peso_morto, 0) = 1 then 'M' else 'V' end as tipo_ordem
      from orbek_pec.lote_abate l
      join orbek_pec.ordem_compra_gado o on o.id_ordem_compra_gado = l.id_ordem_compra_gado
     where l.id_lote_abate = any (p_lotes)),
  graxa as (
    select l.id_especie_graxa_macho as id_especie, l.qtde_graxa_boi as qtde, l.id_lote_abate, l.tipo_ordem
      from lotes l where coalesce(l.qtde_graxa_boi, 0) > 0
    union all
    select l.id_especie_graxa_femea, l.qtde_graxa_vaca, l.id_lote_abate, l.tipo_ordem
      from lotes l where coalesce(l.qtde_graxa_vaca, 0) > 0),
  meias as (
    select g.id_especie,
           (select count(*) from orbek_pec.registro_abate ra
              join orbek_pec.registro_abate_dif d on d.id_registro_abate = ra.id_registro_abate
              join orbek_pec.carcaca_pesagem cp on cp.id_carcaca_pesagem = d.id_carcaca_pesagem
             where ra.id_especie = g.id_especie
               and ra.id_lote_abate in (select x.id_lote_abate from graxa x where x.id_especie = g.id_especie)
               and ((cp.sequencial_conta_corrente1 is null) <> (cp.sequencial_conta_corrente2 is null))) as dif,
           (select count(*) from orbek_pec.registro_abate ra
              join orbek_pec.tipificacao_gado t on t.id_tipificacao_gado = coalesce(ra.id_tipificacao_b, ra.id_tipificacao)
             where ra.id_lote_abate in (select x.id_lote_abate from graxa x where x.id_especie = g.id_especie)
               and t.graxaria = 1) as graxaria
      from (select distinct id_especie from graxa) g)
  select d.id_especie_gado, e.descricao, par.unidade_item, d.quantidade, d.quantidade * d.valor_unitario
    from orbek_pec.acerto_devolucao d
    join orbek_pec.acerto a on a.id_acerto = d.id_acerto
    join orbek_pec.especie_gado e on e.id_especie_gado = d.id_especie_gado
    cross join par
   where d.id_acerto = p_id_acerto and coalesce(a.acerto_pessoa_juridica, 0) = 0 and par.soma_devolucao = 1
  union all
  select g.id_especie, e.descricao, 'CB'::varchar,
         sum(g.qtde) - case when par.unidade = 'KG' and max(g.tipo_ordem) = 'V'
                            then 0.5 * max(case when m.dif > 0 then m.dif else m.graxaria end) else 0 end,
         0::double precision
    from graxa g
    join orbek_pec.especie_gado e on e.id_especie_gado = g.id_especie
    join meias m on m.id_especie = g.id_especie
    cross join par
   group by g.id_especie, e.descricao, par.unidade
  union all
  select i.id_especie_gado, e.descricao, 'CB'::varchar, sum(c.quantidade_morto), 0::double precision
    from orbek_pec.lote_abate_curral c
    join orbek_pec.item_recebimento_gado i on i.id_item_recebimento_gado = c.id_item_recebimento_gado
    join orbek_pec.especie_gado e on e.id_especie_gado = i.id_especie_gado
   where c.id_lote_abate = any (p_lotes) and c.quantidade_morto > 0
   group by i.id_especie_gado, e.descricao
  union all
  select i.id_especie_gado, e.descricao, 'CB'::varchar, sum(c.quantidade_emergencia), 0::double precision
    from orbek_pec.lote_abate_curral c
    join orbek_pec.item_recebimento_gado i on i.id_item_recebimento_gado = c.id_item_recebimento_gado
    join orbek_pec.especie_gado e on e.id_especie_gado = i.id_especie_gado
   where c.id_lote_abate = any (p_lotes) and c.quantidade_emergencia > 0
   group by i.id_especie_gado, e.descricao
$$;

-- Items per unit price (companies billing in kilograms that group by unit price): the priced rows
-- of the order's weight type whose typification is not rendering, and the settlement's devolutions
-- when they count, per species, unit price and unit.
create or replace function pkg_acerto.itens_nota_valor_unitario(
  p_lotes double precision[], p_id_acerto double precision, p_codigo_empresa double precision)
returns table (id_especie_gado_nota double precision, valor_unitario double precision, unidade_medida_nota_entrada varchar,
               valor_total double precision, quantidade_nota double precision, quantidade_cabeca double precision)
language sql stable as $$
  with par as (
    select max(p.unidade_medida_nota_entrada) as unidade, coalesce(max(p.soma_devolucao_nota_entrada), 0) as soma_devolucao
      from orbek_pec.parametros p where p.codigo_empresa = p_codigo_empresa),
  linhas as (
    select lp.id_especie_gado_nota as esp, lp.valor_unitario, lp.valor_unitario * lp.peso_liquido as total,
           lp.peso_liquido as qtd, lp.quantidade as cabecas
      from orbek_pec.lote_abate l
      join orbek_pec.ordem_compra_gado o on o.id_ordem_compra_gado = l.id_ordem_compra_gado
      join orbek_pec.lote_abate_preco lp on lp.id_lote_abate = l.id_lote_abate
       and lp.tipo_peso = case when coalesce(o.peso_morto, 0) = 1 then 'M' else 'V' end
      join orbek_pec.tipificacao_gado t on t.id_tipificacao_gado = lp.id_tipificacao_gado
     where l.id_lote_abate = any (p_lotes) and lp.peso > 0 and t.graxaria is not null and t.graxaria <> 1
    union all
    select d.id_especie_gado, d.valor_unitario, d.quantidade * d.valor_unitario, d.quantidade, 1
      from orbek_pec.acerto_devolucao d
      join orbek_pec.acerto a on a.id_acerto = d.id_acerto
      cross join par
     where d.id_acerto = p_id_acerto and coalesce(a.acerto_pessoa_juridica, 0) = 0 and par.soma_devolucao = 1)
  select x.esp, x.valor_unitario, par.unidade, round(sum(x.total)::numeric, 2)::double precision, sum(x.qtd), sum(x.cabecas)
    from linhas x cross join par
   group by x.esp, x.valor_unitario, par.unidade
   order by x.esp, x.valor_unitario
$$;

-- ICMS received at origin of a settlement's note: per species of the note's items, the ICMS of the
-- producer-note items of that species of the order and property (of the given notes only when a
-- list of numbers is given; of the settlement when p_id_acerto is not 0), each item counted once;
-- plus the freight ICMS received at origin of the settlement's producer notes.
create or replace function pkg_acerto.icms_recebido_origem(
  p_nota double precision, p_id_ordem double precision, p_id_propriedade double precision,
  p_id_acerto double precision, p_id_acerto_notas double precision, p_numeros varchar)
returns double precision
language sql stable as $$
  select coalesce((select sum(i.valor_icms)
                     from orbek_pec.nota_fiscal_produtor n
                     join orbek_pec.item_nota_fiscal_produtor i on i.id_nota_fiscal_produtor = n.id_nota_fiscal_produtor
                    where n.id_ordem_compra_gado = p_id_ordem and n.id_propriedade_rural = p_id_propriedade
                      and i.id_especie_gado in (select ie.id_especie_gado from orbek_pec.item_especie_nota ie
                                                 where ie.sequencial_nota_entrada = p_nota)
                      and (coalesce(p_id_acerto_notas, 0) = 0 or coalesce(n.id_acerto, 0) = p_id_acerto_notas)
                      and (p_numeros is null
                           or trim(to_char(n.numero_nota_fiscal_produtor, 'FM999999999999')) = any (
                                select trim(x) from unnest(string_to_array(p_numeros, ',')) x))), 0)
       + coalesce((select sum(n.valor_icms_frete_rec_origem)
                     from orbek_pec.nota_fiscal_produtor n
                    where n.id_ordem_compra_gado = p_id_ordem and n.id_propriedade_rural = p_id_propriedade
                      and coalesce(n.id_acerto, 0) = p_id_acerto), 0)
$$;

-- Writes the ICMS received at origin of a note inside the replication bracket; on any error the
-- bracket is closed and the error raised again.
create or replace procedure pkg_acerto.grava_icms_rec_origem(p_nota double precision, p_valor double precision)
language plpgsql as $$
begin
  call pkg_rpl.enable_replication_mode();
  begin
    update orbek_mat.nota_entrada set icms_rec_origem = p_valor where sequencial_nota_entrada = p_nota;
  exception when others then
    call pkg_rpl.disable_replication_mode();
    raise;
  end;
  call pkg_rpl.disable_replication_mode();
end $$;
