-- Collection instructions of receivable titles: the catalogue, who may give each instruction, the
-- instructions given to titles with their remittance and return, the follow-up comments and the
-- cooperative's observation rows of a title, the collection users of the sales parameters, the
-- goods returns the instructions are linked to and the loading lists of the closed-folders search.

alter table orbek_fin.instrucao_cobranca
  add column if not exists complemento            double precision default 0,
  add column if not exists gera_remessa           double precision default 0,
  add column if not exists visivel_titulo_receber double precision default 1,
  add column if not exists necessita_aprovacao    double precision default 0;

-- The logins allowed to give an instruction; an instruction without rows here is open to every login.
create table if not exists orbek_fin.instrucao_cobranca_usuario (
  codigo_instrucao_cobranca double precision not null,
  usuario                   varchar(128) not null,
  primary key (codigo_instrucao_cobranca, usuario)
);

-- Remittances and returns that carried the instructions to and from the bank.
create table if not exists orbek_fin.remessa (
  sequencial_remessa double precision primary key,
  numero_remessa     double precision,
  data_remessa       timestamp(0)
);
create table if not exists orbek_fin.retorno (
  sequencial_retorno double precision primary key,
  data_retorno       timestamp(0)
);

alter table orbek_fin.instrucao_titulo
  add column if not exists usuario                 double precision,
  add column if not exists usuario_criacao         varchar(128),
  add column if not exists data_criacao            timestamp(0) default localtimestamp(0),
  add column if not exists complemento             varchar(30),
  add column if not exists observacao              varchar(1024),
  add column if not exists seq_conta_corrente      double precision,
  add column if not exists situacao_aprovacao      varchar(1),
  add column if not exists id_boletim_ocorrencia_dev double precision,
  add column if not exists sequencial_remessa      double precision,
  add column if not exists sequencial_retorno      double precision,
  add column if not exists valor_anterior          varchar(60);

-- Approval marks ("V" seen, "A" approved) of an instruction live beside the payable titles' ones.
alter table orbek_fin.titulo_pagar_aprovacao
  add column if not exists sequencial_instrucao_receber double precision;

-- Follow-up comments of a title.
create sequence if not exists orbek_fin.sq_comentario_titulo_receber;
create table if not exists orbek_fin.comentario_titulo_receber (
  id_comentario_titulo_receber double precision primary key,
  sequencial_titulo_receber    double precision not null,
  data_ocorrencia              timestamp(0),
  data_prox_ocorrencia         timestamp(0),
  comentario                   text,
  usuario                      varchar(128),
  id_ocorrencia_titulo_receber double precision,
  sequencial_cheque_pre        double precision
);
create index if not exists comentario_titulo_receber_titulo on orbek_fin.comentario_titulo_receber (sequencial_titulo_receber);

-- Delivery lines of a cooperative (day, note, series, value as typed).
create sequence if not exists orbek_fin.sq_titulo_receber_observacao;
create table if not exists orbek_fin.titulo_receber_observacao (
  id_titulo_receber_observacao double precision primary key,
  sequencial_titulo_receber    double precision not null,
  observacao1                  varchar(20),
  observacao2                  varchar(20),
  observacao3                  varchar(10),
  observacao4                  varchar(20)
);
create index if not exists titulo_receber_observacao_titulo on orbek_fin.titulo_receber_observacao (sequencial_titulo_receber);

-- Comment deletion switches of the sales parameters and the company's collection users.
alter table orbek_ven.parametros
  add column if not exists bo_permite_usuario_excluir double precision default 0,
  add column if not exists bo_permite_outros_excluir  double precision default 0;
create table if not exists orbek_ven.parametros_usuario_cobranca (
  codigo_empresa double precision not null,
  usuario        varchar(128) not null,
  primary key (codigo_empresa, usuario)
);

-- The employee right to delete instructions.
alter table orbek_rh.funcionario add column if not exists permite_excluir_instrucoes double precision default 1;

-- The company's instruction ceiling and the instructions a goods return gives.
alter table orbek_fin.parametros
  add column if not exists codigo_instrucao_cobranca     double precision,
  add column if not exists codigo_instrucao_parcial      double precision,
  add column if not exists codigo_instrucao_integral     double precision,
  add column if not exists instrucao_parcial_deposito    double precision,
  add column if not exists instrucao_integral_deposito   double precision,
  add column if not exists classificacao_sem_envio       double precision,
  add column if not exists classificacao_com_envio       double precision,
  add column if not exists devolucao_outra_venda_c_envio double precision,
  add column if not exists devolucao_outra_venda_s_envio double precision;

alter table orbek_fin.especie_cobranca add column if not exists cobranca_eletronica double precision default 0;
alter table orbek_fin.especie_titulo add column if not exists remessa_bancaria double precision default 0;

-- Goods returns and the instructions each one gave.
create table if not exists orbek_ven.devolucao_pedido (
  id_devolucao_pedido double precision primary key,
  sequencial_pedido   double precision
);
create table if not exists orbek_ven.devolucao_pedido_instrucao (
  id_devolucao_pedido          double precision not null,
  sequencial_instrucao_receber double precision not null,
  primary key (id_devolucao_pedido, sequencial_instrucao_receber)
);

-- Loading lists and their orders.
create table if not exists orbek_ven.romaneio (
  sequencial_romaneio double precision primary key,
  data_baixa          timestamp(0)
);
-- A loading list opened for the orders of a goods return: company, creation and departure,
-- region, the user who saw it, its remarks and transport, released at once.
alter table orbek_ven.romaneio
  add column if not exists codigo_empresa            double precision,
  add column if not exists data                      timestamp(0),
  add column if not exists data_saida                timestamp(0),
  add column if not exists sequencial_regiao_venda   double precision,
  add column if not exists usuario_visto             varchar(30),
  add column if not exists observacoes               varchar(2000),
  add column if not exists placa_veiculo             varchar(10),
  add column if not exists numero_lacre              varchar(30),
  add column if not exists sequencial_transportadora double precision,
  add column if not exists liberado                  double precision default 0;
create table if not exists orbek_ven.item_romaneio (
  sequencial_romaneio double precision not null,
  sequencial_pedido   double precision not null,
  primary key (sequencial_romaneio, sequencial_pedido)
);
-- What the invoiced-notes screen reads of a loading list: the number of its orders sold through
-- marchant representatives, its distribution mode ("C" lots distributed to the orders), its freight
-- mode and its carrier; an item of the list may name the outgoing note invoiced for its order.
alter table orbek_ven.romaneio
  add column if not exists marchant                  double precision default 0,
  add column if not exists distribuir                varchar(1),
  add column if not exists frete                     varchar(1),
  add column if not exists sequencial_transportadora double precision;
-- The trailer that goes with the list's vehicle (orbek_fro.equipamento) and, for a cargo
-- transshipped, the master loading list whose trailer carries it.
alter table orbek_ven.romaneio
  add column if not exists codigo_reboque             double precision,
  add column if not exists sequencial_romaneio_mestre double precision;
alter table orbek_ven.item_romaneio
  add column if not exists sequencial_nota_saida double precision;
