-- Receivable titles of every origin and situation (keys 6001 to 6012) with their registers.

insert into orbek_fin.cliente (codigo_cliente, nome_cliente, uf, cgc, tipo_pessoa, nome_fantasia, cep) values
  (5101, 'Supermercados Cuiabá Ltda', 'MT', '11222333000144', 'J', 'Super Cuiabá', '78098-000'),
  (5102, 'Açougue Pioneiro ME', 'MT', '22333444000155', 'J', 'Pioneiro', '78700-000')
on conflict do nothing;

insert into orbek_fin.especie_cobranca (id_especie_cobranca, descricao, tipo, juros_mora, multa) values
  (1, 'Cobrança Bancária', 'CO', 0.033, 2),
  (2, 'Carteira', 'CA', 0, 0)
on conflict do nothing;

insert into orbek_fin.representante (codigo_representante, razao_social, ativo) values
  (1, 'Representações Centro-Oeste Ltda', 'S')
on conflict do nothing;

insert into orbek_ger.empenho (codigo_empenho, descricao) values
  (3101, 'Receita de Vendas de Carne'),
  (3102, 'Receitas Diversas')
on conflict do nothing;

insert into orbek_fin.tipo_baixa (codigo_tipo_baixa, descricao, pagar, tipo) values
  (6, 'Cancelamento', 0, 'N')
on conflict do nothing;

insert into orbek_mat.nota_saida (sequencial_nota_saida, numero_nota, especie, serie, codigo_empresa) values
  (6901, 4512, 'NFE', '1', 1)
on conflict do nothing;

insert into orbek_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, codigo_cliente,
  codigo_representante, numero_titulo, sequencial_especie_titulo, origem, manual, codigo_empenho, id_especie_cobranca,
  codigo_banco, sequencial_conta_corrente, data_emissao, data_vencimento_original, data_vencimento, data_baixa,
  valor, multa, mora_diaria, desconto, abatimento, despesas, valor_recebido, codigo_indice, codigo_tipo_baixa,
  situacao_aprovacao, usuario_criacao, data_criacao) values
  (6001, 1, 1, 5101, 1, 'R-6001', 5, 'F', 0, 3101, 1, 237, 7101, current_date - 10, current_date + 20, current_date + 20, null,
   1500.00, 2, 0.033, 0, 0, 0, 0, 1, null, null, 'FINANCEIRO', current_date - 10),
  (6002, 1, 1, 5102, null, 'R-6002', 5, 'F', 0, 3101, 1, 237, 7101, current_date - 40, current_date - 5, current_date - 5, null,
   820.50, 2, 0.033, 0, 0, 0, 0, 1, null, null, 'FINANCEIRO', current_date - 40),
  (6003, 1, 1, 5101, 1, 'R-6003', 5, 'F', 0, 3101, 2, null, null, current_date - 60, current_date - 30, current_date - 30, current_date - 28,
   2300.00, 0, 0, 0, 0, 0, 2300.00, 1, 5, null, 'FINANCEIRO', current_date - 60),
  (6004, 1, 1, 5003, null, 'D-6004', 6, 'D', 1, 3102, 2, null, null, current_date - 2, current_date + 10, current_date + 10, null,
   450.00, 0, 0, 0, 0, 0, 0, 1, null, 'P', 'FINANCEIRO', current_date - 2),
  (6005, 1, 1, 5003, null, 'D-6005', 6, 'D', 1, 3102, 2, null, null, current_date - 5, current_date + 15, current_date + 15, null,
   300.00, 0, 0, 0, 0, 0, 0, 1, null, 'N', 'FINANCEIRO', current_date - 5),
  (6006, 1, 1, 5003, null, 'D-6006', 6, 'D', 1, 3102, 2, null, null, current_date - 8, current_date + 12, current_date + 12, null,
   275.00, 0, 0, 0, 0, 0, 0, 1, null, 'R', 'FINANCEIRO', current_date - 8),
  (6007, 2, 2, null, null, 'P-6007', 6, 'P', 0, 3102, 2, null, null, current_date, current_date + 30, current_date + 30, null,
   10000.00, 0, 0, 0, 0, 0, 0, 1, null, null, 'FINANCEIRO', current_date),
  (6008, 2, 2, 5102, null, 'T-6008', 5, 'T', 0, 3101, 1, 1, 7201, current_date - 20, current_date - 1, current_date - 1, null,
   640.00, 2, 0.033, 0, 0, 0, 100.00, 1, null, null, 'FINANCEIRO', current_date - 20),
  (6009, 1, 1, 5101, null, 'A-6009', 6, 'A', 0, 3102, 2, null, null, current_date - 15, current_date + 5, current_date + 5, null,
   1200.00, 0, 0, 0, 0, 0, 0, 2, null, null, 'FINANCEIRO', current_date - 15),
  (6010, 1, 1, 5102, null, 'O-6010', 5, 'O', 0, 3101, 2, null, null, current_date - 90, current_date - 60, current_date - 60, current_date - 50,
   900.00, 0, 0, 0, 0, 0, 0, 1, 6, null, 'FINANCEIRO', current_date - 90),
  (6011, 1, 1, 5101, 1, 'R-6011', 5, 'F', 0, 3101, 1, 237, 7101, current_date, current_date, current_date, null,
   700.00, 2, 0.033, 0, 0, 0, 0, 1, null, null, 'FINANCEIRO', current_date),
  (6012, 1, 1, 5101, 1, 'R-6012', 5, 'F', 0, 3101, 1, 237, 7101, current_date - 1, current_date - 1, current_date - 1, null,
   710.00, 2, 0.033, 0, 0, 0, 0, 1, null, null, 'FINANCEIRO', current_date - 1)
on conflict do nothing;

insert into orbek_fin.relacionamento_titulo_receber (id_relacionamento_titulo_receb, sequencial_titulo_receber,
  sequencial_pedido, sequencial_nota_saida) values (6001, 6001, null, 6901)
on conflict do nothing;
insert into orbek_fin.titulo_receber_boleto (sequencial_titulo_receber, data_geracao) values (6001, current_date - 9);
insert into orbek_fin.titulo_receb_inconsistencia (sequencial_titulo_receber, mensagem)
  values (6002, 'Cliente sem endereço de cobrança.');
