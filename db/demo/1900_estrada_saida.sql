-- The plant's outgoing road on the demo: stand-alone notes of the last days (the notes list opens
-- on the last 30 days and on the notes still being typed, divergent or in emission), one typed
-- with its item, one divergent, one in emission and one issued. Dated from the day the demo is
-- loaded, as the list's period is; the typed one is the latest, the list's first row.
insert into orbek_mat.nota_saida (sequencial_nota_saida, origem, codigo_empresa, nota_saida, especie, serie,
  situacao, sequencial_categoria_pedido, codigo_cliente, data_emissao, data_saida, total_produtos, valor_total,
  codigo_indice, tipo_frete, finalidade_emissao, nota_manual)
values
  (19001, 'M', 1, 7010, 'NF', '1', null, 12001, 5101, current_date - 1, current_date - 1, 597, 597, 1, 'C', '1', 0),
  (19002, 'M', 1, 7011, 'NF', '1', null, 12001, 5102, current_date - 2, current_date - 2, 398, 398, 1, 'C', '1', 0),
  (19003, 'M', 1, 7012, 'NF', '1', 'G',  12001, 5101, current_date - 3, current_date - 3, 995, 995, 1, 'C', '1', 0),
  (19004, 'M', 1, 7013, 'NF', '1', 'I',  12001, 5102, current_date - 3, current_date - 3, 199, 199, 1, 'C', '1', 0)
on conflict do nothing;
insert into orbek_mat.nota_saida_divergencia (sequencial_nota_saida, descricao)
select 19002, 'Item sem natureza de operação.'
 where not exists (select 1 from orbek_mat.nota_saida_divergencia where sequencial_nota_saida = 19002);

-- Beef at 19.90 a kilogram, the item of each of the four notes, with its ICMS at
-- 12% and what the item form computes and types (bases, the zeros of what it does not carry).
insert into orbek_mat.item_nota_servico (sequencial_item_nota_servico, sequencial_nota_saida, descricao, quantidade,
  valor_unitario, valor_total, peso, codigo_unidade_medida, tipo, codigo_produto, sequencial_produto, codigo_material,
  codigo_natureza_operacao, codigo_situacao_tributaria, situacao_tributaria_ipi, situacao_tributaria_pis,
  situacao_tributaria_cofins, icms, aliquota_icms_nfe, modalidade_icms, motredadrem, possui_resolucao_icms_sefaz,
  base_icms_manual, base_icms_st_manual, base_pis_manual, base_cofins_manual, valor_unitario_pauta, base_icms,
  valor_icms, ipi, inss, irrf, iss, reducao_base_icms, desconto_percentual, desconto_valor, ipi_valor,
  despesas_acessorias, icms_diferido, percentual_indice_mistura, aliquota_icms_st, aliquota_ipi_nfe, base_calculo_cofins,
  base_calculo_icms, base_calculo_icms_st, base_calculo_ipi, base_calculo_pis, forma_calculo_difal, reducao_base_icms_st,
  valor_icms_nfe, valor_icms_st, valor_ipi_nfe)
select n.sequencial_nota_saida * 1000 + 1, n.sequencial_nota_saida, 'Carne bovina resfriada', n.kg, 19.90,
       n.kg * 19.90, n.kg, 'KG', 'P', 'CARNE01', 9101, 9101, 5102, '000', '53', '01', '01', 12, 12, 3, 9, 0, 0, 0, 0, 0,
       19.90, n.kg * 19.90, round(n.kg * 19.90 * 0.12, 2), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, n.kg * 19.90,
       n.kg * 19.90, 0, n.kg * 19.90, n.kg * 19.90, 'N', 0, round(n.kg * 19.90 * 0.12, 2), 0, 0
  from (values (19001, 30), (19002, 20), (19003, 50), (19004, 10)) as n(sequencial_nota_saida, kg)
on conflict do nothing;

-- The loading lists of the road: 25001 (the manager's demo notes) is a loading list of company 1;
-- 10147 (the invoiced notes) leaves on the plant's truck with its driver, as the trip-monitoring
-- console shows it.
insert into orbek_ven.romaneio (sequencial_romaneio, codigo_empresa, marchant, distribuir, frete)
values (25001, 1, 0, 'N', 'C') on conflict do nothing;
insert into orbek_rh.funcionario (codigo_funcionario, nome, codigo_empresa, data_admissao)
values (19001, 'José Motorista', 1, date '2021-05-10') on conflict do nothing;
update orbek_ven.romaneio set codigo_veiculo = 1520, codigo_motorista = 19001
 where sequencial_romaneio = 10147 and codigo_veiculo is null;

-- The invoiced items of the loading list's two notes, as the invoicing wrote them: 10 kg of beef on
-- note 25001, four boxes of offal on note 25002.
insert into orbek_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, sequencial_produto, quantidade,
  valor_unitario, tipo_unidade_medida, desconto, peso, codigo_natureza_operacao, aliquota_icms, aliquota_reducao)
values (250011, 25001, 9101, 10, 150, 'P', 0, 10, 6102, 12, 0),
       (250021, 25002, 101472, 4, 80.10, 'U', 0, 16, 6102, 12, 0)
on conflict do nothing;
