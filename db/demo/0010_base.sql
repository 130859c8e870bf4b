-- Demo data, first layer: the plant's company and a branch, and the employees of the demo logins
-- (visualizar_titulo_receber 1: the login's receivable list shows every user's titles, not only
-- the ones it created; the query login sees only its own).
insert into orbek_fis.empresa (codigo_empresa, razao_social, nome_fantasia, cgc, inscricao_estadual,
                               endereco, bairro, municipio, uf, cep, telefone, id_pais, logotipo)
values (1, 'Frigorífico Boa Vista Ltda', 'Frigorífico Boa Vista', '11222333000181', '283456789',
        'Rodovia MT-010, km 12', 'Distrito Industrial', 'Cuiabá', 'MT', '78098-000', '(65) 3322-1100', 1058,
        decode('iVBORw0KGgoAAAANSUhEUgAAAGAAAAAgCAIAAABiouoDAAAAhElEQVR42u3XwQ2AIBBFQYrwbNm2qx3IZRflZzYcISRzgLxxm9cZCAAB+gToOs7pmp59uXiXPS1ASUZdQDFGjUAZRr1AAUbtQLsbrQDa2qgSKPJfKwbKM6oHCjMqfoPyjOof6TAjLabFtJgW02JaTItpMS2mxbSYFtNiP2oxAwgQoAXzAGZ5teI6RVWyAAAAAElFTkSuQmCC', 'base64')),
       (2, 'Frigorífico Boa Vista Ltda - Filial Rondonópolis', 'Boa Vista Rondonópolis', '11222333000262', '283456790',
        'Avenida dos Pioneiros, 2500', 'Vila Operária', 'Rondonópolis', 'MT', '78700-000', '(66) 3421-0800', 1058, null);
insert into orbek_fis.filial (codigo_empresa, codigo_empresa_filial) values (1, 2);

insert into orbek.config_orbek (id_config_orbek) values (1);

insert into orbek_rh.funcionario (codigo_funcionario, nome, username, codigo_empresa, data_admissao,
                                  visualizar_titulo_receber) values
  (1, 'Carlos Comprador', 'COMPRADOR', 1, date '2020-02-03', 1),
  (2, 'Ana Aprovadora', 'APROVADOR', 1, date '2018-06-11', 1),
  (3, 'Paulo Consulta', 'CONSULTA', 1, date '2022-09-01', 0),
  (4, 'Fernanda Financeiro', 'FINANCEIRO', 1, date '2019-03-18', 1);
