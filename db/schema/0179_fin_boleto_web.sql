-- The boleto web service: the integration id the service gave a title and the title's remittance
-- type (copied from its account when registered); an account's remittance type ("PM" or "PA":
-- its titles are registered through the service).
alter table orbek_fin.titulo_receber
  add column if not exists id_integracao_plugboleto varchar(60),
  add column if not exists tipo_remessa             varchar(2);
alter table orbek_fin.conta_corrente add column if not exists tipo_remessa varchar(2);
