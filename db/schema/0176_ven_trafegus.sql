-- Trafegus trip monitoring (layout "T" of the trip-monitoring console): what its operations read to
-- send a loading list as a trip, and the codes Trafegus gives back (the vehicle's on
-- orbek_fro.equipamento.id_integracao_trafegus, the driver's and assistant's on
-- orbek_rh.funcionario.id_motorista_trafegus, the trip's on orbek_ven.romaneio.id_viagem_trafegus, 0168).

-- The Trafegus application code sent in the X-App-Trafegus header of every request: an installation
-- setting of the administrators, without a default (missing, the console refuses to send).
alter table orbek.config_orbek add column if not exists codigo_app_trafegus varchar(10);

-- The state of a vehicle's plate.
alter table orbek_fro.equipamento add column if not exists uf_placa varchar(2);

-- A loading list's situation ("C" cancelled), its carrier and its two assistants (employees).
alter table orbek_ven.romaneio
  add column if not exists situacao                  varchar(1),
  add column if not exists sequencial_transportadora double precision,
  add column if not exists codigo_entregador         double precision,
  add column if not exists codigo_entregador2        double precision;

-- The carrier's document (CNPJ).
alter table orbek_ven.transportadora add column if not exists cgc varchar(20);

-- An outgoing note's order and its issuer's and addressee's states.
alter table orbek_mat.nota_saida
  add column if not exists sequencial_pedido double precision,
  add column if not exists uf                varchar(2),
  add column if not exists uf_dest           varchar(2);

-- The customer's address and position, the order's delivery customer, place and load order.
alter table orbek_fin.cliente
  add column if not exists endereco      varchar(150),
  add column if not exists numero        varchar(20),
  add column if not exists bairro        varchar(60),
  add column if not exists codigo_cidade double precision,
  add column if not exists latitude      varchar(30),
  add column if not exists longitude     varchar(30);
create sequence if not exists orbek_fin.sq_local_entrega;
create table if not exists orbek_fin.local_entrega (
  id_local_entrega double precision primary key,
  codigo_cliente   double precision,
  endereco         varchar(150),
  numero           varchar(20),
  bairro           varchar(60),
  cep              varchar(10),
  codigo_cidade    double precision,
  latitude         varchar(30),
  longitude        varchar(30)
);
alter table orbek_ven.pedido
  add column if not exists codigo_cliente_remessa double precision,
  add column if not exists id_local_entrega       double precision,
  add column if not exists ordem_carregamento     double precision;

-- The company's city (the trip's origin).
alter table orbek_fis.empresa add column if not exists codigo_cidade double precision;

-- Freight bills (CT-e, situacao "A" authorised), their trips and the orders a trip carries.
create table if not exists orbek_fis.cte (
  id_cte                        double precision primary key,
  codigo_empresa                double precision,
  situacao                      varchar(1),
  numero_documento              double precision,
  valor_prestacao_servico_total double precision
);
create table if not exists orbek_fis.cte_viagem (
  id_cte_viagem double precision primary key,
  id_cte        double precision not null references orbek_fis.cte
);
create table if not exists orbek_fis.cte_viagem_pedido (
  id_cte_viagem     double precision not null references orbek_fis.cte_viagem,
  sequencial_pedido double precision not null,
  primary key (id_cte_viagem, sequencial_pedido)
);
