-- Demo data of a settlement's payment-form lines: the form whose due date is typed (99), the
-- cattle-payment commitments of group 41 (cash and term) and the configuration that names them.

insert into orbek_mat.forma_pagamento (codigo_forma_pagamento, descricao, data, dias, tipo) values
  (99, 'Data Informada', date '2024-01-02', null, 'PR')
on conflict do nothing;

insert into orbek_ger.empenho (codigo_empenho, descricao, ativo, tipo_empenho_financeiro, codigo_grupo_empenho) values
  (4101, 'Compra de Gado à Vista', 1, 1, 41),
  (4102, 'Compra de Gado a Prazo', 1, 1, 41)
on conflict do nothing;

update orbek.config_orbek
   set empenho_a_vista = coalesce(empenho_a_vista, '4101'),
       empenho_a_prazo = coalesce(empenho_a_prazo, '4102'),
       grupo_empenho   = coalesce(grupo_empenho, '41');
