-- Demo of the payable-title conversion: a group of suppliers sharing a CNPJ (head office 3971 and
-- its branch 3972) and a supplier outside it (3973); open titles of company 1 of two origins
-- ("M" notes, "D" other expenses), approved and not, one in dollars, one with a payment dated after
-- the conversion day; a manual conversion already generated and a conversion made by a settlement.
-- Keys from 8971 (below the tests' ranges).
do $$
declare
  d0 timestamp(0) := date_trunc('month', localtimestamp(0))::timestamp(0) + interval '2 days';
begin
  insert into orbek_ven.entidade (id_entidade, nome, ativa, cpf_cnpj, tipo_entidade)
  values (1971, 'Agropecuária Três Lagoas Ltda', 1, '77888999000110', 'J'),
         (1972, 'Agropecuária Três Lagoas Ltda - Filial Coxim', 1, '77888999000291', 'J'),
         (1973, 'Transportadora Vale do Taquari Ltda', 1, '11222333000144', 'J')
  on conflict (id_entidade) do nothing;
  insert into orbek_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social, tipo_pessoa, cgc, cgc_matriz, situacao)
  values (3971, 1971, 'Agropecuária Três Lagoas Ltda', 'J', '77888999000110', null, 'A'),
         (3972, 1972, 'Agropecuária Três Lagoas Ltda - Filial Coxim', 'J', '77888999000291', '77888999000110', 'A'),
         (3973, 1973, 'Transportadora Vale do Taquari Ltda', 'J', '11222333000144', null, 'A')
  on conflict (codigo_fornecedor) do nothing;

  insert into orbek_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_empresa_local, codigo_fornecedor,
                                      numero_titulo, origem, data_emissao, data_vencimento_original, data_vencimento,
                                      valor, situacao_aprovacao, codigo_indice, sequencial_especie_titulo, data_baixa)
  values (8971, 1, 1, 3971, 'CV-8971', 'M', d0 - interval '20 days', d0 + interval '5 days', d0 + interval '5 days',
          5000, 'A', 1, 1, null),
         (8972, 1, 1, 3972, 'CV-8972', 'M', d0 - interval '18 days', d0 + interval '6 days', d0 + interval '6 days',
          3000, 'N', 1, 1, null),
         (8973, 1, 1, 3971, 'CV-8973', 'D', d0 - interval '15 days', d0 + interval '7 days', d0 + interval '7 days',
          1200, 'A', 1, 6, null),
         (8974, 1, 1, 3973, 'CV-8974', 'M', d0 - interval '15 days', d0 + interval '7 days', d0 + interval '7 days',
          800, 'A', 1, 1, null),
         (8975, 1, 1, 3971, 'CV-8975', 'M', d0 - interval '25 days', d0 + interval '3 days', d0 + interval '3 days',
          2500, 'A', 1, 1, null),
         (8976, 1, 1, 3972, 'CV-8976', 'M', d0 - interval '10 days', d0 + interval '9 days', d0 + interval '9 days',
          700, 'A', 2, 1, null),
         -- the generated manual conversion 8971: origin settled by it, destination of origin "O"
         (8977, 1, 1, 3971, 'CV-8977', 'M', d0 - interval '30 days', d0, d0, 1500, 'A', 1, 1, d0),
         (8978, 1, 1, 3971, 'CV-8978', 'O', d0, d0 + interval '20 days', d0 + interval '20 days', 1500, 'A', 1, 1, null),
         -- the settlement's conversion 8972
         (8979, 1, 1, 3001, 'CV-8979', 'M', d0 - interval '30 days', d0, d0, 4200, 'A', 1, 1, d0),
         (8980, 1, 1, 3001, 'CV-8980', 'O', d0, d0 + interval '15 days', d0 + interval '15 days', 4200, 'A', 1, 1, null)
  on conflict (sequencial_titulo_pagar) do nothing;

  -- a partial payment of 8975 five days after the conversion day used by the demo
  insert into orbek_fin.pagamento_titulo (sequencial_pagamento_titulo, sequencial_titulo_pagar, data, valor_baixado,
                                          valor_liquido)
  values (8971, 8975, d0 + interval '5 days', 500, 500)
  on conflict (sequencial_pagamento_titulo) do nothing;

  insert into orbek_fin.conversao_titulo_pagar (sequencial_conversao, data, codigo_fornecedor, codigo_empresa, usuario, id_acerto)
  values (8971, d0, 3971, 1, null, null),
         (8972, d0, 3001, 1, null, 1)
  on conflict (sequencial_conversao) do nothing;
  if not exists (select 1 from orbek_fin.item_conversao_pagar where sequencial_conversao in (8971, 8972)) then
    insert into orbek_fin.item_conversao_pagar (sequencial_conversao, sequencial_titulo_origem, sequencial_titulo_destino, valor)
    values (8971, 8977, null, 1500), (8971, null, 8978, 1500),
           (8972, 8979, null, 4200), (8972, null, 8980, 4200);
  end if;
end $$;
