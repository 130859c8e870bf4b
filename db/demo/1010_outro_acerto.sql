-- Other settlements demo: the species the generated payment lines of an other settlement take
-- ("Título", not booked) for every demo company with settlement parameters.
update orbek_pec.parametros set especie_nao_contabilizar = 6 where especie_nao_contabilizar is null;
