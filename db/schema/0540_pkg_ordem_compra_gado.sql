-- Package orbek_pec.pkg_ordem_compra_gado: purchase orders.
create schema if not exists pkg_ordem_compra_gado;

-- The name of an order situation.
create or replace function pkg_ordem_compra_gado.descricao_situacao(p_situacao varchar) returns varchar
language sql immutable as $$
  select case p_situacao
           when 'PE' then 'Pendente'
           when 'FE' then 'Fechada'
           when 'AP' then 'Aprovada'
           when 'RE' then 'Recebida'
           when 'AC' then 'Calculada'
           when 'CA' then 'Cancelada'
         end::varchar
$$;

-- ---- Situation moves ----
-- Each move locks the order, refuses a situation it does not start from with a message naming the
-- order and its situation, and writes the new situation with its stamps. The screens ask the user
-- and run their own checks first; these refusals guard the rules whoever calls.

-- The stored situation of an order, locked for the move; raises when the order does not exist.
create or replace function pkg_ordem_compra_gado.situacao_para_mover(p_id_ordem_compra_gado double precision)
returns varchar language plpgsql as $$
declare
  v_situacao varchar;
begin
  select situacao into v_situacao
    from orbek_pec.ordem_compra_gado
   where id_ordem_compra_gado = p_id_ordem_compra_gado
     for update;
  if not found then
    raise exception 'Ordem de Compra % não encontrada!', p_id_ordem_compra_gado;
  end if;
  return v_situacao;
end $$;

-- Refuses the move unless the order is in one of the given situations.
create or replace function pkg_ordem_compra_gado.exige_situacao(
  p_id_ordem_compra_gado double precision, p_situacoes varchar[], p_acao varchar) returns varchar
language plpgsql as $$
declare
  v_situacao varchar := pkg_ordem_compra_gado.situacao_para_mover(p_id_ordem_compra_gado);
begin
  if not (v_situacao = any (p_situacoes)) then
    raise exception 'A Ordem de Compra % não pode ser %: sua situação é %.',
      p_id_ordem_compra_gado, p_acao, coalesce(pkg_ordem_compra_gado.descricao_situacao(v_situacao), v_situacao);
  end if;
  return v_situacao;
end $$;

-- Why the order's payment terms do not allow closing it, or null when they add up to 100 %. The
-- sum is taken to six decimals so that terms such as 33.33 + 33.33 + 33.34 count as exactly 100.
create or replace function pkg_ordem_compra_gado.valida_forma_pagamento(p_id_ordem_compra_gado double precision)
returns varchar language plpgsql stable as $$
declare
  v_quantidade bigint := 0;
  v_soma numeric := 0;
begin
  if to_regclass('orbek_pec.forma_pagamento_ordem_compra') is not null then
    execute 'select count(*), coalesce(round(sum(porcentagem)::numeric, 6), 0)
               from orbek_pec.forma_pagamento_ordem_compra where id_ordem_compra_gado = $1'
      into v_quantidade, v_soma using p_id_ordem_compra_gado;
  end if;
  if v_quantidade = 0 then
    return 'É necessário cadastrar as Formas de Pagamento! ';
  elsif v_soma < 100 then
    return 'A soma dos Percentuais das Formas de Pagamento não atingiu 100%! ';
  elsif v_soma > 100 then
    return 'A soma dos Percentuais das Formas de Pagamento ultrapassou 100%! ';
  end if;
  return null;
end $$;

-- Whether a table of the order's dependants (receipts, producer notes) holds a row of the order; a
-- table not created yet holds none.
create or replace function pkg_ordem_compra_gado.existe_da_ordem(p_tabela varchar, p_id_ordem_compra_gado double precision)
returns boolean language plpgsql stable as $$
declare
  v_existe boolean := false;
begin
  if p_tabela not in ('orbek_pec.recebimento_gado', 'orbek_pec.nota_fiscal_produtor') then
    raise exception 'Tabela % não prevista.', p_tabela;
  end if;
  if to_regclass(p_tabela) is not null then
    execute format('select exists (select 1 from %s where id_ordem_compra_gado = $1)', p_tabela)
      into v_existe using p_id_ordem_compra_gado;
  end if;
  return v_existe;
end $$;

-- Why the order cannot be cancelled (cattle received or producer notes entered), or null.
create or replace function pkg_ordem_compra_gado.impedimento_cancelar(p_id_ordem_compra_gado double precision)
returns varchar language sql stable as $$
  select case
           when pkg_ordem_compra_gado.existe_da_ordem('orbek_pec.recebimento_gado', p_id_ordem_compra_gado)
             or pkg_ordem_compra_gado.existe_da_ordem('orbek_pec.nota_fiscal_produtor', p_id_ordem_compra_gado)
           then 'Atenção! Existe Recebimento Gado e/ou Nota Fiscal do Produtor lançados para esta Ordem de Compra,'
             || 'antes de Cancelar a Ordem de Compra é necessário que o Recebimento e/ou Notas Fiscais sejam excluídos!'
         end::varchar
$$;

-- Whether cattle of the order were received.
create or replace function pkg_ordem_compra_gado.possui_recebimento(p_id_ordem_compra_gado double precision)
returns boolean language sql stable as $$
  select pkg_ordem_compra_gado.existe_da_ordem('orbek_pec.recebimento_gado', p_id_ordem_compra_gado)
$$;

-- PE -> FE, with the payment terms adding up to 100 %.
create or replace procedure pkg_ordem_compra_gado.fechar(p_id_ordem_compra_gado double precision)
language plpgsql as $$
declare
  v_motivo varchar;
begin
  perform pkg_ordem_compra_gado.exige_situacao(p_id_ordem_compra_gado, array['PE'], 'fechada');
  v_motivo := pkg_ordem_compra_gado.valida_forma_pagamento(p_id_ordem_compra_gado);
  if v_motivo is not null then
    raise exception '%', v_motivo;
  end if;
  update orbek_pec.ordem_compra_gado
     set situacao = 'FE', data_fechamento = localtimestamp(0)::date, usuario_fechamento = session_user
   where id_ordem_compra_gado = p_id_ordem_compra_gado;
end $$;

-- FE -> PE.
create or replace procedure pkg_ordem_compra_gado.desfazer_fechar(p_id_ordem_compra_gado double precision)
language plpgsql as $$
begin
  perform pkg_ordem_compra_gado.exige_situacao(p_id_ordem_compra_gado, array['FE'], 'reaberta');
  update orbek_pec.ordem_compra_gado
     set situacao = 'PE', data_fechamento = null, usuario_fechamento = null
   where id_ordem_compra_gado = p_id_ordem_compra_gado;
end $$;

-- Any situation but CA -> CA, remembering the situation left; refused once cattle or producer notes
-- exist.
create or replace procedure pkg_ordem_compra_gado.cancelar(p_id_ordem_compra_gado double precision)
language plpgsql as $$
declare
  v_situacao varchar;
  v_motivo varchar;
begin
  v_situacao := pkg_ordem_compra_gado.exige_situacao(p_id_ordem_compra_gado,
                  array['PE', 'FE', 'AP', 'RE', 'AC'], 'cancelada');
  v_motivo := pkg_ordem_compra_gado.impedimento_cancelar(p_id_ordem_compra_gado);
  if v_motivo is not null then
    raise exception '%', v_motivo;
  end if;
  update orbek_pec.ordem_compra_gado
     set situacao = 'CA', situacao_antes_cancelamento = v_situacao
   where id_ordem_compra_gado = p_id_ordem_compra_gado;
end $$;

-- CA -> the situation the order had when cancelled (PE when unknown).
create or replace procedure pkg_ordem_compra_gado.desfazer_cancelar(p_id_ordem_compra_gado double precision)
language plpgsql as $$
begin
  perform pkg_ordem_compra_gado.exige_situacao(p_id_ordem_compra_gado, array['CA'], 'descancelada');
  update orbek_pec.ordem_compra_gado
     set situacao = coalesce(situacao_antes_cancelamento, 'PE'), situacao_antes_cancelamento = null
   where id_ordem_compra_gado = p_id_ordem_compra_gado;
end $$;

-- RE -> AC, for an order of the given company.
create or replace procedure pkg_ordem_compra_gado.calcular(p_id_ordem_compra_gado double precision,
                                                          p_codigo_empresa double precision)
language plpgsql as $$
begin
  perform pkg_ordem_compra_gado.exige_situacao(p_id_ordem_compra_gado, array['RE'], 'calculada');
  update orbek_pec.ordem_compra_gado
     set situacao = 'AC'
   where id_ordem_compra_gado = p_id_ordem_compra_gado
     and codigo_empresa = p_codigo_empresa;
  if not found then
    raise exception 'A Ordem de Compra % não pertence à empresa %!', p_id_ordem_compra_gado, p_codigo_empresa;
  end if;
end $$;

-- AC -> RE.
create or replace procedure pkg_ordem_compra_gado.desfazer_calcular(p_id_ordem_compra_gado double precision)
language plpgsql as $$
begin
  perform pkg_ordem_compra_gado.exige_situacao(p_id_ordem_compra_gado, array['AC'], 'recalculada');
  update orbek_pec.ordem_compra_gado
     set situacao = 'RE'
   where id_ordem_compra_gado = p_id_ordem_compra_gado;
end $$;

-- FE -> AP, stamped with the approving user (the one who authenticated for the approval; the
-- session's user when not given).
create or replace procedure pkg_ordem_compra_gado.aprovar(p_id_ordem_compra_gado double precision,
                                                         p_usuario varchar default null)
language plpgsql as $$
begin
  perform pkg_ordem_compra_gado.exige_situacao(p_id_ordem_compra_gado, array['FE'], 'aprovada');
  update orbek_pec.ordem_compra_gado
     set situacao = 'AP', data_aprovacao = localtimestamp(0),
         usuario_aprovacao = coalesce(nullif(trim(p_usuario), ''), session_user)
   where id_ordem_compra_gado = p_id_ordem_compra_gado;
end $$;

-- AP -> FE: the approval stamps go, the order counts as closed today by the session's user.
create or replace procedure pkg_ordem_compra_gado.desfazer_aprovar(p_id_ordem_compra_gado double precision)
language plpgsql as $$
begin
  perform pkg_ordem_compra_gado.exige_situacao(p_id_ordem_compra_gado, array['AP'], 'desaprovada');
  update orbek_pec.ordem_compra_gado
     set situacao = 'FE', data_aprovacao = null, usuario_aprovacao = null,
         data_fechamento = localtimestamp(0)::date, usuario_fechamento = session_user
   where id_ordem_compra_gado = p_id_ordem_compra_gado;
end $$;

-- Opens an approved (AP) or received (RE) order for modification: records what it holds now (items
-- and payment terms) under a new modification number and stores that number on the order. The
-- situation is left to the caller.
create or replace procedure pkg_ordem_compra_gado.gera_log_modificao_oc(id_ordem_compra_gado double precision)
language plpgsql as $$
declare
  v_id_ordem double precision := id_ordem_compra_gado;
  v_situacao varchar;
  v_id_modifica double precision;
begin
  v_situacao := pkg_ordem_compra_gado.exige_situacao(v_id_ordem, array['AP', 'RE'], 'modificada');
  v_id_modifica := nextval('orbek_pec.sq_modifica_oc');
  insert into orbek_pec.modifica_oc (id_modifica_oc, id_ordem_compra_gado, situacao_anterior, valor_total)
  select v_id_modifica, o.id_ordem_compra_gado, v_situacao, o.valor_total
    from orbek_pec.ordem_compra_gado o
   where o.id_ordem_compra_gado = v_id_ordem;
  insert into orbek_pec.modifica_oc_item (id_modifica_oc, id_item_ordem_compra_gado, id_especie_gado,
                                          quantidade, peso_medio, valor_arroba)
  select v_id_modifica, i.id_item_ordem_compra_gado, i.id_especie_gado, i.quantidade, i.peso_medio, i.valor_arroba
    from orbek_pec.item_ordem_compra_gado i
   where i.id_ordem_compra_gado = v_id_ordem;
  if to_regclass('orbek_pec.forma_pagamento_ordem_compra') is not null then
    execute 'insert into orbek_pec.modifica_oc_prazo (id_modifica_oc, id_forma_pagamen_ordem_compra, data,
                                                     porcentagem, valor_parcela)
             select $1, f.id_forma_pagamen_ordem_compra, f.data, f.porcentagem, f.valor_parcela
               from orbek_pec.forma_pagamento_ordem_compra f
              where f.id_ordem_compra_gado = $2'
      using v_id_modifica, v_id_ordem;
  end if;
  update orbek_pec.ordem_compra_gado o
     set id_modifica_oc = v_id_modifica
   where o.id_ordem_compra_gado = v_id_ordem;
end $$;

-- Submits the order's current modification for approval (stamps it once).
create or replace procedure pkg_ordem_compra_gado.gera_aprov_modificacao_oc(id_ordem_compra_gado double precision)
language plpgsql as $$
declare
  v_id_ordem double precision := id_ordem_compra_gado;
begin
  update orbek_pec.modifica_oc m
     set data_envio_aprovacao = localtimestamp(0), usuario_envio_aprovacao = session_user
    from orbek_pec.ordem_compra_gado o
   where o.id_ordem_compra_gado = v_id_ordem
     and m.id_modifica_oc = o.id_modifica_oc
     and m.data_envio_aprovacao is null;
end $$;
