-- The parties of the demo CT-e: the meat-packer sending from Cuiabá and the distributor receiving
-- in São Paulo (the addressee too), with their registrations and addresses.
insert into orbek_ven.entidade (id_entidade, nome, cpf_cnpj, tipo_entidade, inscricao_estadual, endereco, numero, bairro, cep,
  codigo_cidade, uf, telefone, e_mail)
values
  (60002, 'FRIGORIFICO DEMO REMETENTE LTDA', '11222333000181', 'J', '131112223', 'RODOVIA MT-010', 'KM 5', 'DISTRITO INDUSTRIAL',
   '78098000', 5103403, 'MT', '6533334444', 'expedicao@frigorifico-demo.com.br'),
  (60003, 'DISTRIBUIDORA DEMO DE CARNES LTDA', '11444777000161', 'J', '110042490114', 'RUA DOS AÇOUGUES', '100', 'CENTRO',
   '01001000', 3550308, 'SP', '1133335555', 'recebimento@distribuidora-demo.com.br')
on conflict do nothing;
update orbek_fis.cte set id_entidade_remetente = 60002, id_entidade_destinatario = 60003
 where id_cte in (60001, 60002, 60003) and id_entidade_remetente is null;
