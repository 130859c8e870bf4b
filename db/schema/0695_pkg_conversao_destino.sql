-- Package orbek_fin.pkg_item_conversao_pagar, the destination titles of a payable-title
-- conversion: the cost split of a generated title and the removal of one generated title. None of
-- them commits: the record screen runs them inside the generation's (or the removal's) one
-- transaction, with the title, its item and the authority adjustments.

-- The cost split of a destination title the conversion screen has just generated, one row per
-- group of the origin titles' split: p_empenhos, p_objetos and p_valores hold each group's
-- commitment, cost object (0 or null: none) and share of the title's value (rounded here to the
-- cent). The last group takes what the rounding left, so the split adds up to the title's value.
-- The title's earlier rows are replaced.
-- It runs as the package owner (a plain login may not write split rows by itself), so it writes
-- only the split of an open, unpaid title of origin "O" that is the destination of a conversion
-- made on the screens and held open by the calling login.
create or replace procedure pkg_item_conversao_pagar.grava_custo_destino(p_sequencial_titulo_pagar double precision,
                                                                        p_empenhos double precision[],
                                                                        p_objetos double precision[],
                                                                        p_valores double precision[])
language plpgsql security definer set search_path = pg_catalog, pg_temp as $$
declare
  v_valor double precision;
  k       integer;
begin
  select t.valor into v_valor
    from orbek_fin.titulo_pagar t
   where t.sequencial_titulo_pagar = p_sequencial_titulo_pagar
     and t.origem = 'O'
     and t.data_baixa is null
     and not exists (select 1 from orbek_fin.pagamento_titulo p where p.sequencial_titulo_pagar = t.sequencial_titulo_pagar)
     and exists (select 1
                   from orbek_fin.item_conversao_pagar i
                   join orbek_fin.conversao_titulo_pagar c on c.sequencial_conversao = i.sequencial_conversao
                  where i.sequencial_titulo_destino = t.sequencial_titulo_pagar
                    and c.id_acerto is null
                    and upper(btrim(c.usuario)) = upper(session_user::text));
  if not found then
    raise exception 'O título % não é um Título de Destino em aberto de uma conversão aberta por este usuário.',
      p_sequencial_titulo_pagar using errcode = '42501';
  end if;
  if coalesce(array_length(p_empenhos, 1), 0) <> coalesce(array_length(p_valores, 1), 0)
     or coalesce(array_length(p_objetos, 1), 0) <> coalesce(array_length(p_valores, 1), 0) then
    raise exception 'Os grupos da Distribuição Financeira do título % estão incompletos.', p_sequencial_titulo_pagar;
  end if;
  delete from orbek_fin.custo_titulo_pagar c where c.sequencial_titulo_pagar = p_sequencial_titulo_pagar;
  for k in 1 .. coalesce(array_length(p_valores, 1), 0) loop
    insert into orbek_fin.custo_titulo_pagar (id_custo_titulo_pagar, sequencial_titulo_pagar, codigo_objeto_custo,
                                              valor, codigo_empenho)
    values (nextval('orbek_fin.sq_custo_titulo_pagar'), p_sequencial_titulo_pagar, nullif(p_objetos[k], 0),
            round(p_valores[k]::numeric, 2)::double precision, p_empenhos[k]);
  end loop;
  call pkg_custo_titulo_pagar.acerta_ultima_linha(p_sequencial_titulo_pagar, round(coalesce(v_valor, 0)::numeric, 2)::double precision);
end $$;

-- Removes one generated destination title: its item, the title and its cost split, then brings
-- the daily purchase authority of the title's company and due date in step. A conversion made by
-- a settlement, an item that is not a destination, and a title that confere_destino_livre refuses
-- (paid, settled, in a payment batch, converted again) are refused, and nothing is removed. An
-- item already gone removes nothing.
create or replace procedure pkg_item_conversao_pagar.exclui_destino(p_sequencial_item_conversao double precision)
language plpgsql as $$
declare
  v_item record;
begin
  select i.sequencial_conversao, i.sequencial_titulo_destino, c.id_acerto, t.codigo_empresa, t.data_vencimento
    into v_item
    from orbek_fin.item_conversao_pagar i
    join orbek_fin.conversao_titulo_pagar c on c.sequencial_conversao = i.sequencial_conversao
    left join orbek_fin.titulo_pagar t on t.sequencial_titulo_pagar = i.sequencial_titulo_destino
   where i.sequencial_item_conversao = p_sequencial_item_conversao
     for update of i;
  if not found then
    return;
  end if;
  if v_item.id_acerto is not null then
    raise exception 'Atenção! Operação não permitida! Conversão gerada automaticamente no Faturamento de Entrada!'
      using errcode = 'P0001';
  end if;
  if v_item.sequencial_titulo_destino is null then
    raise exception 'O item % da conversão não é de um Título de Destino.', p_sequencial_item_conversao
      using errcode = 'P0001';
  end if;
  call pkg_item_conversao_pagar.confere_destino_livre(v_item.sequencial_titulo_destino, v_item.sequencial_conversao);
  delete from orbek_fin.item_conversao_pagar i where i.sequencial_item_conversao = p_sequencial_item_conversao;
  delete from orbek_fin.titulo_pagar t where t.sequencial_titulo_pagar = v_item.sequencial_titulo_destino;
  if v_item.codigo_empresa is not null and v_item.data_vencimento is not null then
    call pkg_alcada_compra_diaria.ajusta_saldo_na_data(v_item.codigo_empresa, v_item.data_vencimento);
  end if;
end $$;

-- The split writer runs as orbek_pacote, which writes split rows (9000_direitos.sql); plant
-- logins call it.
alter procedure pkg_item_conversao_pagar.grava_custo_destino(double precision, double precision[], double precision[],
                                                            double precision[]) owner to orbek_pacote;
revoke execute on procedure pkg_item_conversao_pagar.grava_custo_destino(double precision, double precision[],
                                                                         double precision[], double precision[]) from public;
grant execute on procedure pkg_item_conversao_pagar.grava_custo_destino(double precision, double precision[],
                                                                        double precision[], double precision[]) to orbek_user;
