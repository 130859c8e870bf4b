-- Export links of stand-alone note items: the export category links to incoming notes bought for
-- indirect export and to lot-formation remittances; an incoming note of 500 units of carcass meat
-- bought for export (nature 1501), an authorised remittance of 300 units (nature 5505), a place and
-- a cost object for moved assets.
update orbek_ven.categoria_pedido set venda_exportacao_indireta = 1, venda_exportacao_lote = 1
 where sequencial_categoria_pedido = 12007;

insert into orbek_mat.natureza_operacao (tipo_natureza, codigo_natureza_operacao, descricao, nome, operacao,
  remessa_formacao_lote) values
  ('DE', 1501, 'Entrada para exportação', 'Entrada de mercadoria com fim específico de exportação', 'E', 0),
  ('DE', 5505, 'Remessa formação de lote', 'Remessa para formação de lote de exportação', 'S', 1)
on conflict do nothing;

insert into orbek_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada, serie,
  especie, data_emissao, data_entrada, valor_total)
values (12051, 1, 3003, 9051, '1', 'NF', date '2026-11-20', date '2026-11-21', 9500)
on conflict do nothing;
insert into orbek_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada, codigo_material, quantidade,
  codigo_natureza_operacao)
values (12051, 12051, 9101, 500, 1501)
on conflict do nothing;

insert into orbek_nfe.nota_fiscal (id_nota_fiscal, situacao, numero_documento, codigo_empresa, serie, especie,
  data_emissao, tipo_documento, origem)
values (12051, 'A', 7051, 1, '1', 'NF', date '2026-11-25', 'S', 'S')
on conflict do nothing;
insert into orbek_nfe.item_nota (id_item_nota, id_nota_fiscal, codigo_produto, sequencial_produto, quantidade, cfop)
values (12051, 12051, 'CARNE01', 9101, 300, '5505')
on conflict do nothing;
insert into orbek_mat.nota_saida (sequencial_nota_saida, origem, codigo_empresa, nota_saida, especie, serie, situacao,
  codigo_cliente, data_emissao, data_saida, id_nota_fiscal)
values (12051, 'F', 1, 7051, 'NF', '1', 'I', 5101, date '2026-11-25', date '2026-11-25', 12051)
on conflict do nothing;

insert into orbek_ger.objeto_custo (codigo_objeto_custo, descricao, ativo) values (12051, 'Filial de Cuiabá', 1)
on conflict do nothing;
insert into orbek_fis.local (id_local, descricao, codigo_objeto_custo) values
  (12051, 'Almoxarifado da filial', 12051), (12052, 'Pátio', null)
on conflict do nothing;
