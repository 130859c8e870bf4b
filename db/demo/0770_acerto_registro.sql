-- Demo data of the settlement record: the entry categories and their SEFAZ means, the sales
-- parameters of the raw-material numbering of both companies, the purchase series and default
-- category, the occurrence catalogue, and the demo settlements' notes, dates and properties so the
-- record of orders 19, 22 and 23 shows them with their notes and categories.

insert into orbek_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, visibilidade,
                                              imprime_nota_devolucao, contabilizar, forma_pgto_sefaz,
                                              desc_meio_pagamento_sefaz) values
  (1, 'Compra de Gado a Prazo', 'F', 1, 1, '15', null),
  (2, 'Compra de Gado à Vista', 'F', 1, 1, '01', null),
  (3, 'Compra de Gado em Permuta', 'F', 1, 0, '99', 'PERMUTA'),
  (4, 'Devolução de Gado', 'D', 1, 0, '90', null);

insert into orbek_pec.parametros_natureza_operacao (codigo_empresa, sequencial_categoria_entrada, gera_financeiro)
values (1, 3, 0), (2, 3, 0);

insert into orbek_ven.parametros (codigo_empresa, utiliza_nfe, identificacao_ambiente_nfe, tipo_emissor,
                                  controla_numeracao_nota, serie_materia_prima, especie_materia_prima) values
  (1, 1, 2, 0, 1, '1', 'NF'), (2, 0, 2, 0, 0, '2', 'NF');

insert into orbek_mat.nota_entrada_parametros (codigo_empresa, mascara_numero_documento) values
  (1, '000000000'), (2, '000000000');

update orbek_pec.parametros set serie = '1', categoria_a_prazo = 1, data_entrada_inferior_saida = 0,
                                forma_calculo_vencimento = 'A', funrural_pessoa_fisica = coalesce(funrural_pessoa_fisica, 1.5),
                                funrural_pessoa_juridica = coalesce(funrural_pessoa_juridica, 2.05)
 where codigo_empresa in (1, 2);

insert into orbek_pec.ocorrencia (codigo_ocorrencia, descricao, tipo, gera_nota_complemento) values
  (1, 'Desconto de Frete', 'D', 0), (2, 'Animal Condenado', 'D', 1), (3, 'Acerto de Peso', 'C', 0);

-- The demo settlements: their date, property and category; their entry notes are the plant's own
-- settlement notes (origin "F", series 1) registered as the settlement's note.
update orbek_pec.acerto a
   set data = localtimestamp(0)::date, id_propriedade_rural = c.id_propriedade_rural, usuario = 'COMPRADOR',
       sequencial_categoria_entrada = 1, acerto_pessoa_juridica = 0, valor_incentivo = 0
  from orbek_pec.ordem_compra_gado c
 where c.id_ordem_compra_gado = a.id_ordem_compra_gado and a.id_acerto in (2, 3, 4);
update orbek_mat.nota_entrada
   set especie = 'NF', origem = 'F', sequencial_categoria_entrada = 1, forma_pgto_sefaz = '15'
 where sequencial_nota_entrada in (1, 2, 3, 4);
insert into orbek_pec.acerto_nota_fiscal (id_acerto_nota_fiscal, id_acerto, sequencial_nota_entrada, tipo_nota, valor,
                                          categoria_nota_propria)
select 7700 + a.id_acerto, a.id_acerto, a.sequencial_nota_entrada, 'F', a.valor_liquido, 1
  from orbek_pec.acerto a
 where a.id_acerto in (2, 3, 4);
