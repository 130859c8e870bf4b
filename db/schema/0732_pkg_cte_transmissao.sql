-- Transmission of freight bills (CT-e): what the send reads of a CT-e (series, kind, key, closed
-- mark, layout version, type, payer, ICMS), what the manager's answers leave on it (emission form
-- and contingency data, the login that sent it, protocol, authorisation date, the TX2 text and the
-- authorised XML), its vehicles and drivers, its complements, the batch-number sequence and the
-- package routine of a denial.

alter table orbek_fis.cte
  add column if not exists serie                      varchar(3),
  add column if not exists especie                    varchar(5) default 'CTe',
  add column if not exists chave_acesso               varchar(44),
  add column if not exists fechado                    double precision default 0,
  add column if not exists forma_emissao              double precision default 1,
  add column if not exists contingencia_data          timestamp(0),
  add column if not exists contingencia_justificativa varchar(256),
  add column if not exists data_autorizacao           timestamp(0),
  add column if not exists numero_protocolo           varchar(20),
  add column if not exists usuario_transmissao        varchar(128),
  add column if not exists arquivo_tx2                text,
  add column if not exists arquivo_cte                text,
  add column if not exists data_cancelamento          timestamp(0),
  add column if not exists tipo_cte                   double precision default 0,
  add column if not exists tipo_servico               double precision default 0,
  add column if not exists versao_modal               varchar(5) default '3.00',
  add column if not exists tomador_papel              double precision default 0,
  add column if not exists id_entidade_tomador        double precision,
  add column if not exists icms_cst                   varchar(2),
  add column if not exists icms_base                  double precision,
  add column if not exists icms_aliquota              double precision,
  add column if not exists icms_valor                 double precision,
  add column if not exists icms_reducao               double precision,
  add column if not exists documento_emitido_fora_sistema double precision default 0,
  add column if not exists cfop                       double precision,
  add column if not exists natureza_operacao          varchar(60),
  add column if not exists codigo_municipio_envio     double precision,
  add column if not exists municipio_envio            varchar(60),
  add column if not exists uf_envio                   varchar(2),
  add column if not exists codigo_municipio_inicio    double precision,
  add column if not exists municipio_inicio           varchar(60),
  add column if not exists uf_inicio                  varchar(2),
  add column if not exists codigo_municipio_fim       double precision,
  add column if not exists municipio_fim              varchar(60),
  add column if not exists uf_fim                     varchar(2);

-- The login that put a CT-e into a batch is the session's own, whatever the statement sends (the
-- electronic notes' stamp).
drop trigger if exists cte_usuario_transmissao on orbek_fis.cte;
create trigger cte_usuario_transmissao before update of usuario_transmissao on orbek_fis.cte
  for each row execute function orbek_nfe.carimba_usuario_transmissao();

-- Vehicles of a CT-e: plate and its state, capacity in kilograms, vehicle type (1 traction, 0
-- trailer) and wheel type, and the owner ('P' the carrier's own, 'T' someone else's, with its state).
create table if not exists orbek_fis.cte_veiculo (
  id_cte_veiculo      double precision primary key,
  id_cte              double precision not null references orbek_fis.cte,
  placa               varchar(8) not null,
  uf                  varchar(2),
  capacidade_kg       double precision,
  tipo_veiculo        double precision default 1,
  tipo_rodado         varchar(2) default '00',
  tipo_proprietario   varchar(1) default 'P',
  uf_proprietario     varchar(2)
);
create table if not exists orbek_fis.cte_motorista (
  id_cte_motorista    double precision primary key,
  id_cte              double precision not null references orbek_fis.cte,
  nome                varchar(60) not null,
  cpf                 varchar(11)
);
-- The CT-e a complement CT-e complements (its key).
create table if not exists orbek_fis.cte_complemento (
  id_cte_complemento  double precision primary key,
  id_cte              double precision not null references orbek_fis.cte,
  chave_complementada varchar(44) not null
);

create sequence if not exists orbek_fis.sq_cte_numero_lote;

create schema if not exists pkg_cte;

-- The cancellation record of a CT-e (type 'C' cancelled, 'G' denied): the moment and the situation.
-- No commit: the caller's unit decides.
create or replace function pkg_cte.cancelar_cte(p_id_cte double precision, p_data timestamp, p_tipo varchar)
returns void
language plpgsql as $$
begin
  if p_tipo not in ('C', 'G') then
    raise exception 'Tipo de cancelamento de CTe inválido: %.', p_tipo;
  end if;
  update orbek_fis.cte set situacao = p_tipo, data_cancelamento = p_data where id_cte = p_id_cte;
  if not found then
    raise exception 'CTe % não encontrado.', p_id_cte;
  end if;
end $$;

-- A company in the simplified tax regime sends its CT-e without an ICMS group (indSN 1).
alter table orbek_fis.empresa add column if not exists icms_simples_nacional double precision default 0;
