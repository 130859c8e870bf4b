-- The outgoing road's collection: loading list 25001's notes were invoiced from the distributor's
-- order 25001, and note 25001's two duplicates are collection titles of the order on the Itaú
-- account (bank 341, wallet 109), as the invoicing wrote them: approved, without an our number
-- yet (the boleto print draws it), the distributor's billing address in São Paulo.
insert into orbek_ven.pedido (sequencial_pedido, codigo_empresa, codigo_cliente, numero_pedido, data_emissao, situacao,
                              sequencial_categoria_pedido, sequencial_romaneio, id_especie_cobranca)
values (25001, 1, 25001, '25001', date '2026-12-17', 'F', 12001, 25001, 1254)
on conflict do nothing;
update orbek_mat.nota_saida set sequencial_pedido = 25001
 where sequencial_nota_saida in (25001, 25002) and sequencial_pedido is null;
update orbek_fin.relacionamento_titulo_receber set sequencial_pedido = 25001
 where sequencial_titulo_receber in (25001, 25002) and sequencial_nota_saida = 25001 and sequencial_pedido is null;
update orbek_fin.cliente
   set tipo_pessoa = 'J', endereco = 'Rua Santa Rosa', numero = '210', bairro = 'Brás', cep = '03007-010',
       cidade = 'São Paulo'
 where codigo_cliente = 25001 and endereco is null;
update orbek_fin.titulo_receber
   set codigo_cliente = 25001, codigo_empresa_local = 1, id_especie_cobranca = 1254, codigo_banco = 341,
       sequencial_conta_corrente = 12504, data_emissao = date '2026-12-18', data_vencimento_original = data_vencimento,
       desconto = 0, mora_diaria = 0.5, multa = 2, situacao_aprovacao = 'A', codigo_indice = 1
 where sequencial_titulo_receber in (25001, 25002) and id_especie_cobranca is null;
-- The Itaú collection's boleto may be printed on that account, still in homologation: the first
-- boleto printed stores the key of its parameters, which an administrator then approves (a
-- homologated account without its stored key refuses every boleto as altered).
insert into orbek_fin.homologacao_boleto (id_homologacao_boleto, id_especie_cobranca, sequencial_conta_corrente, homologado)
values (25001, 1254, 12504, 0)
on conflict do nothing;
