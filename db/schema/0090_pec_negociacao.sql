-- What the order totals, the live-weight negotiation and the sale contracts of a purchase order
-- read and write: the state's ICMS rate on cattle, the slaughter occurrences with their weight
-- discount, the production contracts with their currency mask, and the order's contract links.

-- ICMS rate (%) a state charges on cattle purchases, applied to the state reference price.
alter table orbek_mat.estado
  add column if not exists aliquota_icms_gado double precision;

-- The display mask of amounts in an index (FormatFloat mask, e.g. ",0.00").
alter table orbek_fin.indice
  add column if not exists mascara varchar(60);

-- Occurrences noted on a carcass at the slaughter; desconto_quilos: kilograms taken off the
-- batch's farm weight for it.
create sequence if not exists orbek_pec.sq_registro_abate_ocorrencia;
create table if not exists orbek_pec.registro_abate_ocorrencia (
  id_registro_abate_ocorrencia double precision primary key,
  id_registro_abate            double precision not null references orbek_pec.registro_abate on delete cascade,
  descricao                    varchar(200),
  desconto_quilos              double precision
);
create index if not exists registro_abate_ocorrencia_registro
  on orbek_pec.registro_abate_ocorrencia (id_registro_abate);

-- Production (sale) contracts. situacao: 1 Ag. Liberação, 2 Em Produção, 3 Suspenso,
-- 4 Concluído; tipo: "I" Consumo Interno, "E" Exportação; the value is in codigo_indice.
create table if not exists orbek_pcp.contrato (
  id_contrato          double precision primary key,
  descricao            varchar(200),
  data                 timestamp(0),
  valor                double precision,
  situacao             double precision,
  tipo                 varchar(1),
  codigo_indice        double precision references orbek_fin.indice,
  id_entidade_cliente  double precision references orbek_ven.entidade,
  id_entidade_trader   double precision references orbek_ven.entidade
);

-- Sale contracts a cattle purchase order is bought for.
create sequence if not exists orbek_pec.sq_ordem_compra_gado_contrato;
create table if not exists orbek_pec.ordem_compra_gado_contrato (
  id_ordem_compra_gado_contrato double precision primary key,
  id_ordem_compra_gado          double precision not null references orbek_pec.ordem_compra_gado on delete cascade,
  id_contrato                   double precision not null references orbek_pcp.contrato
);
create index if not exists ordem_compra_gado_contrato_ordem
  on orbek_pec.ordem_compra_gado_contrato (id_ordem_compra_gado);
