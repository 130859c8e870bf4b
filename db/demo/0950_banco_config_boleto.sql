-- Demo data of the bank register: the default barcode type of banks 1, 237 and 341 and their field
-- layouts of the 44-digit barcode (tipo 0) and of the 47-digit digitable line (tipo 1), with the
-- free field cut into the banks' own pieces on 237 and 341.

insert into orbek_fin.banco (codigo_banco, nome_banco) values
  (1, 'Banco do Brasil'), (237, 'Bradesco'), (341, 'Itaú')
on conflict (codigo_banco) do nothing;
update orbek_fin.banco set quantidade_cheques = coalesce(quantidade_cheques, 1)
 where codigo_banco in (1, 237, 341);

insert into orbek_fin.tipo_codbar (id_tipo_codbar, codigo_banco, descricao, codigo_barra_padrao) values
  (101, 1, 'BOLETO BANCO DO BRASIL', 1), (102, 237, 'BOLETO BRADESCO', 1), (103, 341, 'BOLETO ITAÚ', 1),
  (104, 341, 'BOLETO ITAÚ - SOMENTE CAMPO LIVRE', 0)
on conflict (id_tipo_codbar) do nothing;
select setval('orbek_fin.sq_tipo_codbar', greatest(200, (select max(id_tipo_codbar) from orbek_fin.tipo_codbar)::bigint));

insert into orbek_fin.config_boleto
  (sequencial_config_boleto, ordem, codigo_banco, nome_campo, posicao, tamanho, descricao, tipo, id_tipo_codbar)
select b.codigo * 100 + x.n, b.codigo * 100 + x.n, b.codigo, x.campo, x.posicao, x.tamanho, x.descricao, x.tipo, null
  from (values (1), (237), (341)) b(codigo)
 cross join (values
  (1,  'CODIGO_BANCO',        1,  3,  'BANCO',               0),
  (2,  'MOEDA',               4,  1,  'MOEDA',               0),
  (3,  'DIGITO_CODIGO_BARRA', 5,  1,  'DÍGITO VERIFICADOR',  0),
  (4,  'FATOR_VENCIMENTO',    6,  4,  'FATOR DE VENCIMENTO', 0),
  (5,  'VALOR_DOCUMENTO',     10, 10, 'VALOR DO DOCUMENTO',  0),
  (6,  'CAMPO_LIVRE',         20, 25, 'CAMPO LIVRE',         0),
  (11, 'CODIGO_BANCO',        1,  3,  'BANCO',               1),
  (12, 'MOEDA',               4,  1,  'MOEDA',               1),
  (13, 'CAMPO_LIVRE',         5,  5,  'CAMPO LIVRE',         1),
  (14, 'CAMPO_LIVRE',         11, 10, 'CAMPO LIVRE',         1),
  (15, 'CAMPO_LIVRE',         22, 10, 'CAMPO LIVRE',         1),
  (16, 'DIGITO_CODIGO_BARRA', 33, 1,  'DÍGITO VERIFICADOR',  1),
  (17, 'FATOR_VENCIMENTO',    34, 4,  'FATOR DE VENCIMENTO', 1),
  (18, 'VALOR_DOCUMENTO',     38, 10, 'VALOR DO DOCUMENTO',  1)) x(n, campo, posicao, tamanho, descricao, tipo)
on conflict (sequencial_config_boleto) do nothing;

-- The banks' own pieces of the barcode's free field: Bradesco wallet 24-25 and "nosso número"
-- 26-36, Itaú wallet 20-22 and "nosso número" 23-30.
insert into orbek_fin.config_boleto
  (sequencial_config_boleto, ordem, codigo_banco, nome_campo, posicao, tamanho, descricao, tipo, id_tipo_codbar) values
  (23707, 23707, 237, 'CARTEIRA', 24, 2, 'CARTEIRA', 0, null),
  (23708, 23708, 237, 'NOSSO_NUMERO', 26, 11, 'NOSSO NÚMERO', 0, null),
  (34107, 34107, 341, 'CARTEIRA', 20, 3, 'CARTEIRA', 0, null),
  (34108, 34108, 341, 'NOSSO_NUMERO', 23, 8, 'NOSSO NÚMERO', 0, null),
  (34121, 34121, 341, 'CAMPO_LIVRE', 20, 25, 'CAMPO LIVRE', 0, 104)
on conflict (sequencial_config_boleto) do nothing;
select setval('orbek_fin.sq_config_boleto', greatest(100000, (select max(sequencial_config_boleto) from orbek_fin.config_boleto)::bigint));
