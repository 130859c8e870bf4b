-- Collection instructions: the catalogue, the company's ceiling and a species with its bank.
insert into orbek_fin.instrucao_cobranca (codigo_instrucao_cobranca, descricao, campo_modificacao, tipo_complemento,
  complemento, gera_remessa, visivel_titulo_receber, atualiza_titulo, necessita_aprovacao) values
  (2, 'Pedido de Baixa', null, null, 0, 1, 1, 0, 0),
  (4, 'Concessão de Abatimento', 'T', 'N', 1, 1, 1, 1, 0),
  (6, 'Alteração de Vencimento', 'V', 'D', 1, 1, 1, 1, 0),
  (9, 'Protestar', null, 'C', 1, 1, 1, 0, 0),
  (11, 'Alteração de Espécie de Cobrança', 'I', 'V', 0, 0, 0, 1, 0),
  (12, 'Troca de Empresa Local', 'L', null, 0, 0, 1, 0, 0),
  (15, 'Sustar Protesto', null, null, 0, 1, 1, 0, 1)
on conflict do nothing;
update orbek_fin.especie_cobranca set codigo_banco = 237, percentual_mora_diaria = 0.033, cobranca_eletronica = 1
 where id_especie_cobranca = 1;
update orbek_fin.parametros set codigo_instrucao_cobranca = null, codigo_instrucao_parcial = 4,
  codigo_instrucao_integral = 4, instrucao_parcial_deposito = 4, instrucao_integral_deposito = 4;
