-- Demo data of the advances and payee accounts: the rancher João Batista Ferreira (entity 1001,
-- supplier 3001) with two registered accounts, one of them inactive, an account of Maria Aparecida
-- Souza for ICMS, the accounting codes with their ledger accounts, two advances of order 1 (one
-- deducted in the settlement, one not) and one payee account of that order.

update orbek_mat.fornecedor
   set conta_corrente_fornecedor = coalesce(conta_corrente_fornecedor, conta_corrente), tipo_conta = coalesce(tipo_conta, 1)
 where codigo_fornecedor in (3001, 3002, 3003, 3004, 3005);

insert into orbek_fin.conta_corrente_entidade (id_conta_corrente_entidade, id_entidade, codigo_banco, agencia,
    digito_agencia, conta, digito_conta, nome, ativa, tipo, tipo_conta, tipo_pessoa_favorecido, cnpj_cpf_favorecido) values
  (8201, 1001, 1, '1234', '5', '00003001', '7', 'João Batista Ferreira', 1, 'COMPRA', 1, 'F', '12345678909'),
  (8202, 1001, 237, '0456', '1', '0098765', '3', 'João Batista Ferreira', 0, 'FRETE', 1, 'F', '12345678909'),
  (8203, 1002, 341, '0789', '0', '0055511', '2', 'Secretaria da Fazenda MT', 1, 'ICMS COMPRA', 1, 'J', '03507415000144');
select setval('orbek_fin.sq_conta_corrente_entidade', greatest(8300, (select max(id_conta_corrente_entidade)::bigint
                                                                      from orbek_fin.conta_corrente_entidade)));

insert into orbek_ger.empenho (codigo_empenho, descricao, ativo, tipo_empenho_financeiro) values
  (110501, 'Adiantamento a Fornecedores de Gado', 1, 1),
  (110502, 'Adiantamento de ICMS', 1, 1),
  (1105, 'Adiantamentos (grupo)', 1, 1),
  (110599, 'Adiantamento Inativo', 0, 1)
on conflict do nothing;
insert into orbek_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, descricao, codigo_conta_contabil_pai) values
  (8101, 1, '1105', 'Adiantamentos', null),
  (8102, 1, '110501', 'Adiantamento a Fornecedores de Gado', 8101),
  (8103, 1, '110502', 'Adiantamento de ICMS', 8101),
  (8104, 2, '110501', 'Adiantamento a Fornecedores de Gado', null)
on conflict do nothing;
update orbek_pec.parametros set empenho_adiantamento_icms = '110502' where codigo_empresa in (1, 2);

insert into orbek_pec.adiantamento_compra_gado (id_adiantamento_compra_gado, id_ordem_compra_gado, data_pagamento,
    valor, tipo, favorecido, cnpj_cpf_favorecido, tipo_pessoa_favorecido, codigo_banco, agencia, digito_agencia,
    conta_corrente, digito_conta_corrente, tipo_conta, deduz_acerto_final, sequencial_especie_titulo, codigo_empenho,
    codigo_empresa_local) values
  (8201, 1, localtimestamp(0)::date - 2, 15000, 'COMPRA', 'João Batista Ferreira', '12345678909', 'F', 1, '1234', '5',
   '00003001', '7', 1, 1, 3, 110501, 1),
  (8202, 1, localtimestamp(0)::date - 1, 2500.75, 'OUTROS', 'João Batista Ferreira', '12345678909', 'F', 1, '1234', '5',
   '00003001', '7', 1, 0, 3, 110501, 1);
select setval('orbek_pec.sq_adiantamento_compra_gado', 8300);

insert into orbek_pec.acerto_conta_bancaria (id_acerto_conta_bancaria, id_ordem_compra_gado, id_conta_corrente_entidade)
values (8201, 1, 8201);
select setval('orbek_pec.sq_acerto_conta_bancaria', 8300);
