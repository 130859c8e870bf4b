-- Demo data of the library frame: configuration switches and the read-only login's rights.
update orbek.config_orbek
   set codigo_pais_empresa = 1058, moeda_nacional = 1, ativa_log_auditoria = 0,
       calculo_faturamento = 'METODO_A', plano_contas_unificado = 0
 where id_config_orbek = 1;

insert into orbek.direito_usuario (username, no_insert, no_update, no_delete)
values ('CONSULTA', 1, 1, 1);

insert into pkg_erro.mensagem (trecho, mensagem) values
  ('empresa_pkey', 'Empresa já cadastrada com este código!'),
  ('entidade_pkey', 'Entidade já cadastrada com este código!');

-- The plant and its branch are meat plants ("FRIG"): their notes take the meat plant's rules.
update orbek_fis.empresa set ramo_atividade = 'FRIG' where codigo_empresa in (1, 2);
