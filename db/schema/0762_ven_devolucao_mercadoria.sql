-- Goods returns: the reasons a client returns goods and the sectors that handle them, the return
-- written into the returned order (the return row, its items, the returned quantities and
-- discounts on the order's items), the payable a return gave, the agents' commission movements of
-- an order, the notes of an order, and the distributions of grouped orders. The package
-- pkg_devolucao_pedido writes a return; nothing here commits (the returns screen holds the
-- transaction).

-- ---- Reasons ----
create table if not exists orbek_ven.setor_ocorrencia_devolucao (
  id_setor_ocorrencia_devolucao double precision primary key,
  descricao                     varchar(100) not null
);

create table if not exists orbek_ven.motivo_devolucao_venda (
  codigo_motivo_devolucao_venda double precision primary key,
  descricao                     varchar(100) not null,
  gera_entrada_estoque          double precision default 0,
  efetua_abatimento_titulo      double precision default 0,
  codigo_baixa_devolucao        double precision,
  deduzir_cota_venda            double precision default 0,
  gera_debito_comissao_agente   double precision default 0,
  instrucao_cobranca_com_envio  double precision,
  instrucao_cobranca_sem_envio  double precision,
  quebra_peso                   double precision not null default 0 check (quebra_peso in (0, 1)),
  confirmar_motivo              double precision not null default 1 check (confirmar_motivo in (0, 1)),
  id_setor_ocorrencia_devolucao double precision references orbek_ven.setor_ocorrencia_devolucao,
  ativo                         double precision not null default 1 check (ativo in (0, 1))
);
create sequence if not exists orbek_ven.sq_motivo_devolucao_venda;

-- A weight-loss reason stays one (the register's detail locks the switch; a direct write is refused too).
create or replace function orbek_ven.guarda_motivo_quebra_peso() returns trigger
language plpgsql set search_path = pg_catalog, pg_temp as $$
begin
  if old.quebra_peso = 1 and new.quebra_peso <> 1 then
    raise exception 'Um motivo de Quebra de Peso não pode deixar de sê-lo.' using errcode = '23514';
  end if;
  return new;
end $$;
drop trigger if exists guarda_motivo_quebra_peso on orbek_ven.motivo_devolucao_venda;
create trigger guarda_motivo_quebra_peso before update of quebra_peso on orbek_ven.motivo_devolucao_venda
  for each row execute function orbek_ven.guarda_motivo_quebra_peso();

-- ---- The return and what it wrote ----
create sequence if not exists orbek_ven.sq_devolucao_pedido;
alter table orbek_ven.devolucao_pedido
  add column if not exists sequencial_nota_saida        double precision,
  add column if not exists codigo_motivo_devolucao      double precision,
  add column if not exists tipo_devolucao               varchar(1),
  add column if not exists sequencial_pedido_abatimento double precision,
  add column if not exists data_devolucao               timestamp(0),
  add column if not exists usuario_devolucao            varchar(30);

-- The login and moment of a return are the session's, whoever writes the row.
create or replace function orbek_ven.carimba_devolucao_pedido() returns trigger
language plpgsql set search_path = pg_catalog, pg_temp as $$
begin
  if tg_op = 'INSERT' then
    new.usuario_devolucao := upper(session_user::text);
    new.data_devolucao := localtimestamp(0);
  else
    new.usuario_devolucao := old.usuario_devolucao;
    new.data_devolucao := old.data_devolucao;
  end if;
  return new;
end $$;
drop trigger if exists carimba_devolucao_pedido on orbek_ven.devolucao_pedido;
create trigger carimba_devolucao_pedido before insert or update on orbek_ven.devolucao_pedido
  for each row execute function orbek_ven.carimba_devolucao_pedido();

create table if not exists orbek_ven.item_devolucao_pedido (
  id_item_devolucao_pedido double precision primary key,
  id_devolucao_pedido      double precision not null references orbek_ven.devolucao_pedido on delete cascade,
  id_item_pedido           double precision not null,
  sequencial_produto       double precision not null,
  quantidade_devolvida     double precision not null,
  desconto                 double precision not null default 0
);
create sequence if not exists orbek_ven.sq_item_devolucao_pedido;
create index if not exists item_devolucao_pedido_devolucao on orbek_ven.item_devolucao_pedido (id_devolucao_pedido);

alter table orbek_ven.item_pedido
  add column if not exists sequencial_produto      double precision,
  add column if not exists quantidade              double precision,
  add column if not exists desconto                double precision,
  add column if not exists quantidade_devolvida    double precision,
  add column if not exists codigo_motivo_devolucao double precision,
  add column if not exists tipo_devolucao          varchar(1);

-- The payable a return gave for its discount.
create table if not exists orbek_ven.devolucao_pedido_pagar (
  id_devolucao_pedido_pagar double precision primary key,
  id_devolucao_pedido       double precision not null references orbek_ven.devolucao_pedido on delete cascade,
  sequencial_titulo_pagar   double precision not null
);
create sequence if not exists orbek_ven.sq_devolucao_pedido_pagar;

-- The company's instruction for a returned bonus (the other return instructions live there already).
alter table orbek_fin.parametros add column if not exists codigo_bonificacao double precision;

-- ---- Orders: category operation, distributions of grouped orders, notes ----
-- operacao 'B': a bonus category (a returned bonus of such an order ends at once).
alter table orbek_ven.categoria_pedido add column if not exists operacao varchar(1);

create table if not exists orbek_ven.distribuicao_pedido (
  id_distribuicao_pedido double precision primary key,
  sequencial_pedido      double precision not null
);
create table if not exists orbek_ven.item_distribuicao_pedido (
  id_item_distribuicao_pedido double precision primary key,
  id_distribuicao_pedido      double precision not null references orbek_ven.distribuicao_pedido on delete cascade,
  sequencial_pedido           double precision not null
);
create index if not exists item_distribuicao_pedido_pedido on orbek_ven.item_distribuicao_pedido (sequencial_pedido);

alter table orbek_mat.nota_saida
  add column if not exists sequencial_pedido double precision,
  add column if not exists nota_saida        double precision,
  add column if not exists valor_total       double precision;

-- The numbers of an order's notes, in order, separated by ", " (empty when it has none).
create or replace function orbek_ven.notas_pedido(p_sequencial_pedido double precision) returns varchar
language sql stable set search_path = pg_catalog, pg_temp as $$
  select coalesce(string_agg(trunc(n.nota_saida)::bigint::text, ', ' order by n.nota_saida), '')::varchar
    from orbek_mat.nota_saida n
   where n.sequencial_pedido = p_sequencial_pedido and n.nota_saida is not null
$$;

-- ---- Agents' commission movements ----
-- operacao 'D': a species that reverses commission.
create table if not exists orbek_fin.especie_comissao (
  id_especie_comissao double precision primary key,
  descricao           varchar(100),
  operacao            varchar(1)
);
create table if not exists orbek_fin.conta_corrente_agente (
  id_conta_corrente_agente double precision primary key,
  sequencial_pedido        double precision,
  codigo_representante     double precision,
  id_especie_comissao      double precision references orbek_fin.especie_comissao,
  tipo_liberacao           varchar(1),  -- 'D' debit (reversal), else credit
  data                     timestamp(0),
  data_criacao             timestamp(0) default localtimestamp(0),
  usuario                  varchar(30),
  documento                varchar(60),
  valor                    double precision default 0,
  valor_base               double precision default 0,
  aliquota_comissao        double precision default 0
);
create index if not exists conta_corrente_agente_pedido on orbek_fin.conta_corrente_agente (sequencial_pedido);

-- ---- The return package ----
-- A new return of the order: its row, with the note, reason, kind ('D' return, 'R' re-invoicing,
-- 'B' bonus, 'Q' weight loss, 'O' abatement on another sale, which names that order) and the
-- login and moment of the session; answers the return's id.
create or replace function pkg_devolucao_pedido.inclui_devolucao(p_sequencial_pedido double precision,
                                                                 p_sequencial_nota_saida double precision,
                                                                 p_codigo_motivo_devolucao double precision,
                                                                 p_tipo_devolucao varchar,
                                                                 p_sequencial_pedido_abatimento double precision)
returns double precision
language plpgsql set search_path = pg_catalog, pg_temp as $$
declare
  v_id double precision;
begin
  if not exists (select 1 from orbek_ven.pedido p where p.sequencial_pedido = p_sequencial_pedido) then
    raise exception 'Pedido % não encontrado.', p_sequencial_pedido;
  end if;
  if coalesce(p_tipo_devolucao, '') not in ('D', 'R', 'B', 'Q', 'O') then
    raise exception 'Tipo de devolução inválido: "%".', coalesce(p_tipo_devolucao, '');
  end if;
  if coalesce(p_codigo_motivo_devolucao, 0) = 0 then
    raise exception 'É necessário informar o motivo da Devolução!';
  end if;
  if p_tipo_devolucao = 'O' and not exists (select 1 from orbek_ven.pedido p
                                              where p.sequencial_pedido = p_sequencial_pedido_abatimento) then
    raise exception 'Pedido de abatimento % não encontrado.', coalesce(p_sequencial_pedido_abatimento, 0);
  end if;
  v_id := nextval('orbek_ven.sq_devolucao_pedido');
  insert into orbek_ven.devolucao_pedido (id_devolucao_pedido, sequencial_pedido, sequencial_nota_saida,
                                          codigo_motivo_devolucao, tipo_devolucao, sequencial_pedido_abatimento,
                                          data_devolucao, usuario_devolucao)
  values (v_id, p_sequencial_pedido, p_sequencial_nota_saida, p_codigo_motivo_devolucao, p_tipo_devolucao,
          nullif(p_sequencial_pedido_abatimento, 0), localtimestamp(0), upper(session_user::text));
  return v_id;
end $$;

-- One returned product of the return. What may come back of a product is what was shipped of it
-- (the shipped quantity of the order's items of that product) and invoiced (the quantity of the
-- product on the order's notes that are not cancelled or denied), less what earlier returns took
-- back; a return above it is refused and writes nothing. Within it the items take the return one
-- by one (in their order, each up to what it shipped less its earlier returns), each adding the
-- quantity to its returned quantity with the reason and the kind, and the return keeps a row per
-- item; the first of them takes the discount. The returned quantity must be positive.
create or replace procedure pkg_devolucao_pedido.atualiza_pedido(p_id_devolucao_pedido double precision,
                                                                 p_sequencial_pedido double precision,
                                                                 p_codigo_motivo_devolucao double precision,
                                                                 p_sequencial_produto double precision,
                                                                 p_tipo_devolucao varchar,
                                                                 p_desconto double precision,
                                                                 p_quantidade_devolvida double precision,
                                                                 p_sequencial_pedido_abatimento double precision)
language plpgsql set search_path = pg_catalog, pg_temp as $$
declare
  v_item       record;
  v_expedido   double precision;
  v_devolvido  double precision;
  v_faturado   double precision;
  v_resta      double precision;
  v_parte      double precision;
  v_desconto   double precision := coalesce(p_desconto, 0);
  v_itens      integer := 0;
begin
  if not exists (select 1 from orbek_ven.devolucao_pedido d
                  where d.id_devolucao_pedido = p_id_devolucao_pedido and d.sequencial_pedido = p_sequencial_pedido) then
    raise exception 'Devolução % não encontrada para o pedido %.', p_id_devolucao_pedido, p_sequencial_pedido;
  end if;
  -- The product's items, locked in their order: a second return of the product waits here.
  select count(*), coalesce(sum(coalesce(i.quantidade_expedida, 0)), 0), coalesce(sum(coalesce(i.quantidade_devolvida, 0)), 0)
    into v_itens, v_expedido, v_devolvido
    from (select * from orbek_ven.item_pedido i
           where i.sequencial_pedido = p_sequencial_pedido and i.sequencial_produto = p_sequencial_produto
           order by i.id_item_pedido for update) i;
  if v_itens = 0 then
    raise exception 'O produto % não pertence ao pedido %.', p_sequencial_produto, p_sequencial_pedido;
  end if;
  if coalesce(p_quantidade_devolvida, 0) <= 0 then
    raise exception 'Quantidade devolvida inválida para o produto %.', p_sequencial_produto;
  end if;
  if v_desconto < 0 then
    raise exception 'Desconto inválido para o produto %.', p_sequencial_produto;
  end if;
  select coalesce(sum(coalesce(s.quantidade, 0)), 0) into v_faturado
    from orbek_ven.item_saida_produto s join orbek_mat.nota_saida n on n.sequencial_nota_saida = s.sequencial_nota_saida
   where n.sequencial_pedido = p_sequencial_pedido and s.sequencial_produto = p_sequencial_produto
     and coalesce(n.situacao, 'G') not in ('C', 'R');
  if v_devolvido + p_quantidade_devolvida > least(v_expedido, v_faturado) + 0.0005 then
    raise exception 'Quantidade devolvida maior que a quantidade expedida e faturada (produto %: expedido %, faturado %, já devolvido %, devolução %).',
      p_sequencial_produto, v_expedido, v_faturado, v_devolvido, p_quantidade_devolvida;
  end if;
  v_resta := p_quantidade_devolvida;
  for v_item in select * from orbek_ven.item_pedido i
                 where i.sequencial_pedido = p_sequencial_pedido and i.sequencial_produto = p_sequencial_produto
                 order by i.id_item_pedido loop
    exit when v_resta <= 0.0005;
    v_parte := least(v_resta, greatest(coalesce(v_item.quantidade_expedida, 0) - coalesce(v_item.quantidade_devolvida, 0), 0));
    continue when v_parte <= 0;
    update orbek_ven.item_pedido
       set quantidade_devolvida = coalesce(quantidade_devolvida, 0) + v_parte,
           desconto = coalesce(desconto, 0) + v_desconto,
           codigo_motivo_devolucao = p_codigo_motivo_devolucao,
           tipo_devolucao = p_tipo_devolucao
     where id_item_pedido = v_item.id_item_pedido;
    insert into orbek_ven.item_devolucao_pedido (id_item_devolucao_pedido, id_devolucao_pedido, id_item_pedido,
                                                 sequencial_produto, quantidade_devolvida, desconto)
    values (nextval('orbek_ven.sq_item_devolucao_pedido'), p_id_devolucao_pedido, v_item.id_item_pedido,
            p_sequencial_produto, v_parte, v_desconto);
    v_resta := v_resta - v_parte;
    v_desconto := 0;
  end loop;
end $$;
