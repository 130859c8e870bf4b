-- Two-phase commits over the sites of a replicated installation: the decision of each global
-- transaction, written in its local transaction before the commits. A prepared transaction left on
-- a site by a crash is committed when its row exists and rolled back otherwise. Each login sees and
-- writes only the rows of its own transactions.
create table if not exists orbek.transacao_sitio (
  gid     varchar(200) primary key,
  sitios  varchar(200) not null,
  usuario varchar(63) not null default session_user,
  data    timestamp(0) not null default localtimestamp(0)
);

alter table orbek.transacao_sitio enable row level security;
drop policy if exists transacao_sitio_propria on orbek.transacao_sitio;
create policy transacao_sitio_propria on orbek.transacao_sitio
  using (usuario = session_user) with check (usuario = session_user);
