-- What an advance title has already been used for: the settlements it paid and the part of it
-- the supplier refunded. Read by the incoming note's advance dialog (open value of an advance).
-- Both depend only on stored rows.

create schema if not exists pkg_adiantamento_fornecedor;

-- orbek_fin.pkg_titulo_pagar.ValorCompensacaoAdiantamento: Σ of what the advance title paid of
-- other titles (0 without such settlements).
create or replace function pkg_titulo_pagar.valorcompensacaoadiantamento(p_sequencial_titulo_pagar double precision)
returns double precision
language sql stable as $$
  select round(coalesce((select sum(coalesce(p.valor_pago, 0))
                           from orbek_fin.pagamento_tit_com_adiantamento p
                          where p.sequencial_titulo_adiantamento = p_sequencial_titulo_pagar), 0)::numeric, 2)::double precision
$$;

-- orbek_fin.pkg_adiantamento_fornecedor.VALOR_RESSARCIMENTO: what the supplier has refunded of the
-- advance title: for each receivable title of the advance's refund, its value less what is still
-- open of it (0 without a refund).
create or replace function pkg_adiantamento_fornecedor.valor_ressarcimento(p_sequencial_titulo_pagar double precision)
returns double precision
language sql stable as $$
  select round(coalesce((select sum(coalesce(r.valor, 0) - pkg_titulo_receber.valor_aberto(r.sequencial_titulo_receber))
                           from orbek_fin.adiantamento_fornecedor a
                           join orbek_fin.adiantamento_resarcimento ar on ar.id_adiantamento_fornecedor = a.id_adiantamento_fornecedor
                           join orbek_fin.titulo_receber r on r.sequencial_titulo_receber = ar.sequencial_titulo_receber
                          where a.sequencial_titulo_pagar = p_sequencial_titulo_pagar), 0)::numeric, 2)::double precision
$$;

-- What is still open of the refund of the advance title: Σ of the open values of the receivable
-- titles of its refund.
create or replace function pkg_adiantamento_fornecedor.ressarcimento_aberto(p_sequencial_titulo_pagar double precision)
returns double precision
language sql stable as $$
  select round(coalesce((select sum(pkg_titulo_receber.valor_aberto(ar.sequencial_titulo_receber))
                           from orbek_fin.adiantamento_fornecedor a
                           join orbek_fin.adiantamento_resarcimento ar on ar.id_adiantamento_fornecedor = a.id_adiantamento_fornecedor
                          where a.sequencial_titulo_pagar = p_sequencial_titulo_pagar), 0)::numeric, 2)::double precision
$$;
