-- MDF-e demo of company 1: manifest 61001 of loading list 25001, closed and in typing, Cuiabá (MT)
-- to São Paulo (SP) through MS, carrying the list's first electronic note, with its tractor, driver
-- and seal.

insert into orbek_fis.mdfe (id_mdfe, codigo_empresa, numero_mdfe, serie, chave_acesso, chave_acesso_digito,
  situacao_mdfe, situacao_fechamento, tipo_ambiente, tipo_emitente, data_emissao, uf_carregamento_inicial,
  uf_descarregamento_final, valor_total_carga, peso_bruto_total, tipo_carga, produto_predominante, rntrc,
  tipo_rodado, tipo_carroceria, uf_veiculo, sequencial_romaneio)
values (61001, 1, 61001, '1', '51261211222333000181580010000610011000610011', '1', 'D', 'F', 2, 2,
        timestamp '2026-12-18 11:00:00', 'MT', 'SP', 1500, 10, 5, 'CARNE BOVINA RESFRIADA', '12345678',
        '03', '02', 'MT', 25001)
on conflict do nothing;

insert into orbek_fis.mdfe_local_carregamento (id_mdfe_local_carregamento, id_mdfe, codigo_cidade)
values (61001, 61001, 5103403) on conflict do nothing;
insert into orbek_fis.mdfe_uf_percurso (id_mdfe_uf_percurso, id_mdfe, uf)
values (61001, 61001, 'MS') on conflict do nothing;
insert into orbek_fis.mdfe_documento (id_mdfe_documento, id_mdfe, modelo_tipo, municipio_descarregamento_id, id_nota_fiscal)
select 61001, 61001, 3, 3550308, n.id_nota_fiscal
  from orbek_mat.nota_saida n where n.sequencial_nota_saida = 25001 and n.id_nota_fiscal is not null
on conflict do nothing;
insert into orbek_fis.mdfe_veiculo (id_mdfe, ordem, codigo, placa, tara, capacidade_kg, uf)
values (61001, 1, 'T1', 'QBA1C23', 9000, 15000, 'MT') on conflict do nothing;
insert into orbek_fis.mdfe_motorista (id_mdfe_motorista, id_mdfe, nome, cpf)
values (61001, 61001, 'JOAO DA SILVA', '52998224725') on conflict do nothing;
insert into orbek_fis.mdfe_lacre (id_mdfe_lacre, id_mdfe, numero_lacre)
values (61001, 61001, 'LACRE-0001') on conflict do nothing;
