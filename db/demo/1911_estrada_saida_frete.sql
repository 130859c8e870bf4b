-- The outgoing road's freight: the plant issues the freight bills of its invoiced notes (the
-- invoiced notes offer "Gerar CTRC"/"CTRC" on every loading list).
update orbek.config_orbek set exportacao_frete = 1 where exportacao_frete is null;
-- Loading list 25001 leaves for São Paulo on the carrier's truck, at the company's price per tonne
-- of chilled meat to São Paulo.
update orbek_ven.romaneio set sequencial_transportadora = 1, marca_veiculo = 'VOLVO', placa_veiculo = 'QBA1C23',
                              uf_placa = 'MT'
 where sequencial_romaneio = 25001 and sequencial_transportadora is null;
insert into orbek_pec.preco_frete (id_preco_frete, codigo_empresa, complemento_cidade, tipo_frete, valor_frete)
values (25001, 1, 'SAO PAULO', 1, 180)
on conflict do nothing;
