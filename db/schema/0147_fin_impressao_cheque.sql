-- Cheque printing: whether a cheque's receipt is printed with it, and the print list of the
-- cheque screen.

-- A cheque is a bank movement of the species 'CHE' whose documento stays "-" until it is printed;
-- imprime_recibo: the receipt is printed with the cheque.
alter table orbek_fin.movimento_bancario add column if not exists imprime_recibo double precision;

-- ---- The cheque screen's print list ----
-- Each database session keeps its own list (the session key defaults to the session), and the
-- screen reaches it through the view work_cheque, which shows, takes, changes and deletes only the
-- session's rows. Nothing is created or dropped while the screen opens: two sessions of one login
-- keep their own lists and never clear each other's.
-- documento: the cheque number as text, "-" until numbered; imprime: 1 in the print list, 0 printed
-- since the screen was opened; recibo: the movement's imprime_recibo. Payee and number are as wide
-- as the movement's own columns, so no cheque is refused for a long payee.
create table if not exists orbek_fin.work_cheque_sessao (
  sessao                        varchar(40) not null default orbek.id_sessao(),
  documento                     varchar(30) not null,
  nominal                       varchar(100),
  valor                         double precision not null,
  imprime                       numeric(1),
  recibo                        double precision,
  sequencial_movimento_bancario double precision not null,
  sequencial_conta_corrente     double precision not null,
  data                          timestamp(0),
  primary key (sessao, sequencial_movimento_bancario)
);
create index if not exists ak_work_cheque_documento on orbek_fin.work_cheque_sessao (sessao, documento);
create or replace view public.work_cheque as
  select documento, nominal, valor, imprime, recibo, sequencial_movimento_bancario, sequencial_conta_corrente, data
    from orbek_fin.work_cheque_sessao
   where sessao = orbek.id_sessao()
  with cascaded check option;
