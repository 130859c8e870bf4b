-- Payable balances: each stage (paid, open, updated) computed once per title. The stages are
-- laterals kept apart by offset 0, so a list reading the three balances, and the updated balance
-- reading the open one, gets values instead of copies of the whole expression (each copy converting
-- to numeric and back again). Same rules, same values as before.
create or replace function pkg_titulo_pagar.saldos_titulos(p_data timestamp)
returns table (sequencial_titulo_pagar double precision, liquidado double precision,
               aberto double precision, atualizado double precision)
language sql stable as $$
  select t.sequencial_titulo_pagar, l.liquidado, a.aberto, u.atualizado
    from orbek_fin.titulo_pagar t
    left join (select p.sequencial_titulo_pagar, sum(coalesce(p.valor_baixado, p.valor_liquido, 0)) as soma
                 from orbek_fin.pagamento_titulo p
                where p.data < date_trunc('day', p_data) + interval '1 day'
                group by p.sequencial_titulo_pagar) p on p.sequencial_titulo_pagar = t.sequencial_titulo_pagar
    cross join lateral (select round(coalesce(p.soma, 0)::numeric, 2)::double precision as liquidado offset 0) l
    cross join lateral (select (case when t.situacao = 'C' then 0
                                     else greatest(round((coalesce(t.valor, 0) - coalesce(t.abatimento, 0) - l.liquidado)::numeric, 2), 0)
                                end)::double precision as aberto offset 0) a
    cross join lateral (select (case when a.aberto <= 0 then 0
               else greatest(round((a.aberto + coalesce(t.despesas, 0)
                    + case when t.data_vencimento is not null and date_trunc('day', p_data) > date_trunc('day', t.data_vencimento)
                           then coalesce(t.multa, 0) + coalesce(t.mora_diaria, 0) *
                                (date_trunc('day', p_data)::date - date_trunc('day', t.data_vencimento)::date)
                           else 0 end
                    - case when t.data_desconto is not null and date_trunc('day', p_data) <= date_trunc('day', t.data_desconto)
                           then case when t.tipo_desconto = 'P' then coalesce(t.valor, 0) * coalesce(t.desconto, 0) / 100
                                     else coalesce(t.desconto, 0) end
                           else 0 end)::numeric, 2), 0)
          end)::double precision as atualizado offset 0) u
$$;
