-- Purchase-order detail screen: the company switches and user rights it reads, the live weight of a
-- batch, the weighing figures of a batch price, the ICMS payment guides of an order's entry notes
-- and the details of a monitoring request shown on the monitoring tab.

-- Company switches of the detail screen (1 = on).
alter table orbek_pec.parametros
  add column if not exists utiliza_aliquota_desconto       double precision default 0,
  add column if not exists descricao_funrural              varchar(60),
  add column if not exists empenho_adiantamento_icms       varchar(30),
  add column if not exists utiliza_motivo_reclassificacao  double precision default 0,
  add column if not exists cota_abate_data_digitacao       double precision default 0,
  add column if not exists imprime_inss                    double precision default 0,
  add column if not exists funcao                          varchar(20),
  add column if not exists impr_frete_comiss_despesa_gta   double precision default 0,
  add column if not exists pesagem_item_recebimento        double precision default 0,
  add column if not exists utiliza_workflow_preco_acerto   double precision default 0,
  add column if not exists forma_controle_workflow_acerto  varchar(1),
  add column if not exists descricao_campo_fundepec        varchar(60),
  add column if not exists descricao_campo_fundeinfra      varchar(60),
  add column if not exists informar_animais_mortos         double precision default 0,
  add column if not exists imprimir_etiqueta_couro_p1      double precision default 0,
  add column if not exists digita_funrural_ordem_compra    double precision default 0;

-- Rights of an employee on the order screen (1 = allowed): change batch prices, cancel an order,
-- change its discount table, see its slaughter batches.
alter table orbek_rh.funcionario
  add column if not exists permite_alterar_precos_lote  double precision default 0,
  add column if not exists cancelar_ordem_compra_gado   double precision default 0,
  add column if not exists altera_tab_desconto_gado     double precision default 0,
  add column if not exists permissao_ordem_compra_gado  double precision default 0;

-- Live weight of a batch: the weight at the farm (kg) and the negotiated yield (%).
alter table orbek_pec.lote_abate
  add column if not exists peso_fazenda          double precision,
  add column if not exists rendimento_negociado  double precision;

-- Weighing figures of a batch price: kilograms discounted and the carcass yield (%).
alter table orbek_pec.lote_abate_preco
  add column if not exists desconto_peso             double precision,
  add column if not exists percentual_aproveitamento double precision;

-- What the monitoring platform answered to a request.
alter table orbek_pec.ordem_compra_monitoramento
  add column if not exists id_solicitacao       varchar(30),
  add column if not exists usuario_solicitacao  varchar(128),
  add column if not exists data_conclusao       timestamp(0),
  add column if not exists mensagem             varchar(4000),
  add column if not exists bioma                varchar(200),
  add column if not exists parecer              varchar(4000),
  add column if not exists link_pdf_resultado   varchar(1000);

-- ICMS payment guides of the entry notes of an order.
create table if not exists orbek_pec.ordem_compra_guia_rec_icms (
  id_ordem_compra_guia_rec_icms double precision primary key,
  id_ordem_compra_gado          double precision not null,
  sequencial_nota_entrada       double precision not null,
  natureza_operacao             varchar(100),
  valor_icms                    double precision,
  numero_guia                   varchar(60),
  valor_pagamento               double precision,
  frete                         double precision,
  icms_pauta                    double precision,
  taxa                          double precision,
  aproveitamento                double precision
);
create index if not exists ordem_compra_guia_rec_icms_ordem
  on orbek_pec.ordem_compra_guia_rec_icms (id_ordem_compra_gado);
