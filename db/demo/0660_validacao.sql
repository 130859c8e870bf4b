-- Demo data of the checks before saving a purchase order: the electronic-document service of
-- both companies, registry answers for the ranchers that are legal entities (dated when the demo
-- is loaded, so saving an order works without a network for a day), a customer registration,
-- IBGE city codes, a warehouse of others' stock and a producer note.

-- The manager's address is one that no server answers (the demo sends nothing anywhere).
insert into orbek_nfe.parametros (codigo_empresa, edoc_host, edoc_porta, edoc_grupo, edoc_usuario, edoc_senha,
                                  edoc_delimitador, edoc_serie_scan, edoc_motivos_contingencia) values
  (1, 'https://edoc.boavista.invalid', '8443', 'BOAVISTA', 'orbek', 'edoc-demo', '|', '900',
   'Falha na comunicação com a SEFAZ;Indisponibilidade do serviço de autorização'),
  (2, 'https://edoc.boavista.invalid', '8443', 'BOAVISTA', 'orbek', 'edoc-demo', '|', '900',
   'Falha na comunicação com a SEFAZ;Indisponibilidade do serviço de autorização');

update orbek_fin.cidade set codigo_municipio_ibge = codigo_cidade::bigint::varchar;

insert into orbek_fin.cliente (codigo_cliente, nome_cliente, uf, cgc, inscricao_estadual) values
  (5003, 'Agropecuária Rio Verde Ltda', 'MT', '12.345.678/0001-95', '13.111.222-4');

-- Registry answers by the documents the orders of the demo ranchers send: the property's CNPJ
-- when it has one, else the rancher's.
insert into orbek.cache_cadastro (cnpj, uf, xml, data)
select c.cnpj, c.uf,
       '<retConsCad><infCons><cStat>111</cStat><xMotivo>Consulta cadastro com uma ocorrência</xMotivo>' ||
       '<UF>' || c.uf || '</UF><CNPJ>' || c.cnpj || '</CNPJ><infCad><IE>' || c.ie || '</IE><CNPJ>' || c.cnpj ||
       '</CNPJ><UF>' || c.uf || '</UF><cSit>1</cSit><xNome>' || c.nome || '</xNome><xFant>' || c.fantasia ||
       '</xFant><xRegApur>NORMAL - REGIME PERIÓDICO DE APURAÇÃO</xRegApur><CNAE>151201</CNAE><ender><xLgr>' ||
       c.logradouro || '</xLgr><nro>' || c.numero || '</nro><xCpl></xCpl><xBairro>ZONA RURAL</xBairro><cMun>' ||
       c.cmun || '</cMun><xMun>' || c.municipio || '</xMun><CEP>' || c.cep || '</CEP></ender></infCad>' ||
       '</infCons></retConsCad>',
       localtimestamp(0)
  from (values
    ('12345678000276', 'MT', '131112224', 'AGROPECUARIA RIO VERDE LTDA', 'FAZENDA RIO VERDE', 'RODOVIA MT-130',
     'KM 7', '5107602', 'RONDONOPOLIS', '78700000'),
    ('12345678000195', 'MT', '131112224', 'AGROPECUARIA RIO VERDE LTDA', 'RIO VERDE', 'RODOVIA MT-130',
     'KM 7', '5107602', 'RONDONOPOLIS', '78700000'),
    ('23456789000130', 'MS', '282223339', 'PECUARIA PANTANEIRA S/A', 'PANTANEIRA', 'ESTRADA PARQUE PANTANAL',
     'KM 60', '5003207', 'CORUMBA', '79300000')
  ) as c(cnpj, uf, ie, nome, fantasia, logradouro, numero, cmun, municipio, cep);

-- A warehouse of others' stock for João Batista Ferreira (slaughter of his cattle for others).
insert into orbek_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, nome, terceiros, id_entidade_relacionada) values
  (1, 1, 'Almoxarifado Central', 0, null),
  (2, 1, 'Estoque de Terceiro - João Batista Ferreira', 2, 1001);
insert into orbek_mat.endereco_almoxarifado (codigo_almoxarifado, cep, endereco, numero, bairro) values
  (2, '78600-000', 'Estrada da Serra Azul', 'km 18', 'Zona Rural');

-- The producer note of the received order 8.
insert into orbek_pec.nota_fiscal_produtor (id_nota_fiscal_produtor, id_ordem_compra_gado, id_entidade,
                                            id_propriedade_rural, numero_nota_fiscal_produtor, serie, data_emissao, quantidade,
                                            valor_total)
select nextval('orbek_pec.sq_nota_fiscal_produtor'), 8, 1001, 2001, 1250, '1', localtimestamp(0)::date - 4, 36, 203112.00;
