-- Demo payable titles for the title detail: an advance, a forecast, a conversion and a payroll
-- title, a euro title with its quote, and a settled title whose first payment was reversed and paid
-- again; the local company of the finance login's titles, approval levels and a minimum term.
-- Keys 781 to 786, payments and movements from 7801.

update orbek.config_orbek set moeda_estrangeira1 = 2, conta_moeda_internacional = 0,
       mascara_cnpj = '99.999.999/9999-99;0;_', mascara_cpf = '999.999.999-99;0;_';

update orbek_fin.parametros set qtde_aprovacao_financeira = 1, dias_minimo_vencimento = 0;

insert into orbek_fin.indice (codigo_indice, descricao) values (3, 'Euro') on conflict do nothing;
update orbek_fin.indice set cifra = '€', mascara = '€ ,0.00' where codigo_indice = 3 and cifra is null;
insert into orbek_fin.cotacao_indice (codigo_indice, data, valor) values (3, current_date - 1, 6.1000)
on conflict do nothing;

insert into orbek_fin.parametro_local_cobranca (codigo_empresa, usuario, codigo_empresa_local) values
  (2, 'FINANCEIRO', 1)
on conflict do nothing;

insert into orbek_fin.titulo_pagar (
  sequencial_titulo_pagar, codigo_empresa, codigo_empresa_local, codigo_fornecedor, numero_titulo, numero_titulo_banco,
  sequencial_especie_titulo, origem, data_emissao, data_vencimento_original, data_vencimento, valor, codigo_indice,
  situacao_aprovacao, data_baixa, valor_pago, multa, mora_diaria, juros_multa, juros_mora, valor_juros, desconto,
  desconto_diario, tipo_desconto, abatimento, despesas, taxa_boleto, valor_fechamento_cambio, modalidade_pagamento,
  codigo_usuario, usuario_criacao, data_criacao, observacao)
values
  (781, 1, 1, 3003, 'ADT 55', '.', 6, 'A', current_date - 3, current_date + 7, current_date + 7, 15000, 1,
   'N', null, 0, 0, 0, 0, 0, 0, 0, 0, 'P', 0, 0, 0, 0, '00', 0, 'FINANCEIRO', current_date - 3, 'Adiantamento da ordem de compra'),
  (782, 1, 1, 3201, 'PREV 07', '.', 6, 'P', current_date - 1, current_date + 40, current_date + 40, 2300, 1,
   'N', null, 0, 0, 0, 0, 0, 0, 0, 0, 'P', 0, 0, 0, 0, '00', 0, 'FINANCEIRO', current_date - 1, 'Previsão de manutenção'),
  (783, 1, 1, 3002, 'CONV 12', '.', 5, 'O', current_date - 2, current_date + 18, current_date + 18, 4100, 1,
   'N', null, 0, 0, 0, 0, 0, 0, 0, 0, 'P', 0, 0, 0, 0, '00', 0, 'FINANCEIRO', current_date - 2, null),
  (784, 1, 1, 3004, 'FOLHA 11', '.', 6, 'L', current_date - 4, current_date + 1, current_date + 1, 38000, 1,
   'N', null, 0, 0, 0, 0, 0, 0, 0, 0, 'P', 0, 0, 0, 0, '00', 0, 'FINANCEIRO', current_date - 4, 'Folha de pagamento'),
  (785, 1, 1, 3201, 'INV EU-3', '.', 6, 'D', current_date - 6, current_date + 24, current_date + 24, 3000, 3,
   'N', null, 0, 0, 0, 0, 0, 0, 0, 0, 'P', 0, 0, 0, 0, '00', 0, 'FINANCEIRO', current_date - 6, 'Peças importadas'),
  (786, 1, 1, 3005, 'NF 77001', '.', 5, 'D', current_date - 30, current_date - 10, current_date - 10, 1200, 1,
   'A', current_date - 8, 1200, 0, 0, 0, 0, 0, 0, 0, 'P', 0, 0, 0, 0, '00', 0, 'FINANCEIRO', current_date - 30, null)
on conflict do nothing;

insert into orbek_fin.titulo_pagar_aprovacao (sequencial_titulo_pagar, tipo, usuario, data) values
  (786, 'A', 'APROVADOR', current_date - 28);

-- Title 786: paid on day -10, reversed on day -9 (movement 7802), paid again on day -8.
insert into orbek_fin.movimento_bancario (id_movimento_bancario, sequencial_conta_corrente, data, especie, documento, valor, situacao) values
  (7801, 701, current_date - 10, 'TED', '007801', 1200, 'C'), (7802, 701, current_date - 9, 'EST', '007802', -1200, null),
  (7803, 701, current_date - 8, 'TED', '007803', 1200, null)
on conflict do nothing;
insert into orbek_fin.estorno_pagamento_titulo (id_estorno_pagamento_titulo, sequencial_titulo_pagar, data, data_estorno,
  codigo_tipo_baixa, id_movimento_bancario, id_movimento_estorno, valor_baixado, valor_liquido, valor_juros, valor_multa,
  valor_desconto, valor_abatimento, usuario, data_criacao, usuario_estorno, observacao) values
  (7801, 786, current_date - 10, current_date - 9, 1, 7801, 7802, 1200, 1200, 0, 0, 0, 0, 'FINANCEIRO',
   current_date - 10, 'FINANCEIRO', 'Conta do fornecedor recusada')
on conflict do nothing;
insert into orbek_fin.pagamento_titulo (sequencial_pagamento_titulo, sequencial_titulo_pagar, data, valor_baixado, valor_liquido,
  id_movimento_bancario, codigo_tipo_baixa, estorno, usuario, data_criacao, valor_juros, valor_multa, valor_desconto,
  valor_abatimento) values
  (7803, 786, current_date - 8, 1200, 1200, 7803, 1, 0, 'FINANCEIRO', current_date - 8, 0, 0, 0, 0)
on conflict do nothing;
