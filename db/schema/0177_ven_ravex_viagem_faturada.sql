-- The invoiced trip at the Ravex platform (layout "X" of the trip-monitoring console): what its
-- trip, deliveries, invoices and items are read from, and the Ravex ids kept on the rows they
-- describe (null: not yet at Ravex; a row with an id is not sent again). The loading list's
-- situation, the orders' delivery places and loading order, the customers' places and the
-- freight bills of a trip's orders are the Trafegus trip's (0176_ven_trafegus).

-- The loading list: transshipment (a list carried on by another list: not a trip of its own),
-- departure date and final mileage; the trip's Ravex id is text.
alter table orbek_ven.romaneio
  add column if not exists transbordo_carga double precision,
  add column if not exists data_saida       timestamp(0),
  add column if not exists km_final         double precision;
alter table orbek_ven.romaneio alter column id_viagem_monitoramento type varchar(100);

-- The delivery's Ravex id.
alter table orbek_ven.pedido add column if not exists id_entrega_monitoramento varchar(100);

-- The outgoing note's totals and volumes.
alter table orbek_mat.nota_saida
  add column if not exists peso_bruto         double precision,
  add column if not exists peso_liquido       double precision,
  add column if not exists valor_total        double precision,
  add column if not exists quantidade_volumes double precision;
create index if not exists nota_saida_pedido on orbek_mat.nota_saida (sequencial_pedido);

-- Return notes of outgoing notes: a loading list with one is not an invoiced trip.
create table if not exists orbek_mat.nota_devolucao (
  sequencial_nota_devolucao double precision primary key,
  sequencial_nota_saida     double precision not null
);
create index if not exists nota_devolucao_saida on orbek_mat.nota_devolucao (sequencial_nota_saida);

-- The invoice's and its items' Ravex ids.
alter table orbek_nfe.nota_fiscal add column if not exists id_integracao_monitoramento varchar(100);
alter table orbek_nfe.item_nota add column if not exists id_integracao_monitoramento varchar(100);

-- Products: weight of one unit and the Ravex id.
alter table orbek_ven.produto
  add column if not exists unidade_medida      varchar(6),
  add column if not exists peso_bruto          double precision,
  add column if not exists id_integracao_ravex varchar(100);

-- Customers: their type and the reference point's Ravex id.
create table if not exists orbek_fin.tipo_cliente (
  sequencial_tipo_cliente double precision primary key,
  descricao               varchar(100)
);
alter table orbek_fin.cliente
  add column if not exists sequencial_tipo_cliente double precision,
  add column if not exists id_integracao_ravex     varchar(100);

-- A freight bill's issue date and the value of the cargo it carries.
alter table orbek_fis.cte
  add column if not exists data_emissao      timestamp(0),
  add column if not exists valor_total_carga double precision;

-- Fleet types (capacities), vehicle owners (carriers) and the vehicle's type, owner and tare.
create table if not exists orbek_fro.tipo_frota (
  codigo_tipo         double precision primary key,
  descricao           varchar(100),
  capacidade_m3       double precision,
  capacidade_kg       double precision,
  id_integracao_ravex varchar(100)
);
create table if not exists orbek_fro.proprietario (
  codigo_proprietario double precision primary key,
  descricao           varchar(200),
  cnpj_cpf            varchar(20),
  id_integracao_ravex varchar(100)
);
alter table orbek_fro.equipamento
  add column if not exists codigo_tipo         double precision,
  add column if not exists codigo_proprietario double precision,
  add column if not exists numero_frota        varchar(20),
  add column if not exists tara_kg             double precision;
alter table orbek_fro.equipamento alter column id_integracao_ravex type varchar(100);
