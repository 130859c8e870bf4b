-- Payables and settlements of incoming notes: the cattle parameters' commitments of advances and
-- Funrural, an automatic note of company 1 for João Batista Ferreira (property in Cáceres, MT)
-- with its species item, producer note and settlement, a title of the note and an advance title
-- linked to it, and the issuers of plain promissory notes.

update orbek_pec.parametros set empenho_adiantamento = coalesce(empenho_adiantamento, 110501),
                                empenho_funrural = coalesce(empenho_funrural, 110502);

update orbek_ven.entidade set endereco = coalesce(endereco, 'Rua das Palmeiras'), numero = coalesce(numero, '120')
 where id_entidade in (1101, 1102);
insert into orbek_ven.relacionamento_entidade (id_entidade, id_tipo_entidade)
select e.id_entidade, t.id_tipo_entidade from orbek_ven.entidade e, orbek_ven.tipo_entidade t
 where e.id_entidade in (1101, 1102) and t.codigo_tipo_entidade = 7
on conflict do nothing;

update orbek_pec.propriedade_rural set inscricao_produtor = coalesce(inscricao_produtor, '13.201.450-7')
 where id_propriedade_rural = 2001;

insert into orbek_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada, serie,
                                    especie, origem, data_emissao, data_entrada, valor_total, total_produtos,
                                    id_propriedade_rural, id_ordem_compra_gado, uf, codigo_indice, situacao)
values (8941, 1, 3001, 2941, '1', 'NF', 'F', current_date - 3, current_date - 2, 52000, 52000, 2001, 5, 'MT', 1, 'A')
on conflict do nothing;

insert into orbek_pec.item_especie_nota (id_item_especie_nota, sequencial_nota_entrada, id_especie_gado, quantidade,
                                         valor_unitario, valor_total, aliquota_icms)
values (8941, 8941, 1, 20, 2600, 52000, 7)
on conflict do nothing;

insert into orbek_pec.nota_fiscal_produtor (id_nota_fiscal_produtor, id_ordem_compra_gado, id_propriedade_rural,
                                            id_entidade, numero_nota_fiscal_produtor, serie, data_emissao, quantidade, valor_total,
                                            aliquota_icms)
values (8941, 5, 2001, 1001, 7701, '1', current_date - 4, 20, 52000, 7)
on conflict do nothing;
insert into orbek_pec.item_nota_fiscal_produtor (id_item_nota_fiscal_produtor, id_nota_fiscal_produtor,
                                                 id_especie_gado, quantidade, valor)
values (8941, 8941, 1, 20, 52000)
on conflict do nothing;

insert into orbek_pec.acerto (id_acerto, id_ordem_compra_gado, data, usuario, id_propriedade_rural,
                              sequencial_nota_entrada, valor_bruto, icms_origem, aliquota_funrural, valor_funrural,
                              valor_adiantamento, valor_liquido, valor_despesas, situacao_acerto, encerrado,
                              nota_fiscal_produtor)
values (8941, 5, current_date - 2, 'FINANCEIRO', 2001, 8941, 52000, 0, 1.5, 780, 0, 51220, 0, 'C', 0, '7701')
on conflict do nothing;
insert into orbek_pec.adiantamento_nota_entrada (id_adiantamento_nota_entrada, sequencial_nota_entrada,
                                                 codigo_empenho, valor, id_acerto)
select nextval('orbek_pec.sq_adiantamento_nota_entrada'), 8941, 110502, 780, 8941
 where not exists (select 1 from orbek_pec.adiantamento_nota_entrada where id_acerto = 8941);
update orbek_mat.nota_entrada set icms_rec_origem = 3640 where sequencial_nota_entrada = 8941;

-- An advance paid to the rancher, linked to the note for 2000, and the title of the remainder.
insert into orbek_fin.titulo_pagar (
  sequencial_titulo_pagar, codigo_empresa, codigo_empresa_local, codigo_fornecedor, numero_titulo, numero_titulo_banco,
  sequencial_especie_titulo, origem, data_emissao, data_vencimento_original, data_vencimento, valor, codigo_indice,
  situacao_aprovacao, valor_pago, multa, mora_diaria, juros_multa, juros_mora, valor_juros, desconto, desconto_diario,
  abatimento, despesas, modalidade_pagamento, codigo_usuario, usuario_criacao, sequencial_nota_entrada)
values
  (8941, 1, 1, 3001, 'ADT 5', '.', 5, 'A', current_date - 20, current_date - 15, current_date - 15, 2000, 1,
   'A', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '00', 0, 'FINANCEIRO', 8941),
  (8942, 1, 1, 3001, '2941', '.', 5, 'M', current_date - 2, current_date + 28, current_date + 28, 50000, 1,
   'N', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '00', 0, 'FINANCEIRO', 8941)
on conflict do nothing;
insert into orbek_mat.vencimentos_nota (sequencial_nota_entrada, codigo_fornecedor, sequencial_titulo_pagar,
                                        data_vencimento, valor, valor_pago)
values (8941, 3001, 8941, current_date - 15, 2000, 2000)
on conflict do nothing;
