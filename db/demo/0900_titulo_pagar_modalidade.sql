-- Demo data of the payment instructions: the thirteen paying banks set up for electronic payment
-- (237 on CNAB 240; the older Bradesco page shows for any other layout name), the code lists of
-- the database-listed banks (41, 422, 637, 756), a supplier PIX key, and the favored party 3005
-- registered with an account for the supplier 3004.

insert into orbek_fin.banco (codigo_banco, nome_banco) values
  (41, 'Banco do Estado do Rio Grande do Sul S.A.'), (356, 'Banco Real S.A.'), (399, 'HSBC Bank Brasil S.A.'),
  (422, 'Banco Safra S.A.'), (637, 'Banco Sofisa S.A.'), (745, 'Banco Citibank S.A.')
on conflict (codigo_banco) do nothing;
update orbek_fin.banco b
   set remessa_pagamento_eletronico = coalesce(b.remessa_pagamento_eletronico, x.remessa),
       leiaute_pagfor = coalesce(b.leiaute_pagfor, x.leiaute)
  from (values (41, 'BANRISUL', 'CNAB 240'), (356, 'REAL', 'CNAB 240'), (399, 'HSBC', 'CNAB 240'),
               (422, 'SAFRA', 'CNAB 400'), (637, 'SOFISA', 'CNAB 240'), (745, 'CITIBANK', 'CNAB 600')) x(codigo, remessa, leiaute)
 where b.codigo_banco = x.codigo;

insert into orbek_fin.modalidade_pagto_banco (codigo_banco, modalidade_pagamento, descricao_modalidade, tipo) values
  (41, '01', 'Crédito em Conta Corrente', 'CREDITO'), (41, '03', 'DOC/TED', 'CREDITO'),
  (41, '11', 'Pagamento de Contas e Tributos com Código de Barras', 'BARRA'), (41, '31', 'Pagamento de Títulos de outros Bancos', 'BOLETO'),
  (41, '45', 'Transferências via PIX', 'PIX'),
  (422, '01', 'Crédito em Conta Corrente', 'CREDITO'), (422, '03', 'DOC/TED', 'CREDITO'),
  (422, '31', 'Pagamento de Títulos de outros Bancos', 'BOLETO'),
  (637, '01', 'Crédito em Conta Corrente', 'CREDITO'), (637, '03', 'DOC/TED', 'CREDITO'),
  (637, '45', 'Pix Transferência', 'PIX'),
  (756, '01', 'Crédito em Conta Corrente', 'CREDITO'), (756, '03', 'DOC/TED', 'CREDITO'),
  (756, '11', 'Pagamento de Contas e Tributos com Código de Barras', 'BARRA'), (756, '16', 'Tributo - DARF Normal', 'TRIBUTO'),
  (756, '17', 'Tributo - GPS (Guia da Previdência Social)', 'TRIBUTO'), (756, '45', 'Pix Transferência', 'PIX');

insert into orbek_fin.finalidade_doc_pagto_banco (codigo_banco, finalidade_doc, descricao_finalidade_doc) values
  (41, '01', 'Crédito em Conta'), (41, '07', 'Pagamento a Fornecedores'),
  (422, '01', 'Crédito em Conta'), (422, '07', 'Pagamento a Fornecedores'),
  (637, '01', 'Crédito em Conta'), (637, '07', 'Pagamento a Fornecedores'),
  (756, '01', 'Crédito em Conta'), (756, '07', 'Pagamento a Fornecedores');

insert into orbek_fin.comp_tipo_servico_pagto_banco (codigo_banco, comp_tipo_servico, descricao_comp_tipo_servico) values
  (41, '01', 'Crédito em Conta'), (422, '01', 'Crédito em Conta'), (637, '01', 'Crédito em Conta'),
  (756, '01', 'Crédito em Conta'), (756, '05', 'Pagamento de Tributos');

insert into orbek_fin.finalidade_ted_pagto_banco (codigo_banco, finalidade_ted, descricao_finalidade_ted) values
  (41, '00005', 'Pagamento a Fornecedores'), (422, '00005', 'Pagamento a Fornecedores'),
  (637, '00005', 'Pagamento a Fornecedores'), (756, '00005', 'Pagamento a Fornecedores');

update orbek_mat.fornecedor set tipo_chave = '03', chave_pix = cgc where codigo_fornecedor = 3003;

-- The favored party 3005 (entity 1005) receives for the supplier 3004 (entity 1004).
insert into orbek_fin.conta_corrente_entidade (id_conta_corrente_entidade, id_entidade, id_entidade_favorecido, tipo_pessoa,
                                               cnpj_cpf, codigo_banco, agencia, digito_agencia, conta, digito_conta,
                                               ativa, tipo_pessoa_favorecido)
values (8901, 1004, 1005, 'J', '04252011000110', 341, '0789', '1', '0055512', '3', 1, 'J');
