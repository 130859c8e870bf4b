-- Package orbek_fin.pkg_titulo_pagar.
create schema if not exists pkg_titulo_pagar;

-- Due dates released, for one user, below the minimum payment term (a title number, a supplier
-- and the due date released for it).
create table if not exists pkg_titulo_pagar.liberacao_vencimento (
  codigo_empresa    double precision not null,
  codigo_fornecedor double precision not null,
  numero_titulo     varchar(30) not null,
  usuario           varchar(128) not null,
  data_vencimento   timestamp(0) not null,
  primary key (codigo_empresa, codigo_fornecedor, numero_titulo, usuario, data_vencimento)
);

-- 1 when the due date of the payable is released for the user, 0 otherwise.
create or replace function pkg_titulo_pagar.liberacaovencimentopagar(
  p_codigo_empresa double precision, p_codigo_fornecedor double precision, p_numero_titulo varchar,
  p_usuario varchar, p_data_vencimento timestamp) returns integer
language sql stable as $$
  select case when exists (select 1 from pkg_titulo_pagar.liberacao_vencimento l
                            where l.codigo_empresa = p_codigo_empresa
                              and l.codigo_fornecedor = p_codigo_fornecedor
                              and l.numero_titulo = btrim(p_numero_titulo)
                              and l.usuario = upper(btrim(p_usuario))
                              and l.data_vencimento = date_trunc('day', p_data_vencimento))
              then 1 else 0 end
$$;

-- ---- Balances of a title on a day (the payables list) ----
-- All amounts are in the title's own currency and depend only on the stored rows and the day
-- asked, never on the clock.

-- The balances of every title on a day, the one statement of the rule:
-- - liquidado: what its payments settled up to the day (the settled parts of its payments,
--   reversals counting negative), rounded to the cent; rebates are the title's own ABATIMENTO;
-- - aberto: value less rebates and what was settled, never below 0; 0 for a cancelled title;
-- - atualizado: the open amount plus expenses, plus fine and daily interest (mora_diaria per day
--   after the due date) when overdue, less the discount up to its limit date (tipo_desconto "P":
--   percent of the value; else an amount); 0 when nothing is open.
-- A list joins it on the title's key: the planner folds it into the list's statement (payments
-- summed once per title, in one pass), and a condition on the key reaches the payments' index.
-- Each stage (paid, open, updated) is a lateral kept apart by offset 0, so the list and the later
-- stages read its value instead of a copy of its whole expression.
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

-- One title's balances on the day, from the rows above (0 for an unknown title; a payment
-- always belongs to a title).
create or replace function pkg_titulo_pagar.valor_liquidado(
  p_sequencial_titulo_pagar double precision, p_data timestamp, p_codigo_indice double precision default null)
returns double precision
language sql stable as $$
  select coalesce((select s.liquidado from pkg_titulo_pagar.saldos_titulos(p_data) s
                    where s.sequencial_titulo_pagar = p_sequencial_titulo_pagar), 0)
$$;

create or replace function pkg_titulo_pagar.valor_aberto(p_sequencial_titulo_pagar double precision, p_data timestamp)
returns double precision
language sql stable as $$
  select coalesce((select s.aberto from pkg_titulo_pagar.saldos_titulos(p_data) s
                    where s.sequencial_titulo_pagar = p_sequencial_titulo_pagar), 0)
$$;

create or replace function pkg_titulo_pagar.valor_atualizado(p_sequencial_titulo_pagar double precision, p_data timestamp)
returns double precision
language sql stable as $$
  select coalesce((select s.atualizado from pkg_titulo_pagar.saldos_titulos(p_data) s
                    where s.sequencial_titulo_pagar = p_sequencial_titulo_pagar), 0)
$$;
