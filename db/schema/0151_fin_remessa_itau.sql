-- The supplier's telephone, which the Itaú supplier-payment file carries for a GARE-SP payment.
alter table orbek_mat.fornecedor
  add column if not exists fone varchar(30);
