-- Settlement of receivables: the receivable settlement types, company 1's receipt parameters and
-- accounts, bank histories with their movement species, and company 1's receipt history.

update orbek_fin.tipo_baixa set receber = 1 where codigo_tipo_baixa in (5, 6, 21, 22, 23, 24);
insert into orbek_fin.especie_movimento (codigo_especie_movimento, descricao, tipo) values
  ('DEP', 'Depósito', 'C'), ('CRE', 'Crédito em Conta', 'C'), ('TAR', 'Tarifa Bancária', 'D')
on conflict do nothing;
insert into orbek_fin.historico_bancario (codigo_historico_bancario, descricao, codigo_especie_movimento,
  permite_alterar_especie) values
  (9601, 'Recebimento de Títulos', 'DEP', 1),
  (9602, 'Crédito de Cobrança', 'CRE', 0)
on conflict do nothing;
insert into orbek_fin.tipo_baixa (codigo_tipo_baixa, descricao, pagar, tipo, receber, sequencial_conta_corrente,
  permite_alterar_conta, codigo_historico_bancario, permite_alterar_historico) values
  (25, 'Desconto em Folha', 0, 'F', 1, null, 1, null, 1),
  (26, 'Depósito em Conta', 0, 'B', 1, 7101, 1, 9601, 1)
on conflict do nothing;
update orbek_fin.tipo_baixa set codigo_historico_bancario = 9602 where codigo_tipo_baixa = 21;
-- Titles collected by boleto are not settled by payroll deduction nor by a deposit typed in by hand.
insert into orbek_fin.tipo_baixa_especie_cobranca (codigo_tipo_baixa, id_especie_cobranca) values (25, 1), (26, 1)
on conflict do nothing;

insert into orbek_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, descricao) values
  (9601, 1, '310201', 'Juros Recebidos'),
  (9602, 1, '310202', 'Multas Recebidas'),
  (9603, 1, '410301', 'Descontos Concedidos'),
  (9604, 1, '410302', 'Abatimentos Concedidos')
on conflict do nothing;

update orbek_fin.parametros
   set rec_acrescimo1 = 9602, rec_acrescimo2 = 9601, rec_desconto1 = 9603, rec_desconto2 = 9604,
       rec_acrescimo1_multa = 1, rec_acrescimo1_mora = 0, rec_acrescimo2_multa = 0, rec_acrescimo2_mora = 1,
       rec_desconto1_desconto_ate = 1, rec_desconto2_desconto_ate = 0,
       rec_desconto1_abatimento = 0, rec_desconto2_abatimento = 1,
       rec_acrescimo1_permite_conta = 1, rec_acrescimo2_permite_conta = 1,
       rec_acrescimo1_permite_valor = 1, rec_acrescimo2_permite_valor = 1,
       rec_desconto1_permite_conta = 1, rec_desconto2_permite_conta = 1,
       rec_desconto1_permite_valor = 1, rec_desconto2_permite_valor = 1
 where codigo_empresa = 1;

update orbek_fis.empresa set codigo_historico_recebimento = 9601 where codigo_empresa = 1;
