-- Freight generation for the selected notes of a loading list: the company's switch to take weight,
-- value and carrier from the orders, the relationship kinds whose entities a login may choose as
-- sender, the carriers that accept a subcontracting remark, the loading list's vehicle, the
-- order's carrier, and the stand-in of the package that writes the bill.

-- calcula_frete_automatico non-zero: the gross weight, freight value and carrier come from the
-- orders of the selected notes (the standard observation observacao_ctrc is in 0176).
alter table orbek_ven.parametros add column if not exists calcula_frete_automatico double precision default 0;

-- The relationship kinds (orbek_ven.tipo_entidade) whose entities a login may pick in the entity
-- look-ups of the freight screens; one set-up per login.
create sequence if not exists orbek_ven.sq_setup_entidade;
create table if not exists orbek_ven.setup_entidade (
  id_setup_entidade double precision primary key default nextval('orbek_ven.sq_setup_entidade'),
  username          varchar(30) not null unique
);
create table if not exists orbek_ven.item_setup_entidade (
  id_setup_entidade double precision not null references orbek_ven.setup_entidade on delete cascade,
  id_tipo_entidade  double precision not null references orbek_ven.tipo_entidade,
  primary key (id_setup_entidade, id_tipo_entidade)
);

alter table orbek_ven.transportadora add column if not exists aceita_obs_subcontrato double precision default 0;
alter table orbek_ven.romaneio
  add column if not exists marca_veiculo varchar(60),
  add column if not exists uf_placa      varchar(2);
alter table orbek_ven.pedido add column if not exists sequencial_transportadora double precision;

-- The loading list a bill was generated for.
alter table orbek_pec.frete_ctrc add column if not exists sequencial_romaneio double precision;
create index if not exists frete_ctrc_romaneio on orbek_pec.frete_ctrc (sequencial_romaneio);

-- STAND-IN for the main ERP's generation: pkg_frete_ctrc.gerar_frete writes one pending bill of
-- the live notes under IN-list key 1 (all of the loading list and of one company, none on a live
-- bill; cancelled and denied notes are left out): numbered from its company's pool as the bill's save numbers (pkg_frete_ctrc.numera_ctrc), the
-- server's date, the weight to consider as its freight weight, the freight = weight / 1000 x value
-- per tonne (2 decimals), each note as a transported own note, and the notes' numbers as the
-- manifest list (the freight type is the main ERP's to use). Anything wrong raises and writes nothing; it does not commit.
create or replace procedure pkg_frete_ctrc.gerar_frete(
  p_sequencial_romaneio double precision, p_id_entidade_remetente double precision, p_id_preco_frete double precision,
  p_id_natureza_carga double precision, p_quem_paga double precision, p_observacao varchar,
  p_sequencial_transportadora double precision, p_considerar_peso double precision, p_valor_frete double precision,
  p_peso_nota double precision, p_tipo_frete double precision)
language plpgsql as $$
declare
  v_empresa   double precision;
  v_empresas  integer;
  v_notas     integer;
  v_nota      double precision;
  v_numero    double precision;
  v_id        double precision;
  v_valor     double precision;
  v_vivas     double precision[];
begin
  -- The selected notes of another loading list refuse; cancelled and denied ones are not carried.
  select min(n.nota_saida) into v_nota from orbek_mat.nota_saida n
   where n.sequencial_nota_saida in (select numero from orbek.clausula_in where chave = 1)
     and n.sequencial_romaneio is distinct from p_sequencial_romaneio;
  if v_nota is not null then
    raise exception 'A nota fiscal % não pertence ao romaneio %.', v_nota, p_sequencial_romaneio;
  end if;
  v_vivas := array(select n.sequencial_nota_saida from orbek_mat.nota_saida n
                    where n.sequencial_nota_saida in (select numero from orbek.clausula_in where chave = 1)
                      and coalesce(n.situacao, ' ') not in ('C', 'R'));
  select count(*), count(distinct n.codigo_empresa), min(n.codigo_empresa)
    into v_notas, v_empresas, v_empresa
    from orbek_mat.nota_saida n where n.sequencial_nota_saida = any(v_vivas);
  if v_notas = 0 then
    raise exception 'Nenhuma nota fiscal ativa selecionada para gerar o CTRC.';
  end if;
  if v_empresas > 1 then
    raise exception 'As notas selecionadas são de empresas diferentes.';
  end if;
  select min(n.nota_saida) into v_nota from orbek_mat.nota_saida n
   where n.sequencial_nota_saida = any(v_vivas) and exists (select 1 from orbek_pec.frete_ctrc_nota fn join orbek_pec.frete_ctrc f using (id_frete_ctrc)
                  where fn.sequencial_nota_saida = n.sequencial_nota_saida and f.situacao <> 'C');
  if v_nota is not null then
    raise exception 'A nota fiscal % já possui CTRC.', v_nota;
  end if;
  if p_sequencial_transportadora is null
     or not exists (select 1 from orbek_ven.transportadora where sequencial_transportadora = p_sequencial_transportadora) then
    raise exception 'Transportadora % não cadastrada.', coalesce(p_sequencial_transportadora::text, '(nula)');
  end if;
  if coalesce(p_considerar_peso, 0) <= 0 then
    raise exception 'O peso a considerar deve ser maior que zero.';
  end if;
  if coalesce(p_valor_frete, 0) < 0 then
    raise exception 'O valor por tonelada não pode ser negativo.';
  end if;

  -- The number from the company's pool, as the bill's save draws it.
  v_numero := pkg_frete_ctrc.numera_ctrc(v_empresa);

  v_valor := round((p_considerar_peso / 1000 * coalesce(p_valor_frete, 0))::numeric, 2)::double precision;
  v_id := nextval('orbek_pec.sq_frete_ctrc');
  insert into orbek_pec.frete_ctrc (id_frete_ctrc, codigo_empresa, numero_ctrc, serie, data_emissao, quempaga,
         id_entidade_remetente, id_natureza_carga, id_preco_frete, transportadora, peso_frete, peso_fatura,
         valor_subtotal, valor_total, observacao, sequencial_romaneio, notas_manifesto)
  select v_id, v_empresa, v_numero, 'U', current_date, p_quem_paga, nullif(p_id_entidade_remetente, 0),
         nullif(p_id_natureza_carga, 0), nullif(p_id_preco_frete, 0), p_sequencial_transportadora,
         p_considerar_peso, p_peso_nota, v_valor, v_valor, upper(substr(p_observacao, 1, 200)), p_sequencial_romaneio,
         (select string_agg(n.nota_saida::text, ', ' order by n.nota_saida)
            from orbek_mat.nota_saida n where n.sequencial_nota_saida = any(v_vivas));
  insert into orbek_pec.frete_ctrc_nota (id_frete_ctrc_nota, id_frete_ctrc, modelo_nf, nota_fiscal_propria,
         sequencial_nota_saida, numero_documento, serie, data_emissao)
  select nextval('orbek_pec.sq_frete_ctrc_nota'), v_id, '55', 1, n.sequencial_nota_saida, n.nota_saida, n.serie,
         n.data_emissao
    from orbek_mat.nota_saida n where n.sequencial_nota_saida = any(v_vivas)
   order by n.nota_saida;
end $$;

-- When the freight of a carrier's trip was closed (shown by the invoiced notes' freight options).
alter table orbek_ven.viagem_transportadora add column if not exists data_fechamento_frete timestamp(0);

-- The delivery order of a loading list: the driver's name typed on the list when the driver is no
-- employee, the product's conversion method ('E': the quantity divided by the box quantity), the
-- rural property's address complement (the itinerary).
alter table orbek_ven.romaneio add column if not exists nome_motorista varchar(100);
alter table orbek_ven.produto add column if not exists metodo_conversao varchar(1);
alter table orbek_pec.propriedade_rural add column if not exists complemento varchar(200);

-- STAND-IN for the main ERP's package: the volumes of an order item's material, as the number of
-- its boxes ("3 CX"); empty when it has none.
create schema if not exists pkg_item_pedido_lote;
create or replace function pkg_item_pedido_lote.volumes(p_id_item_pedido double precision,
                                                       p_sequencial_produto double precision) returns varchar
language sql stable as $$
  select case when count(*) = 0 then '' else count(*)::text || ' CX' end
    from orbek_ven.item_pedido_lote l join orbek_ven.item_pedido i on i.id_item_pedido = l.id_item_pedido
   where l.id_item_pedido = p_id_item_pedido and i.sequencial_produto = p_sequencial_produto
$$;
