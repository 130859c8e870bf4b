-- An order category whose notes state the customer's SUFRAMA registration in the electronic
-- note's observations while it is valid (1); any other value leaves the sentence out.
alter table orbek_ven.categoria_pedido
  add column if not exists valida_suframa double precision default 0;

-- The product's description on the electronic notes of a customer abroad (state "EX"); empty:
-- the billing description.
alter table orbek_ven.produto
  add column if not exists descricao_exportacao varchar(120);
