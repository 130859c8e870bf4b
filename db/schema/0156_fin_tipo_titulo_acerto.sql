-- Title species as the payment-form line dialogs of the settlements list them: whether titles of the
-- species are posted to the books and the supplier a species stands for.
alter table orbek_fin.especie_titulo
  add column if not exists contabilizar      double precision default 1,
  add column if not exists codigo_fornecedor double precision;
