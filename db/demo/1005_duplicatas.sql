-- Customer duplicates: outgoing notes of a loading list with one and with two duplicates (titles
-- in 'G'), a merchant's loading list whose note has no title (its orders' representative has
-- commission type 3), the customers' billing addresses, a point-of-sale sale on a rural property
-- and a commercial agreement with its rebate.
update orbek_fin.cliente set endereco_cobranca = 'Caixa Postal', numero_cobranca = '310', bairro_cobranca = 'Centro',
  cep_cobranca = '78005-970', cidade_cobranca = 'Cuiabá', uf_cobranca = 'MT', numero = '1200', cep = '78060-900'
 where codigo_cliente = 5101 and endereco_cobranca is null;
update orbek_fin.cliente set numero = '45', cep = '78700-050', inscricao_estadual = '13.123.456-7'
 where codigo_cliente = 5102 and numero is null;

update orbek_ven.condicao_pagamento set dias = 30 where sequencial_condicao_pagamento = 1 and dias is null;

insert into orbek_fin.representante (codigo_representante, razao_social, ativo, tipo_comissao) values
  (10051, 'Marchante Boi Gordo Ltda', 'S', 3)
on conflict do nothing;

insert into orbek_ven.romaneio (sequencial_romaneio) values (10051), (10052) on conflict do nothing;
insert into orbek_ven.pedido (sequencial_pedido, codigo_cliente, codigo_representante) values
  (10051, 5101, 1), (10052, 5102, 10051)
on conflict do nothing;
insert into orbek_ven.item_pedido (id_item_pedido, sequencial_pedido, desconto_contratual) values
  (10051, 10051, 2.5), (10052, 10052, 0)
on conflict do nothing;
insert into orbek_ven.item_romaneio (sequencial_romaneio, sequencial_pedido) values (10051, 10051), (10052, 10052)
on conflict do nothing;

insert into orbek_mat.nota_saida (sequencial_nota_saida, codigo_empresa, nota_saida, numero_nota, serie, especie,
  data_emissao, data_saida, valor_total, sequencial_romaneio, codigo_cliente, sequencial_condicao_pagamento) values
  (10051, 1, 4571, 4571, '1', 'NFE', current_date, current_date + 1, 1850.40, 10051, 5101, 1),
  (10052, 1, 4572, 4572, '1', 'NFE', current_date, current_date + 1, 7200.00, 10051, 5102, 2),
  (10053, 1, 4573, 4573, '1', 'NFE', current_date, current_date, 3120.75, 10052, 5102, 1)
on conflict do nothing;

insert into orbek_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, codigo_cliente,
  codigo_representante, numero_titulo, sequencial_especie_titulo, id_especie_cobranca, origem, manual, codigo_banco,
  data_emissao, data_vencimento_original, data_vencimento, data_desconto, valor, desconto, abatimento,
  situacao_duplicata, usuario_criacao, data_criacao) values
  (10051, 1, 1, 5101, 1, '4571/1', 5, 1, 'F', 0, 237, current_date, current_date + 30, current_date + 30, null,
   1850.40, 0, 46.26, 'G', 'FINANCEIRO', current_date),
  (10052, 1, 1, 5102, null, '4572/1', 5, 2, 'F', 0, null, current_date, current_date + 30, current_date + 30,
   current_date + 25, 3600.00, 36.00, 0, 'G', 'FINANCEIRO', current_date),
  (10053, 1, 1, 5102, null, '4572/2', 5, 2, 'F', 0, null, current_date, current_date + 60, current_date + 60, null,
   3600.00, 0, 0, 'G', 'FINANCEIRO', current_date)
on conflict do nothing;

insert into orbek_coop.propriedade_rural (id_propriedade_rural, inscricao_produtor, endereco, cidade, cep, uf) values
  (10051, '13.987.654-3', 'Fazenda Santa Luzia, Rod. MT-270 km 12', 'Guiratinga', '78760-000', 'MT')
on conflict do nothing;
insert into orbek_fin.venda_pdv (id_venda_pdv, id_propriedade_rural) values (10051, 10051) on conflict do nothing;

insert into orbek_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_nota_saida,
  id_relacionamento_titulo_receb, sequencial_pedido, id_venda_pdv) values
  (10051, 10051, 10051, 10051, null),
  (10052, 10052, 10052, 10052, 10051),
  (10053, 10052, 10053, 10052, null)
on conflict do nothing;

-- The commercial agreement of title 10051: its order has a contractual discount.
insert into orbek_fin.instrucao_cobranca (codigo_instrucao_cobranca, descricao, campo_modificacao, tipo_complemento,
  complemento, gera_remessa, visivel_titulo_receber, atualiza_titulo, necessita_aprovacao) values
  (20, 'Acordo Comercial', 'A', null, 0, 0, 1, 0, 0)
on conflict do nothing;
insert into orbek_fin.instrucao_titulo (sequencial_instrucao_receber, sequencial_titulo_receber,
  codigo_instrucao_cobranca, data, usuario_criacao, data_criacao) values
  (10051, 10051, 20, current_date, 'FINANCEIRO', current_date)
on conflict do nothing;

insert into orbek_fin.titulo_receber_observacao (id_titulo_receber_observacao, sequencial_titulo_receber, observacao1,
  observacao2, observacao3, observacao4) values
  (10051, 10052, 'NF', '4572', 'P1', '3600.00')
on conflict do nothing;
