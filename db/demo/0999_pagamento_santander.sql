-- Demo batch of Santander's CNAB 240 supplier payments (9901, account 7102): one lot of each kind
-- the file takes: a credit to a Bradesco account with a two-character check digit and a transfer
-- to the group's other company (A, B), an identified credit order "35" (I), two boletos in one lot, of Itaú
-- and of Santander, neither with a drawer (J, J-52), a utility bill (O), and the tributes DARF paid five
-- days late (fine 20,00, interest 5,00), GPS with other entities, DARF Simples, GARE-SP ICMS,
-- IPVA, vehicle licensing and DPVAT (N, B).
insert into orbek_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo, origem,
                                    data_emissao, data_vencimento_original, data_vencimento, valor, codigo_indice,
                                    situacao_aprovacao, tipo_desconto, desconto, desconto_diario, mora_diaria, multa)
select t, 1, f, n, 'M', localtimestamp(0)::date - 20, localtimestamp(0)::date + d, localtimestamp(0)::date + d, v, 1,
       'A', 'V', 0, 0, md, mu
  from (values (9901, 3001, '9901-1', 1000.10, 0, 0.0, 0.0),
               (9902, 3005, '9902-1', 250.00, 0, 0.0, 0.0),
               (9903, 3201, 'BOL 9903', 150.00, 0, 0.0, 0.0),
               (9904, 3003, 'BOL 9904', 75.25, 2, 0.0, 0.0),
               (9905, 3201, 'CONTA 9905', 311.45, 0, 0.0, 0.0),
               (9906, 3003, 'DARF 9906', 1000.00, -5, 1.0, 20.0),
               (9907, 3003, 'GPS 9907', 1100.00, 0, 0.0, 0.0),
               (9908, 3003, 'DAS 9908', 500.00, 0, 0.0, 0.0),
               (9909, 3003, 'GARE 9909', 600.00, 0, 0.0, 0.0),
               (9910, 3003, 'IPVA 9910', 400.00, 0, 0.0, 0.0),
               (9911, 3003, 'LIC 9911', 120.00, 0, 0.0, 0.0),
               (9912, 3003, 'DPVAT 9912', 80.00, 0, 0.0, 0.0)) x(t, f, n, v, d, md, mu);

insert into orbek_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar, modalidade_pagamento,
       tipo_documento, finalidade_doc, tipo_conta, codigo_banco_fornecedor, codigo_agencia_fornecedor,
       digito_agencia_fornecedor, conta_corrente_fornecedor, digito_conta_fornecedor, valor, codigo_indice,
       codigo_barra_boleto, linha_digitavel_boleto, razao_social_favorecido, tipo_pessoa_favorecido,
       cnpj_cpf_favorecido, nome_contribuinte, codigo_receita_tributo, tipo_contribuinte, id_contribuinte, exercicio,
       numero_referencia_tributo, valor_outras_entidades, valor_receita_bruta_acumulada, inscricao_estadual,
       codigo_divida_ativa, numero_parcela_notificacao, renavam, novo_renavam, unidade_federativa, codigo_municipio,
       placa)
select t, t, m, '01', f, tc, b, ag, dag, cc, dcc, v, 1, cb, ld, rs, tp, doc, nc, cr, tcn, idc, ex, nr, oe, rb, ie, da,
       pn, rv, nrv, uf, mun, pl
  from (values
    (9901, '01', '01', 'CC', 237, 987, '1', 12345, '12', 1000.10, null, null, 'José Érico Ribeiro', 'F',
     '52998224725', null, null, null, null, null, null, null::double precision, null::double precision, null, null,
     null, null, null, null, null, null),
    (9902, '35', '01', 'CC', 33, 456, '7', 778899, '3', 250.00, null, null, null, null, null, null, null, null, null,
     null, null, null, null, null, null, null, null, null, null, null, null),
    (9903, '31', '20', null, 341, null, null, null, null, 150.00, '34198000000015000001090001234500000000000000',
     '34190.00107 90001.234500 00000.000000 1 00000000015000', 'Cedente Itaú Comércio', 'J', '60746948000112',
     null, null, null, null, null, null, null, null, null, null, null, null, null, null, null, null),
    (9904, '31', '20', null, 33, null, null, null, null, 75.25, '03396000000007525900001234567890123450000102',
     '03399.00001 23456.789012 34500.001027 7 00000000007525', 'Agropecuária Ícaro Ltda', 'J', '11444777000161',
     null, null, null, null, null, null, null, null, null, null, null, null, null, null, null, null),
    (9905, '11', '22', null, null, null, null, null, null, 311.45, '83650000003114510138000000000001260312027000',
     null, null, null, null, 'Energisa Mato Grosso', null, null, null, null, null, null, null, null, null, null, null,
     null, null, null, null),
    (9906, '16', '22', null, null, null, null, null, null, 1025.00, null, null, null, null, null, 'Frigorífico Modelo',
     '5952', '2', '11444777000161', '31122026', '12345678901234567', null, null, null, null, null, null, null, null,
     null, null),
    (9907, '17', '22', null, null, null, null, null, null, 1100.00, null, null, null, null, null, 'Frigorífico Modelo',
     '2100', '1', '11444777000161', '122026', null, 100.00, null, null, null, null, null, null, null, null, null),
    (9908, '18', '22', null, null, null, null, null, null, 500.00, null, null, null, null, null, 'Frigorífico Modelo',
     '6106', '2', '11444777000161', '31122026', null, null, 10000.00, null, null, null, null, null, null, null, null),
    (9909, '22', '22', null, null, null, null, null, null, 600.00, null, null, null, null, null, 'Frigorífico Modelo',
     '0462', '2', '11444777000161', '122026', null, null, null, '123.456.789.012', '1234567890123', '1', null, null,
     null, null, null),
    (9910, '25', '22', null, null, null, null, null, null, 400.00, null, null, null, null, null, 'Frigorífico Modelo',
     null, '2', '11444777000161', '2027', null, null, null, null, null, '3', '00123456789', '01234567890', 'MT',
     '09067', 'ABC1D23'),
    (9911, '26', '22', null, null, null, null, null, null, 120.00, null, null, null, null, null, 'Frigorífico Modelo',
     null, '2', '11444777000161', '2027', null, null, null, null, null, null, '00123456789', null, 'MT', '09067',
     'ABC1D23'),
    (9912, '27', '22', null, null, null, null, null, null, 80.00, null, null, null, null, null, 'Frigorífico Modelo',
     null, '2', '11444777000161', '2027', null, null, null, null, null, null, '00123456789', null, 'MT', '09067',
     'ABC1D23'))
   x(t, m, f, tc, b, ag, dag, cc, dcc, v, cb, ld, rs, tp, doc, nc, cr, tcn, idc, ex, nr, oe, rb, ie, da, pn, rv, nrv,
     uf, mun, pl);

insert into orbek_fin.pagamento_eletronico (sequencial_pagamento, numero_pagamento, codigo_empresa, sequencial_conta_corrente,
                                            data_pagamento, tipo, situacao, nome_arquivo, remessa_pix)
values (9901, 91, 1, 7102, localtimestamp(0)::date, 'E', 'A', null, 0);

insert into orbek_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_pagamento, sequencial_titulo_pagar,
                                                 id_titulo_pagar_modalidade)
select t, 9901, t, t from generate_series(9901, 9912) t;

insert into orbek_fin.item_pagamento_transferencia (id_item_pagamento_transf, sequencial_pagamento, sequencial_conta_destino,
                                                    valor, documento, complemento, tipo_documento, modalidade_pagamento,
                                                    finalidade_doc, tipo_conta)
values (9901, 9901, 7202, 5000.00, 'TRF 9901', 'Suprimento filial', '01', '01', '01', 'CC');
