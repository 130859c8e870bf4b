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
  add column if not exists origem           varchar(3),
  add column if not exists tipo_documento   varchar(1),
  add column if not exists chave_acesso     varchar(44),
  add column if not exists numero_documento double precision,
  add column if not exists modelo           varchar(2),
  add column if not exists codigo_empresa   double precision,
  add column if not exists serie            varchar(5),
  add column if not exists especie          varchar(5),
  add column if not exists data_emissao     timestamp(0),
  add column if not exists valor_total      double precision;
-- The note's exit or entry date and its order category (orbek_ven.categoria_pedido of an outgoing
-- note, orbek_mat.categoria_nota_entrada of an entry note).
alter table orbek_nfe.nota_fiscal
  add column if not exists data_saida_entrada timestamp(0),
  add column if not exists categoria          double precision;
-- The note's recipient and carrier (orbek_ven.entidade): the manager mails the document to their
-- billing addresses.
alter table orbek_nfe.nota_fiscal
  add column if not exists id_entidade_dest           double precision,
  add column if not exists id_entidade_transportadora double precision;
-- The note's purpose (1 normal, 2 complementary, 3 adjustment, 4 return) and its payment means
-- (the layout's code and description) when the note names one.
alter table orbek_nfe.nota_fiscal
  add column if not exists finalidade               double precision default 1,
  add column if not exists meio_pagamento           varchar(2),
  add column if not exists descricao_meio_pagamento varchar(60);
-- The code drawn for the note's access key (cNF), when the note keeps one.
alter table orbek_nfe.nota_fiscal add column if not exists senha_chave_acesso varchar(8);
-- What the note's NF-e groups send beside its parties: the operation's nature, the contingency's
-- date and reason, a return by value (tipo_devolucao "V": the goods' quantities go as zero); the
-- freight mode (0 issuer, 1 recipient, 2 third party, 3 own by the issuer, 4 own by the
-- recipient, 9 none), the vehicle's plate, state and RNTC and the loading list whose trailer goes
-- with it; the ICMS the carrier's service retains (service value, base, rate, value, CFOP and the
-- town of the taxable event); the texts to the authority and to the taxpayer; the export's
-- shipping state, place and dispatch place.
alter table orbek_nfe.nota_fiscal
  add column if not exists natureza_operacao            varchar(60),
  add column if not exists data_contingencia            timestamp(0),
  add column if not exists justificativa_contingencia   varchar(256),
  add column if not exists tipo_devolucao               varchar(1),
  add column if not exists modalidade_frete             double precision,
  add column if not exists placa_veiculo                varchar(10),
  add column if not exists uf_veiculo                   varchar(2),
  add column if not exists rntc                         varchar(20),
  add column if not exists valor_servico_transporte     double precision,
  add column if not exists base_icms_retido_transporte  double precision,
  add column if not exists aliquota_icms_retido_transp  double precision,
  add column if not exists valor_icms_retido_transporte double precision,
  add column if not exists cfop_transporte              varchar(4),
  add column if not exists codigo_municipio_transporte  varchar(7),
  add column if not exists informacoes_fisco            varchar(2000),
  add column if not exists informacoes_complementares   varchar(5000),
  add column if not exists uf_saida_pais                varchar(2),
  add column if not exists local_exportacao             varchar(60),
  add column if not exists local_despacho               varchar(60);
create unique index if not exists nota_fiscal_origem on orbek_nfe.nota_fiscal (origem, sequencial_nota);
-- Notes found by their access key (the documents other notes refer to).
create index if not exists nota_fiscal_chave on orbek_nfe.nota_fiscal (chave_acesso);

-- Number of each batch of notes sent to the document manager (its answer is queried by it).
create sequence if not exists orbek_nfe.sq_numero_lote;

-- The parties a note authorises to download its XML (the entity's CNPJ or CPF is sent).
create table if not exists orbek_nfe.nota_fiscal_autoriza_xml (
  id_nota_fiscal double precision not null,
  id_entidade    double precision not null,
  primary key (id_nota_fiscal, id_entidade)
);
