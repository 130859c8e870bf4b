-- Items of stand-alone notes: outgoing natures (one of fuel notes), outgoing IPI situations,
-- materials (a service, a fuel with its ANP code), products, the pauta price table, fixed assets and
-- their write-off types, and one item of the typed demo note 12001.
insert into orbek_mat.natureza_operacao (tipo_natureza, codigo_natureza_operacao, descricao, nome, operacao,
  cfop_combustivel, operacao_st_dief, operacao_st_dief_sem) values
  ('DE', 5102, 'Venda de mercadoria', 'Venda de mercadoria adquirida de terceiros', 'S', 0, null, null),
  ('FE', 6102, 'Venda de mercadoria - fora do estado', 'Venda de mercadoria adquirida - fora do estado', 'S', 0, null, null),
  ('EI', 7102, 'Exportação de mercadoria', 'Exportação de mercadoria adquirida de terceiros', 'S', 0, null, null),
  ('DE', 5656, 'Venda de combustível', 'Venda de combustível adquirido de terceiros', 'S', 1, null, null)
on conflict do nothing;

insert into orbek_fis.situacao_tributaria_ipi (codigo_situacao_tributaria, descricao, codigo_tipo_tributacao) values
  ('50', 'Saída tributada', 1), ('53', 'Saída não tributada', 3)
on conflict do nothing;

insert into orbek_mat.material (codigo_material, descricao, tipo_material, codigo_produto_anp, descricao_produto_anp) values
  (9101, 'Carne bovina resfriada', 'P', null, null),
  (9102, 'Óleo diesel S10', 'P', '820101034', 'OLEO DIESEL B S10'),
  (9103, 'Serviço de frete', 'S', null, null)
on conflict do nothing;
insert into orbek_ven.produto (sequencial_produto, codigo_produto, descricao, id_classificacao_fiscal, codigo_material) values
  (9101, 'CARNE01', 'Carne bovina resfriada', null, 9101),
  (9102, 'DIESEL10', 'Óleo diesel S10', null, 9102)
on conflict do nothing;

update orbek.config_orbek set tabela_pauta = 'PAUTA' where tabela_pauta is null;
insert into orbek_ven.item_preco (id_item_preco, codigo_tabela, sequencial_produto, preco) values
  (9101, 'PAUTA', 9101, 19.90)
on conflict do nothing;

insert into orbek_fis.bem (id_bem, codigo_bem, descricao) values (9101, 'BEM-0001', 'Balança rodoviária')
on conflict do nothing;
insert into orbek_fis.tipo_baixa_bem (id_tipo_baixa_bem, descricao, classificacao) values
  (9101, 'Venda do bem', 'B'), (9102, 'Transferência entre filiais', 'T')
on conflict do nothing;

insert into orbek_mat.item_nota_servico (sequencial_item_nota_servico, sequencial_nota_saida, descricao, quantidade,
  valor_unitario, valor_total, peso, codigo_unidade_medida, tipo, codigo_produto, sequencial_produto, codigo_material,
  codigo_natureza_operacao, codigo_situacao_tributaria, situacao_tributaria_ipi, situacao_tributaria_pis,
  situacao_tributaria_cofins, icms, aliquota_icms_nfe, modalidade_icms, motredadrem, possui_resolucao_icms_sefaz,
  base_icms_manual, base_icms_st_manual, base_pis_manual, base_cofins_manual, valor_unitario_pauta)
values
  (12001001, 12001, 'Carne bovina resfriada', 1, 15, 1500, 100, 'KG', 'P', 'CARNE01', 9101, 9101, 5102, '000', '53', '01',
   '01', 12, 12, 3, 9, 0, 0, 0, 0, 0, 19.90)
on conflict do nothing;
