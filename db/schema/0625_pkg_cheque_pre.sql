-- Settlement by pre-dated cheques and by conversion on the database side: the link keys, the
-- removal of a cheque settlement, and what the database does when conversion items appear or go.

-- ---- Links of cheque receipts: one cheque key under both names ----
create or replace function orbek_fin.chave_link_recebimento_cheque() returns trigger
language plpgsql as $$
begin
  new.id_cheque_pre := coalesce(new.id_cheque_pre, new.sequencial_cheque_pre);
  new.sequencial_cheque_pre := coalesce(new.sequencial_cheque_pre, new.id_cheque_pre);
  new.id_link_recebimento_cheque := coalesce(new.id_link_recebimento_cheque, nextval('orbek_fin.sq_link_recebimento_cheque'));
  return new;
end $$;
drop trigger if exists link_recebimento_cheque_chave on orbek_fin.link_recebimento_cheque;
create trigger link_recebimento_cheque_chave before insert or update on orbek_fin.link_recebimento_cheque
  for each row execute function orbek_fin.chave_link_recebimento_cheque();

-- ---- Removal of a cheque settlement ----
create schema if not exists pkg_cheque_pre;

-- Removes the whole settlement the cheque took part in: the cheque receipts linked to it (their
-- titles become pending again through the receipt triggers), every link of those receipts, and the
-- cheques left without links (the cheque itself and the other cheques of the same settlement).
-- Runs inside the caller's transaction.
create or replace procedure pkg_cheque_pre.excluir(p_sequencial_cheque_pre double precision)
language plpgsql as $$
declare
  v_recibos double precision[];
  v_cheques double precision[];
begin
  select coalesce(array_agg(distinct l.id_recebimento_titulo_cheque), '{}')
    into v_recibos
    from orbek_fin.link_recebimento_cheque l
   where l.id_cheque_pre = p_sequencial_cheque_pre;
  select coalesce(array_agg(distinct l.id_cheque_pre), '{}')
    into v_cheques
    from orbek_fin.link_recebimento_cheque l
   where l.id_recebimento_titulo_cheque = any (v_recibos);
  v_cheques := array_append(v_cheques, p_sequencial_cheque_pre);
  delete from orbek_fin.link_recebimento_cheque l where l.id_recebimento_titulo_cheque = any (v_recibos);
  delete from orbek_fin.recebimento_titulo_cheque r where r.id_recebimento_titulo_cheque = any (v_recibos);
  delete from orbek_fin.cheque_pre q
   where q.id_cheque_pre = any (v_cheques)
     and not exists (select 1 from orbek_fin.link_recebimento_cheque l where l.id_cheque_pre = q.id_cheque_pre);
end $$;

-- ---- Conversion items ----
-- The receipt that settled an origin title in a conversion: its latest one-title receipt of a type
-- of letter 'V'.
create or replace function orbek_fin.recebimento_conversao(p_sequencial_titulo_receber double precision)
returns double precision
language sql stable as $$
  select r.id_recebimento_fatura
    from orbek_fin.recebimento_fatura r
    join orbek_fin.tipo_baixa tb on tb.codigo_tipo_baixa = r.codigo_tipo_baixa
   where r.sequencial_titulo_receber = p_sequencial_titulo_receber and tb.tipo = 'V'
   order by r.id_recebimento_fatura desc
   limit 1
$$;

-- An origin item settles its title by a one-title receipt copied from the session's work row of
-- the title (the values the user confirmed), or the open value on the conversion's date when there
-- is none; a destination item is linked to the receipts of the conversion's origin titles, which
-- the promissory note lists.
create or replace function orbek_fin.item_conversao_insere() returns trigger
language plpgsql as $$
declare
  w record;
  v_data timestamp(0);
  v_tipo double precision;
begin
  new.sequencial_item_conversao := coalesce(new.sequencial_item_conversao, nextval('orbek_fin.sq_item_conversao_receber'));
  if new.sequencial_titulo_origem is not null then
    new.sequencial_titulo_receber := new.sequencial_titulo_origem;
    new.tipo := 'O';
  elsif new.sequencial_titulo_destino is not null and new.origem is distinct from 'B' then
    new.sequencial_titulo_receber := new.sequencial_titulo_destino;
    new.tipo := 'D';
  end if;
  if new.sequencial_titulo_origem is null or new.sequencial_titulo_receber is null then
    return new;
  end if;
  select c.data into v_data from orbek_fin.conversao_titulo_receber c where c.sequencial_conversao = new.sequencial_conversao;
  if not found then
    raise exception 'Conversão % inexistente.', new.sequencial_conversao;
  end if;
  select * into w from public.work_recebimento x where x.sequencial_titulo_receber = new.sequencial_titulo_origem limit 1;
  if found then
    insert into orbek_fin.recebimento_fatura (sequencial_titulo_receber, codigo_tipo_baixa, valor_bruto, valor_liquido,
      acrescimo1, acrescimo2, desconto1, desconto2, data, conta_acrescimo1, conta_acrescimo2, conta_desconto1,
      conta_desconto2, observacao)
    values (w.sequencial_titulo_receber, w.codigo_tipo_baixa, coalesce(w.valor_bruto, 0), coalesce(w.valor_liquido, 0),
      coalesce(w.acrescimo1, 0), coalesce(w.acrescimo2, 0), coalesce(w.desconto1, 0), coalesce(w.desconto2, 0),
      coalesce(w.data, v_data), w.conta_acrescimo1, w.conta_acrescimo2, w.conta_desconto1, w.conta_desconto2,
      'CONVERSÃO ' || new.sequencial_conversao);
  else
    select min(t.codigo_tipo_baixa) into v_tipo from orbek_fin.tipo_baixa t
     where t.tipo = 'V' and t.receber = 1 and pkg_tipo_baixa.permissao_usuario(t.codigo_tipo_baixa) = 1;
    if v_tipo is null then
      raise exception 'Nenhum tipo de baixa de conversão permitido ao usuário %.', upper(session_user) using errcode = '42501';
    end if;
    insert into orbek_fin.recebimento_fatura (sequencial_titulo_receber, codigo_tipo_baixa, valor_bruto, valor_liquido, data,
      observacao)
    select t.sequencial_titulo_receber, v_tipo, pkg_titulo_receber.valor_aberto(t.sequencial_titulo_receber),
           pkg_titulo_receber.valor_aberto(t.sequencial_titulo_receber), v_data, 'CONVERSÃO ' || new.sequencial_conversao
      from orbek_fin.titulo_receber t where t.sequencial_titulo_receber = new.sequencial_titulo_origem;
  end if;
  return new;
end $$;
drop trigger if exists item_conversao_receber_insere on orbek_fin.item_conversao_receber;
create trigger item_conversao_receber_insere before insert on orbek_fin.item_conversao_receber
  for each row execute function orbek_fin.item_conversao_insere();

create or replace function orbek_fin.item_conversao_liga() returns trigger
language plpgsql as $$
begin
  if new.tipo = 'D' and new.sequencial_titulo_destino is not null then
    insert into orbek_fin.link_recebimento_nota (sequencial_titulo_receber, id_recebimento_fatura)
    select new.sequencial_titulo_destino, orbek_fin.recebimento_conversao(i.sequencial_titulo_origem)
      from orbek_fin.item_conversao_receber i
     where i.sequencial_conversao = new.sequencial_conversao and i.sequencial_titulo_origem is not null
       and orbek_fin.recebimento_conversao(i.sequencial_titulo_origem) is not null;
  end if;
  return null;
end $$;
drop trigger if exists item_conversao_receber_liga on orbek_fin.item_conversao_receber;
create trigger item_conversao_receber_liga after insert on orbek_fin.item_conversao_receber
  for each row execute function orbek_fin.item_conversao_liga();

-- Taking a conversion item away undoes it: an origin title's conversion receipt goes (the title is
-- pending again); a destination title's links go, and the title itself, which the conversion
-- created, goes too unless something was already received on it (then the removal is refused, so
-- a debt is never counted twice nor lost).
create or replace function orbek_fin.item_conversao_exclui() returns trigger
language plpgsql as $$
declare
  v_recebido double precision;
begin
  if old.tipo = 'O' and old.sequencial_titulo_origem is not null then
    delete from orbek_fin.link_recebimento_nota l
     where l.id_recebimento_fatura = orbek_fin.recebimento_conversao(old.sequencial_titulo_origem);
    delete from orbek_fin.recebimento_fatura r
     where r.id_recebimento_fatura = orbek_fin.recebimento_conversao(old.sequencial_titulo_origem);
  elsif old.tipo = 'D' and old.sequencial_titulo_destino is not null then
    delete from orbek_fin.link_recebimento_nota l where l.sequencial_titulo_receber = old.sequencial_titulo_destino;
    select coalesce(t.valor_recebido, 0) into v_recebido
      from orbek_fin.titulo_receber t where t.sequencial_titulo_receber = old.sequencial_titulo_destino;
    if coalesce(v_recebido, 0) <> 0 then
      raise exception 'O título % gerado pela conversão já possui recebimentos; cancele-os antes.', old.sequencial_titulo_destino;
    end if;
    delete from orbek_fin.titulo_receber t where t.sequencial_titulo_receber = old.sequencial_titulo_destino;
  end if;
  return old;
end $$;
drop trigger if exists item_conversao_receber_exclui on orbek_fin.item_conversao_receber;
create trigger item_conversao_receber_exclui before delete on orbek_fin.item_conversao_receber
  for each row execute function orbek_fin.item_conversao_exclui();
