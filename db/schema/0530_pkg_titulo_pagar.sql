-- Package orbek_fin.pkg_titulo_pagar.
create schema if not exists pkg_titulo_pagar;

-- Due dates released, for one user, below the minimum payment term (a title number, a supplier
-- and the due date released for it).
create table if not exists pkg_titulo_pagar.liberacao_vencimento (
  codigo_empresa    double precision not null,
  codigo_fornecedor double precision not null,
  numero_titulo     varchar(30) not null,
  usuario           varchar(128) not null,
  data_vencimento   timestamp(0) not null,
  primary key (codigo_empresa, codigo_fornecedor, numero_titulo, usuario, data_vencimento)
);

-- 1 when the due date of the payable is released for the user, 0 otherwise.
create or replace function pkg_titulo_pagar.liberacaovencimentopagar(
  p_codigo_empresa double precision, p_codigo_fornecedor double precision, p_numero_titulo varchar,
  p_usuario varchar, p_data_vencimento timestamp) returns integer
language sql stable as $$
  select case when exists (select 1 from pkg_titulo_pagar.liberacao_vencimento l
                            where l.codigo_empresa = p_codigo_empresa
                              and l.codigo_fornecedor = p_codigo_fornecedor
                              and l.numero_titulo = btrim(p_numero_titulo)
                              and l.usuario = upper(btrim(p_usuario))
                              and l.data_vencimento = date_trunc('day', p_data_vencimento))
              then 1 else 0 end
$$;
