-- Schema orbek: host session hand-shake and global configuration.

-- Connection parameters the host writes before calling DBSync; the library reads and deletes them.
create table if not exists orbek.orbek_session (
  name    varchar(100) not null,
  c_value varchar(4000),
  n_value double precision
);

-- The single configuration row of the installation; later areas add their columns here.
create table if not exists orbek.config_orbek (
  id_config_orbek integer primary key default 1 check (id_config_orbek = 1)
);
