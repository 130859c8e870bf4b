-- An outgoing note ready for emission ("G") is issued ("I") when its electronic note is
-- authorised, and an issued stand-alone note is cancelled with its titles when the authority's
-- cancellation of its electronic note is stored: the same move that stores the authority's
-- answer moves the note, in its transaction.
create or replace function orbek_nfe.emite_nota_saida_autorizada() returns trigger
language plpgsql security definer set search_path = pg_catalog, pg_temp as $$
begin
  update orbek_mat.nota_saida set situacao = 'I'
   where id_nota_fiscal = new.id_nota_fiscal and situacao = 'G';
  return null;
end $$;
alter function orbek_nfe.emite_nota_saida_autorizada() owner to orbek_pacote;
revoke all on function orbek_nfe.emite_nota_saida_autorizada() from public;

drop trigger if exists nota_fiscal_emite_nota_saida on orbek_nfe.nota_fiscal;
create trigger nota_fiscal_emite_nota_saida after update of situacao on orbek_nfe.nota_fiscal
  for each row when (new.situacao = 'A' and old.situacao is distinct from 'A')
  execute function orbek_nfe.emite_nota_saida_autorizada();

create or replace function orbek_nfe.cancela_nota_saida_cancelada() returns trigger
language plpgsql security definer set search_path = pg_catalog, pg_temp as $$
declare
  n orbek_mat.nota_saida;
begin
  select * into n from orbek_mat.nota_saida
   where id_nota_fiscal = new.id_nota_fiscal and origem = 'M' and situacao = 'I' for update;
  if found then
    perform pkg_nota_saida.cancela_nota_avulsa_emitida(n, coalesce(new.data_cancelamento, localtimestamp(0)));
  end if;
  return null;
end $$;
alter function orbek_nfe.cancela_nota_saida_cancelada() owner to orbek_pacote;
revoke all on function orbek_nfe.cancela_nota_saida_cancelada() from public;

drop trigger if exists nota_fiscal_cancela_nota_saida on orbek_nfe.nota_fiscal;
create trigger nota_fiscal_cancela_nota_saida after update of situacao on orbek_nfe.nota_fiscal
  for each row when (new.situacao = 'C' and old.situacao is distinct from 'C')
  execute function orbek_nfe.cancela_nota_saida_cancelada();
