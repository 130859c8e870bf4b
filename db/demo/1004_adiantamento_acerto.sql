-- Demo data of the advances a settlement may discount, for order 8 of João Batista Ferreira
-- (entity 1001, supplier 3001, company 1): a paid purchase advance with its title, an ICMS advance
-- whose title is not paid but not yet due, an advance paid without a title, and a financial
-- advance title of the supplier with a refund still open.

insert into orbek_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo, origem,
    data_emissao, data_vencimento, valor, codigo_empenho, situacao, situacao_aprovacao, data_baixa) values
  (9451, 1, 3001, 'AD-9451', 'A', localtimestamp(0)::date - 20, localtimestamp(0)::date - 15, 3000, 110501, 'P', 'A',
   localtimestamp(0)::date - 15),
  (9452, 1, 3001, 'AD-9452', 'A', localtimestamp(0)::date - 5, localtimestamp(0)::date + 10, 800, 110502, 'A', 'A', null),
  (9454, 1, 3001, 'AD-9454', 'A', localtimestamp(0)::date - 30, localtimestamp(0)::date - 25, 1200, 110501, 'P', 'A',
   localtimestamp(0)::date - 25)
on conflict do nothing;
insert into orbek_fin.custo_titulo_pagar (id_custo_titulo_pagar, sequencial_titulo_pagar, codigo_empenho, valor) values
  (9451, 9451, 110501, 3000), (9452, 9452, 110502, 800), (9454, 9454, 110501, 1200)
on conflict do nothing;

insert into orbek_pec.adiantamento_compra_gado (id_adiantamento_compra_gado, id_ordem_compra_gado, data_pagamento,
    valor, tipo, favorecido, codigo_banco, agencia, conta_corrente, tipo_conta, deduz_acerto_final, codigo_empenho,
    codigo_empresa_local, sequencial_titulo_pagar) values
  (9451, 8, localtimestamp(0)::date - 15, 3000, 'COMPRA', 'João Batista Ferreira', 1, '1234', '00003001', 1, 1, 110501, 1,
   9451),
  (9452, 8, null, 800, 'ICMS COMPRA', 'Secretaria da Fazenda MT', 341, '0789', '0055511', 1, 1, 110502, 1, 9452),
  (9453, 8, localtimestamp(0)::date - 3, 500, 'OUTROS', 'João Batista Ferreira', 1, '1234', '00003001', 1, 1, 110501, 1,
   null)
on conflict do nothing;

-- The financial advance of the supplier and the refund receivable still open on it.
insert into orbek_fin.adiantamento_fornecedor (id_adiantamento_fornecedor, sequencial_titulo_pagar, codigo_fornecedor,
    codigo_empresa, valor, valor_adiantamento, data_criacao) values
  (9454, 9454, 3001, 1, 1200, 1200, localtimestamp(0)::date - 30)
on conflict do nothing;
insert into orbek_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, valor, data_vencimento) values
  (9454, 1, 200, localtimestamp(0)::date + 20)
on conflict do nothing;
insert into orbek_fin.adiantamento_resarcimento (id_adiantamento_fornecedor, sequencial_titulo_receber) values (9454, 9454)
on conflict do nothing;
