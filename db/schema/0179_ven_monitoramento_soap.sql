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

-- What the trip builder reads: the list's plate, weighing, sales region and transshipment master;
-- the delivery place's own code; the representative's contacts; the note's lines; the order
-- lines' lots and packaging, and the product's classification.
alter table orbek_ven.romaneio
  add column if not exists placa_veiculo              varchar(10),
  add column if not exists id_pesagem                 double precision,
  add column if not exists sequencial_romaneio_mestre double precision;
-- The list's sales region (romaneio.sequencial_regiao_venda, 0142) is a row of orbek_fin.regiao_venda
-- (0179_ven_pedido_refaturado).
alter table orbek_fin.local_entrega add column if not exists codigo_local varchar(30);
alter table orbek_fin.representante
  add column if not exists fone   varchar(30),
  add column if not exists e_mail varchar(200);
alter table orbek_ven.produto add column if not exists classificacao varchar(5);
create table if not exists orbek_ven.embalagem (
  id_embalagem           double precision primary key,
  descricao              varchar(100),
  embalagem_individual   double precision,  -- weight of one individual package
  embalagens_por_unidade double precision,  -- individual packages per unit
  peso_embalagem         double precision,  -- weight of the box
  embalagem_coletiva     double precision,  -- weight of the collective package
  tara_producao          double precision   -- the production's own tare
);
alter table orbek_ven.item_pedido
  add column if not exists modo_embarque       varchar(1),
  add column if not exists quantidade_bruta    double precision,
  add column if not exists quantidade_liquida  double precision,
  add column if not exists quantidade_faturada double precision,
  add column if not exists id_embalagem        double precision;
-- The production lots the trip's items read (validity and tare) are defined with the traceability
-- tables (0179_ven_safetrace).
alter table orbek_ven.item_pedido_lote
  add column if not exists id_item_pedido  double precision,
  add column if not exists id_lote_entrada double precision,
  add column if not exists quantidade      double precision;
