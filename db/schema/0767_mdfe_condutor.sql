-- The drivers a further-driver event of a manifest may name: the employees whose function is the
-- installation's driver function.
alter table orbek_rh.funcionario add column if not exists codigo_funcao double precision;
create index if not exists funcionario_funcao on orbek_rh.funcionario (codigo_funcao);
alter table orbek.config_orbek add column if not exists codigo_funcao_motorista double precision;
