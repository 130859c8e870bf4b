-- The settlement record: the settlement's own columns, the entry categories and SEFAZ payment means
-- of its note, the numbering of the plant's own notes, occurrences, devolution lines, the operation
-- natures of the categories, the SIGSIF slaughter assessments and the advance work table.

-- ---- The settlement row ----

alter table orbek_pec.acerto
  add column if not exists data                         timestamp(0),
  add column if not exists usuario                      varchar(128),
  add column if not exists id_propriedade_rural         double precision,
  add column if not exists icms_origem                  double precision,
  add column if not exists icms_origem_frete            double precision,
  add column if not exists aliquota_fundepec            double precision,
  add column if not exists valor_fundesa                double precision,
  add column if not exists aliquota_fundeinfra          double precision,
  add column if not exists valor_bonus_fidelidade       double precision,
  add column if not exists valor_bonus_qualidade        double precision,
  add column if not exists bonus_fidelidade             double precision,
  add column if not exists bonus_qualidade              double precision,
  add column if not exists valor_incentivo              double precision default 0,
  add column if not exists adiantamento_compra          double precision,
  add column if not exists sequencial_nota_complemento  double precision,
  add column if not exists seq_nota_saida_devolucao     double precision,
  add column if not exists seq_nota_entrada_devolucao   double precision,
  add column if not exists acerto_pessoa_juridica       double precision default 0,
  add column if not exists nota_fiscal_produtor         double precision,
  add column if not exists id_nota_fiscal_produtor      double precision,
  add column if not exists data_icms                    timestamp(0),
  add column if not exists cidade_icms                  varchar(100),
  add column if not exists especie_icms                 varchar(10),
  add column if not exists documento_icms               varchar(30),
  add column if not exists serie_icms                   varchar(5),
  add column if not exists sequencial_categoria_entrada double precision,
  add column if not exists devolucao_financeira         varchar(2),
  add column if not exists subtotaliza                  double precision default 0;

-- The notes of a settlement: tipo_nota "F" marks the settlement's own entry note among them;
-- categoria_nota_propria the category its own note was generated with.
alter table orbek_pec.acerto_nota_fiscal
  add column if not exists categoria_nota_propria double precision;

-- A payment-form line made for a devolution occurrence (its title is not the settlement's own).
alter table orbek_pec.acerto_forma_pagamento
  add column if not exists id_historico_ocorrencia_dev double precision;

-- ---- Incoming and outgoing notes ----

-- The number of an entry note is nota_entrada (with serie and especie); origem "F" settlement
-- note, "D" devolution, others from elsewhere. Observations, category, SEFAZ payment means and
-- the note a complement note refers to (nota_complemento / serie_complemento).
alter table orbek_mat.nota_entrada
  add column if not exists especie                      varchar(5),
  add column if not exists origem                       varchar(1),
  add column if not exists observacoes                  varchar(4000),
  add column if not exists observacoes_adicionais       varchar(4000),
  add column if not exists sequencial_categoria_entrada double precision,
  add column if not exists forma_pgto_sefaz             varchar(2),
  add column if not exists desc_meio_pagamento_sefaz    varchar(100),
  add column if not exists nota_complemento             double precision,
  add column if not exists serie_complemento            varchar(5),
  add column if not exists acerto_pessoa_juridica       double precision;
create index if not exists nota_entrada_numeracao on orbek_mat.nota_entrada (codigo_empresa, serie, nota_entrada);

-- Outgoing notes share the raw-material series with the entry notes.
alter table orbek_mat.nota_saida
  add column if not exists codigo_empresa double precision,
  add column if not exists nota_saida     double precision,
  add column if not exists serie          varchar(5),
  add column if not exists especie        varchar(5),
  add column if not exists situacao       varchar(1),
  add column if not exists sequencial_categoria_pedido double precision,
  add column if not exists data_emissao   timestamp(0),
  add column if not exists data_saida     timestamp(0),
  add column if not exists valor_total    double precision;
create index if not exists nota_saida_numeracao on orbek_mat.nota_saida (codigo_empresa, serie, nota_saida);

-- Categories of incoming notes: visibilidade "F" offered on the settlement record;
-- imprime_nota_devolucao 1 the category may print notes; contabilizar 1 numbered by the plant;
-- the SEFAZ payment means its notes take.
create table if not exists orbek_mat.categoria_nota_entrada (
  sequencial_categoria_entrada double precision primary key,
  descricao                    varchar(100) not null,
  visibilidade                 varchar(1),
  imprime_nota_devolucao       double precision default 0,
  contabilizar                 double precision default 0,
  forma_pgto_sefaz             varchar(2),
  desc_meio_pagamento_sefaz    varchar(100)
);
-- Whether the category's notes update stock ("S"/"N") and the movement type that reverses them.
alter table orbek_mat.categoria_nota_entrada
  add column if not exists atualiza_estoque_entrada       varchar(1),
  add column if not exists tipo_movimentacao_cancelamento double precision;

-- Whether a company's notes of a category generate payable titles (gera_financeiro 1).
create table if not exists orbek_pec.parametros_natureza_operacao (
  codigo_empresa               double precision not null,
  sequencial_categoria_entrada double precision not null,
  gera_financeiro              double precision default 1,
  primary key (codigo_empresa, sequencial_categoria_entrada)
);

-- SEFAZ payment means of electronic notes (the tax authority's table).
create or replace view orbek_fin.v_meio_pagamento_nfe as
  select v.codigo::varchar(2) as codigo, v.descricao::varchar(60) as descricao
    from (values ('01', 'Dinheiro'), ('02', 'Cheque'), ('03', 'Cartão de Crédito'), ('04', 'Cartão de Débito'),
                 ('05', 'Crédito Loja'), ('10', 'Vale Alimentação'), ('11', 'Vale Refeição'),
                 ('12', 'Vale Presente'), ('13', 'Vale Combustível'), ('15', 'Boleto Bancário'),
                 ('16', 'Depósito Bancário'), ('17', 'Pagamento Instantâneo (PIX)'),
                 ('18', 'Transferência bancária, Carteira Digital'), ('19', 'Programa de fidelidade'),
                 ('90', 'Sem pagamento'), ('99', 'Outros')) as v(codigo, descricao);

-- Sales parameters of a company: electronic notes (utiliza_nfe 1; identificacao_ambiente_nfe 1
-- production, 2 homologation; tipo_emissor) and the numbering of raw-material notes
-- (controla_numeracao_nota 0: the plant does not number its notes; their series and species).
create table if not exists orbek_ven.parametros (
  codigo_empresa             double precision primary key references orbek_fis.empresa,
  utiliza_nfe                double precision default 0,
  identificacao_ambiente_nfe double precision default 2,
  tipo_emissor               double precision default 0,
  controla_numeracao_nota    double precision default 0,
  serie_materia_prima        varchar(5),
  especie_materia_prima      varchar(5)
);
-- nao_enviar_transp_op_intermun 1: the note names its vehicle and trailer only for operations
-- inside the issuer's town, its state, or abroad.
alter table orbek_ven.parametros add column if not exists nao_enviar_transp_op_intermun double precision default 0;

-- Last electronic-note number of a company by kind ("NE" entry notes, "DEM" devolution exit
-- notes, "NS"/"NSP"/"NFS" stand-alone outgoing, producer and service notes, "S:<series>:<species>"
-- a category's specific series), taken by orbek_mat.gerar_numero_nfe.
create table if not exists orbek_mat.numeracao_nfe (
  codigo_empresa double precision not null,
  tipo           varchar(30) not null,
  ultimo_numero  double precision not null default 0,
  primary key (codigo_empresa, tipo)
);

-- Document settings of the incoming notes of a company: the mask of the note number.
create table if not exists orbek_mat.nota_entrada_parametros (
  codigo_empresa            double precision primary key references orbek_fis.empresa,
  mascara_numero_documento  varchar(30)
);

-- ---- Settlement parameters ----

-- serie: the purchase series of settlement notes; categoria_a_prazo: the default entry category;
-- data_entrada_inferior_saida 1: the entry date is the day before the emission; the funds' rates.
alter table orbek_pec.parametros
  add column if not exists serie                         varchar(5),
  add column if not exists categoria_a_prazo             double precision,
  add column if not exists data_entrada_inferior_saida   double precision default 0,
  add column if not exists forma_calculo_vencimento      varchar(1),
  add column if not exists descontar_fundeinfra          double precision default 0,
  add column if not exists descontar_fundepec            double precision default 1,
  add column if not exists aliquota_fundepec             double precision,
  add column if not exists aliquota_fundeinfra           double precision,
  add column if not exists permite_alterar_titulos_fat   double precision default 0;

-- How Funrural falls on a rancher: "R" by the company's rates, otherwise his own rate.
alter table orbek_pec.pecuarista
  add column if not exists incidencia_funrural varchar(1),
  add column if not exists aliquota_funrural   double precision;

-- The employee's right to change the rancher bonus programme of an order.
alter table orbek_rh.funcionario add column if not exists alterar_programa_bonus double precision default 0;

-- ---- Occurrences and devolutions of a settlement ----

-- Occurrence catalogue: tipo "D" debit, "C" credit; gera_nota_complemento 1 calls for a complement
-- note.
create table if not exists orbek_pec.ocorrencia (
  codigo_ocorrencia     double precision primary key,
  descricao             varchar(100) not null,
  tipo                  varchar(1),
  gera_nota_complemento double precision default 0
);

create table if not exists orbek_pec.ocorrencia_acerto (
  id_ocorrencia_acerto double precision primary key,
  id_acerto            double precision not null references orbek_pec.acerto on delete cascade,
  codigo_ocorrencia    double precision not null references orbek_pec.ocorrencia,
  valor                double precision
);
create index if not exists ocorrencia_acerto_acerto on orbek_pec.ocorrencia_acerto (id_acerto);

-- Devolution lines of a settlement: tipo "C" by head count, "V" by value.
create table if not exists orbek_pec.acerto_devolucao (
  id_acerto_devolucao double precision primary key,
  id_acerto           double precision not null references orbek_pec.acerto on delete cascade,
  tipo                varchar(1),
  id_especie_gado     double precision,
  quantidade          double precision,
  valor_unitario      double precision,
  valor_total         double precision
);
create index if not exists acerto_devolucao_acerto on orbek_pec.acerto_devolucao (id_acerto);

-- Notes of a settlement that were cancelled and replaced (incoming or outgoing).
create table if not exists orbek_pec.acerto_nota_cancelada (
  id_acerto               double precision not null references orbek_pec.acerto on delete cascade,
  sequencial_nota_entrada double precision,
  sequencial_nota_saida   double precision
);
create index if not exists acerto_nota_cancelada_acerto on orbek_pec.acerto_nota_cancelada (id_acerto);

-- Electronic notes: issuer flag (0 own note), creation stamp.
alter table orbek_nfe.nota_fiscal
  add column if not exists emitente        double precision,
  add column if not exists usuario_criacao varchar(128),
  add column if not exists data_criacao    timestamp(0);

-- ---- SIGSIF slaughter assessments ----

-- The daily SIGSIF assessment of the slaughter (situacao "A" open) and the lots it lists.
create table if not exists orbek_pcp.sigsif_apuracao_abate (
  id_sigsif_apuracao_abate double precision primary key,
  data_abate               timestamp(0) not null,
  fechamento_data          timestamp(0),
  situacao                 varchar(1)
);
create index if not exists sigsif_apuracao_abate_data on orbek_pcp.sigsif_apuracao_abate (data_abate);
create table if not exists orbek_pcp.sigsif_apuracao_abate_lote (
  id_sigsif_apuracao_abate double precision not null references orbek_pcp.sigsif_apuracao_abate on delete cascade,
  id_lote_abate            double precision not null,
  primary key (id_sigsif_apuracao_abate, id_lote_abate)
);

-- ---- Advance work table ----

-- The advances chosen for an order's entry note. The rows belong to the database session that
-- wrote them (as the IN-lists): the view shows, takes and deletes only the session's rows, so two
-- sessions settling at once never see or clear each other's choice.
create table if not exists orbek_pec.temp_adiantamento_nota_entrada_sessao (
  sessao                      varchar(40) not null default orbek.id_sessao(),
  id_ordem_compra_gado        double precision,
  codigo_empenho              double precision,
  valor                       double precision,
  tipo                        varchar(30),
  id_adiantamento_compra_gado double precision,
  titulo_pagar                double precision default 0
);
create index if not exists temp_adiantamento_nota_entrada_sessao_chave
  on orbek_pec.temp_adiantamento_nota_entrada_sessao (sessao, id_ordem_compra_gado);
create or replace view orbek_pec.temp_adiantamento_nota_entrada as
  select id_ordem_compra_gado, codigo_empenho, valor, tipo, id_adiantamento_compra_gado, titulo_pagar
    from orbek_pec.temp_adiantamento_nota_entrada_sessao
   where sessao = orbek.id_sessao();
