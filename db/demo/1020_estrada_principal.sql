-- Demo data of the plant's main road: the record settlement 2 (order 19) gets the payment-form
-- line its entry note's payable title comes from when it is closed ("Encerrar"; the titles are
-- made by the stand-in of db/schema/0720): the whole net value at sight, on the settlement's date,
-- under the cash commitment.
insert into orbek_pec.acerto_forma_pagamento (id_acerto_forma_pagamento, id_acerto, codigo_forma_pagamento,
                                              sequencial_especie_titulo, data, percentagem, valor, codigo_empenho,
                                              sequencial_nota_entrada)
select nextval('orbek_pec.sq_acerto_forma_pagamento'), a.id_acerto, 1, 3, a.data, 100, a.valor_liquido, 4101,
       a.sequencial_nota_entrada
  from orbek_pec.acerto a
 where a.id_acerto = 2
   and not exists (select 1 from orbek_pec.acerto_forma_pagamento f where f.id_acerto = a.id_acerto);
