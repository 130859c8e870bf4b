-- Package orbek_fis.pkg_conta_contabil: whether a ledger account has child accounts.
create schema if not exists pkg_conta_contabil;

-- 1 when some account names this one as its parent, else 0.
create or replace function pkg_conta_contabil.possui_filhos(p_codigo_conta_contabil double precision)
returns integer
language sql stable as $$
  select case when exists (select 1 from orbek_fis.conta_contabil c
                            where c.codigo_conta_contabil_pai = p_codigo_conta_contabil) then 1 else 0 end
$$;

-- Package orbek_pec.pkg_adiantamento_compra_gado: the ICMS a new "ICMS COMPRA" advance proposes.
create schema if not exists pkg_adiantamento_compra_gado;

-- The order's ICMS less the "ICMS COMPRA" advances already recorded for it, to the cent, never
-- below 0 (0 for an order without ICMS).
create or replace function pkg_adiantamento_compra_gado.valor_adiantamento_icms(p_id_ordem_compra_gado double precision)
returns double precision
language sql stable as $$
  select greatest(0, round((coalesce((select o.valor_icms from orbek_pec.ordem_compra_gado o
                                       where o.id_ordem_compra_gado = p_id_ordem_compra_gado), 0)
                            - coalesce((select sum(a.valor) from orbek_pec.adiantamento_compra_gado a
                                         where a.id_ordem_compra_gado = p_id_ordem_compra_gado
                                           and a.tipo = 'ICMS COMPRA'), 0))::numeric, 2))::double precision
$$;
