-- Items of stand-alone outgoing notes: their warehouse, the fixed assets they write off or move,
-- and the documents their exported goods came from (incoming notes bought for indirect export,
-- outgoing remittances that formed an export lot).

-- ---- Fixed assets ----

-- An asset is active while data_baixa is null.
alter table orbek_fis.bem add column if not exists data_baixa timestamp(0);
-- Places an asset can be moved to; a place of a cost object is offered only for that object,
-- one without a cost object for every object.
create table if not exists orbek_fis.local (
  id_local            double precision primary key,
  descricao           varchar(200) not null,
  codigo_objeto_custo double precision
);
-- One asset once per item.
create unique index if not exists item_nota_servico_bem_unico
  on orbek_mat.item_nota_servico_bem (sequencial_item_nota_servico, id_bem);

-- ---- Export links ----

-- A link names either an incoming note (indirect export) or an outgoing remittance note (lot
-- formation) and the material exported (0734_nfe_tx2_exportacao.sql), with its export
-- registration number and the quantity.
alter table orbek_mat.item_nota_exportacao add column if not exists numero_re varchar(30);
create index if not exists item_nota_exportacao_saida
  on orbek_mat.item_nota_exportacao (sequencial_nota_saida, codigo_material);

-- utiliza_exportacao non-zero: the item form never shows its export tab.
alter table orbek.config_orbek add column if not exists utiliza_exportacao double precision default 0;
-- Natures of operation of remittances that form an export lot.
alter table orbek_mat.natureza_operacao add column if not exists remessa_formacao_lote double precision default 0;
-- The nature of operation of an incoming note's item (1501/2501: bought for export).
alter table orbek_mat.item_entrada add column if not exists codigo_natureza_operacao double precision;

-- What export orders took from an incoming note (orders of situacao 'C' are cancelled).
create table if not exists orbek_ven.item_pedido_exportacao (
  id_item_pedido_exportacao double precision primary key,
  sequencial_pedido         double precision not null,
  sequencial_nota_entrada   double precision not null,
  codigo_material           double precision not null,
  quantidade_exportada      double precision default 0
);
create index if not exists item_pedido_exportacao_entrada
  on orbek_ven.item_pedido_exportacao (sequencial_nota_entrada, codigo_material);

-- STAND-IN: the quantity of material p_material that remittance note p_nota still has for export
-- links: the quantity of its electronic note's items of that material less what the links of
-- other items took (p_link: the link being edited, not counted; 0 for a new one). Links of
-- cancelled stand-alone notes do not count.
create or replace function pkg_nota_saida.saldo_produto_ns_exp_lote(p_nota double precision,
                                                                     p_material double precision,
                                                                     p_link double precision)
returns double precision language sql stable as $$
  select coalesce((select sum(i.quantidade)
                     from orbek_mat.nota_saida ns
                     join orbek_nfe.item_nota i on i.id_nota_fiscal = ns.id_nota_fiscal
                     join orbek_ven.produto p on p.sequencial_produto = i.sequencial_produto
                    where ns.sequencial_nota_saida = p_nota and p.codigo_material = p_material), 0)
       - coalesce((select sum(x.quantidade_exportada)
                     from orbek_mat.item_nota_exportacao x
                     join orbek_mat.item_nota_servico s on s.sequencial_item_nota_servico = x.sequencial_item_nota_servico
                     join orbek_mat.nota_saida n on n.sequencial_nota_saida = s.sequencial_nota_saida
                    where x.sequencial_nota_saida = p_nota and x.codigo_material = p_material
                      and x.id_item_nota_exportacao <> coalesce(p_link, 0)
                      and coalesce(n.situacao, ' ') <> 'C'), 0)
$$;

-- ---- Rights ----

-- Places and export orders are registers of other screens; the item form only reads them.
revoke insert, update, delete, truncate on orbek_fis.local, orbek_ven.item_pedido_exportacao from orbek_user;
grant insert, update, delete on orbek_fis.local, orbek_ven.item_pedido_exportacao to orbek_admin;
