-- The blocking state of a supplier: "B" when it is blocked for new operations, else "L".
create or replace function orbek_mat.situacao_fornecedor(p_codigo_fornecedor double precision) returns varchar
language sql stable as $$
  select case when exists (select 1 from orbek_mat.fornecedor f
                            where f.codigo_fornecedor = p_codigo_fornecedor and f.bloqueio = 'B')
              then 'B' else 'L' end::varchar
$$;
