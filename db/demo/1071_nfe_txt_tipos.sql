-- Company 124's notes of the remaining kinds of the text-fed NF-e emitter.
-- Return to the supplier (kind "DE"): outgoing note 124301 gives back part of the supplier's note
-- 55020 (entry note 124120, its access key issued by the supplier) and of its paper note 880
-- (entry note 124121, series 2, without key).
insert into orbek_ven.entidade (id_entidade, codigo_entidade, nome, ativa, cpf_cnpj, tipo_entidade, uf, inscricao_estadual, bairro, cep,
                                codigo_cidade, endereco, numero, cidade, telefone)
values (124030, 124030, 'EMBALAGENS DO CERRADO LTDA', 1, '44555666000103', 'J', 'MT', '134445556', 'CENTRO', '78098124', 124001,
        'RUA DAS CAIXAS', '300', 'CUIABÁ', '65 3222-0300')
on conflict do nothing;
insert into orbek_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social, tipo_pessoa, cgc, endereco, numero, bairro, cidade, cep,
                                  uf, inscricao_estadual, telefone)
values (124020, 124030, 'EMBALAGENS DO CERRADO LTDA', 'J', '44.555.666/0001-03', 'RUA DAS CAIXAS', '300', 'CENTRO', 'CUIABÁ',
        '78098-124', 'MT', '13.444.555-6', '(65) 3222-0300')
on conflict do nothing;
insert into orbek_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada, serie, data_emissao, data_entrada,
                                    valor_total, total_produtos, tipo_frete, uf, chave_acesso_nfe)
select 124120, 124, 124020, 55020, '1', timestamp '2026-12-10', timestamp '2026-12-11', 3000.00, 3000.00, 'C', 'MT',
       k || orbek.digito_chave_acesso(k)
  from (select '51' || '2612' || '44555666000103' || '55' || '001' || '000055020' || '1' || '00055020' as k) x
on conflict do nothing;
insert into orbek_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada, serie, data_emissao, data_entrada,
                                    valor_total, total_produtos, tipo_frete, uf)
values (124121, 124, 124020, 880, '2', timestamp '2026-11-20', timestamp '2026-11-21', 150.00, 150.00, 'C', 'MT')
on conflict do nothing;
insert into orbek_mat.nota_saida (sequencial_nota_saida, codigo_empresa, nota_saida, serie, especie, situacao, origem, data_emissao,
                                  data_saida, valor_total, codigo_fornecedor, total_produtos, frete, despesas_acessorias, tipo_frete,
                                  quantidade_volumes, especie_volumes, peso_bruto, peso_liquido, placa_veiculo, uf_placa,
                                  observacoes_corpo, observacoes_adicionais, id_nota_fiscal)
values (124301, 124, 7301, '1', 'NFE', 'N', 'D', timestamp '2026-12-19', timestamp '2026-12-19', 600.00, 124020, 600.00, 0, 0, 'C',
        1, 'CAIXA', 40, 38, 'QBX-1243', 'MT', 'Devolução de embalagens avariadas', 'Ref. NF 55020', 124301)
on conflict do nothing;
insert into orbek_mat.item_nota_servico (sequencial_item_nota_servico, sequencial_nota_saida, descricao, quantidade, valor_unitario,
                                         valor_total, peso, codigo_unidade_medida, codigo_natureza_operacao, codigo_produto,
                                         situacao_tributaria_icms, situacao_tributaria_pis, situacao_tributaria_cofins, codigo_ncm)
values (124301, 124301, 'CAIXA DE PAPELÃO ONDULADO', 200, 3.00, 600.00, 40, 'UN', 5202, 'CX-40', '041', '07', '07', '4819.10.00')
on conflict do nothing;
insert into orbek_fis.tributacao_saida (sequencial_tributacao_saida, sequencial_nota_saida, codigo_tipo_imposto, base_calculo, aliquota,
                                        valor_imposto, codigo_tipo_tributacao, imposto_debitado, codigo_natureza_operacao)
values (124301, 124301, 1, 0, 0, 0, 2, 0, 5202) on conflict do nothing;
insert into orbek_mat.nota_devolucao (sequencial_nota_devolucao, sequencial_nota_saida) values (124301, 124301) on conflict do nothing;
insert into orbek_mat.entrada_nota_devolucao (sequencial_nota_devolucao, sequencial_nota_entrada) values (124301, 124120), (124301, 124121)
on conflict do nothing;

-- Supply entry (kind "ES"): entry note 124401 the plant issues for the supplier's packaging, in
-- category 124001, two entry items of 10 and 5 units with their fiscal lines.
insert into orbek_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, nota_complemento)
values (124001, 'ENTRADA DE SUPRIMENTOS', 0) on conflict do nothing;
insert into orbek_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada, serie, data_emissao, data_entrada,
                                    valor_total, total_produtos, descontos, tipo_frete, uf, sequencial_categoria_entrada, especie_volumes,
                                    peso_bruto, peso_liquido, observacoes, observacoes_adicionais, id_nota_fiscal)
values (124401, 124, 124020, 8401, '1', timestamp '2026-12-19', timestamp '2026-12-19', 425.00, 425.00, 0, 'F', 'MT', 124001, 'FARDO',
        52, 50, 'Entrada por nota do emitente', 'Material de embalagem', 124401)
on conflict do nothing;
insert into orbek_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada, codigo_material, quantidade) values
  (124401, 124401, 124401, 10), (124402, 124401, 124402, 5)
on conflict do nothing;
insert into orbek_mat.item_entrada_fiscal (id_item_entrada, descricao, valor_unitario, peso, codigo_unidade_medida, codigo_natureza_operacao,
                                           codigo_produto, situacao_tributaria_icms, situacao_tributaria_pis, situacao_tributaria_cofins,
                                           codigo_ncm) values
  (124401, 'FILME STRETCH', 30.00, 30, 'RL', 1102, 'FILME', '090', '99', '99', '3920.10.99'),
  (124402, 'FITA ADESIVA', 25.00, 5, 'KG', 1102, null, '041', '07', '07', '3919.10.00')
on conflict do nothing;
insert into orbek_mat.tributacao_entrada (id_tributacao_entrada, sequencial_nota_entrada, tipo_imposto, tipo_tributacao, codigo_tipo_imposto,
                                          base_calculo, aliquota, imposto_creditado, codigo_natureza_operacao)
values (124401, 124401, 1, 2, 1, 0, 0, 0, 1102) on conflict do nothing;

-- Cooperative member's entry (kind "EC"): entry note 124501 of the rancher 124010 from property
-- 124011, which has a CNPJ of its own.
insert into orbek_pec.propriedade_rural (id_propriedade_rural, id_entidade, descricao, cep, endereco, numero, inscricao_produtor, uf, cidade,
                                         cnpj_propriedade)
values (124011, 124010, 'FAZENDA COOPERADA', '78125-124', 'ESTRADA DA COOPERATIVA KM 3', 'SN', '13.999.777-2', 'MT', 'VÁRZEA GRANDE',
        '66.777.888/0001-91')
on conflict do nothing;
insert into orbek_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada, serie, data_emissao, data_entrada,
                                    valor_total, total_produtos, descontos, tipo_frete, uf, sequencial_categoria_entrada, id_propriedade_rural,
                                    observacoes_adicionais, id_nota_fiscal)
values (124501, 124, 124010, 8501, '1', timestamp '2026-12-19', timestamp '2026-12-19', 1200.00, 1200.00, 0, 'C', 'MT', 124001, 124011,
        'Entrega de cooperado', 124501)
on conflict do nothing;
insert into orbek_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada, codigo_material, quantidade)
values (124501, 124501, 124501, 600) on conflict do nothing;
insert into orbek_mat.item_entrada_fiscal (id_item_entrada, descricao, valor_unitario, peso, codigo_unidade_medida, codigo_natureza_operacao,
                                           situacao_tributaria_icms, situacao_tributaria_pis, situacao_tributaria_cofins, codigo_ncm)
values (124501, 'MILHO EM GRÃO', 2.00, 600, 'KG', 1101, '041', '07', '07', '1005.90.10') on conflict do nothing;
insert into orbek_mat.tributacao_entrada (id_tributacao_entrada, sequencial_nota_entrada, tipo_imposto, tipo_tributacao, codigo_tipo_imposto,
                                          base_calculo, aliquota, imposto_creditado, codigo_natureza_operacao)
values (124501, 124501, 1, 2, 1, 0, 0, 0, 1101) on conflict do nothing;

-- Customer's return (kind "DS"): entry note 124601 on which customer 124001 gives back part of the
-- invoiced note 7001 (outgoing note 124001), one item of 12 boxes.
insert into orbek_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada, serie, data_emissao, data_entrada,
                                    valor_total, total_produtos, descontos, tipo_frete, uf, observacoes_adicionais, id_nota_fiscal)
values (124601, 124, null, 8601, '1', timestamp '2026-12-19', timestamp '2026-12-19', 240.00, 240.00, 0, 'C', 'MT',
        'Devolução parcial por avaria', 124601)
on conflict do nothing;
insert into orbek_ven.devolucao_cliente (sequencial_devolucao_cliente, codigo_cliente, sequencial_nota_entrada, data_devolucao)
values (124601, 124001, 124601, timestamp '2026-12-19') on conflict do nothing;
insert into orbek_ven.devolucao_cliente_nota (sequencial_devolucao_cliente, sequencial_nota_saida) values (124601, 124001)
on conflict do nothing;
insert into orbek_ven.devolucao_cliente_item (id_devolucao_cliente_item, sequencial_devolucao_cliente, quantidade, descricao, valor_unitario,
                                              peso, codigo_unidade_medida, codigo_natureza_operacao, codigo_produto,
                                              situacao_tributaria_icms, situacao_tributaria_pis, situacao_tributaria_cofins, codigo_ncm)
values (124601, 124601, 12, 'CARNE BOVINA DESOSSADA', 20.00, 12, 'CX', 1202, 'CARNE-CX', '041', '07', '07', '0201.30.00')
on conflict do nothing;
insert into orbek_mat.tributacao_entrada (id_tributacao_entrada, sequencial_nota_entrada, tipo_imposto, tipo_tributacao, codigo_tipo_imposto,
                                          base_calculo, aliquota, imposto_creditado, codigo_natureza_operacao)
values (124601, 124601, 1, 2, 1, 0, 0, 0, 1202) on conflict do nothing;
