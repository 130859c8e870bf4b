-- Demo data of the order header and receipts: procedences in and out of use, receiving orders,
-- receipts of the received and calculated orders with their cattle and signature conference, a
-- blocked property, and signature cards in each state.

update orbek.config_orbek set utiliza_ordem_recebimento = 1 where id_config_orbek = 1;

update orbek_pec.destino_abate set tipo_destino = 'P', ativo = 1, rastreado = 0;
update orbek_pec.destino_abate set rastreado = 1 where id_destino_abate = 3;
insert into orbek_pec.destino_abate (id_destino_abate, sigla, descricao, exige_conferencia_assinatura,
                                     tipo_destino, ativo, rastreado) values
  (4, 'GO', 'Goiás (desativada)', 0, 'P', 0, 0),
  (5, 'FRIG', 'Frigorífico de terceiros', 0, 'D', 1, 0);

-- Receiving orders: the first one is already linked to order 8.
update orbek_pec.ordem_recebimento
   set codigo_empresa = 1, data_emissao = localtimestamp(0)::date - 6, tipo_procedencia = 'C',
       id_entidade_proprietario = 1001
 where id_ordem_recebimento = 1;
insert into orbek_pec.ordem_recebimento (id_ordem_recebimento, procedencia, codigo_empresa, data_emissao,
                                         tipo_procedencia, id_entidade_proprietario) values
  (2, 'Fazenda Santa Maria', 1, localtimestamp(0)::date - 2, 'C', 1002),
  (3, 'Leilão Rural de Cáceres', 1, localtimestamp(0)::date - 1, 'L', null);

insert into orbek_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, id_ordem_recebimento, codigo_empresa,
    data_emissao, id_entidade_proprietario, id_propriedade_rural, pecuarista_principal, sequencial_transportadora,
    placa_caminhao, conferente, observacao) values
  (1, 8, 1, 1, localtimestamp(0)::date - 5, 1001, 2001, 0, 1, 'QBA-1A23', 'Paulo Conferente',
   'Chegada às 05h40, animais calmos.'),
  (2, 9, null, 1, localtimestamp(0)::date - 9, 1003, 2003, 0, 1, 'OAK-4B56', 'Paulo Conferente', null),
  (3, null, 2, 1, localtimestamp(0)::date - 1, 1002, 2002, 0, 2, 'NJH-7C89', 'Ana Conferente',
   'Recebido antes da negociação.');
insert into orbek_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, id_especie_gado,
                                             numero_curral, quantidade, peso) values
  (1, 1, 1, '12', 20, 9800), (2, 1, 1, '13', 16, 7900),
  (3, 2, 1, '04', 30, 15100), (4, 2, 2, '05', 20, 8200),
  (5, 3, 2, '21', 18, 7300);
insert into orbek_pec.recebimento_gado_assinatura (id_recebimento_gado, documentacao_aceita, data_conferencia,
                                                   usuario_conferencia) values
  (1, 1, localtimestamp(0)::date - 5, 'COMPRADOR'),
  (2, 0, localtimestamp(0)::date - 9, 'COMPRADOR');

-- Property blocking: Sítio Três Irmãos is blocked; Retiro São José was blocked and approved again;
-- Fazenda Santa Maria was blocked and released.
insert into orbek_pec.historico_bloqueio_propriedade (id_historico_bloqueio_propriedade, id_propriedade_rural, data,
                                                      tipo, situacao_aprovacao, motivo, usuario) values
  (1, 2007, localtimestamp(0) - interval '20 days', 'B', 'P', 'Embargo ambiental (área desmatada).', 'COMPRADOR'),
  (2, 2004, localtimestamp(0) - interval '15 days', 'B', 'A', 'Pendência de GTA regularizada.', 'COMPRADOR'),
  (3, 2002, localtimestamp(0) - interval '40 days', 'B', 'P', 'CAR suspenso.', 'COMPRADOR'),
  (4, 2002, localtimestamp(0) - interval '30 days', 'D', 'A', 'CAR regularizado.', 'COMPRADOR');

-- Signature cards: João's card has no validity date; Maria's latest card expired (an older one
-- has no date); the Rio Verde card is valid until next year; Pantaneira's is valid until today.
insert into orbek_pec.pecuarista_assinatura (id_pecuarista_assinatura, id_pecuarista, data_inclusao, data_vigencia,
                                             cartao_assinatura_nome, cartao_assinatura_arquivo) values
  (1, 1001, localtimestamp(0) - interval '200 days', null, 'cartao_assinatura_joao.pdf',
   convert_to(E'%PDF-1.4\n% Cartao de assinatura de Joao Batista Ferreira\n%%EOF\n', 'UTF8')),
  (2, 1002, localtimestamp(0) - interval '400 days', null, 'cartao_maria_2024.pdf',
   convert_to(E'%PDF-1.4\n% Cartao antigo\n%%EOF\n', 'UTF8')),
  (3, 1002, localtimestamp(0) - interval '100 days', localtimestamp(0)::date - 10, 'cartao_maria.pdf',
   convert_to(E'%PDF-1.4\n% Cartao vencido\n%%EOF\n', 'UTF8')),
  (4, 1003, localtimestamp(0) - interval '30 days', localtimestamp(0)::date + 365, 'cartao rio verde.png',
   decode('89504e470d0a1a0a', 'hex')),
  (5, 1005, localtimestamp(0) - interval '10 days', localtimestamp(0)::date, 'cartao_pantaneira.jpg',
   decode('ffd8ffe000104a464946', 'hex'));

select setval('orbek_pec.sq_historico_bloqueio_propriedade', 100);
select setval('orbek_pec.sq_pecuarista_assinatura', 100);
select setval('orbek_pec.sq_recebimento_gado', 100);
select setval('orbek_pec.sq_item_recebimento_gado', 100);
