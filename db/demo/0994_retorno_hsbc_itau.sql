-- Demo batches whose remittances the HSBC and Itaú return readers read back: each pays a credit lot
-- and a slip lot, and sends one transfer between the group's accounts.
--  9961 (HSBC, account 8104): a credit to an HSBC account (9961), a slip of Itaú (9962), and a
--        transfer in a lot of service type 50 (transfer 9961, whose key is also the credit's);
--  9962 (Itaú, account 8102): a credit to an Itaú account (9963), a slip of Banco do Brasil (9964),
--        a PIX by QR code (9965) and a transfer to Bradesco (T9962).
insert into orbek_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo, origem,
                                    data_emissao, data_vencimento_original, data_vencimento, valor, codigo_indice,
                                    situacao_aprovacao, tipo_desconto, desconto, desconto_diario, mora_diaria, multa)
select t, 1, f, 'NF ' || t || '-1', 'M', localtimestamp(0)::date - 10, localtimestamp(0)::date,
       localtimestamp(0)::date, v, 1, 'A', 'V', 0, 0, 0, 0
  from (values (9961, 3001, 1540.00), (9962, 3003, 820.35), (9963, 3001, 3100.00), (9964, 3005, 640.10),
               (9965, 3003, 95.00)) x(t, f, v);

insert into orbek_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar, modalidade_pagamento,
       finalidade_doc, tipo_conta, codigo_banco_fornecedor, codigo_agencia_fornecedor, digito_agencia_fornecedor,
       conta_corrente_fornecedor, digito_conta_fornecedor, valor, valor_documento, digito_codigo_barra,
       fator_vencimento, campo_livre, razao_social_favorecido, tipo_pessoa_favorecido, cnpj_cpf_favorecido,
       tipo_chave, chave_pix, pix_qrcode, codigo_ispb, codigo_indice)
select t, t, m, f, tc, b, ag, dag, cc, dcc, v, vd, dcb, fv, cl, rs, tp, doc, tch, ch, qr, ispb, 1
  from (values
    (9961, '01', '01', 'CC', 399, 1402, '3', 99887, '65', 1540.00, null::double precision, null::integer, null::integer,
     null::text, null::text, null::text, null::text, null::text, null::text, null::text, null::text),
    (9962, '31', '20', null, 341, null, null, null, null, 820.35, 820.35, 2, 1234, '1000901234567890000000000',
     'Cedente Itaú', 'J', '11444777000161', null, null, null, null),
    (9963, '01', '20', 'CC', 341, 911, '0', 45678, '9', 3100.00, null, null, null, null, 'Favorecido Itaú', 'J',
     '11444777000161', null, null, null, null),
    (9964, '31', '98', null, 1, null, null, null, null, 640.10, 640.10, 1, 1500, '0000001234567890123456789',
     'Cedente Banco do Brasil', 'J', '11444777000161', null, null, null, null),
    (9965, '47', '20', null, 341, 911, '0', 45678, '9', 95.00, null, null, null, null, 'Loja QR', 'J',
     '11444777000161', '01', '+5565999887766', '00020126330014br.gov.bcb.pix0111119999887766', '60701190'))
  x(t, m, f, tc, b, ag, dag, cc, dcc, v, vd, dcb, fv, cl, rs, tp, doc, tch, ch, qr, ispb);

insert into orbek_fin.pagamento_eletronico (sequencial_pagamento, numero_pagamento, codigo_empresa, sequencial_conta_corrente,
                                            data_pagamento, tipo, situacao, nome_arquivo, remessa_pix)
values (9961, 961, 1, 8104, localtimestamp(0)::date, 'E', 'A', null, 0),
       (9962, 962, 1, 8102, localtimestamp(0)::date, 'E', 'A', null, 0);

insert into orbek_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_pagamento, sequencial_titulo_pagar,
                                                 id_titulo_pagar_modalidade)
select t, case when t <= 9962 then 9961 else 9962 end, t, t from generate_series(9961, 9965) t;

insert into orbek_fin.item_pagamento_transferencia (id_item_pagamento_transf, sequencial_pagamento, sequencial_conta_destino,
                                                    valor, documento, complemento, tipo_documento, modalidade_pagamento,
                                                    finalidade_doc, tipo_conta)
values (9961, 9961, 7202, 2000.00, 'TRF 9961', 'Suprimento filial', '01', '01', '50', 'CC'),
       (9962, 9962, 7202, 750.00, 'TRF 9962', 'Suprimento filial', '01', '01', '20', 'CC');
