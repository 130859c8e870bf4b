-- Package orbek_pec.pkg_ordem_compra_gado: purchase orders.
create schema if not exists pkg_ordem_compra_gado;

-- The name of an order situation.
create or replace function pkg_ordem_compra_gado.descricao_situacao(p_situacao varchar) returns varchar
language sql immutable as $$
  select case p_situacao
           when 'PE' then 'Pendente'
           when 'FE' then 'Fechada'
           when 'AP' then 'Aprovada'
           when 'RE' then 'Recebida'
           when 'AC' then 'Calculada'
           when 'CA' then 'Cancelada'
         end::varchar
$$;
