-- Customer duplicates of outgoing notes: a receivable title's duplicate is generated ('G') and
-- passes to printed ('I') once it reached the printer. The duplicate prints read the outgoing note
-- (its loading list, customer, payment term and exit date), the customer's billing address, the
-- representative's commission type, the title's due-date setting of the configuration, the rural
-- property of a point-of-sale sale and the contractual discount of the title's order.
alter table orbek_fin.titulo_receber
  add column if not exists situacao_duplicata varchar(1);

-- "O": the duplicates show the title's original due date; anything else its current one.
alter table orbek.config_orbek
  add column if not exists impressao_vencimento_fat varchar(1);

alter table orbek_fin.cliente
  add column if not exists endereco_cobranca varchar(200),
  add column if not exists numero_cobranca   varchar(20),
  add column if not exists bairro_cobranca   varchar(100),
  add column if not exists cep_cobranca      varchar(10),
  add column if not exists cidade_cobranca   varchar(100),
  add column if not exists uf_cobranca       varchar(2);

-- 3: the representative's commission is paid on the merchant's own orders.
alter table orbek_fin.representante
  add column if not exists tipo_comissao double precision;

-- Payment terms: days from the issue to the single due date.
alter table orbek_ven.condicao_pagamento
  add column if not exists dias double precision;

alter table orbek_mat.nota_saida
  add column if not exists sequencial_romaneio           double precision,
  add column if not exists codigo_cliente                double precision,
  add column if not exists sequencial_condicao_pagamento double precision;
create index if not exists nota_saida_romaneio on orbek_mat.nota_saida (sequencial_romaneio);

-- Sales orders and their items.
create table if not exists orbek_ven.pedido (
  sequencial_pedido    double precision primary key,
  codigo_cliente       double precision,
  codigo_representante double precision
);
-- The branch's observation an order's notes carry to the authority ("Filial").
alter table orbek_ven.pedido add column if not exists obs_cont varchar(60);
create table if not exists orbek_ven.item_pedido (
  id_item_pedido      double precision primary key,
  sequencial_pedido   double precision not null references orbek_ven.pedido on delete cascade,
  desconto_contratual double precision
);
create index if not exists item_pedido_pedido on orbek_ven.item_pedido (sequencial_pedido);

-- The order header a re-invoicing order writes (the goods returns): numbering, dates, the
-- commercial choices (category, price table, payment condition and species, sales region, team
-- and section), the discounts, the observations and the typing user (stamped by the database).
alter table orbek_ven.pedido
  add column if not exists numero_pedido                 varchar(20),
  add column if not exists codigo_empresa                double precision,
  add column if not exists data_emissao                  timestamp(0),
  add column if not exists situacao                      varchar(1),
  add column if not exists sequencial_categoria_pedido   double precision,
  add column if not exists sequencial_tabela_preco       double precision,
  add column if not exists sequencial_condicao_pagamento double precision,
  add column if not exists comissao                      double precision,
  add column if not exists data_chegada                  timestamp(0),
  add column if not exists sequencial_cota               double precision,
  add column if not exists sequencial_redespacho         double precision,
  add column if not exists desconto_promocional          double precision default 0,
  add column if not exists desconto_concedido            double precision default 0,
  add column if not exists desconto_duplicata            double precision default 0,
  add column if not exists desconto_especial             double precision default 0,
  add column if not exists pedido_cliente                varchar(30),
  add column if not exists preferencia_faturamento       varchar(1),
  add column if not exists mercado                       varchar(1),
  add column if not exists observacao                    varchar(2000),
  add column if not exists observacao_nota               varchar(2000),
  add column if not exists valor_frete                   double precision,
  add column if not exists codigo_natureza_operacao      double precision,
  add column if not exists codigo_natureza_remessa       double precision,
  add column if not exists usuario_digitacao             varchar(30),
  add column if not exists forma_pedido                  varchar(20),
  add column if not exists id_especie_cobranca           double precision,
  add column if not exists sequencial_regiao_venda       double precision,
  add column if not exists data_cancelamento             timestamp(0),
  add column if not exists data_entrega                  timestamp(0),
  add column if not exists id_secao_comercial            double precision,
  add column if not exists id_equipe_venda               double precision,
  add column if not exists ordem_carregamento            double precision,
  add column if not exists sequencial_romaneio           double precision,
  add column if not exists percentual_faturamento        varchar(10),
  add column if not exists percentual_recebimento        varchar(10);
create index if not exists pedido_cliente_emissao on orbek_ven.pedido (codigo_cliente, data_emissao);
-- The items of an order as the re-invoicing order enters them: product, quantity and unit, prices
-- (typed, of the price table, floor and negotiated minimum weight), the billing unit and the
-- shipping mode.
alter table orbek_ven.item_pedido
  add column if not exists sequencial_produto            double precision,
  add column if not exists quantidade                    double precision,
  add column if not exists valor_unitario                double precision,
  add column if not exists valor_unitario_tabela         double precision,
  add column if not exists acrescimo_financeiro          double precision,
  add column if not exists desconto                      double precision,
  add column if not exists data_validade                 timestamp(0),
  add column if not exists modo_embarque                 varchar(1),
  add column if not exists preco_custo                   double precision,
  add column if not exists expedido                      double precision default 0,
  add column if not exists rotulo                        varchar(100),
  add column if not exists tipo_unidade_medida           varchar(1),
  add column if not exists quantidade_faturamento        double precision,
  add column if not exists unidade_medida_faturamento    varchar(6),
  add column if not exists valor_unitario_faturamento    double precision,
  add column if not exists peso_minimo_negociado         double precision,
  add column if not exists valor_unitario_minimo         double precision,
  add column if not exists permite_carregar_producao_dia double precision default 0;
create index if not exists item_pedido_produto on orbek_ven.item_pedido (sequencial_pedido, sequencial_produto);

-- Rural properties of the cooperative's producers and the point-of-sale sales made to them.
create table if not exists orbek_coop.propriedade_rural (
  id_propriedade_rural double precision primary key,
  inscricao_produtor   varchar(20),
  endereco             varchar(200),
  cidade               varchar(100),
  cep                  varchar(10),
  uf                   varchar(2)
);
create table if not exists orbek_fin.venda_pdv (
  id_venda_pdv         double precision primary key,
  id_propriedade_rural double precision references orbek_coop.propriedade_rural
);

-- A title may come from a point-of-sale sale.
alter table orbek_fin.relacionamento_titulo_receber
  add column if not exists id_venda_pdv double precision;
