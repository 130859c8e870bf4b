-- Demo data of the settlement's entry note: both companies bill their cattle items in heads, and
-- company 1 names the title species and the commitment of its transfer purchases.
update orbek_pec.parametros set unidade_medida_nota_entrada = coalesce(unidade_medida_nota_entrada, 'CB')
 where codigo_empresa in (1, 2);
update orbek_pec.parametros set especie_transferencia = coalesce(especie_transferencia, 3),
                                empenho_transferencia = coalesce(empenho_transferencia, '110599')
 where codigo_empresa = 1;

-- The demo rows were written with their own keys: the sequences of the generated rows start after them.
select setval('orbek_pec.sq_acerto_forma_pagamento',
              greatest((select coalesce(max(id_acerto_forma_pagamento), 0) from orbek_pec.acerto_forma_pagamento)::bigint, 1));
select setval('orbek_mat.sq_nota_entrada',
              greatest((select coalesce(max(sequencial_nota_entrada), 0) from orbek_mat.nota_entrada)::bigint,
                       (select last_value from orbek_mat.sq_nota_entrada)));
select setval('orbek_pec.sq_item_especie_nota',
              greatest((select coalesce(max(id_item_especie_nota), 0) from orbek_pec.item_especie_nota)::bigint,
                       (select last_value from orbek_pec.sq_item_especie_nota)));
select setval('orbek_pec.sq_adiantamento_nota_entrada',
              greatest((select coalesce(max(id_adiantamento_nota_entrada), 0) from orbek_pec.adiantamento_nota_entrada)::bigint,
                       (select last_value from orbek_pec.sq_adiantamento_nota_entrada)));
