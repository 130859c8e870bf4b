-- Closing and releasing a settlement. A close or release is committed before the settlement webhook
-- is posted; while the post is under way the move waits here, so that a failed post can undo exactly
-- that move (in its own transaction) on the connection that made it, and nothing else.
-- Rows are written and read only by the settlement package (pkg_acerto, run as orbek_pacote).
create table if not exists orbek_pec.acerto_movimento_pendente (
  id_acerto            double precision not null references orbek_pec.acerto on delete cascade,
  -- 'E' a close, 'L' a release.
  movimento            varchar(1) not null check (movimento in ('E', 'L')),
  usuario              varchar(60) not null,
  -- The database session that made the move: only it may undo or confirm it.
  pid_sessao           integer not null,
  -- The entry note's internal-use mark before a release cleared it.
  uso_interno_anterior varchar(10),
  data                 timestamp(0) not null default localtimestamp(0),
  primary key (id_acerto, pid_sessao)
);

-- Company switch: the advances of an order must be discounted in its settlements before their
-- documents are printed or sent, and before the settlement record is left (1).
alter table orbek_pec.parametros
  add column if not exists obrigatorio_desc_adiantamento double precision default 0;
