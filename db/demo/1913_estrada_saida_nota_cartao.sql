-- Note 25002 of the loading list (four boxes of offal paid by card) ready to be composed as note
-- 25001 is: the operation's nature and the freight by the issuer, the distributor as recipient,
-- its item's NCM, CFOP and taxes (ICMS 12 % between states, PIS and COFINS at their basic rates).
insert into orbek_fis.classificacao_fiscal (id_classificacao_fiscal, codigo_ncm, codigo_classificacao, descricao) values
  (9102, '02062100', '0206.21.00', 'Línguas de bovino, congeladas')
on conflict do nothing;
update orbek_ven.produto set id_classificacao_fiscal = 9102 where sequencial_produto = 101472 and id_classificacao_fiscal is null;
update orbek_nfe.nota_fiscal nf
   set natureza_operacao = 'VENDA DE PRODUCAO DO ESTABELECIMENTO', modalidade_frete = 0, id_entidade_dest = 25001
  from orbek_mat.nota_saida n
 where n.sequencial_nota_saida = 25002 and nf.id_nota_fiscal = n.id_nota_fiscal and nf.natureza_operacao is null;
insert into orbek_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_produto, sequencial_produto, quantidade,
                                 valor_unitario, total_item, unidade, unidade_tributada, cfop, cst_icms, modalidade_bc_icms,
                                 base_icms, aliquota_icms, valor_icms, cst_pis, base_pis, aliquota_pis, valor_pis, cst_cofins,
                                 base_cofins, aliquota_cofins, valor_cofins)
select 25002, n.id_nota_fiscal, 1, 'DEMO-CX', 101472, 4, 80.10, 320.40, 'CX', 'CX', '6101', '000', 3, 320.40, 12, 38.45,
       '01', 320.40, 1.65, 5.29, '01', 320.40, 7.6, 24.35
  from orbek_mat.nota_saida n where n.sequencial_nota_saida = 25002 and n.id_nota_fiscal is not null
on conflict do nothing;
-- Its header and access key refreshed now that the states have their SEFAZ codes.
select pkg_nota_fiscal.gerar_nfe(25002, 'F', 0)
 where exists (select 1 from orbek_nfe.nota_fiscal nf join orbek_mat.nota_saida n on n.id_nota_fiscal = nf.id_nota_fiscal
                where n.sequencial_nota_saida = 25002 and nf.situacao = 'D' and nf.chave_acesso is null);
