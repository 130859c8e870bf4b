-- The currency of a purchase order is an index of orbek_fin.indice: the list of orders reads each
-- order joined to its currency, so an order naming no such index would vanish from it.
do $$
begin
  if not exists (select 1 from pg_constraint where conname = 'ordem_compra_gado_moeda_fk') then
    alter table orbek_pec.ordem_compra_gado
      add constraint ordem_compra_gado_moeda_fk foreign key (codigo_indice) references orbek_fin.indice;
  end if;
end$$;

insert into pkg_erro.mensagem (trecho, mensagem)
values ('ordem_compra_gado_moeda_fk', 'Moeda não cadastrada!')
on conflict (trecho) do nothing;
