-- Schema orbek_pec: cattle purchasing (ranchers, properties, purchase orders, slaughter batches
-- and the settlements that read them).

-- ---- Purchasing parameters of a company ----

-- Cattle-purchasing parameters of a company (one row per company; switches hold 1 for on).
-- dias_limite_abate: the slaughter date of an order must lie within this many days of today.
create table if not exists orbek_pec.parametros (
  codigo_empresa                 double precision primary key references orbek_fis.empresa,
  filtra_ordem_fechada           double precision default 0,
  aprovacao_ordem_compra         double precision default 0,
  bloq_negociacao_oc_aprovada    double precision default 0,
  imprime_despesas_acessorias_oc double precision default 0,
  ativa_alcada_compra            double precision default 0,
  utiliza_validade_oc            double precision default 0,
  habilitado_ue                  double precision default 0,
  dias_limite_abate              double precision default 30,
  fechamento_escala_abate        double precision default 0
);

-- Purchase-order parameters of a company. unidade_compra "A" buys by the arroba (15 kg), "K" by
-- the kilogram. validar_cota_oc: 0 no check, 1 quota mode, 2 price-table mode.
create table if not exists orbek_pec.parametro_ordem_compra_gado (
  codigo_empresa                  double precision primary key references orbek_fis.empresa,
  categoria_entrada_ct            double precision,
  unidade_compra                  varchar(1) default 'A',
  visualiza_compra_transferencia  double precision default 0,
  utiliza_liberacao_preco         double precision default 0,
  programa_bonus                  double precision default 0,
  valida_cadast_ambiental_rural   double precision default 0,
  informar_comprador_oc           double precision default 0,
  controle_desconto               double precision default 0,
  conta_bancaria_favorecido       double precision default 0,
  utiliza_fechamento_previsao     double precision default 0,
  utiliza_integracao_niceplanet   double precision default 0,
  niceplanet_codigo_unidade       varchar(30),
  niceplanet_id_api               double precision,
  visualiza_negociacao_peso_vivo  double precision default 0,
  validar_cota_oc                 double precision default 0,
  validar_cota_metodo             double precision default 0,
  cota_abate_data_digitacao       double precision default 0,
  aprovacao_preco_acima_wf        double precision default 0,
  segmentar_acerto_vivo_destino   double precision default 0,
  aceite_negociacao_futura        double precision default 0,
  negociacao_peso_vivo_lote       double precision default 0,
  informar_guia_recolhimento      double precision,
  obrigat_numero_monitoramento    double precision default 0,
  informar_preco_tabela_oc        double precision default 0
);

-- Logins allowed to approve purchase orders of a company.
create table if not exists orbek_pec.permissao_aprovacao (
  codigo_empresa double precision not null references orbek_fis.empresa,
  usuario        varchar(128) not null,
  primary key (codigo_empresa, usuario)
);

-- ---- Registers ----

-- Cattle species (sexo "M" male, "F" female).
create table if not exists orbek_pec.especie_gado (
  id_especie_gado double precision primary key,
  descricao       varchar(100) not null,
  sexo            varchar(1)
);

-- The rancher register of an entity: social-security class ("I" individual contributor,
-- "S" special insured) and the documents used with the tax authority.
create table if not exists orbek_pec.pecuarista (
  id_entidade             double precision primary key references orbek_ven.entidade,
  previdencia_contribuicao varchar(1),
  cpf_cnpj                varchar(20),
  cnpj                    varchar(20),
  utiliza_cnpj_sefaz      double precision default 0
);

-- Rural properties of an entity (the owner); cep leads to the city and state.
create table if not exists orbek_pec.propriedade_rural (
  id_propriedade_rural double precision primary key,
  id_entidade          double precision not null references orbek_ven.entidade,
  descricao            varchar(200) not null,
  cep                  varchar(10),
  endereco             varchar(200),
  numero               varchar(20),
  telefone             varchar(30),
  numero_car           varchar(60),
  latitude             varchar(30),
  longitude            varchar(30),
  cnpj_propriedade     varchar(20),
  rg_inscricao         varchar(30),
  aliquota_funrural    double precision,
  habilitado_ue        double precision default 0,
  roteiro              varchar(4000)
);
create index if not exists propriedade_rural_entidade on orbek_pec.propriedade_rural (id_entidade);

-- Road distances from a property to a company's plant, by road kind ("T" dirt, "A" asphalt).
create table if not exists orbek_pec.propriedade_rural_distancia (
  id_propriedade_rural double precision not null references orbek_pec.propriedade_rural,
  codigo_empresa       double precision not null,
  tipo_estrada         varchar(1) not null,
  distancia            double precision not null default 0,
  primary key (id_propriedade_rural, codigo_empresa, tipo_estrada)
);

-- Slaughter destinations (procedences) of the cattle.
create table if not exists orbek_pec.destino_abate (
  id_destino_abate             double precision primary key,
  sigla                        varchar(10),
  descricao                    varchar(100),
  exige_conferencia_assinatura double precision default 0
);

-- Receiving orders to which a purchase order may be linked.
create table if not exists orbek_pec.ordem_recebimento (
  id_ordem_recebimento double precision primary key,
  procedencia          varchar(100)
);

-- ---- Purchase orders ----

create sequence if not exists orbek_pec.sq_ordem_compra_gado;

-- A cattle purchase order (tipo_registro "C"). situacao: PE pending, FE closed, AP approved,
-- RE received, AC settlement calculated, CA cancelled.
create table if not exists orbek_pec.ordem_compra_gado (
  id_ordem_compra_gado           double precision primary key,
  tipo_registro                  varchar(1) not null default 'C',
  codigo_empresa                 double precision not null,
  id_linha_producao              double precision,
  situacao                       varchar(2) not null default 'PE',
  data_compra                    timestamp(0),
  usuario                        varchar(128),
  codigo_funcionario             double precision,
  id_entidade_acessor            double precision,
  id_entidade_proprietario       double precision,
  id_propriedade_rural           double precision,
  id_entidade_responsavel_abate  double precision,
  id_entidade_proprietario_receb double precision,
  id_propriedade_rural_receb     double precision,
  valor_total                    double precision,
  aliquota_icms                  double precision,
  reducao_icms                   double precision,
  valor_icms                     double precision,
  aliquota_funrural              double precision,
  valor_funrural                 double precision,
  funrural_livre                 double precision,
  porcentagem_comissao           double precision,
  valor_comissao                 double precision,
  total_pauta                    double precision,
  cabeca                         double precision,
  codigo_indice                  double precision,
  id_preco_originacao            double precision,
  justificativa_acima_tabela     varchar(4000),
  dias_prazo_negociado           double precision,
  quantidade_caminhao            double precision,
  data_embarque                  timestamp(0),
  data_abate                     timestamp(0),
  pesar_balanca                  double precision,
  peso_morto                     double precision,
  km_frete                       double precision,
  valor_total_frete              double precision,
  tipo_frete                     varchar(1),
  sequencial_transportadora      double precision,
  tipo_abate                     varchar(1),
  id_destino_abate               double precision,
  rastreado                      double precision,
  peso_origem                    double precision,
  peso_liquido_balancao          double precision,
  rendimento_negociado           double precision,
  rendimento_real                double precision,
  quebra_peso_viagem_cb          double precision,
  quebra_sobra_cb                double precision,
  prejuizo_lucro_lote            double precision,
  observacao_transporte          varchar(4000),
  aumento_diminuicao_custo       double precision,
  usuario_fechamento             varchar(128),
  data_fechamento                timestamp(0),
  data_aprovacao                 timestamp(0),
  usuario_aprovacao              varchar(128),
  data_emissao                   timestamp(0),
  data_validade                  timestamp(0),
  justificativa_cancelamento     varchar(4000),
  observacao                     varchar(4000),
  observacao_recebimento         varchar(4000),
  compra_transferencia           double precision,
  participa_programa_bonus       double precision,
  desconsidera_despesa_acessoria double precision,
  id_ordem_recebimento           double precision,
  prioridade_solicitacao         double precision,
  imprimir_etiqueta_couro        double precision,
  negociacao_mercado_futuro      double precision,
  situacao_negociacao_m_futuro   varchar(1),
  resposta_negociacao_m_futuro   timestamp(0),
  justifica_recusa_negociacao    varchar(4000),
  numero_monitoramento_tac       varchar(60),
  numero_monit_tac_receb         varchar(60),
  id_ordem_compra_integracao     double precision,
  id_modifica_oc                 double precision
);
create index if not exists ordem_compra_gado_abate
  on orbek_pec.ordem_compra_gado (codigo_empresa, data_abate);
create index if not exists ordem_compra_gado_proprietario
  on orbek_pec.ordem_compra_gado (id_entidade_proprietario);

create sequence if not exists orbek_pec.sq_item_ordem_compra_gado;

-- Items of an order: heads of a species at an average weight and a price per arroba. situacao is
-- the price situation (quota mode O/L/A, price-table mode PO/DM/AM).
create table if not exists orbek_pec.item_ordem_compra_gado (
  id_item_ordem_compra_gado double precision primary key,
  id_ordem_compra_gado      double precision not null references orbek_pec.ordem_compra_gado on delete cascade,
  id_especie_gado           double precision references orbek_pec.especie_gado,
  quantidade                double precision,
  peso_medio                double precision,
  valor_arroba              double precision,
  valor_pauta               double precision,
  situacao                  varchar(2)
);
create index if not exists item_ordem_compra_gado_ordem on orbek_pec.item_ordem_compra_gado (id_ordem_compra_gado);

-- Truck weighings of an order's cattle (one per trip).
create table if not exists orbek_pec.pesagem_gado (
  id_pesagem_gado      double precision primary key,
  id_ordem_compra_gado double precision not null,
  data_pesagem         timestamp(0),
  peso_bruto           double precision,
  peso_tara            double precision
);
create index if not exists pesagem_gado_ordem on orbek_pec.pesagem_gado (id_ordem_compra_gado);

-- Monitoring requests of an order on the socio-environmental monitoring platform.
-- status_solicitacao: 0 open, 1 under analysis, 2 answered, 3 insufficient data;
-- status_monitoramento: 0 open, 1 released, 2 alert, 3 blocked.
create sequence if not exists orbek_pec.sq_ordem_compra_monitoramento;
create table if not exists orbek_pec.ordem_compra_monitoramento (
  id_ordem_compra_monitoramento double precision primary key,
  id_ordem_compra_gado          double precision not null,
  id_propriedade_rural          double precision,
  data_solicitacao              timestamp(0),
  status_solicitacao            varchar(1),
  status_monitoramento          varchar(1)
);
create index if not exists ordem_compra_monitoramento_ordem
  on orbek_pec.ordem_compra_monitoramento (id_ordem_compra_gado);

-- Slaughter-forecast state of a production line on a day: "F" closed; no row means open.
create table if not exists orbek_pec.previsao_escala_abate (
  id_linha_producao double precision not null,
  data_abate        timestamp(0) not null,
  situacao          varchar(1) not null default 'F',
  primary key (id_linha_producao, data_abate)
);

-- ---- Slaughter batches and settlements (read by the order screens) ----

create sequence if not exists orbek_pec.sq_lote_abate;

-- A slaughter batch: animals of an order slaughtered together on a day, in a sequence of the
-- day's schedule. data_fechamento: the schedule of the batch is closed; data_liberacao_fat:
-- released for billing. situacao "C" cancelled (null = active).
create table if not exists orbek_pec.lote_abate (
  id_lote_abate          double precision primary key,
  id_ordem_compra_gado   double precision not null,
  codigo_empresa         double precision,
  id_linha_producao      double precision,
  numero_lote            double precision,
  sequencia              double precision,
  data                   timestamp(0),
  data_inicio            timestamp(0),
  data_fim               timestamp(0),
  quantidade_prevista    double precision,
  data_fechamento        timestamp(0),
  data_encerramento      timestamp(0),
  usuario_encerramento   varchar(128),
  data_liberacao_fat     timestamp(0),
  data_liberacao_fat_wf  timestamp(0),
  observacoes_acerto     varchar(4000),
  habilitado_ue          double precision default 0,
  situacao               varchar(1)
);
create index if not exists lote_abate_ordem on orbek_pec.lote_abate (id_ordem_compra_gado);

-- Price rows of a batch: one per weighing class (tipo_peso "M" carcass, "V" live).
create table if not exists orbek_pec.lote_abate_preco (
  id_lote_abate_preco      double precision primary key,
  id_lote_abate            double precision not null references orbek_pec.lote_abate on delete cascade,
  tipo_peso                varchar(1),
  id_especie_gado_nota     double precision,
  especie_pauta            double precision,
  quantidade               double precision,
  quantidade_acerto        double precision,
  peso                     double precision,
  peso_liquido             double precision,
  desconto                 double precision,
  valor_unitario_original  double precision,
  valor_unitario           double precision,
  valor_desconto_funrural  double precision
);
create index if not exists lote_abate_preco_lote on orbek_pec.lote_abate_preco (id_lote_abate);

-- Carcass weighings of a batch (two half-carcass weights per head).
create table if not exists orbek_pec.carcaca_pesagem (
  id_carcaca_pesagem double precision primary key,
  id_lote_abate      double precision not null,
  id_especie_gado    double precision,
  peso1              double precision,
  peso2              double precision,
  liberado_entrada   double precision default 0
);
create index if not exists carcaca_pesagem_lote on orbek_pec.carcaca_pesagem (id_lote_abate);

-- Slaughter records of a batch (one per carcass).
create table if not exists orbek_pec.registro_abate (
  id_registro_abate  double precision primary key,
  id_lote_abate      double precision not null,
  id_carcaca_pesagem double precision,
  data_abate         timestamp(0)
);
create index if not exists registro_abate_lote on orbek_pec.registro_abate (id_lote_abate);

-- Settlements of an order with the rancher, the batches they settle and their notes
-- (tipo_nota "J" the rancher's note, "C" its complement, "P" the plant's own note).
create table if not exists orbek_pec.acerto (
  id_acerto            double precision primary key,
  id_ordem_compra_gado double precision not null,
  situacao_acerto      varchar(1),
  encerrado            double precision default 0,
  cancelado            double precision default 0,
  valor_despesas       double precision,
  valor_funrural       double precision
);
create index if not exists acerto_ordem on orbek_pec.acerto (id_ordem_compra_gado);
-- The number of the early-slaughter incentive map (state programme) a settlement belongs to.
alter table orbek_pec.acerto add column if not exists numero_mapa_incentivo_precoce varchar(60);

create table if not exists orbek_pec.acerto_lote (
  id_acerto     double precision not null references orbek_pec.acerto on delete cascade,
  id_lote_abate double precision not null,
  primary key (id_acerto, id_lote_abate)
);
create index if not exists acerto_lote_lote on orbek_pec.acerto_lote (id_lote_abate);

create table if not exists orbek_pec.acerto_nota_fiscal (
  id_acerto_nota_fiscal   double precision primary key,
  id_acerto               double precision not null references orbek_pec.acerto on delete cascade,
  sequencial_nota_entrada double precision,
  tipo_nota               varchar(1) default 'J',
  valor                   double precision
);
create index if not exists acerto_nota_fiscal_acerto on orbek_pec.acerto_nota_fiscal (id_acerto);
