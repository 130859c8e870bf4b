-- Demo: one open collection title per boleto bank (001, 033, 237, 341 and 741), each on a collection
-- account of its own with the boleto settings the boleto selection reads. Title 12504 (Itaú) can go
-- into a collection remittance as it is (it has its our number).

insert into orbek_fin.banco (codigo_banco, nome_banco, local_pagamento)
values (741, 'Banco Ribeirão Preto S.A.', 'PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO')
on conflict (codigo_banco) do nothing;

insert into orbek_fin.cliente (codigo_cliente, nome_cliente, cgc, tipo_pessoa, cep, endereco, numero, bairro, cidade, uf)
values (12501, 'Casa de Carnes Boleto Ltda', '33444555000166', 'J', '78005-100', 'Rua Barão de Melgaço', '310', 'Centro Sul',
        'Cuiabá', 'MT')
on conflict do nothing;

insert into orbek_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, digito_agencia, nome) values
  (12501, 1,   '3325', '7', 'Banco do Brasil Cuiabá'),
  (12502, 33,  '0456', '7', 'Santander Cuiabá'),
  (12503, 237, '1234', '5', 'Bradesco Cuiabá'),
  (12504, 341, '0911', '0', 'Itaú Cuiabá'),
  (12505, 741, '0001', '9', 'Ribeirão Preto Cuiabá')
on conflict do nothing;

insert into orbek_fin.conta_corrente (sequencial_conta_corrente, codigo_banco, numero_conta, digito, sequencial_agencia,
                                      codigo_empresa, nome, ativa, codigo_cedente, digito_cedente, codigo_empresa_banco,
                                      aceite_cobranca, cip, imprime_digito_verificador, utiliza_observacao_boleto,
                                      observacao_boleto)
values
  (12501, 1,   '102030',  '4', 12501, 1, 'Frigorífico Boa Vista Ltda', 'S', '1234567', '0', '1234567', 'N', '000', 1, 1, 'Não receber após <data desconto>. Juros de <percentual mora diaria>% ao dia.'),
  (12502, 33,  '13000999', '4', 12502, 1, 'Frigorífico Boa Vista Ltda', 'S', '12345',   '6', '12345',   'N', '000', 1, 1, 'Não receber após <data desconto>. Juros de <percentual mora diaria>% ao dia.'),
  (12503, 237, '0045678', '9', 12503, 1, 'Frigorífico Boa Vista Ltda', 'S', '45678',   '9', '45678',   'N', '000', 1, 1, 'Não receber após <data desconto>. Juros de <percentual mora diaria>% ao dia.'),
  (12504, 341, '45679',   '1', 12504, 1, 'Frigorífico Boa Vista Ltda', 'S', '45679',   '1', '45679',   'N', '000', 1, 1, 'Não receber após <data desconto>. Juros de <percentual mora diaria>% ao dia.'),
  (12505, 741, '0098765', '1', 12505, 1, 'Frigorífico Boa Vista Ltda', 'S', '98765',   '1', '98765',   'N', '000', 1, 1, 'Não receber após <data desconto>. Juros de <percentual mora diaria>% ao dia.')
on conflict do nothing;

insert into orbek_fin.carteira (carteira, descricao, codigo_impressao, especie_boleto, tipo_cobranca, dias_protesto) values
  ('17',  'Cobrança simples Banco do Brasil', '17',  'DM', 1, 0),
  ('101', 'Cobrança simples Santander',       '101', 'DM', 1, 0),
  ('09',  'Cobrança simples Bradesco',        '09',  'DM', 1, 0),
  ('109', 'Cobrança simples Itaú',            '109', 'DM', 1, 5),
  ('19',  'Cobrança Ribeirão Preto',          '19',  'DM', 1, 0)
on conflict do nothing;

insert into orbek_fin.especie_cobranca (id_especie_cobranca, descricao, tipo, codigo_banco, multa, percentual_mora_diaria,
                                        codigo_carteira, tipo_identificador_boleto, cobranca_registrada)
values
  (1251, 'Cobrança Banco do Brasil', 'CO', 1,   2, 0.033, '17',  4, 1),
  (1252, 'Cobrança Santander',       'CO', 33,  2, 0.033, '101', 4, 1),
  (1253, 'Cobrança Bradesco',        'CO', 237, 2, 0.033, '09',  4, 1),
  (1254, 'Cobrança Itaú',            'CO', 341, 2, 0.033, '109', 4, 1),
  (1255, 'Cobrança Ribeirão Preto',  'CO', 741, 2, 0.033, '19',  4, 1)
on conflict do nothing;

insert into orbek_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, codigo_cliente,
                                      numero_titulo, numero_titulo_banco, id_especie_cobranca, codigo_banco,
                                      sequencial_conta_corrente, data_emissao, data_vencimento, data_vencimento_original,
                                      data_desconto, valor, desconto, mora_diaria, multa, situacao_aprovacao, codigo_indice)
values
  (12501, 1, 1, 12501, 'B-12501', '12345670000012501', 1251, 1,   12501, date '2026-12-15', date '2027-01-20',
   date '2027-01-20', date '2027-01-15', 1000, 2, 0.33, 2, 'A', 1),
  (12502, 1, 1, 12501, 'B-12502', '1250200',           1252, 33,  12502, date '2026-12-15', date '2027-01-20',
   date '2027-01-20', date '2027-01-15', 1000, 2, 0.33, 2, 'A', 1),
  (12503, 1, 1, 12501, 'B-12503', '00000012503',       1253, 237, 12503, date '2026-12-15', date '2027-01-20',
   date '2027-01-20', date '2027-01-15', 1000, 2, 0.33, 2, 'A', 1),
  (12504, 1, 1, 12501, 'B-12504', '00012504',          1254, 341, 12504, date '2026-12-15', date '2027-01-20',
   date '2027-01-20', date '2027-01-15', 1000, 2, 0.33, 2, 'A', 1),
  (12505, 1, 1, 12501, 'B-12505', '00000012505',       1255, 741, 12505, date '2026-12-15', date '2027-01-20',
   date '2027-01-20', date '2027-01-15', 1000, 2, 0.33, 2, 'A', 1)
on conflict do nothing;

-- Our-number ranges of the demo accounts (drawn by pkg_titulo_receber.geranossonumero), and a
-- second bank-341 account flagged for the outside component: its boletos print through our own
-- set (the bank has rules).
update orbek_fin.conta_corrente set nosso_numero_ini = 10000, nosso_numero_fim = 99999
 where sequencial_conta_corrente between 12501 and 12505 and nosso_numero_ini is null;
insert into orbek_fin.conta_corrente (sequencial_conta_corrente, codigo_banco, numero_conta, digito, sequencial_agencia,
                                      codigo_empresa, nome, ativa, codigo_cedente, digito_cedente, codigo_empresa_banco,
                                      aceite_cobranca, cip, nosso_numero_ini, nosso_numero_fim, utiliza_cobrebemx)
values (12506, 341, '45690', '5', 12504, 1, 'Frigorífico Boa Vista Ltda', 'S', '45690', '5', '45690', 'N', '000',
        100000, 199999, 1)
on conflict (sequencial_conta_corrente) do nothing;
