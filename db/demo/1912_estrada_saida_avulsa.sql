-- The stand-alone note's client of the road: a steakhouse in Cuiabá, a client of the receivables
-- with its entity, whose registration and address the NF-e names (not a taxpayer of ICMS).
insert into orbek_ven.entidade (id_entidade, codigo_entidade, nome, ativa, cpf_cnpj, tipo_entidade, uf, endereco, numero,
                                bairro, cep, codigo_cidade, fone, e_mail, nao_contribuinte_icms)
values (19101, 19101, 'Churrascaria Pantanal Ltda', 1, '33.123.456/0001-06', 'J', 'MT', 'Avenida Historiador Rubens de Mendonça',
        '1500', 'Bosque da Saúde', '78050-000', 5103403, '(65) 3644-1500', 'compras@churrascariapantanal.com.br', 1)
on conflict do nothing;
insert into orbek_fin.cliente (codigo_cliente, nome_cliente, cgc, tipo_pessoa, uf, cidade, endereco, numero, bairro, cep,
                               id_entidade)
values (19101, 'Churrascaria Pantanal Ltda', '33.123.456/0001-06', 'J', 'MT', 'Cuiabá', 'Avenida Historiador Rubens de Mendonça',
        '1500', 'Bosque da Saúde', '78050-000', 19101)
on conflict do nothing;
