-- Incoming note dialogs: IPI situations, PIS/COFINS credit bases and types, a supplier with its
-- head office, a service note without electronic invoices (company 2) and an automatic note with
-- them (company 1), and open advance titles of the head office and of the branch.

insert into orbek_fis.situacao_tributaria_ipi (codigo_situacao_tributaria, descricao, codigo_tipo_tributacao) values
  ('00', 'Entrada com recuperação de crédito', 1), ('02', 'Entrada isenta', 2), ('03', 'Entrada não tributada', 3),
  ('49', 'Outras entradas', 3)
on conflict do nothing;

insert into orbek_fis.base_credito_pis_cofins (codigo_credito, descricao) values
  ('1', 'Aquisição de bens para revenda'), ('2', 'Aquisição de bens utilizados como insumo'),
  ('3', 'Aquisição de serviços utilizados como insumo')
on conflict do nothing;

insert into orbek_fis.tipo_credito_pis_cofins (codigo_credito, descricao) values
  ('1', 'Alíquota básica'), ('3', 'Alíquota por unidade de produto'), ('6', 'Presumido da agroindústria')
on conflict do nothing;

-- Agropecuária Serra Azul: head office and its branch, each with its entity.
insert into orbek_ven.entidade (id_entidade, nome, uf, ativa) values
  (1761, 'Agropecuária Serra Azul S/A', 'MT', 1), (1762, 'Agropecuária Serra Azul S/A - Filial Cáceres', 'MT', 1)
on conflict do nothing;
insert into orbek_mat.fornecedor (codigo_fornecedor, razao_social, cgc, cgc_matriz, id_entidade) values
  (3761, 'Agropecuária Serra Azul S/A', '66777888000110', null, 1761),
  (3762, 'Agropecuária Serra Azul S/A - Filial Cáceres', '66777888000201', '66777888000110', 1762)
on conflict do nothing;

-- The branch's service note at company 2 (no electronic invoices) and an automatic note of the head
-- office at company 1 (electronic invoices), with one species item.
insert into orbek_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada, serie,
                                    especie, origem, data_emissao, data_entrada, valor_total, total_produtos, uf,
                                    codigo_indice, situacao)
values (8971, 2, 3762, 8971, '1', 'NF', 'F', current_date - 2, current_date - 1, 3500, 3500, 'MT', 1, 'A'),
       (8972, 1, 3761, 8972, '1', 'NF', 'F', current_date - 2, current_date - 1, 26000, 26000, 'MT', 1, 'A')
on conflict do nothing;

insert into orbek_pec.item_descricao_nota (id_item_descricao_nota, sequencial_nota_entrada, descricao,
                                           codigo_unidade_medida, peso, valor_unitario, quantidade, aliquota_icms,
                                           valor_total_item, codigo_situacao_tributaria, situacao_tributaria_ipi,
                                           codigo_base_credito_piscofins, codigo_tipo_credito_piscofins,
                                           situacao_tributaria_pis, situacao_tributaria_cofins, base_calculo_pis,
                                           base_calculo_cofins, aliquota_percentual_pis, aliquota_percentual_cofins,
                                           cred_presumido_piscofins, valor_pis_nfe, valor_cofins_nfe)
values (8971, 8971, 'Sal mineral para bovinos', 'KG', 1000, 3.5, 40, 0, 3500, '040', '02', '2', '6', '98', '98',
        3500, 3500, 0, 0, 0, 0, 0)
on conflict do nothing;

insert into orbek_pec.item_especie_nota (id_item_especie_nota, sequencial_nota_entrada, id_especie_gado, quantidade,
                                         valor_unitario, valor_total, aliquota_icms, codigo_unidade_medida,
                                         codigo_situacao_tributaria, situacao_tributaria_ipi)
values (8972, 8972, 2, 10, 2600, 26000, 7, 'CB', '000', '49')
on conflict do nothing;

-- Open advances: 8961 of the head office at company 1 (head office of company 2), 8962 of the branch
-- at company 2, 200 of which paid another title.
insert into orbek_fin.titulo_pagar (
  sequencial_titulo_pagar, codigo_empresa, codigo_empresa_local, codigo_fornecedor, numero_titulo, numero_titulo_banco,
  sequencial_especie_titulo, origem, data_emissao, data_vencimento_original, data_vencimento, data_baixa, valor,
  codigo_indice, situacao_aprovacao, valor_pago, multa, mora_diaria, juros_multa, juros_mora, valor_juros, desconto,
  desconto_diario, abatimento, despesas, modalidade_pagamento, codigo_usuario, usuario_criacao)
values
  (8961, 1, 1, 3761, 'ADT 8961', '.', 5, 'A', current_date - 30, current_date - 25, current_date - 25,
   current_date - 25, 1500, 1, 'A', 1500, 0, 0, 0, 0, 0, 0, 0, 0, 0, '00', 0, 'FINANCEIRO'),
  (8962, 2, 2, 3762, 'ADT 8962', '.', 5, 'A', current_date - 20, current_date - 15, current_date - 15,
   current_date - 15, 1200, 1, 'A', 1200, 0, 0, 0, 0, 0, 0, 0, 0, 0, '00', 0, 'FINANCEIRO')
on conflict do nothing;
insert into orbek_fin.pagamento_tit_com_adiantamento (id_pagamento_tit_com_adiantamento, sequencial_titulo_pagar,
                                                      sequencial_titulo_adiantamento, valor_pago, data)
values (8962, 8942, 8962, 200, current_date - 10)
on conflict do nothing;
