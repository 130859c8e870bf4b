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

-- What the title's payments settled up to the day: the settled parts of its payments (reversals
-- count negative), rounded to the cent. Rebates are the title's own ABATIMENTO.
create or replace function pkg_titulo_pagar.valor_liquidado(
  p_sequencial_titulo_pagar double precision, p_data timestamp, p_codigo_indice double precision default null)
returns double precision
language sql stable as $$
  select round(coalesce((select sum(coalesce(p.valor_baixado, p.valor_liquido, 0))
                           from orbek_fin.pagamento_titulo p
                          where p.sequencial_titulo_pagar = p_sequencial_titulo_pagar
                            and p.data < date_trunc('day', p_data) + interval '1 day'), 0)::numeric, 2)::double precision
$$;

-- The open amount on the day: value less rebates and what was settled, never below 0; 0 for a
-- cancelled or unknown title.
create or replace function pkg_titulo_pagar.valor_aberto(p_sequencial_titulo_pagar double precision, p_data timestamp)
returns double precision
language sql stable as $$
  select coalesce((select case when t.situacao = 'C' then 0
                               else greatest(round((coalesce(t.valor, 0) - coalesce(t.abatimento, 0) -
                                     pkg_titulo_pagar.valor_liquidado(t.sequencial_titulo_pagar, p_data))::numeric, 2), 0)
                          end
                     from orbek_fin.titulo_pagar t
                    where t.sequencial_titulo_pagar = p_sequencial_titulo_pagar), 0)::double precision
$$;

-- The amount due on the day: the open amount plus expenses, plus fine and daily interest
-- (mora_diaria per day after the due date) when overdue, less the discount up to its limit date
-- (tipo_desconto "P": percent of the value; else an amount); 0 when nothing is open.
create or replace function pkg_titulo_pagar.valor_atualizado(p_sequencial_titulo_pagar double precision, p_data timestamp)
returns double precision
language sql stable as $$
  select coalesce((
    select case when a.aberto <= 0 then 0
                else greatest(round((a.aberto + coalesce(t.despesas, 0)
                     + case when t.data_vencimento is not null and date_trunc('day', p_data) > date_trunc('day', t.data_vencimento)
                            then coalesce(t.multa, 0) + coalesce(t.mora_diaria, 0) *
                                 (date_trunc('day', p_data)::date - date_trunc('day', t.data_vencimento)::date)
                            else 0 end
                     - case when t.data_desconto is not null and date_trunc('day', p_data) <= date_trunc('day', t.data_desconto)
                            then case when t.tipo_desconto = 'P' then coalesce(t.valor, 0) * coalesce(t.desconto, 0) / 100
                                      else coalesce(t.desconto, 0) end
                            else 0 end)::numeric, 2), 0)
           end
      from orbek_fin.titulo_pagar t,
           lateral (select pkg_titulo_pagar.valor_aberto(t.sequencial_titulo_pagar, p_data) as aberto) a
     where t.sequencial_titulo_pagar = p_sequencial_titulo_pagar), 0)::double precision
$$;
