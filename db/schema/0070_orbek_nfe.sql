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

-- Number of each batch of notes sent to the document manager (its answer is queried by it).
create sequence if not exists orbek_nfe.sq_numero_lote;
