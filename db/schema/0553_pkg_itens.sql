-- Package orbek_pec.pkg_preco_originacao: origination price tables.
create schema if not exists pkg_preco_originacao;

-- Loads an order's negotiated prices from its price table (the order's id_preco_originacao):
-- every species of the table gets a row with the table price; a species new to the order starts
-- negotiated at the table price, one already there keeps the price negotiated and gets the
-- current table price; rows of species that are not in the order's table any more go. An order
-- without a table keeps no rows. No commit: the caller's transaction decides.
create or replace procedure pkg_preco_originacao.carregar_precos_negociacao(p_id_ordem_compra_gado double precision)
language plpgsql as $$
declare
  v_tabela double precision;
begin
  select c.id_preco_originacao into v_tabela
    from orbek_pec.ordem_compra_gado c
   where c.id_ordem_compra_gado = p_id_ordem_compra_gado;

  delete from orbek_pec.preco_originacao_item_oc oc
   where oc.id_ordem_compra_gado = p_id_ordem_compra_gado
     and not exists (select 1
                       from orbek_pec.preco_originacao_item i
                      where i.id_preco_originacao_item = oc.id_preco_originacao_item
                        and i.id_preco_originacao = v_tabela);

  update orbek_pec.preco_originacao_item_oc oc
     set valor_tabela = i.valor_base
    from orbek_pec.preco_originacao_item i
   where oc.id_ordem_compra_gado = p_id_ordem_compra_gado
     and i.id_preco_originacao_item = oc.id_preco_originacao_item;

  insert into orbek_pec.preco_originacao_item_oc (id_preco_originacao_item_oc, id_ordem_compra_gado,
                                                  id_preco_originacao_item, valor_tabela, valor_negociado)
  select nextval('orbek_pec.sq_preco_originacao_item_oc'), p_id_ordem_compra_gado, i.id_preco_originacao_item,
         i.valor_base, i.valor_base
    from orbek_pec.preco_originacao_item i
   where i.id_preco_originacao = v_tabela
     and not exists (select 1
                       from orbek_pec.preco_originacao_item_oc oc
                      where oc.id_ordem_compra_gado = p_id_ordem_compra_gado
                        and oc.id_preco_originacao_item = i.id_preco_originacao_item)
   order by i.id_especie_gado;
end
$$;
