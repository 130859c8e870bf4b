-- Stand-alone outgoing notes demo: one category of each kind that allows them, and notes of
-- company 1 in each situation (typed, divergent, closed, issued, cancelled, denied).
insert into orbek_ven.categoria_pedido (sequencial_categoria_pedido, descricao, ativa, permite_nota_avulsa,
  permissao_empresa, especie, serie, gera_doc_sem_validade_fiscal, utiliza_serie_especifica, serie_especifica,
  especie_especifica, nota_servico_eletronica, nfe_produtor_rural, operacao, nota_complemento,
  cupom_fiscal_referenciado, informar_ref_nfe, obrigatorio_titulo_receber, nota_transferencia_icms, sub_operacao)
values
  (12001, 'VENDA AVULSA',                   1, 1, 0, null,  null, 0, 0, null,  null,  0, 0, 'V', 0, 0, 0, 0, 0, null),
  (12002, 'REMESSA SEM VALOR FISCAL',       1, 1, 0, 'DOC', '9',  1, 0, null,  null,  0, 0, 'R', 0, 0, 0, 2, 0, null),
  (12003, 'VENDA SERIE ESPECIFICA',         1, 1, 1, null,  null, 0, 1, '7',   'NFE', 0, 0, 'V', 0, 0, 0, 0, 0, null),
  (12004, 'NOTA DE PRODUTOR RURAL',         1, 1, 0, null,  null, 0, 0, null,  null,  0, 1, 'V', 0, 0, 0, 0, 0, null),
  (12005, 'COMPLEMENTO DE PRECO',           1, 1, 0, null,  null, 0, 0, null,  null,  0, 0, 'V', 1, 0, 0, 0, 0, null),
  (12006, 'SERVICO ELETRONICO',             1, 1, 0, null,  null, 0, 0, null,  null,  1, 0, 'S', 0, 0, 0, 0, 0, null),
  (12007, 'EXPORTACAO',                     1, 1, 0, null,  null, 0, 0, null,  null,  0, 0, 'V', 0, 0, 0, 0, 0, 'EXP'),
  (12008, 'CATEGORIA SEM NOTA AVULSA',      1, 0, 0, null,  null, 0, 0, null,  null,  0, 0, 'V', 0, 0, 0, 0, 0, null)
on conflict do nothing;
insert into orbek_ven.categoria_pedido_empresa (sequencial_categoria_pedido, codigo_empresa) values (12003, 1)
on conflict do nothing;

update orbek_ven.parametros set especie = 'NF', serie = '1', especie_nfse = 'NFS', serie_nfse = 'A1',
       especie_nfe_sai_produtor_rural = 'NFP', serie_nfe_sai_produtor_rural = '920', exibir_pedido_nota_avulsa = 1,
       versao_xml_nfe = '4.00'
 where codigo_empresa in (1, 2);

insert into orbek_mat.nota_saida (sequencial_nota_saida, origem, codigo_empresa, nota_saida, especie, serie,
  situacao, sequencial_categoria_pedido, codigo_cliente, data_emissao, data_saida, total_produtos, valor_total,
  codigo_indice, tipo_frete, finalidade_emissao, nota_manual)
values
  (12001, 'M', 1, 7001, 'NF', '1', null, 12001, 5101, date '2026-11-03', date '2026-11-03', 1500, 1500, 1, 'C', '1', 0),
  (12002, 'M', 1, 7002, 'NF', '1', null, 12001, 5101, date '2026-11-04', date '2026-11-04', 800, 800, 1, 'C', '1', 0),
  (12003, 'M', 1, 7003, 'NF', '1', 'G',  12001, 5102, date '2026-11-05', date '2026-11-05', 2100, 2100, 1, 'C', '1', 0),
  (12004, 'M', 1, 7004, 'NF', '1', 'I',  12001, 5102, date '2026-11-06', date '2026-11-06', 640, 640, 1, 'C', '1', 1),
  (12005, 'M', 1, 7005, 'NF', '1', 'C',  12001, 5101, date '2026-11-07', date '2026-11-07', 300, 300, 1, 'C', '1', 0),
  (12006, 'M', 1, 7006, 'NF', '1', 'R',  12001, 5101, date '2026-11-08', date '2026-11-08', 950, 950, 1, 'C', '1', 0)
on conflict do nothing;
insert into orbek_mat.nota_saida_divergencia (sequencial_nota_saida, descricao)
select 12002, 'Item sem natureza de operação.'
 where not exists (select 1 from orbek_mat.nota_saida_divergencia where sequencial_nota_saida = 12002);
