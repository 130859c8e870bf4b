-- A monitoring request is stamped with the login that made it: the server writes the stamp on
-- insert and keeps it on every later change, whatever the client sent.
create or replace function orbek_pec.carimba_ordem_compra_monitoramento() returns trigger
language plpgsql as $$
begin
  if tg_op = 'INSERT' then
    new.usuario_solicitacao := upper(session_user);
  else
    new.usuario_solicitacao := old.usuario_solicitacao;
  end if;
  return new;
end $$;
drop trigger if exists carimba_ordem_compra_monitoramento on orbek_pec.ordem_compra_monitoramento;
create trigger carimba_ordem_compra_monitoramento
  before insert or update on orbek_pec.ordem_compra_monitoramento
  for each row execute function orbek_pec.carimba_ordem_compra_monitoramento();
