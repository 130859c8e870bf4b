-- Ravex routing: the orders handed to Ravex for route planning (each entity keeps the id Ravex
-- gave it, and an order's export record marks it sent), and the routes read back (one record per
-- route, its orders, and the problems that need a person).

-- Ravex ids of the delivery address's state and city, on the delivery place and on the customer.
alter table orbek_fin.local_entrega
  add column if not exists id_uf_ravex     varchar(100),
  add column if not exists id_cidade_ravex varchar(100);
alter table orbek_fin.cliente
  add column if not exists id_uf_ravex     varchar(100),
  add column if not exists id_cidade_ravex varchar(100),
  add column if not exists razao_social    varchar(200),
  add column if not exists e_mail          varchar(500),
  add column if not exists contato         varchar(100),
  add column if not exists cep             varchar(10);
alter table orbek_fin.tipo_cliente add column if not exists id_integracao_ravex varchar(100);

-- Products: what the product export carries.
alter table orbek_ven.produto
  add column if not exists unidade_medida_indea varchar(6),
  add column if not exists peso_liquido         double precision,
  add column if not exists peso_medio_estoque   double precision;

-- Orders and items: their Ravex ids, what the order export reads, and the stamp of the loading list
-- a route attached the order to.
alter table orbek_ven.pedido
  add column if not exists id_integracao_ravex       varchar(100),
  add column if not exists data_entrega              timestamp(0),
  add column if not exists valor                     double precision,
  add column if not exists observacao                varchar(2000),
  add column if not exists usuario_inclusao_romaneio varchar(30),
  add column if not exists data_inclusao_romaneio    timestamp(0);
alter table orbek_ven.item_pedido
  add column if not exists id_integracao_ravex varchar(100),
  add column if not exists peso_expedido       double precision,
  add column if not exists modo_carregamento   varchar(1);

-- The company's default freight modality of the loading lists a route import creates.
alter table orbek_ven.parametros add column if not exists frete_padrao varchar(2);

-- The entity's telephone (the customer's reference point carries its digits).
alter table orbek_ven.entidade add column if not exists telefone varchar(30);

-- The export record of an order: situacao_integracao "E" marks it sent to Ravex.
create sequence if not exists orbek_ven.sq_pedido_integracao;
create table if not exists orbek_ven.pedido_integracao (
  id_pedido_integracao double precision primary key,
  sequencial_pedido    double precision not null,
  situacao_pedido      varchar(1),
  situacao_integracao  varchar(1),
  nome_arquivo         varchar(200)
);
create unique index if not exists pedido_integracao_pedido on orbek_ven.pedido_integracao (sequencial_pedido);

-- One record per route read back, the orders attached to it, and its inconsistencies (a plate
-- with no vehicle).
create sequence if not exists orbek_ven.sq_romaneio;
create sequence if not exists orbek_ven.sq_retorno_roteirizador;
create sequence if not exists orbek_ven.sq_retorno_roteirizador_pedido;
create sequence if not exists orbek_ven.sq_retorno_roteirizador_incon;
create table if not exists orbek_ven.retorno_roteirizador (
  id_retorno_roteirizador double precision primary key,
  codigo_empresa          double precision,
  data_importacao         timestamp(0),
  nome_arquivo            varchar(200),
  situacao                varchar(1)
);
create table if not exists orbek_ven.retorno_roteirizador_pedido (
  id_retorno_roteirizador_pedido double precision primary key,
  id_retorno_roteirizador        double precision not null references orbek_ven.retorno_roteirizador,
  codigo_empresa                 double precision,
  placa                          varchar(10),
  ordem_carregamento             double precision,
  sequencial_pedido              double precision
);
create index if not exists retorno_roteirizador_pedido_retorno
  on orbek_ven.retorno_roteirizador_pedido (id_retorno_roteirizador);
create table if not exists orbek_ven.retorno_roteirizador_inconsis (
  id_inconsistencia         double precision primary key,
  sequencial_romaneio       double precision,
  descricao_inconsistencia  varchar(200),
  codigo_empresa            double precision,
  data_importacao           timestamp(0),
  sequencial_pedido         double precision,
  placa                     varchar(10)
);

-- The loading list a route creates.
alter table orbek_ven.romaneio
  add column if not exists id_integracao_ravex        varchar(100),
  add column if not exists id_retorno_roteirizador    double precision,
  add column if not exists exportacao                 double precision default 0,
  add column if not exists tipo_transporte            varchar(2),
  add column if not exists expedido                   double precision default 0,
  add column if not exists liberado                   double precision default 0,
  add column if not exists valor_frete                double precision default 0,
  add column if not exists local_expedicao            varchar(1),
  add column if not exists possui_romaneio_transbordo double precision default 0,
  add column if not exists codigo_modalidade_frete    varchar(2),
  add column if not exists data                       timestamp(0),
  add column if not exists km_inicial                 double precision default 0,
  add column if not exists vale                       double precision default 0,
  add column if not exists sobra                      double precision default 0,
  add column if not exists em_expedicao               double precision default 0,
  add column if not exists impresso_faturamento       double precision default 0,
  add column if not exists impresso_estoque           double precision default 0,
  add column if not exists nao_possui_bo              double precision default 0,
  add column if not exists nao_possui_cheque          double precision default 0,
  add column if not exists pagar_descarga             double precision default 0,
  add column if not exists pagar_entrega              double precision default 0,
  add column if not exists despesa_adicional_frete    double precision default 0,
  add column if not exists expedicao_palm             double precision default 0,
  add column if not exists usuario_visto              varchar(30),
  add column if not exists valor_pedagio              double precision default 0;
-- A vehicle out of use ('I') takes no imported route; the fleet's rows are in use until marked.
alter table orbek_fro.equipamento add column if not exists ativo_inativo varchar(1) default 'A';

-- A route's Ravex id makes one loading list per company.
create unique index if not exists romaneio_rota_ravex
  on orbek_ven.romaneio (codigo_empresa, id_integracao_ravex) where id_integracao_ravex is not null;

create schema if not exists pkg_entidade;
-- The digits of an entity's telephone (at most 20), empty when it has none.
create or replace function pkg_entidade.telefone_entidade(p_codigo_entidade double precision) returns varchar
language sql stable as $$
  select coalesce((select left(regexp_replace(coalesce(e.telefone, ''), '[^0-9]', '', 'g'), 20)
                     from orbek_ven.entidade e
                    where e.codigo_entidade = p_codigo_entidade
                    order by e.id_entidade limit 1), '')
$$;
