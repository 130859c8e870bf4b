-- What the payable-title screen reads about advances: the company's occurrence type that marks an
-- advance as compensated, and the trip advances paid through a supplier advance.
alter table orbek_fin.parametros add column if not exists ocorrencia_adiantamento double precision;

create table if not exists orbek_ven.adiantamento_viagem (
  id_adiantamento_viagem     double precision primary key,
  id_adiantamento_fornecedor double precision not null,
  data                       timestamp(0),
  valor                      double precision
);
create index if not exists adiantamento_viagem_adiantamento on orbek_ven.adiantamento_viagem (id_adiantamento_fornecedor);

-- The purchase orders delivered by an incoming note, as text; until the purchase-order deliveries
-- are kept here, the cattle purchase order the note was entered for.
create schema if not exists pkg_ordem_compra_entregue;
create or replace function pkg_ordem_compra_entregue.concatena_ordem_compra(p_sequencial_nota_entrada double precision)
returns varchar
language sql stable as $$
  select n.id_ordem_compra_gado::bigint::text from orbek_mat.nota_entrada n
   where n.sequencial_nota_entrada = p_sequencial_nota_entrada and n.id_ordem_compra_gado is not null
$$;
