-- Schema orbek_rh: employees; `username` links an employee to a database login.
create table if not exists orbek_rh.funcionario (
  codigo_funcionario double precision primary key,
  nome               varchar(100) not null,
  username           varchar(128),
  id_entidade        double precision,
  codigo_empresa     double precision,
  data_admissao      timestamp(0),
  data_demissao      timestamp(0),
  cte_permitir_faturar double precision -- 0: may not issue CT-e (null counts as allowed)
);
create index if not exists funcionario_username on orbek_rh.funcionario (username);
