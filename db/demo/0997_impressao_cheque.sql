-- Cheque printing: the cheque species, a bank whose default account holds cheques (Sicredi, agency
-- 0812, account 31234 of company 1) and cheques of two accounts: three waiting ("-") and three
-- printed (998, 999 and 1000) on the Sicredi account, two waiting on company 1's Bradesco account
-- 0045678, whose bank names no default account.
insert into orbek_fin.especie_movimento (codigo_especie_movimento, descricao, tipo) values
  ('CHE', 'Cheque', 'D')
on conflict do nothing;
insert into orbek_fin.banco (codigo_banco, nome_banco) values (748, 'Banco Cooperativo Sicredi S.A.')
on conflict (codigo_banco) do nothing;
insert into orbek_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, digito_agencia, nome) values
  (8971, 748, '0812', '3', 'Sicredi Cuiabá')
on conflict do nothing;
insert into orbek_fin.conta_corrente (sequencial_conta_corrente, codigo_banco, numero_conta, digito, sequencial_agencia,
                                      codigo_empresa, nome) values
  (8971, 748, '31234', '5', 8971, 1, 'Sicredi Cheques')
on conflict (sequencial_conta_corrente) do nothing;
update orbek_fin.banco set sequencial_conta_corrente = 8971 where codigo_banco = 748 and sequencial_conta_corrente is null;

insert into orbek_fin.movimento_bancario (id_movimento_bancario, sequencial_conta_corrente, data, especie,
                                          codigo_especie_movimento, documento, nominal, valor, imprime_recibo,
                                          codigo_empresa) values
  (8971, 8971, current_date - 2, 'CHE', 'CHE', '-', 'Fazenda Boa Esperança Ltda', 12500.00, 1, 1),
  (8972, 8971, current_date - 1, 'CHE', 'CHE', '-', 'Agropecuária Rio Verde', 8320.45, 0, 1),
  (8973, 8971, current_date - 1, 'CHE', 'CHE', '-', 'José Carlos Pereira', 1999.90, 0, 1),
  (8974, 8971, current_date - 15, 'CHE', 'CHE', '998', 'Transportadora Cuiabana', 3400.00, 0, 1),
  (8975, 8971, current_date - 15, 'CHE', 'CHE', '999', 'Posto Santa Rita', 780.15, 0, 1),
  (8976, 8971, current_date - 10, 'CHE', 'CHE', '1000', 'Fazenda São Jorge', 15200.00, 1, 1),
  (8977, 7101, current_date - 3, 'CHE', 'CHE', '-', 'Comercial Pantanal', 640.00, 0, 1),
  (8978, 7101, current_date, 'CHE', 'CHE', '-', 'Maria Aparecida Souza', 2150.75, 1, 1)
on conflict do nothing;
