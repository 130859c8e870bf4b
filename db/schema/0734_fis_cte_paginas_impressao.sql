-- The CT-e and trip pages of the document manager, its e-mail re-send and printing: the CT-e's
-- parties (sender, dispatcher, receiver, addressee; the other party of payer role 4 is
-- id_entidade_tomador), its category of a manual document (printed on the manual layout), the
-- company's print switches of the notes (the manager's PDF instead of its printer; the cancelled
-- note's conference copy with the stripe) and the stored XML of destined documents.

alter table orbek_fis.cte
  add column if not exists documento_manual         double precision default 0,
  add column if not exists id_entidade_remetente    double precision,
  add column if not exists id_entidade_expedidor    double precision,
  add column if not exists id_entidade_recebedor    double precision,
  add column if not exists id_entidade_destinatario double precision;

alter table orbek_nfe.parametros
  add column if not exists imprime_documento_pdf double precision default 0,
  add column if not exists nfe_tarja_cancelada   double precision default 0;

-- Destined documents (documents of other issuers addressed to the company): their XML as the
-- manager delivered it, under the access key.
create table if not exists orbek_nfe.xml_mde_exportados (
  chave            varchar(44) primary key,
  arquivo_zip_nome varchar(200),
  arquivo_xml      bytea
);

-- The documents, service components and cargo the DACTE lists are the CT-e text's own tables
-- (db/schema/0734_pkg_cte_texto_partes_grupos.sql).
