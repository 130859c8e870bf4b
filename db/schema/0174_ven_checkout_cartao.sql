-- The card checkout of sales orders: the payment link of an order, its card situation and the
-- history of its card transactions; the collection species that pays by the checkout and its API
-- row in the integration console; the items' quantities and the products' units and weights that
-- the link's value, weight and description are made of.

-- An order's link ("E" issued), card situation (P pending, A authorized or paid, R refused,
-- C cancelled, expired or voided), collection species, delivery date and the pre-authorization
-- surcharge taken from its species when a link is created (its number is 0172's numero_pedido).
alter table orbek_ven.pedido
  add column if not exists id_link              varchar(100),
  add column if not exists url_link             varchar(500),
  add column if not exists order_number_link    varchar(100),
  add column if not exists cartao_situacao      varchar(1),
  add column if not exists data_alteracao       timestamp(0),
  add column if not exists id_especie_cobranca  double precision,
  add column if not exists data_entrega         timestamp(0),
  add column if not exists perc_pre_autorizacao double precision;

-- Items: product, quantity, unit value, the weighed and expedited quantities of an expedited item
-- (expedido 1) and its packing ("L" loose).
alter table orbek_ven.item_pedido
  add column if not exists sequencial_produto  double precision,
  add column if not exists quantidade          double precision,
  add column if not exists valor_unitario      double precision,
  add column if not exists quantidade_pesada   double precision,
  add column if not exists quantidade_expedida double precision,
  add column if not exists expedido            double precision default 0,
  add column if not exists embalagem           varchar(1);

-- Products: measure unit ("UN" counted in units), weight unit ("KG"), net weight and the stock's
-- average weight of one unit.
alter table orbek_ven.produto
  add column if not exists unidade_medida     varchar(6),
  add column if not exists unidade_peso       varchar(6),
  add column if not exists peso_liquido       double precision,
  add column if not exists peso_medio_estoque double precision;

-- The species paid through the card checkout: tipo_integracao_api 1 and its API row; the
-- pre-authorization surcharge (percent) and the canned text of the payment-link notification.
alter table orbek_fin.especie_cobranca
  add column if not exists tipo_integracao_api        double precision,
  add column if not exists id_integracao_api          double precision,
  add column if not exists prec_acresc_pre_autorizado double precision,
  add column if not exists id_auto_texto_integracao   double precision;

-- Card transactions of an order: A link issued, C cancel or void, P link payment settled,
-- F order-number payment settled, V capture; status by the card service's codes (1 pending,
-- 2 paid, 3 denied, 4 expired, 5 cancelled, 6 not finished, 7 authorized, 8 chargeback).
create sequence if not exists orbek_ven.sq_historico_transacao_cartao;
create table if not exists orbek_ven.historico_transacao_cartao (
  id_historico_transacao_cartao double precision primary key,
  sequencial_pedido             double precision not null,
  operacao                      varchar(1) not null,
  data                          timestamp(0),
  data_evento                   timestamp(0),
  vigencia_autorizacao          timestamp(0),
  valor                         numeric(15, 2),
  status                        double precision,
  bandeira                      varchar(50),
  codigo_autorizacao            varchar(50),
  link_preautorizacao           varchar(500)
);
create index if not exists historico_transacao_cartao_pedido
  on orbek_ven.historico_transacao_cartao (sequencial_pedido, id_historico_transacao_cartao);

create schema if not exists pkg_pedido;

-- Value of an item in the link: the unit value times the base quantity its expedition, measure and
-- weight unit give, rounded to cents.
create or replace function pkg_pedido.valor_item(p_id_item_pedido double precision) returns numeric
language sql stable as $$
  select round((coalesce(i.valor_unitario, 0) *
         case
           when coalesce(i.expedido, 0) = 1 and upper(coalesce(pr.unidade_medida, '')) = 'UN'
                and upper(coalesce(pr.unidade_peso, pr.unidade_medida, '')) = 'KG' then
             case when coalesce(i.quantidade_pesada, 0) <> 0 then i.quantidade_pesada
                  else coalesce(i.quantidade, 0) * coalesce(pr.peso_medio_estoque, pr.peso_liquido, 0) end
           when coalesce(i.expedido, 0) = 1 and upper(coalesce(pr.unidade_medida, '')) = 'UN' then
             case when coalesce(i.quantidade_expedida, 0) <> 0 then i.quantidade_expedida
                  else coalesce(i.quantidade, 0) end
           when coalesce(i.expedido, 0) = 1 then
             case when coalesce(i.quantidade_pesada, 0) <> 0 then i.quantidade_pesada
                  else coalesce(i.quantidade, 0) end
           when upper(coalesce(pr.unidade_medida, '')) = 'UN'
                and upper(coalesce(pr.unidade_peso, pr.unidade_medida, '')) = 'KG' then
             coalesce(i.quantidade, 0) * coalesce(pr.peso_medio_estoque, pr.peso_liquido, 0)
           else coalesce(i.quantidade, 0)
         end)::numeric, 2)
    from orbek_ven.item_pedido i
    left join orbek_ven.produto pr on pr.sequencial_produto = i.sequencial_produto
   where i.id_item_pedido = p_id_item_pedido
$$;

-- Weight of an item: an expedited item its weighed quantity (its quantity when not weighed), an
-- item in units its quantity times the average weight, any other its quantity. The link's
-- description (p_somente_solto) takes the weighed quantity only of expedited items packed loose.
create or replace function pkg_pedido.peso_item(p_id_item_pedido double precision,
                                                p_somente_solto boolean default false) returns numeric
language sql stable as $$
  select (case
           when coalesce(i.expedido, 0) = 1 and (not p_somente_solto or i.embalagem = 'L') then
             case when coalesce(i.quantidade_pesada, 0) <> 0 then i.quantidade_pesada else coalesce(i.quantidade, 0) end
           when upper(coalesce(pr.unidade_medida, '')) = 'UN' then
             coalesce(i.quantidade, 0) * coalesce(pr.peso_medio_estoque, pr.peso_liquido, 0)
           else coalesce(i.quantidade, 0)
         end)::numeric
    from orbek_ven.item_pedido i
    left join orbek_ven.produto pr on pr.sequencial_produto = i.sequencial_produto
   where i.id_item_pedido = p_id_item_pedido
$$;

-- A number in the plant's form: "." between thousands, "," before the decimals.
create or replace function pkg_pedido.numero_br(p_valor numeric, p_casas integer) returns text
language sql immutable as $$
  select translate(to_char(p_valor, 'FM999,999,999,990' || case when p_casas > 0 then '.' || repeat('0', p_casas) else '' end),
                   ',.', '.,')
$$;

-- The pre-authorization value of the link: the items' values with the order's surcharge.
create or replace function pkg_pedido.busca_valor_pre_autorizacao(p_sequencial_pedido double precision)
returns numeric
language sql stable as $$
  select round(sum(pkg_pedido.valor_item(i.id_item_pedido)) * (1 + coalesce(max(p.perc_pre_autorizacao), 0) / 100), 2)
    from orbek_ven.pedido p
    join orbek_ven.item_pedido i on i.sequencial_pedido = p.sequencial_pedido
   where p.sequencial_pedido = p_sequencial_pedido
$$;

-- Takes the order's pre-authorization surcharge from its collection species.
create or replace procedure pkg_pedido.atualiza_perc_pre_autorizacao(p_sequencial_pedido double precision)
language sql as $$
  update orbek_ven.pedido p
     set perc_pre_autorizacao = (select e.prec_acresc_pre_autorizado from orbek_fin.especie_cobranca e
                                  where e.id_especie_cobranca = p.id_especie_cobranca)
   where p.sequencial_pedido = p_sequencial_pedido
$$;

-- Queues the mail that hands the payment link to the customer, from the species' canned text
-- ("<LINK_PAGAMENTO>" and "<NUMERO_PEDIDO>" replaced); nothing when the species has none or the
-- customer has no address.
create or replace procedure pkg_pedido.inserir_notificacao_link_pgto(p_sequencial_pedido double precision)
language sql as $$
  insert into orbek.notificacao (id_notificacao, id_processo_notificacao, data_criacao, usuario_criacao, tipo,
                                 remetente, destinatario, assunto, mensagem, enviado, tabela, chave, codigo_empresa)
  select nextval('orbek.sq_notificacao'), t.id_processo_notificacao, localtimestamp(0), session_user, 'E',
         pn.remetente_default, en.e_mail,
         replace(t.assunto, '<NUMERO_PEDIDO>', coalesce(p.numero_pedido, '')),
         replace(replace(t.mensagem, '<LINK_PAGAMENTO>', coalesce(p.url_link, '')), '<NUMERO_PEDIDO>',
                 coalesce(p.numero_pedido, '')),
         0, 'ORBEK_VEN.PEDIDO', p.sequencial_pedido::bigint::text, p.codigo_empresa
    from orbek_ven.pedido p
    join orbek_fin.especie_cobranca e on e.id_especie_cobranca = p.id_especie_cobranca
    join orbek.auto_texto t on t.id_auto_texto = e.id_auto_texto_integracao
    left join orbek.processo_notificacao pn on pn.id_processo_notificacao = t.id_processo_notificacao
    join orbek_ven.entidade en on en.codigo_entidade = p.codigo_cliente
   where p.sequencial_pedido = p_sequencial_pedido
     and coalesce(en.e_mail, '') <> ''
   limit 1
$$;
