-- Payment receipts of payable titles and the values the title screen shows: the title's charges
-- and discounts on a day, its net value, what was paid on it, the joined texts of a receipt and
-- the CPF format. Receipts read the titles chosen in the session's IN-list under key 0.

-- Payee columns the receipts print.
alter table orbek_mat.fornecedor
  add column if not exists numero   varchar(10),
  add column if not exists telefone varchar(30);
alter table orbek_fin.cliente
  add column if not exists endereco varchar(150),
  add column if not exists numero   varchar(10),
  add column if not exists cidade   varchar(60),
  add column if not exists telefone varchar(30);

create or replace function orbek.formata_cpf(p_cpf varchar) returns varchar
language sql immutable as $$
  select case when s.digitos = '' then null
              else substr(x.d, 1, 3) || '.' || substr(x.d, 4, 3) || '.' || substr(x.d, 7, 3) || '-' || substr(x.d, 10, 2) end
    from (select regexp_replace(coalesce(p_cpf, ''), '[^0-9]', '', 'g') as digitos) s,
         lateral (select right(lpad(s.digitos, 11, '0'), 11) as d) x
$$;

-- The charges and discounts of a title on a day (its settlement day once settled), by the title's
-- own rules: the fine once when late, daily interest per day late, the fixed interest, the boleto
-- fee; the punctual discount up to its limit date (percent of the value for type "P"), the daily
-- discount per day before the original due date (not together with a rebate and a punctual
-- discount), the rebate. A due date on a weekend counts from the next Monday when the day is a
-- Monday. liquido = valor + acrescimos - descontos.
create or replace function pkg_titulo_pagar.encargos_titulo(p_sequencial_titulo_pagar double precision, p_data timestamp)
returns table (dias_atraso integer, multa double precision, mora double precision, juros double precision,
               taxa double precision, desconto double precision, desconto_diario double precision,
               abatimento double precision, acrescimos double precision, descontos double precision,
               liquido double precision)
language sql stable as $$
  with t as (
    select t.*, date_trunc('day', coalesce(t.data_baixa, p_data))::date as ref,
           date_trunc('day', t.data_vencimento_original)::date as venc
      from orbek_fin.titulo_pagar t where t.sequencial_titulo_pagar = p_sequencial_titulo_pagar),
  d as (
    select t.*, case when t.venc is null then null
                     when extract(isodow from t.ref) = 1 and extract(isodow from t.venc) in (6, 7)
                     then t.venc + (8 - extract(isodow from t.venc))::integer
                     else t.venc end as venc_util
      from t),
  c as (
    select d.*, greatest(coalesce(d.ref - d.venc_util, 0), 0) as atraso,
           case when coalesce(d.abatimento, 0) > 0 then d.abatimento else 0 end as abat,
           case when d.data_desconto is not null and date_trunc('day', d.data_desconto)::date >= d.ref
                     and coalesce(d.desconto, 0) > 0
                then case when d.tipo_desconto = 'P' then d.desconto / 100 * coalesce(d.valor, 0) else d.desconto end
                else 0 end as pontual,
           case when d.venc is not null and d.venc > d.ref and coalesce(d.desconto_diario, 0) > 0
                then d.desconto_diario * (d.venc - d.ref) else 0 end as diario
      from d),
  v as (
    select c.atraso,
           case when c.atraso > 0 and coalesce(c.multa, 0) > 0 then c.multa else 0 end as multa,
           case when c.atraso > 0 and coalesce(c.mora_diaria, 0) > 0 then c.atraso * c.mora_diaria else 0 end as mora,
           case when coalesce(c.valor_juros, 0) > 0 then c.valor_juros else 0 end as juros,
           coalesce(c.taxa_boleto, 0) as taxa, c.pontual,
           case when c.abat > 0 and c.pontual > 0 then 0 else c.diario end as diario, c.abat, coalesce(c.valor, 0) as valor
      from c)
  select v.atraso, round(v.multa::numeric, 2)::double precision, round(v.mora::numeric, 2)::double precision,
         round(v.juros::numeric, 2)::double precision, round(v.taxa::numeric, 2)::double precision,
         round(v.pontual::numeric, 2)::double precision, round(v.diario::numeric, 2)::double precision,
         round(v.abat::numeric, 2)::double precision,
         (round(v.multa::numeric, 2) + round(v.mora::numeric, 2) + round(v.juros::numeric, 2) + round(v.taxa::numeric, 2))::double precision,
         (round(v.pontual::numeric, 2) + round(v.diario::numeric, 2) + round(v.abat::numeric, 2))::double precision,
         (round(v.valor::numeric, 2) + round(v.multa::numeric, 2) + round(v.mora::numeric, 2) + round(v.juros::numeric, 2)
          + round(v.taxa::numeric, 2) - round(v.pontual::numeric, 2) - round(v.diario::numeric, 2)
          - round(v.abat::numeric, 2))::double precision
    from v
$$;

create or replace function orbek_fin.valor_liquido_pagar(p_sequencial_titulo_pagar double precision,
                                                         p_data timestamp default localtimestamp(0))
returns double precision
language sql stable as $$
  select coalesce((select e.liquido from pkg_titulo_pagar.encargos_titulo(p_sequencial_titulo_pagar, p_data) e), 0)
$$;

-- The net amount paid on a title: its payments (reversals are negative rows) and invoice payments.
create or replace function pkg_titulo_pagar.valor_pago(p_sequencial_titulo_pagar double precision)
returns double precision
language sql stable as $$
  select round((coalesce((select sum(coalesce(p.valor_liquido, 0)) from orbek_fin.pagamento_titulo p
                           where p.sequencial_titulo_pagar = p_sequencial_titulo_pagar), 0)
              + coalesce((select sum(coalesce(f.valor_liquido, f.valor, 0)) from orbek_fin.pagamento_fatura f
                           where f.sequencial_titulo_pagar = p_sequencial_titulo_pagar), 0))::numeric, 2)::double precision
$$;

-- Payable titles with their charges, discounts and net value today (on the settlement day once
-- settled) and the payee: the client when the title has one, else the supplier.
create or replace view orbek_fin.v_titulo_pagar as
  select t.*, e.dias_atraso, e.multa as valor_multa, e.mora as valor_mora, e.juros as valor_juros_dia,
         e.taxa as valor_taxa, e.desconto as valor_desconto, e.desconto_diario as valor_desconto_diario,
         e.abatimento as valor_abatimento, e.acrescimos, e.descontos, e.liquido as valor_liquido_pagar,
         case when t.codigo_cliente is not null then 'C' else 'F' end as tipo_favorecido,
         coalesce(t.codigo_cliente, t.codigo_fornecedor) as codigo_favorecido_recibo
    from orbek_fin.titulo_pagar t
    cross join lateral pkg_titulo_pagar.encargos_titulo(t.sequencial_titulo_pagar, localtimestamp(0)) e;

-- The chosen titles (IN-list key 0) of a payee (client "C" or supplier "F"), only those with a
-- payment on the day when one is given, only settled (1) or open (0) ones when asked.
create or replace function pkg_titulo_pagar.titulos_recibo(p_tipo varchar, p_codigo double precision, p_data timestamp,
                                                           p_liquidada integer default null)
returns setof orbek_fin.titulo_pagar
language sql stable as $$
  select t.* from orbek_fin.titulo_pagar t
   where t.sequencial_titulo_pagar in (select c.numero from orbek.clausula_in c where c.chave = 0)
     and coalesce(t.codigo_cliente, t.codigo_fornecedor) = p_codigo
     and (case when t.codigo_cliente is not null then 'C' else 'F' end) = coalesce(p_tipo, case when t.codigo_cliente is not null then 'C' else 'F' end)
     and (p_data is null or exists (select 1 from orbek_fin.pagamento_titulo p
                                     where p.sequencial_titulo_pagar = t.sequencial_titulo_pagar
                                       and date_trunc('day', p.data) = date_trunc('day', p_data)))
     and (p_liquidada is null or (case when t.data_baixa is null then 0 else 1 end) = p_liquidada)
$$;

create or replace function pkg_titulo_pagar.concatena_numero_titulo(p_tipo varchar, p_codigo double precision, p_data timestamp,
                                                                    p_liquidada integer default null)
returns varchar
language sql stable as $$
  select string_agg(x.numero_titulo, ', ' order by x.numero_titulo)
    from (select distinct trim(t.numero_titulo) as numero_titulo
            from pkg_titulo_pagar.titulos_recibo(p_tipo, p_codigo, p_data, p_liquidada) t) x
$$;

create or replace function pkg_titulo_pagar.concatena_data_emissao(p_tipo varchar, p_codigo double precision, p_data timestamp,
                                                                   p_liquidada integer default null)
returns varchar
language sql stable as $$
  select string_agg(to_char(x.d, 'DD/MM/YYYY'), ', ' order by x.d)
    from (select distinct date_trunc('day', t.data_emissao) as d
            from pkg_titulo_pagar.titulos_recibo(p_tipo, p_codigo, p_data, p_liquidada) t where t.data_emissao is not null) x
$$;

create or replace function pkg_titulo_pagar.concatena_data_vencimento(p_tipo varchar, p_codigo double precision, p_data timestamp,
                                                                      p_liquidada integer default null)
returns varchar
language sql stable as $$
  select string_agg(to_char(x.d, 'DD/MM/YYYY'), ', ' order by x.d)
    from (select distinct date_trunc('day', t.data_vencimento) as d
            from pkg_titulo_pagar.titulos_recibo(p_tipo, p_codigo, p_data, p_liquidada) t where t.data_vencimento is not null) x
$$;

create or replace function orbek_fin.concatena_obs_titulo_recibo(p_tipo varchar, p_codigo double precision, p_data timestamp,
                                                                 p_liquidada integer default null)
returns varchar
language sql stable as $$
  select string_agg(trim(t.observacao), '; ' order by t.sequencial_titulo_pagar)
    from pkg_titulo_pagar.titulos_recibo(p_tipo, p_codigo, p_data, p_liquidada) t
   where trim(coalesce(t.observacao, '')) <> ''
$$;
