-- The carrier's trip-monitoring switch: the manager sends the trips of its loading lists to the
-- monitoring service only for carriers that use it.
alter table orbek_ven.transportadora
  add column if not exists utiliza_sistema_monitoramento double precision default 0;
