-- Company 124 hands its notes to a text-fed NF-e emitter (emitter type 2, homologation): three
-- invoiced notes of loading list 124001 (kind "F"; note 124003 to a foreign customer, note
-- 124002 without titles) and the entry note 124101 of a rancher's settlement (kind "FE") with
-- producer notes 101 and 102.
insert into orbek_fin.cidade (codigo_cidade, codigo, nome, uf, codigo_municipio_ibge) values
  (124001, 124001, 'CUIABÁ', 'MT', '5103403'),
  (124002, 124002, 'VÁRZEA GRANDE', 'MT', '5108402')
on conflict do nothing;
insert into orbek_fin.cep (cep, codigo_cidade, logradouro, bairro) values
  ('78098124', 124001, 'AVENIDA DAS TORRES', 'DISTRITO INDUSTRIAL'),
  ('78125124', 124002, 'RUA DO GADO', 'CENTRO')
on conflict do nothing;
insert into orbek_fis.empresa (codigo_empresa, razao_social, nome_fantasia, cgc, inscricao_estadual, endereco, numero, bairro,
                               municipio, uf, cep, telefone, tipo_pessoa, sif, codigo_cidade, codigo_indice)
values (124, 'Frigorífico Demonstração TXT Ltda', 'Frigo TXT', '11.222.333/0001-81', '13.123.456-7', 'AVENIDA DAS TORRES', '1240',
        'DISTRITO INDUSTRIAL', 'CUIABÁ', 'MT', '78098-124', '(65) 3321-1240', 'J', '1240', 124001, 1)
on conflict do nothing;
insert into orbek_ven.parametros (codigo_empresa, utiliza_nfe, identificacao_ambiente_nfe, tipo_emissor, versao_xml_nfe,
                                  versao_processo_emissao_nfe, pasta_destino_nfe, ip_nfe, porta_nfe, imprime_danfe_conferencia,
                                  exibe_valor_frete_nfe, exibe_peso_nfe_saida, exibe_peso_nfe_entrada, casa_decimal_peso_nfe)
values (124, 1, 2, 2, '4.00', 'ORBEK 1.0', '/tmp', '127.0.0.1', 8080, 0, 1, 1, 1, 3)
on conflict do nothing;
insert into orbek_ven.produtor_mercadoria_nfe (cnpj_emitente, nome_produtor) values ('11222333000181', null) on conflict do nothing;
insert into orbek_fis.pais (id_pais, codigo_pais, nome) values (124001, 1600, 'China') on conflict do nothing;

insert into orbek_ven.entidade (id_entidade, codigo_entidade, nome, ativa, cpf_cnpj, tipo_entidade, uf, inscricao_estadual,
                                bairro, cep, codigo_cidade, endereco, numero, cidade, telefone) values
  (124001, 124001, 'CASA DE CARNES SÃO JOSÉ LTDA', 1, '22333444000172', 'J', 'MT', '131234567', 'CENTRO', '78125124', 124002,
   'RUA DO GADO', '55', 'VÁRZEA GRANDE', '65 3344-5566'),
  (124002, 124002, 'BEIJING MEAT IMPORT CO', 1, null, 'E', 'EX', null, null, null, null, 'CHANG AN AVENUE', '8', 'BEIJING', null),
  (124010, 124010, 'JOÃO PECUARISTA DA SILVA', 1, '12345678909', 'F', 'MT', '131112223', 'ZONA RURAL', '78125124', 124002,
   'ESTRADA DA FAZENDA', 'SN', 'VÁRZEA GRANDE', '65 99999-1240'),
  (124020, 124020, 'TRANSPORTES BOI LTDA', 1, '33444555000163', 'J', 'MT', '132223334', 'CENTRO', '78098124', 124001,
   'RUA DOS CAMINHÕES', '7', 'CUIABÁ', '65 3333-4444')
on conflict do nothing;
insert into orbek_fin.cliente (codigo_cliente, nome_cliente, uf, cgc, inscricao_estadual, tipo_pessoa, id_entidade, cep, endereco,
                               numero, bairro, cidade, codigo_cidade, telefone, id_pais_cliente) values
  (124001, 'CASA DE CARNES SÃO JOSÉ LTDA', 'MT', '22.333.444/0001-72', '13.123.456-7', 'J', 124001, '78125-124', 'RUA DO GADO',
   '55', 'CENTRO', 'VÁRZEA GRANDE', 124002, '(65) 3344-5566', null),
  (124002, 'BEIJING MEAT IMPORT CO', 'EX', null, null, 'E', 124002, null, 'CHANG AN AVENUE', '8', null, 'BEIJING', null, null, 124001)
on conflict do nothing;
insert into orbek_ven.transportadora (sequencial_transportadora, codigo_transportadora, razao_social, id_entidade, endereco, cgc, uf, cidade)
values (124001, 124001, 'TRANSPORTES BOI LTDA', 124020, 'RUA DOS CAMINHÕES', '33444555000163', 'MT', 'CUIABÁ')
on conflict do nothing;
insert into orbek_ven.categoria_pedido (sequencial_categoria_pedido, descricao, ativa, gera_doc_sem_validade_fiscal)
values (124001, 'VENDA DE CARNES', 1, 0) on conflict do nothing;
insert into orbek_ven.condicao_pagamento (sequencial_condicao_pagamento, codigo_condicao_pagamento, descricao, dias, tipo_condicao)
values (124001, '28', '28 DIAS', 28, 1) on conflict do nothing;
insert into orbek_ven.romaneio (sequencial_romaneio, codigo_empresa, data, data_saida, placa_veiculo, numero_lacre, sequencial_transportadora)
values (124001, 124, timestamp '2026-12-18 08:00', timestamp '2026-12-18 18:00', 'QBX-1240', 'L124001', 124001)
on conflict do nothing;
insert into orbek_ven.pedido (sequencial_pedido, codigo_cliente, numero_pedido, codigo_empresa, data_emissao, situacao,
                              sequencial_categoria_pedido, sequencial_condicao_pagamento, ordem_carregamento, sequencial_romaneio) values
  (124001, 124001, 'P-124001', 124, timestamp '2026-12-15', 'F', 124001, 124001, 1, 124001),
  (124002, 124001, 'P-124002', 124, timestamp '2026-12-15', 'F', 124001, 124001, 2, 124001),
  (124003, 124002, 'P-124003', 124, timestamp '2026-12-15', 'F', 124001, 124001, 3, 124001)
on conflict do nothing;
insert into orbek_fis.classificacao_fiscal (id_classificacao_fiscal, codigo_ncm, descricao)
values (124001, '0201.30.00', 'CARNES DESOSSADAS DE BOVINO, FRESCAS OU REFRIGERADAS'),
       (124002, '0202.30.00', 'CARNES DESOSSADAS DE BOVINO, CONGELADAS'), (124003, '0102.29.90', 'BOVINOS VIVOS')
on conflict do nothing;
insert into orbek_ven.produto (sequencial_produto, codigo_produto, descricao, unidade_medida, id_classificacao_fiscal)
values (124001, '124001', 'CONTRAFILÉ BOVINO RESFRIADO', 'KG', 124001), (124002, '124002', 'PICANHA BOVINA CONGELADA', 'KG', 124002)
on conflict do nothing;

insert into orbek_mat.nota_saida (sequencial_nota_saida, codigo_empresa, nota_saida, serie, especie, situacao, sequencial_categoria_pedido,
                                  data_emissao, data_saida, valor_total, sequencial_romaneio, codigo_cliente, sequencial_pedido,
                                  total_produtos, desconto_valor, frete, despesas_acessorias, tipo_frete, sequencial_transportadora,
                                  quantidade_volumes, especie_volumes, marca, peso_bruto, peso_liquido, uf_placa, valor_ipi,
                                  observacoes, observacoes_corpo, observacoes_adicionais) values
  (124001, 124, 7001, '1', 'NFE', 'N', 124001, timestamp '2026-12-18', timestamp '2026-12-18', 2400.00, 124001, 124001, 124001,
   2400.00, 0, 0, 0, 'C', 124001, 20, 'CAIXA', 'FRIGO TXT', 410.5, 400.25, 'MT', 0,
   'Nota de demonstração', 'Produto sob inspeção', 'Conservar resfriado'),
  (124002, 124, 7002, '1', 'NFE', 'N', 124001, timestamp '2026-12-18', timestamp '2026-12-18', 1200.00, 124001, 124001, 124002,
   1200.00, 0, 0, 0, 'C', 124001, 10, 'CAIXA', 'FRIGO TXT', 205.0, 200.0, 'MT', 0, null, null, null),
  (124003, 124, 7003, '1', 'NFE', 'N', 124001, timestamp '2026-12-18', timestamp '2026-12-18', 3000.00, 124001, 124002, 124003,
   3000.00, 0, 0, 0, 'F', null, 30, 'CAIXA', 'FRIGO TXT', 620.0, 600.0, 'MT', 0, null, 'Exportação', null)
on conflict do nothing;
insert into orbek_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, sequencial_produto, quantidade, valor_unitario,
                                          tipo_unidade_medida, desconto, peso, codigo_natureza_operacao, aliquota_icms, aliquota_reducao,
                                          nf_unidade, nf_cst_icms, nf_base_icms, nf_valor_icms,
                                          nf_cst_pis, nf_base_pis, nf_aliquota_pis, nf_valor_pis,
                                          nf_cst_cofins, nf_base_cofins, nf_aliquota_cofins, nf_valor_cofins) values
  (124001, 124001, 124001, 100, 12.00, 'P', 0, 100, 5101, 12, 0, 'KG', '000', 1200.00, 144.00, '01', 1200.00, 1.65, 19.80,
   '01', 1200.00, 7.60, 91.20),
  (124002, 124001, 124002, 100, 12.00, 'P', 0, 100, 5101, 0, 0, 'KG', '060', 0, 0, '07', 0, 0, 0, '07', 0, 0, 0),
  (124003, 124002, 124001, 100, 12.00, 'P', 0, 100, 5101, 12, 0, 'KG', '000', 1200.00, 144.00, '07', 0, 0, 0, '07', 0, 0, 0),
  (124004, 124003, 124002, 150, 20.00, 'P', 0, 150, 7101, 0, 0, 'KG', '041', 0, 0, '08', 0, 0, 0, '08', 0, 0, 0)
on conflict do nothing;
update orbek_ven.item_saida_produto set nf_modalidade_bc_st = '4', nf_base_icms_st = 500.00, nf_aliquota_icms_st = 12, nf_valor_icms_st = 60.00
 where id_item_saida_produto = 124002;
insert into orbek_fis.tributacao_saida (sequencial_tributacao_saida, sequencial_nota_saida, codigo_tipo_imposto, base_calculo, aliquota,
                                        valor_imposto, codigo_tipo_tributacao, imposto_debitado, codigo_natureza_operacao) values
  (124001, 124001, 1, 1200.00, 12, 144.00, 1, 144.00, 5101),
  (124002, 124001, 3, 1200.00, 1.65, 19.80, 1, 19.80, 5101),
  (124003, 124001, 4, 1200.00, 7.60, 91.20, 1, 91.20, 5101),
  (124004, 124002, 1, 1200.00, 12, 144.00, 1, 144.00, 5101),
  (124005, 124003, 1, 0, 0, 0, 2, 0, 7101)
on conflict do nothing;
insert into orbek_fin.titulo_receber (sequencial_titulo_receber, sequencial_nota_saida, codigo_empresa, codigo_cliente, numero_titulo,
                                      data_emissao, data_vencimento_original, data_vencimento, valor, desconto, origem) values
  (124001, 124001, 124, 124001, '7001/1', timestamp '2026-12-18', timestamp '2027-01-15', timestamp '2027-01-15', 1200.00, 0, 'F'),
  (124002, 124001, 124, 124001, '7001/2', timestamp '2026-12-18', timestamp '2027-02-15', timestamp '2027-02-15', 1200.00, 0, 'F')
on conflict do nothing;
insert into orbek_fin.relacionamento_titulo_receber (id_relacionamento_titulo_receb, sequencial_titulo_receber, sequencial_nota_saida)
values (124001, 124001, 124001), (124002, 124002, 124001) on conflict do nothing;

-- The rancher's entry note (kind "FE").
insert into orbek_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social, tipo_pessoa, cgc, endereco, bairro, cidade, cep, uf)
values (124010, 124010, 'JOÃO PECUARISTA DA SILVA', 'F', '12345678909', 'ESTRADA DA FAZENDA', 'ZONA RURAL', 'VÁRZEA GRANDE', '78125124', 'MT')
on conflict do nothing;
insert into orbek_pec.pecuarista (id_entidade, cpf_cnpj, possui_cnpj, destaca_funrural) values (124010, '123.456.789-09', 0, 0)
on conflict do nothing;
insert into orbek_pec.propriedade_rural (id_propriedade_rural, id_entidade, descricao, cep, endereco, numero, inscricao_produtor, uf, cidade)
values (124010, 124010, 'FAZENDA BOA VISTA', '78125-124', 'ESTRADA DA FAZENDA KM 12', 'SN', '13.999.888-1', 'MT', 'VÁRZEA GRANDE')
on conflict do nothing;
insert into orbek_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, situacao, data_compra, id_entidade_proprietario, id_propriedade_rural)
values (124010, 124, 'A', timestamp '2026-12-10', 124010, 124010) on conflict do nothing;
insert into orbek_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada, serie, data_emissao, data_entrada,
                                    valor_total, id_ordem_compra_gado, id_propriedade_rural, total_produtos, descontos, tipo_frete, uf,
                                    observacoes_adicionais)
values (124101, 124, 124010, 8101, '1', timestamp '2026-12-18', timestamp '2026-12-18', 45000.00, 124010, 124010, 45000.00, 0, 'C', 'MT',
        'Gado para abate')
on conflict do nothing;
insert into orbek_pec.grupo_especie (id_grupo_especie, descricao, id_classificacao_fiscal) values (124001, 'BOVINOS', 124003)
on conflict do nothing;
insert into orbek_pec.especie_gado (id_especie_gado, descricao, sexo, ativo, id_grupo_especie) values (124001, 'BOI GORDO', 'M', 1, 124001)
on conflict do nothing;
insert into orbek_pec.item_especie_nota (id_item_especie_nota, sequencial_nota_entrada, id_especie_gado, quantidade, valor_unitario, valor_total,
                                         aliquota_icms, codigo_situacao_tributaria, codigo_unidade_medida, situacao_tributaria_pis,
                                         situacao_tributaria_cofins)
values (124101, 124101, 124001, 15, 3000.00, 45000.00, 0, '041', 'CB', '07', '07') on conflict do nothing;
insert into orbek_mat.tributacao_entrada (id_tributacao_entrada, sequencial_nota_entrada, tipo_imposto, tipo_tributacao, codigo_tipo_imposto, base_calculo,
                                          aliquota, imposto_creditado, codigo_natureza_operacao)
values (124101, 124101, 1, 1, 1, 0, 0, 0, 1101) on conflict do nothing;
insert into orbek_pec.nota_fiscal_produtor (id_nota_fiscal_produtor, id_ordem_compra_gado, id_entidade, id_propriedade_rural,
                                            numero_nota_fiscal_produtor, serie, data_emissao, quantidade, valor_total) values
  (124101, 124010, 124010, 124010, 101, '1', timestamp '2026-12-16', 8, 24000.00),
  (124102, 124010, 124010, 124010, 102, '1', timestamp '2026-12-17', 7, 21000.00)
on conflict do nothing;
insert into orbek_pec.item_nota_fiscal_produtor (id_item_nota_fiscal_produtor, id_nota_fiscal_produtor, id_especie_gado, quantidade,
                                                 valor_unitario, valor_total) values
  (124101, 124101, 124001, 8, 3000.00, 24000.00),
  (124102, 124102, 124001, 7, 3000.00, 21000.00)
on conflict do nothing;

-- Stand-alone notes (kind "A"): note 124201 of two service items with a discount line, and note
-- 124202 complementing it (category 124002, a complement), which refers to its access key.
insert into orbek_ven.categoria_pedido (sequencial_categoria_pedido, descricao, ativa, nota_complemento, permite_nota_avulsa)
values (124002, 'COMPLEMENTO DE PREÇO', 1, 1, 1) on conflict do nothing;
insert into orbek_mat.nota_saida (sequencial_nota_saida, codigo_empresa, nota_saida, serie, especie, situacao, origem,
                                  sequencial_categoria_pedido, data_emissao, data_saida, valor_total, codigo_cliente,
                                  sequencial_condicao_pagamento, total_produtos, frete, despesas_acessorias, tipo_frete,
                                  quantidade_volumes, especie_volumes, peso_bruto, peso_liquido, placa_veiculo, uf_placa,
                                  observacoes_corpo, observacoes_adicionais, id_nota_fiscal, id_nota_fiscal_referencia) values
  (124201, 124, 7201, '1', 'NFE', 'N', 'A', 124001, timestamp '2026-12-18', timestamp '2026-12-18', 950.00, 124001, 124001,
   1000.00, 0, 0, 'C', 2, 'FARDO', 120, 118, 'QBX-1241', 'MT', 'Venda de couro', 'Retirado pelo cliente', 124201, null),
  (124202, 124, 7202, '1', 'NFE', 'N', 'A', 124002, timestamp '2026-12-19', timestamp '2026-12-19', 50.00, 124001, 124001,
   50.00, 0, 0, 'C', 0, null, 0, 0, null, null, null, null, 124202, 124201)
on conflict do nothing;
insert into orbek_nfe.nota_fiscal (id_nota_fiscal, situacao, sequencial_nota, tipo_documento, chave_acesso, numero_documento, modelo,
                                   codigo_empresa, serie, data_emissao)
select 124201, 'A', 124201, 'S', orbek_mat.chave_acesso_nfe(124201, 'S'), 7201, '55', 124, '1', timestamp '2026-12-18'
on conflict do nothing;
insert into orbek_mat.item_nota_servico (sequencial_item_nota_servico, sequencial_nota_saida, descricao, quantidade, valor_unitario,
                                         valor_total, peso, codigo_unidade_medida, codigo_natureza_operacao, codigo_produto,
                                         situacao_tributaria_icms, situacao_tributaria_pis, situacao_tributaria_cofins, codigo_ncm) values
  (124201, 124201, 'COURO BOVINO SALGADO', 10, 80.00, 800.00, 100, 'UN', 5101, 'COURO', '041', '07', '07', '4101.20.10'),
  (124202, 124201, 'SEBO BOVINO', 200, 1.00, 200.00, 200, 'KG', 5101, null, '041', '07', '07', '1502.10.19'),
  (124203, 124202, 'COMPLEMENTO DE PREÇO DO COURO', 1, 50.00, 50.00, 0, 'UN', 5101, null, '041', '07', '07', '4101.20.10')
on conflict do nothing;
insert into orbek_mat.nota_saida_desconto (id_nota_saida_desconto, sequencial_nota_saida, tipo, valor)
values (124201, 124201, 'CO', 50.00) on conflict do nothing;
insert into orbek_fis.tributacao_saida (sequencial_tributacao_saida, sequencial_nota_saida, codigo_tipo_imposto, base_calculo, aliquota,
                                        valor_imposto, codigo_tipo_tributacao, imposto_debitado, codigo_natureza_operacao) values
  (124201, 124201, 1, 0, 0, 0, 2, 0, 5101),
  (124202, 124202, 1, 0, 0, 0, 2, 0, 5101)
on conflict do nothing;
