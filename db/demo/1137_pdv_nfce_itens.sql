-- The items of the demo coupons still to be sent (113501 and the contingency one 113505): beef
-- cuts of the plant, taxed, and charcoal under substitution, with the operation of the plant's own
-- production; coupon 113501 also gets its cash receipt.
insert into orbek_fis.classificacao_fiscal (id_classificacao_fiscal, codigo_ncm, unidade_tributavel) values
  (113701, '0201.30.00', 'KG'), (113702, '4402.90.00', 'UN')
on conflict do nothing;
insert into orbek_ven.produto (sequencial_produto, codigo_produto, descricao, id_classificacao_fiscal, codigo_barra) values
  (113701, 'PDV-PIC', 'PICANHA BOVINA RESFRIADA', 113701, '7891234567895'),
  (113702, 'PDV-CAR', 'CARVAO VEGETAL 5KG', 113702, null)
on conflict do nothing;
insert into orbek_mat.natureza_operacao (tipo_natureza, codigo_natureza_operacao, descricao) values
  ('DS', 5101, 'Venda de produção')
on conflict do nothing;
insert into orbek_pdv.cupom_item (sequencial_ins, id_cupom, sequencial_produto, codigo_cfop, tipo_natureza,
                                  codigo_natureza_operacao, cest, unidade, quantidade, valor_unitario, valor_bruto,
                                  icms_cst, base_icms, aliquota_icms, valor_icms, pis_cst, cofins_cst,
                                  valor_tributos_aproximados) values
  (113701, 113501, 113701, '5101', 'DS', 5101, null, 'KG', 0.5, 59.80, 29.90, '000', 29.90, 17, 5.08, '07', '07', 5.47),
  (113702, 113501, 113702, '5405', 'DS', 5101, '0600500', 'UN', 1, 16.00, 16.00, '060', 0, 0, 0, '07', '07', 2.93),
  (113703, 113505, 113701, '5101', 'DS', 5101, null, 'KG', 3.846, 59.80, 230.00, '000', 230.00, 17, 39.10, '07', '07',
   42.09)
on conflict do nothing;
insert into orbek_pdv.forma_pagamento (codigo_forma_pagamento, descricao, codigo_sefaz) values (113701, 'DINHEIRO', '01')
on conflict do nothing;
insert into orbek_pdv.cupom_recebimento (sequencial_recebimento, id_cupom, codigo_forma_pagamento, valor, origem) values
  (113701, 113501, 113701, 45.90, 'M')
on conflict do nothing;
