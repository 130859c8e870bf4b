-- Schema orbek_nfe: electronic invoices.

-- An electronic invoice: situacao "A" authorised; forma_emissao 1 normal, any other a
-- contingency mode.
create table if not exists orbek_nfe.nota_fiscal (
  id_nota_fiscal double precision primary key,
  situacao       varchar(2),
  forma_emissao  double precision
);
-- The note's own TX2 text as it was last composed for the document manager (without batch lines).
alter table orbek_nfe.nota_fiscal add column if not exists arquivo_tx2 text;
-- The note's source: sequencial_nota is the row of its origin (origem "FE" a settlement's entry
-- note, "E" another entry note, "S" an outgoing note); tipo_documento "E" entry, "S" outgoing; the
-- number, series, species, model, company, dates and total as the manager screen lists them.
alter table orbek_nfe.nota_fiscal
  add column if not exists sequencial_nota  double precision,
  add column if not exists origem           varchar(2),
  add column if not exists tipo_documento   varchar(1),
  add column if not exists chave_acesso     varchar(44),
  add column if not exists numero_documento double precision,
  add column if not exists modelo           varchar(2),
  add column if not exists codigo_empresa   double precision,
  add column if not exists serie            varchar(5),
  add column if not exists especie          varchar(5),
  add column if not exists data_emissao     timestamp(0),
  add column if not exists valor_total      double precision;
create unique index if not exists nota_fiscal_origem on orbek_nfe.nota_fiscal (origem, sequencial_nota);

-- Number of each batch of notes sent to the document manager (its answer is queried by it).
create sequence if not exists orbek_nfe.sq_numero_lote;
