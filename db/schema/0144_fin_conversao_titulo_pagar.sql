-- Payable-title conversions as their list and record screens read them: the entities view the
-- supplier lookup joins, the list's view, and the guard of the record lock (usuario).
-- The tables themselves are defined with the daily purchase authority (0084).

-- The entities the registers may link to (suppliers, customers).
create or replace view orbek_ven.v_entidade as
  select e.id_entidade, e.codigo_entidade, e.nome, e.cpf_cnpj, e.tipo_entidade, e.ativa
    from orbek_ven.entidade e;

-- One row per conversion: the header, the supplier's name, the converted value (the origin items'
-- sum; the destination items' when the conversion has no origin item) and the cattle purchase
-- order of the settlement that generated it.
create or replace view orbek_fin.v_conversao_titulo_pagar as
  select c.sequencial_conversao, c.data, c.codigo_fornecedor, c.codigo_empresa, c.usuario, c.id_acerto,
         f.razao_social,
         coalesce((select sum(i.valor) from orbek_fin.item_conversao_pagar i
                    where i.sequencial_conversao = c.sequencial_conversao
                      and i.sequencial_titulo_origem is not null),
                  (select sum(i.valor) from orbek_fin.item_conversao_pagar i
                    where i.sequencial_conversao = c.sequencial_conversao
                      and i.sequencial_titulo_destino is not null), 0)::double precision as valor,
         a.id_ordem_compra_gado
    from orbek_fin.conversao_titulo_pagar c
    left join orbek_mat.fornecedor f on f.codigo_fornecedor = c.codigo_fornecedor
    left join orbek_pec.acerto a on a.id_acerto = c.id_acerto;

create index if not exists conversao_titulo_pagar_data on orbek_fin.conversao_titulo_pagar (data);

-- The record lock names the login holding the conversion open. A login may only take it for
-- itself, and only the holder releases it (a lock left behind by a client that ended is released
-- by the same login's next closing); the packages and the cluster's superuser may set it freely. Refused with
-- SQLSTATE 42501.
create or replace function orbek_fin.guarda_conversao_titulo_pagar() returns trigger
language plpgsql set search_path = pg_catalog, pg_temp as $$
declare
  v_login   text := upper(session_user::text);
  v_novo    text := upper(coalesce(btrim(new.usuario), ''));
  v_antigo  text := case when tg_op = 'UPDATE' then upper(coalesce(btrim(old.usuario), '')) else '' end;
begin
  if v_novo = v_antigo or orbek.pelo_pacote() then
    return new;
  end if;
  if v_novo <> '' and v_novo <> v_login then
    raise exception 'A conversão só pode ser bloqueada em nome do próprio usuário (%).', v_login using errcode = '42501';
  end if;
  if v_antigo <> '' and v_antigo <> v_login then
    raise exception 'A conversão está bloqueada pelo usuário %.', v_antigo using errcode = '42501';
  end if;
  return new;
end $$;
drop trigger if exists conversao_titulo_pagar_guarda on orbek_fin.conversao_titulo_pagar;
create trigger conversao_titulo_pagar_guarda before insert or update of usuario on orbek_fin.conversao_titulo_pagar
  for each row execute function orbek_fin.guarda_conversao_titulo_pagar();
