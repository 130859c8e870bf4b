-- Boletos on pre-printed forms: open receivable titles of the demo customers for the five forms
-- (Banco do Brasil, Bradesco, Credinosp, Banco Real, Morvaje), the customers' addresses, a
-- Bradesco minimum boleto amount with its extra fee, a species remark and the note numbers of a
-- title.
update orbek_fin.cliente set endereco = 'Av. Fernando Corrêa da Costa, 1200', bairro = 'Coxipó', cidade = 'Cuiabá'
 where codigo_cliente = 5101 and endereco is null;
update orbek_fin.cliente set endereco = 'Rua Sete de Setembro, 45', bairro = 'Centro', cidade = 'Rondonópolis'
 where codigo_cliente = 5102 and endereco is null;

update orbek_fin.banco set valor_minimo_boleto = 300.00, taxa_adicional = 2.50
 where codigo_banco = 237 and valor_minimo_boleto is null;
update orbek_fin.especie_titulo set observacao_boleto = 'Duplicata mercantil por indicação'
 where sequencial_especie_titulo = 5 and observacao_boleto is null;

insert into orbek_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, codigo_cliente,
  codigo_representante, numero_titulo, sequencial_especie_titulo, origem, manual, codigo_banco, data_emissao,
  data_vencimento_original, data_vencimento, data_desconto, valor, mora_diaria, mora, desconto, abatimento,
  usuario_criacao, data_criacao) values
  (9981, 1, 1, 5101, 1, 'NF-9981', 5, 'F', 0, 1, current_date, current_date + 28, current_date + 28, null,
   1234.50, 0.41, 0.01, 0, 0, 'FINANCEIRO', current_date),
  (9982, 1, 1, 5102, 1, 'NF-9982', 5, 'F', 0, 237, current_date, current_date + 28, current_date + 28, current_date + 20,
   250.00, 0.08, 0.01, 5.00, 0, 'FINANCEIRO', current_date),
  (9983, 1, 1, 5101, null, 'NF-9983', 5, 'F', 0, 756, current_date, current_date + 35, current_date + 35, null,
   18450.00, 6.15, 0.01, 0, 0, 'FINANCEIRO', current_date),
  (9984, 1, 1, 5102, null, 'NF-9984', 5, 'F', 0, 33, current_date, current_date + 42, current_date + 42, null,
   980.75, 0.33, 0.01, 0, 0, 'FINANCEIRO', current_date),
  (9985, 1, 1, 5101, 1, 'NF-9985', 5, 'F', 0, 1, current_date, current_date + 30, current_date + 30, null,
   12345.60, 4.12, 0.02, 0, 0, 'FINANCEIRO', current_date)
on conflict do nothing;

insert into orbek_fin.titulo_receber_observacao (id_titulo_receber_observacao, sequencial_titulo_receber, observacao2) values
  (9981, 9983, '4512'), (9982, 9983, '4513'), (9983, 9984, '4520')
on conflict do nothing;
