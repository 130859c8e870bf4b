-- Functions the batches tab of the purchase-order detail screen reads per batch and per price row:
-- the pens, rancher, property, species and rendering heads of a batch, the row total of a price
-- row, a weighing class's value discount, a currency's symbol and a company's unit of purchase.

create schema if not exists pkg_indice;
create schema if not exists pkg_param_ordem_compra_gado;
create schema if not exists pkg_especie_gado;
create schema if not exists pkg_classificacao_pesagem;
create schema if not exists pkg_lote_abate;
create schema if not exists pkg_lote_abate_preco;

-- The symbol of a currency ("R$"); empty when the index has none.
create or replace function pkg_indice.cifra_moeda(p_codigo_indice double precision) returns varchar
language sql stable as $$
  select coalesce((select i.cifra from orbek_fin.indice i where i.codigo_indice = p_codigo_indice), '')
$$;

-- The unit of purchase of a company: '@' (stored "A") buys by the arroba, anything else by the
-- kilogram; null for a company without purchase parameters.
create or replace function pkg_param_ordem_compra_gado.unidade_compra(p_codigo_empresa double precision)
returns varchar
language sql stable as $$
  select case when p.unidade_compra = 'A' then '@' else p.unidade_compra end
    from orbek_pec.parametro_ordem_compra_gado p
   where p.codigo_empresa = p_codigo_empresa
$$;

-- The species of a batch, by description: those of the cattle in its pens, else those weighed in
-- its price rows, else those of the order's items.
create or replace function pkg_especie_gado.especie_gado(p_id_ordem_compra_gado double precision,
                                                         p_id_lote_abate double precision) returns varchar
language sql stable as $$
  select coalesce(
    (select string_agg(distinct e.descricao, ', ')
       from orbek_pec.lote_abate_curral lc
       join orbek_pec.item_recebimento_gado ir on ir.id_item_recebimento_gado = lc.id_item_recebimento_gado
       join orbek_pec.especie_gado e on e.id_especie_gado = ir.id_especie_gado
      where lc.id_lote_abate = p_id_lote_abate),
    (select string_agg(distinct e.descricao, ', ')
       from orbek_pec.lote_abate_preco lp
       join orbek_pec.classificacao_pesagem cp on cp.id_classificacao_pesagem = lp.id_classificacao_pesagem
       join orbek_pec.especie_gado e on e.id_especie_gado = cp.id_especie_gado
      where lp.id_lote_abate = p_id_lote_abate),
    (select string_agg(distinct e.descricao, ', ')
       from orbek_pec.item_ordem_compra_gado i
       join orbek_pec.especie_gado e on e.id_especie_gado = i.id_especie_gado
      where i.id_ordem_compra_gado = p_id_ordem_compra_gado))
$$;

-- The value discount of a weighing class (an amount per unit; the plant keeps one amount, valid
-- for every currency); 0 when it has none.
create or replace function pkg_classificacao_pesagem.valor_desconto_por_indice(
  p_id_classificacao_pesagem double precision, p_codigo_indice double precision) returns double precision
language sql stable as $$
  select coalesce((select c.valor_desconto from orbek_pec.classificacao_pesagem c
                    where c.id_classificacao_pesagem = p_id_classificacao_pesagem), 0)
$$;

-- The pens of a batch ("12, 13"), in pen order.
create or replace function pkg_lote_abate.currais(p_id_lote_abate double precision) returns varchar
language sql stable as $$
  select string_agg(x.numero_curral, ', ' order by x.numero_curral)
    from (select distinct ir.numero_curral
            from orbek_pec.lote_abate_curral lc
            join orbek_pec.item_recebimento_gado ir on ir.id_item_recebimento_gado = lc.id_item_recebimento_gado
           where lc.id_lote_abate = p_id_lote_abate and ir.numero_curral is not null) x
$$;

-- The first receipt of a batch's pens (by receipt item).
create or replace function pkg_lote_abate.recebimento_lote(p_id_lote_abate double precision) returns double precision
language sql stable as $$
  select ir.id_recebimento_gado
    from orbek_pec.lote_abate_curral lc
    join orbek_pec.item_recebimento_gado ir on ir.id_item_recebimento_gado = lc.id_item_recebimento_gado
   where lc.id_lote_abate = p_id_lote_abate
   order by ir.id_item_recebimento_gado
   limit 1
$$;

-- The rancher of a batch: the owner of the first receipt in its pens (null without one).
create or replace function pkg_lote_abate.nome_pecuarista_lote(p_id_lote_abate double precision) returns varchar
language sql stable as $$
  select e.nome
    from orbek_pec.recebimento_gado r
    join orbek_ven.entidade e on e.id_entidade = r.id_entidade_proprietario
   where r.id_recebimento_gado = pkg_lote_abate.recebimento_lote(p_id_lote_abate)
$$;

-- The rancher of an order.
create or replace function pkg_lote_abate.nome_pecuarista(p_id_ordem_compra_gado double precision) returns varchar
language sql stable as $$
  select e.nome
    from orbek_pec.ordem_compra_gado o
    join orbek_ven.entidade e on e.id_entidade = o.id_entidade_proprietario
   where o.id_ordem_compra_gado = p_id_ordem_compra_gado
$$;

-- The rural property of a batch (that of the first receipt in its pens).
create or replace function pkg_lote_abate.propriedade_rural_lote(p_id_lote_abate double precision) returns varchar
language sql stable as $$
  select p.descricao
    from orbek_pec.recebimento_gado r
    join orbek_pec.propriedade_rural p on p.id_propriedade_rural = r.id_propriedade_rural
   where r.id_recebimento_gado = pkg_lote_abate.recebimento_lote(p_id_lote_abate)
$$;

-- The rural property of an order.
create or replace function pkg_lote_abate.propriedade_rural(p_id_ordem_compra_gado double precision) returns varchar
language sql stable as $$
  select p.descricao
    from orbek_pec.ordem_compra_gado o
    join orbek_pec.propriedade_rural p on p.id_propriedade_rural = o.id_propriedade_rural
   where o.id_ordem_compra_gado = p_id_ordem_compra_gado
$$;

-- Heads of a batch sent to rendering: its price rows of a rendering typification.
create or replace function pkg_lote_abate.quantidade_graxaria(p_id_lote_abate double precision) returns double precision
language sql stable as $$
  select coalesce(sum(lp.quantidade), 0)
    from orbek_pec.lote_abate_preco lp
    join orbek_pec.tipificacao_gado t on t.id_tipificacao_gado = lp.id_tipificacao_gado
   where lp.id_lote_abate = p_id_lote_abate and t.graxaria = 1
$$;

-- The total of a price row: net kilograms × unit value (÷ 15 when the unit of purchase is '@'),
-- to the cent with halves to even, in binary floating point exactly as the screen computes it
-- (round of double precision rounds ties to even), so a row shows the same total after its post
-- and after a reopen.
create or replace function pkg_lote_abate_preco.total_preco(p_peso_liquido double precision,
                                                            p_valor_unitario double precision,
                                                            p_unidade_compra varchar) returns double precision
language sql immutable as $$
  select round(coalesce(p_peso_liquido, 0) * coalesce(p_valor_unitario, 0)
               / (case when p_unidade_compra = '@' then 15 else 1 end)::double precision * 100::double precision)
         / 100::double precision
$$;
