-- Demo data of the daily purchase authority: the planned cash of company 1 on every business day
-- from a week ago to six weeks ahead (and a few days of company 2), and the payable titles of the
-- closed settlement of order 9 with their payments.

insert into orbek_pec.alcada_compra_diaria (codigo_empresa, data, caixa_previsto, valor_comprado, valor_faturado,
                                            realizado, caixa_disponivel)
select 1::double precision, d, 1500000 + 250000 * (extract(isodow from d)::integer % 3), 0, 0, 0,
       1500000 + 250000 * (extract(isodow from d)::integer % 3)
  from generate_series(localtimestamp(0)::date - 7, localtimestamp(0)::date + 45, interval '1 day') g,
       lateral (select g::timestamp(0) as d) x
 where orbek.dias_uteis(1::double precision, d, d) = 1;

insert into orbek_pec.alcada_compra_diaria (codigo_empresa, data, caixa_previsto, valor_comprado, valor_faturado,
                                            realizado, caixa_disponivel)
select 2::double precision, d, 600000, 0, 0, 0, 600000
  from generate_series(localtimestamp(0)::date, localtimestamp(0)::date + 10, interval '1 day') g,
       lateral (select g::timestamp(0) as d) x
 where orbek.dias_uteis(2::double precision, d, d) = 1;

-- The settlement of order 9 was paid half at sight (paid the day after its due date) and half in
-- 30 days (40.000,00 already paid today).
insert into orbek_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo,
                                    sequencial_nota_entrada, origem, data_emissao, data_vencimento_original,
                                    data_vencimento, valor, situacao_aprovacao, data_baixa)
values (1, 1, 3003, '4512-1', 1, 'M', localtimestamp(0)::date - 7, pkg_financeiro.dia_util(1, localtimestamp(0)::date - 2),
        pkg_financeiro.dia_util(1, localtimestamp(0)::date - 2), 122500, 'A', localtimestamp(0)::date - 1),
       (2, 1, 3003, '4512-2', 1, 'M', localtimestamp(0)::date - 7, pkg_financeiro.dia_util(1, localtimestamp(0)::date + 23),
        pkg_financeiro.dia_util(1, localtimestamp(0)::date + 23), 122500, 'A', null);

insert into orbek_fin.pagamento_titulo (sequencial_pagamento_titulo, sequencial_titulo_pagar, data, valor_baixado,
                                        valor_liquido)
values (1, 1, localtimestamp(0)::date - 1, 122500, 122500),
       (2, 2, localtimestamp(0)::date, 40000, 40000);

insert into orbek_mat.vencimentos_nota (sequencial_nota_entrada, sequencial_titulo_pagar, data_vencimento, valor, valor_pago)
values (1, 1, pkg_financeiro.dia_util(1, localtimestamp(0)::date - 2), 122500, 122500),
       (1, 2, pkg_financeiro.dia_util(1, localtimestamp(0)::date + 23), 122500, 40000);

insert into orbek_pec.acerto_forma_pagamento (id_acerto_forma_pagamento, id_acerto, codigo_forma_pagamento,
                                              sequencial_especie_titulo, data, percentagem, valor,
                                              situacao_pagamento, sequencial_titulo_pagar)
values (1, 1, 1, 3, pkg_financeiro.dia_util(1, localtimestamp(0)::date - 2), 50, 122500, 'C', 1),
       (2, 1, 3, 3, pkg_financeiro.dia_util(1, localtimestamp(0)::date + 23), 50, 122500, 'C', 2);

select setval('orbek_fin.sq_titulo_pagar', 100);
select setval('orbek_fin.sq_pagamento_titulo', 100);
