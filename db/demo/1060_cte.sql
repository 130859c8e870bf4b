-- CT-e demo of company 1: CT-e 60001 in layout 3.00 (ICMS 00, a trip with a tractor and a trailer
-- and its driver), CT-e 60002 in layout 4.00 (ICMS 20), and complement CT-e 60003 of CT-e 60001;
-- all closed and in typing, the payer with a billing address.

insert into orbek_ven.entidade (id_entidade, nome) values (60001, 'TRANSPORTES DEMO TOMADOR LTDA')
on conflict do nothing;
insert into orbek_ven.entidade_email (id_entidade_email, id_entidade, tipo_mail, email)
values (60001, 60001, 'FA', 'faturamento@tomador-demo.com.br')
on conflict do nothing;

insert into orbek_fis.cte (id_cte, codigo_empresa, situacao, numero_documento, serie, especie, chave_acesso, fechado,
  data_emissao, valor_prestacao_servico_total, valor_total_carga, tipo_cte, tipo_servico, versao_modal,
  tomador_papel, id_entidade_tomador, icms_cst, icms_base, icms_aliquota, icms_valor, icms_reducao)
values
  (60001, 1, 'D', 60001, '1', 'CTe', '51261211222333000181570010000600011000600018', 1, timestamp '2026-12-18 08:00:00', 1850, 98000,
   0, 0, '3.00', 0, 60001, '00', 1850, 12, 222, null),
  (60002, 1, 'D', 60002, '1', 'CTe', '51261211222333000181570010000600021000600023', 1, timestamp '2026-12-18 09:00:00', 2400, 120000,
   0, 0, '4.00', 3, 60001, '20', 2400, 12, 230.4, 20),
  (60003, 1, 'D', 60003, '1', 'CTe', '51261211222333000181570010000600031000600039', 1, timestamp '2026-12-18 10:00:00', 150, null,
   1, 0, '3.00', 0, 60001, '00', 150, 12, 18, null)
on conflict do nothing;

-- The trip of CT-e 60001: its tractor, its trailer and the driver.
insert into orbek_fis.cte_viagem (id_cte_viagem, id_cte) values (60001, 60001) on conflict do nothing;
insert into orbek_fis.cte_veiculo (id_cte_veiculo, id_cte, placa, uf, capacidade_kg, tipo_veiculo, tipo_rodado,
  tipo_proprietario, uf_proprietario)
values
  (60001, 60001, 'QBA1C23', 'MT', 15000, 1, '00', 'P', null),
  (60002, 60001, 'QBA4D56', 'MT', 30000, 0, '03', 'T', 'GO'),
  (60003, 60002, 'QBB7E89', 'MT', 15000, 1, '00', 'P', null)
on conflict do nothing;
insert into orbek_fis.cte_motorista (id_cte_motorista, id_cte, nome, cpf)
values (60001, 60001, 'JOAO DA SILVA', '52998224725'), (60002, 60002, 'PEDRO SOUZA', '11144477735')
on conflict do nothing;

insert into orbek_fis.cte_complemento (id_cte_complemento, id_cte, chave_complementada)
values (60001, 60003, '51261211222333000181570010000600011000600018')
on conflict do nothing;

-- Their operation and route: Cuiabá to São Paulo, issued in Cuiabá.
update orbek_fis.cte set cfop = 6352, natureza_operacao = 'PRESTACAO DE SERVICO DE TRANSPORTE',
       codigo_municipio_envio = 5103403, municipio_envio = 'CUIABA', uf_envio = 'MT',
       codigo_municipio_inicio = 5103403, municipio_inicio = 'CUIABA', uf_inicio = 'MT',
       codigo_municipio_fim = 3550308, municipio_fim = 'SAO PAULO', uf_fim = 'SP'
 where id_cte in (60001, 60002, 60003) and cfop is null;
