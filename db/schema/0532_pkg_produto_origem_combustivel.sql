-- Package orbek_ven.pkg_produto_origem_combustivel.
create schema if not exists pkg_produto_origem_combustivel;

-- Products under single-phase fuel taxation, per kind of operation (`tipo`; null: every kind).
create table if not exists pkg_produto_origem_combustivel.produto_monofasico (
  sequencial_produto double precision not null,
  tipo               varchar(10)
);

-- 1 when the product is under single-phase taxation for the kind of operation, 0 otherwise.
create or replace function pkg_produto_origem_combustivel.produto_tributacao_monofasica(
  p_sequencial_produto double precision, p_tipo varchar) returns integer
language sql stable as $$
  select case when exists (select 1 from pkg_produto_origem_combustivel.produto_monofasico m
                            where m.sequencial_produto = p_sequencial_produto
                              and (m.tipo is null or m.tipo = p_tipo))
              then 1 else 0 end
$$;
