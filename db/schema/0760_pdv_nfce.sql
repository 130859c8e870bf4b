-- What the point-of-sale calls of the electronic-document manager read before a coupon is issued:
-- the document-manager settings of each company for its terminals, the series of the notes a
-- terminal issues, and the batch-number sources of NFC-e and NF-e sends.

-- The document-manager settings the terminals of a company use: where the manager listens, the
-- login of the company's group (the password is read only through orbek_pdv.senha_edoc_pdv), the
-- answer delimiter, the contingency reasons offered and the XML versions of NFC-e and NF-e.
create table if not exists orbek_pdv.parametros (
  codigo_empresa            double precision primary key,
  edoc_usuario              varchar(100),
  edoc_host                 varchar(200),
  edoc_porta                varchar(10),
  edoc_grupo                varchar(100),
  edoc_senha                varchar(100),
  edoc_serie_scan           varchar(5),
  edoc_motivos_contingencia varchar(2000),
  edoc_delimitador          varchar(5),
  versao_xml_nfce           varchar(10),
  versao_xml                varchar(10),
  impressoras_edoc          varchar(2000)
);

-- The sale settings of a company: the series of the NF-e issued from a coupon.
create table if not exists orbek_pdv.parametros_venda (
  codigo_empresa double precision primary key,
  serie          varchar(3)
);

-- Batch numbers of the sends: one source per kind of document.
create sequence if not exists orbek_pdv.sq_numero_lote_nfce;
create sequence if not exists orbek_pdv.sq_numero_lote_nfe;

-- The document-manager password of a company's terminals, for a plant login that may use the
-- company (the point-of-sale host's session need not have chosen it as its current company).
create or replace function orbek_pdv.senha_edoc_pdv(p_codigo_empresa double precision) returns varchar
language plpgsql stable security definer set search_path = pg_catalog, pg_temp as $$
begin
  if not pg_has_role(session_user, 'orbek_user', 'member') then
    raise exception 'Usuário % sem permissão para ler a senha do serviço de documentos eletrônicos.',
      upper(session_user) using errcode = '42501';
  end if;
  if orbek.permissao_empresa(p_codigo_empresa) <> 1 then
    raise exception 'Usuário % sem permissão para a empresa %!', upper(session_user), p_codigo_empresa
      using errcode = '42501';
  end if;
  return (select p.edoc_senha from orbek_pdv.parametros p where p.codigo_empresa = p_codigo_empresa);
end $$;
revoke all on function orbek_pdv.senha_edoc_pdv(double precision) from public;
grant execute on function orbek_pdv.senha_edoc_pdv(double precision) to orbek_user;

-- ---- Coupons ----
-- What the point-of-sale calls read and write on a coupon besides what the coupon search reads:
-- its key and emission type, the e-mail of the consumer, the TX2 text sent, the authority's
-- protocol, dates and returned XML, the cancellation, and the off-line contingency flags.
alter table orbek_pdv.cupom add column if not exists chave_acesso varchar(44);
alter table orbek_pdv.cupom add column if not exists senha_chave_acesso varchar(8);
alter table orbek_pdv.cupom add column if not exists tipo_emissao_nfce double precision default 1;
alter table orbek_pdv.cupom add column if not exists email varchar(200);
alter table orbek_pdv.cupom add column if not exists txt2 text;
alter table orbek_pdv.cupom add column if not exists numero_protocolo varchar(20);
alter table orbek_pdv.cupom add column if not exists data_autorizacao timestamp(0);
alter table orbek_pdv.cupom add column if not exists xml_sefaz text;
alter table orbek_pdv.cupom add column if not exists retorno_sefaz text;
alter table orbek_pdv.cupom add column if not exists cancelamento_data timestamp(0);
alter table orbek_pdv.cupom add column if not exists cancelamento_motivo varchar(256);
alter table orbek_pdv.cupom add column if not exists cancelamento_user varchar(128);
alter table orbek_pdv.cupom add column if not exists cancelamento_protocolo varchar(30);
alter table orbek_pdv.cupom add column if not exists situacao_ws_offline varchar(1);
alter table orbek_pdv.cupom add column if not exists resolver_contingencia_offline double precision default 0;
alter table orbek_pdv.cupom add column if not exists situacao_cupom_ignorado varchar(1);
alter table orbek_pdv.cupom add column if not exists criacao_user varchar(128);
alter table orbek_pdv.cupom add column if not exists id_transmitido double precision;

-- The description of a coupon's situation code (the code itself for one it does not know).
create or replace function orbek_pdv.descricao_situacao(p_situacao varchar) returns varchar
language sql immutable as $$
  select case p_situacao
           when 'D' then 'Em Digitação'
           when 'P' then 'Processamento'
           when 'A' then 'Autorizada'
           when 'G' then 'Denegada'
           when 'C' then 'Cancelada'
           when 'B' then 'Não Transmitido'
           when 'I' then 'Ignorado'
           else p_situacao
         end
$$;
alter table orbek_pdv.cupom add column if not exists log_operacao_venda text;
alter table orbek_pdv.cupom add column if not exists log_operacao_envio text;
alter table orbek_pdv.cupom add column if not exists criacao_data timestamp(0);

-- The cash closings of a terminal: a coupon created before a closing of its terminal can no
-- longer be cancelled.
create table if not exists orbek_pdv.fechamento_caixa (
  id_fechamento_caixa double precision primary key,
  sequencial_pdv      double precision not null,
  data_fechamento     timestamp(0) not null
);
create index if not exists fechamento_caixa_pdv on orbek_pdv.fechamento_caixa (sequencial_pdv, data_fechamento);
