-- The database side of a payable title's cost split and occurrences: the split rebuilt from the
-- incoming note, a distribution table applied, the split copied to a new instalment, the account
-- of a commitment, the occurrence types a login may use, what a title-changing occurrence does,
-- and the server's own checks of who writes split rows and occurrences.
-- None of these commits: the client commits (or rolls back) the transaction it runs them in.

create schema if not exists pkg_nota_entrada_custo;
create schema if not exists pkg_tabela_rateio_item;
create schema if not exists pkg_ocorrencia_pagar;
create schema if not exists pkg_custo_titulo_pagar;

-- The employee rights of the session's login to change the split of a title by hand: the right to
-- change the split and, on a title approved or seen under payment approval (other than a
-- forecast), the right to change the split of such titles. The split's procedures that a screen
-- calls directly check them too (the trigger below checks rows written by hand).
create or replace function pkg_custo_titulo_pagar.exige_direito_distribuicao(p_sequencial_titulo_pagar double precision)
returns void
language plpgsql stable set search_path = pg_catalog, pg_temp as $$
declare
  v_funcionario orbek_rh.funcionario%rowtype;
  v_situacao varchar(1);
  v_origem varchar(1);
begin
  select * into v_funcionario from orbek_rh.funcionario f where upper(f.username) = upper(session_user::text) limit 1;
  if not found or coalesce(v_funcionario.permite_excluir_distrib_fin, 0) = 0 then
    raise exception 'Usuário não possui permissão para alterar a Distribuição Financeira !' using errcode = '42501';
  end if;
  select t.situacao_aprovacao, t.origem into v_situacao, v_origem
    from orbek_fin.titulo_pagar t where t.sequencial_titulo_pagar = p_sequencial_titulo_pagar;
  if pkg_custo_titulo_pagar.aprovado_para_distribuicao(v_situacao, v_origem)
     and coalesce(v_funcionario.alterar_distribuicao, 0) = 0 then
    raise exception 'Usuário não possui permissão para alterar a Distribuição Financeira de Títulos Aprovados ou Vistados !'
      using errcode = '42501';
  end if;
end $$;

-- Whether a title counts as approved for its split: payment approval in use, the title approved or
-- seen, and not a forecast.
create or replace function pkg_custo_titulo_pagar.aprovado_para_distribuicao(p_situacao varchar, p_origem varchar)
returns boolean
language sql stable set search_path = pg_catalog, pg_temp as $$
  select coalesce((select c.aprovacao_pagamento from orbek.config_orbek c limit 1), 0) = 1
     and p_situacao in ('A', 'V') and coalesce(p_origem, '') <> 'P'
$$;

-- Writes p_valor over the rows of p_sequencial_titulo_pagar in key order, the last row taking the
-- difference between the rows' sum and the value so that the split adds up to it. The packages
-- call it with the title's value; no login calls it.
create or replace procedure pkg_custo_titulo_pagar.acerta_ultima_linha(p_sequencial_titulo_pagar double precision,
                                                                      p_valor double precision)
language plpgsql security definer set search_path = pg_catalog, pg_temp as $$
declare
  v_soma   double precision;
  v_ultima double precision;
begin
  select sum(c.valor), max(c.id_custo_titulo_pagar) into v_soma, v_ultima
    from orbek_fin.custo_titulo_pagar c where c.sequencial_titulo_pagar = p_sequencial_titulo_pagar;
  if v_ultima is null or round((v_soma - p_valor)::numeric, 2) = 0 then
    return;
  end if;
  update orbek_fin.custo_titulo_pagar c
     set valor = round((c.valor + (p_valor - v_soma))::numeric, 2)::double precision
   where c.id_custo_titulo_pagar = v_ultima;
end $$;

-- The same for a login: it needs the split rights on the title, and the split may only be made to
-- add up to the title's own value.
create or replace procedure pkg_custo_titulo_pagar.ajusta_ultima_linha(p_sequencial_titulo_pagar double precision,
                                                                      p_valor double precision)
language plpgsql security definer set search_path = pg_catalog, pg_temp as $$
declare
  v_valor double precision;
begin
  perform pkg_custo_titulo_pagar.exige_direito_distribuicao(p_sequencial_titulo_pagar);
  select t.valor into v_valor from orbek_fin.titulo_pagar t where t.sequencial_titulo_pagar = p_sequencial_titulo_pagar;
  if not found or round(coalesce(p_valor, 0)::numeric, 2) <> round(coalesce(v_valor, 0)::numeric, 2) then
    raise exception 'A Distribuição Financeira do título % deve somar o valor do título.', p_sequencial_titulo_pagar
      using errcode = '42501';
  end if;
  call pkg_custo_titulo_pagar.acerta_ultima_linha(p_sequencial_titulo_pagar, p_valor);
end $$;

-- The title's split rebuilt from its incoming note: the note's commitment and cost object take the
-- whole value of the title (origin "A": fixed on the title's screen). A note without commitment
-- leaves the title without rows.
create or replace procedure pkg_nota_entrada_custo.gera_custo_titulo_pagar(p_sequencial_nota_entrada double precision,
                                                                          p_sequencial_titulo_pagar double precision,
                                                                          p_data_vencimento timestamp)
language plpgsql security definer set search_path = pg_catalog, pg_temp as $$
declare
  v_titulo orbek_fin.titulo_pagar%rowtype;
begin
  -- The title's save calls it: the login's update right, a title of that note, and on an approved
  -- title the right to change the split of approved titles.
  if pkg_orbek.get_no_update() <> 0 then
    raise exception 'Usuário sem permissão para alterar Títulos a Pagar!' using errcode = '42501';
  end if;
  select * into v_titulo from orbek_fin.titulo_pagar t where t.sequencial_titulo_pagar = p_sequencial_titulo_pagar;
  if not found or v_titulo.sequencial_nota_entrada is distinct from p_sequencial_nota_entrada then
    raise exception 'O título % não pertence à Nota de Entrada %.', p_sequencial_titulo_pagar, p_sequencial_nota_entrada
      using errcode = '42501';
  end if;
  if pkg_custo_titulo_pagar.aprovado_para_distribuicao(v_titulo.situacao_aprovacao, v_titulo.origem)
     and coalesce((select max(f.alterar_distribuicao) from orbek_rh.funcionario f
                    where upper(f.username) = upper(session_user::text)), 0) = 0 then
    raise exception 'Usuário não possui permissão para alterar a Distribuição Financeira de Títulos Aprovados ou Vistados !'
      using errcode = '42501';
  end if;
  delete from orbek_fin.custo_titulo_pagar where sequencial_titulo_pagar = p_sequencial_titulo_pagar;
  insert into orbek_fin.custo_titulo_pagar (id_custo_titulo_pagar, sequencial_titulo_pagar, codigo_empenho,
                                            codigo_objeto_custo, valor, origem)
  select nextval('orbek_fin.sq_custo_titulo_pagar'), t.sequencial_titulo_pagar, n.codigo_empenho,
         n.codigo_objeto_custo, coalesce(t.valor, 0), 'A'
    from orbek_fin.titulo_pagar t
    join orbek_mat.nota_entrada n on n.sequencial_nota_entrada = p_sequencial_nota_entrada
   where t.sequencial_titulo_pagar = p_sequencial_titulo_pagar
     and n.codigo_empenho is not null;
end $$;

-- A distribution table applied to a title: its rows replaced by the table's items, each its
-- percentage of the title's value to the cent, the last absorbing the rounding.
create or replace procedure pkg_tabela_rateio_item.incluir_custo_titulo_pagar(p_id_tabela_rateio double precision,
                                                                             p_sequencial_titulo_pagar double precision)
language plpgsql security definer set search_path = pg_catalog, pg_temp as $$
declare
  v_valor double precision;
begin
  select t.valor into v_valor from orbek_fin.titulo_pagar t where t.sequencial_titulo_pagar = p_sequencial_titulo_pagar;
  if not found then
    raise exception 'Título a pagar % não encontrado.', p_sequencial_titulo_pagar;
  end if;
  perform pkg_custo_titulo_pagar.exige_direito_distribuicao(p_sequencial_titulo_pagar);
  if not exists (select 1 from orbek_ger.tabela_rateio_item i where i.id_tabela_rateio = p_id_tabela_rateio) then
    raise exception 'A Tabela de Rateio % não possui itens.', p_id_tabela_rateio;
  end if;
  delete from orbek_fin.custo_titulo_pagar where sequencial_titulo_pagar = p_sequencial_titulo_pagar;
  insert into orbek_fin.custo_titulo_pagar (id_custo_titulo_pagar, sequencial_titulo_pagar, codigo_empenho,
                                            codigo_objeto_custo, valor)
  select nextval('orbek_fin.sq_custo_titulo_pagar'), p_sequencial_titulo_pagar, x.codigo_empenho,
         x.codigo_objeto_custo, x.valor
    from (select i.item, i.codigo_empenho, i.codigo_objeto_custo,
                 round((coalesce(v_valor, 0) * i.percentual / 100)::numeric, 2)::double precision as valor
            from orbek_ger.tabela_rateio_item i
           where i.id_tabela_rateio = p_id_tabela_rateio
           order by i.item) x;
  call pkg_custo_titulo_pagar.acerta_ultima_linha(p_sequencial_titulo_pagar, coalesce(v_valor, 0));
end $$;

-- The split of one title copied to another that has none, the copy adding up to p_valor (the last
-- row, in key order, absorbs the difference).
create or replace procedure pkg_custo_titulo_pagar.copia_rateio_custo(p_titulo_origem double precision,
                                                                     p_titulo_destino double precision,
                                                                     p_valor double precision)
language plpgsql security definer set search_path = pg_catalog, pg_temp as $$
declare
  v_origem orbek_fin.titulo_pagar%rowtype;
  v_destino orbek_fin.titulo_pagar%rowtype;
begin
  if exists (select 1 from orbek_fin.custo_titulo_pagar c where c.sequencial_titulo_pagar = p_titulo_destino) then
    return;
  end if;
  -- The instalment generation calls it for the instalment it has just written: the login's insert
  -- right, an open instalment of the same supplier and company, not approved, the copy adding up
  -- to its own value.
  select * into v_origem from orbek_fin.titulo_pagar t where t.sequencial_titulo_pagar = p_titulo_origem;
  select * into v_destino from orbek_fin.titulo_pagar t where t.sequencial_titulo_pagar = p_titulo_destino;
  if pkg_orbek.get_no_insert() <> 0 or v_origem.sequencial_titulo_pagar is null or v_destino.sequencial_titulo_pagar is null
     or v_destino.codigo_fornecedor is distinct from v_origem.codigo_fornecedor
     or v_destino.codigo_empresa is distinct from v_origem.codigo_empresa
     or v_destino.data_baixa is not null or coalesce(v_destino.situacao_aprovacao, 'N') in ('A', 'V')
     or round(coalesce(p_valor, 0)::numeric, 2) <> round(coalesce(v_destino.valor, 0)::numeric, 2) then
    raise exception 'A Distribuição Financeira do título % não pode ser copiada para o título %.', p_titulo_origem,
      p_titulo_destino using errcode = '42501';
  end if;
  insert into orbek_fin.custo_titulo_pagar (id_custo_titulo_pagar, sequencial_titulo_pagar, codigo_empenho,
                                            codigo_objeto_custo, valor, origem, observacao, id_historico)
  select nextval('orbek_fin.sq_custo_titulo_pagar'), p_titulo_destino, x.codigo_empenho, x.codigo_objeto_custo,
         x.valor, x.origem, x.observacao, x.id_historico
    from (select c.* from orbek_fin.custo_titulo_pagar c
           where c.sequencial_titulo_pagar = p_titulo_origem order by c.id_custo_titulo_pagar) x;
  call pkg_custo_titulo_pagar.acerta_ultima_linha(p_titulo_destino, p_valor);
end $$;

-- The number of the ledger account a commitment stands for in a company (or in the company it is
-- a branch of), preferring an account linked to the cost object; null when there is none.
create or replace function orbek_fin.procura_conta_empenho(p_codigo_empenho double precision,
                                                           p_codigo_empresa double precision,
                                                           p_codigo_objeto_custo double precision)
returns double precision
language sql stable as $$
  select c.conta
    from orbek_fis.conta_contabil c
   where c.conta = p_codigo_empenho
     and (c.codigo_empresa = p_codigo_empresa
          or c.codigo_empresa in (select f.codigo_empresa from orbek_fis.filial f
                                   where f.codigo_empresa_filial = p_codigo_empresa))
   order by case when exists (select 1 from orbek_fis.conta_contabil_objeto_custo o
                               where o.codigo_conta_contabil = c.codigo_conta_contabil
                                 and o.codigo_objeto_custo = p_codigo_objeto_custo) then 0 else 1 end,
            c.codigo_conta_contabil
   limit 1
$$;

-- 1 when the session's login may use the occurrence type: a type without a list of logins is
-- open to all.
create or replace function pkg_ocorrencia_pagar.permissao_usuario(p_id_ocorrencia_pagar double precision)
returns integer
language sql stable set search_path = pg_catalog, pg_temp as $$
  select case when not exists (select 1 from orbek_fin.ocorrencia_pagar_usuario u
                                where u.id_ocorrencia_pagar = p_id_ocorrencia_pagar)
                or exists (select 1 from orbek_fin.ocorrencia_pagar_usuario u
                            where u.id_ocorrencia_pagar = p_id_ocorrencia_pagar
                              and upper(u.usuario) = upper(session_user::text)) then 1 else 0 end
$$;

-- The date a complement holds ("ddmmyyyy" as the date mask leaves it, or "dd/mm/yyyy").
create or replace function pkg_ocorrencia_pagar.data_complemento(p_complemento varchar)
returns timestamp(0)
language plpgsql immutable set search_path = pg_catalog, pg_temp as $$
declare
  v_digitos text := regexp_replace(coalesce(p_complemento, ''), '[^0-9]', '', 'g');
begin
  if length(v_digitos) <> 8 then
    raise exception 'Data inválida no complemento da ocorrência: "%".', p_complemento;
  end if;
  return to_date(v_digitos, 'DDMMYYYY')::timestamp(0);
end $$;

-- ---- Occurrences: what the database does when a row is written or removed ----

-- A new row is of a type its login may use and names that login and the moment; a due-date type (complement "D", field
-- "V", changing the title) moves the title's due date to the complement, keeping the old one.
create or replace function pkg_ocorrencia_pagar.antes_incluir() returns trigger
language plpgsql set search_path = pg_catalog, pg_temp as $$
declare
  v_tipo orbek_fin.ocorrencia_pagar%rowtype;
  v_anterior timestamp(0);
begin
  if not orbek.pelo_pacote() then
    if pkg_ocorrencia_pagar.permissao_usuario(new.id_ocorrencia_pagar) = 0 then
      raise exception 'Operação não permitida! Usuário: "%", não tem permissão na Ocorrência à pagar.', session_user;
    end if;
    new.usuario := upper(session_user);
    new.data_criacao := localtimestamp(0);
  end if;
  new.data_criacao := coalesce(new.data_criacao, localtimestamp(0));
  select * into v_tipo from orbek_fin.ocorrencia_pagar o where o.id_ocorrencia_pagar = new.id_ocorrencia_pagar;
  if coalesce(v_tipo.atualiza_titulo, 0) = 1 and v_tipo.tipo_complemento = 'D' and v_tipo.campo_modificacao = 'V' then
    select t.data_vencimento into v_anterior from orbek_fin.titulo_pagar t
     where t.sequencial_titulo_pagar = new.sequencial_titulo_pagar;
    new.valor_anterior := to_char(v_anterior, 'DD/MM/YYYY');
    update orbek_fin.titulo_pagar
       set data_vencimento = pkg_ocorrencia_pagar.data_complemento(new.complemento)
     where sequencial_titulo_pagar = new.sequencial_titulo_pagar;
  end if;
  return new;
end $$;

-- A row goes only when its login may delete occurrences and use its type; never a row of the
-- fixed-day rule of an incoming note; title-changing rows last in, first out; a due-date row gives
-- the title its former due date back.
create or replace function pkg_ocorrencia_pagar.antes_excluir() returns trigger
language plpgsql set search_path = pg_catalog, pg_temp as $$
declare
  v_tipo orbek_fin.ocorrencia_pagar%rowtype;
  v_ultima timestamp(0);
begin
  -- Rows going with their title (its delete cascades here) go without checks.
  if not exists (select 1 from orbek_fin.titulo_pagar t where t.sequencial_titulo_pagar = old.sequencial_titulo_pagar) then
    return old;
  end if;
  if not orbek.pelo_pacote() then
    if coalesce((select max(f.permite_excluir_ocorrencia) from orbek_rh.funcionario f
                  where upper(f.username) = upper(session_user::text)), 0) = 0 then
      raise exception 'Usuário não possui permissão para excluir a Ocorrência !';
    end if;
    if pkg_ocorrencia_pagar.permissao_usuario(old.id_ocorrencia_pagar) = 0 then
      raise exception 'Operação não permitida! Usuário: "%", não tem permissão na Ocorrência à pagar.', session_user;
    end if;
  end if;
  if old.sequencial_nota_entrada is not null and old.origem = 'A' and old.observacao like '(CVF)%' then
    raise exception 'Operação não Permitida. A Ocorrência foi gerada automaticamente conforme Regra de Vencimento em dias Fixo. Por favor verifique.';
  end if;
  select * into v_tipo from orbek_fin.ocorrencia_pagar o where o.id_ocorrencia_pagar = old.id_ocorrencia_pagar;
  if coalesce(v_tipo.atualiza_titulo, 0) = 1 then
    select max(h.data_criacao) into v_ultima
      from orbek_fin.historico_ocorrencia h
      join orbek_fin.ocorrencia_pagar o on o.id_ocorrencia_pagar = h.id_ocorrencia_pagar
     where h.sequencial_titulo_pagar = old.sequencial_titulo_pagar and o.atualiza_titulo = 1;
    if v_ultima is not null and v_ultima is distinct from old.data_criacao then
      raise exception 'Exclusão Não Permitida! As instruções que estão configuradas para atualizar dados do titulo devem ser excluídas de acordo com a ordem de criação das mesmas, a última criada deverá ser a primeira a ser excluída.';
    end if;
    if v_tipo.tipo_complemento = 'D' and v_tipo.campo_modificacao = 'V' and old.valor_anterior is not null then
      update orbek_fin.titulo_pagar
         set data_vencimento = to_date(old.valor_anterior, 'DD/MM/YYYY')::timestamp(0)
       where sequencial_titulo_pagar = old.sequencial_titulo_pagar;
    end if;
  end if;
  return old;
end $$;

drop trigger if exists historico_ocorrencia_inclui on orbek_fin.historico_ocorrencia;
create trigger historico_ocorrencia_inclui before insert on orbek_fin.historico_ocorrencia
  for each row execute function pkg_ocorrencia_pagar.antes_incluir();
drop trigger if exists historico_ocorrencia_exclui on orbek_fin.historico_ocorrencia;
create trigger historico_ocorrencia_exclui before delete on orbek_fin.historico_ocorrencia
  for each row execute function pkg_ocorrencia_pagar.antes_excluir();

-- ---- Cost split: who writes rows by hand ----
-- A login writing split rows itself needs the employee right to change the split and, on a title
-- already approved or seen under payment approval (other than a forecast), the right to change the
-- split of such titles. The packages above (run as their owner) rebuild and copy splits.
create or replace function pkg_custo_titulo_pagar.guarda() returns trigger
language plpgsql set search_path = pg_catalog, pg_temp as $$
declare
  v_titulo double precision := case when tg_op = 'DELETE' then old.sequencial_titulo_pagar else new.sequencial_titulo_pagar end;
begin
  if orbek.pelo_pacote()
     or not exists (select 1 from orbek_fin.titulo_pagar t where t.sequencial_titulo_pagar = v_titulo) then
    -- the packages, or rows going with their title (its delete cascades here)
    return case when tg_op = 'DELETE' then old else new end;
  end if;
  perform pkg_custo_titulo_pagar.exige_direito_distribuicao(v_titulo);
  return case when tg_op = 'DELETE' then old else new end;
end $$;
drop trigger if exists custo_titulo_pagar_guarda on orbek_fin.custo_titulo_pagar;
create trigger custo_titulo_pagar_guarda before insert or update or delete on orbek_fin.custo_titulo_pagar
  for each row execute function pkg_custo_titulo_pagar.guarda();

-- The procedures run as orbek_pacote, which writes split rows (9000_direitos.sql); plant logins
-- call them.
do $$
declare p text;
begin
  foreach p in array array['pkg_custo_titulo_pagar.ajusta_ultima_linha(double precision, double precision)',
                           'pkg_custo_titulo_pagar.acerta_ultima_linha(double precision, double precision)',
                           'pkg_custo_titulo_pagar.copia_rateio_custo(double precision, double precision, double precision)',
                           'pkg_nota_entrada_custo.gera_custo_titulo_pagar(double precision, double precision, timestamp)',
                           'pkg_tabela_rateio_item.incluir_custo_titulo_pagar(double precision, double precision)'] loop
    execute 'alter procedure ' || p || ' owner to orbek_pacote';
    execute 'revoke execute on procedure ' || p || ' from public';
    if p not like '%acerta_ultima_linha%' then
      execute 'grant execute on procedure ' || p || ' to orbek_user';
    end if;
  end loop;
end $$;
