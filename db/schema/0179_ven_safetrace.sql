-- Meat-traceability export (SafeTrace): its settings, the XML stored per loading list and per
-- order, and the least of the production, deboning and slaughter tables its queries read.

-- Company settings of the export. The service's password is not here: it is a secret of its own
-- table (below), read only through orbek_ven.senha_safe_trace.
alter table orbek_ven.parametros
  add column if not exists integra_safe_trace       double precision default 0,  -- 1 = export on
  add column if not exists url_safe_trace           varchar(500),
  add column if not exists usuario_safe_trace       varchar(100),
  add column if not exists destinatario_safe_trace  varchar(500),  -- failure notice; each order's emailRetorno
  add column if not exists id_auto_texto_safe_trace double precision;

create table if not exists orbek_ven.parametros_safe_trace_senha (
  codigo_empresa    double precision primary key references orbek_fis.empresa,
  senha_safe_trace  varchar(100)
);

-- Customers taking part (1); a group is the customers sharing a head-office CNPJ (cgc_matriz,
-- else cgc).
alter table orbek_fin.cliente
  add column if not exists cgc_matriz       varchar(20),
  add column if not exists ativo_safe_trace double precision default 0;

-- The plant's federal inspection number.
alter table orbek_fis.empresa add column if not exists sif varchar(20);

alter table orbek_ven.produto add column if not exists codigo_barra varchar(30);

-- A product's EAN codes per company and standard ('13', '14').
create table if not exists orbek_ven.produto_ean (
  id_produto_ean     double precision primary key,
  sequencial_produto double precision not null references orbek_ven.produto,
  codigo_empresa     double precision not null,
  padrao             varchar(2) not null,
  ean                varchar(20) not null
);
create index if not exists produto_ean_produto on orbek_ven.produto_ean (sequencial_produto, codigo_empresa);

-- Units of the group; dblink names the schema through which this database reads a unit's tables
-- (foreign tables of the unit in an installation). An identifier, never anything else.
create table if not exists orbek.unidade (
  codigo_unidade double precision primary key,
  descricao      varchar(100),
  codigo_empresa double precision not null,
  dblink         varchar(63) check (dblink is null or dblink ~ '^[a-z_][a-z0-9_]*$')
);

-- Production: families (what a table produces: "Traseiro", "Dianteiro"), production orders and
-- production tables.
create table if not exists orbek_pcp.familia (
  id_familia double precision primary key,
  descricao  varchar(100) not null
);
create table if not exists orbek_pcp.ordem_producao (
  id_ordem_producao double precision primary key,
  codigo_empresa    double precision,
  data_abate        timestamp(0),  -- slaughter date of what the order processes
  sif               varchar(20)
);
create table if not exists orbek_pcp.tabela_pcp (
  id_tabela_pcp     double precision primary key,
  id_familia        double precision references orbek_pcp.familia,
  id_ordem_producao double precision references orbek_pcp.ordem_producao
);

-- Raw material received from outside (another unit's quarters or boxes) and the consistency row
-- naming the company it came from.
create table if not exists orbek_ven.item_recepcao_produto (
  id_item_recepcao_produto double precision primary key,
  data_abate               timestamp(0),
  sif                      varchar(20)
);
create table if not exists orbek_ven.consistencia_item_recepcao (
  id_consistencia_item_recepcao double precision primary key,
  id_item_recepcao_produto      double precision not null references orbek_ven.item_recepcao_produto,
  codigo_empresa_origem         double precision
);

-- The quarters of a slaughtered animal (banda: the side, '1' or '2').
create table if not exists orbek_pec.quarteio (
  id_quarteio       double precision primary key,
  id_registro_abate double precision not null references orbek_pec.registro_abate,
  banda             varchar(2)
);
alter table orbek_pec.registro_abate add column if not exists qtde_dentes double precision;

-- Lots of production: a quarter taken into deboning (id_quarteio), a box produced by a table
-- (id_tabela_pcp), or raw material received (id_item_recepcao_produto).
create table if not exists orbek_pcp.lote_entrada (
  id_lote_entrada          double precision primary key,
  id_tabela_pcp            double precision references orbek_pcp.tabela_pcp,
  sequencial_produto       double precision,
  peso                     double precision,
  numero_caixa             varchar(30),
  data_producao            timestamp(0),
  data_abate               timestamp(0),
  codigo_sif               varchar(20),
  id_palete_embarque       varchar(30),
  id_quarteio              double precision references orbek_pec.quarteio,
  id_item_recepcao_produto double precision references orbek_ven.item_recepcao_produto,
  data_validade            timestamp(0),
  tara_total               double precision
);
create index if not exists lote_entrada_tabela on orbek_pcp.lote_entrada (id_tabela_pcp);

-- Deboning weighings: a lot consumed by a production order.
create table if not exists orbek_pec.pesagem_desossa (
  id_pesagem_desossa double precision primary key,
  id_ordem_producao  double precision not null references orbek_pcp.ordem_producao,
  id_lote_entrada    double precision not null references orbek_pcp.lote_entrada,
  data_pesagem       timestamp(0)
);
create index if not exists pesagem_desossa_ordem on orbek_pec.pesagem_desossa (id_ordem_producao);

-- The box lot an order item ships.
alter table orbek_ven.item_pedido_lote
  add column if not exists id_item_pedido  double precision,
  add column if not exists id_lote_entrada double precision;
create index if not exists item_pedido_lote_item on orbek_ven.item_pedido_lote (id_item_pedido);

alter table orbek_pec.propriedade_rural add column if not exists nirf varchar(30);
alter table orbek_fin.cidade
  add column if not exists latitude  varchar(30),
  add column if not exists longitude varchar(30);
-- The producer's invoice and the animal transit guide of a receipt.
alter table orbek_pec.recebimento_gado
  add column if not exists numero_nota_produtor double precision,
  add column if not exists numero_gta           varchar(30);

-- The XML stored per loading list and per order (situacao 'E' sent, 'P' pending).
create sequence if not exists orbek_ven.sq_safetrace;
create sequence if not exists orbek_ven.sq_safetrace_pedido;
create table if not exists orbek_ven.safetrace (
  id_safetrace        double precision primary key,
  sequencial_romaneio double precision not null unique,
  xml_remessa         text,
  data_geracao        timestamp(0),
  usuario_geracao     varchar(128),
  situacao            varchar(1) not null check (situacao in ('E', 'P')),
  enviado_manual      double precision not null default 0,
  data_envio          timestamp(0),
  usuario_envio       varchar(128)
);
create table if not exists orbek_ven.safetrace_pedido (
  id_safetrace_pedido double precision primary key,
  sequencial_pedido   double precision not null unique,
  xml_remessa         text,
  data_geracao        timestamp(0),
  usuario_geracao     varchar(128),
  situacao            varchar(1) not null check (situacao in ('E', 'P')),
  enviado_manual      double precision not null default 0
);

-- Whether the customer, or any customer of its group (the same head-office CNPJ, cgc_matriz else
-- cgc, compared by its digits), takes part in the traceability export.
create or replace function orbek_fin.grupo_safe_trace_ativo(p_codigo_cliente double precision) returns boolean
language sql stable as $$
  select exists (
    select 1
      from orbek_fin.cliente c
     where c.codigo_cliente = p_codigo_cliente
       and (c.ativo_safe_trace = 1
            or exists (select 1
                         from orbek_fin.cliente g
                        where g.ativo_safe_trace = 1
                          and regexp_replace(coalesce(nullif(g.cgc_matriz, ''), g.cgc), '[^0-9]', '', 'g')
                            = regexp_replace(coalesce(nullif(c.cgc_matriz, ''), c.cgc), '[^0-9]', '', 'g')
                          and regexp_replace(coalesce(nullif(c.cgc_matriz, ''), c.cgc), '[^0-9]', '', 'g') <> '')))
$$;
