-- Package orbek_pec.pkg_alcada_compra_diaria: the sums of the daily purchase authority.
create schema if not exists pkg_alcada_compra_diaria;

-- The text shown when a second row of a company and day is refused.
insert into pkg_erro.mensagem (trecho, mensagem)
values ('alcada_compra_diaria_empresa_data',
        'Já existe uma Alçada Compra Diária para esta empresa nesta data!')
on conflict (trecho) do nothing;

-- ---- orbek_fin.pkg_titulo_pagar.valor_aberto ----

-- The open amount of a payable title: its value less what its payments settled, never below 0;
-- 0 for a cancelled title (situacao "C") and for an unknown key.
create or replace function pkg_titulo_pagar.valor_aberto(p_sequencial_titulo_pagar double precision)
returns double precision
language sql stable as $$
  select coalesce((select case when t.situacao = 'C' then 0
                               else greatest(coalesce(t.valor, 0) -
                                             coalesce((select sum(coalesce(p.valor_baixado, p.valor_liquido, 0))
                                                         from orbek_fin.pagamento_titulo p
                                                        where p.sequencial_titulo_pagar = t.sequencial_titulo_pagar), 0),
                                             0)
                          end
                     from orbek_fin.titulo_pagar t
                    where t.sequencial_titulo_pagar = p_sequencial_titulo_pagar), 0)
$$;

-- ---- The sums of the authority ----

-- Whether the authority of a company counts a payable title: (a) the title of a payment-form line
-- in situation "C" of a closed settlement of one of the company's orders; (b) a destination title
-- of an automatic conversion (id_acerto set) of a closed settlement of the company's orders -- with
-- p_exige_forma_c only when that settlement has a payment-form line in "C"; (c) a destination
-- title of a manual conversion (id_acerto empty) of the company in which an origin title belongs
-- to an incoming note of a settlement.
create or replace function pkg_alcada_compra_diaria.titulo_contado(
  p_codigo_empresa double precision, p_sequencial_titulo_pagar double precision, p_exige_forma_c boolean)
returns boolean
language sql stable as $$
  select
    -- títulos do acerto
    exists (select 1
              from orbek_pec.acerto_forma_pagamento af
              join orbek_pec.acerto a on a.id_acerto = af.id_acerto
              join orbek_pec.ordem_compra_gado o on o.id_ordem_compra_gado = a.id_ordem_compra_gado
             where af.sequencial_titulo_pagar = p_sequencial_titulo_pagar
               and af.situacao_pagamento = 'C'
               and a.encerrado = 1
               and o.codigo_empresa = p_codigo_empresa)
    -- conversão de títulos Automática (id_acerto vinculado)
    or exists (select 1
                 from orbek_fin.item_conversao_pagar i
                 join orbek_fin.conversao_titulo_pagar ct on ct.sequencial_conversao = i.sequencial_conversao
                 join orbek_pec.acerto a on a.id_acerto = ct.id_acerto
                 join orbek_pec.ordem_compra_gado o on o.id_ordem_compra_gado = a.id_ordem_compra_gado
                where i.sequencial_titulo_destino = p_sequencial_titulo_pagar
                  and a.encerrado = 1
                  and o.codigo_empresa = p_codigo_empresa
                  and (not p_exige_forma_c
                       or exists (select 1 from orbek_pec.acerto_forma_pagamento af
                                   where af.id_acerto = a.id_acerto and af.situacao_pagamento = 'C')))
    -- conversão de títulos Manual (id_acerto nulo)
    or exists (select 1
                 from orbek_fin.item_conversao_pagar i
                 join orbek_fin.conversao_titulo_pagar ct on ct.sequencial_conversao = i.sequencial_conversao
                where i.sequencial_titulo_destino = p_sequencial_titulo_pagar
                  and ct.codigo_empresa = p_codigo_empresa
                  and ct.id_acerto is null
                  and exists (select 1
                                from orbek_fin.item_conversao_pagar io
                                join orbek_mat.vencimentos_nota vn on vn.sequencial_titulo_pagar = io.sequencial_titulo_origem
                                join orbek_pec.acerto_nota_fiscal anf
                                  on anf.sequencial_nota_entrada = vn.sequencial_nota_entrada
                               where io.sequencial_conversao = ct.sequencial_conversao))
$$;

-- The three sums of every day of a company from the first to the last date (days without any
-- sum give no row): valor_comprado, the instalments of the company's orders neither pending nor
-- cancelled, above 0 and without a closed settlement; valor_faturado, the open amounts of the
-- counted titles due that day (each title once); realizado, the net payments made that day on the
-- counted titles (automatic conversions whatever the settlement's payment forms). Only the titles
-- due and the payments made within the span are looked at.
create or replace function pkg_alcada_compra_diaria.valores_periodo(
  p_codigo_empresa double precision, p_data_inicial timestamp, p_data_final timestamp)
returns table (data timestamp(0), valor_comprado double precision, valor_faturado double precision,
               realizado double precision)
language plpgsql stable as $$
declare
  v_inicio timestamp(0) := date_trunc('day', p_data_inicial);
  v_fim    timestamp(0) := date_trunc('day', p_data_final) + interval '1 day';
begin
  return query
  with comprado as (
    select date_trunc('day', f.data)::timestamp(0) as dia, sum(f.valor_parcela) as valor
      from orbek_pec.forma_pagamento_ordem_compra f
      join orbek_pec.ordem_compra_gado o on o.id_ordem_compra_gado = f.id_ordem_compra_gado
     where o.codigo_empresa = p_codigo_empresa
       and o.situacao not in ('PE', 'CA')
       and f.valor_parcela > 0
       and f.data >= v_inicio and f.data < v_fim
       and not exists (select 1 from orbek_pec.acerto a
                        where a.id_ordem_compra_gado = o.id_ordem_compra_gado and a.encerrado = 1)
     group by 1
  ),
  faturado as (
    select date_trunc('day', t.data_vencimento)::timestamp(0) as dia,
           sum(pkg_titulo_pagar.valor_aberto(t.sequencial_titulo_pagar)) as valor
      from orbek_fin.titulo_pagar t
     where t.data_vencimento >= v_inicio and t.data_vencimento < v_fim
       and pkg_alcada_compra_diaria.titulo_contado(p_codigo_empresa, t.sequencial_titulo_pagar, true)
     group by 1
  ),
  pago as (
    select date_trunc('day', p.data)::timestamp(0) as dia, sum(p.valor_liquido) as valor
      from orbek_fin.pagamento_titulo p
     where p.data >= v_inicio and p.data < v_fim
       and pkg_alcada_compra_diaria.titulo_contado(p_codigo_empresa, p.sequencial_titulo_pagar, false)
     group by 1
  ),
  dias as (
    select dia from comprado union select dia from faturado union select dia from pago
  )
  select d.dia, coalesce(c.valor, 0)::double precision, coalesce(f.valor, 0)::double precision,
         coalesce(p.valor, 0)::double precision
    from dias d
    left join comprado c on c.dia = d.dia
    left join faturado f on f.dia = d.dia
    left join pago p on p.dia = d.dia
   order by d.dia;
end $$;

-- The three sums of one day of a company (0 when nothing qualifies): the figures of the
-- maintenance screen.
create or replace function pkg_alcada_compra_diaria.valores_dia(p_codigo_empresa double precision, p_data timestamp)
returns table (valor_comprado double precision, valor_faturado double precision, realizado double precision)
language sql stable as $$
  select coalesce(max(v.valor_comprado), 0), coalesce(max(v.valor_faturado), 0), coalesce(max(v.realizado), 0)
    from pkg_alcada_compra_diaria.valores_periodo(p_codigo_empresa, p_data, p_data) v
$$;

-- Brings the stored sums and available cash of the company's rows of the given days in step with
-- the rule, in one statement. Days without a row are left alone: a day has cash only once
-- finance planned it.
create or replace procedure pkg_alcada_compra_diaria.atualiza_dias(p_codigo_empresa double precision,
                                                                   p_dias timestamp[])
language plpgsql as $$
declare
  v_inicio timestamp(0);
  v_fim    timestamp(0);
begin
  select min(date_trunc('day', d)), max(date_trunc('day', d)) into v_inicio, v_fim
    from unnest(p_dias) d;
  if p_codigo_empresa is null or v_inicio is null then
    return;
  end if;
  update orbek_pec.alcada_compra_diaria a
     set valor_comprado   = round(coalesce(v.valor_comprado, 0)::numeric, 2),
         valor_faturado   = round(coalesce(v.valor_faturado, 0)::numeric, 2),
         realizado        = round(coalesce(v.realizado, 0)::numeric, 2),
         -- Stored to the cent, as the screen computes it: a day used up exactly holds 0, not a
         -- binary remainder below zero.
         caixa_disponivel = round((coalesce(a.caixa_previsto, 0) -
                            (coalesce(v.realizado, 0) + coalesce(v.valor_comprado, 0) + coalesce(v.valor_faturado, 0)))::numeric, 2)
    from (select distinct date_trunc('day', d)::timestamp(0) as dia from unnest(p_dias) d where d is not null) x
    left join pkg_alcada_compra_diaria.valores_periodo(p_codigo_empresa, v_inicio, v_fim) v on v.data = x.dia
   where a.codigo_empresa = p_codigo_empresa
     and a.data = x.dia;
end $$;

-- The company's row of that day follows the rule (called after payables or instalments due that
-- day changed).
create or replace procedure pkg_alcada_compra_diaria.ajusta_saldo_na_data(p_codigo_empresa double precision,
                                                                          p_data_base timestamp)
language plpgsql as $$
begin
  call pkg_alcada_compra_diaria.atualiza_dias(p_codigo_empresa, array[p_data_base]::timestamp[]);
end $$;

-- The company's rows of every day on which the order's instalments fall follow the rule.
create or replace procedure pkg_alcada_compra_diaria.reprocessa_saldo_pela_oc(p_codigo_empresa double precision,
                                                                              p_id_ordem_compra_gado double precision)
language plpgsql as $$
declare
  v_dias timestamp[];
begin
  select array_agg(f.data::timestamp) into v_dias
    from orbek_pec.forma_pagamento_ordem_compra f
   where f.id_ordem_compra_gado = p_id_ordem_compra_gado and f.data is not null;
  call pkg_alcada_compra_diaria.atualiza_dias(p_codigo_empresa, v_dias);
end $$;
