-- The drivers a further-driver event of a manifest may name: the employees whose function is the
-- installation's driver function.
alter table orbek_rh.funcionario add column if not exists codigo_funcao double precision;
create index if not exists funcionario_funcao on orbek_rh.funcionario (codigo_funcao);
alter table orbek.config_orbek add column if not exists codigo_funcao_motorista double precision;

-- The emitter type of a manifest as the MDF-e page shows it ("Tipo MDFe").
create or replace function pkg_mdfe.descricao_tipo_emitente(p_tipo double precision) returns varchar
  language sql immutable as $$
  select case p_tipo::integer
           when 1 then 'Prestador de serviço de transporte'
           when 2 then 'Transportador de Carga Própria'
           when 3 then 'Prestador de serviço de transporte que emitirá CT-e Globalizado'
         end::varchar
$$;
