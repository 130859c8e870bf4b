-- Demo data of Bradesco's CNAB 240 supplier payments: the banks' ISPB codes (PIX transfers name the
-- favoured party's bank by it), the boletos of the Bradesco demo batch 7001 completed with their
-- service type and barcode parts, and a second Bradesco batch (9931) with one lot of each kind the
-- file takes: account credit with a transfer to the group's other company, DOC, TED, PIX transfer,
-- PIX QR code, boletos of Bradesco and of another bank, a utility bill, an FGTS collection and the
-- tributes DARF (paid late), GPS, DARF Simples, DARJ and GARE-SP.

update orbek_fin.banco b set codigo_ispb = x.ispb
  from (values (1, '00000000'), (104, '00360305'), (237, '60746948'), (341, '60701190')) x(codigo, ispb)
 where b.codigo_banco = x.codigo and b.codigo_ispb is null;

-- Batch 7001 as Bradesco's CNAB 240 file takes it: its boletos in the supplier-payment service type,
-- with the parts of their barcodes.
update orbek_fin.titulo_pagar_modalidade
   set finalidade_doc = '20', digito_codigo_barra = cast(substr(codigo_barra_boleto, 5, 1) as integer),
       fator_vencimento = cast(substr(codigo_barra_boleto, 6, 4) as integer),
       campo_livre = substr(codigo_barra_boleto, 20, 25), nosso_numero = substr(codigo_barra_boleto, 20, 11),
       carteira = 9
 where id_titulo_pagar_modalidade in (7002, 7005) and finalidade_doc is null;
-- Its credit is documented as a duplicate ("02"): an invoice ("01") needs a numeric title number.
update orbek_fin.titulo_pagar_modalidade set tipo_documento = '02'
 where id_titulo_pagar_modalidade = 7001 and tipo_documento = '01';
update orbek_fin.titulo_pagar_modalidade
   set codigo_agencia_fornecedor = 1234, digito_agencia_fornecedor = '5', conta_corrente_fornecedor = 7788,
       digito_conta_fornecedor = '0'
 where id_titulo_pagar_modalidade = 7005 and codigo_agencia_fornecedor is null;

insert into orbek_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo, origem,
                                    data_emissao, data_vencimento_original, data_vencimento, valor, codigo_indice,
                                    situacao_aprovacao, tipo_desconto, desconto, desconto_diario, mora_diaria, multa)
select t, 1, f, n, 'M', localtimestamp(0)::date - 20, localtimestamp(0)::date + d, localtimestamp(0)::date + d, v, 1,
       'A', 'V', 0, 0, md, mu
  from (values (9931, 3001, '9931-1', 1000.10, 0, 0.0, 0.0),
               (9932, 3003, '9932-1', 250.00, 0, 0.0, 0.0),
               (9933, 3005, '9933-1', 3000.00, 0, 0.0, 0.0),
               (9934, 3002, '9934-1', 420.00, 0, 0.0, 0.0),
               (9935, 3004, '9935-1', 99.90, 0, 0.0, 0.0),
               (9936, 3201, 'BOL 9936', 150.00, 0, 0.0, 0.0),
               (9937, 3003, 'BOL 9937', 75.25, 2, 0.0, 0.0),
               (9938, 3201, 'CONTA 9938', 311.45, 0, 0.0, 0.0),
               (9939, 3003, 'FGTS 9939', 800.00, 0, 0.0, 0.0),
               (9940, 3003, 'DARF 9940', 1000.00, -5, 1.0, 20.0),
               (9941, 3003, 'GPS 9941', 1100.00, 0, 0.0, 0.0),
               (9942, 3003, 'DAS 9942', 500.00, 0, 0.0, 0.0),
               (9943, 3003, 'DARJ 9943', 300.00, 0, 0.0, 0.0),
               (9944, 3003, 'GARE 9944', 600.00, 0, 0.0, 0.0)) x(t, f, n, v, d, md, mu);

insert into orbek_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar, modalidade_pagamento,
       tipo_documento, finalidade_doc, tipo_conta, indicativo_forma_pagamento, codigo_banco_fornecedor,
       codigo_agencia_fornecedor, digito_agencia_fornecedor, conta_corrente_fornecedor, digito_conta_fornecedor,
       valor_documento, valor, digito_codigo_barra, fator_vencimento, campo_livre, nosso_numero, carteira, codigo_indice,
       codigo_barra_boleto, tipo_chave, chave_pix, pix_qrcode, pagamento_fgts, nome_contribuinte, codigo_receita_tributo,
       tipo_contribuinte, id_contribuinte, exercicio, numero_referencia_tributo, valor_outras_entidades,
       valor_receita_bruta_acumulada, id_fgts, numero_lacre_conect_social, digito_lacre_conect_social,
       inscricao_estadual, codigo_divida_ativa, numero_parcela_notificacao)
values
  -- credit, DOC, TED to a savings account
  (9931, 9931, '01', '01', '01', 'CC', '1', 237, 987, '1', 12345, '6', null, 1000.10, null, null, null, null, null, 1,
   null, null, null, null, 0, null, null, null, null, null, null, null, null, null, null, null, null, null, null),
  (9932, 9932, '03', '01', '05', 'CC', '1', 341, 911, '0', 45678, '9', null, 250.00, null, null, null, null, null, 1,
   null, null, null, null, 0, null, null, null, null, null, null, null, null, null, null, null, null, null, null),
  (9933, 9933, '41', '01', '10', '02', '1', 1, 3325, '7', 556677, '8', null, 3000.00, null, null, null, null, null, 1,
   null, null, null, null, 0, null, null, null, null, null, null, null, null, null, null, null, null, null, null),
  -- PIX by key (CPF) and by QR code
  (9934, 9934, '45', '01', '01', 'CC', '1', 1, null, null, null, null, null, 420.00, null, null, null, null, null, 1,
   null, '03', '11144477735', null, 0, null, null, null, null, null, null, null, null, null, null, null, null, null, null),
  (9935, 9935, '47', '01', '01', 'CC', '1', 104, null, null, null, null, null, 99.90, null, null, null, null, null, 1,
   null, '03', '39053344705', 'BR.GOV.BCB.PIX 9935', 0, null, null, null, null, null, null, null, null, null, null, null,
   null, null, null),
  -- boletos: of another bank with its stored barcode parts, of Bradesco by its due date and amount
  (9936, 9936, '31', '01', '20', null, '1', 341, null, null, null, null, 150.00, 150.00, 8, 9876,
   '1000901234567890000000000', '10009012345', 109, 1,
   null, null, null, null, 0, null, null, null, null, null, null, null, null, null, null, null, null, null, null),
  (9937, 9937, '30', '01', '20', null, '1', 237, null, null, null, null, 0, 75.25, null, null,
   '0987090000012345600123450', '09000012345', 9, 1,
   null, null, null, null, 0, null, null, null, null, null, null, null, null, null, null, null, null, null, null),
  -- a utility bill and an FGTS collection
  (9938, 9938, '11', '01', '22', null, '1', null, null, null, null, null, null, 311.45, null, null, null, '2027031100',
   null, 1, '83650000003114510138000000000001260312027000', null, null, null, 0, 'Energisa Mato Grosso', null, null,
   null, null, null, null, null, null, null, null, null, null, null),
  (9939, 9939, '11', '01', '22', null, '1', null, null, null, null, null, null, 800.00, null, null, null, null, null, 1,
   '85850000008000001791234567890123456789012345', null, null, null, 1, 'Frigorífico Modelo', '0115', '1',
   '11.444.777/0001-61', null, null, null, null, '1234567890123456', '123456789', '12', null, null, null),
  -- tributes: DARF five days late (fine 20.00, interest 5.00), GPS with other entities, DARF Simples,
  -- DARJ, GARE-SP ICMS
  (9940, 9940, '16', '01', '22', null, '1', null, null, null, null, null, null, 1025.00, null, null, null, null, null, 1,
   null, null, null, null, 0, 'Frigorífico Modelo', '5952', '2', '11444777000161', '31122026', '12345678901234567',
   null, null, null, null, null, null, null, null),
  (9941, 9941, '17', '01', '22', null, '1', null, null, null, null, null, null, 1100.00, null, null, null, null, null, 1,
   null, null, null, null, 0, 'Frigorífico Modelo', '2100', '1', '11444777000161', '122026', null, 100.00,
   null, null, null, null, null, null, null),
  (9942, 9942, '18', '01', '22', null, '1', null, null, null, null, null, null, 500.00, null, null, null, null, null, 1,
   null, null, null, null, 0, 'Frigorífico Modelo', '6106', '2', '11444777000161', '31122026', null, null, 10000.00,
   null, null, null, null, null, null),
  (9943, 9943, '21', '01', '22', null, '1', null, null, null, null, null, null, 300.00, null, null, null, null, null, 1,
   null, null, null, null, 0, 'Frigorífico Modelo', '0812', '2', '11444777000161', '122026', null, null, null,
   null, null, null, '12.345.678', null, null),
  (9944, 9944, '22', '01', '22', null, '1', null, null, null, null, null, null, 600.00, null, null, null, null, null, 1,
   null, null, null, null, 0, 'Frigorífico Modelo', '0462', '2', '11444777000161', '122026', null, null, null,
   null, null, null, '123.456.789.012', '1234567890123', '1');

insert into orbek_fin.pagamento_eletronico (sequencial_pagamento, numero_pagamento, codigo_empresa, sequencial_conta_corrente,
                                            data_pagamento, tipo, situacao, nome_arquivo, remessa_pix)
values (9931, 31, 1, 7101, localtimestamp(0)::date, 'E', 'A', null, 1);

insert into orbek_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_pagamento, sequencial_titulo_pagar,
                                                 id_titulo_pagar_modalidade)
select t, 9931, t, t from generate_series(9931, 9944) t;

insert into orbek_fin.item_pagamento_transferencia (id_item_pagamento_transf, sequencial_pagamento, sequencial_conta_destino,
                                                    valor, documento, complemento, tipo_documento, modalidade_pagamento,
                                                    finalidade_doc, tipo_conta)
values (9931, 9931, 7202, 5000.00, 'TRF 9931', 'Suprimento filial', '01', '01', '01', 'CC');

-- The favoured parties as the payment instructions name them (the file takes a Bradesco
-- instruction's payee as typed, without falling back to the supplier).
update orbek_fin.titulo_pagar_modalidade m
   set razao_social_favorecido = x.nome, tipo_pessoa_favorecido = x.tipo, cnpj_cpf_favorecido = x.doc
  from (values (9931, 'Antônio Carlos Ribeiro', 'F', '52998224725'),
               (9934, 'Maria das Graças Lima', 'F', '111.444.777-35'),
               (9935, 'José Aparecido Nunes', 'F', '39053344705'),
               (9937, 'Agropecuária Ícaro Ltda', 'J', '11444777000161'),
               (9938, 'Energisa Mato Grosso', 'J', '03467321000199'),
               (9939, 'Caixa Econômica Federal - FGTS', 'J', '00360305000104')) x(id, nome, tipo, doc)
 where m.id_titulo_pagar_modalidade = x.id and m.razao_social_favorecido is null;
