-- Demo data of cattle purchasing: registers (currencies, cities, entity kinds, ranchers with their
-- properties, assessors, carriers, species, destinations), production lines, the purchasing
-- parameters of both companies and purchase orders in every situation around the day the demo
-- was loaded, so the calendar shows them.

insert into orbek_fin.indice (codigo_indice, descricao) values
  (1, 'Real'), (2, 'Dólar Americano');

insert into orbek_fin.cidade (codigo_cidade, nome, uf) values
  (5103403, 'Cuiabá', 'MT'), (5107602, 'Rondonópolis', 'MT'), (5101803, 'Barra do Garças', 'MT'),
  (5102504, 'Cáceres', 'MT'), (5002704, 'Campo Grande', 'MS'), (5003207, 'Corumbá', 'MS');
insert into orbek_fin.cep (cep, codigo_cidade, logradouro, bairro) values
  ('78098-000', 5103403, 'Rodovia MT-010', 'Distrito Industrial'),
  ('78700-000', 5107602, 'Avenida dos Pioneiros', 'Vila Operária'),
  ('78600-000', 5101803, 'Estrada da Serra Azul', 'Zona Rural'),
  ('78200-000', 5102504, 'Rodovia BR-070', 'Zona Rural'),
  ('79002-000', 5002704, 'Rodovia BR-163', 'Zona Rural'),
  ('79300-000', 5003207, 'Estrada Parque Pantanal', 'Zona Rural');

-- Entity kinds: the ids differ from the codes the screens ask for.
insert into orbek_ven.tipo_entidade (id_tipo_entidade, codigo_tipo_entidade, descricao) values
  (101, 1, 'Cliente'), (102, 2, 'Fornecedor'), (105, 5, 'Pecuarista'), (106, 6, 'Assessor Pecuário'),
  (107, 7, 'Responsável Abate');

insert into orbek_ven.entidade (id_entidade, codigo_entidade, nome, e_mail, ativa, cpf_cnpj, tipo_entidade, uf) values
  -- ranchers
  (1001, 501, 'João Batista Ferreira', 'joao.ferreira@fazendaboaesperanca.com.br', 1, '123.456.789-09', 'F', 'MT'),
  (1002, 502, 'Maria Aparecida Souza', 'maria.souza@fazendasantamaria.com.br', 1, '987.654.321-00', 'F', 'MT'),
  (1003, 503, 'Agropecuária Rio Verde Ltda', 'compras@agrorioverde.com.br', 1, '12.345.678/0001-95', 'J', 'MT'),
  (1004, 504, 'Antônio Carlos Mendes', 'antonio.mendes@uol.com.br', 1, '456.789.123-45', 'F', 'MS'),
  (1005, 505, 'Pecuária Pantaneira S/A', 'financeiro@pantaneira.com.br', 1, '23.456.789/0001-30', 'J', 'MS'),
  (1006, 506, 'Sebastião Rodrigues Lima', null, 0, '321.654.987-11', 'F', 'MT'),
  -- assessors
  (1101, 601, 'Roberto Assessoria Pecuária', 'roberto@assessoriapec.com.br', 1, '111.222.333-96', 'F', 'MT'),
  (1102, 602, 'Luciana Campos Intermediações', 'luciana@camposint.com.br', 1, '222.333.444-05', 'F', 'MS'),
  -- registered as a supplier only (not a rancher, not an assessor)
  (1201, 701, 'Casa do Criador Produtos Agropecuários', 'vendas@casadocriador.com.br', 1, '34.567.890/0001-12', 'J', 'MT');

insert into orbek_ven.relacionamento_entidade (id_entidade, id_tipo_entidade) values
  (1001, 105), (1002, 105), (1003, 105), (1004, 105), (1005, 105), (1006, 105),
  (1001, 102), (1002, 102), (1003, 102), (1004, 102), (1005, 102),
  (1101, 106), (1102, 106), (1201, 102), (1001, 107);

insert into orbek_pec.pecuarista (id_entidade, previdencia_contribuicao, cpf_cnpj, cnpj, utiliza_cnpj_sefaz) values
  (1001, 'S', '12345678909', null, 0),
  (1002, 'I', '98765432100', null, 0),
  (1003, null, null, '12345678000195', 1),
  (1004, 'S', '45678912345', null, 0),
  (1005, null, null, '23456789000130', 1),
  (1006, 'I', '32165498711', null, 0);

insert into orbek_pec.propriedade_rural (id_propriedade_rural, id_entidade, descricao, cep, endereco, numero, telefone,
                                         numero_car, latitude, longitude, cnpj_propriedade, rg_inscricao,
                                         aliquota_funrural, habilitado_ue, roteiro) values
  (2001, 1001, 'Fazenda Boa Esperança', '78600-000', 'Estrada da Serra Azul', 'km 18', '(66) 99901-1001',
   'MT-5101803-1A2B3C4D5E6F7A8B9C0D1E2F3A4B5C6D', '-15.8901', '-52.2567', null, '13.456.789-0', 1.5, 1,
   'BR-070 sentido Barra do Garças, entrar à direita no km 18, seguir 6 km.'),
  (2002, 1002, 'Fazenda Santa Maria', '78200-000', 'Rodovia BR-070', 'km 42', '(65) 99902-2002',
   'MT-5102504-9F8E7D6C5B4A39281706F5E4D3C2B1A0', '-16.0712', '-57.6810', null, '13.987.654-3', 1.5, 0,
   'Saída de Cáceres pela BR-070, porteira azul à esquerda.'),
  (2003, 1003, 'Fazenda Rio Verde', '78700-000', 'Rodovia MT-130', 'km 7', '(66) 3423-3003',
   'MT-5107602-0A1B2C3D4E5F60718293A4B5C6D7E8F9', '-16.4701', '-54.6355', '12.345.678/0002-76', '13.111.222-4', 0, 1, null),
  (2004, 1003, 'Retiro São José', '78700-000', 'Estrada Vicinal 3', 's/n', null,
   null, null, null, null, '13.111.333-5', 0, 0, null),
  (2005, 1004, 'Fazenda Campo Alegre', '79002-000', 'Rodovia BR-163', 'km 390', '(67) 99904-4004',
   'MS-5002704-AB12CD34EF56AB78CD90EF12AB34CD56', '-20.4697', '-54.6201', null, '28.456.789-1', 1.5, 0, null),
  (2006, 1005, 'Fazenda Pantanal Grande', '79300-000', 'Estrada Parque Pantanal', 'km 60', '(67) 3231-5005',
   'MS-5003207-FEDCBA9876543210FEDCBA9876543210', '-19.0092', '-57.6533', null, '28.222.333-9', 0, 1, null),
  (2007, 1006, 'Sítio Três Irmãos', '78098-000', 'Rodovia MT-010', 'km 40', null,
   null, null, null, null, null, 1.5, 0, null);

insert into orbek_pec.propriedade_rural_distancia (id_propriedade_rural, codigo_empresa, tipo_estrada, distancia) values
  (2001, 1, 'A', 480), (2001, 1, 'T', 24), (2002, 1, 'A', 215), (2002, 1, 'T', 12),
  (2003, 1, 'A', 212), (2003, 1, 'T', 7),  (2004, 1, 'A', 220), (2004, 1, 'T', 31),
  (2005, 1, 'A', 705), (2005, 1, 'T', 5),  (2006, 1, 'A', 690), (2006, 1, 'T', 60),
  (2007, 1, 'A', 40),  (2007, 1, 'T', 2),
  (2001, 2, 'A', 390), (2001, 2, 'T', 24), (2003, 2, 'A', 15), (2003, 2, 'T', 7),
  (2005, 2, 'A', 520), (2005, 2, 'T', 5);

insert into orbek_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social) values
  (3001, 1001, 'João Batista Ferreira'), (3002, 1002, 'Maria Aparecida Souza'),
  (3003, 1003, 'Agropecuária Rio Verde Ltda'), (3004, 1004, 'Antônio Carlos Mendes'),
  (3005, 1005, 'Pecuária Pantaneira S/A'), (3201, 1201, 'Casa do Criador Produtos Agropecuários');

insert into orbek_ven.transportadora (sequencial_transportadora, codigo_transportadora, razao_social) values
  (1, 10, 'Transboi Transportes de Gado Ltda'), (2, 11, 'Rodovia Boiadeira Transportes ME');

insert into orbek_pec.especie_gado (id_especie_gado, descricao, sexo) values
  (1, 'Boi', 'M'), (2, 'Vaca', 'F'), (3, 'Novilha', 'F'), (4, 'Garrote', 'M'), (5, 'Touro', 'M');

insert into orbek_pec.destino_abate (id_destino_abate, sigla, descricao, exige_conferencia_assinatura) values
  (1, 'MT', 'Mato Grosso', 0), (2, 'MS', 'Mato Grosso do Sul', 1), (3, 'UE', 'Habilitado União Europeia', 1);

insert into orbek_rh.funcionario (codigo_funcionario, nome, username, codigo_empresa, data_admissao) values
  (5, 'Marcos Comprador de Campo', null, 1, date '2021-04-05');

-- Production lines: the cattle lines of both companies, an inactive one and one that is not a
-- raw-material line (neither is offered by the purchase-order list).
insert into orbek_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, ativa, tipo_processo,
                                      pesagem_item_recebimento, utiliza_integ_api_marvolen) values
  (1, 1, 'Abate Bovinos', 1, 'M', 1, 0),
  (2, 1, 'Abate Bovinos - Exportação', 1, 'M', 0, 0),
  (3, 2, 'Abate Rondonópolis', 1, 'M', 0, 0),
  (4, 1, 'Abate Suínos (desativada)', 0, 'M', 0, 0),
  (5, 1, 'Desossa', 1, 'D', 0, 0);

-- Purchasing parameters: company 1 works in quota mode with the slaughter forecast and the daily
-- cash authority on; company 2 in price-table mode.
insert into orbek_pec.parametros (codigo_empresa, filtra_ordem_fechada, aprovacao_ordem_compra,
                                  bloq_negociacao_oc_aprovada, imprime_despesas_acessorias_oc,
                                  ativa_alcada_compra, utiliza_validade_oc, habilitado_ue, dias_limite_abate,
                                  fechamento_escala_abate) values
  (1, 0, 1, 1, 1, 1, 0, 1, 30, 1),
  (2, 0, 1, 0, 0, 0, 1, 0, 20, 0);

insert into orbek_pec.parametro_ordem_compra_gado (codigo_empresa, categoria_entrada_ct, unidade_compra,
    visualiza_compra_transferencia, utiliza_liberacao_preco, programa_bonus, valida_cadast_ambiental_rural,
    informar_comprador_oc, controle_desconto, conta_bancaria_favorecido, utiliza_fechamento_previsao,
    utiliza_integracao_niceplanet, niceplanet_codigo_unidade, niceplanet_id_api, visualiza_negociacao_peso_vivo,
    validar_cota_oc, validar_cota_metodo, cota_abate_data_digitacao, aprovacao_preco_acima_wf,
    segmentar_acerto_vivo_destino, aceite_negociacao_futura, negociacao_peso_vivo_lote,
    informar_guia_recolhimento, obrigat_numero_monitoramento, informar_preco_tabela_oc) values
  (1, 10, 'A', 1, 1, 1, 1, 1, 1, 1, 1, 0, null, null, 1, 1, 1, 0, 0, 0, 1, 0, null, 0, 0),
  (2, 10, 'K', 0, 0, 0, 0, 0, 0, 0, 0, 0, null, null, 0, 2, 0, 1, 1, 0, 0, 0, 0, 0, 1);

insert into orbek_pec.permissao_aprovacao (codigo_empresa, usuario) values (1, 'APROVADOR'), (2, 'APROVADOR');

insert into orbek_pec.ordem_recebimento (id_ordem_recebimento, procedencia) values (1, 'Fazenda Boa Esperança');

-- Purchase orders around the demo day (d = days from the day the demo was loaded).
insert into orbek_pec.ordem_compra_gado (id_ordem_compra_gado, tipo_registro, codigo_empresa, id_linha_producao,
    situacao, data_compra, usuario, codigo_funcionario, id_entidade_acessor, id_entidade_proprietario,
    id_propriedade_rural, valor_total, aliquota_icms, reducao_icms, valor_icms, aliquota_funrural, valor_funrural,
    funrural_livre, porcentagem_comissao, valor_comissao, total_pauta, cabeca, codigo_indice, dias_prazo_negociado,
    quantidade_caminhao, data_embarque, data_abate, pesar_balanca, peso_morto, km_frete, valor_total_frete,
    tipo_frete, sequencial_transportadora, tipo_abate, id_destino_abate, rastreado, usuario_fechamento,
    data_fechamento, data_aprovacao, usuario_aprovacao, data_emissao, observacao, compra_transferencia,
    participa_programa_bonus, desconsidera_despesa_acessoria, prioridade_solicitacao, imprimir_etiqueta_couro,
    negociacao_mercado_futuro, situacao_negociacao_m_futuro, resposta_negociacao_m_futuro, id_ordem_recebimento)
select o.id, 'C', o.empresa, o.linha, o.situacao,
       localtimestamp(0)::date + o.d_compra, o.usuario, 1, o.assessor, o.proprietario, o.propriedade,
       0, 12, 0, 1, 1.5, 0, 0, o.comissao, 0, 0, o.cabeca, 1, 30,
       o.caminhoes, localtimestamp(0)::date + o.d_abate - 1, localtimestamp(0)::date + o.d_abate, 1, 1,
       o.km, o.km * 6.5, 'C', o.transp, 'P', o.destino, 0,
       case when o.situacao <> 'PE' then o.usuario end,
       case when o.situacao <> 'PE' then localtimestamp(0)::date + o.d_compra + 1 end,
       case when o.situacao in ('AP', 'RE', 'AC') then localtimestamp(0)::date + o.d_compra + 2 end,
       case when o.situacao in ('AP', 'RE', 'AC') then 'APROVADOR' end,
       localtimestamp(0)::date + o.d_compra, o.obs, 0, 0, 0, 0, 0,
       o.futuro, o.sit_futuro,
       case when o.sit_futuro in ('A', 'R') then localtimestamp(0)::date + o.d_compra + 1 + time '10:30' end,
       o.receb
  from (values
    -- id, company, line, situation, purchase day, slaughter day, user, assessor, rancher, property, heads,
    -- commission, trucks, km, carrier, destination, future market, its answer, receiving order, remark
    (1, 1, 1, 'PE', -3,  2, 'COMPRADOR', 1101, 1001, 2001, 40, 1.0, 2, 504, 1, 1,    0, null, null, 'Gado de cocho, bem acabado.'),
    (2, 1, 1, 'PE', -1,  2, 'COMPRADOR', null, 1002, 2002, 18, 0.0, 1, 227, 2, 1,    0, null, null, null),
    (3, 1, 1, 'PE',  0,  5, 'COMPRADOR', 1102, 1004, 2005, 60, 1.5, 3, 710, 1, 2,    1, 'P',  null, 'Negociação para entrega futura.'),
    (4, 1, 1, 'FE', -6,  1, 'COMPRADOR', 1101, 1003, 2003, 85, 1.0, 4, 219, 1, 3,    0, null, null, null),
    (5, 1, 1, 'FE', -4,  3, 'COMPRADOR', null, 1001, 2001, 22, 0.0, 1, 504, 2, 1,    1, 'A',  null, null),
    (6, 1, 1, 'AP', -9, -1, 'COMPRADOR', 1101, 1002, 2002, 30, 1.0, 2, 227, 1, 1,    0, null, null, null),
    (7, 1, 1, 'AP', -5,  4, 'COMPRADOR', 1102, 1005, 2006, 120, 2.0, 6, 750, 2, 2,   1, 'R',  null, 'Contraproposta recusada pelo pecuarista.'),
    (8, 1, 1, 'RE', -12, -4, 'COMPRADOR', 1101, 1001, 2001, 36, 1.0, 2, 504, 1, 1,   0, null, 1,    null),
    (9, 1, 1, 'AC', -15, -8, 'COMPRADOR', 1101, 1003, 2003, 50, 1.0, 3, 219, 1, 3,   0, null, null, null),
    (10, 1, 1, 'CA', -7, 0,  'COMPRADOR', null, 1004, 2005, 25, 0.0, 1, 710, 2, 2,   0, null, null, 'Cancelada: pecuarista vendeu a outro frigorífico.'),
    (11, 1, 1, 'PE', -2, 9,  'COMPRADOR', 1102, 1003, 2004, 45, 1.5, 2, 251, 1, 1,   0, null, null, null),
    (12, 1, 1, 'AP', -3, 12, 'COMPRADOR', 1101, 1002, 2002, 28, 1.0, 1, 227, 2, 1,   0, null, null, null),
    (13, 1, 1, 'FE', -10, -12, 'COMPRADOR', 1101, 1004, 2005, 33, 1.0, 2, 710, 1, 2, 0, null, null, null),
    (14, 1, 2, 'PE', -1,  3, 'COMPRADOR', 1101, 1005, 2006, 70, 1.0, 3, 750, 1, 3,   0, null, null, 'Lote para exportação.'),
    (15, 1, 2, 'AP', -6,  1, 'COMPRADOR', 1102, 1003, 2003, 95, 1.0, 4, 219, 2, 3,   0, null, null, null),
    (16, 2, 3, 'PE', -2,  2, 'COMPRADOR', 1101, 1001, 2001, 40, 1.0, 2, 414, 1, 1,   0, null, null, null),
    (17, 2, 3, 'AP', -8,  0, 'COMPRADOR', null, 1003, 2003, 55, 0.0, 2, 22, 2, 1,    0, null, null, null),
    (18, 2, 3, 'CA', -5,  6, 'COMPRADOR', 1101, 1004, 2005, 20, 1.0, 1, 525, 1, 2,   0, null, null, null)
  ) as o(id, empresa, linha, situacao, d_compra, d_abate, usuario, assessor, proprietario, propriedade, cabeca,
         comissao, caminhoes, km, transp, destino, futuro, sit_futuro, receb, obs);

insert into orbek_pec.item_ordem_compra_gado (id_item_ordem_compra_gado, id_ordem_compra_gado, id_especie_gado,
                                              quantidade, peso_medio, valor_arroba, valor_pauta, situacao) values
  (1, 1, 1, 30, 18.5, 310, 0, 'O'),   (2, 1, 2, 10, 13.0, 290, 0, 'O'),
  (3, 2, 2, 18, 12.5, 288, 0, 'O'),
  (4, 3, 1, 60, 19.0, 315, 0, 'A'),
  (5, 4, 1, 50, 18.0, 308, 0, 'O'),   (6, 4, 3, 35, 12.0, 295, 0, 'O'),
  (7, 5, 4, 22, 15.0, 300, 0, 'L'),
  (8, 6, 2, 30, 12.8, 289, 0, 'O'),
  (9, 7, 1, 80, 19.5, 318, 0, 'O'),   (10, 7, 2, 40, 13.2, 292, 0, 'O'),
  (11, 8, 1, 36, 18.2, 305, 0, 'O'),
  (12, 9, 1, 30, 18.8, 302, 0, 'O'),  (13, 9, 2, 20, 12.6, 286, 0, 'O'),
  (14, 10, 2, 25, 12.4, 285, 0, 'O'),
  (15, 11, 3, 45, 11.8, 296, 0, 'O'),
  (16, 12, 1, 28, 18.6, 312, 0, 'O'),
  (17, 13, 2, 33, 12.9, 287, 0, 'O'),
  (18, 14, 1, 70, 19.2, 320, 0, 'O'),
  (19, 15, 1, 60, 18.9, 316, 0, 'O'), (20, 15, 5, 35, 21.0, 300, 0, 'O'),
  (21, 16, 1, 40, 18.4, 17.5, 0, 'PO'),
  (22, 17, 2, 55, 12.7, 16.8, 0, 'DM'),
  (23, 18, 1, 20, 18.1, 17.2, 0, 'AM');

update orbek_pec.ordem_compra_gado c
   set valor_total = coalesce((select round(sum(i.peso_medio * i.valor_arroba * i.quantidade)::numeric, 2)
                                 from orbek_pec.item_ordem_compra_gado i
                                where i.id_ordem_compra_gado = c.id_ordem_compra_gado), 0);
update orbek_pec.ordem_compra_gado set justificativa_cancelamento = observacao where situacao = 'CA';

-- Truck weighings of the received orders.
insert into orbek_pec.pesagem_gado (id_pesagem_gado, id_ordem_compra_gado, data_pesagem, peso_bruto, peso_tara) values
  (1, 8, localtimestamp(0)::date - 5, 32500, 14800), (2, 8, localtimestamp(0)::date - 5, 31900, 14750),
  (3, 9, localtimestamp(0)::date - 9, 33100, 14900), (4, 9, localtimestamp(0)::date - 9, 32800, 14820),
  (5, 9, localtimestamp(0)::date - 9, 30150, 14700);

-- Monitoring requests: released, under analysis and blocked.
insert into orbek_pec.ordem_compra_monitoramento (id_ordem_compra_monitoramento, id_ordem_compra_gado,
    id_propriedade_rural, data_solicitacao, situacao_solicitacao, situacao_monitoramento) values
  (1, 4, 2003, localtimestamp(0) - interval '5 days', '2', '1'),
  (2, 6, 2002, localtimestamp(0) - interval '8 days', '2', '1'),
  (3, 7, 2006, localtimestamp(0) - interval '4 days', '1', '0'),
  (4, 8, 2001, localtimestamp(0) - interval '11 days', '2', '1'),
  (5, 9, 2003, localtimestamp(0) - interval '14 days', '2', '1'),
  (6, 11, 2004, localtimestamp(0) - interval '1 day', '2', '3');

-- The forecast of eight days ago is closed on the main line.
insert into orbek_pec.previsao_escala_abate (id_linha_producao, data_abate, situacao)
values (1, localtimestamp(0)::date - 8, 'F');

-- Batches of the received and calculated orders, a settlement of the calculated one with the
-- rancher's note.
insert into orbek_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, codigo_empresa, id_linha_producao, numero_lote,
                                  sequencia, data, data_inicio, data_fim, quantidade_prevista, data_fechamento,
                                  data_liberacao_fat, habilitado_ue, situacao) values
  (1, 8, 1, 1, 1, 1, localtimestamp(0)::date - 4, null, null, 36, localtimestamp(0)::date - 5, null, 1, null),
  (2, 9, 1, 1, 2, 1, localtimestamp(0)::date - 8, localtimestamp(0)::date - 8 + time '06:00',
   localtimestamp(0)::date - 8 + time '09:40', 50, localtimestamp(0)::date - 9, localtimestamp(0)::date - 6, 1, null);

insert into orbek_pec.acerto (id_acerto, id_ordem_compra_gado, situacao_acerto, encerrado, cancelado, valor_despesas, valor_funrural)
values (1, 9, 'C', 1, 0, 850, 0);
insert into orbek_pec.acerto_lote (id_acerto, id_lote_abate) values (1, 2);
insert into orbek_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada, serie,
                                    data_emissao, data_entrada, valor_total)
values (1, 1, 3003, 4512, '1', localtimestamp(0)::date - 7, localtimestamp(0)::date - 7, 245000);
insert into orbek_pec.acerto_nota_fiscal (id_acerto_nota_fiscal, id_acerto, sequencial_nota_entrada, tipo_nota, valor)
values (1, 1, 1, 'J', 245000);

select setval('orbek_pec.sq_ordem_compra_gado', 100);
select setval('orbek_pec.sq_item_ordem_compra_gado', 100);
select setval('orbek_pec.sq_lote_abate', 100);
select setval('orbek_pec.sq_ordem_compra_monitoramento', 100);
