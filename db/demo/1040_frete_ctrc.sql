-- Road freight bills of companies 1 and 2, which share their numbering (controla_ctrc_empresa 0):
-- bills 1 to 6 in every situation, a vehicle with its RNTRC, two cargo natures, a price and a trip.
update orbek_ven.parametros set controla_ctrc_empresa = 0, utiliza_cte = 0, identificacao_ambiente_cte = 2,
                                serie_cte = '1', observacao_ctrc = 'Transporte de cargas próprias'
 where codigo_empresa in (1, 2);

insert into orbek_pec.natureza_carga (id_natureza_carga, descricao, inclui_titulo_pagar) values
  (1, 'CARNE RESFRIADA', 0), (2, 'SEBO BOVINO', 1);
insert into orbek_pec.preco_frete (id_preco_frete, codigo_empresa, descricao, valor_frete, valor_pedagio) values
  (1, 1, 'Cuiabá - Rondonópolis', 1850.00, 96.40);
insert into orbek_fro.equipamento (codigo_equipamento, placa, tipo_rodado, descricao, marca, rntrc) values
  (1520, 'QBV1A52', '03', 'CAVALO MECÂNICO', 'SCANIA', '045123789')
on conflict (codigo_equipamento) do nothing;
insert into orbek_mat.natureza_operacao (tipo_natureza, codigo_natureza_operacao, descricao, nome, operacao) values
  ('DS', 5352, 'Prestação de serviço de transporte a estabelecimento industrial',
   'Prestação de serviço de transporte a estabelecimento industrial', 'S'),
  ('FS', 6352, 'Prestação de serviço de transporte a estabelecimento industrial - fora do estado',
   'Prestação de serviço de transporte a estabelecimento industrial - fora do estado', 'S')
on conflict do nothing;

insert into orbek_pec.frete_ctrc (id_frete_ctrc, codigo_empresa, numero_ctrc, serie, data_emissao, situacao, liberado,
  situacao_cte, tipo_conhecimento, tipo_frete, tipo_servico, tipo_viagem, quempaga, tipo_preco, id_entidade_remetente,
  id_entidade_destinatario, id_cidade_coleta, id_cidade_entrega, id_natureza_carga, nota_propria, codigo_veiculo, placa,
  uf_placa, peso_frete, valor_subtotal, valor_sec_cat, valor_despesas, valor_pedagio, valor_outros, base_calculo,
  aliquota, valor_icms, situacao_tributacao_icms, valor_total, codigo_natureza_operacao, codigo_frete,
  propriedade_rural_remetente, propriedade_rural_destinatario)
values
  (15201, 1, 1, 'U', date '2026-12-01', 'P', 0, 'D', 'N', 'P', 0, 'I', 0, 3, 1003, 1005, 5103403, 5107602, 2, 1, 1520,
   'QBV1A52', 'MT', 18000, 1850, 0, 0, 96.40, 0, 1946.40, 12, 233.57, '000', 1946.40, 5352, 0, 0, 0),
  (15202, 1, 2, 'U', date '2026-12-02', 'I', 0, 'D', 'N', 'P', 0, 'I', 1, 1, 1003, 1005, 5103403, 5107602, 1, 1, 1520,
   'QBV1A52', 'MT', 21000, 2100, 0, 0, 96.40, 0, 2196.40, 12, 263.57, '000', 2196.40, 5352, 0, 0, 0),
  (15203, 1, 3, 'U', date '2026-12-03', 'C', 0, 'D', 'N', 'P', 0, 'I', 0, 1, 1003, 1005, 5103403, 5107602, 1, 1, 1520,
   'QBV1A52', 'MT', 9500, 950, 0, 0, 0, 0, 950, 12, 114, '000', 950, 5352, 0, 0, 0),
  (15204, 2, 4, 'U', date '2026-12-04', 'P', 0, 'D', 'N', 'P', 0, 'I', 0, 3, 1005, 1003, 5107602, 5103403, 2, 1, 1520,
   'QBV1A52', 'MT', 12000, 1200, 0, 0, 0, 0, 1200, 12, 144, '000', 1200, 5352, 0, 0, 0),
  (15205, 2, 5, 'U', date '2026-12-05', 'I', 0, 'D', 'N', 'P', 0, 'I', 3, 1, 1005, 1003, 5107602, 5103403, 1, 1, 1520,
   'QBV1A52', 'MT', 15000, 1500, 0, 0, 0, 0, 1500, 12, 180, '000', 1500, 5352, 0, 0, 0),
  (15206, 2, 6, 'U', date '2026-12-06', 'C', 0, 'D', 'N', 'P', 0, 'V', 0, 1, 1005, 1003, 5107602, 5103403, 1, 1, 1520,
   'QBV1A52', 'MT', 8000, 800, 0, 0, 0, 0, 800, 12, 96, '000', 800, 5352, 0, 0, 0);
select setval('orbek_pec.sq_frete_ctrc', 15300);

insert into orbek_pec.frete_ctrc_nota (id_frete_ctrc_nota, id_frete_ctrc, modelo_nf, nota_fiscal_propria,
                                       numero_documento, serie, data_emissao, chave_acesso_nfe, valor_produtos, valor_total_nf)
values
  (15201, 15201, '55', 0, 880101, '1', date '2026-12-01', '51261211222333000144550010008801011000000012', 96000.00, 96000.00),
  (15202, 15202, '55', 0, 880102, '1', date '2026-12-02', '51261211222333000144550010008801021000000013', 120500.00, 120500.00);
