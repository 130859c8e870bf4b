-- Functions of the receivable title's boleto tab and the approval guard of manual titles.

-- 1 when the title carries the company's withdrawal-from-bank instruction, else 0.
create or replace function pkg_titulo_receber.possui_retirada_banco(p_sequencial_titulo_receber double precision)
returns double precision
language sql stable as $$
  select case when exists (
           select 1
             from orbek_fin.titulo_receber t
             join orbek_ven.parametros pv on pv.codigo_empresa = t.codigo_empresa
             join orbek_fin.instrucao_titulo it on it.sequencial_titulo_receber = t.sequencial_titulo_receber
                                               and it.codigo_instrucao_cobranca = pv.codigo_instrucao_cancelamento
            where t.sequencial_titulo_receber = p_sequencial_titulo_receber) then 1 else 0 end::double precision
$$;

-- Package orbek_fin.pkg_serasa_pefin_item: the boleto of a credit-bureau notice is produced for a
-- title made from the item (its company, number, dates, value and species; client, bank and account
-- of the notice's document). The item keeps the generated key until the caller removes the title.
-- Runs in the caller's transaction; never commits.
create schema if not exists pkg_serasa_pefin_item;
create or replace function pkg_serasa_pefin_item.gera_boleto_pefin(p_id_serasa_pefin_item double precision)
returns double precision
language plpgsql as $$
declare
  v_item orbek_fin.serasa_pefin_item%rowtype;
  v_chave double precision;
begin
  select * into v_item from orbek_fin.serasa_pefin_item
   where id_serasa_pefin_item = p_id_serasa_pefin_item for update;
  if not found then
    raise exception 'Item PEFIN % não encontrado.', p_id_serasa_pefin_item;
  end if;
  v_chave := nextval('orbek_fin.sq_titulo_receber');
  insert into orbek_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, codigo_cliente,
         numero_titulo, numero_titulo_banco, sequencial_especie_titulo, origem, manual, data_emissao,
         data_vencimento_original, data_vencimento, valor, id_especie_cobranca, codigo_banco, sequencial_conta_corrente,
         codigo_indice, situacao_aprovacao)
  select v_chave, v_item.codigo_empresa, coalesce(t.codigo_empresa_local, v_item.codigo_empresa), t.codigo_cliente,
         v_item.numero_titulo, v_item.numero_titulo_banco, t.sequencial_especie_titulo, 'D', 0, v_item.data_emissao,
         v_item.data_vencimento, v_item.data_vencimento, v_item.valor_boleto,
         coalesce(v_item.id_especie_cobranca, t.id_especie_cobranca), t.codigo_banco, t.sequencial_conta_corrente,
         t.codigo_indice, 'A'
    from orbek_fin.serasa_pefin_item_documento d
    join orbek_fin.titulo_receber t on t.sequencial_titulo_receber = d.sequencial_titulo_receber
   where d.id_serasa_pefin_item = p_id_serasa_pefin_item
   order by d.sequencial_titulo_receber
   limit 1;
  if not found then
    raise exception 'Item PEFIN % sem título de origem.', p_id_serasa_pefin_item;
  end if;
  update orbek_fin.serasa_pefin_item set sequencial_titulo_gerado = v_chave
   where id_serasa_pefin_item = p_id_serasa_pefin_item;
  return v_chave;
end
$$;

-- Approval of manual titles. A manual title ("Diversos") is stored pending ('P') when written;
-- a login writing by itself may only send it ('P' -> 'N') or take it back ('A'/'R' -> 'P') while
-- it is not settled, and an approval or rejection ('N' -> 'A'/'R') must stamp the login that
-- gives it. The package owner and the cluster's administrator (data loads) are not bound.
create or replace function orbek_fin.guarda_aprovacao_titulo_receber() returns trigger
language plpgsql set search_path = pg_catalog, pg_temp as $$
declare
  v_antes varchar := case when tg_op = 'UPDATE' then coalesce(nullif(old.situacao_aprovacao, ''), 'P') end;
  v_depois varchar := coalesce(nullif(new.situacao_aprovacao, ''), 'P');
begin
  if tg_op = 'INSERT' then
    if coalesce(new.manual, 0) = 1 and new.origem = 'D' then
      if coalesce(nullif(new.situacao_aprovacao, ''), 'P') <> 'P' and not orbek.pelo_pacote() then
        raise exception 'Um título manual é gravado pendente de aprovação.';
      end if;
      if nullif(new.situacao_aprovacao, '') is null then
        new.situacao_aprovacao := 'P';
        new.data_aprovacao := null;
        new.usuario_aprovacao := null;
      end if;
    end if;
    return new;
  end if;
  if coalesce(old.situacao_aprovacao, '') is not distinct from coalesce(new.situacao_aprovacao, '')
     or orbek.pelo_pacote() then
    return new;
  end if;
  if old.data_baixa is not null then
    raise exception 'Operação não permitida! O Título já foi baixado.';
  end if;
  if (v_antes = 'P' and v_depois = 'N') or (v_antes in ('A', 'R') and v_depois = 'P') then
    if new.usuario_aprovacao is not null or new.data_aprovacao is not null then
      raise exception 'O envio ou retorno para edição limpa a aprovação do título.';
    end if;
    return new;
  end if;
  if v_antes = 'N' and v_depois in ('A', 'R') then
    if upper(coalesce(new.usuario_aprovacao, '')) <> upper(session_user) then
      raise exception 'A aprovação do título deve registrar o usuário que a concede.';
    end if;
    return new;
  end if;
  raise exception 'Mudança de situação de aprovação não permitida: % para %.', v_antes, v_depois;
end
$$;
drop trigger if exists guarda_aprovacao_titulo_receber on orbek_fin.titulo_receber;
create trigger guarda_aprovacao_titulo_receber before insert or update of situacao_aprovacao
  on orbek_fin.titulo_receber for each row execute function orbek_fin.guarda_aprovacao_titulo_receber();
