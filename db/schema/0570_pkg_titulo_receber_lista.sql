-- Balances of a receivable title as the receivables list shows them. They read the title's own
-- columns (the database keeps valor_recebido and data_baixa in step with the receipts), so the
-- same title always gives the same figures.

-- What was received of the title up to the day (in the title's currency).
create or replace function pkg_titulo_receber.valor_liquidado(
  p_sequencial_titulo_receber double precision, p_data timestamp, p_codigo_indice double precision)
returns double precision
language sql stable as $$
  select coalesce((select coalesce(t.valor_recebido, 0) from orbek_fin.titulo_receber t
                    where t.sequencial_titulo_receber = p_sequencial_titulo_receber), 0)
$$;

-- What a cancellation settled ('N' settlement types): the part of the value not received.
create or replace function pkg_titulo_receber.valor_cancelado(p_sequencial_titulo_receber double precision)
returns double precision
language sql stable as $$
  select coalesce((select greatest(coalesce(t.valor, 0) - coalesce(t.valor_recebido, 0), 0)
                     from orbek_fin.titulo_receber t
                     join orbek_fin.tipo_baixa tb on tb.codigo_tipo_baixa = t.codigo_tipo_baixa
                    where t.sequencial_titulo_receber = p_sequencial_titulo_receber
                      and t.data_baixa is not null and tb.tipo = 'N'), 0)
$$;

-- What is still owed: value less rebate and receipts; 0 once settled.
create or replace function pkg_titulo_receber.valor_aberto(p_sequencial_titulo_receber double precision)
returns double precision
language sql stable as $$
  select coalesce((select case when t.data_baixa is not null then 0
                               else greatest(coalesce(t.valor, 0) - coalesce(t.abatimento, 0)
                                             - coalesce(t.valor_recebido, 0), 0) end
                     from orbek_fin.titulo_receber t
                    where t.sequencial_titulo_receber = p_sequencial_titulo_receber), 0)
$$;

-- The open value with the title's expenses, less its discount; 0 once settled.
create or replace function pkg_titulo_receber.valor_atualizado(p_sequencial_titulo_receber double precision)
returns double precision
language sql stable as $$
  select coalesce((select case when t.data_baixa is not null then 0
                               else greatest(coalesce(t.valor, 0) - coalesce(t.abatimento, 0)
                                             - coalesce(t.valor_recebido, 0) + coalesce(t.despesas, 0)
                                             - coalesce(t.desconto, 0), 0) end
                     from orbek_fin.titulo_receber t
                    where t.sequencial_titulo_receber = p_sequencial_titulo_receber), 0)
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
