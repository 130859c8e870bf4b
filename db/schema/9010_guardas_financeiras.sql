-- Money guards: what a login writing by itself (psql, another program) may not do to payable
-- titles and their payment instructions, payment batches, bank accounts, the daily purchase
-- authority, closed settlements and receipts. Applied after 9000_direitos.sql (which defines
-- orbek.pelo_pacote()); the layout and who passes each guard: docs/rights.md ("Money guards").
-- Every refusal is SQLSTATE 42501 with a Portuguese text the error dialog shows as it is.

-- One audit row of a change of bank data, in the session login's name.
create or replace function orbek.registra_alteracao_bancaria(p_form varchar, p_action varchar, p_observacao text)
returns void
language sql set search_path = pg_catalog, pg_temp as $$
  insert into orbek.log_orbek (usuario, data, form, action, observacao)
  values (upper(session_user), localtimestamp(0), p_form, p_action, substr(p_observacao, 1, 4000))
$$;

-- A value as compared by the guards: text trimmed, empty as null, numbers to the cent.
create or replace function orbek.valor_guardado(v anyelement) returns text
language sql immutable set search_path = pg_catalog, pg_temp as $$
  select case when pg_typeof(v) in ('double precision'::regtype, 'numeric'::regtype, 'integer'::regtype, 'bigint'::regtype)
              then round(v::text::numeric, 2)::text
              else nullif(btrim(v::text), '') end
$$;

-- ---- Payable titles ----
-- The approval stamps are the approval move's. Once a title is approved its amount, payee, bank
-- data and barcode are frozen; every change of its payee bank data is logged.
create or replace function orbek_fin.campos_pagamento_titulo(t orbek_fin.titulo_pagar) returns text[]
language sql immutable set search_path = pg_catalog, pg_temp as $$
  select array[orbek.valor_guardado(t.valor), orbek.valor_guardado(t.codigo_fornecedor),
               orbek.valor_guardado(t.codigo_favorecido), orbek.valor_guardado(t.id_conta_corrente_entidade),
               orbek.valor_guardado(t.razao_social_favorecido), orbek.valor_guardado(t.tipo_pessoa_favorecido),
               orbek.valor_guardado(t.cnpj_cpf_favorecido), orbek.valor_guardado(t.codigo_banco_fornecedor),
               orbek.valor_guardado(t.codigo_agencia_fornecedor), orbek.valor_guardado(t.digito_agencia_fornecedor),
               orbek.valor_guardado(t.conta_corrente_fornecedor), orbek.valor_guardado(t.digito_conta_fornecedor),
               orbek.valor_guardado(t.tipo_conta), orbek.valor_guardado(t.codigo_banco),
               orbek.valor_guardado(t.modalidade_pagamento), orbek.valor_guardado(t.campo_livre),
               orbek.valor_guardado(t.digito_codigo_barra), orbek.valor_guardado(t.fator_vencimento),
               orbek.valor_guardado(t.nosso_numero), orbek.valor_guardado(t.carteira)]
$$;

create or replace function orbek_fin.conta_titulo_pagar_texto(t orbek_fin.titulo_pagar) returns text
language sql immutable set search_path = pg_catalog, pg_temp as $$
  select coalesce(t.codigo_banco_fornecedor::text, '') || '/' || coalesce(t.codigo_agencia_fornecedor, '') || '-'
         || coalesce(t.digito_agencia_fornecedor, '') || '/' || coalesce(t.conta_corrente_fornecedor, '') || '-'
         || coalesce(t.digito_conta_fornecedor, '') || ' ' || coalesce(t.cnpj_cpf_favorecido, '') || ' '
         || coalesce(t.razao_social_favorecido, '')
$$;

-- Whether the session's login holds open a conversion of the supplier whose origin titles are all
-- approved: the destination title it generates is stored approved.
create or replace function orbek_fin.destino_conversao_aprovado(p_codigo_fornecedor double precision) returns boolean
language sql stable set search_path = pg_catalog, pg_temp as $$
  select exists (select 1
                   from orbek_fin.conversao_titulo_pagar c
                  where c.id_acerto is null
                    and upper(btrim(c.usuario)) = upper(session_user::text)
                    and c.codigo_fornecedor = p_codigo_fornecedor
                    and exists (select 1 from orbek_fin.item_conversao_pagar i
                                 where i.sequencial_conversao = c.sequencial_conversao
                                   and i.sequencial_titulo_origem is not null)
                    and not exists (select 1
                                      from orbek_fin.item_conversao_pagar i
                                      join orbek_fin.titulo_pagar o on o.sequencial_titulo_pagar = i.sequencial_titulo_origem
                                     where i.sequencial_conversao = c.sequencial_conversao
                                       and coalesce(o.situacao_aprovacao, 'N') <> 'A'))
$$;

-- Whether the title is the destination of a conversion the session's login holds open (the
-- conversion screen still shapes, and may drop, the titles it generated).
create or replace function orbek_fin.destino_conversao_aberta(p_sequencial_titulo_pagar double precision) returns boolean
language sql stable set search_path = pg_catalog, pg_temp as $$
  select exists (select 1
                   from orbek_fin.item_conversao_pagar i
                   join orbek_fin.conversao_titulo_pagar c on c.sequencial_conversao = i.sequencial_conversao
                  where i.sequencial_titulo_destino = p_sequencial_titulo_pagar
                    and c.id_acerto is null
                    and upper(btrim(c.usuario)) = upper(session_user::text))
$$;

-- Whether the title is a conversion's destination that only a conversion the session's login holds
-- open still names (the conversion screen removes the item first, then its title).
create or replace function orbek_fin.destino_so_da_conversao_aberta(p_sequencial_titulo_pagar double precision)
returns boolean
language sql stable set search_path = pg_catalog, pg_temp as $$
  select not exists (select 1
                       from orbek_fin.item_conversao_pagar i
                       join orbek_fin.conversao_titulo_pagar c on c.sequencial_conversao = i.sequencial_conversao
                      where i.sequencial_titulo_destino = p_sequencial_titulo_pagar
                        and not (c.id_acerto is null and upper(btrim(c.usuario)) = upper(session_user::text)))
$$;

create or replace function orbek_fin.guarda_titulo_pagar() returns trigger
language plpgsql set search_path = pg_catalog, pg_temp as $$
begin
  -- An approved title is not deleted: take the approval back first. The destination of a
  -- conversion the login holds open goes with its item (guarded below).
  if tg_op = 'DELETE' then
    if old.situacao_aprovacao = 'A' and not orbek.pelo_pacote()
       and not (coalesce(old.origem, '') = 'O' and orbek_fin.destino_so_da_conversao_aberta(old.sequencial_titulo_pagar)) then
      raise exception 'Operação não permitida! O Título a Pagar % está aprovado e não pode ser excluído.',
        old.sequencial_titulo_pagar using errcode = '42501';
    end if;
    return old;
  end if;
  if orbek.pelo_pacote() then
    return new;
  end if;
  if tg_op = 'INSERT' then
    if new.usuario_aprovacao_pagto is not null or new.data_aprovacao_pagto is not null
       or (coalesce(new.situacao_aprovacao, 'N') not in ('N', 'P')
           and not (new.situacao_aprovacao = 'A' and new.origem = 'O'
                    and (coalesce((select c.aprovacao_pagamento from orbek.config_orbek c limit 1), 0) <> 1
                         or orbek_fin.destino_conversao_aprovado(new.codigo_fornecedor)))) then
      raise exception 'Usuário % sem permissão para gravar diretamente a aprovação do Título a Pagar %.',
        upper(session_user), new.sequencial_titulo_pagar using errcode = '42501';
    end if;
    return new;
  end if;
  if new.situacao_aprovacao is distinct from old.situacao_aprovacao
     or new.usuario_aprovacao_pagto is distinct from old.usuario_aprovacao_pagto
     or new.data_aprovacao_pagto is distinct from old.data_aprovacao_pagto then
    raise exception 'Usuário % sem permissão para gravar diretamente a aprovação do Título a Pagar %.',
      upper(session_user), old.sequencial_titulo_pagar using errcode = '42501';
  end if;
  -- An approved title is frozen, but for the destination of a conversion the login holds open (the
  -- conversion screen still shapes its generated titles).
  if old.situacao_aprovacao = 'A'
     and orbek_fin.campos_pagamento_titulo(new) is distinct from orbek_fin.campos_pagamento_titulo(old)
     and not (coalesce(old.origem, '') = 'O' and orbek_fin.destino_conversao_aberta(old.sequencial_titulo_pagar)) then
    raise exception 'Operação não permitida! O Título a Pagar % está aprovado: valor, favorecido e dados bancários não podem ser alterados.',
      old.sequencial_titulo_pagar using errcode = '42501';
  end if;
  return new;
end $$;
drop trigger if exists titulo_pagar_guarda on orbek_fin.titulo_pagar;
create trigger titulo_pagar_guarda before insert or update or delete on orbek_fin.titulo_pagar
  for each row execute function orbek_fin.guarda_titulo_pagar();

-- The item naming an approved destination title is removed only from a conversion the login holds
-- open: no login frees an approved title of another's (or a closed) conversion for deletion.
create or replace function orbek_fin.guarda_item_conversao_destino() returns trigger
language plpgsql set search_path = pg_catalog, pg_temp as $$
begin
  if old.sequencial_titulo_destino is not null and not orbek.pelo_pacote()
     and exists (select 1 from orbek_fin.titulo_pagar t
                  where t.sequencial_titulo_pagar = old.sequencial_titulo_destino and t.situacao_aprovacao = 'A')
     and not exists (select 1 from orbek_fin.conversao_titulo_pagar c
                      where c.sequencial_conversao = old.sequencial_conversao and c.id_acerto is null
                        and upper(btrim(c.usuario)) = upper(session_user::text)) then
    raise exception 'Operação não permitida! O Título a Pagar % está aprovado e não pode ser excluído.',
      old.sequencial_titulo_destino using errcode = '42501';
  end if;
  return old;
end $$;
drop trigger if exists item_conversao_pagar_guarda_destino on orbek_fin.item_conversao_pagar;
create trigger item_conversao_pagar_guarda_destino before delete on orbek_fin.item_conversao_pagar
  for each row execute function orbek_fin.guarda_item_conversao_destino();

create or replace function orbek_fin.registra_conta_titulo_pagar() returns trigger
language plpgsql set search_path = pg_catalog, pg_temp as $$
begin
  if orbek_fin.conta_titulo_pagar_texto(new) is distinct from orbek_fin.conta_titulo_pagar_texto(old) then
    perform orbek.registra_alteracao_bancaria('F_Titulo_Pagar_Detalhe', 'ALTERA_CONTA_TITULO',
      'Título ' || new.sequencial_titulo_pagar || ': favorecido/conta de "' || orbek_fin.conta_titulo_pagar_texto(old)
      || '" para "' || orbek_fin.conta_titulo_pagar_texto(new) || '"');
  end if;
  return null;
end $$;
drop trigger if exists titulo_pagar_registra_conta on orbek_fin.titulo_pagar;
create trigger titulo_pagar_registra_conta after update on orbek_fin.titulo_pagar
  for each row execute function orbek_fin.registra_conta_titulo_pagar();

-- The approval move: the session's login, holding the approval permission of the title's company,
-- gives its visa ('V'), approval ('A') or rejection ('R'), or takes it back ('N'); it is stamped
-- with the moment and written to the title's approval history.
create schema if not exists pkg_titulo_pagar;
create or replace procedure pkg_titulo_pagar.aprovar_pagamento(p_sequencial_titulo_pagar double precision,
                                                              p_situacao varchar)
language plpgsql security definer set search_path = pg_catalog, pg_temp as $$
declare
  v_empresa double precision;
begin
  if p_situacao is null or p_situacao not in ('V', 'A', 'R', 'N') then
    raise exception 'Situação de aprovação inválida: "%".', coalesce(p_situacao, '') using errcode = '22023';
  end if;
  select t.codigo_empresa into v_empresa from orbek_fin.titulo_pagar t
   where t.sequencial_titulo_pagar = p_sequencial_titulo_pagar for update;
  if not found then
    raise exception 'Título a pagar % não encontrado.', p_sequencial_titulo_pagar using errcode = '22023';
  end if;
  if not exists (select 1 from orbek_pec.permissao_aprovacao p
                  where p.codigo_empresa = v_empresa and upper(p.usuario) = upper(session_user::text)) then
    raise exception 'Usuário % sem permissão para aprovar Títulos a Pagar da empresa %!',
      upper(session_user), v_empresa using errcode = '42501';
  end if;
  update orbek_fin.titulo_pagar
     set situacao_aprovacao = p_situacao,
         usuario_aprovacao_pagto = case when p_situacao = 'N' then null else upper(session_user) end,
         data_aprovacao_pagto = case when p_situacao = 'N' then null else localtimestamp(0) end
   where sequencial_titulo_pagar = p_sequencial_titulo_pagar;
  if p_situacao <> 'N' then
    insert into orbek_fin.titulo_pagar_aprovacao (sequencial_titulo_pagar, tipo, usuario, data)
    values (p_sequencial_titulo_pagar, p_situacao, upper(session_user), localtimestamp(0));
  end if;
end $$;
alter procedure pkg_titulo_pagar.aprovar_pagamento(double precision, varchar) owner to orbek_pacote;
revoke execute on procedure pkg_titulo_pagar.aprovar_pagamento(double precision, varchar) from public;
grant execute on procedure pkg_titulo_pagar.aprovar_pagamento(double precision, varchar) to orbek_user;
grant update (situacao_aprovacao, usuario_aprovacao_pagto, data_aprovacao_pagto) on orbek_fin.titulo_pagar to orbek_pacote;
grant insert on orbek_fin.titulo_pagar_aprovacao to orbek_pacote;
grant usage on sequence orbek_fin.sq_titulo_pagar_aprovacao to orbek_pacote;

-- ---- Payment instructions of a title ----
-- Frozen with an approved title (no instruction added or removed, no amount, bank or PIX key
-- changed); every change of a bank or PIX key is logged.
create or replace function orbek_fin.campos_pagamento_modalidade(m orbek_fin.titulo_pagar_modalidade) returns text[]
language sql immutable set search_path = pg_catalog, pg_temp as $$
  select array[orbek.valor_guardado(m.sequencial_titulo_pagar), orbek.valor_guardado(m.modalidade_pagamento),
               orbek.valor_guardado(m.valor), orbek.valor_guardado(m.codigo_banco), orbek.valor_guardado(m.tipo_conta),
               orbek.valor_guardado(m.razao_social_favorecido), orbek.valor_guardado(m.tipo_pessoa_favorecido),
               orbek.valor_guardado(m.valor_documento), orbek.valor_guardado(m.digito_codigo_barra),
               orbek.valor_guardado(m.nosso_numero), orbek.valor_guardado(m.carteira),
               orbek.valor_guardado(m.fator_vencimento), orbek.valor_guardado(m.campo_livre),
               orbek.valor_guardado(m.tipo_chave), orbek.valor_guardado(m.chave_pix), orbek.valor_guardado(m.pix_qrcode),
               orbek.valor_guardado(m.codigo_ispb)]
$$;

create or replace function orbek_fin.guarda_titulo_pagar_modalidade() returns trigger
language plpgsql set search_path = pg_catalog, pg_temp as $$
declare
  v_titulo double precision := case when tg_op = 'DELETE' then old.sequencial_titulo_pagar else new.sequencial_titulo_pagar end;
  v_antes text;
  v_depois text;
begin
  if not orbek.pelo_pacote() then
    if exists (select 1 from orbek_fin.titulo_pagar t
                where t.situacao_aprovacao = 'A'
                  and t.sequencial_titulo_pagar in (v_titulo, case when tg_op = 'UPDATE' then old.sequencial_titulo_pagar end))
       and (tg_op <> 'UPDATE'
            or orbek_fin.campos_pagamento_modalidade(new) is distinct from orbek_fin.campos_pagamento_modalidade(old)) then
      raise exception 'Operação não permitida! O Título a Pagar % está aprovado: a forma de pagamento não pode ser alterada.',
        v_titulo using errcode = '42501';
    end if;
  end if;
  if tg_op = 'UPDATE' then
    v_antes := coalesce(old.codigo_banco::text, '') || ' ' || coalesce(old.tipo_chave, '') || ' ' || coalesce(old.chave_pix, '')
               || ' ' || coalesce(old.pix_qrcode, '');
    v_depois := coalesce(new.codigo_banco::text, '') || ' ' || coalesce(new.tipo_chave, '') || ' ' || coalesce(new.chave_pix, '')
                || ' ' || coalesce(new.pix_qrcode, '');
    if v_antes is distinct from v_depois then
      perform orbek.registra_alteracao_bancaria('F_Titulo_Pagar_Detalhe_Modalidade', 'ALTERA_CONTA_TITULO',
        'Título ' || v_titulo || ', forma de pagamento ' || new.id_titulo_pagar_modalidade || ': banco/chave PIX de "'
        || v_antes || '" para "' || v_depois || '"');
    end if;
  end if;
  return case when tg_op = 'DELETE' then old else new end;
end $$;
drop trigger if exists titulo_pagar_modalidade_guarda on orbek_fin.titulo_pagar_modalidade;
create trigger titulo_pagar_modalidade_guarda before insert or update or delete on orbek_fin.titulo_pagar_modalidade
  for each row execute function orbek_fin.guarda_titulo_pagar_modalidade();

-- ---- Payment batches ----
-- Batches and their items are made by the payment approval outside these libraries, through its
-- own moves; here no login writes them, and the remittance writers only mark a batch sent, through
-- the move below.
revoke insert, update, delete, truncate on orbek_fin.pagamento_eletronico, orbek_fin.item_pagamento_eletronico,
  orbek_fin.item_pagamento_transferencia from orbek_user, orbek_admin;
grant update (nome_arquivo, situacao) on orbek_fin.pagamento_eletronico to orbek_pacote;
grant update (sequencial_paga_eletronico) on orbek_fin.parametro_pagamento_eletronico to orbek_pacote;
revoke update (sequencial_paga_eletronico) on orbek_fin.parametro_pagamento_eletronico from orbek_user;

create schema if not exists pkg_pagamento_eletronico;
-- Marks an approved batch sent under the file's name and counts the remittance on its paying
-- account; needs the session login's update right. Returns the number of batches marked (0 when the
-- batch was sent meanwhile or is not there), and nothing is written then.
create or replace function pkg_pagamento_eletronico.marca_enviado(p_sequencial_pagamento double precision,
                                                                  p_nome_arquivo varchar)
returns integer
language plpgsql security definer set search_path = pg_catalog, pg_temp as $$
declare
  v_conta double precision;
begin
  if pkg_orbek.get_no_update() <> 0 then
    raise exception 'Usuário % sem permissão para enviar pagamentos eletrônicos!', upper(session_user) using errcode = '42501';
  end if;
  select p.sequencial_conta_corrente into v_conta from orbek_fin.pagamento_eletronico p
   where p.sequencial_pagamento = p_sequencial_pagamento and p.situacao = 'A' for update;
  if not found then
    return 0;
  end if;
  update orbek_fin.parametro_pagamento_eletronico
     set sequencial_paga_eletronico = coalesce(sequencial_paga_eletronico, 0) + 1
   where sequencial_conta_corrente = v_conta;
  update orbek_fin.pagamento_eletronico set nome_arquivo = p_nome_arquivo, situacao = 'E'
   where sequencial_pagamento = p_sequencial_pagamento;
  perform orbek.registra_alteracao_bancaria('F_Remessa_Pagamento', 'ENVIA_REMESSA',
    'Pagamento ' || p_sequencial_pagamento || ' enviado no arquivo ' || coalesce(p_nome_arquivo, ''));
  return 1;
end $$;
alter function pkg_pagamento_eletronico.marca_enviado(double precision, varchar) owner to orbek_pacote;
revoke execute on function pkg_pagamento_eletronico.marca_enviado(double precision, varchar) from public;
grant execute on function pkg_pagamento_eletronico.marca_enviado(double precision, varchar) to orbek_user;

-- ---- Bank accounts ----
-- The company's own accounts are the administrators'.
revoke insert, update, delete, truncate on orbek_fin.conta_corrente from orbek_user;
grant insert, update, delete on orbek_fin.conta_corrente to orbek_admin;
-- A rancher's or supplier's payee accounts: the advance screen registers a new account and fills its
-- holder's document and person type; the bank, agency and account of a registered one do not
-- change, and an account is never removed by a plain login. Every write is logged.
revoke insert, update, delete, truncate on orbek_fin.conta_corrente_entidade from orbek_user;
grant insert, update, delete on orbek_fin.conta_corrente_entidade to orbek_admin;
grant insert on orbek_fin.conta_corrente_entidade to orbek_user;
grant update (cnpj_cpf_favorecido, tipo_pessoa_favorecido) on orbek_fin.conta_corrente_entidade to orbek_user;

create or replace function orbek_fin.conta_entidade_texto(c orbek_fin.conta_corrente_entidade) returns text
language sql immutable set search_path = pg_catalog, pg_temp as $$
  select coalesce(c.codigo_banco::text, '') || '/' || coalesce(c.agencia, c.codigo_agencia, '') || '-'
         || coalesce(c.digito_agencia, '') || '/' || coalesce(c.conta, c.conta_corrente, '') || '-'
         || coalesce(c.digito_conta, '') || ' ' || coalesce(c.cnpj_cpf_favorecido, c.cnpj_cpf, '') || ' '
         || coalesce(c.tipo_pessoa_favorecido, c.tipo_pessoa, '') || ' ativa ' || coalesce(c.ativa::text, '')
$$;

create or replace function orbek_fin.registra_conta_entidade() returns trigger
language plpgsql set search_path = pg_catalog, pg_temp as $$
begin
  if tg_op = 'INSERT' then
    perform orbek.registra_alteracao_bancaria('F_OrdemCompraDetalhe', 'INCLUI_CONTA_ENTIDADE',
      'Conta ' || new.id_conta_corrente_entidade || ' da entidade ' || new.id_entidade || ': "'
      || orbek_fin.conta_entidade_texto(new) || '"');
  elsif tg_op = 'UPDATE' then
    if orbek_fin.conta_entidade_texto(new) is distinct from orbek_fin.conta_entidade_texto(old) then
      perform orbek.registra_alteracao_bancaria('F_OrdemCompraDetalhe', 'ALTERA_CONTA_ENTIDADE',
        'Conta ' || new.id_conta_corrente_entidade || ' da entidade ' || new.id_entidade || ': de "'
        || orbek_fin.conta_entidade_texto(old) || '" para "' || orbek_fin.conta_entidade_texto(new) || '"');
    end if;
  else
    perform orbek.registra_alteracao_bancaria('F_OrdemCompraDetalhe', 'EXCLUI_CONTA_ENTIDADE',
      'Conta ' || old.id_conta_corrente_entidade || ' da entidade ' || old.id_entidade || ': "'
      || orbek_fin.conta_entidade_texto(old) || '"');
  end if;
  return null;
end $$;
drop trigger if exists conta_corrente_entidade_registra on orbek_fin.conta_corrente_entidade;
create trigger conta_corrente_entidade_registra after insert or update or delete on orbek_fin.conta_corrente_entidade
  for each row execute function orbek_fin.registra_conta_entidade();

-- The payee accounts of an order (the accounts its settlement pays): not changed while the order
-- has a closed settlement, and every change logged.
create or replace function orbek_pec.guarda_conta_bancaria_ordem() returns trigger
language plpgsql set search_path = pg_catalog, pg_temp as $$
declare
  v_linha orbek_pec.acerto_conta_bancaria := case when tg_op = 'DELETE' then old else new end;
begin
  if not orbek.pelo_pacote()
     and exists (select 1 from orbek_pec.acerto a
                  where a.id_ordem_compra_gado in (v_linha.id_ordem_compra_gado,
                                                   case when tg_op = 'UPDATE' then old.id_ordem_compra_gado end)
                    and a.encerrado = 1 and coalesce(a.cancelado, 0) = 0) then
    raise exception 'Operação não permitida! A Ordem de Compra % tem Acerto encerrado: a conta do favorecido não pode ser alterada.',
      v_linha.id_ordem_compra_gado using errcode = '42501';
  end if;
  if tg_op = 'UPDATE' and new.id_conta_corrente_entidade is not distinct from old.id_conta_corrente_entidade
     and new.id_ordem_compra_gado is not distinct from old.id_ordem_compra_gado then
    return new;
  end if;
  perform orbek.registra_alteracao_bancaria('F_OrdemCompraDetalhe', 'CONTA_FAVORECIDO_OC',
    'Ordem de Compra ' || v_linha.id_ordem_compra_gado || ': conta do favorecido '
    || case tg_op when 'INSERT' then 'incluída ' || new.id_conta_corrente_entidade
                  when 'DELETE' then 'excluída ' || old.id_conta_corrente_entidade
                  else 'de ' || old.id_conta_corrente_entidade || ' para ' || new.id_conta_corrente_entidade end);
  return v_linha;
end $$;
drop trigger if exists acerto_conta_bancaria_guarda on orbek_pec.acerto_conta_bancaria;
create trigger acerto_conta_bancaria_guarda before insert or update or delete on orbek_pec.acerto_conta_bancaria
  for each row execute function orbek_pec.guarda_conta_bancaria_ordem();

-- ---- Daily purchase authority ----
-- Finance plans each day's cash (the authority screen is the administrators'); the day's sums and
-- available cash follow the rule, written only by pkg_alcada_compra_diaria.atualiza_dias, which runs
-- as the package owner for every screen that moves a due date or a title.
revoke insert, update, delete, truncate on orbek_pec.alcada_compra_diaria from orbek_user;
grant insert, update, delete on orbek_pec.alcada_compra_diaria to orbek_admin;
grant update (valor_comprado, valor_faturado, realizado, caixa_disponivel) on orbek_pec.alcada_compra_diaria
  to orbek_pacote;
alter procedure pkg_alcada_compra_diaria.atualiza_dias(double precision, timestamp[]) owner to orbek_pacote;
alter procedure pkg_alcada_compra_diaria.atualiza_dias(double precision, timestamp[]) security definer;
alter procedure pkg_alcada_compra_diaria.atualiza_dias(double precision, timestamp[]) set search_path = pg_catalog, pg_temp;

-- ---- Settlement of receivable titles ----
-- A title's received value, settlement day, settling login and type are written only by the
-- receipt triggers (orbek_fin.baixa_por_recebimento, run as the package owner, db/schema/0596): a
-- login may not settle or reopen a title by writing it, nor store a new title already settled.
grant update (valor_recebido, data_baixa, usuario_baixa, codigo_tipo_baixa) on orbek_fin.titulo_receber to orbek_pacote;
create or replace function orbek_fin.guarda_baixa_titulo_receber() returns trigger
language plpgsql set search_path = pg_catalog, pg_temp as $$
begin
  if orbek.pelo_pacote() then
    return new;
  end if;
  if (tg_op = 'INSERT'
      and (coalesce(new.valor_recebido, 0) <> 0 or new.data_baixa is not null
           or nullif(btrim(new.usuario_baixa), '') is not null or new.codigo_tipo_baixa is not null))
     or (tg_op = 'UPDATE'
         and (round(coalesce(new.valor_recebido, 0)::numeric, 2) <> round(coalesce(old.valor_recebido, 0)::numeric, 2)
              or new.data_baixa is distinct from old.data_baixa
              or nullif(btrim(new.usuario_baixa), '') is distinct from nullif(btrim(old.usuario_baixa), '')
              or new.codigo_tipo_baixa is distinct from old.codigo_tipo_baixa)) then
    raise exception 'Usuário % sem permissão para gravar diretamente a baixa do Título a Receber %: use a Liquidação de Títulos.',
      upper(session_user), coalesce(new.sequencial_titulo_receber, old.sequencial_titulo_receber) using errcode = '42501';
  end if;
  return new;
end $$;
drop trigger if exists titulo_receber_guarda_baixa on orbek_fin.titulo_receber;
create trigger titulo_receber_guarda_baixa before insert or update on orbek_fin.titulo_receber
  for each row execute function orbek_fin.guarda_baixa_titulo_receber();

-- ---- Closed settlements ----
-- A settlement is closed only by pkg_acerto.encerrar_acerto (which runs the cash-authority check)
-- and reopened only by the release moves. While closed, the settlement and its payment lines, notes,
-- batches, advances, occurrences and devolution rows are read-only to a login writing by itself;
-- writing a row back as it is stays possible (the screens save what they read). The TFSA the close
-- books right after it (pkg_acerto.calcular_tfsa: an automatic occurrence of the company's TFSA
-- code) is the one write the close itself brings.
create or replace function orbek_pec.acerto_fechado(p_id_acerto double precision) returns boolean
language sql stable set search_path = pg_catalog, pg_temp as $$
  select coalesce((select a.encerrado = 1 from orbek_pec.acerto a where a.id_acerto = p_id_acerto), false)
$$;

create or replace function orbek_pec.guarda_acerto_fechado() returns trigger
language plpgsql set search_path = pg_catalog, pg_temp as $$
begin
  if orbek.pelo_pacote() then
    return case when tg_op = 'DELETE' then old else new end;
  end if;
  if tg_op = 'INSERT' then
    if coalesce(new.encerrado, 0) = 1 then
      raise exception 'Usuário % sem permissão para gravar diretamente o encerramento do Acerto %.',
        upper(session_user), new.id_acerto using errcode = '42501';
    end if;
    return new;
  end if;
  if tg_op = 'DELETE' then
    if coalesce(old.encerrado, 0) = 1 then
      raise exception 'Operação não permitida! O Acerto % está encerrado.', old.id_acerto using errcode = '42501';
    end if;
    return old;
  end if;
  if coalesce(old.encerrado, 0) <> 1 and coalesce(new.encerrado, 0) = 1 then
    raise exception 'Usuário % sem permissão para gravar diretamente o encerramento do Acerto %.',
      upper(session_user), old.id_acerto using errcode = '42501';
  end if;
  if coalesce(old.encerrado, 0) = 1 and (to_jsonb(new) - 'encerrado') is distinct from (to_jsonb(old) - 'encerrado') then
    raise exception 'Operação não permitida! O Acerto % está encerrado.', old.id_acerto using errcode = '42501';
  end if;
  return new;
end $$;
drop trigger if exists acerto_guarda_fechado on orbek_pec.acerto;
create trigger acerto_guarda_fechado before insert or update or delete on orbek_pec.acerto
  for each row execute function orbek_pec.guarda_acerto_fechado();

create or replace function orbek_pec.guarda_linha_acerto_fechado() returns trigger
language plpgsql set search_path = pg_catalog, pg_temp as $$
declare
  v_linha jsonb := to_jsonb(case when tg_op = 'DELETE' then old else new end);
begin
  if orbek.pelo_pacote() then
    return case when tg_op = 'DELETE' then old else new end;
  end if;
  if tg_op = 'UPDATE' and to_jsonb(new) = to_jsonb(old) then
    return new;
  end if;
  -- the TFSA occurrence the close books
  if tg_table_name = 'ocorrencia_acerto' and v_linha ->> 'origem' = 'A'
     and exists (select 1 from orbek_pec.acerto a
                   join orbek_pec.ordem_compra_gado o on o.id_ordem_compra_gado = a.id_ordem_compra_gado
                   join orbek_pec.parametros p on p.codigo_empresa = o.codigo_empresa
                  where a.id_acerto = (v_linha ->> 'id_acerto')::double precision
                    and p.codigo_ocorrencia_tfsa = (v_linha ->> 'codigo_ocorrencia')::double precision) then
    return case when tg_op = 'DELETE' then old else new end;
  end if;
  if orbek_pec.acerto_fechado((v_linha ->> 'id_acerto')::double precision)
     or (tg_op = 'UPDATE' and orbek_pec.acerto_fechado((to_jsonb(old) ->> 'id_acerto')::double precision)) then
    raise exception 'Operação não permitida! O Acerto % está encerrado.', v_linha ->> 'id_acerto' using errcode = '42501';
  end if;
  return case when tg_op = 'DELETE' then old else new end;
end $$;

do $$
declare t text;
begin
  foreach t in array array['acerto_forma_pagamento', 'acerto_nota_fiscal', 'acerto_lote', 'acerto_devolucao',
                           'acerto_especie_complemento', 'acerto_nota_cancelada', 'ocorrencia_acerto',
                           'adiantamento_nota_entrada'] loop
    if exists (select 1 from information_schema.columns c
                where c.table_schema = 'orbek_pec' and c.table_name = t and c.column_name = 'id_acerto') then
      execute format('drop trigger if exists %I on orbek_pec.%I', t || '_guarda_fechado', t);
      execute format('create trigger %I before insert or update or delete on orbek_pec.%I'
                     ' for each row execute function orbek_pec.guarda_linha_acerto_fechado()', t || '_guarda_fechado', t);
    else
      raise exception 'orbek_pec.% sem id_acerto', t;
    end if;
  end loop;
end $$;
revoke execute on procedure pkg_alcada_compra_diaria.atualiza_dias(double precision, timestamp[]) from public;
grant execute on procedure pkg_alcada_compra_diaria.atualiza_dias(double precision, timestamp[]) to orbek_user;

-- ---- Stand-ins of the main ERP's payment steps (db/schema/0722) ----
-- They write batches, items, payments and a title's paid value as the package owner, after checking
-- the caller's insert or update right.
alter function pkg_lote_pagamento.cria_lote(double precision, timestamp, double precision[]) owner to orbek_pacote;
alter function pkg_retorno_pagamento.baixa_pagamento(double precision, timestamp, double precision) owner to orbek_pacote;
revoke execute on function pkg_lote_pagamento.cria_lote(double precision, timestamp, double precision[]) from public;
revoke execute on function pkg_retorno_pagamento.baixa_pagamento(double precision, timestamp, double precision) from public;
grant execute on function pkg_lote_pagamento.cria_lote(double precision, timestamp, double precision[]) to orbek_user;
grant execute on function pkg_retorno_pagamento.baixa_pagamento(double precision, timestamp, double precision) to orbek_user;
grant insert on orbek_fin.pagamento_eletronico, orbek_fin.item_pagamento_eletronico, orbek_fin.pagamento_titulo
  to orbek_pacote;
grant update (retorno) on orbek_fin.item_pagamento_eletronico to orbek_pacote;
grant update (valor_pago, data_baixa) on orbek_fin.titulo_pagar to orbek_pacote;
grant usage on sequence orbek_fin.sq_pagamento_eletronico, orbek_fin.sq_item_pagamento_eletronico,
  orbek_fin.sq_pagamento_titulo to orbek_pacote;
