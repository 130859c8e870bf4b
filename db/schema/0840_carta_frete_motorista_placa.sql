-- What the freight letter prints of the driver and of the vehicles beyond their documents and plates:
-- the driver's licence validity and PIS (on the employee the letter's driver CPF names) and the town
-- of a fleet vehicle's plate (a town of orbek_fin.cidade, as the freight bills keep it). Empty until typed.
alter table orbek_rh.funcionario
  add column if not exists validade_cnh date,
  add column if not exists pis          varchar(14);
alter table orbek_fro.equipamento
  add column if not exists id_cidade_placa double precision;
