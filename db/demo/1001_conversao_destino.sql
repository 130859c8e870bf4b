-- Demo of the destination titles of a payable-title conversion: the open origin titles of
-- supplier group 3971/3972 carry cost splits over two commitments (4101, 4102) and three cost
-- objects (4501, 4502, 4503), so a generated title's split is copied in proportion from them.
-- Company 1 keeps destination due dates in the month of the conversion and the origins' own
-- commitments; company 2 lets due dates run into later months.
insert into orbek_fin.custo_titulo_pagar (id_custo_titulo_pagar, sequencial_titulo_pagar, codigo_empenho,
                                          codigo_objeto_custo, valor)
values (8981, 8971, 4101, 4501, 2500),
       (8982, 8971, 4101, 4502, 1500),
       (8983, 8971, 4102, 4503, 1000),
       (8984, 8972, 4101, 4501, 1800),
       (8985, 8972, 4102, 4503, 1200),
       (8986, 8973, 4101, 4502, 1200),
       (8987, 8976, 4102, 4503, 700)
on conflict (id_custo_titulo_pagar) do nothing;

update orbek_fin.parametros set prorrogacao_vencimento_pagar = 0, empenho_conversao_pagar = null where codigo_empresa = 1;
update orbek_fin.parametros set prorrogacao_vencimento_pagar = 1 where codigo_empresa = 2;
