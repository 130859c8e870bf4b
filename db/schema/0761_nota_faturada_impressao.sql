-- The print of the invoiced notes: the company's lock of a print whose order value differs from its
-- titles, the order's print date, the advance titles the renumbering keeps, and the last number a
-- company without a meat plant's series printed.

alter table orbek_ven.parametros
  add column if not exists travar_fat_valor_divergente double precision default 0;

alter table orbek_ven.pedido
  add column if not exists data_impressao_nota timestamp(0);

alter table orbek_fin.titulo_receber
  add column if not exists titulo_adiantamento double precision default 0;

create table if not exists orbek_mat.nota_saida_sequencia (
  codigo_empresa double precision primary key,
  sequencia_nota double precision
);

-- The entity's current-account rows of the sales, by the note that made them; the print of a note
-- under its final number gives them that number as their document.
alter table orbek_ven.conta_corrente_entidade add column if not exists data_lancamento timestamp(0);
create index if not exists conta_corrente_entidade_nota on orbek_ven.conta_corrente_entidade (sequencial_nota_saida);

-- Agronomic prescriptions of the invoiced notes: the agronomists with their technical-responsibility
-- records, the crops and pests, the product's recommendation per crop, and the prescriptions issued
-- for the items of a note (the recommendation as it stood when issued).
alter table orbek_ven.item_pedido
  add column if not exists sequencial_produto double precision,
  add column if not exists id_cultura         double precision;

create table if not exists orbek_agr.agronomo (
  id_agronomo double precision primary key,
  nome        varchar(100) not null,
  cpf         varchar(14),
  crea        varchar(20),
  visto       varchar(20),
  endereco    varchar(100),
  bairro      varchar(60),
  cidade      varchar(60),
  uf          varchar(2)
);

create table if not exists orbek_agr.agronomo_art (
  id_agronomo_art double precision primary key,
  id_agronomo     double precision not null references orbek_agr.agronomo,
  numero_art      double precision not null,
  encerrado       double precision not null default 0
);

create table if not exists orbek_agr.cultura (
  id_cultura double precision primary key,
  descricao  varchar(60) not null
);

create table if not exists orbek_agr.praga (
  id_praga    double precision primary key,
  nome_vulgar varchar(100) not null
);

create table if not exists orbek_agr.recomendacao_produto (
  sequencial_produto     double precision not null,
  id_cultura             double precision not null references orbek_agr.cultura,
  id_praga               double precision not null references orbek_agr.praga,
  dosagem                double precision not null check (dosagem > 0),
  unidade_dosagem        varchar(10),
  unidade_medida_area    varchar(10),
  descricao_unidade_area varchar(30),
  numero_aplicacao       double precision,
  formulacao             varchar(60),
  modalidade_aplicacao   varchar(60),
  concentracao           varchar(60),
  epoca_aplicacao        varchar(100),
  intervalo_seguranca    varchar(60),
  manejo                 text,
  recomendacao           text,
  primary key (sequencial_produto, id_cultura)
);

create sequence if not exists orbek_agr.sq_emissao_receituario;
create sequence if not exists orbek_agr.sq_numero_receita;

create table if not exists orbek_agr.emissao_receituario (
  id_emissao_receituario double precision primary key,
  numero_receita         double precision not null,
  id_agronomo_art        double precision not null references orbek_agr.agronomo_art,
  sequencial_nota_saida  double precision not null,
  id_item_saida_produto  double precision not null,
  id_cultura             double precision not null,
  id_praga               double precision not null,
  dosagem                double precision not null,
  unidade_dosagem        varchar(10),
  unidade_medida_area    varchar(10),
  descricao_unidade_area varchar(30),
  numero_aplicacao       double precision,
  formulacao             varchar(60),
  modalidade_aplicacao   varchar(60),
  concentracao           varchar(60),
  epoca_aplicacao        varchar(100),
  intervalo_seguranca    varchar(60),
  manejo                 text,
  recomendacao           text,
  unique (id_item_saida_produto)
);
create index if not exists emissao_receituario_nota on orbek_agr.emissao_receituario (sequencial_nota_saida);

create schema if not exists pkg_emissao_receituario;

-- STAND-IN for the main ERP's issuing of a note's prescriptions: one prescription per item of the
-- note whose order item names a crop with a recommendation for its product and has none yet, under
-- the agronomist's open record, numbered in one sequence. The caller's transaction decides.
create or replace procedure pkg_emissao_receituario.imprime_receituario(p_id_agronomo double precision,
                                                                        p_sequencial_nota_saida double precision)
language plpgsql as $$
declare
  v_art double precision;
begin
  select a.id_agronomo_art into v_art from orbek_agr.agronomo_art a
   where a.id_agronomo = p_id_agronomo and a.encerrado = 0 order by a.id_agronomo_art desc limit 1;
  if v_art is null then
    raise exception 'O agrônomo % não tem ART aberta.', p_id_agronomo;
  end if;
  insert into orbek_agr.emissao_receituario (id_emissao_receituario, numero_receita, id_agronomo_art,
         sequencial_nota_saida, id_item_saida_produto, id_cultura, id_praga, dosagem, unidade_dosagem,
         unidade_medida_area, descricao_unidade_area, numero_aplicacao, formulacao, modalidade_aplicacao,
         concentracao, epoca_aplicacao, intervalo_seguranca, manejo, recomendacao)
  select nextval('orbek_agr.sq_emissao_receituario'), nextval('orbek_agr.sq_numero_receita'), v_art,
         i.sequencial_nota_saida, i.id_item_saida_produto, rp.id_cultura, rp.id_praga, rp.dosagem, rp.unidade_dosagem,
         rp.unidade_medida_area, rp.descricao_unidade_area, rp.numero_aplicacao, rp.formulacao,
         rp.modalidade_aplicacao, rp.concentracao, rp.epoca_aplicacao, rp.intervalo_seguranca, rp.manejo,
         rp.recomendacao
    from orbek_ven.item_saida_produto i
    join orbek_mat.nota_saida n on n.sequencial_nota_saida = i.sequencial_nota_saida
    join lateral (select ip.id_cultura from orbek_ven.item_pedido ip
                   where ip.sequencial_pedido = n.sequencial_pedido and ip.sequencial_produto = i.sequencial_produto
                     and ip.id_cultura is not null order by ip.id_item_pedido limit 1) ip on true
    join orbek_agr.recomendacao_produto rp on rp.sequencial_produto = i.sequencial_produto
                                          and rp.id_cultura = ip.id_cultura
   where i.sequencial_nota_saida = p_sequencial_nota_saida
     and not exists (select 1 from orbek_agr.emissao_receituario e where e.id_item_saida_produto = i.id_item_saida_produto)
   order by i.id_item_saida_produto;
end $$;

-- How a category's notes show their due dates on the printed note: "A" on presentation
-- ("C/APRES."), otherwise the title's due date.
alter table orbek_ven.categoria_pedido
  add column if not exists vencimento_nota varchar(1);

-- Rights: the agronomic registers are kept by administrators; a prescription is written only by
-- the issuing procedure, which runs as the package owner, so a plain login issues prescriptions
-- but neither types nor changes them.
revoke insert, update, delete, truncate on orbek_agr.agronomo, orbek_agr.agronomo_art, orbek_agr.cultura,
  orbek_agr.praga, orbek_agr.recomendacao_produto, orbek_agr.emissao_receituario from orbek_user;
grant insert, update, delete on orbek_agr.agronomo, orbek_agr.agronomo_art, orbek_agr.cultura, orbek_agr.praga,
  orbek_agr.recomendacao_produto, orbek_agr.emissao_receituario to orbek_admin;
grant insert on orbek_agr.emissao_receituario to orbek_pacote;
grant usage on sequence orbek_agr.sq_emissao_receituario, orbek_agr.sq_numero_receita to orbek_pacote;
alter procedure pkg_emissao_receituario.imprime_receituario(double precision, double precision) security definer;
alter procedure pkg_emissao_receituario.imprime_receituario(double precision, double precision)
  set search_path = pg_catalog, pg_temp;
alter procedure pkg_emissao_receituario.imprime_receituario(double precision, double precision) owner to orbek_pacote;
revoke execute on procedure pkg_emissao_receituario.imprime_receituario(double precision, double precision) from public;
grant execute on procedure pkg_emissao_receituario.imprime_receituario(double precision, double precision) to orbek_user;

-- The product's freight type on the printed notes ("C" or none, "F", "S").
alter table orbek_ven.produto
  add column if not exists tipo_frete varchar(1);

-- The percentage of a note's discount, printed beside its value on the meat plant's note; the
-- Suframa PIS ("SP") and COFINS ("SC") discounts join the kinds a note may carry.
alter table orbek_mat.nota_saida_desconto
  add column if not exists percentual double precision;
alter table orbek_mat.nota_saida_desconto drop constraint if exists nota_saida_desconto_tipo_check;
alter table orbek_mat.nota_saida_desconto
  add constraint nota_saida_desconto_tipo_check check (tipo in ('PR', 'ES', 'CO', 'TR', 'SF', 'IC', 'SP', 'SC'));
