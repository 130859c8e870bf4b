-- Values of the items of a stand-alone outgoing note: the client profile the interstate difference
-- reads, the ICMS exemption benefits of a company and of a group item, the group item's DIFAL and
-- single-phase columns, the note's own discount lines and the spread of that discount over the
-- items.

-- Client and supplier profile: ICMS taxpayer or not, final consumer, state registration.
alter table orbek_fin.cliente
  add column if not exists rg_inscricao          varchar(30),
  add column if not exists nao_contribuinte_icms double precision default 0,
  add column if not exists consumidor_final      double precision default 0;
alter table orbek_mat.fornecedor
  add column if not exists rg_inscricao          varchar(30),
  add column if not exists nao_contribuinte_icms double precision default 0,
  add column if not exists uf                    varchar(2),
  add column if not exists tipo_pessoa           varchar(1);

-- ICMS situations: the reduction type (> 0 a reduced base) and the deferral flag (1 deferred).
alter table orbek_fis.situacao_tributaria
  add column if not exists codigo_tipo_reducao double precision default 0,
  add column if not exists diferimento         double precision default 0;

-- exige_beneficio_fiscal_icms 1: an exempted ICMS needs a benefit of the company for the CST.
alter table orbek_fis.empresa add column if not exists exige_beneficio_fiscal_icms double precision default 0;
create table if not exists orbek_fis.empresa_beneficio_icms (
  codigo_empresa             double precision not null,
  codigo_situacao_tributaria varchar(5) not null,
  primary key (codigo_empresa, codigo_situacao_tributaria)
);

-- The product's ICMS group, blend index and ANP code.
alter table orbek_ven.produto
  add column if not exists sequencial_grupo_icms double precision,
  add column if not exists indice_mistura        double precision,
  add column if not exists codigo_produto_anp    double precision;

-- Group items: one per group, destination region, category and CST. forma_difal_consumidor_final
-- 'U' single base, 'D' double base, 'N' none; the single-phase amounts (aliquota: ad rem). The
-- deferral of every CST, the single-phase one included, is icms_diferido.
alter table orbek_ven.item_grupo_icms
  add column if not exists sequencial_grupo_icms        double precision,
  add column if not exists sequencial_categoria_pedido  double precision,
  add column if not exists forma_difal_consumidor_final varchar(1),
  add column if not exists aliquota                     double precision,
  add column if not exists reducao                      double precision,
  add column if not exists icms_diferido                double precision,
  add column if not exists aliquota_destino             double precision,
  add column if not exists adremicmsreten               double precision,
  add column if not exists adremicmsret                 double precision,
  add column if not exists motredadrem                  double precision;
alter table orbek_ven.item_grupo_icms drop column if exists aliquota_icms_diferido_ret;
create index if not exists item_grupo_icms_grupo
  on orbek_ven.item_grupo_icms (sequencial_grupo_icms, destino, sequencial_categoria_pedido);

-- Benefits of a group item: 'CP' presumed credit (per company), 'ID' exempted ICMS.
create table if not exists orbek_ven.grupo_icms_beneficio_fiscal (
  id_grupo_icms_beneficio_fiscal double precision primary key,
  id_item_grupo_icms             double precision not null,
  tipo_beneficio                 varchar(2) not null,
  codigo_empresa                 double precision,
  possui_resolucao_sefaz_33      double precision default 0,
  aliquota_beneficio_fiscal      double precision,
  reducao_beneficio_fiscal       double precision,
  codigo_ajuste                  varchar(20)
);
create index if not exists grupo_icms_beneficio_fiscal_item
  on orbek_ven.grupo_icms_beneficio_fiscal (id_item_grupo_icms, tipo_beneficio);

-- Registers of the administrators: the screens only read them.
revoke insert, update, delete, truncate on orbek_fis.empresa_beneficio_icms, orbek_ven.grupo_icms_beneficio_fiscal
  from orbek_user;
grant insert, update, delete on orbek_fis.empresa_beneficio_icms, orbek_ven.grupo_icms_beneficio_fiscal
  to orbek_admin;

-- The note's own discount lines are orbek_mat.nota_saida_desconto (0185).

-- An item's share of the note's own discount lines (rateio_valor_desconto writes it).
alter table orbek_mat.item_nota_servico add column if not exists valor_desconto_nota double precision default 0;

-- A value of a note shared by its items' totals, in cents, by the largest remainder: each item
-- takes the whole cents of its exact share, and the cents left go one each to the items with the
-- largest remainders (ties by key). So the shares add up to the value, none is negative and none
-- exceeds its exact share by a cent or more. A value of 0, or items whose totals sum to 0, give
-- every item 0; an item with a total of 0 or below takes nothing.
create or replace function pkg_item_nota_servico.partes_por_total_itens(p_sequencial_nota double precision,
                                                                        p_valor numeric)
returns table (sequencial_item_nota_servico double precision, parte numeric) language sql stable as $$
  with itens as (
    select i.sequencial_item_nota_servico item, greatest(coalesce(i.valor_total, 0), 0)::numeric peso
      from orbek_mat.item_nota_servico i where i.sequencial_nota_saida = p_sequencial_nota),
  total as (
    select coalesce(sum(peso), 0) soma, round(coalesce(p_valor, 0) * 100) centavos from itens),
  exato as (
    select it.item, case when t.soma > 0 then abs(t.centavos) * it.peso / t.soma else 0 end e from itens it, total t),
  base as (
    select item, floor(e) piso, e - floor(e) resto, row_number() over (order by e - floor(e) desc, item) ordem from exato),
  falta as (
    select case when t.soma > 0 then abs(t.centavos) - coalesce((select sum(piso) from base), 0) else 0 end n,
           sign(t.centavos) sinal
      from total t)
  select b.item, round(f.sinal * (b.piso + case when b.ordem <= f.n then 1 else 0 end) / 100, 2)
    from base b, falta f
   order by b.item
$$;

-- STAND-IN of the main ERP's procedure: the note's discount lines spread over its items by their
-- totals (partes_por_total_itens).
create or replace function pkg_item_nota_servico.rateio_valor_desconto(p_sequencial_nota double precision)
returns void language plpgsql as $$
begin
  update orbek_mat.item_nota_servico i set valor_desconto_nota = p.parte
    from pkg_item_nota_servico.partes_por_total_itens(p_sequencial_nota,
           (select coalesce(round(sum(valor)::numeric, 2), 0) from orbek_mat.nota_saida_desconto
             where sequencial_nota_saida = p_sequencial_nota)) p
   where i.sequencial_item_nota_servico = p.sequencial_item_nota_servico;
end
$$;
