-- Demo data of the remittance run: an approved batch for each bank not in the electronic-payment
-- demo (Banco do Brasil, Itaú, Banco Real, HSBC, Safra, Citibank), together covering the payment
-- modalities: account credit 01, cheque 02, DOC 03, TED 05/41/43, administrative cheque 07/08,
-- boletos 30/31, taxes 11/16/17/18, the Safra and Citibank codes, and a transfer to another
-- account of the group.
-- One title is due three days ahead with a daily discount of 1.00.

insert into orbek_fin.banco (codigo_banco, nome_banco) values
  (356, 'Banco Real S.A.'), (399, 'HSBC Bank Brasil S.A.'), (422, 'Banco Safra S.A.'), (745, 'Banco Citibank S.A.')
on conflict (codigo_banco) do nothing;
update orbek_fin.banco b
   set remessa_pagamento_eletronico = x.remessa, retorno_pagamento_eletronico = x.remessa, leiaute_pagfor = x.leiaute,
       versao_leiaute_arquivo_pagfor = x.versao, densidade_gravacao_pagfor = '01600'
  from (values (356, 'REAL', 'CNAB 240', '040'), (399, 'HSBC', 'CNAB 240', '020'),
               (422, 'SAFRA', 'CNAB 400', '001'), (745, 'CITIBANK', 'CNAB 600', '001')) x(codigo, remessa, leiaute, versao)
 where b.codigo_banco = x.codigo;

insert into orbek_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, digito_agencia, nome, endereco) values
  (801, 1, '3325', '7', 'Cuiabá Centro', 'Avenida Getúlio Vargas, 120'),
  (802, 341, '0911', '0', 'Cuiabá Goiabeiras', 'Avenida Miguel Sutil, 4000'),
  (803, 356, '0275', '1', 'Cuiabá Porto', 'Rua Comandante Costa, 700'),
  (804, 399, '1402', '3', 'Cuiabá Bosque', 'Rua Barão de Melgaço, 3100'),
  (805, 422, '0015', '4', 'Cuiabá Safra', 'Avenida Isaac Póvoas, 900'),
  (806, 745, '0001', '0', 'Citibank São Paulo', 'Avenida Paulista, 1111');

insert into orbek_fin.conta_corrente (sequencial_conta_corrente, codigo_banco, numero_conta, digito, sequencial_agencia,
                                      codigo_empresa, nome, identificacao_empresa, codigo_convenio_pagfor)
values (8101, 1, '102030', '4X', 801, 1, 'Banco do Brasil Pagamentos', '000123456', '0012345'),
       (8102, 341, '45678', '9', 802, 1, 'Itaú Pagamentos', '341000333', '341333'),
       (8103, 356, '6001234', '5', 803, 1, 'Real Pagamentos', '356000444', '356444'),
       (8104, 399, '0123456', '78', 804, 1, 'HSBC Pagamentos', '399000555', '399555'),
       (8105, 422, '0044556', '1', 805, 1, 'Safra Pagamentos', '422000666', '422666'),
       (8106, 745, '20304050', '6', 806, 1, 'Citibank Pagamentos', '745000777', '745777');

insert into orbek_fin.parametro_pagamento_eletronico (sequencial_conta_corrente, quantidade_aprovacao, tipo_baixa,
                                                      codigo_especie_movimento, historico_bancario,
                                                      diretorio_arquivo_remessa, diretorio_arquivo_retorno,
                                                      numero_pagamento, sequencial_paga_eletronico)
select c, 1, 'A', 'PAG', 10, :'pasta_remessa', :'pasta_remessa', 0, 0
  from unnest(array[8101, 8102, 8103, 8104, 8105, 8106]) c;

insert into orbek_rh.parametro_pagamento_inss (id_parametro_pagamento_inss, codigo, descricao) values
  (801, 2100, 'Empresas em geral - CNPJ'), (802, 2208, 'Contribuinte individual - CPF');

-- Titles due today, one per modality, of the demo suppliers.
insert into orbek_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo, origem,
                                    data_emissao, data_vencimento_original, data_vencimento, valor, codigo_indice,
                                    situacao_aprovacao, tipo_desconto, desconto, desconto_diario, mora_diaria, multa)
select 8000 + n, 1, f, 'NF ' || (5000 + n) || '-1', 'M', localtimestamp(0)::date - 10,
       localtimestamp(0)::date + d, localtimestamp(0)::date + d, v, 1, 'A', 'V', 0, dd, 0, 0
  from (values (1, 3001, 1500.00, 0, 0.0), (2, 3003, 2750.50, 0, 0.0), (3, 3005, 980.10, 0, 0.0),
               (4, 3002, 4100.00, 0, 0.0), (5, 3004, 3200.00, 3, 1.00), (6, 3003, 860.00, 0, 0.0),
               (7, 3201, 1200.00, 0, 0.0), (8, 3005, 640.00, 0, 0.0), (9, 3001, 7300.00, 0, 0.0),
               (10, 3002, 2210.00, 0, 0.0), (11, 3003, 5300.00, 0, 0.0), (12, 3005, 150.00, 0, 0.0),
               (13, 3201, 311.45, 0, 0.0), (14, 3004, 1890.00, 0, 0.0), (15, 3001, 2480.00, 0, 0.0),
               (16, 3003, 990.00, 0, 0.0), (17, 3005, 3600.00, 0, 0.0), (18, 3002, 720.00, 0, 0.0))
       x(n, f, v, d, dd);

insert into orbek_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar, modalidade_pagamento,
                                               tipo_documento, finalidade_doc, tipo_conta, indicativo_forma_pagamento,
                                               codigo_banco_fornecedor, codigo_agencia_fornecedor, digito_agencia_fornecedor, conta_corrente_fornecedor,
                                               digito_conta_fornecedor, valor_documento, valor, codigo_barra_boleto,
                                               digito_codigo_barra, fator_vencimento, campo_livre, nosso_numero, carteira,
                                               codigo_indice, tipo_chave, chave_pix, codigo_ispb,
                                               id_parametro_pagamento_inss)
select 8000 + n, 8000 + n, m, '01', fd, tc, '1', b, cast(ag as double precision), dag, cast(cc as double precision), dcc, t.valor, t.valor,
       cb, case when cb is null then null else cast(substr(cb, 5, 1) as integer) end,
       case when cb is null then null else cast(substr(cb, 6, 4) as integer) end,
       case when cb is null then null else substr(cb, 20, 25) end,
       case when cb is null then null else substr(cb, 20, 11) end,
       case when cb is null then null else 9 end, 1, tch, chv, ispb, inss
  from (values
          -- Banco do Brasil: account credit, DOC, own-bank and other-bank boletos (service 98), DOC to Caixa, GPS
          (1, '01', '01', 'CC', 1, '3325', '7', '556677', '8', null, null, null, null, null),
          (2, '03', '01', 'CC', 237, '1234', '5', '0045678', '9', null, null, null, null, null),
          (3, '30', '98', null, 1, null, null, null, null, '00193373700000001000500940144816060680935031', null, null, null, null),
          (4, '31', '98', null, 341, null, null, null, null, '34197000000004100001090001234500000000000000', null, null, null, null),
          (5, '03', '01', 'CC', 104, '0620', '3', '00054321', '0', null, null, null, null, null),
          (6, '17', '3', null, null, null, null, null, null, null, null, null, null, 801),
          -- Itaú: cheque, TEDs, DARF, DARF Simples, bills
          (7, '02', '01', null, 341, '0911', '0', null, null, null, null, null, null, null),
          (8, '05', '01', 'PP', 33, '0456', '7', '01002003', '9', null, null, null, null, null),
          (9, '41', '01', 'CC', 756, '3010', '0', '88001', '2', null, null, null, null, null),
          (10, '43', '01', 'CC', 1, '1508', '2', '77889', '0', null, null, null, null, null),
          (11, '16', '3', null, null, null, null, null, null, null, null, null, null, null),
          (12, '18', '3', null, null, null, null, null, null, null, null, null, null, null),
          (13, '11', '3', null, null, null, null, null, null, null, null, null, null, null),
          -- Banco Real: administrative cheques
          (14, '07', '01', null, 356, '0275', '1', null, null, null, null, null, null, null),
          (15, '08', '01', null, 356, '0275', '1', null, null, null, null, null, null, null),
          -- HSBC, Safra (its own code CC), Citibank (072: to a Citibank account)
          (16, '01', '01', 'CC', 399, '1402', '3', '0099887', '65', null, null, null, null, null),
          (17, 'CC', '01', 'CC', 422, '0015', '4', '0077665', '1', null, null, null, null, null),
          (18, '072', '01', 'CC', 745, '0001', '0', '20300011', '2', null, '01', '04252011000110', '33479023', null))
       x(n, m, fd, tc, b, ag, dag, cc, dcc, cb, tch, chv, ispb, inss)
  join orbek_fin.titulo_pagar t on t.sequencial_titulo_pagar = 8000 + x.n;

insert into orbek_fin.pagamento_eletronico (sequencial_pagamento, numero_pagamento, codigo_empresa, sequencial_conta_corrente,
                                            data_pagamento, tipo, situacao, nome_arquivo, remessa_pix)
values (8001, 11, 1, 8101, localtimestamp(0)::date, 'E', 'A', null, 0),
       (8002, 12, 1, 8102, localtimestamp(0)::date, 'E', 'A', null, 0),
       (8003, 13, 1, 8103, localtimestamp(0)::date, 'E', 'A', null, 0),
       (8004, 14, 1, 8104, localtimestamp(0)::date, 'E', 'A', null, 0),
       (8005, 15, 1, 8105, localtimestamp(0)::date, 'E', 'A', null, 0),
       (8006, 16, 1, 8106, localtimestamp(0)::date, 'E', 'A', null, 0);

insert into orbek_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_pagamento, sequencial_titulo_pagar,
                                                 id_titulo_pagar_modalidade)
select 8000 + n, case when n <= 6 then 8001 when n <= 13 then 8002 when n <= 15 then 8003
                      when n = 16 then 8004 when n = 17 then 8005 else 8006 end, 8000 + n, 8000 + n
  from generate_series(1, 18) n;

insert into orbek_fin.item_pagamento_transferencia (id_item_pagamento_transf, sequencial_pagamento, sequencial_conta_destino,
                                                    valor, documento, complemento, tipo_documento, modalidade_pagamento,
                                                    finalidade_doc, tipo_conta)
values (8001, 8001, 7201, 8000, 'TRF 0801', 'Suprimento filial', '01', '01', '01', 'CC');
