-- What the NF-e text of an export sale reads: the sales categories of indirect export and of
-- export batches, the links of a note's items to the documents the exported goods came from, the
-- order items' export registration and drawback, the port of shipment and the containers.

-- Sales categories of indirect export (goods bought for export) and of export-batch formation.
alter table orbek_ven.categoria_pedido
  add column if not exists venda_exportacao_indireta double precision default 0,
  add column if not exists venda_exportacao_lote     double precision default 0;

-- A stand-alone note item's export links: the entry note that brought goods bought for indirect
-- export, or the shipping note of an export batch, with the material and the quantity exported.
alter table orbek_mat.item_nota_exportacao
  add column if not exists sequencial_nota_entrada double precision,
  add column if not exists sequencial_nota_saida   double precision,
  add column if not exists codigo_material         double precision;
create index if not exists item_nota_exportacao_entrada on orbek_mat.item_nota_exportacao (sequencial_nota_entrada);

-- The supplier's access key of an entry note received from outside.
alter table orbek_mat.nota_entrada add column if not exists chave_acesso_nfe varchar(44);

-- Entry notes bought for export whose goods were loaded into a container of an export order.
create table if not exists orbek_mat.nota_entrada_container (
  sequencial_nota_entrada double precision not null,
  id_container            double precision not null references orbek_ven.container on delete cascade,
  primary key (id_container, sequencial_nota_entrada)
);

-- An electronic note item knows the stand-alone note item and the order item it was made from.
alter table orbek_nfe.item_nota
  add column if not exists sequencial_item_nota_servico double precision,
  add column if not exists id_item_pedido               double precision;

-- An order item's export registration and drawback concession.
alter table orbek_ven.item_pedido
  add column if not exists numero_registro_exportacao varchar(30),
  add column if not exists numero_drawback            varchar(11);

-- The order's type ("FE" orders send no export fields of their own).
alter table orbek_ven.pedido add column if not exists tipo_pedido varchar(2);

-- The state and place of shipment of a port.
alter table orbek_ven.porto
  add column if not exists uf             varchar(2),
  add column if not exists local_embarque varchar(60);

-- A container's coverage value, and the sales parameter that sends it to the authority.
alter table orbek_ven.container add column if not exists valor_cobertura double precision;
alter table orbek_ven.parametros add column if not exists informa_valor_container double precision default 0;

-- Foreign trade of an outgoing electronic note: the state and place of shipment of the port its
-- stand-alone note or its order names.
create or replace view orbek_nfe.vw_comercio_exterior_nfe as
select ns.id_nota_fiscal, upper(trim(po.uf))::varchar(2) as uf_embarque,
       trim(coalesce(nullif(trim(po.local_embarque), ''), po.descricao))::varchar(60) as local_embarque
  from orbek_mat.nota_saida ns
  join orbek_ven.porto po on po.sequencial_porto = ns.sequencial_porto
 where ns.id_nota_fiscal is not null;
