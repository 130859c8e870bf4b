-- What the available-balance-by-due-date report reads of an order: its lots still to be invoiced
-- and the share of its head already invoiced.

-- A lot counts as invoiced once released for invoicing (data_liberacao_fat) and held by a closed
-- settlement of the order. The order's lots not yet invoiced; an order without any lot counts one
-- (its cattle are all still to be invoiced).
create or replace function pkg_alcada_compra_diaria.qtde_lote_nao_faturados_oc(p_id_ordem_compra_gado double precision)
returns double precision
language sql stable as $$
  select case when count(l.id_lote_abate) = 0 then 1
              else count(l.id_lote_abate) filter (
                     where l.data_liberacao_fat is null
                        or not exists (select 1
                                         from orbek_pec.acerto_lote al
                                         join orbek_pec.acerto a on a.id_acerto = al.id_acerto
                                        where al.id_lote_abate = l.id_lote_abate and a.encerrado = 1))
         end::double precision
    from orbek_pec.lote_abate l
   where l.id_ordem_compra_gado = p_id_ordem_compra_gado
$$;

-- The invoiced share (in %) of the order's head: per lot released for invoicing, held by a closed
-- settlement and with carcass weighings, and per rural property of the receipts, the head received
-- from it and placed in the lot over the head foreseen in the order's items, times 100. 0 when the
-- order has no such lot, and 0 when its items foresee no head (no share can be told).
create or replace function pkg_alcada_compra_diaria.percentual_faturado_oc(p_id_ordem_compra_gado double precision)
returns double precision
language sql stable as $$
  with previsto as (
    select coalesce(sum(i.quantidade), 0) as cabecas
      from orbek_pec.item_ordem_compra_gado i
     where i.id_ordem_compra_gado = p_id_ordem_compra_gado
  ),
  por_propriedade as (
    select l.id_lote_abate, r.id_propriedade_rural, sum(coalesce(c.quantidade, 0)) as cabecas
      from orbek_pec.lote_abate l
      join orbek_pec.lote_abate_curral c on c.id_lote_abate = l.id_lote_abate
      join orbek_pec.item_recebimento_gado ir on ir.id_item_recebimento_gado = c.id_item_recebimento_gado
      join orbek_pec.recebimento_gado r on r.id_recebimento_gado = ir.id_recebimento_gado
     where l.id_ordem_compra_gado = p_id_ordem_compra_gado
       and l.data_liberacao_fat is not null
       and exists (select 1
                     from orbek_pec.acerto_lote al
                     join orbek_pec.acerto a on a.id_acerto = al.id_acerto
                    where al.id_lote_abate = l.id_lote_abate and a.encerrado = 1)
       and exists (select 1 from orbek_pec.carcaca_pesagem cp where cp.id_lote_abate = l.id_lote_abate)
     group by l.id_lote_abate, r.id_propriedade_rural
  )
  select case when p.cabecas > 0
              then coalesce((select sum(x.cabecas / p.cabecas * 100) from por_propriedade x), 0)
              else 0
         end::double precision
    from previsto p
$$;

-- The weekday of a day as the report prints it after the date, in Portuguese whatever the
-- session's locale.
create or replace function pkg_alcada_compra_diaria.dia_semana_abreviado(p_data timestamp)
returns varchar
language sql immutable as $$
  select (array['DOM', 'SEG', 'TER', 'QUA', 'QUI', 'SEX', 'SÁB'])[extract(dow from p_data)::int + 1]::varchar
$$;
