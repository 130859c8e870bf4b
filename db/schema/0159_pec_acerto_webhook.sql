-- Settlement webhook: what the "AcertoPecuarista" document reads of the electronic notes.

-- The electronic note's own header: company, series and species beside its number, the
-- addressee's document, the emission date and the note's total.
alter table orbek_nfe.nota_fiscal
  add column if not exists codigo_empresa double precision,
  add column if not exists serie          varchar(5),
  add column if not exists especie        varchar(5),
  add column if not exists cnpj_cpf_dest  varchar(20),
  add column if not exists data_emissao   timestamp(0),
  add column if not exists valor_total    double precision;

-- Items of an electronic note: the product code is the material's number, or "E" + the cattle
-- species id for cattle.
create table if not exists orbek_nfe.item_nota (
  id_item_nota   double precision primary key,
  id_nota_fiscal double precision not null references orbek_nfe.nota_fiscal on delete cascade,
  codigo_produto varchar(20),
  quantidade     double precision,
  valor_unitario double precision,
  total_item     double precision
);
create index if not exists item_nota_nota on orbek_nfe.item_nota (id_nota_fiscal);
-- The item's order in the note, its product (orbek_ven.produto) and its unit and taxable unit.
alter table orbek_nfe.item_nota
  add column if not exists numero_item       double precision,
  add column if not exists sequencial_produto double precision,
  add column if not exists unidade           varchar(6),
  add column if not exists unidade_tributada varchar(6),
  add column if not exists numero_drawback   varchar(11);
-- What the item's NF-e groups send, as the electronic-note package fills it: the CFOP; the ICMS
-- tag (cst_icms: origin digit + CST, or the simple regime's CSOSN) with its bases, rates and values
-- (valor_icms includes the poverty fund's part valor_fcp), substitution, retained, exempted,
-- deferred and single-phase values; IPI, import tax, PIS, COFINS (rates in percent, or in reais per
-- quantity for CST 03), the interstate destination's share and the returned IPI; freight,
-- insurance, discount and other expenses; the customer's order, its item number and the customer's
-- own code of the product.
alter table orbek_nfe.item_nota
  add column if not exists cfop                         varchar(4),
  add column if not exists cst_icms                     varchar(3),
  add column if not exists modalidade_bc_icms           double precision,
  add column if not exists reducao_bc_icms              double precision,
  add column if not exists base_icms                    double precision,
  add column if not exists aliquota_icms                double precision,
  add column if not exists valor_icms                   double precision,
  add column if not exists base_fcp                     double precision,
  add column if not exists percentual_fcp               double precision,
  add column if not exists valor_fcp                    double precision,
  add column if not exists modalidade_bc_st             double precision,
  add column if not exists mva_st                       double precision,
  add column if not exists reducao_bc_st                double precision,
  add column if not exists base_icms_st                 double precision,
  add column if not exists aliquota_icms_st             double precision,
  add column if not exists valor_icms_st                double precision,
  add column if not exists base_fcp_st                  double precision,
  add column if not exists percentual_fcp_st            double precision,
  add column if not exists valor_fcp_st                 double precision,
  add column if not exists base_st_retido               double precision,
  add column if not exists aliquota_st_retido           double precision,
  add column if not exists valor_icms_substituto        double precision,
  add column if not exists valor_st_retido              double precision,
  add column if not exists valor_icms_desonerado        double precision,
  add column if not exists motivo_desoneracao           double precision,
  add column if not exists valor_icms_operacao          double precision,
  add column if not exists percentual_diferimento       double precision,
  add column if not exists valor_icms_diferido          double precision,
  add column if not exists percentual_credito_sn        double precision,
  add column if not exists valor_credito_sn             double precision,
  add column if not exists quantidade_bc_mono           double precision,
  add column if not exists aliquota_ad_rem              double precision,
  add column if not exists valor_icms_mono              double precision,
  add column if not exists quantidade_bc_mono_retencao  double precision,
  add column if not exists aliquota_ad_rem_retencao     double precision,
  add column if not exists valor_icms_mono_retencao     double precision,
  add column if not exists quantidade_bc_mono_retido    double precision,
  add column if not exists aliquota_ad_rem_retido       double precision,
  add column if not exists valor_icms_mono_retido       double precision,
  add column if not exists cst_ipi                      varchar(2),
  add column if not exists enquadramento_ipi            varchar(3),
  add column if not exists base_ipi                     double precision,
  add column if not exists aliquota_ipi                 double precision,
  add column if not exists valor_ipi                    double precision,
  add column if not exists base_ii                      double precision,
  add column if not exists despesas_aduaneiras          double precision,
  add column if not exists valor_ii                     double precision,
  add column if not exists valor_iof                    double precision,
  add column if not exists cst_pis                      varchar(2),
  add column if not exists base_pis                     double precision,
  add column if not exists aliquota_pis                 double precision,
  add column if not exists valor_pis                    double precision,
  add column if not exists cst_cofins                   varchar(2),
  add column if not exists base_cofins                  double precision,
  add column if not exists aliquota_cofins              double precision,
  add column if not exists valor_cofins                 double precision,
  add column if not exists base_icms_uf_dest            double precision,
  add column if not exists base_fcp_uf_dest             double precision,
  add column if not exists percentual_fcp_uf_dest       double precision,
  add column if not exists aliquota_icms_uf_dest        double precision,
  add column if not exists aliquota_icms_interestadual  double precision,
  add column if not exists percentual_partilha          double precision,
  add column if not exists valor_fcp_uf_dest            double precision,
  add column if not exists valor_icms_uf_dest           double precision,
  add column if not exists valor_icms_uf_remet          double precision,
  add column if not exists percentual_devolucao         double precision,
  add column if not exists valor_ipi_devolvido          double precision,
  add column if not exists valor_frete                  double precision,
  add column if not exists valor_seguro                 double precision,
  add column if not exists valor_desconto               double precision,
  add column if not exists valor_outros                 double precision,
  add column if not exists valor_tributos               double precision,
  add column if not exists pedido_cliente               varchar(60),
  add column if not exists numero_item_pedido           double precision,
  add column if not exists codigo_produto_cliente       varchar(60);
-- The indirect-export records of an item: the export registration, the key of the entry note that
-- brought the goods and the quantity exported.
create table if not exists orbek_nfe.item_nota_exportacao (
  id_item_nota_exportacao    double precision primary key,
  id_item_nota               double precision not null references orbek_nfe.item_nota on delete cascade,
  numero_registro_exportacao varchar(20),
  chave_nfe_entrada          varchar(44),
  quantidade                 double precision
);
create index if not exists item_nota_exportacao_item on orbek_nfe.item_nota_exportacao (id_item_nota);
-- The import declaration of an item of an entry note (number, dates, clearance place and state, the
-- transport way and its AFRMM value, the intermediation and its third party, the exporter) and its
-- additions (manufacturer, discount, drawback).
create table if not exists orbek_nfe.item_nota_di (
  id_item_nota       double precision primary key references orbek_nfe.item_nota on delete cascade,
  numero_di          varchar(15) not null,
  data_di            timestamp(0),
  local_desembaraco  varchar(60),
  uf_desembaraco     varchar(2),
  data_desembaraco   timestamp(0),
  via_transporte     double precision,
  valor_afrmm        double precision,
  tipo_intermedio    double precision,
  cnpj_terceiro      varchar(20),
  uf_terceiro        varchar(2),
  codigo_exportador  varchar(60)
);
create table if not exists orbek_nfe.item_nota_di_adicao (
  id_item_nota_di_adicao double precision primary key,
  id_item_nota           double precision not null references orbek_nfe.item_nota_di on delete cascade,
  numero_adicao          double precision not null,
  codigo_fabricante      varchar(60),
  valor_desconto         double precision,
  numero_drawback        varchar(11)
);
create index if not exists item_nota_di_adicao_item on orbek_nfe.item_nota_di_adicao (id_item_nota);

-- Notes referenced by an electronic note (a complement names the note it complements).
create table if not exists orbek_nfe.nota_fiscal_cce (
  id_nota_fiscal_cce double precision primary key,
  id_nota_fiscal     double precision not null references orbek_nfe.nota_fiscal on delete cascade,
  nota_referenciada  double precision,
  serie_referenciada varchar(5)
);
create index if not exists nota_fiscal_cce_nota on orbek_nfe.nota_fiscal_cce (id_nota_fiscal);

-- The operation nature of an entry note as text ("1901", "2901": cattle received for slaughter
-- by others).
alter table orbek_mat.nota_entrada add column if not exists natureza_operacao varchar(100);
