-- Trip monitoring and the route import: the company, situation and loading list of an order, which
-- the import's order checks read (an order of another company, cancelled "C" or refused "R", or
-- already on a loading list is not imported).
alter table orbek_ven.pedido add column if not exists codigo_empresa double precision;
alter table orbek_ven.pedido add column if not exists situacao varchar(1);
alter table orbek_ven.pedido add column if not exists sequencial_romaneio double precision;

-- The trip-monitoring console: the provider that a company's sales parameters name (layout_integracao
-- "R" the SOAP service, "P" the route provider, "T" Trafegus, "X" Ravex; switched on by
-- utiliza_monitoramento_viagem 1) and the provider's API row in the integration console.
alter table orbek_ven.parametros
  add column if not exists utiliza_monitoramento_viagem double precision default 0,
  add column if not exists layout_integracao            varchar(1),
  add column if not exists id_api_carga_pathfind        double precision,
  add column if not exists id_api_carga_trafegus        double precision,
  add column if not exists codigo_pgr_padrao            double precision,
  add column if not exists id_api_ravex                 double precision,
  add column if not exists id_empresa_ravex             double precision,
  add column if not exists id_embarcador_ravex          double precision;

-- A loading list's company, vehicle and driver, and its trip at the provider: the monitoring state
-- (null reads 0; route provider 1 loading confirmed, 2 liberation requested, 3 liberated; Trafegus
-- 1 trip inserted, 2 trip sent, 3 trip cancelled) and the provider's trip ids.
alter table orbek_ven.romaneio
  add column if not exists codigo_empresa           double precision,
  add column if not exists codigo_veiculo           double precision,
  add column if not exists codigo_motorista         double precision,
  add column if not exists status_monitoramento     double precision,
  add column if not exists id_viagem_trafegus       double precision,
  add column if not exists id_viagem_monitoramento  double precision,
  add column if not exists polyline_roteirizador    text;
create index if not exists romaneio_empresa on orbek_ven.romaneio (codigo_empresa, sequencial_romaneio);
create index if not exists pedido_romaneio on orbek_ven.pedido (sequencial_romaneio);

-- The route provider's route of an order and its point of interest (planned beforehand there).
alter table orbek_ven.pedido
  add column if not exists rota_monitoramento_id  varchar(100),
  add column if not exists rota_monitoramento_poi varchar(100);

-- The fleet's vehicles: plate, wheel type (00 trailer truck, 01 truck, 02 light truck, 03 tractor,
-- 04 cargo utility, 05 passenger utility) and the providers' ids.
create table if not exists orbek_fro.equipamento (
  codigo_equipamento     double precision primary key,
  placa                  varchar(10),
  tipo_rodado            varchar(2),
  id_integracao_trafegus double precision,
  id_integracao_ravex    double precision
);

-- The driver's id at Trafegus.
alter table orbek_rh.funcionario add column if not exists id_motorista_trafegus double precision;
