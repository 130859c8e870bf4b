-- The trip send and cancel over the Ravex SOAP service (layout "R"): the company's service address,
-- login, cancellation reason, trip type and temperatures; the password apart (read only through
-- orbek_ven.senha_web_service, db/schema/9005); the loading list's copies of what went and came
-- back, the provider's protocol and the send and cancel stamps.
alter table orbek_ven.parametros
  add column if not exists web_service_url     varchar(500),
  add column if not exists web_service_usuario varchar(100),
  add column if not exists codigo_cancelamento varchar(20),
  add column if not exists tipo_monitoramento  varchar(20),
  add column if not exists temperatura_minima  integer,
  add column if not exists temperatura_maxima  integer;
create table if not exists orbek_ven.parametros_web_service (
  codigo_empresa    double precision primary key,
  web_service_senha varchar(100)
);

-- The REST layouts write numbers into the trip's monitoring state, the SOAP send letters ("P"
-- pending, "A" accepted, "C" cancelled; "M" elsewhere): the column holds text.
alter table orbek_ven.romaneio
  alter column status_monitoramento type varchar(2)
  using case when status_monitoramento is null then null
             else cast(cast(status_monitoramento as bigint) as varchar) end;
alter table orbek_ven.romaneio
  add column if not exists xml_envio_monitoramento     text,
  add column if not exists xml_retorno_monitoramento   text,
  add column if not exists data_envio_monitoramento    timestamp(0),
  add column if not exists usuario_envio_monitoramento varchar(30),
  add column if not exists protocolo_envio_moni        double precision,
  add column if not exists data_cancelamento_moni      timestamp(0),
  add column if not exists usuario_cancelamento_moni   varchar(30);
