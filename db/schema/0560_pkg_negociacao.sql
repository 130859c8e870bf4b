-- The price rows of a batch after its live-weight negotiation changed.

-- Regenerates the live price rows ('V') of a batch from the batch's negotiated yield: each row
-- takes the batch's rendimento_negociado as its yield percentage (a batch without one keeps the
-- rows' own) and its net weight again by the live rule, (gross − gross × discount % / 100) ×
-- yield / 100 − weight discount, the rule of the batches tab. Carcass rows are left as they are.
-- Runs inside the caller's transaction and does not commit.
create or replace procedure pkg_ordem_compra_gado.gerar_lote_abate_preco_lote(p_id_lote_abate double precision)
language plpgsql as $$
declare
  v_rendimento double precision;
begin
  select l.rendimento_negociado into v_rendimento
    from orbek_pec.lote_abate l
   where l.id_lote_abate = p_id_lote_abate;
  if not found then
    raise exception 'Lote de abate % não encontrado.', p_id_lote_abate using errcode = 'P0002';
  end if;
  update orbek_pec.lote_abate_preco lp
     set percentual_aproveitamento = coalesce(v_rendimento, lp.percentual_aproveitamento),
         peso_liquido = (coalesce(lp.peso, 0) - coalesce(lp.peso, 0) * coalesce(lp.desconto, 0) / 100)
                        * coalesce(v_rendimento, lp.percentual_aproveitamento, 0) / 100
                        - coalesce(lp.desconto_peso, 0)
   where lp.id_lote_abate = p_id_lote_abate
     and lp.tipo_peso = 'V';
end $$;
