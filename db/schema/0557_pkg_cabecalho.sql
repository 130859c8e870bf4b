-- Package orbek_pec.pkg_ordem_compra_gado (schema pkg_ordem_compra_gado): linking a purchase order
-- to a receiving order. Linking moves the receiving order's receipts onto the purchase order;
-- unlinking gives them back. Both refuse an order already released for billing.

-- Refuses a missing purchase order and one with a batch released for billing.
create or replace procedure pkg_ordem_compra_gado.verifica_vinculo_recebimento(p_id_ordem_compra_gado double precision)
language plpgsql as $$
begin
  if not exists (select 1 from orbek_pec.ordem_compra_gado c
                  where c.id_ordem_compra_gado = p_id_ordem_compra_gado and c.tipo_registro = 'C') then
    raise exception 'Ordem de Compra % não encontrada.', p_id_ordem_compra_gado;
  end if;
  if exists (select 1 from orbek_pec.lote_abate l
              where l.id_ordem_compra_gado = p_id_ordem_compra_gado and l.data_liberacao_fat is not null) then
    raise exception 'Operação não permitida! Ordem de Compra Liberada para Faturamento!';
  end if;
end $$;

create or replace procedure pkg_ordem_compra_gado.vincular_ordem_recebimento(
  p_id_ordem_compra_gado double precision, p_id_ordem_recebimento double precision)
language plpgsql as $$
declare
  v_atual double precision;
  v_outra double precision;
begin
  call pkg_ordem_compra_gado.verifica_vinculo_recebimento(p_id_ordem_compra_gado);
  if p_id_ordem_recebimento is null
     or not exists (select 1 from orbek_pec.ordem_recebimento r where r.id_ordem_recebimento = p_id_ordem_recebimento) then
    raise exception 'Ordem de Recebimento % não encontrada.', coalesce(p_id_ordem_recebimento::text, '');
  end if;
  select c.id_ordem_recebimento into v_atual
    from orbek_pec.ordem_compra_gado c
   where c.id_ordem_compra_gado = p_id_ordem_compra_gado
     for update;
  if v_atual is not null and v_atual <> p_id_ordem_recebimento then
    raise exception 'A Ordem de Compra % já está vinculada à Ordem de Recebimento %.', p_id_ordem_compra_gado, v_atual;
  end if;
  select c.id_ordem_compra_gado into v_outra
    from orbek_pec.ordem_compra_gado c
   where c.id_ordem_recebimento = p_id_ordem_recebimento
     and c.id_ordem_compra_gado <> p_id_ordem_compra_gado
   limit 1;
  if v_outra is not null then
    raise exception 'A Ordem de Recebimento % já está vinculada à Ordem de Compra %.', p_id_ordem_recebimento, v_outra;
  end if;
  update orbek_pec.ordem_compra_gado
     set id_ordem_recebimento = p_id_ordem_recebimento
   where id_ordem_compra_gado = p_id_ordem_compra_gado;
  update orbek_pec.recebimento_gado
     set id_ordem_compra_gado = p_id_ordem_compra_gado
   where id_ordem_recebimento = p_id_ordem_recebimento
     and id_ordem_compra_gado is null;
end $$;

create or replace procedure pkg_ordem_compra_gado.desvincular_ordem_recebimento(p_id_ordem_compra_gado double precision)
language plpgsql as $$
declare
  v_atual double precision;
begin
  call pkg_ordem_compra_gado.verifica_vinculo_recebimento(p_id_ordem_compra_gado);
  select c.id_ordem_recebimento into v_atual
    from orbek_pec.ordem_compra_gado c
   where c.id_ordem_compra_gado = p_id_ordem_compra_gado
     for update;
  if v_atual is null then
    return;
  end if;
  update orbek_pec.recebimento_gado
     set id_ordem_compra_gado = null
   where id_ordem_recebimento = v_atual
     and id_ordem_compra_gado = p_id_ordem_compra_gado;
  update orbek_pec.ordem_compra_gado
     set id_ordem_recebimento = null
   where id_ordem_compra_gado = p_id_ordem_compra_gado;
end $$;
