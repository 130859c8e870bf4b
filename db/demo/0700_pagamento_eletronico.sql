-- Demo data of the electronic supplier payments: paying banks, agencies and accounts with their
-- payment parameters (remittance folder under the build tree), suppliers' tax ids, and approved
-- batches for Bradesco (one that both its CNAB 240 and its PAGFOR writer send), Santander, Unibanco
-- and Sicoob, transfers included, plus one batch already sent; the PIX title 7003 is in no batch
-- (PAGFOR has no PIX record). Bank 104 is registered but not set up for remittances. Every stored
-- barcode checks: its value is the document's and its general digit agrees.

insert into orbek_fin.banco (codigo_banco, nome_banco) values
  (1, 'Banco do Brasil S.A.'), (33, 'Banco Santander (Brasil) S.A.'), (104, 'Caixa Econômica Federal'),
  (237, 'Banco Bradesco S.A.'), (341, 'Itaú Unibanco S.A.'), (409, 'Unibanco - União de Bancos Brasileiros S.A.'),
  (756, 'Banco Cooperativo Sicoob S.A.')
on conflict (codigo_banco) do nothing;
update orbek_fin.banco b
   set remessa_pagamento_eletronico = x.remessa, retorno_pagamento_eletronico = x.remessa, leiaute_pagfor = x.leiaute,
       versao_leiaute_arquivo_pagfor = x.versao, densidade_gravacao_pagfor = '01600'
  from (values (1, 'BRASIL', 'CNAB 240', '030'), (33, 'SANTANDER', 'CNAB 240', '060'),
               (237, 'BRADESCO', 'CNAB 240', '089'), (341, 'ITAU', 'CNAB 240', '040'),
               (409, 'UNIBANCO', 'CNAB 320', '001'), (756, 'SICOOB', 'CNAB 240', '087')) x(codigo, remessa, leiaute, versao)
 where b.codigo_banco = x.codigo;

insert into orbek_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, digito_agencia, nome, endereco) values
  (701, 237, '1234', '5', 'Cuiabá Centro', 'Avenida Getúlio Vargas, 500'),
  (702, 33, '0456', '7', 'Cuiabá Prainha', 'Avenida Prainha, 120'),
  (703, 409, '0789', '1', 'Cuiabá CPA', 'Avenida Historiador Rubens de Mendonça, 1800'),
  (704, 756, '3010', '0', 'Sicoob Rondonópolis', 'Rua Fernando Corrêa da Costa, 900'),
  (705, 104, '0620', '3', 'Caixa Cuiabá', 'Rua Barão de Melgaço, 2000'),
  (706, 1, '1508', '2', 'Rondonópolis', 'Avenida Amazonas, 300');

-- Paying accounts of company 1 and the receiving accounts of company 2 (transfers).
insert into orbek_fin.conta_corrente (sequencial_conta_corrente, codigo_banco, numero_conta, digito, sequencial_agencia,
                                      codigo_empresa, nome, identificacao_empresa, codigo_convenio_pagfor)
values (7101, 237, '0045678', '9', 701, 1, 'Bradesco Pagamentos', '11222333', '445566'),
       (7102, 33, '13000123', '4', 702, 1, 'Santander Pagamentos', '330012345678', '330045'),
       (7103, 409, '1234567', '8', 703, 1, 'Unibanco Pagamentos', '409000111', '409111'),
       (7104, 756, '88776', '5', 704, 1, 'Sicoob Pagamentos', '756000222', '756222'),
       (7105, 104, '00012345', '6', 705, 1, 'Caixa Movimento', null, null),
       (7201, 1, '55443', '21', 706, 2, 'Filial Rondonópolis Movimento', null, null),
       (7202, 237, '0098765', '1', 701, 2, 'Filial Rondonópolis Bradesco', null, null);

insert into orbek_fin.parametro_pagamento_eletronico (sequencial_conta_corrente, quantidade_aprovacao, tipo_baixa,
                                                      codigo_especie_movimento, historico_bancario,
                                                      diretorio_arquivo_remessa, diretorio_arquivo_retorno,
                                                      numero_pagamento, sequencial_paga_eletronico)
select c, 1, 'A', 'PAG', 10, :'pasta_remessa', :'pasta_remessa', 0, 0
  from unnest(array[7101, 7102, 7103, 7104, 7105]) c;

update orbek_mat.fornecedor f
   set tipo_pessoa = x.tipo, cgc = x.cgc, endereco = x.endereco, bairro = 'Zona Rural', cidade = x.cidade,
       cep = x.cep, uf = 'MT'
  from (values (3001, 'F', '52998224725', 'Fazenda Santa Rita, s/n', 'Barra do Garças', '78600-000'),
               (3002, 'F', '11144477735', 'Fazenda Boa Esperança, s/n', 'Cáceres', '78200-000'),
               (3003, 'J', '11444777000161', 'Rodovia BR-070, km 40', 'Barra do Garças', '78600-000'),
               (3004, 'F', '39053344705', 'Fazenda Ouro Verde, s/n', 'Cuiabá', '78098-000'),
               (3005, 'J', '04252011000110', 'Rodovia BR-163, km 12', 'Rondonópolis', '78700-000'),
               (3201, 'J', '60746948000112', 'Rua do Comércio, 45', 'Cuiabá', '78098-000'))
       x(codigo, tipo, cgc, endereco, cidade, cep)
 where f.codigo_fornecedor = x.codigo;

-- Payable titles paid by the batches (due around today; one overdue with daily interest).
insert into orbek_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo, origem,
                                    data_emissao, data_vencimento_original, data_vencimento, valor, codigo_indice,
                                    situacao_aprovacao, numero_titulo_banco, tipo_desconto, desconto, mora_diaria, multa)
values (7001, 1, 3001, 'NF 1201-1', 'M', localtimestamp(0)::date - 20, localtimestamp(0)::date, localtimestamp(0)::date, 18500, 1, 'A', null, 'V', 0, 0, 0),
       (7002, 1, 3005, 'NF 88-1', 'M', localtimestamp(0)::date - 25, localtimestamp(0)::date, localtimestamp(0)::date, 7350.4, 1, 'A', '1000234', 'V', 0, 0, 0),
       (7003, 1, 3002, 'NF 1305-1', 'M', localtimestamp(0)::date - 15, localtimestamp(0)::date, localtimestamp(0)::date, 9200, 1, 'A', null, 'V', 0, 0, 0),
       (7004, 1, 3003, 'NF 4600-1', 'M', localtimestamp(0)::date - 30, localtimestamp(0)::date - 3, localtimestamp(0)::date - 3, 12000, 1, 'A', null, 'V', 0, 4, 0),
       (7005, 1, 3201, 'NF 77-2', 'D', localtimestamp(0)::date - 10, localtimestamp(0)::date, localtimestamp(0)::date, 1480.9, 1, 'A', '23790001', 'V', 0, 0, 0),
       (7006, 1, 3004, 'NF 1410-1', 'M', localtimestamp(0)::date - 12, localtimestamp(0)::date, localtimestamp(0)::date, 15600, 1, 'A', null, 'V', 0, 0, 0),
       (7007, 1, 3003, 'NF 4620-1', 'M', localtimestamp(0)::date - 14, localtimestamp(0)::date, localtimestamp(0)::date, 21000, 1, 'A', null, 'V', 0, 0, 0),
       (7008, 1, 3005, 'NF 95-1', 'M', localtimestamp(0)::date - 9, localtimestamp(0)::date, localtimestamp(0)::date, 4300, 1, 'A', null, 'V', 0, 0, 0),
       (7009, 1, 3001, 'NF 1190-1', 'M', localtimestamp(0)::date - 40, localtimestamp(0)::date - 8, localtimestamp(0)::date - 8, 6000, 1, 'A', null, 'V', 0, 0, 0);

-- Payment instructions: 01 credit in account, 31 boleto of another bank, 45 PIX transfer.
insert into orbek_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar, modalidade_pagamento,
                                               tipo_documento, finalidade_doc, tipo_conta, indicativo_forma_pagamento,
                                               codigo_banco_fornecedor, codigo_agencia_fornecedor, digito_agencia_fornecedor, conta_corrente_fornecedor,
                                               digito_conta_fornecedor, valor_documento, valor, codigo_barra_boleto,
                                               linha_digitavel_boleto, codigo_indice, tipo_chave, chave_pix, codigo_ispb)
values (7001, 7001, '01', '01', '01', 'CC', '1', 237, '0987', '1', '0012345', '6', 18500, 18500, null, null, 1, null, null, null),
       (7002, 7002, '31', '01', null, null, '1', 341, null, null, null, null, 7350.4, 7350.4,
        '34191000000007350401090001234500000000000000', '34191.09008 01234.500005 00000.000000 1 00000000735040', 1, null, null, null),
       (7003, 7003, '45', '01', '01', 'CC', '1', 1, '1508', '2', '77889', '0', 9200, 9200, null, null, 1, '03', '11144477735', '00000000'),
       (7004, 7004, '01', '01', '01', 'CC', '1', 33, '0456', '7', '01002003', '9', 12000, 12012, null, null, 1, null, null, null),
       (7005, 7005, '31', '01', null, null, '1', 237, null, null, null, null, 1480.9, 1480.9,
        '23798000000001480901234567890123456789012345', '23791.23454 67890.123457 67890.123457 8 00000000148090', 1, null, null, null),
       (7006, 7006, '03', '01', '01', 'CC', '1', 104, '0620', '3', '00054321', '0', 15600, 15600, null, null, 1, null, null, null),
       (7007, 7007, '01', '02', '01', 'CC', '1', 756, '3010', '0', '88001', '2', 21000, 21000, null, null, 1, null, null, null),
       (7008, 7008, '01', '01', '01', 'CC', '1', 409, '0789', '1', '7654321', '0', 4300, 4300, null, null, 1, null, null, null),
       (7009, 7009, '01', '01', '01', 'CC', '1', 237, '0987', '1', '0012399', '1', 6000, 6000, null, null, 1, null, null, null);

insert into orbek_fin.pagamento_eletronico (sequencial_pagamento, numero_pagamento, codigo_empresa, sequencial_conta_corrente,
                                            data_pagamento, tipo, situacao, nome_arquivo, remessa_pix)
values (7001, 1, 1, 7101, localtimestamp(0)::date, 'E', 'A', null, 1),
       (7002, 2, 1, 7102, localtimestamp(0)::date, 'E', 'A', null, 0),
       (7003, 3, 1, 7103, localtimestamp(0)::date, 'E', 'A', null, 0),
       (7004, 4, 1, 7104, localtimestamp(0)::date, 'E', 'A', null, 0),
       (7005, 5, 1, 7101, localtimestamp(0)::date - 8, 'E', 'E', 'PG' || to_char(localtimestamp(0)::date - 8, 'DDMM') || '00', 0);

insert into orbek_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_pagamento, sequencial_titulo_pagar,
                                                 id_titulo_pagar_modalidade)
values (7001, 7001, 7001, 7001), (7002, 7001, 7002, 7002), (7005, 7001, 7005, 7005),
       (7004, 7002, 7004, 7004), (7006, 7002, 7006, 7006),
       (7008, 7003, 7008, 7008),
       (7007, 7004, 7007, 7007),
       (7009, 7005, 7009, 7009);

insert into orbek_fin.item_pagamento_transferencia (id_item_pagamento_transf, sequencial_pagamento, sequencial_conta_destino,
                                                    valor, documento, complemento, tipo_documento, modalidade_pagamento,
                                                    finalidade_doc, tipo_conta)
values (7001, 7001, 7202, 50000, 'TRF 0001', 'Suprimento filial', '01', '01', '01', 'CC'),
       (7002, 7002, 7201, 12500, 'TRF 0002', 'Suprimento filial', '01', '03', '01', 'CC');

select setval('orbek_fin.sq_pagamento_eletronico', 7100), setval('orbek_fin.sq_titulo_pagar_modalidade', 7100),
       setval('orbek_fin.sq_item_pagamento_eletronico', 7100), setval('orbek_fin.sq_item_pagamento_transf', 7100),
       setval('orbek_fin.sq_titulo_pagar', greatest(7100, (select last_value from orbek_fin.sq_titulo_pagar)));

-- Occurrence codes of the CNAB 240 returns.
insert into orbek_fin.ocorrencia_retorno (codigo_banco, digito_bancario, descricao)
select b, o.codigo, o.descricao
  from unnest(array[1, 33, 237, 341, 409, 756]) b,
       (values ('00', 'Crédito ou débito efetivado'), ('BD', 'Inclusão efetuada com sucesso'),
               ('AE', 'Data de pagamento inválida'), ('AG', 'Agência, conta corrente ou dígito inválido'),
               ('AM', 'Valor do pagamento inválido'), ('HA', 'Lote não aceito')) o(codigo, descricao);
