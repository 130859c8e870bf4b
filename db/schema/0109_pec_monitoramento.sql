-- Monitoring platform: the platform's domain and the principal API row of an integration API, and
-- the platform ids of ranchers, rural properties and their links.

alter table orbek_mat.integracao_api add column if not exists dominio varchar(200);
-- A row that names a principal serves that API's resources (null: the row is its own principal).
alter table orbek_mat.integracao_api add column if not exists id_integracao_api_principal double precision;

alter table orbek_pec.pecuarista add column if not exists id_integracao varchar(50);
alter table orbek_pec.propriedade_rural add column if not exists codigo_fazenda_integracao varchar(50);
alter table orbek_pec.propriedade_rural add column if not exists id_integracao_vinculo varchar(50);

-- Monitoring requests: the states are "situacao_*" (request state 0 "Em Aberto", 1 "Em Análise",
-- 2 "Respondida", 3 "Dados Insuficientes"; verdict 0 "Em Aberto", 1 "Liberado", 2 "Alerta",
-- 3 "Bloqueado"). A request made elsewhere for a property has no order.
do $$
begin
  if exists (select 1 from information_schema.columns where table_schema = 'orbek_pec'
              and table_name = 'ordem_compra_monitoramento' and column_name = 'status_solicitacao') then
    alter table orbek_pec.ordem_compra_monitoramento rename column status_solicitacao to situacao_solicitacao;
  end if;
  if exists (select 1 from information_schema.columns where table_schema = 'orbek_pec'
              and table_name = 'ordem_compra_monitoramento' and column_name = 'status_monitoramento') then
    alter table orbek_pec.ordem_compra_monitoramento rename column status_monitoramento to situacao_monitoramento;
  end if;
end $$;
alter table orbek_pec.ordem_compra_monitoramento alter column id_ordem_compra_gado drop not null;
-- The monitoring's details as the platform gives them.
alter table orbek_pec.ordem_compra_monitoramento
  add column if not exists latitude                     varchar(50),
  add column if not exists longitude                    varchar(50),
  add column if not exists coordenadas_alteradas        varchar(50),
  add column if not exists tipo_monitoramento           varchar(100),
  add column if not exists data_monitoramento           timestamp(0),
  add column if not exists anotacoes                    varchar(4000),
  add column if not exists status                       varchar(100),
  add column if not exists latitude_decimal             varchar(50),
  add column if not exists longitude_decimal            varchar(50),
  add column if not exists id_smba                      varchar(50),
  add column if not exists comercializacao              varchar(50),
  add column if not exists data_cadastro_partida        timestamp(0),
  add column if not exists usuario_alteracao_pertida    varchar(128),
  add column if not exists blockchainhash               varchar(200),
  add column if not exists analise_cartografica_compl   varchar(4000),
  add column if not exists analise_cartografica_parecer varchar(4000);
create index if not exists ordem_compra_monitoramento_propriedade
  on orbek_pec.ordem_compra_monitoramento (id_propriedade_rural);
