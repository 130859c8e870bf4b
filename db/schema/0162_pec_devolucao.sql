-- Devolution lines of a settlement and the devolution notes they drive: the parameters of the
-- devolution notes, the outgoing note's columns and items, the species groups and the document
-- models the notes grid shows.

create sequence if not exists orbek_pec.sq_acerto_devolucao start with 100000;
create sequence if not exists orbek_mat.sq_nota_saida start with 100000;
create sequence if not exists orbek_mat.sq_item_nota_servico start with 100000;
create sequence if not exists orbek_fis.sq_tributacao_saida start with 100000;

-- Settlement parameters of the devolution notes (categories, operation natures, destination of a
-- legal entity's note, emission purpose of a value devolution).
alter table orbek_pec.parametros
  add column if not exists categoria_devolucao_entrada  double precision,
  add column if not exists categoria_devolucao_saida    double precision,
  add column if not exists natureza_dev_dentro_estado   double precision,
  add column if not exists natureza_dev_fora_estado     double precision,
  add column if not exists destinatario_nf_devolucao_pj varchar(1),
  add column if not exists finalidade_emissao_dev_valor double precision;

-- Sales parameters: the series of the devolution of incoming notes.
alter table orbek_ven.parametros
  add column if not exists serie_devolucao_entrada varchar(5);

-- Financial treatments of a devolution the company offers.
alter table orbek_mat.parametro_materiais
  add column if not exists gerar_ocorrencia double precision default 0;

-- Document models of the fiscal books (EFD) and the model of each category.
create table if not exists orbek_fis.modelo_documento_efd (
  id_modelo_documento_efd double precision primary key,
  codigo                  varchar(5) not null,
  descricao               varchar(100)
);
alter table orbek_ven.categoria_pedido
  add column if not exists id_modelo_documento_efd double precision;
alter table orbek_mat.categoria_nota_entrada
  add column if not exists id_modelo_documento_efd double precision;
alter table orbek_nfe.nota_fiscal
  add column if not exists id_modelo_documento_efd double precision;

-- Species groups: the volume species of a note and the fiscal classification of its items; the
-- description of a group names the cattle in the prints and the price-list calculation.
create table if not exists orbek_pec.grupo_especie (
  id_grupo_especie        double precision primary key,
  descricao               varchar(100) not null,
  id_classificacao_fiscal double precision,
  icms_diferido           double precision default 0
);
alter table orbek_pec.especie_gado add column if not exists id_grupo_especie double precision
  references orbek_pec.grupo_especie;

-- Tax data of a settlement note's species items that devolution items copy.
alter table orbek_pec.item_especie_nota
  add column if not exists situacao_tributaria_icms varchar(5),
  add column if not exists codigo_natureza_operacao double precision;

-- Items of an entry devolution note.
alter table orbek_pec.item_descricao_nota
  add column if not exists codigo_natureza_operacao double precision,
  add column if not exists situacao_tributaria_icms varchar(5),
  add column if not exists id_especie_gado          double precision,
  add column if not exists icms_diferido            double precision,
  add column if not exists aliquota_ipi_nfe         double precision default 0;

-- Outgoing notes: the columns of an exit devolution note.
alter table orbek_mat.nota_saida
  add column if not exists sequencial_lancamento          double precision,
  add column if not exists sequencial_pedido              double precision,
  add column if not exists codigo_fornecedor              double precision,
  add column if not exists total_produtos                 double precision,
  add column if not exists observacoes                    varchar(4000),
  add column if not exists desconto                       double precision,
  add column if not exists frete                          double precision,
  add column if not exists despesas_acessorias            double precision,
  add column if not exists observacoes_livros_fiscais     varchar(4000),
  add column if not exists observacoes_corpo              varchar(4000),
  add column if not exists observacoes_adicionais         varchar(4000),
  add column if not exists quantidade_volumes             double precision,
  add column if not exists especie_volumes                varchar(60),
  add column if not exists marca                          varchar(60),
  add column if not exists desconto_valor                 double precision,
  add column if not exists tipo_frete                     varchar(1),
  add column if not exists sequencial_tipo_transferencia  double precision,
  add column if not exists numero_livros                  double precision,
  add column if not exists codigo_empresa_origem          double precision,
  add column if not exists sequencial_display             double precision,
  add column if not exists data_cancelamento              timestamp(0),
  add column if not exists sequencial_transportadora      double precision,
  add column if not exists usuario_cancelamento           varchar(30),
  add column if not exists peso_bruto                     double precision,
  add column if not exists peso_liquido                   double precision,
  add column if not exists origem                         varchar(1),
  add column if not exists placa_veiculo                  varchar(10),
  add column if not exists uf                             varchar(2),
  add column if not exists id_propriedade_rural           double precision,
  add column if not exists nota_manual                    double precision,
  add column if not exists valor_ipi                      double precision,
  add column if not exists selo_fiscal                    varchar(60),
  add column if not exists aliquota_frete                 double precision,
  add column if not exists id_especie_cobranca            double precision,
  add column if not exists numero_complemento             double precision,
  add column if not exists codigo_indice                  double precision,
  add column if not exists valor_icms_frete               double precision,
  add column if not exists usuario_cartacorrecao          varchar(30),
  add column if not exists data_impressao_cartacorrecao   timestamp(0),
  add column if not exists chave_acesso_nfe               varchar(44),
  add column if not exists uf_placa                       varchar(2),
  add column if not exists finalidade_emissao             double precision;

-- Items of an outgoing (service) note.
create table if not exists orbek_mat.item_nota_servico (
  sequencial_item_nota_servico  double precision primary key,
  sequencial_nota_saida         double precision not null,
  descricao                     varchar(4000),
  quantidade                    double precision,
  valor_unitario                double precision,
  valor_total                   double precision,
  inss                          double precision,
  irrf                          double precision,
  ipi                           double precision,
  icms                          double precision,
  peso                          double precision,
  codigo_unidade_medida         varchar(6),
  codigo_situacao_tributaria    varchar(5),
  situacao_tributaria_icms      varchar(5),
  situacao_tributaria_ipi       varchar(5),
  reducao_base_icms             double precision,
  desconto_percentual           double precision,
  desconto_valor                double precision,
  ipi_valor                     double precision,
  iss                           double precision,
  csll                          double precision,
  tipo                          varchar(1),
  codigo_natureza_operacao      double precision,
  situacao_tributaria_pis       varchar(5),
  situacao_tributaria_cofins    varchar(5),
  aliquota_percentual_pis       double precision,
  aliquota_percentual_cofins    double precision,
  codigo_tipo_credito_piscofins varchar(5),
  codigo_base_credito_piscofins varchar(5),
  cred_presumido_piscofins      double precision,
  id_especie_gado               double precision,
  codigo_ncm                    varchar(10),
  item_fechado                  double precision,
  tipo_devolucao                varchar(1),
  icms_diferido                 double precision,
  base_icms                     double precision,
  valor_icms                    double precision
);
create index if not exists item_nota_servico_nota on orbek_mat.item_nota_servico (sequencial_nota_saida);
-- The columns a stand-alone note's item form writes (taxes, assets, fuel, mono-phase ICMS, DIFAL).
alter table orbek_mat.item_nota_servico
  add column if not exists codigo_produto                  varchar(30),
  add column if not exists sequencial_produto              double precision,
  add column if not exists valor_unitario_pauta            double precision,
  add column if not exists id_bem                          double precision,
  add column if not exists id_tipo_baixa_bem               double precision,
  add column if not exists observacao_baixa_bem            varchar(400),
  add column if not exists codigo_objeto_custo_bem         double precision,
  add column if not exists id_local_bem                    double precision,
  add column if not exists responsavel_bem                 varchar(100),
  add column if not exists observacao_local_bem            varchar(400),
  add column if not exists codigo_material                 double precision,
  add column if not exists base_calculo_icms               double precision,
  add column if not exists aliquota_icms_nfe               double precision,
  add column if not exists valor_icms_nfe                  double precision,
  add column if not exists base_calculo_ipi                double precision,
  add column if not exists aliquota_ipi_nfe                double precision,
  add column if not exists valor_ipi_nfe                   double precision,
  add column if not exists base_calculo_icms_st            double precision,
  add column if not exists valor_icms_st                   double precision,
  add column if not exists base_calculo_pis                double precision,
  add column if not exists valor_pis_nfe                   double precision,
  add column if not exists base_calculo_cofins             double precision,
  add column if not exists valor_cofins_nfe                double precision,
  add column if not exists modalidade_icms_st              double precision,
  add column if not exists modalidade_icms                 double precision,
  add column if not exists aliquota_icms_st                double precision,
  add column if not exists reducao_base_icms_st            double precision,
  add column if not exists codigo_almoxarifado             double precision,
  add column if not exists codigo_produto_anp              varchar(20),
  add column if not exists uf_consumo                      varchar(2),
  add column if not exists despesas_acessorias             double precision,
  add column if not exists id_natureza_receita_pis_cofins  double precision,
  add column if not exists id_observacao_pis_cofins        double precision,
  add column if not exists base_calculo_iss                double precision,
  add column if not exists valor_iss                       double precision,
  add column if not exists iva_inciso                      varchar(20),
  add column if not exists base_calculo_icms_uf_destino    double precision,
  add column if not exists aliquota_icms_inter             double precision,
  add column if not exists aliquota_credito_presumido_mt   double precision,
  add column if not exists aliq_icms_interna_uf_destino    double precision,
  add column if not exists percentual_combate_pobreza      double precision,
  add column if not exists percentual_icms_inter_part      double precision,
  add column if not exists valor_combate_pobreza           double precision,
  add column if not exists valor_icms_inter_uf_destino     double precision,
  add column if not exists valor_icms_inter_uf_rem         double precision,
  add column if not exists aliq_int_reducao_dest_difal     double precision,
  add column if not exists numero_drawnback                varchar(30),
  add column if not exists descricao_produto_anp           varchar(200),
  add column if not exists formato_icms_st_retido          varchar(5),
  add column if not exists base_calculo_icms_st_retido     double precision,
  add column if not exists aliquota_icms_st_retido         double precision,
  add column if not exists aliquota_red_icms_st_retido     double precision,
  add column if not exists valor_icms_st_retido            double precision,
  add column if not exists aliquota_desoneracao            double precision,
  add column if not exists valor_desoneracao               double precision,
  add column if not exists operacao_st_dief                varchar(10),
  add column if not exists forma_calculo_difal             varchar(5),
  add column if not exists aliquota_credito_presumido      double precision,
  add column if not exists aliquota_retencao               double precision,
  add column if not exists cod_ajuste_credito_presumido    varchar(20),
  add column if not exists id_historico_cred_presumido     double precision,
  add column if not exists cod_ajuste_presumido_apuracao   varchar(20),
  add column if not exists motivo_desoneracao_icms         varchar(5),
  add column if not exists cod_ajuste_icms_desonerado      varchar(20),
  add column if not exists possui_resolucao_icms_sefaz     double precision,
  add column if not exists base_icms_manual                double precision,
  add column if not exists base_icms_st_manual             double precision,
  add column if not exists base_pis_manual                 double precision,
  add column if not exists base_cofins_manual              double precision,
  add column if not exists qbcmonoreten                    double precision,
  add column if not exists adremicmsreten                  double precision,
  add column if not exists vicmsmonoreten                  double precision,
  add column if not exists motredadrem                     double precision,
  add column if not exists vicmsmonoop                     double precision,
  add column if not exists vicmsmonodif                    double precision,
  add column if not exists qbcmonoret                      double precision,
  add column if not exists adremicmsret                    double precision,
  add column if not exists vicmsmonoret                    double precision,
  add column if not exists percentual_indice_mistura       double precision,
  add column if not exists percentual_destino              double precision;

-- Tax lines of an outgoing note.
create table if not exists orbek_fis.tributacao_saida (
  sequencial_tributacao_saida double precision primary key,
  sequencial_nota_saida       double precision not null,
  codigo_tipo_imposto         double precision,
  base_calculo                double precision,
  aliquota                    double precision,
  valor_imposto               double precision
);
create index if not exists tributacao_saida_nota on orbek_fis.tributacao_saida (sequencial_nota_saida);

-- The IPI situation a devolution takes in place of the original one.
alter table orbek_fis.situacao_tributaria_ipi
  add column if not exists codigo_situacao_ipi_reversa varchar(5);
