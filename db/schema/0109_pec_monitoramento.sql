-- Monitoring platform: the platform's domain and the principal API row of an integration API, and
-- the platform ids of ranchers, rural properties and their links.

alter table orbek_mat.integracao_api add column if not exists dominio varchar(200);
-- A row that names a principal serves that API's resources (null: the row is its own principal).
alter table orbek_mat.integracao_api add column if not exists id_integracao_api_principal double precision;

alter table orbek_pec.pecuarista add column if not exists id_integracao varchar(50);
alter table orbek_pec.propriedade_rural add column if not exists codigo_fazenda_integracao varchar(50);
alter table orbek_pec.propriedade_rural add column if not exists id_integracao_vinculo varchar(50);
