-- The invoiced trip at the Ravex platform (layout "X" of the trip-monitoring console): what its
-- trip, deliveries, invoices and items are read from, and the Ravex ids kept on the rows they
-- describe (null: not yet at Ravex; a row with an id is not sent again).

-- The loading list: transshipment (a list carried on by another list: not a trip of its own),
-- situation ("C" cancelled), departure date and final mileage; the trip's Ravex id is text.
alter table orbek_ven.romaneio
  add column if not exists transbordo_carga double precision,
  add column if not exists situacao         varchar(1),
  add column if not exists data_saida       timestamp(0),
  add column if not exists km_final         double precision;
alter table orbek_ven.romaneio alter column id_viagem_monitoramento type varchar(100);

-- An order's loading order on the list, its delivery place (when it is not the customer's
-- address) and its delivery's Ravex id.
alter table orbek_ven.pedido
  add column if not exists ordem_carregamento       double precision,
  add column if not exists latitude_entrega         varchar(30),
  add column if not exists longitude_entrega        varchar(30),
  add column if not exists cidade_entrega           varchar(100),
  add column if not exists uf_entrega               varchar(2),
  add column if not exists bairro_entrega           varchar(100),
  add column if not exists id_entrega_monitoramento varchar(100);

-- The outgoing note's order, totals and volumes.
alter table orbek_mat.nota_saida
  add column if not exists sequencial_pedido  double precision,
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

-- Customers: place (city, state, district, coordinates), type and the reference point's Ravex id.
create table if not exists orbek_fin.tipo_cliente (
  sequencial_tipo_cliente double precision primary key,
  descricao               varchar(100)
);
alter table orbek_fin.cliente
  add column if not exists cidade                  varchar(100),
  add column if not exists bairro                  varchar(100),
  add column if not exists latitude                varchar(30),
  add column if not exists longitude               varchar(30),
  add column if not exists sequencial_tipo_cliente double precision,
  add column if not exists id_integracao_ravex     varchar(100);

-- Freight bills (CT-e) of a trip and the outgoing notes each carries; "A" authorised.
create table if not exists orbek_fis.cte (
  id_cte            double precision primary key,
  numero_cte        double precision,
  data_emissao      timestamp(0),
  valor_total_carga double precision,
  situacao          varchar(1)
);
create table if not exists orbek_fis.cte_viagem (
  id_cte_viagem double precision primary key,
  id_cte        double precision not null references orbek_fis.cte on delete cascade
);
create table if not exists orbek_fis.cte_viagem_pedido (
  id_cte_viagem         double precision not null references orbek_fis.cte_viagem on delete cascade,
  sequencial_nota_saida double precision not null,
  primary key (id_cte_viagem, sequencial_nota_saida)
);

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
