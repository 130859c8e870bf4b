-- The remittance run's validation log per session and run, and the INSS payment parameters the
-- title rows of a remittance read.

-- Every line carries the session that wrote it (the connection the log goes through) and its run:
-- a run reads only its own lines, so lines of another workstation never stop it. linha keeps the order of the run's lines.
create sequence if not exists orbek_fin.sq_execucao_remessa;
alter table orbek_fin.log_remessa_pagfor
  add column if not exists sessao   varchar(40) not null default orbek.id_sessao(),
  add column if not exists execucao double precision,
  add column if not exists linha    double precision;
create index if not exists log_remessa_pagfor_sessao on orbek_fin.log_remessa_pagfor (sessao, execucao);

-- INSS payment parameters (GPS payments), maintained outside the system.
create table if not exists orbek_rh.parametro_pagamento_inss (
  id_parametro_pagamento_inss double precision primary key,
  codigo                      double precision,
  descricao                   varchar(500)
);
alter table orbek_fin.titulo_pagar_modalidade
  add column if not exists id_parametro_pagamento_inss double precision;
