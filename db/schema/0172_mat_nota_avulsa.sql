-- Stand-alone outgoing notes (origem 'M'): the columns their record form writes and reads, the
-- category, parameter and register columns that decide their numbering and checks before saving.

alter table orbek_mat.nota_saida
  add column if not exists prorrogacao_vencimento     double precision default 0,
  add column if not exists sequencial_pdv             double precision,
  add column if not exists id_cupom                   double precision,
  add column if not exists numero_cupom_fiscal        double precision,
  add column if not exists data_emissao_cupom_fiscal  timestamp(0),
  add column if not exists id_nota_fiscal_referencia  double precision,
  add column if not exists codigo_atividade_servico   varchar(20),
  add column if not exists id_pesagem                 double precision,
  add column if not exists sequencial_porto           double precision,
  add column if not exists valor_icms_st              double precision;
create index if not exists nota_saida_origem_empresa on orbek_mat.nota_saida (codigo_empresa, origem, data_emissao);
create index if not exists nota_entrada_numeracao on orbek_mat.nota_entrada (codigo_empresa, serie, nota_entrada);

-- Divergences found when a stand-alone note is closed (a note with one is derived 'D').
create sequence if not exists orbek_mat.sq_nota_saida_divergencia;
create table if not exists orbek_mat.nota_saida_divergencia (
  id_nota_saida_divergencia double precision primary key default nextval('orbek_mat.sq_nota_saida_divergencia'),
  sequencial_nota_saida     double precision not null references orbek_mat.nota_saida on delete cascade,
  descricao                 varchar(4000)
);
create index if not exists nota_saida_divergencia_nota on orbek_mat.nota_saida_divergencia (sequencial_nota_saida);

-- Transfers between companies that gave rise to an outgoing note.
create table if not exists orbek_mat.transferencia (
  sequencial_transferencia double precision primary key,
  sequencial_nota_saida    double precision
);
create index if not exists transferencia_nota on orbek_mat.transferencia (sequencial_nota_saida);

-- What an order category says of the stand-alone notes typed under it: permite_nota_avulsa 1 may
-- be used; permissao_empresa 1 only for the companies in categoria_pedido_empresa; especie/serie
-- of documents without fiscal value (gera_doc_sem_validade_fiscal 1); a specific electronic
-- series (utiliza_serie_especifica 1); the kind of note (service, producer, complement, coupon,
-- ICMS transfer) and operacao 'V' for sales.
alter table orbek_ven.categoria_pedido
  add column if not exists permite_nota_avulsa           double precision default 0,
  add column if not exists permissao_empresa             double precision default 0,
  add column if not exists especie                       varchar(5),
  add column if not exists serie                         varchar(5),
  add column if not exists gera_doc_sem_validade_fiscal  double precision default 0,
  add column if not exists utiliza_serie_especifica      double precision default 0,
  add column if not exists serie_especifica              varchar(5),
  add column if not exists especie_especifica            varchar(5),
  add column if not exists nota_servico_eletronica       double precision default 0,
  add column if not exists nfe_produtor_rural            double precision default 0,
  add column if not exists operacao                      varchar(1),
  add column if not exists sub_operacao                  varchar(5),
  add column if not exists nota_complemento              double precision default 0,
  add column if not exists cupom_fiscal_referenciado     double precision default 0,
  add column if not exists informar_ref_nfe              double precision default 0,
  add column if not exists obrigatorio_titulo_receber    double precision default 0,
  add column if not exists nota_transferencia_icms       double precision default 0,
  add column if not exists nfe_transmitida_fora_sistema  double precision default 0,
  add column if not exists informar_os_terceiro          double precision default 0;

create table if not exists orbek_ven.categoria_pedido_empresa (
  sequencial_categoria_pedido double precision not null references orbek_ven.categoria_pedido on delete cascade,
  codigo_empresa              double precision not null,
  primary key (sequencial_categoria_pedido, codigo_empresa)
);

-- Sales parameters of the outgoing notes: species and series of the company's notes (electronic
-- service notes and producer notes have their own).
alter table orbek_ven.parametros
  add column if not exists especie                         varchar(5),
  add column if not exists serie                           varchar(5),
  add column if not exists especie_nfse                    varchar(5),
  add column if not exists serie_nfse                      varchar(5),
  add column if not exists especie_nfe_sai_produtor_rural  varchar(5),
  add column if not exists serie_nfe_sai_produtor_rural    varchar(5),
  add column if not exists exibir_pedido_nota_avulsa       double precision default 0,
  add column if not exists utiliza_selo_fiscal             double precision default 0,
  add column if not exists imprime_frete_nota              double precision default 0,
  add column if not exists percentual_base                 double precision,
  add column if not exists versao_xml_nfe                  varchar(10);

-- Sales orders as a stand-alone note refers to them (number per company, situation, loading list).
alter table orbek_ven.pedido
  add column if not exists numero_pedido       varchar(20),
  add column if not exists codigo_empresa      double precision,
  add column if not exists situacao            varchar(1),
  add column if not exists data_emissao        timestamp(0),
  add column if not exists sequencial_romaneio double precision;
create index if not exists pedido_numero on orbek_ven.pedido (codigo_empresa, numero_pedido);

-- Blocking history of a client ('B' blocked); the latest row tells the client's state.
create table if not exists orbek_fin.historico_bloqueio_cliente (
  id_historico_bloqueio double precision primary key,
  codigo_cliente        double precision not null,
  data                  timestamp(0) not null,
  tipo                  varchar(1)
);
create index if not exists historico_bloqueio_cliente_cliente on orbek_fin.historico_bloqueio_cliente (codigo_cliente);

-- Origin of a collection instruction: 'M' typed by a user, 'A' made automatically with the title.
alter table orbek_fin.instrucao_titulo add column if not exists origem varchar(1);

-- incide_iss 1: the company's services bear ISS (the note totals read it).
alter table orbek_fis.empresa add column if not exists incide_iss double precision default 0;
-- valida_cfop 1: the natures of the document model's items are checked against the note's kind.
alter table orbek_fis.modelo_documento_efd add column if not exists valida_cfop double precision default 0;
