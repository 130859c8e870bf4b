-- Settlement of receivables on the database side: the settlement-type permissions, the updated
-- values of an open title on a base date, the open-titles view, the pre-dated cheques view, and
-- what the database does when receipts appear or go.

-- ---- Settlement types ----
create schema if not exists pkg_tipo_baixa;

-- 1 when the session's login may use the type: the type exists and lists no logins, or lists it.
create or replace function pkg_tipo_baixa.permissao_usuario(p_codigo_tipo_baixa double precision) returns integer
language sql stable as $$
  select case
           when not exists (select 1 from orbek_fin.tipo_baixa t where t.codigo_tipo_baixa = p_codigo_tipo_baixa) then 0
           when not exists (select 1 from orbek_fin.tipo_baixa_usuario u where u.codigo_tipo_baixa = p_codigo_tipo_baixa) then 1
           when exists (select 1 from orbek_fin.tipo_baixa_usuario u
                         where u.codigo_tipo_baixa = p_codigo_tipo_baixa and upper(u.usuario) = upper(session_user)) then 1
           else 0 end
$$;

-- 1 when the type may credit the account: the type lists no accounts, or lists this one.
create or replace function pkg_tipo_baixa.permissao_conta_corrente(p_codigo_tipo_baixa double precision,
                                                                   p_sequencial_conta_corrente double precision)
returns integer
language sql stable as $$
  select case
           when not exists (select 1 from orbek_fin.tipo_baixa_conta_corrente c
                             where c.codigo_tipo_baixa = p_codigo_tipo_baixa) then 1
           when exists (select 1 from orbek_fin.tipo_baixa_conta_corrente c
                         where c.codigo_tipo_baixa = p_codigo_tipo_baixa
                           and c.sequencial_conta_corrente = p_sequencial_conta_corrente) then 1
           else 0 end
$$;

-- ---- Values of an open title on a base date ----
-- Days past due on the date (0 when not due).
create or replace function pkg_titulo_receber.dias_atraso(p_sequencial_titulo_receber double precision, p_data timestamp)
returns integer
language sql stable as $$
  select coalesce((select greatest(trunc(p_data)::date - trunc(t.data_vencimento)::date, 0)
                     from orbek_fin.titulo_receber t
                    where t.sequencial_titulo_receber = p_sequencial_titulo_receber), 0)
$$;

-- Fine: the title's percentage (multa) of the open value once past due; to the cent.
create or replace function pkg_titulo_receber.valor_multa(p_sequencial_titulo_receber double precision, p_data timestamp)
returns double precision
language sql stable as $$
  select case when pkg_titulo_receber.dias_atraso(p_sequencial_titulo_receber, p_data) > 0
              then round((pkg_titulo_receber.valor_aberto(p_sequencial_titulo_receber)
                          * coalesce((select t.multa from orbek_fin.titulo_receber t
                                       where t.sequencial_titulo_receber = p_sequencial_titulo_receber), 0) / 100)::numeric, 2)
              else 0 end::double precision
$$;

-- Interest: the title's daily percentage (mora_diaria) of the open value per day past due; to the cent.
create or replace function pkg_titulo_receber.valor_mora(p_sequencial_titulo_receber double precision, p_data timestamp)
returns double precision
language sql stable as $$
  select round((pkg_titulo_receber.valor_aberto(p_sequencial_titulo_receber)
                * coalesce((select t.mora_diaria from orbek_fin.titulo_receber t
                             where t.sequencial_titulo_receber = p_sequencial_titulo_receber), 0) / 100
                * pkg_titulo_receber.dias_atraso(p_sequencial_titulo_receber, p_data))::numeric, 2)::double precision
$$;

-- The open value with fine and interest on the date.
create or replace function pkg_titulo_receber.valor_atualizado(p_sequencial_titulo_receber double precision, p_data timestamp)
returns double precision
language sql stable as $$
  select pkg_titulo_receber.valor_aberto(p_sequencial_titulo_receber)
         + pkg_titulo_receber.valor_multa(p_sequencial_titulo_receber, p_data)
         + pkg_titulo_receber.valor_mora(p_sequencial_titulo_receber, p_data)
$$;

-- ---- Open titles ----
-- A title is open while it has no settlement date. descricao: the client's name; acrescimo1: the
-- title's expenses; desconto1: its rebate; desconto: the early-payment discount percentage.
create or replace view orbek_fin.v_titulo_receber_aberto as
  select t.sequencial_titulo_receber, t.codigo_empresa, t.codigo_empresa_local, e.codigo_especie, t.numero_titulo,
         c.nome_cliente::varchar(200) as descricao, t.data_vencimento, t.valor,
         pkg_titulo_receber.valor_aberto(t.sequencial_titulo_receber) as valor_aberto,
         coalesce(t.valor_recebido, 0) as valor_recebido, coalesce(t.despesas, 0) as acrescimo1,
         coalesce(t.abatimento, 0) as desconto1,
         (trunc(localtimestamp(0))::date - trunc(t.data_vencimento)::date) as dias_atraso,
         t.data_desconto, coalesce(t.desconto, 0) as desconto, coalesce(t.abatimento, 0) as abatimento,
         t.codigo_cliente, t.codigo_representante, t.id_especie_cobranca
    from orbek_fin.titulo_receber t
    left join orbek_fin.especie_titulo e on e.sequencial_especie_titulo = t.sequencial_especie_titulo
    left join orbek_fin.cliente c on c.codigo_cliente = t.codigo_cliente
   where t.data_baixa is null;

-- ---- Pre-dated cheques ----
create or replace view orbek_fin.v_cheque_pre as
  select q.sequencial_cheque_pre, q.sequencial_cobranca, q.codigo_cliente, q.codigo_empenho, q.codigo_tipo_baixa,
         q.codigo_banco, q.codigo_agencia, q.numero_conta, q.numero_cheque, q.tipo_pessoa, q.cpf, q.valor,
         q.data, q.vencimento_original, q.vencimento, q.data_devolucao, q.numero_cobranca, q.acrescimo, q.desconto,
         q.codigo_empresa, q.sequencial_agencia, q.portador, q.codigo_representante, q.codigo_empresa_local,
         q.sequencial_conta_corrente, q.sequencial_especie_titulo, q.codigo_barra,
         e.codigo_especie, e.descricao as descricao_especie,
         coalesce((select sum(r.valor_liquido) from orbek_fin.link_recebimento_cheque l
                     join orbek_fin.recebimento_titulo_cheque r
                       on r.id_recebimento_titulo_cheque = l.id_recebimento_titulo_cheque
                    where l.id_cheque_pre = q.id_cheque_pre), 0) as valor_baixado
    from orbek_fin.cheque_pre q
    left join orbek_fin.especie_titulo e on e.sequencial_especie_titulo = q.sequencial_especie_titulo;

-- The older key and the settlement's key of a cheque are the same number.
create or replace function orbek_fin.chave_cheque_pre() returns trigger
language plpgsql as $$
begin
  new.sequencial_cheque_pre := coalesce(new.sequencial_cheque_pre, new.id_cheque_pre);
  new.id_cheque_pre := coalesce(new.id_cheque_pre, new.sequencial_cheque_pre);
  return new;
end $$;
drop trigger if exists cheque_pre_chave on orbek_fin.cheque_pre;
create trigger cheque_pre_chave before insert or update on orbek_fin.cheque_pre
  for each row execute function orbek_fin.chave_cheque_pre();

-- ---- Bank movement: one key under both names ----
create or replace function orbek_fin.chave_movimento_bancario() returns trigger
language plpgsql as $$
begin
  new.sequencial_movimento_bancario := coalesce(new.sequencial_movimento_bancario, new.id_movimento_bancario);
  new.id_movimento_bancario := coalesce(new.id_movimento_bancario, new.sequencial_movimento_bancario);
  return new;
end $$;
drop trigger if exists movimento_bancario_chave on orbek_fin.movimento_bancario;
create trigger movimento_bancario_chave before insert or update on orbek_fin.movimento_bancario
  for each row execute function orbek_fin.chave_movimento_bancario();

-- ---- Receipts ----
-- Receipts written by the settlement carry their gross amount in valor_bruto (kept also in valor,
-- the column the receipt history reads). Such a receipt names the login that wrote it, which must
-- be allowed the settlement type, and settles its title: the title's received value grows by the
-- gross amount and it takes the receipt's day, login and type as its settlement, so it leaves the
-- open-titles view. The title is locked first: a title already settled, or one the receipt would
-- take beyond its value less rebate, is refused, so two sessions that listed the same open title
-- settle it once. Deleting such a receipt takes its amount back and opens the title again.
-- Receipts written without valor_bruto (older history rows) leave the title as it is.
-- A login changing a stored receipt changes only its accounts and observation: its login, day,
-- type and amounts stay (and so does its title's settlement).
create or replace function orbek_fin.guarda_recebimento() returns trigger
language plpgsql as $$
declare
  v_titulo orbek_fin.titulo_receber%rowtype;
begin
  if tg_table_name = 'recebimento_titulo' then
    new.sequencial_movimento_bancario := coalesce(new.sequencial_movimento_bancario, new.id_movimento_bancario);
    new.id_movimento_bancario := coalesce(new.id_movimento_bancario, new.sequencial_movimento_bancario);
  end if;
  if tg_op = 'UPDATE' then
    if not orbek.pelo_pacote()
       and (new.sequencial_titulo_receber is distinct from old.sequencial_titulo_receber
            or new.valor_bruto is distinct from old.valor_bruto or new.valor is distinct from old.valor
            or new.valor_liquido is distinct from old.valor_liquido or new.data is distinct from old.data
            or new.codigo_tipo_baixa is distinct from old.codigo_tipo_baixa
            or new.acrescimo1 is distinct from old.acrescimo1 or new.acrescimo2 is distinct from old.acrescimo2
            or new.desconto1 is distinct from old.desconto1 or new.desconto2 is distinct from old.desconto2) then
      raise exception 'Usuário % sem permissão para alterar valores, data ou tipo de baixa de um recebimento gravado.',
        upper(session_user) using errcode = '42501';
    end if;
    if not orbek.pelo_pacote() then
      new.usuario := old.usuario;
      new.data_criacao := old.data_criacao;
    end if;
    return new;
  end if;
  if new.valor_bruto is null then
    return new;
  end if;
  if pkg_tipo_baixa.permissao_usuario(new.codigo_tipo_baixa) <> 1 then
    raise exception 'Usuário % sem permissão para o tipo de baixa %.', upper(session_user), new.codigo_tipo_baixa
      using errcode = '42501';
  end if;
  select * into v_titulo from orbek_fin.titulo_receber t
   where t.sequencial_titulo_receber = new.sequencial_titulo_receber for update;
  if not found or v_titulo.data_baixa is not null
     or round((coalesce(v_titulo.valor_recebido, 0) + new.valor_bruto)::numeric, 2)
        > round((coalesce(v_titulo.valor, 0) - coalesce(v_titulo.abatimento, 0))::numeric, 2) then
    raise exception 'Título receber inexistente nesta empresa ou já liquidado !' using errcode = '23514';
  end if;
  new.usuario := upper(session_user);
  new.valor := new.valor_bruto;
  return new;
end $$;

-- Runs as the package owner: the title's settlement columns are written only here
-- (9010_guardas_financeiras.sql).
create or replace function orbek_fin.baixa_por_recebimento() returns trigger
language plpgsql security definer set search_path = pg_catalog, pg_temp as $$
begin
  if tg_op = 'UPDATE'
     and new.valor_bruto is not distinct from old.valor_bruto
     and new.sequencial_titulo_receber is not distinct from old.sequencial_titulo_receber
     and new.data is not distinct from old.data and new.usuario is not distinct from old.usuario
     and new.codigo_tipo_baixa is not distinct from old.codigo_tipo_baixa then
    return null;
  end if;
  if tg_op in ('UPDATE', 'DELETE') and old.valor_bruto is not null then
    update orbek_fin.titulo_receber
       set valor_recebido = coalesce(valor_recebido, 0) - coalesce(old.valor_bruto, 0),
           data_baixa = null, usuario_baixa = null, codigo_tipo_baixa = null
     where sequencial_titulo_receber = old.sequencial_titulo_receber;
  end if;
  if tg_op in ('INSERT', 'UPDATE') and new.valor_bruto is not null then
    update orbek_fin.titulo_receber
       set valor_recebido = coalesce(valor_recebido, 0) + coalesce(new.valor_bruto, 0),
           data_baixa = date_trunc('day', new.data), usuario_baixa = new.usuario, codigo_tipo_baixa = new.codigo_tipo_baixa
     where sequencial_titulo_receber = new.sequencial_titulo_receber;
  end if;
  return null;
end $$;
alter function orbek_fin.baixa_por_recebimento() owner to orbek_pacote;

-- Cancelling a receipt (deleting it while its title is there) needs the employee's right to cancel
-- settlements, and is written to the audit trail in the login's name.
create or replace function orbek_fin.guarda_exclusao_recebimento() returns trigger
language plpgsql set search_path = pg_catalog, pg_temp as $$
begin
  if not exists (select 1 from orbek_fin.titulo_receber t where t.sequencial_titulo_receber = old.sequencial_titulo_receber) then
    return old;
  end if;
  if not orbek.pelo_pacote()
     and coalesce((select max(f.cancelar_liquidacao) from orbek_rh.funcionario f
                    where upper(f.username) = upper(session_user::text)), 0) <> 1 then
    raise exception 'Usuário % sem permissão para cancelar a baixa do título %.', upper(session_user),
      old.sequencial_titulo_receber using errcode = '42501';
  end if;
  insert into orbek.log_orbek (usuario, data, form, action, observacao)
  values (upper(session_user), localtimestamp(0), 'F_Recebimento_Titulo', 'CANCELA_BAIXA',
          substr('Título ' || old.sequencial_titulo_receber || ': recebimento de ' || coalesce(old.valor_bruto, old.valor, 0)
                 || ' em ' || coalesce(to_char(old.data, 'DD/MM/YYYY'), '') || ' por ' || coalesce(old.usuario, '')
                 || ' cancelado (' || tg_table_name || ')', 1, 4000));
  return old;
end $$;

do $$
declare t text;
begin
  foreach t in array array['recebimento_fatura', 'recebimento_titulo', 'recebimento_titulo_cheque'] loop
    execute format('drop trigger if exists %I on orbek_fin.%I', t || '_guarda', t);
    execute format('create trigger %I before insert or update on orbek_fin.%I for each row execute function orbek_fin.guarda_recebimento()',
                   t || '_guarda', t);
    execute format('drop trigger if exists %I on orbek_fin.%I', t || '_exclusao', t);
    execute format('create trigger %I before delete on orbek_fin.%I for each row execute function orbek_fin.guarda_exclusao_recebimento()',
                   t || '_exclusao', t);
    execute format('drop trigger if exists %I on orbek_fin.%I', t || '_baixa', t);
    execute format('create trigger %I after insert or update or delete on orbek_fin.%I for each row execute function orbek_fin.baixa_por_recebimento()',
                   t || '_baixa', t);
  end loop;
end $$;
