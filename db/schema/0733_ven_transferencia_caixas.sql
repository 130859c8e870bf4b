-- Transfer of shipped boxes between orders (goods returns, note cancellation): the box columns a
-- transfer reads and copies, the per-box transfer log, the reception-consistency rows of a box,
-- the inspection number of a box, the expedited quantities an order item keeps, and the stand-ins
-- of the database packages the transfer calls (recalculation of an item, consistency of a box).
-- The order item of a box is item_pedido.id_item_pedido (item_pedido_lote.id_item_pedido).

create sequence if not exists orbek_ven.sq_item_pedido_lote;
create sequence if not exists orbek_ven.sq_controle_etiqueta;

-- A shipped box: label number, lot, production date, packaging weight, the stock it came from.
alter table orbek_ven.item_pedido_lote
  add column if not exists id_lote                   double precision,
  add column if not exists numero_caixa              varchar(30),
  add column if not exists data_producao             timestamp(0),
  add column if not exists sequencial_conta_corrente double precision,
  add column if not exists data_movimentacao         timestamp(0),
  add column if not exists peso_embalagem            double precision,
  add column if not exists data_devolucao            timestamp(0),
  add column if not exists id_item_recepcao_produto  double precision,
  add column if not exists conta_corrente_cancelada  double precision,
  add column if not exists liberado                  double precision default 1,
  add column if not exists id_lote_validade          double precision,
  add column if not exists usuario_criacao           varchar(128),
  add column if not exists id_item_prateleira        double precision;
create index if not exists item_pedido_lote_caixa on orbek_ven.item_pedido_lote (numero_caixa);

-- What an order item shipped: quantity and weight (from its boxes, or typed for a re-invoicing
-- order without boxes) and the quantity to invoice.
alter table orbek_ven.item_pedido
  add column if not exists quantidade_expedida double precision,
  add column if not exists peso_expedido       double precision,
  add column if not exists quantidade_faturar  double precision;

-- Orders of a category that asks for reception consistency keep one row per received box.
alter table orbek_ven.categoria_pedido
  add column if not exists gera_consistencia_entrada double precision default 0;
alter table orbek_ven.consistencia_item_recepcao
  add column if not exists sequencial_pedido double precision,
  add column if not exists numero_caixa      varchar(30);
alter table orbek_ven.consistencia_item_recepcao alter column id_item_recepcao_produto drop not null;
create index if not exists consistencia_item_recepcao_pedido
  on orbek_ven.consistencia_item_recepcao (sequencial_pedido, numero_caixa);

-- The inspection number (SIF) of a box: that of the production table item of its lot, else the
-- lot's own.
create table if not exists orbek_pcp.item_tabela_pcp (
  id_item_tabela_pcp double precision primary key,
  sif                varchar(20)
);
alter table orbek_pcp.lote_entrada add column if not exists id_item_tabela_pcp double precision;
create index if not exists lote_entrada_caixa on orbek_pcp.lote_entrada (numero_caixa);

-- The label transfer log: one row per box and transfer (origin and destination order). The time
-- and the user are the server's and the session's: a login cannot write another's name or time.
create table if not exists orbek_ven.controle_etiqueta (
  id_controle_etiqueta      double precision primary key,
  numero_caixa              varchar(30) not null,
  sequencial_pedido_origem  double precision not null,
  sequencial_pedido_destino double precision not null,
  data_transferencia        timestamp(0),
  usuario_transferencia     varchar(128)
);
create index if not exists controle_etiqueta_caixa on orbek_ven.controle_etiqueta (numero_caixa);

create or replace function orbek_ven.carimba_controle_etiqueta() returns trigger
language plpgsql as $$
begin
  new.data_transferencia := localtimestamp(0);
  new.usuario_transferencia := upper(session_user);
  return new;
end $$;
drop trigger if exists controle_etiqueta_carimbo on orbek_ven.controle_etiqueta;
create trigger controle_etiqueta_carimbo before insert on orbek_ven.controle_etiqueta
  for each row execute function orbek_ven.carimba_controle_etiqueta();

-- A box row names the login that created it (a copy of a box moved from another site included).
create or replace function orbek_ven.carimba_item_pedido_lote() returns trigger
language plpgsql as $$
begin
  new.usuario_criacao := upper(session_user);
  return new;
end $$;
drop trigger if exists item_pedido_lote_carimbo on orbek_ven.item_pedido_lote;
create trigger item_pedido_lote_carimbo before insert on orbek_ven.item_pedido_lote
  for each row execute function orbek_ven.carimba_item_pedido_lote();

-- 1 for a material that is a virtual composition (its product ships as its components), else 0.
create or replace function orbek_mat.composicao_virtual(p_codigo_material double precision) returns double precision
language sql stable as $$
  select coalesce((select m.composicao_virtual from orbek_mat.material m where m.codigo_material = p_codigo_material), 0)
$$;

-- ---- Package of the boxes of an order item ----
create schema if not exists pkg_item_pedido_lote;

-- Recalculates what an order item shipped from the boxes attached to it: quantity and weight.
create or replace procedure pkg_item_pedido_lote.atualiza_item_pedido(p_id_item_pedido double precision)
language sql as $$
  update orbek_ven.item_pedido i
     set quantidade_expedida = coalesce((select sum(coalesce(l.quantidade, 1)) from orbek_ven.item_pedido_lote l
                                          where l.id_item_pedido = i.id_item_pedido), 0),
         peso_expedido       = coalesce((select sum(coalesce(l.peso, 0)) from orbek_ven.item_pedido_lote l
                                          where l.id_item_pedido = i.id_item_pedido), 0)
   where i.id_item_pedido = p_id_item_pedido
$$;

-- Keeps a box's order in step with its order item after the box moved to another item (the box
-- row carries both); a box that is not there, or whose item is not, is refused.
create or replace procedure pkg_item_pedido_lote.atualiza_consist_item_recepcao(p_id_item_pedido_lote double precision)
language plpgsql as $$
declare n integer;
begin
  update orbek_ven.item_pedido_lote l
     set sequencial_pedido = i.sequencial_pedido
    from orbek_ven.item_pedido i
   where l.id_item_pedido_lote = p_id_item_pedido_lote and i.id_item_pedido = l.id_item_pedido;
  get diagnostics n = row_count;
  if n = 0 then
    raise exception 'Caixa % sem item de pedido.', p_id_item_pedido_lote;
  end if;
end $$;
