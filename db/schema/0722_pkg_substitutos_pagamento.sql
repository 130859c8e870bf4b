-- STAND-INS (pkg_lote_pagamento, pkg_retorno_pagamento): the two payment steps the main ORBEK ERP
-- does between these libraries' screens, in their least form, so the demo road can go on:
--   * putting approved payable titles with their payment instructions into an electronic payment
--     batch of a paying account (the batch the remittance screen then sends);
--   * applying the payments a read return confirms to the titles (the ERP's "Processa Retorno").
-- No login writes payment batches or settles titles by itself (db/schema/9010): they run as the
-- package owner after checking the caller's right, and are listed as stand-ins in docs/hooks.md;
-- an installation with the main ERP does not call them.

create schema if not exists pkg_lote_pagamento;

-- A new approved batch ('A') of the paying account for the payment date with one item per payment
-- instruction of each title whose paying bank is the account's (or not named). Refused, writing nothing, when a
-- title is missing, settled, not approved, already in a batch not yet returned, or has no
-- instruction for the account's bank. Returns the batch's key.
create or replace function pkg_lote_pagamento.cria_lote(p_conta double precision, p_data timestamp,
                                                        p_titulos double precision[])
returns double precision
language plpgsql security definer set search_path = pg_catalog, pg_temp as $$
declare
  v_conta orbek_fin.conta_corrente;
  v_lote double precision;
  v_titulo orbek_fin.titulo_pagar;
  v_chave double precision;
  v_itens integer;
begin
  if pkg_orbek.get_no_insert() <> 0 then
    raise exception 'Usuário sem permissão para esta operação!' using errcode = '42501';
  end if;
  select * into v_conta from orbek_fin.conta_corrente c where c.sequencial_conta_corrente = p_conta;
  if not found then
    raise exception 'Conta corrente % não cadastrada.', p_conta;
  end if;
  if p_data is null then
    raise exception 'Informe a data de pagamento do lote.';
  end if;
  if p_titulos is null or cardinality(p_titulos) = 0 then
    raise exception 'Nenhum título foi informado para o lote de pagamento.';
  end if;
  v_lote := nextval('orbek_fin.sq_pagamento_eletronico');
  insert into orbek_fin.pagamento_eletronico (sequencial_pagamento, numero_pagamento, codigo_empresa,
                                              sequencial_conta_corrente, data_pagamento, tipo, situacao)
  values (v_lote, v_lote, v_conta.codigo_empresa, p_conta, p_data, 'E', 'A');
  foreach v_chave in array p_titulos loop
    select * into v_titulo from orbek_fin.titulo_pagar t where t.sequencial_titulo_pagar = v_chave for update;
    if not found then
      raise exception 'Título a pagar % não localizado.', v_chave;
    end if;
    if v_titulo.data_baixa is not null then
      raise exception 'O título % já está baixado.', v_titulo.numero_titulo;
    end if;
    if coalesce(v_titulo.situacao_aprovacao, 'N') <> 'A' then
      raise exception 'O título % não está aprovado para pagamento.', v_titulo.numero_titulo;
    end if;
    if exists (select 1 from orbek_fin.item_pagamento_eletronico i
                where i.sequencial_titulo_pagar = v_chave and i.sequencial_pagamento <> v_lote
                  and i.retorno is null) then
      raise exception 'O título % já está em outro lote de pagamento.', v_titulo.numero_titulo;
    end if;
    insert into orbek_fin.item_pagamento_eletronico (sequencial_pagamento, sequencial_titulo_pagar,
                                                     id_titulo_pagar_modalidade)
    select v_lote, v_chave, m.id_titulo_pagar_modalidade
      from orbek_fin.titulo_pagar_modalidade m
     where m.sequencial_titulo_pagar = v_chave
       and (m.codigo_banco_modalidade = v_conta.codigo_banco or m.codigo_banco_modalidade is null)
     order by m.id_titulo_pagar_modalidade;
    get diagnostics v_itens = row_count;
    if v_itens = 0 then
      raise exception 'O título % não possui instrução de pagamento para o banco %.', v_titulo.numero_titulo,
        v_conta.codigo_banco;
    end if;
  end loop;
  return v_lote;
end $$;

create schema if not exists pkg_retorno_pagamento;

-- Applies one payment a return confirmed: the batch item of the instruction gets retorno 'PAGO', the
-- title a payment row of the value paid on the date, its paid value, and its settlement date when
-- nothing is left open. False, writing nothing, when the item's payment was applied already.
create or replace function pkg_retorno_pagamento.baixa_pagamento(p_modalidade double precision, p_data timestamp,
                                                                 p_valor double precision)
returns boolean
language plpgsql security definer set search_path = pg_catalog, pg_temp as $$
declare
  v_item orbek_fin.item_pagamento_eletronico;
  v_titulo orbek_fin.titulo_pagar;
  v_pago double precision;
begin
  if pkg_orbek.get_no_update() <> 0 then
    raise exception 'Usuário sem permissão para esta operação!' using errcode = '42501';
  end if;
  if p_valor is null or round(p_valor::numeric, 2) <= 0 then
    raise exception 'O valor pago do retorno deve ser maior que zero.';
  end if;
  if p_data is null then
    raise exception 'O retorno não informa a data do pagamento.';
  end if;
  select * into v_item from orbek_fin.item_pagamento_eletronico i
   where i.id_titulo_pagar_modalidade = p_modalidade
   order by i.sequencial_item_pagamento desc limit 1 for update;
  if not found then
    raise exception 'A instrução de pagamento % não está em nenhum lote de pagamento.', p_modalidade;
  end if;
  if v_item.retorno = 'PAGO' then
    return false;
  end if;
  select * into v_titulo from orbek_fin.titulo_pagar t where t.sequencial_titulo_pagar = v_item.sequencial_titulo_pagar
     for update;
  v_pago := round((coalesce(v_titulo.valor_pago, 0) + p_valor)::numeric, 2);
  if v_pago > round(coalesce(v_titulo.valor, 0)::numeric, 2) then
    raise exception 'O valor pago (%) é maior que o valor do título %.', p_valor, v_titulo.numero_titulo;
  end if;
  insert into orbek_fin.pagamento_titulo (sequencial_pagamento_titulo, sequencial_titulo_pagar, data, valor_baixado,
                                          valor_liquido, id_titulo_pagar_modalidade)
  values (nextval('orbek_fin.sq_pagamento_titulo'), v_titulo.sequencial_titulo_pagar, p_data, p_valor, p_valor,
          p_modalidade);
  update orbek_fin.titulo_pagar
     set valor_pago = v_pago,
         data_baixa = case when v_pago >= round(coalesce(valor, 0)::numeric, 2) then p_data else data_baixa end
   where sequencial_titulo_pagar = v_titulo.sequencial_titulo_pagar;
  update orbek_fin.item_pagamento_eletronico set retorno = 'PAGO'
   where sequencial_item_pagamento = v_item.sequencial_item_pagamento;
  return true;
end $$;
