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

-- What the DACTE conference copy lists of a CT-e: the documents it carries (an electronic note by
-- its key, or a paper note by type "NF", withdrawal CNPJ, series and number), the components of
-- the service's value, and its cargo (the unit "01" kg / "02" t and quantity; the first row is
-- the predominant product).
create table if not exists orbek_fis.cte_documento (
  id_cte_documento double precision primary key,
  id_cte           double precision not null references orbek_fis.cte on delete cascade,
  nfe_chave_acesso varchar(44),
  tipo_documento   varchar(3),
  cnpj_retirada    varchar(20),
  serie            varchar(3),
  numero           varchar(20)
);
create index if not exists cte_documento_cte on orbek_fis.cte_documento (id_cte);
create table if not exists orbek_fis.cte_componente (
  id_cte_componente double precision primary key,
  id_cte            double precision not null references orbek_fis.cte on delete cascade,
  nome              varchar(15),
  valor             double precision
);
create index if not exists cte_componente_cte on orbek_fis.cte_componente (id_cte);
create table if not exists orbek_fis.cte_carga (
  id_cte_carga         double precision primary key,
  id_cte               double precision not null references orbek_fis.cte on delete cascade,
  produto_predominante varchar(60),
  codigo_unidade       varchar(2),
  tipo_medida          varchar(20),
  quantidade           double precision
);
create index if not exists cte_carga_cte on orbek_fis.cte_carga (id_cte);
