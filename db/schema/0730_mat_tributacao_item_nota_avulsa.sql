-- Tax determination of the items of a stand-alone outgoing note: the ICMS groups and the columns
-- of a group item the product's code exit reads (the values by client profile, DIFAL, ST, the
-- PIS/COFINS deductions, single phase), the presumed-credit benefit's parameters, the poverty-fund
-- rates by state and classification, the classification's IPI, the situations' ST and zero-rate
-- flags, the company's PIS/COFINS deductions and the client's Simples Nacional flag.

create table if not exists orbek_ven.grupo_icms (
  sequencial_grupo_icms double precision primary key,
  codigo_grupo_icms     varchar(20),
  descricao             varchar(200)
);

alter table orbek_ven.item_grupo_icms
  add column if not exists possui_excec_simples_nacional  double precision default 0,
  add column if not exists cst_simples_nacional           varchar(5),
  add column if not exists aliquota_simples_nacional      double precision,
  add column if not exists reducao_simples_nacional       double precision,
  add column if not exists icms_diferido_simples_nacional double precision,
  add column if not exists cst_consumidor_final           varchar(5),
  add column if not exists aliquota_consumidor_final      double precision,
  add column if not exists reducao_consumidor_final       double precision,
  add column if not exists icms_diferido_consumidor_final double precision,
  add column if not exists iva_inciso                     varchar(20),
  add column if not exists aliquota_interna_dest_difal    double precision,
  add column if not exists aliq_int_reducao_dest_difal    double precision,
  add column if not exists tipo_fundo_pobreza_difal       varchar(1),
  add column if not exists aliquota_fundo_pobreza_difal   double precision,
  add column if not exists possui_excecao_base_pis_cofins double precision default 0,
  add column if not exists deduz_icms_base_pis            double precision default 0,
  add column if not exists deduz_icms_base_cofins         double precision default 0,
  add column if not exists deduz_fecp_base_pis            double precision default 0,
  add column if not exists deduz_fecp_base_cofins         double precision default 0,
  add column if not exists reducao_substituicao           double precision,
  add column if not exists icms_interno                   double precision,
  add column if not exists agregar_ipi_icms               double precision default 0;

-- The 'CP' benefit's category and parameters (gerar_titulo_pagar_retencao 1: the retention is kept).
alter table orbek_ven.grupo_icms_beneficio_fiscal
  add column if not exists sequencial_categoria_pedido double precision,
  add column if not exists aliquota_credito_presumido  double precision,
  add column if not exists aliquota_retencao           double precision,
  add column if not exists gerar_titulo_pagar_retencao double precision default 0,
  add column if not exists uf                          varchar(2),
  add column if not exists codigo_ajuste_apuracao      varchar(20),
  add column if not exists id_historico_icms           double precision,
  add column if not exists observacao                  varchar(400),
  add column if not exists aliquota_custo_icms         double precision;

-- Poverty-fund rate of a state for a fiscal classification.
create table if not exists orbek_ven.aliquota_fundo_pobreza (
  uf                       varchar(2) not null,
  id_classificacao_fiscal  double precision not null,
  percentual_fundo_pobreza double precision,
  primary key (uf, id_classificacao_fiscal)
);

alter table orbek_fis.classificacao_fiscal
  add column if not exists codigo_situacao_ipi varchar(5),
  add column if not exists aliquota_ipi        double precision;
-- substituicao_tributaria 1: the ICMS situation has tax substitution.
alter table orbek_fis.situacao_tributaria add column if not exists substituicao_tributaria double precision default 0;
alter table orbek_fis.situacao_tributaria_ipi add column if not exists tributado_aliquota_zero double precision default 0;

-- The company's deductions from the PIS/COFINS bases.
alter table orbek_fis.empresa
  add column if not exists deduz_icms_pis         double precision default 0,
  add column if not exists deduz_icms_cofins      double precision default 0,
  add column if not exists deduz_fecp_base_pis    double precision default 0,
  add column if not exists deduz_fecp_base_cofins double precision default 0;

alter table orbek_ven.entidade add column if not exists simples_nacional double precision default 0;
-- A service's unit and fiscal classification.
alter table orbek_mat.material
  add column if not exists codigo_unidade_medida   varchar(6),
  add column if not exists codigo_ncm              varchar(10),
  add column if not exists id_classificacao_fiscal double precision;

revoke insert, update, delete, truncate on orbek_ven.grupo_icms, orbek_ven.aliquota_fundo_pobreza from orbek_user;
grant insert, update, delete on orbek_ven.grupo_icms, orbek_ven.aliquota_fundo_pobreza to orbek_admin;

-- PIS/COFINS parameters of method B, by rule: 1 a client and classification; 2 a CFOP and
-- classification for final consumers and persons; 3 a CFOP and classification for the others; 4
-- the classification itself (its _fisica columns for final consumers and persons). A null company
-- serves every company.
create table if not exists orbek_fis.classificacao_fiscal_cliente (
  id_classificacao_fiscal_cliente double precision primary key,
  codigo_empresa                  double precision,
  codigo_cliente                  double precision not null,
  id_classificacao_fiscal         double precision not null,
  codigo_situacao_pis_cofins      varchar(5),
  aliquota_pis                    double precision,
  aliquota_cofins                 double precision,
  id_natureza_receita_pis_cofins  double precision,
  id_observacao_pis_cofins        double precision
);
create table if not exists orbek_fis.classificacao_fiscal_pc_fisica (
  id_classificacao_fiscal_pc_fisica double precision primary key,
  codigo_empresa                    double precision,
  codigo_natureza_operacao          double precision not null,
  id_classificacao_fiscal           double precision not null,
  codigo_situacao_pis_cofins        varchar(5),
  aliquota_pis                      double precision,
  aliquota_cofins                   double precision,
  id_natureza_receita_pis_cofins    double precision,
  id_observacao_pis_cofins          double precision
);
create table if not exists orbek_fis.classificacao_fiscal_pc (
  id_classificacao_fiscal_pc     double precision primary key,
  codigo_empresa                 double precision,
  codigo_natureza_operacao       double precision not null,
  id_classificacao_fiscal        double precision not null,
  codigo_situacao_pis_cofins     varchar(5),
  aliquota_pis                   double precision,
  aliquota_cofins                double precision,
  id_natureza_receita_pis_cofins double precision,
  id_observacao_pis_cofins       double precision
);
alter table orbek_fis.classificacao_fiscal
  add column if not exists codigo_situacao_pis_cofins            varchar(5),
  add column if not exists aliquota_pis                          double precision,
  add column if not exists aliquota_cofins                       double precision,
  add column if not exists id_natureza_receita_pis_cofins        double precision,
  add column if not exists id_observacao_pis_cofins              double precision,
  add column if not exists codigo_situacao_pis_cofins_fisica     varchar(5),
  add column if not exists aliquota_pis_fisica                   double precision,
  add column if not exists aliquota_cofins_fisica                double precision,
  add column if not exists id_natureza_receita_pis_cofins_fisica double precision,
  add column if not exists id_observacao_pis_cofins_fisica       double precision;
alter table orbek_fin.cliente add column if not exists tipo_pessoa varchar(1);

revoke insert, update, delete, truncate on orbek_fis.classificacao_fiscal_cliente, orbek_fis.classificacao_fiscal_pc_fisica,
  orbek_fis.classificacao_fiscal_pc from orbek_user;
grant insert, update, delete on orbek_fis.classificacao_fiscal_cliente, orbek_fis.classificacao_fiscal_pc_fisica,
  orbek_fis.classificacao_fiscal_pc to orbek_admin;
-- operacao 'S' an outgoing IPI situation, 'E' an incoming one (null: outgoing).
alter table orbek_fis.situacao_tributaria_ipi add column if not exists operacao varchar(1);

-- The taxation of an electronic note's items, as a complementary note copies it.
alter table orbek_nfe.item_nota
  add column if not exists cfop                         double precision,
  add column if not exists cst_icms                     double precision,
  add column if not exists aliquota_icms                double precision,
  add column if not exists aliquota_reducao             double precision,
  add column if not exists modalidade_icms              double precision,
  add column if not exists icms_diferido                double precision,
  add column if not exists modalidade_icms_st           double precision,
  add column if not exists aliquota_icms_st             double precision,
  add column if not exists aliquota_reducao_st          double precision,
  add column if not exists cst_ipi                      double precision,
  add column if not exists aliquota_ipi                 double precision,
  add column if not exists cst_pis                      varchar(2),
  add column if not exists cst_cofins                   varchar(2),
  add column if not exists aliquota_pis                 double precision,
  add column if not exists aliquota_cofins              double precision,
  add column if not exists iva_inciso                   varchar(20),
  add column if not exists aliq_icms_interna_uf_destino double precision,
  add column if not exists percentual_icms_inter_part   double precision,
  add column if not exists aliq_int_reducao_dest_difal  double precision,
  add column if not exists aliquota_icms_inter          double precision,
  add column if not exists percentual_combate_pobreza   double precision;

-- The product's kind ('S' service, else product), whether it carries IPI and its box quantity.
alter table orbek_ven.produto
  add column if not exists natureza         varchar(1),
  add column if not exists tributa_ipi      double precision default 0,
  add column if not exists quantidade_caixa double precision;
