-- Schema orbek_pcp: production planning.

-- Production lines of a company. tipo_processo "M" marks the lines that take in raw material
-- (cattle); ativa 1 = in use. pesagem_item_recebimento and utiliza_integ_api_marvolen are
-- switches of the line read by the purchase-order screens.
create table if not exists orbek_pcp.linha_producao (
  id_linha_producao          double precision primary key,
  codigo_empresa             double precision not null references orbek_fis.empresa,
  descricao                  varchar(100) not null,
  ativa                      double precision not null default 1,
  tipo_processo              varchar(1) not null default 'M',
  pesagem_item_recebimento   double precision not null default 0,
  utiliza_integ_api_marvolen double precision not null default 0
);
create index if not exists linha_producao_empresa on orbek_pcp.linha_producao (codigo_empresa);
