-- Schema orbek_nfe: electronic invoices.

-- An electronic invoice: situacao "A" authorised; forma_emissao 1 normal, any other a
-- contingency mode.
create table if not exists orbek_nfe.nota_fiscal (
  id_nota_fiscal double precision primary key,
  situacao       varchar(2),
  forma_emissao  double precision
);
