-- Point-of-sale coupons of company 1: the manager settings of its terminals (an address no server
-- answers: the demo sends nothing anywhere), the NF-e series of its coupons, a cash closing of
-- terminal 2, and one NFC-e coupon in each situation (keys with their check digits; coupon 113505
-- was issued in off-line contingency, type 9 in its key).
insert into orbek_pdv.parametros (codigo_empresa, edoc_usuario, edoc_host, edoc_porta, edoc_grupo, edoc_senha,
                                  edoc_delimitador, edoc_motivos_contingencia, versao_xml_nfce, versao_xml) values
  (1, 'orbek', 'https://edoc.boavista.invalid', '8443', 'BOAVISTA', 'edoc-demo', '|',
   'Falha na comunicação com a SEFAZ;Indisponibilidade do serviço de autorização', '4.00', '4.00')
on conflict do nothing;
insert into orbek_pdv.parametros_venda (codigo_empresa, serie) values (1, '1') on conflict do nothing;
update orbek_pdv.pdv set forma_impressao = 'E', nfce_impressora = 'BALCAO ' || sequencial_pdv
 where codigo_empresa = 1 and sequencial_pdv in (1, 2) and forma_impressao is null;

insert into orbek_pdv.fechamento_caixa (id_fechamento_caixa, sequencial_pdv, data_fechamento) values
  (113501, 2, date_trunc('day', localtimestamp) - interval '1 day')
on conflict do nothing;

insert into orbek_pdv.cupom (id_cupom, sequencial_pdv, codigo_empresa, codigo_modelo_documento, situacao, numero_cupom,
                             serie, data_emissao, criacao_data, valor_liquido, chave_acesso, tipo_emissao_nfce,
                             numero_protocolo, data_autorizacao, cancelamento_data, cancelamento_motivo,
                             situacao_cupom_ignorado, email) values
  (113501, 1, 1, '65', 'D', 1, '1', localtimestamp(0), localtimestamp(0), 45.90,
   '51261211222333000181650010000000011000000014', 1, null, null, null, null, null, 'cliente@exemplo.com'),
  (113502, 1, 1, '65', 'P', 2, '1', localtimestamp(0), localtimestamp(0), 120.00,
   '51261211222333000181650010000000021000000020', 1, null, null, null, null, null, null),
  (113503, 1, 1, '65', 'A', 3, '1', localtimestamp(0), localtimestamp(0), 89.50,
   '51261211222333000181650010000000031000000035', 1, '151260000000003', localtimestamp(0), null, null, null, null),
  (113504, 2, 1, '65', 'C', 4, '1', localtimestamp(0) - interval '2 days', localtimestamp(0) - interval '2 days', 15.00,
   '51261211222333000181650010000000041000000040', 1, '151260000000004', localtimestamp(0) - interval '2 days',
   localtimestamp(0) - interval '2 days', 'Cliente desistiu da compra', null, null),
  (113505, 1, 1, '65', 'D', 5, '1', localtimestamp(0), localtimestamp(0), 230.00,
   '51261211222333000181650010000000059000000051', 9, null, null, null, null, null, null),
  (113506, 1, 1, '65', 'G', 6, '1', localtimestamp(0), localtimestamp(0), 60.00, null, 1, '151260000000006',
   localtimestamp(0), null, null, null, null),
  (113507, 1, 1, '65', 'B', 7, '1', localtimestamp(0), localtimestamp(0), 12.00, null, 1, null, null, null, null,
   'N', null),
  (113508, 1, 1, '65', 'I', 8, '1', localtimestamp(0), localtimestamp(0), 8.00, null, 1, null, null, null, null,
   'N', null)
on conflict do nothing;
