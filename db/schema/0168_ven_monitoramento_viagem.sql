-- Trip monitoring and the route import: the company, situation and loading list of an order, which
-- the import's order checks read (an order of another company, cancelled "C" or refused "R", or
-- already on a loading list is not imported).
alter table orbek_ven.pedido add column if not exists codigo_empresa double precision;
alter table orbek_ven.pedido add column if not exists situacao varchar(1);
alter table orbek_ven.pedido add column if not exists sequencial_romaneio double precision;
