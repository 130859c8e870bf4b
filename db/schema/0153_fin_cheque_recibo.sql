-- Cheque reports: the issued-cheques list and the cheque receipts.

-- The accounting account of a supplier and of a client (the issued-cheques list shows the one of
-- the title's creditor).
alter table orbek_fin.cliente add column if not exists codigo_conta_contabil double precision;
alter table orbek_mat.fornecedor add column if not exists codigo_conta_contabil double precision;

-- The breakdown of a payment: gross value, two additions and two discounts, each with its
-- accounting account. A payment written without a breakdown has its net as gross and no
-- additions or discounts.
alter table orbek_fin.pagamento_titulo
  add column if not exists valor_bruto      double precision,
  add column if not exists acrescimo1       double precision default 0,
  add column if not exists acrescimo2       double precision default 0,
  add column if not exists desconto1        double precision default 0,
  add column if not exists desconto2        double precision default 0,
  add column if not exists conta_acrescimo1 double precision,
  add column if not exists conta_acrescimo2 double precision,
  add column if not exists conta_desconto1  double precision,
  add column if not exists conta_desconto2  double precision;
create index if not exists pagamento_titulo_movimento on orbek_fin.pagamento_titulo (id_movimento_bancario);

-- 1: a cheque receipt lists only titles that name the bank they are paid through.
alter table orbek.config_orbek add column if not exists obrigatorio_banco_pagar double precision;

-- The titles a bank movement paid, as a receipt shows them: species and number of each title
-- ("DUP 123/1, NF 55"), in the order they were paid; empty when it paid none.
create or replace function orbek_fin.f_titulos_pagos_cheque(p_sequencial_movimento_bancario double precision)
returns varchar
language sql stable as $$
  select coalesce(string_agg(trim(both from concat_ws(' ', trim(e.codigo_especie), trim(t.numero_titulo))), ', '
                             order by p.sequencial_pagamento_titulo), '')::varchar
    from orbek_fin.movimento_bancario m
    join orbek_fin.pagamento_titulo p on p.id_movimento_bancario = m.id_movimento_bancario
    join orbek_fin.titulo_pagar t on t.sequencial_titulo_pagar = p.sequencial_titulo_pagar
    left join orbek_fin.especie_titulo e on e.sequencial_especie_titulo = t.sequencial_especie_titulo
   where m.sequencial_movimento_bancario = p_sequencial_movimento_bancario
$$;
