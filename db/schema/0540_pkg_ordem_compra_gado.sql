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
-- order and its situation, checks the right of the session's login and writes the new situation
-- with its stamps, always in the name of the session's login. The screens ask the user and run
-- their own checks first; these refusals guard the rules whoever calls. The moves run as the
-- package's owner (SECURITY DEFINER, fixed search_path; the grants are at the end of this file):
-- a plain login cannot write the stamps or move an order into or out of approval by itself
-- (9000_direitos.sql).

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

-- Refuses the move unless the session's login may change orders (the update right its screens read).
create or replace function pkg_ordem_compra_gado.exige_direito_alterar() returns void
language plpgsql stable as $$
begin
  if pkg_orbek.get_no_update() <> 0 then
    raise exception 'Usuário % sem permissão para alterar Ordens de Compra!', upper(session_user)
      using errcode = '42501';
  end if;
end $$;

-- Refuses the approval moves unless the session's login may approve orders of the order's company.
create or replace function pkg_ordem_compra_gado.exige_permissao_aprovacao(p_id_ordem_compra_gado double precision)
returns void language plpgsql stable as $$
declare
  v_empresa double precision;
begin
  select codigo_empresa into v_empresa
    from orbek_pec.ordem_compra_gado
   where id_ordem_compra_gado = p_id_ordem_compra_gado;
  if not exists (select 1 from orbek_pec.permissao_aprovacao p
                  where p.codigo_empresa = v_empresa and upper(trim(p.usuario)) = upper(session_user)) then
    raise exception 'Usuário % sem permissão para aprovar Ordens de Compra da empresa %!',
      upper(session_user), v_empresa using errcode = '42501';
  end if;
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
language plpgsql security definer set search_path = pg_catalog, pg_temp as $$
declare
  v_motivo varchar;
begin
  perform pkg_ordem_compra_gado.exige_situacao(p_id_ordem_compra_gado, array['PE'], 'fechada');
  perform pkg_ordem_compra_gado.exige_direito_alterar();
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
language plpgsql security definer set search_path = pg_catalog, pg_temp as $$
begin
  perform pkg_ordem_compra_gado.exige_situacao(p_id_ordem_compra_gado, array['FE'], 'reaberta');
  perform pkg_ordem_compra_gado.exige_direito_alterar();
  update orbek_pec.ordem_compra_gado
     set situacao = 'PE', data_fechamento = null, usuario_fechamento = null
   where id_ordem_compra_gado = p_id_ordem_compra_gado;
end $$;

-- Any situation but CA -> CA, remembering the situation left; refused once cattle or producer notes
-- exist.
create or replace procedure pkg_ordem_compra_gado.cancelar(p_id_ordem_compra_gado double precision)
language plpgsql security definer set search_path = pg_catalog, pg_temp as $$
declare
  v_situacao varchar;
  v_motivo varchar;
begin
  v_situacao := pkg_ordem_compra_gado.exige_situacao(p_id_ordem_compra_gado,
                  array['PE', 'FE', 'AP', 'RE', 'AC'], 'cancelada');
  perform pkg_ordem_compra_gado.exige_direito_alterar();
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
language plpgsql security definer set search_path = pg_catalog, pg_temp as $$
begin
  perform pkg_ordem_compra_gado.exige_situacao(p_id_ordem_compra_gado, array['CA'], 'descancelada');
  perform pkg_ordem_compra_gado.exige_direito_alterar();
  update orbek_pec.ordem_compra_gado
     set situacao = coalesce(situacao_antes_cancelamento, 'PE'), situacao_antes_cancelamento = null
   where id_ordem_compra_gado = p_id_ordem_compra_gado;
end $$;

-- RE -> AC, for an order of the given company.
create or replace procedure pkg_ordem_compra_gado.calcular(p_id_ordem_compra_gado double precision,
                                                          p_codigo_empresa double precision)
language plpgsql security definer set search_path = pg_catalog, pg_temp as $$
begin
  perform pkg_ordem_compra_gado.exige_situacao(p_id_ordem_compra_gado, array['RE'], 'calculada');
  perform pkg_ordem_compra_gado.exige_direito_alterar();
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
language plpgsql security definer set search_path = pg_catalog, pg_temp as $$
begin
  perform pkg_ordem_compra_gado.exige_situacao(p_id_ordem_compra_gado, array['AC'], 'recalculada');
  perform pkg_ordem_compra_gado.exige_direito_alterar();
  update orbek_pec.ordem_compra_gado
     set situacao = 'RE'
   where id_ordem_compra_gado = p_id_ordem_compra_gado;
end $$;

-- FE -> AP, stamped with the session's login, which must hold the approval permission of the
-- order's company. The screens run it on the connection of the user who authenticated for the
-- approval. p_usuario, when given, must name that same login: nobody approves in another's name.
create or replace procedure pkg_ordem_compra_gado.aprovar(p_id_ordem_compra_gado double precision,
                                                         p_usuario varchar default null)
language plpgsql security definer set search_path = pg_catalog, pg_temp as $$
begin
  if nullif(trim(p_usuario), '') is not null and upper(trim(p_usuario)) <> upper(session_user) then
    raise exception 'A aprovação é registrada em nome do usuário conectado (%), não de %.',
      upper(session_user), upper(trim(p_usuario)) using errcode = '42501';
  end if;
  perform pkg_ordem_compra_gado.exige_situacao(p_id_ordem_compra_gado, array['FE'], 'aprovada');
  perform pkg_ordem_compra_gado.exige_permissao_aprovacao(p_id_ordem_compra_gado);
  update orbek_pec.ordem_compra_gado
     set situacao = 'AP', data_aprovacao = localtimestamp(0), usuario_aprovacao = session_user
   where id_ordem_compra_gado = p_id_ordem_compra_gado;
end $$;

-- AP -> FE: the approval stamps go, the order counts as closed today by the session's login, which
-- must hold the approval permission (the screens run it, as the approval, on the authorising
-- login's connection).
create or replace procedure pkg_ordem_compra_gado.desfazer_aprovar(p_id_ordem_compra_gado double precision)
language plpgsql security definer set search_path = pg_catalog, pg_temp as $$
begin
  perform pkg_ordem_compra_gado.exige_situacao(p_id_ordem_compra_gado, array['AP'], 'desaprovada');
  perform pkg_ordem_compra_gado.exige_permissao_aprovacao(p_id_ordem_compra_gado);
  update orbek_pec.ordem_compra_gado
     set situacao = 'FE', data_aprovacao = null, usuario_aprovacao = null,
         data_fechamento = localtimestamp(0)::date, usuario_fechamento = session_user
   where id_ordem_compra_gado = p_id_ordem_compra_gado;
end $$;

-- How many prices of the order lie above what the buyer may agree alone: items priced above the
-- margin (price situation AM) and negotiated species prices above the table plus its tolerance.
create or replace function pkg_ordem_compra_gado.precos_acima_tolerancia(p_id_ordem_compra_gado double precision)
returns bigint language sql stable as $$
  select count(*) from (
    select i.id_item_ordem_compra_gado
      from orbek_pec.item_ordem_compra_gado i
     where i.id_ordem_compra_gado = p_id_ordem_compra_gado and i.situacao = 'AM'
    union all
    select p.id_preco_originacao_item_oc
      from orbek_pec.preco_originacao_item_oc p
      join orbek_pec.preco_originacao_item t on t.id_preco_originacao_item = p.id_preco_originacao_item
     where p.id_ordem_compra_gado = p_id_ordem_compra_gado
       and p.valor_negociado > coalesce(p.valor_tabela, 0) + coalesce(t.valor_margem_negociacao, 0)) x
$$;

-- FE -> AP without an approver, as the close does for a company that approves at once the orders
-- whose prices all lie within the tolerance (validar_cota_oc = 2 and aprovacao_preco_acima_wf = 1);
-- refused for any other company and for an order with a price above the tolerance. Needs the
-- session login's update right; stamps nothing (no one approved).
create or replace procedure pkg_ordem_compra_gado.aprovar_dentro_tolerancia(p_id_ordem_compra_gado double precision)
language plpgsql security definer set search_path = pg_catalog, pg_temp as $$
declare
  v_empresa double precision;
  v_validar_cota double precision;
  v_aprovacao_wf double precision;
begin
  perform pkg_ordem_compra_gado.exige_situacao(p_id_ordem_compra_gado, array['FE'], 'aprovada');
  perform pkg_ordem_compra_gado.exige_direito_alterar();
  select o.codigo_empresa, coalesce(p.validar_cota_oc, 0), coalesce(p.aprovacao_preco_acima_wf, 0)
    into v_empresa, v_validar_cota, v_aprovacao_wf
    from orbek_pec.ordem_compra_gado o
    left join orbek_pec.parametro_ordem_compra_gado p on p.codigo_empresa = o.codigo_empresa
   where o.id_ordem_compra_gado = p_id_ordem_compra_gado;
  if v_validar_cota <> 2 or v_aprovacao_wf <> 1 then
    raise exception 'A empresa % não aprova automaticamente as Ordens de Compra com preços dentro da tolerância.',
      v_empresa using errcode = '42501';
  end if;
  if pkg_ordem_compra_gado.precos_acima_tolerancia(p_id_ordem_compra_gado) > 0 then
    raise exception 'A Ordem de Compra % tem preços acima da tolerância: precisa ser aprovada por um aprovador.',
      p_id_ordem_compra_gado using errcode = '42501';
  end if;
  update orbek_pec.ordem_compra_gado
     set situacao = 'AP'
   where id_ordem_compra_gado = p_id_ordem_compra_gado;
end $$;

-- Opens an approved (AP) or received (RE) order for modification: records what it holds now (items
-- and payment terms) under a new modification number and stores that number on the order. An
-- approved order loses its approval: it is closed again today in the session login's name (the
-- screen shows it so and writes the history). A received order keeps its situation.
create or replace procedure pkg_ordem_compra_gado.gera_log_modificao_oc(id_ordem_compra_gado double precision)
language plpgsql security definer set search_path = pg_catalog, pg_temp as $$
declare
  v_id_ordem double precision := id_ordem_compra_gado;
  v_situacao varchar;
  v_id_modifica double precision;
begin
  v_situacao := pkg_ordem_compra_gado.exige_situacao(v_id_ordem, array['AP', 'RE'], 'modificada');
  perform pkg_ordem_compra_gado.exige_direito_alterar();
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
  if v_situacao = 'AP' then
    update orbek_pec.ordem_compra_gado o
       set situacao = 'FE', data_fechamento = localtimestamp(0)::date, usuario_fechamento = session_user
     where o.id_ordem_compra_gado = v_id_ordem;
  end if;
end $$;

-- Submits the order's current modification for approval (stamps it once).
create or replace procedure pkg_ordem_compra_gado.gera_aprov_modificacao_oc(id_ordem_compra_gado double precision)
language plpgsql security definer set search_path = pg_catalog, pg_temp as $$
declare
  v_id_ordem double precision := id_ordem_compra_gado;
begin
  perform pkg_ordem_compra_gado.exige_direito_alterar();
  update orbek_pec.modifica_oc m
     set data_envio_aprovacao = localtimestamp(0), usuario_envio_aprovacao = session_user
    from orbek_pec.ordem_compra_gado o
   where o.id_ordem_compra_gado = v_id_ordem
     and m.id_modifica_oc = o.id_modifica_oc
     and m.data_envio_aprovacao is null;
end $$;

-- The moves run as orbek_pacote, which may write the stamps (9000_direitos.sql); only plant logins
-- (orbek_user) may call them.
do $$
declare p text;
begin
  foreach p in array array['fechar(double precision)', 'desfazer_fechar(double precision)',
                           'cancelar(double precision)', 'desfazer_cancelar(double precision)',
                           'calcular(double precision, double precision)', 'desfazer_calcular(double precision)',
                           'aprovar(double precision, varchar)', 'desfazer_aprovar(double precision)',
                           'aprovar_dentro_tolerancia(double precision)', 'gera_log_modificao_oc(double precision)',
                           'gera_aprov_modificacao_oc(double precision)'] loop
    execute 'alter procedure pkg_ordem_compra_gado.' || p || ' owner to orbek_pacote';
    execute 'revoke execute on procedure pkg_ordem_compra_gado.' || p || ' from public';
    execute 'grant execute on procedure pkg_ordem_compra_gado.' || p || ' to orbek_user';
  end loop;
end $$;
