-- Devolution notes: the companies' devolution categories and operation natures, the devolution
-- series of the sales parameters, the outgoing category of a devolution, the species groups, the
-- document models and the financial treatments the companies offer.
insert into orbek_fis.modelo_documento_efd (id_modelo_documento_efd, codigo, descricao) values
  (1, '55', 'Nota Fiscal Eletrônica'), (2, '04', 'Nota Fiscal de Produtor')
on conflict do nothing;
insert into orbek_ven.categoria_pedido (sequencial_categoria_pedido, descricao, ativa, id_modelo_documento_efd) values
  (10071, 'Devolução de Gado ao Pecuarista', 1, 1)
on conflict do nothing;
update orbek_mat.categoria_nota_entrada set id_modelo_documento_efd = 2
 where sequencial_categoria_entrada in (1, 2, 3) and id_modelo_documento_efd is null;
update orbek_mat.categoria_nota_entrada set id_modelo_documento_efd = 1
 where sequencial_categoria_entrada = 4 and id_modelo_documento_efd is null;

update orbek_pec.parametros
   set categoria_devolucao_entrada = coalesce(categoria_devolucao_entrada, 4),
       categoria_devolucao_saida = coalesce(categoria_devolucao_saida, 10071),
       natureza_dev_dentro_estado = coalesce(natureza_dev_dentro_estado, 5101),
       natureza_dev_fora_estado = coalesce(natureza_dev_fora_estado, 2101)
 where codigo_empresa in (1, 2);
update orbek_ven.parametros
   set serie_dev_materia_prima = coalesce(serie_dev_materia_prima, '2'),
       especie_dev_materia_prima = coalesce(especie_dev_materia_prima, 'NF')
 where codigo_empresa in (1, 2);
update orbek_mat.parametro_materiais set gerar_ocorrencia = 1 where codigo_empresa in (1, 2);

insert into orbek_pec.grupo_especie (id_grupo_especie, descricao) values (1, 'BOVINOS') on conflict do nothing;
update orbek_pec.especie_gado set id_grupo_especie = 1 where id_grupo_especie is null;
