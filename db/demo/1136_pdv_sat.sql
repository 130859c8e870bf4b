-- A CF-e SAT terminal of company 1 (terminal 3; its SAT manager behind TLS at an address no server
-- answers: the demo sends nothing anywhere), the company's SAT settings, and coupon 113601 in typing
-- for an anonymous consumer with an approved card receipt, a cheque and cash typed by hand, and
-- change of 5.00.
insert into orbek_pdv.pdv (sequencial_pdv, codigo_empresa, ativo, modo_integracao, tipo_emissao, serie_nota, sat_ip,
                           sat_porta, sat_serie, sat_sign_ac, forma_impressao, nfce_impressora) values
  (3, 1, 1, 'ONLINE', 1, '3', 'https://sat.boavista.invalid', '10443', '900004019', 'SGR-SAT DEMONSTRACAO', 'E',
   'BALCAO 3')
on conflict do nothing;
update orbek_pdv.parametros set sat_delimitador = '|', cnpj_software_house = '16716114000172', sat_grupo = 'SAT',
                                sat_usuario = 'orbek', sat_senha = 'sat-demo'
 where codigo_empresa = 1 and sat_delimitador is null;
insert into orbek_pdv.parametro_empresa (codigo_empresa, sat_versao, sat_id_modelo_documento, identificacao_ambiente_nfce)
  values (1, '0.07', '59', 2)
on conflict (codigo_empresa) do update set sat_versao = coalesce(orbek_pdv.parametro_empresa.sat_versao, excluded.sat_versao),
  sat_id_modelo_documento = coalesce(orbek_pdv.parametro_empresa.sat_id_modelo_documento, excluded.sat_id_modelo_documento),
  identificacao_ambiente_nfce = coalesce(orbek_pdv.parametro_empresa.identificacao_ambiente_nfce, excluded.identificacao_ambiente_nfce);

insert into orbek_pdv.forma_pagamento (codigo_forma_pagamento, descricao, codigo_sefaz) values
  (113601, 'DINHEIRO', '01'), (113602, 'CARTÃO DE CRÉDITO', '03'), (113603, 'CHEQUE', '02')
on conflict do nothing;
insert into orbek_pdv.cupom (id_cupom, sequencial_pdv, codigo_empresa, codigo_modelo_documento, situacao, numero_cupom,
                             serie, data_emissao, criacao_data, valor_liquido, tipo_emissao_nfce, cpf, valor_troco) values
  (113601, 3, 1, '59', 'D', 1, '3', localtimestamp(0), localtimestamp(0), 150.00, 1, '00000000000', 5.00)
on conflict do nothing;
insert into orbek_pdv.cupom_recebimento (sequencial_recebimento, id_cupom, codigo_forma_pagamento, valor, origem) values
  (113601, 113601, 113602, 80.00, 'T'), (113602, 113601, 113603, 30.00, 'M'), (113603, 113601, 113601, 40.00, 'M')
on conflict do nothing;
insert into orbek_pdv.operacao_tef (sequencial_operacao, sequencial_recebimento, tipo_operacao) values
  (113601, 113601, 'CRT')
on conflict do nothing;
