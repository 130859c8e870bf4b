-- The incoming note record: the note's header columns, its material and species items, its tax
-- lines (ICMS/IPI and the other taxes) with their view, and the registers its fields look up
-- (natures of operation, ICMS groups, tax and PIS/COFINS situations, tax types by country, units,
-- payment conditions, commitments, cost objects and carriers).

-- ---- The note ----

create sequence if not exists orbek_mat.sq_nota_entrada start with 100000;

-- tipo: "D" devolution, "C" condemnation, empty otherwise; complemento, impressao_base_icms "1"/"0";
-- tipo_frete "C" issuer, "F" addressee; uf the state of the note (the property's when it has one).
alter table orbek_mat.nota_entrada
  add column if not exists documento                     varchar(30),
  add column if not exists numero_complemento            double precision,
  add column if not exists id_propriedade_rural          double precision,
  add column if not exists total_produtos                double precision default 0,
  add column if not exists descontos                     double precision default 0,
  add column if not exists frete                         double precision default 0,
  add column if not exists despesas_acessorias           double precision default 0,
  add column if not exists valor_ipi                     double precision default 0,
  add column if not exists codigo_empenho                double precision,
  add column if not exists codigo_objeto_custo           double precision,
  add column if not exists sequencial_transportadora     double precision,
  add column if not exists especie_volumes               varchar(30),
  add column if not exists peso_bruto                    double precision default 0,
  add column if not exists peso_liquido                  double precision default 0,
  add column if not exists placa_veiculo                 varchar(10),
  add column if not exists uf_placa                      varchar(2),
  add column if not exists codigo_indice                 double precision,
  add column if not exists tipo_frete                    varchar(1) default 'C',
  add column if not exists impressao_base_icms           varchar(1) default '0',
  add column if not exists complemento                   varchar(1) default '0',
  add column if not exists tipo                          varchar(1),
  add column if not exists numero_lote                   varchar(30),
  add column if not exists sequencial_condicao_pagamento double precision,
  add column if not exists uf                            varchar(2);
create index if not exists nota_entrada_numero_fornecedor on orbek_mat.nota_entrada (nota_entrada, codigo_fornecedor);

-- Categories of incoming notes: ativa 0 may no longer be chosen.
alter table orbek_mat.categoria_nota_entrada add column if not exists ativa double precision default 1;

-- The supplier's tax number; the carrier's entity; the entity's own state.
alter table orbek_mat.fornecedor add column if not exists cgc varchar(20);
alter table orbek_ven.transportadora add column if not exists id_entidade double precision;
alter table orbek_ven.entidade add column if not exists uf varchar(2);

-- Commitments: ativo 0 switched off; tipo_empenho_financeiro 0 not usable by the finance screens.
alter table orbek_ger.empenho
  add column if not exists ativo                   double precision default 1,
  add column if not exists tipo_empenho_financeiro double precision default 1;
alter table orbek_ger.objeto_custo add column if not exists ativo double precision default 1;

-- The natures of operation of a company's cattle notes inside and outside its state.
alter table orbek_pec.parametros
  add column if not exists natureza_dentro_estado double precision,
  add column if not exists natureza_fora_estado   double precision;

-- The series and species of the raw-material devolution notes (note type "DEM").
alter table orbek_ven.parametros
  add column if not exists serie_dev_materia_prima   varchar(5),
  add column if not exists especie_dev_materia_prima varchar(5);

-- Payment conditions (the code typed, the key written to the note).
create table if not exists orbek_ven.condicao_pagamento (
  sequencial_condicao_pagamento double precision primary key,
  codigo_condicao_pagamento     varchar(10) not null unique,
  descricao                     varchar(100)
);

-- Units of measure ("KG" totals an item by its weight).
create table if not exists orbek_mat.unidade_medida (
  codigo_unidade_medida varchar(6) primary key,
  descricao             varchar(60)
);
alter table orbek_pec.especie_gado add column if not exists codigo_unidade_medida varchar(6);

-- ---- Natures, states, situations and tax types ----

-- Natures of operation: operacao "E" entry, "S" exit; tipo_natureza "DE" inside the state, "FE"
-- outside it, "EI" export or import.
alter table orbek_mat.natureza_operacao
  add column if not exists nome     varchar(200),
  add column if not exists operacao varchar(1);

-- ICMS groups: the tax situation of a nature of operation for a destination region.
create table if not exists orbek_ven.item_grupo_icms (
  id_item_grupo_icms         double precision primary key,
  codigo_natureza_operacao   double precision not null,
  destino                    varchar(10) not null,
  codigo_situacao_tributaria varchar(5)
);
create index if not exists item_grupo_icms_natureza on orbek_ven.item_grupo_icms (codigo_natureza_operacao, destino);

-- ICMS situations: codigo_tipo_tributacao 1 taxed.
alter table orbek_fis.situacao_tributaria add column if not exists codigo_tipo_tributacao double precision;

-- PIS/COFINS situations: operacao "E" entries, "S" exits; codigo_tipo_tributacao 1 taxed;
-- tributado_aliquota_zero 1 taxed at rate zero.
create table if not exists orbek_fis.situacao_tributaria_pis_cofins (
  codigo_situacao_tributaria varchar(5) primary key,
  descricao                  varchar(200),
  operacao                   varchar(1),
  codigo_tipo_tributacao     double precision default 0,
  tributado_aliquota_zero    double precision default 0
);

-- Fiscal classifications by their code.
alter table orbek_fis.classificacao_fiscal
  add column if not exists codigo_classificacao varchar(20),
  add column if not exists descricao            varchar(200);

-- Countries (codigo_pais 55 Brazil) and the taxes each country's entries carry.
create table if not exists orbek_fis.pais (
  id_pais     double precision primary key,
  codigo_pais double precision not null,
  nome        varchar(60)
);
-- Tax types: 1 ICMS, 2 IPI, 5 IRRF, 11 CSLL...; entrada 1 an entry tax; aliquota_padrao the rate
-- the generation procedures apply (0: none).
create table if not exists orbek_fis.tipo_imposto (
  codigo_tipo_imposto double precision primary key,
  descricao           varchar(60) not null,
  entrada             double precision default 1,
  aliquota_padrao     double precision default 0
);
create table if not exists orbek_fis.pais_tipo_imposto (
  id_pais             double precision not null references orbek_fis.pais,
  codigo_tipo_imposto double precision not null references orbek_fis.tipo_imposto,
  primary key (id_pais, codigo_tipo_imposto)
);

-- ---- Items ----

create sequence if not exists orbek_pec.sq_item_descricao_nota start with 100000;

-- Free-text material items of a service note.
create table if not exists orbek_pec.item_descricao_nota (
  id_item_descricao_nota        double precision primary key,
  sequencial_nota_entrada       double precision not null,
  descricao                     varchar(4000),
  codigo_unidade_medida         varchar(6),
  peso                          double precision default 0,
  valor_unitario                double precision default 0,
  quantidade                    double precision default 0,
  aliquota_icms                 double precision default 0,
  valor_total_item              double precision default 0,
  reducao_icms                  double precision default 0,
  aliquota_ipi                  double precision default 0,
  valor_ipi                     double precision default 0,
  codigo_situacao_tributaria    varchar(5),
  situacao_tributaria_ipi       varchar(5),
  id_classificacao_fiscal       double precision,
  codigo_base_credito_piscofins varchar(5),
  codigo_tipo_credito_piscofins varchar(5),
  situacao_tributaria_pis       varchar(5),
  situacao_tributaria_cofins    varchar(5),
  base_calculo_pis              double precision,
  base_calculo_cofins           double precision,
  aliquota_percentual_pis       double precision,
  aliquota_percentual_cofins    double precision,
  cred_presumido_piscofins      double precision,
  valor_pis_nfe                 double precision,
  valor_cofins_nfe              double precision
);
create index if not exists item_descricao_nota_nota on orbek_pec.item_descricao_nota (sequencial_nota_entrada);

-- One item per cattle species of an automatic note.
-- orbek_pec.item_especie_nota (the note's cattle items by species) is defined with the
-- settlement's items in 0113_pec_acerto_itens.sql.

-- ---- Tax lines ----

create sequence if not exists orbek_mat.sq_tributacao_entrada start with 100000;

-- The tax lines' record columns. The older key and type columns (id_tributacao_entrada,
-- tipo_imposto, tipo_tributacao) are kept for their readers and follow the record columns.
-- origem "A" a line written by the generation procedures; imposto_calculado 1 a withholding they
-- computed (types 5 and 11 reduce the products total).
alter table orbek_mat.tributacao_entrada
  add column if not exists sequencial_tributacao_entrada double precision,
  add column if not exists codigo_tipo_imposto           double precision,
  add column if not exists codigo_tipo_tributacao        double precision,
  add column if not exists codigo_natureza_operacao      double precision,
  add column if not exists observacoes                   varchar(500),
  add column if not exists reducao_base_icms             double precision default 0,
  add column if not exists id_tributacao_base            double precision,
  add column if not exists aliquota_icms_corresp         double precision,
  add column if not exists imposto_calculado             double precision default 0,
  add column if not exists origem                        varchar(1);
update orbek_mat.tributacao_entrada
   set sequencial_tributacao_entrada = coalesce(sequencial_tributacao_entrada, id_tributacao_entrada),
       codigo_tipo_imposto = coalesce(codigo_tipo_imposto, tipo_imposto),
       codigo_tipo_tributacao = coalesce(codigo_tipo_tributacao, tipo_tributacao)
 where sequencial_tributacao_entrada is null or codigo_tipo_imposto is null or codigo_tipo_tributacao is null;
create unique index if not exists tributacao_entrada_sequencial on orbek_mat.tributacao_entrada (sequencial_tributacao_entrada);

-- Keeps each pair of key and type columns equal, whichever of the two a statement writes.
create or replace function orbek_mat.tributacao_entrada_colunas() returns trigger
language plpgsql as $$
begin
  if tg_op = 'INSERT' then
    new.sequencial_tributacao_entrada := coalesce(new.sequencial_tributacao_entrada, new.id_tributacao_entrada);
    new.id_tributacao_entrada := coalesce(new.id_tributacao_entrada, new.sequencial_tributacao_entrada);
    new.codigo_tipo_imposto := coalesce(new.codigo_tipo_imposto, new.tipo_imposto);
    new.tipo_imposto := coalesce(new.tipo_imposto, new.codigo_tipo_imposto);
    new.codigo_tipo_tributacao := coalesce(new.codigo_tipo_tributacao, new.tipo_tributacao);
    new.tipo_tributacao := coalesce(new.tipo_tributacao, new.codigo_tipo_tributacao);
  else
    if new.codigo_tipo_imposto is distinct from old.codigo_tipo_imposto then
      new.tipo_imposto := new.codigo_tipo_imposto;
    else
      new.codigo_tipo_imposto := new.tipo_imposto;
    end if;
    if new.codigo_tipo_tributacao is distinct from old.codigo_tipo_tributacao then
      new.tipo_tributacao := new.codigo_tipo_tributacao;
    else
      new.codigo_tipo_tributacao := new.tipo_tributacao;
    end if;
    new.id_tributacao_entrada := old.id_tributacao_entrada;
    new.sequencial_tributacao_entrada := old.sequencial_tributacao_entrada;
  end if;
  return new;
end $$;
drop trigger if exists tributacao_entrada_colunas on orbek_mat.tributacao_entrada;
create trigger tributacao_entrada_colunas before insert or update on orbek_mat.tributacao_entrada
  for each row execute function orbek_mat.tributacao_entrada_colunas();

-- The tax lines with their texts: the tax's name, the taxation's text and the nature's name.
create or replace view orbek_mat.v_tributacao_entrada as
  select t.sequencial_tributacao_entrada, t.sequencial_nota_entrada, t.codigo_tipo_imposto,
         t.codigo_tipo_tributacao, t.codigo_natureza_operacao, t.base_calculo, t.aliquota,
         t.imposto_creditado, t.observacoes, t.reducao_base_icms, t.id_tributacao_base,
         t.aliquota_icms_corresp, t.imposto_calculado, t.origem,
         (case t.codigo_tipo_imposto when 1 then 'ICMS' else 'IPI' end)::varchar(4) as tipo_imposto,
         (case t.codigo_tipo_tributacao when 1 then 'Tributado' when 2 then 'Isentas' when 3 then 'Outras'
                                        when 4 then 'Diferença' when 5 then 'Substituição Tributária'
          end)::varchar(30) as tributacao,
         (select min(n.nome) from orbek_mat.natureza_operacao n
           where n.codigo_natureza_operacao = t.codigo_natureza_operacao and n.operacao = 'E')::varchar(200)
           as descricao_natureza_operacao
    from orbek_mat.tributacao_entrada t;
