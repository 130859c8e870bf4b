-- Settlement by pre-dated cheques and by conversion: the cheque type credits company 1's main
-- account, the promissory-note species, and the address company 1's client prints on its notes.
update orbek_fin.tipo_baixa set sequencial_conta_corrente = 7101 where codigo_tipo_baixa = 22;
insert into orbek_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao) values
  (9801, 'NPR', 'Nota Promissória')
on conflict do nothing;
update orbek_fin.cliente
   set endereco = 'Avenida do CPA', numero = '1200', bairro = 'Centro Político', cidade = 'Cuiabá'
 where codigo_cliente = 5101 and endereco is null;
