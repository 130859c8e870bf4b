-- Incoming note record: countries and their entry taxes, natures of operation, states and regions,
-- ICMS groups, tax and PIS/COFINS situations, units, payment conditions, and a service note with
-- items.

insert into orbek_fis.pais (id_pais, codigo_pais, nome) values
  (1058, 55, 'Brasil'), (8451, 598, 'Uruguai')
on conflict do nothing;

insert into orbek_fis.tipo_imposto (codigo_tipo_imposto, descricao, entrada, aliquota_padrao) values
  (1, 'ICMS', 1, 0), (2, 'IPI', 1, 0), (5, 'IRRF', 1, 1.5), (6, 'INSS', 1, 0), (11, 'CSLL', 1, 1),
  (20, 'IVA', 1, 22), (21, 'IMEBA', 1, 2.5)
on conflict do nothing;

insert into orbek_fis.pais_tipo_imposto (id_pais, codigo_tipo_imposto) values
  (1058, 1), (1058, 2), (1058, 5), (1058, 6), (1058, 11),
  (8451, 1), (8451, 20), (8451, 21)
on conflict do nothing;

insert into orbek_mat.natureza_operacao (tipo_natureza, codigo_natureza_operacao, descricao, nome, operacao) values
  ('DE', 1101, 'Compra para industrialização', 'Compra para industrialização', 'E'),
  ('FE', 2101, 'Compra para industrialização - fora do estado', 'Compra para industrialização - fora do estado', 'E'),
  ('EI', 3101, 'Compra para industrialização - importação', 'Compra para industrialização - importação', 'E'),
  ('DS', 5101, 'Venda de produção', 'Venda de produção', 'S')
on conflict do nothing;

insert into orbek_mat.estado (uf, nome, codigo_regiao_uf) values
  ('MT', 'Mato Grosso', 'CO'), ('MS', 'Mato Grosso do Sul', 'CO'), ('SP', 'São Paulo', 'SE'), ('EX', 'Exterior', 'EX')
on conflict do nothing;

update orbek_pec.parametros set natureza_dentro_estado = 1101, natureza_fora_estado = 2101;

insert into orbek_fis.situacao_tributaria (codigo_situacao_tributaria, descricao, codigo_tipo_tributacao) values
  ('000', 'Tributada integralmente', 1), ('040', 'Isenta', 2), ('041', 'Não tributada', 3), ('090', 'Outras', 3)
on conflict (codigo_situacao_tributaria) do update set codigo_tipo_tributacao = excluded.codigo_tipo_tributacao;

insert into orbek_ven.item_grupo_icms (id_item_grupo_icms, codigo_natureza_operacao, destino, codigo_situacao_tributaria) values
  (1, 1101, 'CO', '040'), (2, 2101, 'CO', '000'), (3, 2101, 'SE', '000')
on conflict do nothing;

insert into orbek_fis.situacao_tributaria_pis_cofins
  (codigo_situacao_tributaria, descricao, operacao, codigo_tipo_tributacao, tributado_aliquota_zero) values
  ('50', 'Operação com direito a crédito', 'E', 1, 0),
  ('73', 'Operação de aquisição a alíquota zero', 'E', 1, 1),
  ('98', 'Outras operações de entrada', 'E', 2, 0),
  ('01', 'Operação tributável com alíquota básica', 'S', 1, 0)
on conflict do nothing;

insert into orbek_fis.classificacao_fiscal (id_classificacao_fiscal, codigo_ncm, codigo_classificacao, descricao) values
  (8101, '01022990', '0102.29.90', 'Outros bovinos vivos')
on conflict do nothing;

insert into orbek_mat.unidade_medida (codigo_unidade_medida, descricao) values
  ('KG', 'Quilograma'), ('UN', 'Unidade'), ('CB', 'Cabeça')
on conflict do nothing;
update orbek_pec.especie_gado set codigo_unidade_medida = 'CB' where codigo_unidade_medida is null;

insert into orbek_ven.condicao_pagamento (sequencial_condicao_pagamento, codigo_condicao_pagamento, descricao) values
  (1, '30', '30 dias'), (2, '30/60', '30 e 60 dias')
on conflict do nothing;

-- A service note of company 2 for supplier 3002 (state from its property in Cáceres, MT), with a
-- material item in kilograms and one in units.
insert into orbek_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada, serie,
                                    especie, origem, data_emissao, data_entrada, valor_total, total_produtos,
                                    sequencial_categoria_entrada, id_propriedade_rural, uf, codigo_indice, situacao)
values (8901, 2, 3002, 1501, '2', 'NF', 'F', '2026-11-03', '2026-11-04', 1700, 1700, 1, 2002, 'MT', 1, 'A')
on conflict do nothing;
insert into orbek_pec.item_descricao_nota (id_item_descricao_nota, sequencial_nota_entrada, descricao,
                                           codigo_unidade_medida, peso, valor_unitario, quantidade, aliquota_icms,
                                           valor_total_item, codigo_situacao_tributaria, situacao_tributaria_pis)
values (8901, 8901, 'Sal mineral', 'KG', 500, 2, 10, 12, 1000, '000', '98'),
       (8902, 8901, 'Vacina contra aftosa', 'UN', 0, 7, 100, 0, 700, '040', '98')
on conflict do nothing;
