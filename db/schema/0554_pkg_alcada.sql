-- Package orbek_pec.pkg_alcada_compra_diaria: the sums of the daily purchase authority.
create schema if not exists pkg_alcada_compra_diaria;

-- The text shown when a second row of a company and day is refused.
insert into pkg_erro.mensagem (trecho, mensagem)
values ('alcada_compra_diaria_empresa_data',
        'Já existe uma Alçada Compra Diária para esta empresa nesta data!')
on conflict (trecho) do nothing;
