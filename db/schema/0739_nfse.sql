-- The carrier's e-mail of a loading list's sent notes: whether the carrier wants it and its
-- message template (orbek.auto_texto, with the template's notification process).
alter table orbek_ven.transportadora
  add column if not exists enviar_email_transportadora double precision default 0,
  add column if not exists id_auto_texto               double precision;
-- The company's outgoing invoicing address (the sender of the carrier's e-mail).
alter table orbek_fis.empresa add column if not exists email_faturamento varchar(200);
