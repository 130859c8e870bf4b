-- Cheque fronts: a company may print the amount in figures in front of the amount in words.
alter table orbek_fin.parametros add column if not exists imprimir_valor_extenso double precision default 0;
