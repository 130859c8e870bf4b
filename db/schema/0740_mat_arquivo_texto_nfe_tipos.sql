-- The entry notes a return to the supplier gives back: each row names one entry note of the
-- return (orbek_mat.nota_devolucao, whose outgoing note is the return's own note).
create table if not exists orbek_mat.entrada_nota_devolucao (
  sequencial_nota_devolucao double precision not null,
  sequencial_nota_entrada   double precision not null,
  primary key (sequencial_nota_devolucao, sequencial_nota_entrada)
);
create index if not exists entrada_nota_devolucao_entrada on orbek_mat.entrada_nota_devolucao (sequencial_nota_entrada);

-- The fiscal lines of an entry item the plant writes on the electronic note it issues (kinds
-- "ES" and "EC"): description, unit, values, nature and tax codes, bases, rates and values, under
-- the names the stand-alone note's service items use. Kept apart from orbek_mat.item_entrada so
-- that statements joining the entry item read no second "descricao" or "peso".
create table if not exists orbek_mat.item_entrada_fiscal (
  id_item_entrada             double precision primary key,
  descricao                   varchar(4000),
  valor_unitario              double precision,
  icms                        double precision,
  peso                        double precision,
  codigo_unidade_medida       varchar(6),
  codigo_situacao_tributaria  varchar(5),
  situacao_tributaria_icms    varchar(5),
  situacao_tributaria_ipi     varchar(5),
  reducao_base_icms           double precision,
  desconto_valor              double precision,
  codigo_natureza_operacao    double precision,
  situacao_tributaria_pis     varchar(5),
  situacao_tributaria_cofins  varchar(5),
  aliquota_percentual_pis     double precision,
  aliquota_percentual_cofins  double precision,
  codigo_ncm                  varchar(10),
  codigo_produto              varchar(30),
  sequencial_produto          double precision,
  base_calculo_icms           double precision,
  aliquota_icms_nfe           double precision,
  valor_icms_nfe              double precision,
  base_calculo_ipi            double precision,
  aliquota_ipi_nfe            double precision,
  valor_ipi_nfe               double precision,
  base_calculo_icms_st        double precision,
  valor_icms_st               double precision,
  base_calculo_pis            double precision,
  valor_pis_nfe               double precision,
  base_calculo_cofins         double precision,
  valor_cofins_nfe            double precision,
  modalidade_icms_st          double precision,
  modalidade_icms             double precision,
  aliquota_icms_st            double precision,
  reducao_base_icms_st        double precision
);

-- A customer's return: the entry note it came back on (one return per note), the outgoing notes
-- it gives back and its items (the service items' fiscal columns).
create table if not exists orbek_ven.devolucao_cliente (
  sequencial_devolucao_cliente double precision primary key,
  codigo_cliente               double precision not null,
  sequencial_nota_entrada      double precision not null,
  data_devolucao               timestamp(0)
);
create unique index if not exists devolucao_cliente_nota_entrada on orbek_ven.devolucao_cliente (sequencial_nota_entrada);
create table if not exists orbek_ven.devolucao_cliente_nota (
  sequencial_devolucao_cliente double precision not null,
  sequencial_nota_saida        double precision not null,
  primary key (sequencial_devolucao_cliente, sequencial_nota_saida)
);
create table if not exists orbek_ven.devolucao_cliente_item (
  id_devolucao_cliente_item    double precision primary key,
  sequencial_devolucao_cliente double precision not null,
  quantidade                   double precision,
  descricao                   varchar(4000),
  valor_unitario              double precision,
  icms                        double precision,
  peso                        double precision,
  codigo_unidade_medida       varchar(6),
  codigo_situacao_tributaria  varchar(5),
  situacao_tributaria_icms    varchar(5),
  situacao_tributaria_ipi     varchar(5),
  reducao_base_icms           double precision,
  desconto_valor              double precision,
  codigo_natureza_operacao    double precision,
  situacao_tributaria_pis     varchar(5),
  situacao_tributaria_cofins  varchar(5),
  aliquota_percentual_pis     double precision,
  aliquota_percentual_cofins  double precision,
  codigo_ncm                  varchar(10),
  codigo_produto              varchar(30),
  sequencial_produto          double precision,
  base_calculo_icms           double precision,
  aliquota_icms_nfe           double precision,
  valor_icms_nfe              double precision,
  base_calculo_ipi            double precision,
  aliquota_ipi_nfe            double precision,
  valor_ipi_nfe               double precision,
  base_calculo_icms_st        double precision,
  valor_icms_st               double precision,
  base_calculo_pis            double precision,
  valor_pis_nfe               double precision,
  base_calculo_cofins         double precision,
  valor_cofins_nfe            double precision,
  modalidade_icms_st          double precision,
  modalidade_icms             double precision,
  aliquota_icms_st            double precision,
  reducao_base_icms_st        double precision
);
create index if not exists devolucao_cliente_item_devolucao on orbek_ven.devolucao_cliente_item (sequencial_devolucao_cliente);
