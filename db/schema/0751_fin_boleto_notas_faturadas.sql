-- Boleto printing of invoiced notes: which print the company offers (1 the laser print; 0 the
-- bank's own routine with the first boleto number prefilled; 2 the bank's routine with the number
-- typed by nobody, so it always stops).
alter table orbek_fin.parametros add column if not exists imprime_boleto_laser double precision default 1;
