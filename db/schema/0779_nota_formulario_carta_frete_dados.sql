-- Data the paper-form note layouts and the freight letter print that no table held yet.

-- The export data of a sales order: the ship, the delivery terms (Incoterms code and its text as
-- agreed with the buyer) and the advance the buyer paid on it.
alter table orbek_ven.ordem_venda
  add column if not exists nome_navio         varchar(60),
  add column if not exists codigo_incoterms   varchar(3),
  add column if not exists desc_incoterms     varchar(60),
  add column if not exists valor_adiantamento double precision;
-- The invoice's own number and the container's number, as printed on the export papers.
alter table orbek_ven.invoice add column if not exists numero_invoice varchar(30);
alter table orbek_ven.container add column if not exists numero_container varchar(20);

-- The freight letter's delivered quantity and the loss tolerance agreed with the carrier
-- (percentage, and its type as typed on the letter).
alter table orbek_fis.cte_carta_frete
  add column if not exists quantidade_entregue    double precision,
  add column if not exists percentual_tolerancia  double precision,
  add column if not exists tipo_tolerancia        varchar(20);
