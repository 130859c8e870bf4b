-- Closing and releasing a settlement. A close or release is committed before the settlement webhook
-- is posted and waits here until a post of it succeeds: the row is the move's "not sent" mark. The
-- post runs in a transaction that takes the row out and commits only when the console took it, so
-- a lost post, a lost connection or a killed session leave the mark, and the move can be posted
-- again (once: a second poster finds no row). A post that failed while the session lives undoes
-- exactly that session's move, in its own transaction, and nothing else.
-- Rows are written and read only by the settlement package (pkg_acerto, run as orbek_pacote).
create table if not exists orbek_pec.acerto_movimento_pendente (
  id_acerto            double precision not null primary key references orbek_pec.acerto on delete cascade,
  -- 'E' a close, 'L' a release.
  movimento            varchar(1) not null check (movimento in ('E', 'L')),
  usuario              varchar(60) not null,
  -- The database session that made the move (a random key of that session, never reused as a
  -- process id is): only it may undo it.
  chave_sessao         uuid not null,
  -- The entry note's internal-use mark before a release cleared it.
  uso_interno_anterior varchar(10),
  data                 timestamp(0) not null default localtimestamp(0)
);

-- Company switch: the advances of an order must be discounted in its settlements before their
-- documents are printed or sent, and before the settlement record is left (1).
alter table orbek_pec.parametros
  add column if not exists obrigatorio_desc_adiantamento double precision default 0;
