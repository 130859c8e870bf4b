-- Re-invoicing orders of goods returns: the order's occurrence row, the link of an order to the
-- return it re-invoices, the sales teams and regions an order is entered by, the categories of
-- agents and clients, the price tables with their agents, the commercial sections of clients, the
-- product compositions, the payment conditions and species allowed per client situation, client
-- and agent, and the database functions the order screen relies on (price list, pending orders,
-- open cheques). The order, its items and the loading list are extended in their own files
-- (0158, 0142).

-- ---- Numbering ----
create sequence if not exists orbek_ven.sq_pedido;
create sequence if not exists orbek_ven.sq_item_pedido;
create sequence if not exists orbek_ven.sq_romaneio;
create sequence if not exists orbek_ven.sq_ocorrencia_pedido;
create sequence if not exists orbek_ven.sq_devolucao_pedido_refaturado;

-- sq_pedido: the sequence that numbers the company's orders (none: orbek_ven.sq_pedido);
-- filtro_categoria_pedido: which categories an order may take (0 agent's, 1 client's, 2 and 3
-- both); filtro_digitacao_pedido: 'E' orders entered by sales team, 'R' by the user's sales
-- region; tabela_preco_descentralizada 1: price tables belong to a company;
-- habilita_criterio_faturamento 1: orders carry a billing unit per item.
alter table orbek_ven.parametros
  add column if not exists sq_pedido                     varchar(61),
  add column if not exists filtro_categoria_pedido       double precision default 0,
  add column if not exists filtro_digitacao_pedido       varchar(1),
  add column if not exists tabela_preco_descentralizada  double precision default 0,
  add column if not exists habilita_criterio_faturamento double precision default 0;
-- controla_numeracao_pedido 1: every new order gets an occurrence row; condicao_pagamento_vista:
-- the cash payment condition a cash or collection price table is priced with.
alter table orbek.config_orbek
  add column if not exists controla_numeracao_pedido double precision default 0,
  add column if not exists condicao_pagamento_vista  double precision;
-- visualizar_pedidos 1: the employee sees every agent and region and may change an order's
-- payment condition.
alter table orbek_rh.funcionario
  add column if not exists visualizar_pedidos double precision default 0;

-- ---- Occurrences of an order ----
create table if not exists orbek_ven.ocorrencia_pedido (
  id_ocorrencia_pedido   double precision primary key,
  sequencial_pedido      double precision not null,
  codigo_empresa         double precision,
  data_ult_alteracao     timestamp(0),
  status_pedido          double precision default 0,
  usuario_ult_alt_pedido varchar(30),
  status_faturamento     double precision default 0,
  data_pedido            timestamp(0)
);
create index if not exists ocorrencia_pedido_pedido on orbek_ven.ocorrencia_pedido (sequencial_pedido);
-- The occurrence names the login that wrote it, whatever the client sent.
create or replace function orbek_ven.carimba_ocorrencia_pedido() returns trigger
language plpgsql as $$
begin
  new.usuario_ult_alt_pedido := upper(session_user);
  return new;
end $$;
drop trigger if exists carimba_ocorrencia_pedido on orbek_ven.ocorrencia_pedido;
create trigger carimba_ocorrencia_pedido before insert or update on orbek_ven.ocorrencia_pedido
  for each row execute function orbek_ven.carimba_ocorrencia_pedido();
-- An order names the login that typed it: set on insert, kept on every update.
create or replace function orbek_ven.carimba_pedido_digitacao() returns trigger
language plpgsql as $$
begin
  if tg_op = 'INSERT' then
    new.usuario_digitacao := upper(session_user);
  else
    new.usuario_digitacao := old.usuario_digitacao;
  end if;
  return new;
end $$;
drop trigger if exists carimba_pedido_digitacao on orbek_ven.pedido;
create trigger carimba_pedido_digitacao before insert or update of usuario_digitacao on orbek_ven.pedido
  for each row execute function orbek_ven.carimba_pedido_digitacao();

-- ---- Orders that re-invoice a return ----
create table if not exists orbek_ven.devolucao_pedido_refaturado (
  id_devolucao_pedido_refaturado double precision primary key,
  id_devolucao_pedido            double precision not null,
  sequencial_pedido              double precision not null
);
create index if not exists devolucao_pedido_refaturado_devolucao
  on orbek_ven.devolucao_pedido_refaturado (id_devolucao_pedido, sequencial_pedido);
-- The transport of a return's new loading list.
alter table orbek_ven.devolucao_pedido
  add column if not exists codigo_empresa            double precision,
  add column if not exists placa_veiculo             varchar(10),
  add column if not exists numero_lacre              varchar(30),
  add column if not exists sequencial_transportadora double precision;

-- ---- Agents and clients as an order reads them ----
-- The entity's trade name.
alter table orbek_ven.entidade add column if not exists fantasia varchar(100);
-- venda_padrao: the agent's default order form; tipo_agente 'S' and 'G' may enter orders for
-- another agent; the discounts the agent may grant; the commission type.
alter table orbek_fin.representante
  add column if not exists nome_fantasia            varchar(100),
  add column if not exists venda_padrao             varchar(20),
  add column if not exists tipo_agente              varchar(1),
  add column if not exists desconto_promocional     double precision default 0,
  add column if not exists desconto_concedido       double precision default 0,
  add column if not exists desconto_especial        double precision default 0,
  add column if not exists id_tipo_comissao         double precision,
  add column if not exists percentual_limite_pedido double precision;
create table if not exists orbek_fin.tipo_comissao (
  id_tipo_comissao double precision primary key,
  descricao        varchar(100),
  composicao       varchar(1)
);
-- The client's sales region, own price table, credit situation and limit, and whether it may
-- get the special discount.
alter table orbek_fin.cliente
  add column if not exists sequencial_regiao_venda     double precision,
  add column if not exists sequencial_tabela_preco     double precision,
  add column if not exists sequencial_situacao_cliente double precision,
  add column if not exists limite_credito              double precision,
  add column if not exists permitir_desconto_especial  double precision default 0;
create table if not exists orbek_fin.situacao_cliente (
  sequencial_situacao_cliente double precision primary key,
  descricao                   varchar(100),
  limite_pedido               double precision
);
create table if not exists orbek_fin.condicao_situacao (
  sequencial_situacao_cliente   double precision not null,
  sequencial_condicao_pagamento double precision not null,
  primary key (sequencial_situacao_cliente, sequencial_condicao_pagamento)
);
create table if not exists orbek_fin.especie_cobranca_cliente (
  id_especie_cobranca double precision not null,
  codigo_cliente      double precision not null,
  padrao              double precision default 0,
  primary key (id_especie_cobranca, codigo_cliente)
);
create table if not exists orbek_fin.especie_cobranca_repres (
  id_especie_cobranca  double precision not null,
  codigo_representante double precision not null,
  pedido_minimo        double precision default 0,
  primary key (id_especie_cobranca, codigo_representante)
);

-- ---- Sales teams and regions ----
create table if not exists orbek_ven.equipe_venda (
  id_equipe_venda     double precision primary key,
  codigo_equipe_venda varchar(20) not null,
  descricao           varchar(100)
);
create table if not exists orbek_ven.equipe_venda_usuario (
  id_equipe_venda double precision not null references orbek_ven.equipe_venda on delete cascade,
  username        varchar(30) not null,
  primary key (id_equipe_venda, username)
);
create table if not exists orbek_ven.equipe_venda_membro (
  id_equipe_venda      double precision not null references orbek_ven.equipe_venda on delete cascade,
  codigo_representante double precision not null,
  primary key (id_equipe_venda, codigo_representante)
);
create table if not exists orbek_fin.regiao_venda (
  sequencial_regiao_venda double precision primary key,
  descricao               varchar(100)
);
create table if not exists orbek_fin.regiao_usuario (
  sequencial_regiao_venda double precision not null,
  usuario                 varchar(30) not null,
  primary key (sequencial_regiao_venda, usuario)
);
create table if not exists orbek_fin.regiao_representante (
  sequencial_regiao_venda double precision not null,
  codigo_representante    double precision not null,
  primary key (sequencial_regiao_venda, codigo_representante)
);

-- ---- Commercial sections of clients (each brings its price table) ----
create table if not exists orbek_ven.secao_comercial (
  id_secao_comercial        double precision primary key,
  descricao_secao_comercial varchar(100)
);
create table if not exists orbek_ven.secao_comercial_cliente (
  id_secao_comercial      double precision not null,
  codigo_cliente          double precision not null,
  sequencial_tabela_preco double precision,
  primary key (id_secao_comercial, codigo_cliente)
);

-- ---- Order categories of agents and clients ----
alter table orbek_ven.categoria_pedido
  add column if not exists categoria_default double precision default 0;
create table if not exists orbek_ven.categoria_pedido_representante (
  sequencial_categoria_pedido double precision not null,
  codigo_representante        double precision not null,
  primary key (sequencial_categoria_pedido, codigo_representante)
);
create table if not exists orbek_ven.categoria_pedido_cliente (
  sequencial_categoria_pedido double precision not null,
  codigo_cliente              double precision not null,
  primary key (sequencial_categoria_pedido, codigo_cliente)
);

-- ---- Price tables ----
-- tipo_preco 'CA' cash and 'CO' collection tables are priced with the cash payment condition;
-- sequencial_tabela_base: the table whose prices are the floor of this one.
create table if not exists orbek_ven.tabela_preco (
  sequencial_tabela_preco double precision primary key,
  numero_tabela           double precision not null,
  descricao               varchar(100),
  codigo_empresa          double precision,
  cancelada               double precision default 0,
  tipo_preco              varchar(2),
  sequencial_tabela_base  double precision
);
create index if not exists tabela_preco_numero on orbek_ven.tabela_preco (numero_tabela, codigo_empresa);
create table if not exists orbek_ven.tabela_preco_representante (
  sequencial_tabela_preco double precision not null,
  codigo_representante    double precision not null,
  primary key (sequencial_tabela_preco, codigo_representante)
);
-- A price of a product on a table: the minimum price, the released and the promotional price and
-- the negotiated minimum weight.
alter table orbek_ven.item_preco
  add column if not exists sequencial_tabela_preco double precision,
  add column if not exists preco_liberado          double precision,
  add column if not exists preco_promocao          double precision,
  add column if not exists peso_minimo_negociado   double precision;
create index if not exists item_preco_tabela_preco on orbek_ven.item_preco (sequencial_tabela_preco, sequencial_produto);

-- ---- Products: composition, weight, production of the day ----
alter table orbek_ven.produto
  add column if not exists peso_bruto                    double precision,
  add column if not exists peso_liquido                  double precision,
  add column if not exists permite_carregar_producao_dia double precision default 0;
create table if not exists orbek_ven.composicao (
  sequencial_produto       double precision not null,
  sequencial_produto_filho double precision not null,
  quantidade               double precision,
  primary key (sequencial_produto, sequencial_produto_filho)
);
-- The labelled boxes of an order item.
alter table orbek_ven.item_pedido_lote
  add column if not exists id_item_pedido     double precision,
  add column if not exists sequencial_produto double precision;
create index if not exists item_pedido_lote_item on orbek_ven.item_pedido_lote (id_item_pedido);

-- ---- Database functions of the order screen ----
create schema if not exists pkg_tabela_preco;
create schema if not exists pkg_cliente;

-- The price-list row of a product on an order's price table. The stand-in prices from the table's
-- own rows (minimum, released, promotional price and minimum weight) and, when the table has a base
-- table, from the product's row there (base price; no row: the base product is null). The other
-- arguments (company, client, payment condition, date, product line, region, agent, species,
-- section, weight) are taken and not yet used.
create or replace function pkg_tabela_preco.ppl_tabela_preco(
  p_sequencial_tabela_preco double precision, p_sequencial_produto double precision,
  p_codigo_empresa double precision, p_codigo_cliente double precision,
  p_sequencial_condicao_pagamento double precision, p_data_emissao timestamp,
  p_sequencial_linha double precision, p_sequencial_regiao_venda double precision,
  p_codigo_representante double precision, p_id_especie_cobranca double precision,
  p_id_secao_comercial double precision, p_peso double precision)
returns table (tabela_preco_base double precision, numero_tabela_base double precision,
               sequencial_produto_base double precision, preco_base double precision,
               preco_liberado double precision, preco_promocao double precision,
               preco_minimo double precision, peso_minimo_negociado double precision)
language sql stable as $$
  select coalesce(t.sequencial_tabela_base, 0)::double precision,
         b.numero_tabela,
         ib.sequencial_produto,
         ib.preco,
         coalesce(i.preco_liberado, 0)::double precision,
         coalesce(i.preco_promocao, 0)::double precision,
         coalesce(i.preco, 0)::double precision,
         coalesce(i.peso_minimo_negociado, 0)::double precision
    from orbek_ven.tabela_preco t
    left join orbek_ven.item_preco i
      on i.sequencial_tabela_preco = t.sequencial_tabela_preco and i.sequencial_produto = p_sequencial_produto
    left join orbek_ven.tabela_preco b on b.sequencial_tabela_preco = t.sequencial_tabela_base
    left join orbek_ven.item_preco ib
      on ib.sequencial_tabela_preco = t.sequencial_tabela_base and ib.sequencial_produto = p_sequencial_produto
   where t.sequencial_tabela_preco = p_sequencial_tabela_preco
   limit 1
$$;

-- The table unit price of a product (the stand-in: its price on the table, 0 without one).
create or replace function pkg_tabela_preco.valor_unitario_tabela(
  p_sequencial_tabela_preco double precision, p_sequencial_produto double precision,
  p_sequencial_linha double precision, p_sequencial_condicao_pagamento double precision,
  p_codigo_cliente double precision, p_sequencial_regiao_venda double precision)
returns double precision
language sql stable as $$
  select coalesce((select i.preco from orbek_ven.item_preco i
                    where i.sequencial_tabela_preco = p_sequencial_tabela_preco
                      and i.sequencial_produto = p_sequencial_produto
                    order by i.id_item_preco limit 1), 0)::double precision
$$;

-- The value of the client's open orders of the company (situation 'A', not on a loading list),
-- the given order left out: per item quantity x net weight x unit price for unit 'U', else
-- quantity x unit price.
create or replace function pkg_cliente.pedidos_pendentes(
  p_codigo_cliente double precision, p_codigo_empresa double precision, p_sequencial_pedido double precision)
returns double precision
language sql stable as $$
  select coalesce(sum(round((coalesce(i.quantidade, 0)
                             * case when i.tipo_unidade_medida = 'U' then coalesce(pr.peso_liquido, 0) else 1 end
                             * coalesce(i.valor_unitario, 0))::numeric, 2)), 0)::double precision
    from orbek_ven.pedido p
    join orbek_ven.item_pedido i on i.sequencial_pedido = p.sequencial_pedido
    left join orbek_ven.produto pr on pr.sequencial_produto = i.sequencial_produto
   where p.codigo_cliente = p_codigo_cliente
     and p.codigo_empresa = p_codigo_empresa
     and p.sequencial_pedido is distinct from p_sequencial_pedido
     and coalesce(p.situacao, 'A') = 'A'
     and p.sequencial_romaneio is null
$$;

create schema if not exists pkg_cheque_pre;
-- The client's post-dated cheques still open at a day: not returned and not deposited by then.
create or replace function pkg_cheque_pre.valor_aberto(p_codigo_cliente double precision, p_data timestamp)
returns double precision
language sql stable as $$
  select coalesce(sum(coalesce(c.valor, 0) + coalesce(c.acrescimo, 0) - coalesce(c.desconto, 0)), 0)::double precision
    from orbek_fin.cheque_pre c
   where c.codigo_cliente = p_codigo_cliente
     and c.data_devolucao is null
     and (c.data_deposito is null or c.data_deposito > p_data)
$$;
