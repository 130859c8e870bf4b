-- Demo data of payment terms: the payment forms and title species, the finance minimum days, a
-- few company holidays and the instalments of the demo orders.

insert into orbek_mat.forma_pagamento (codigo_forma_pagamento, descricao, data, dias, tipo) values
  (1, 'À Vista', date '2024-01-02', 0, 'VI'),
  (2, '15 Dias', date '2024-01-02', 15, 'PR'),
  (3, '30 Dias', date '2024-01-02', 30, 'PR'),
  (4, '45 Dias', date '2024-01-02', 45, 'PR'),
  (5, '60 Dias', date '2024-01-02', 60, 'PR');

insert into orbek_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao) values
  (1, 'DP', 'Duplicata'), (2, 'BOL', 'Boleto Bancário'), (3, 'TED', 'Transferência Eletrônica'),
  (4, 'PIX', 'Pix');

insert into orbek_fin.parametros (codigo_empresa, dias_minimo_vencimento) values (1, null), (2, null);

-- Local holidays of company 1 (Cuiabá's anniversary) and one of every company (Corpus Christi 2027).
insert into orbek_fin.feriado (codigo_empresa, data, descricao) values
  (1, date '2027-04-08', 'Aniversário de Cuiabá'),
  (null, date '2027-05-27', 'Corpus Christi');

-- Instalments of the closed and approved orders of company 1 and of one pending order, half at
-- sight and half in 30 days (due dates on business days).
insert into orbek_pec.forma_pagamento_ordem_compra (id_forma_pagamen_ordem_compra, id_ordem_compra_gado,
    codigo_forma_pagamento, porcentagem, sequencial_especie_titulo, forma_pagamento, data, valor_parcela,
    caixa_disponivel)
select row_number() over (order by c.id_ordem_compra_gado, f.codigo_forma_pagamento),
       c.id_ordem_compra_gado, f.codigo_forma_pagamento, 50, 3, f.tipo,
       pkg_financeiro.dia_util(c.codigo_empresa, c.data_abate + f.dias * interval '1 day'),
       c.valor_total * 50 / 100, 0
  from orbek_pec.ordem_compra_gado c
 cross join orbek_mat.forma_pagamento f
 where c.id_ordem_compra_gado in (1, 4, 5, 6, 12)
   and f.codigo_forma_pagamento in (1, 3);

select setval('orbek_pec.sq_forma_pagamento_compra', 100);
