-- Demo data of the settlement's entry note: both companies bill their cattle items in heads, and
-- company 1 names the title species and the commitment of its transfer purchases.
update orbek_pec.parametros set unidade_medida_nota_entrada = coalesce(unidade_medida_nota_entrada, 'CB')
 where codigo_empresa in (1, 2);
update orbek_pec.parametros set especie_transferencia = coalesce(especie_transferencia, 3),
                                empenho_transferencia = coalesce(empenho_transferencia, 110599)
 where codigo_empresa = 1;
