-- Collection instructions given to receivable titles: who may give an instruction, the number a
-- complement holds, the effect of a title-updating instruction on its title (undone when it is
-- deleted), the guards of the given instructions and of the follow-up comments, the link of an
-- instruction to a goods return, and the receivable titles as the instruction screen lists them.
-- Nothing here commits.

create schema if not exists pkg_instrucao_cobranca;

-- 1 when the session's login may give the instruction: an instruction without listed logins is
-- open to all, else only to the logins listed.
create or replace function pkg_instrucao_cobranca.permissao_usuario(p_codigo_instrucao_cobranca double precision)
returns integer
language sql stable set search_path = pg_catalog, pg_temp as $$
  select case when not exists (select 1 from orbek_fin.instrucao_cobranca_usuario u
                                where u.codigo_instrucao_cobranca = p_codigo_instrucao_cobranca)
                or exists (select 1 from orbek_fin.instrucao_cobranca_usuario u
                            where u.codigo_instrucao_cobranca = p_codigo_instrucao_cobranca
                              and upper(u.usuario) = upper(session_user::text)) then 1 else 0 end
$$;

-- The number a complement holds, written in Brazilian form ("1.234,50", "1234,5", "10"); null when
-- the text is not such a number.
create or replace function pkg_instrucao_cobranca.numero_complemento(p_complemento varchar)
returns double precision
language plpgsql immutable set search_path = pg_catalog, pg_temp as $$
declare
  v text := btrim(coalesce(p_complemento, ''));
begin
  if v ~ '^-?[0-9]{1,3}(\.[0-9]{3})+(,[0-9]+)?$' or v ~ '^-?[0-9]+(,[0-9]+)?$' then
    return replace(replace(v, '.', ''), ',', '.')::double precision;
  end if;
  return null;
end $$;

-- The date a complement holds ("dd/mm/yyyy"); null when it is not a valid date.
create or replace function pkg_instrucao_cobranca.data_complemento(p_complemento varchar)
returns timestamp(0)
language plpgsql immutable set search_path = pg_catalog, pg_temp as $$
declare
  v text := btrim(coalesce(p_complemento, ''));
begin
  if v !~ '^[0-9]{2}/[0-9]{2}/[0-9]{4}$' then
    return null;
  end if;
  return make_date(substr(v, 7, 4)::int, substr(v, 4, 2)::int, substr(v, 1, 2)::int)::timestamp(0);
exception when others then
  return null;
end $$;

-- A new instruction: given only by a login the instruction allows, in that login's name and
-- moment. A title-updating instruction (atualiza_titulo = 1) then acts on its title:
--   campo_modificacao 'T' with a number: the rebate (abatimento) grows by the complement;
--   campo_modificacao 'V' with a date: the due date becomes the complement;
--   campo_modificacao 'I': the collection species becomes the complement (a species key) and,
--   with an account, the title's bank and account become the account's.
-- What it replaced is kept in valor_anterior so that deleting the instruction gives it back.
create or replace function pkg_instrucao_cobranca.antes_incluir() returns trigger
language plpgsql set search_path = pg_catalog, pg_temp as $$
declare
  v_tipo orbek_fin.instrucao_cobranca%rowtype;
  v_titulo orbek_fin.titulo_receber%rowtype;
  v_numero double precision;
  v_data timestamp(0);
  v_especie double precision;
begin
  if not orbek.pelo_pacote() then
    if pkg_instrucao_cobranca.permissao_usuario(new.codigo_instrucao_cobranca) = 0 then
      raise exception 'Operação não permitida! Usuário: "%", não tem permissão na instrução de cobrança.  Por favor, verifique!',
        upper(session_user) using errcode = '42501';
    end if;
  end if;
  new.usuario := public.uid();
  new.usuario_criacao := upper(session_user);
  new.data_criacao := coalesce(new.data_criacao, localtimestamp(0));
  select * into v_tipo from orbek_fin.instrucao_cobranca c where c.codigo_instrucao_cobranca = new.codigo_instrucao_cobranca;
  if not found then
    raise exception 'Instrução cobrança inválida !';
  end if;
  if coalesce(v_tipo.atualiza_titulo, 0) <> 1 then
    return new;
  end if;
  select * into v_titulo from orbek_fin.titulo_receber t where t.sequencial_titulo_receber = new.sequencial_titulo_receber
    for update;
  if v_tipo.campo_modificacao = 'T' then
    v_numero := pkg_instrucao_cobranca.numero_complemento(new.complemento);
    if v_numero is null then
      raise exception 'Complemento "%" da instrução não é um valor válido.', new.complemento;
    end if;
    new.valor_anterior := to_char(coalesce(v_titulo.abatimento, 0), 'FM9999999999990.00');
    update orbek_fin.titulo_receber set abatimento = coalesce(abatimento, 0) + v_numero
     where sequencial_titulo_receber = new.sequencial_titulo_receber;
  elsif v_tipo.campo_modificacao = 'V' and v_tipo.tipo_complemento = 'D' then
    v_data := pkg_instrucao_cobranca.data_complemento(new.complemento);
    if v_data is null then
      raise exception 'Data inválida. Por favor, verifique!';
    end if;
    new.valor_anterior := to_char(v_titulo.data_vencimento, 'DD/MM/YYYY');
    update orbek_fin.titulo_receber set data_vencimento = v_data
     where sequencial_titulo_receber = new.sequencial_titulo_receber;
  elsif v_tipo.campo_modificacao = 'I' then
    v_especie := pkg_instrucao_cobranca.numero_complemento(new.complemento);
    if v_especie is null or not exists (select 1 from orbek_fin.especie_cobranca e where e.id_especie_cobranca = v_especie) then
      raise exception 'Espécie de Cobrança não cadastrada!';
    end if;
    new.valor_anterior := coalesce(trunc(v_titulo.id_especie_cobranca)::bigint::text, '') || ';'
                       || coalesce(trunc(v_titulo.codigo_banco)::bigint::text, '') || ';'
                       || coalesce(trunc(v_titulo.sequencial_conta_corrente)::bigint::text, '');
    update orbek_fin.titulo_receber t
       set id_especie_cobranca = v_especie,
           codigo_banco = coalesce((select cc.codigo_banco from orbek_fin.conta_corrente cc
                                     where cc.sequencial_conta_corrente = new.seq_conta_corrente), t.codigo_banco),
           sequencial_conta_corrente = coalesce(new.seq_conta_corrente, t.sequencial_conta_corrente)
     where t.sequencial_titulo_receber = new.sequencial_titulo_receber;
  end if;
  return new;
end $$;

-- A given instruction goes only when the login may delete instructions and give this one, when no
-- remittance carried it and no return answered it, and, for title-updating instructions, last in
-- first out; its effect on the title is undone.
create or replace function pkg_instrucao_cobranca.antes_excluir() returns trigger
language plpgsql set search_path = pg_catalog, pg_temp as $$
declare
  v_tipo orbek_fin.instrucao_cobranca%rowtype;
  v_ultima timestamp(0);
  v_partes text[];
begin
  if not exists (select 1 from orbek_fin.titulo_receber t where t.sequencial_titulo_receber = old.sequencial_titulo_receber) then
    return old;
  end if;
  if not orbek.pelo_pacote() then
    if coalesce((select max(f.permite_excluir_instrucoes) from orbek_rh.funcionario f
                  where upper(f.username) = upper(session_user::text)), 0) = 0 then
      raise exception 'Usuário não possui permissão para excluir a Instrução !' using errcode = '42501';
    end if;
    if pkg_instrucao_cobranca.permissao_usuario(old.codigo_instrucao_cobranca) = 0 then
      raise exception 'Operação não permitida! Usuário: "%", não tem permissão na instrução de cobrança.  Por favor, verifique!',
        upper(session_user) using errcode = '42501';
    end if;
  end if;
  if old.sequencial_remessa is not null or old.sequencial_retorno is not null then
    raise exception 'A instrução já foi enviada ao banco e não pode ser excluída.';
  end if;
  select * into v_tipo from orbek_fin.instrucao_cobranca c where c.codigo_instrucao_cobranca = old.codigo_instrucao_cobranca;
  if coalesce(v_tipo.atualiza_titulo, 0) = 1 then
    select max(i.data_criacao) into v_ultima
      from orbek_fin.instrucao_titulo i
      join orbek_fin.instrucao_cobranca c on c.codigo_instrucao_cobranca = i.codigo_instrucao_cobranca
     where i.sequencial_titulo_receber = old.sequencial_titulo_receber
       and c.atualiza_titulo = 1;
    if v_ultima is distinct from old.data_criacao then
      raise exception 'Exclusão Não Permitida! As instruções que estão configuradas para atualizar dados do titulo devem ser excluídas de acordo com a ordem de criação das mesmas, a última criada deverá ser a primeira a ser excluída.';
    end if;
    if old.valor_anterior is not null then
      if v_tipo.campo_modificacao = 'T' then
        update orbek_fin.titulo_receber
           set abatimento = coalesce(abatimento, 0) - coalesce(pkg_instrucao_cobranca.numero_complemento(old.complemento), 0)
         where sequencial_titulo_receber = old.sequencial_titulo_receber;
      elsif v_tipo.campo_modificacao = 'V' then
        update orbek_fin.titulo_receber set data_vencimento = pkg_instrucao_cobranca.data_complemento(old.valor_anterior)
         where sequencial_titulo_receber = old.sequencial_titulo_receber;
      elsif v_tipo.campo_modificacao = 'I' then
        v_partes := string_to_array(old.valor_anterior, ';');
        update orbek_fin.titulo_receber
           set id_especie_cobranca = nullif(v_partes[1], '')::double precision,
               codigo_banco = nullif(v_partes[2], '')::double precision,
               sequencial_conta_corrente = nullif(v_partes[3], '')::double precision
         where sequencial_titulo_receber = old.sequencial_titulo_receber;
      end if;
    end if;
  end if;
  delete from orbek_ven.devolucao_pedido_instrucao d where d.sequencial_instrucao_receber = old.sequencial_instrucao_receber;
  return old;
end $$;

drop trigger if exists instrucao_titulo_antes_incluir on orbek_fin.instrucao_titulo;
create trigger instrucao_titulo_antes_incluir before insert on orbek_fin.instrucao_titulo
  for each row execute function pkg_instrucao_cobranca.antes_incluir();
drop trigger if exists instrucao_titulo_antes_excluir on orbek_fin.instrucao_titulo;
create trigger instrucao_titulo_antes_excluir before delete on orbek_fin.instrucao_titulo
  for each row execute function pkg_instrucao_cobranca.antes_excluir();

-- A follow-up comment is written in the name of its login; only that login changes it; it goes
-- by the company's sales parameters (own comments, or others' for a listed collection user).
create or replace function pkg_instrucao_cobranca.guarda_comentario() returns trigger
language plpgsql set search_path = pg_catalog, pg_temp as $$
declare
  v_empresa double precision;
  v_proprio double precision;
  v_outros double precision;
begin
  if orbek.pelo_pacote() then
    return coalesce(new, old);
  end if;
  if tg_op = 'INSERT' then
    new.usuario := upper(session_user);
    return new;
  end if;
  if upper(coalesce(old.usuario, '')) <> upper(session_user::text) and tg_op = 'UPDATE' then
    raise exception 'Não foi possível alterar o comentário. Apenas o usuário de criação poderá altera-lo!'
      using errcode = '42501';
  end if;
  if tg_op = 'UPDATE' then
    new.usuario := old.usuario;
    return new;
  end if;
  select t.codigo_empresa into v_empresa from orbek_fin.titulo_receber t
   where t.sequencial_titulo_receber = old.sequencial_titulo_receber;
  if not found then
    return old;
  end if;
  select coalesce(p.bo_permite_usuario_excluir, 0), coalesce(p.bo_permite_outros_excluir, 0)
    into v_proprio, v_outros
    from orbek_ven.parametros p where p.codigo_empresa = v_empresa;
  if (coalesce(v_proprio, 0) = 1 and upper(coalesce(old.usuario, '')) = upper(session_user::text))
     or (coalesce(v_outros, 0) = 1 and exists (select 1 from orbek_ven.parametros_usuario_cobranca u
                                               where u.codigo_empresa = v_empresa
                                                 and upper(u.usuario) = upper(session_user::text))) then
    return old;
  end if;
  raise exception 'Não foi possível excluir o comentário. Por favor, verifique os parametros de "Crédito e Cobrança" nos Parâmetros de Vendas!'
    using errcode = '42501';
end $$;
drop trigger if exists comentario_titulo_receber_guarda on orbek_fin.comentario_titulo_receber;
create trigger comentario_titulo_receber_guarda before insert or update or delete on orbek_fin.comentario_titulo_receber
  for each row execute function pkg_instrucao_cobranca.guarda_comentario();

-- Package orbek_ven.pkg_devolucao_pedido: links an instruction to the goods return that gave it.
create schema if not exists pkg_devolucao_pedido;
create or replace procedure pkg_devolucao_pedido.relaciona_instrucao(p_id_devolucao_pedido double precision,
                                                                     p_sequencial_instrucao_receber double precision)
language plpgsql set search_path = pg_catalog, pg_temp as $$
begin
  if not exists (select 1 from orbek_fin.instrucao_titulo i
                  where i.sequencial_instrucao_receber = p_sequencial_instrucao_receber) then
    raise exception 'Instrução % não encontrada.', p_sequencial_instrucao_receber;
  end if;
  insert into orbek_ven.devolucao_pedido_instrucao (id_devolucao_pedido, sequencial_instrucao_receber)
  values (p_id_devolucao_pedido, p_sequencial_instrucao_receber)
  on conflict do nothing;
end $$;

-- Receivable titles with what the instruction screen lists (columns appended to the view).
create or replace view orbek_fin.v_titulo_receber as
  select t.sequencial_titulo_receber, t.codigo_empresa, t.codigo_empresa_local, t.numero_titulo, t.data_vencimento,
         t.valor, t.codigo_indice, i.descricao as descricao_indice, es.codigo_especie,
         t.data_baixa, t.codigo_cliente, t.data_emissao, t.origem, t.codigo_banco, t.abatimento, t.numero_titulo_banco,
         t.sequencial_bordero, t.sequencial_especie_titulo, t.id_especie_cobranca,
         orbek_fin.descricao_titulo_receber(t.sequencial_titulo_receber) as descricao
    from orbek_fin.titulo_receber t
    left join orbek_fin.indice i on i.codigo_indice = t.codigo_indice
    left join orbek_fin.especie_titulo es on es.sequencial_especie_titulo = t.sequencial_especie_titulo;
