-- The invoiced notes' item prints: the ICMS substitution of an ICMS group item (its value-added
-- margin and its proportional annulment, both percentages) and the product's PIS/COFINS
-- substitution mark that one layout prints beside its name.
alter table orbek_ven.item_grupo_icms
  add column if not exists margem_valor_agregado double precision,
  add column if not exists anulacao_proporcional double precision;

alter table orbek_ven.produto
  add column if not exists substituicao_pis_cofins double precision default 0;

-- A freight price's city, which a note's customer reaches through its postal code.
alter table orbek_pec.preco_frete
  add column if not exists codigo_cidade double precision;
create index if not exists preco_frete_cidade on orbek_pec.preco_frete (codigo_cidade, codigo_empresa, tipo_frete);

-- The company's observation that the meat plant's note prints above an order's delivery place.
alter table orbek_fis.empresa
  add column if not exists observacao_local_entrega varchar(200);

-- The freight per kilogram a loading list pays, which the meat plant's freight print multiplies by
-- an order's gross weight (the route's own freight value stays as it is).
alter table orbek_ven.romaneio
  add column if not exists valor_frete_quilo double precision;
