-- Advances of a settlement: the most a chosen advance may discount, the company of a supplier
-- advance, and the receivable functions the open value of an advance reads.

-- ---- The advance work table: the most a chosen row may discount ----
alter table orbek_pec.temp_adiantamento_nota_entrada_sessao
  add column if not exists valor_maximo double precision;
create or replace view orbek_pec.temp_adiantamento_nota_entrada as
  select id_ordem_compra_gado, codigo_empenho, valor, tipo, id_adiantamento_compra_gado, titulo_pagar, valor_maximo
    from orbek_pec.temp_adiantamento_nota_entrada_sessao
   where sessao = orbek.id_sessao();

-- ---- Supplier advances: the company that paid them ----
alter table orbek_fin.adiantamento_fornecedor
  add column if not exists codigo_empresa double precision;

-- ---- Purchase-order advances: the columns the settlement reads ----
alter table orbek_pec.adiantamento_compra_gado
  add column if not exists codigo_empenho          double precision,
  add column if not exists sequencial_titulo_pagar double precision;
create index if not exists adiantamento_compra_gado_titulo
  on orbek_pec.adiantamento_compra_gado (sequencial_titulo_pagar);
create index if not exists adiantamento_nota_entrada_titulo
  on orbek_pec.adiantamento_nota_entrada (sequencial_titulo_pagar);
create index if not exists adiantamento_nota_entrada_adiantamento
  on orbek_pec.adiantamento_nota_entrada (id_adiantamento_compra_gado);
