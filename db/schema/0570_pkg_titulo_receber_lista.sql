-- Balances of a receivable title as the receivables list shows them. They read the title's own
-- columns (the database keeps valor_recebido and data_baixa in step with the receipts), so the
-- same title always gives the same figures.

-- The balances of every title, the one statement of the rule:
-- - liquidado: what was received of the title (in the title's currency);
-- - cancelado: what a cancellation settled ('N' settlement types): the part of the value not received;
-- - aberto: what is still owed: value less rebate and receipts; 0 once settled;
-- - atualizado: the open value with the title's expenses, less its discount; 0 once settled.
-- A list joins it on the title's key (the planner folds it into the list's statement).
create or replace function pkg_titulo_receber.saldos_titulos()
returns table (sequencial_titulo_receber double precision, liquidado double precision, cancelado double precision,
               aberto double precision, atualizado double precision)
language sql stable as $$
  select t.sequencial_titulo_receber, coalesce(t.valor_recebido, 0)::double precision,
         case when t.data_baixa is not null and tb.tipo = 'N'
              then greatest(coalesce(t.valor, 0) - coalesce(t.valor_recebido, 0), 0) else 0 end::double precision,
         case when t.data_baixa is not null then 0
              else greatest(coalesce(t.valor, 0) - coalesce(t.abatimento, 0) - coalesce(t.valor_recebido, 0), 0)
         end::double precision,
         case when t.data_baixa is not null then 0
              else greatest(coalesce(t.valor, 0) - coalesce(t.abatimento, 0) - coalesce(t.valor_recebido, 0)
                            + coalesce(t.despesas, 0) - coalesce(t.desconto, 0), 0)
         end::double precision
    from orbek_fin.titulo_receber t
    left join orbek_fin.tipo_baixa tb on tb.codigo_tipo_baixa = t.codigo_tipo_baixa
$$;

-- One title's figures from the rows above (0 for an unknown title; the day and index of
-- valor_liquidado do not change what the title's own columns say).
create or replace function pkg_titulo_receber.valor_liquidado(
  p_sequencial_titulo_receber double precision, p_data timestamp, p_codigo_indice double precision)
returns double precision
language sql stable as $$
  select coalesce((select s.liquidado from pkg_titulo_receber.saldos_titulos() s
                    where s.sequencial_titulo_receber = p_sequencial_titulo_receber), 0)
$$;

create or replace function pkg_titulo_receber.valor_cancelado(p_sequencial_titulo_receber double precision)
returns double precision
language sql stable as $$
  select coalesce((select s.cancelado from pkg_titulo_receber.saldos_titulos() s
                    where s.sequencial_titulo_receber = p_sequencial_titulo_receber), 0)
$$;

create or replace function pkg_titulo_receber.valor_aberto(p_sequencial_titulo_receber double precision)
returns double precision
language sql stable as $$
  select coalesce((select s.aberto from pkg_titulo_receber.saldos_titulos() s
                    where s.sequencial_titulo_receber = p_sequencial_titulo_receber), 0)
$$;

create or replace function pkg_titulo_receber.valor_atualizado(p_sequencial_titulo_receber double precision)
returns double precision
language sql stable as $$
  select coalesce((select s.atualizado from pkg_titulo_receber.saldos_titulos() s
                    where s.sequencial_titulo_receber = p_sequencial_titulo_receber), 0)
$$;

-- The value of a title with profit or loss in another index, in the national currency on the day:
-- the value at the title's index rate plus the recorded profit or loss.
create or replace function orbek_fin.valor_titulo_lucro_perda(p_sequencial_titulo_receber double precision, p_data timestamp)
returns double precision
language sql stable as $$
  select coalesce((select coalesce(t.valor, 0) * orbek_fin.valor_indice(t.codigo_indice, p_data)
                          + coalesce(t.valor_lucro_perda, 0)
                     from orbek_fin.titulo_receber t
                    where t.sequencial_titulo_receber = p_sequencial_titulo_receber), 0)
$$;
