-- The registers the incoming note's item, tax and advance dialogs look up: IPI situations, the
-- PIS/COFINS credit bases and credit types, the supplier's head office, and the settlements paid
-- with an advance title.

-- IPI situations: codigo_tipo_tributacao 1 taxed.
create table if not exists orbek_fis.situacao_tributaria_ipi (
  codigo_situacao_tributaria varchar(5) primary key,
  descricao                  varchar(200),
  codigo_tipo_tributacao     double precision default 0
);

-- PIS/COFINS credit bases and credit types of an entry item.
create table if not exists orbek_fis.base_credito_pis_cofins (
  codigo_credito varchar(5) primary key,
  descricao      varchar(200)
);
create table if not exists orbek_fis.tipo_credito_pis_cofins (
  codigo_credito varchar(5) primary key,
  descricao      varchar(200)
);

-- The tax number of the supplier's head office (empty for a head office itself).
alter table orbek_mat.fornecedor add column if not exists cgc_matriz varchar(20);
create index if not exists fornecedor_cgc_matriz on orbek_mat.fornecedor (cgc_matriz);

-- orbek_fin.pagamento_tit_com_adiantamento (what an advance paid of a title) is defined with the
-- payable-title attachments and advances.
