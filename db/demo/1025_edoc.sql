-- Electronic-document manager demo: the settlement entry note of order 2 in typing (its
-- electronic note through the one routine), a loading list of two outgoing notes, one with two
-- duplicates and an export item, the other paid by card; two terminals of company 1 and the dates
-- of the payment technical note.

-- The entry note of settlement 2 (order 2) gets its electronic note: situation "D", in typing.
select pkg_nota_fiscal.gerar_nfe(a.sequencial_nota_entrada, 'FE', 0)
  from orbek_pec.acerto a
 where a.id_acerto = 2 and a.sequencial_nota_entrada is not null;

-- Loading list 25001: outgoing notes 25001 (boleto) and 25002 (card) of company 1.
insert into orbek_fin.especie_cobranca (id_especie_cobranca, descricao, tipo) values
  (25001, 'CARTAO DE CREDITO', 'CT'), (25002, 'BOLETO', 'BO')
on conflict do nothing;
insert into orbek_mat.nota_saida (sequencial_nota_saida, codigo_empresa, nota_saida, especie, serie,
  sequencial_categoria_pedido, data_emissao, data_saida, valor_total, sequencial_romaneio, id_especie_cobranca)
values
  (25001, 1, 25001, 'NFE', '1', 12001, date '2026-12-18', date '2026-12-18', 1500, 25001, 25002),
  (25002, 1, 25002, 'NFE', '1', 12001, date '2026-12-18', date '2026-12-18', 320.4, 25001, 25001)
on conflict do nothing;
select pkg_nota_fiscal.gerar_nfe(n.sequencial_nota_saida, 'F', 0)
  from orbek_mat.nota_saida n where n.sequencial_nota_saida in (25001, 25002);

-- Two duplicates of note 25001.
insert into orbek_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, numero_titulo, data_vencimento, valor)
select 25000 + s.i, 1, n.nota_saida || '/' || s.i, n.data_emissao + (30 * s.i) * interval '1 day',
       round((n.valor_total / 2)::numeric, 2)
  from orbek_mat.nota_saida n cross join (values (1), (2)) s(i)
 where n.sequencial_nota_saida = 25001
on conflict do nothing;
insert into orbek_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_nota_saida)
values (25001, 25001), (25002, 25001)
on conflict do nothing;

-- An export item of note 25001 (drawback and an indirect-export record).
insert into orbek_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_produto, quantidade, valor_unitario,
                                 total_item, unidade, unidade_tributada, numero_drawback)
select 25001, n.id_nota_fiscal, 1, '1001', 10, 150, 1500, 'KG', 'KG', '20269012345'
  from orbek_mat.nota_saida n where n.sequencial_nota_saida = 25001
on conflict do nothing;
insert into orbek_nfe.item_nota_exportacao (id_item_nota_exportacao, id_item_nota, numero_registro_exportacao,
                                            chave_nfe_entrada, quantidade)
values (25001, 25001, '261234567001', '35261212345678000195550010000043211123456786', 10)
on conflict do nothing;

-- The card payment of note 25002.
insert into orbek_fin.transacao_cartao (id_transacao_cartao, sequencial_nota_saida, meio_pagamento, bandeira,
                                        cnpj_credenciadora, codigo_autorizacao, valor)
select 25001, n.sequencial_nota_saida, '03', 'MASTERCARD', '01027058000191', '123456', n.valor_total
  from orbek_mat.nota_saida n where n.sequencial_nota_saida = 25002
on conflict do nothing;

-- The payment technical note applies since 2021 in both environments.
insert into orbek_pdv.nota_tecnica_vigencia (codigo_nota_tecnica, versao, ambiente, data_vigencia) values
  ('2020.006', 1, 'P', timestamp '2021-04-05 00:00:00'), ('2020.006', 1, 'H', timestamp '2021-02-01 00:00:00'),
  ('2020.006', 1.10, 'P', timestamp '2021-04-05 00:00:00'), ('2020.006', 1.10, 'H', timestamp '2021-02-01 00:00:00'),
  ('2020.006', 1.20, 'P', timestamp '2022-06-06 00:00:00'), ('2020.006', 1.20, 'H', timestamp '2022-04-04 00:00:00')
on conflict do nothing;

-- Two on-line terminals of company 1 in normal emission.
insert into orbek_pdv.pdv (sequencial_pdv, codigo_empresa, ativo, modo_integracao, tipo_emissao, serie_nota) values
  (1, 1, 1, 'ONLINE', 1, '1'), (2, 1, 1, 'ONLINE', 1, '2')
on conflict do nothing;

-- Note 25001 ready to be composed: its access key (code 25001001, check digit 4), a taxpaying
-- recipient in São Paulo and the product of its item; the states' SEFAZ codes.
update orbek_mat.estado set codigo_orgao_sefaz = case uf when 'MT' then 51 when 'MS' then 50 when 'SP' then 35 end
 where uf in ('MT', 'MS', 'SP') and codigo_orgao_sefaz is null;
insert into orbek_ven.entidade (id_entidade, codigo_entidade, nome, e_mail, ativa, cpf_cnpj, tipo_entidade, uf,
                                inscricao_estadual) values
  (25001, 25001, 'Distribuidora de Carnes Paulista Ltda', 'fiscal@carnespaulista.com.br', 1, '45.723.174/0001-10', 'J',
   'SP', '110.042.490.114')
on conflict do nothing;
update orbek_nfe.nota_fiscal nf
   set chave_acesso = '51261211222333000181550010000250011250010014', senha_chave_acesso = '25001001',
       id_entidade_dest = 25001
  from orbek_mat.nota_saida n
 where n.sequencial_nota_saida = 25001 and nf.id_nota_fiscal = n.id_nota_fiscal and nf.chave_acesso is null;
update orbek_nfe.item_nota set sequencial_produto = 9101 where id_item_nota = 25001 and sequencial_produto is null;

-- The loading list's notes are sold to the same distributor as a client of the receivables.
insert into orbek_fin.cliente (codigo_cliente, nome_cliente, uf, cgc, inscricao_estadual) values
  (25001, 'Distribuidora de Carnes Paulista Ltda', 'SP', '45.723.174/0001-10', '110.042.490.114')
on conflict do nothing;
update orbek_mat.nota_saida set codigo_cliente = 25001
 where sequencial_nota_saida in (25001, 25002) and codigo_cliente is null;

-- Note 25001's NF-e groups: the operation's nature and the freight by the issuer, the company's
-- town, the recipient's address in São Paulo, the item's NCM, CFOP and taxes (ICMS 12 % between
-- states, PIS and COFINS at their basic rates).
insert into orbek_fin.cidade (codigo_cidade, nome, uf) values (3550308, 'São Paulo', 'SP') on conflict do nothing;
update orbek_fis.empresa set codigo_cidade = 5103403, numero = 'km 12' where codigo_empresa = 1 and codigo_cidade is null;
update orbek_ven.entidade
   set endereco = 'Rua Santa Rosa', numero = '210', bairro = 'Brás', cep = '03007-010', codigo_cidade = 3550308,
       fone = '(11) 3315-2200'
 where id_entidade = 25001 and endereco is null;
insert into orbek_fis.classificacao_fiscal (id_classificacao_fiscal, codigo_ncm, codigo_classificacao, descricao) values
  (9101, '02013000', '0201.30.00', 'Carnes desossadas de bovino, frescas ou refrigeradas')
on conflict do nothing;
update orbek_ven.produto set id_classificacao_fiscal = 9101 where sequencial_produto = 9101 and id_classificacao_fiscal is null;
update orbek_nfe.nota_fiscal nf set natureza_operacao = 'VENDA DE PRODUCAO DO ESTABELECIMENTO', modalidade_frete = 0
  from orbek_mat.nota_saida n
 where n.sequencial_nota_saida = 25001 and nf.id_nota_fiscal = n.id_nota_fiscal and nf.natureza_operacao is null;
update orbek_nfe.item_nota
   set cfop = '6101', cst_icms = '000', modalidade_bc_icms = 3, base_icms = 1500, aliquota_icms = 12, valor_icms = 180,
       cst_pis = '01', base_pis = 1500, aliquota_pis = 1.65, valor_pis = 24.75,
       cst_cofins = '01', base_cofins = 1500, aliquota_cofins = 7.6, valor_cofins = 114
 where id_item_nota = 25001 and cfop is null;
-- The issuing program's version the notes of company 1 name.
update orbek_nfe.parametros set versao_processo = 'ORBEK 1.0' where codigo_empresa = 1 and versao_processo is null;
